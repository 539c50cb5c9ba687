#include "accounts/cheques/account_cheques.h"

#include "accounts/entry/cheque_note.h"
#include "accounts/entry/entry_rows.h"
#include "core/db/params.h"
#include "core/routines.h"

namespace zepo::accounts {

using postings::PostingOutcome;

namespace {

AccountChequeResult refusedLine(int line, ChequeLineColumn column, const QString &message)
{
    AccountChequeResult r;
    r.outcome = PostingOutcome::refused(0, message, Icon::Critical, QStringLiteral("Mesaj"));
    r.line = line;
    r.column = column;
    return r;
}

} // namespace

AccountChequeResult SaveAccountCheques(const AccountChequeBatch &in, const AccountChequeSession &s)
{
    if (!in.direction || s.entry.firmLocked == 1 || !s.rightNewRecord || !s.rightCheques)
        return {};
    for (int i = 0; i < in.lines.size(); ++i) {
        const AccountChequeLine &line = in.lines[i];
        if (!line.date.isValid() || !line.due.isValid())
            return refusedLine(i, ChequeLineColumn::Date, QStringLiteral("Tarihi Düzeltin!"));
        if (line.amount <= Money())
            return refusedLine(i, ChequeLineColumn::Amount, QStringLiteral("Tutarı Kontrol Edin!"));
    }

    const MovementDirection direction = *in.direction;
    const DirectionColumns &d = columnsOf(direction);
    const QString kindText = in.note ? QStringLiteral("SENET") : QStringLiteral("ÇEK");
    const postings::PostingPlan plan {PostingWriter::AccountChequeSeries,
                                      PostingSize {int(in.lines.size()) + 1}};
    postings::PostingContext context = entry::postingContext(s.entry, std::nullopt);
    context.logPage = QStringLiteral("CARİ ÇEK-SENETLERİ");
    AccountChequeResult result;
    result.outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &sh) -> postings::DraftOrStop {
            const qint64 m = drawn.before.value(QStringLiteral("mhkno"));
            const qint64 c = drawn.before.value(QStringLiteral("cekkno"));
            if (std::optional<PostingOutcome> stop = entry::cardMissing(
                    sh, in.account,
                    EntryResult::refuse(EntryBox::None, QStringLiteral("Kayıt Yapılamadı! Tekrar Deneyin!"),
                                        Icon::None, QStringLiteral("Uyarı"))))
                return *stop;

            EntryAccount account;
            account.code = in.account;
            account.title = in.title;
            account.contactName = in.title;
            postings::PostingDraft draft;
            draft.number = PostingNo(m + 1);
            draft.date = in.lines.isEmpty() ? QDate() : in.lines.first().date;
            draft.kind = QStringLiteral("ÇK");
            for (int i = 1; i <= in.lines.size(); ++i) {
                const AccountChequeLine &line = in.lines[i - 1];
                const PostingNo posting(m + i);
                const PostingNo chequeNo(c + i);
                const LedgerRowCode code
                    = LedgerRowCode::make({d.letter, "ÇK", posting, 0, chequeNo, in.account, 0, 0, 0});
                if (!code.ok())
                    return PostingOutcome::failed(code.error);
                postings::LedgerRow row = entry::ledgerRow(account, line.date, line.number, direction,
                                                           line.amount, code.text, posting);
                row.dueDate = line.due;
                row.rowClass = QStringLiteral("4");
                row.transfer = Money::fromInt(-1);
                row.text = (kindText + QStringLiteral(" /") + line.owner + QLatin1Char(' ') + line.bank
                            + QStringLiteral(" Çek No") + line.number)
                               .left(100);
                row.currency = in.currency;
                row.branch = s.entry.firmBranch;
                row.project = QStringLiteral("-");
                row.chequeNo = line.number;
                row.amountText = line.amount.format(s.entry.amountDecimals);
                draft.ledger << row;

                const ChequePaper paper {line.number,   line.owner, line.bank, line.branch,
                                         line.payPlace, line.date,  line.due,  line.amount};
                postings::ChequeRow cheque = chequeRowOf(paper, in.note, direction, in.account, in.currency,
                                                         s.entry.firmBranch, posting);
                cheque.posting = chequeNo;
                cheque.settleDate = QDate(2100, 1, 1);
                draft.cheques << cheque;
                draft.rowLogs << postings::LogLine {formatShortDate(line.date) + QLatin1Char(' ') + row.text,
                                                    in.account, line.amount, QStringLiteral("YENİ KAYIT"),
                                                    posting};
            }
            draft.resummed << in.account;
            return draft;
        });
    return result;
}

} // namespace zepo::accounts
