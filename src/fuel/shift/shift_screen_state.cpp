#include "fuel/shift/shift_screen_state.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/shift/shift_rows.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString warningTitle = u"UYARI"_s;

const Database &firmOf(const ShiftScreenContext &ctx)
{
    return ctx.session.firmConnection;
}

// The number of the named shift's summary on `day`: the shift is closed. Bus-trip takings
// share the table with numbers from 1.
std::optional<qint64> summaryOf(const Database &firm, const QString &name, const QDate &day)
{
    QVariantList params {name, moneyParam(Money())};
    params << dayRange(day).params();
    const Rows rows
        = firm.rows(u"SELECT evr FROM ozet WHERE vardiye = ? AND kno = ? AND %1 ORDER BY evr"_s.arg(
                        DayRange::condition(u"tarih"_s)),
                    params);
    if (rows.isEmpty())
        return std::nullopt;
    return ToMoney(rows.first().value(0)).wholePart();
}

// The pending or closed shift chosen at this entry, still shown as it was chosen.
bool showsChosenShift(const ShiftScreenContext &ctx, const ShiftScreen &s)
{
    const ShiftScreenState &st = s.state;
    const bool chosen = (st.pendingShiftOpen && !st.openShiftCopy.shift.open)
        || (st.selectedShiftNo > 0 && ctx.session.rightShiftClose);
    return chosen && !s.header.name.isEmpty() && s.header.name == st.chosenShift.name
        && s.header.date == st.chosenShift.date;
}

bool refusedAsClosedPeriod(const ShiftScreenContext &ctx, const QDate &day)
{
    if (!ClosedPeriodLock(ctx.session, day))
        return false;
    say(closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);
    return true;
}

void layOut(ShiftScreen &s, ShiftDetailKind kind)
{
    s.state.currentKind = kind;
    s.rows.clear();
    s.total = Money();
}

// Steps of a shift choice after the header is filled, common to the list and a typed name.
void takeChosenShift(const ShiftScreenContext &ctx, ShiftScreen &s, bool fromList)
{
    ShiftScreenState &st = s.state;
    const std::optional<qint64> summary = summaryOf(firmOf(ctx), s.header.name, s.header.date);
    st.selectedShiftNo = summary.value_or(0);
    st.chosenShift = {};
    if (s.rows.isEmpty() && st.newEntryMode) {
        if (summary) {
            if (ctx.session.rightShiftClose) {
                st.chosenShift = s.header;
                s.focus = ShiftFocus::KindCombo;
                s.listShown = false;
                return;
            }
            st.selectedShiftNo = 0;
            say(u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s);
            s.header.name.clear();
            s.header.supervisorCode.clear();
            s.header.supervisorName.clear();
            return;
        }
        // With a shift open there is nothing to open: the save writes into the open shift.
        if (!st.openShiftCopy.shift.open) {
            if (fromList
                && !askYes(u"TARİH KONTROLÜ YAPTINIZ MI?"_s, Answer::No, Icon::Warning, warningTitle)) {
                s.listShown = false;
                s.banner = ShiftBanner::Hidden;
                ClearShiftEntry(s);
                return;
            }
            s.listShown = false;
            if (!askYes(u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                        warningTitle)) {
                ClearShiftEntry(s);
                return;
            }
            st.pendingShiftOpen = true;
            st.chosenShift = s.header;
        }
    }
    if (!st.newEntryMode)
        ReloadShiftRows(ctx, s);
    s.focus = ShiftFocus::KindCombo;
    if (fromList)
        s.listShown = false;
}

} // namespace

bool showsOpenShift(const ShiftScreen &s)
{
    const ShiftState &open = s.state.openShiftCopy.shift;
    return open.open && s.header.name == open.name && s.header.date == open.date;
}

OpenShiftCopy readOpenShiftCopy(const Database &firm)
{
    return {readShiftState(firm), ToMoney(firm.scalar(u"SELECT sonfis FROM pkno"_s).value).wholePart()};
}

