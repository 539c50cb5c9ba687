// What the plan screen writes: plan rows marked settled, and the planned items (expense movements
// of card '0') entered, changed and deleted. Each runs as one unit: a failure keeps the old state.
#pragma once

#include "core/login_state.h"
#include "core/money.h"
#include "core/posting_no.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zepo::account_reports::plans {

// The expense card the planned items stand on.
inline const QString PlannedItemCard = QStringLiteral("0");

// A marked plan row, as the grid holds it.
struct PlanMark
{
    QString recordNo; // RecordCol
    QString account; // AccountCol
    QString kind; // KindCol

    bool operator==(const PlanMark &) const = default;
};

// Which rows may be marked: on the plan, the open term rows, instalments and planned items (the
// ones settling can close); on the monthly plan, any row not settled.
enum class MarkRule { Settleable, NotSettled };

// Marks or unmarks the row of `cells` (PlanColumnCount texts), `marked` telling whether it is
// marked now; an unmarked entry leaves the others in their order. False when the rule refuses
// the row or its entry is not in the list.
bool togglePlanMark(QList<PlanMark> &marks, const QStringList &cells, bool marked, MarkRule rule);

// The marked rows settled after the question: each term row's account and record number closed,
// each planned item given group "0"; instalments keep their state. True when written.
bool SettlePlanRows(const Session &session, const QList<PlanMark> &marks);

// A planned item as its panel holds it.
struct PlannedItem
{
    QDate due;
    QString slipNumber;
    QString operation; // "ÖDEME" or "TAHSİLAT"
    QString text;
    Money amount;
};

// Writes the item under a new record number; in a change the item of `changed` goes in the same
// unit. False when refused or failed (said). `beforeWrite` lets tests break the unit.
bool SavePlannedItem(const Session &session, const PlannedItem &item,
                     std::optional<PostingNo> changed = std::nullopt,
                     const std::function<QString(const QString &owner)> &beforeWrite = {});
// Deletes the planned item of `recordNo`, after the question. True when deleted.
bool DeletePlannedItem(const Session &session, PostingNo recordNo);
// The item of `recordNo` as it stands, for a change; none when it is gone.
std::optional<PlannedItem> ReadPlannedItem(const Session &session, PostingNo recordNo);

} // namespace zepo::account_reports::plans
