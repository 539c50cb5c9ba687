// The order screen's three prints and the dispatch note print: the report rows built from the
// screen's document and the stored data, and the reports they give.
#include "core/reports/report_database.h"
#include "orders/dispatch/dispatch_prints.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/order_prints.h"
#include "order_reads_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace zepo::test {
namespace {

using namespace orders;

class OrderPrintsTest : public OrderReadsTest
{
};

QStringList column(const QList<QVariantMap> &rows, const char *name)
{
    QStringList out;
    for (const QVariantMap &r : rows)
        out << r.value(QString::fromLatin1(name)).toString();
    return out;
}

OrderLine line(const QString &code, const QString &name, const char *quantity, const char *price)
{
    OrderLine l;
    l.code = code;
    l.name = name;
    l.quantity = m(quantity);
    l.price = m(price);
    l.vat = m("20");
    l.unit = u"ADET"_s;
    return l;
}

// What the screen shows, never saved.
Order shownOrder()
{
    Order o;
    OrderHeader &h = o.header;
    h.accountCode = u"C1"_s;
    h.title = u"ACME"_s;
    h.address = u"ÇARŞI 1"_s;
    h.city = u"BURSA"_s;
    h.series = u"A"_s;
    h.number = u"15"_s;
    h.date = QDate(2025, 3, 10);
    h.vatIncluded = false;
    o.lines = {line(u"F1"_s, u"MASA"_s, "3", "100"), line({}, u"ÇEŞİTLİ"_s, "1", "5"),
               line(u"S1"_s, u"VİDA"_s, "10", "2"), line(u"X9"_s, u"KARTSIZ"_s, "4", "1")};
    RecalcOrderTotals(o);
    return o;
}

const OrderPrintExtras extras {u"0212 1"_s, u"0212 2"_s, u"0532 3"_s, u"ACELE TESLİM"_s, ToMoney(u"250"_s)};

TEST_P(OrderPrintsTest, TheOrderPrintsWhatTheScreenShowsWithoutTheRowsWithoutACode)
{
    const Order o = shownOrder();
    const QList<QVariantMap> rows = OrderPrintRows(o, extras);
    EXPECT_EQ(column(rows, "skod"), (QStringList {u"F1"_s, u"S1"_s, u"X9"_s}));
    EXPECT_EQ(column(rows, "mik"), (QStringList {u"3"_s, u"10"_s, u"4"_s}));
    EXPECT_EQ(column(rows, "tutar"), (QStringList {u"300"_s, u"20"_s, u"4"_s}));
    for (const QVariantMap &r : rows) {
        EXPECT_EQ(r.value(u"madres"_s), u"ÇARŞI 1 /BURSA"_s);
        EXPECT_EQ(r.value(u"fad"_s), u"ACELE TESLİM"_s);
        EXPECT_EQ(r.value(u"fkod"_s), u"ADET"_s);
        EXPECT_EQ(r.value(u"fvda"_s), u"0212 2"_s);
        EXPECT_EQ(r.value(u"fvno"_s), u"0532 3"_s);
        EXPECT_EQ(r.value(u"gtop"_s), o.totals.grandTotal.toPlainString());
        // The balance and the grand total together: 250 + 329 × 1.2.
        EXPECT_EQ(r.value(u"parca"_s), u"644.8"_s);
        EXPECT_EQ(r.value(u"kalite"_s), u"0"_s);
    }

    session.rightReports = 0;
    EXPECT_FALSE(PrintOrder(session, o, extras));
    EXPECT_TRUE(printed.isEmpty());
    session.rightReports = 1;
    ASSERT_TRUE(PrintOrder(session, o, extras));
    ASSERT_EQ(printed.size(), 1);
    for (const QString &shown : {u"SİPARİŞ FORMU"_s, u"ACME"_s, u"MASA"_s, u"KARTSIZ"_s, u"394.80"_s,
                                 u"ACELE TESLİM"_s, u"644.80"_s})
        EXPECT_TRUE(printed.last().contains(shown)) << shown.toStdString() << "\n"
                                                    << printed.last().toStdString();
    EXPECT_FALSE(printed.last().contains(u"ÇEŞİTLİ"_s));
}

TEST_P(OrderPrintsTest, TheStockReportsGoThroughRecipesAndShowTheStockOnHand)
{
    stockCard(u"F1"_s, u"MASA"_s, "1");
    stockCard(u"C1"_s, u"TABLA KARTI"_s, "50");
    stockCard(u"S1"_s, u"VİDA"_s, "7");
    recipe(u"F1"_s, u"C1"_s, u"TABLA"_s, "1", 1);
    recipe(u"F1"_s, u"C2"_s, u"AYAK"_s, "4", 2);

    // The document's lines: the finished item's two components × 3, each with its stock; the
    // component without a card keeps the line's price; an item without card nor recipe 0.
    const OrderReportRows built = OrderComponentStockRows(firm(), shownOrder(), extras);
    ASSERT_TRUE(built.error.isEmpty()) << built.error.toStdString();
    EXPECT_EQ(column(built.rows, "skod"), (QStringList {u"C1"_s, u"C2"_s, u"S1"_s, u"X9"_s}));
    EXPECT_EQ(column(built.rows, "sad"), (QStringList {u"TABLA"_s, u"AYAK"_s, u"VİDA"_s, u"KARTSIZ"_s}));
    EXPECT_EQ(column(built.rows, "mik"), (QStringList {u"3"_s, u"12"_s, u"10"_s, u"4"_s}));
    EXPECT_EQ(column(built.rows, "fiy"), (QStringList {u"50"_s, u"100"_s, u"7"_s, u"0"_s}));
    EXPECT_EQ(column(built.rows, "fad"), QStringList(4, u"-"_s));
    EXPECT_EQ(column(built.rows, "mkod"), QStringList(4, u"C1"_s));

    // Every stored given offer and order of every account, summed by code; received ones apart.
    orderLine(1, u"S"_s, u"Sipariş"_s, u"S1"_s, "4", "8");
    orderLine(2, u"S"_s, u"Teklif"_s, u"S1"_s, "6", "12");
    orderLine(2, u"S"_s, u"Teklif"_s, u"F1"_s, "2", "200");
    orderLine(3, u"S"_s, u"Sipariş"_s, u"Y7"_s, "1", "1");
    orderLine(4, u"A"_s, u"Sipariş"_s, u"S1"_s, "100", "200");
    const OrderReportRows given = OpenOrdersStockRows(firm(), OrderDirection::Given);
    ASSERT_TRUE(given.error.isEmpty()) << given.error.toStdString();
    EXPECT_EQ(column(given.rows, "skod"), (QStringList {u"F1"_s, u"F1"_s, u"S1"_s, u"Y7"_s}));
    EXPECT_EQ(column(given.rows, "sad"), (QStringList {u"TABLA KARTI"_s, u"C2"_s, u"VİDA"_s, u"Y7"_s}));
    EXPECT_EQ(column(given.rows, "mik"), (QStringList {u"2"_s, u"8"_s, u"10"_s, u"1"_s}));
    EXPECT_EQ(column(given.rows, "fiy"), (QStringList {u"50"_s, u"0"_s, u"7"_s, u"0"_s}));
    EXPECT_EQ(column(given.rows, "mkod"), QStringList(4, u"0"_s));
    const OrderReportRows received = OpenOrdersStockRows(firm(), OrderDirection::Received);
    EXPECT_EQ(column(received.rows, "mik"), (QStringList {u"100"_s}));

    session.firmLocked = 1;
    EXPECT_FALSE(PrintOpenOrdersStockStatus(session, OrderDirection::Given));
    EXPECT_TRUE(printed.isEmpty());
    session.firmLocked = 0;
    ASSERT_TRUE(PrintOpenOrdersStockStatus(session, OrderDirection::Given));
    ASSERT_TRUE(PrintOrderComponentStock(session, shownOrder(), extras));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed.at(0).contains(u"GENEL STOK / SİPARİŞ DURUMU"_s)
                && printed.at(0).contains(u"TABLA KARTI"_s))
        << printed.at(0).toStdString();
    EXPECT_TRUE(printed.at(1).contains(u"SİPARİŞ ÜRÜNLERİ STOK DURUMU"_s)
                && printed.at(1).contains(u"AYAK"_s))
        << printed.at(1).toStdString();
}

