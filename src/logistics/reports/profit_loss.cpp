#include "logistics/reports/profit_loss.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "core/transport_trips.h"
#include "core/workbook/workbook.h"
#include "logistics/reports/customer_names.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

struct Figures
{
    Money invoicedTrips, invoicedIncome, invoicedCost, income, ledgerCost, vehicleCost, pending;
};

// Figures by work order, the number read from the grouping column.
using ByOrder = QHash<qint64, Figures>;

QString readInvoices(const Database &firm, ByOrder &by)
{
    const Dialect &d = firm.dialect();
    const Rows found = firm.rows(u"SELECT ieno, %1, %2, %3 FROM datalar WHERE ieno <> 0 GROUP BY ieno"_s.arg(
        d.sumMoney(u"CASE WHEN islem = 'SATIŞ' THEN miktar END"_s),
        d.sumMoney(u"CASE WHEN islem = 'SATIŞ' THEN gtop END"_s),
        d.sumMoney(u"CASE WHEN islem = 'ALIŞ' THEN gtop END"_s)));
    for (const Row &r : found) {
        Figures &f = by[ToMoney(r.value(0)).units()];
        f.invoicedTrips += ToMoney(r.value(1));
        f.invoicedIncome += ToMoney(r.value(2));
        f.invoicedCost += ToMoney(r.value(3));
    }
    return found.error;
}

QString readVehicleCosts(const Database &firm, ByOrder &by)
{
    const Rows found = firm.rows(
        u"SELECT ieno, %1 FROM arachareket WHERE ieno <> 0 AND islem <> 'GELİR' AND islem <> 'NAKLİYE' "
        "GROUP BY ieno"_s.arg(firm.dialect().sumMoney(u"tutar"_s)));
    for (const Row &r : found)
        by[ToMoney(r.value(0)).units()].vehicleCost += ToMoney(r.value(1));
    return found.error;
}

// The haulage ledger lines (their code ends "-NAK-0") by the work order in their slip number.
QString readLedger(const Database &shared, const QDate &from, const QDate &to, ByOrder &by)
{
    const Dialect &d = shared.dialect();
    const DayRange period = dayRange(from, to);
    const QString inPeriod = DayRange::condition(u"tarih"_s);
    const Rows found
        = shared.rows(u"SELECT fisno, %1, %2, %3 FROM evraklar WHERE %4 = '-NAK-0' GROUP BY fisno"_s.arg(
                          d.sumMoney(u"CASE WHEN %1 THEN borc END"_s.arg(inPeriod)),
                          d.sumMoney(u"CASE WHEN %1 THEN alacak END"_s.arg(inPeriod)),
                          d.sumMoney(u"CASE WHEN COALESCE(fatura_kno, 0) = 0 THEN tutar END"_s),
                          d.right(u"belge"_s, u"6"_s)),
                      period.params() + period.params());
    for (const Row &r : found) {
        Figures &f = by[ToMoney(r.value(0)).units()];
        f.income += ToMoney(r.value(1));
        f.ledgerCost += ToMoney(r.value(2));
        f.pending += ToMoney(r.value(3));
    }
    return found.error;
}

} // namespace

ProfitLossReport LogisticsProfitLoss(const Database &firm, const Database &shared,
                                     const ProfitLossFilter &filter, int decimals)
{
    ProfitLossReport out;
    const DayRange period = dayRange(filter.from, filter.to);
    QVariantList params;
    QString customer = u"pkod IS NOT NULL"_s;
    if (!filter.customer.isEmpty()) {
        customer = u"pkod = ?"_s;
        params << filter.customer;
    }
    params << period.params();
    const Rows orders = firm.rows(
        u"SELECT tarih, evr, pkod, pad, b1, vardiye, vstutar FROM satana WHERE %1 AND %2 AND %3 "
        "ORDER BY tarih, id"_s.arg(customer, DayRange::condition(u"tarih"_s), workOrderCondition()),
        params);
    ByOrder by;
    for (const QString &error : {orders.error, readInvoices(firm, by), readVehicleCosts(firm, by),
                                 readLedger(shared, filter.from, filter.to, by)})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
    QStringList codes;
    for (const Row &r : orders)
        codes << r.value(2).toString();
    const QHash<QString, QString> titles = customerTitles(shared, codes);

    const bool allDirections = filter.direction == profitLossDirections.first();
    const Figures none;
    out.lines.reserve(orders.size());
    for (const Row &r : orders) {
        if (!allDirections && r.value(5).toString() != filter.direction)
            continue;
        const Money number = ToMoney(r.value(1));
        const Figures &f = by.contains(number.units()) ? by[number.units()] : none;
        const Money containers = ToMoney(r.value(6));
        if (containers > Money()) {
            if (filter.criterion == profitLossCriteria[1] && f.invoicedTrips < containers)
                continue;
            if (filter.criterion == profitLossCriteria[2] && f.invoicedTrips == containers)
                continue;
        }
        ProfitLossLine line;
        line.date = dateOf(r.value(0));
        line.workOrder = number;
        line.customer = r.value(2).toString();
        line.customerTitle = titles.value(line.customer);
        line.route = r.value(3).toString() + u" - "_s + r.value(4).toString();
        line.income = f.income.rounded(decimals);
        line.cost = (f.ledgerCost + f.vehicleCost).rounded(decimals);
        line.invoicedIncome = f.invoicedIncome.rounded(decimals);
        line.invoicedCost = f.invoicedCost.rounded(decimals);
        line.pending = f.pending.rounded(decimals);
        ProfitLossLine &t = out.totals;
        t.income += line.income;
        t.cost += line.cost;
        t.invoicedIncome += line.invoicedIncome;
        t.invoicedCost += line.invoicedCost;
        t.pending += line.pending;
        out.lines << std::move(line);
    }
    return out;
}

void fillProfitLossSheet(Workbook &book, const QStringList &headings, const QList<QStringList> &shown,
                         const QDate &today)
{
    book.setText(1, 2, u"LOJİSTİK İŞ KAR/ZARAR RAPORU"_s);
    book.setText(2, 3, u"Tarih :"_s + formatShortDate(today));
    constexpr int columns = 11;
    for (int c = 0; c < columns; ++c)
        book.setText(4, c + 1, headings.value(c));
    int row = 5;
    for (const QStringList &t : shown) {
        for (int c = 0; c < columns; ++c)
            book.setText(row, c + 1, t.value(c));
        ++row;
    }
}

} // namespace zepo::logistics
