// The dated balances, the letters' choices, the risk limits and the sequential list over a
// shared database of cards and ledger rows.

#include "account_fixture.h"
#include "account_reports/account_reports.h"

using namespace zepo;
using namespace zepo::account_reports;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2025, 6, 15), May(2025, 5, 10);

class AccountReportsTest : public ::testing::Test
{
protected:
    const Database &shared() const { return db.shared(); }
    void card(const AccountDatabase::Card &c) const { db.card(c); }
    template<class... A> void row(A &&...a) const { db.row(std::forward<A>(a)...); }

    DatedBalanceResult dated(BalanceType type, const QDate &date, const char *limit = "1",
                             AccountGroupFilter groups = {}, const QString &branch = u"-"_s,
                             const QString &currency = {}) const
    {
        DatedBalanceResult r
            = DatedBalances(shared(), {type, date, Today, currency, mo(limit), groups, branch});
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r;
    }
    static QStringList codes(const DatedBalanceResult &r)
    {
        QStringList out;
        for (const auto &x : r.rows)
            out << x.code;
        return out;
    }

    AccountDatabase db;
};

TEST_F(AccountReportsTest, LimitIsExclusiveOnBothSidesTodayAndAtAnotherDate)
{
    // Balances 1, −1, 1.01 and −1.01.
    card({u"A"_s, u"A FİRMA"_s});
    card({u"B"_s, u"B FİRMA"_s});
    card({u"C"_s, u"C FİRMA"_s});
    card({u"D"_s, u"D FİRMA"_s});
    row(u"A"_s, May, "1", "0");
    row(u"B"_s, May, "0", "1");
    row(u"C"_s, May, "1.01", "0");
    row(u"D"_s, May, "0", "1.01");
    for (const QDate &date : {Today, May}) {
        const auto all = dated(BalanceType::All, date);
        EXPECT_EQ(codes(all), (QStringList {u"C"_s, u"D"_s})) << date.toString().toStdString();
        EXPECT_EQ(all.debitTotal, mo("1.01"));
        EXPECT_EQ(all.creditTotal, mo("1.01")); // positive, like its column
        ASSERT_EQ(all.rows.size(), 2);
        EXPECT_FALSE(all.rows[0].credit.has_value());
        EXPECT_EQ(all.rows[1].credit, mo("1.01"));
        EXPECT_EQ(codes(dated(BalanceType::Debtors, date)), QStringList {u"C"_s});
        EXPECT_EQ(codes(dated(BalanceType::Creditors, date)), QStringList {u"D"_s});
    }
}

TEST_F(AccountReportsTest, TodayTakesTheRecalculatedCardsAndAnotherDateTheLedgerUpToIt)
{
    card({u"A"_s, u"A FİRMA"_s});
    row(u"A"_s, May, "100", "0");
    row(u"A"_s, May.addDays(1), "50", "0");
    row(u"A"_s, Today.addDays(1), "7", "0"); // tomorrow: in the card's balance today
    // Late on the day itself: in that day's balance.
    insertRow(shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"A"_s},
               {u"tarih"_s, QDateTime(May, QTime(23, 59, 30))},
               {u"borc"_s, money("0")},
               {u"alacak"_s, money("0.25")}});
    const struct
    {
        QDate date;
        const char *balance;
    } cases[]
        = {{Today, "156.75"}, {May, "99.75"}, {May.addDays(-1), nullptr}, {Today.addDays(30), "156.75"}};
    for (const auto &c : cases) {
        const auto r = dated(BalanceType::Debtors, c.date);
        if (!c.balance) {
            EXPECT_TRUE(r.rows.isEmpty());
            continue;
        }
        ASSERT_EQ(r.rows.size(), 1) << c.date.toString().toStdString();
        EXPECT_EQ(r.rows[0].debit, mo(c.balance)) << c.date.toString().toStdString();
    }
}

TEST_F(AccountReportsTest, NegativeLimitFillsBothColumnsAndAnEmptyTypeListsBothSidesOnlyAtAnotherDate)
{
    card({u"Z"_s, u"SIFIR"_s});
    card({u"P"_s, u"ARTI"_s});
    card({u"N"_s, u"EKSİ"_s});
    row(u"P"_s, May, "10", "0");
    row(u"N"_s, May, "0", "10");
    const auto both = dated(BalanceType::All, May, "-5");
    ASSERT_TRUE(codes(both).contains(u"Z"_s));
    const auto &zero = both.rows[codes(both).indexOf(u"Z"_s)];
    EXPECT_EQ(zero.debit, Money());
    EXPECT_EQ(zero.credit, Money());

    EXPECT_EQ(codes(dated(BalanceType::None, May)), (QStringList {u"P"_s, u"N"_s}));
    EXPECT_TRUE(dated(BalanceType::None, Today).rows.isEmpty());
}