TEST_P(OrderPrintsTest, ALoadedSalesNotePrintsOneRowPerLineWithTheSameHeaderAndTotals)
{
    insertRow(firm(), u"irsana"_s,
              {{u"evr"_s, money("70")},
               {u"belge"_s, u"S"_s},
               {u"kod"_s, u"C1"_s},
               {u"firma"_s, u"ACME"_s},
               {u"adres"_s, u"ÇARŞI 1"_s},
               {u"sehir"_s, u"BURSA"_s},
               {u"ttarih"_s, QDateTime(QDate(2025, 3, 10), QTime(14, 30))},
               {u"ftarih"_s, dayParam(QDate(2025, 3, 11))},
               {u"seri"_s, u"A"_s},
               {u"no"_s, money("12")},
               {u"ntutar"_s, money("100")},
               {u"nkdv"_s, money("20")},
               {u"ttutar"_s, money("120")},
               {u"talan"_s, u"ALİ"_s}});
    const char *lines[][3] = {{"S1", "2", "50"}, {"S2", "1", "10"}, {"S3", "4", "2.5"}};
    for (int i = 0; i < 3; ++i)
        insertRow(firm(), u"irsdetay"_s,
                  {{u"evr"_s, money("70")},
                   {u"kno"_s, moneyParam(Money::fromInt(i + 1))},
                   {u"kod"_s, QString::fromLatin1(lines[i][0])},
                   {u"ad"_s, QString::fromLatin1(lines[i][0]) + u" MALI"_s},
                   {u"miktar"_s, money(lines[i][1])},
                   {u"fiyat"_s, money(lines[i][2])},
                   {u"kdv"_s, money("20")},
                   {u"belge"_s, i == 0 ? u"KIRILACAK"_s : QString()},
                   {u"birim"_s, u"KOLİ"_s}});
    const std::optional<DispatchNote> note = LoadDispatchNote(firm(), 70);
    ASSERT_TRUE(note);
    const QList<QVariantMap> rows = DispatchNotePrintRows(*note);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(column(rows, "skod"), (QStringList {u"S1"_s, u"S2"_s, u"S3"_s}));
    EXPECT_EQ(column(rows, "tutar"), (QStringList {u"100"_s, u"10"_s, u"10"_s}));
    EXPECT_EQ(column(rows, "ksf"), (QStringList {u"KIRILACAK"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(column(rows, "kg"), QStringList(3, u"0"_s));
    EXPECT_EQ(column(rows, "plaka"), QStringList(3, u"KOLİ"_s));
    const QStringList repeated {u"kod"_s,       u"ad"_s,   u"adres"_s,  u"ttarih"_s, u"ftarih"_s,
                                u"nakliyeci"_s, u"nak"_s,  u"nakkdv"_s, u"toplam"_s, u"top"_s,
                                u"kdvf"_s,      u"gtop"_s, u"talan"_s};
    for (const QString &field : repeated)
        EXPECT_EQ(column(rows, field.toLatin1().constData()),
                  QStringList(3, rows.first().value(field).toString()))
            << field.toStdString();
    EXPECT_EQ(rows.first().value(u"adres"_s), u"ÇARŞI 1 /BURSA"_s);
    EXPECT_EQ(rows.first().value(u"nakliyeci"_s), u"14:30"_s);
    EXPECT_EQ(rows.first().value(u"toplam"_s), u"120"_s);
    EXPECT_EQ(rows.first().value(u"gtop"_s), u"144"_s);

    // Nothing unless the note is loaded, a sales note, and the user may print.
    EXPECT_FALSE(PrintDispatchNote(session, *note, false));
    DispatchNote purchase = *note;
    purchase.header.kind = DispatchKind::Purchase;
    EXPECT_FALSE(PrintDispatchNote(session, purchase, true));
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_TRUE(PrintDispatchNote(session, *note, true));
    ASSERT_TRUE(PrintDispatchNote(session, *note, true));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0), printed.at(1));
    for (const QString &shown : {u"SEVK İRSALİYESİ"_s, u"S3 MALI"_s, u"KIRILACAK"_s, u"144.00"_s, u"ALİ"_s})
        EXPECT_TRUE(printed.last().contains(shown)) << shown.toStdString() << "\n"
                                                    << printed.last().toStdString();
    EXPECT_EQ(reports::readReportTable(u"irs"_s).size(), 3);
}

TEST_P(OrderPrintsTest, EveryTemplateWritesItsPdf)
{
    QTemporaryDir out;
    const struct
    {
        const char *report, *table;
        QList<QVariantMap> rows;
    } cases[] = {
        {"siparis", "hfat", OrderPrintRows(shownOrder(), extras)},
        {"spstok", "hfat", OrderComponentStockRows(firm(), shownOrder(), extras).rows},
        {"spstoktum", "hfat", OrderPrintRows(shownOrder(), extras)},
        {"irs", "irs", DispatchNotePrintRows(DispatchNote {{}, {}, {DispatchLine {u"S1"_s}}, {}})},
        {"siplist", "muslist", {{{u"kod"_s, QDate(2025, 3, 10)}, {u"ad"_s, u"ACME"_s}}}},
    };
    for (const auto &c : cases) {
        QString error;
        ASSERT_TRUE(reports::fillReportTable(QString::fromLatin1(c.table), c.rows, &error))
            << error.toStdString();
        const QString pdf = out.filePath(QString::fromLatin1(c.report) + u".pdf"_s);
        ASSERT_TRUE(reports::WriteReportPdf(session.firmName, QString::fromLatin1(c.report),
                                            {QString::fromLatin1(c.table)}, pdf))
            << c.report;
        EXPECT_GT(QFileInfo(pdf).size(), 1000) << c.report;
    }
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, OrderPrintsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Same"; });

} // namespace
} // namespace zepo::test
