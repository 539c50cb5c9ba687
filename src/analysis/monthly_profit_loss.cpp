#include "analysis/monthly_profit_loss.h"

#include "analysis/figure_reads.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/vehicle_income.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

using Months = std::array<Money, 12>;

const QString Discount = u"İSK"_s, Salary = u"MAAŞ"_s;

bool validYear(int year)
{
    return year >= 1900 && year <= 9998;
}

// The year's rows: `column` dated from 1 January to 31 December.
QString inYear(const QString &column = u"tarih"_s)
{
    return column + u" >= ? AND "_s + column + u" < ?"_s;
}
QVariantList yearBounds(int year)
{
    return {dayParam(QDate(year, 1, 1)), dayParam(QDate(year + 1, 1, 1))};
}

// "islem IN (?, ?, ?)" for the vehicle income operations, and their values.
QString incomeOperations()
{
    return u"islem IN (?, ?, ?)"_s;
}
QVariantList incomeValues()
{
    QVariantList v;
    for (const QString &k : vehicleIncomeOperations())
        v << k;
    return v;
}

// Rows of (month 1..12, value...) into `count` columns of month figures.
QList<Months> byMonth(const Rows &rows, int count)
{
    QList<Months> out(count);
    for (const Row &r : rows) {
        const int m = r.value(0).toInt();
        if (m < 1 || m > 12)
            continue;
        for (int c = 0; c < count; ++c)
            out[c][m - 1] += ToMoney(r.value(c + 1));
    }
    return out;
}

// Rows of (code, month 1..12, value) into month figures per code, the codes in the order met.
struct CodeMonths
{
    QStringList codes;
    QHash<QString, Months> months;

    void add(const QString &code, int month, Money value)
    {
        auto it = months.find(code);
        if (it == months.end()) {
            codes << code;
            it = months.insert(code, Months {});
        }
        if (month >= 1 && month <= 12)
            (*it)[month - 1] += value;
    }
};

CodeMonths codeMonths(const Rows &rows)
{
    CodeMonths out;
    for (const Row &r : rows)
        out.add(r.value(0).toString(), r.value(1).toInt(), ToMoney(r.value(2)));
    return out;
}

// The names of codes, the first row of a code deciding.
QHash<QString, QString> namesOf(const Rows &rows)
{
    QHash<QString, QString> names;
    for (const Row &r : rows)
        names.insert(r.value(0).toString(), r.value(1).toString());
    return names;
}

// Every item bought before the year's end, in code order, with its gross profit of each month:
// the month's sales less their cost from the layers just older than the stock left at the month's
// end, when the unit cost and the sales are above 0.
struct ItemProfits
{
    QStringList codes;
    QHash<QString, Months> months;
};

ItemProfits stockProfits(const Reader &firm, int year)
{
    ItemProfits out;
    const Dialect &d = firm.db.dialect();
    const QDate first(year, 1, 1), next(year + 1, 1, 1);
    // Per item: index 0 the quantities before the year, 1..12 its months.
    struct Sums
    {
        std::array<Money, 13> in {}, out {};
        Months soldAmount {};
    };
    QHash<QString, Sums> sums;
    const Rows grouped = firm.rows(
        u"SELECT stokkodu, girencikan, CASE WHEN tarih < ? THEN 0 ELSE %1 END, %2, %3 FROM evrakstok "
        "WHERE tarih < ? AND girencikan IN (?, ?) GROUP BY 1, 2, 3"_s.arg(
            d.month(u"tarih"_s), d.sumMoney(u"adet"_s), d.sumMoney(u"tutari"_s)),
        {dayParam(first), dayParam(next), StockIn, StockOut});
    for (const Row &g : grouped) {
        Sums &s = sums[g.value(0).toString()];
        const int at = g.value(2).toInt();
        if (at < 0 || at > 12)
            continue;
        if (g.value(1).toString() == StockIn) {
            s.in[at] += ToMoney(g.value(3));
        } else {
            s.out[at] += ToMoney(g.value(3));
            if (at > 0)
                s.soldAmount[at - 1] += ToMoney(g.value(4));
        }
    }
    if (!firm.error.isEmpty())
        return out;
    const StockLayerSet layers = StockLayers(firm.db, next.addDays(-1), next, true);
    if (!layers.error.isEmpty()) {
        firm.error = layers.error;
        return out;
    }
    out.codes = layers.items.keys();
    std::sort(out.codes.begin(), out.codes.end());
    for (const QString &code : std::as_const(out.codes)) {
        const Sums s = sums.value(code);
        Months &profit = out.months[code];
        Money in = s.in[0], issued = s.out[0];
        for (int m = 1; m <= 12; ++m) {
            in += s.in[m];
            issued += s.out[m];
            const Money sold = s.out[m], amount = s.soldAmount[m - 1];
            if (amount <= Money())
                continue;
            const LayerCost cost = LayerCosting(layers.beforeMonth(code, year * 12 + m), in - issued, sold);
            if (const Money unit = cost.unitCost(); unit > Money())
                profit[m - 1] = amount - unit * sold;
        }
    }
    return out;
}

} // namespace

