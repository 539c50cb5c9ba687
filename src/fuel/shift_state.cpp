#include "fuel/shift_state.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/services.h"
#include "fuel/station_cards.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString shiftTaken = u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s;
const QString alreadyOpen = u"AÇIK VARDİYA VAR ! ÖNCE AÇIK VARDİYA KAPATILMALIDIR."_s;
const QString warningTitle = u"UYARI"_s;

// A shift's sales header is open or closed; a work order's has no state.
const QString shiftSalesRows = u"durum IN ('A', 'K')"_s;

Rows shiftsOfDay(const Database &firm, const QString &name, const QDate &date)
{
    QVariantList params {name};
    params << dayRange(date).params();
    return firm.rows(u"SELECT evr FROM satana WHERE %1 AND vardiye = ? AND %2"_s.arg(
                         shiftSalesRows, DayRange::condition(u"tarih"_s)),
                     params);
}

// The day of the latest shift summary; invalid when there is none.
QDate latestSummaryDay(const Database &firm)
{
    return dateOf(firm.scalar(u"SELECT MAX(tarih) FROM ozet WHERE kno = ?"_s, {moneyParam(Money())}).value);
}

// A shift's meter header as opened: its total follows the readings.
QVariantMap meterHeader(const QString &name, const QString &supervisor, qint64 number, const QDate &date,
                        const QString &mark)
{
    return {{u"vardiye"_s, name},
            {u"sorumlu"_s, supervisor},
            {u"kno"_s, moneyParam(Money())},
            {u"evr"_s, moneyParam(Money::fromInt(number))},
            {u"belge"_s, u"0"_s},
            {u"tarih"_s, dayParam(date)},
            {u"tutar"_s, moneyParam(Money())},
            {u"durum"_s, mark}};
}

} // namespace

ShiftState readShiftState(const Database &firm)
{
    ShiftState state;
    const Rows rows = firm.rows(u"SELECT svdurum, avkno, avad, avpkod, avpad, avtarih FROM pkno"_s);
    if (rows.isEmpty())
        return state;
    const Row &r = rows.first();
    state.open = r.value(0).toString() == u"A"_s;
    state.number = ToMoney(r.value(1)).wholePart();
    state.name = r.value(2).toString();
    state.supervisorCode = r.value(3).toString();
    state.supervisorName = r.value(4).toString();
    state.date = dateOf(r.value(5));
    return state;
}

QDate ProposeShiftDate(const Database &firm, const QDate &current, int lengthHours)
{
    const QDate latest
        = dateOf(firm.scalar(u"SELECT MAX(tarih) FROM satana WHERE %1"_s.arg(shiftSalesRows)).value);
    if (!latest.isValid())
        return current;
    const qint64 count = ToMoney(firm.scalar(u"SELECT COUNT(*) FROM satana WHERE %1 AND %2"_s.arg(
                                                 shiftSalesRows, DayRange::condition(u"tarih"_s)),
                                             dayRange(latest).params())
                                     .value)
                             .wholePart();
    switch (lengthHours) {
    case 8:
        return count < 3 ? latest : latest.addDays(1);
    case 12:
        return count == 1 ? latest : latest.addDays(1);
    case 24:
        return latest.addDays(1);
    default:
        return current;
    }
}

QList<ShiftOpening> shiftChoices(const Database &firm)
{
    QList<ShiftOpening> out;
    for (const Row &r : firm.rows(u"SELECT ad, pkod, pad FROM vardiye ORDER BY kno"_s))
        out << ShiftOpening {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), {}};
    return out;
}

OpenResult OpenShift(const Session &session, const ShiftOpening &shift, bool fromList)
{
    OpenResult result;
    if (FirmWriteLock(session) || shift.name.trimmed().isEmpty() || !shift.date.isValid())
        return result;
    const Database &firm = session.firmConnection;
    if (!shiftsOfDay(firm, shift.name, shift.date).isEmpty()) {
        say(shiftTaken);
        return result;
    }
    if (const QDate last = latestSummaryDay(firm); last.isValid() && shift.date < last) {
        say(u"GEÇMİŞ TARİHE VARDİYE AÇILAMAZ"_s, Icon::Warning, warningTitle);
        return result;
    }
    if (fromList && !askYes(u"TARİH KONTROLÜ YAPTINIZ MI?"_s, Answer::No, Icon::Warning, warningTitle)) {
        result.outcome = OpenOutcome::Declined;
        result.dateQuestionDeclined = true;
        return result;
    }
    if (!askYes(u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, warningTitle)) {
        result.outcome = OpenOutcome::Declined;
        return result;
    }
    return openShiftNow(session, shift, HeaderMark::MeterScreen);
}

