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

namespace zepo::cash {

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
