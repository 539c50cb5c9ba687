// Form526: quick cash vouchers ("Kasa Hızlı Kayıt Girişi"): many vouchers of one box and one
// currency typed into one grid, or taken from a statement sheet, and saved together.
#pragma once

#include "cash/quick/quick_cash.h"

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

namespace zepo::cash {

class Form526 : public QWidget
{
    Q_OBJECT
public:
    explicit Form526(Session &session, QWidget *parent = nullptr);

    void newEntry();
    void deleteRow();
    void save();
    void openCodeList();
    // The code of the current row looked up in the cards of its operation.
    void ValidateQuickEntryAccount(const QString &code);
    void openImport();
    void chooseImportFile();
    void ImportVouchersFromExcel();
    void ExportQuickCashGrid();

    QComboBox *Combo44; // the box
    QComboBox *Combo5; // the currency
    QLabel *Label9; // "YENİ KAYIT": an entry is under way
    Grid *MSFlexGrid1;
    QPushButton *b2, *b4, *command4, *Command1, *Command6, *b8;
    QGroupBox *Frame1; // the import panel
    QLineEdit *Text6, *Text7; // workbook path, first row
    QComboBox *Combo2, *Combo3, *Combo4; // date, description and amount columns
    QPushButton *Command5, *Command2, *Command3;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QuickCashWork work() const;

    Session &m_session;
    KeyTable *m_keys;
};

} // namespace zepo::cash
