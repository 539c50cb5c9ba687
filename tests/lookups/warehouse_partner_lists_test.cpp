// The warehouses and the partners: the exact warehouse name search and the partners' balance
// filter by the document mode.
#include "lookups/warehouse_partner_lists.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::LookupsTest;

namespace {

class WarehousePartnerTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        ensureTables(firm.db(), {"depotanit", "ortak"});
        insert(firm.db(), u"depotanit"_s,
               {{u"bankakodu"_s, u"D2"_s},
                {u"bankaadi"_s, u"merkez depo"_s},
                {u"sehir"_s, u"İZMİR"_s},
                {u"sube"_s, u"Liman Cd."_s}});
        insert(firm.db(), u"depotanit"_s,
               {{u"bankakodu"_s, u"D1"_s},
                {u"bankaadi"_s, u"Merkez Depo"_s},
                {u"sube"_s, u"Atatürk Cd."_s},
                {u"hesapno"_s, u"Ali"_s},
                {u"telefon1"_s, u"0232"_s}});
        partner(u"O1"_s, u"Ahmet"_s, "-50");
        partner(u"O2"_s, u"ayşe"_s, "75");
        partner(u"O3"_s, u"Burak"_s, "0");
    }
    void partner(const QString &code, const QString &name, const char *balance) const
    {
        insert(firm.db(), u"ortak"_s, {{u"kod"_s, code}, {u"ad"_s, name}, {u"bakiye"_s, amount(balance)}});
    }
};

QStringList codesOf(const QList<WarehouseRow> &rows)
{
    QStringList out;
    for (const WarehouseRow &r : rows)
        out << r.code;
    return out;
}

QStringList codesOf(const PartnerRows &found)
{
    EXPECT_TRUE(found.ok()) << found.error.toStdString();
    QStringList out;
    for (const PartnerRow &r : found.rows)
        out << r.code;
    return out;
}

} // namespace

TEST_F(WarehousePartnerTest, WarehouseNamesBeginWithTheTextAsTyped)
{
    const WarehouseRows all = warehouseRows(firm.db());
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    ASSERT_EQ(codesOf(all.rows), (QStringList {u"D1"_s, u"D2"_s}));
    EXPECT_EQ(all.rows[0].address, u" Atatürk Cd."_s) << "no city: the address after a space";
    EXPECT_EQ(all.rows[1].address, u"İZMİR Liman Cd."_s);
    EXPECT_EQ(all.rows[0].keeper, u"Ali"_s);
    EXPECT_EQ(codesOf(warehousesNamed(all.rows, u"Mer"_s)), QStringList {u"D1"_s});
    EXPECT_EQ(codesOf(warehousesNamed(all.rows, u"mer"_s)), QStringList {u"D2"_s});
    EXPECT_EQ(codesOf(warehousesNamed(all.rows, QString())), (QStringList {u"D1"_s, u"D2"_s}));
}

TEST_F(WarehousePartnerTest, PartnersByDocumentMode)
{
    const struct
    {
        const char *mode, *balance;
        bool listed;
    } cases[] = {{"", "-5", true},  {"", "0", true},   {"BA", "5", true}, {"A", "-5", true},
                 {"A", "0", false}, {"A", "5", false}, {"B", "5", true},  {"B", "-5", false},
                 {"B", "0", false}, {"S", "5", false}, {"S", "-5", false}};
    for (const auto &c : cases)
        EXPECT_EQ(partnerListed(QString::fromLatin1(c.mode), ToMoney(QString::fromLatin1(c.balance))),
                  c.listed)
            << c.mode << " " << c.balance;

    EXPECT_EQ(codesOf(partnerRows(firm.db(), {}, {})), (QStringList {u"O1"_s, u"O2"_s, u"O3"_s}));
    EXPECT_EQ(codesOf(partnerRows(firm.db(), {}, u"A"_s)), QStringList {u"O1"_s});
    EXPECT_EQ(codesOf(partnerRows(firm.db(), {}, u"B"_s)), QStringList {u"O2"_s});
    EXPECT_TRUE(codesOf(partnerRows(firm.db(), {}, u"S"_s)).isEmpty());
    EXPECT_EQ(codesOf(partnerRows(firm.db(), u"A"_s, {})), (QStringList {u"O1"_s, u"O2"_s})) << "in any case";
    EXPECT_TRUE(codesOf(partnerRows(firm.db(), u"A'"_s, {})).isEmpty()) << "a quote is a letter";
}
