// The stock report builders: value report, price list, invoiced stock status, periodic
// analysis, missing stock, stock status and daily sales, read from a small firm database.
#include "core/schema/catalog.h"
#include "stock/reports/daily_sales.h"
#include "stock/reports/invoiced_stock_status.h"
#include "stock/reports/periodic_stock_analysis.h"
#include "stock/reports/stock_status_lists.h"
#include "stock/reports/stock_value_report.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

QVariant amount(const QString &text)
{
    return QVariant::fromValue(ToMoney(text));
}

QString text(Money m)
{
    return m.toPlainString();
}

QString text(const std::optional<Money> &m)
{
    return m ? m->toPlainString() : u"-"_s;
}

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

class ReportDatabase
{
public:
    ReportDatabase() { }
    const Database &db() { return m_firm.db(); }

    void insert(const QString &table, const QVariantMap &row)
    {
        const ExecResult r = db().insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void card(const QString &code, const QString &name, QVariantMap more = {})
    {
        more.insert(u"stokkodu"_s, code);
        more.insert(u"stokismi"_s, name);
        insert(u"stok"_s, more);
    }
    // A movement row; its amount is quantity x price unless given.
    void move(const QString &code, const QString &direction, const QString &quantity, const QString &price,
              const QDateTime &when, const QString &documentNo = u"FTR-1"_s, const QString &name = {},
              const QString &value = {})
    {
        insert(u"evrakstok"_s,
               {{u"stokkodu"_s, code},
                {u"sad"_s, name},
                {u"girencikan"_s, direction},
                {u"adet"_s, amount(quantity)},
                {u"fiyati"_s, amount(price)},
                {u"tutari"_s,
                 QVariant::fromValue(value.isEmpty() ? ToMoney(quantity) * ToMoney(price) : ToMoney(value))},
                {u"tarih"_s, when},
                {u"fisno"_s, documentNo}});
    }
    void in(const QString &code, const QString &quantity, const QString &price, const QDateTime &when,
            const QString &documentNo = u"FTR-1"_s)
    {
        move(code, u"GİREN"_s, quantity, price, when, documentNo);
    }
    void out(const QString &code, const QString &quantity, const QString &price, const QDateTime &when)
    {
        move(code, u"ÇIKAN"_s, quantity, price, when);
    }
    void invoiceLine(const QString &code, const QString &kind, const QString &quantity, const QDateTime &when)
    {
        insert(u"detay"_s,
               {{u"skod"_s, code}, {u"rhmi"_s, kind}, {u"miktar"_s, amount(quantity)}, {u"tarih"_s, when}});
    }

private:
    ProgramDir m_home;
    FreshDatabase m_firm {Contents::Firm};
};

// --- Stock value report -----------------------------------------------------------------------

QStringList valueLines(const StockValueReport &report, StockValueCriterion criterion)
{
    QStringList out;
    for (const StockValueRow &r : report.rows) {
        if (criterion == StockValueCriterion::PurchaseSale)
            out << QStringList {r.code, r.name, text(r.purchasePrice), text(r.salePrice), text(r.margin)}
                       .join(u" | "_s);
        else
            out << QStringList {r.code, r.name, text(r.price), text(r.quantity), text(r.value)}.join(
                u" | "_s);
    }
    return out;
}

// Report date 31 March 2024.
void valueFixture(ReportDatabase &f)
{
    const QString fruit = u"MEYVE"_s;
    // 10 at 5.00 and 10 at 6.00 received, 5 sold: 15 on hand.
    f.card(u"A1"_s, u"ARMUT"_s, {{u"satis fiyati1"_s, amount(u"9"_s)}, {u"grubu1"_s, fruit}});
    f.in(u"A1"_s, u"10"_s, u"5"_s, at(2024, 1, 10));
    f.in(u"A1"_s, u"10"_s, u"6"_s, at(2024, 2, 10));
    f.out(u"A1"_s, u"5"_s, u"8"_s, at(2024, 3, 1));
    // A card of the same name and no movement.
    f.card(u"A0"_s, u"ARMUT"_s, {{u"grubu1"_s, fruit}});
    // A count surplus beyond the receipts: 25 on hand, 20 bought for 110. Never sold; the count
    // row is its latest receipt price.
    f.card(u"B1"_s, u"ÇİLEK"_s, {{u"satis fiyati1"_s, amount(u"7"_s)}, {u"grubu1"_s, fruit}});
    f.in(u"B1"_s, u"10"_s, u"5"_s, at(2024, 1, 5));
    f.in(u"B1"_s, u"10"_s, u"6"_s, at(2024, 1, 6));
    f.in(u"B1"_s, u"5"_s, u"9"_s, at(2024, 1, 7), u"SAYIM"_s);
    // All sold: nothing on hand.
    f.card(u"C1"_s, u"CEVİZ"_s, {{u"satis fiyati1"_s, amount(u"6"_s)}, {u"grubu1"_s, fruit}});
    f.in(u"C1"_s, u"10"_s, u"4"_s, at(2024, 1, 3));
    f.out(u"C1"_s, u"10"_s, u"5"_s, at(2024, 1, 4));
    // Never bought, 1 sold: -1 on hand.
    f.card(u"D1"_s, u"DUT"_s, {{u"satis fiyati1"_s, amount(u"4"_s)}, {u"grubu1"_s, fruit}});
    f.out(u"D1"_s, u"1"_s, u"3"_s, at(2024, 2, 2));
    // Received late on the report date; bought dearer and sold only afterwards.
    f.card(u"E1"_s, u"ELMA"_s, {{u"satis fiyati1"_s, amount(u"11"_s)}, {u"grubu1"_s, fruit}});
    f.in(u"E1"_s, u"10"_s, u"5"_s, at(2024, 3, 31, 18, 45));
    f.in(u"E1"_s, u"10"_s, u"9"_s, at(2024, 4, 1));
    f.out(u"E1"_s, u"4"_s, u"7"_s, at(2024, 4, 1, 9));
    // Another group.
    f.card(u"X1"_s, u"HAVUÇ"_s, {{u"satis fiyati1"_s, amount(u"2.5"_s)}, {u"grubu1"_s, u"SEBZE"_s}});
    f.in(u"X1"_s, u"3"_s, u"2"_s, at(2024, 3, 2));
    f.card(u"Z9"_s, u"ÜZÜM"_s, {{u"grubu1"_s, fruit}});
}

TEST(StockValueReport, EachCriterionValuesTheStockAtTheDate)
{
    ReportDatabase f;
    valueFixture(f);
    const struct
    {
        StockValueCriterion criterion;
        StockGroupFilter groups;
        QStringList rows;
        const char *total;
    } cases[] = {
        {StockValueCriterion::Cost,
         {},
         {u"A0 | ARMUT | 0 | 0 | 0"_s, u"A1 | ARMUT | 5.6667 | 15 | 85.0005"_s, u"C1 | CEVİZ | 0 | 0 | 0"_s,
          u"B1 | ÇİLEK | 5.5 | 25 | 137.5"_s, u"D1 | DUT | 0 | -1 | 0"_s, u"E1 | ELMA | 5 | 10 | 50"_s,
          u"X1 | HAVUÇ | 2 | 3 | 6"_s, u"Z9 | ÜZÜM | 0 | 0 | 0"_s},
         // 85.0005 adds as shown: 85.00.
         "278.5"},
        {StockValueCriterion::SalePrice,
         {},
         {u"A0 | ARMUT | 0 | 0 | 0"_s, u"A1 | ARMUT | 9 | 15 | 135"_s, u"C1 | CEVİZ | 6 | 0 | 0"_s,
          u"B1 | ÇİLEK | 7 | 25 | 175"_s, u"D1 | DUT | 4 | -1 | 0"_s, u"E1 | ELMA | 11 | 10 | 110"_s,
          u"X1 | HAVUÇ | 2.5 | 3 | 7.5"_s, u"Z9 | ÜZÜM | 0 | 0 | 0"_s},
         "427.5"},
        {StockValueCriterion::PurchaseSale,
         {},
         {u"A0 | ARMUT | - | 0 | -"_s, u"A1 | ARMUT | 6 | 8 | 33.33"_s, u"C1 | CEVİZ | 4 | 5 | 25"_s,
          u"B1 | ÇİLEK | 9 | 7 | -22.22"_s, u"D1 | DUT | - | 3 | -"_s, u"E1 | ELMA | 5 | 11 | 120"_s,
          u"X1 | HAVUÇ | 2 | 2.5 | 25"_s, u"Z9 | ÜZÜM | - | 0 | -"_s},
         "0"},
        {StockValueCriterion::Cost, {u"SEBZE"_s, {}, {}}, {u"X1 | HAVUÇ | 2 | 3 | 6"_s}, "6"},
        {StockValueCriterion::PurchaseSale, {u"MEYVE"_s, {}, u"YOK"_s}, {}, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.criterion));
        const StockValueReport report
            = BuildStockValueReport(f.db(), {QDate(2024, 3, 31), c.criterion, c.groups, 2});
        ASSERT_EQ(report.error, QString());
        EXPECT_EQ(valueLines(report, c.criterion), c.rows);
        EXPECT_EQ(text(report.total), QString::fromLatin1(c.total));
    }
}

