#include "fuel/close/account_summaries.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "fuel/shift/shift_kinds.h"

#include <QHash>
#include <QLocale>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString fuelGroup = u"AKARYAKIT"_s;

struct Sums
{
    Money quantity, amount;
};

// Reads the summary's parts in order; the first failed read ends it.
class SummaryReader
{
public:
    SummaryReader(const Database &firm, const DayRange &range, AccountSummary &out)
        : firm(firm)
        , d(firm.dialect())
        , range(range)
        , out(out)
    {
    }

    // The fuel, lube-oil and market cards, each name once, in card order.
    bool cards()
    {
        const Rows rows
            = firm.rows(u"SELECT stokismi, grubu1 FROM stok WHERE grubu1 IN (?, ?, ?) ORDER BY id"_s,
                        {fuelGroup, u"MADENİ YAĞ"_s, u"MARKET"_s});
        if (!ok(rows))
            return false;
        for (const Row &r : rows) {
            const QString name = r.value(0).toString();
            if (r.value(1).toString() == fuelGroup) {
                if (!fuelIndex.contains(name)) {
                    fuelIndex.insert(name, int(out.fuel.size()));
                    out.fuel << SummaryFuelLine {name, {}, {}, {}, {}};
                }
            } else if (!itemIndex.contains(name)) {
                itemIndex.insert(name, int(out.items.size()));
                out.items << SummaryItemLine {name, {}, {}};
            }
        }
        return true;
    }

    bool promotions()
    {
        const Rows rows = firm.rows(
            u"SELECT kno, belge FROM totana WHERE %1"_s.arg(DayRange::condition(u"tarih"_s)), range.params());
        if (!ok(rows))
            return false;
        for (const Row &r : rows) {
            out.promotionsGiven += ToMoney(r.value(0));
            out.promotionsPaid += ToMoney(r.value(1));
        }
        return true;
    }

    bool meters()
    {
        const Rows rows
            = firm.rows(u"SELECT ad, %1, %2 FROM totdetay WHERE %3 GROUP BY ad"_s.arg(
                            d.sumMoney(u"mik"_s), d.sumMoney(u"tut"_s), DayRange::condition(u"tarih"_s)),
                        range.params());
        if (!ok(rows))
            return false;
        for (const Row &r : rows) {
            const auto at = fuelIndex.constFind(r.value(0).toString());
            if (at == fuelIndex.cend())
                continue;
            out.fuel[*at].litres = ToMoney(r.value(1));
            out.fuel[*at].amount = ToMoney(r.value(2));
        }
        return true;
    }

    // The detail rows of `kinds` by name and kind.
    bool sold(const QList<ShiftDetailKind> &kinds, QHash<QString, QHash<QString, Sums>> *byName)
    {
        QVariantList params;
        QStringList marks;
        for (ShiftDetailKind k : kinds) {
            params << kindText(k);
            marks << u"?"_s;
        }
        params << range.params();
        const Rows rows
            = firm.rows(u"SELECT sad, islem, %1, %2 FROM satdetay WHERE islem IN (%3) AND %4 "
                        "GROUP BY sad, islem"_s.arg(d.sumMoney(u"miktar"_s), d.sumMoney(u"tutar"_s),
                                                    marks.join(u", "_s), DayRange::condition(u"tarih"_s)),
                        params);
        if (!ok(rows))
            return false;
        for (const Row &r : rows)
            (*byName)[r.value(0).toString()][r.value(1).toString()]
                = Sums {ToMoney(r.value(2)), ToMoney(r.value(3))};
        return true;
    }

    // The fifteen stored sums of the closed shifts.
    bool figures()
    {
        QStringList sums;
        for (const QString &c : accountFigureColumns())
            sums << d.sumMoney(c);
        QVariantList params {moneyParam(Money())};
        params << range.params();
        const Rows rows = firm.rows(u"SELECT %1 FROM ozet WHERE kno = ? AND %2"_s.arg(
                                        sums.join(u", "_s), DayRange::condition(u"tarih"_s)),
                                    params);
        if (!ok(rows))
            return false;
        for (int i = 0; i < accountFigureCount; ++i)
            out.account.figures[size_t(i)] = rows.isEmpty() ? Money() : ToMoney(rows.first().value(i));
        return true;
    }

    QString error;

private:
    bool ok(const Rows &rows)
    {
        if (!rows.ok())
            error = rows.error;
        return rows.ok();
    }

    const Database &firm;
    const Dialect &d;
    const DayRange range;
    AccountSummary &out;
    QHash<QString, int> fuelIndex, itemIndex;
};

Money sumOf(const QHash<QString, Sums> &kinds, const QList<ShiftDetailKind> &which, Money Sums::*part)
{
    Money total;
    for (ShiftDetailKind k : which)
        total += kinds.value(kindText(k)).*part;
    return total;
}

void addItems(AccountSummary &out, const QHash<QString, QHash<QString, Sums>> &sold,
              const QList<ShiftDetailKind> &kinds)
{
    for (SummaryItemLine &item : out.items) {
        const QHash<QString, Sums> byKind = sold.value(item.name);
        item.quantity = sumOf(byKind, kinds, &Sums::quantity);
        item.amount = sumOf(byKind, kinds, &Sums::amount);
    }
    out.items.removeIf([](const SummaryItemLine &i) { return i.quantity.isZero(); });
}

AccountSummary failed(const QString &error)
{
    AccountSummary out;
    out.error = error;
    return out;
}

} // namespace

