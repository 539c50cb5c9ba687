#include "accounts/entry/cheque_note.h"

#include "accounts/entry/entry_rows.h"
#include "core/db/params.h"
#include "core/routines.h"

namespace zepo {

using namespace entry;

QString chequeStateText(bool note, MovementDirection direction)
{
    if (direction == MovementDirection::Giren)
        return note ? QStringLiteral("SENET KASADA") : QStringLiteral("ÇEK KASADA");
    return note ? QStringLiteral("ÖDENECEK SENET") : QStringLiteral("ÖDENECEK ÇEK");
}

postings::ChequeRow chequeRowOf(const ChequePaper &paper, bool note, MovementDirection direction,
                                const QString &account, const QString &currency, const QString &firmBranch,
                                PostingNo posting)
{
    postings::ChequeRow cheque;
    cheque.number = paper.number;
    cheque.date = paper.date;
    cheque.amount = paper.amount;
    cheque.firstDebtor = paper.owner;
    cheque.bank = paper.bank;
    cheque.bankBranch = paper.branch;
    cheque.placeOfPayment = paper.placeOfPayment;
    cheque.account = account;
    cheque.dueDate = paper.dueDate;
    cheque.posting = posting;
    cheque.branch = firmBranch;
    cheque.currency = currency;
    cheque.kind = note ? QStringLiteral("SENET") : QStringLiteral("ÇEK");
    cheque.direction = direction;
    cheque.code = columnsOf(direction).letter + QLatin1Char('-') + posting.text() + QStringLiteral("-0-0");
    cheque.state = chequeStateText(note, direction);
    return cheque;
}

EntryResult SaveChequeNoteEntry(const ChequeNoteEntry &in, const EntrySession &s)
{
    if (s.firmLocked == 1 || !in.dueDate.isValid())
        return EntryResult::stop(EntryBox::None);
    if (!in.direction)
        return EntryResult::stop(EntryBox::Direction);
    if (!in.date.isValid())
        return EntryResult::stop(EntryBox::Date);
    if (in.date <= s.closedPeriodDate)
        return closedPeriod(QStringLiteral("Kesinleştirme Yapılmış Tarihte İşlem Yapamazsınız!"));

    const QString number = orZero(in.number);
    const QString project = orDash(in.projectCode);
    const Money t = ToMoney(in.amount).rounded(2);
    const MovementDirection direction = *in.direction;
    const DirectionColumns &d = columnsOf(direction);
    const QString head = in.note ? QStringLiteral("SENET /") + in.description
                                 : QStringLiteral("ÇEK /") + in.description + QLatin1Char('/') + in.owner;
    const QString text = (head + QLatin1Char('-') + in.bank + QLatin1Char('-') + number).left(70);

    const postings::PostingPlan plan {PostingWriter::ChequeOrNote};
    const PostingOutcome booked = postings::book(
        postingContext(s, in.correction), plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &sh) -> postings::DraftOrStop {
            const PostingNo n(drawn.posting);
            const LedgerRowCode code
                = LedgerRowCode::make({d.letter, "ÇK", n, 0, n, in.account.code, 0, 0, n});
            if (!code.ok())
                return PostingOutcome::failed(code.error);
            if (std::optional<PostingOutcome> stop
                = cardMissing(sh, in.account.code,
                              EntryResult::refuse(EntryBox::ChequeDueDate,
                                                  QStringLiteral("Kayıt Yapılamadı! Tekrar Deneyin!"),
                                                  Icon::None, QStringLiteral("Uyarı"))))
                return *stop;

            PostingDraft draft;
            draft.number = n;
            draft.date = in.date;
            draft.kind = QStringLiteral("ÇK");
            draft.accounts << postings::AccountChange {in.account.code, direction, t};
            LedgerRow row = ledgerRow(in.account, in.date, number, direction, t, code.text, n);
            row.dueDate = in.dueDate;
            row.rowClass = QStringLiteral("4");
            row.transfer = Money::fromInt(-1);
            row.text = text;
            row.currency = in.currency;
            row.branch = s.firmBranch;
            row.project = project;
            row.chequeNo = number;
            row.amountText = t.format(s.amountDecimals);
            draft.ledger << row;

            const ChequePaper paper {number,
                                     orZero(in.owner),
                                     orZero(in.bank),
                                     orZero(in.branch),
                                     orZero(in.placeOfPayment),
                                     in.date,
                                     in.dueDate,
                                     t};
            draft.cheques << chequeRowOf(paper, in.note, direction, in.account.code, in.currency,
                                         s.firmBranch, n);
            draft.log
                = postings::LogLine {formatShortDate(in.date) + QLatin1Char(' ') + text, in.account.code, t};
            return draft;
        });
    return entryResultOf(booked, in.account.code, t.toPlainString());
}

} // namespace zepo
