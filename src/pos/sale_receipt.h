// The sale grid as data: the receipt's lines with one empty last row, the line recalculation,
// the receipt totals and the receipt discount, all in memory.
#pragma once

#include "core/money.h"
#include "pos/sale_code.h"

#include <QList>
#include <QString>
#include <optional>

namespace zepo::pos {

// One row of the sale grid; the last row of a receipt is always an empty one.
struct SaleGridLine
{
    QString stockCode;
    QString name;
    Money quantity;
    Money price; // VAT included
    Money discountRate; // percent, 2 decimals
    Money vatRate; // percent, a whole number
    Money amount; // quantity × price; the receipt discount stands in the rate
    QString scanTime; // "hh:mm:ss"
    QString barcode;
    bool packed = false; // a box or case line: never raised by a later scan

    bool isEmpty() const { return stockCode.isEmpty(); }
};

// "Toplam", "İskonto", "Ara Toplam", "Kdv", "Genel Toplam". Prices include VAT: the net of each
// line is taken out, the discount applies to the net and the VAT is added back.
struct ReceiptTotals
{
    Money net;
    Money discount;
    Money subtotal;
    Money vat;
    Money grandTotal;
    bool operator==(const ReceiptTotals &) const = default;
};

// The cells a cashier may type into.
enum class LineField { Quantity, Price, VatRate };

class SaleReceipt
{
public:
    SaleReceipt();

    const QList<SaleGridLine> &lines() const { return m_lines; }
    const SaleGridLine &line(int row) const { return m_lines.at(row); }
    int rowCount() const { return int(m_lines.size()); } // with the empty last row
    int itemCount() const { return rowCount() - 1; }
    int lastRow() const { return itemCount(); }

    // Raises the quantity of the line of the same item (the first one, never a box or case
    // line), or writes the item on the empty last row and adds a new empty row. Returns the
    // row written.
    int AddScannedItem(const SaleItem &item, const QString &scanTime);
    // The item on a line of its own, as a kept receipt gives it back.
    int AddLine(const SaleItem &item, const QString &scanTime);
    // False for the empty last row and rows out of range.
    bool RemoveSaleGridLine(int row);
    // Checks and recomputes one row: out-of-range values become 0, its discount is cleared, its
    // VAT rate taken as a whole number, its amount is quantity × price; a line whose amount or
    // figures overflow loses its quantity.
    void RecalcLine(int row);
    // A typed value into an item row, which is then recalculated; the empty last row takes none.
    bool setValue(int row, LineField field, Money value);
    ReceiptTotals Totals() const;
    // Spreads a discount amount over every item line as one rate, 100 × amount ÷ grand total
    // with 2 decimals. Only with the right, a grand total above 0 and an amount from 0 up to
    // below it; returns the rate, or nullopt when refused.
    std::optional<Money> ApplyReceiptDiscount(Money amount, bool rightShiftClose);
    // The grid cut to its empty row.
    void clear();

private:
    // A line's share of the totals, kept so that a change recomputes one line, not the receipt.
    struct Figures
    {
        __int128 fineNet = 0; // the net in 10^-12, summed before the one rounding of "Toplam"
        Money net, netAfterDiscount, vat;
    };
    void refigure(int row);

    QList<SaleGridLine> m_lines;
    QList<Figures> m_figures;
};

// Whether the discount frame opens at all.
bool canOpenReceiptDiscount(bool rightShiftClose, const ReceiptTotals &totals);

} // namespace zepo::pos
