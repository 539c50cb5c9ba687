#include "fuel/shift/shift_save.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/close/shift_row_postings.h"
#include "fuel/close/shift_summary_restate.h"
#include "fuel/shift/shift_delete.h"
#include "fuel/shift/shift_risk.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/shift_state.h"
#include "fuel/station_cards.h"

#include <memory>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString warningTitle = u"Uyarı"_s;
const QString closedShift = u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s;
const QString pastDate = u"GEÇMİŞ TARİHE VARDİYE AÇILAMAZ"_s;
const QString noOpenShift = u"Vardiyayı Sayaçlardan Açmalısınız."_s;
const QString saveFailed = u"Kayıt Yapılamadı! Bilgileri Kontrol Edip Tekrar Deneyin..."_s;
const QString dayFormat = u"dd/MM/yyyy"_s;

enum class KindGroup { Sale, Payment, Ledger };

KindGroup groupOf(ShiftDetailKind kind)
{
    switch (kind) {
    case ShiftDetailKind::Collection:
    case ShiftDetailKind::CashPaidOut:
        return KindGroup::Payment;
    case ShiftDetailKind::IncomeExpense:
    case ShiftDetailKind::Staff:
        return KindGroup::Ledger;
    default:
        return KindGroup::Sale;
    }
}

QDate dayOfCell(const QString &text)
{
    for (const QString &format : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s, u"dd.MM.yyyy"_s}) {
        const QDate d = QDate::fromString(text.trimmed(), format);
        if (d.isValid())
            return d;
    }
    return {};
}

// What stops the save at a line: its message, and whether the line's account is emptied.
struct LineRefusal
{
    int line = -1;
    QString message;
    QString title = warningTitle;
    bool clearAccount = false;
};

// The checks of every line before anything is written; a refusal is said by the caller.
std::optional<LineRefusal> checkLines(const Session &session, const ShiftScreen &s, QString *error)
{
    const Database &firm = session.firmConnection;
    const Database &shared = session.sharedConnection;
    const ShiftDetailKind kind = s.state.currentKind;
    for (int i = 0; i < s.rows.size(); ++i) {
        const QStringList &line = s.rows[i];
        const QString code = line.value(1);
        const bool named = !line.value(2).isEmpty();
        auto refuse = [&](const QString &message) { return LineRefusal {i, message}; };
        if (kind == ShiftDetailKind::Staff) {
            const Rows found = shared.rows(u"SELECT kod FROM personeltanit WHERE kod = ?"_s, {code});
            if (!found.ok()) {
                *error = found.error;
                return std::nullopt;
            }
            if (found.isEmpty() && named)
                return refuse(u"Personel Hesabı Bulunamamıştır!"_s);
            continue;
        }
        if (kind == ShiftDetailKind::IncomeExpense) {
            const Rows found = firm.rows(u"SELECT masrafkodu FROM masraflar WHERE masrafkodu = ?"_s, {code});
            if (!found.ok()) {
                *error = found.error;
                return std::nullopt;
            }
            if (found.isEmpty() && named)
                return refuse(u"Gelir-Gider Hesabı Bulunamamıştır!"_s);
            continue;
        }
        if (kind == ShiftDetailKind::Collection)
            continue;
        const Rows found = shared.rows(u"SELECT musterino FROM musteri WHERE musterino = ?"_s, {code});
        if (!found.ok()) {
            *error = found.error;
            return std::nullopt;
        }
        if (found.isEmpty()) {
            if (named)
                return refuse(u"Cari Hesap Bulunamamıştır!"_s);
            continue;
        }
        // The check says its own message; a refused line is only made current here.
        const RiskVerdict verdict = CheckRiskLimit(session, s.header.name, s.header.date, code, line.value(2),
                                                   ToMoney(line.value(9)), LimitNotice::None, error);
        if (!error->isEmpty())
            return std::nullopt;
        if (verdict == RiskVerdict::Refused)
            return LineRefusal {i, QString(), QString(), true};
    }
    return std::nullopt;
}

// The shift the lines go into when no other is opened or corrected: the newest open one.
qint64 newestOpenShift(const Database &firm, QString *error)
{
    const Scalar newest = firm.scalar(u"SELECT MAX(evr) FROM satana WHERE durum = ?"_s, {u"A"_s});
    if (!newest.ok())
        *error = newest.error;
    return ToMoney(newest.value).wholePart();
}

