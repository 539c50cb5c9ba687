// The leave overview: the leave days by category, who has left, the branches and the export.
#include "staff/leave_overview.h"
#include "staff/staff_leave.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate today(2025, 6, 15);

class LeaveOverviewTest : public ::testing::TestWithParam<bool>
{
protected:
    LeaveOverviewTest()
        : db(GetParam())
    {
        person(u"P1"_s, u"Ayşe"_s, u"MERKEZ"_s, u"15/06/2024"_s, u"-"_s); // a full year
        person(u"P2"_s, u"Can"_s, u"ŞUBE"_s, u"__/__/____"_s, u"14/06/2025"_s); // left yesterday
        person(u"P3"_s, u"Çetin"_s, u"ŞUBE"_s, u"16/06/2024"_s, u"16/06/2025"_s); // leaves tomorrow
        person(u"P4"_s, u"Deniz"_s, u"MERKEZ"_s, u"01/01/2009"_s, u"__/__/____"_s);
        person(u"P5"_s, u"Ebru"_s, u"ÇORUM"_s, u"-"_s, u"-"_s);
        const std::tuple<const char *, QString, int> leaves[] = {
            {"P1", annualLeave, 5},
            {"P1", u"Ücretsiz Mazeret İzni"_s, 2},
            {"P1", u"Ücretli Mazeret İzni"_s, 1},
            {"P1", u"İdari İzin"_s, 1},
            {"P1", u"Diğer İzinler"_s, 3},
            {"P1", u"Raporlu"_s, 4},
            {"P1", annualLeave, 2},
            {"P2", annualLeave, 2},
            {"P4", u"Bilinmeyen"_s, 6}, // no category takes it
        };
        int day = 1;
        for (const auto &[code, type, days] : leaves)
            insertRow(db.shared(), u"personel_izinler"_s,
                      {{u"kod"_s, QString::fromLatin1(code)},
                       {u"tipi"_s, type},
                       {u"baslangic"_s, QDate(2025, 1, day)},
                       {u"bitis"_s, QDate(2025, 1, day + days - 1)},
                       {u"gun"_s, days}});
    }
    void person(const QString &code, const QString &name, const QString &branch, const QString &hired,
                const QString &left) const
    {
        insertRow(
            db.shared(), u"personeltanit"_s,
            {{u"kod"_s, code}, {u"ad"_s, name}, {u"grup"_s, branch}, {u"istar"_s, hired}, {u"sno"_s, left}});
    }
    QList<QStringList> listed(const QString &branch, bool leavers) const
    {
        const LeaveOverviewList found = LeaveOverview(db.shared(), branch, leavers, today);
        EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
        QList<QStringList> out;
        for (const LeaveOverviewRow &r : found.rows)
            out << (QStringList {r.code} + r.texts());
        return out;
    }
    static QStringList codes(const QList<QStringList> &rows)
    {
        QStringList out;
        for (const QStringList &r : rows)
            out << r.first();
        return out;
    }

    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, LeaveOverviewTest, ::testing::Bool(), homeName);

TEST_P(LeaveOverviewTest, EachCategorySumsItsTypesAndTheEntitlementComesFromTheHiringDate)
{
    const QList<QStringList> rows = listed(allStaffBranches, true);
    ASSERT_EQ(codes(rows), (QStringList {u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s, u"P5"_s}));
    const QStringList heads {u"name"_s,    u"hired"_s, u"entitled"_s, u"annual"_s, u"remaining"_s,
                             u"excused"_s, u"admin"_s, u"other"_s,    u"sick"_s,   u"total"_s};
    const QList<QStringList> expected {
        {u"Ayşe"_s, u"15/06/2024"_s, u"14"_s, u"7"_s, u"7"_s, u"3"_s, u"1"_s, u"3"_s, u"4"_s, u"18"_s},
        // No hiring date: nothing earned, the annual leave taken is owed.
        {u"Can"_s, u"__/__/____"_s, u"0"_s, u"2"_s, u"-2"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s},
        {u"Çetin"_s, u"16/06/2024"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
        {u"Deniz"_s, u"01/01/2009"_s, u"290"_s, u"0"_s, u"290"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
    };
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < heads.size(); ++c)
            EXPECT_EQ(rows[r].value(c + 1), expected[r][c])
                << rows[r].first().toStdString() << " " << heads[c].toStdString();
}

TEST_P(LeaveOverviewTest, LeaversOnlyWhenAskedAndABranchListsItsOwnCards)
{
    const struct
    {
        const char *what;
        QString branch;
        bool leavers;
        QStringList codes;
    } cases[] = {
        {"current staff", allStaffBranches, false, {u"P1"_s, u"P3"_s, u"P4"_s, u"P5"_s}},
        {"a branch", u"ŞUBE"_s, false, {u"P3"_s}},
        {"a branch with its leavers", u"ŞUBE"_s, true, {u"P2"_s, u"P3"_s}},
        {"the head office", u"MERKEZ"_s, true, {u"P1"_s, u"P4"_s}},
        {"a branch nobody has", u"YOK"_s, true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(listed(c.branch, c.leavers)), c.codes) << c.what;

    QString error;
    EXPECT_EQ(leaveOverviewBranches(db.shared(), &error),
              (QStringList {allStaffBranches, u"ÇORUM"_s, u"MERKEZ"_s, u"ŞUBE"_s}));
    EXPECT_TRUE(error.isEmpty());
}

TEST(LeaveOverviewSheet, TheRowsGoAsListedUnderTheHeadings)
{
    BlankSheet sheet;
    fillLeaveOverviewSheet(sheet.book,
                           {{u"Ayşe"_s, u"15/06/2024"_s, u"14"_s, u"7"_s, u"7"_s, u"3"_s, u"1"_s, u"3"_s,
                             u"4"_s, u"18"_s, u"P1"_s}},
                           today);
    sheet.expectCells({
        {1, 2, u"PERSONEL İZİN RAPORU"_s},
        {2, 3, u"Tarih :15/06/2025"_s},
        {3, 1, u"Personel İsmi"_s},
        {3, 3, u"Hakedilen Y.İ."_s},
        {3, 10, u"Toplam Kul.İzin"_s},
        {4, 1, u"Ayşe"_s},
        {4, 5, u"7"_s},
        {4, 10, u"18"_s},
        {4, 11, QString()},
    });
}

} // namespace
