#include "account_reports/debt_ageing.h"

#include "core/db/params.h"
#include "core/routines.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

bool isBranchFirm(const QString &firmBranch)
{
    return firmBranch.size() > 1 && firmBranch != u"MERKEZ";
}

QStringList BranchValues(const Database &shared)
{
    QStringList out {AllBranches};
    for (const Row &r : shared.rows(u"SELECT DISTINCT b1 FROM musteri WHERE b1 IS NOT NULL ORDER BY b1"_s))
        out << r.value(0).toString();
    return out;
}

AgeingRow ageBalance(Money balance, const std::array<Money, 12> &debits, const QDate &today,
                     int amountDecimals)
{
    AgeingRow row;
    row.balance = balance;
    const int thisMonth = today.month();
    Money left = balance;
    const auto take = [&](int monthsBack, Money amount) {
        row.months[monthsBack] = amount.rounded(amountDecimals);
        const int col = monthColumn(monthsBack);
        row.painted.setBit(col);
        if (monthsBack > 0)
            row.painted.setBit(col - 1);
    };
    for (int m = thisMonth; m >= 1 && (m == thisMonth || left > Money()); --m) {
        const Money s = debits[m - 1];
        if (m == thisMonth) {
            if (left < s) {
                row.months[0] = left.rounded(amountDecimals);
                left = Money();
                break;
            }
            take(0, s);
            left -= s;
            if (left.isZero())
                break;
            if (m > 1)
                continue;
        }
        if (m == 1) {
            // January takes the rest, and with it everything older.
            take(std::max(thisMonth - 1, 1), left);
            left = Money();
            break;
        }
        const int back = thisMonth - m;
        if (left < s) {
            take(back, left);
            left = Money();
            break;
        }
        take(back, s);
        left -= s;
    }
    // The average age: one month back weighs 1, k months back 30 × (k − 2) + the day.
    qint64 sum = 0, weighted = 0;
    for (int k = 1; k <= 11; ++k) {
        const Money amount = row.months[k].value_or(Money());
        if (amount <= Money())
            continue;
        const qint64 weight = k == 1 ? 1 : 30 * (k - 2) + today.day();
        sum += amount.units();
        weighted += amount.units() * weight;
    }
    if (sum > 0)
        row.valor = weighted / sum;
    else
        row.painted.setBit(AgeThisMonthCol);
    return row;
}

AgeingResult DebtAgeing(const Database &shared, const QDate &today, const QString &branch,
                        const AccountGroupFilter &groups, int amountDecimals)
{
    AgeingResult out;
    const Dialect &d = shared.dialect();
    QString where = groups.condition() + u" AND kara = 'H' AND bakiye > 1"_s;
    QVariantList params = groups.params();
    if (branch != AllBranches) {
        where += u" AND b1 = ?"_s;
        params << branch;
    }
    const Rows cards = shared.rows(u"SELECT musterino, firmaismi, bakiye FROM musteri WHERE "_s + where
                                       + u" ORDER BY bakiye DESC, musterino"_s,
                                   params);
    if (!cards.ok() || cards.isEmpty()) {
        out.error = cards.error;
        return out;
    }
    // This year's debits of every account by month, and the highest discount of each, at once.
    QHash<QString, std::array<Money, 12>> debits;
    {
        QSqlQuery q = shared.query(
            u"SELECT musterikodu, "_s + d.month(u"tarih"_s) + u", "_s + d.sumMoney(u"borc"_s)
                + u" FROM evraklar WHERE tarih >= ? AND tarih < ? GROUP BY musterikodu, "_s
                + d.month(u"tarih"_s),
            {dayParam(QDate(today.year(), 1, 1)), dayParam(QDate(today.year() + 1, 1, 1))}, &out.error);
        if (!out.error.isEmpty())
            return out;
        while (q.next()) {
            const int month = q.value(1).toInt();
            if (month >= 1 && month <= 12)
                debits[q.value(0).toString()][month - 1] = ToMoney(q.value(2));
        }
    }
    QHash<QString, Money> discounts;
    {
        const Rows r = shared.rows(u"SELECT ckod, MAX(isk) FROM iskontolar GROUP BY ckod"_s);
        if (!r.ok()) {
            out.error = r.error;
            return out;
        }
        for (const Row &row : r)
            discounts.insert(row.value(0).toString(), ToMoney(row.value(1)));
    }
    out.rows.reserve(cards.size());
    static const std::array<Money, 12> none {};
    for (const Row &c : cards) {
        const QString code = c.value(0).toString();
        const auto found = debits.constFind(code);
        AgeingRow row
            = ageBalance(ToMoney(c.value(2)), found == debits.cend() ? none : *found, today, amountDecimals);
        row.code = code;
        row.title = c.value(1).toString();
        row.discount = discounts.value(code);
        out.rows << std::move(row);
    }
    return out;
}

QStringList ageingCells(const AgeingRow &row, int amountDecimals)
{
    QStringList cells(AgeColumnCount);
    cells[AgeCodeCol] = row.code;
    cells[AgeTitleCol] = row.title;
    cells[AgeDiscountCol] = row.discount.format(1);
    cells[AgeBalanceCol] = row.balance.format(amountDecimals);
    for (int k = 0; k < 12; ++k)
        if (row.months[k])
            cells[monthColumn(k)] = row.months[k]->format(amountDecimals);
    if (row.valor)
        cells[AgeValorCol] = QString::number(*row.valor);
    return cells;
}

ReportTables AgeingPrintTables(const QList<QStringList> &rows, const QDate &today)
{
    const QString day = formatLongDate(today);
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows[i];
        QVariantMap row {{u"kod"_s, r.value(AgeCodeCol)},
                         {u"firma"_s, r.value(AgeTitleCol)},
                         {u"ad"_s, day},
                         {u"kno"_s, i + 1}};
        for (int a = 1; a <= 31; ++a)
            row.insert(u"a"_s + QString::number(a),
                       QVariant::fromValue(a >= 2 && a <= 27 ? ToMoney(r.value(a)) : Money()));
        out << row;
    }
    return {{u"satisrap"_s, out}};
}

} // namespace zepo::account_reports
