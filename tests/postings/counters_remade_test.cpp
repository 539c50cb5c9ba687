// A counters table the table update makes again: in a firm holding rows each counter starts past
// the numbers they hold, so the next posting draws one no row has; in a firm without rows it
// starts as a first start makes it.
#include "../accounts/entry_fixture.h"
#include "accounts/entry/collection_payment.h"
#include "core/schema/creation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class CountersRemadeTest : public ::testing::Test
{
protected:
    CountersRemadeTest()
        : db(false)
    {
        account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    }

    EntryResult collect() const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = MovementDirection::Giren;
        e.kind = PaymentKind::Cash;
        e.description = u"TAHSİLAT"_s;
        e.amount = u"150"_s;
        return SaveCollectionOrPayment(e, db.session());
    }
    QVariantMap counters(const QString &table) const
    {
        const Database &f = db.firm();
        const schema::Table &t = schema::table(table);
        QVariantMap out;
        for (const schema::Column &c : t.columns)
            out.insert(
                c.name,
                f.scalar(u"SELECT %1 FROM %2"_s.arg(f.dialect().quote(c.name), table)).value.toString());
        return out;
    }
    void remake(const QStringList &tables) const
    {
        for (const QString &t : tables)
            ASSERT_TRUE(db.firm().exec(u"DROP TABLE "_s + t).ok);
        EXPECT_EQ(upgradeFirmDatabase(db.firm()), QStringList());
    }
    // The largest posting number the ledger and the cash book hold.
    qint64 highestInUse() const
    {
        const auto highest
            = [this](const QString &sql) { return ToMoney(db.firm().scalar(sql).value).wholePart(); };
        return std::max({highest(u"SELECT MAX(kayitno) FROM evraklar"_s),
                         highest(u"SELECT MAX(kasakayitno) FROM evraklar"_s),
                         highest(u"SELECT MAX(kasakayitno) FROM kasa"_s)});
    }

    EntryDatabases db;
    EntryAccount account;
};

TEST_F(CountersRemadeTest, AFirmWithPostingsDrawsPastTheNumbersItsRowsHold)
{
    db.setCounter("500");
    ASSERT_TRUE(collect().saved());
    const EntryResult last = collect();
    ASSERT_TRUE(last.saved());
    // A cheque series and a tanker's operation numbered from their own counters, and a shift definition
    // of the station.
    db.insert(db.firm(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s}, {u"belge"_s, u"G-ÇK-7-0-70-C1-0-0-0"_s}});
    db.insert(db.firm(), u"tislem"_s, {{u"kno"_s, amountOf("40")}, {u"fis"_s, u"12"_s}});
    db.insert(db.firm(), u"vardiye"_s, {{u"ad"_s, u"SABAH"_s}, {u"kno"_s, amountOf("9")}});

    const qint64 inUse = highestInUse();
    ASSERT_GE(inUse, last.posting);
    remake({u"kno"_s, u"pkno"_s});
    const QVariantMap kno = counters(u"kno"_s), pkno = counters(u"pkno"_s);
    EXPECT_EQ(ToMoney(kno[u"cekkno"_s]), m("70"));
    EXPECT_EQ(ToMoney(kno[u"gskno"_s]), m("40"));
    EXPECT_EQ(ToMoney(kno[u"ftsonsayi"_s]), m("12"));
    EXPECT_EQ(ToMoney(pkno[u"vkno"_s]), m("9"));
    EXPECT_EQ(ToMoney(pkno[u"pkno"_s]), m("1")); // no pump defined: as a first start

    const EntryResult next = collect();
    ASSERT_TRUE(next.saved()) << next.message.toStdString();
    EXPECT_GT(next.posting, inUse);
}

TEST_F(CountersRemadeTest, AFirmWithoutRowsGetsTheFirstStartsCounters)
{
    const QVariantMap kno = counters(u"kno"_s), pkno = counters(u"pkno"_s);
    db.firm().exec(u"DELETE FROM musteri"_s);
    remake({u"kno"_s, u"pkno"_s});
    EXPECT_EQ(counters(u"kno"_s), kno);
    EXPECT_EQ(counters(u"pkno"_s), pkno);
}

} // namespace
} // namespace zepo::test
