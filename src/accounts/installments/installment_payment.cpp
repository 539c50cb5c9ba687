#include "accounts/installments/installment_payment.h"

#include "accounts/entry/entry_rows.h"

namespace zepo::installments {

using postings::DraftOrStop;
using postings::PostingOutcome;

QList<DueDay> spreadPayment(const QList<DueDay> &days, Money amount)
{
    QList<DueDay> changed;
    Money reached;
    for (DueDay day : days) {
        if (day.left <= Money())
            continue;
        const Money before = reached;
        reached += day.left;
        if (reached >= amount) {
            day.paid += amount - before;
            day.left = day.total - day.paid;
            changed << day;
            break;
        }
        day.paid += day.left;
        day.left = Money();
        changed << day;
    }
    return changed;
}

namespace {

DraftOrStop paymentDraft(const InstallmentPayment &p, const EntrySession &s, Money amount, PostingNo n,
                         const QList<DueDay> &paid)
{
    const LedgerRowCode code = LedgerRowCode::make({"G", "NK", n, 0, 0, 0, "006", 0, n});
    if (!code.ok())
        return PostingOutcome::failed(code.error);
    postings::PostingDraft d;
    d.number = n;
    d.date = s.today();
    d.kind = QStringLiteral("NK");
    d.accounts << postings::AccountChange {p.account.code, MovementDirection::Giren, amount};

    postings::LedgerRow row
        = entry::ledgerRow(p.account, s.today(), QString(), MovementDirection::Giren, amount, code.text, n);
    row.moneyRow = n;
    row.rowClass = QStringLiteral("2");
    row.text = QStringLiteral("NAKİT /TAKSİT ÖDEMESİ ") + p.note;
    row.currency = QStringLiteral("TL");
    row.branch = QStringLiteral("0");
    row.project = QStringLiteral("0");
    row.chequeNo = QStringLiteral("TK");
    row.amountText = amount.format(s.amountDecimals);
    row.rate = Money::fromInt(1);
    d.ledger << row;

    postings::CashRow cash;
    cash.book = QStringLiteral("kasa");
    cash.direction = MovementDirection::Giren;
    cash.amount = amount;
    cash.zeroText = cash.balanceText = QStringLiteral("0");
    cash.text = p.account.contactName + QStringLiteral(" -TAKSİT");
    cash.branch = s.firmBranch;
    cash.date = s.today();
    cash.time = s.now;
    cash.moneyRow = cash.ledgerPosting = n;
    cash.accountCode = p.account.code;
    cash.accountTitle = p.account.title;
    d.cash << cash;

    d.otherWrites << postings::OtherWrite {true, [paid](const Database &firm) {
                                               InstallmentBook book(firm);
                                               for (const DueDay &day : paid)
                                                   if (QString e = book.setPaid(day); !e.isEmpty())
                                                       return e;
                                               return QString();
                                           }};
    return d;
}

} // namespace

InstallmentOutcome PayInstallments(const InstallmentPayment &p, const EntrySession &s)
{
    const Money amount = ToMoney(p.amount);
    if (s.firmLocked == 1 || amount <= Money())
        return {};
    postings::PostingPlan plan;
    plan.writer = PostingWriter::InstallmentCollection;
    plan.writesFirm = true;
    const PostingOutcome booked = postings::book(
        entry::postingContext(s, std::nullopt), plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &shared) -> DraftOrStop {
            if (std::optional<PostingOutcome> stop
                = entry::cardMissing(shared, p.account.code, entry::noAccount()))
                return *stop;
            // Read after the draw: the counters stay locked until the commit, so a payment made
            // meanwhile elsewhere is already in these amounts.
            QList<DueDay> days;
            if (QString e = InstallmentBook(firm).dueDays(p.account.code, &days); !e.isEmpty())
                return PostingOutcome::failed(e);
            const QList<DueDay> paid = spreadPayment(days, amount);
            if (paid.isEmpty())
                return PostingOutcome::refused(int(SaleBox::None),
                                               QStringLiteral("Kalan Taksit Bulunamadı!!"), Icon::Critical,
                                               QStringLiteral("UYARI"));
            return paymentDraft(p, s, amount, PostingNo(drawn.posting), paid);
        });
    return InstallmentOutcome::of(booked);
}

} // namespace zepo::installments
