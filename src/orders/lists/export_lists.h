// The line lists printed for outside accounting packages: the slips of the listed titles'
// invoices ("MİKRO EXPORT", "LUCA EXPORT") and the lines of every invoice of the period ("MİKRO
// JUMP EXPORT"), as satis rows.
#pragma once

#include "orders/lists/invoice_lists.h"

#include <QHash>

namespace zepo::orders {

enum class ExportList { Mikro, Jump, Luca };

// The description the luca list carries: the firm branch's own text from `branchTexts`, else
// the general one.
QString LucaDescription(const QHash<QString, QString> &branchTexts, const QString &firmBranch);

// Stock cards on `firm`, account cards and the sub-account map on `shared`. Nothing without
// listed titles, as the lists start from them.
ReportRows ExportListRows(const Database &firm, const Database &shared, ExportList list,
                          const QList<FirmTotal> &titles, const QDate &d1, const QDate &d2,
                          const QString &lucaDescription);

} // namespace zepo::orders
