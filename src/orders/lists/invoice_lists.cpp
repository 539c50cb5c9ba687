#include "orders/lists/invoice_lists.h"

#include "core/db/dialect.h"
#include "core/db/params.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

// An invoice with one of its slips, as the slip prints read them.
const QString slipColumns = u"d.firma, d.seri, d.fatno, d.tarih, y.ykfis, y.ykno, y.plaka, y.sad, y.mik, "
                            "y.fiy, y.tut, y.tarih"_s;
const QString slipJoin = u"FROM datalar d JOIN yazarkasa y ON y.fkno = d.evr"_s;

enum SlipColumn {
    Title,
    Series,
    Number,
    InvoiceDay,
    SlipNo,
    Register,
    Plate,
    Item,
    Qty,
    Price,
    Amount,
    SlipDay
};

QVariantMap slipRow(const Row &r, bool withInvoice)
{
    const QString series = r.value(Series).toString(), number = r.value(Number).toString();
    const QDate invoiceDay = r.value(InvoiceDay).toDate();
    const QString none = u"-"_s;
    return {
        {u"fis"_s, r.value(SlipNo).toString()},
        {u"mkod"_s, r.value(Register).toString()},
        {u"mad"_s, r.value(Title).toString()},
        {u"pmp"_s, r.value(Plate).toString()},
        {u"tbn"_s, none},
        {u"sad"_s, r.value(Item).toString()},
        {u"mik"_s, money(ToMoney(r.value(Qty)))},
        {u"fiy"_s, money(ToMoney(r.value(Price)))},
        {u"tut"_s, money(ToMoney(r.value(Amount)))},
        {u"tarih"_s, r.value(SlipDay).toDate()},
        {u"pkod"_s, u"0"_s},
        {u"pad"_s, u"0"_s},
        {u"islem"_s, withInvoice ? series : none},
        {u"skod"_s, withInvoice ? QVariant(invoiceDay) : QVariant(none)},
        {u"sira"_s, withInvoice ? DaysSince2000(invoiceDay) : 0},
        {u"vardiye"_s, withInvoice ? number : none},
        {u"nislem"_s, withInvoice ? u"0"_s : none},
        {u"ack"_s, withInvoice ? series + u"-"_s + number : none},
    };
}

