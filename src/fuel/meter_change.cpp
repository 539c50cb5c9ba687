#include "fuel/meter_change.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/sms/sms_session.h"
#include "fuel/shift_state.h"

using namespace Qt::Literals::StringLiterals;

namespace zepo::fuel {

QList<NozzleTotal> pumpNozzleTotals(const Database &firm, const QString &pump, QString *error)
{
    QList<NozzleTotal> out;
    const Rows rows
        = firm.rows(u"SELECT tad, ad, totalizor, evr FROM tabanca WHERE pad = ? ORDER BY evr"_s, {pump});
    if (!rows.ok())
        *error = rows.error;
    for (const Row &r : rows)
        out << NozzleTotal {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)),
                            ToMoney(r.value(3)).wholePart()};
    return out;
}

QString meterChangeNotice(const QString &firmCode, Money before, Money after, const QString &userCode,
                          int amountDecimals)
{
    const QString way = before > after ? u" Azaltılarak "_s
        : after > before               ? u" Yükseltilerek "_s
                                       : u" Sayaçlar Toplamı Aynı Olacak Şekilde "_s;
    const Money difference = after > before ? after - before : before - after;
    return firmCode + u" Önceki Sayaç Toplamı:"_s + before.format(amountDecimals)
        + u" Sonraki Sayaç Toplamı:"_s + after.format(amountDecimals) + u" Fark:"_s
        + difference.format(amountDecimals) + u" "_s + way + u"Sayaçlar Değiştirilmiştir! Kd:"_s + userCode;
}

bool ChangeMeters(const Session &session, const QList<NozzleMeter> &nozzles, Money before,
                  const std::function<void(const QString &notice)> &notify)
{
    if (FirmWriteLock(session) || nozzles.isEmpty())
        return false;
    for (int i = 0; i < 3; ++i)
        if (!askYes(
                u"SAYAÇ NUMARALARI DEĞİŞTİRİLECEK, AÇIK VARDİYA VARSA SAYAÇ KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s,
                Answer::No, Icon::Warning, u"UYARI"_s))
            return false;
    Money after;
    for (const NozzleMeter &n : nozzles)
        after += ToMoney(n.total);

    const Database &firm = session.firmConnection;
    const QString error = transact(firm, [&]() -> QString {
        for (const NozzleMeter &n : nozzles)
            if (QString e = firm.exec(u"UPDATE tabanca SET totalizor = ? WHERE evr = ?"_s,
                                      {moneyParam(ToMoney(n.total)), moneyParam(Money::fromInt(n.nozzle))})
                                .error;
                !e.isEmpty())
                return e;
        // Read inside the unit: a shift opened since the screen was loaded loses its readings too.
        const ShiftState shift = readShiftState(firm);
        if (!shift.open)
            return {};
        const QVariantList number {moneyParam(Money::fromInt(shift.number))};
        if (QString e = firm.exec(u"DELETE FROM totana WHERE evr = ?"_s, number).error; !e.isEmpty())
            return e;
        return firm.exec(u"DELETE FROM totdetay WHERE evr = ?"_s, number).error;
    });
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return false;
    }
    if (session.smsOnMeterChange != 0) {
        const QString notice = meterChangeNotice(session.firmCode, before, after, session.currentUserCode,
                                                 session.amountDecimals);
        if (notify)
            notify(notice);
        else
            SendScenarioSms(session, u"Sayaç Değiştirmede Uyarı"_s, notice);
    }
    return true;
}

} // namespace zepo::fuel
