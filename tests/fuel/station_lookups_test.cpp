// What the station's screens find as they are typed: only exact codes and names count.
#include "fuel/shift_definitions.h"
#include "fuel/station_lookups.h"
#include "station_fixture.h"

#include "core/db/params.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StationLookupsTest : public StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        addDiesel();
        ASSERT_TRUE(firm().insertRow(u"tankana"_s, {{u"ad"_s, u"T1"_s}, {u"kod"_s, u"MOT"_s}}).ok);
        ASSERT_TRUE(shared()
                        .insertRow(u"personeltanit"_s,
                                   {{u"kod"_s, u"P1"_s},
                                    {u"ad"_s, u"ALİ"_s},
                                    {u"ceptel"_s, u"555"_s},
                                    {u"bakiye"_s, moneyParam(ToMoney(u"-12.5"_s))}})
                        .ok);
    }
};

TEST_F(StationLookupsTest, OnlyAnExactCodeOrNameIsFound)
{
    const std::optional<StationProduct> byName = productByName(firm(), u"MOTORİN"_s);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->code, u"MOT"_s);
    EXPECT_EQ(byName->salePrice, ToMoney(u"41.25"_s));
    ASSERT_TRUE(productByCode(firm(), u"MOT"_s));
    EXPECT_EQ(productByCode(firm(), u"MOT"_s)->name, u"MOTORİN"_s);
    const std::optional<StationTank> tank = tankByName(firm(), u"T1"_s);
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->productCode, u"MOT"_s);
    const std::optional<ShiftMember> member = staffMember(shared(), u"P1"_s);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->name, u"ALİ"_s);
    EXPECT_EQ(member->mobile, u"555"_s);
    EXPECT_EQ(member->balance, ToMoney(u"-12.5"_s));

    for (const QString &miss : {u"MOTOR"_s, u"motorin"_s, u"MOTORİN "_s, QString()}) {
        SCOPED_TRACE(miss.toStdString());
        EXPECT_FALSE(productByName(firm(), miss));
    }
    EXPECT_FALSE(productByCode(firm(), u"MO"_s));
    EXPECT_FALSE(tankByName(firm(), u"t1"_s));
    EXPECT_FALSE(tankByName(firm(), QString()));
    EXPECT_FALSE(staffMember(shared(), u"P"_s));
}

} // namespace
