#include "analysis/two_date_report.h"

#include "analysis/figure_reads.h"
#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QString Salary = u"MAAŞ"_s, Discount = u"İSK"_s, Walkin = u"P"_s;

// The detail rows' first figure: days from 1 January 1950.
qint64 dayNumber(const QDate &day)
{
    return QDate(1950, 1, 1).daysTo(day);
}

// The staff of a branch are the codes beginning with its letter; none while it is not known.
QString salaryCondition(const Dialect &d, bool branch, const QString &letter, QVariantList &params)
{
    if (branch && letter.isEmpty())
        return u"1 = 0"_s;
    params << Salary;
    if (!branch)
        return u"fis = ?"_s;
    params << letter;
    return u"fis = ? AND "_s + d.left(u"kod"_s, u"1"_s) + u" = ?"_s;
}

const QStringList &figureColumns()
{
    static const QStringList columns {u"odemeg"_s,  u"odemec"_s, u"bankag"_s,    u"bankac"_s,   u"masrafg"_s,
                                      u"masrafc"_s, u"ortakg"_s, u"ortakc"_s,    u"hepsig"_s,   u"hepsic"_s,
                                      u"stokg"_s,   u"stokc"_s,  u"personelg"_s, u"personelc"_s};
    return columns;
}

// A detail row of the goods and expense prints: its figures 0 but the day number where given.
QVariantMap detailRow(const QString &heading, const QString &text, const QString &name, Money amount,
                      const QVariant &kind, const QVariant &day)
{
    QVariantMap row {{u"tarih"_s, heading},     {u"ack"_s, text.left(100)},
                     {u"fis"_s, name.left(50)}, {u"tutar"_s, QVariant::fromValue(amount)},
                     {u"durum"_s, kind},        {u"islem"_s, day}};
    for (const QString &c : figureColumns())
        row.insert(c, QVariant::fromValue(Money()));
    if (day.typeId() == QMetaType::QDate)
        row.insert(u"odemeg"_s, QVariant::fromValue(Money::fromInt(dayNumber(day.toDate()))));
    return row;
}

QString within()
{
    return u"tarih >= ? AND tarih < ?"_s;
}

} // namespace

bool twoDateBranchMode(const QString &firmBranch)
{
    return firmBranch.size() >= 2;
}

