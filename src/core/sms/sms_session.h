// The SMS routines as the screens call them, over the session: the one place that reads the
// firm's SMS account and the scenario flags.
#pragma once

#include "core/sms/sms_scenarios.h"

namespace zepo {

struct Session;

SmsAccount smsAccount(const Session &session);

// Sends `text` to the recipient list `numbers` with the firm's account. With `showReply` = -1
// the user sees the gateway's answer, or why the SMS was not sent; other values send silently.
// The log line is written either way.
SmsResult SendSms(const Session &session, const QString &numbers, const QString &text, int showReply);

// The flag a scenario name carries in the session; nullptr for the names without one.
int *smsScenarioFlag(Session &session, const QString &scenarioName);

// Sets the flag of every flagged scenario that has exactly one active row in `firm` to -1;
// never clears one. Returns the names whose flag was set.
QStringList setSmsScenarioFlags(const Database &firm, Session &session);

// A scenario notice from a screen: for a flagged scenario only while its flag is -1; on the
// firm connection, silently.
ScenarioRun SendScenarioSms(const Session &session, const QString &scenarioName, const QString &text);

} // namespace zepo
