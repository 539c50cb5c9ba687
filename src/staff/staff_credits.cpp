#include "staff/staff_credits.h"

using namespace Qt::StringLiterals;

namespace zepo::staff {

StaffOutcome creditOutcome(StaffOutcome::Kind kind, const QString &message, const QString &title, Icon icon)
{
    StaffOutcome o;
    o.kind = kind;
    o.message = message;
    o.title = title;
    o.icon = icon;
    return o;
}

std::optional<StaffOutcome> creditGuard(const StaffWork &w, const QDate &day)
{
    if (w.firmLocked == 1)
        return creditOutcome(StaffOutcome::Kind::Ignored);
    if (w.closed(day))
        return creditOutcome(StaffOutcome::Kind::Refused, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    return std::nullopt;
}

postings::PostingContext creditContext(const StaffWork &w)
{
    postings::PostingContext context;
    context.firm = w.firm;
    context.shared = w.shared;
    context.amountDecimals = w.amountDecimals;
    context.userCode = w.userCode;
    context.beforeOwner = w.beforeOwner;
    return context;
}

StaffOutcome creditBooked(const postings::PostingOutcome &booked, const QString &failure)
{
    if (booked.kind == postings::PostingOutcome::Kind::Refused)
        return creditOutcome(StaffOutcome::Kind::Refused, booked.message, booked.title, booked.icon);
    if (!booked.booked())
        return creditOutcome(StaffOutcome::Kind::Failed, failure + u'\n' + booked.message);
    return creditOutcome(StaffOutcome::Kind::Done);
}

} // namespace zepo::staff
