// The account ledger's side of invoicing container trips: each statement set-based, by the
// trip's posting number, the row's cheque code and the invoice keys.
#include "core/db/params.h"
#include "postings/ledger_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::postings {

namespace {

QString run(const Database &db, const QString &sql, const QVariantList &params)
{
    const ExecResult r = db.exec(sql, params);
    return r.ok ? QString() : r.error;
}

QVariant key(qint64 k)
{
    return moneyParam(Money::fromInt(k));
}

// 20 % of a column, rounded to the stored places so that the amount less it is exactly what the
// row held before.
QString vatOf(const QString &column)
{
    return u"ROUND(%1 * 0.2, 4)"_s.arg(column);
}

} // namespace

QString LedgerJournal::linkTripLine(const TripLineLink &l, QStringList *accounts)
{
    QString where = u"kayitno = ? AND cekno = ?"_s;
    if (!l.setProject && l.cheque != u"Nakliye")
        where += u" AND stokkodu = nevi2"_s;
    const QVariantList found {l.trip.bound(), l.cheque};
    if (accounts) {
        const Rows was = m_db.rows(u"SELECT DISTINCT musterikodu FROM evraklar WHERE "_s + where, found);
        if (!was.ok())
            return was.error;
        for (const Row &r : was)
            *accounts << r.value(0).toString();
    }
    QString set = u"pbirim = ?, musterikodu = ?, fatura_kno = ?, faturad_kno = ?, fiyati = ?, tutar = ?, "
                  "borc = ?"_s;
    QVariantList params {l.currency,          l.account,           key(l.key),
                         key(l.lineId),       moneyParam(l.price), moneyParam(l.amount),
                         moneyParam(l.amount)};
    if (l.withholding) {
        set += u", tevkifat_tutar = ?"_s;
        params << moneyParam(*l.withholding);
    }
    if (l.clearRatio)
        set += u", tevkifat_oran = 0"_s;
    if (l.setProject)
        set += u", stokkodu = nevi2"_s;
    return run(m_db, u"UPDATE evraklar SET %1 WHERE %2"_s.arg(set, where), params + found);
}

QString LedgerJournal::withholdTripFreight(PostingNo trip, Money ratio, Money withholding)
{
    const QVariant w = moneyParam(withholding);
    return run(m_db,
               u"UPDATE evraklar SET tutar = tutar + %1 - ?, borc = borc + %2 - ?, kdv = 20, "
               "tevkifat_oran = ?, tevkifat_tutar = ? WHERE cekno = 'Nakliye' AND kayitno = ?"_s.arg(
                   vatOf(u"tutar"_s), vatOf(u"borc"_s)),
               {w, w, moneyParam(ratio), w, trip.bound()});
}

QString LedgerJournal::raiseTripVat(PostingNo trip, const QList<qint64> &keys, bool deduct)
{
    if (keys.isEmpty())
        return {};
    QVariantList params;
    QStringList marks;
    for (qint64 k : keys) {
        marks << u"?"_s;
        params << key(k);
    }
    QString where = u"fatura_kno IN (%1)"_s.arg(marks.join(u", "_s));
    if (!trip.isNone()) {
        where += u" AND kayitno = ?"_s;
        params << trip.bound();
    }
    const QString less = deduct ? u" - COALESCE(tevkifat_tutar, 0)"_s : QString();
    if (!deduct)
        where += u" AND COALESCE(tevkifat_tutar, 0) = 0"_s;
    return run(m_db,
               u"UPDATE evraklar SET tutar = tutar + %1%3, borc = borc + %2%3, kdv = 20 WHERE %4"_s.arg(
                   vatOf(u"tutar"_s), vatOf(u"borc"_s), less, where),
               params);
}

} // namespace zepo::postings
