#include "account_reports/account_reports.h"

#include "core/db/params.h"
#include "core/recalc/balances.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

const QString BlackListFree = u"H"_s;

// The card columns every account report shows first.
QString cardColumns(const QString &p)
{
    return p + u"musterino, "_s + p + u"firmaismi, "_s + p + u"adsoyad, "_s + p + u"\"is telefonu\""_s;
}

// The branch and currency narrowing of the card query.
void narrow(QString &where, QVariantList &params, const QString &p, const QString &firmBranch,
            const QString &currency = {})
{
    if (!branchSeesAll(firmBranch)) {
        where += u" AND "_s + p + u"b1 = ?"_s;
        params << firmBranch;
    }
    if (!currency.isEmpty()) {
        where += u" AND "_s + p + u"sube = ?"_s;
        params << currency;
    }
}

} // namespace

QString AccountGroupFilter::condition(const QString &prefix) const
{
    QStringList parts;
    const QString *groups[] = {&group1, &group2, &group3};
    for (int i = 0; i < 3; ++i)
        if (!groups[i]->isEmpty())
            parts << prefix + u"grup"_s + QString::number(i + 1) + u" = ?"_s;
    return parts.isEmpty() ? u"1=1"_s : parts.join(u" AND "_s);
}

QVariantList AccountGroupFilter::params() const
{
    QVariantList out;
    for (const QString *g : {&group1, &group2, &group3})
        if (!g->isEmpty())
            out << *g;
    return out;
}

bool branchSeesAll(const QString &firmBranch)
{
    return firmBranch == u"-" || firmBranch == u"MERKEZ";
}

QStringList GroupValues(const Database &shared, int group, QString *error, const QString &branch)
{
    const QString column = u"grup"_s + QString::number(std::clamp(group, 1, 3));
    const Rows r
        = shared.rows(u"SELECT DISTINCT "_s + column + u" FROM musteri WHERE "_s + column + u" IS NOT NULL"_s
                          + (branch.isEmpty() ? QString() : u" AND b1 = ?"_s) + u" ORDER BY "_s + column,
                      branch.isEmpty() ? QVariantList() : QVariantList {branch});
    if (error)
        *error = r.error;
    QStringList out;
    for (const Row &row : r)
        out << row.value(0).toString();
    return out;
}

DatedBalanceResult DatedBalances(const Database &shared, const DatedBalanceRequest &q)
{
    DatedBalanceResult out;
    const bool today = q.date == q.today;
    QString where = q.groups.condition(u"m."_s) + u" AND m.kara = ?"_s;
    QVariantList params = q.groups.params();
    params << BlackListFree;
    QString sql;
    if (today) {
        // The limit, then the sign the type asks for; no type lists nothing.
        switch (q.type) {
        case BalanceType::Debtors:
            where += u" AND m.bakiye > ? AND m.bakiye > 0"_s;
            params << moneyParam(q.limit);
            break;
        case BalanceType::Creditors:
            where += u" AND m.bakiye < ? AND m.bakiye < 0"_s;
            params << moneyParam(-q.limit);
            break;
        case BalanceType::All:
            where += u" AND (m.bakiye > ? OR m.bakiye < ?) AND m.bakiye <> 0"_s;
            params << moneyParam(q.limit) << moneyParam(-q.limit);
            break;
        case BalanceType::None:
            break;
        }
        narrow(where, params, u"m."_s, q.firmBranch, q.currency);
        sql = u"SELECT "_s + cardColumns(u"m."_s) + u", m.bakiye FROM musteri m WHERE "_s + where;
    } else {
        // The totals just refreshed less the rows after the end of the day: a report looks back
        // a little way, so this reads far fewer rows than summing the ledger up to the day. The
        // rows are grouped by an expression so that SQLite finds them by the day's index instead
        // of walking the whole ledger in account order.
        const Dialect &d = shared.dialect();
        narrow(where, params, u"m."_s, q.firmBranch, q.currency);
        QVariantList all {dayParam(q.date.addDays(1))};
        all += params;
        params = all;
        const QString account = d.toText(u"musterikodu"_s);
        sql = u"SELECT "_s + cardColumns(u"m."_s)
            + u", m.borc, m.alacak, s.b, s.a FROM musteri m LEFT JOIN (SELECT "_s + account + u" AS k, "_s
            + d.sumMoney(u"borc"_s) + u" AS b, "_s + d.sumMoney(u"alacak"_s)
            + u" AS a FROM evraklar WHERE tarih >= ? GROUP BY "_s + account
            + u") s ON s.k = m.musterino WHERE "_s + where;
    }
    sql += u" ORDER BY m.firmaismi, m.musterino"_s;
    // The refresh and the read share one transaction, so the totals read are the ones just made.
    Rows rows;
    out.error = transact(shared, [&] {
        QString e;
        if (!recalcCustomerBalances(shared, QString(), &e) || (today && q.type == BalanceType::None))
            return e;
        rows = shared.rows(sql, params);
        return rows.error;
    });
    if (!out.error.isEmpty() || !rows.ok())
        return out;
    const Money limit = q.limit;
    for (const Row &r : rows) {
        const Money b = today
            ? ToMoney(r.value(4))
            : ToMoney(r.value(4)) - ToMoney(r.value(5)) - ToMoney(r.value(6)) + ToMoney(r.value(7));
        const bool debit = b > limit && (today || q.type != BalanceType::Creditors);
        const bool credit = b < -limit && (today || q.type != BalanceType::Debtors);
        if (!debit && !credit)
            continue;
        DatedBalanceRow row {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                             r.value(3).toString(), std::nullopt,          std::nullopt};
        if (debit) {
            row.debit = b;
            out.debitTotal += b;
        }
        if (credit) {
            row.credit = -b;
            out.creditTotal += -b;
        }
        out.rows << row;
    }
    return out;
}

