#include "postings/depot_journal.h"

#include "core/db/params.h"
#include "core/schema/catalog.h"

namespace zepo::stock {

namespace {

const QString table = QStringLiteral("depohareket");

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

qint64 wholeNumber(const QVariant &stored)
{
    return ToMoney(stored).wholePart();
}

} // namespace

namespace DepotLineCode {

QString letter(DepotDirection direction)
{
    return direction == DepotDirection::In ? QStringLiteral("Ç") : QStringLiteral("G");
}

QString slipLine(DepotDirection direction, qint64 postingNo, const QString &warehouseCode)
{
    const QString k = QString::number(postingNo);
    return letter(direction) + u'-' + k + u'-' + k + u'-' + k + u'-' + warehouseCode;
}

QString countLine(DepotDirection direction, qint64 postingNo, int row, const QString &warehouseCode)
{
    const QString k = QString::number(postingNo);
    return letter(direction) + u'-' + k + u'-' + QString::number(row) + u'-' + k + u'-' + warehouseCode;
}

Parts split(const QString &code)
{
    Parts p;
    const QStringList fields = code.split(u'-');
    if (fields.size() < 5)
        return p;
    if (fields[0] == letter(DepotDirection::In))
        p.direction = DepotDirection::In;
    else if (fields[0] == letter(DepotDirection::Out))
        p.direction = DepotDirection::Out;
    else
        return p;
    bool number = false;
    p.postingNo = fields[3].toLongLong(&number);
    if (!number)
        p.postingNo = 0;
    p.warehouseCode = fields[4];
    p.ok = number;
    return p;
}

} // namespace DepotLineCode

DepotJournal::DepotJournal(const Database &firm, int amountDecimals)
    : m_db(firm)
    , m_amountDecimals(amountDecimals)
{
}

QString DepotJournal::ready() const
{
    if (!m_db.isOpen())
        return notConnectedText();
    // A slip's lines and their mirrors go together or not at all.
    if (m_db.transactionDepth() == 0)
        return QStringLiteral("Depo hareketleri yalnız kaydın kendi işlemi içinde yazılabilir.");
    return {};
}

QString DepotJournal::add(const DepotRow &row)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    if (row.quantity < Money())
        return QStringLiteral("Depo hareketinin miktarı eksi olamaz; yönü belge söyler.");
    const QString shown
        = row.amountText ? *row.amountText : (row.amountIn + row.amountOut).format(m_amountDecimals);
    const ExecResult r = m_db.insertRow(table,
                                        {
                                            {QStringLiteral("bankakodu"), row.warehouseCode},
                                            {QStringLiteral("bankaadi"), row.warehouseName},
                                            {QStringLiteral("aciklama"), row.description},
                                            {QStringLiteral("evrakno"), row.documentNo},
                                            {QStringLiteral("tarih"), row.date},
                                            {QStringLiteral("hgecen"), amount(row.carried)},
                                            {QStringLiteral("kom"), amount(row.price)},
                                            {QStringLiteral("transfer"), amount(row.transfer)},
                                            {QStringLiteral("ogunu"), amount(Money::fromInt(row.mirrorNo))},
                                            {QStringLiteral("kno"), amount(Money::fromInt(row.postingNo))},
                                            {QStringLiteral("tutarf"), shown},
                                            {QStringLiteral("belge"), row.code},
                                            {QStringLiteral("sube"), row.stockCode},
                                            {QStringLiteral("bakiye"), amount(row.quantity)},
                                            {QStringLiteral("cekilen"), amount(row.amountOut)},
                                            {QStringLiteral("yatan"), amount(row.amountIn)},
                                        },
                                        Fit::CutTexts);
    return r.ok ? QString() : r.error;
}

QString DepotJournal::emptyAll()
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    return m_db.exec(QStringLiteral("DELETE FROM depohareket")).error;
}

QString DepotJournal::remove(const QVariantMap &key, QList<Removed> *removed)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    const schema::Table &declared = schema::table(table);
    const Dialect &dl = m_db.dialect();
    QStringList where;
    QVariantList params;
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        const schema::Column *c = declared.column(it.key());
        if (!c)
            return QStringLiteral("depohareket tablosunda %1 sütunu yok.").arg(it.key());
        where << dl.quote(c->name) + QStringLiteral(" = ?");
        params << it.value();
    }
    if (where.isEmpty())
        return QStringLiteral("Silinecek depo hareketleri belirsiz.");
    const Rows rows
        = m_db.rows(QStringLiteral("DELETE FROM depohareket WHERE %1 RETURNING bankakodu, sube, kno, ogunu")
                        .arg(where.join(QStringLiteral(" AND "))),
                    params);
    if (!rows.ok())
        return rows.error;
    if (removed)
        for (const Row &r : rows)
            removed->append({r.value(0).toString(), r.value(1).toString(), wholeNumber(r.value(2)),
                             wholeNumber(r.value(3))});
    return {};
}

std::optional<Money> DepotOnHand(const Database &firm, const QString &warehouseCode, const QString &stockCode,
                                 const QDate &upTo, QString *error)
{
    const Dialect &dl = firm.dialect();
    const QString letter = dl.left(QStringLiteral("belge"), QStringLiteral("1"));
    QString sql
        = QStringLiteral("SELECT %1 FROM depohareket WHERE bankakodu = ? AND sube = ?")
              .arg(dl.sumMoney(QStringLiteral("CASE WHEN %1 = 'Ç' THEN bakiye WHEN %1 = 'G' THEN -bakiye "
                                              "ELSE 0 END")
                                   .arg(letter)));
    QVariantList params {warehouseCode, stockCode};
    if (upTo.isValid()) {
        sql += QStringLiteral(" AND tarih < ?");
        params << dayParam(upTo.addDays(1));
    }
    const Scalar s = firm.scalar(sql, params);
    if (!s.ok()) {
        if (error)
            *error = s.error;
        return std::nullopt;
    }
    return ToMoney(s.value);
}

} // namespace zepo::stock