Money SummaryFuelLine::price() const
{
    return litres > Money() ? amount / litres : Money();
}

Money SummaryItemLine::price() const
{
    return quantity > Money() ? amount / quantity : Money();
}

AccountSummary ComputePeriodSummary(const Database &firm, const QDate &first, const QDate &last)
{
    AccountSummary out;
    SummaryReader read(firm, dayRange(first, last), out);
    if (!read.cards() || !read.promotions())
        return failed(read.error);
    if (last < first)
        return out;
    using K = ShiftDetailKind;
    const QList<K> itemKinds {K::CreditSale, K::LubeOilSale, K::OtherSale};
    QHash<QString, QHash<QString, Sums>> sold;
    if (!read.meters() || !read.sold(itemKinds, &sold) || !read.figures())
        return failed(read.error);
    out.computed = true;
    // The grid shows two places and takes the cash part from what it shows.
    for (SummaryFuelLine &f : out.fuel) {
        const QHash<QString, Sums> credit = sold.value(f.name);
        f.litres = f.litres.rounded(2);
        f.amount = f.amount.rounded(2);
        f.creditLitres = credit.value(kindText(K::CreditSale)).quantity.rounded(2);
        f.creditAmount = credit.value(kindText(K::CreditSale)).amount.rounded(2);
    }
    out.fuel.removeIf([](const SummaryFuelLine &f) { return f.litres.isZero(); });
    addItems(out, sold, itemKinds);
    using F = AccountFigure;
    ShiftAccount &a = out.account;
    a[F::tp2] = a[F::per] + a[F::nvo] + a[F::kkst] + a[F::mas] + a[F::tv] + a[F::ceksen];
    a[F::tp3] = a[F::kop] - a[F::kog];
    return out;
}

AccountSummary ComputeMonthlySummary(const Database &firm, const QDate &month)
{
    AccountSummary out;
    const QDate start(month.year(), month.month(), 1);
    SummaryReader read(firm, dayRange(start, start.addMonths(1).addDays(-1)), out);
    using K = ShiftDetailKind;
    const QList<K> itemKinds {K::LubeOilSale, K::OtherSale};
    QHash<QString, QHash<QString, Sums>> sold;
    if (!read.cards() || !read.promotions() || !read.meters() || !read.sold(itemKinds, &sold)
        || !read.figures())
        return failed(read.error);
    out.computed = true;
    out.fuel.removeIf([](const SummaryFuelLine &f) { return f.litres.isZero(); });
    addItems(out, sold, itemKinds);
    return out;
}

QString summaryMonthText(const QDate &month)
{
    return QLocale(QLocale::Turkish).toString(month, u"MMMM & yyyy"_s);
}

QList<QVariantMap> accountSummaryPrintRows(const AccountSummary &s, const QString &from, const QString &to)
{
    using F = AccountFigure;
    const auto m = [](Money v) { return QVariant::fromValue(v); };
    const ShiftAccount &a = s.account;
    // The template's columns for the figures; tp1, tp2 and tp3 it does not print.
    const QList<std::pair<QString, Money>> figures {
        {u"stokg"_s, a[F::ast]},         {u"stokc"_s, a[F::myst]},        {u"personelc"_s, a[F::mst]},
        {u"personelg"_s, a[F::vgp]},     {u"odemec"_s, a[F::tv]},         {u"bankag"_s, a[F::mas]},
        {u"bankac"_s, a[F::per]},        {u"masrafg"_s, a[F::nvo]},       {u"masrafc"_s, a[F::kkst]},
        {u"ortakg"_s, a[F::ceksen]},     {u"hepsig"_s, a[F::kog]},        {u"hepsic"_s, a[F::kop]},
        {u"odemeg"_s, s.promotionsPaid}, {u"ortakc"_s, s.promotionsGiven}};
    QVariantMap common {{u"tarih"_s, from}, {u"fis"_s, to}, {u"durum"_s, u"0"_s}};
    for (const auto &[column, value] : figures)
        common.insert(column, m(value));
    QList<QVariantMap> rows;
    const auto add
        = [&](const QString &name, Money quantity, Money price, Money amount, const QString &kind) {
              QVariantMap row = common;
              row.insert(u"ack"_s, name);
              row.insert(u"miktar"_s, m(quantity));
              row.insert(u"fiyat"_s, m(price));
              row.insert(u"tutar"_s, m(amount));
              row.insert(u"islem"_s, kind);
              rows << row;
          };
    for (const SummaryFuelLine &f : s.fuel)
        add(f.name, f.litres, f.price(), f.amount, u"AKARYAKIT"_s);
    for (const SummaryItemLine &i : s.items)
        add(i.name, i.quantity, i.price(), i.amount, u"DİĞER SAT."_s);
    return rows;
}

bool PrintPeriodSummary(const Session &session, const AccountSummary &summary, const QDate &first,
                        const QDate &last)
{
    if (!summary.computed)
        return false;
    return reports::PrintReportRows(
        session.firmName, u"phesap"_s, u"gislem"_s,
        accountSummaryPrintRows(summary, formatLongDate(first), formatLongDate(last)));
}

bool PrintMonthlySummary(const Session &session, const AccountSummary &summary, const QDate &month)
{
    if (!summary.computed)
        return false;
    return reports::PrintReportRows(session.firmName, u"phesap"_s, u"gislem"_s,
                                    accountSummaryPrintRows(summary, summaryMonthText(month), u"0"_s));
}

} // namespace zepo::fuel