// The invoice number as a whole number when it is digits only.
std::optional<qint64> numericNumber(const QString &number)
{
    const QString n = number.trimmed();
    if (n.isEmpty() || !std::all_of(n.begin(), n.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = n.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

FirmTotals FirmInvoiceTotals(const Database &firm, QChar kindLetter, const QDate &d1, const QDate &d2)
{
    const Dialect &d = firm.dialect();
    const DayRange range = dayRange(d1, d2);
    const Rows rows = firm.rows(u"SELECT firma, %1, %2, %3 FROM datalar WHERE %4 = ? AND %5 GROUP BY firma "
                                "ORDER BY firma"_s.arg(d.sumMoney(u"aratop"_s), d.sumMoney(u"kdvf"_s),
                                                       d.sumMoney(u"gtop"_s), d.left(u"islem"_s, u"1"_s),
                                                       DayRange::condition(u"tarih"_s)),
                                QVariantList {QString(kindLetter)} + range.params());
    FirmTotals out;
    out.error = rows.error;
    for (const Row &r : rows) {
        out.rows << FirmTotal {r.value(0).toString(), ToMoney(r.value(1)), ToMoney(r.value(2)),
                               ToMoney(r.value(3))};
        out.grandTotal += out.rows.last().gross;
    }
    return out;
}

QList<QVariantMap> FirmTotalsReportRows(const QList<FirmTotal> &totals, const QString &period)
{
    QList<QVariantMap> out;
    for (const FirmTotal &t : totals) {
        QVariantMap row {
            {u"kod"_s, u"-"_s},
            {u"ad"_s, period},
            {u"firma"_s, t.title},
            {u"qmik"_s, money(Money::fromInt(out.size() + 1))},
            {u"borc"_s, money(t.net)},
            {u"alacak"_s, money(t.vat)},
            {u"bakiye"_s, money(t.gross)},
        };
        for (const char *c : {"adres", "sehir", "tel1", "tel2", "tel3", "tarih", "fis", "ack"})
            row.insert(QString::fromLatin1(c), u"0"_s);
        for (const char *c : {"dalacak", "dborc", "dbakiye", "sbakiye", "miktar"})
            row.insert(QString::fromLatin1(c), money(Money()));
        out << row;
    }
    return out;
}

int DaysSince2000(const QDate &day)
{
    return int(QDate(2000, 1, 1).daysTo(day));
}

ReportRows SlipRowsByNumber(const Database &firm, QChar kindLetter, qint64 first, qint64 last)
{
    ReportRows out;
    if (first == 0 || last == 0)
        return out;
    const Rows rows = firm.rows(u"SELECT %1 %2 WHERE %3 = ? ORDER BY d.id, y.tarih, y.id"_s.arg(
                                    slipColumns, slipJoin, firm.dialect().left(u"d.belge"_s, u"1"_s)),
                                {QString(kindLetter)});
    out.error = rows.error;
    QList<std::pair<qint64, const Row *>> picked;
    for (const Row &r : rows) {
        const std::optional<qint64> n = numericNumber(r.value(Number).toString());
        if (n && *n >= first && *n <= last)
            picked.append({*n, &r});
    }
    std::stable_sort(picked.begin(), picked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &p : picked)
        out.rows << slipRow(*p.second, true);
    return out;
}

ReportRows SlipRowsOfTitles(const Database &firm, const QList<FirmTotal> &titles, const QDate &d1,
                            const QDate &d2, bool withInvoice)
{
    ReportRows out;
    if (titles.isEmpty())
        return out;
    const Rows rows = firm.rows(u"SELECT %1 %2 WHERE %3 ORDER BY d.tarih, d.id, y.tarih, y.id"_s.arg(
                                    slipColumns, slipJoin, DayRange::condition(u"d.tarih"_s)),
                                dayRange(d1, d2).params());
    out.error = rows.error;
    QHash<QString, QList<const Row *>> byTitle;
    for (const Row &r : rows)
        byTitle[r.value(Title).toString()] << &r;
    for (const FirmTotal &t : titles)
        for (const Row *r : byTitle.value(t.title))
            out.rows << slipRow(*r, withInvoice);
    return out;
}

ReportRows BaBsRows(const Database &firm, QChar kindLetter, const QList<FirmTotal> &titles, const QDate &d1,
                    const QDate &d2, Money threshold)
{
    ReportRows out;
    QList<FirmTotal> listed;
    for (const FirmTotal &t : titles)
        if (t.net >= threshold)
            listed << t;
    if (listed.isEmpty())
        return out;
    const Rows rows
        = firm.rows(u"SELECT firma, m_vno FROM datalar WHERE %1 = ? AND %2 ORDER BY tarih, id"_s.arg(
                        firm.dialect().left(u"islem"_s, u"1"_s), DayRange::condition(u"tarih"_s)),
                    QVariantList {QString(kindLetter)} + dayRange(d1, d2).params());
    out.error = rows.error;
    QHash<QString, QStringList> taxNumbers;
    for (const Row &r : rows)
        taxNumbers[r.value(0).toString()] << r.value(1).toString().trimmed();
    const QString month = QLocale(QLocale::Turkish, QLocale::Turkey).toString(d1, u"MMMM yyyy"_s);
    const QString form = kindLetter == u'S' ? u"(BS FORMU)"_s : u"(BA FORMU)"_s;
    const QString none = u"-"_s;
    for (const FirmTotal &t : listed) {
        const QStringList numbers = taxNumbers.value(t.title);
        for (const QString &taxNo : numbers) {
            QVariantMap row {
                {u"fis"_s, month},
                {u"mkod"_s, taxNo.isEmpty() ? none : taxNo},
                {u"mad"_s, t.title.left(100)},
                {u"pmp"_s, form},
                {u"tut"_s, money(t.net)},
                {u"sira"_s, int(numbers.size())},
            };
            for (const char *c : {"tbn", "sad", "islem", "skod", "vardiye", "nislem", "ack"})
                row.insert(QString::fromLatin1(c), none);
            for (const char *c : {"mik", "fiy"})
                row.insert(QString::fromLatin1(c), money(Money()));
            for (const char *c : {"tarih", "pkod", "pad"})
                row.insert(QString::fromLatin1(c), u"0"_s);
            out.rows << row;
        }
    }
    return out;
}

} // namespace zepo::orders
