#include "bank/bank_work.h"

#include "core/login_state.h"
#include "core/sms/sms_session.h"

namespace zepo::bank {

BankWork BankWork::of(Session &session, const QDateTime &now)
{
    BankWork w;
    w.firm = session.firmConnection;
    w.shared = session.sharedConnection;
    w.amountDecimals = session.amountDecimals;
    w.closedPeriodDate = session.closedPeriodDate;
    w.firmLocked = session.firmLocked;
    w.rightMovements = session.rightMovements;
    w.rightBank = session.rightBank;
    w.rightDelete = session.rightDelete;
    w.rightNewRecord = session.rightNewRecord;
    w.rightEdit = session.rightEdit;
    w.rightCheques = session.rightCheques;
    w.firmBranch = session.firmBranch;
    w.firmCode = session.firmCode;
    w.userCode = session.currentUserCode;
    w.smsOnBankDelete = session.smsOnBankDelete;
    w.now = now;
    Session *own = &session;
    w.sendSms = [own](const QString &numbers, const QString &text) { SendSms(*own, numbers, text, 0); };
    return w;
}

postings::PostingContext BankWork::posting(const QString &logPage) const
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

QString listedBranch(const QString &firmBranch)
{
    return firmBranch == QStringLiteral("-") || firmBranch == QStringLiteral("MERKEZ") ? QString()
                                                                                       : firmBranch;
}

const QStringList &bankCurrencies()
{
    static const QStringList c {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")};
    return c;
}

} // namespace zepo::bank
