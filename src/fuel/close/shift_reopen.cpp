#include "fuel/close/shift_reopen.h"

#include "core/backup/backups.h"
#include "core/backup_file.h"
#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/schema/creation.h"
#include "core/services.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "fuel/close/shift_stamps.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/shift_state.h"
#include "fuel/station_cards.h"
#include "postings/cash_book.h"

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

const QString anotherOpen = u"VARDİYE AÇIK !"_s;
const QString stopped = u"\x01"_s; // refused inside the unit, already said

using F = AccountFigure;

// The gates both commands share; the questions asked `question` three times, No by default.
bool mayUndo(const Session &session, const ComputedShiftAccount &account, const QString &question)
{
    if (FirmWriteLock(session) || session.rightShiftClose != 1 || account.meterNumber == 0)
        return false;
    if (ClosedPeriodLock(session, account.date)) {
        say(closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(question, Answer::No, Icon::Warning, u"UYARI"_s))
            return false;
    return true;
}

// Another shift open at the station: re-opening this one would leave two, and the state row,
// which names one, would lose the other.
bool otherShiftOpen(const ShiftState &state, qint64 number)
{
    return state.open && state.number != number;
}

void notifyAfter(const Session &session, const ComputedShiftAccount &account, const ShiftUndoHooks &hooks,
                 bool reopened)
{
    if (session.smsOnShiftCancel == 0)
        return;
    const QString notice = shiftUndoNotice(session.firmCode, account, session.currentUserCode,
                                           session.amountDecimals, reopened);
    if (hooks.notify)
        hooks.notify(notice);
    else
        SendScenarioSms(session, u"Vardiya İptali-Geri Dön Uyarısı"_s, notice);
}

// After the commit: the notice, the log row, the balances summed again and the message.
void finish(const Session &session, const ComputedShiftAccount &account, const ShiftUndoHooks &hooks,
            bool reopened)
{
    notifyAfter(session, account, hooks, reopened);
    const qint64 number = account.meterNumber;
    WriteUserLog(session, u"PETROL HESAP"_s,
                 account.date.toString(u"dd.MM.yyyy"_s)
                     + (reopened ? u"  VARDİYAYA GERİ DÖN /ID:"_s : u"  VARDİYAYA İPTAL /ID:"_s)
                     + stampText(number),
                 reopened ? u"DÜZELTME"_s : u"SİL"_s, moneyParam(Money::fromInt(number)), account.name,
                 moneyParam(account.account[F::kop]));
    RecalcAllBalances(session);
    say(reopened ? u"Vardiyaya Geri Dönülmüştür."_s : u"Vardiya İptal Edildi. Program Kapanacaktır!"_s,
        Icon::None, QString());
}

// Inside the unit: the state row held to the commit, then what the close wrote taken back.
QString takeBackClose(const Database &firm, const Database &shared, const ComputedShiftAccount &account,
                      int decimals, const std::function<bool(const ShiftState &)> &stop = {})
{
    const DrawnNumbers held = drawNumbers(firm, {{u"avkno"_s, 0}}, stationCounters());
    if (!held.ok())
        return held.error;
    if (stop && stop(readShiftState(firm)))
        return anotherOpen;
    QString e;
    const ShiftStamp stamp {account.meterNumber, account.name,
                            shiftPostingRefs(firm, account.meterNumber, &e)};
    return e.isEmpty() ? removeShiftPostings(firm, shared, stamp, decimals) : e;
}

QString step(const ShiftUndoHooks &hooks, const QString &name)
{
    return hooks.beforeStep ? hooks.beforeStep(name) : QString();
}

} // namespace

QString shiftUndoNotice(const QString &firmCode, const ComputedShiftAccount &a, const QString &userCode,
                        int decimals, bool reopened)
{
    const Money sales = a.account[F::ast] + a.account[F::myst] + a.account[F::mst];
    return u"%1 VRD %2-%3 Satış+Gelir:%4 Tahsilat:%5 Veresiye:%6 Pos:%7 Cari Ödeme:%8 Kasaya Ödenen:%9%10%11"_s
        .arg(firmCode, a.date.toString(u"dd.MM.yyyy"_s), a.name, sales.format(decimals),
             a.account[F::vgp].format(decimals), a.account[F::tv].format(decimals),
             a.account[F::kkst].format(decimals), a.account[F::nvo].format(decimals),
             a.account[F::kop].format(decimals))
        .arg(reopened ? u" Vardiyaya Geri Dönüldü! Kd:"_s : u" Vardiya Silindi! Kd:"_s, userCode);
}

