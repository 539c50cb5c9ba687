// What the movement entry works out as the user types, and the vehicle's recent trips a movement
// is booked against with what is already booked on them.
#include "core/db/params.h"
#include "vehicles/entry/movement_entry.h"
#include "vehicles_fixture.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace vehicles;

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

TEST(MovementEntry, FuelAmountWorksOutTheBoxItsModeNames)
{
    struct Case
    {
        const char *quantity, *price, *amount;
        FuelAmountMode mode;
        const char *wantQuantity, *wantPrice;
    } cases[] = {
        {"0", "40", "1000", FuelAmountMode::Quantity, "25", "40"},
        {"25", "0", "1000", FuelAmountMode::Price, "25", "40"},
        {"3", "0", "100", FuelAmountMode::Price, "3", "33.3333"},
        {"25", "40", "900", FuelAmountMode::None, "25", "40"}, // both set: nothing
        {"0", "0", "900", FuelAmountMode::None, "0", "0"}, // both 0: nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " " + c.price + " " + c.amount);
        EXPECT_EQ(fuelAmountMode(m(c.quantity), m(c.price)), c.mode);
        const FuelFigures f = fuelAmountTyped({m(c.quantity), m(c.price), m(c.amount)}, c.mode);
        EXPECT_EQ(f.quantity, m(c.wantQuantity));
        EXPECT_EQ(f.price, m(c.wantPrice));
        EXPECT_EQ(f.amount, m(c.amount));
    }
    EXPECT_EQ(fuelAmount(m("25"), m("40")), m("1000"));
    EXPECT_EQ(expectedLitres(m("30"), m("500")), m("150"));
}

TEST(MovementEntry, IncomeAmountFollowsQuantityAndPriceAndAPriceFollowsATypedAmount)
{
    EXPECT_EQ(incomeAmount(m("3"), m("10")), m("30"));
    EXPECT_EQ(incomePrice(m("100"), m("4")), m("25"));
    EXPECT_EQ(incomePrice(m("100"), m("3")), m("33.3333"));
    EXPECT_EQ(incomePrice(m("100"), m("0")), std::nullopt);
}

TEST(MovementEntry, KmBoxesRegroupWholeKmAndGoWholeOnLeaving)
{
    const std::pair<const char *, const char *> typing[]
        = {{"15000", "15,000"}, {"15,0001", "150,001"}, {"150.7", "150.7"}, {"", ""}, {"12a", "12a"}};
    for (const auto &[typed, shown] : typing)
        EXPECT_EQ(kmWhileTyping(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
    EXPECT_EQ(kmOnLeaving(u"150.7"_s), u"151"_s);
    EXPECT_EQ(kmOnLeaving(u"15,000"_s), u"15,000"_s);
    EXPECT_EQ(kmValue(u"15,000"_s), m("15000"));
}

TEST(MovementEntry, PickingATripAsksOnlyWhereTheKindIsAlreadyBooked)
{
    const TripForMovement fuelled {QDate(2025, 3, 5), u"İZMİR"_s, 7, m("500"), {}};
    EXPECT_EQ(tripPickQuestions(u"YAKIT"_s, fuelled),
              QStringList {u"Bu Seferin Yakıtı Girilmiş! Devam Etmek İstiyor Musunuz?"_s});
    EXPECT_TRUE(tripPickQuestions(u"AVANS"_s, fuelled).isEmpty());
    const TripForMovement advanced {QDate(2025, 3, 5), u"İZMİR"_s, 7, {}, m("100")};
    EXPECT_EQ(tripPickQuestions(u"AVANS"_s, advanced),
              QStringList {u"Bu Seferin Avansı Girilmiş! Devam Etmek İstiyor Musunuz?"_s});
    EXPECT_TRUE(tripPickQuestions(u"BAKIM"_s, advanced).isEmpty());
}

class TripListTest : public ::testing::Test
{
protected:
    void add(int month, int day, const char *operation, int kno, const char *amount, int ieno = 0,
             int fisKno = 0, qint64 vehicle = 50) const
    {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, moneyParam(Money::fromInt(vehicle))},
                   {u"plaka"_s, u"34 ABC 07"_s},
                   {u"islem"_s, QString::fromUtf8(operation)},
                   {u"ack"_s, QString::fromUtf8(operation) + u' ' + QString::number(kno)},
                   {u"kno"_s, moneyParam(Money::fromInt(kno))},
                   {u"fis_kno"_s, moneyParam(Money::fromInt(fisKno))},
                   {u"ieno"_s, moneyParam(Money::fromInt(ieno))},
                   {u"tutar"_s, money(amount)},
                   {u"s1"_s, money(amount)},
                   {u"tarih"_s, QDateTime(QDate(2025, month, day), QTime())}});
    }
    VehicleDatabases db {false};
};

TEST_F(TripListTest, TakesTheVehiclesTripsAfterTheCutOffWithWhatIsBookedOnThem)
{
    add(3, 1, "NAKLİYE", 10, "1000"); // the cut-off day itself
    add(3, 2, "NAKLİYE", 11, "2000");
    add(3, 20, "GELİR", 12, "300");
    add(3, 21, "GELİR", 13, "300", 5); // of a work order
    add(3, 22, "NAKLİYE", 14, "900", 0, 0, 51); // another vehicle
    add(3, 25, "MASRAF", 15, "50");
    add(3, 3, "YAKIT", 20, "400", 0, 11);
    add(3, 4, "YAKIT", 21, "100", 0, 11);
    add(3, 5, "AVANS", 11, "70"); // booked by its own number
    add(3, 6, "AVANS", 22, "30", 0, 12);
    add(3, 7, "YAKIT", 23, "999", 0, 11, 51); // another vehicle's fuel

    const TripsForMovement trips = ListTripsForMovement(db.firm(), 50, QDate(2025, 3, 31));
    ASSERT_TRUE(trips.error.isEmpty()) << trips.error.toStdString();
    QStringList got;
    for (const TripForMovement &t : trips.rows)
        got << t.date.toString(u"dd/MM"_s) + u' ' + t.route + u' ' + QString::number(t.posting) + u' '
                + t.fuel.toPlainString() + u' ' + t.advance.toPlainString();
    EXPECT_EQ(got, (QStringList {u"02/03 NAKLİYE 11 11 500 70"_s, u"20/03 GELİR 12 12 0 30"_s}));
}

TEST_F(TripListTest, TheTripCheckAndTheReadingsOfThePlate)
{
    add(3, 2, "NAKLİYE", 11, "2000");
    add(3, 3, "YAKIT", 20, "15000");
    add(3, 5, "BAKIM", 21, "15500");
    const std::pair<const char *, bool> checks[] = {{"11", true}, {"20", false}, {"0", true}, {"99", false}};
    for (const auto &[trip, found] : checks) {
        const TripCheck c = checkMovementTrip(db.firm(), m(trip));
        EXPECT_TRUE(c.error.isEmpty());
        EXPECT_EQ(c.found, found) << trip;
    }
    EXPECT_EQ(plateReadingBefore(db.firm(), u"34 ABC 07"_s, QDate(2025, 3, 5), false), m("15000"));
    EXPECT_EQ(plateReadingBefore(db.firm(), u"34 ABC 07"_s, QDate(2025, 3, 5), true), m("15500"));
    EXPECT_EQ(plateReadingBefore(db.firm(), u"34 ABC 07"_s, QDate(2025, 3, 1), true), Money());
}

} // namespace
} // namespace zepo::test
