#include "maintenance/scenario_setup.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"
#include "core/sms/sms_scenarios.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const QString midnightText = u"00:00"_s;

QVariantMap columnsOf(const SmsScenarioEntry &entry)
{
    QVariantMap row {
        {u"senaryo_ismi"_s, entry.name},
        {u"vade"_s, int(ToMoney(entry.days.trimmed()).wholePart())},
        {u"baslama"_s, sendingTimeOrMidnight(entry.start)},
        {u"bitis"_s, sendingTimeOrMidnight(entry.end)},
        {u"periyot"_s, entry.period},
        {u"periyot_gun"_s, entry.periodDay},
    };
    for (int i = 0; i < 6; ++i)
        row.insert(u"no%1"_s.arg(i + 1), entry.numbers.value(i));
    return row;
}

} // namespace

const QStringList &smsScenarioNames()
{
    static const QStringList names {
        smsScenario::logisticsReminder, smsScenario::accountDelete, smsScenario::invoiceDelete,
        smsScenario::cashDelete,        smsScenario::bankDelete,    smsScenario::incomeExpenseDelete,
        smsScenario::staffDelete,       smsScenario::shiftLimit,    smsScenario::shiftCancel,
        smsScenario::meterChange,       smsScenario::salesInvoice,  u"Tahsilat-Ödeme Cari Bilgilendirmesi"_s,
    };
    return names;
}

const QStringList &smsScenarioPeriods()
{
    static const QStringList periods {u"İşlemde"_s, u"Günlük"_s, u"Haftalık"_s, u"Aylık"_s};
    return periods;
}

QString sendingTimeOrMidnight(const QString &text)
{
    return scenarioTime(text) ? text : midnightText;
}

bool smsScenarioExists(const Database &firm, const QString &name, QString *error)
{
    const Scalar found
        = firm.scalar(u"SELECT 1 FROM sms_senaryolar WHERE senaryo_ismi = ? LIMIT 1"_s, {name});
    if (!found.ok() && error)
        *error = found.error;
    return found.found;
}

ScenarioSave SaveSmsScenario(const Database &firm, const SmsScenarioEntry &entry, const QDateTime &now)
{
    ScenarioSave out;
    if (entry.name.isEmpty())
        return out;
    QVariantMap row = columnsOf(entry);
    out.error = transact(firm, [&] {
        const Scalar first
            = firm.scalar(u"SELECT MIN(id) FROM sms_senaryolar WHERE senaryo_ismi = ?"_s, {entry.name});
        if (!first.ok())
            return first.error;
        if (!first.isNull())
            return firm.updateRow(u"sms_senaryolar"_s, row, {{u"id"_s, first.value}}).error;
        out.added = true;
        row.insert(u"aktif"_s, 1);
        row.insert(u"son_calisma"_s, now);
        return firm.insertRow(u"sms_senaryolar"_s, row).error;
    });
    out.saved = out.error.isEmpty();
    if (!out.saved)
        out.added = false;
    return out;
}

QString setSmsScenarioActive(const Database &firm, const QString &name, bool active)
{
    return firm.exec(u"UPDATE sms_senaryolar SET aktif = ? WHERE senaryo_ismi = ?"_s, {active ? 1 : 0, name})
        .error;
}

bool DeleteSmsScenario(const Database &firm, const QString &name, QString *error)
{
    const QString question = u"SEÇİLEN SENARYO SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s;
    for (int i = 0; i < 2; ++i) {
        if (!askYes(question, Answer::No, Icon::Warning, u"UYARI"_s))
            return false;
    }
    const ExecResult r = firm.exec(u"DELETE FROM sms_senaryolar WHERE senaryo_ismi = ?"_s, {name});
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

} // namespace zepo::maintenance