bool ReopenShift(const Session &session, const ComputedShiftAccount &account, const ShiftUndoHooks &hooks)
{
    if (FirmWriteLock(session) || session.rightShiftClose != 1 || account.meterNumber == 0)
        return false;
    if (otherShiftOpen(readShiftState(session.firmConnection), account.meterNumber)) {
        say(anotherOpen, Icon::None, u"MESAJ"_s);
        return false;
    }
    if (!mayUndo(session, account, u"Bu Vardiyaya Geri Dönülecektir! Onaylıyor Musunuz?"_s))
        return false;

    // A copy of the firm as it was, before anything of the shift changes.
    if (!isValidFirmCode(session.firmCode)) {
        say(invalidFirmCodeMessage(session.firmCode), Icon::Critical, u"Uyarı"_s);
        return false;
    }
    const QString folder
        = session.backupFolder.trimmed().isEmpty() ? fallbackBackupFolder() : session.backupFolder;
    QString backupError;
    if (backupFirmDatabase(session.firmConnection, session.firmCode, folder, now(), &backupError).isEmpty()) {
        say(u"Yedekleme Yapılamadı! Vardiyaya Geri Dönülmedi.\n"_s + backupError, Icon::Critical, u"Uyarı"_s);
        return false;
    }

    const qint64 number = account.meterNumber;
    const QVariant bound = moneyParam(Money::fromInt(number));
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection,
        [&](const Database &firm, const Database &shared) -> QString {
            if (QString e
                = takeBackClose(firm, shared, account, session.amountDecimals,
                                [&](const ShiftState &state) { return otherShiftOpen(state, number); });
                !e.isEmpty())
                return e;
            if (QString e = step(hooks, u"states"_s); !e.isEmpty())
                return e;
            for (const QString &sql : {u"UPDATE satana SET durum = ? WHERE evr = ? AND durum IN ('A', 'K')"_s,
                                       u"UPDATE totana SET durum = ? WHERE evr = ?"_s,
                                       u"UPDATE totdetay SET durum = ? WHERE evr = ?"_s})
                if (QString e = firm.exec(sql, {u"A"_s, bound}).error; !e.isEmpty())
                    return e;
            return keepShiftInWork(firm,
                                   {{u"svdurum"_s, u"A"_s},
                                    {u"avad"_s, account.name},
                                    {u"avtarih"_s, dayParam(account.date)},
                                    {u"avkno"_s, bound}})
                .error;
        });
    if (error == anotherOpen) {
        say(anotherOpen, Icon::None, u"MESAJ"_s);
        return false;
    }
    if (!error.isEmpty()) {
        say(u"Vardiyaya Geri Dönülemedi! Kayıtlar Değiştirilmedi.\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    finish(session, account, hooks, true);
    return true;
}

bool CancelShift(const Session &session, const ComputedShiftAccount &account, const ShiftUndoHooks &hooks)
{
    if (!mayUndo(session, account, u"Bu Vardiyanın Tüm Kayıtları İptal Edilecektir! Onaylıyor Musunuz?"_s))
        return false;
    const qint64 number = account.meterNumber;
    const QVariant bound = moneyParam(Money::fromInt(number));
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection,
        [&](const Database &firm, const Database &shared) -> QString {
            if (QString e = takeBackClose(firm, shared, account, session.amountDecimals); !e.isEmpty())
                return e;

            // The attendants' deliveries with their own cash rows.
            if (QString e = step(hooks, u"deliveries"_s); !e.isEmpty())
                return e;
            const QVariantList delivery {stampText(number), account.name};
            const Rows deliveries
                = firm.rows(u"SELECT DISTINCT evr FROM pkasa WHERE belge = ? AND vardiye = ?"_s, delivery);
            if (!deliveries.ok())
                return deliveries.error;
            postings::CashBook cash(shared, session.amountDecimals);
            for (const Row &r : deliveries)
                if (QString e = cash.remove(PostingNo::of(r.value(0)), account.name + u" /"_s); !e.isEmpty())
                    return e;
            if (QString e = firm.exec(u"DELETE FROM pkasa WHERE belge = ? AND vardiye = ?"_s, delivery).error;
                !e.isEmpty())
                return e;

            // Each nozzle back at the reading the shift opened with.
            if (QString e = step(hooks, u"totalizers"_s); !e.isEmpty())
                return e;
            const Rows readings
                = firm.rows(u"SELECT belge, itotal FROM totdetay WHERE evr = ? ORDER BY kno, id"_s, {bound});
            if (!readings.ok())
                return readings.error;
            for (const Row &r : readings)
                if (QString e = firm.exec(u"UPDATE tabanca SET totalizor = ? WHERE evr = ?"_s,
                                          {moneyParam(ToMoney(r.value(1))), moneyParam(ToMoney(r.value(0)))})
                                    .error;
                    !e.isEmpty())
                    return e;

            if (QString e = step(hooks, u"rows"_s); !e.isEmpty())
                return e;
            QVariantList lines {bound};
            const QString kinds = kindCondition(ShiftDetailKind::All, &lines);
            if (QString e = firm.exec(u"DELETE FROM satdetay WHERE evr = ? AND "_s + kinds, lines).error;
                !e.isEmpty())
                return e;
            for (const QString &sql :
                 {u"DELETE FROM satana WHERE evr = ? AND durum IN ('A', 'K')"_s,
                  u"DELETE FROM totdetay WHERE evr = ?"_s, u"DELETE FROM totana WHERE evr = ?"_s})
                if (QString e = firm.exec(sql, {bound}).error; !e.isEmpty())
                    return e;

            // No shift is open now; the state row names the newest shift left. The number is not
            // handed out again.
            if (QString e = step(hooks, u"state"_s); !e.isEmpty())
                return e;
            // Another shift open meanwhile stays the open one.
            if (otherShiftOpen(readShiftState(firm), number))
                return {};
            const Rows newest = firm.rows(u"SELECT vardiye, tarih FROM totana ORDER BY evr DESC"_s);
            if (!newest.ok())
                return newest.error;
            if (newest.isEmpty())
                return firm.exec(u"UPDATE pkno SET svdurum = ?"_s, {u"K"_s}).error;
            return firm
                .exec(u"UPDATE pkno SET svdurum = ?, avad = ?, avtarih = ?"_s,
                      {u"K"_s, newest.first().value(0), newest.first().value(1)})
                .error;
        });
    if (!error.isEmpty()) {
        say(u"Vardiya İptal Edilemedi! Kayıtlar Değiştirilmedi.\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    finish(session, account, hooks, false);
    return true;
}

} // namespace zepo::fuel
