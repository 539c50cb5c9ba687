#include "fuel/shift_cash_desk.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/user_log.h"
#include "fuel/shift_state.h"

using namespace Qt::Literals::StringLiterals;

namespace zepo::fuel {

namespace {

const QString logPage = u"PETROL KASA"_s;
// A delivery's cash row begins with its shift's name; nothing else under its number is touched.
QString cashTextOf(const QString &shift)
{
    return shift + u" /"_s;
}
QString dayText(const QDate &date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

// The shift's summary row follows a delivery by `delta`; `resplit` shares the new difference
// out again among its staff when it was shared before.
QString adjustSummary(const Database &firm, qint64 shift, Money delta, bool resplit)
{
    if (shift <= 0 || delta.isZero())
        return {};
    const QVariantList key {moneyParam(Money::fromInt(shift)), moneyParam(Money())};
    const Rows rows
        = firm.rows(u"SELECT kop, tp3, tfark, persy, pfark FROM ozet WHERE evr = ? AND kno = ?"_s, key);
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows) {
        const Money difference = ToMoney(r.value(2)) + delta;
        Money perHead = ToMoney(r.value(4));
        if (resplit && !perHead.isZero())
            perHead = difference / ToMoney(r.value(3));
        QVariantList params {moneyParam(ToMoney(r.value(0)) + delta), moneyParam(ToMoney(r.value(1)) + delta),
                             moneyParam(difference), moneyParam(perHead)};
        params << key;
        if (QString e
            = firm.exec(u"UPDATE ozet SET kop = ?, tp3 = ?, tfark = ?, pfark = ? WHERE evr = ? AND kno = ?"_s,
                        params)
                  .error;
            !e.isEmpty())
            return e;
    }
    return {};
}

struct SavedDelivery
{
    bool found = false;
    QString shift;
    qint64 moneyRow = 0;
    Money amount;
    QString error;
};

// Removes delivery `kno` and its cash row inside the caller's unit.
SavedDelivery takeBack(const Database &firm, const Database &shared, int amountDecimals, qint64 kno)
{
    SavedDelivery out;
    const QVariantList key {moneyParam(Money::fromInt(kno)), u"-"_s};
    const Rows rows
        = firm.rows(u"SELECT vardiye, evr, tutar FROM pkasa WHERE kno = ? AND vardiye <> ?"_s, key);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    if (rows.isEmpty())
        return out;
    out.found = true;
    out.shift = rows.first().value(0).toString();
    out.moneyRow = PostingNo::of(rows.first().value(1)).value();
    out.amount = ToMoney(rows.first().value(2));
    if (QString e = firm.exec(u"DELETE FROM pkasa WHERE kno = ? AND vardiye <> ?"_s, key).error;
        !e.isEmpty()) {
        out.error = e;
        return out;
    }
    out.error
        = postings::CashBook(shared, amountDecimals).remove(PostingNo(out.moneyRow), cashTextOf(out.shift));
    return out;
}

} // namespace

DeliveryListing ListShiftCashDeliveries(const Database &firm, const QString &name, const QDate &date)
{
    DeliveryListing out;
    QVariantList params {name};
    params << dayRange(date).params();
    const Rows rows
        = firm.rows(u"SELECT saat, fis, ack, tutar, kno, pkod, pad FROM pkasa WHERE vardiye = ? AND %1 "
                    "ORDER BY kno"_s.arg(DayRange::condition(u"tarih"_s)),
                    params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        ListedDelivery d {dateTimeOf(r.value(0)).toString(u"HH:mm"_s),
                          r.value(1).toString(),
                          r.value(2).toString(),
                          ToMoney(r.value(3)),
                          ToMoney(r.value(4)).wholePart(),
                          r.value(5).toString(),
                          r.value(6).toString()};
        out.total += d.amount;
        out.rows << d;
    }
    return out;
}

std::optional<CashDeskShift> cashDeskShift(const Database &firm, const QString &name, const QDate &date)
{
    const Rows card = firm.rows(u"SELECT pkod, pad FROM vardiye WHERE ad = ?"_s, {name});
    if (!card.ok() || card.isEmpty())
        return std::nullopt;
    CashDeskShift shift {name, card.first().value(0).toString(), card.first().value(1).toString(), date, 0};
    QVariantList params {name};
    params << dayRange(date).params();
    const Scalar number
        = firm.scalar(u"SELECT MIN(evr) FROM satana WHERE durum IN ('A', 'K') AND vardiye = ? AND %1"_s.arg(
                          DayRange::condition(u"tarih"_s)),
                      params);
    shift.number = PostingNo::of(number.value).value();
    return shift;
}

bool shiftHasSummary(const Database &firm, const QString &name, const QDate &date)
{
    QVariantList params {name, moneyParam(Money())};
    params << dayRange(date).params();
    const Scalar n = firm.scalar(u"SELECT COUNT(*) FROM ozet WHERE vardiye = ? AND kno = ? AND %1"_s.arg(
                                     DayRange::condition(u"tarih"_s)),
                                 params);
    // An unreadable summary counts as present: nothing is changed on a shift that may be closed.
    return !n.ok() || ToMoney(n.value).wholePart() > 0;
}

bool CanCorrectShiftCashDelivery(const Session &session, const CashDeskShift &shift)
{
    if (FirmWriteLock(session) || shift.name.isEmpty()
        || shiftHasSummary(session.firmConnection, shift.name, shift.date))
        return false;
    if (session.rightShiftClose == 1)
        return true;
    const ShiftState state = readShiftState(session.firmConnection);
    return !state.open && state.date == shift.date && state.name == shift.name;
}

postings::PostingOutcome SaveShiftCashDelivery(const Session &session, const CashDelivery &d,
                                               const QDateTime &now)
{
    using postings::PostingOutcome;
    if (FirmWriteLock(session) || d.rows.isEmpty())
        return PostingOutcome::refused(CashDeskNoFocus);
    if (d.shift.name.trimmed().isEmpty())
        return PostingOutcome::refused(CashDeskShiftList);

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.logPage = logPage;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::ShiftCashDeliveries;
    plan.size.rows = int(d.rows.size());
    plan.writesFirm = true;

    return postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            if (d.corrected > 0) {
                const SavedDelivery old = takeBack(firm, shared, session.amountDecimals, d.corrected);
                if (!old.error.isEmpty())
                    return PostingOutcome::failed(old.error);
                if (!old.found)
                    return PostingOutcome::refused(CashDeskNoFocus, u"Düzeltilen kayıt bulunamadı!"_s,
                                                   Icon::Warning, u"UYARI"_s);
                if (QString e = adjustSummary(firm, d.shift.number, -old.amount, true); !e.isEmpty())
                    return PostingOutcome::failed(e);
            }
            postings::PostingDraft draft;
            draft.date = d.shift.date;
            qint64 n = drawn.before.value(u"mhkno"_s);
            Money saved;
            for (const CashDeliveryLine &line : d.rows) {
                const Money amount = ToMoney(line.amount);
                // A row of 0 or less is no delivery: it is neither saved nor summed up.
                if (amount <= Money())
                    continue;
                saved += amount;
                const QString slip = line.slip.isEmpty() ? u"0"_s : line.slip;
                const QString text = line.text.isEmpty() ? u"0"_s : line.text;
                const QVariantMap row {{u"saat"_s, now},
                                       {u"tarih"_s, dayParam(d.shift.date)},
                                       {u"pkod"_s, d.shift.staffCode},
                                       {u"fis"_s, slip},
                                       {u"vardiye"_s, d.shift.name},
                                       {u"pad"_s, d.shift.staffName},
                                       {u"ack"_s, text},
                                       {u"tutar"_s, moneyParam(amount)},
                                       {u"kno"_s, moneyParam(Money::fromInt(n + 1))},
                                       {u"evr"_s, moneyParam(Money::fromInt(n + 2))},
                                       {u"belge"_s, QString::number(d.shift.number)}};
                draft.otherWrites.append(
                    {true, [row](const Database &db) { return db.insertRow(u"pkasa"_s, row).error; }});
                postings::CashRow cash;
                cash.book = u"kasa"_s;
                cash.amount = amount;
                cash.sideTexts = std::pair {u"0"_s, u"0"_s};
                cash.balanceText = u"0"_s;
                cash.slipNumber = slip;
                cash.text = cashTextOf(d.shift.name) + text;
                cash.operation = u"Vardiya Tahsilat"_s;
                cash.branch = session.firmBranch;
                cash.date = d.shift.date;
                cash.time = now;
                cash.moneyRow = PostingNo(n + 2);
                cash.staffPosting = PostingNo(d.shift.number);
                cash.accountCode = cash.accountTitle = u"-"_s;
                cash.source = u"PETROL"_s;
                draft.cash.append(cash);
                draft.rowLogs.append({dayText(d.shift.date) + u" Vardiyası kasa ödemesi"_s, d.shift.name,
                                      Money(), d.corrected > 0 ? u"DÜZELT"_s : u"YENİ KAYIT"_s, PostingNo()});
                n += 2;
            }
            draft.otherWrites.append({true, [&d, saved](const Database &db) {
                                          // A correction leaves the shared-out difference matching the
                                          // corrected one.
                                          return adjustSummary(db, d.shift.number, saved, d.corrected > 0);
                                      }});
            return draft;
        });
}

