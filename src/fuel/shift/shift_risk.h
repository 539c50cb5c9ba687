// A credit customer's risk limit, tested as a line is typed and again as the lines are saved, and
// the notice that goes out when a line passes the limit.
#pragma once

#include "core/money.h"
#include "core/sms/sms_scenarios.h"

#include <QDate>
#include <QString>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

struct ShiftOpening;

enum class RiskVerdict {
    Passes, // no limit, or the projected balance within it
    Warned, // over the limit; the user may pass it and was told so
    Refused, // over the limit; the line is not taken
};

enum class LimitNotice { Send, None };

// What the account owes after `amount` is added to its stored balance, less what it has paid
// in the shift (`shiftName` on `day`); judged against its limit. Over the limit the message is
// shown (and, with `LimitNotice::Send`, the notice sent first); `rightDelete` lets the line
// pass with the warning. A limit of 0 or less, or no card, means no limit.
RiskVerdict CheckRiskLimit(const Session &session, const QString &shiftName, const QDate &day,
                           const QString &code, const QString &accountName, Money amount,
                           LimitNotice notice = LimitNotice::None, QString *error = nullptr);

// The text of the limit notice.
QString shiftLimitText(const Session &session, const QString &shiftName, const QDate &day,
                       const QString &accountName, Money balance, Money limit, Money amount);

// Sends the limit notice through its scenario, when the scenario is on.
ScenarioRun sendShiftLimitNotice(const Session &session, const QString &text);

} // namespace zepo::fuel
