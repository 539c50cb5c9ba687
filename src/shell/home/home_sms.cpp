#include "shell/home/home_sms.h"

#include "core/db/database.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/sms/sms_session.h"
#include "core/transport_trips.h"

namespace zepo::shell {

using namespace Qt::StringLiterals;

LogisticsReminder runLogisticsReminder(const Database &firm, const QString &firmCode,
                                       const SmsAccount &account, const SmsSettings &settings,
                                       const QDateTime &now)
{
    LogisticsReminder out;
    const QDate today = now.date();
    const QList<SmsScenarioRow> rows = activeSmsScenarios(firm, smsScenario::logisticsReminder, today);
    if (rows.isEmpty())
        return out;
    const SmsScenarioRow &row = rows.first();
    if (!withinSendingWindow(row.start, row.end, now.time())) {
        out.outcome = ScenarioOutcome::OutsideWindow;
        return out;
    }
    out.cutOff = today.addDays(-row.days);
    const Rows counted = firm.rows(u"SELECT COUNT(kno) FROM arac_nakliye WHERE "_s
                                       + unconfirmedTripCondition() + u" AND tarih < ?"_s,
                                   unconfirmedTripParams() << out.cutOff.addDays(1));
    if (!counted.ok() || counted.isEmpty()) {
        out.outcome = ScenarioOutcome::Failed;
        out.error = counted.error;
        return out;
    }
    out.openJobs = counted[0][0].toInt();
    const QString recipients = scenarioRecipients(row);
    if (!recipients.isEmpty() && out.openJobs > 0) {
        out.text = firmCode + u' ' + formatShortDate(out.cutOff) + u" Tarihi İtibariyle Kesinleşmemiş "_s
            + QString::number(out.openJobs) + u" Adet İş Bulunmaktadır!"_s;
        out.sms = sendSms(account, settings, recipients, out.text, now);
        out.outcome = out.sms.sent ? ScenarioOutcome::Sent : ScenarioOutcome::Failed;
    } else {
        out.outcome = ScenarioOutcome::NothingSent;
    }
    stampSmsScenario(firm, row.id, now);
    return out;
}

HomeSmsSteps runHomeSmsSteps(Session &session, const QDateTime &now)
{
    HomeSmsSteps steps;
    if (!hasSmsAccount(session.smsUserName))
        return steps;
    steps.ran = true;
    steps.reminder = runLogisticsReminder(session.firmConnection, session.firmCode, smsAccount(session),
                                          smsSettings(), now);
    steps.flagsSet = setSmsScenarioFlags(session.firmConnection, session);
    return steps;
}

} // namespace zepo::shell