CashDeskOpened OpenFuelShift(const Session &session, const CashDeskShift &shift, bool fromList)
{
    CashDeskOpened out;
    if (FirmWriteLock(session) || shift.name.trimmed().isEmpty() || !shift.date.isValid())
        return out;
    const Database &firm = session.firmConnection;
    if (const std::optional<CashDeskShift> known = cashDeskShift(firm, shift.name, shift.date);
        known && known->number > 0) {
        if (fromList && session.rightShiftClose != 1) {
            say(u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s);
            return out;
        }
        out.outcome = CashDeskOpening::Taken;
        out.number = known->number;
        return out;
    }
    QVariantList none {moneyParam(Money())};
    const QDate lastSummary = dateOf(firm.scalar(u"SELECT MAX(tarih) FROM ozet WHERE kno = ?"_s, none).value);
    if (lastSummary.isValid() && shift.date < lastSummary) {
        say(u"GEÇMİŞ TARİHE VARDİYE AÇILAMAZ"_s, Icon::Warning, u"UYARI"_s);
        return out;
    }
    if (!askYes(u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s)) {
        out.outcome = CashDeskOpening::Declined;
        return out;
    }
    QVariantMap zeroTotals;
    for (const QString &c : {u"vstutar"_s, u"vgtutar"_s, u"nvtutar"_s, u"mtutar"_s, u"ptutar"_s,
                             u"mystutar"_s, u"dstutar"_s, u"toptut"_s})
        zeroTotals.insert(c, moneyParam(Money()));
    const QString error = openShiftUnit(firm, session.sharedConnection,
                                        {shift.name, shift.staffCode, shift.staffName, shift.date},
                                        HeaderMark::Elsewhere, &out.number, zeroTotals);
    if (!error.isEmpty()) {
        say(error, Icon::Warning, u"UYARI"_s);
        out.outcome = CashDeskOpening::Failed;
        return out;
    }
    out.outcome = CashDeskOpening::Opened;
    return out;
}

