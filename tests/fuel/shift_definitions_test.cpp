// Shifts and their staff: the name typed, the number drawn from the station's counters, and
// the staff cards assigned and released with the shift row in one unit.
#include "fuel/shift_definitions.h"
#include "station_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ShiftDefinitionsTest : public StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // code, branch, shift
        const char16_t *staff[][3] = {{u"S", u"ŞUBE1", u"-"},
                                      {u"P1", u"ŞUBE1", u"-"},
                                      {u"P2", u"ŞUBE1", u"-"},
                                      {u"P3", u"ŞUBE2", u"-"},
                                      {u"Q", u"ŞUBE2", u"B"}};
        for (const auto &[code, branch, shift] : staff)
            ASSERT_TRUE(shared()
                            .insertRow(u"personeltanit"_s,
                                       {{u"kod"_s, QString::fromUtf16(code)},
                                        {u"ad"_s, u"AD "_s + QString::fromUtf16(code)},
                                        {u"grup"_s, QString::fromUtf16(branch)},
                                        {u"sehir"_s, QString::fromUtf16(shift)}})
                            .ok);
    }
    QString shiftOf(const char16_t *code)
    {
        return text(shared(), u"SELECT sehir FROM personeltanit WHERE kod = ?"_s, {QString::fromUtf16(code)});
    }
    QStringList allRows() { return firmRows() + dumpTables(shared(), {}, {u"personeltanit"_s}); }
    static ShiftDefinition shift(const QString &name, QList<ShiftStaff> staff)
    {
        return {name, u"S"_s, u"AD S"_s, std::move(staff)};
    }
};

TEST(ShiftNameTest, AHyphenIsEnteredAsAnUnderscoreAndTheNameFitsAStaffCard)
{
    EXPECT_EQ(enteredShiftName(u"-"_s), u"_"_s);
    EXPECT_EQ(enteredShiftName(u" GECE-1 "_s), u"GECE_1"_s);
    EXPECT_EQ(enteredShiftName(QString(30, u'A')), QString(shiftNameLength, u'A'));
}

