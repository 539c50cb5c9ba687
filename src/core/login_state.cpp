#include "core/login_state.h"

namespace zepo {

namespace {
LoginState *&statePtr()
{
    static LoginState *s = new LoginState;
    return s;
}
} // namespace

LoginState &loginState() { return *statePtr(); }

void resetLoginState()
{
    delete statePtr();
    statePtr() = new LoginState;
}

int *LoginState::right(int index)
{
    int *rights[] = {&rightNewRecord,   &rightEdit,          &rightDelete,         &rightMovements,
                     &rightReports,     &rightNewAccount,    &rightInvoices,       &rightPersonnel,
                     &rightCheques,     &rightSettings,      &rightCardEdit,       &rightStockCount,
                     &rightOrdersPrices, &rightUserSettings, &rightShiftClose,     &rightIncomeExpense,
                     &rightMeterAndTill, &rightBank,         &rightAccountScreen,  &rightAccountDiscount};
    if (index < 1 || index > 20)
        return nullptr;
    return rights[index - 1];
}

int scopedRight(const QVariant &stored, bool mainFirm)
{
    if (stored.isNull() || !stored.isValid())
        return 0;
    const QString text = stored.toString();
    if (text.isEmpty())
        return 0;
    int value = int(ToMoney(text.left(1)).wholePart());
    const QString scope = text.mid(1);
    // A 20-character column holds "1SADECE DİĞER FİRMAD": the scope is known by its start.
    if (scope.size() >= 12 && QStringLiteral("SADECE ANA FİRMADA").startsWith(scope) && !mainFirm)
        value = 0;
    else if (scope.size() >= 12 && QStringLiteral("SADECE DİĞER FİRMADA").startsWith(scope) && mainFirm)
        value = 0;
    return value;
}

void LoginState::applyRights(const QStringList &texts, bool mainFirm)
{
    rightTexts = texts;
    for (int i = 1; i <= 20; ++i)
        *right(i) = scopedRight(i - 1 < texts.size() ? QVariant(texts[i - 1]) : QVariant(), mainFirm);
}

void LoginState::grantAllRights()
{
    for (int i = 1; i <= 20; ++i)
        *right(i) = 1;
}

void LoginState::clearRights()
{
    for (int i = 1; i <= 20; ++i)
        *right(i) = 0;
}

bool ClosedPeriodLock(const QDate &rowDate)
{
    return rowDate.isValid() && rowDate <= loginState().closedPeriodDate;
}

bool FirmWriteLock() { return loginState().firmLocked == 1; }

bool allBranchesVisible()
{
    const QString &b = loginState().firmBranch;
    return b == QLatin1String("-") || b == QLatin1String("MERKEZ");
}

bool BranchFilter(const QString &rowBranch)
{
    return allBranchesVisible() || rowBranch == loginState().firmBranch;
}

} // namespace zepo
