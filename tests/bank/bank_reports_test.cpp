// The bank lists: a bank's movements after the carried balance, and every card's period summary.
#include "bank/bank_cards.h"
#include "bank/bank_movements.h"
#include "bank/bank_reports.h"
#include "bank_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class BankReportsTest : public ::testing::TestWithParam<bool>
{
protected:
    BankReportsTest()
        : db(GetParam())
    {
        db.card(u"B1"_s);
        db.card(u"B2"_s);
        db.card(u"D1"_s, u"$"_s);
        db.card(u"Q1"_s);
        save(u"B1"_s, bank::operation::carryOver, "100", QDate(2025, 1, 1));
        save(u"B1"_s, bank::operation::deposit, "50", QDate(2025, 2, 28));
        save(u"B1"_s, bank::operation::withdrawal, "30", QDate(2025, 3, 1));
        save(u"B1"_s, bank::operation::commission, "2.5", QDate(2025, 3, 31));
        save(u"B1"_s, bank::operation::deposit, "999", QDate(2025, 4, 1));
        save(u"B2"_s, bank::operation::deposit, "10", QDate(2025, 3, 15));
        save(u"D1"_s, bank::operation::deposit, "7", QDate(2025, 3, 15));
    }
    void save(const QString &bank, const QString &operation, const char *amount, const QDate &day)
    {
        bank::BankMovement mv;
        mv.bankCode = bank;
        mv.date = day;
        mv.operation = operation;
        mv.amount = m(amount);
        ASSERT_TRUE(bank::SaveBankMovement(db.work(), mv).booked());
    }

    DialogsScope dialogs;
    BankDatabases db;
};

TEST_P(BankReportsTest, ABanksMovementsFollowTheCarriedBalance)
{
    const bank::BankStatement s
        = bank::bankStatement(db.shared(), u"B1"_s, QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    ASSERT_EQ(s.lines.size(), 3);
    EXPECT_TRUE(s.lines[0].id.isNull());
    EXPECT_EQ(s.lines[0].text, u"Devreden"_s);
    EXPECT_EQ(s.lines[0].balance, m("150"));
    EXPECT_EQ(s.lines[1].balance, m("120"));
    EXPECT_EQ(s.lines[2].operation, u"Komisyon"_s);
    EXPECT_EQ(s.lines[2].balance, m("117.5"));
    EXPECT_EQ(s.out, m("30"));
    EXPECT_EQ(s.deduction, m("2.5"));
}

TEST_P(BankReportsTest, ThePeriodSummaryOfEveryCardWithTotalsPerCurrency)
{
    const bank::PeriodSummary p = bank::BankPeriodSummary(db.shared(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    ASSERT_EQ(p.rows.size(), 4);
    struct Expected
    {
        const char *code, *opening, *in, *out, *deduction, *closing;
    };
    const Expected expected[] = {
        {"B1", "150", "0", "30", "2.5", "117.5"},
        {"B2", "0", "10", "0", "0", "10"},
        {"D1", "0", "7", "0", "0", "7"},
        {"Q1", "0", "0", "0", "0", "0"},
    };
    for (int i = 0; i < 4; ++i) {
        const bank::SummaryRow &r = p.rows[i];
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(r.code, QString::fromLatin1(expected[i].code));
        EXPECT_EQ(r.opening, m(expected[i].opening));
        EXPECT_EQ(r.in, m(expected[i].in));
        EXPECT_EQ(r.out, m(expected[i].out));
        EXPECT_EQ(r.deduction, m(expected[i].deduction));
        EXPECT_EQ(r.closing, m(expected[i].closing));
    }
    ASSERT_EQ(p.totals.size(), 2);
    EXPECT_EQ(p.totals[0].currency, u"TL"_s);
    EXPECT_EQ(p.totals[0].closing, m("127.5"));
    EXPECT_EQ(p.totals[1].currency, u"$"_s);
    EXPECT_EQ(p.totals[1].in, m("7"));
}

TEST_P(BankReportsTest, ABranchListsItsOwnCardsAndTheHeadOfficeEveryCard)
{
    ASSERT_TRUE(
        db.shared()
            .exec(u"UPDATE bankatanit SET b1 = ? WHERE bankakodu IN (?, ?)"_s, {u"İZMİR"_s, u"B2"_s, u"D1"_s})
            .ok);
    auto codes = [&](const QString &branch) {
        QStringList summary, cards;
        for (const bank::SummaryRow &r :
             bank::BankPeriodSummary(db.shared(), QDate(2025, 3, 1), QDate(2025, 3, 31), branch).rows)
            summary << r.code;
        for (const bank::BankCardRow &r : bank::bankCardRows(db.shared(), branch).rows)
            cards << r.code;
        EXPECT_EQ(summary, cards) << branch.toStdString();
        return summary;
    };
    const QStringList all {u"B1"_s, u"B2"_s, u"D1"_s, u"Q1"_s};
    EXPECT_EQ(codes(u"-"_s), all);
    EXPECT_EQ(codes(u"MERKEZ"_s), all);
    EXPECT_EQ(codes(u"İZMİR"_s), (QStringList {u"B2"_s, u"D1"_s}));
    EXPECT_TRUE(codes(u"ANKARA"_s).isEmpty());
    // The branch's totals are its own cards'.
    const bank::PeriodSummary own
        = bank::BankPeriodSummary(db.shared(), QDate(2025, 3, 1), QDate(2025, 3, 31), u"İZMİR"_s);
    ASSERT_EQ(own.totals.size(), 2);
    EXPECT_EQ(own.totals[0].closing, m("10"));
}

INSTANTIATE_TEST_SUITE_P(Homes, BankReportsTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
