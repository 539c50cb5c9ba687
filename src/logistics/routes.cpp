#include "logistics/routes.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/services.h"

namespace zepo::logistics {

using namespace Qt::StringLiterals;

namespace {

const QString messageTitle = u"Mesaj"_s;

void sayFailure(const QString &error)
{
    say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
}

QString routeName(const QString &typed)
{
    return typed.trimmed().left(routeNameWidth);
}

QString officeName(const QString &typed)
{
    return typed.trimmed().left(officeNameWidth);
}

} // namespace

QString ticketOfficeKind()
{
    return u"Yazane"_s;
}

QString routeOfficeKind()
{
    return u"Guzergah"_s;
}

QString routeOfficeKey(const QString &routeName)
{
    return routeName.left(20);
}

QStringList routeNames(const Database &firm)
{
    QStringList names;
    for (const Row &r : firm.rows(u"SELECT belge FROM servisana ORDER BY belge"_s))
        names << r.value(0).toString();
    return names;
}

std::optional<Route> loadRoute(const Database &firm, const QString &name)
{
    const Rows found = firm.rows(u"SELECT belge, fis, plaka, amik, smik, nakit, cek, senet, masraf, satis "
                                 "FROM servisana WHERE belge = ?"_s,
                                 {routeName(name)});
    if (found.isEmpty())
        return std::nullopt;
    const Row &r = found.first();
    return Route {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)), ToMoney(r.value(3)),
                  ToMoney(r.value(4)),   ToMoney(r.value(5)),   ToMoney(r.value(6)), ToMoney(r.value(7)),
                  ToMoney(r.value(8)),   ToMoney(r.value(9))};
}

QStringList routeOffices(const Database &firm, const QString &name)
{
    QStringList offices;
    for (const Row &r : firm.rows(u"SELECT ad FROM pompaana WHERE kod = ? AND ada = ? ORDER BY kno"_s,
                                  {routeOfficeKind(), routeOfficeKey(routeName(name))}))
        offices << r.value(0).toString();
    return offices;
}

QStringList ticketOfficeNames(const Database &firm)
{
    QStringList names;
    for (const Row &r : firm.rows(u"SELECT ad FROM pompaana WHERE kod = ?"_s, {ticketOfficeKind()}))
        names << r.value(0).toString();
    return names;
}

std::optional<Money> ticketOfficeFee(const Database &firm, const QString &name)
{
    const Scalar fee = firm.scalar(u"SELECT kno FROM pompaana WHERE kod = ? AND ad = ?"_s,
                                   {ticketOfficeKind(), officeName(name)});
    if (!fee.found)
        return std::nullopt;
    return ToMoney(fee.value);
}

