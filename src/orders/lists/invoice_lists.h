// The period's invoices by title and the report rows built from them: firm totals, the slips
// attached to invoices, the BA/BS lists. Widget-free; every list is a few set-based reads.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::orders {

// One title's invoices of one kind in the period, summed.
struct FirmTotal
{
    QString title; // datalar.firma as stored: two accounts of one title form one row
    Money net, vat, gross; // aratop, kdvf, gtop
    bool operator==(const FirmTotal &) const = default;
};

struct FirmTotals
{
    QList<FirmTotal> rows;
    Money grandTotal; // of gross
    QString error;
};

// kindLetter 'A' (purchases) or 'S' (sales), the first letter of islem; whole days d1..d2.
FirmTotals FirmInvoiceTotals(const Database &firm, QChar kindLetter, const QDate &d1, const QDate &d2);

// hrkrpt rows of the firm totals print, numbered from 1; `period` heads every row.
QList<QVariantMap> FirmTotalsReportRows(const QList<FirmTotal> &totals, const QString &period);

// Whole days from 1 January 2000, the sort key the slip prints carry.
int DaysSince2000(const QDate &day);

struct ReportRows
{
    QList<QVariantMap> rows;
    QString error;
};

// satis rows of the slips attached to the invoices of kind `kindLetter` (first letter of belge)
// whose number, digits only, lies in first..last as a number; by number, then slip date.
ReportRows SlipRowsByNumber(const Database &firm, QChar kindLetter, qint64 first, qint64 last);

// satis rows of the slips of every invoice of the listed titles in d1..d2, of both kinds, title
// by title in the list's order. `withInvoice` adds the invoice's series, number and date.
ReportRows SlipRowsOfTitles(const Database &firm, const QList<FirmTotal> &titles, const QDate &d1,
                            const QDate &d2, bool withInvoice);

// satis rows of the BA (kind 'A') or BS (kind 'S') list: one per invoice of every title whose net
// total reaches `threshold`, each with the title's total and invoice count.
ReportRows BaBsRows(const Database &firm, QChar kindLetter, const QList<FirmTotal> &titles, const QDate &d1,
                    const QDate &d2, Money threshold);

} // namespace zepo::orders
