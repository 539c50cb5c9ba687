#include "ops/vouchers/voucher_reports.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "lookups/list_query.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace zepo::ops {

using namespace Qt::StringLiterals;

namespace {

QString slotText(const VoucherCrewSlot &s, int decimals)
{
    return s.name + u" - "_s + s.fee.format(decimals);
}

QString withCash(const QString &text, bool cash)
{
    return cash ? text + u" (Nakit)"_s : text;
}

// The office columns of `ozet`, in takings-grid order.
const QStringList &officeColumns()
{
    static const QStringList columns {u"ast"_s,    u"myst"_s, u"mst"_s, u"vgp"_s, u"tp1"_s,
                                      u"tv"_s,     u"mas"_s,  u"per"_s, u"nvo"_s, u"kkst"_s,
                                      u"ceksen"_s, u"tp2"_s,  u"kog"_s, u"kop"_s};
    return columns;
}

} // namespace

QVariantMap ticketOfficeReportRow(const TicketOfficeTakings &o)
{
    static const char *const columns[]
        = {"odemeg", "odemec", "bankag", "bankac", "masrafg", "masrafc", "ortakg",
           "ortakc", "hepsig", "hepsic", "stokg",  "stokc",   "miktar",  "fiyat"};
    QVariantMap row {{u"tarih"_s, u"-"_s},
                     {u"ack"_s, o.office},
                     {u"fis"_s, u"0"_s},
                     {u"durum"_s, u"0"_s},
                     {u"personelg"_s, moneyParam(Money())},
                     {u"personelc"_s, moneyParam(Money())}};
    for (int c = 1; c <= 14; ++c)
        row.insert(QString::fromLatin1(columns[c - 1]), moneyParam(o.at(c)));
    return row;
}

VoucherPrint VoucherPrintRows(const BusTripVoucher &v, const VoucherFigures &f, const QString &fuelCaption,
                              int decimals)
{
    VoucherPrint p;
    const VoucherCrewSlot &third = v.crew[2];
    // A third captain of a name under two characters is none: the description stands there.
    const QString thirdText = third.name.size() < 2 ? v.description.left(100) : slotText(third, decimals);
    p.header = {{u"kod"_s,
                 formatShortDate(v.date) + u' ' + v.departure + u" / "_s + v.plate + u" / "_s
                     + QString::number(v.number)},
                {u"ad"_s, v.route},
                {u"adres"_s, withCash(thirdText, third.cash && !third.name.isEmpty())},
                {u"tel1"_s, withCash(slotText(v.crew[0], decimals), v.crew[0].cash)},
                {u"tel2"_s, withCash(slotText(v.crew[1], decimals), v.crew[1].cash)},
                {u"tel3"_s, withCash(slotText(v.crew[3], decimals), v.crew[3].cash)},
                {u"firma"_s, withCash(slotText(v.crew[4], decimals), v.crew[4].cash)}};
    p.totals
        = {{u"kod"_s, incomeCaption(f) + u"\r\n"_s + expenseCaption(f) + u"\r\n"_s + remainderCaption(f)},
           {u"ad"_s, cashInCaption(f) + u"\r\n"_s + cashOutCaption(f) + u"\r\n"_s + vehicleCashCaption(f)},
           {u"tgm"_s, moneyParam(v.fares)},
           {u"tcm"_s, moneyParam(v.outgoings)},
           {u"tgt"_s, moneyParam(v.meals)},
           {u"tct"_s, moneyParam(v.restStops)},
           {u"km"_s, moneyParam(v.tolls)},
           {u"kt"_s, moneyParam(Money())}};
    for (const TicketOfficeTakings &o : v.offices)
        p.offices << ticketOfficeReportRow(o);
    const QVariant zero = moneyParam(Money());
    for (const VoucherLine &l : v.lines)
        p.lines << QVariantMap {{u"kod"_s, l.code},
                                {u"ad"_s, l.name},
                                {u"adres"_s, l.text},
                                {u"tel1"_s, l.kind},
                                {u"fis"_s, l.slip},
                                {u"tarih"_s, l.date},
                                {u"ack"_s, fuelCaption},
                                {u"qmik"_s, moneyParam(l.km)},
                                {u"miktar"_s, moneyParam(l.quantity)},
                                {u"borc"_s, moneyParam(l.amount)},
                                {u"alacak"_s, moneyParam(l.paid)},
                                {u"firma"_s, u"0"_s},
                                {u"sehir"_s, u"0"_s},
                                {u"tel2"_s, u"0"_s},
                                {u"tel3"_s, u"0"_s},
                                {u"dalacak"_s, zero},
                                {u"dborc"_s, zero},
                                {u"dbakiye"_s, zero},
                                {u"sbakiye"_s, zero},
                                {u"bakiye"_s, zero}};
    return p;
}

