// The lists the order and dispatch screens pick from, and the products waiting on orders.
#include "orders/dispatch/dispatch_prints.h"
#include "orders/order/order_list.h"
#include "orders/order/waiting_products.h"
#include "order_reads_fixture.h"

namespace zepo::test {
namespace {

using namespace orders;

class OrderListsTest : public OrderReadsTest
{
protected:
    void note(qint64 key, const QString &kind, const QString &series, const char *number,
              const QString &dispatchNo,
              const QDateTime &when = QDateTime(QDate(2025, 3, 10), QTime(9, 0))) const
    {
        insertRow(firm(), u"irsana"_s,
                  {{u"evr"_s, moneyParam(Money::fromInt(key))},
                   {u"belge"_s, kind},
                   {u"seri"_s, series},
                   {u"no"_s, money(number)},
                   {u"nad"_s, dispatchNo},
                   {u"firma"_s, u"FİRMA %1"_s.arg(key)},
                   {u"gtop"_s, money("118")},
                   {u"ttarih"_s, when},
                   {u"ftarih"_s, dayParam(when.date())}});
    }
    void invoice(const QString &operation, const QString &series, const QString &number) const
    {
        insertRow(firm(), u"datalar"_s, {{u"islem"_s, operation}, {u"seri"_s, series}, {u"fatno"_s, number}});
    }
};

QStringList keysOf(const DispatchList &list)
{
    QStringList out;
    for (const DispatchListRow &r : list.rows)
        out << QString::number(r.key) + (r.invoiced ? u"*"_s : QString());
    return out;
}

TEST_P(OrderListsTest, TheNoteListShowsOneKindInDispatchOrderAndMarksTheInvoicedNotes)
{
    const QDateTime early(QDate(2025, 3, 9), QTime(8, 0));
    note(1, u"A"_s, u"A"_s, "12", u"9"_s);
    note(2, u"A"_s, u"A"_s, "13", u"10"_s);
    note(3, u"S"_s, u"A"_s, "14", u"1"_s, early);
    note(4, u"A"_s, u"B"_s, "12", u"11"_s, early);
    note(5, u"A"_s, u"A"_s, "15", u"12"_s, early);
    invoice(u"SATIŞ"_s, u"A"_s, u"12"_s); // only sales invoices paint, in the purchase list too
    invoice(u"ALIŞ"_s, u"A"_s, u"13"_s);
    invoice(u"SATIŞ"_s, u"A"_s, u"14"_s);

    const DispatchList purchases = FillDispatchList(firm(), DispatchKind::Purchase);
    ASSERT_TRUE(purchases.error.isEmpty()) << purchases.error.toStdString();
    // By date and time, then the dispatch number as text: "10" before "9".
    EXPECT_EQ(keysOf(purchases), (QStringList {u"4"_s, u"5"_s, u"2"_s, u"1*"_s}));
    EXPECT_EQ(purchases.rows.last().seriesAndNumber, u"A 12"_s);
    EXPECT_EQ(purchases.rows.last().grandTotal, m("118"));
    EXPECT_EQ(keysOf(FillDispatchList(firm(), DispatchKind::Sales)), (QStringList {u"3*"_s}));
}

TEST_P(OrderListsTest, TheOrderListNarrowsByTypeTitleAndGroups)
{
    orderHeader(1, u"A"_s, u"Sipariş"_s, u"C1"_s, u"AKSU GIDA"_s);
    orderHeader(2, u"A"_s, u"Teklif"_s, u"C2"_s, u"BAKKAL AKIN"_s);
    orderHeader(3, u"A"_s, u"Sipariş"_s, u"C3"_s, u"ŞİRİN O'NEIL"_s);
    orderHeader(4, u"A"_s, u"Sipariş"_s, u"C4"_s, u"KARTSIZ AK"_s);
    orderHeader(5, u"A"_s, u"Sipariş"_s, u"C1"_s, u"100% AK_SU"_s);
    orderHeader(6, u"S"_s, u"Sipariş"_s, u"C1"_s, u"AKSU TEDARİK"_s);
    account(u"C1"_s, u"TOPTAN"_s, u"-"_s);
    account(u"C2"_s, u"TOPTAN"_s, u"İSTANBUL"_s);
    account(u"C3"_s, u"-"_s);

    const struct
    {
        const char *what;
        OrderListFilter filter;
        QList<qint64> keys;
    } cases[] = {
        {"everything received", {}, {1, 2, 3, 4, 5}},
        {"given only", {OrderDirection::Given}, {6}},
        {"offers", {OrderDirection::Received, u"Teklif"_s}, {2}},
        {"title by prefix", {OrderDirection::Received, {}, u"AK"_s}, {1}},
        {"title anywhere", {OrderDirection::Received, {}, u"AK"_s, true}, {1, 2, 4, 5}},
        {"small letters and the dotted i", {OrderDirection::Received, {}, u"şirin"_s}, {3}},
        {"capital İ", {OrderDirection::Received, {}, u"ŞİRİN"_s}, {3}},
        {"an apostrophe", {OrderDirection::Received, {}, u"O'NEIL"_s, true}, {3}},
        {"percent and underscore stand for themselves", {OrderDirection::Received, {}, u"100% AK_"_s}, {5}},
        {"an underscore matches no other letter", {OrderDirection::Received, {}, u"AK_U"_s, true}, {}},
        {"a group drops card-less accounts",
         {OrderDirection::Received, {}, {}, false, u"TOPTAN"_s},
         {1, 2, 5}},
        {"\"-\" alone narrows nothing", {OrderDirection::Received, {}, {}, false, u"-"_s}, {1, 2, 3, 4, 5}},
        {"\"-\" beside a group must match",
         {OrderDirection::Received, {}, {}, false, u"TOPTAN"_s, u"-"_s},
         {1, 5}},
        {"groups and title together",
         {OrderDirection::Received, {}, u"BAK"_s, false, {}, u"İSTANBUL"_s},
         {2}},
    };
    for (const auto &c : cases) {
        const OrderList list = FillOrderList(firm(), shared(), c.filter);
        ASSERT_TRUE(list.error.isEmpty()) << c.what << ": " << list.error.toStdString();
        QList<qint64> keys;
        for (const OrderListRow &r : list.rows)
            keys << r.key;
        EXPECT_EQ(keys, c.keys) << c.what;
    }

    const CustomerGroups groups = FillCustomerGroupLists(shared());
    EXPECT_TRUE(groups.group1.contains(u"TOPTAN"_s) && groups.group1.contains(u"-"_s));
    EXPECT_TRUE(groups.group2.contains(u"İSTANBUL"_s));

    // The print: date, "series number", the title cut to 50, the side and the total.
    const OrderList given = FillOrderList(firm(), shared(), {OrderDirection::Given});
    const QList<QVariantMap> rows = OrderListPrintRows(given.rows, OrderDirection::Given, 2);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"firma"_s), u"A 6"_s);
    EXPECT_EQ(rows.first().value(u"cep"_s), u"V"_s);
    EXPECT_EQ(rows.first().value(u"bak"_s), u"60.00"_s);
    EXPECT_EQ(rows.first().value(u"kod"_s).toDate(), QDate(2025, 3, 10));
    ASSERT_TRUE(PrintOrderList(session, given.rows, OrderDirection::Given));
    ASSERT_TRUE(PrintOrderList(session, given.rows, OrderDirection::Given));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0), printed.at(1));
    EXPECT_TRUE(printed.last().contains(u"AKSU TEDARİK"_s) && printed.last().contains(u"10/03/2025"_s))
        << printed.last().toStdString();
    EXPECT_FALSE(PrintOrderList(session, {}, OrderDirection::Given));
}

