#include "core/login_state.h"

#include "core/handoffs.h"

#include <QSqlDatabase>

namespace zepo {

Session &session()
{
    static Session s;
    return s;
}

Handoffs &handoffs()
{
    static Handoffs h;
    return h;
}

void resetLoginState()
{
    session() = Session {};
    handoffs() = Handoffs {};
}

void closeAllConnections()
{
    Session &s = session();
    s.masterConnection.close();
    s.firmConnection.close();
    s.sharedConnection.close();
    // Screens may keep copies of a connection; their handles end with the process, the
    // connection itself ends here.
    for (const QString &name : QSqlDatabase::connectionNames())
        QSqlDatabase::database(name, false).close();
}

int *Session::right(int index)
{
    int *rights[] = {&rightNewRecord,    &rightEdit,         &rightDelete,        &rightMovements,
                     &rightReports,      &rightNewAccount,   &rightInvoices,      &rightPersonnel,
                     &rightCheques,      &rightSettings,     &rightCardEdit,      &rightStockCount,
                     &rightOrdersPrices, &rightUserSettings, &rightShiftClose,    &rightIncomeExpense,
                     &rightMeterAndTill, &rightBank,         &rightAccountScreen, &rightAccountDiscount};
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

void Session::applyRights(const QStringList &texts, bool mainFirm)
{
    rightTexts = texts;
    for (int i = 1; i <= 20; ++i)
        *right(i) = scopedRight(i - 1 < texts.size() ? QVariant(texts[i - 1]) : QVariant(), mainFirm);
}

void Session::grantAllRights()
{
    for (int i = 1; i <= 20; ++i)
        *right(i) = 1;
}

void Session::clearRights()
{
    for (int i = 1; i <= 20; ++i)
        *right(i) = 0;
}

bool ClosedPeriodLock(const Session &session, const QDate &rowDate)
{
    return rowDate.isValid() && rowDate <= session.closedPeriodDate;
}

bool FirmWriteLock(const Session &session)
{
    return session.firmLocked == 1;
}

bool allBranchesVisible(const Session &session)
{
    const QString &b = session.firmBranch;
    return b == QLatin1String("-") || b == QLatin1String("MERKEZ");
}

bool BranchFilter(const Session &session, const QString &rowBranch)
{
    return allBranchesVisible(session) || rowBranch == session.firmBranch;
}

bool namesSharedDatabase(const QString &b2, const QString &sermaye)
{
    return b2.size() > 3 && sermaye.contains(QLatin1Char('\\'));
}

} // namespace zepo
