#include "analysis/figure_reads.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

Rows Reader::rows(const QString &sql, const QVariantList &params) const
{
    if (!error.isEmpty())
        return {};
    Rows r = db.rows(sql, params);
    if (!r.ok())
        error = r.error;
    return r;
}

QList<Money> Reader::sums(const QString &sql, const QVariantList &params, int count) const
{
    const Rows r = rows(sql, params);
    QList<Money> out(count);
    if (!r.isEmpty())
        for (int i = 0; i < count; ++i)
            out[i] = ToMoney(r.first().value(i));
    return out;
}

QString caseSum(const Dialect &d, const QString &when, const QString &what)
{
    return d.sumMoney(u"CASE WHEN "_s + when + u" THEN "_s + what + u" END"_s);
}

bool positionsOfBranch(const QString &branch)
{
    return branch != u"-" && branch != u"MERKEZ";
}

// Receivables and payables: every account's debit less credit before `bound`, netted per account.
void accountSides(const Reader &r, const PeriodWork &w, const QDate &bound, Money &receivable, Money &payable)
{
    const Dialect &d = w.shared.dialect();
    QString sql = u"SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih < ?"_s.arg(d.sumMoney(u"borc"_s),
                                                                                    d.sumMoney(u"alacak"_s));
    QVariantList params {dayParam(bound)};
    if (positionsOfBranch(w.firmBranch)) {
        sql += u" AND musterikodu IN (SELECT musterino FROM musteri WHERE b1 = ?)"_s;
        params << w.firmBranch;
    }
    for (const Row &a : r.rows(sql + u" GROUP BY musterikodu"_s, params)) {
        const Money net = ToMoney(a.value(1)) - ToMoney(a.value(2));
        if (net > Money())
            receivable += net;
        else
            payable -= net;
    }
}

Money cashBefore(const Reader &r, const PeriodWork &w, const QDate &bound)
{
    const Dialect &d = w.shared.dialect();
    QString sql
        = u"SELECT %1, %2 FROM kasa WHERE tarih < ?"_s.arg(d.sumMoney(u"giren"_s), d.sumMoney(u"cikan"_s));
    QVariantList params {dayParam(bound)};
    if (positionsOfBranch(w.firmBranch)) {
        sql += u" AND b1 = ?"_s;
        params << w.firmBranch;
    }
    const QList<Money> v = r.sums(sql, params, 2);
    return v[0] - v[1];
}

// Every bank account's balance before `bound`, by code.
Rows bankBalances(const Reader &r, const PeriodWork &w, const QDate &bound)
{
    const Dialect &d = w.shared.dialect();
    QString sql = u"SELECT bankakodu, %1 FROM bankahareket WHERE tarih < ?"_s.arg(
        d.sumMoney(u"COALESCE(yatan, 0) - COALESCE(cekilen, 0) - COALESCE(bakiye, 0)"_s));
    QVariantList params {dayParam(bound)};
    if (positionsOfBranch(w.firmBranch)) {
        sql += u" AND b1 = ?"_s;
        params << w.firmBranch;
    }
    return r.rows(sql + u" GROUP BY bankakodu"_s, params);
}

Money stockValueBefore(const Reader &firm, const QDate &bound, const QString &priceKind)
{
    const Dialect &d = firm.db.dialect();
    const QVariant b = dayParam(bound);
    const QString sql
        = u"SELECT %1, %2, (SELECT p.fiyati FROM evrakstok p WHERE p.stokkodu = e.stokkodu AND "
          "p.girencikan = ? AND p.fiyati > 0 AND p.tarih < ? ORDER BY p.tarih DESC, p.id DESC LIMIT 1) "
          "FROM evrakstok e WHERE e.tarih < ? GROUP BY e.stokkodu"_s.arg(
              caseSum(d, u"e.girencikan = ?"_s, u"e.adet"_s), caseSum(d, u"e.girencikan = ?"_s, u"e.adet"_s));
    Money value;
    for (const Row &item : firm.rows(sql, {StockIn, StockOut, priceKind, b, b})) {
        const Money quantity = ToMoney(item.value(0)) - ToMoney(item.value(1));
        if (quantity > Money())
            value += quantity * ToMoney(item.value(2));
    }
    return value;
}

} // namespace zepo::analysis