QString letterTemplate(const QString &choice)
{
    static const QString prefix = u"MUTABAKAT"_s;
    if (choice.size() == prefix.size() + 1 && choice.startsWith(prefix)) {
        const QChar digit = choice.back();
        if (digit >= u'1' && digit <= u'8')
            return u"mutabakat"_s + digit + u".rpt"_s;
    }
    return u"mutabakat.rpt"_s;
}

QString currencyWord(const QString &currency)
{
    if (currency == u"$")
        return u"USD"_s;
    if (currency == u"€")
        return u"EURO"_s;
    return u"TL"_s;
}

RiskResult RiskAccounts(const Database &shared, RiskKind kind, const QString &firmBranch)
{
    RiskResult out;
    QString where = kind == RiskKind::OverLimit ? u"risklimiti < bakiye AND risklimiti > 0"_s : u"1=1"_s;
    QVariantList params;
    narrow(where, params, QString(), firmBranch);
    const Rows rows
        = shared.rows(u"SELECT "_s + cardColumns(QString())
                          + u", telefon, \"cep telefonu\", risklimiti, bakiye FROM musteri WHERE "_s + where
                          + u" ORDER BY musterino"_s,
                      params);
    out.error = rows.error;
    for (const Row &r : rows) {
        const Money limit = ToMoney(r.value(6)), balance = ToMoney(r.value(7));
        out.rows << RiskRow {r.value(0).toString(),
                             r.value(1).toString(),
                             r.value(2).toString(),
                             r.value(4).toString(),
                             r.value(5).toString(),
                             limit,
                             balance,
                             balance - limit};
    }
    return out;
}

SequentialResult SequentialCollections(const Database &shared)
{
    SequentialResult out;
    // Read straight off the cursor: the whole history can be a third of a million rows.
    QSqlQuery q = shared.query(u"SELECT kayitno, tarih, fad, stokismi, alacak, borc FROM evraklar "
                               u"WHERE belge LIKE ? OR belge LIKE ? ORDER BY kayitno, id"_s,
                               {u"G-NK%"_s, u"Ç-NK%"_s}, &out.error);
    if (!q.isActive()) {
        if (out.error.isEmpty())
            out.error = q.lastError().text();
        return out;
    }
    while (q.next())
        out.rows << SequentialRow {
            qRound64(q.value(0).toDouble()), dateOf(q.value(1)),  q.value(2).toString(),
            q.value(3).toString(),           ToMoney(q.value(4)), ToMoney(q.value(5))};
    return out;
}

} // namespace zepo::account_reports
