#include "pos/sale_receipt.h"

#include <algorithm>
#include <limits>

namespace zepo::pos {

namespace {

using Wide = __int128;

constexpr qint64 kUnits = Money::Scale;
// A typed quantity, price or rate past this is a slip of the hand, not a sale.
const Money kLargestEntry = Money::fromInt(99'999'999);
const Money kLargestVat = Money::fromInt(100'000'000);

Wide divRound(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide q = num / den;
    const Wide r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        return q + (num < 0 ? -1 : 1);
    return q;
}

bool fits(Wide units)
{
    return units <= std::numeric_limits<qint64>::max() && units >= -std::numeric_limits<qint64>::max();
}

Money checkedEntry(Money value)
{
    return value > kLargestEntry ? Money() : value;
}

} // namespace

SaleReceipt::SaleReceipt()
{
    clear();
}

void SaleReceipt::clear()
{
    m_lines = {SaleGridLine {}};
    m_figures = {Figures {}};
}

int SaleReceipt::AddScannedItem(const SaleItem &item, const QString &scanTime)
{
    if (!item.packed) {
        for (int row = 0; row < lastRow(); ++row) {
            SaleGridLine &l = m_lines[row];
            if (!l.packed && l.stockCode == item.stockCode) {
                l.quantity += item.quantity;
                RecalcLine(row);
                return row;
            }
        }
    }
    return AddLine(item, scanTime);
}

int SaleReceipt::AddLine(const SaleItem &item, const QString &scanTime)
{
    const int row = lastRow();
    SaleGridLine &l = m_lines[row];
    l.stockCode = item.stockCode;
    l.name = item.name;
    l.quantity = item.quantity;
    l.price = item.price;
    l.discountRate = Money();
    l.vatRate = item.vatRate;
    l.scanTime = scanTime;
    l.barcode = item.barcode;
    l.packed = item.packed;
    RecalcLine(row);
    m_lines.append(SaleGridLine {});
    m_figures.append(Figures {});
    return row;
}

bool SaleReceipt::RemoveSaleGridLine(int row)
{
    if (row < 0 || row >= lastRow())
        return false;
    m_lines.removeAt(row);
    m_figures.removeAt(row);
    return true;
}

bool SaleReceipt::setValue(int row, LineField field, Money value)
{
    if (row < 0 || row >= lastRow())
        return false;
    SaleGridLine &l = m_lines[row];
    switch (field) {
    case LineField::Quantity:
        l.quantity = value;
        break;
    case LineField::Price:
        l.price = value;
        break;
    case LineField::VatRate:
        l.vatRate = value;
        break;
    }
    RecalcLine(row);
    return true;
}

void SaleReceipt::RecalcLine(int row)
{
    SaleGridLine &l = m_lines[row];
    l.quantity = checkedEntry(l.quantity);
    l.price = checkedEntry(l.price);
    if (l.vatRate >= kLargestVat || l.vatRate <= -kLargestVat)
        l.vatRate = Money();
    l.discountRate = Money();
    l.vatRate = Money::fromInt(l.vatRate.wholePart());
    refigure(row);
}

void SaleReceipt::refigure(int row)
{
    SaleGridLine &l = m_lines[row];
    Figures &f = m_figures[row];
    const Wide product = Wide(l.quantity.units()) * l.price.units(); // in 10^-8
    const Wide vatFactor = 100 + l.vatRate.wholePart(); // 100 × (1 + VAT% / 100)
    const Wide amount = divRound(product, kUnits);
    const Wide net = vatFactor > 0 ? divRound(product * 100, vatFactor * kUnits) : 0;
    const Wide discount = divRound(net * l.discountRate.units(), Wide(100) * kUnits);
    const Wide after = net - discount;
    const Wide vat = divRound(after * l.vatRate.wholePart(), 100);
    if (vatFactor <= 0 || !fits(amount) || !fits(net) || !fits(after) || !fits(vat)) {
        // The line cannot be totalled: it stays, without a quantity.
        l.quantity = Money();
        l.amount = Money();
        f = Figures {};
        return;
    }
    l.amount = Money::fromUnits(qint64(amount));
    f.fineNet = divRound(product * 100 * kUnits, vatFactor);
    f.net = Money::fromUnits(qint64(net));
    f.netAfterDiscount = Money::fromUnits(qint64(after));
    f.vat = Money::fromUnits(qint64(vat));
}

ReceiptTotals SaleReceipt::Totals() const
{
    Wide fineNet = 0;
    ReceiptTotals t;
    for (const Figures &f : m_figures) {
        fineNet += f.fineNet;
        t.subtotal += f.netAfterDiscount;
        t.vat += f.vat;
    }
    const Wide net = divRound(fineNet, Wide(kUnits) * kUnits);
    const Wide largest = std::numeric_limits<qint64>::max();
    t.net = Money::fromUnits(qint64(std::clamp(net, -largest, largest)));
    t.discount = t.net - t.subtotal;
    t.grandTotal = t.subtotal + t.vat;
    return t;
}

std::optional<Money> SaleReceipt::ApplyReceiptDiscount(Money amount, bool rightShiftClose)
{
    const Money grandTotal = Totals().grandTotal;
    if (!rightShiftClose || grandTotal <= Money() || amount < Money() || amount >= grandTotal)
        return std::nullopt;
    // In hundredths of a percent, rounded once.
    const Wide hundredths = divRound(Wide(amount.units()) * 100 * 100, grandTotal.units());
    const Money rate = Money::fromUnits(qint64(hundredths) * (kUnits / 100));
    for (int row = 0; row < lastRow(); ++row) {
        m_lines[row].discountRate = rate;
        refigure(row);
    }
    // Only the empty last row is checked again, so the rate stays on every item line.
    RecalcLine(lastRow());
    return rate;
}

bool canOpenReceiptDiscount(bool rightShiftClose, const ReceiptTotals &totals)
{
    return rightShiftClose && totals.grandTotal > Money();
}

} // namespace zepo::pos