QString openShiftUnit(const Database &firmDb, const Database &sharedDb, const ShiftOpening &shift,
                      HeaderMark mark, qint64 *opened, const QVariantMap &salesColumns, ShiftOpenStop *stop)
{
    qint64 drawnNumber = 0;
    ShiftOpenStop stopped = ShiftOpenStop::None;
    const QString error = postAcross(firmDb, sharedDb, [&](const Database &firm, const Database &shared) {
        // Taking the state row first holds it until the commit: a second station opening at
        // the same moment waits here and then finds the shift open.
        const ExecResult taken = firm.exec(
            u"UPDATE pkno SET svdurum = ?, avad = ?, avpkod = ?, avpad = ?, avtarih = ? "
            "WHERE svdurum IS NULL OR svdurum <> ?"_s,
            {u"A"_s, shift.name, shift.supervisorCode, shift.supervisorName, dayParam(shift.date), u"A"_s});
        if (!taken.ok)
            return taken.error;
        if (taken.rowsAffected != 1) {
            if (firm.rows(u"SELECT svdurum FROM pkno"_s).isEmpty())
                return noCountersRowText(u"pkno"_s);
            stopped = ShiftOpenStop::AlreadyOpen;
            return alreadyOpen;
        }
        const Rows sameDay = shiftsOfDay(firm, shift.name, shift.date);
        if (!sameDay.ok())
            return sameDay.error;
        if (!sameDay.isEmpty()) {
            stopped = ShiftOpenStop::DayTaken;
            return shiftTaken;
        }
        const DrawnNumbers drawn = drawNumbers(shared, {{u"satakno"_s, 1}}, stationCounters());
        if (!drawn.ok())
            return drawn.error;
        drawnNumber = drawn.values.first();
        const QVariant number = moneyParam(Money::fromInt(drawnNumber));
        if (QString e = keepTypedNumbers(firm, {{u"satakno"_s, number}}, stationCounters()).error;
            !e.isEmpty())
            return e;
        if (QString e = keepShiftInWork(firm, {{u"avkno"_s, number}}).error; !e.isEmpty())
            return e;
        const ExecResult header
            = firm.insertRow(u"totana"_s,
                             meterHeader(shift.name, shift.supervisorName, drawnNumber, shift.date,
                                         mark == HeaderMark::MeterScreen ? u"A"_s : u"0"_s));
        if (!header.ok)
            return header.error;
        QVariantMap sales {{u"vardiye"_s, shift.name},
                           {u"tarih"_s, dayParam(shift.date)},
                           {u"pkod"_s, shift.supervisorCode},
                           {u"pad"_s, shift.supervisorName},
                           {u"durum"_s, u"A"_s},
                           {u"evr"_s, number},
                           {u"belge"_s, u"0"_s}};
        sales.insert(salesColumns);
        return firm.insertRow(u"satana"_s, sales).error;
    });
    if (opened)
        *opened = error.isEmpty() ? drawnNumber : 0;
    if (stop)
        *stop = !error.isEmpty() && stopped == ShiftOpenStop::None ? ShiftOpenStop::Failed : stopped;
    return error;
}

OpenResult openShiftNow(const Session &session, const ShiftOpening &shift, HeaderMark mark)
{
    OpenResult result;
    ShiftOpenStop stop = ShiftOpenStop::None;
    const QString error = openShiftUnit(session.firmConnection, session.sharedConnection, shift, mark,
                                        &result.number, {}, &stop);
    if (error.isEmpty()) {
        result.outcome = OpenOutcome::Opened;
        return result;
    }
    if (stop == ShiftOpenStop::DayTaken) {
        say(shiftTaken);
        return result;
    }
    if (stop == ShiftOpenStop::AlreadyOpen) {
        say(alreadyOpen, Icon::Warning, warningTitle);
        return result;
    }
    say(error, Icon::Critical, warningTitle);
    result.outcome = OpenOutcome::Failed;
    return result;
}

ShiftState continueOpenShift(const Session &session, QString *error)
{
    const Database &firm = session.firmConnection;
    ShiftState state;
    const QString failed = transact(firm, [&]() -> QString {
        // Drawn by nothing: holds the state row so two stations add one header between them.
        const DrawnNumbers held = drawNumbers(firm, {{u"avkno"_s, 0}}, stationCounters());
        if (!held.ok())
            return held.error;
        state = readShiftState(firm);
        if (!state.open)
            return QString();
        const Scalar headers = firm.scalar(u"SELECT COUNT(*) FROM totana WHERE evr = ?"_s,
                                           {moneyParam(Money::fromInt(state.number))});
        if (!headers.ok())
            return headers.error;
        if (ToMoney(headers.value).wholePart() > 0)
            return QString();
        return firm
            .insertRow(u"totana"_s,
                       meterHeader(state.name, state.supervisorName, state.number, state.date, u"0"_s))
            .error;
    });
    if (error)
        *error = failed;
    if (!failed.isEmpty())
        return {};
    return state;
}

bool confirmForwardDate(const QDate &date)
{
    if (!date.isValid() || date <= today())
        return true;
    return askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                  Icon::Warning, warningTitle);
}

} // namespace zepo::fuel