QVariantMap totalsColumns(const ShiftTotals &t)
{
    return {{u"vstutar"_s, moneyParam(t.creditSales)}, {u"vgtutar"_s, moneyParam(t.collections)},
            {u"nvtutar"_s, moneyParam(t.cashPaidOut)}, {u"mtutar"_s, moneyParam(t.expenses)},
            {u"ptutar"_s, moneyParam(t.staff)},        {u"mystutar"_s, moneyParam(t.lubeOil)},
            {u"dstutar"_s, moneyParam(t.otherSales)},  {u"toptut"_s, moneyParam(t.all)}};
}

QVariantMap rowColumns(const ShiftDetailRow &r)
{
    return {{u"tarih"_s, dayParam(r.date)},
            {u"vardiye"_s, r.shiftName},
            {u"fis"_s, r.voucher},
            {u"mkod"_s, r.code},
            {u"mad"_s, r.name},
            {u"pomp"_s, r.plate},
            {u"tabanca"_s, r.hidden},
            {u"skod"_s, r.stockCode},
            {u"sad"_s, r.stockName},
            {u"ack"_s, r.note},
            {u"fiyat"_s, moneyParam(r.price)},
            {u"tutar"_s, moneyParam(r.amount)},
            {u"islem"_s, r.kind},
            {u"kno"_s, r.kno.bound()},
            {u"evr"_s, moneyParam(Money::fromInt(r.shiftNo))},
            {u"belge"_s, r.postingRef},
            {u"miktar"_s, moneyParam(r.quantity)},
            {u"cekno"_s, r.chequeNo},
            {u"ilkborclu"_s, r.firstDebtor},
            {u"banka"_s, r.bank},
            {u"odenecekyer"_s, r.payPlace},
            {u"aciklama"_s, r.chequeNote},
            {u"sube"_s, r.branch},
            {u"vadetrh"_s, dayParam(r.dueDate)},
            {u"nktislem"_s, r.paymentKind}};
}

// Opens the chosen pending shift inside the save's unit; its number, or why not, with *refused
// where the shifts' state refused it rather than a failure.
qint64 openPendingShift(const Database &firm, const Database &shared, const ShiftOpening &shift,
                        QString *error, bool *refused)
{
    const QDate latest
        = dateOf(firm.scalar(u"SELECT MAX(tarih) FROM ozet WHERE kno = ?"_s, {moneyParam(Money())}).value);
    if (latest.isValid() && shift.date < latest) {
        *error = pastDate;
        *refused = true;
        return 0;
    }
    qint64 number = 0;
    ShiftOpenStop stop = ShiftOpenStop::None;
    *error = openShiftUnit(firm, shared, shift, HeaderMark::Elsewhere, &number, totalsColumns({}), &stop);
    *refused = stop == ShiftOpenStop::AlreadyOpen || stop == ShiftOpenStop::DayTaken;
    return number;
}

// A line as the shift's postings read it once it is stored.
DetailRow detailRowOf(const ShiftDetailRow &r, ShiftDetailKind kind, int decimals)
{
    DetailRow d;
    d.kind = kind;
    d.payment = r.paymentKind.trimmed();
    d.code = r.code;
    d.name = r.name;
    d.stockCode = r.stockCode;
    d.stockName = r.stockName;
    d.voucher = r.voucher.isEmpty() ? u"0"_s : r.voucher;
    d.note = r.note;
    d.chequeNo = r.chequeNo;
    d.firstDebtor = r.firstDebtor;
    d.bank = r.bank;
    d.branch = r.branch;
    d.payPlace = r.payPlace;
    d.chequeNote = r.chequeNote;
    d.plate = r.plate;
    d.quantity = r.quantity.rounded(decimals);
    d.price = r.price;
    d.amount = r.amount;
    d.date = r.date;
    d.dueDate = r.dueDate;
    return d;
}

} // namespace

