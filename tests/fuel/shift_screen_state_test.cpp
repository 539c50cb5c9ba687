// The shift details screen's commands over its state: opening, a new entry, the choice of a
// shift, a correction, the save's guard and leaving, with what they ask and refuse.
#include "fuel/shift/shift_screen_state.h"
#include "shift_details_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);
const QString noShift = u"Vardiyayı Sayaçlardan Açmalısınız."_s;
const QString dateQuestion = u"TARİH KONTROLÜ YAPTINIZ MI?"_s;
const QString openQuestion = u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s;
const QString closedShift = u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s;
const QString leaveQuestion = u"Kayıt Yapmadan Çıkacaksınız!!! Devam Etmek İstiyor Musunuz?"_s;

class ShiftScreenTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        m_services->now = [] { return QDateTime(day, QTime(9, 0)); };
        addDefinition(u"SABAH"_s, 1);
        addDefinition(u"AKŞAM"_s, 2);
        session().amountDecimals = 2;
    }
    ShiftScreenContext context() { return {session(), shiftChoices(firm()), work}; }
    ShiftScreen opened()
    {
        ShiftScreen s;
        OpenShiftScreen(context(), s);
        return s;
    }
    // The open shift "SABAH" of `day` with a sale and an income/expense row.
    qint64 openWithRows()
    {
        const qint64 number = openNow(u"SABAH"_s, day);
        addDetail(number, 1, u"VERESİYE SATIŞLAR"_s, {{u"mkod"_s, u"C1"_s}});
        addDetail(number, 2, u"GELİR-GİDER"_s, {{u"mkod"_s, u"G1"_s}});
        return number;
    }
    // With no shift open, a shift named in view mode and then "yeni": the list to choose from.
    ShiftScreen newEntryFromTheList()
    {
        ShiftScreen s = opened();
        ChooseShiftByName(context(), s, u"AKŞAM"_s);
        RunShiftCommand(context(), s, u"yeni"_s);
        EXPECT_TRUE(s.state.newEntryMode);
        EXPECT_TRUE(s.listShown);
        EXPECT_EQ(s.header.name, QString());
        return s;
    }

    ServicesScope m_services;
    DialogsScope dialogs;
    RecordedWork work;
};

TEST_F(ShiftScreenTest, WithNoShiftOpenTheHeaderIsEmptyAndYeniRefuses)
{
    ShiftScreen s = opened();
    EXPECT_EQ(s.header.name, QString());
    EXPECT_EQ(s.header.date, day);
    EXPECT_EQ(s.state.currentKind, ShiftDetailKind::CreditSale);
    EXPECT_TRUE(s.rows.isEmpty());
    RunShiftCommand(context(), s, u"yeni"_s);
    EXPECT_EQ(dialogs->texts(), QStringList {noShift});
    EXPECT_FALSE(s.state.newEntryMode);
    // An unknown typed name does nothing.
    ChooseShiftByName(context(), s, u"YOK"_s);
    EXPECT_EQ(s.header.name, QString());
    EXPECT_EQ(s.focus, ShiftFocus::Unchanged);
}

TEST_F(ShiftScreenTest, TheOpenShiftShowsAllItsRowsAndANewEntryStartsOnIt)
{
    openWithRows();
    ShiftScreen s = opened();
    EXPECT_EQ(s.header.name, u"SABAH"_s);
    EXPECT_EQ(s.header.supervisorCode, u"S1"_s);
    EXPECT_EQ(s.header.supervisorName, u"SORUMLU"_s);
    EXPECT_EQ(s.state.currentKind, ShiftDetailKind::All);
    EXPECT_EQ(s.rows.size(), 2);
    EXPECT_TRUE(s.state.rowsLoaded);

    // Enter in the kind combo: not under "HEPSİ", not with rows present.
    StartFirstEntryRow(s);
    EXPECT_EQ(s.rows.size(), 2);
    RunShiftCommand(context(), s, u"duzelt"_s);
    EXPECT_FALSE(s.state.editMode);

    RunShiftCommand(context(), s, u"yeni"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_TRUE(s.state.newEntryMode);
    EXPECT_EQ(s.banner, ShiftBanner::NewEntry);
    EXPECT_EQ(s.state.currentKind, ShiftDetailKind::CreditSale);
    EXPECT_TRUE(s.rows.isEmpty());
    EXPECT_EQ(s.focus, ShiftFocus::KindCombo);
    StartFirstEntryRow(s);
    StartFirstEntryRow(s);
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0][0], u"2"_s); // the last voucher + 1
    EXPECT_EQ(s.focus, ShiftFocus::Grid);

    // Another kind lays the grid out afresh: the typed row goes and nothing is reloaded.
    s.rows[0][1] = u"C1"_s;
    ChooseShiftKind(context(), s, ShiftDetailKind::Collection);
    EXPECT_TRUE(s.rows.isEmpty());
    StartFirstEntryRow(s);

    // Leaving with typed rows asks, No by default.
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(CloseShiftScreen(s));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, leaveQuestion);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_FALSE(s.closing);

    RunShiftCommand(context(), s, u"kayit"_s);
    EXPECT_EQ(work.calls, (QStringList {u"totals"_s, u"save"_s}));

    dialogs->answers = {Answer::Yes};
    RunShiftCommand(context(), s, u"cik"_s);
    EXPECT_TRUE(s.closing);
    EXPECT_EQ(s.focus, ShiftFocus::Tree);
}

