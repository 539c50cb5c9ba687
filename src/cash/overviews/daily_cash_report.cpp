#include "cash/overviews/daily_cash_report.h"

#include "core/db/database.h"
#include "core/routines.h"

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

OverviewGrid gridOf(const QString &heading, const QList<CashReportRow> &rows, int decimals)
{
    OverviewGrid g;
    g.heading = heading;
    g.captions = {u"Tarih"_s, u"Fiş No"_s, u"Açıklama"_s, u"Tutar"_s, u"Kasa"_s};
    g.rows.reserve(rows.size());
    for (const CashReportRow &r : rows)
        g.rows << QStringList {r.when, r.slipNumber, r.text, r.amount.format(decimals), r.box};
    return g;
}

} // namespace

QStringList dailyCashBoxes(const CashWork &w, QString *error)
{
    QStringList boxes {allBoxes, headOfficeBox};
    const Rows rows = w.shared.rows(
        u"SELECT b1 FROM kasa WHERE b1 IS NOT NULL AND b1 <> ? AND b1 <> ? GROUP BY b1 ORDER BY b1"_s,
        {headOfficeBox, u"-"_s});
    if (!rows.ok())
        *error = rows.error;
    for (const Row &r : rows)
        boxes << r.value(0).toString();
    return boxes;
}

OverviewSheet dailyCashSheet(const CashPeriod &p, const QString &box, const QString &currency,
                             const QDate &from, const QDate &to, int decimals)
{
    OverviewSheet s;
    s.title = u"KASA TAHSİLAT ÖDEME RAPORU"_s;
    s.left = {u"Kasa : "_s + box, u"Para Birimi : "_s + currency,
              u"Devir : "_s + p.broughtForward.format(decimals),
              u"Kasa Bakiye : "_s + p.inHand().format(decimals)};
    s.right = {u"Tarih-1 : "_s + formatLongDate(from), u"Tarih-2 : "_s + formatLongDate(to)};
    s.grids = {gridOf(u"Tahsilatlar"_s, p.in, decimals), gridOf(u"Ödemeler"_s, p.out, decimals)};
    s.amountDecimals = decimals;
    return s;
}

bool ExportDailyCashReport(const CashPeriod &p, const QString &box, const QString &currency,
                           const QDate &from, const QDate &to, int decimals)
{
    if (p.in.isEmpty())
        return false;
    return exportOverviewSheet(dailyCashSheet(p, box, currency, from, to, decimals));
}

} // namespace zepo::cash