TEST_F(AccountReportsTest, GroupsBranchCurrencyAndBlackListNarrowTheCards)
{
    card({u"A"_s, u"A"_s, u"X'Y"_s, u"G2"_s, u"G3"_s});
    card({u"B"_s, u"B"_s, u"X'Y"_s, u"G2"_s, u"DİĞER"_s});
    card({u"C"_s, u"C"_s, u"X'Y"_s, u"G2"_s, u"G3"_s, u"ŞUBE1"_s, u"$"_s});
    card({u"K"_s, u"K"_s, u"X'Y"_s, u"G2"_s, u"G3"_s, u"MERKEZ"_s, u"TL"_s, u"E"_s});
    for (const char *c : {"A", "B", "C", "K"})
        row(QString::fromLatin1(c), May, "10", "0");
    const AccountGroupFilter three {u"X'Y"_s, u"G2"_s, u"G3"_s};
    for (const QDate &date : {Today, May}) {
        EXPECT_EQ(codes(dated(BalanceType::All, date, "1", three)), (QStringList {u"A"_s, u"C"_s}));
        EXPECT_EQ(codes(dated(BalanceType::All, date, "1", three, u"ŞUBE1"_s)), QStringList {u"C"_s});
        EXPECT_EQ(codes(dated(BalanceType::All, date, "1", {}, u"MERKEZ"_s, u"$"_s)), QStringList {u"C"_s});
        EXPECT_EQ(codes(dated(BalanceType::All, date, "1", {u"X'Y"_s})),
                  (QStringList {u"A"_s, u"B"_s, u"C"_s}));
    }
    // The lists show every branch's groups.
    EXPECT_EQ(GroupValues(shared(), 3), (QStringList {u"DİĞER"_s, u"G3"_s}));
    EXPECT_EQ(GroupValues(shared(), 1), QStringList {u"X'Y"_s});
}

TEST_F(AccountReportsTest, LetterTemplateAndCurrencyWord)
{
    const struct
    {
        QString choice, file;
    } templates[] = {{u""_s, u"mutabakat.rpt"_s},
                     {u"MUTABAKAT1"_s, u"mutabakat1.rpt"_s},
                     {u"MUTABAKAT8"_s, u"mutabakat8.rpt"_s},
                     {u"MUTABAKAT9"_s, u"mutabakat.rpt"_s},
                     {u"BAŞKA"_s, u"mutabakat.rpt"_s}};
    for (const auto &t : templates)
        EXPECT_EQ(letterTemplate(t.choice), t.file) << t.choice.toStdString();
    EXPECT_EQ(currencyWord(u""_s), u"TL"_s);
    EXPECT_EQ(currencyWord(u"TL"_s), u"TL"_s);
    EXPECT_EQ(currencyWord(u"$"_s), u"USD"_s);
    EXPECT_EQ(currencyWord(u"€"_s), u"EURO"_s);
}

TEST_F(AccountReportsTest, RiskListsBalancesOverAPositiveLimit)
{
    const struct
    {
        const char *code, *limit, *balance;
        bool over;
    } cases[] = {{"NOLIMIT", "0", "500", false},
                 {"NEG", "-10", "5", false},
                 {"EQUAL", "100", "100", false},
                 {"OVER", "100", "100.0001", true},
                 {"UNDER", "100", "40", false}};
    for (const auto &c : cases) {
        card({QString::fromLatin1(c.code),
              QString::fromLatin1(c.code),
              {},
              {},
              {},
              u"MERKEZ"_s,
              u"TL"_s,
              u"E"_s,
              c.limit});
        row(QString::fromLatin1(c.code), May, c.balance, "0");
    }
    ASSERT_TRUE(DatedBalances(shared(), {BalanceType::None, Today, Today}).error.isEmpty()); // recalculates
    const auto over = RiskAccounts(shared(), RiskKind::OverLimit, u"-"_s);
    ASSERT_TRUE(over.error.isEmpty());
    ASSERT_EQ(over.rows.size(), 1);
    EXPECT_EQ(over.rows[0].code, u"OVER"_s);
    EXPECT_EQ(over.rows[0].difference, mo("0.0001"));

    const auto all = RiskAccounts(shared(), RiskKind::All, u"-"_s);
    ASSERT_EQ(all.rows.size(), 5); // black-listed included
    for (const auto &r : all.rows) {
        if (r.code == u"UNDER") {
            EXPECT_EQ(r.difference, mo("-60"));
        }
    }
    EXPECT_TRUE(RiskAccounts(shared(), RiskKind::All, u"ŞUBE1"_s).rows.isEmpty());
}

TEST_F(AccountReportsTest, SequentialListTakesCashRowsByRecordNumber)
{
    row(u"A"_s, Today, "0", "10", u"G-NK-5"_s, 5, u"TAHSİLAT"_s);
    row(u"A"_s, May, "20", "0", u"Ç-NK-7"_s, 7, u"ÖDEME"_s); // recorded later, dated earlier
    row(u"A"_s, May, "30", "0", u"Ç-ST-6"_s, 6, u"MAL"_s);
    row(u"A"_s, May, "0", "1", u"G-ÇK-4"_s, 4, u"ÇEK"_s);
    // The day shown is the day written, whatever the zone the list is read in.
    for (const char *zone : {"Europe/Istanbul", "Europe/Berlin"}) {
        const LocalZoneScope local(zone);
        const auto r = SequentialCollections(shared());
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        ASSERT_EQ(r.rows.size(), 2);
        EXPECT_EQ(r.rows[0].recordNo, 5);
        EXPECT_EQ(r.rows[0].date, Today) << zone;
        EXPECT_EQ(r.rows[0].collection, mo("10"));
        EXPECT_EQ(r.rows[1].recordNo, 7);
        EXPECT_EQ(r.rows[1].date, May) << zone;
        EXPECT_EQ(r.rows[1].payment, mo("20"));
        EXPECT_EQ(r.rows[1].text, u"ÖDEME"_s);
    }
}

} // namespace