RouteSave SaveRoute(const Database &firm, const Route &typed, const QStringList &offices)
{
    RouteSave result;
    const QString name = routeName(typed.name);
    if (name.isEmpty())
        return result;
    const QVariant zero = moneyParam(Money());
    const QVariantMap row {{u"belge"_s, name},
                           {u"fis"_s, typed.breaks.left(30)},
                           {u"plaka"_s, typed.breakCost.toPlainString().left(20)},
                           {u"tarih"_s, dayParam(today())},
                           {u"sofor"_s, u"-"_s},
                           {u"evr"_s, zero},
                           {u"amik"_s, moneyParam(typed.captainFee)},
                           {u"smik"_s, moneyParam(typed.assistantFee)},
                           {u"nakit"_s, moneyParam(typed.hostFee)},
                           {u"cek"_s, moneyParam(typed.toll)},
                           {u"senet"_s, moneyParam(typed.kilometres)},
                           {u"kredi"_s, zero},
                           {u"masraf"_s, moneyParam(typed.meals)},
                           {u"bmik"_s, zero},
                           {u"satis"_s, moneyParam(typed.price)}};
    result.error = transact(firm, [&]() -> QString {
        const Scalar stored = firm.scalar(u"SELECT COUNT(*) FROM servisana WHERE belge = ?"_s, {name});
        if (!stored.ok())
            return stored.error;
        result.added = stored.toInt() == 0;
        // The table has no key of its own: a name stored twice (two stations adding it at once)
        // is overwritten twice, so whichever row is read first holds what was saved.
        const ExecResult written = result.added ? firm.insertRow(u"servisana"_s, row)
                                                : firm.updateRow(u"servisana"_s, row, {{u"belge"_s, name}});
        if (!written)
            return written.error;
        const QString key = routeOfficeKey(name);
        if (const ExecResult gone
            = firm.exec(u"DELETE FROM pompaana WHERE kod = ? AND ada = ?"_s, {routeOfficeKind(), key});
            !gone)
            return gone.error;
        for (qsizetype i = 0; i < offices.size(); ++i) {
            const QString office = officeName(offices.at(i));
            if (office.isEmpty())
                continue;
            const ExecResult added = firm.insertRow(u"pompaana"_s,
                                                    {{u"kod"_s, routeOfficeKind()},
                                                     {u"ad"_s, office},
                                                     {u"ada"_s, key},
                                                     {u"kno"_s, moneyParam(Money::fromInt(i))}});
            if (!added)
                return added.error;
        }
        return {};
    });
    result.saved = result.error.isEmpty();
    if (result.saved) {
        dataEvents().tellCardChanged(u"servisana"_s, name);
    } else {
        result.added = false;
    }
    return result;
}

QString DeleteRoute(const Database &firm, const QString &typedName)
{
    const QString name = routeName(typedName);
    if (name.isEmpty())
        return {};
    const QString error = transact(firm, [&]() -> QString {
        if (const ExecResult gone = firm.exec(u"DELETE FROM servisana WHERE belge = ?"_s, {name}); !gone)
            return gone.error;
        return firm
            .exec(u"DELETE FROM pompaana WHERE kod = ? AND ada = ?"_s,
                  {routeOfficeKind(), routeOfficeKey(name)})
            .error;
    });
    if (error.isEmpty())
        dataEvents().tellCardChanged(u"servisana"_s, name);
    return error;
}

bool SaveTicketOffice(const Database &firm, const QString &typedName, Money fee, bool *added)
{
    const QString name = officeName(typedName);
    if (added)
        *added = false;
    if (name.isEmpty())
        return false;
    bool isNew = false;
    const QString error = transact(firm, [&]() -> QString {
        const Scalar stored = firm.scalar(u"SELECT COUNT(*) FROM pompaana WHERE kod = ? AND ad = ?"_s,
                                          {ticketOfficeKind(), name});
        if (!stored.ok())
            return stored.error;
        isNew = stored.toInt() == 0;
        const QVariantMap row {
            {u"kod"_s, ticketOfficeKind()}, {u"ad"_s, name}, {u"ada"_s, u"-"_s}, {u"kno"_s, moneyParam(fee)}};
        return isNew
            ? firm.insertRow(u"pompaana"_s, row).error
            : firm.updateRow(u"pompaana"_s, row, {{u"kod"_s, ticketOfficeKind()}, {u"ad"_s, name}}).error;
    });
    if (!error.isEmpty()) {
        sayFailure(error);
        return false;
    }
    if (added)
        *added = isNew;
    dataEvents().tellCardChanged(u"pompaana"_s, name);
    say(u"Yazane Kaydedildi."_s, Icon::Information, messageTitle);
    return true;
}

bool DeleteTicketOffice(const Database &firm, const QString &typedName)
{
    const QString name = officeName(typedName);
    if (name.isEmpty())
        return false;
    const QString error = transact(firm, [&]() -> QString {
        return firm.exec(u"DELETE FROM pompaana WHERE kod = ? AND ad = ?"_s, {ticketOfficeKind(), name})
            .error;
    });
    if (!error.isEmpty()) {
        sayFailure(error);
        return false;
    }
    dataEvents().tellCardChanged(u"pompaana"_s, name);
    say(u"Yazane Silindi."_s, Icon::Information, messageTitle);
    return true;
}

} // namespace zepo::logistics
