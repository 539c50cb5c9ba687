#include "fuel/shift/shift_delete.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/close/shift_row_postings.h"
#include "fuel/close/shift_summary_restate.h"
#include "fuel/shift/shift_grid_editor.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/shift/shift_save.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;
using postings::PostingOutcome;

namespace {

const QString deleteFailed = u"Kayıt Silinemedi! Bilgileri Kontrol Edip Tekrar Deneyin..."_s;
const QString confirmDelete = u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s;

bool confirmed()
{
    return askYes(confirmDelete, Answer::No, Icon::Warning, u"UYARI"_s);
}

QString step(const ShiftDeleteHooks &hooks, const QString &name)
{
    return hooks.beforeStep ? hooks.beforeStep(name) : QString();
}

} // namespace

QString reverseStoredShiftRow(const CloseContext &c, const Database &firm, const Database &shared,
                              qint64 shiftNo, const QVariant &id, const QString &ref)
{
    QString error;
    const QList<DetailRow> rows = readDetailRows(firm, shiftNo, c.decimals, &error);
    if (!error.isEmpty())
        return error;
    for (const DetailRow &d : rows)
        if (d.id == id)
            return reverseShiftRowPostings(c, d, ShiftRowPostingRef::parse(ref), firm, shared);
    return {};
}

PostingOutcome DeleteShiftRows(const Session &session, ShiftScreen &s, const ShiftDeleteHooks &hooks)
{
    ShiftScreenState &st = s.state;
    if (FirmWriteLock(session) || ClosedPeriodLock(session, s.header.date)
        || (session.rightDelete != 1 && !showsOpenShift(s)) || st.currentKind == ShiftDetailKind::All)
        return PostingOutcome::refused(0);
    const int current = qBound(0, s.currentRow, int(s.rows.size()) - 1);

    if (st.newEntryMode && !s.rows.isEmpty()) {
        if (!confirmed())
            return PostingOutcome::refused(0);
        s.rows.removeAt(current);
        s.currentRow = qBound(0, current, std::max(0, int(s.rows.size()) - 1));
        s.focus = ShiftFocus::Grid;
        RecalcGridTotals(s, session.amountDecimals);
        return PostingOutcome::refused(0);
    }

    if (s.header.name.isEmpty() || s.rows.isEmpty())
        return PostingOutcome::refused(0);
    // An unclosed shift other than the open one stays as it is, whatever the rights.
    if (st.selectedShiftNo == 0 && !showsOpenShift(s))
        return PostingOutcome::refused(0);
    const qint64 kno = s.rows[current].value(storedNumberColumn).trimmed().toLongLong();
    QString readError;
    const std::optional<StoredShiftRow> stored = readShiftRow(session.firmConnection, kno, &readError);
    if (!readError.isEmpty()) {
        say(deleteFailed, Icon::Critical, u"Uyarı"_s);
        return PostingOutcome::failed(readError);
    }
    if (!stored)
        return PostingOutcome::refused(0);
    // A correction's save takes its old line back itself: a delete now is always the user's own.
    if (!confirmed())
        return PostingOutcome::refused(0);
    if (hooks.working)
        hooks.working();

    const postings::PostingContext context = shiftDetailsContext(session);
    const postings::PostingPlan plan = shiftDetailsPlan();
    const ShiftOpening shift = s.header;

    const PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &, const Database &firm, const Database &shared) -> postings::DraftOrStop {
            QVariantList params {PostingNo(kno).bound()};
            const QString kinds = kindCondition(ShiftDetailKind::All, &params);
            const Rows found = firm.rows(
                u"SELECT id, evr, belge, tarih, mkod, islem, tutar FROM satdetay WHERE kno = ? AND %1"_s.arg(
                    kinds),
                params);
            if (!found.ok())
                return PostingOutcome::failed(found.error);
            // Gone meanwhile: another station deleted it.
            if (found.isEmpty())
                return PostingOutcome::refused(0);
            const Row &row = found.first();
            const qint64 shiftNo = ToMoney(row.value(1)).wholePart();
            QString error;
            const bool closed = shiftHasSummary(firm, shiftNo, &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            if (closed) {
                const CloseContext c = CloseContext::of(session, shiftNo, shift.name, shift.date);
                if (QString e = step(hooks, u"postings"_s); !e.isEmpty())
                    return PostingOutcome::failed(e);
                if (QString e
                    = reverseStoredShiftRow(c, firm, shared, shiftNo, row.value(0), row.value(2).toString());
                    !e.isEmpty())
                    return PostingOutcome::failed(e);
            }
            if (QString e = firm.exec(u"DELETE FROM satdetay WHERE id = ?"_s, {row.value(0)}).error;
                !e.isEmpty())
                return PostingOutcome::failed(e);
            if (QString e = writeShiftTotals(firm, shiftNo); !e.isEmpty())
                return PostingOutcome::failed(e);
            if (closed) {
                if (QString e = step(hooks, u"summary"_s); !e.isEmpty())
                    return PostingOutcome::failed(e);
                if (QString e = restateShiftSummary(session, firm, shared, shiftNo); !e.isEmpty())
                    return PostingOutcome::failed(e);
            }
            postings::PostingDraft draft;
            draft.date = shift.date;
            postings::LogLine log;
            log.text = u"%1 %2 %3/%4"_s.arg(dateOf(row.value(3)).toString(u"dd/MM/yyyy"_s),
                                            row.value(4).toString(), row.value(5).toString(),
                                            QString::number(shiftNo));
            log.account = row.value(4).toString();
            log.amount = ToMoney(row.value(6));
            log.action = u"SİL"_s;
            log.number = PostingNo(kno);
            draft.log = log;
            return draft;
        });

    if (!outcome.booked() && outcome.kind == PostingOutcome::Kind::Failed)
        say(deleteFailed, Icon::Critical, u"Uyarı"_s);
    if (st.editMode)
        return outcome;
    const LoadedShiftRows loaded = LoadShiftRows(session.firmConnection, s.header.date, s.header.name,
                                                 st.currentKind, session.amountDecimals);
    s.rows = loaded.rows;
    s.total = loaded.total;
    s.currentRow = qBound(0, current, std::max(0, int(s.rows.size()) - 1));
    s.focus = ShiftFocus::Grid;
    return outcome;
}

} // namespace zepo::fuel
