// Staff leave: the entitlement by years of service, the days a leave counts, the save that refuses
// any leave sharing a day with another, its totals, the delete and the two workbooks.
#include "staff/staff_leave.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate today(2025, 6, 15); // a Sunday

TEST(LeaveEntitlement, GrowsWithTheWholeYearsServed)
{
    const struct
    {
        const char *what;
        QDate hired;
        int days;
    } cases[] = {
        {"364 days", today.addDays(-364), 0},
        {"365 days: a full year", today.addDays(-365), 14},
        {"11 months", QDate(2024, 7, 15), 0},
        {"5 years and 6 months", QDate(2019, 12, 15), 70},
        {"5 years and 11 months", QDate(2019, 7, 15), 70},
        {"6 years", QDate(2019, 6, 15), 90},
        {"6 years and one day", QDate(2019, 6, 14), 90},
        {"10 years", QDate(2015, 6, 15), 170},
        {"16 years", QDate(2009, 6, 15), 290},
        {"20 years", QDate(2005, 6, 1), 370},
        {"hired tomorrow", today.addDays(1), 0},
        {"no hiring date", QDate(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(annualLeaveEntitlement(c.hired, today), c.days) << c.what;
}

TEST(LeaveDays, EveryDayButSundayCounts)
{
    const struct
    {
        QDate start, end;
        std::optional<int> days;
    } cases[] = {
        {QDate(2025, 6, 13), QDate(2025, 6, 16), 3}, // Friday to Monday
        {QDate(2025, 6, 14), QDate(2025, 6, 14), 1}, // a Saturday
        {QDate(2025, 6, 15), QDate(2025, 6, 15), 0}, // a Sunday alone
        {QDate(2025, 6, 9), QDate(2025, 6, 15), 6}, // Monday to Sunday
        {QDate(2025, 6, 14), QDate(2025, 6, 21), 7}, // Saturday to Saturday
        {QDate(2025, 6, 2), QDate(2025, 6, 29), 24}, // four weeks
        {QDate(2025, 6, 16), QDate(2025, 6, 13), std::nullopt}, // the end before the start
        {QDate(), QDate(2025, 6, 13), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountLeaveDays(c.start, c.end), c.days) << c.start.toString().toStdString();
}

TEST(LeaveTotals, AnnualLeaveAgainstTheEntitlementTheRestExcused)
{
    const QList<Leave> leaves {{1, u"0007"_s, annualLeave, {}, {}, 5},
                               {2, u"0007"_s, u"Ücretsiz Mazeret İzni"_s, {}, {}, 2},
                               {3, u"0007"_s, annualLeave, {}, {}, 4},
                               {4, u"0007"_s, u"Raporlu"_s, {}, {}, 3}};
    const LeaveTotals t = leaveTotals(leaves, 14);
    EXPECT_EQ(t.annualUsed, 9);
    EXPECT_EQ(t.excused, 5);
    EXPECT_EQ(t.remaining(), 5);
    // Without a hiring date nothing is earned: what was taken is owed.
    EXPECT_EQ(leaveTotals(leaves, 0).remaining(), -9);
}

class StaffLeaveTest : public ::testing::TestWithParam<bool>
{
protected:
    StaffLeaveTest()
        : db(GetParam())
    {
        db.card(u"0007"_s, u"AYŞE YILMAZ"_s, u"ŞUBE1"_s);
        db.card(u"0008"_s, u"CAN DEMİR"_s, u"ŞUBE1"_s);
    }
    Leave leave(const QDate &start, const QDate &end, int days = 3, qint64 id = 0) const
    {
        return Leave {id, u"0007"_s, annualLeave, start, end, days, u"MÜDÜR"_s, u"Tatil"_s};
    }
    // The leave of 10 to 14 June, stored as `end` says, alone in the table; its id.
    qint64 onlyTheOldLeave(const QVariant &end = QDate(2025, 6, 14)) const
    {
        EXPECT_TRUE(db.shared().exec(u"DELETE FROM personel_izinler"_s).ok);
        insertRow(db.shared(), u"personel_izinler"_s,
                  {{u"kod"_s, u"0007"_s},
                   {u"tipi"_s, annualLeave},
                   {u"baslangic"_s, QDate(2025, 6, 10)},
                   {u"bitis"_s, end},
                   {u"gun"_s, 5}});
        return db.shared().scalar(u"SELECT MAX(id) FROM personel_izinler"_s).value.toLongLong();
    }
    int rows() const { return db.shared().scalar(u"SELECT COUNT(*) FROM personel_izinler"_s).toInt(); }

    DialogsScope dialogs;
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, StaffLeaveTest, ::testing::Bool(), homeName);

TEST_P(StaffLeaveTest, ALeaveSharingADayWithAnotherIsRefused)
{
    const QString refusal = u"Bu Tarihler Arası Personel İzin Kaydı Vardır!"_s;
    const struct
    {
        const char *what;
        QDate start, end;
        bool accepted;
        QVariant oldEnd = QDate(2025, 6, 14);
        bool itself = false;
        QString staff = u"0007"_s;
    } cases[] = {
        {"start inside", QDate(2025, 6, 12), QDate(2025, 6, 20), false},
        {"end on the old start", QDate(2025, 6, 5), QDate(2025, 6, 10), false},
        {"enclosing", QDate(2025, 6, 1), QDate(2025, 6, 30), false},
        {"enclosed", QDate(2025, 6, 11), QDate(2025, 6, 12), false},
        {"the day after", QDate(2025, 6, 15), QDate(2025, 6, 18), true},
        {"the days before", QDate(2025, 6, 2), QDate(2025, 6, 9), true},
        {"an old end kept with its time", QDate(2025, 6, 14), QDate(2025, 6, 16), false,
         QDateTime(QDate(2025, 6, 14), QTime(17, 0))},
        {"a correction of itself", QDate(2025, 6, 9), QDate(2025, 6, 16), true, QDate(2025, 6, 14), true},
        {"another staff member", QDate(2025, 6, 10), QDate(2025, 6, 14), true, QDate(2025, 6, 14), false,
         u"0008"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->entries.clear();
        const qint64 old = onlyTheOldLeave(c.oldEnd);
        Leave l = leave(c.start, c.end, 4, c.itself ? old : 0);
        l.staffCode = c.staff;
        const SavedLeave saved = SaveLeave(db.shared(), u"F01"_s, l);
        EXPECT_EQ(saved.outcome.done(), c.accepted);
        EXPECT_EQ(rows(), c.accepted && !c.itself ? 2 : 1);
        if (c.accepted)
            continue;
        EXPECT_EQ(saved.outcome.message, refusal);
        EXPECT_EQ(saved.outcome.title, u"Uyarı"_s);
        EXPECT_EQ(saved.outcome.icon, Icon::Critical);
    }
}

TEST_P(StaffLeaveTest, ALeaveIsStoredCleanAndACorrectionRewritesItsOwnRow)
{
    Leave l = leave(QDate(2025, 6, 13), QDate(2025, 6, 16));
    l.description = u"  Bayram'a ek 'izin' "_s;
    ASSERT_TRUE(SaveLeave(db.shared(), u"F01"_s, l).outcome.done());
    const NamedRow stored = db.shared().selectRow(u"personel_izinler"_s, {{u"kod"_s, u"0007"_s}});
    expectRow(stored.values,
              {{u"firma"_s, u"F01"_s},
               {u"tipi"_s, annualLeave},
               {u"mevzuat"_s, u"-"_s},
               {u"baslangic"_s, QDate(2025, 6, 13)},
               {u"bitis"_s, QDate(2025, 6, 16)},
               {u"gun"_s, 3},
               {u"izin_veren"_s, u"MÜDÜR"_s},
               {u"aciklama"_s, u"Bayrama ek izin"_s}});

    const qint64 id = stored.value(u"id"_s).toLongLong();
    Leave corrected = leave(QDate(2025, 6, 13), QDate(2025, 6, 14), 2, id);
    corrected.type = u"Raporlu"_s;
    ASSERT_TRUE(SaveLeave(db.shared(), u"F01"_s, corrected).outcome.done());
    EXPECT_EQ(rows(), 1);
    const StaffLeaves read = readStaffLeaves(db.shared(), u"0007"_s);
    ASSERT_EQ(read.leaves.size(), 1);
    EXPECT_EQ(read.leaves[0].type, u"Raporlu"_s);
    EXPECT_EQ(read.leaves[0].days, 2);
    EXPECT_EQ(read.leaves[0].end, QDate(2025, 6, 14));

    // Another staff member's form never rewrites this leave.
    corrected.staffCode = u"0008"_s;
    corrected.days = 9;
    const QStringList before = db.snapshot();
    EXPECT_FALSE(SaveLeave(db.shared(), u"F01"_s, corrected).outcome.done());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(StaffLeaveTest, BadDatesAndNoDaysWriteNothing)
{
    const QStringList before = db.snapshot();
    const struct
    {
        const char *what;
        Leave leave;
        StaffOutcome::Kind kind;
        LeaveBox focus;
    } cases[] = {
        {"no days", leave(QDate(2025, 6, 15), QDate(2025, 6, 15), 0), StaffOutcome::Kind::Ignored,
         LeaveBox::None},
        {"no start", leave(QDate(), QDate(2025, 6, 16)), StaffOutcome::Kind::Refused, LeaveBox::Start},
        {"no end", leave(QDate(2025, 6, 16), QDate()), StaffOutcome::Kind::Refused, LeaveBox::End},
        {"the end before the start", leave(QDate(2025, 6, 16), QDate(2025, 6, 13)),
         StaffOutcome::Kind::Refused, LeaveBox::End},
    };
    for (const auto &c : cases) {
        const SavedLeave saved = SaveLeave(db.shared(), u"F01"_s, c.leave);
        EXPECT_EQ(saved.outcome.kind, c.kind) << c.what;
        EXPECT_EQ(saved.focus, c.focus) << c.what;
        EXPECT_EQ(saved.outcome.message.isEmpty(), c.kind == StaffOutcome::Kind::Ignored) << c.what;
    }
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(StaffLeaveTest, TheDeleteAsksWithNoByDefault)
{
    const qint64 id = onlyTheOldLeave();
    // Another staff member's leave is not found: nothing is asked.
    EXPECT_EQ(DeleteLeave(db.shared(), u"0008"_s, id).kind, StaffOutcome::Kind::Ignored);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(DeleteLeave(db.shared(), u"0007"_s, id).done());
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Seçilen İzin Silinecektir. Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(DeleteLeave(db.shared(), u"0007"_s, id).done());
    EXPECT_EQ(rows(), 0);
}

TEST(LeaveWorkbooks, TheListAndTheFormTakeTheLeaveAsListed)
{
    BlankSheet sheet;
    StaffHeader staff;
    staff.name = u"AYŞE YILMAZ"_s;
    staff.branch = u"ŞUBE1"_s;
    staff.duty = u"ŞOFÖR"_s;
    const QList<Leave> leaves {
        {1, u"0007"_s, annualLeave, QDate(2025, 3, 3), QDate(2025, 3, 7), 5, u"MÜDÜR"_s, u"Yaz"_s},
        {2, u"0007"_s, u"Raporlu"_s, QDate(2025, 4, 1), QDate(2025, 4, 2), 2, u"-"_s, u"Grip"_s}};
    fillLeaveListSheet(sheet.book, staff, leaves, today);
    fillLeaveFormSheet(sheet.book, staff, leaves[1]);
    sheet.expectCells({
        {1, 2, u"PERSONEL İZİN LİSTESİ"_s},
        {2, 3, u"Tarih :15/06/2025"_s},
        {3, 1, u"Personel İsmi :AYŞE YILMAZ"_s},
        {3, 3, u"Şube/Görev :ŞUBE1 / ŞOFÖR"_s},
        {4, 4, u"Gün"_s},
        {5, 1, annualLeave},
        {5, 2, u"03/03/2025"_s},
        {5, 4, u"5"_s},
        {6, 6, u"Grip"_s},
        // The form's six cells.
        {7, 1, u"Personel İsmi :AYŞE YILMAZ"_s},
        {9, 1, u"Görevi :ŞOFÖR"_s},
        {12, 2, u"01/04/2025"_s},
        {12, 7, u"02/04/2025"_s},
        {16, 2, u"Grip"_s},
        {25, 6, u"-"_s},
    });
}

} // namespace
