#include "accounts/entry/entry.h"

#include "core/login_state.h"

namespace zepo {

bool mayPostWithoutCash(const Session &session)
{
    return session.rightDelete == 1;
}

EntrySession EntrySession::of(const Session &session, const QDateTime &now)
{
    EntrySession s;
    s.shared = session.sharedConnection;
    s.firm = session.firmConnection;
    s.firmLocked = session.firmLocked;
    s.mayPostWithoutCash = zepo::mayPostWithoutCash(session);
    s.amountDecimals = session.amountDecimals;
    s.firmBranch = session.firmBranch;
    s.closedPeriodDate = session.closedPeriodDate;
    s.usdRate = session.usdRate;
    s.eurRate = session.eurRate;
    s.userCode = session.currentUserCode;
    s.now = now;
    return s;
}

bool EntrySession::pooledBranch() const
{
    return firmBranch != QStringLiteral("MERKEZ") && firmBranch.size() > 2;
}

EntryResult EntryResult::stop(EntryBox focus)
{
    EntryResult r;
    r.focus = focus;
    return r;
}

EntryResult EntryResult::refuse(EntryBox focus, const QString &message, Icon icon, const QString &title)
{
    EntryResult r = stop(focus);
    r.message = message;
    r.icon = icon;
    r.title = title;
    return r;
}

EntryResult EntryResult::failed(const QString &error)
{
    EntryResult r = refuse(EntryBox::None, QStringLiteral("Kayıt Yapılamadı!\n") + error, Icon::Critical,
                           QStringLiteral("Uyarı"));
    r.outcome = Outcome::Failed;
    return r;
}

EntryResult EntryResult::askRisk(const QString &question)
{
    EntryResult r = refuse(EntryBox::None, question, Icon::Warning, QStringLiteral("UYARI"));
    r.outcome = Outcome::AskRisk;
    return r;
}

EntryResult EntryResult::savedAs(qint64 posting, const QString &accountCode, const QString &amountText)
{
    EntryResult r;
    r.outcome = Outcome::Saved;
    r.posting = posting;
    r.accountCode = accountCode;
    r.amountText = amountText;
    return r;
}

EntryResult withRiskQuestion(const std::function<EntryResult(bool riskConfirmed)> &save)
{
    const EntryResult first = save(false);
    if (first.outcome != EntryResult::Outcome::AskRisk)
        return first;
    if (!askYes(first.message, Answer::No, first.icon, first.title))
        return EntryResult::stop(EntryBox::None);
    return save(true);
}

} // namespace zepo
