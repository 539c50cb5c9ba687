#include "accounts/statement/account_discount.h"

#include "core/db/params.h"
#include "core/routines.h"

using namespace Qt::StringLiterals;

namespace zepo {

using postings::DraftOrStop;
using postings::PostingOutcome;

namespace {

const Money hundred = Money::fromInt(100);

PostingOutcome quiet()
{
    return PostingOutcome::refused(0);
}

PostingOutcome rangeTaken()
{
    return PostingOutcome::refused(0, discountRangeTakenMessage(), Icon::Critical, u"UYARI"_s);
}

// Whether the account has a discount row dated inside the range; an error when the read failed.
QString discountInRange(const Database &shared, const AccountDiscountPost &p, bool *found)
{
    QVariantList params {u"İSK"_s, p.accountCode};
    params << dayRange(p.from, p.to).params();
    const Scalar row
        = shared.scalar(u"SELECT 1 FROM evraklar WHERE nevi1 = ? AND musterikodu = ? AND %1 LIMIT 1"_s.arg(
                            DayRange::condition(u"tarih"_s)),
                        params);
    *found = row.found;
    return row.error;
}

DraftOrStop discountDraft(const Session &s, const AccountDiscountPost &p, PostingNo n)
{
    const LedgerRowCode code = LedgerRowCode::make({"G", "NK", n, 0, 0, p.accountCode, 0, 0, 0});
    if (!code.ok())
        return PostingOutcome::failed(code.error);
    postings::PostingDraft d;
    d.number = n;
    d.date = p.to;
    d.kind = u"İSK"_s;
    d.accounts << postings::AccountChange {p.accountCode, MovementDirection::Giren, p.discount};

    postings::LedgerRow row;
    row.accountCode = p.accountCode;
    row.title = p.accountTitle;
    row.contactName = p.contactName;
    row.date = row.dueDate = p.to;
    row.slipNumber = u"0"_s;
    row.direction = MovementDirection::Giren;
    row.amount = p.discount;
    row.amountText = p.discount.format(s.amountDecimals);
    row.code = code.text;
    row.posting = n;
    row.rowClass = u"2"_s;
    row.text = accountDiscountText(p);
    row.currency = p.currency;
    row.branch = s.firmBranch;
    row.project = u"0"_s;
    row.nevi1 = u"İSK"_s;
    d.ledger << row;
    d.log = postings::LogLine {row.text, p.accountCode, p.discount, u"İSKONTO"_s};
    return d;
}

} // namespace

DiscountFigures DiscountFigures::ofRate(Money total, Money rate, int amountDecimals)
{
    DiscountFigures f;
    f.rate = rate;
    if (rate >= hundred || rate < Money()) {
        f.rate = Money();
        f.rateReset = true;
    }
    f.after = (total * (hundred - f.rate) / hundred).rounded(amountDecimals);
    f.discount = total - f.after;
    return f;
}

DiscountFigures DiscountFigures::ofAmount(Money total, Money amount, int amountDecimals)
{
    DiscountFigures f;
    if (amount >= total || amount < Money()) {
        amount = Money();
        f.amountReset = true;
    }
    f.after = (total - amount).rounded(amountDecimals);
    f.discount = total - f.after;
    if (total > Money())
        f.rate = f.discount * hundred / total;
    return f;
}

QString discountRangeTakenMessage()
{
    return u"Seçilen Tarih Arasında İskonto Uygulanmıştır !!! Tarihleri Kontrol Edin."_s;
}

QString discountQuestion(const QString &rateText)
{
    return u"Müşterinin Hesabına Seçilen Tarih Aralığında %"_s + rateText
        + u" İskonto Uygulanacaktır!\nOnaylıyor Musunuz?"_s;
}

QString accountDiscountText(const AccountDiscountPost &p)
{
    const QString period
        = u"İSK./ "_s + formatShortDate(p.from) + u" - "_s + formatShortDate(p.to) + u" Arası "_s;
    if (ToMoney(p.firstLinePerUnit) > Money())
        return period + p.firstLinePerUnit + u" TL İskonto"_s;
    return period + u'%' + p.rateText + u" İskonto"_s;
}

PostingOutcome PostAccountDiscount(const Session &s, const AccountDiscountPost &p,
                                   const std::function<bool(const QString &)> &confirm)
{
    // A discount of 0 would block the range's real one.
    if (ToMoney(p.rateText).isZero() || p.discount <= Money() || s.rightAccountDiscount != 1
        || FirmWriteLock(s) || p.accountCode.isEmpty())
        return quiet();
    bool taken = false;
    if (const QString e = discountInRange(s.sharedConnection, p, &taken); !e.isEmpty())
        return PostingOutcome::failed(e);
    if (taken)
        return rangeTaken();
    if (!confirm(discountQuestion(p.rateText)))
        return quiet();

    postings::PostingContext context;
    context.firm = s.firmConnection;
    context.shared = s.sharedConnection;
    context.amountDecimals = s.amountDecimals;
    context.userCode = s.currentUserCode;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::StatementDiscount;
    return postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> DraftOrStop {
            // The counters are held from here: a discount posted meanwhile is seen.
            bool meanwhile = false;
            if (const QString e = discountInRange(shared, p, &meanwhile); !e.isEmpty())
                return PostingOutcome::failed(e);
            if (meanwhile)
                return rangeTaken();
            bool card = false;
            if (const QString e = postings::LedgerJournal(shared).hasCard(p.accountCode, &card); !e.isEmpty())
                return PostingOutcome::failed(e);
            if (!card)
                return PostingOutcome::refused(0, u"Cari Kayıt Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
            return discountDraft(s, p, PostingNo(drawn.posting));
        });
}

} // namespace zepo
