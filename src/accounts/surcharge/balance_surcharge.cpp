#include "accounts/surcharge/balance_surcharge.h"

#include "core/dialogs.h"
#include "core/posting_no.h"

#include <QHash>

namespace zepo::accounts {

using postings::PostingOutcome;

SurchargeList FillSurchargeList(const Database &shared, const QString &firmBranch,
                                const SurchargeGroups &groups)
{
    QString sql = QStringLiteral("SELECT musterino, firmaismi, adsoyad, bakiye FROM musteri WHERE bakiye > 1 "
                                 "AND kara = 'H'");
    QVariantList params;
    if (firmBranch != QStringLiteral("-")) {
        sql += QStringLiteral(" AND b1 = ?");
        params << firmBranch;
    }
    const std::pair<const char *, const QString *> terms[]
        = {{"grup1", &groups.group1}, {"grup2", &groups.group2}, {"grup3", &groups.group3}};
    for (const auto &[column, value] : terms) {
        if (value->isEmpty())
            continue;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1StringView(column));
        params << *value;
    }
    const Rows found = shared.rows(sql + QStringLiteral(" ORDER BY id"), params);
    SurchargeList out;
    if (!found.ok()) {
        out.error = found.error;
        return out;
    }
    out.rows.reserve(found.size());
    for (const Row &r : found)
        out.rows << SurchargeRow {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                  ToMoney(r.value(3))};
    return out;
}

Money surchargeOf(Money balance, Money rate)
{
    // Units are ten-thousandths: the product carries eight places and the percent two more.
    const __int128 product = __int128(balance.units()) * rate.units();
    constexpr __int128 divisor = __int128(10000) * 100;
    const __int128 half = product < 0 ? -divisor / 2 : divisor / 2;
    return Money::fromUnits(qint64((product + half) / divisor));
}

SurchargeTotals PreviewSurcharge(QList<SurchargeRow> &rows, Money rate)
{
    SurchargeTotals totals;
    for (SurchargeRow &r : rows) {
        if (!r.marked)
            continue;
        r.added = surchargeOf(r.balance, rate);
        r.total = *r.added + r.balance;
        totals.added += *r.added;
        totals.total += *r.total;
    }
    return totals;
}

namespace {

struct SurchargeCard
{
    Money balance;
    QString title, contact, currency;
};

// The first card of each code, read in one statement.
QString readCards(const Database &shared, const QStringList &codes, QHash<QString, SurchargeCard> *cards)
{
    QStringList marks;
    QVariantList params;
    for (const QString &c : codes) {
        marks << QStringLiteral("?");
        params << c;
    }
    const Rows found = shared.rows(QStringLiteral("SELECT musterino, bakiye, firmaismi, adsoyad, sube FROM "
                                                  "musteri WHERE musterino IN (%1) ORDER BY id DESC")
                                       .arg(marks.join(QLatin1Char(','))),
                                   params);
    if (!found.ok())
        return found.error;
    for (const Row &r : found)
        cards->insert(
            r.value(0).toString(),
            {ToMoney(r.value(1)), r.value(2).toString(), r.value(3).toString(), r.value(4).toString()});
    return {};
}

} // namespace

PostingOutcome ApplyBalanceSurcharge(const SurchargeRequest &in, const SurchargeSession &s)
{
    const Money rate = ToMoney(in.rateText);
    if (s.firmLocked == 1 || !s.rightMovements || in.kind.isEmpty() || !in.date.isValid() || rate <= Money()
        || in.marked.isEmpty())
        return PostingOutcome::refused(0);
    for (int i = 0; i < 3; ++i)
        if (!askYes(
                QStringLiteral("UYGULADIĞINIZ ZAM/VADE ORANI HESAPLARA EKLENECEKTİR!!!   ONAYLIYOR MUSUNUZ?"),
                Answer::No, Icon::Warning, QStringLiteral("UYARI")))
            return PostingOutcome::refused(0);

    postings::PostingContext context;
    context.firm = s.firm;
    context.shared = s.shared;
    context.amountDecimals = s.amountDecimals;
    context.userCode = s.userCode;
    const postings::PostingPlan plan {PostingWriter::BalanceSurcharge, PostingSize {int(in.marked.size())}};
    const QString text
        = QStringLiteral("% ") + in.rateText + QLatin1Char(' ') + in.kind + QStringLiteral(" Farkı");
    return postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &sh) -> postings::DraftOrStop {
            const qint64 m = drawn.before.value(QStringLiteral("mhkno"));
            QHash<QString, SurchargeCard> cards;
            if (QString e = readCards(sh, in.marked, &cards); !e.isEmpty())
                return PostingOutcome::failed(e);
            postings::PostingDraft draft;
            draft.number = PostingNo(m + 1);
            draft.date = in.date;
            draft.kind = QStringLiteral("NK");
            for (int k = 1; k <= in.marked.size(); ++k) {
                const QString &code = in.marked[k - 1];
                const auto card = cards.constFind(code);
                if (card == cards.cend() || card->balance <= Money())
                    continue;
                const Money added = surchargeOf(card->balance, rate);
                const Money booked = added.rounded(s.amountDecimals);
                const PostingNo posting(m + k);
                const LedgerRowCode rowCode
                    = LedgerRowCode::make({QStringLiteral("Ç"), "NK", posting, 0, 0, code, 0, 0, 0});
                if (!rowCode.ok())
                    return PostingOutcome::failed(rowCode.error);
                // The card takes the unrounded amount; its next re-sum brings it to the ledger.
                draft.accounts << postings::AccountChange {code, MovementDirection::Cikan, added};
                postings::LedgerRow row;
                row.accountCode = code;
                row.title = card->title;
                row.contactName = card->contact;
                row.date = in.date;
                row.dueDate = in.date;
                row.slipNumber = QStringLiteral("-");
                row.direction = MovementDirection::Cikan;
                row.amount = booked;
                row.code = rowCode.text;
                row.posting = posting;
                row.rowClass = QStringLiteral("2");
                row.transfer = Money();
                row.text = text;
                row.currency = card->currency;
                row.branch = QStringLiteral("0");
                row.project = QStringLiteral("-");
                row.amountText = added.format(s.amountDecimals);
                draft.ledger << row;
            }
            return draft;
        });
}

} // namespace zepo::accounts