QList<VoucherListRow> voucherListRows(const Database &firm, const QDate &from, const QDate &to,
                                      const QString &plate, QString *error)
{
    QString sql = u"SELECT tarih, fis, plaka, calisma_yeri, cari_kno, tutar, kira_fisno, cari_kod, kira_kod "
                  u"FROM arac_operasyon WHERE "_s
        + DayRange::condition(u"tarih"_s) + u" AND "_s + voucherHeaderRows;
    QVariantList params = dayRange(from, to).params();
    if (!plate.isEmpty()) {
        sql += u" AND plaka = ?"_s;
        params << plate;
    }
    // Read off the cursor: a list of thousands of vouchers keeps no second copy of its rows.
    QString failed;
    QSqlQuery q = firm.query(sql + u" ORDER BY tarih, fis, id"_s, params, &failed);
    if (error)
        *error = failed;
    QList<VoucherListRow> out;
    while (q.next()) {
        VoucherListRow v;
        v.date = dateOf(q.value(0));
        v.number = q.value(1).toString();
        v.plate = q.value(2).toString();
        v.route = q.value(3).toString();
        v.fares = ToMoney(q.value(4));
        v.remainder = ToMoney(q.value(5));
        v.cashIn = ToMoney(q.value(6).toString().remove(u','));
        v.cashOut = ToMoney(q.value(7).toString().remove(u','));
        v.posted = q.value(8).toString() == u"SFR";
        out << v;
    }
    return out;
}

QString addVoucherListDetails(const Database &firm, QList<VoucherListRow> &rows)
{
    if (rows.isEmpty())
        return {};
    QDate first = rows.first().date, last = rows.first().date;
    QSet<QString> plateSet;
    for (const VoucherListRow &r : rows) {
        first = std::min(first, r.date);
        last = std::max(last, r.date);
        plateSet.insert(r.plate);
    }
    // The offices' remainders of both legs, by voucher: a voucher's offices carry its number and
    // its date, so the period's rows of its number are its own.
    QHash<qint64, Money> sales;
    const Dialect &d = firm.dialect();
    // Read off the cursors: no second copy of thousands of rows.
    QString error;
    QSqlQuery offices = firm.query(u"SELECT evr, "_s + d.sumMoney(u"mas"_s) + u", "_s + d.sumMoney(u"kop"_s)
                                       + u" FROM ozet WHERE "_s + voucherOfficeRows + u" AND "_s
                                       + DayRange::condition(u"tarih"_s) + u" GROUP BY evr"_s,
                                   dayRange(first, last).params(), &error);
    if (!error.isEmpty())
        return error;
    while (offices.next())
        sales.insert(ToMoney(offices.value(0)).wholePart(),
                     ToMoney(offices.value(1)) + ToMoney(offices.value(2)));

    // The vouchers' posted stock and maintenance rows, and every fuel reading of the listed plates
    // (a trip's litres and highest reading, and the reading before it of another posting); only
    // the columns each needs, summed here, exactly, by voucher number.
    struct Posted
    {
        Money stock, maintenance, litres, highest;
    };
    struct Reading
    {
        Money km;
        qint64 voucher = 0; // 0: not a voucher's posting
    };
    const auto voucherOf = [](const QVariant &fis) {
        const QString slip = fis.toString();
        return slip.startsWith(u"SFR-") ? slip.mid(4).toLongLong() : 0;
    };
    QHash<qint64, Posted> posted;
    QSqlQuery kinds = firm.query(
        u"SELECT fis, islem, tutar FROM arachareket WHERE islem IN ('Stok', 'Bakım') AND fis LIKE 'SFR-%'"_s,
        {}, &error);
    if (!error.isEmpty())
        return error;
    while (kinds.next()) {
        Posted &p = posted[voucherOf(kinds.value(0))];
        (kinds.value(1).toString() == u"Stok" ? p.stock : p.maintenance) += ToMoney(kinds.value(2));
    }
    QHash<QString, QList<Reading>> readings; // by plate
    QVariantList params;
    QStringList marks;
    for (const QString &p : plateSet) {
        params << p;
        marks << u"?"_s;
    }
    QSqlQuery fuel
        = firm.query(u"SELECT fis, plaka, miktar, s1 FROM arachareket WHERE islem = 'Yakıt' AND miktar > 0 "
                     u"AND plaka IN ("_s
                         + marks.join(u", "_s) + u")"_s,
                     params, &error);
    if (!error.isEmpty())
        return error;
    while (fuel.next()) {
        const qint64 voucher = voucherOf(fuel.value(0));
        const Money km = ToMoney(fuel.value(3));
        if (voucher > 0) {
            Posted &p = posted[voucher];
            p.litres += ToMoney(fuel.value(2));
            if (km > Money())
                p.highest = std::max(p.highest, km);
        }
        if (km > Money())
            readings[fuel.value(1).toString()] << Reading {km, voucher};
    }
    for (QList<Reading> &plate : readings)
        std::sort(plate.begin(), plate.end(), [](const Reading &a, const Reading &b) { return a.km < b.km; });

    for (VoucherListRow &v : rows) {
        const qint64 number = ToMoney(v.number).wholePart();
        const Posted p = posted.value(number);
        v.sales = sales.value(number);
        v.road = v.fares;
        v.catering = p.stock;
        v.maintenance = p.maintenance;
        // The highest reading below the trip's, of another posting.
        const QList<Reading> &plate = readings[v.plate];
        auto it = std::lower_bound(plate.cbegin(), plate.cend(), p.highest,
                                   [](const Reading &r, Money km) { return r.km < km; });
        Money k0;
        while (it != plate.cbegin()) {
            --it;
            if (it->voucher != number) {
                k0 = it->km;
                break;
            }
        }
        if (p.highest - k0 > Money() && p.litres > Money())
            v.fuelPercent = (p.litres * Money::fromInt(100) / (p.highest - k0)).rounded(2);
    }
    return {};
}

