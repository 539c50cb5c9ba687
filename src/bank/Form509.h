// Form509: quick bank vouchers ("Banka Hızlı Fiş Kayıt Formu"): many vouchers of one bank
// typed into one grid, or taken from a statement sheet, and saved together.
#pragma once

#include "bank/quick_vouchers.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::bank {

class Form509 : public QWidget
{
    Q_OBJECT
public:
    explicit Form509(Session &session, QWidget *parent = nullptr);

    void newEntry();
    void deleteRow();
    void save();
    void findBank();
    void openBankList();
    void openCodeList();
    // The code of the current row looked up in the cards of its operation.
    void ValidateQuickEntryAccount(const QString &code);
    void openImport();
    void ImportVouchersFromExcel();
    void ExportQuickBankGrid();

    QLineEdit *Text1, *Text2; // bank code, bank name
    QLabel *Label9; // "YENİ KAYIT": an entry is under way
    Grid *MSFlexGrid1;
    QPushButton *b2, *b4, *command4, *Command1, *Command6, *b8;
    QGroupBox *Frame1; // the import panel
    QLineEdit *Text6, *Text7; // workbook path, first row
    QComboBox *Combo2, *Combo3, *Combo4; // date, description and amount columns
    QPushButton *Command2, *Command3;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    BankWork work() const;

    Session &m_session;
    KeyTable *m_keys;
};

} // namespace zepo::bank
