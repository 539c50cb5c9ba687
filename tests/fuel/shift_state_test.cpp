// Opening a shift: the date proposed, the refusals in their order, the questions, and the
// number drawn from the shared counters with both headers in one unit.
#include "fuel/shift_state.h"
#include "shift_fixture.h"

#include <thread>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QString dateQuestion = u"TARİH KONTROLÜ YAPTINIZ MI?"_s;
const QString openQuestion = u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s;
const QDate day(2025, 3, 5);

TEST_F(ShiftTest, TheSeedRowOpensShiftTwoWithBothHeaders)
{
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    const OpenResult r = OpenShift(session(), shift(u"SABAH"_s, day), false);
    ASSERT_EQ(r.outcome, OpenOutcome::Opened);
    EXPECT_EQ(r.number, 2);
    // A typed name is asked only to confirm, No by default.
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, openQuestion);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);

    const ShiftState s = readShiftState(firm());
    EXPECT_TRUE(s.open);
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.name, u"SABAH"_s);
    EXPECT_EQ(s.supervisorCode, u"S1"_s);
    EXPECT_EQ(s.supervisorName, u"SORUMLU"_s);
    EXPECT_EQ(s.date, day);
    EXPECT_EQ(counter(u"satakno"_s), 2);
    EXPECT_EQ(ToMoney(shared().scalar(u"SELECT satakno FROM pkno"_s).value).wholePart(), 2);
    EXPECT_EQ(text(firm(),
                   u"SELECT vardiye || '|' || sorumlu || '|' || belge || '|' || durum FROM totana "
                   "WHERE evr = 2 AND tutar = 0"_s),
              u"SABAH|SORUMLU|0|A"_s);
    EXPECT_EQ(
        text(firm(),
             u"SELECT vardiye || '|' || pkod || '|' || pad || '|' || durum FROM satana WHERE evr = 2"_s),
        u"SABAH|S1|SORUMLU|A"_s);
    EXPECT_EQ(dateOf(firm().scalar(u"SELECT tarih FROM satana"_s).value), day);

    // The next one, after the close, is 3.
    closeShift();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(OpenShift(session(), shift(u"AKŞAM"_s, day), true).number, 3);
    EXPECT_EQ(dialogs->entries[1].text, dateQuestion);
}

TEST_F(ShiftTest, RefusalsAndDeclinedQuestionsWriteNothing)
{
    DialogsScope dialogs;
    openNow(u"SABAH"_s, day);
    closeShift();
    addSummary(day.addDays(1), 0);
    addSummary(day.addDays(9), 1); // a bus trip's takings
    const QStringList before = shiftRows();

    struct Case
    {
        QString name;
        QDate date;
        bool fromList;
        QList<Answer> answers;
        QString said; // the refusal, or the last question asked
    } cases[] = {
        {u"SABAH"_s, day, false, {}, u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s},
        {u"ÖĞLE"_s, day, false, {}, u"GEÇMİŞ TARİHE VARDİYE AÇILAMAZ"_s},
        {u"ÖĞLE"_s, day.addDays(1), true, {Answer::No}, dateQuestion},
        {u"ÖĞLE"_s, day.addDays(1), true, {Answer::Yes, Answer::No}, openQuestion},
        {u"ÖĞLE"_s, day.addDays(1), false, {Answer::No}, openQuestion},
    };
    for (const Case &c : cases) {
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        const OpenResult r = OpenShift(session(), shift(c.name, c.date), c.fromList);
        EXPECT_NE(r.outcome, OpenOutcome::Opened) << c.said.toStdString();
        ASSERT_FALSE(dialogs->entries.isEmpty());
        EXPECT_EQ(dialogs->entries.last().text, c.said);
        EXPECT_EQ(dialogs->entries.size(), c.answers.size() + (c.answers.isEmpty() ? 1 : 0));
        EXPECT_EQ(r.dateQuestionDeclined, c.said == dateQuestion && c.fromList);
        EXPECT_EQ(shiftRows(), before) << c.said.toStdString();
    }

    // The latest summary's own day is accepted.
    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(OpenShift(session(), shift(u"ÖĞLE"_s, day.addDays(1)), false).outcome, OpenOutcome::Opened);
}