QList<VoucherListRow> VoucherList(const Database &firm, const QDate &from, const QDate &to,
                                  const QString &plate, bool withDetails, QString *error)
{
    QString e;
    QList<VoucherListRow> rows = voucherListRows(firm, from, to, plate, &e);
    if (e.isEmpty() && withDetails)
        e = addVoucherListDetails(firm, rows);
    if (error)
        *error = e;
    return rows;
}

VoucherListTotals voucherListTotals(const QList<VoucherListRow> &rows, int decimals)
{
    VoucherListTotals t;
    for (const VoucherListRow &r : rows) {
        t.remainder += r.remainder.rounded(decimals);
        t.cashIn += r.cashIn.rounded(decimals);
        t.cashOut += r.cashOut.rounded(decimals);
        t.cashLeft += r.cashLeft().rounded(decimals);
    }
    return t;
}

QString voucherListCashLine(const VoucherListTotals &t, int decimals)
{
    return u"Toplam Giren Nkt: "_s + t.cashIn.format(decimals) + u"  Toplam Çıkan Nkt: "_s
        + t.cashOut.format(decimals);
}

QList<QVariantMap> voucherListPrintRows(const QList<VoucherListRow> &rows, const QDate &from, const QDate &to,
                                        const QString &rangeText, const QString &cashLine, int decimals)
{
    QList<QVariantMap> out;
    const auto amount = [decimals](const std::optional<Money> &m) {
        return moneyParam(m.value_or(Money()).rounded(decimals));
    };
    for (int i = 0; i < rows.size(); ++i) {
        const VoucherListRow &r = rows.at(i);
        if (r.date < from || r.date > to)
            continue;
        out << QVariantMap {{u"kod"_s, formatShortDate(r.date)},
                            {u"ad"_s, r.number},
                            {u"firma"_s, r.plate},
                            {u"adres"_s, r.route},
                            {u"tel1"_s, rangeText},
                            {u"ack"_s, cashLine},
                            {u"qmik"_s, moneyParam(Money::fromInt(i + 1))},
                            {u"dalacak"_s, amount(r.sales)},
                            {u"dborc"_s, amount(r.road)},
                            {u"dbakiye"_s, moneyParam(r.fuelPercent.value_or(Money()))},
                            {u"sbakiye"_s, amount(r.catering)},
                            {u"miktar"_s, amount(r.maintenance)},
                            {u"borc"_s, amount(r.remainder)},
                            {u"alacak"_s, amount(r.cashIn)},
                            {u"bakiye"_s, amount(r.cashOut)},
                            {u"sehir"_s, u"0"_s},
                            {u"tel2"_s, u"0"_s},
                            {u"tel3"_s, u"0"_s},
                            {u"tarih"_s, u"0"_s},
                            {u"fis"_s, u"0"_s}};
    }
    return out;
}

