#include "fuel/shift_cancel.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/wait_window.h"
#include "fuel/shift_state.h"
#include "fuel/station_cards.h"
#include "postings/cash_book.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zepo::fuel {

namespace {

const QString stopped = u"\x01"_s; // the shift changed meanwhile: nothing is done

// The shift's own rows of a table shared with work orders (satana) and the warehouse (satdetay).
const QString shiftHeaders = u"durum IN ('A', 'K')"_s;
const QString shiftLines = u"(islem IS NULL OR islem NOT IN ('GİRİŞ', 'ÇIKIŞ'))"_s;

// A statement on the rows of the shift's name and day; `scope` keeps to the shift's own.
QString onShiftDay(const QString &statement, const QString &scope)
{
    return u"%1 WHERE vardiye = ? AND %2%3"_s.arg(statement, DayRange::condition(u"tarih"_s),
                                                  scope.isEmpty() ? QString() : u" AND "_s + scope);
}

} // namespace

QString noOpenShiftMessage()
{
    return u"İptal edilecek açık vardiya yok."_s;
}

QString shiftChangedMessage()
{
    return u"Açık vardiya bu ekran açıldıktan sonra değişti; iptal edilmedi. Ekranı kapatıp yeniden "
           u"açınız."_s;
}

bool CancelLastShift(const Session &session, const QString &heldName, const QDate &heldDate,
                     const std::function<QString(const QString &table)> &beforeStep)
{
    // A press that cannot cancel says why.
    if (FirmWriteLock(session)) {
        say(u"Firma kilitli: vardiya iptal edilemez."_s, Icon::Warning, u"UYARI"_s);
        return false;
    }
    if (session.rightShiftClose != 1) {
        say(u"Vardiya iptali için yetkiniz yok."_s, Icon::Warning, u"UYARI"_s);
        return false;
    }
    if (heldName.isEmpty() || !heldDate.isValid()) {
        say(noOpenShiftMessage(), Icon::Warning, u"UYARI"_s);
        return false;
    }
    const ShiftState shown = readShiftState(session.firmConnection);
    if (!shown.open || shown.date != heldDate || shown.name != heldName) {
        say(shiftChangedMessage(), Icon::Warning, u"UYARI"_s);
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SON AÇILAN VARDİYA İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                    u"UYARI"_s))
            return false;

    std::optional<WaitWindow> wait(std::in_place, u"VARDİYE İPTAL EDİLİYOR..."_s);
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection,
        [&](const Database &firm, const Database &shared) -> QString {
            // Holds the state row to the commit: a close or an opening elsewhere waits for it.
            const DrawnNumbers held = drawNumbers(firm, {{u"avkno"_s, 0}}, stationCounters());
            if (!held.ok())
                return held.error;
            const ShiftState state = readShiftState(firm);
            if (!state.open || state.date != heldDate || state.name != heldName)
                return stopped;
            auto step = [&](const QString &table) { return beforeStep ? beforeStep(table) : QString(); };
            QVariantList ofShift {heldName};
            ofShift << dayRange(heldDate).params();

            if (QString e = step(u"pkasa"_s); !e.isEmpty())
                return e;
            const Rows deliveries = firm.rows(onShiftDay(u"SELECT DISTINCT evr FROM pkasa"_s, {}), ofShift);
            if (!deliveries.ok())
                return deliveries.error;
            postings::CashBook cash(shared, session.amountDecimals);
            for (const Row &r : deliveries)
                if (QString e = cash.remove(PostingNo::of(r.value(0)), heldName + u" /"_s); !e.isEmpty())
                    return e;
            if (QString e = firm.exec(onShiftDay(u"DELETE FROM pkasa"_s, {}), ofShift).error; !e.isEmpty())
                return e;

            // Each header with its rows, by the header's number and by the shift's name and day.
            const struct
            {
                QString header, headerScope, lines, linesScope;
                bool linesByDay; // meter rows carry no shift name
            } parts[] = {{u"satana"_s, shiftHeaders, u"satdetay"_s, shiftLines, true},
                         {u"totana"_s, {}, u"totdetay"_s, {}, false}};
            for (const auto &part : parts) {
                if (QString e = step(part.header); !e.isEmpty())
                    return e;
                const Rows headers
                    = firm.rows(onShiftDay(u"SELECT evr FROM "_s + part.header, part.headerScope), ofShift);
                if (!headers.ok())
                    return headers.error;
                const QString byNumber = u"DELETE FROM %1 WHERE evr = ?%2"_s.arg(
                    part.lines, part.linesScope.isEmpty() ? QString() : u" AND "_s + part.linesScope);
                for (const Row &r : headers)
                    if (QString e = firm.exec(byNumber, {moneyParam(ToMoney(r.value(0)))}).error;
                        !e.isEmpty())
                        return e;
                QList<std::pair<QString, QString>> byDay {{part.header, part.headerScope}};
                if (part.linesByDay)
                    byDay.prepend({part.lines, part.linesScope});
                for (const auto &[table, scope] : byDay)
                    if (QString e = firm.exec(onShiftDay(u"DELETE FROM "_s + table, scope), ofShift).error;
                        !e.isEmpty())
                        return e;
            }
            return firm.exec(u"UPDATE pkno SET svdurum = ?"_s, {u"K"_s}).error;
        });
    wait.reset();
    if (error == stopped) {
        say(shiftChangedMessage(), Icon::Warning, u"UYARI"_s);
        return false;
    }
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return false;
    }
    say(u"SON AÇILAN VARDİYA İPTAL EDİLMİŞTİR."_s);
    return true;
}

} // namespace zepo::fuel