TEST_F(ShiftScreenTest, AFutureDateAsksFirstAndNoChangesNothing)
{
    m_services->now = [] { return QDateTime(day.addDays(-1), QTime(9, 0)); };
    openWithRows();
    ShiftScreen s = opened();
    dialogs->answers = {Answer::No};
    RunShiftCommand(context(), s, u"yeni"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_FALSE(s.state.newEntryMode);
    EXPECT_EQ(s.banner, ShiftBanner::Hidden);
    EXPECT_EQ(s.state.currentKind, ShiftDetailKind::All);
    EXPECT_EQ(s.rows.size(), 2);
    // Leaving without an entry does not ask.
    EXPECT_TRUE(CloseShiftScreen(s));
    EXPECT_EQ(dialogs->entries.size(), 1);
}

TEST_F(ShiftScreenTest, ACorrectionTakesTheStoredRowUnlessTheShiftIsClosed)
{
    openWithRows();
    ShiftScreen s = opened();
    ChooseShiftKind(context(), s, ShiftDetailKind::IncomeExpense);
    ASSERT_EQ(s.rows.size(), 1);

    addShiftSummary(u"SABAH"_s, day, 2);
    RunShiftCommand(context(), s, u"duzelt"_s);
    EXPECT_FALSE(s.state.editMode);
    ASSERT_TRUE(firm().exec(u"DELETE FROM ozet"_s).ok);
    // A bus trip's takings share the table: they do not close the shift.
    addShiftSummary(u"SABAH"_s, day, 3, 1);

    RunShiftCommand(context(), s, u"duzelt"_s);
    EXPECT_TRUE(s.state.editMode);
    EXPECT_EQ(s.banner, ShiftBanner::Correction);
    EXPECT_EQ(s.state.editedRowKno, 2);
    EXPECT_EQ(s.state.editedRowKind, u"GELİR-GİDER"_s);
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0][1], u"G1"_s);
    EXPECT_EQ(s.rows[0][4], u"20.00"_s);
    EXPECT_EQ(work.calls, QStringList {u"fill G1"_s});
    EXPECT_EQ(s.focus, ShiftFocus::Grid);
    // A date change during the correction does not reload.
    ChangeShiftDate(context(), s, day.addDays(-1));
    EXPECT_EQ(s.rows[0][22], u"2"_s);
}

TEST_F(ShiftScreenTest, AClosedShiftChosenAtANewEntryNeedsTheRight)
{
    addShiftSummary(u"SABAH"_s, day, 7);
    for (const int right : {1, 0}) {
        SCOPED_TRACE(right);
        session().rightShiftClose = right;
        dialogs->entries.clear();
        ShiftScreen s = newEntryFromTheList();
        ChooseShiftFromList(context(), s, 0);
        if (right) {
            EXPECT_TRUE(dialogs->entries.isEmpty());
            EXPECT_EQ(s.state.selectedShiftNo, 7);
            EXPECT_EQ(s.header.name, u"SABAH"_s);
            EXPECT_EQ(s.focus, ShiftFocus::KindCombo);
            EXPECT_FALSE(s.listShown);
            // Its rows go to the save, and the screen stays on them.
            StartFirstEntryRow(s);
            RunShiftCommand(context(), s, u"kayit"_s);
            EXPECT_EQ(work.calls, (QStringList {u"totals"_s, u"save"_s}));
        } else {
            EXPECT_EQ(dialogs->texts(), QStringList {closedShift});
            EXPECT_EQ(s.state.selectedShiftNo, 0);
            EXPECT_EQ(s.header.name, QString());
            EXPECT_EQ(s.header.supervisorCode, QString());
            work.calls.clear();
            RunShiftCommand(context(), s, u"kayit"_s);
            EXPECT_TRUE(work.calls.isEmpty());
        }
        EXPECT_FALSE(s.state.pendingShiftOpen);
    }
}

