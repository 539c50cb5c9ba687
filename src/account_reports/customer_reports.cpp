#include "account_reports/customer_reports.h"

#include "core/db/params.h"
#include "core/turkish_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

const QString BlackListFree = u"H"_s;

// The branch narrowing of a card query; `p` qualifies the column.
void narrowToBranch(QString &where, QVariantList &params, const QString &p, const QString &firmBranch)
{
    if (!branchSeesAll(firmBranch)) {
        where += u" AND "_s + p + u"b1 = ?"_s;
        params << firmBranch;
    }
}

// Rows kept in the Turkish order of a text each, equal ones as they came.
template<class T, class Key> void sortByText(QList<T> &rows, Key key)
{
    TurkishSortKeys keys;
    for (const T &r : rows)
        keys.append(key(r));
    std::vector<qsizetype> order(std::size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys.compare(a, b) < 0; });
    QList<T> sorted;
    sorted.reserve(rows.size());
    for (qsizetype i : order)
        sorted << std::move(rows[i]);
    rows = std::move(sorted);
}

} // namespace

QDate dueCutoff(const QDate &today, Money term)
{
    // A part of a day reaches back to the whole day before it.
    const double days = std::ceil(term.toDouble());
    if (std::abs(days) > 3000000)
        return {};
    const QDate cut = today.addDays(-qint64(days));
    return cut.isValid() && cut.year() >= 1 && cut.year() <= 9999 ? cut : QDate();
}

QString padDays(const QString &text)
{
    return text.size() < 3 ? QString(3 - text.size(), u'0') + text : text;
}

DueAccountsResult DueAccounts(const Database &shared, const DueAccountsRequest &q)
{
    DueAccountsResult out;
    // Cut-offs by the terms in use: few, whatever the number of cards.
    const Rows terms = shared.rows(u"SELECT DISTINCT COALESCE(banka, '') FROM musteri"_s);
    if (!terms.ok()) {
        out.error = terms.error;
        return out;
    }
    QStringList cuts;
    QVariantList cutParams;
    for (const Row &t : terms) {
        const QString text = t.value(0).toString();
        const QDate cut = dueCutoff(q.today, ToMoney(text));
        if (!cut.isValid()) {
            out.error = u"Vade Günü Hatalı! ("_s + text + u')';
            return out;
        }
        cuts << u"(COALESCE(m.banka, '') = ? AND e.tarih < ?)"_s;
        cutParams << text << dayParam(cut.addDays(1));
    }

    QString where = q.groups.condition(u"m."_s) + u" AND m.bakiye <> 0"_s;
    QVariantList params = q.groups.params();
    switch (q.type) {
    case DueType::All:
        where += u" AND (m.bakiye < ? OR m.bakiye > ?)"_s;
        params << moneyParam(-q.limit) << moneyParam(q.limit);
        break;
    case DueType::Creditors:
        where += u" AND m.bakiye < ?"_s;
        params << moneyParam(-q.limit);
        break;
    case DueType::Debtors:
        where += u" AND m.bakiye > ?"_s;
        params << moneyParam(q.limit);
        break;
    }
    narrowToBranch(where, params, u"m."_s, q.firmBranch);

    const Dialect &d = shared.dialect();
    const QString cards = u"m.id, m.musterino, m.firmaismi, m.telefon, m.bakiye, m.borc, m.alacak, m.banka"_s;
    const QString sql = u"SELECT "_s + cards + u", "_s + d.sumMoney(u"e.borc"_s) + u", "_s
        + d.sumMoney(u"e.alacak"_s)
        + u" FROM musteri m LEFT JOIN evraklar e ON e.musterikodu = m.musterino AND ("_s
        + (cuts.isEmpty() ? u"1=0"_s : cuts.join(u" OR "_s)) + u") WHERE "_s + where + u" GROUP BY "_s + cards
        + u" ORDER BY m.musterino, m.id"_s;
    const Rows rows = shared.rows(sql, cutParams + params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        DueAccountRow row;
        row.code = r.value(1).toString();
        row.title = r.value(2).toString();
        row.phone = r.value(3).toString();
        row.balance = ToMoney(r.value(4));
        row.term = ToMoney(r.value(7));
        row.termText = padDays(row.term.toPlainString());
        // What all the other side ever paid is set against the oldest movements first.
        if (row.balance > Money()) {
            row.dueDebit = ToMoney(r.value(8)) - ToMoney(r.value(6));
            out.debtorsTotal += *row.dueDebit;
        } else {
            row.dueCredit = ToMoney(r.value(9)) - ToMoney(r.value(5));
            out.creditorsTotal += *row.dueCredit;
        }
        out.rows << std::move(row);
    }
    return out;
}

