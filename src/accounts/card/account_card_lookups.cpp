#include "accounts/card/account_card_lookups.h"

namespace zepo {

NamedRow loadAccountCardRow(const Database &shared, const QString &code)
{
    return shared.selectRow(QStringLiteral("musteri"), {{QStringLiteral("musterino"), code}});
}

QStringList accountGroupEntries(const Database &shared, int group)
{
    if (group < 1 || group > 3)
        return {};
    const QString column = shared.dialect().quote(QStringLiteral("grup%1").arg(group));
    const Rows rows = shared.rows(
        QStringLiteral("SELECT %1 FROM musteri WHERE %1 IS NOT NULL AND %1 <> '' GROUP BY %1 ORDER BY %1")
            .arg(column));
    QStringList entries;
    for (const Row &r : rows)
        entries << r.value(0).toString();
    return entries;
}

SameTitleCards cardsWithTitle(const Database &shared, const QString &title)
{
    SameTitleCards same;
    const Rows rows
        = shared.rows(QStringLiteral("SELECT adsoyad FROM musteri WHERE firmaismi = ? ORDER BY id"), {title});
    same.error = rows.error;
    for (const Row &r : rows)
        same.personNames << r.value(0).toString();
    same.found = !rows.isEmpty();
    return same;
}

Money standardPaymentTerm(const Database &firm)
{
    return ToMoney(firm.scalar(QStringLiteral("SELECT standart_vade_gun FROM parametre LIMIT 1")).value);
}

QString stockItemName(const Database &firm, const QString &stockCode)
{
    return firm.scalar(QStringLiteral("SELECT stokismi FROM stok WHERE stokkodu = ? LIMIT 1"), {stockCode})
        .toString();
}

} // namespace zepo
