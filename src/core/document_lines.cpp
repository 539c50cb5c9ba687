#include "core/document_lines.h"

#include <algorithm>

namespace zepo {

namespace {

const Money hundred = Money::fromInt(100);

Money percentOf(Money amount, Money percent)
{
    return amount * percent / hundred;
}

} // namespace

Money lineAmount(Money quantity, Money price, Money discountPercent, Money vatPercent)
{
    const Money gross = quantity * price;
    const Money net = gross - percentOf(gross, discountPercent);
    return net + percentOf(net, vatPercent);
}

std::optional<Money> linePrice(Money amount, Money quantity, Money discountPercent, Money vatPercent)
{
    const Money withVat = hundred + vatPercent;
    const Money afterDiscount = hundred - discountPercent;
    if (quantity <= Money() || withVat.isZero() || afterDiscount.isZero())
        return std::nullopt;
    Money price = amount * hundred / withVat;
    price = price * hundred / afterDiscount;
    return price / quantity;
}

Money DocumentLine::amount(LineAmountIs kind) const
{
    if (kind == LineAmountIs::Gross)
        return typedGross.value_or(quantity * price);
    return lineAmount(quantity, price, discountPercent, vatPercent);
}

std::optional<Money> DocumentLine::priceFor(Money typed, LineAmountIs kind) const
{
    if (kind == LineAmountIs::Payable)
        return linePrice(typed, quantity, discountPercent, vatPercent);
    if (quantity <= Money())
        return std::nullopt;
    return typed / quantity;
}

LineSums lineSums(const DocumentLine &line, VatMode mode)
{
    LineSums s;
    const Money amount = line.typedGross.value_or(line.quantity * line.price);
    s.gross = mode == VatMode::Excluded ? amount : amount / (Money::fromInt(1) + line.vatPercent / hundred);
    s.discount = percentOf(s.gross, line.discountPercent);
    s.net = s.gross - s.discount;
    s.vat = percentOf(s.net, line.vatPercent);
    return s;
}

void DocumentTotals::add(const DocumentLine &line, VatMode mode)
{
    const LineSums s = lineSums(line, mode);
    goods += s.gross;
    discounts += s.discount;
    net += s.net;
    vat += s.vat;
    general = net + vat;
    ++lines;
    auto at = std::lower_bound(vatByRate.begin(), vatByRate.end(), line.vatPercent,
                               [](const VatAtRate &r, Money rate) { return r.rate < rate; });
    if (at == vatByRate.end() || at->rate != line.vatPercent)
        at = vatByRate.insert(at, VatAtRate {line.vatPercent, {}, {}, 0});
    at->base += s.net;
    at->vat += s.vat;
    ++at->lines;
}

// The inverse of add, so one changed line of a long document is re-totalled by itself.
void DocumentTotals::remove(const DocumentLine &line, VatMode mode)
{
    const LineSums s = lineSums(line, mode);
    goods -= s.gross;
    discounts -= s.discount;
    net -= s.net;
    vat -= s.vat;
    general = net + vat;
    --lines;
    for (qsizetype i = 0; i < vatByRate.size(); ++i) {
        VatAtRate &r = vatByRate[i];
        if (r.rate != line.vatPercent)
            continue;
        r.base -= s.net;
        r.vat -= s.vat;
        if (--r.lines == 0)
            vatByRate.removeAt(i);
        break;
    }
}

DocumentTotals DocumentTotals::of(const QList<DocumentLine> &lines, VatMode mode)
{
    DocumentTotals t;
    for (const DocumentLine &l : lines)
        t.add(l, mode);
    return t;
}

} // namespace zepo
