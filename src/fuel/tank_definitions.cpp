#include "fuel/tank_definitions.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString nameInUse = u"Bu isimle tank mevcut."_s;
const QString fuelGroup = u"AKARYAKIT"_s;

// The shift account takes a product for fuel by its card's group alone; a tank of anything else
// would sell litres that no shift counts as fuel.
bool isFuelCard(const Database &firm, const QString &code, QString *error)
{
    const Rows card = firm.rows(u"SELECT grubu1 FROM stok WHERE stokkodu = ? ORDER BY id LIMIT 1"_s, {code});
    if (!card.ok())
        *error = card.error;
    return !card.isEmpty() && card.first().value(0).toString() == fuelGroup;
}

} // namespace

QString enteredTankName(const QString &typed)
{
    return enteredCardName(typed, tankNameLength);
}

CardResult SaveTank(const Session &session, const TankCard &tank, CardMode mode, const QString &shownName)
{
    CardResult result;
    if (FirmWriteLock(session))
        return result;
    const QString name = enteredTankName(tank.name);
    if (name.isEmpty())
        return result;
    const QString code = tank.productCode.trimmed();
    if (code.size() > 20) {
        say(u"Tanka bağlanacak stok kodu en çok 20 karakter olabilir."_s, Icon::Warning, u"UYARI"_s);
        return result;
    }
    const Database &firm = session.firmConnection;
    if (!code.isEmpty()) {
        QString error;
        if (!isFuelCard(firm, code, &error)) {
            if (!error.isEmpty())
                return settled(error, {}, result);
            say(u"Tanka yalnız grubu AKARYAKIT olan bir stok kartı bağlanabilir! Vardiya hesabı bir ürünü "
                "yalnız stok kartının grubu AKARYAKIT ise akaryakıt sayar."_s,
                Icon::Warning, u"UYARI"_s);
            return result;
        }
    }
    const QString error = transact(firm, [&]() -> QString {
        // The counters row is locked first, a new tank drawing its number: saves of one name
        // meet there and the second sees the first's tank.
        const DrawnNumbers drawn
            = drawNumbers(firm, {{u"tkno"_s, mode == CardMode::New ? 1 : 0}}, stationCounters());
        if (!drawn.ok())
            return drawn.error;
        const bool renamed = mode == CardMode::Edit && name != shownName;
        if (mode == CardMode::New || renamed) {
            const Scalar taken = firm.scalar(u"SELECT count(*) FROM tankana WHERE ad = ?"_s, {name});
            if (!taken.ok())
                return taken.error;
            if (taken.toInt() > 0)
                return nameInUse;
        }
        QVariantMap row {{u"kod"_s, code},
                         {u"ad"_s, name},
                         {u"mal"_s, tank.productName.trimmed().left(50)},
                         {u"hacim"_s, moneyParam(tank.capacity)},
                         {u"formul"_s, u"0"_s},
                         {u"fiyat"_s, moneyParam(Money())}};
        if (mode == CardMode::New) {
            result.number = drawn.values.first();
            for (const char16_t *zero :
                 {u"girenmik", u"cikanmik", u"kalanmik", u"girentut", u"cikantut", u"kalantut", u"seviye"})
                row.insert(QString::fromUtf16(zero), moneyParam(Money()));
            row.insert(u"kno"_s, moneyParam(Money::fromInt(result.number)));
            return firm.insertRow(u"tankana"_s, row).error;
        }
        const ExecResult updated = firm.updateRow(u"tankana"_s, row, {{u"ad"_s, shownName}});
        if (!updated.ok)
            return updated.error;
        if (updated.rowsAffected == 0)
            return u"Tank kaydı bulunamadı!"_s;
        // The nozzles and the shift close find the tank by its name.
        if (renamed)
            return firm.exec(u"UPDATE tabanca SET tank = ? WHERE tank = ?"_s, {name, shownName}).error;
        return QString();
    });
    return settled(error, nameInUse, result);
}

CardResult ApplyTankInOut(const Session &session, const QString &name, TankDirection direction,
                          Money quantity)
{
    if (FirmWriteLock(session) || name.isEmpty())
        return {};
    const QString sql = direction == TankDirection::In
        ? u"UPDATE tankana SET girenmik = COALESCE(girenmik, 0) + ?, kalanmik = COALESCE(kalanmik, 0) + ? "
          "WHERE ad = ?"_s
        : u"UPDATE tankana SET cikanmik = COALESCE(cikanmik, 0) + ?, kalanmik = COALESCE(kalanmik, 0) - ? "
          "WHERE ad = ?"_s;
    const ExecResult moved
        = session.firmConnection.exec(sql, {moneyParam(quantity), moneyParam(quantity), name});
    if (moved.ok && moved.rowsAffected == 0)
        return {};
    return settled(moved.error, {}, {});
}

CardResult DeleteTank(const Session &session, const QString &name)
{
    if (FirmWriteLock(session) || name.isEmpty())
        return {};
    if (!confirmedDelete(u"BU TANKIN KAYDI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, 3))
        return {};
    return settled(session.firmConnection.exec(u"DELETE FROM tankana WHERE ad = ?"_s, {name}).error, {}, {});
}

Money tankSalePrice(const Database &firm, const QString &productCode)
{
    const Scalar price = firm.scalar(
        u"SELECT \"satis fiyati1\" FROM stok WHERE stokkodu = ? ORDER BY id LIMIT 1"_s, {productCode});
    return ToMoney(price.value);
}

QStringList tankNames(const Database &firm)
{
    QStringList names;
    for (const Row &r : firm.rows(u"SELECT ad FROM tankana ORDER BY ad"_s))
        names << r.value(0).toString();
    return names;
}

TankView loadTank(const Database &firm, const QString &name)
{
    TankView view;
    const Rows found = firm.rows(u"SELECT ad, kod, mal, hacim, kno, seviye, kalanmik, girentut, cikantut "
                                 "FROM tankana WHERE ad = ?"_s,
                                 {name});
    if (found.isEmpty())
        return view;
    const Row &r = found.first();
    view.card = {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), ToMoney(r.value(3))};
    view.number = ToMoney(r.value(4)).wholePart();
    view.level = ToMoney(r.value(5));
    view.left = ToMoney(r.value(6));
    view.inValue = ToMoney(r.value(7));
    view.outValue = ToMoney(r.value(8));
    view.price = tankSalePrice(firm, view.card.productCode);
    for (const Row &n :
         firm.rows(u"SELECT pada, pad, tad, ad FROM tabanca WHERE tank = ? ORDER BY evr"_s, {name}))
        view.nozzles << TankNozzle {n.value(0).toString(), n.value(1).toString(), n.value(2).toString(),
                                    n.value(3).toString()};
    return view;
}

} // namespace zepo::fuel