TwoDateResult TwoDateTotals(const PeriodWork &w, const QDate &first, const QDate &last)
{
    TwoDateResult out;
    TwoDateFigures &f = out.figures;
    if (!first.isValid() || !last.isValid()) {
        out.error = u"Tarih Hatalı!"_s;
        return out;
    }
    const bool branch = twoDateBranchMode(w.firmBranch);
    const Reader firm {w.firm, out.error}, shared {w.shared, out.error};
    const Dialect &fd = w.firm.dialect(), &sd = w.shared.dialect();
    const QVariant s = dayParam(first), e1 = dayParam(last.addDays(1));

    if (branch) {
        const Rows r = shared.rows(u"SELECT musterino FROM musteri WHERE b1 = ? ORDER BY id LIMIT 1"_s,
                                   {w.firmBranch});
        if (!r.isEmpty())
            out.branchLetter = r.first().value(0).toString().left(1);
    }

    // The stock rows of the period and the gross profit, other income first.
    const StockGrossProfitResult stock = StockGrossProfit(w.firm, {first, last}, ItemVariant::Moved, {});
    if (!stock.error.isEmpty()) {
        out.error = stock.error;
        return out;
    }
    for (const StockLine &l : stock.lines) {
        f.soldQuantity += l.soldQuantity;
        f.soldAmount += l.soldAmount;
        f.boughtQuantity += l.boughtQuantity;
        f.boughtAmount += l.boughtAmount;
    }
    f.stockProfit = stock.total;

    // Invoice lines: the period's sales and purchases, and per item the period's lines marked 1
    // less their cost at the average of the lines marked 0 before the last day.
    {
        const QVariant lastDay = dayParam(last);
        const QString period = within();
        const Rows items = firm.rows(
            u"SELECT skod, %1, %2, %3, %4, %5, %6, %7, %8 FROM detay WHERE tarih < ? GROUP BY skod"_s.arg(
                caseSum(fd, u"rhmi = ? AND "_s + period, u"miktar"_s),
                caseSum(fd, u"rhmi = ? AND "_s + period, u"tutar"_s),
                caseSum(fd, u"rhmi = ? AND "_s + period, u"miktar"_s),
                caseSum(fd, u"rhmi = ? AND "_s + period, u"tutar"_s),
                caseSum(fd, u"parca = 0 AND tarih < ?"_s, u"miktar"_s),
                caseSum(fd, u"parca = 0 AND tarih < ?"_s, u"tutar"_s),
                caseSum(fd, u"parca = 1 AND "_s + period, u"miktar"_s),
                caseSum(fd, u"parca = 1 AND "_s + period, u"tutar"_s)),
            {u"S"_s, s, e1, u"S"_s, s, e1, u"A"_s, s, e1, u"A"_s, s, e1, lastDay, lastDay, s, e1, s, e1, e1});
        double profit = 0;
        for (const Row &item : items) {
            f.invoicedQuantity += ToMoney(item.value(1));
            f.invoicedAmount += ToMoney(item.value(2));
            f.receivedQuantity += ToMoney(item.value(3));
            f.receivedAmount += ToMoney(item.value(4));
            const double quantity = ToMoney(item.value(5)).toDouble();
            if (quantity > 0)
                profit += ToMoney(item.value(8)).toDouble()
                    - ToMoney(item.value(6)).toDouble() / quantity * ToMoney(item.value(7)).toDouble();
        }
        f.invoiceProfit = Money::fromDouble(profit).value_or(Money());
    }

    // The cash book: in and out (of the branch), and the cheques it paid and collected.
    {
        const QString own = branch ? u"b1 = ?"_s : u"1 = 1"_s;
        QVariantList params;
        if (branch)
            params << w.firmBranch << w.firmBranch;
        params << u"ÇEK"_s << u"ÇEK"_s << s << e1;
        const QList<Money> v = shared.sums(u"SELECT %1, %2, %3, %4 FROM kasa WHERE "_s.arg(
                                               caseSum(sd, own, u"giren"_s), caseSum(sd, own, u"cikan"_s),
                                               caseSum(sd, u"tarihf = ?"_s, u"giren"_s),
                                               caseSum(sd, u"tarihf = ?"_s, u"cikan"_s))
                                               + within(),
                                           params, 4);
        f.cashIn = v[0];
        f.cashOut = v[1];
        f.chequesCollected = v[2];
        f.chequesPaid = v[3];
    }

    // Accounts: cash and cheque collections and payments, and the discounts granted (of the branch).
    {
        const QString left4 = sd.left(u"belge"_s, u"4"_s);
        const QString ownDiscount = branch ? u"nevi1 = ? AND b2 = ?"_s : u"nevi1 = ?"_s;
        QVariantList params {Walkin, u"G-NK"_s, u"G-ÇK"_s, Walkin, u"Ç-NK"_s, u"Ç-ÇK"_s, u"Ç-ÇC"_s, Discount};
        if (branch)
            params << w.firmBranch;
        params << s << e1;
        const QList<Money> v
            = shared.sums(u"SELECT %1, %2, %3 FROM evraklar WHERE "_s.arg(
                              caseSum(sd, u"musterikodu <> ? AND "_s + left4 + u" IN (?, ?)"_s, u"alacak"_s),
                              caseSum(sd, u"musterikodu <> ? AND "_s + left4 + u" IN (?, ?, ?)"_s, u"borc"_s),
                              caseSum(sd, ownDiscount, u"alacak"_s))
                              + within(),
                          params, 3);
        f.collections = v[0];
        f.payments = v[1];
        f.discounts = v[2];
    }

    f.expenses = firm.sums(u"SELECT "_s + caseSum(fd, u"grubu <> ?"_s, u"tutari"_s)
                               + u" FROM masrafhareketi WHERE "_s + plannedLeftOut() + u" AND "_s + within(),
                           {IncomeGroup, PlannedCode, s, e1}, 1)
                     .first();

    // Staff: the salaries accrued and the payments made (of the branch).
    {
        QVariantList params;
        const QString salaries = salaryCondition(sd, branch, out.branchLetter, params);
        const QString own = branch ? u"grup = ?"_s : u"1 = 1"_s;
        if (branch)
            params << w.firmBranch;
        params << s << e1;
        const QList<Money> v
            = shared.sums(u"SELECT %1, %2 FROM personelhareket WHERE "_s.arg(
                              caseSum(sd, salaries, u"alacak"_s), caseSum(sd, own, u"borc"_s))
                              + within(),
                          params, 2);
        f.salaries = v[0];
        f.staffPayments = v[1];
    }

    // Banks: the charges (of the branch), the deposits and the withdrawals.
    {
        const QString own = branch ? u"b1 = ?"_s : u"1 = 1"_s;
        QVariantList params;
        if (branch)
            params << w.firmBranch;
        params << s << e1;
        const QList<Money> v = shared.sums(
            u"SELECT %1, %2, %3 FROM bankahareket WHERE "_s.arg(
                caseSum(sd, own, u"bakiye"_s), sd.sumMoney(u"yatan"_s), sd.sumMoney(u"cekilen"_s))
                + within(),
            params, 3);
        f.bankCharges = v[0];
        f.deposited = v[1];
        f.withdrawn = v[2];
    }
    if (!out.error.isEmpty())
        out.figures = {};
    return out;
}

