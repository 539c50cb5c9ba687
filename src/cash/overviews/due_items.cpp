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

// Runs one source's query bound to the day after `day` and hands every row to `take`.
template<typename Take>
bool readSource(const Database &db, const QString &sql, const QDate &day, QString *error, Take take)
{
    QSqlQuery q = db.query(sql, {dayParam(day.addDays(1))}, error);
    if (!error->isEmpty())
        return false;
    while (q.next())
        take(q);
    return true;
}

} // namespace

DueItems ListDueItems(const Database &firm, const Database &shared, const QDate &day, int amountDecimals)
{
    DueItems out;
    if (!day.isValid())
        return out;
    auto add = [&out](bool collect, DueItem item) {
        (collect ? out.totalCollections : out.totalPayments) += item.amount;
        (collect ? out.collections : out.payments) << std::move(item);
    };

    // Term rows still open; a row due on the day it was written is no term.
    const bool ok
        = readSource(shared,
                     u"SELECT vadetarihi, tarih, fad, stokismi, islem, tutar, kayitno FROM evraklar "
                     "WHERE kayit = '1' AND transfer = -1 AND vadetarihi IS NOT NULL AND vadetarihi < ?"_s,
                     day, &out.error,
                     [&](const QSqlQuery &q) {
                         const QDate due = dateOf(q.value(0));
                         if (!due.isValid() || due == dateOf(q.value(1)))
                             return;
                         add(q.value(4).toString() == u"ÇIKAN"_s,
                             {due, QString(), q.value(2).toString().left(30) + u' ' + q.value(3).toString(),
                              ToMoney(q.value(5)), recordText(q.value(6))});
                     })
        // Papers still in the portfolio or not yet paid; the account's title when it has a card.
        && readSource(
              shared,
              u"SELECT c.vadetarihi, c.\"cek no\", c.banka, c.\"ilk borclu\", c.islem, c.tutar, c.kayitno, "
              "(SELECT MIN(m.firmaismi) FROM musteri m WHERE m.musterino = c.musterino) "
              "FROM cekler c WHERE c.transfer = -1 AND c.vadetarihi < ?"_s,
              day, &out.error,
              [&](const QSqlQuery &q) {
                  const QString title = q.value(7).toString().left(30);
                  const QString paper = q.value(1).toString();
                  add(q.value(4).toString() == u"GİREN"_s,
                      {dateOf(q.value(0)), paper,
                       u"ÇEK "_s + (title.isEmpty() ? QString() : title + u' ') + q.value(2).toString()
                           + u" - "_s + q.value(3).toString() + u" - "_s + paper,
                       ToMoney(q.value(5)), recordText(q.value(6))});
              })
        // Instalment sales: what is left of each instalment.
        && readSource(firm,
                      u"SELECT tarih, ad, urunler, kalan, kno FROM taksitler WHERE kalan > 0 AND tarih < ?"_s,
                      day, &out.error,
                      [&](const QSqlQuery &q) {
                          add(true,
                              {dateOf(q.value(0)), QString(),
                               q.value(1).toString() + u" - "_s + q.value(2).toString(), ToMoney(q.value(3)),
                               recordText(q.value(4))});
                      })
        && readSource(
              shared,
              u"SELECT t.vade_tarihi, k.bankaismi, k.aciklama, t.taksitno, t.tutar, t.odenen, t.id "
              "FROM kredi_taksitler t JOIN kredi_cari k ON k.id = t.kredi_id "
              "WHERE t.odenen < t.tutar AND t.vade_tarihi < ?"_s,
              day, &out.error,
              [&](const QSqlQuery &q) {
                  const Money whole = ToMoney(q.value(4));
                  add(false,
                      {dateOf(q.value(0)), QString(),
                       q.value(1).toString() + u'-' + q.value(2).toString() + u"Taksit:"_s
                           + q.value(3).toString() + u" TaksitTutarı:"_s + whole.format(amountDecimals),
                       (whole - ToMoney(q.value(5))).rounded(amountDecimals), recordText(q.value(6))});
              })
        // Planned items; group "0" marks one settled.
        && readSource(firm,
                      u"SELECT tarih, aciklama, masrafismi, tutari, kayitno FROM masrafhareketi "
                      "WHERE masrafkodu = '0' AND (grubu IS NULL OR grubu <> '0') AND tarih < ?"_s,
                      day, &out.error, [&](const QSqlQuery &q) {
                          add(q.value(2).toString() == u"TAHSİLAT"_s,
                              {dateOf(q.value(0)), QString(), q.value(1).toString(), ToMoney(q.value(3)),
                               recordText(q.value(4))});
                      });
    if (!ok)
        return DueItems {.error = out.error};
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
