// Form13: the cash book ("KASA"): one box's movements in one currency with the running balance,
// and the entry frame that posts, corrects and deletes them.
#pragma once

#include "cash/book/cash_entries.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
struct GridColumn;
class GridRow;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::cash {

// The grid's columns and rows of a listing: eight shown, then the hidden ones the commands read.
QList<GridColumn> cashBookColumns(int amountDecimals);
QList<GridRow> cashBookRows(const QList<CashListRow> &rows, int amountDecimals);

class Form13 : public QWidget
{
    Q_OBJECT
public:
    explicit Form13(Session &session, QWidget *parent = nullptr);

    // Lists the chosen currency, box and kind again; a refused read keeps the rows on view and the
    // choices they were listed by: false.
    bool aktar();
    void NewCashEntry();
    void LoadCashEntryForEdit();
    void DeleteCashEntry();
    void goToDate();
    // The report dates frame ("yaz"), opened only over rows.
    void openReportDates();
    void ListCashBook();
    void ExportCashBookToExcel();

    QComboBox *Combo1; // currency
    QComboBox *Combo3; // listing kind
    QComboBox *Combo44; // cash box
    QGroupBox *Frame4; // the box selector
    DateBox *DTPicker1; // go to date
    QPushButton *COK;
    QToolButton *b2, *b3, *b5, *b8; // new, correct, report dates, close
    QPushButton *command3; // delete
    Grid *MSHFlexGrid1;
    QLineEdit *Text1, *Text2, *Text3; // totals in, out, balance
    QLabel *Label13, *Label52;

    // The entry frame.
    QGroupBox *Frame1;
    DateBox *Maskedbox1;
    QLineEdit *Text6, *Text7, *Text8;
    MoneyBox *Text10;
    QComboBox *Combo6; // the second box
    QLineEdit *Text14, *Text5; // counter-party code and name
    QPushButton *B1, *CMFKP;
    QGroupBox *Frame2; // the operation buttons
    QList<QPushButton *> operationButtons;

    // The currency exchange frame.
    QPushButton *Cmd44;
    QGroupBox *Frame5;
    QComboBox *Combo4, *Combo5; // sold, bought
    MoneyBox *Text12, *Text13; // amounts sold, bought
    DateBox *DTPicker2;
    QLabel *Label19; // the rate
    QPushButton *command33, *command15; // save, close

    // The report dates frame.
    QGroupBox *Frame3;
    DateBox *maskedbox3, *MASKEDBOX2; // first and last date
    QPushButton *cyaz, *Cmd_excelprn, *cipt; // print, Excel, close

private:
    CashWork work() const;
    void buildEntryFrame();
    void bindKeys();
    void openCashBook();
    std::optional<CashRowIdentity> currentRow() const;
    void closeEntryFrame();
    void showOperations();
    void chooseOperation(const QString &operation);
    void dateEntered();
    void amountEntered();
    void codeEntered();
    void openCodeList();
    void saveEntry();
    void saveOpeningOrTransfer();
    void buildExchangeFrame();
    void buildReportFrame();
    void closeReportDates();
    // Both dates real and in order.
    bool reportDatesInOrder() const;
    void openExchange();
    void closeExchange();
    void ShowExchangeRate();
    void SaveCurrencyExchange();
    CashEntry frameEntry() const;
    // Says what a save refused or failed with; true when it was booked.
    bool settled(const postings::PostingOutcome &outcome);

    Session &m_session;
    KeyTable *m_keys;
    QList<CashListRow> m_rows;
    // The row a correction replaces and the box it keeps, while the frame holds one.
    std::optional<CashRowIdentity> m_corrected;
    QString m_correctedBox;
    // The box the corrected row lies in: a transfer's own end, whatever box is on view.
    QString m_correctedRowBox;
    // The currency, box and kind of the rows on view.
    struct ListedBy
    {
        QString currency, box, kind;
    };
    std::optional<ListedBy> m_listedBy;
};

} // namespace zepo::cash