const QStringList &monthlyPeriodNames()
{
    static const QStringList names {u"Ocak"_s,    u"Şubat"_s,  u"Mart"_s,     u"Nisan"_s, u"Mayıs"_s,
                                    u"Haziran"_s, u"Temmuz"_s, u"Ağustos"_s,  u"Eylül"_s, u"Ekim"_s,
                                    u"Kasım"_s,   u"Aralık"_s, u"Toplamlar"_s};
    return names;
}

MonthlyResult MonthlyProfitLoss(const PeriodWork &w, int year)
{
    MonthlyResult out;
    if (!validYear(year)) {
        out.error = u"Yıl Hatalı!"_s;
        return out;
    }
    const Reader firm {w.firm, out.error}, shared {w.shared, out.error};
    const Dialect &fd = w.firm.dialect(), &sd = w.shared.dialect();
    const bool branch = positionsOfBranch(w.firmBranch);
    const QVariantList bounds = yearBounds(year);
    const QString fm = fd.month(u"tarih"_s), sm = sd.month(u"tarih"_s);

    const ItemProfits items = stockProfits(firm, year);
    const QList<Months> entries = byMonth(
        firm.rows(u"SELECT %1, %2, %3 FROM masrafhareketi WHERE "_s.arg(
                      fm, caseSum(fd, u"grubu = ?"_s, u"tutari"_s), caseSum(fd, u"grubu <> ?"_s, u"tutari"_s))
                      + plannedLeftOut() + u" AND "_s + inYear() + u" GROUP BY 1"_s,
                  QVariantList {IncomeGroup, IncomeGroup, PlannedCode} + bounds),
        2);
    const QList<Months> vehicles
        = byMonth(firm.rows(u"SELECT %1, %2, %3 FROM arachareket WHERE "_s.arg(
                                fm, caseSum(fd, incomeOperations(), u"tutar"_s),
                                caseSum(fd, u"NOT (COALESCE(islem, '') IN (?, ?, ?))"_s, u"tutar"_s))
                                + inYear() + u" GROUP BY 1"_s,
                            incomeValues() + incomeValues() + bounds),
                  2);

    const auto ofBranch
        = [&](const QString &column) { return branch ? u" AND "_s + column + u" = ?"_s : QString(); };
    const QVariantList branchValue = branch ? QVariantList {w.firmBranch} : QVariantList {};
    const QList<Months> staff = byMonth(
        shared.rows(u"SELECT %1, %2 FROM personelhareket WHERE (islem IN (?, ?) OR fis = ?) AND "_s.arg(
                        sm, sd.sumMoney(u"alacak"_s))
                        + inYear() + ofBranch(u"grup"_s) + u" GROUP BY 1"_s,
                    QVariantList {u"PUANTAJ"_s, u"HAKEDİŞ"_s, Salary} + bounds + branchValue),
        1);
    const QList<Months> charges
        = byMonth(shared.rows(u"SELECT %1, %2 FROM bankahareket WHERE "_s.arg(sm, sd.sumMoney(u"bakiye"_s))
                                  + inYear() + ofBranch(u"b1"_s) + u" GROUP BY 1"_s,
                              bounds + branchValue),
                  1);
    const QList<Months> interest = byMonth(shared.rows(u"SELECT %1, %2 FROM kredi_taksitler WHERE "_s.arg(
                                                           sd.month(u"vade_tarihi"_s), sd.sumMoney(u"faiz"_s))
                                                           + inYear(u"vade_tarihi"_s) + u" GROUP BY 1"_s,
                                                       bounds),
                                           1);
    const QList<Months> discounts = byMonth(
        shared.rows(u"SELECT %1, %2 FROM evraklar WHERE nevi1 = ? AND "_s.arg(sm, sd.sumMoney(u"alacak"_s))
                        + inYear() + ofBranch(u"b2"_s) + u" GROUP BY 1"_s,
                    QVariantList {Discount} + bounds + branchValue),
        1);
    if (!out.error.isEmpty())
        return out;

    const int places = w.amountDecimals;
    const auto shown = [places](Money m) { return m.rounded(places); };
    MonthFigures &total = out.rows[12];
    for (int m = 0; m < 12; ++m) {
        MonthFigures &f = out.rows[m];
        for (const QString &code : items.codes)
            f.stockProfit += items.months.value(code)[m];
        f.stockProfit = shown(f.stockProfit);
        f.income = shown(shown(entries[0][m]) + vehicles[0][m]);
        f.expenses = shown(shown(entries[1][m]) + vehicles[1][m]);
        f.staff = shown(staff[0][m]);
        f.bankAndInterest = shown(shown(charges[0][m]) + interest[0][m]);
        f.discounts = shown(discounts[0][m]);
        f.net = f.stockProfit + (f.income - f.expenses - f.staff - f.bankAndInterest - f.discounts);
        total.stockProfit += f.stockProfit;
        total.income += f.income;
        total.expenses += f.expenses;
        total.staff += f.staff;
        total.bankAndInterest += f.bankAndInterest;
        total.discounts += f.discounts;
        total.net += f.net;
    }
    return out;
}