MonthlySalesResult MonthlySales(const Database &shared, const QDate &month, const AccountGroupFilter &groups,
                                const QString &firmBranch, int amountDecimals)
{
    MonthlySalesResult out;
    const QDate first(month.year(), month.month(), 1);
    const DayRange range = dayRange(first, first.addMonths(1).addDays(-1));
    const Dialect &d = shared.dialect();
    QString where = groups.condition(u"m."_s);
    QVariantList params = groups.params();
    narrowToBranch(where, params, u"m."_s, firmBranch);
    const QString sql
        = u"SELECT m.musterino, m.firmaismi, m.adsoyad, m.\"is telefonu\", s.sales, s.disc FROM musteri m "
          u"LEFT JOIN (SELECT musterikodu, "_s
        + d.sumMoney(u"CASE WHEN (belge LIKE ? OR belge LIKE ?) AND islem = ? THEN borc ELSE 0 END"_s)
        + u" AS sales, "_s + d.sumMoney(u"CASE WHEN nevi1 = ? THEN alacak ELSE 0 END"_s)
        + u" AS disc FROM evraklar WHERE "_s + DayRange::condition(u"tarih"_s)
        + u" GROUP BY musterikodu) s ON s.musterikodu = m.musterino WHERE "_s + where
        + u" ORDER BY m.musterino, m.id"_s;
    const QVariantList sums {u"Ç-ST%"_s, u"S%"_s, u"ÇIKAN"_s, u"İSK"_s};
    const Rows rows = shared.rows(sql, sums + range.params() + params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        MonthlySalesRow row {r.value(0).toString(),
                             r.value(1).toString(),
                             r.value(2).toString(),
                             r.value(3).toString(),
                             ToMoney(r.value(4)),
                             ToMoney(r.value(5)),
                             {}};
        if (row.sales > Money()) {
            // From the amounts as the list shows them.
            const Money shown = row.sales.rounded(amountDecimals);
            if (!shown.isZero())
                row.share = (row.discounts.rounded(amountDecimals) * Money::fromInt(100) / shown).format(2);
        }
        out.salesTotal += row.sales;
        out.discountTotal += row.discounts;
        out.rows << std::move(row);
    }
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const MonthlySalesRow &a, const MonthlySalesRow &b) { return a.sales > b.sales; });
    return out;
}

DailySalesResult DailySales(const Database &shared, const QDate &month)
{
    DailySalesResult out;
    const QDate first(month.year(), month.month(), 1);
    const DayRange range = dayRange(first, first.addMonths(1).addDays(-1));
    const Dialect &d = shared.dialect();
    const QString day = d.day(u"tarih"_s);
    const Rows rows = shared.rows(u"SELECT musterikodu, "_s + day + u", "_s + d.sumMoney(u"borc"_s)
                                      + u" FROM evraklar WHERE "_s + DayRange::condition(u"tarih"_s)
                                      + u" GROUP BY musterikodu, "_s + day,
                                  range.params());
    out.error = rows.error;
    for (const Row &r : rows) {
        const int n = r.value(1).toInt();
        if (n >= 1 && n <= 31)
            out.days[r.value(0).toString()][std::size_t(n - 1)] += ToMoney(r.value(2));
    }
    return out;
}

