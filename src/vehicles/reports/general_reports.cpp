#include "vehicles/reports/general_reports.h"

#include "core/account_titles.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "core/vehicle_income.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

struct Vehicle
{
    QString plate, responsible, driver1, driver2;
    bool own = false;
};

// Every vehicle card by number, the first card of a number.
QHash<qint64, Vehicle> vehicleCards(const Database &firm, QString *error)
{
    const Rows found = firm.rows(u"SELECT no, plaka, belge, marka, sofor1, sofor2 FROM arac ORDER BY id"_s);
    *error = found.error;
    QHash<qint64, Vehicle> out;
    for (const Row &r : found) {
        const qint64 no = ToMoney(r.value(0)).units();
        if (!out.contains(no))
            out.insert(no,
                       {r.value(1).toString(), r.value(3).toString(), r.value(4).toString(),
                        r.value(5).toString(), ToMoney(r.value(2)) == Money::fromInt(1)});
    }
    return out;
}

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

// A row of `flist`: the three columns the vehicle reports leave at 0.
QVariantMap listRow(const QString &seri, const QString &firma, const QDate &date, Money total)
{
    return {{u"seri"_s, seri},           {u"firma"_s, firma},         {u"no"_s, u"0"_s},
            {u"isk"_s, amount(Money())}, {u"kdv"_s, amount(Money())}, {u"tarih"_s, formatShortDate(date)},
            {u"tutar"_s, amount(total)}};
}

QString incomeKinds()
{
    QStringList out;
    for (const QString &k : vehicleIncomeOperations())
        out << u'\'' + k + u'\'';
    return out.join(u", "_s);
}

} // namespace

GeneralReport VehicleStatusSummary(const GeneralReportWork &w, Money personnel)
{
    GeneralReport out;
    const Database &firm = *w.firm;
    const Dialect &d = firm.dialect();
    const DayRange period = dayRange(w.from, w.to);
    const QString inPeriod = DayRange::condition(u"tarih"_s);
    const Rows hauled
        = firm.rows(u"SELECT ano, %1, %2 FROM arachareket WHERE islem = 'NAKLİYE' AND %3 GROUP BY ano "
                    "ORDER BY ano"_s.arg(d.sumMoney(u"tutar"_s), d.sumMoney(u"miktar"_s), inPeriod),
                    period.params());
    // Fuel counts where it names a haulage row of the vehicle in the period.
    const Rows fuel = firm.rows(
        u"SELECT f.ano, %1, %2 FROM arachareket f JOIN (SELECT DISTINCT ano, kno FROM arachareket WHERE "
        u"islem = "
        "'NAKLİYE' AND %3) n ON n.ano = f.ano AND n.kno = f.fis_kno WHERE f.islem = 'YAKIT' GROUP BY f.ano"_s
            .arg(d.sumMoney(u"f.tutar"_s), d.sumMoney(u"f.miktar"_s), inPeriod),
        period.params());
    const Rows costs
        = firm.rows(u"SELECT ano, %1, %2 FROM arachareket WHERE %3 GROUP BY ano"_s.arg(
                        d.sumMoney(u"CASE WHEN islem IN ('HGS', 'MASRAF', 'BAKIM') THEN tutar END"_s),
                        d.sumMoney(u"CASE WHEN islem = 'AVANS' THEN tutar END"_s), inPeriod),
                    period.params());
    const Rows salaries
        = w.shared->rows(u"SELECT ad, %1 FROM personelhareket WHERE fis = 'MAAŞ' AND %2 GROUP BY ad"_s.arg(
                             w.shared->dialect().sumMoney(u"tutar"_s), inPeriod),
                         period.params());
    QString cardsError;
    const QHash<qint64, Vehicle> cards = vehicleCards(firm, &cardsError);
    for (const QString &error : {hauled.error, fuel.error, costs.error, salaries.error, cardsError})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
    QHash<qint64, std::pair<Money, Money>> fuelBy, costsBy;
    for (const Row &r : fuel)
        fuelBy.insert(ToMoney(r.value(0)).units(), {ToMoney(r.value(1)), ToMoney(r.value(2))});
    for (const Row &r : costs)
        costsBy.insert(ToMoney(r.value(0)).units(), {ToMoney(r.value(1)), ToMoney(r.value(2))});
    QHash<QString, Money> salaryOf;
    for (const Row &r : salaries)
        salaryOf.insert(r.value(0).toString(), ToMoney(r.value(1)));

    const int places = w.decimals;
    const QString gap(28, u' ');
    for (const Row &r : hauled) {
        const qint64 no = ToMoney(r.value(0)).units();
        const auto card = cards.constFind(no);
        if (card == cards.cend() || !card->own)
            continue;
        const Money revenue = ToMoney(r.value(1)).rounded(places);
        const Money quantity = ToMoney(r.value(2));
        const auto [fuelAmount, fuelQuantity] = fuelBy.value(no);
        const auto [running, advances] = costsBy.value(no);
        // A salary row counts once, whichever of the vehicle's people it names.
        Money salary;
        for (const QString &name : QSet<QString> {card->responsible, card->driver1, card->driver2})
            salary += salaryOf.value(name);
        salary = salary.rounded(places);
        const Money cost = personnel.rounded(places);
        const QString shownCost
            = salary > Money() ? salary.format(places) + gap : cost.format(places) + gap + u' ';
        const Money net = revenue
            - (salary + fuelAmount.rounded(places) + running.rounded(places) + advances.rounded(places)
               + cost);
        out.rows << QVariantMap {
            {u"firma"_s,
             card->plate + u" - "_s + card->responsible.left(15) + gap + quantity.toPlainString()},
            {u"seri"_s, shownCost + revenue.format(places)},
            {u"no"_s, fuelAmount.format(places)},
            {u"isk"_s, amount(fuelQuantity.rounded(places))},
            {u"kdv"_s, amount(running.rounded(places))},
            {u"tarih"_s, advances.format(places)},
            {u"tutar"_s, amount(net)}};
    }
    return out;
}