QList<QVariantMap> monthlyGridRows(const QList<QStringList> &cells, int year)
{
    static const char *const figures[] {"odemeg",  "odemec",  "bankag", "bankac",
                                        "masrafg", "masrafc", "ortakg"};
    static const char *const zeros[] {"ortakc", "hepsig", "hepsic", "stokg", "stokc", "personelg"};
    const QString day = formatLongDate(today());
    QList<QVariantMap> rows;
    for (int r = 0; r < 13; ++r) {
        QVariantMap row {{u"tarih"_s, day},
                         {u"ack"_s, monthlyPeriodNames()[r] + u' ' + QString::number(year)},
                         {u"personelc"_s, QVariant::fromValue(Money::fromInt(r + 1))}};
        const QStringList texts = cells.value(r);
        for (int c = 0; c < 7; ++c)
            row.insert(QString::fromLatin1(figures[c]), QVariant::fromValue(ToMoney(texts.value(c))));
        for (const char *z : zeros)
            row.insert(QString::fromLatin1(z), QVariant::fromValue(Money()));
        rows << row;
    }
    return rows;
}

namespace {

const QString Incomes = u"GELIRLER"_s, Expenses = u"GIDERLER"_s;

QVariantMap annualLine(const QString &side, const QString &group, const QString &code, const QString &name,
                       const QString &shortName, const Months &months)
{
    static const char *const columns[] {"odemeg", "odemec", "bankag", "bankac", "masrafg", "masrafc",
                                        "ortakg", "ortakc", "hepsig", "hepsic", "stokg",   "stokc"};
    QVariantMap row {{u"tarih"_s, side},
                     {u"durum"_s, group},
                     {u"islem"_s, code},
                     {u"ack"_s, name.left(100)},
                     {u"fis"_s, shortName},
                     {u"tutar"_s, QVariant::fromValue(Money())},
                     {u"personelg"_s, QVariant::fromValue(Money())},
                     {u"personelc"_s, QVariant::fromValue(Money())}};
    for (int m = 0; m < 12; ++m)
        row.insert(QString::fromLatin1(columns[m]), QVariant::fromValue(months[m]));
    return row;
}

// A line named by its card, or by its code where no card has it.
QVariantMap namedLine(const QString &side, const QString &group, const QString &code,
                      const QHash<QString, QString> &names, const Months &months)
{
    const QString name = names.value(code, code);
    return annualLine(side, group, code, name, name.left(50), months);
}

} // namespace

