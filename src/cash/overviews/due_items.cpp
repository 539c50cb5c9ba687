#include "cash/overviews/due_items.h"

#include "core/db/params.h"
#include "core/routines.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

QString recordText(const QVariant &v)
{
    return ToMoney(v).toPlainString();
}

// The day of a stored date; the stored text "yyyy-MM-dd ..." read without the general parser,
// which the whole plan would otherwise run twice on each of its rows.
QDate dayOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        const auto digits = [&s](int from, int n) {
            int out = 0;
            for (int i = from; i < from + n; ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                out = out * 10 + (c - u'0');
            }
            return out;
        };
        if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
            const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
            if (y >= 0 && m >= 0 && d >= 0)
                return QDate(y, m, d);
        }
    }
    return dateOf(v);
}

// The date condition of one source on `column` and its values, by the request's scope: before
// the day after `day`, none, or within the month of `day`.
struct Window
{
    QString sql;
    QVariantList params;
};
Window windowOf(const DueRequest &r, const QString &column)
{
    switch (r.scope) {
    case DueScope::OpenUpTo:
        return {u" AND "_s + column + u" < ?"_s, {dayParam(r.day.addDays(1))}};
    case DueScope::WholePlan:
        return {};
    case DueScope::Month: {
        const QDate first(r.day.year(), r.day.month(), 1);
        return {u" AND "_s + column + u" >= ? AND "_s + column + u" < ?"_s,
                {dayParam(first), dayParam(first.addMonths(1))}};
    }
    }
    return {};
}

// Runs one source's query and hands every row to `read`.
template<typename Read>
QString readSource(const Database &db, const QString &sql, const QVariantList &params, Read read)
{
    QString error;
    QSqlQuery q = db.query(sql, params, &error);
    if (!error.isEmpty())
        return error;
    while (q.next())
        read(q);
    return {};
}

} // namespace

