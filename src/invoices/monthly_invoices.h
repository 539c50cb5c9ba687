// The month's purchase and sales invoices day by day, and the year's VAT of both sides month by
// month: sums of the stored invoice headers, read in one grouped query each.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace zepo {
class Workbook;
}

namespace zepo::invoices {

struct DayInvoiceTotals
{
    QString day; // dd/MM/yyyy joined from the day's number, so a 31st stays in a short month
    Money purchaseTotal, purchaseVat, salesTotal, salesVat;
};

struct MonthlyInvoices
{
    QDate month; // its first day
    QList<DayInvoiceTotals> days; // always 31
    QString error;
};

const QStringList &monthlyInvoiceHeadings(); // "Tarih", "Alış Toplamı", ...
// Every header dated in the month of `month`; a document code not beginning with "A" is a sale.
MonthlyInvoices BuildMonthlyInvoices(const Database &firm, const QDate &month);
// The export: title, month, the headings at row 5, the 31 days and "Toplamlar" at row 37.
void fillMonthlyInvoicesSheet(Workbook &book, const MonthlyInvoices &list, int decimals);

// The twelve figures of a month row: purchase base, VAT, withholding, total; the same of sales;
// the differences of base, VAT and withholding.
struct VatMonth
{
    Money purchaseBase, purchaseVat, purchaseWithheld, salesBase, salesVat, salesWithheld;

    Money purchaseTotal() const { return purchaseBase + purchaseVat - purchaseWithheld; }
    Money salesTotal() const { return salesBase + salesVat - salesWithheld; }
    // Columns 1 to 11 of the list.
    std::array<Money, 11> figures() const;
    VatMonth &operator+=(const VatMonth &o);
};

struct VatOutputs
{
    std::array<VatMonth, 12> months {};
    VatMonth year; // the totals row
    QString error;
};

const QStringList &vatOutputHeadings(); // "AY", "Alış Matrah", ... "Tevk. Farkı"
const QStringList &turkishMonthNames();
// The year's invoices of `currency`; with `convert` each at its own stored rate when above 0.
// For TL the VAT of the income and expense vouchers not written by invoices joins the purchases.
VatOutputs BuildMonthlyVatOutputs(const Database &firm, int year, const QString &currency, bool convert);
struct VatOutputsSheet
{
    QDate today;
    QString currency;
    bool converted = false;
    int decimals = 2;
};
// The export: the list's cells at sheet row = list row + 5, column = list column + 1.
void fillVatOutputsSheet(Workbook &book, const VatOutputs &list, const VatOutputsSheet &sheet);
// The list's rows as shown: the headings, the twelve months and "Toplamlar".
QList<QStringList> vatOutputTexts(const VatOutputs &list, int decimals);

} // namespace zepo::invoices
