// The staff list's rows: who has left, the exact name search, branches, the print and the period
// statement.
#include "lookups/staff_list.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::LookupsTest;

namespace {

class StaffListTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        ensureTables(shared.db(), {"personeltanit", "personelhareket"});
        person(u"P1"_s, u"Deniz"_s, u"MERKEZ"_s, {});
        person(u"P2"_s, u"Can"_s, u"ŞUBE"_s, u"14/06/2025"_s); // left yesterday
        person(u"P3"_s, u"Çetin"_s, u"MERKEZ"_s, u"15/06/2025"_s); // leaves today
        person(u"P4"_s, u"CAN"_s, u"MERKEZ"_s, u"belirsiz"_s);
        person(u"P5"_s, u"Cem"_s, u"ŞUBE"_s, {});
    }
    void person(const QString &code, const QString &name, const QString &group, const QString &left) const
    {
        insert(shared.db(), u"personeltanit"_s,
               {{u"kod"_s, code},
                {u"ad"_s, name},
                {u"grup"_s, group},
                {u"gorev"_s, u"ŞOFÖR"_s},
                {u"maas"_s, amount("30000")},
                {u"bakiye"_s, amount("-150.5")},
                {u"sno"_s, left.isEmpty() ? QVariant() : QVariant(left)}});
    }
    static QStringList codes(const StaffRows &found)
    {
        EXPECT_TRUE(found.ok()) << found.error.toStdString();
        QStringList out;
        for (const StaffListRow &r : found.rows)
            out << r.code;
        return out;
    }
    const QDate today {2025, 6, 15};
};

} // namespace

TEST_F(StaffListTest, LeaversAreThoseWhoLeftBeforeToday)
{
    const struct
    {
        const char *sno;
        bool left;
    } cases[] = {{"14/06/2025", true},  {"15/06/2025", false}, {"16/06/2025", false}, {"", false},
                 {"31/02/2025", false}, {"2025-01-02", true},  {"belirsiz", false}};
    for (const auto &c : cases)
        EXPECT_EQ(staffHasLeft(QString::fromUtf8(c.sno), today), c.left) << c.sno;
    EXPECT_FALSE(staffHasLeft(QVariant(), today));
}

TEST_F(StaffListTest, NamesBeginWithTheTextAsTypedInTurkishOrder)
{
    const struct
    {
        const char *what;
        StaffListQuery query;
        QStringList expected;
    } cases[] = {
        {"current staff by name", {}, {u"P4"_s, u"P5"_s, u"P3"_s, u"P1"_s}},
        {"with those who left", {{}, {}, true}, {u"P2"_s, u"P4"_s, u"P5"_s, u"P3"_s, u"P1"_s}},
        {"the letters and their case as typed", {u"C"_s, {}, true}, {u"P2"_s, u"P4"_s, u"P5"_s}},
        {"small letters find no capitals", {u"ca"_s, {}, true}, {}},
        {"a whole name", {u"Can"_s, {}, true}, {u"P2"_s}},
        {"one branch", {{}, u"ŞUBE"_s, true}, {u"P2"_s, u"P5"_s}},
        {"a quote is a letter", {u"C'"_s, {}, true}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(staffListRows(shared.db(), c.query, today)), c.expected) << c.what;

    const StaffRows found = staffListRows(shared.db(), {u"Can"_s, {}, true}, today);
    ASSERT_EQ(found.rows.size(), 1);
    EXPECT_TRUE(found.rows[0].left);
    EXPECT_EQ(found.rows[0].balance, ToMoney(u"-150.5"_s));
}

TEST_F(StaffListTest, PrintsTheCurrentStaffOrEveryoneListed)
{
    const QList<QStringList> listed {
        {u"P1"_s, u"Deniz"_s, u"MERKEZ"_s, u"ŞOFÖR"_s, u"30,000.00"_s, u"-150.50"_s, u"1"_s},
        {u"P2"_s, u"Can"_s, u"ŞUBE"_s, u"ŞOFÖR"_s, u"25,000.00"_s, u"0.00"_s, u"0"_s}};
    QList<QVariantMap> rows = staffListPrintRows(listed, false);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"firma"_s), u"MERKEZ"_s);
    EXPECT_EQ(rows[0].value(u"adres"_s), u"ŞOFÖR"_s);
    EXPECT_EQ(rows[0].value(u"dborc"_s).value<Money>(), Money::fromInt(30000));
    EXPECT_EQ(rows[0].value(u"alacak"_s).value<Money>(), Money::fromInt(30000));
    EXPECT_EQ(rows[0].value(u"bakiye"_s).value<Money>(), ToMoney(u"-150.5"_s));
    EXPECT_EQ(staffListPrintRows(listed, true).size(), 2);
}

TEST_F(StaffListTest, PeriodStatementOfTheListedStaff)
{
    const auto movement = [&](const char *code, const QVariant &day, const char *debit, const char *credit,
                              const char *slip) {
        insert(shared.db(), u"personelhareket"_s,
               {{u"kod"_s, QString::fromLatin1(code)},
                {u"tarih"_s, day},
                {u"borc"_s, amount(debit)},
                {u"alacak"_s, amount(credit)},
                {u"fis"_s, QString::fromLatin1(slip)},
                {u"ack"_s, u"AVANS"_s}});
    };
    movement("P1", at(2024, 12, 31), "100", "0", "F0");
    movement("P1", at(2025, 3, 1), "0", "40", "F1");
    movement("P5", at(2024, 5, 1), "10", "0", "F2"); // nothing in the period
    QString error;
    const QList<QVariantMap> rows = staffMizanRows(shared.db(), {{u"P1"_s, u"Deniz"_s}, {u"P5"_s, u"Cem"_s}},
                                                   QDate(2025, 1, 1), QDate(2025, 6, 15), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"ad"_s), u"Deniz"_s);
    EXPECT_EQ(rows[0].value(u"fis"_s), u"F1"_s);
    EXPECT_EQ(rows[0].value(u"tarih"_s), u"01/03/2025"_s);
    EXPECT_EQ(rows[0].value(u"dborc"_s).value<Money>(), Money::fromInt(100));
    EXPECT_EQ(rows[0].value(u"bakiye"_s).value<Money>(), Money::fromInt(60));
}

TEST(StaffBranches, TheBoxOffersTheOwnBranchOrEveryBranchToTheHeadOffice)
{
    const QStringList branches {u"MERKEZ"_s, u"KONAK"_s, QString(), u"BORNOVA"_s};
    const struct
    {
        const char *firmBranch, *user;
        QStringList expected;
    } cases[] = {
        {"-", "MERKEZ1", {}},
        {"MERKEZ", "ALİ", {u"TÜM LİSTE"_s, u"MERKEZ"_s}},
        {"MERKEZ", "MERKEZ1", {u"TÜM LİSTE"_s, u"MERKEZ"_s, u"KONAK"_s, u"BORNOVA"_s}},
        {"KONAK", "VELİ", {u"KONAK"_s}},
        {"KONAK", "MERKEZ2", {u"KONAK"_s, u"BORNOVA"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(staffBranchChoices(QString::fromUtf8(c.firmBranch), QString::fromUtf8(c.user), branches, 4),
                  c.expected)
            << c.firmBranch << " " << c.user;
}
