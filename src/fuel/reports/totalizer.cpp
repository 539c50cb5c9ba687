#include "fuel/reports/totalizer.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"

#include <QLocale>
#include <QSet>
#include <algorithm>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

// Pump names are mostly numbers: "2" before "10", and numbers before names.
bool pumpBefore(const TotalizerRow &a, const TotalizerRow &b)
{
    const std::optional<Money> x = Money::parse(a.pump.trimmed());
    const std::optional<Money> y = Money::parse(b.pump.trimmed());
    if (x && y)
        return *x < *y;
    if (x || y)
        return bool(x);
    return a.pump < b.pump;
}

// Pump, nozzle, product, last meter, test, first meter, litres, amount.
TotalizerRow rowOf(const Row &r)
{
    return {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), ToMoney(r.value(3)),
            ToMoney(r.value(4)),   ToMoney(r.value(5)),   ToMoney(r.value(6)),   ToMoney(r.value(7))};
}

} // namespace

Totalizer BuildMonthlyTotalizer(const Database &firm, const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    const DayRange range = dayRange(first, first.addMonths(1).addDays(-1));
    const Dialect &d = firm.dialect();
    // A nozzle's first meter is that of its latest reading after none or after one that
    // ended at 0 (a meter set anew); its last meter that of its latest reading.
    const QString sql = u"WITH r AS (SELECT COALESCE(pad, '') AS pad, COALESCE(pada, '') AS pada, "
                        "COALESCE(tad, '') AS tad, itotal, stotal, tut, ayar, mik, "
                        "COALESCE(LAG(stotal) OVER (PARTITION BY COALESCE(pad, ''), COALESCE(pada, ''), "
                        "COALESCE(tad, '') ORDER BY kno, id), 0) AS prev, "
                        "ROW_NUMBER() OVER (PARTITION BY COALESCE(pad, ''), COALESCE(pada, ''), "
                        "COALESCE(tad, '') ORDER BY kno DESC, id DESC) AS fromend "
                        "FROM totdetay WHERE "_s
        + DayRange::condition(u"tarih"_s)
        + u"), f AS (SELECT pad, pada, tad, itotal, ROW_NUMBER() OVER (PARTITION BY pad, pada, tad "
          "ORDER BY fromend) AS n FROM r WHERE prev = 0), "
          "g AS (SELECT pad, pada, tad, "_s
        + d.sumMoney(u"tut"_s) + u" AS tut, "_s + d.sumMoney(u"ayar"_s) + u" AS ayar, "_s
        + d.sumMoney(u"mik"_s)
        + u" AS mik FROM r GROUP BY pad, pada, tad) "
          "SELECT c.pad, c.tad, c.ad, l.stotal, g.ayar, f.itotal, g.mik, g.tut, "
          "COALESCE(c.pad, ''), COALESCE(c.pada, ''), COALESCE(c.tad, '') FROM tabanca c "
          "LEFT JOIN g ON g.pad = COALESCE(c.pad, '') AND g.pada = COALESCE(c.pada, '') "
          "AND g.tad = COALESCE(c.tad, '') "
          "LEFT JOIN f ON f.n = 1 AND f.pad = g.pad AND f.pada = g.pada AND f.tad = g.tad "
          "LEFT JOIN r l ON l.fromend = 1 AND l.pad = g.pad AND l.pada = g.pada AND l.tad = g.tad "
          "ORDER BY c.evr, c.kno"_s;
    Totalizer report;
    // Two cards of one nozzle: the readings are the first one's.
    QSet<QString> counted;
    for (const Row &r : firm.rows(sql, range.params())) {
        const QString nozzle
            = QStringList {r.value(8).toString(), r.value(9).toString(), r.value(10).toString()}.join(
                QChar(0x1f));
        TotalizerRow t = rowOf(r);
        if (counted.contains(nozzle))
            t = TotalizerRow {t.pump, t.nozzle, t.product, {}, {}, {}, {}, {}};
        counted.insert(nozzle);
        report.total += t.amount;
        report.rows << t;
    }
    std::stable_sort(report.rows.begin(), report.rows.end(), pumpBefore);
    return report;
}

