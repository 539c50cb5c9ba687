#include "analysis/firms/fuel_family.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

FuelTexts fuelTexts(FuelFamily family, FuelUse use)
{
    const bool purchase = use == FuelUse::Purchase;
    switch (family) {
    case FuelFamily::Motorin:
        return {{u"MOTORİN"_s, u"MOT."_s}, {}, purchase ? u"M"_s : QString()};
    case FuelFamily::Kursunsuz:
        return {{u"KB95"_s}, {u"KURŞUNSUZ"_s}, purchase ? u"K"_s : QString()};
    case FuelFamily::Lpg:
        if (use == FuelUse::AverageCard)
            return {{}, {u"LPG"_s}, {}};
        return {{u"LPG"_s, u"OTOGAZ"_s}, {}, purchase ? u"L"_s : QString()};
    case FuelFamily::Euro:
        if (use == FuelUse::Litres)
            return {{}, {u"EURO"_s, u"OPTİMUM"_s}, {}};
        if (use == FuelUse::AverageCard)
            return {{}, {u"EURO"_s}, {}};
        return {{u"EURO PLUS"_s, u"EURO"_s}, {}, purchase ? u"E"_s : QString()};
    }
    return {};
}

bool isFuelFamily(FuelFamily family, FuelUse use, const QString &code, const QString &name)
{
    const FuelTexts t = fuelTexts(family, use);
    if (!t.code.isEmpty() && code == t.code)
        return true;
    if (t.names.contains(name))
        return true;
    for (const QString &p : t.prefixes)
        if (name.left(int(p.size())) == p)
            return true;
    return false;
}

QString anyFuelCondition(const Dialect &d, FuelUse use, const QString &codeColumn, const QString &nameColumn,
                         QVariantList &params)
{
    QStringList parts;
    for (FuelFamily f : FuelFamilies) {
        const FuelTexts t = fuelTexts(f, use);
        if (!t.code.isEmpty()) {
            parts << codeColumn + u" = ?"_s;
            params << t.code;
        }
        for (const QString &n : t.names) {
            parts << nameColumn + u" = ?"_s;
            params << n;
        }
        for (const QString &p : t.prefixes) {
            parts << d.left(nameColumn, QString::number(p.size())) + u" = ?"_s;
            params << p;
        }
    }
    return u"("_s + parts.join(u" OR "_s) + u")"_s;
}

} // namespace zepo::analysis