ProfitBoxes profitBoxes(Money profit)
{
    ProfitBoxes b;
    if (profit > Money())
        b.gain = profit;
    else if (profit < Money())
        b.loss = -profit;
    return b;
}

Money twoDateNet(Money gain, Money loss, Money discounts, Money expenses, Money salaries, Money charges)
{
    const Money lossShown = loss < Money() ? -loss : loss;
    return (gain - lossShown) - (discounts + expenses + salaries + charges);
}

QList<QVariantMap> twoDateBalanceRows(const TwoDateShown &t)
{
    const auto box = [&t](const char *name) { return ToMoney(t.boxes.value(QString::fromLatin1(name))); };
    static const char *const columns[] {"odemeg",  "odemec", "bankag",   "bankac", "masrafg",
                                        "masrafc", "ortakg", "ortakc",   "hepsig", "hepsic",
                                        "stokg",   "stokc",  "personelg"};
    // The profits are printed signed: a loss shown as a positive amount prints negative.
    const Money first[] {box("Text1"),
                         box("Text2"),
                         box("Text3"),
                         box("Text4"),
                         box("Text5"),
                         box("Text6"),
                         box("Text7"),
                         box("Text8"),
                         box("Text9") - box("Text10"),
                         box("Text11") - box("Text12"),
                         box("Text13"),
                         box("Text14"),
                         box("Text15")};
    const Money second[] {box("Text16"), box("Text17"), box("text18"), box("Text19"), box("Text20"),
                          box("Text21"), box("Text22"), box("Text23"), box("Text24"), box("Text25"),
                          Money(),       Money(),       Money()};
    const auto row = [&](const QString &dash, const Money(&values)[13], int number) {
        QVariantMap r {{u"tarih"_s, t.firstText + dash + t.lastText},
                       {u"personelc"_s, QVariant::fromValue(Money::fromInt(number))}};
        for (int i = 0; i < 13; ++i)
            r.insert(QString::fromLatin1(columns[i]), QVariant::fromValue(values[i]));
        return r;
    };
    return {row(u"   -    "_s, first, 1), row(u"   -   "_s, second, 2)};
}

PrintTables GoodsRows(const PeriodWork &w, const TwoDateShown &t, GoodsReport report)
{
    PrintTables out;
    const Reader firm {w.firm, out.error}, shared {w.shared, out.error};
    const Dialect &d = w.shared.dialect();
    const bool bought = report == GoodsReport::BoughtAmount || report == GoodsReport::BoughtQuantity;
    const QString figure = report == GoodsReport::BoughtAmount ? u"alacak"_s
        : report == GoodsReport::SoldAmount                    ? u"borc"_s
                                                               : u"miktar"_s;
    QString sql = u"SELECT stokkodu, fad, "_s + figure + u" FROM evraklar WHERE stokkodu <> ? AND "_s
        + d.left(u"belge"_s, u"4"_s) + u" IN (?, ?) AND "_s + within();
    QVariantList params {u"0"_s, bought ? u"G-ST"_s : u"Ç-ST"_s, bought ? u"A-ST"_s : u"S-ST"_s,
                         dayParam(t.first), dayParam(t.last.addDays(1))};
    // The head office's lists take every branch's rows; a two-letter code counts as one.
    if (w.firmBranch.size() >= 3) {
        sql += u" AND b2 = ?"_s;
        params << w.firmBranch;
    }
    const Rows rows = shared.rows(sql + u" ORDER BY tarih, id"_s, params);
    QHash<QString, QString> names;
    for (const Row &c : firm.rows(u"SELECT stokkodu, stokismi FROM stok ORDER BY id DESC"_s, {}))
        names.insert(c.value(0).toString(), c.value(1).toString()); // the first card of a code wins
    if (!out.error.isEmpty())
        return out;
    const QString heading = t.firstText + u" - "_s + t.lastText + u"  "_s + w.firmBranch;
    QList<QVariantMap> list;
    list.reserve(rows.size());
    for (const Row &r : rows) {
        const QString code = r.value(0).toString();
        list << detailRow(heading, names.value(code, code), r.value(1).toString(), ToMoney(r.value(2)), 0, 0);
    }
    out.tables = {{u"gislem"_s, list}};
    return out;
}

