// The statement of one current account: its card header, its ledger rows with a running
// balance, totals, risk and limit, as the transactions screen shows them. Widget-free: the
// screen formats the typed cells on demand and paints by the colour rules below.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {

struct Session;

// The columns of the statement grid by number. The hidden ones are what the row commands
// read: the code, the posting and invoice numbers, the rate and the row's id.
enum class StatementColumn : int {
    Date = 0,
    Slip = 1, // "Fiş No"
    Description = 2, // "Açıklama"
    Quantity = 3,
    Price = 4,
    Discount = 5,
    Vat = 6,
    Debit = 7,
    Credit = 8,
    Balance = 9,
    Amount = 10, // tutar
    Code = 11, // belge
    Due = 12, // "Vadesi"
    Currency = 13, // pbirim
    Note = 14, // b1, the row's own note
    Posting = 15, // kayitno
    ProjectCode = 16, // nevi2
    StockCode = 17,
    Invoice = 18, // fatura_kno, or the invoice's evr on a "FATURA" row
    InvoiceLine = 19, // not filled
    Unused = 20, // not filled
    Rate = 21, // kur, "VRD" on a carry-over row, the invoice's rate on a "FATURA" row
    Id = 22, // the ledger row's id
};
constexpr int statementColumnCount = 23;

// One column of the grid: its heading, default width in twips (0 hides it) and its key in the
// screen's column-width section ("Cari"); `scalePlus` >= 0: the width is twips x (screen scale
// + scalePlus).
struct StatementGridColumn
{
    QString heading;
    int twips = 0;
    QString iniKey;
    double scalePlus = -1;
};
// The 23 columns in order (StatementGridColumns).
const QList<StatementGridColumn> &statementGridColumns();

// "List.türü": which rows are listed.
enum class StatementListing {
    All = 0, // "Tüm İşlemler"
    Collections, // "Tahsilatlar"
    Payments, // "Ödemeler"
    CollectionsAndPayments, // "Tahs.ve Ödm."
    Purchases, // "Alışlar"
    Sales, // "Satışlar"
    PurchasesAndSales, // "Alış ve Satışlar"
    Invoices, // "Faturalar"
    WithoutCash, // "Kasasız İşlemler"
};
// "Fiş Alanı": what the Fiş No column holds.
enum class StatementSlipField {
    Slip1 = 0, // "Fiş No-1": fisno
    Slip2, // "Fiş No-2": fisno2
    InvoiceNo, // "FaturaNo": faturano
    Slip1Slip2, // "Fiş-1 & Fiş-2"
    Slip1InvoiceNo, // "Fiş-1 & FaturaNo"
    Slip1Slip2InvoiceNo, // "Fiş-1 & Fiş-2 & FaturaNo"
};
// "Açıklama Alanı": what the Açıklama column holds.
enum class StatementDescriptionField {
    Description = 0, // "Açıklama"
    DescriptionProject, // "Açıklama & P.Kodu"
    Slip2Description, // "Fis-2 & Açıklama"
    Slip2DescriptionProject, // "Fis-2 & Açıklama & Pkodu"
};
// The items of the three lists in enum order; the options file keeps the chosen texts.
const QStringList &statementListingItems();
const QStringList &statementSlipFieldItems();
const QStringList &statementDescriptionFieldItems();

inline const QString allProjectCodes = QStringLiteral("Tüm Liste"); // first item of "P.Kodu"
inline const QString allBranches = QStringLiteral("TÜM LİSTE"); // first item of "Şube Seç"

struct StatementOptions
{
    bool detailed = true; // "Faturaları Detaylı Göster"
    StatementListing listing = StatementListing::All;
    StatementSlipField slipField = StatementSlipField::Slip1;
    StatementDescriptionField descriptionField = StatementDescriptionField::DescriptionProject;
    // "Şube Seç": filters on the rows' branch in a firm with branches; empty or allBranches: all.
    QString branch;
    // "P.Kodu": empty or allProjectCodes: all.
    QString projectCode;
    // Another account than the one shown: its P.Kodu list is built and the choice above is
    // dropped. The same account loaded again keeps the list and its choice.
    bool newAccount = true;
    // The currency the user chose on the screen, kept over the card's.
    std::optional<QString> keptCurrency;
};

// What the statement takes of the login.
struct StatementSession
{
    Database shared; // musteri, evraklar, cekler, aciklamalar, iskontolar, ajanda
    Database firm; // datalar
    Database master; // doviz, for the print's rates
    QString firmBranch = QStringLiteral("-");
    int rightDelete = 0;
    int amountDecimals = 2;
    int priceDecimals = 4;
    QDate today;
    QString firmName;
    QString currentUserCode;
    int multiCurrencyStatement = 0;
};
StatementSession statementSession(const Session &session, const QDate &today);