PrintTables AnnualSummaryReport(const PeriodWork &w, int year)
{
    PrintTables out;
    if (!validYear(year)) {
        out.error = u"Yıl Hatalı!"_s;
        return out;
    }
    const Reader firm {w.firm, out.error}, shared {w.shared, out.error};
    const Dialect &fd = w.firm.dialect(), &sd = w.shared.dialect();
    const QVariantList bounds = yearBounds(year);
    const QString fm = fd.month(u"tarih"_s), sm = sd.month(u"tarih"_s);
    QList<QVariantMap> lines;

    // 1. Items.
    const ItemProfits items = stockProfits(firm, year);
    const QHash<QString, QString> itemNames
        = namesOf(firm.rows(u"SELECT stokkodu, stokismi FROM stok ORDER BY id DESC"_s, {}));
    for (const QString &code : items.codes)
        lines << annualLine(Incomes, u"1-STOK GELİRLERİ"_s, code.left(10), itemNames.value(code, code),
                            u" STOKLAR"_s, items.months.value(code));

    // 2. Income and expense cards (the payment plan's entries are neither).
    {
        const CodeMonths cards = codeMonths(firm.rows(
            u"SELECT masrafkodu, %1, %2 FROM masrafhareketi WHERE "_s.arg(fm, fd.sumMoney(u"tutari"_s))
                + plannedLeftOut() + u" AND "_s + inYear() + u" GROUP BY 1, 2 ORDER BY 1"_s,
            QVariantList {PlannedCode} + bounds));
        QHash<QString, std::pair<QString, QString>> card; // name, group
        const Rows cardRows
            = firm.rows(u"SELECT masrafkodu, masrafismi, grubu FROM masraflar ORDER BY id DESC"_s, {});
        for (const Row &c : cardRows)
            card.insert(c.value(0).toString(), {c.value(1).toString(), c.value(2).toString()});
        for (const QString &code : cards.codes) {
            const auto it = card.constFind(code);
            const QString name = it == card.cend() ? code : it->first;
            const bool income = it != card.cend() && it->second == IncomeGroup;
            lines << annualLine(income ? Incomes : Expenses,
                                income ? u"2-GELİR KARTLARI"_s : u"1-GİDER KARTLARI"_s, code, name,
                                name.left(50), cards.months.value(code));
        }
    }

    // 3. Vehicles: income less expenses.
    {
        CodeMonths vehicles;
        for (const Row &r :
             firm.rows(u"SELECT ano, %1, %2, %3 FROM arachareket WHERE "_s.arg(
                           fm, caseSum(fd, incomeOperations(), u"tutar"_s),
                           caseSum(fd, u"NOT (COALESCE(islem, '') IN (?, ?, ?))"_s, u"tutar"_s))
                           + inYear() + u" GROUP BY 1, 2 ORDER BY 1"_s,
                       incomeValues() + incomeValues() + bounds))
            vehicles.add(ToMoney(r.value(0)).toPlainString(), r.value(1).toInt(),
                         ToMoney(r.value(2)) - ToMoney(r.value(3)));
        QHash<QString, QString> plates;
        for (const Row &v : firm.rows(u"SELECT no, plaka FROM arac ORDER BY id DESC"_s, {}))
            plates.insert(ToMoney(v.value(0)).toPlainString(), v.value(1).toString());
        for (const QString &code : vehicles.codes)
            lines << namedLine(Incomes, u"3-ARAÇ KAR-ZARAR DURUMU"_s, code, plates,
                               vehicles.months.value(code));
    }

    // 4. Staff pay: timesheets, progress pay and the salaries posted by accrual ("G…" documents).
    {
        const CodeMonths staff = codeMonths(shared.rows(
            u"SELECT kod, %1, %2 FROM personelhareket WHERE (islem IN (?, ?) OR (fis = ? AND %3 = ?)) AND "_s
                    .arg(sm, sd.sumMoney(u"tutar"_s), sd.left(u"belge"_s, u"1"_s))
                + inYear() + u" GROUP BY 1, 2 ORDER BY 1"_s,
            QVariantList {u"PUANTAJ"_s, u"HAKEDİŞ"_s, Salary, u"G"_s} + bounds));
        const QHash<QString, QString> names
            = namesOf(shared.rows(u"SELECT kod, ad FROM personeltanit ORDER BY id DESC"_s, {}));
        for (const QString &code : staff.codes)
            lines << namedLine(Expenses, u"2-PERSONEL MAAŞLARI"_s, code, names, staff.months.value(code));
    }

    // 5. Banks with commissions in the year, and the loan interest on the lending bank's line.
    {
        CodeMonths banks;
        QSet<QString> commissioned;
        for (const Row &r : shared.rows(
                 u"SELECT bankakodu, %1, %2, SUM(CASE WHEN %3 = ? THEN 1 ELSE 0 END) FROM bankahareket "
                 "WHERE "_s.arg(sm, sd.sumMoney(u"bakiye"_s), sd.upper(u"islem"_s))
                     + inYear() + u" GROUP BY 1, 2"_s,
                 QVariantList {u"KOMİSYON"_s} + bounds)) {
            banks.add(r.value(0).toString(), r.value(1).toInt(), ToMoney(r.value(2)));
            if (r.value(3).toLongLong() > 0)
                commissioned.insert(r.value(0).toString());
        }
        for (const Row &r : shared.rows(
                 u"SELECT c.bankakodu, %1, %2 FROM kredi_taksitler t JOIN kredi_cari c ON "
                 "c.id = t.kredi_id WHERE "_s.arg(sd.month(u"t.vade_tarihi"_s), sd.sumMoney(u"t.faiz"_s))
                     + inYear(u"t.vade_tarihi"_s) + u" GROUP BY 1, 2"_s,
                 bounds)) {
            banks.add(r.value(0).toString(), r.value(1).toInt(), ToMoney(r.value(2)));
            commissioned.insert(r.value(0).toString());
        }
        QStringList codes(commissioned.cbegin(), commissioned.cend());
        std::sort(codes.begin(), codes.end());
        const QHash<QString, QString> names
            = namesOf(shared.rows(u"SELECT bankakodu, bankaadi FROM bankatanit ORDER BY id DESC"_s, {}));
        for (const QString &code : codes)
            lines << namedLine(Expenses, u"3-BANKA GİDERLERİ"_s, code, names, banks.months.value(code));
    }

    // 6. Accounts with discounts, named by their first ledger row.
    {
        const CodeMonths accounts
            = codeMonths(shared.rows(u"SELECT musterikodu, %1, %2 FROM evraklar WHERE nevi1 = ? AND "_s.arg(
                                         sm, sd.sumMoney(u"alacak"_s))
                                         + inYear() + u" GROUP BY 1, 2 ORDER BY 1"_s,
                                     QVariantList {Discount} + bounds));
        const QHash<QString, QString> names = namesOf(
            shared.rows(u"SELECT musterikodu, fad FROM evraklar WHERE id IN (SELECT MIN(id) FROM evraklar "
                        "WHERE musterikodu IN (SELECT musterikodu FROM evraklar WHERE nevi1 = ? AND "_s
                            + inYear() + u") GROUP BY musterikodu)"_s,
                        QVariantList {Discount} + bounds));
        for (const QString &code : accounts.codes)
            lines << namedLine(Expenses, u"4-CARİ İSKONTOLAR"_s, code, names, accounts.months.value(code));
    }
    if (!out.error.isEmpty())
        return out;
    out.tables = {{u"gislem"_s, lines}};
    return out;
}

} // namespace zepo::analysis
