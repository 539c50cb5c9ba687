#include "invoices/invoice_save.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

using namespace line_col;

const Money hundred = Money::fromInt(100);
const Money one = Money::fromInt(1);

// A conversion kept as a fraction, so that dividing by a rate loses nothing before the product.
struct Factor
{
    Money num = Money::fromInt(1), den = Money::fromInt(1);
    Money of(Money value) const { return value * num / den; }
};

Money orOne(Money rate)
{
    return rate.isZero() ? one : rate;
}

// A line's currency against the invoice's: the posting values are in the line's currency.
std::optional<Factor> postingFactor(const QString &line, const QString &invoice, const LineValueTerms &t)
{
    const Money usd = orOne(t.usdRate), eur = orOne(t.eurRate);
    if (line == u"TL" && (invoice == u"$" || invoice == u"€"))
        return Factor {t.invoiceRate, one};
    if (line == u"$" && invoice == u"TL")
        return t.dayShowsUsd ? Factor {one, orOne(t.invoiceRate)} : Factor {};
    if (line == u"$" && invoice == u"€")
        return Factor {eur, usd};
    if (line == u"€" && invoice == u"TL")
        return Factor {one, eur};
    if (line == u"€" && invoice == u"$")
        return Factor {usd, eur};
    return std::nullopt;
}

// The invoice's currency against the account's: the ledger values are in the account's.
std::optional<Factor> ledgerFactor(const QString &account, const QString &invoice, const LineValueTerms &t)
{
    const Money usd = orOne(t.usdRate), eur = orOne(t.eurRate);
    if (account == u"TL" && invoice == u"$")
        return Factor {usd, one};
    if (account == u"TL" && invoice == u"€")
        return Factor {eur, one};
    if (account == u"$" && invoice == u"TL")
        return Factor {one, usd};
    if (account == u"$" && invoice == u"€")
        return Factor {eur, usd};
    if (account == u"€" && invoice == u"TL")
        return Factor {one, eur};
    if (account == u"€" && invoice == u"$")
        return Factor {usd, eur};
    return std::nullopt;
}

Money cell(const InvoiceLines::Row &row, int col)
{
    return ToMoney(row.at(col));
}

QString lineCurrency(const InvoiceLines::Row &row)
{
    return row.at(ItemCurrency).isEmpty() ? u"TL"_s : row.at(ItemCurrency);
}

} // namespace

Money accountAmountOf(Money amount, const LineValueTerms &t)
{
    if (const auto g = ledgerFactor(t.accountCurrency, t.invoiceCurrency, t))
        return g->of(amount).rounded(4);
    return amount;
}

LineValues LinePostingValues(const InvoiceLines::Row &row, const LineValueTerms &t)
{
    const Money discount = cell(row, RawDiscount), vat = cell(row, RawVat), total = cell(row, LineTotal);
    const Money extra = cell(row, Extra), quantity = cell(row, RawQuantity), unitPrice = cell(row, RawPrice);
    const bool included = t.vatMode == VatMode::Included;
    LineValues v;

    const Money d = (hundred - discount) / hundred;
    v.postingPrice = unitPrice * d;
    v.postingAmount = cell(row, RawAmount) * d;
    if (!included && vat > Money()) {
        v.postingPrice = v.postingPrice * (one + vat / hundred);
        v.postingAmount = v.postingAmount * (one + vat / hundred);
    }
    v.postingAmount -= cell(row, WithholdingAmount);
    if (const auto f = postingFactor(lineCurrency(row), t.invoiceCurrency, t)) {
        v.postingAmount = f->of(total);
        v.postingPrice = f->of(unitPrice);
    }

    v.ledgerPrice = unitPrice;
    v.ledgerAmount = total + extra;
    if (t.specialTax > Money() && total > Money::fromInt(5)) {
        v.ledgerPrice += t.specialTax;
        v.ledgerAmount += t.specialTax * (one + cell(row, Vat) / hundred);
    }
    if (included)
        v.ledgerPrice = v.ledgerPrice / (one + vat / hundred);
    v.ledgerPrice = (v.ledgerPrice - v.ledgerPrice * discount / hundred) * (one + vat / hundred);
    if (!quantity.isZero())
        v.ledgerPrice += (extra / quantity).rounded(t.amountDecimals);
    if (const auto g = ledgerFactor(t.accountCurrency, t.invoiceCurrency, t)) {
        // The ÖTV and the extra amount stay in what the account is charged, as the total shows it.
        v.ledgerAmount = g->of(v.ledgerAmount);
        v.ledgerPrice = g->of(unitPrice);
    }
    v.ledgerAmount = v.ledgerAmount.rounded(4);
    if (included)
        v.ledgerPrice = cell(row, Price);
    v.ledgerPrice = v.ledgerPrice.rounded(4);
    return v;
}

} // namespace zepo::invoices