// The card's fields in the screen's header.
struct StatementHeader
{
    QString code; // musterino
    QString firmTitle; // firmaismi
    QString personName; // adsoyad
    // "Adres / Not": the address and city, or the card's note when it has 3 or more characters.
    QString addressText;
    bool addressIsNote = false;
    QString workPhone; // is telefonu
    QString mobilePhone; // cep telefonu
    QString paymentTerm; // banka as a number: the invoicing panel's due days
    QString group1; // grup1
    QString currency; // "Hesap Türü": "TL", "$" or "€"
    QString accountNote; // the card's general note
    QString discountHint; // "İsk: % 5", "İsk: 20 TL" or empty
    bool openAgenda = false;
    bool blackListed = false; // "KARA LİSTEDE"
};

// One line of the grid with the typed value of each column.
struct StatementRow
{
    QDate date; // 0
    QString slip; // 1
    QString description; // 2
    Money quantity; // 3
    Money price; // 4
    std::optional<Money> discount; // 5, as stored
    std::optional<Money> vat; // 6
    std::optional<Money> debit; // 7
    std::optional<Money> credit; // 8
    Money balance; // 9, running
    std::optional<Money> amount; // 10
    QString code; // 11
    QDate due; // 12
    QString currency; // 13
    QString note; // 14
    std::optional<Money> posting; // 15
    QString projectCode; // 16
    QString stockCode; // 17
    std::optional<Money> invoiceKey; // 18
    std::optional<Money> rate; // 21
    // The rate a converted print looked up for the row; kept apart from column 21 so that the
    // "VRD" mark stays, and used again by the next print of the same load.
    std::optional<Money> printRate;
    qint64 id = 0; // 22; 0 on invoice rows
    bool carryOver = false; // 21 reads "VRD"; the deletion refuses such a row
    bool invoice = false; // a "FATURA" row of the summary

    Money debitOrZero() const { return debit.value_or(Money()); }
    Money creditOrZero() const { return credit.value_or(Money()); }
};

} // namespace zepo

// Plain values: lists of rows grow by moving bytes.
Q_DECLARE_TYPEINFO(zepo::StatementRow, Q_RELOCATABLE_TYPE);

namespace zepo {

enum class StatementOutcome {
    Nothing, // no code: the screen stays as it is
    Refused, // an "X" code without the delete right: the screen stays, the P.Kodu list aside
    NotFound, // no such card: the screen is emptied
    Failed, // a query could not run (`error`); what was read so far is filled
    Loaded,
};

struct Statement
{
    StatementOutcome outcome = StatementOutcome::Nothing;
    QString error;
    bool detailed = true;
    int amountDecimals = 2;
    int priceDecimals = 4;
    // For a new account: the P.Kodu values to list after allProjectCodes.
    std::optional<QStringList> projectCodes;
    StatementHeader header;
    QList<StatementRow> rows;
    // Ledger rows the query returned. With none the load ends after the header: the totals stay
    // 0, and the risk, the limit and the row count are left as they were.
    int ledgerRowsRead = 0;
    Money debitTotal; // "Borc": over the rows shown
    Money creditTotal; // "Alacak"
    Money risk; // "Toplam Risk"
    Money riskLimit; // risklimiti
    // The card's balance after its totals were summed again (the entry screen's risk check).
    Money statementBalance;

    Money balance() const { return debitTotal - creditTotal; }
    bool hasRiskAndLimit() const { return outcome == StatementOutcome::Loaded && ledgerRowsRead > 0; }
};

// Loads the statement of `code`. Reads only, except that the card's cached totals are summed
// again from its ledger.
Statement FillAccountStatement(const QString &code, const StatementOptions &options,
                               const StatementSession &session);

// The cell as the grid shows it.
QString statementCellText(const Statement &statement, const StatementRow &row, StatementColumn column);
// The typed value of a cell: Money, QDate, QString, qint64; invalid when the cell is empty.
QVariant statementCellValue(const StatementRow &row, StatementColumn column);
QString statementRowCountText(const Statement &statement); // "Kayıt Sayısı : n"

// Colour rules. An empty result leaves the control's colour as it was.
QColor programColour(qint64 number); // the program's colour numbers (blue, green, red bytes)
QColor addressBoxColour(const StatementHeader &header); // white, or light red for a note
std::optional<QColor> accountNoteColour(const QString &note); // yellow from 3 characters
std::optional<QColor> balanceBoxColour(Money balance); // light red above 0, light green below
std::optional<QColor> dateCellColour(const Statement &statement,
                                     const StatementRow &row); // summary: red on a noted row

struct LimitLabel
{
    bool visible = false;
    QString text; // "Limit: 1,000.00"
    QColor colour; // red when the balance reached the limit, else black
};
LimitLabel limitLabel(const Statement &statement);

// "Renklendir": bands of rows painted light orange in columns 0 to 9 and 12.
enum class StatementColouring { None = 0, EveryRow, Daily, Monthly };
QColor statementBandColour();
// For each row of the statement, whether it is painted.
QList<bool> statementBands(const Statement &statement, StatementColouring colouring);

} // namespace zepo
