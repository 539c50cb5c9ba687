// The SMS routines as the screens call them, over the login state: the one place that reads
// the firm's SMS account and the scenario flags.
#pragma once

#include "core/sms/sms_scenarios.h"

namespace zepo {

struct Session;
using LoginState = Session;

SmsAccount smsAccount(const LoginState &state);

// Sends `text` to the recipient list `numbers` with the firm's account. With `showReply` = -1
// the user sees the gateway's answer, or why the SMS was not sent; other values send silently.
// The log line is written either way.
SmsResult SendSms(const QString &numbers, const QString &text, int showReply);

// The flag a scenario name carries in the login state; nullptr for the names without one.
int *smsScenarioFlag(LoginState &state, const QString &scenarioName);

// Sets the flag of every flagged scenario that has exactly one active row in `firm` to -1;
// never clears one. Returns the names whose flag was set.
QStringList setSmsScenarioFlags(const Database &firm, LoginState &state);

// A scenario notice from a screen: for a flagged scenario only while its flag is -1; on the
// firm connection, silently.
ScenarioRun SendScenarioSms(const QString &scenarioName, const QString &text);

} // namespace zepo
