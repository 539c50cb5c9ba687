#include "pos/day_end_reports.h"

#include "core/db/params.h"

#include "core/routines.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

QVariantMap dayRow(const DayTotals &t, const QDate &day)
{
    QVariantMap row {{u"odemeg"_s, amount(t.pos)},         {u"odemec"_s, amount(t.cash)},
                     {u"stokg"_s, amount(t.credit)},       {u"stokc"_s, amount(t.net)},
                     {u"masrafg"_s, amount(t.difference)}, {u"masrafc"_s, amount(t.tillCash)},
                     {u"tarih"_s, formatLongDate(day)}};
    for (const char *zero : {"bankag", "bankac", "personelg", "personelc", "ortakg", "ortakc", "hepsig",
                             "hepsic", "miktar", "fiyat", "tutar"})
        row.insert(QString::fromLatin1(zero), amount(Money()));
    for (const char *zero : {"islem", "ack", "fis", "durum"})
        row.insert(QString::fromLatin1(zero), u"0"_s);
    return row;
}

} // namespace

QList<QVariantMap> daySummaryReport(const DayTotals &totals, const QDate &day)
{
    return {dayRow(totals, day)};
}

DayItemReport dayItemReport(const Database &firm, const DayTotals &totals, const QDate &day)
{
    DayItemReport out;
    const Dialect &d = firm.dialect();
    // The newest purchase of each item through the stock journal's index by code and date.
    const Rows rows = firm.rows(
        u"SELECT g.ad, g.kod, g.q, g.t, (SELECT e.fiyati FROM evrakstok e WHERE e.stokkodu = g.kod AND "
        u"e.girencikan = ? AND e.fiyati > 0 ORDER BY e.tarih DESC, e.id DESC LIMIT 1), s.grubu1, s.grubu2, "
        u"s.grubu3 FROM (SELECT ad, kod, %1 AS q, %2 AS t FROM barkod WHERE %3 GROUP BY ad, kod) g "
        u"LEFT JOIN stok s ON s.stokkodu = g.kod ORDER BY g.kod, g.ad"_s.arg(
            d.sumMoney(u"mik"_s), d.sumMoney(u"tut"_s), DayRange::condition(u"tarih"_s)),
        QVariantList {u"GİREN"_s} + dayRange(day).params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    QSet<QPair<QString, QString>> seen;
    for (const Row &r : rows) {
        const QString name = r.value(0).toString();
        const QString code = r.value(1).toString();
        if (seen.contains({name, code}))
            continue; // a code on two cards: the first
        seen.insert({name, code});
        const Money q = ToMoney(r.value(2));
        const Money t = ToMoney(r.value(3));
        QVariantMap row = dayRow(totals, day);
        if (!r.value(4).isNull()) {
            const Money cost = q * ToMoney(r.value(4));
            row.insert(u"personelg"_s, amount(cost));
            if (!cost.isZero())
                row.insert(u"personelc"_s, amount((t - cost) * Money::fromInt(100) / cost));
        }
        row.insert(u"miktar"_s, amount(q));
        row.insert(u"fiyat"_s, amount(q > Money() ? t / q : Money()));
        row.insert(u"tutar"_s, amount(t));
        row.insert(u"ack"_s, name);
        row.insert(u"fis"_s, code);
        row.insert(u"durum"_s,
                   r.value(5).toString() + u" "_s + r.value(6).toString() + u" "_s + r.value(7).toString());
        out.rows << row;
    }
    return out;
}

} // namespace zepo::pos
