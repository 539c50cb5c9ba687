#include "core/sms/sms_session.h"

#include "core/login_state.h"
#include "core/services.h"

#include <array>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

struct FlaggedScenario
{
    const QString &name;
    int Session::*flag;
};

// In the order the home screen sets them.
const std::array<FlaggedScenario, 9> &flaggedScenarios()
{
    static const std::array<FlaggedScenario, 9> all {{
        {smsScenario::shiftCancel, &Session::smsOnShiftCancel},
        {smsScenario::accountDelete, &Session::smsOnAccountDelete},
        {smsScenario::cashDelete, &Session::smsOnCashDelete},
        {smsScenario::invoiceDelete, &Session::smsOnInvoiceDelete},
        {smsScenario::bankDelete, &Session::smsOnBankDelete},
        {smsScenario::incomeExpenseDelete, &Session::smsOnIncomeExpenseDelete},
        {smsScenario::staffDelete, &Session::smsOnStaffDelete},
        {smsScenario::meterChange, &Session::smsOnMeterChange},
        {smsScenario::shiftLimit, &Session::smsOnShiftLimit},
    }};
    return all;
}

const FlaggedScenario *flagged(const QString &scenarioName)
{
    for (const FlaggedScenario &f : flaggedScenarios()) {
        if (f.name == scenarioName)
            return &f;
    }
    return nullptr;
}

} // namespace

SmsAccount smsAccount(const Session &session)
{
    return {session.smsUserName, session.smsPassword, session.smsOriginator};
}

SmsResult SendSms(const Session &session, const QString &numbers, const QString &text, int showReply)
{
    const SmsResult result = sendSms(smsAccount(session), smsSettings(), numbers, text, now());
    if (showReply == -1)
        showSmsReply(result);
    return result;
}

int *smsScenarioFlag(Session &session, const QString &scenarioName)
{
    const FlaggedScenario *f = flagged(scenarioName);
    return f ? &(session.*f->flag) : nullptr;
}

QStringList setSmsScenarioFlags(const Database &firm, Session &session)
{
    const QSet<QString> single = scenariosWithOneActiveRow(firm);
    QStringList set;
    for (const FlaggedScenario &f : flaggedScenarios()) {
        if (single.contains(f.name)) {
            session.*f.flag = -1;
            set << f.name;
        }
    }
    return set;
}

ScenarioRun SendScenarioSms(const Session &session, const QString &scenarioName, const QString &text)
{
    if (const FlaggedScenario *f = flagged(scenarioName); f && session.*f->flag != -1)
        return {};
    return runSmsScenario(session.firmConnection, scenarioName, text, smsAccount(session), smsSettings(),
                          now());
}

} // namespace zepo
