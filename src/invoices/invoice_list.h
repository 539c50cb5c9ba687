// The stored sales or purchase invoices as the invoice list shows them: filters, order, rows,
// totals, and what its print and workbook take of the rows shown.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo {
class Workbook;
}

namespace zepo::invoices {

// The type box: position 0 lists every type, position p the type stored as p - 1.
const QStringList &invoiceListTypeNames();
const QStringList &invoiceListOrderNames(); // "Tarih", "Seri No", "Ünvan", "Tutar"
const QStringList &invoiceListCurrencies(); // "TL", "$", "€"
QString vatFreeCaption(); // Check1
QString withheldCaption(); // Check2
// "SATIŞ FATURALARI" for a document mode beginning with "S", else "ALIŞ FATURALARI".
QString invoiceListTitle(const QString &documentMode);

// Above this many invoices of all types the list keeps to the current year.
inline constexpr int invoiceListYearLimit = 30000;

enum class InvoiceListOrder { Date, Number, Title, Amount };

struct InvoiceListFilter
{
    QString documentMode; // only its first letter counts: "S" sales, anything else purchase
    int typePosition = 0;
    QString currency = QStringLiteral("TL");
    QString search; // the title begins with it
    InvoiceListOrder order = InvoiceListOrder::Date;
    bool vatFree = false; // only invoices without VAT
    bool withheld = false; // only invoices with withholding
    QDate today;
};

struct InvoiceListRow
{
    QDate date;
    QString series, number, title; // as shown: an e-invoice's own number split, a cancelled mark
    Money subtotal, vat, total, withholding; // stored amounts, cancelled invoices included
    bool cancelled = false; // shown with zeros and no withholding
    QString key; // evr
    QString taxNumber; // m_vno
    QString paymentKind; // "NAKİT", "BANKA/POS" or empty
};

struct InvoiceListTotals
{
    int count = 0;
    Money subtotal, vat, total, withholding;
};

struct InvoiceList
{
    QList<InvoiceListRow> rows;
    InvoiceListTotals totals;
    bool currentYearOnly = false;
    QString error;
};

InvoiceList FillInvoiceList(const Database &firm, const InvoiceListFilter &filter);

// The totals label: "Fatura Sy :n   Matrah: ...   Kdv: ...   Toplam: ...   Tevkifat: ...".
QString invoiceListSummary(const InvoiceListTotals &totals, int decimals);
// The payment kind shown for the stored amount paid at once.
QString paymentKindShown(Money paidAtOnce);

// The rows of the report table flist for the rows dated from `first` to `last`.
QList<QVariantMap> invoiceListPrintRows(const QList<InvoiceListRow> &rows, const QDate &first,
                                        const QDate &last, int decimals);

struct InvoiceListSheet
{
    QString title, typeName, currency, orderName;
    QDate today, first, last;
    bool vatFree = false, withheld = false;
    int decimals = 2;
};
// Writes the rows dated from `first` to `last` into sheet 1 of the export workbook.
void fillInvoiceListSheet(Workbook &book, const QList<InvoiceListRow> &rows, const InvoiceListSheet &sheet);

} // namespace zepo::invoices
