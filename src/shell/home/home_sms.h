// The home screen's SMS duties at load: the logistics reminder, once a day, and the scenario flags.
#pragma once

#include "core/sms/sms_scenarios.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zepo {
struct Session;
}

namespace zepo::shell {

struct LogisticsReminder
{
    ScenarioOutcome outcome = ScenarioOutcome::NoRow; // NoRow also when it ran today already
    QDate cutOff; // today - the row's days
    int openJobs = 0; // transport rows not confirmed by the cut-off date
    QString text; // the notice, when there was something to tell
    SmsResult sms; // when it was posted
    QString error; // the count could not be read: neither sent nor stamped
};

// The active logistics reminder row that has not run today: when `now` lies in its window,
// counts the unconfirmed transport rows dated on or before today - `vade` days, sends the
// notice to the row's numbers when there are any, and stamps the row.
LogisticsReminder runLogisticsReminder(const Database &firm, const QString &firmCode,
                                       const SmsAccount &account, const SmsSettings &settings,
                                       const QDateTime &now);

struct HomeSmsSteps
{
    bool ran = false; // only for a firm with an SMS account
    LogisticsReminder reminder;
    QStringList flagsSet;
};

// The load step: with an SMS account, the logistics reminder and then the scenario flags.
HomeSmsSteps runHomeSmsSteps(Session &session, const QDateTime &now);

} // namespace zepo::shell
