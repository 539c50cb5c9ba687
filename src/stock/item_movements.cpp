#include "stock/item_movements.h"

#include "core/db/database.h"
#include "core/routines.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zepo::stock {

namespace {

const QString allProjects = QStringLiteral("Tüm Liste");

// The card by one of its columns; the first by record when several match.
NamedRow cardBy(const Database &firm, const QString &column, const QString &value)
{
    const Rows rows = firm.rows(
        QStringLiteral(
            "SELECT stokkodu, stokismi, \"toplam giran mik\", \"toplam cikan mik\", \"toplam giren tut\", "
            "\"toplam cikan tut\", \"kalan tut\" FROM stok WHERE %1 = ? ORDER BY id LIMIT 1")
            .arg(firm.dialect().quote(column)),
        {value});
    NamedRow out;
    out.error = rows.error;
    if (rows.isEmpty())
        return out;
    out.found = true;
    static const QStringList names {QStringLiteral("stokkodu"),         QStringLiteral("stokismi"),
                                    QStringLiteral("toplam giran mik"), QStringLiteral("toplam cikan mik"),
                                    QStringLiteral("toplam giren tut"), QStringLiteral("toplam cikan tut"),
                                    QStringLiteral("kalan tut")};
    for (int i = 0; i < names.size(); ++i)
        out.values.insert(names[i], rows.first().value(i));
    return out;
}

bool listedProject(const QString &code)
{
    return !code.isEmpty() && code != QLatin1String("-");
}

} // namespace

ItemMovements ShowItemMovements(const Database &firm, const ItemMovementsQuery &query)
{
    ItemMovements out;
    const QString text = query.text;
    NamedRow card = cardBy(firm, QStringLiteral("stokkodu"), text);
    if (card.ok() && !card.found)
        card = cardBy(firm, QStringLiteral("barkod1"), text);
    if (card.ok() && !card.found) {
        const Scalar code = firm.scalar(
            QStringLiteral("SELECT stokkodu FROM stok_altkod WHERE kod = ? ORDER BY stokkodu LIMIT 1"),
            {text});
        if (!code.ok())
            card.error = code.error;
        else if (code.found)
            card = cardBy(firm, QStringLiteral("stokkodu"), code.toString());
    }
    if (!card.ok() || !card.found) {
        out.error = card.error;
        return out;
    }

    out.found = true;
    out.stockCode = card.value(QStringLiteral("stokkodu")).toString();
    out.stockName = card.value(QStringLiteral("stokismi")).toString();
    out.inQuantity = ToMoney(card.value(QStringLiteral("toplam giran mik")));
    out.outQuantity = ToMoney(card.value(QStringLiteral("toplam cikan mik")));
    out.leftQuantity = out.inQuantity - out.outQuantity;
    out.inValue = ToMoney(card.value(QStringLiteral("toplam giren tut")));
    out.outValue = ToMoney(card.value(QStringLiteral("toplam cikan tut")));
    out.leftValue = ToMoney(card.value(QStringLiteral("kalan tut")));
    if (!out.inQuantity.isZero())
        out.margin = out.outValue - out.outQuantity * out.inValue / out.inQuantity;

    QString where = QStringLiteral("stokkodu = ?");
    QVariantList params {out.stockCode};
    if (query.direction) {
        where += QStringLiteral(" AND girencikan = ?");
        params << directionText(*query.direction);
    }
    const bool byProject = !query.projectCode.isEmpty() && query.projectCode != allProjects;
    if (byProject) {
        where += QStringLiteral(" AND hesap_kod = ?");
        params << query.projectCode;
    }
    QString error;
    QSqlQuery q = firm.query(
        QStringLiteral("SELECT tarih, girencikan, fisno, depo, adet, fiyati, tutari, ilgilikisi, "
                       "irsaliyeno, faturano, belge, kayitno, hesap_kod, isk, kdv FROM evrakstok WHERE ")
            + where + QStringLiteral(" ORDER BY tarih, id"),
        params, &error);
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }
    // Without a filter the pass sees every row of the item, and gathers the project codes too.
    const bool allRows = !query.direction && !byProject;
    QSet<QString> projects;
    const QString received = directionText(Direction::In);
    Money balance;
    while (q.next()) {
        ItemMovementRow row;
        row.date = dateOf(q.value(0));
        row.directionText = q.value(1).toString();
        row.received = row.directionText == received;
        row.documentNo = q.value(2).toString();
        row.depot = q.value(3).toString();
        row.quantity = ToMoney(q.value(4));
        balance += row.received ? row.quantity : -row.quantity;
        row.balance = balance;
        row.price = ToMoney(q.value(5));
        row.value = ToMoney(q.value(6));
        row.description = q.value(7).toString();
        row.dispatchNo = q.value(8).toString();
        row.invoiceNo = q.value(9).toString();
        row.code = q.value(10).toString();
        row.postingNo = ToMoney(q.value(11)).wholePart();
        row.discount = ToMoney(q.value(13));
        row.vat = ToMoney(q.value(14));
        if (allRows)
            projects.insert(q.value(12).toString());
        out.rows.append(std::move(row));
    }
    if (!allRows) {
        const Rows codes = firm.rows(
            QStringLiteral("SELECT DISTINCT hesap_kod FROM evrakstok WHERE stokkodu = ?"), {out.stockCode});
        if (!codes.ok()) {
            out.error = codes.error;
            return out;
        }
        for (const Row &r : codes)
            projects.insert(r.value(0).toString());
    }
    for (const QString &p : projects) {
        if (listedProject(p))
            out.projectCodes << p;
    }
    std::sort(out.projectCodes.begin(), out.projectCodes.end());
    return out;
}

QString stockCodeNamed(const Database &firm, const QString &name)
{
    if (name.isEmpty())
        return {};
    return cardBy(firm, QStringLiteral("stokismi"), name).value(QStringLiteral("stokkodu")).toString();
}

QStringList itemMovementHeadings()
{
    return {QStringLiteral("Tarih"),
            QStringLiteral("İşlem"),
            QStringLiteral("FişNo"),
            QStringLiteral("Dpo"),
            QStringLiteral("Giren"),
            QStringLiteral("Çıkan"),
            QStringLiteral("Kalan"),
            QStringLiteral("Fiyat"),
            QStringLiteral("Tutar"),
            QStringLiteral("Açıklama"),
            QStringLiteral("İrsaliye No"),
            QStringLiteral("Fatura No"),
            QString(),
            QString(),
            QString()};
}

QStringList itemMovementTexts(const ItemMovementRow &row, int amountDecimals, int priceDecimals)
{
    const QString quantity = row.quantity.format(amountDecimals);
    return {formatShortDate(row.date),
            row.directionText,
            row.documentNo,
            row.depot,
            row.received ? quantity : QString(),
            row.received ? QString() : quantity,
            row.balance.format(amountDecimals),
            row.price.format(priceDecimals),
            row.value.format(priceDecimals),
            row.description,
            row.dispatchNo,
            row.invoiceNo,
            row.code,
            QString::number(row.postingNo),
            row.balance.toPlainString()};
}

QString itemMovementCount(const ItemMovements &movements)
{
    return QStringLiteral("Kayıt Sayısı : ") + QString::number(movements.rows.size());
}

} // namespace zepo::stock
