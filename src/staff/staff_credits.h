// What the staff commands that credit many staff at once share: their outcomes, the firm lock
// and closed period tests, and the booking's context.
#pragma once

#include "postings/posting.h"
#include "staff/staff_movements.h"

#include <optional>

namespace zepo::staff {

StaffOutcome creditOutcome(StaffOutcome::Kind kind, const QString &message = {},
                           const QString &title = QStringLiteral("Uyarı"), Icon icon = Icon::Critical);

// Nothing on a locked firm; a refusal when `day` is in the closed period.
std::optional<StaffOutcome> creditGuard(const StaffWork &work, const QDate &day);

postings::PostingContext creditContext(const StaffWork &work);

// A booking's end as the staff screens show it; `failure` heads the database's reason.
StaffOutcome creditBooked(const postings::PostingOutcome &booked, const QString &failure);

} // namespace zepo::staff
