// Warehouse slips: a slip's lines into or out of a warehouse with their central-stock mirror
// rows, the deletion of one line, the next slip number, the warehouse's ledger and the item a
// code typed on a slip line names.
#pragma once

#include "core/dialogs.h"
#include "core/money.h"
#include "postings/depot_journal.h"
#include "stock/stock_session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zepo::stock {

// The kind list's positions, stored in `transfer`.
enum class DepotSlipKind { Receipt = 0, Issue = 1 };
QString depotSlipKindText(DepotSlipKind kind); // "Depoya Giriş", "Depodan Çıkış"

// `s3` of the firm's parameters: 1 mirrors every slip line into the stock journal.
bool readDepotStockIntegration(const Database &firm, QString *error = nullptr);

struct DepotSlipLine
{
    QString stockCode;
    QString stockName;
    Money quantity;
    Money price;
    Money amount;
};

// A stored line: its posting number, warehouse and item.
struct DepotLineKey
{
    qint64 postingNo = 0;
    QString warehouseCode;
    QString stockCode;
};

struct DepotSlip
{
    QString warehouseCode;
    QString warehouseName;
    QDate date; // invalid when the box holds no date
    QString number; // "Fiş No"
    DepotSlipKind kind = DepotSlipKind::Receipt;
    QString note;
    QList<DepotSlipLine> lines; // the entry grid's rows from 1, empty ones too
    std::optional<DepotLineKey> corrected; // the line a correction replaces
};

struct DepotSlipOutcome
{
    enum class Kind { Saved, Refused, Failed };
    enum class Focus { None, Number, Cell };
    Kind kind = Kind::Saved;
    Focus focus = Focus::None;
    int row = 0; // the entry grid's row, from 1
    int column = 0;
    QString message; // said when not empty
    Icon icon = Icon::None;
    bool saved() const { return kind == Kind::Saved; }
};

struct DepotSaveOptions
{
    bool mirror = false; // depotStockIntegration
    // Runs after each written grid row (from 1); an error fails the save there. Tests break a
    // save with it.
    std::function<QString(int row)> afterRow;
};

// Checks the slip and writes it in one transaction over the firm and the shared database: the
// corrected line and its mirror go, every grid row takes a number from the counters row, each
// row with a code becomes a warehouse line and, when mirrored, an inverted stock movement; the
// items' totals are summed again. Nothing is written on a refusal or a failure.
DepotSlipOutcome SaveDepotSlip(const StockSession &session, const DepotSlip &slip,
                               const DepotSaveOptions &options = {});

// One line of a warehouse's ledger.
struct DepotLedgerLine
{
    QDate date;
    DepotDirection direction = DepotDirection::In;
    QString documentNo; // evrakno
    QString stockCode;
    QString stockName; // empty when the item has no card
    QString description;
    Money quantity;
    Money price;
    Money amountIn;
    Money amountOut;
    QString code; // belge
    qint64 postingNo = 0;

    bool fromInvoice() const { return documentNo.startsWith(QStringLiteral("FTR-")); }
};

struct DepotLedger
{
    QList<DepotLedgerLine> lines;
    QString stockFilter; // the filter as used: a box or case barcode becomes its item's code
    Money in, out; // quantities of the listed lines
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The lines of a warehouse dated from `from` to `to`, or with a stock filter all lines of that
// item whatever their date, ordered by date, slip number and posting number.
DepotLedger depotLedger(const Database &firm, const QString &warehouseCode, const QDate &from,
                        const QDate &to, const QString &stockFilter);

enum class DepotLineDeleteOutcome {
    Nothing, // locked firm, no warehouse loaded, no delete right, no line
    Refused, // an invoice's line; said so
    Declined, // a No to one of the questions
    Deleted,
    Failed, // said so; nothing deleted
};

// Deletes the chosen ledger line after three questions, with its mirror movement, and sums the
// item's totals again, in one transaction.
DepotLineDeleteOutcome DeleteDepotLine(const StockSession &session, bool warehouseLoaded,
                                       const QString &warehouseCode, const DepotLedgerLine *selected);

// The proposed slip number: the largest slip number made of digits alone, plus one; "1" when
// there is none. Texts with other characters are passed over. Empty with *error on a failure.
QString NextDepotSlipNumber(const Database &firm, QString *error = nullptr);

// What a text typed in a slip line's code column names: a stock code, else a box barcode (the
// quantity of a box), else a case barcode (the quantity of a case); the price proposed from the
// item's latest invoice line, less its discount, plus its VAT.
struct SlipItem
{
    bool found = false;
    QString stockCode;
    QString stockName;
    std::optional<Money> quantity;
    std::optional<Money> price;
    QString error;
};
SlipItem findSlipItem(const Database &firm, const QString &text);

} // namespace zepo::stock