bool DeleteShiftCashDelivery(const Session &session, const CashDeskShift &shift, qint64 kno)
{
    if (FirmWriteLock(session) || kno <= 0)
        return false;
    const Database &firmDb = session.firmConnection;
    if (session.rightDelete != 1) {
        const ShiftState state = readShiftState(firmDb);
        if (!state.open || state.date != shift.date || state.name != shift.name)
            return false;
    }
    if (shiftHasSummary(firmDb, shift.name, shift.date))
        return false;
    if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return false;
    bool found = false;
    const QString error = postAcross(
        firmDb, session.sharedConnection, [&](const Database &firm, const Database &shared) -> QString {
            // Again inside the unit: a shift summed up meanwhile keeps its deliveries.
            if (shiftHasSummary(firm, shift.name, shift.date))
                return {};
            const SavedDelivery old = takeBack(firm, shared, session.amountDecimals, kno);
            found = old.found;
            return old.error;
        });
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return false;
    }
    if (!found)
        return false;
    writeUserLog(firmDb, session.currentUserCode, logPage,
                 dayText(shift.date) + u" Vardiyası Kasa Ödemesi Silindi"_s, u"SİL"_s, moneyParam(Money()),
                 shift.name, QVariant::fromValue(Money()));
    return true;
}

} // namespace zepo::fuel
