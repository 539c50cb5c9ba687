#include "stock/stock_card_lookup.h"

#include "core/db/database.h"
#include "core/money.h"

namespace zepo::stock {

namespace {

CardSet idsOf(const Database &firm, const QString &where, const QVariantList &params)
{
    const Rows rows = firm.rows(QStringLiteral("SELECT id FROM stok%1 ORDER BY id").arg(where), params);
    CardSet out;
    out.error = rows.error;
    for (const Row &r : rows)
        out.ids << r.value(0).toLongLong();
    return out;
}

QStringList codesOf(const Database &firm, const QString &table, const QString &stockCode, QString *error)
{
    const Rows rows = firm.rows(
        QStringLiteral("SELECT kod FROM %1 WHERE stokkodu = ? ORDER BY kod").arg(firm.dialect().quote(table)),
        {stockCode});
    if (!rows.ok() && error->isEmpty())
        *error = rows.error;
    QStringList out;
    for (const Row &r : rows)
        out << r.value(0).toString();
    return out;
}

} // namespace

StockCardParameters readStockCardParameters(const Database &firm)
{
    StockCardParameters out;
    const Rows rows = firm.rows(QStringLiteral("SELECT dahilmi, kdv, barkod FROM parametre LIMIT 1"));
    out.error = rows.error;
    if (rows.isEmpty())
        return out;
    const Row &r = rows.first();
    out.vatIncluded = r.value(0).toString().left(1);
    out.vatRate = ToMoney(r.value(1)).toPlainString();
    out.copyCodeToBarcode = ToMoney(r.value(2)) == Money::fromInt(1);
    return out;
}

CardSet allStockCards(const Database &firm)
{
    return idsOf(firm, {}, {});
}

CardSet stockCardsWithCode(const Database &firm, const QString &code)
{
    return idsOf(firm, QStringLiteral(" WHERE stokkodu = ?"), {code});
}

CardSet FindStockCardByCode(const Database &firm, const QString &code)
{
    CardSet byCode = stockCardsWithCode(firm, code);
    if (!byCode.ok() || !byCode.ids.isEmpty())
        return byCode;
    return idsOf(firm, QStringLiteral(" WHERE barkod1 = ?"), {code});
}

StockCardRecord loadStockCard(const Database &firm, qint64 id)
{
    StockCardRecord out;
    const NamedRow row = firm.selectRow(QStringLiteral("stok"), {{QStringLiteral("id"), id}});
    out.error = row.error;
    out.found = row.found;
    if (!row.found)
        return out;
    out.columns = row.values;
    const QString code = row.value(QStringLiteral("stokkodu")).toString();
    out.alternativeCodes = codesOf(firm, QStringLiteral("stok_altkod"), code, &out.error);
    out.referenceCodes = codesOf(firm, QStringLiteral("stok_referanslar"), code, &out.error);
    return out;
}

QStringList stockGroupValues(const Database &firm, int group, QString *error)
{
    const QString column = QStringLiteral("grubu%1").arg(group);
    const Rows rows = firm.rows(
        QStringLiteral("SELECT %1 FROM stok WHERE %1 IS NOT NULL AND %1 <> '' GROUP BY %1 ORDER BY %1")
            .arg(column));
    if (error)
        *error = rows.error;
    QStringList out;
    for (const Row &r : rows)
        out << r.value(0).toString();
    return out;
}

bool stockNameExists(const Database &firm, const QString &name, QString *error)
{
    const Scalar s = firm.scalar(QStringLiteral("SELECT 1 FROM stok WHERE stokismi = ? LIMIT 1"), {name});
    if (error)
        *error = s.error;
    return s.found;
}

} // namespace zepo::stock