ShiftTotals sumShiftTotals(const Database &firm, qint64 shiftNo, QString *error)
{
    // One pass over the shift's rows, grouped by what sorts a row into the totals.
    QVariantList params {u"V"_s, u"GELİR"_s, u"MADENİ YAĞ"_s, u"MARKET"_s};
    params << moneyParam(Money::fromInt(shiftNo));
    const QString kinds = kindCondition(ShiftDetailKind::All, &params);
    const Rows rows = firm.rows(u"SELECT islem, CASE WHEN mkod = ? THEN 1 ELSE 0 END, "
                                "CASE WHEN cekno IN (?, ?, ?) THEN cekno ELSE '' END, %1 "
                                "FROM satdetay WHERE evr = ? AND %2 GROUP BY 1, 2, 3"_s.arg(
                                    firm.dialect().sumMoney(u"tutar"_s), kinds),
                                params);
    ShiftTotals t;
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return t;
    }
    for (const Row &r : rows) {
        const std::optional<ShiftDetailKind> kind = kindOfText(r.value(0).toString());
        const bool cardAccount = r.value(1).toInt() == 1;
        const QString mark = r.value(2).toString();
        const Money sum = ToMoney(r.value(3));
        t.all += sum;
        switch (kind.value_or(ShiftDetailKind::All)) {
        case ShiftDetailKind::CreditSale:
            t.creditSales += sum;
            if (mark == u"MADENİ YAĞ"_s)
                t.lubeOil += sum;
            if (mark == u"MARKET"_s)
                t.otherSales += sum;
            break;
        case ShiftDetailKind::Collection:
            if (!cardAccount)
                t.collections += sum;
            break;
        case ShiftDetailKind::CashPaidOut:
            t.cashPaidOut += sum;
            break;
        case ShiftDetailKind::IncomeExpense:
            (mark == u"GELİR"_s ? t.otherSales : t.expenses) += sum;
            break;
        case ShiftDetailKind::Staff:
            t.staff += sum;
            break;
        case ShiftDetailKind::LubeOilSale:
            t.lubeOil += sum;
            break;
        case ShiftDetailKind::OtherSale:
            t.otherSales += sum;
            break;
        case ShiftDetailKind::All:
            break;
        }
    }
    return t;
}

postings::PostingContext shiftDetailsContext(const Session &session)
{
    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.logPage = u"PETROL SATIŞLAR"_s;
    return context;
}

postings::PostingPlan shiftDetailsPlan()
{
    postings::PostingPlan plan;
    plan.writer = PostingWriter::ShiftDetails;
    plan.writesFirm = true;
    return plan;
}

QString writeShiftTotals(const Database &firm, qint64 shiftNo)
{
    QString e;
    const ShiftTotals totals = sumShiftTotals(firm, shiftNo, &e);
    if (!e.isEmpty())
        return e;
    QVariantMap columns = totalsColumns(totals);
    QStringList sets;
    QVariantList params;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        sets << it.key() + u" = ?"_s;
        params << it.value();
    }
    params << moneyParam(Money::fromInt(shiftNo)) << u"A"_s << u"K"_s;
    return firm
        .exec(u"UPDATE satana SET %1 WHERE evr = ? AND durum IN (?, ?)"_s.arg(sets.join(u", "_s)), params)
        .error;
}

ShiftDetailRow shiftDetailRow(const QStringList &typed, ShiftDetailKind kind, const ShiftOpening &shift,
                              const QDate &today)
{
    QStringList c = typed;
    while (c.size() < shiftGridColumnCount)
        c << QString();
    const KindGroup group = groupOf(kind);
    if (group == KindGroup::Sale) {
        c[11] = ToMoney(c[11]).rounded(2).toPlainString();
        c[14] = c[23].isEmpty() ? u"0"_s : c[23];
    }
    for (int col : {3, 14, 15, 16, 17, 18, 19})
        if (c[col].isEmpty())
            c[col] = u"0"_s;
    QDate due = dayOfCell(c[20]);
    if (!due.isValid())
        due = today;

    ShiftDetailRow r;
    r.date = shift.date;
    r.shiftName = shift.name;
    r.voucher = c[0];
    r.code = c[1];
    r.name = c[2];
    r.plate = c[3].left(15);
    r.hidden = c[4];
    r.stockCode = c[5];
    r.stockName = c[6];
    r.kind = kindText(kind);
    r.chequeNo = c[14];
    r.chequeNote = c[15];
    r.firstDebtor = c[16];
    r.bank = c[17];
    r.branch = c[18].left(30);
    r.payPlace = c[19].left(10);
    r.dueDate = due;
    r.paymentKind = c[3].left(20);
    switch (group) {
    case KindGroup::Sale:
        r.note = c[10];
        r.price = ToMoney(c[12]);
        r.amount = ToMoney(c[13]);
        r.quantity = ToMoney(c[11]);
        break;
    case KindGroup::Payment:
        r.note = c[4];
        r.amount = ToMoney(c[9]);
        break;
    case KindGroup::Ledger:
        r.note = c[3];
        r.amount = ToMoney(c[8]);
        break;
    }
    return r;
}

