#include "analysis/summary_balance.h"

#include "analysis/figure_reads.h"
#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/typed_amount.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QString HandAssets = u"Degerler"_s;

// Debit less credit per row of `sql` (key, debit, credit): above 0 owed to the firm, below 0 owed
// by it; netted per key, never across keys.
void nettedSides(const Reader &r, const QString &sql, const QVariantList &params, Money &owing, Money &owed)
{
    for (const Row &row : r.rows(sql, params)) {
        const Money net = ToMoney(row.value(1)) - ToMoney(row.value(2));
        if (net > Money())
            owing += net;
        else
            owed -= net;
    }
}

} // namespace

SummaryBalanceResult SummaryBalance(const PeriodWork &w, const QDate &day, StockPrice price)
{
    SummaryBalanceResult out;
    SummaryFigures &f = out.figures;
    if (!day.isValid()) {
        out.error = u"Tarih Hatalı!"_s;
        return out;
    }
    const QDate bound = day.addDays(1);
    const QVariant b = dayParam(bound);
    const bool branch = positionsOfBranch(w.firmBranch);
    const Dialect &sd = w.shared.dialect(), &fd = w.firm.dialect();

    // The positions: a failing statement stops everything.
    {
        const Reader firm {w.firm, out.error}, shared {w.shared, out.error};
        f.stock = stockValueBefore(firm, bound, price == StockPrice::Sale ? StockOut : StockIn);
        accountSides(shared, w, bound, f.receivables, f.payables);
        f.cash = cashBefore(shared, w, bound);
        for (const Row &bank : bankBalances(shared, w, bound)) {
            const Money net = ToMoney(bank.value(1));
            if (net > Money())
                f.bankMoney += net;
            else
                f.bankDebt -= net;
        }
        QString staff = u"SELECT kod, %1, %2 FROM personelhareket WHERE tarih < ?"_s.arg(
            sd.sumMoney(u"borc"_s), sd.sumMoney(u"alacak"_s));
        QVariantList staffParams {b};
        if (branch) {
            staff += u" AND grup = ?"_s;
            staffParams << w.firmBranch;
        }
        nettedSides(shared, staff + u" GROUP BY kod"_s, staffParams, f.staffOwing, f.staffOwed);
        nettedSides(firm,
                    u"SELECT kod, %1, %2 FROM orthar WHERE tarih < ? GROUP BY kod"_s.arg(
                        fd.sumMoney(u"borc"_s), fd.sumMoney(u"alacak"_s)),
                    {b}, f.partnersOwing, f.partnersOwed);
        // Every instalment falling due after the day, paid or not.
        f.loans = shared
                      .sums(u"SELECT "_s + sd.sumMoney(u"tutar"_s)
                                + u" FROM kredi_taksitler WHERE vade_tarihi >= ?"_s,
                            {b}, 1)
                      .first();
        if (!out.error.isEmpty())
            return out;
    }

    // The rest: a failing statement leaves its figure at 0 and the others go on.
    const int places = w.amountDecimals;
    const auto passed = [](const Database &db) {
        return [&db](const QString &sql, const QVariantList &params, int count) {
            QString ignored;
            return Reader {db, ignored}.sums(sql, params, count);
        };
    };
    const auto firm = passed(w.firm), shared = passed(w.shared);

    // Papers received and given, dated up to the day and still held after it.
    {
        const QString when = u"islem = ?"_s;
        const QList<Money> v
            = shared(u"SELECT %1, %2 FROM cekler WHERE transfer = ? AND tarih < ? AND tarih2 >= ?"_s.arg(
                         caseSum(sd, when, u"tutar"_s), caseSum(sd, when, u"tutar"_s)),
                     {StockIn, StockOut, -1, b, b}, 2);
        f.chequesHeld = v[0];
        f.chequesToPay = v[1];
    }

    const QList<Money> entries
        = firm(u"SELECT %1, %2 FROM masrafhareketi WHERE "_s.arg(caseSum(fd, u"grubu <> ?"_s, u"tutari"_s),
                                                                 caseSum(fd, u"grubu = ?"_s, u"tutari"_s))
                   + plannedLeftOut() + u" AND tarih < ?"_s,
               {IncomeGroup, IncomeGroup, PlannedCode, b}, 2);

    // Expenses and discounts, then the bank charges and the loan interest, each sum as shown.
    {
        QString discounts
            = u"SELECT "_s + sd.sumMoney(u"alacak"_s) + u" FROM evraklar WHERE nevi1 = ? AND tarih < ?"_s;
        QString charges = u"SELECT "_s + sd.sumMoney(u"bakiye"_s) + u" FROM bankahareket WHERE tarih < ?"_s;
        QVariantList discountParams {u"İSK"_s, b}, chargeParams {b};
        if (branch) {
            discounts += u" AND b2 = ?"_s;
            discountParams << w.firmBranch;
            charges += u" AND b1 = ?"_s;
            chargeParams << w.firmBranch;
        }
        Money costs = (entries[0] + shared(discounts, discountParams, 1).first()).rounded(places);
        costs = (costs + shared(charges, chargeParams, 1).first()).rounded(places);
        costs = (costs
                 + shared(u"SELECT "_s + sd.sumMoney(u"faiz"_s)
                              + u" FROM kredi_taksitler WHERE vade_tarihi < ?"_s,
                          {b}, 1)
                       .first())
                    .rounded(places);
        f.costs = costs;
    }

    {
        QString sql = u"SELECT "_s + sd.sumMoney(u"alacak"_s)
            + u" FROM personelhareket WHERE fis = ? AND tarih < ?"_s;
        QVariantList params {u"MAAŞ"_s, b};
        if (branch) {
            sql += u" AND grup = ?"_s;
            params << w.firmBranch;
        }
        f.salaries = shared(sql, params, 1).first();
    }

    // Other income and each bought item's sales less their cost at its average purchase price.
    {
        QString ignored;
        const Reader items {w.firm, ignored};
        const QString in = u"girencikan = ?"_s, sale = u"girencikan = ? AND COALESCE(ilgilikisi, '') <> ?"_s;
        const Rows rows = items.rows(
            u"SELECT stokkodu, SUM(CASE WHEN girencikan = ? THEN 1 ELSE 0 END), %1, %2, %3, %4 FROM "
            u"evrakstok "
            "WHERE tarih < ? GROUP BY stokkodu"_s.arg(
                caseSum(fd, in, u"adet"_s), caseSum(fd, in, u"tutari"_s), caseSum(fd, sale, u"adet"_s),
                caseSum(fd, sale, u"tutari"_s)),
            {StockIn, StockIn, StockIn, StockOut, u"DEVREDEN STOK"_s, StockOut, u"DEVREDEN STOK"_s, b});
        double total = entries[1].toDouble();
        for (const Row &item : rows) {
            const double inQuantity = ToMoney(item.value(2)).toDouble();
            if (item.value(1).toLongLong() == 0 || inQuantity == 0)
                continue;
            const double average = ToMoney(item.value(3)).toDouble() / inQuantity;
            total += ToMoney(item.value(5)).toDouble() - average * ToMoney(item.value(4)).toDouble();
        }
        f.profitAndIncome = Money::fromDouble(total).value_or(Money());
    }
    return out;
}

