#include "fuel/station_lookups.h"

#include "core/db/database.h"
#include "fuel/shift_definitions.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

std::optional<StationProduct> product(const Database &firm, const QString &column, const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    const Rows found = firm.rows(
        u"SELECT stokkodu, stokismi, \"satis fiyati1\" FROM stok WHERE %1 = ? ORDER BY id LIMIT 1"_s.arg(
            column),
        {value});
    if (found.isEmpty())
        return std::nullopt;
    const Row &r = found.first();
    return StationProduct {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2))};
}

} // namespace

std::optional<ShiftMember> staffMember(const Database &shared, const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    const Rows found = shared.rows(
        u"SELECT kod, ad, tel, ceptel, bakiye FROM personeltanit WHERE kod = ? ORDER BY id LIMIT 1"_s,
        {code});
    if (found.isEmpty())
        return std::nullopt;
    const Row &r = found.first();
    return ShiftMember {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                        r.value(3).toString(), ToMoney(r.value(4))};
}

std::optional<StationProduct> productByCode(const Database &firm, const QString &code)
{
    return product(firm, u"stokkodu"_s, code);
}

std::optional<StationProduct> productByName(const Database &firm, const QString &name)
{
    return product(firm, u"stokismi"_s, name);
}

std::optional<StationTank> tankByName(const Database &firm, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    const Rows found = firm.rows(u"SELECT ad, kod FROM tankana WHERE ad = ? ORDER BY kno LIMIT 1"_s, {name});
    if (found.isEmpty())
        return std::nullopt;
    return StationTank {found.first().value(0).toString(), found.first().value(1).toString()};
}

} // namespace zepo::fuel
