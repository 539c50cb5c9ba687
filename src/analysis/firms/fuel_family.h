// The four fuel families the reports across firms tell apart by text: which movement names count
// as a family's litres, which stock card gives its sale prices, which purchase rows its last
// purchase price, and which fuel cards its average prices.
#pragma once

#include "core/db/dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zepo::analysis {

enum class FuelFamily { Motorin, Kursunsuz, Lpg, Euro };
inline constexpr FuelFamily FuelFamilies[] {FuelFamily::Motorin, FuelFamily::Kursunsuz, FuelFamily::Lpg,
                                            FuelFamily::Euro};

enum class FuelUse {
    Litres, // movement names (`sad`)
    PriceCard, // the card whose sale prices are shown (`stokismi`)
    Purchase, // purchase rows: their one-letter code (`stokkodu`) or name (`sad`)
    AverageCard, // the fuel cards of the average price report (`stokismi`)
};

// A family's texts for one use: whole names, name beginnings, and the one-letter code.
struct FuelTexts
{
    QStringList names, prefixes;
    QString code;
};

FuelTexts fuelTexts(FuelFamily family, FuelUse use);

// Whether a row of that code and name counts for the family in that use.
bool isFuelFamily(FuelFamily family, FuelUse use, const QString &code, const QString &name);

// The SQL condition of every family together for that use (to narrow a read; the rows are told
// apart by isFuelFamily), with its values.
QString anyFuelCondition(const Dialect &d, FuelUse use, const QString &codeColumn, const QString &nameColumn,
                         QVariantList &params);

} // namespace zepo::analysis
