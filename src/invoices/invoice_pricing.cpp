#include "invoices/invoice_pricing.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

using namespace line_col;

namespace {

const Money hundred = Money::fromInt(100);

// The row's amount after its price changed: raw quantity x raw price.
void takeAmount(InvoiceLines &lines, int row)
{
    const Money amount = lines.money(row, RawQuantity) * lines.money(row, RawPrice);
    lines.setText(row, RawAmount, patternText(amount, 4));
    lines.setText(row, Amount, amount.format(4));
}

} // namespace

QString lastPurchasePricesTitle()
{
    return u"Kdv Dahil Son 5 Adet Alış Fiyatı "_s;
}

QString lastPurchasePricesText(const Database &firm, const InvoiceLines &lines, int row, int priceDecimals)
{
    if (!lines.isRow(row))
        return {};
    QString text = lines.text(row, Description) + u"\n\n"_s;
    const Rows r
        = firm.rows(u"SELECT tarih, fiyati, ilgilikisi FROM evrakstok WHERE girencikan = ? AND fiyati > 0 "
                    u"AND stokkodu = ? ORDER BY tarih DESC LIMIT 5"_s,
                    {u"GİREN"_s, lines.text(row, Code)});
    for (const Row &p : r) {
        text += p.value(0).toDate().toString(u"dd.MM.yyyy"_s) + u"  "_s
            + ToMoney(p.value(1)).format(priceDecimals) + u"  "_s + p.value(2).toString().left(30) + u'\n';
    }
    return text;
}

QString distributedMessage()
{
    return u"Mevcut Satırdaki Fiyat Diğer Satırlarda Düşülerek Dağıtılmıştır."_s;
}

bool distributePrice(InvoiceLines &lines, int row, int priceDecimals)
{
    if (!lines.isRow(row) || lines.count() < 2)
        return false;
    const Money share = lines.money(row, Price);
    if (share <= Money())
        return false;
    Money others;
    for (int r = 1; r <= lines.count(); ++r)
        if (r != row)
            others += lines.money(r, RawPrice);
    // Nothing to spread it over: a division by 0 would wipe every other price.
    if (others.isZero())
        return false;
    for (int r = 1; r <= lines.count(); ++r) {
        if (r == row)
            continue;
        const Money old = lines.money(r, RawPrice);
        const Money price = old - share * old / others;
        lines.setText(r, RawPrice, price.toPlainString());
        lines.setText(r, Price, price.format(priceDecimals));
        takeAmount(lines, r);
    }
    return true;
}

QString applyToAllQuestion()
{
    return u"Listedeki Tüm Fiyatlara Uygulansın Mı?"_s;
}

bool vatToolApplies(const InvoiceLines &lines, int row)
{
    return lines.isRow(row) && lines.money(row, Price) > Money() && lines.money(row, Vat) > Money();
}

void applyVatToPrices(InvoiceLines &lines, int row, VatStep step, bool allRows, int priceDecimals)
{
    const auto apply = [&](int r) {
        const Money factor = Money::fromInt(1) + lines.money(r, Vat) / hundred;
        const Money old = lines.money(r, Price);
        const QString shown = (step == VatStep::Add ? old * factor : old / factor).format(priceDecimals);
        lines.setText(r, Price, shown);
        lines.setText(r, RawPrice, ToMoney(shown).toPlainString());
    };
    if (!allRows) {
        if (lines.isRow(row))
            apply(row);
        return;
    }
    for (int r = 1; r <= lines.count(); ++r) {
        if (!vatToolApplies(lines, r))
            continue;
        apply(r);
        takeAmount(lines, r);
    }
}

Money defaultProfitPercent(const Database &firm)
{
    return ToMoney(firm.scalar(u"SELECT s2 FROM parametre"_s).value);
}

Money salePriceFromCost(Money cost, Money profitPercent)
{
    return cost * (Money::fromInt(1) + profitPercent / hundred);
}

} // namespace zepo::invoices