TEST_F(ShiftScreenTest, APendingShiftChosenByListOrNameReachesTheSave)
{
    // From the list: both questions, No by default.
    ShiftScreen s = newEntryFromTheList();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    ChooseShiftFromList(context(), s, 1);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, dateQuestion);
    EXPECT_EQ(dialogs->entries[1].text, openQuestion);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
    EXPECT_TRUE(s.state.pendingShiftOpen);
    EXPECT_EQ(s.header.supervisorCode, u"S2"_s);
    StartFirstEntryRow(s);
    RunShiftCommand(context(), s, u"kayit"_s);
    EXPECT_EQ(work.calls, (QStringList {u"totals"_s, u"save"_s}));

    // By name: the opening question only.
    work.calls.clear();
    dialogs->entries.clear();
    s = newEntryFromTheList();
    dialogs->answers = {Answer::Yes};
    ChooseShiftByName(context(), s, u"AKŞAM"_s);
    EXPECT_EQ(dialogs->texts(), QStringList {openQuestion});
    EXPECT_TRUE(s.state.pendingShiftOpen);
    // Another date is not the shift that was chosen.
    ChangeShiftDate(context(), s, day.addDays(1));
    RunShiftCommand(context(), s, u"kayit"_s);
    EXPECT_TRUE(work.calls.isEmpty());
    ChangeShiftDate(context(), s, day);
    RunShiftCommand(context(), s, u"kayit"_s);
    EXPECT_EQ(work.calls, (QStringList {u"totals"_s, u"save"_s}));
}

TEST_F(ShiftScreenTest, DecliningThePendingShiftClearsTheEntry)
{
    ShiftScreen s = newEntryFromTheList();
    dialogs->answers = {Answer::No};
    ChooseShiftFromList(context(), s, 1);
    EXPECT_FALSE(s.listShown);
    EXPECT_EQ(s.banner, ShiftBanner::Hidden);
    EXPECT_TRUE(s.state.newEntryMode);
    EXPECT_EQ(s.header.name, QString());
    EXPECT_EQ(s.focus, ShiftFocus::ShiftName);

    s = newEntryFromTheList();
    dialogs->answers = {Answer::Yes, Answer::No};
    ChooseShiftFromList(context(), s, 1);
    EXPECT_FALSE(s.state.pendingShiftOpen);
    EXPECT_EQ(s.header.name, QString());
    RunShiftCommand(context(), s, u"kayit"_s);
    EXPECT_TRUE(work.calls.isEmpty());
}

TEST_F(ShiftScreenTest, EveryWriteInTheClosedPeriodIsRefused)
{
    session().closedPeriodDate = day;
    openWithRows();
    ShiftScreen s = opened();
    RunShiftCommand(context(), s, u"yeni"_s);
    EXPECT_FALSE(s.state.newEntryMode);
    ChooseShiftKind(context(), s, ShiftDetailKind::CreditSale);
    RunShiftCommand(context(), s, u"duzelt"_s);
    EXPECT_FALSE(s.state.editMode);
    RunShiftCommand(context(), s, u"sil"_s);
    RunShiftCommand(context(), s, u"kayit"_s);
    EXPECT_EQ(dialogs->texts(), QStringList(4, closedPeriodMessage()));
    EXPECT_TRUE(work.calls.isEmpty());

    // The day after the closed period is open again.
    session().closedPeriodDate = day.addDays(-1);
    RunShiftCommand(context(), s, u"duzelt"_s);
    EXPECT_TRUE(s.state.editMode);
}

} // namespace
