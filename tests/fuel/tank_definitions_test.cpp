// Tanks: a new tank starts empty under the next tank number, the manual goods in and out move
// only its quantities, and a rename takes its nozzles along.
#include "fuel/tank_definitions.h"
#include "station_fixture.h"

#include "core/db/params.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class TankDefinitionsTest : public StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        addDiesel();
        addProduct(u"BEN"_s, u"BENZİN"_s, u"45"_s);
    }
    Money tankValue(const QString &column, const QString &tank = u"T1"_s)
    {
        return ToMoney(firm().scalar(u"SELECT %1 FROM tankana WHERE ad = ?"_s.arg(column), {tank}).value);
    }
    void nozzle(const QString &name, const QString &tank)
    {
        ASSERT_TRUE(
            firm().insertRow(u"tabanca"_s, {{u"tad"_s, name}, {u"tank"_s, tank}, {u"kod"_s, u"0"_s}}).ok);
    }
    static TankCard card(const QString &name) { return {name, u"MOT"_s, u"MOTORİN"_s, ToMoney(u"10000"_s)}; }
};

TEST_F(TankDefinitionsTest, ANewTankStartsEmptyUnderTheNextNumber)
{
    DialogsScope dialogs;
    const qint64 before = counter(u"tkno"_s);
    const CardResult saved = SaveTank(session(), card(u"T-1"_s), CardMode::New);
    ASSERT_EQ(saved.outcome, CardOutcome::Saved) << saved.error.toStdString();
    EXPECT_EQ(saved.number, before + 1);
    EXPECT_EQ(counter(u"tkno"_s), before + 1);
    EXPECT_EQ(
        text(firm(), u"SELECT kod || '|' || mal || '|' || formul FROM tankana WHERE ad = ?"_s, {u"T_1"_s}),
        u"MOT|MOTORİN|0"_s);
    EXPECT_EQ(tankValue(u"hacim"_s, u"T_1"_s), Money::fromInt(10000));
    EXPECT_EQ(tankValue(u"kno"_s, u"T_1"_s), Money::fromInt(before + 1));
    for (const char16_t *zero : {u"girenmik", u"cikanmik", u"kalanmik", u"seviye", u"fiyat", u"girentut",
                                 u"cikantut", u"kalantut"}) {
        const Scalar v = firm().scalar(u"SELECT %1 FROM tankana"_s.arg(QString::fromUtf16(zero)));
        EXPECT_TRUE(!v.isNull() && ToMoney(v.value).isZero()) << QString::fromUtf16(zero).toStdString();
    }

    const QStringList rows = firmRows();
    EXPECT_EQ(SaveTank(session(), card(u"T_1"_s), CardMode::New).outcome, CardOutcome::Exists);
    EXPECT_EQ(firmRows(), rows);
    // A tank without a name could be found by no nozzle.
    EXPECT_EQ(SaveTank(session(), card(u" "_s), CardMode::New).outcome, CardOutcome::Nothing);
    EXPECT_EQ(firmRows(), rows);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(TankDefinitionsTest, ATankHoldsOnlyAProductWhoseCardIsInTheFuelGroup)
{
    const QString refusal = u"Tanka yalnız grubu AKARYAKIT olan bir stok kartı bağlanabilir! Vardiya "
                            "hesabı bir ürünü yalnız stok kartının grubu AKARYAKIT ise akaryakıt sayar."_s;
    addProduct(u"NOG"_s, u"GRUPSUZ"_s, u"40"_s, QString());
    addProduct(u"YAG"_s, u"MADENİ YAĞ"_s, u"90"_s, u"MADENİ YAĞ"_s);
    addProduct(u"MKT"_s, u"SU"_s, u"5"_s, u"MARKET"_s);
    ASSERT_EQ(SaveTank(session(), card(u"T1"_s), CardMode::New).outcome, CardOutcome::Saved);
    const struct
    {
        const char *name;
        QString code;
        CardMode mode;
    } refused[] = {
        {"a card without a group", u"NOG"_s, CardMode::New}, {"lube oil", u"YAG"_s, CardMode::New},
        {"market goods", u"MKT"_s, CardMode::New},           {"no card at all", u"YOK"_s, CardMode::New},
        {"an edit to lube oil", u"YAG"_s, CardMode::Edit},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        DialogsScope dialogs;
        const QStringList rows = firmRows();
        const TankCard tank {r.mode == CardMode::New ? u"T2"_s : u"T1"_s, r.code, u"ÜRÜN"_s, Money()};
        EXPECT_EQ(SaveTank(session(), tank, r.mode, u"T1"_s).outcome, CardOutcome::Nothing);
        EXPECT_EQ(dialogs->texts(), QStringList {refusal});
        EXPECT_EQ(firmRows(), rows);
    }
    // A tank with no product yet, and a fuel, are taken.
    DialogsScope dialogs;
    EXPECT_EQ(SaveTank(session(), {u"T3"_s, {}, {}, Money()}, CardMode::New).outcome, CardOutcome::Saved);
    EXPECT_EQ(SaveTank(session(), {u"T1"_s, u"BEN"_s, u"BENZİN"_s, Money()}, CardMode::Edit, u"T1"_s).outcome,
              CardOutcome::Saved);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(TankDefinitionsTest, GoodsInAndOutMoveOnlyTheTanksQuantities)
{
    ASSERT_EQ(SaveTank(session(), card(u"T1"_s), CardMode::New).outcome, CardOutcome::Saved);
    firm().exec(u"UPDATE tankana SET kalanmik = ?"_s, {moneyParam(Money::fromInt(200))});
    struct Step
    {
        TankDirection direction;
        const char16_t *quantity, *in, *out, *left;
    };
    const Step steps[] = {
        {TankDirection::In, u"1000", u"1000", u"0", u"1200"},
        {TankDirection::Out, u"300", u"1000", u"300", u"900"},
        {TankDirection::In, u"-50", u"950", u"300", u"850"},
        {TankDirection::Out, u"0.25", u"950", u"300.25", u"849.75"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QString::fromUtf16(s.quantity).toStdString());
        const QStringList others = dumpTables(firm(), {}, {u"pkno"_s, u"tabanca"_s})
            << text(firm(), u"SELECT hacim || mal FROM tankana"_s);
        EXPECT_EQ(
            ApplyTankInOut(session(), u"T1"_s, s.direction, ToMoney(QString::fromUtf16(s.quantity))).outcome,
            CardOutcome::Saved);
        EXPECT_EQ(tankValue(u"girenmik"_s), ToMoney(QString::fromUtf16(s.in)));
        EXPECT_EQ(tankValue(u"cikanmik"_s), ToMoney(QString::fromUtf16(s.out)));
        EXPECT_EQ(tankValue(u"kalanmik"_s), ToMoney(QString::fromUtf16(s.left)));
        EXPECT_EQ(dumpTables(firm(), {}, {u"pkno"_s, u"tabanca"_s})
                      << text(firm(), u"SELECT hacim || mal FROM tankana"_s),
                  others);
    }
    EXPECT_EQ(ApplyTankInOut(session(), u"YOK"_s, TankDirection::In, Money::fromInt(5)).outcome,
              CardOutcome::Nothing);
}

TEST_F(TankDefinitionsTest, AnEditKeepsTheQuantitiesAndARenameTakesTheNozzles)
{
    ASSERT_EQ(SaveTank(session(), card(u"T1"_s), CardMode::New).outcome, CardOutcome::Saved);
    ASSERT_EQ(SaveTank(session(), card(u"T2"_s), CardMode::New).outcome, CardOutcome::Saved);
    ApplyTankInOut(session(), u"T1"_s, TankDirection::In, Money::fromInt(700));
    nozzle(u"1"_s, u"T1"_s);
    nozzle(u"2"_s, u"T2"_s);
    const qint64 number = tankValue(u"kno"_s).wholePart();

    // A name in use is refused, nozzles and all.
    const QStringList rows = firmRows();
    EXPECT_EQ(SaveTank(session(), card(u"T2"_s), CardMode::Edit, u"T1"_s).outcome, CardOutcome::Exists);
    EXPECT_EQ(firmRows(), rows);

    TankCard renamed {u"T9"_s, u"BEN"_s, u"BENZİN"_s, Money::fromInt(5000)};
    ASSERT_EQ(SaveTank(session(), renamed, CardMode::Edit, u"T1"_s).outcome, CardOutcome::Saved);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM tankana WHERE ad = ?"_s, {u"T1"_s}).toInt(), 0);
    EXPECT_EQ(tankValue(u"kalanmik"_s, u"T9"_s), Money::fromInt(700));
    EXPECT_EQ(tankValue(u"girenmik"_s, u"T9"_s), Money::fromInt(700));
    EXPECT_EQ(tankValue(u"hacim"_s, u"T9"_s), Money::fromInt(5000));
    EXPECT_EQ(tankValue(u"kno"_s, u"T9"_s).wholePart(), number);
    EXPECT_EQ(text(firm(), u"SELECT tank FROM tabanca WHERE tad = ?"_s, {u"1"_s}), u"T9"_s);
    EXPECT_EQ(loadTank(firm(), u"T9"_s).nozzles.size(), 1);
    EXPECT_EQ(tankNames(firm()), (QStringList {u"T2"_s, u"T9"_s}));
    EXPECT_EQ(text(firm(), u"SELECT tank FROM tabanca WHERE tad = ?"_s, {u"2"_s}), u"T2"_s);
}

TEST_F(TankDefinitionsTest, TheTankShowsItsProductsSalePrice)
{
    ASSERT_TRUE(firm()
                    .exec(u"UPDATE stok SET \"satis fiyati1\" = ? WHERE stokkodu = 'MOT'"_s,
                          {moneyParam(ToMoney(u"41.75"_s))})
                    .ok);
    ASSERT_EQ(SaveTank(session(), card(u"T1"_s), CardMode::New).outcome, CardOutcome::Saved);
    nozzle(u"7"_s, u"T1"_s);
    const TankView shown = loadTank(firm(), u"T1"_s);
    EXPECT_EQ(shown.price, ToMoney(u"41.75"_s)); // not the stored 0
    ASSERT_EQ(shown.nozzles.size(), 1);
    EXPECT_EQ(shown.nozzles[0].number, u"7"_s);
    EXPECT_TRUE(tankSalePrice(firm(), u"YOK"_s).isZero());
}

TEST_F(TankDefinitionsTest, ADeleteTakesThreeYesesAndALockedFirmChangesNothing)
{
    ASSERT_EQ(SaveTank(session(), card(u"T1"_s), CardMode::New).outcome, CardOutcome::Saved);
    nozzle(u"1"_s, u"T1"_s);
    const QStringList rows = firmRows();
    {
        DialogsScope dialogs;
        session().firmLocked = 1;
        EXPECT_EQ(SaveTank(session(), card(u"T2"_s), CardMode::New).outcome, CardOutcome::Nothing);
        EXPECT_EQ(ApplyTankInOut(session(), u"T1"_s, TankDirection::In, Money::fromInt(5)).outcome,
                  CardOutcome::Nothing);
        EXPECT_EQ(DeleteTank(session(), u"T1"_s).outcome, CardOutcome::Nothing);
        EXPECT_EQ(firmRows(), rows);
        EXPECT_TRUE(dialogs->entries.isEmpty());
        session().firmLocked = 0;

        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
        EXPECT_EQ(DeleteTank(session(), u"T1"_s).outcome, CardOutcome::Nothing);
        EXPECT_EQ(firmRows(), rows);
        ASSERT_EQ(dialogs->entries.size(), 3);
        for (const auto &e : dialogs->entries) {
            EXPECT_EQ(e.text, u"BU TANKIN KAYDI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
            EXPECT_EQ(e.defaultAnswer, Answer::No);
        }
    }
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeleteTank(session(), u"T1"_s).outcome, CardOutcome::Saved);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM tankana"_s).toInt(), 0);
    EXPECT_EQ(text(firm(), u"SELECT tank FROM tabanca"_s), u"T1"_s);
}

} // namespace
