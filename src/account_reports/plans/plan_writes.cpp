#include "account_reports/plans/plan_writes.h"

#include "account_reports/plans/payment_plan.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "postings/card_movements.h"
#include "postings/ledger_journal.h"
#include "postings/posting.h"

using namespace Qt::StringLiterals;

namespace zepo::account_reports::plans {

namespace {

const QString TermWord = u"CARİ"_s, InstalmentWord = u"TAKSİT"_s, PlannedWord = u"MASRAF"_s;
// The group a planned item carries while open.
const QString OpenGroup = u"Gider"_s;

bool mayMark(const QStringList &cells, MarkRule rule)
{
    if (cells.value(StateCol) == SettledWord)
        return false;
    if (rule == MarkRule::NotSettled)
        return true;
    const QString kind = cells.value(KindCol);
    return kind == TermWord || kind == InstalmentWord || kind == PlannedWord;
}

PostingNo postingOf(const QString &recordNo)
{
    return PostingNo::of(ToMoney(recordNo));
}

void sayFailed(const QString &error)
{
    say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
}

} // namespace

bool togglePlanMark(QList<PlanMark> &marks, const QStringList &cells, bool marked, MarkRule rule)
{
    if (!mayMark(cells, rule))
        return false;
    const QString record = cells.value(RecordCol);
    if (!marked) {
        marks << PlanMark {record, cells.value(AccountCol), cells.value(KindCol)};
        return true;
    }
    // The first entry of the record number, as the marks were made.
    for (qsizetype i = 0; i < marks.size(); ++i)
        if (ToMoney(marks[i].recordNo) == ToMoney(record)) {
            marks.removeAt(i);
            return true;
        }
    return false;
}

bool SettlePlanRows(const Session &session, const QList<PlanMark> &marks)
{
    if (FirmWriteLock(session) || marks.isEmpty() || session.rightMovements != 1)
        return false;
    if (!askYes(u"SEÇİLEN SATIR ÖDENDİ YAPILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                u"UYARI"_s))
        return false;
    const QString failed = postAcross(session.firmConnection, session.sharedConnection,
                                      [&](const Database &firm, const Database &shared) {
                                          postings::LedgerJournal ledger(shared, session.amountDecimals);
                                          for (const PlanMark &m : marks) {
                                              QString error;
                                              if (m.kind == TermWord)
                                                  error = ledger.settle(postingOf(m.recordNo), m.account);
                                              else if (m.kind == PlannedWord)
                                                  error = postings::setIncomeExpenseGroup(
                                                      firm, PlannedItemCard, postingOf(m.recordNo), u"0"_s);
                                              if (!error.isEmpty())
                                                  return error;
                                          }
                                          return QString();
                                      });
    if (!failed.isEmpty()) {
        sayFailed(failed);
        return false;
    }
    return true;
}

bool SavePlannedItem(const Session &session, const PlannedItem &item, std::optional<PostingNo> changed,
                     const std::function<QString(const QString &owner)> &beforeWrite)
{
    if (FirmWriteLock(session) || (changed ? session.rightDelete : session.rightMovements) != 1)
        return false;
    if (!item.due.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.beforeOwner = beforeWrite;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    plan.writesFirm = true;
    const postings::PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &) -> postings::DraftOrStop {
            if (changed) {
                // The old item goes first; gone meanwhile, the change is refused.
                const Scalar there = firm.scalar(
                    u"SELECT COUNT(*) FROM masrafhareketi WHERE kayitno = ? AND masrafkodu = ?"_s,
                    {changed->bound(), PlannedItemCard});
                if (!there.ok())
                    return postings::PostingOutcome::failed(there.error);
                if (there.toInt() == 0)
                    return postings::PostingOutcome::refused(0, u"Kayıt Bulunamadı!"_s, Icon::Warning,
                                                             u"Uyarı"_s);
                if (QString e = postings::removeIncomeExpense(firm, *changed, PlannedItemCard); !e.isEmpty())
                    return postings::PostingOutcome::failed(e);
            }
            postings::PostingDraft d;
            d.number = PostingNo(drawn.posting);
            d.date = item.due;
            d.kind = u"GG"_s;
            postings::IncomeExpenseRow row;
            row.cardCode = PlannedItemCard;
            row.cardName = item.operation;
            row.kind = OpenGroup;
            row.amount = item.amount;
            row.date = item.due;
            row.slipNumber = item.slipNumber.isEmpty() ? u"0"_s : item.slipNumber;
            row.text = item.text;
            row.posting = d.number;
            row.code = u"0-0-0-0"_s;
            row.amountText = item.amount.format(session.amountDecimals);
            d.otherWrites << postings::incomeExpenseWrite(row);
            return d;
        });
    if (outcome.kind == postings::PostingOutcome::Kind::Failed) {
        sayFailed(outcome.message);
        return false;
    }
    if (!outcome.booked() && !outcome.message.isEmpty())
        say(outcome.message, outcome.icon, outcome.title);
    return outcome.booked();
}

bool DeletePlannedItem(const Session &session, PostingNo recordNo)
{
    if (FirmWriteLock(session) || session.rightDelete != 1)
        return false;
    if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return false;
    const QString failed = transact(session.firmConnection, [&] {
        return postings::removeIncomeExpense(session.firmConnection, recordNo, PlannedItemCard);
    });
    if (!failed.isEmpty()) {
        sayFailed(failed);
        return false;
    }
    return true;
}

std::optional<PlannedItem> ReadPlannedItem(const Session &session, PostingNo recordNo)
{
    const Rows r = session.firmConnection.rows(
        u"SELECT tarih, fisno, masrafismi, aciklama, tutari FROM masrafhareketi "
        "WHERE kayitno = ? AND masrafkodu = ? ORDER BY id"_s,
        {recordNo.bound(), PlannedItemCard});
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    const Row &row = r.first();
    return PlannedItem {dateOf(row.value(0)), row.value(1).toString(), row.value(2).toString(),
                        row.value(3).toString(), ToMoney(row.value(4))};
}

} // namespace zepo::account_reports::plans