TEST_P(OrderListsTest, WaitingProductsSumOrdersAndSetDeliveriesAgainstThem)
{
    stockCard(u"S1"_s, u"ZEYTİN"_s, "0");
    stockCard(u"S2"_s, u"ÇAY"_s, "0");
    stockCard(u"S3"_s, u"ARMUT"_s, "0");
    orderHeader(1, u"A"_s, u"Sipariş"_s, u"C1"_s, u"ACME"_s);
    orderHeader(2, u"S"_s, u"Sipariş"_s, u"C2"_s, u"BETA"_s);
    orderHeader(3, u"A"_s, u"Teklif"_s, u"C1"_s, u"ACME"_s);
    orderLine(1, u"A"_s, u"Sipariş"_s, u"S1"_s, "10", "100");
    orderLine(2, u"S"_s, u"Sipariş"_s, u"S1"_s, "5", "80");
    orderLine(1, u"A"_s, u"Sipariş"_s, u"S2"_s, "0", "0");
    orderLine(1, u"A"_s, u"Sipariş"_s, u"S3"_s, "3", "30");
    orderLine(1, u"A"_s, u"Sipariş"_s, u"NOCARD"_s, "1", "7");
    orderLine(3, u"A"_s, u"Teklif"_s, u"S1"_s, "99", "990");
    orderLine(3, u"A"_s, u"Teklif"_s, u"OFFERED"_s, "1", "1");

    const WaitingProductList byQuantity = WaitingProducts(firm(), false);
    ASSERT_TRUE(byQuantity.error.isEmpty()) << byQuantity.error.toStdString();
    QStringList shown;
    for (const WaitingProduct &p : byQuantity.rows)
        shown << u"%1 %2 %3 %4 %5"_s.arg(p.code, p.name, p.quantity.toPlainString(), p.amount.toPlainString(),
                                         p.averagePrice ? p.averagePrice->toPlainString() : u"-"_s);
    EXPECT_EQ(shown,
              (QStringList {u"S2 ÇAY 0 0 -"_s, u"NOCARD  1 7 7"_s, u"S3 ARMUT 3 30 10"_s,
                            u"S1 ZEYTİN 15 180 12"_s}));
    QStringList byName;
    for (const WaitingProduct &p : WaitingProducts(firm(), true).rows)
        byName << p.code;
    EXPECT_EQ(byName, (QStringList {u"NOCARD"_s, u"S3"_s, u"S2"_s, u"S1"_s}));

    // C1 ordered 10 and was delivered 12 of S1 in all; C2 was delivered none.
    for (const auto &[belge, customer, quantity] :
         {std::tuple {"Ç-ST-7", "C1", "7"}, std::tuple {"Ç-ST-8", "C1", "5"},
          std::tuple {"G-ST-9", "C2", "3"}, std::tuple {"Ç-ST-9", "C9", "4"}})
        insertRow(shared(), u"evraklar"_s,
                  {{u"belge"_s, QString::fromUtf8(belge)},
                   {u"stokkodu"_s, u"S1"_s},
                   {u"musterikodu"_s, QString::fromLatin1(customer)},
                   {u"miktar"_s, money(quantity)}});
    const ProductOrderList orders = OrdersOfProduct(firm(), shared(), u"S1"_s);
    ASSERT_TRUE(orders.error.isEmpty()) << orders.error.toStdString();
    QStringList rows;
    for (const ProductOrder &o : orders.rows)
        rows << u"%1 %2 %3 %4 %5"_s.arg(o.title, o.name, o.ordered.toPlainString(),
                                        o.delivered.toPlainString(), o.remaining().toPlainString());
    EXPECT_EQ(rows, (QStringList {u"ACME ACME YETKİLİ 10 12 -2"_s, u"BETA BETA YETKİLİ 5 0 5"_s}));
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, OrderListsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Same"; });

} // namespace
} // namespace zepo::test
