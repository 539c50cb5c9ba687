// The goods of an installment sale as its screen keeps them: lines found by code or barcode,
// their amounts and the subtotal, the surcharge and totals, the first due date proposed, the
// lines of a saved sale read back for a correction and the goods a correction takes back.
#pragma once

#include "accounts/installments/installment_sale.h"

namespace zepo::installments {

// A goods line with what the screen needs beyond the save's columns.
struct GoodsLine : SaleLine
{
    Money gross; // quantity x price
    QString vatFlag = QStringLiteral("E"); // "H": the price excludes VAT; anything else includes it
    // A line of the sale under correction: its place among the loaded lines (1-based) and the
    // quantity saved; 0 for a line added since.
    int loadedPlace = 0;
    Money savedQuantity;

    bool vatIncluded() const { return vatFlag != QStringLiteral("H"); }
    bool operator==(const GoodsLine &) const = default;
};

// A line's amount after its discount and its VAT.
struct LineAmounts
{
    Money net; // after the discount, without VAT
    Money vat;
};

// The line's total after its discount, VAT included, from its gross; a VAT-inclusive price is
// netted first.
LineAmounts ComputeSaleLine(GoodsLine *line);

// Every line's gross and total again; the subtotal: the lines' net amounts plus their VAT.
Money RecalcSaleTotals(QList<GoodsLine> *lines);

// An amount typed for the whole line sets its price; a line of no quantity keeps its price.
void SetLineAmount(GoodsLine *line, Money amount);

// The sale's amounts from its subtotal, down payment and surcharge rate (percent).
struct SaleTotals
{
    Money credit; // subtotal - down payment
    Money surcharge; // credit x rate / 100, down to a whole unit
    Money total; // credit + surcharge + down payment
    Money creditAmount; // total - down payment: what the installments carry
};
SaleTotals ComputeSaleTotals(Money subtotal, Money downPayment, Money rate);

// A down payment may cover the goods, not more; nor can it be below nothing.
bool DownPaymentAccepted(Money downPayment, Money subtotal);

// The stock card of `code`, else of the barcode `code`, fills *line as a new line of one at
// the card's first sale price and VAT rate. *found false leaves *line as it was. The error,
// empty on success.
QString AddSaleLine(const Database &firm, const QString &code, GoodsLine *line, bool *found);

// The account's first due day strictly between today + 30 and today + 70 days, so that the
// sale falls due when the customer already pays; else the sale date + 30 days.
QString ProposeFirstDueDate(const Database &firm, const QString &account, const QDate &saleDate,
                            QDate *proposal);

// The goods lines of saved sale `sale` of `account`, in the order they were written, without its
// surcharge row; the VAT flag comes from the stock cards.
QString LoadSaleLines(const Database &shared, const Database &firm, qint64 sale, const QString &account,
                      QList<GoodsLine> *lines);

// The header of saved sale `sale` and its installments by due date; *found false when it has
// no header.
QString LoadSaleHeader(const Database &firm, qint64 sale, SaleHeader *header, QList<PlanEntry> *plan,
                       bool *found);

// Whether line `index` can be taken back whole: a correction, two lines or more, a sold line.
bool CanReturnLine(const QList<GoodsLine> &lines, int index, bool correction);
// Line `index` out of the goods and into the returns.
void ReturnLine(QList<GoodsLine> *lines, QList<GoodsLine> *returns, int index);
// A loaded line whose quantity changed: below its saved quantity the difference is taken back,
// at or above it nothing is.
void RecordQuantityChange(const GoodsLine &line, QList<GoodsLine> *returns);

// The lines as the save takes them.
QList<SaleLine> saleLines(const QList<GoodsLine> &lines);

} // namespace zepo::installments
