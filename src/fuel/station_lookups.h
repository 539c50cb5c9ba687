// What the station's card screens look up as they are typed: a staff member by code, a stock
// card by code or by its exact name, a tank by its exact name.
#pragma once

#include "core/money.h"

#include <QString>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::fuel {

struct ShiftMember;

// The staff card with this code, any branch.
std::optional<ShiftMember> staffMember(const Database &shared, const QString &code);

struct StationProduct
{
    QString code, name;
    Money salePrice; // sale price 1
};

std::optional<StationProduct> productByCode(const Database &firm, const QString &code);
// Only a card named exactly so; a part of a name finds nothing.
std::optional<StationProduct> productByName(const Database &firm, const QString &name);

struct StationTank
{
    QString name, productCode;
};

// Only a tank named exactly so.
std::optional<StationTank> tankByName(const Database &firm, const QString &name);

} // namespace zepo::fuel