BalancePaymentsResult BalancePayments(const Database &shared, PaymentOrder order,
                                      const AccountGroupFilter &groups, const QString &firmBranch,
                                      const QDate &today)
{
    BalancePaymentsResult out;
    QString where = groups.condition(u"m."_s) + u" AND m.bakiye > 0"_s;
    QVariantList params = groups.params();
    narrowToBranch(where, params, u"m."_s, firmBranch);
    // The last collection of every account at once: latest by date, then by record number.
    const QString sql
        = u"SELECT m.musterino, m.firmaismi, m.adsoyad, m.\"is telefonu\", m.bakiye, c.tarih, c.alacak "
          u"FROM musteri m LEFT JOIN (SELECT musterikodu, tarih, alacak, ROW_NUMBER() OVER (PARTITION BY "
          u"musterikodu ORDER BY tarih DESC, kayitno DESC, id DESC) AS n FROM evraklar WHERE (belge LIKE ? "
          u"OR belge LIKE ?) AND tarih IS NOT NULL) c ON c.musterikodu = m.musterino AND c.n = 1 WHERE "_s
        + where + u" ORDER BY m.bakiye DESC, m.musterino, m.id"_s;
    const Rows rows = shared.rows(sql, QVariantList {u"G-NK%"_s, u"G-ÇK%"_s} + params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        BalancePaymentRow row {r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                               r.value(0).toString(), ToMoney(r.value(4)),   u"-"_s,
                               std::nullopt};
        if (!r.value(5).isNull()) {
            row.days = padDays(QString::number(r.value(5).toDate().daysTo(today)));
            row.lastPayment = ToMoney(r.value(6));
        }
        out.total += row.balance;
        out.rows << std::move(row);
    }
    if (order == PaymentOrder::FirmTitle)
        sortByText(out.rows, [](const BalancePaymentRow &r) { return r.title; });
    else if (order == PaymentOrder::PersonName)
        sortByText(out.rows, [](const BalancePaymentRow &r) { return r.name; });
    return out;
}

QStringList BranchGroupValues(const Database &shared, int group, const QString &firmBranch, QString *error)
{
    const QString column = u"grup"_s + QString::number(std::clamp(group, 1, 3));
    QString where = column + u" IS NOT NULL"_s;
    QVariantList params;
    narrowToBranch(where, params, QString(), firmBranch);
    const Rows r = shared.rows(u"SELECT "_s + column + u" FROM musteri WHERE "_s + where + u" GROUP BY "_s
                                   + column + u" ORDER BY "_s + column,
                               params);
    if (error)
        *error = r.error;
    QStringList out;
    for (const Row &row : r)
        out << row.value(0).toString();
    return out;
}

QDate previousMonth(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

DiscountTermsResult DiscountTerms(const Database &shared, const AccountGroupFilter &groups,
                                  bool onlyDiscounted, int searchColumn, const QString &firmBranch,
                                  const QDate &today)
{
    DiscountTermsResult out;
    const QString search = searchColumn == 0 ? u"musterino"_s
        : searchColumn == 1                  ? u"firmaismi"_s
                                             : u"adsoyad"_s;
    QString where = groups.condition(u"m."_s) + u" AND m.kara = ? AND m."_s + search + u" IS NOT NULL"_s;
    QVariantList params = groups.params();
    params << BlackListFree;
    narrowToBranch(where, params, u"m."_s, firmBranch);
    const QDate first = previousMonth(today);
    const DayRange range = dayRange(first, first.addMonths(1).addDays(-1));
    const Dialect &d = shared.dialect();
    const QString sql
        = u"SELECT m.musterino, m.firmaismi, m.banka, m.bakiye, k.isk, s.b FROM musteri m "
          u"LEFT JOIN (SELECT ckod, MAX(isk) AS isk FROM iskontolar GROUP BY ckod) k ON k.ckod = "
          u"m.musterino LEFT JOIN (SELECT musterikodu, "_s
        + d.sumMoney(u"borc"_s) + u" AS b FROM evraklar WHERE "_s + DayRange::condition(u"tarih"_s)
        + u" GROUP BY musterikodu) s ON s.musterikodu = m.musterino WHERE "_s + where
        + u" ORDER BY m.musterino, m.id"_s;
    const Rows rows = shared.rows(sql, range.params() + params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        DiscountTermRow row {
            r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)).toPlainString(),
            ToMoney(r.value(4)),   ToMoney(r.value(5)),   ToMoney(r.value(3))};
        if (onlyDiscounted && row.discount.isZero())
            continue;
        out.rows << std::move(row);
    }
    return out;
}

} // namespace zepo::account_reports