void OpenShiftScreen(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    s = ShiftScreen {};
    s.state.openShiftCopy = readOpenShiftCopy(firmOf(ctx));
    s.header.date = today();
    const ShiftState &open = s.state.openShiftCopy.shift;
    if (!open.open)
        return;
    s.header = {open.name, open.supervisorCode, open.supervisorName, open.date};
    ChooseShiftKind(ctx, s, ShiftDetailKind::All);
}

void RunShiftCommand(const ShiftScreenContext &ctx, ShiftScreen &s, const QString &word)
{
    if (word == u"ara"_s) {
        ShowShiftList(s);
    } else if (word == u"yeni"_s) {
        StartNewShiftEntry(ctx, s);
    } else if (word == u"duzelt"_s) {
        EditShiftRow(ctx, s);
    } else if (word == u"sil"_s) {
        if (!refusedAsClosedPeriod(ctx, s.header.date))
            ctx.work.deleteRows(s);
    } else if (word == u"kayit"_s) {
        SaveShiftEntry(ctx, s);
    } else if (word == u"yaz"_s) {
        ctx.work.print(s);
    } else if (word == u"cik"_s) {
        CloseShiftScreen(s);
    }
}

void ShowShiftList(ShiftScreen &s)
{
    s.listShown = true;
    s.focus = ShiftFocus::ShiftList;
}

void ClearShiftEntry(ShiftScreen &s)
{
    s.header.name.clear();
    s.header.supervisorCode.clear();
    s.header.supervisorName.clear();
    s.rows.clear();
    s.total = Money();
    s.focus = ShiftFocus::ShiftName;
    s.state.rowsLoaded = false;
}

void ReloadShiftRows(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    if (s.state.newEntryMode || s.state.editMode || s.header.name.isEmpty())
        return;
    const LoadedShiftRows loaded = LoadShiftRows(firmOf(ctx), s.header.date, s.header.name,
                                                 s.state.currentKind, ctx.session.amountDecimals);
    s.rows = loaded.rows;
    s.total = loaded.total;
    if (!s.rows.isEmpty())
        s.state.rowsLoaded = true;
    if (loaded.header) {
        s.header.name = loaded.header->name;
        s.header.supervisorCode = loaded.header->staffCode;
        s.header.supervisorName = loaded.header->staffName;
    }
}