Totalizer BuildDailyTotalizer(const Database &firm, const QDate &day)
{
    const Dialect &d = firm.dialect();
    // Later readings of a nozzle carry its last meter on by their litres, not their test.
    const QString sql = u"WITH r AS (SELECT COALESCE(pad, '') AS pad, COALESCE(tad, '') AS tad, "
                        "COALESCE(ad, '') AS ad, kno, id, stotal, itotal, ayar, mik, tut, "
                        "ROW_NUMBER() OVER (PARTITION BY COALESCE(pad, ''), COALESCE(tad, ''), "
                        "COALESCE(ad, '') ORDER BY kno, id) AS n FROM totdetay WHERE "_s
        + DayRange::condition(u"tarih"_s) + u") SELECT pad, tad, ad, "_s
        + d.sumMoney(u"CASE WHEN n = 1 THEN stotal ELSE mik END"_s) + u", "_s + d.sumMoney(u"ayar"_s)
        + u", "_s + d.sumMoney(u"CASE WHEN n = 1 THEN itotal ELSE 0 END"_s) + u", "_s + d.sumMoney(u"mik"_s)
        + u", "_s + d.sumMoney(u"tut"_s) + u" FROM r GROUP BY pad, tad, ad ORDER BY "_s
        + d.byteOrder(u"pad"_s) + u", min(kno), min(id)"_s;
    Totalizer report;
    for (const Row &r : firm.rows(sql, dayRange(day).params())) {
        const TotalizerRow t = rowOf(r);
        report.total += t.amount;
        report.rows << t;
    }
    return report;
}

QString totalizerCaption(TotalizerPeriod period)
{
    return period == TotalizerPeriod::Month ? u"AYLIK TOTALİZÖR"_s : u"GÜNLÜK TOTALİZÖR"_s;
}

QList<QVariantMap> totalizerPrintRows(const Totalizer &report, TotalizerPeriod period, const QDate &date,
                                      int amountDecimals)
{
    const QString when = period == TotalizerPeriod::Month
        ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, u"MMMM & yyyy"_s)
        : formatLongDate(date);
    QList<QVariantMap> rows;
    rows.reserve(report.rows.size());
    for (const TotalizerRow &t : report.rows) {
        // The test litres as the screen shows them: the daily report's unformatted.
        const QString test
            = period == TotalizerPeriod::Month ? t.test.format(amountDecimals) : t.test.toPlainString();
        rows << QVariantMap {{u"fis"_s, u"0"_s},
                             {u"mkod"_s, u"0"_s},
                             {u"mad"_s, u"0"_s},
                             {u"pmp"_s, t.pump},
                             {u"tbn"_s, t.nozzle},
                             {u"skod"_s, u"0"_s},
                             {u"sad"_s, t.product},
                             {u"mik"_s, QVariant::fromValue(t.amount)},
                             {u"fiy"_s, QVariant::fromValue(t.last)},
                             {u"tut"_s, QVariant::fromValue(t.litres)},
                             {u"ack"_s, u"0"_s},
                             {u"pkod"_s, t.first.format(amountDecimals)},
                             {u"islem"_s, test},
                             {u"sira"_s, u"0"_s},
                             {u"vardiye"_s, when},
                             {u"tarih"_s, date},
                             {u"pad"_s, totalizerCaption(period)},
                             {u"nislem"_s, u"0"_s}};
    }
    return rows;
}

bool PrintTotalizer(const Session &session, const Totalizer &report, TotalizerPeriod period,
                    const QDate &date)
{
    if (session.rightReports != 1)
        return false;
    return reports::PrintReportRows(session.firmName, u"ptot"_s, u"satis"_s,
                                    totalizerPrintRows(report, period, date, session.amountDecimals));
}

} // namespace zepo::fuel
