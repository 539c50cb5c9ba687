#include "accounts/quickslips/slip_prints.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"

#include <QHash>
#include <QSet>

namespace zepo {

namespace {

const QString reportTableName = QStringLiteral("rapor");

// Every field the prints write, with its value when a print leaves it alone.
QVariantMap blankReportRow(const QDate &date)
{
    const QVariant zero = moneyParam(Money());
    const QString zeroText = QStringLiteral("0"), dash = QStringLiteral("-");
    return {
        {QStringLiteral("firma"), dash},       {QStringLiteral("adres"), dash},
        {QStringLiteral("sehir"), dash},       {QStringLiteral("vda"), dash},
        {QStringLiteral("vno"), dash},         {QStringLiteral("tarih"), date},
        {QStringLiteral("seri"), zeroText},    {QStringLiteral("fatno"), zeroText},
        {QStringLiteral("m_adres"), zeroText}, {QStringLiteral("m_sehir"), zeroText},
        {QStringLiteral("m_vda"), zeroText},   {QStringLiteral("m_vno"), zeroText},
        {QStringLiteral("s_kod"), zeroText},   {QStringLiteral("s_ad"), zeroText},
        {QStringLiteral("isk"), zero},         {QStringLiteral("kdv"), zero},
        {QStringLiteral("toplam"), zero},      {QStringLiteral("aratoplam"), zero},
        {QStringLiteral("iskf"), zero},        {QStringLiteral("kdvf"), zero},
        {QStringLiteral("geneltoplam"), zero}, {QStringLiteral("yalniz"), zeroText},
        {QStringLiteral("sevktrh"), zeroText}, {QStringLiteral("duzsaat"), zeroText},
        {QStringLiteral("gkur"), zeroText},    {QStringLiteral("kurd"), zero},
    };
}

QVariant money(Money m)
{
    return moneyParam(m);
}

// `sql` run once over the codes (its "%1" the marks), each result row by its first column.
QHash<QString, Row> rowsByCode(const Database &db, const QString &sql, const QStringList &codes,
                               QVariantList params, QString *error)
{
    QHash<QString, Row> out;
    if (codes.isEmpty())
        return out;
    QStringList marks;
    marks.fill(QStringLiteral("?"), codes.size());
    for (const QString &c : codes)
        params << c;
    const Rows rows = db.rows(sql.arg(marks.join(QStringLiteral(", "))), params);
    if (!rows.ok() && error)
        *error = rows.error;
    for (const Row &r : rows)
        out.insert(r.value(0).toString(), r);
    return out;
}

QStringList accountsOf(const QList<SlipGridRow> &rows)
{
    QStringList codes;
    QSet<QString> seen;
    for (const SlipGridRow &r : rows) {
        const QString code = r.value(GoodsColumn::Account);
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    }
    return codes;
}

bool print(const QString &report, const QList<QVariantMap> &rows, const QString &error,
           const QuickSlipSession &s)
{
    QString e = error;
    if (e.isEmpty() && reports::fillReportTable(reportTableName, rows, &e))
        return reports::PrintReport(s.firmName, report, {reportTableName});
    say(QStringLiteral("Rapor Tablosu Yazılamadı! (") + reportTableName + QStringLiteral(")\n") + e,
        Icon::Critical, QStringLiteral("UYARI"));
    return false;
}

} // namespace

QList<QVariantMap> quickSlipListRows(const QList<SlipGridRow> &rows, const QDate &date,
                                     const Database &shared, QString *error)
{
    const QStringList codes = accountsOf(rows);
    const Dialect &dl = shared.dialect();
    const QHash<QString, Row> cards = rowsByCode(
        shared,
        QStringLiteral(
            "SELECT musterino, firmaismi, adsoyad, risklimiti FROM musteri WHERE musterino IN (%1)"),
        codes, {}, error);
    const QHash<QString, Row> sales = rowsByCode(
        shared,
        QStringLiteral(
            "SELECT musterikodu, %1, min(tarih), max(tarih) FROM evraklar WHERE substr(belge, 1, 4) = ? "
            "AND musterikodu IN (%2) GROUP BY musterikodu")
            .arg(dl.sumMoney(QStringLiteral("tutar")), QStringLiteral("%1")),
        codes, {QStringLiteral("Ç-ST")}, error);
    const QHash<QString, Row> before = rowsByCode(
        shared,
        QStringLiteral("SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih < ? AND musterikodu IN (%3) "
                       "GROUP BY musterikodu")
            .arg(dl.sumMoney(QStringLiteral("borc")), dl.sumMoney(QStringLiteral("alacak")),
                 QStringLiteral("%1")),
        codes, {dayParam(date)}, error);

    QList<QVariantMap> out;
    for (const SlipGridRow &r : rows) {
        const QString code = r.value(GoodsColumn::Account);
        if (code.isEmpty())
            continue;
        QVariantMap row = blankReportRow(date);
        // An account without a card is printed by the title the grid shows.
        const Row card = cards.value(code);
        row[QStringLiteral("m_firma")]
            = cards.contains(code) ? card.value(1).toString() : r.value(GoodsColumn::Title);
        row[QStringLiteral("firma")] = cards.contains(code) ? card.value(2).toString() : QStringLiteral("-");
        row[QStringLiteral("aratoplam")] = money(ToMoney(card.value(3)));
        row[QStringLiteral("miktar")] = money(ToMoney(r.value(GoodsColumn::Quantity)));

        Money balance;
        if (before.contains(code)) {
            const Row b = before.value(code);
            balance = ToMoney(b.value(1)) - ToMoney(b.value(2));
            row[QStringLiteral("toplam")] = money(balance);
        } else {
            row[QStringLiteral("toplam")] = QVariant();
        }
        row[QStringLiteral("fiyat")] = money(balance);

        Money monthly;
        if (sales.contains(code)) {
            const Row sold = sales.value(code);
            const QDate firstSale = dateOf(sold.value(2)), lastSale = dateOf(sold.value(3));
            const qint64 span = firstSale.isValid() ? std::max<qint64>(firstSale.daysTo(lastSale), 1) : 1;
            monthly = Money::fromInt(30) * ToMoney(sold.value(1)) / Money::fromInt(span);
        }
        row[QStringLiteral("tutar")] = money(monthly);
        out << row;
    }
    return out;
}

QList<QVariantMap> accountSlipRows(const QList<SlipGridRow> &rows, int current, const QDate &date,
                                   const Database &shared, QString *error)
{
    const QString code = rows.value(current).value(GoodsColumn::Account);
    if (code.isEmpty())
        return {};
    const Rows cards
        = shared.rows(QStringLiteral("SELECT adres, sehir, \"vergi dairesi\", \"vergi numarasi\" "
                                     "FROM musteri WHERE musterino = ?"),
                      {code});
    if (!cards.ok() && error)
        *error = cards.error;
    const Row card = cards.isEmpty() ? Row() : cards.first();
    QList<QVariantMap> out;
    for (const SlipGridRow &r : rows) {
        if (r.value(GoodsColumn::Account) != code)
            continue;
        QVariantMap row = blankReportRow(date);
        row[QStringLiteral("m_firma")] = r.value(GoodsColumn::Title);
        row[QStringLiteral("m_adres")] = card.value(0).toString();
        row[QStringLiteral("m_sehir")] = card.value(1).toString();
        row[QStringLiteral("m_vda")] = card.value(2).toString();
        row[QStringLiteral("m_vno")] = card.value(3).toString();
        row[QStringLiteral("s_kod")] = r.value(GoodsColumn::Stock);
        row[QStringLiteral("s_ad")] = r.value(GoodsColumn::StockName);
        row[QStringLiteral("miktar")] = money(ToMoney(r.value(GoodsColumn::Quantity)));
        row[QStringLiteral("fiyat")] = money(ToMoney(r.value(GoodsColumn::Price)));
        row[QStringLiteral("tutar")] = money(ToMoney(r.value(GoodsColumn::Amount)));
        out << row;
    }
    return out;
}

bool PrintQuickSlipList(const QList<SlipGridRow> &rows, const QDate &date, const QuickSlipSession &s)
{
    QString error;
    const QList<QVariantMap> list = quickSlipListRows(rows, date, s.shared, &error);
    return print(QStringLiteral("islemler"), list, error, s);
}

bool PrintAccountSlips(const QList<SlipGridRow> &rows, int current, const QDate &date,
                       const QuickSlipSession &s)
{
    QString error;
    const QList<QVariantMap> list = accountSlipRows(rows, current, date, s.shared, &error);
    if (list.isEmpty() && error.isEmpty())
        return false;
    return print(QStringLiteral("irsaliye"), list, error, s);
}

} // namespace zepo
