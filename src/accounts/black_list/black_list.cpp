#include "accounts/black_list/black_list.h"

#include "core/recalc/balances.h"

namespace zepo::accounts {

BlackList FillBlackList(const Database &shared, const QString &firmBranch, int amountDecimals)
{
    BlackList out;
    if (!recalcCustomerBalances(shared, QString(), &out.error))
        return out;
    QString sql = QStringLiteral("SELECT musterino, firmaismi, adsoyad, telefon, \"cep telefonu\", bakiye "
                                 "FROM musteri WHERE kara = 'E'");
    QVariantList params;
    if (firmBranch != QStringLiteral("-") && firmBranch != QStringLiteral("MERKEZ")) {
        sql += QStringLiteral(" AND b1 = ?");
        params << firmBranch;
    }
    const Rows found = shared.rows(sql + QStringLiteral(" ORDER BY id"), params);
    if (!found.ok()) {
        out.error = found.error;
        return out;
    }
    out.rows.reserve(found.size());
    for (const Row &r : found) {
        const Money balance = ToMoney(r.value(5));
        out.rows << BlackListRow {r.value(0).toString(), r.value(1).toString(),
                                  r.value(2).toString(), r.value(3).toString(),
                                  r.value(4).toString(), balance.format(amountDecimals)};
        if (balance > Money())
            out.total += balance;
    }
    return out;
}

QList<QVariantMap> blackListPrintRows(const QList<BlackListRow> &rows)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const BlackListRow &r : rows)
        out << QVariantMap {{QStringLiteral("kod"), r.code.left(10)},
                            {QStringLiteral("firma"), r.title.left(30)},
                            {QStringLiteral("ad"), r.contact.left(30)},
                            {QStringLiteral("cep"), r.mobile},
                            {QStringLiteral("bak"), r.balanceText}};
    return out;
}

} // namespace zepo::accounts
