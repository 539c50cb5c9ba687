// The cashier's till totals, the day-closed marker and the sale below cost.
#include "pos/till_totals.h"
#include "pos_fixture.h"

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2024, 5, 17);

class TillTotalsTest : public PosTest
{
protected:
    void sold(const char *kind, const char *amount, int cashier, const QDateTime &when,
              const char *state = "1")
    {
        insert(u"barkod"_s,
               {{u"osekli"_s, QString::fromUtf8(kind)},
                {u"tut"_s, QVariant::fromValue(m(amount))},
                {u"s1"_s, QVariant::fromValue(Money::fromInt(cashier))},
                {u"tarih"_s, when},
                {u"durum"_s, QVariant::fromValue(m(state))}});
    }
    void closed(const QDate &day) { insert(u"barozet"_s, {{u"tarih"_s, QDateTime(day, QTime(0, 0))}}); }
    void bought(const QString &code, const char *price, const QDate &day, const char *direction = "GİREN")
    {
        insert(u"evrakstok"_s,
               {{u"stokkodu"_s, code},
                {u"fiyati"_s, QVariant::fromValue(m(price))},
                {u"tarih"_s, QDateTime(day, QTime(0, 0))},
                {u"girencikan"_s, QString::fromUtf8(direction)}});
    }
};

TEST_F(TillTotalsTest, TheCashiersDayByPaymentKind)
{
    const QDateTime noon(kDay, QTime(12, 0));
    sold("NAKİT", "10.5", 3, noon);
    sold("NAKİT", "4", 3, QDateTime(kDay, QTime(23, 59, 59)));
    sold("NAKİT", "2", 3, noon, "2"); // cancelled lines count too
    sold("BANKA/POS", "100", 3, noon);
    sold("VADELİ", "7.25", 3, noon);
    sold("NAKİT", "1000", 4, noon); // another cashier
    sold("NAKİT", "1000", 3, QDateTime(kDay.addDays(1), QTime(0, 0))); // another day
    const TillTotals t = readTillTotals(db(), 3, kDay);
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    EXPECT_EQ(t.cash, m("16.5"));
    EXPECT_EQ(t.card, m("100"));
    EXPECT_EQ(t.onAccount, m("7.25"));
    EXPECT_EQ(tillSumText(t), u"KASA SATIŞ TOPLAMI :123.75"_s);
    EXPECT_FALSE(t.none());
    EXPECT_TRUE(readTillTotals(db(), 3, kDay.addDays(-1)).none()) << "the first sale of a date";
}

TEST_F(TillTotalsTest, ClosedDayAndLaterClosedDay)
{
    closed(kDay);
    EXPECT_TRUE(dayClosed(db(), kDay, false).closed);
    EXPECT_FALSE(dayClosed(db(), kDay, true).closed) << "the day itself is not a later one";
    EXPECT_FALSE(dayClosed(db(), kDay.addDays(-1), false).closed);
    EXPECT_TRUE(dayClosed(db(), kDay.addDays(-1), true).closed);
    EXPECT_FALSE(dayClosed(db(), kDay.addDays(1), false).closed);
    EXPECT_FALSE(dayClosed(db(), kDay.addDays(1), true).closed);
}

TEST_F(TillTotalsTest, NoSaleAtOrBelowTheLastPurchasePrice)
{
    card(u"A"_s, u"ÇAY"_s);
    card(u"B"_s, u"ŞEKER"_s);
    card(u"C"_s, u"TUZ"_s);
    bought(u"A"_s, "20", kDay.addDays(-10));
    bought(u"A"_s, "9.99", kDay.addDays(-1)); // the newest purchase
    bought(u"A"_s, "50", kDay, "ÇIKAN");
    bought(u"B"_s, "0", kDay); // no price: not a purchase
    bought(u"C"_s, "5", kDay);
    SaleReceipt r;
    r.AddLine({u"B"_s, u"ŞEKER"_s, m("1"), m("1"), m("1"), {}}, {});
    r.AddLine({u"A"_s, u"ÇAY"_s, m("1"), m("10"), m("1"), {}}, {});
    EXPECT_EQ(findBelowCost(db(), r, 2).row, -1) << "never bought passes; 9.99 is below 10";
    r.setValue(1, LineField::Price, m("9.99"));
    const BelowCost equal = findBelowCost(db(), r, 2);
    EXPECT_EQ(equal.row, 1) << "an equal price is refused";
    EXPECT_EQ(equal.message, u"ÇAY Ürününü Karsız Satamazsınız!\nSon Alış:9.99"_s);
    r.setValue(1, LineField::Quantity, Money());
    r.AddLine({u"C"_s, u"TUZ"_s, m("1"), m("4"), m("1"), {}}, {});
    EXPECT_EQ(findBelowCost(db(), r, 2).row, 2) << "a line without quantity is not checked";
}

} // namespace
