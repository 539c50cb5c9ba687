#include "fuel/pump_definitions.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString nameInUse = u"Bu İsimle Pompa Mevcut!"_s;

// The nozzle's columns a save writes in both modes, cut to their widths.
QVariantMap nozzleColumns(const Nozzle &n, const PumpCard &pump)
{
    return {{u"kod"_s, n.productCode.left(30)},
            {u"tad"_s, n.number.trimmed().left(20)},
            {u"ad"_s, n.productName.left(30)},
            {u"tank"_s, n.tank.left(20)},
            {u"tkod"_s, n.tankCode.left(20)},
            {u"pkod"_s, storedPriceNumber(n.priceNumber)},
            {u"tbn"_s, n.tbn.left(10)},
            {u"cpu"_s, n.cpu.left(10)},
            {u"pad"_s, pump.name},
            {u"pada"_s, pump.island}};
}

bool incompleteSingleRow(const PumpCard &pump)
{
    if (pump.nozzles.size() != 1)
        return false;
    const Nozzle &n = pump.nozzles.first();
    return n.number.trimmed().isEmpty() || n.productName.trimmed().isEmpty() || n.tank.trimmed().isEmpty();
}

} // namespace

QString storedPriceNumber(const QString &typed)
{
    const qint64 whole = ToMoney(typed).rounded(0).wholePart();
    return whole == 0 ? u"1"_s : QString::number(whole);
}

CardResult SavePump(const Session &session, const PumpCard &input, CardMode mode)
{
    CardResult result;
    PumpCard pump = input;
    pump.name = pump.name.trimmed().left(30);
    pump.island = pump.island.trimmed().left(20);
    if (FirmWriteLock(session) || pump.name.isEmpty() || pump.nozzles.isEmpty() || incompleteSingleRow(pump))
        return result;
    const Database &firm = session.firmConnection;
    const int reserved = int(pump.nozzles.size()) + 1; // the grid's rows with its header
    const QString error = transact(firm, [&]() -> QString {
        // Drawn before the name is checked: the counters row stays locked until the commit, so
        // two stations saving one name meet there and the second sees the first's pump.
        QList<QPair<QString, int>> counters {{u"tbkno"_s, reserved}};
        if (mode == CardMode::New)
            counters.prepend({u"pkno"_s, 1});
        const DrawnNumbers drawn = drawNumbers(firm, counters, stationCounters());
        if (!drawn.ok())
            return drawn.error;
        const Rows existing
            = firm.rows(u"SELECT kno FROM pompaana WHERE kod = ? AND ad = ?"_s, {pumpKind(), pump.name});
        if (!existing.ok())
            return existing.error;
        if (mode == CardMode::New && !existing.isEmpty())
            return nameInUse;
        if (mode == CardMode::Edit && existing.isEmpty())
            return u"Pompa kaydı bulunamadı!"_s;
        result.number
            = mode == CardMode::New ? drawn.values.first() : ToMoney(existing.first().value(0)).wholePart();
        const qint64 nozzlesBefore = drawn.values.last() - reserved;
        const QVariant pumpNumber = moneyParam(Money::fromInt(result.number));

        for (qsizetype i = 0; i < pump.nozzles.size(); ++i) {
            const Nozzle &n = pump.nozzles[i];
            if (n.number.trimmed().isEmpty())
                continue;
            QVariantMap row = nozzleColumns(n, pump);
            if (mode == CardMode::Edit) {
                const ExecResult updated = firm.updateRow(
                    u"tabanca"_s, row, {{u"tad"_s, row.value(u"tad"_s)}, {u"kno"_s, pumpNumber}});
                if (!updated.ok)
                    return updated.error;
                if (updated.rowsAffected > 0)
                    continue;
            }
            row.insert(u"kno"_s, pumpNumber);
            row.insert(u"evr"_s, moneyParam(Money::fromInt(nozzlesBefore + i + 1)));
            row.insert(u"totalizor"_s, moneyParam(Money()));
            if (const ExecResult added = firm.insertRow(u"tabanca"_s, row); !added.ok)
                return added.error;
        }
        const QVariantMap pumpRow {
            {u"kod"_s, pumpKind()}, {u"ad"_s, pump.name}, {u"ada"_s, pump.island}, {u"kno"_s, pumpNumber}};
        return mode == CardMode::New
            ? firm.insertRow(u"pompaana"_s, pumpRow).error
            : firm.updateRow(u"pompaana"_s, pumpRow, {{u"kod"_s, pumpKind()}, {u"ad"_s, pump.name}}).error;
    });
    if (error == nameInUse)
        say(nameInUse, Icon::Critical, u"Uyarı"_s);
    return settled(error, nameInUse, result);
}

CardResult DeletePump(const Session &session, const QString &name, const QString &island)
{
    if (FirmWriteLock(session) || name.isEmpty())
        return {};
    if (!confirmedDelete(u"BU POMPANIN KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ?"_s, 3))
        return {};
    const Database &firm = session.firmConnection;
    bool found = false;
    const QString error = transact(firm, [&]() -> QString {
        const ExecResult pumps
            = firm.exec(u"DELETE FROM pompaana WHERE kod = ? AND ad = ?"_s, {pumpKind(), name});
        found = pumps.rowsAffected > 0;
        if (!pumps.ok || !found)
            return pumps.error;
        return firm.exec(u"DELETE FROM tabanca WHERE pad = ? AND pada = ?"_s, {name, island}).error;
    });
    if (error.isEmpty() && !found)
        return {};
    return settled(error, {}, {});
}

QStringList pumpNames(const Database &firm)
{
    QStringList names;
    for (const Row &r : firm.rows(u"SELECT ad FROM pompaana WHERE kod = ? ORDER BY ad"_s, {pumpKind()}))
        names << r.value(0).toString();
    return names;
}

PumpCard loadPump(const Database &firm, const QString &name)
{
    PumpCard pump;
    const Rows found
        = firm.rows(u"SELECT ad, ada, kno FROM pompaana WHERE kod = ? AND ad = ?"_s, {pumpKind(), name});
    if (found.isEmpty())
        return pump;
    const Row &p = found.first();
    pump.name = p.value(0).toString();
    pump.island = p.value(1).toString();
    pump.number = ToMoney(p.value(2)).wholePart();
    if (pump.number == 0)
        return pump;
    const Rows nozzles = firm.rows(u"SELECT tad, ad, kod, tank, tkod, pkod, tbn, cpu, evr FROM tabanca "
                                   "WHERE pad = ? ORDER BY evr"_s,
                                   {name});
    for (const Row &r : nozzles)
        pump.nozzles << Nozzle {
            r.value(0).toString(),          r.value(1).toString(),
            r.value(2).toString(),          r.value(3).toString(),
            r.value(4).toString(),          QString::number(ToMoney(r.value(5)).rounded(0).wholePart()),
            r.value(6).toString(),          r.value(7).toString(),
            ToMoney(r.value(8)).wholePart()};
    return pump;
}

} // namespace zepo::fuel