void StartNewShiftEntry(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    ShiftScreenState &st = s.state;
    if (FirmWriteLock(ctx.session))
        return;
    if (s.header.name.isEmpty() || s.header.supervisorCode.isEmpty()) {
        say(u"Vardiyayı Sayaçlardan Açmalısınız."_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!confirmForwardDate(s.header.date))
        return;
    if (st.newEntryMode || st.editMode)
        return;
    st.openShiftCopy = readOpenShiftCopy(firmOf(ctx));
    const ShiftState &open = st.openShiftCopy.shift;
    if (refusedAsClosedPeriod(ctx, open.open ? open.date : s.header.date))
        return;
    st.newEntryMode = true;
    s.banner = ShiftBanner::NewEntry;
    if (!open.open) {
        ClearShiftEntry(s);
        ShowShiftList(s);
        return;
    }
    s.header = {open.name, open.supervisorCode, open.supervisorName, open.date};
    layOut(s, ShiftDetailKind::CreditSale);
    s.focus = ShiftFocus::KindCombo;
}

void ChooseShiftKind(const ShiftScreenContext &ctx, ShiftScreen &s, ShiftDetailKind kind)
{
    layOut(s, kind);
    ReloadShiftRows(ctx, s);
}

void StartFirstEntryRow(ShiftScreen &s)
{
    if (!s.rows.isEmpty() || !s.state.newEntryMode || s.state.currentKind == ShiftDetailKind::All)
        return;
    QStringList row(shiftGridColumnCount);
    row[0] = QString::number(s.state.openShiftCopy.lastVoucher + 1);
    s.rows = {row};
    s.currentRow = 0;
    s.currentColumn = 0;
    s.focus = ShiftFocus::Grid;
}

void ChooseShiftFromList(const ShiftScreenContext &ctx, ShiftScreen &s, int index)
{
    if (index < 0 || index >= ctx.definitions.size())
        return;
    const ShiftOpening &chosen = ctx.definitions.at(index);
    s.header.name = chosen.name;
    s.header.supervisorCode = chosen.supervisorCode;
    s.header.supervisorName = chosen.supervisorName;
    takeChosenShift(ctx, s, true);
}

void ChooseShiftByName(const ShiftScreenContext &ctx, ShiftScreen &s, const QString &typed)
{
    if (typed.isEmpty())
        return;
    for (const ShiftOpening &d : ctx.definitions) {
        if (d.name != typed)
            continue;
        s.header.name = d.name;
        s.header.supervisorCode = d.supervisorCode;
        s.header.supervisorName = d.supervisorName;
        takeChosenShift(ctx, s, false);
        return;
    }
}

void ChangeShiftDate(const ShiftScreenContext &ctx, ShiftScreen &s, const QDate &day)
{
    s.header.date = day;
    ReloadShiftRows(ctx, s);
}

void EditShiftRow(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    ShiftScreenState &st = s.state;
    if (FirmWriteLock(ctx.session) || st.newEntryMode || st.editMode || !st.rowsLoaded || s.rows.isEmpty()
        || st.currentKind == ShiftDetailKind::All || !showsOpenShift(s))
        return;
    if (refusedAsClosedPeriod(ctx, s.header.date))
        return;
    if (summaryOf(firmOf(ctx), s.header.name, s.header.date))
        return;
    const QStringList current = s.rows.value(qBound(0, s.currentRow, int(s.rows.size()) - 1));
    s.banner = ShiftBanner::Correction;
    st.editMode = true;
    st.editedRowKno = current.value(storedNumberColumn).toLongLong();
    st.editedRowKind = current.value(storedKindColumn);
    if (const auto kind = kindOfText(st.editedRowKind); kind && *kind != st.currentKind)
        st.currentKind = *kind;
    s.rows = {QStringList(shiftGridColumnCount)};
    s.total = Money();
    s.currentRow = 0;
    s.currentColumn = 0;
    s.focus = ShiftFocus::Grid;
    const std::optional<StoredShiftRow> stored = readShiftRow(firmOf(ctx), st.editedRowKno);
    if (!stored)
        return;
    s.rows[0] = shiftRowCells(*stored, st.currentKind, ctx.session.amountDecimals, CellUse::Correction);
    if (st.currentKind == ShiftDetailKind::IncomeExpense || st.currentKind == ShiftDetailKind::Staff)
        ctx.work.fillIncomeExpense(s, stored->code);
}

void SaveShiftEntry(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    ShiftScreenState &st = s.state;
    if (FirmWriteLock(ctx.session))
        return;
    if (s.currentColumn == 3 && s.rows.value(s.currentRow).value(5).isEmpty())
        return;
    if (!showsOpenShift(s) && !showsChosenShift(ctx, s))
        return;
    if (refusedAsClosedPeriod(ctx, s.header.date))
        return;
    ctx.work.recalcTotals(s);
    // A corrected line of a closed shift has its postings taken back by the save, in its unit.
    const bool correcting = st.editMode;
    ctx.work.save(s);
    if (st.selectedShiftNo == 0 || correcting)
        StartNewShiftEntry(ctx, s);
}

bool CloseShiftScreen(ShiftScreen &s)
{
    if (s.banner != ShiftBanner::Hidden && !s.rows.isEmpty()
        && !askYes(u"Kayıt Yapmadan Çıkacaksınız!!! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                   Icon::Warning, u"Uyarı"_s))
        return false;
    s.closing = true;
    s.focus = ShiftFocus::Tree;
    return true;
}

} // namespace zepo::fuel