PrintTables AccountFlowRows(const PeriodWork &w, const TwoDateShown &t)
{
    PrintTables out;
    const Reader shared {w.shared, out.error};
    const QString left4 = w.shared.dialect().left(u"belge"_s, u"4"_s);
    const Rows rows = shared.rows(
        u"SELECT CASE WHEN %1 IN (?, ?) THEN 0 ELSE 1 END, tarih, stokismi, fad, alacak, borc FROM evraklar "
        "WHERE musterikodu <> ? AND %1 IN (?, ?, ?, ?, ?) AND tarih >= ? AND tarih < ? ORDER BY 1, tarih, id"_s
            .arg(left4),
        {u"G-NK"_s, u"G-ÇK"_s, Walkin, u"G-NK"_s, u"G-ÇK"_s, u"Ç-NK"_s, u"Ç-ÇK"_s, u"Ç-ÇC"_s,
         dayParam(t.first), dayParam(t.last.addDays(1))});
    if (!out.error.isEmpty())
        return out;
    const QString heading = t.firstText + u" - "_s + t.lastText + u"  "_s + w.firmBranch;
    QList<QVariantMap> list;
    list.reserve(rows.size());
    for (const Row &r : rows) {
        const bool collection = r.value(0).toInt() == 0;
        list << detailRow(heading, r.value(2).toString(), r.value(3).toString(),
                          ToMoney(r.value(collection ? 4 : 5)), collection ? u"CARİ TAH."_s : u"CARİ ÖDE."_s,
                          dateOf(r.value(1)));
    }
    out.tables = {{u"gislem"_s, list}};
    return out;
}

PrintTables ExpenseTableRows(const PeriodWork &w, const TwoDateShown &t, const QString &branchLetter,
                             const QString &smsOriginator)
{
    PrintTables out;
    const Reader firm {w.firm, out.error}, shared {w.shared, out.error};
    const Dialect &sd = w.shared.dialect();
    const bool branch = twoDateBranchMode(w.firmBranch);
    const QString heading = branch
        ? t.firstText + u" - "_s + t.lastText + u"  "_s + w.firmBranch
        : smsOriginator + u" GENEL GİDER TABLOSU :"_s + t.firstText + u" - "_s + t.lastText;
    const QVariant s = dayParam(t.first), e1 = dayParam(t.last.addDays(1));
    const QString order = u" ORDER BY tarih, id"_s;

    // Each group: date, text, name, amount.
    const Rows expenses = firm.rows(u"SELECT tarih, aciklama, masrafismi, tutari FROM masrafhareketi WHERE "
                                    "grubu <> ? AND "_s
                                        + plannedLeftOut() + u" AND "_s + within() + order,
                                    {IncomeGroup, PlannedCode, s, e1});
    QVariantList salaryParams;
    const QString salaryWhen = salaryCondition(sd, branch, branchLetter, salaryParams);
    salaryParams << s << e1;
    const Rows salaries = shared.rows(u"SELECT tarih, ack, ad, tutar FROM personelhareket WHERE "_s
                                          + salaryWhen + u" AND "_s + within() + order,
                                      salaryParams);
    const QString own1 = branch ? u" AND b1 = ?"_s : QString(), own2 = branch ? u" AND b2 = ?"_s : QString();
    QVariantList params {s, e1};
    if (branch)
        params << w.firmBranch;
    const Rows charges
        = shared.rows(u"SELECT tarih, aciklama, bankaadi, bakiye FROM bankahareket WHERE bakiye > 0 AND "_s
                          + within() + own1 + order,
                      params);
    const Rows discounts = shared.rows(
        u"SELECT tarih, stokismi, fad, alacak FROM evraklar WHERE nevi1 = ? AND "_s + within() + own2 + order,
        QVariantList {Discount} + params);
    if (!out.error.isEmpty())
        return out;
    QList<QVariantMap> list;
    const std::pair<const Rows *, QString> groups[] {{&expenses, u"MASRAFLAR"_s},
                                                     {&salaries, u"PERSONEL"_s},
                                                     {&charges, u"BANKA KES."_s},
                                                     {&discounts, u"CARİ İSK."_s}};
    for (const auto &[rows, kind] : groups)
        for (const Row &r : *rows)
            list << detailRow(heading, r.value(1).toString(), r.value(2).toString(), ToMoney(r.value(3)),
                              kind, dateOf(r.value(0)));
    out.tables = {{u"gislem"_s, list}};
    return out;
}

} // namespace zepo::analysis
