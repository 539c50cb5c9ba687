// What falls due up to a day: term rows of the ledger, papers in hand or given, open instalment
// sales, unpaid loan instalments and planned items, split into what is to be collected and what
// is to be paid. Only open items are listed: a settled one is no longer due, so "Durum" is
// always "-" and the totals are what is still to be collected and paid.
#pragma once

#include "cash/overviews/overview_excel.h"
#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo::cash {

// The sources of due items, in the order they are read.
enum class DueKind { Term, Paper, Instalment, LoanInstalment, Planned };

// What is read of the sources.
enum class DueScope {
    OpenUpTo, // open items due up to the end of `day`
    WholePlan, // every term row and planned item, settled ones too, and the open papers,
               // instalments and loan instalments; no date limit
    Month, // items due in the month of `day` whatever their state, and loan instalments due
           // before `day` and still unpaid
};

struct DueRequest
{
    DueScope scope = DueScope::OpenUpTo;
    QDate day;
    QList<DueKind> kinds {DueKind::Term, DueKind::Paper, DueKind::Instalment, DueKind::LoanInstalment,
                          DueKind::Planned};
    int amountDecimals = 2;
};

// One source row as read.
struct DueSourceRow
{
    DueKind kind = DueKind::Term;
    QDate due; // invalid when the row has none
    bool collect = false;
    bool settled = false;
    Money shown; // the amount on its side
    Money counted; // what it adds to its side's total (and to the settled part when settled)
    QString text, paperNo, recordNo;
    QString account; // term rows only
};

// Reads the sources of `request.kinds` in their order, each with one query, and hands each row
// to `take` in its source's order. `firm` holds the instalment sales and the planned items,
// `shared` the rest. Returns the first error.
QString ReadDueSources(const Database &firm, const Database &shared, const DueRequest &request,
                       const std::function<void(DueSourceRow &&)> &take);

struct DueItem
{
    QDate due;
    QString paperNo; // papers only
    QString text;
    Money amount;
    QString recordNo;
};

struct DueItems
{
    QList<DueItem> collections, payments; // by due date, then source
    Money totalCollections, totalPayments;
    QString error;
};

// `firm` holds the instalment sales and the planned items; `shared` the ledger, the accounts,
// the papers and the loans. One query per source.
DueItems ListDueItems(const Database &firm, const Database &shared, const QDate &day, int amountDecimals);

// An item as its grid row shows it: "Vadesi", "Çek No", "Açıklama", "Tutar", "Durum".
QStringList dueItemCells(const DueItem &item, int amountDecimals);
// "Tahsilatlar" then "Ödemeler", each totalled again from its shown amounts.
OverviewSheet dueItemsSheet(const DueItems &items, const QDate &day, int amountDecimals);
// Written only when something is to be paid; false when nothing was shown.
bool ExportDueItems(const DueItems &items, const QDate &day, int amountDecimals);

} // namespace zepo::cash
