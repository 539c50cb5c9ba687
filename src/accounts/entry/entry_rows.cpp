#include "accounts/entry/entry_rows.h"

#include "accounts/entry/entry_rules.h"

namespace zepo::entry {

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString insert(const Database &db, const QString &table, const QVariantMap &row)
{
    return db.insertRow(table, row, Fit::CutTexts).error;
}

LedgerRow ledgerRow(const EntryAccount &account, const QDate &date, const QString &slipNumber,
                    MovementDirection direction, Money amount, const QString &code, PostingNo posting)
{
    LedgerRow r;
    r.accountCode = account.code;
    r.title = account.title;
    r.contactName = account.contactName;
    r.date = date;
    r.slipNumber = slipNumber;
    r.direction = direction;
    r.amount = amount;
    r.code = code;
    r.posting = posting;
    return r;
}

bool converts(const QString &from, const QString &to)
{
    return from != to && isCurrency(from) && isCurrency(to);
}

QString conversionNote(Money typed, const QString &currency, int decimals)
{
    return QStringLiteral(" (") + typed.format(decimals) + currency + QLatin1Char(')');
}

postings::PostingContext postingContext(const EntrySession &s,
                                        const std::optional<CorrectionToken> &correction)
{
    postings::PostingContext c;
    c.firm = s.firm;
    c.shared = s.shared;
    c.amountDecimals = s.amountDecimals;
    c.userCode = s.userCode;
    c.correction = correction;
    return c;
}

PostingOutcome refusal(const EntryResult &r)
{
    return PostingOutcome::refused(int(r.focus), r.message, r.icon, r.title);
}

EntryResult entryResultOf(const PostingOutcome &o, const QString &accountCode, const QString &savedAmountText)
{
    switch (o.kind) {
    case PostingOutcome::Kind::Booked:
        return EntryResult::savedAs(o.number.value(), accountCode, savedAmountText);
    case PostingOutcome::Kind::Refused:
        return EntryResult::refuse(EntryBox(o.focus), o.message, o.icon, o.title);
    case PostingOutcome::Kind::Failed:
        break;
    }
    return EntryResult::failed(o.message);
}

std::optional<PostingOutcome> cardMissing(const Database &shared, const QString &account,
                                          const EntryResult &whenMissing)
{
    bool found = false;
    if (const QString e = postings::LedgerJournal(shared).hasCard(account, &found); !e.isEmpty())
        return PostingOutcome::failed(e);
    if (!found)
        return refusal(whenMissing);
    return std::nullopt;
}

EntryResult noAccount()
{
    return EntryResult::refuse(EntryBox::None, QStringLiteral("Cari Kayıt Bulunamadı!"), Icon::Critical,
                               QStringLiteral("Uyarı"));
}

EntryResult closedPeriod(const QString &message)
{
    return EntryResult::refuse(EntryBox::Date, message, Icon::Critical, QStringLiteral("Uyarı"));
}

EntryResult rateMissing(EntryBox focus)
{
    return EntryResult::refuse(focus, QStringLiteral("İşlem Kurunu Yazın"), Icon::None, QString());
}

} // namespace zepo::entry
