// The lines of a document (invoice, order, dispatch note, receipt, one entry line) and their
// totals, without widgets: quantity, unit price, discount and VAT percentages, exact Money.
#pragma once

#include "core/money.h"

#include <QList>
#include <optional>

namespace zepo {

// A goods line: quantity x price less the discount, plus VAT.
Money lineAmount(Money quantity, Money price, Money discountPercent, Money vatPercent);
// The unit price back from a typed amount; nothing when the quantity is not above 0 or the VAT
// or the discount leaves nothing to divide by.
std::optional<Money> linePrice(Money amount, Money quantity, Money discountPercent, Money vatPercent);

// Whether the unit prices of a document already hold the VAT.
enum class VatMode { Excluded, Included };

// What a line's amount stands for: quantity x price (an invoice's "Tutar"), or what the line
// costs after its discount and VAT (an entry's "Tutar").
enum class LineAmountIs { Gross, Payable };

struct DocumentLine
{
    Money quantity;
    Money price;
    Money discountPercent;
    Money vatPercent;
    // An amount typed over quantity x price: the line's gross as typed, its price worked back.
    std::optional<Money> typedGross;

    // The amount this line shows; typing one works the price back (nothing when it cannot).
    Money amount(LineAmountIs kind) const;
    std::optional<Money> priceFor(Money amount, LineAmountIs kind) const;
};

// One line's share of the totals, each part rounded to money before it is used further.
struct LineSums
{
    Money gross; // before discount and VAT (without the VAT in it when prices include it)
    Money discount;
    Money net; // gross less discount
    Money vat;
    Money total() const { return net + vat; }
};
LineSums lineSums(const DocumentLine &line, VatMode mode);

struct VatAtRate
{
    Money rate;
    Money base; // the net amounts taxed at this rate
    Money vat;
    int lines = 0;
    friend bool operator==(const VatAtRate &, const VatAtRate &) = default;
};

// The totals of a document's lines: goods total, discounts, net, VAT by rate and in all,
// general total.
struct DocumentTotals
{
    Money goods; // "Toplam"
    Money discounts; // "İskonto"
    Money net; // "Ara Toplam"
    Money vat; // "Kdv Tutarı"
    QList<VatAtRate> vatByRate; // by rising rate, rates of no line left out
    Money general; // "Genel Toplam"
    int lines = 0;

    static DocumentTotals of(const QList<DocumentLine> &lines, VatMode mode = VatMode::Excluded);
    void add(const DocumentLine &line, VatMode mode);
    void remove(const DocumentLine &line, VatMode mode);
    friend bool operator==(const DocumentTotals &, const DocumentTotals &) = default;
};

} // namespace zepo
