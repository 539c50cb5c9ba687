#include "fuel/tanker_trips.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "fuel/tanker_operations.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

QList<TankerTrip> TankerTrips(const Database &firm, const QString &plate)
{
    const bool all = plate == allTankers;
    // One tanker: the first card of the plate, as the operations find a transfer's target.
    const QString which
        = all ? QString() : u" AND a.kno = (SELECT min(b.kno) FROM ttanit b WHERE b.plaka = ?)"_s;
    const QString sql
        = u"SELECT a.plaka, f.tarih, f.fis, f.ack, f.miktar, COALESCE(s.sold, 0), a.kno, f.skod "
          "FROM tislem f JOIN ttanit a ON a.kno = f.tkno "
          "LEFT JOIN (SELECT tkno, fis, skod, sum(miktar) AS sold FROM tislem WHERE islem = ? "
          "GROUP BY tkno, fis, skod) s ON s.tkno = f.tkno AND s.fis = f.fis AND s.skod = f.skod "
          "WHERE f.islem = ?"_s
        + which + u" ORDER BY "_s + (all ? u"a.plaka, a.kno, "_s : QString()) + u"f.tarih, f.fis"_s;
    QVariantList params {saleKind, fillKind};
    if (!all)
        params << plate;
    QList<TankerTrip> trips;
    for (const Row &r : firm.rows(sql, params)) {
        TankerTrip t;
        t.plate = r.value(0).toString();
        t.date = dateOf(r.value(1));
        t.trip = r.value(2).toString();
        t.text = r.value(3).toString();
        t.filled = ToMoney(r.value(4)).rounded(0);
        t.sold = ToMoney(r.value(5)).rounded(0);
        t.left = t.filled - t.sold;
        t.tanker = ToMoney(r.value(6)).wholePart();
        t.stockCode = r.value(7).toString();
        trips << t;
    }
    return trips;
}

QStringList tankerTripChoices(const Database &firm)
{
    QStringList choices {allTankers};
    for (const Row &r : firm.rows(u"SELECT DISTINCT plaka FROM ttanit ORDER BY plaka"_s))
        choices << r.value(0).toString();
    return choices;
}

} // namespace zepo::fuel