QString ReadDueSources(const Database &firm, const Database &shared, const DueRequest &r,
                       const std::function<void(DueSourceRow &&)> &take)
{
    const bool openOnly = r.scope == DueScope::OpenUpTo;
    const bool month = r.scope == DueScope::Month;
    const int places = r.amountDecimals;
    for (const DueKind kind : r.kinds) {
        QString error;
        switch (kind) {
        case DueKind::Term: {
            // A row due on the day it was written is no term.
            const Window w = windowOf(r, u"vadetarihi"_s);
            error = readSource(
                shared,
                u"SELECT vadetarihi, tarih, fad, stokismi, islem, tutar, kayitno, transfer, musterikodu "
                "FROM evraklar WHERE kayit = '1' AND vadetarihi IS NOT NULL"_s
                    + (openOnly ? u" AND transfer = -1"_s : QString()) + w.sql,
                w.params, [&](const QSqlQuery &q) {
                    const QDate due = dayOf(q.value(0));
                    if (!due.isValid() || due == dayOf(q.value(1)))
                        return;
                    const Money amount = ToMoney(q.value(5));
                    take({kind, due, q.value(4).toString() == u"ÇIKAN"_s,
                          ToMoney(q.value(7)) != Money::fromInt(-1), amount, amount,
                          q.value(2).toString().left(30) + u' ' + q.value(3).toString(), QString(),
                          recordText(q.value(6)), q.value(8).toString()});
                });
            break;
        }
        case DueKind::Paper: {
            // The account's title when it has a card; a month lists its papers in any state.
            const Window w = windowOf(r, u"c.vadetarihi"_s);
            error = readSource(
                shared,
                u"SELECT c.vadetarihi, c.\"cek no\", c.banka, c.\"ilk borclu\", c.islem, c.tutar, c.kayitno, "
                "m.firmaismi, c.transfer FROM cekler c "
                "LEFT JOIN (SELECT musterino, MIN(firmaismi) AS firmaismi FROM musteri GROUP BY musterino) m "
                "ON m.musterino = c.musterino WHERE "_s
                    + (month ? u"1 = 1"_s : u"c.transfer = -1"_s) + w.sql,
                w.params, [&](const QSqlQuery &q) {
                    const QString title = q.value(7).toString().left(30);
                    const QString paper = q.value(1).toString();
                    const Money amount = ToMoney(q.value(5));
                    take({kind, dayOf(q.value(0)), q.value(4).toString() == u"GİREN"_s,
                          ToMoney(q.value(8)).isZero(), amount, amount,
                          u"ÇEK "_s + (title.isEmpty() ? QString() : title + u' ') + q.value(2).toString()
                              + u" - "_s + q.value(3).toString() + u" - "_s + paper,
                          paper, recordText(q.value(6)), QString()});
                });
            break;
        }
        case DueKind::Instalment: {
            // What is left of an open instalment counts; a paid one counts what was paid.
            const Window w = windowOf(r, u"tarih"_s);
            error = readSource(
                firm,
                u"SELECT tarih, ad, urunler, kalan, kno, toptut, odenen FROM taksitler WHERE "_s
                    + (month ? u"1 = 1"_s : u"kalan > 0"_s) + w.sql,
                w.params, [&](const QSqlQuery &q) {
                    const Money left = ToMoney(q.value(3));
                    const bool open = left > Money();
                    take({kind, dayOf(q.value(0)), true, !open, openOnly ? left : ToMoney(q.value(5)),
                          open ? left : ToMoney(q.value(6)),
                          q.value(1).toString() + u" - "_s + q.value(2).toString(), QString(),
                          recordText(q.value(4)), QString()});
                });
            break;
        }
        case DueKind::LoanInstalment: {
            Window w = windowOf(r, u"t.vade_tarihi"_s);
            QString where = u"t.odenen < t.tutar"_s + w.sql;
            if (month) {
                where
                    = u"(t.vade_tarihi >= ? AND t.vade_tarihi < ?) OR (t.vade_tarihi < ? AND t.odenen < t.tutar)"_s;
                w.params << dayParam(r.day);
            }
            const QString wholeText = month ? u" Taksit Tutarı :"_s : u" TaksitTutarı:"_s;
            error = readSource(
                shared,
                u"SELECT t.vade_tarihi, k.bankaismi, k.aciklama, t.taksitno, t.tutar, t.odenen, t.id "
                "FROM kredi_taksitler t JOIN kredi_cari k ON k.id = t.kredi_id WHERE "_s
                    + where,
                w.params, [&](const QSqlQuery &q) {
                    const Money whole = ToMoney(q.value(4)), paid = ToMoney(q.value(5));
                    const bool open = paid < whole;
                    // The amount as shown, rounded to the shown places, is what counts.
                    const Money amount = (open ? whole - paid : whole).rounded(places);
                    take({kind, dayOf(q.value(0)), false, !open, amount, amount,
                          q.value(1).toString() + u'-' + q.value(2).toString() + u"Taksit:"_s
                              + q.value(3).toString() + wholeText + whole.format(places),
                          QString(), recordText(q.value(6)), QString()});
                });
            break;
        }
        case DueKind::Planned: {
            // Planned items are the expense movements of card '0'; group "0" marks one settled.
            const Window w = windowOf(r, u"tarih"_s);
            error = readSource(
                firm,
                u"SELECT tarih, aciklama, masrafismi, tutari, kayitno, grubu FROM masrafhareketi "
                "WHERE masrafkodu = '0'"_s
                    + (openOnly ? u" AND (grubu IS NULL OR grubu <> '0')"_s : QString()) + w.sql,
                w.params, [&](const QSqlQuery &q) {
                    const Money amount = ToMoney(q.value(3));
                    take({kind, dayOf(q.value(0)), q.value(2).toString() == u"TAHSİLAT"_s,
                          q.value(5).toString() == u"0"_s, amount, amount, q.value(1).toString(), QString(),
                          recordText(q.value(4)), QString()});
                });
            break;
        }
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

DueItems ListDueItems(const Database &firm, const Database &shared, const QDate &day, int amountDecimals)
{
    DueItems out;
    if (!day.isValid())
        return out;
    const QString error = ReadDueSources(
        firm, shared, {DueScope::OpenUpTo, day, DueRequest().kinds, amountDecimals},
        [&out](DueSourceRow &&r) {
            (r.collect ? out.totalCollections : out.totalPayments) += r.counted;
            (r.collect ? out.collections : out.payments)
                << DueItem {r.due, std::move(r.paperNo), std::move(r.text), r.counted, std::move(r.recordNo)};
        });
    if (!error.isEmpty())
        return DueItems {.error = error};
    for (QList<DueItem> *side : {&out.collections, &out.payments})
        std::stable_sort(side->begin(), side->end(),
                         [](const DueItem &a, const DueItem &b) { return a.due < b.due; });
    return out;
}

QStringList dueItemCells(const DueItem &item, int amountDecimals)
{
    return {formatShortDate(item.due), item.paperNo, item.text, item.amount.format(amountDecimals), u"-"_s};
}

OverviewSheet dueItemsSheet(const DueItems &items, const QDate &day, int amountDecimals)
{
    const auto gridOf = [&](const QString &heading, const QList<DueItem> &side) {
        OverviewGrid g;
        g.heading = heading;
        g.captions = {u"Vadesi"_s, u"Çek No"_s, u"Açıklama"_s, u"Tutar"_s, u"Durum"_s};
        g.rows.reserve(side.size());
        for (const DueItem &i : side)
            g.rows << dueItemCells(i, amountDecimals);
        return g;
    };
    OverviewSheet s;
    s.title = u"GÜNLÜK TAHSİLAT ÖDEME RAPORU"_s;
    s.left = {QString(), u"Tahsilatlar"_s};
    s.right = {QString(), u"Tarih : "_s + formatLongDate(day)};
    // The first heading stands beside the date; its grid starts two rows below.
    s.grids = {gridOf(QString(), items.collections), gridOf(u"Ödemeler"_s, items.payments)};
    s.firstRow = 4;
    s.amountDecimals = amountDecimals;
    return s;
}

bool ExportDueItems(const DueItems &items, const QDate &day, int amountDecimals)
{
    if (items.payments.isEmpty())
        return false;
    return exportOverviewSheet(dueItemsSheet(items, day, amountDecimals));
}

} // namespace zepo::cash
