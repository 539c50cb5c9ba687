#include "core/sms/sms_session.h"

#include "core/login_state.h"

#include <array>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

struct FlaggedScenario
{
    const QString &name;
    int LoginState::*flag;
};

// In the order the home screen sets them.
const std::array<FlaggedScenario, 9> &flaggedScenarios()
{
    static const std::array<FlaggedScenario, 9> all {{
        {smsScenario::shiftCancel, &LoginState::smsOnShiftCancel},
        {smsScenario::accountDelete, &LoginState::smsOnAccountDelete},
        {smsScenario::cashDelete, &LoginState::smsOnCashDelete},
        {smsScenario::invoiceDelete, &LoginState::smsOnInvoiceDelete},
        {smsScenario::bankDelete, &LoginState::smsOnBankDelete},
        {smsScenario::incomeExpenseDelete, &LoginState::smsOnIncomeExpenseDelete},
        {smsScenario::staffDelete, &LoginState::smsOnStaffDelete},
        {smsScenario::meterChange, &LoginState::smsOnMeterChange},
        {smsScenario::shiftLimit, &LoginState::smsOnShiftLimit},
    }};
    return all;
}

} // namespace

SmsAccount smsAccount(const LoginState &state)
{
    return {state.smsUserName, state.smsPassword, state.smsOriginator};
}

SmsResult SendSms(const QString &numbers, const QString &text, int showReply)
{
    const SmsResult result
        = sendSms(smsAccount(loginState()), smsSettings(), numbers, text, QDateTime::currentDateTime());
    if (showReply == -1)
        showSmsReply(result);
    return result;
}

int *smsScenarioFlag(LoginState &state, const QString &scenarioName)
{
    for (const FlaggedScenario &f : flaggedScenarios()) {
        if (f.name == scenarioName)
            return &(state.*f.flag);
    }
    return nullptr;
}

QStringList setSmsScenarioFlags(const Database &firm, LoginState &state)
{
    const QSet<QString> single = scenariosWithOneActiveRow(firm);
    QStringList set;
    for (const FlaggedScenario &f : flaggedScenarios()) {
        if (single.contains(f.name)) {
            state.*f.flag = -1;
            set << f.name;
        }
    }
    return set;
}

ScenarioRun SendScenarioSms(const QString &scenarioName, const QString &text)
{
    LoginState &s = loginState();
    if (const int *flag = smsScenarioFlag(s, scenarioName); flag && *flag != -1)
        return {};
    return runSmsScenario(s.firmConnection, scenarioName, text, smsAccount(s), smsSettings(),
                          QDateTime::currentDateTime());
}

} // namespace zepo