// --- Price list -------------------------------------------------------------------------------

void priceFixture(ReportDatabase &f)
{
    // Last purchase at 10.00, last sale at 12.50; an older purchase and sale at other prices.
    f.card(u"F1"_s, u"FINDIK"_s,
           {{u"satis fiyati1"_s, amount(u"12"_s)},
            {u"satis fiyati2"_s, amount(u"13"_s)},
            {u"satis fiyati3"_s, amount(u"14"_s)},
            {u"son alis fiyati"_s, amount(u"10"_s)},
            {u"toplam giran mik"_s, amount(u"20"_s)},
            {u"toplam giren tut"_s, amount(u"180"_s)},
            {u"kalan mik"_s, amount(u"5"_s)}});
    f.in(u"F1"_s, u"10"_s, u"8"_s, at(2023, 5, 1));
    f.in(u"F1"_s, u"10"_s, u"10"_s, at(2023, 5, 1));
    f.out(u"F1"_s, u"5"_s, u"11"_s, at(2023, 6, 1));
    f.out(u"F1"_s, u"10"_s, u"12.5"_s, at(2024, 6, 1));
    f.out(u"F1"_s, u"1"_s, u"0"_s, at(2024, 7, 1)); // no price: not a sale price
    // Never sold, 2 short.
    f.card(u"F2"_s, u"FISTIK"_s,
           {{u"satis fiyati1"_s, amount(u"15"_s)},
            {u"son alis fiyati"_s, amount(u"10"_s)},
            {u"toplam giran mik"_s, amount(u"10"_s)},
            {u"toplam giren tut"_s, amount(u"100"_s)},
            {u"kalan mik"_s, amount(u"-2"_s)}});
    f.in(u"F2"_s, u"10"_s, u"10"_s, at(2024, 1, 1));
    // Never bought.
    f.card(u"F3"_s, u"FASULYE"_s, {{u"satis fiyati1"_s, amount(u"8"_s)}, {u"kalan mik"_s, amount(u"3"_s)}});
    f.out(u"F3"_s, u"1"_s, u"8"_s, at(2024, 1, 1));
}