TEST_F(ShiftTest, AnOpenShiftRefusesAnotherAndTwoStationsOpenOne)
{
    DialogsScope dialogs;
    openNow(u"SABAH"_s, day);
    const QStringList before = shiftRows();
    const OpenResult again = openShiftNow(session(), shift(u"AKŞAM"_s, day), HeaderMark::Elsewhere);
    EXPECT_EQ(again.outcome, OpenOutcome::Refused);
    EXPECT_TRUE(dialogs->said(u"AÇIK VARDİYA VAR ! ÖNCE AÇIK VARDİYA KAPATILMALIDIR."_s));
    EXPECT_EQ(shiftRows(), before);
    closeShift();

    // Both stations passed their questions; their units meet on the state row.
    const ServerSpec firmServer = firm().server(), sharedServer = shared().server();
    const QString firmName = firm().name(), sharedName = shared().name();
    QString errors[2];
    qint64 numbers[2] = {};
    auto station = [&](int who) {
        const Database f = Database::open(firmServer, firmName);
        const Database s = Database::open(sharedServer, sharedName);
        errors[who] = openShiftUnit(f, s, shift(u"GECE%1"_s.arg(who), day.addDays(1)),
                                    HeaderMark::MeterScreen, &numbers[who]);
    };
    {
        ExpectedSqlFailures busy; // SQLite may turn the later writer away
        std::thread first(station, 0), second(station, 1);
        first.join();
        second.join();
    }
    EXPECT_EQ(int(errors[0].isEmpty()) + int(errors[1].isEmpty()), 1)
        << errors[0].toStdString() << " / " << errors[1].toStdString();
    EXPECT_EQ(numbers[0] + numbers[1], 3);
    EXPECT_EQ(counter(u"avkno"_s), 3);
    EXPECT_EQ(ToMoney(shared().scalar(u"SELECT satakno FROM pkno"_s).value).wholePart(), 3);
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM satana WHERE durum = 'A'"_s).toInt(), 1);
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM totana WHERE durum = 'A'"_s).toInt(), 1);
}

TEST_F(ShiftTest, ContinuingAShiftOpenedElsewhereAddsItsHeaderOnce)
{
    DialogsScope dialogs;
    QString error;
    EXPECT_FALSE(continueOpenShift(session(), &error).open);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM totana"_s).toInt(), 0);

    openNow(u"SABAH"_s, day);
    ASSERT_TRUE(firm().exec(u"DELETE FROM totana"_s).ok);
    for (int i = 0; i < 2; ++i) {
        const ShiftState s = continueOpenShift(session(), &error);
        EXPECT_TRUE(s.open);
        EXPECT_EQ(s.name, u"SABAH"_s);
        EXPECT_EQ(s.date, day);
    }
    EXPECT_EQ(
        text(firm(),
             u"SELECT vardiye || '|' || sorumlu || '|' || durum FROM totana WHERE evr = 2 AND tutar = 0"_s),
        u"SABAH|SORUMLU|0"_s);
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM totana"_s).toInt(), 1);
}

TEST_F(ShiftTest, OneDatabaseForBothDrawsFromItsOwnRowAndAnOpeningElsewhereMarksTheHeader)
{
    DialogsScope dialogs;
    session().sharedConnection = firm();
    const OpenResult r = openShiftNow(session(), shift(u"SABAH"_s, day), HeaderMark::Elsewhere);
    ASSERT_EQ(r.outcome, OpenOutcome::Opened);
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(counter(u"satakno"_s), 2);
    EXPECT_EQ(counter(u"avkno"_s), 2);
    EXPECT_EQ(ToMoney(shared().scalar(u"SELECT satakno FROM pkno"_s).value).wholePart(), 1);
    EXPECT_EQ(text(firm(), u"SELECT durum FROM totana WHERE evr = 2"_s), u"0"_s);
    EXPECT_EQ(text(firm(), u"SELECT durum FROM satana WHERE evr = 2"_s), u"A"_s);
}

TEST_F(ShiftTest, TheDateIsProposedFromTheShiftsOfTheLatestDayOnly)
{
    const QDate kept(2030, 1, 1);
    struct Case
    {
        int hours, shifts;
        QDate expected;
    } cases[] = {
        {8, 2, day},   {8, 3, day.addDays(1)}, {12, 1, day}, {12, 2, day.addDays(1)}, {24, 1, day.addDays(1)},
        {10, 1, kept}, {8, 0, kept},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(firm().exec(u"DELETE FROM satana"_s).ok);
        if (c.shifts > 0) {
            addSales(day.addDays(-1), u"K"_s, 3);
            addSales(day, u"K"_s, c.shifts - 1);
            addSales(day, u"A"_s);
        }
        // Work orders share the table: neither their day nor their number counts.
        addSales(day, QString(), 2);
        addSales(day.addDays(4), QString());
        EXPECT_EQ(ProposeShiftDate(firm(), kept, c.hours), c.expected) << c.hours << " h, " << c.shifts;
    }
}

TEST(ForwardDateTest, ADateAfterTodayIsAskedAboutWithNoByDefault)
{
    DialogsScope dialogs;
    ServicesScope services;
    services->now = [] { return QDateTime(QDate(2025, 3, 5), QTime(10, 0)); };
    EXPECT_TRUE(confirmForwardDate(QDate(2025, 3, 5)));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(confirmForwardDate(QDate(2025, 3, 6)));
    EXPECT_TRUE(confirmForwardDate(QDate(2025, 3, 6)));
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
}

} // namespace