TEST_F(ShiftDefinitionsTest, ANewShiftTakesItsSupervisorAndStaffAndTheNextNumber)
{
    DialogsScope dialogs;
    const qint64 before = counter(u"vkno"_s);
    const CardResult saved = SaveShiftDefinition(
        session(),
        shift(u"GECE-1"_s,
              {{u"P1"_s, u"AD P1"_s}, {u"P2"_s, u"AD P2"_s}, {u"P3"_s, u""_s}, {u"Q"_s, u"AD Q"_s}}),
        CardMode::New);
    ASSERT_EQ(saved.outcome, CardOutcome::Saved) << saved.error.toStdString();
    EXPECT_EQ(saved.number, before + 1);
    EXPECT_EQ(counter(u"vkno"_s), before + 1);
    EXPECT_EQ(text(firm(),
                   u"SELECT pkod || '|' || pad || '|' || kod || '|' || saat FROM vardiye WHERE ad = ?"_s,
                   {u"GECE_1"_s}),
              u"S|AD S|0|0"_s);
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT kno FROM vardiye"_s).value).wholePart(), before + 1);
    // A member of shift B moves to the new one; a row without a name assigns nobody.
    for (const char16_t *code : {u"S", u"P1", u"P2", u"Q"})
        EXPECT_EQ(shiftOf(code), u"GECE_1"_s) << QString::fromUtf16(code).toStdString();
    EXPECT_EQ(shiftOf(u"P3"), u"-"_s);
    const ShiftCard loaded = loadShift(firm(), shared(), u"GECE_1"_s);
    EXPECT_EQ(loaded.number, before + 1);
    EXPECT_EQ(loaded.shift.supervisorName, u"AD S"_s);
    QStringList members;
    for (const ShiftMember &m : loaded.members)
        members << m.code;
    EXPECT_EQ(members, (QStringList {u"S"_s, u"P1"_s, u"P2"_s, u"Q"_s}));
    EXPECT_EQ(shiftNames(firm()), QStringList {u"GECE_1"_s});

    // The name is in use now: nothing is written and no number drawn.
    const QStringList rows = allRows();
    EXPECT_EQ(SaveShiftDefinition(session(), shift(u"GECE_1"_s, {}), CardMode::New).outcome,
              CardOutcome::Exists);
    EXPECT_EQ(allRows(), rows);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(ShiftDefinitionsTest, AnEditReleasesTheDroppedStaffOfTheFirmsBranchOnly)
{
    struct Case
    {
        const char16_t *branch;
        const char16_t *p3; // a member of another branch left out of the grid
    };
    for (const Case &c : {Case {u"-", u"-"}, Case {u"ŞUBE1", u"A"}}) {
        SCOPED_TRACE(QString::fromUtf16(c.branch).toStdString());
        shared().exec(u"UPDATE personeltanit SET sehir = ?"_s, {u"-"_s});
        firm().exec(u"DELETE FROM vardiye"_s);
        session().firmBranch = QString::fromUtf16(c.branch);
        const QList<ShiftStaff> all {{u"P1"_s, u"AD P1"_s}, {u"P2"_s, u"AD P2"_s}, {u"P3"_s, u"AD P3"_s}};
        const CardResult created = SaveShiftDefinition(session(), shift(u"A"_s, all), CardMode::New);
        ASSERT_EQ(created.outcome, CardOutcome::Saved);
        const qint64 drawn = counter(u"vkno"_s);

        const CardResult edited
            = SaveShiftDefinition(session(), shift(u"A"_s, {all[0], {u"Q"_s, u"AD Q"_s}}), CardMode::Edit);
        ASSERT_EQ(edited.outcome, CardOutcome::Saved) << edited.error.toStdString();
        EXPECT_EQ(edited.number, created.number);
        EXPECT_EQ(counter(u"vkno"_s), drawn);
        EXPECT_EQ(shiftOf(u"P1"), u"A"_s);
        EXPECT_EQ(shiftOf(u"P2"), u"-"_s);
        EXPECT_EQ(shiftOf(u"P3"), QString::fromUtf16(c.p3));
        EXPECT_EQ(shiftOf(u"Q"), u"A"_s); // reassigned whatever its branch
        EXPECT_EQ(shiftOf(u"S"), u"A"_s);
    }
}

TEST_F(ShiftDefinitionsTest, ADeleteAsksAndReleasesEveryBranch)
{
    session().firmBranch = u"ŞUBE1"_s;
    ASSERT_EQ(SaveShiftDefinition(session(), shift(u"A"_s, {{u"P3"_s, u"AD P3"_s}}), CardMode::New).outcome,
              CardOutcome::Saved);
    const QStringList rows = allRows();
    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::No};
        EXPECT_EQ(DeleteShiftDefinition(session(), u"A"_s).outcome, CardOutcome::Nothing);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN VARDİYE KAYDI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
        EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
        EXPECT_EQ(allRows(), rows);
    }
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(DeleteShiftDefinition(session(), u"A"_s).outcome, CardOutcome::Saved);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM vardiye"_s).toInt(), 0);
    EXPECT_EQ(shared().scalar(u"SELECT count(*) FROM personeltanit WHERE sehir = ?"_s, {u"A"_s}).toInt(), 0);
}

TEST_F(ShiftDefinitionsTest, ALockedFirmOrARefusedStaffWriteChangesNothing)
{
    const QStringList rows = allRows();
    const ShiftDefinition a = shift(u"A"_s, {{u"P1"_s, u"AD P1"_s}});
    session().firmLocked = 1;
    EXPECT_EQ(SaveShiftDefinition(session(), a, CardMode::New).outcome, CardOutcome::Nothing);
    EXPECT_EQ(allRows(), rows);

    session().firmLocked = 0;
    ASSERT_TRUE(refuseCommitsWriting(shared(), u"personeltanit"_s));
    DialogsScope dialogs;
    ExpectedSqlFailures refused;
    EXPECT_EQ(SaveShiftDefinition(session(), a, CardMode::New).outcome, CardOutcome::Failed);
    EXPECT_EQ(allRows(), rows); // neither the shift nor its number stayed
}

} // namespace
