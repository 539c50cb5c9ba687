#include "fuel/shift/shift_risk.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/sms/sms_session.h"
#include "fuel/shift/shift_kinds.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

// What the account has paid in the shift already.
Money paidInShift(const Database &firm, const QString &shiftName, const QDate &day, const QString &code,
                  QString *error)
{
    QVariantList params {kindText(ShiftDetailKind::Collection), shiftName, code};
    params << dayRange(day).params();
    const Scalar paid
        = firm.scalar(u"SELECT %1 FROM satdetay WHERE islem = ? AND vardiye = ? AND mkod = ? AND %2"_s.arg(
                          firm.dialect().sumMoney(u"tutar"_s), DayRange::condition(u"tarih"_s)),
                      params);
    if (!paid.ok() && error)
        *error = paid.error;
    return ToMoney(paid.value);
}

} // namespace

QString shiftLimitText(const Session &session, const QString &shiftName, const QDate &day,
                       const QString &accountName, Money balance, Money limit, Money amount)
{
    const int places = session.amountDecimals;
    const QString detail = accountName.left(30) + u" LİMİT AŞIMI! \r\nMÜŞTERİNİN BAKİYESİ:"_s
        + balance.format(places) + u"\r\nMÜŞTERİNİN LİMİTİ:"_s + limit.format(places) + u"\r\nİŞLEM TUTARI:"_s
        + amount.format(places);
    return session.firmCode + u" VRD "_s + formatShortDate(day) + u' ' + shiftName + u' ' + detail
        + u" Limit Aşımı! Kd:"_s + session.currentUserCode;
}

ScenarioRun sendShiftLimitNotice(const Session &session, const QString &text)
{
    return SendScenarioSms(session, smsScenario::shiftLimit, text);
}

RiskVerdict CheckRiskLimit(const Session &session, const QString &shiftName, const QDate &day,
                           const QString &code, const QString &accountName, Money amount, LimitNotice notice,
                           QString *error)
{
    const Rows card = session.sharedConnection.rows(
        u"SELECT risklimiti, bakiye FROM musteri WHERE musterino = ?"_s, {code});
    if (!card.ok()) {
        if (error)
            *error = card.error;
        return RiskVerdict::Passes;
    }
    if (card.isEmpty())
        return RiskVerdict::Passes;
    const Money limit = ToMoney(card.first().value(0));
    const Money balance = ToMoney(card.first().value(1));
    if (limit <= Money())
        return RiskVerdict::Passes;
    const Money projected
        = balance + amount - paidInShift(session.firmConnection, shiftName, day, code, error);
    if (projected <= limit)
        return RiskVerdict::Passes;
    say(u"BU MÜŞTERİNİN RİSK LİMİTİNİ AŞIYORSUNUZ! \r\n"
        "                  MÜŞTERİNİN BAKİYESİ : %1\r\n"
        "                  MÜŞTERİNİN LİMİTİ     : %2"_s.arg(balance.format(session.amountDecimals),
                                                             limit.format(session.amountDecimals)),
        Icon::Critical, QString());
    if (notice == LimitNotice::Send)
        sendShiftLimitNotice(session,
                             shiftLimitText(session, shiftName, day, accountName, balance, limit, amount));
    return session.rightDelete ? RiskVerdict::Warned : RiskVerdict::Refused;
}

} // namespace zepo::fuel
