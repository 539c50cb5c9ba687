// The stock journal (`evrakstok`) and the cached totals of the stock cards (`stok`).
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo::stock {

// The direction of a movement, seen from the central stock.
enum class Direction { In, Out };

// "GİREN" or "ÇIKAN", as every reader selects them.
QString directionText(Direction direction);
// Readers list any text other than "GİREN" as an issue.
Direction directionOf(const QString &text);

// The link code in `belge`: fields joined by "-". K is a posting number.
namespace StockRowCode {
// Stock card opening row, opening stock from a workbook, carry-over: "G-K-0-0-0-code-0-0"; a
// carried negative remainder is an issue, "Ç-…".
QString opening(qint64 postingNo, const QString &stockCode, Direction direction = Direction::In);
// Count rows: "G-K-0-0-0-0-0-0" for a surplus, "Ç-…" for a shortage or an unchanged item.
QString count(qint64 postingNo, Direction direction);
// Production: the product row "S-ÜRET-K", each consumed material "S-ÜRETİM-K" with K of the
// product row.
QString productionProduct(qint64 postingNo);
QString productionMaterial(qint64 productPostingNo);
// Invoice lines: "A-evr-line" for a purchase, "S-evr-line" for a sale.
QString invoiceLine(bool purchase, qint64 invoiceNo, qint64 lineId);
// Warehouse mirror rows, by the central stock's direction: a receipt into the warehouse is "Ç-",
// an issue from it "G-"; "X-K-0-0-warehouse-sixth-0-0". The sixth field loses its dashes so
// the code keeps its eight fields.
QString warehouseMirror(Direction centralDirection, qint64 postingNo, const QString &warehouseCode,
                        const QString &sixthField);
// Retail day end: "Ç-K-0-0-P-code-0-0".
QString retailDayEnd(qint64 postingNo, const QString &stockCode);
// Fuel taken for a vehicle: "S-" and its number.
QString vehicleFuel(const QString &number);
// Bus trip vouchers write "-". Current-account stock entries write their ledger row code as is.
QString busTripVoucher();
} // namespace StockRowCode

// One movement row. Texts the row only describes are cut to their columns.
struct StockRow
{
    QString stockCode; // stokkodu
    QString stockName; // sad
    Direction direction = Direction::In; // girencikan
    Money quantity; // adet, never negative
    Money price; // fiyati
    Money value; // tutari
    QDateTime date; // tarih; a day is its midnight
    QString documentNo; // fisno
    QString description; // ilgilikisi
    QString code; // belge, a StockRowCode
    qint64 postingNo = 0; // kayitno
    Money discount; // isk
    Money vat; // kdv
    QString depot = QStringLiteral("0"); // depo
    QString dispatchNo = QStringLiteral("0"); // irsaliyeno
    QString invoiceNo = QStringLiteral("0"); // faturano
    QString kind = QStringLiteral("0"); // cinsi
    QString customerNo; // musterino
    QString projectCode; // hesap_kod
    // fiyatf and tutarf: the price and value formatted with amountDecimals unless the writer
    // gives its own text (invoice lines: the card's group names); an empty text is stored "0".
    std::optional<QString> priceText;
    std::optional<QString> valueText;

    bool operator==(const StockRow &) const = default;
};

// A change of a card's cached totals. A receipt adds to received and left, an issue adds to
// issued and takes from left; its undoing is the negation.
struct StockTotalsChange
{
    Money inQuantity; // toplam giran mik
    Money outQuantity; // toplam cikan mik
    Money leftQuantity; // kalan mik
    Money inValue; // toplam giren tut
    Money outValue; // toplam cikan tut
    Money leftValue; // kalan tut

    // The general rule, by the row's quantity and value.
    static StockTotalsChange of(Direction direction, Money quantity, Money value);
    // A writer whose rule takes another amount off or onto the value left (purchase invoices:
    // the ledger amount).
    static StockTotalsChange of(Direction direction, Money quantity, Money value, Money leftValue);
    static StockTotalsChange of(const StockRow &row) { return of(row.direction, row.quantity, row.value); }
    StockTotalsChange undone() const;
    StockTotalsChange operator+(const StockTotalsChange &other) const;
    StockTotalsChange &operator+=(const StockTotalsChange &other);
    bool isZero() const;
};

// The one writer of `evrakstok`. It runs inside the caller's transaction on the firm
// connection and keeps its two statements prepared for the life of the object, so a document
// of many lines prepares them once. Every call returns the error, empty on success; a failed
// statement also fails the caller's transaction.
class StockJournal
{
public:
    StockJournal(const Database &firm, int amountDecimals);

    // Adds the row only (writers that recompute the totals afterwards).
    [[nodiscard]] QString write(const StockRow &row);
    // Every movement row; the cards' totals are left to the caller.
    [[nodiscard]] QString emptyAll();
    // Adds the row and changes its card's totals in place by the row's quantity and value.
    [[nodiscard]] QString post(const StockRow &row);
    // Adds the row and changes its card's totals by the writer's own change.
    [[nodiscard]] QString post(const StockRow &row, const StockTotalsChange &change);

    // Changes one card's totals in place in one statement of the form col = COALESCE(col, 0) + ?,
    // so concurrent changes of the same card add up. The in and out totals keep the
    // recalculation's rule: one that the change leaves with a part below the cent, or moves
    // through nothing, is summed again from the card's rows. Call it once the rows are written or
    // removed. A code without a card changes nothing.
    [[nodiscard]] QString adjust(const QString &stockCode, const StockTotalsChange &change);

    // Deletes the rows whose columns equal `key` (column -> value; a document's key and kind,
    // never a bare number) and takes each deleted "GİREN"/"ÇIKAN" row's quantity and value
    // back from its card, one statement per card. *removed gets the number of rows.
    [[nodiscard]] QString remove(const QVariantMap &key, int *removed = nullptr);

    // A row as its removal found it.
    struct Removed
    {
        QString stockCode;
        QString direction; // girencikan as stored
        Money quantity, price, value;
        qint64 postingNo = 0;
        QString code; // belge
    };
    // Deletes the rows whose columns equal `key` and leaves the cards' totals to the caller,
    // which changes them by its own rule; *removed gets the rows.
    [[nodiscard]] QString removeRowsOnly(const QVariantMap &key, QList<Removed> *removed = nullptr);
    // Row `id`'s quantity and value changed by the given amounts (a sale giving part of itself to
    // another), with the card's totals and the value's text unless the writer gave its own;
    // *found false when the row is gone.
    [[nodiscard]] QString resize(qint64 id, Money quantityChange, Money valueChange, bool *found = nullptr);
    // A new price and value on row `id`, with their texts; the totals follow from a recalculation.
    [[nodiscard]] QString reprice(qint64 id, Money price, Money value);
    // The movement rows of posting `postingNo` and item `stockCode` valued at `value` (a slip's
    // VAT added on its invoice); the card's value totals follow by the difference.
    [[nodiscard]] QString revalue(qint64 postingNo, const QString &stockCode, Money value);
    // A descriptive column (a name, a group) of every row of a card; amounts are not changed here.
    [[nodiscard]] QString relabel(const QString &stockCode, const QString &column, const QVariant &value);

    // The display text of an amount in fiyatf/tutarf.
    QString displayText(Money amount) const;

private:
    QString ready() const;

    Database m_db;
    int m_amountDecimals;
    QString m_adjustSql;
};

} // namespace zepo::stock
