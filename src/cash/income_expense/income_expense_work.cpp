#include "cash/income_expense/income_expense_work.h"

#include "core/login_state.h"
#include "core/sms/sms_session.h"

namespace zepo::cash {

IncomeExpenseWork IncomeExpenseWork::of(Session &session, const QDateTime &now)
{
    IncomeExpenseWork w;
    w.firm = session.firmConnection;
    w.shared = session.sharedConnection;
    w.amountDecimals = session.amountDecimals;
    w.closedPeriodDate = session.closedPeriodDate;
    w.firmLocked = session.firmLocked;
    w.rightNewRecord = session.rightNewRecord;
    w.rightEdit = session.rightEdit;
    w.rightDelete = session.rightDelete;
    w.rightMovements = session.rightMovements;
    w.rightIncomeExpense = session.rightIncomeExpense;
    w.firmBranch = session.firmBranch;
    w.firmCode = session.firmCode;
    w.userCode = session.currentUserCode;
    w.smsOnIncomeExpenseDelete = session.smsOnIncomeExpenseDelete;
    w.now = now;
    Session *own = &session;
    w.sendSms = [own](const QString &numbers, const QString &text) { SendSms(*own, numbers, text, 0); };
    return w;
}

postings::PostingContext IncomeExpenseWork::posting(const QString &logPage) const
{
    postings::PostingContext c;
    c.firm = firm;
    c.shared = shared;
    c.amountDecimals = amountDecimals;
    c.userCode = userCode;
    c.logPage = logPage;
    c.beforeOwner = beforeOwner;
    return c;
}

WorkOutcome WorkOutcome::refused(const QString &message, const QString &title)
{
    WorkOutcome o;
    o.kind = Kind::Refused;
    o.message = message;
    o.title = title;
    return o;
}

WorkOutcome WorkOutcome::failed(const QString &what, const QString &error)
{
    WorkOutcome o;
    o.kind = Kind::Failed;
    o.message = what + QStringLiteral("\n") + error;
    o.title = QStringLiteral("UYARI");
    return o;
}

} // namespace zepo::cash
