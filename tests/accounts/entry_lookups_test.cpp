// What the entry screen looks up while the user types: a cheque's first debtor at a branch and
// the day's rates.
#include "accounts/entry/entry_lookups.h"
#include "doviz_table.h"
#include "entry_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class EntryLookupsTest : public ::testing::Test
{
protected:
    EntryDatabases db {false};
};

} // namespace

TEST_F(EntryLookupsTest, ABranchTakesAnAccountCodeAsTheChequeOwnerAndTheDaysRatesMustHoldTheRateAsked)
{
    db.account(u"120"_s, u"ÇOK UZUN BİR FİRMA ÜNVANI A.Ş."_s);
    struct Case
    {
        const char *branch, *typed;
        std::optional<QString> owner;
    };
    const Case cases[] {
        {"-", "120", u"120"_s}, // the head office keeps the text
        {"ANK", "120", u"120-ÇOK UZUN BİR Fİ"_s},
        {"ANK", "AHMET YILMAZ", u"AHMET YILMAZ"_s}, // no number
        {"ANK", "999", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.typed);
        EXPECT_EQ(chequeOwnerText(db.shared(), QString::fromUtf8(c.branch), QString::fromUtf8(c.typed)),
                  c.owner);
    }

    createDovizTable(db.firm());
    const QDate day(2025, 6, 15);
    ASSERT_TRUE(db.firm()
                    .insertRow(u"doviz"_s,
                               {{u"tarih"_s, QDateTime(day, QTime(0, 0))},
                                {u"dolar"_s, amountOf("30")},
                                {u"euro"_s, amountOf("0")}})
                    .ok);
    const RatesNeeded dollar {true, false, false}, euro {false, true, false};
    ASSERT_TRUE(ratesForEntry(db.firm(), day, dollar));
    EXPECT_EQ(ratesForEntry(db.firm(), day, dollar)->usd, Money::fromInt(30));
    EXPECT_FALSE(ratesForEntry(db.firm(), day, euro)) << "a day without the euro rate";
    EXPECT_FALSE(ratesForEntry(db.firm(), day.addDays(1), dollar)) << "a day without rates";
}