GeneralReport VehicleExpenseReport(const GeneralReportWork &w)
{
    GeneralReport out;
    const DayRange period = dayRange(w.from, w.to);
    const Rows found
        = w.firm->rows(u"SELECT tutar, ack, ano, tarih, islem FROM arachareket WHERE islem NOT IN (%1) "
                       "AND %2 ORDER BY tarih, id"_s.arg(incomeKinds(), DayRange::condition(u"tarih"_s)),
                       period.params());
    QString cardsError;
    const QHash<qint64, Vehicle> cards = vehicleCards(*w.firm, &cardsError);
    out.error = found.error.isEmpty() ? cardsError : found.error;
    if (!out.error.isEmpty())
        return out;
    for (const Row &r : found) {
        const auto card = cards.constFind(ToMoney(r.value(2)).units());
        if (card == cards.cend() || !card->own)
            continue;
        const QString text = r.value(1).toString();
        out.rows << listRow(card->plate, r.value(4).toString() == u"HGS"_s ? u"HGS-"_s + text : text,
                            dateOf(r.value(3)), ToMoney(r.value(0)));
    }
    return out;
}

GeneralReport GeneralExpenseTable(const GeneralReportWork &w)
{
    GeneralReport out;
    const DayRange period = dayRange(w.from, w.to);
    const QString inPeriod = DayRange::condition(u"tarih"_s);
    const Rows expenses
        = w.firm->rows(u"SELECT masrafkodu, aciklama, tarih, tutari FROM masrafhareketi WHERE %1 "
                       "ORDER BY masrafkodu, tarih, id"_s.arg(inPeriod),
                       period.params());
    const Rows names = w.firm->rows(u"SELECT masrafkodu, masrafismi FROM masraflar ORDER BY id"_s);
    const Rows salaries = w.shared->rows(
        u"SELECT kod, ad, ack, tarih, tutar FROM personelhareket WHERE fis = 'MAAŞ' AND %1 ORDER BY tarih, id"_s
            .arg(inPeriod),
        period.params());
    const Rows staff = w.shared->rows(u"SELECT kod, ad FROM personeltanit ORDER BY id"_s);
    QString cardsError;
    const QHash<qint64, Vehicle> cards = vehicleCards(*w.firm, &cardsError);
    for (const QString &error : {expenses.error, names.error, salaries.error, staff.error, cardsError})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
    QHash<QString, QString> expenseName, staffName;
    for (const Row &r : names)
        expenseName.insert(r.value(0).toString(), r.value(1).toString());
    for (const Row &r : staff)
        if (!staffName.contains(r.value(0).toString()))
            staffName.insert(r.value(0).toString(), r.value(1).toString());
    QSet<QString> named;
    for (const Vehicle &v : cards)
        named << v.responsible << v.driver1 << v.driver2;

    for (const Row &r : expenses)
        out.rows << listRow(expenseName.value(r.value(0).toString(), u"-"_s), r.value(1).toString(),
                            dateOf(r.value(2)), ToMoney(r.value(3)));
    for (const Row &r : salaries) {
        if (named.contains(r.value(1).toString()))
            continue;
        const auto card = staffName.constFind(r.value(0).toString());
        out.rows << listRow(card == staffName.cend() ? u"-"_s : u"*PRS-"_s + *card, r.value(2).toString(),
                            dateOf(r.value(3)), ToMoney(r.value(4)));
    }
    return out;
}

