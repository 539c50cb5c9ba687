#include "stock/account_items.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"

#include <QHash>

namespace zepo::stock {

namespace {

AccountHeader readHeader(const Database &shared, const QString &code, QString *error)
{
    AccountHeader h;
    const Rows rows = shared.rows(
        QStringLiteral(
            "SELECT musterino, firmaismi, adsoyad, adres, sehir, \"is telefonu\", \"cep telefonu\", "
            "borc, alacak, bakiye FROM musteri WHERE musterino = ? ORDER BY id LIMIT 1"),
        {code});
    if (!rows.ok()) {
        *error = rows.error;
        return h;
    }
    if (rows.isEmpty())
        return h;
    const Row &r = rows.first();
    h.found = true;
    h.code = r.value(0).toString();
    h.title = r.value(1).toString();
    h.name = r.value(2).toString();
    h.address = r.value(3).toString() + QStringLiteral(" /") + r.value(4).toString();
    h.phone = r.value(5).toString();
    h.mobile = r.value(6).toString();
    h.debit = ToMoney(r.value(7));
    h.credit = ToMoney(r.value(8));
    h.balance = ToMoney(r.value(9));
    return h;
}

// The names of the listed codes, a statement per few hundred codes.
QString readNames(const Database &firm, QList<AccountItemRow> &rows)
{
    QHash<QString, QString> names;
    constexpr qsizetype chunk = 400;
    for (qsizetype start = 0; start < rows.size(); start += chunk) {
        QStringList marks;
        QVariantList params;
        for (qsizetype i = start; i < qMin(rows.size(), start + chunk); ++i) {
            marks << QStringLiteral("?");
            params << rows[i].code;
        }
        const Rows found = firm.rows(
            QStringLiteral("SELECT stokkodu, stokismi FROM stok WHERE stokkodu IN (%1) ORDER BY id DESC")
                .arg(marks.join(QLatin1Char(','))),
            params);
        if (!found.ok())
            return found.error;
        // The first card of a code wins, as a lookup by code finds it.
        for (const Row &r : found)
            names.insert(r.value(0).toString(), r.value(1).toString());
    }
    for (AccountItemRow &row : rows)
        row.name = names.value(row.code);
    return {};
}

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

AccountItems ListAccountItems(const Database &firm, const Database &shared, const AccountItemsQuery &q)
{
    AccountItems out;
    out.header = readHeader(shared, q.accountCode, &out.error);
    if (!out.error.isEmpty())
        return out;

    const Dialect &d = shared.dialect();
    const QString four = d.left(QStringLiteral("belge"), QStringLiteral("4"));
    const QString one = d.left(QStringLiteral("belge"), QStringLiteral("1"));
    const QString kind = QStringLiteral("((%1 = ? OR %2 = ?) AND islem = ?)").arg(four, one);
    // The column summed when the row is of the kind; the kind's values come with the parameters.
    const QString ofKind = QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(kind);
    const QVariantList boughtParams {QStringLiteral("G-ST"), QStringLiteral("A"), QStringLiteral("GİREN")};
    const QVariantList soldParams {QStringLiteral("Ç-ST"), QStringLiteral("S"), QStringLiteral("ÇIKAN")};
    QString sql = QStringLiteral("SELECT stokkodu, %1, %2, %3, %4 FROM evraklar "
                                 "WHERE (%5 = ? OR %6 = ? OR %5 = ? OR %6 = ?) AND musterikodu = ? "
                                 "AND tarih >= ? AND tarih < ?")
                      .arg(d.sumMoney(ofKind.arg(QStringLiteral("miktar"))),
                           d.sumMoney(ofKind.arg(QStringLiteral("tutar"))),
                           d.sumMoney(ofKind.arg(QStringLiteral("miktar"))),
                           d.sumMoney(ofKind.arg(QStringLiteral("tutar"))), four, one);
    QVariantList params = boughtParams + boughtParams + soldParams + soldParams;
    params << QStringLiteral("G-ST") << QStringLiteral("A") << QStringLiteral("Ç-ST") << QStringLiteral("S")
           << q.accountCode << dayRange(q.from, q.to).params();
    if (q.firmBranch.size() > 1) {
        sql += QStringLiteral(" AND b2 = ?");
        params << q.firmBranch;
    }
    sql += QStringLiteral(" GROUP BY stokkodu ORDER BY ") + d.byteOrder(QStringLiteral("stokkodu"));
    const Rows rows = shared.rows(sql, params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        AccountItemRow row;
        row.code = r.value(0).toString();
        row.boughtQuantity = ToMoney(r.value(1));
        row.boughtValue = ToMoney(r.value(2));
        row.soldQuantity = ToMoney(r.value(3));
        row.soldValue = ToMoney(r.value(4));
        out.rows << row;
    }
    out.error = readNames(firm, out.rows);
    return out;
}

QList<QVariantMap> accountItemPrintRows(const AccountItemsReport &r)
{
    QList<QVariantMap> out;
    const QString period = formatShortDate(r.from) + QStringLiteral(" - ") + formatShortDate(r.to);
    for (const AccountItemRow &item : r.rows) {
        out.append({{QStringLiteral("kod"), r.balanceText},
                    {QStringLiteral("ad"), r.name.left(50)},
                    {QStringLiteral("firma"), r.title.left(50)},
                    {QStringLiteral("adres"), r.address.left(70)},
                    {QStringLiteral("sehir"), period},
                    {QStringLiteral("tel1"), r.phone},
                    {QStringLiteral("tel2"), QStringLiteral("-")},
                    {QStringLiteral("tel3"), r.mobile},
                    {QStringLiteral("dalacak"), amount(Money())},
                    {QStringLiteral("dborc"), amount(Money())},
                    {QStringLiteral("dbakiye"), amount(Money())},
                    {QStringLiteral("fis"), item.code},
                    {QStringLiteral("tarih"), QStringLiteral("-")},
                    {QStringLiteral("ack"), item.name},
                    {QStringLiteral("qmik"), amount(item.boughtQuantity)},
                    {QStringLiteral("miktar"), amount(item.soldQuantity)},
                    {QStringLiteral("borc"), amount(item.leftQuantity())},
                    {QStringLiteral("alacak"), amount(item.boughtValue)},
                    {QStringLiteral("bakiye"), amount(item.soldValue)},
                    {QStringLiteral("sbakiye"), amount(item.leftValue())}});
    }
    return out;
}

bool PrintAccountItems(const QString &firmName, const AccountItemsReport &report)
{
    if (report.title.isEmpty() || report.rows.isEmpty())
        return false;
    const QString table = QStringLiteral("hrkrpt");
    QString error;
    if (!reports::fillReportTable(table, accountItemPrintRows(report), &error)) {
        say(QStringLiteral("Rapor Hazırlanamadı!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    return reports::PrintReport(firmName, QStringLiteral("cshareket"), {table});
}

} // namespace zepo::stock