postings::PostingOutcome SaveShiftDetails(const Session &session, ShiftScreen &s, const ShiftSaveHooks &hooks)
{
    using postings::PostingOutcome;
    ShiftScreenState &st = s.state;
    if ((!st.newEntryMode && !st.editMode) || s.rows.isEmpty() || st.currentKind == ShiftDetailKind::All
        || FirmWriteLock(session))
        return PostingOutcome::refused(0);
    if (ClosedPeriodLock(session, s.header.date)) {
        say(closedPeriodMessage(), Icon::Critical, warningTitle);
        return PostingOutcome::refused(0, closedPeriodMessage());
    }
    QString readError;
    if (const std::optional<LineRefusal> refusal = checkLines(session, s, &readError)) {
        if (!refusal->message.isEmpty())
            say(refusal->message, Icon::Critical, refusal->title);
        s.currentRow = refusal->line;
        s.focus = ShiftFocus::Grid;
        if (refusal->clearAccount) {
            s.rows[refusal->line][1].clear();
            s.rows[refusal->line][2].clear();
        }
        return PostingOutcome::refused(int(ShiftFocus::Grid), refusal->message);
    }
    if (!readError.isEmpty()) {
        say(saveFailed, Icon::Critical, warningTitle);
        return PostingOutcome::failed(readError);
    }

    const postings::PostingContext context = shiftDetailsContext(session);
    const postings::PostingPlan plan = shiftDetailsPlan();
    const ShiftOpening shift = s.header;
    const QDate savedOn = today();
    const QList<QStringList> lines = s.rows;
    const ShiftDetailKind kind = st.currentKind;
    const bool editing = st.editMode;
    const qint64 editedKno = st.editedRowKno;
    const bool opening = st.pendingShiftOpen;
    const qint64 closedNo = st.selectedShiftNo;
    const bool intoClosed = closedNo > 0 && !opening;
    const CloseContext closing = CloseContext::of(session, closedNo, shift.name, shift.date);
    auto noCard = std::make_shared<QStringList>();

    const PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &, const Database &firm, const Database &shared) -> postings::DraftOrStop {
            noCard->clear();
            // The header row counts as well, so each save leaves one number unused.
            const DrawnNumbers drawn
                = drawNumbers(firm, {{u"satdkno"_s, int(lines.size()) + 1}}, stationCounters());
            if (!drawn.ok())
                return PostingOutcome::failed(drawn.error);
            const qint64 base = drawn.values.first() - (lines.size() + 1);
            QString error;
            qint64 shiftNo = newestOpenShift(firm, &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            if (closedNo > 0)
                shiftNo = closedNo;
            if (intoClosed) {
                // Closed exactly while its summary row exists: re-opened meanwhile, it takes no lines.
                const bool summarised = shiftHasSummary(firm, closedNo, &error);
                if (!error.isEmpty())
                    return PostingOutcome::failed(error);
                if (!summarised)
                    return PostingOutcome::refused(0, closedShift, Icon::Critical, warningTitle);
            }
            if (editing) {
                QVariantList params {PostingNo(editedKno).bound()};
                const QString kinds = kindCondition(ShiftDetailKind::All, &params);
                const Rows old = firm.rows(
                    u"SELECT evr, id, belge FROM satdetay WHERE kno = ? AND %1"_s.arg(kinds), params);
                if (!old.ok())
                    return PostingOutcome::failed(old.error);
                if (!old.isEmpty()) {
                    shiftNo = ToMoney(old.first().value(0)).wholePart();
                    // The corrected line's postings go back with it, in this unit.
                    if (intoClosed)
                        if (QString e
                            = reverseStoredShiftRow(closing, firm, shared, shiftNo, old.first().value(1),
                                                    old.first().value(2).toString());
                            !e.isEmpty())
                            return PostingOutcome::failed(e);
                    if (QString e
                        = firm.exec(u"DELETE FROM satdetay WHERE kno = ? AND %1"_s.arg(kinds), params).error;
                        !e.isEmpty())
                        return PostingOutcome::failed(e);
                }
            }
            if (opening) {
                bool refused = false;
                shiftNo = openPendingShift(firm, shared, shift, &error, &refused);
                if (refused)
                    return PostingOutcome::refused(0, error, Icon::Warning, u"UYARI"_s);
                if (!error.isEmpty())
                    return PostingOutcome::failed(error);
            }
            // Lines under a number no shift carries would be lost to every shift.
            if (shiftNo <= 0)
                return PostingOutcome::refused(0, noOpenShift, Icon::Critical, warningTitle);

            postings::PostingDraft draft;
            draft.date = shift.date;
            QList<ShiftDetailRow> rows;
            for (int i = 0; i < lines.size(); ++i) {
                ShiftDetailRow row = shiftDetailRow(lines[i], kind, shift, savedOn);
                row.kno = PostingNo(base + i + 1);
                row.shiftNo = shiftNo;
                rows << row;
            }
            if (intoClosed) {
                // Every line takes its numbers, a skipped one too.
                QList<DetailRow> posted;
                for (const ShiftDetailRow &row : rows)
                    posted << detailRowOf(row, kind, closing.decimals);
                const QList<ShiftRowPostingRef> refs
                    = postLateShiftRows(closing, posted, firm, shared, draft, noCard.get(), &error);
                if (!error.isEmpty())
                    return PostingOutcome::refused(0, error, Icon::Critical, warningTitle);
                for (int i = 0; i < rows.size() && i < refs.size(); ++i)
                    rows[i].postingRef = refs[i].text();
            }
            auto written = std::make_shared<int>(0);
            for (const ShiftDetailRow &row : rows) {
                if (row.code.isEmpty() || row.name.isEmpty())
                    continue;
                draft.otherWrites << postings::OtherWrite {
                    true, [row, written, &hooks](const Database &db) {
                        if (QString e = db.insertRow(u"satdetay"_s, rowColumns(row)).error; !e.isEmpty())
                            return e;
                        ++*written;
                        return hooks.afterRow ? hooks.afterRow(*written) : QString();
                    }};
                postings::LogLine log;
                log.text = u"%1 %2 %3/%4"_s.arg(row.date.toString(dayFormat), row.code, row.kind,
                                                QString::number(shiftNo));
                log.account = row.code;
                log.amount = row.amount;
                log.number = row.kno;
                draft.rowLogs << log;
            }
            draft.otherWrites << postings::OtherWrite {
                true, [shiftNo](const Database &db) { return writeShiftTotals(db, shiftNo); }};
            if (intoClosed)
                draft.otherWrites << postings::OtherWrite {
                    true, [&session, shared, shiftNo](const Database &db) {
                        return restateShiftSummary(session, db, shared, shiftNo);
                    }};
            return draft;
        });

    if (outcome.kind == PostingOutcome::Kind::Refused) {
        say(outcome.message, outcome.icon, outcome.title);
        return outcome;
    }
    if (!outcome.booked()) {
        say(saveFailed, Icon::Critical, warningTitle);
        return outcome;
    }
    for (const QString &name : *noCard)
        say(name + u" hesabına kayıt işlenemedi! Kaydı cari işlemlerden işleyiniz."_s, Icon::None, QString());
    st.newEntryMode = false;
    st.editMode = false;
    st.pendingShiftOpen = false;
    s.banner = ShiftBanner::Hidden;
    if (opening)
        st.openShiftCopy = readOpenShiftCopy(session.firmConnection);
    const LoadedShiftRows loaded = LoadShiftRows(session.firmConnection, s.header.date, s.header.name,
                                                 st.currentKind, session.amountDecimals);
    s.rows = loaded.rows;
    s.total = loaded.total;
    st.rowsLoaded = !s.rows.isEmpty();
    return outcome;
}

} // namespace zepo::fuel
