#include "vehicles/reports/vehicle_account_report.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "lookups/period_statement.h"
#include "core/transport_trips.h"
#include "core/vehicle_income.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

// The operations of columns 3 to 10, after income.
const QStringList costKinds {u"AVANS"_s,  u"HGS"_s,  u"YAKIT"_s,   u"BAKIM"_s,
                             u"MASRAF"_s, u"STOK"_s, u"CEZALAR"_s, u"PERİYODİK İŞLEM"_s};

struct Sums
{
    std::array<Money, vehicleAccountKinds> kinds {};
    Money litres, lowest, highest;
    bool fuelled = false;
    Money openCharges, openAdvances, openTolls;
};

} // namespace

bool VehicleAccountRow::empty() const
{
    for (Money m : kinds)
        if (!m.isZero())
            return false;
    return remainder.isZero();
}

VehicleAccountReport VehicleAccountTotals(const Database &firm, const QDate &from, const QDate &to,
                                          bool withOpenTrips, int decimals)
{
    VehicleAccountReport out;
    const Dialect &d = firm.dialect();
    const DayRange period = dayRange(from, to);
    const QString inPeriod = DayRange::condition(u"tarih"_s);

    const Rows vehicles
        = firm.rows(u"SELECT no, plaka, marka, sofor1 FROM arac WHERE belge = '1' ORDER BY %1, id"_s.arg(
            d.byteOrder(u"plaka"_s)));
    QStringList incomeMarks;
    QVariantList kindParams;
    for (const QString &income : vehicleIncomeOperations()) {
        incomeMarks << u"?"_s;
        kindParams << income;
    }
    QStringList figures {
        d.sumMoney(u"CASE WHEN islem IN (%1) THEN tutar END"_s.arg(incomeMarks.join(u", "_s)))};
    for (const QString &kind : costKinds) {
        figures << d.sumMoney(u"CASE WHEN islem = ? THEN tutar END"_s);
        kindParams << kind;
    }
    const Rows ledger = firm.rows(
        u"SELECT ano, %1 FROM arachareket WHERE %2 GROUP BY ano"_s.arg(figures.join(u", "_s), inPeriod),
        kindParams + period.params());
    const Rows fuel
        = firm.rows(u"SELECT ano, %1, MIN(s1), MAX(s1) FROM arachareket WHERE %2 AND islem IN ('YAKIT', "
                    "'Yakıt') AND s1 > 0 GROUP BY ano"_s.arg(d.sumMoney(u"miktar"_s), inPeriod),
                    period.params());
    Rows trips;
    if (withOpenTrips) {
        QStringList charges;
        for (const char *c :
             {"fiyat", "bekleme", "kalmar", "forklift", "aktarma", "ozet_beyan", "\"2iskele\"", "iscilik",
              "depolama", "sigorta", "kantar", "mesai", "\"global\"", "komisyon", "kantar2"})
            charges << u"COALESCE(%1, 0)"_s.arg(QString::fromLatin1(c));
        trips = firm.rows(u"SELECT ano, %1, %2, %3 FROM arac_nakliye WHERE %4 AND %5 GROUP BY ano"_s.arg(
                              d.sumMoney(charges.join(u" + "_s)), d.sumMoney(u"avans"_s),
                              d.sumMoney(u"hgs"_s), inPeriod, unconfirmedTripCondition()),
                          period.params() + unconfirmedTripParams());
    }
    for (const QString &error : {vehicles.error, ledger.error, fuel.error, trips.error})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }

    QHash<qint64, Sums> by;
    for (const Row &r : ledger) {
        Sums &s = by[ToMoney(r.value(0)).units()];
        for (int k = 0; k < vehicleAccountKinds; ++k)
            s.kinds[k] = ToMoney(r.value(k + 1));
    }
    for (const Row &r : fuel) {
        Sums &s = by[ToMoney(r.value(0)).units()];
        s.litres = ToMoney(r.value(1));
        s.lowest = ToMoney(r.value(2));
        s.highest = ToMoney(r.value(3));
        s.fuelled = true;
    }
    for (const Row &r : trips) {
        Sums &s = by[ToMoney(r.value(0)).units()];
        s.openCharges = ToMoney(r.value(1));
        s.openAdvances = ToMoney(r.value(2));
        s.openTolls = ToMoney(r.value(3));
    }

    const Sums none;
    for (const Row &v : vehicles) {
        const Money number = ToMoney(v.value(0));
        const Sums &s = by.contains(number.units()) ? by[number.units()] : none;
        VehicleAccountRow row;
        row.vehicleNo = number.wholePart();
        row.plate = v.value(1).toString();
        row.makeAndResponsible = v.value(2).toString() + u" - "_s + v.value(3).toString();
        for (int k = 0; k < vehicleAccountKinds; ++k)
            row.kinds[k] = s.kinds[k].rounded(decimals);
        // The remainder is made of the amounts as shown, before open trips come in.
        row.remainder = row.kinds[0];
        for (int k = 1; k < vehicleAccountKinds; ++k)
            row.remainder -= row.kinds[k];
        const Money span = s.highest - s.lowest;
        if (s.fuelled && span > Money())
            row.fuelPer100Km = (s.litres * Money::fromInt(100) / span).rounded(decimals);
        row.kinds[0] += s.openCharges.rounded(decimals);
        row.kinds[1] += s.openAdvances.rounded(decimals);
        row.kinds[2] += s.openTolls.rounded(decimals);
        for (int k = 0; k < vehicleAccountKinds; ++k)
            out.totals[k] += row.kinds[k];
        out.totals[vehicleAccountKinds] += row.remainder;
        out.rows << std::move(row);
    }
    while (out.rows.size() > 1) {
        const auto empty = std::find_if(out.rows.begin(), out.rows.end(),
                                        [](const VehicleAccountRow &r) { return r.empty(); });
        if (empty == out.rows.end())
            break;
        out.rows.erase(empty);
    }
    return out;
}

QList<QVariantMap> vehicleAccountPrintRows(const QList<QStringList> &shown, const QDate &from,
                                           const QDate &to)
{
    const QString period = lookups::periodText(from, to);
    const auto amount = [](const QString &text) { return QVariant::fromValue(ToMoney(text)); };
    QList<QVariantMap> rows;
    rows.reserve(shown.size());
    for (const QStringList &t : shown) {
        QVariantMap r {{u"kod"_s, ToMoney(t.value(12)).format(2)},
                       {u"ad"_s, t.value(0)},
                       {u"firma"_s, t.value(1)},
                       {u"adres"_s, period},
                       {u"tel1"_s, t.value(11)}};
        for (const char *zero : {"sehir", "tel2", "tel3", "tarih", "fis", "ack"})
            r.insert(QString::fromLatin1(zero), u"0"_s);
        const char *const fields[]
            = {"miktar", "bakiye", "borc", "alacak", "dalacak", "dborc", "dbakiye", "sbakiye", "qmik"};
        for (int c = 0; c < vehicleAccountKinds; ++c)
            r.insert(QString::fromLatin1(fields[c]), amount(t.value(c + 2)));
        rows << r;
    }
    return rows;
}

} // namespace zepo::vehicles
