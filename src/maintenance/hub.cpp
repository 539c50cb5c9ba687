#include "maintenance/hub.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "maintenance/confirm.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

QVariant amount(int value)
{
    return QVariant::fromValue(Money::fromInt(value));
}

const QString vatQuestion = u"Kdv Oranı 18 Olan Ürünler ve Gelir Giderler 20 Olacak Şekilde,\n"
                            "Kdv Oranı 8 Olan Ürünler ve Gelir Giderler 10 Olacak Şekilde Değiştirilecektir!"
                            "   ONAYLIYOR MUSUNUZ ?"_s;

} // namespace

const QList<HubButton> &hubButtons()
{
    // A locked firm takes no writes: the reconciliation and the VAT switch wait for the lock to
    // be lifted like the recalculation does. A free statement is a support tool.
    static const QList<HubButton> buttons {
        {u"Command3"_s, u"KULLANICI AYARLARI"_s, HubGate::UserSettings, HubAction::Screen, u"Form1033"_s},
        {u"Command4"_s, u"FİRMA AYARLARI"_s, HubGate::Personnel, HubAction::Screen, u"Form102"_s},
        {u"Command7"_s, u"DEVİR"_s, HubGate::None, HubAction::Hook, u"ShowCarryOverPanel"_s},
        {u"Command13"_s, u"DÖVİZ"_s, HubGate::None, HubAction::Screen, u"Form304"_s},
        {u"Command11"_s, u"HAREKETLERİ SİL"_s, HubGate::SupportDelete, HubAction::Screen, u"Form100"_s},
        {u"Command12"_s, u"KAYITLARI SİL"_s, HubGate::SupportDelete, HubAction::Screen, u"Form101"_s},
        {u"Command8"_s, u"PARAMETRE"_s, HubGate::None, HubAction::Screen, u"Form300"_s},
        {u"Command10"_s, u"ÇIKIŞ"_s, HubGate::None, HubAction::Close, {}},
        {u"Command5"_s, u"HESAPLARI  DÜZENLE"_s, HubGate::Unlocked, HubAction::Recalculate, {}},
        {u"Command16"_s, u"FATURA DENKLEME"_s, HubGate::Unlocked, HubAction::Hook,
         u"ReconcileInvoiceLedger"_s},
        {u"Command6"_s, u"SQL CONVERT"_s, HubGate::SupportUnlocked, HubAction::Hook, u"ImportAccessData"_s},
        {u"Command14"_s, u"Excel'den Cari Al"_s, HubGate::Support, HubAction::Hook,
         u"ImportAccountsFromExcel"_s},
        {u"Command15"_s, u"Excel'den Stok Al"_s, HubGate::Support, HubAction::Hook,
         u"ImportStockFromExcel"_s},
        {u"Command17"_s,
         u"Kdv Oranlarını Değiştir 18>20      8>10"_s,
         HubGate::Unlocked,
         HubAction::ChangeVat,
         {}},
        {u"Command9"_s, u"ÇALIŞTIR"_s, HubGate::None, HubAction::Hook, u"RunSqlConsole"_s, false},
    };
    return buttons;
}

const HubButton *findHubButton(const QString &control)
{
    for (const HubButton &b : hubButtons()) {
        if (b.control == control)
            return &b;
    }
    return nullptr;
}

bool hubGateOpen(HubGate gate, const Session &s)
{
    const bool unlocked = s.firmLocked != 1;
    switch (gate) {
    case HubGate::None:
        return true;
    case HubGate::UserSettings:
        return s.rightUserSettings == 1;
    case HubGate::Personnel:
        return s.rightPersonnel == 1;
    case HubGate::Unlocked:
        return unlocked;
    case HubGate::SupportUnlocked:
        return s.supportLogin && unlocked;
    case HubGate::SupportDelete:
        return s.supportLogin && s.rightDelete == 1 && unlocked;
    case HubGate::Support:
        return s.supportLogin;
    }
    return false;
}

NamedHooks<void(Session &)> &hubHooks()
{
    static NamedHooks<void(Session &)> h;
    return h;
}

bool RecalculateBalances(const Session &session)
{
    if (session.firmLocked == 1)
        return false;
    QString error;
    if (!RecalcAllBalances(session, &error)) {
        say(u"Hesaplar Düzenlenemedi!\n"_s + error, Icon::Critical, u"HATA"_s);
        return false;
    }
    say(u"Hesaplar Düzenlendi.."_s, Icon::None, u"Tamam"_s);
    return true;
}

bool ChangeVatRates(const Session &session)
{
    if (session.firmLocked == 1 || !ConfirmThreeTimes(vatQuestion))
        return false;
    const Database &firm = session.firmConnection;
    const Dialect &d = firm.dialect();
    const QString packaging = d.quote(u"ambalaj durumu"_s), rate = d.quote(u"kdv orani"_s);
    const QString stock = u"UPDATE stok SET %1 = ?, %2 = ? WHERE %1 = ? OR %2 = ?"_s.arg(packaging, rate);
    const QString expense = u"UPDATE masraflar SET %1 = ? WHERE %1 = ?"_s.arg(d.quote(u"s1"_s));
    const QString defaultRate = u"UPDATE parametre SET %1 = ? WHERE %1 = ?"_s.arg(d.quote(u"kdv"_s));
    const QString error = transact(firm, [&] {
        // 18 first: a card at 8 whose second rate is '18' goes to 20 and is not met again.
        for (const auto &[from, to] : {std::pair {18, 20}, std::pair {8, 10}}) {
            const ExecResult r
                = firm.exec(stock, {QString::number(to), amount(to), QString::number(from), amount(from)});
            if (!r.ok)
                return r.error;
        }
        for (const QString &sql : {expense, defaultRate}) {
            for (const auto &[from, to] : {std::pair {18, 20}, std::pair {8, 10}}) {
                const ExecResult r = firm.exec(sql, {amount(to), amount(from)});
                if (!r.ok)
                    return r.error;
            }
        }
        return QString();
    });
    if (!error.isEmpty()) {
        say(u"Kdv Dönüşümü Yapılamadı! Hiçbir Oran Değiştirilmedi.\n"_s + error, Icon::Critical, u"HATA"_s);
        return false;
    }
    say(u"Kdv Dönüşümü Tamamlanmıştır."_s, Icon::Information, u"Zepo"_s);
    return true;
}

} // namespace zepo::maintenance