GeneralReport VehicleActivityReport(const GeneralReportWork &w)
{
    GeneralReport out;
    const Database &firm = *w.firm;
    const Dialect &d = firm.dialect();
    const DayRange period = dayRange(w.from, w.to);
    // The advances tied by either number count once; the fuel by the haulage row's number.
    const Rows hauled = firm.rows(
        u"SELECT n.tarih, n.tutar, n.ano, "
        "(SELECT guzergah FROM arac_nakliye t WHERE t.kno = n.mno ORDER BY t.id LIMIT 1), "
        "(SELECT c_kod FROM arac_nakliye t WHERE t.kno = n.mno ORDER BY t.id LIMIT 1), "
        "(SELECT %1 FROM arachareket a WHERE a.islem = 'AVANS' AND a.ano = n.ano AND (a.fis_kno = n.kno OR "
        "a.kno = "
        "n.kno)), "
        "(SELECT %2 FROM arachareket f WHERE f.islem = 'YAKIT' AND f.ano = n.ano AND f.fis_kno = n.kno), "
        "(SELECT %3 FROM arachareket f WHERE f.islem = 'YAKIT' AND f.ano = n.ano AND f.fis_kno = n.kno), "
        "n.kno FROM arachareket n WHERE n.islem = 'NAKLİYE' AND %4 ORDER BY n.tarih, n.id"_s.arg(
            d.sumMoney(u"a.tutar"_s), d.sumMoney(u"f.miktar"_s), d.sumMoney(u"f.tutar"_s),
            DayRange::condition(u"n.tarih"_s)),
        period.params());
    // The km a fuel row notes is text: summed here, by the haulage row it names.
    const Rows distances = firm.rows(
        u"SELECT f.ano, f.fis_kno, f.b1 FROM arachareket f WHERE f.islem = 'YAKIT' AND EXISTS (SELECT 1 FROM "
        "arachareket n WHERE n.islem = 'NAKLİYE' AND n.ano = f.ano AND n.kno = f.fis_kno AND %1)"_s.arg(
            DayRange::condition(u"n.tarih"_s)),
        period.params());
    QString cardsError;
    const QHash<qint64, Vehicle> cards = vehicleCards(firm, &cardsError);
    for (const QString &error : {hauled.error, distances.error, cardsError})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
    QHash<std::pair<qint64, qint64>, Money> km;
    for (const Row &r : distances)
        km[{ToMoney(r.value(0)).units(), ToMoney(r.value(1)).units()}] += ToMoney(r.value(2));
    QStringList codes;
    for (const Row &r : hauled)
        codes << r.value(4).toString();
    const QHash<QString, QString> titles = customerTitles(*w.shared, codes);

    for (const Row &r : hauled) {
        const qint64 no = ToMoney(r.value(2)).units();
        const auto card = cards.constFind(no);
        if (card == cards.cend() || !card->own)
            continue;
        const bool trip = !r.value(3).isNull();
        const Money moved = ToMoney(r.value(1)), litres = ToMoney(r.value(6)), paid = ToMoney(r.value(7));
        QVariantMap row {{u"tarih"_s, formatShortDate(dateOf(r.value(0)))},
                         {u"stokg"_s, amount(moved)},
                         {u"stokc"_s, amount(moved)},
                         {u"fis"_s, trip ? r.value(3).toString() : u"-"_s},
                         {u"islem"_s, card->plate},
                         {u"ack"_s, trip ? titles.value(r.value(4).toString(), u"-"_s) : u"-"_s},
                         {u"masrafg"_s, amount(ToMoney(r.value(5)))},
                         {u"miktar"_s, amount(litres)},
                         {u"tutar"_s, amount(paid)},
                         {u"fiyat"_s, amount(litres > Money() ? paid / litres : Money())},
                         {u"masrafc"_s, amount(km.value({no, ToMoney(r.value(8)).units()}))},
                         {u"durum"_s, u"-"_s}};
        for (const char *zero : {"odemeg", "odemec", "personelg", "personelc", "bankag", "bankac", "ortakg",
                                 "ortakc", "hepsig", "hepsic"})
            row.insert(QString::fromLatin1(zero), amount(Money()));
        out.rows << row;
    }
    return out;
}

} // namespace zepo::vehicles
