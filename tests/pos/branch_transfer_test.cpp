// The branch transfer: newer stock cards to the shops, the shops' sale lines to the head office
// in one unit per branch, and a branch that cannot be reached passed over.
#include "pos/branch_transfer.h"
#include "pos_fixture.h"

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

QVariant mv(const char *text)
{
    return QVariant::fromValue(m(text));
}

class BranchTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (FreshDatabase *db : {&head, &shop, &otherHead, &otherShop})
            for (const char *t : {"stok", "barkod"})
                ASSERT_TRUE(schema::ensureTable(db->db(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(master.db(), schema::table(u"firma"_s)));
    }
    void insert(const Database &db, const QString &table, const QVariantMap &row) const
    {
        const ExecResult r = db.insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    BranchTransferContext context(bool right = true)
    {
        BranchTransferContext c;
        c.rightMeterAndTill = right;
        c.open = [this](const BranchFirm &b) {
            if (b.code == u"1"_s)
                return BranchDatabases {head.db(), shop.db(), {}};
            if (b.code == u"2"_s)
                return BranchDatabases {otherHead.db(), otherShop.db(), {}};
            return BranchDatabases {{}, {}, u"zaman aşımı"_s};
        };
        return c;
    }
    void card(const Database &db, const QString &code, const char *revision, const QString &name) const
    {
        insert(db, u"stok"_s,
               {{u"stokkodu"_s, code},
                {u"stokismi"_s, name},
                {u"iskonto"_s, mv(revision)},
                {u"satis fiyati1"_s, mv(revision)},
                {u"depo"_s, u"D-"_s + name},
                {u"kalan mik"_s, mv("7")}});
    }
    void lines(const Database &db, int count) const
    {
        for (int i = 1; i <= count; ++i)
            insert(db, u"barkod"_s,
                   {{u"kod"_s, u"S%1"_s.arg(i)},
                    {u"tut"_s, mv("10")},
                    {u"kno"_s, QVariant::fromValue(Money::fromInt(700 + i))},
                    {u"evr"_s, QVariant::fromValue(Money::fromInt(90 + i / 10))},
                    {u"tarih"_s, QDateTime(QDate(2024, 5, 17), QTime(0, 0))}});
    }
    int count(const Database &db, const QString &table) const
    {
        return db.scalar(u"SELECT COUNT(*) FROM "_s + table).value.toInt();
    }

    ProgramDir home;
    FreshDatabase master, head, shop, otherHead, otherShop;
};

const QList<BranchFirm> kBranches {{u"9"_s, u"A KAPALI"_s, u"10.0.0.9zepo"_s},
                                   {u"1"_s, u"B ŞUBE"_s, u"10.0.0.1zepo"_s},
                                   {u"2"_s, u"C ŞUBE"_s, u"10.0.0.2ZEPO"_s}};

TEST_F(BranchTransferTest, BranchesAreTheFirmsOnAShopServer)
{
    const BranchFirm firms[] = {{u"1"_s, u"MERKEZ"_s, u"01/01/2000"_s},
                                {u"2"_s, u"ŞUBE B"_s, u"10.0.0.2:5433zepo"_s},
                                {u"3"_s, u"ŞUBE A"_s, u"SHOP\\ZEPO"_s},
                                {u"4"_s, u"DİĞER"_s, u"zepox"_s}};
    for (const BranchFirm &f : firms)
        insert(master.db(), u"firma"_s,
               {{u"firkod"_s, f.code}, {u"firisim"_s, f.name}, {u"kurtarih"_s, f.server}});
    QString error;
    const QList<BranchFirm> branches = branchFirms(master.db(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(branches.size(), 2);
    EXPECT_EQ(branches[0].code, u"3"_s);
    EXPECT_EQ(branches[1].server, u"10.0.0.2:5433zepo"_s);
}

TEST_F(BranchTransferTest, ShopsTakeOnlyNewerCards)
{
    card(shop.db(), u"A"_s, "3", u"ESKİ"_s);
    card(head.db(), u"A"_s, "5", u"YENİ"_s);
    card(shop.db(), u"B"_s, "3", u"DÜKKAN"_s);
    card(head.db(), u"B"_s, "3", u"MERKEZ"_s);
    card(head.db(), u"C"_s, "9", u"YALNIZ MERKEZ"_s);
    card(shop.db(), u"D"_s, "1", u"YALNIZ DÜKKAN"_s);
    const QStringList before = dumpTables(shop.db(), {}, {u"stok"_s});

    EXPECT_FALSE(PushStockCardsToBranches(context(false), kBranches).ran);
    EXPECT_EQ(dumpTables(shop.db(), {}, {u"stok"_s}), before);

    const BranchTransferReport r = PushStockCardsToBranches(context(), kBranches);
    EXPECT_EQ(r.branches, 2);
    EXPECT_EQ(r.rows, 1);
    ASSERT_EQ(r.skipped.size(), 1);
    EXPECT_TRUE(r.skipped[0].startsWith(u"A KAPALI"_s));
    const Rows cards = shop.db().rows(
        u"SELECT stokkodu, stokismi, iskonto, \"satis fiyati1\", depo, \"kalan mik\" FROM stok ORDER BY stokkodu"_s);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].value(1).toString(), u"YENİ"_s);
    EXPECT_EQ(ToMoney(cards[0].value(2)), m("5"));
    EXPECT_EQ(ToMoney(cards[0].value(3)), m("5"));
    EXPECT_EQ(cards[0].value(4).toString(), u"D-YENİ"_s);
    EXPECT_EQ(ToMoney(cards[0].value(5)), m("7")); // the shop's own totals stay
    EXPECT_EQ(cards[1].value(1).toString(), u"DÜKKAN"_s);
    EXPECT_EQ(cards[2].value(1).toString(), u"YALNIZ DÜKKAN"_s);
}

TEST_F(BranchTransferTest, SalesComeOverInOneUnitPerBranch)
{
    lines(shop.db(), 40);
    lines(otherShop.db(), 3);
    insert(head.db(), u"barkod"_s, {{u"kod"_s, u"H"_s}, {u"kno"_s, mv("701")}});

    // A failure after the copy leaves both sides as they were; the other branch still comes.
    BranchTransferContext failing = context();
    failing.beforeShopDelete = [](const BranchFirm &b) { return b.code == u"1"_s ? u"broken"_s : QString(); };
    const QStringList headBefore = dumpTables(head.db(), {}, {u"barkod"_s});
    const QStringList shopBefore = dumpTables(shop.db(), {}, {u"barkod"_s});
    BranchTransferReport r;
    {
        const ExpectedSqlFailures expected;
        r = PullBranchSales(failing, kBranches);
    }
    EXPECT_EQ(r.skipped.size(), 2);
    EXPECT_EQ(dumpTables(head.db(), {}, {u"barkod"_s}), headBefore);
    EXPECT_EQ(dumpTables(shop.db(), {}, {u"barkod"_s}), shopBefore);
    EXPECT_EQ(count(otherHead.db(), u"barkod"_s), 3);
    EXPECT_EQ(count(otherShop.db(), u"barkod"_s), 0);

    r = PullBranchSales(context(), kBranches);
    EXPECT_EQ(r.branches, 2);
    EXPECT_EQ(r.rows, 40);
    EXPECT_EQ(count(shop.db(), u"barkod"_s), 0);
    EXPECT_EQ(count(head.db(), u"barkod"_s), 41);
    const Rows copied = head.db().rows(u"SELECT MIN(kno), MAX(kno), MAX(evr) FROM barkod WHERE kod <> 'H'"_s);
    EXPECT_EQ(ToMoney(copied[0].value(0)), m("701"));
    EXPECT_EQ(ToMoney(copied[0].value(1)), m("740"));
    EXPECT_EQ(ToMoney(copied[0].value(2)), m("94"));
    EXPECT_FALSE(PullBranchSales(context(false), kBranches).ran);
}

} // namespace