QStringList voucherPlates(const Database &firm)
{
    QStringList plates;
    for (const Row &r : firm.rows(u"SELECT DISTINCT plaka FROM arac_operasyon WHERE "_s + voucherHeaderRows
                                  + u" AND plaka IS NOT NULL ORDER BY plaka"_s))
        plates << r.at(0).toString();
    return plates;
}

VoucherReport VoucherReportOf(const Database &firm, const QDate &from, const QDate &to,
                              const QString &platePrefix, const QString &routePrefix)
{
    VoucherReport out;
    const Dialect &d = firm.dialect();
    const QString plate = lookups::likePattern(platePrefix, lookups::Match::StartsWith);
    const QString route = lookups::likePattern(routePrefix, lookups::Match::StartsWith);
    QVariantList params {plate, route};
    params << dayRange(from, to).params();
    QString sums;
    for (const QString &c :
         {u"cari_kno"_s, u"fatura_kno"_s, u"faturad_kno"_s, u"kira_tutar"_s, u"ano"_s, u"tutar"_s})
        sums += (sums.isEmpty() ? QString() : u", "_s) + d.sumMoney(c);
    const Rows head
        = firm.rows(u"SELECT "_s + sums
                        + u" FROM arac_operasyon WHERE plaka LIKE ? ESCAPE '\\' AND calisma_yeri LIKE ? "
                          u"ESCAPE '\\' AND "_s
                        + DayRange::condition(u"tarih"_s) + u" AND "_s + voucherHeaderRows,
                    params);
    if (!head.ok()) {
        out.error = head.error;
        return out;
    }
    if (!head.isEmpty()) {
        const Row &h = head.first();
        out.fares = ToMoney(h.at(0));
        out.outgoings = ToMoney(h.at(1));
        out.meals = ToMoney(h.at(2));
        out.restStops = ToMoney(h.at(3));
        out.tolls = ToMoney(h.at(4));
        out.remainder = ToMoney(h.at(5));
    }
    QString officeSums;
    for (const QString &c : officeColumns())
        officeSums += u", "_s + d.sumMoney(c);
    const Rows offices
        = firm.rows(u"SELECT pad"_s + officeSums
                        + u" FROM ozet WHERE pkod LIKE ? ESCAPE '\\' AND vardiye LIKE ? ESCAPE '\\' AND "_s
                        + DayRange::condition(u"tarih"_s) + u" AND "_s + voucherOfficeRows
                        + u" GROUP BY pad ORDER BY pad"_s,
                    params);
    if (!offices.ok()) {
        out.error = offices.error;
        return out;
    }
    for (const Row &r : offices) {
        TicketOfficeTakings o;
        o.office = r.at(0).toString();
        for (int c = 1; c <= 14; ++c)
            o.values[c] = ToMoney(r.at(c));
        out.offices << o;
    }
    return out;
}

namespace {

bool printTables(const QString &firmName, const QString &report, const QString &mainTable,
                 const VoucherPrint &print)
{
    QString error;
    if (!reports::fillReportTables({{u"hrkrpt"_s, print.lines},
                                    {u"sdurum"_s, {print.totals}},
                                    {u"adtel"_s, {print.header}},
                                    {u"gislem"_s, print.offices}},
                                   &error)) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    QStringList tables {u"hrkrpt"_s, u"sdurum"_s, u"adtel"_s, u"gislem"_s};
    tables.removeOne(mainTable);
    tables.prepend(mainTable);
    return reports::PrintReport(firmName, report, tables);
}

} // namespace

bool PrintBusTripVoucher(const QString &firmName, const VoucherPrint &print)
{
    return printTables(firmName, u"arac_sefer_fisi.rpt"_s, u"hrkrpt"_s, print);
}

bool PrintVoucherList(const QString &firmName, const QList<QVariantMap> &rows)
{
    return reports::PrintReportRows(firmName, u"SEFERLER.rpt"_s, u"hrkrpt"_s, rows);
}

bool PrintVoucherReport(const QString &firmName, const VoucherPrint &print)
{
    return printTables(firmName, u"arac_sefer_rapor.rpt"_s, u"gislem"_s, print);
}

} // namespace zepo::ops
