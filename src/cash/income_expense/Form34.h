// GELİR GİDER İŞLEMLERİ: one income/expense card with its movements, and the entry panel where
// its vouchers are entered, corrected and deleted.
#pragma once

#include "cash/income_expense/income_expense_vouchers.h"
#include "cash/income_expense/voucher_report.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::cash {

class Form34 : public QWidget
{
    Q_OBJECT
public:
    explicit Form34(Session &session, QWidget *parent = nullptr);

    void LoadIncomeExpenseAccount(QString code);
    void ClearIncomeExpenseAccount();
    void FilterVouchersByPCode();
    void StartNewIncomeExpenseVoucher();
    void EditIncomeExpenseVoucher();
    void DeleteIncomeExpenseVoucher();
    void SaveIncomeExpenseVoucher();
    void LookUpVoucherBank();
    void ConfirmVoucherBank();
    void FindVoucher();
    void PrintIncomeExpenseVouchers();
    void ExportIncomeExpenseVouchers();
    bool correcting() const { return m_correction.has_value(); }

    QLineEdit *Text1, *Text2, *Text3, *Text5, *Text12, *Text14;
    QComboBox *Combo2;
    Grid *MSFlexGrid1;
    QPushButton *b10, *b9, *b7, *b4, *b6, *b1, *kntara;
    QGroupBox *Frame4; // Rapor Tarihleri
    DateBox *maskedbox3, *MASKEDBOX2;
    QPushButton *cmyaz, *Cmd_excelprn, *cmip;
    QGroupBox *Frame1;
    QLabel *Label9;
    DateBox *Maskedbox1;
    QLineEdit *Text9, *Text4, *Text6, *Text7, *Text15, *Text10, *Text11;
    MoneyBox *Text8, *Text16;
    QCheckBox *Check1, *Check2;
    QWidget *Frame2, *Frame3;
    QPushButton *B5, *Comman1, *Comman2, *CMFKP;
    QGroupBox *Frame19;
    QLineEdit *Text31;
    QRadioButton *Option5, *Option6, *Option7, *Option8;
    QPushButton *CM88, *CM89;

private:
    void buildHeader(QWidget *area);
    void buildEntryPanel();
    void buildSearchPanel();
    void buildReportDates();
    void closeReportDates();
    bool reportDatesInOrder() const;
    void declareKeys();
    void fillGrid(const IncomeExpenseAccount &account, const QString &project);
    void closePanel();
    void enterInDate();
    void chooseCash();
    void chooseBank();
    void cashTicked();
    void bankTicked();
    void openPicker();
    void openBankList();
    void toggleSearch();
    IncomeExpenseWork work() const;
    QString currentRowCode() const;

    Session &m_session;
    KeyTable *m_keys;
    std::optional<IncomeExpenseCard> m_card; // the loaded account
    std::optional<StoredVoucher> m_correction;
    VoucherListing m_listed; // what the grid shows
    bool m_bankConfirmed = false;
    int m_lastHit = 0; // grid row of the previous search hit; 0: none
};

} // namespace zepo::cash
