// The statement's button for a new trip of the shown account.
#include "core/handoffs.h"
#include "core/login_state.h"
#include "statement/ledger_row_deletion.h"
#include "statement/screens.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the trip entry screen: keeps what it was asked.
class TripEntryStandIn : public QWidget, public ScreenArgsReceiver
{
public:
    explicit TripEntryStandIn(Session &) {}
    void applyArguments(const ScreenArgs &args) override { asked.push_back(args); }
    std::vector<ScreenArgs> asked;
};

} // namespace

TEST(TripEntryTest, OpensANewTripOfTheShownAccountOnly)
{
    test::ProgramDir home;
    Session session;
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.setSession(&session);
    registry.add<TripEntryStandIn>(u"Form508"_s);
    handoffs().pickedAccountCode = u"C1"_s;

    StatementScreen screen;
    screen.account = u"C1"_s;
    screen.currencyMark = u"$"_s;
    EXPECT_FALSE(statement::OpenTripEntryForAccount(screen)); // no title shown
    EXPECT_EQ(registry.find(u"Form508"_s), nullptr);

    screen.firmTitle = u"ALFA TİCARET"_s;
    EXPECT_TRUE(statement::OpenTripEntryForAccount(screen));
    auto *trip = dynamic_cast<TripEntryStandIn *>(registry.find(u"Form508"_s));
    ASSERT_NE(trip, nullptr);
    ASSERT_EQ(trip->asked.size(), 1u);
    EXPECT_EQ(trip->asked[0], ScreenArgs(TripEntryPreset {0, u"$"_s, u"ALFA TİCARET"_s}));
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty());
    registry.unloadAll();
    registry.clear();
    registry.setSession(nullptr);
}