BalanceTotalsResult BalanceTotals(const SummaryShown &s)
{
    const SummaryFigures &f = s.figures;
    BalanceTotalsResult t;
    t.assets = f.stock + f.receivables + f.cash + f.bankMoney + f.chequesHeld + f.staffOwing + f.partnersOwing
        + s.fixtures + s.otherAssets;
    t.liabilities = f.payables + f.bankDebt + f.chequesToPay + f.partnersOwed + f.loans + f.staffOwed;
    t.costs = f.costs + f.salaries;
    t.balance = t.assets - t.liabilities;
    t.net = f.profitAndIncome - t.costs;
    return t;
}

Money readHandAsset(const QString &key)
{
    return ToMoney(ReadIniValue(HandAssets, key, columnWidthsIni()));
}

void writeHandAsset(const QString &key, Money value)
{
    WriteIniValue(HandAssets, key, value.toPlainString(), columnWidthsIni());
}

QString handAssetLeft(const QString &typed)
{
    const TypedAmount typedRead = readTypedAmount(typed, 4, false);
    return typedRead.state == TypedAmount::State::Number ? typedRead.value.format(2) : typed;
}

QVariantMap summaryBalanceRow(const QDate &day, const SummaryShown &s)
{
    const SummaryFigures &f = s.figures;
    const auto v = [](Money m) { return QVariant::fromValue(m); };
    return {{u"tarih"_s, formatLongDate(day)},
            {u"odemeg"_s, v(f.stock)},
            {u"odemec"_s, v(f.receivables)},
            {u"bankag"_s, v(f.cash)},
            {u"bankac"_s, v(f.bankMoney)},
            {u"masrafg"_s, v(f.chequesHeld)},
            {u"masrafc"_s, v(f.payables)},
            {u"ortakg"_s, v(f.bankDebt)},
            {u"ortakc"_s, v(f.chequesToPay)},
            {u"hepsig"_s, v(f.costs)},
            {u"hepsic"_s, v(f.salaries)},
            {u"stokg"_s, v(f.profitAndIncome)},
            {u"stokc"_s, v(f.costs + f.salaries)},
            {u"personelg"_s, v(f.staffOwing)},
            {u"personelc"_s, v(f.partnersOwing)},
            {u"miktar"_s, v(s.fixtures)},
            {u"fiyat"_s, v(s.otherAssets)},
            {u"tutar"_s, v(f.staffOwed)},
            {u"durum"_s, 0},
            {u"islem"_s, f.loans.format(2)},
            {u"ack"_s, 0},
            {u"fis"_s, f.partnersOwed.format(2)}};
}

PrintTables SummaryBalancePrint(const QDate &day, const SummaryShown &shown)
{
    const BalanceTotalsResult t = BalanceTotals(shown);
    const auto v = [](Money m) { return QVariant::fromValue(m); };
    PrintTables out;
    out.tables = {{u"gislem"_s, {summaryBalanceRow(day, shown)}},
                  {u"gsatrpt"_s,
                   {{{u"topg"_s, v(t.assets)},
                     {u"topc"_s, v(t.liabilities)},
                     {u"fark"_s, v(t.balance)},
                     {u"kodenen"_s, v(t.costs)},
                     {u"kogereken"_s, v(t.net)}}}}};
    return out;
}

} // namespace zepo::analysis