QStringList priceLines(const PriceList &list)
{
    QStringList out;
    for (const PriceListRow &r : list.rows) {
        QStringList cells {r.code, r.name};
        switch (list.kind) {
        case PriceListKind::SalePrices:
            cells << text(r.salePrice1) << text(r.salePrice2) << text(r.salePrice3) << text(r.quantity);
            break;
        case PriceListKind::PurchasePrices:
            cells << text(r.purchasePrice) << text(r.averagePurchase) << text(r.quantity);
            break;
        case PriceListKind::Analysis:
            cells << text(r.purchasePrice) << text(r.salePrice) << text(r.markup) << text(r.quantity);
            break;
        }
        out << cells.join(u" | "_s);
    }
    out << QStringList {text(list.totalA), text(list.totalB), text(list.totalMarkup)}.join(u" | "_s);
    return out;
}

TEST(PriceList, EachLayoutWithItsTotals)
{
    ReportDatabase f;
    priceFixture(f);
    const struct
    {
        PriceListKind kind;
        QStringList lines; // the rows, then the three totals
    } cases[] = {
        {PriceListKind::SalePrices,
         {u"F3 | FASULYE | 8 | 0 | 0 | 3"_s, u"F1 | FINDIK | 12 | 13 | 14 | 5"_s,
          u"F2 | FISTIK | 15 | 0 | 0 | -2"_s, u"- | - | -"_s}},
        // The short item lowers both totals.
        {PriceListKind::PurchasePrices,
         {u"F3 | FASULYE | 0 | - | 3"_s, u"F1 | FINDIK | 10 | 9 | 5"_s, u"F2 | FISTIK | 10 | 10 | -2"_s,
          u"30 | 25 | 0"_s}},
        // 100 x 56.5 / 30 - 100.
        {PriceListKind::Analysis,
         {u"F3 | FASULYE | - | 8 | 0 | 3"_s, u"F1 | FINDIK | 10 | 12.5 | 25 | 5"_s,
          u"F2 | FISTIK | 10 | 15 | 50 | -2"_s, u"30 | 56.5 | 88.3333"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const PriceList list = BuildPriceList(f.db(), c.kind, {});
        ASSERT_EQ(list.error, QString());
        EXPECT_EQ(priceLines(list), c.lines);
    }
}

// --- Invoiced stock status --------------------------------------------------------------------

TEST(InvoicedStockStatus, MonthFromInvoicesBesideAllMovements)
{
    ReportDatabase f;
    // Bought 10 and sold 4 before May, bought 5 and sold 3 in it; the movements give 9, some of
    // them after May. A purchase after May counts nowhere.
    f.card(u"K1"_s, u"KALEM"_s);
    f.invoiceLine(u"K1"_s, u"A"_s, u"10"_s, at(2024, 3, 10));
    f.invoiceLine(u"K1"_s, u"S"_s, u"4"_s, at(2024, 4, 20));
    f.invoiceLine(u"K1"_s, u"A"_s, u"5"_s, at(2024, 5, 1));
    f.invoiceLine(u"K1"_s, u"S"_s, u"3"_s, at(2024, 5, 31, 17, 30));
    f.invoiceLine(u"K1"_s, u"A"_s, u"100"_s, at(2024, 6, 1));
    f.in(u"K1"_s, u"10"_s, u"1"_s, at(2024, 3, 10));
    f.out(u"K1"_s, u"3"_s, u"1"_s, at(2024, 4, 20));
    f.in(u"K1"_s, u"2"_s, u"1"_s, at(2024, 7, 1));
    // Sold before May, never bought.
    f.card(u"S1"_s, u"SİLGİ"_s);
    f.invoiceLine(u"S1"_s, u"S"_s, u"2"_s, at(2024, 4, 30, 23, 59));
    // A service line's code, no card.
    f.invoiceLine(u"GID01"_s, u"A"_s, u"1"_s, at(2024, 1, 1));
    // First met in May's purchases, then in May's sales (no card).
    f.card(u"L1"_s, u"LASTİK"_s);
    f.invoiceLine(u"L1"_s, u"A"_s, u"7"_s, at(2024, 5, 15));
    f.invoiceLine(u"M1"_s, u"S"_s, u"1"_s, at(2024, 5, 10));
    // Only after May, or only in the movements: not listed.
    f.invoiceLine(u"N1"_s, u"A"_s, u"5"_s, at(2024, 6, 1));
    f.card(u"P1"_s, u"PİL"_s);
    f.in(u"P1"_s, u"4"_s, u"1"_s, at(2024, 5, 5));

    const InvoicedStockStatus status = BuildInvoicedStockStatus(f.db(), QDate(2024, 5, 17));
    ASSERT_EQ(status.error, QString());
    QStringList lines;
    for (const InvoicedStockRow &r : status.rows)
        lines << QStringList {r.code,      r.name,       text(r.carried), text(r.in),
                              text(r.out), text(r.left), text(r.onHand),  text(r.difference)}
                     .join(u" | "_s);
    EXPECT_EQ(lines,
              (QStringList {u"GID01 |  | 1 | 0 | 0 | 1 | 0 | -1"_s, u"K1 | KALEM | 6 | 5 | 3 | 8 | 9 | 1"_s,
                            u"S1 | SİLGİ | -2 | 0 | 0 | -2 | 0 | 2"_s,
                            u"L1 | LASTİK | 0 | 7 | 0 | 7 | 0 | -7"_s, u"M1 |  | 0 | 0 | 1 | -1 | 0 | 1"_s}));
}

// --- Periodic stock analysis ------------------------------------------------------------------

TEST(PeriodicStockAnalysis, CarriedReceivedIssuedAndLeft)
{
    ReportDatabase f;
    // 20 in and 5 out before May, 10 in and 12 out in it (the last late on the last day).
    f.card(u"P1"_s, u"PİL"_s, {{u"grubu1"_s, u"ELEKTRİK"_s}, {u"grubu3"_s, u"RAF"_s}});
    f.in(u"P1"_s, u"20"_s, u"1"_s, at(2024, 4, 10));
    f.out(u"P1"_s, u"5"_s, u"1"_s, at(2024, 4, 20));
    f.in(u"P1"_s, u"10"_s, u"1"_s, at(2024, 5, 1));
    f.out(u"P1"_s, u"12"_s, u"1"_s, at(2024, 5, 31, 16));
    f.in(u"P1"_s, u"99"_s, u"1"_s, at(2024, 6, 1));
    // Moved only before May; the first two rows by name.
    f.card(u"Q1"_s, u"AMPUL"_s);
    f.out(u"Q1"_s, u"3"_s, u"1"_s, at(2024, 4, 1));
    f.card(u"Q2"_s, u"BANT"_s);
    f.in(u"Q2"_s, u"4"_s, u"1"_s, at(2024, 3, 1));
    // No cards: one met first by its receipts before May, one by its issues before May.
    f.in(u"R2"_s, u"5"_s, u"1"_s, at(2024, 4, 1));
    f.in(u"R1"_s, u"2"_s, u"1"_s, at(2024, 5, 2));
    f.out(u"R1"_s, u"1"_s, u"1"_s, at(2024, 4, 2));
    // Moved only after May.
    f.card(u"T1"_s, u"TEL"_s);
    f.in(u"T1"_s, u"1"_s, u"1"_s, at(2024, 6, 2));

    const struct
    {
        QDate first, last;
        bool onlyMoved;
        QStringList rows;
    } cases[] = {
        {QDate(2024, 5, 1),
         QDate(2024, 5, 31),
         false,
         {u"Q1 | AMPUL | -3 | 0 | 0 | -3 |  | "_s, u"Q2 | BANT | 4 | 0 | 0 | 4 |  | "_s,
          u"P1 | PİL | 15 | 10 | 12 | 13 | ELEKTRİK | RAF"_s, u"R1 | R1 | -1 | 2 | 0 | 1 |  | "_s,
          u"R2 | R2 | 5 | 0 | 0 | 5 |  | "_s}},
        {QDate(2024, 5, 1),
         QDate(2024, 5, 31),
         true,
         {u"P1 | PİL | 15 | 10 | 12 | 13 | ELEKTRİK | RAF"_s, u"R1 | R1 | -1 | 2 | 0 | 1 |  | "_s}},
        // A last day before the first: every earlier row carried, nothing in the period.
        {QDate(2024, 5, 1),
         QDate(2024, 4, 15),
         false,
         {u"Q1 | AMPUL | -3 | 0 | 0 | -3 |  | "_s, u"Q2 | BANT | 4 | 0 | 0 | 4 |  | "_s,
          u"P1 | PİL | 15 | 0 | 0 | 15 | ELEKTRİK | RAF"_s, u"R1 | R1 | -1 | 0 | 0 | -1 |  | "_s,
          u"R2 | R2 | 5 | 0 | 0 | 5 |  | "_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.last.toString(Qt::ISODate).toStdString() + (c.onlyMoved ? " moved" : ""));
        const PeriodicStockAnalysis analysis
            = BuildPeriodicStockAnalysis(f.db(), {c.first, c.last, c.onlyMoved});
        ASSERT_EQ(analysis.error, QString());
        QStringList lines;
        for (const PeriodicStockRow &r : analysis.rows)
            lines << QStringList {r.code,      r.name,       text(r.carried), text(r.in),
                                  text(r.out), text(r.left), r.group1,        r.group3}
                         .join(u" | "_s);
        EXPECT_EQ(lines, c.rows);
    }
}

// --- Missing stock and stock status -----------------------------------------------------------

TEST(MissingStockList, BelowTheMinimumOrNothingLeft)
{
    ReportDatabase f;
    const struct
    {
        const char *code;
        const char *minimum; // the text column as stored
        const char *left;
        bool listed;
    } cases[] = {
        {"M1", "10", "10", false}, {"M2", "10", "9.99", true}, {"M3", "10", "-1", true},
        {"M4", "0", "-1", true},   {"M5", "", "0", true},      {"M6", "-", "5", false},
        {"M7", "5", "6", false},   {"M8", "20", "19", true},   {"M9", "2", "1.5", true},
    };
    QStringList expected;
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        // Names in the reverse order of the codes.
        const QString name = u"ÜRÜN "_s + QChar(u'Z' - code.right(1).toInt());
        f.card(code, name,
               {{u"depo"_s, QString::fromLatin1(c.minimum)},
                {u"kalan mik"_s, amount(QString::fromLatin1(c.left))},
                {u"toplam giran mik"_s, amount(u"30"_s)}});
        if (c.listed)
            expected.prepend(code + u" | "_s + name + u" | 30 | "_s
                             + ToMoney(QString::fromLatin1(c.left)).toPlainString());
    }
    const MissingStockList list = FillMissingStockList(f.db());
    ASSERT_EQ(list.error, QString());
    QStringList lines;
    for (const MissingStockRow &r : list.rows)
        lines << QStringList {r.code, r.name, text(r.in), text(r.left)}.join(u" | "_s);
    EXPECT_EQ(lines, expected);
}

TEST(StockStatusReport, RetailSalesTakenOffOnlyForDaysWithoutADayEnd)
{
    ReportDatabase f;
    f.card(u"S1"_s, u"SU"_s,
           {{u"toplam giran mik"_s, amount(u"100"_s)},
            {u"toplam cikan mik"_s, amount(u"40"_s)},
            {u"kalan mik"_s, amount(u"60"_s)},
            {u"toplam giren tut"_s, amount(u"1000"_s)},
            {u"toplam cikan tut"_s, amount(u"600"_s)},
            {u"kalan tut"_s, amount(u"400"_s)},
            {u"grubu1"_s, u"İÇECEK"_s}});
    f.card(u"S2"_s, u"AYRAN"_s, {{u"grubu1"_s, u"SÜT"_s}});
    const auto retail = [&](const char *quantity, const char *value, const QDateTime &when) {
        f.insert(u"barkod"_s,
                 {{u"kod"_s, u"S1"_s},
                  {u"mik"_s, amount(QString::fromLatin1(quantity))},
                  {u"tut"_s, amount(QString::fromLatin1(value))},
                  {u"tarih"_s, when}});
    };
    retail("2", "20", at(2024, 5, 17, 10, 15));
    retail("0.5", "5", at(2024, 5, 17, 23, 59));
    retail("1", "10", at(2024, 5, 16, 8));
    retail("5", "50", at(2024, 5, 15, 12)); // the day before yesterday: never taken off

    const struct
    {
        bool takeOff;
        QList<QDateTime> dayEnds;
        const char *row; // S1's quantities and amounts
    } cases[] = {
        {false, {}, "100 | 40 | 60 | 1000 | 600 | 400"},
        {true, {}, "100 | 43.5 | 56.5 | 1000 | 635 | 365"},
        {true, {at(2024, 5, 16, 22)}, "100 | 42.5 | 57.5 | 1000 | 625 | 375"},
        {true, {at(2024, 5, 17, 21), at(2024, 5, 16, 22)}, "100 | 40 | 60 | 1000 | 600 | 400"},
        {true, {at(2024, 5, 15)}, "100 | 43.5 | 56.5 | 1000 | 635 | 365"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.row));
        ASSERT_TRUE(f.db().exec(u"DELETE FROM barozet"_s).ok);
        for (const QDateTime &day : c.dayEnds)
            f.insert(u"barozet"_s, {{u"tarih"_s, day}});
        const StockStatusReport all = FillStockStatusReport(f.db(), {{}, c.takeOff, QDate(2024, 5, 17)});
        ASSERT_EQ(all.error, QString());
        ASSERT_EQ(all.rows.size(), 2);
        EXPECT_EQ(all.rows[0].code, u"S2"_s); // AYRAN before SU
        const StockStatusRow &r = all.rows[1];
        EXPECT_EQ(QStringList({text(r.inQuantity), text(r.outQuantity), text(r.leftQuantity), text(r.inValue),
                               text(r.outValue), text(r.leftValue)})
                      .join(u" | "_s),
                  QString::fromLatin1(c.row));
        EXPECT_EQ(r.group1, u"İÇECEK"_s);
    }
    const StockStatusReport milk
        = FillStockStatusReport(f.db(), {{u"SÜT"_s, {}, {}}, true, QDate(2024, 5, 17)});
    ASSERT_EQ(milk.rows.size(), 1);
    EXPECT_EQ(milk.rows[0].code, u"S2"_s);
}

// --- Daily sales ------------------------------------------------------------------------------

TEST(DailySales, TheDaysIssuesFoldedByCode)
{
    ReportDatabase f;
    const QString out = u"ÇIKAN"_s;
    f.move(u"D1"_s, out, u"2"_s, u"10"_s, at(2024, 5, 17, 9), u"1"_s, u"KALEM"_s);
    f.move(u"D2"_s, out, u"1"_s, u"5"_s, at(2024, 5, 17, 14, 30), u"2"_s, u"SİLGİ"_s);
    f.move(u"D1"_s, out, u"3"_s, u"20"_s, at(2024, 5, 17, 10), u"3"_s, u"KALEM MAVİ"_s);
    f.move(u"D1"_s, u"GİREN"_s, u"100"_s, u"1"_s, at(2024, 5, 17, 11), u"4"_s, u"KALEM"_s);
    // A return of all of it: the average stays.
    f.move(u"D1"_s, out, u"-5"_s, u"30"_s, at(2024, 5, 17, 12), u"5"_s, u"KALEM"_s);
    f.move(u"D3"_s, out, u"7"_s, u"1"_s, at(2024, 5, 18), u"6"_s, u"TEL"_s);
    f.move(u"D4"_s, u"GİREN"_s, u"7"_s, u"1"_s, at(2024, 5, 19), u"7"_s, u"TEL"_s);

    const struct
    {
        QDate day;
        QStringList rows;
        const char *total;
    } cases[] = {
        {QDate(2024, 5, 17), {u"D1 | KALEM | 0 | 16 | -70"_s, u"D2 | SİLGİ | 1 | 5 | 5"_s}, "-65"},
        {QDate(2024, 5, 18), {u"D3 | TEL | 7 | 1 | 7"_s}, "7"},
        {QDate(2024, 5, 19), {}, "0"},
        {QDate(2024, 5, 20), {}, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const DailySales sales = FillDailySales(f.db(), c.day);
        ASSERT_EQ(sales.error, QString());
        QStringList lines;
        for (const DailySalesRow &r : sales.rows)
            lines << QStringList {r.code, r.name, text(r.quantity), text(r.averagePrice), text(r.amount)}
                         .join(u" | "_s);
        EXPECT_EQ(lines, c.rows);
        EXPECT_EQ(text(sales.total), QString::fromLatin1(c.total));
    }
}

// --- Failed reads -----------------------------------------------------------------------------

TEST(StockReports, AFailedReadIsAnErrorNotAnEmptyReport)
{
    ProgramDir home;
    FreshDatabase empty; // no tables
    ExpectedSqlFailures expected;
    const Database &db = empty.db();
    const QDate day(2024, 5, 17);
    const QList<std::pair<const char *, QString>> errors {
        {"value", BuildStockValueReport(db, {day, StockValueCriterion::Cost, {}, 2}).error},
        {"margin", BuildStockValueReport(db, {day, StockValueCriterion::PurchaseSale, {}, 2}).error},
        {"price list", BuildPriceList(db, PriceListKind::Analysis, {}).error},
        {"invoiced", BuildInvoicedStockStatus(db, day).error},
        {"periodic", BuildPeriodicStockAnalysis(db, {day, day, false}).error},
        {"missing", FillMissingStockList(db).error},
        {"status", FillStockStatusReport(db, {{}, true, day}).error},
        {"daily", FillDailySales(db, day).error},
    };
    for (const auto &[name, error] : errors)
        EXPECT_FALSE(error.isEmpty()) << name;
}

} // namespace
