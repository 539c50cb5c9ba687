#include "core/sms/sms_scenarios.h"

#include "core/db/database.h"

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

std::optional<QTime> hourAndMinute(const QString &text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool okHour = false, okMinute = false;
    const int hour = parts[0].trimmed().toInt(&okHour);
    const int minute = parts[1].trimmed().toInt(&okMinute);
    if (!okHour || !okMinute || !QTime::isValid(hour, minute, 0))
        return std::nullopt;
    return QTime(hour, minute);
}

// The rows `where` picks, oldest first. Nothing when the query fails (with the reason in *error).
QList<SmsScenarioRow> scenarioRows(const Database &firm, const QString &where, const QVariantList &params,
                                   QString *error)
{
    const Rows found
        = firm.rows(u"SELECT id, senaryo_ismi, vade, baslama, bitis, no1, no2, no3, no4, no5, no6, "
                    "son_calisma, aktif, periyot, periyot_gun FROM sms_senaryolar "_s
                        + where + u" ORDER BY id"_s,
                    params);
    if (!found.ok() && error)
        *error = found.error;
    QList<SmsScenarioRow> out;
    for (const Row &r : found) {
        SmsScenarioRow row;
        row.id = r[0];
        row.name = r[1].toString();
        row.days = r[2].toInt();
        row.start = r[3].toString();
        row.end = r[4].toString();
        for (int i = 5; i <= 10; ++i)
            row.numbers << r[i].toString();
        row.lastRun = dateTimeOf(r[11]);
        row.active = r[12].toInt();
        row.period = r[13].toString();
        row.periodDay = r[14].toString();
        out << row;
    }
    return out;
}

} // namespace

std::optional<QTime> scenarioTime(const QString &text)
{
    return hourAndMinute(text);
}

QList<SmsScenarioRow> activeSmsScenarios(const Database &firm, const QString &name,
                                         const std::optional<QDate> &notRunOn, QString *error)
{
    QString where = u"WHERE aktif = 1 AND senaryo_ismi = ?"_s;
    QVariantList params {name};
    if (notRunOn) {
        where += u" AND son_calisma < ?"_s;
        params << *notRunOn;
    }
    return scenarioRows(firm, where, params, error);
}

QList<SmsScenarioRow> allSmsScenarios(const Database &firm, QString *error)
{
    return scenarioRows(firm, QString(), {}, error);
}

bool withinSendingWindow(const QString &start, const QString &end, const QTime &now)
{
    if (start.trimmed() == u"00:00" && end.trimmed() == u"00:00")
        return true;
    const auto from = hourAndMinute(start);
    const auto to = hourAndMinute(end);
    return from && to && *from <= now && now <= *to;
}

QString scenarioRecipients(const SmsScenarioRow &row)
{
    return smsRecipientList(row.numbers);
}

bool stampSmsScenario(const Database &firm, const QVariant &id, const QDateTime &now)
{
    return firm.exec(u"UPDATE sms_senaryolar SET son_calisma = ? WHERE id = ?"_s, {now, id}).ok;
}

void noticeByScenario(const Database &firm, const QString &name, const QDateTime &now,
                      const std::function<void(const QString &numbers)> &send)
{
    const QList<SmsScenarioRow> rows = activeSmsScenarios(firm, name);
    if (rows.isEmpty() || !withinSendingWindow(rows.first().start, rows.first().end, now.time()))
        return;
    const QString numbers = scenarioRecipients(rows.first());
    if (!numbers.isEmpty() && send)
        send(numbers);
    stampSmsScenario(firm, rows.first().id, now);
}

ScenarioRun runSmsScenario(const Database &firm, const QString &name, const QString &text,
                           const SmsAccount &account, const SmsSettings &settings, const QDateTime &now)
{
    ScenarioRun run;
    const QList<SmsScenarioRow> rows = activeSmsScenarios(firm, name);
    if (rows.isEmpty())
        return run;
    const SmsScenarioRow &row = rows.first();
    if (!withinSendingWindow(row.start, row.end, now.time())) {
        run.outcome = ScenarioOutcome::OutsideWindow;
        return run;
    }
    const QString recipients = scenarioRecipients(row);
    if (recipients.isEmpty()) {
        run.outcome = ScenarioOutcome::NothingSent;
    } else {
        run.sms = sendSms(account, settings, recipients, text, now);
        run.outcome = run.sms.sent ? ScenarioOutcome::Sent : ScenarioOutcome::Failed;
    }
    stampSmsScenario(firm, row.id, now);
    return run;
}

QSet<QString> scenariosWithOneActiveRow(const Database &firm)
{
    QSet<QString> names;
    for (const Row &r : firm.rows(u"SELECT senaryo_ismi, COUNT(*) FROM sms_senaryolar WHERE aktif = 1 "
                                  "GROUP BY senaryo_ismi"_s)) {
        if (r[1].toInt() == 1)
            names.insert(r[0].toString());
    }
    return names;
}

} // namespace zepo
