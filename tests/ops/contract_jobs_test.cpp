// Contract jobs and vehicle reservations among the till, voucher and shift rows of the same
// tables: numbers, saves, corrections, deletes, the form's arithmetic and the month calendar.
#include "core/workbook/workbook.h"
#include "ops/contracts/contract_jobs.h"
#include "ops_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = ContractJobSave::Outcome;

class ContractJobsTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(contractTables());
        account(u"120.01"_s, u"ALFA İNŞAAT"_s);
        // Rows of other screens, dated in May 2025, that nothing here may touch.
        insertRow(firm(), u"barkasa"_s,
                  {{u"kno"_s, 41},
                   {u"islem"_s, u"NAKİT"_s},
                   {u"tarih"_s, dayParam(QDate(2025, 5, 6))},
                   {u"tutar"_s, money("10")}});
        insertRow(firm(), u"barkasa"_s,
                  {{u"kno"_s, 41},
                   {u"islem"_s, u"Gider"_s},
                   {u"belge"_s, u"41"_s},
                   {u"tarih"_s, dayParam(QDate(2025, 5, 6))}});
        insertRow(firm(), u"pkasa"_s,
                  {{u"evr"_s, 41},
                   {u"vardiye"_s, u"SABAH"_s},
                   {u"pkod"_s, u"34 AB 12"_s},
                   {u"tarih"_s, dayParam(QDate(2025, 5, 6))},
                   {u"saat"_s, dayParam(QDate(2025, 5, 6))}});
        m_others = others();
    }
    void TearDown() override
    {
        EXPECT_EQ(others(), m_others);
        OpsTest::TearDown();
    }
    QStringList others()
    {
        QStringList rows;
        for (const QString &row : dumpTables(firm(), {}, {u"barkasa"_s, u"pkasa"_s}))
            if (!row.contains(u"|-|"_s))
                rows << row;
        return rows;
    }
    static ContractJob job(int number, const QDate &start, const char *amount = "1000",
                           const QString &vehicle = u"34 AB 12"_s)
    {
        ContractJob j;
        j.number = Money::fromInt(number);
        j.date = start;
        j.document = u"S-1"_s;
        j.account = u"120.01"_s;
        j.site = u"LİMAN"_s;
        j.description = u"VİNÇ"_s;
        j.start = start;
        j.amount = ToMoney(QString::fromLatin1(amount));
        j.transport = Money::fromInt(50);
        j.vehicle = vehicle;
        return j;
    }
    ContractJobSave save(const ContractJob &j, const QDate &end, ContractJobMode mode = ContractJobMode::New,
                         bool reserve = false)
    {
        return SaveContractJob(session(), j, end, mode, reserve);
    }
    void reservation(int jobNo, const QDate &first, const QDate &last, const QString &plate = u"34 AB 12"_s)
    {
        insertRow(firm(), u"pkasa"_s,
                  {{u"evr"_s, jobNo},
                   {u"vardiye"_s, u"-"_s},
                   {u"pkod"_s, plate},
                   {u"tarih"_s, dayParam(first)},
                   {u"saat"_s, dayParam(last)},
                   {u"belge"_s, u"ALFA-LİMAN-VİNÇ"_s}});
    }
    qint64 reservations() { return count(firm(), u"SELECT COUNT(*) FROM pkasa WHERE vardiye = '-'"_s); }

    DialogsScope dialogs;
    QStringList m_others;
};

TEST_F(ContractJobsTest, NumbersAreDrawnWhenTheFormOpensAndAClosedFormLeavesAGap)
{
    EXPECT_EQ(NewContractJob(session()), Money::fromInt(41));
    EXPECT_EQ(NewContractJob(session()), Money::fromInt(42));
}

TEST_F(ContractJobsTest, ASavedJobKeepsItsDaysAndDerivedValues)
{
    const QDate may1(2025, 5, 1);
    ASSERT_TRUE(save(job(50, may1, "1000"), may1.addDays(3)).saved());
    ASSERT_TRUE(save(job(51, may1, "-300"), may1).saved()); // a negative amount is saved as typed
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    const QList<ContractJob> jobs = LoadContractJobs(session());
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].days, Money::fromInt(4));
    EXPECT_EQ(jobs[0].lastDay(), QDate(2025, 5, 4));
    EXPECT_EQ(jobs[0].price(), Money::fromInt(250));
    EXPECT_EQ(jobs[0].total(), Money::fromInt(1050));
    EXPECT_EQ(jobs[0].accountTitle, u"ALFA İNŞAAT"_s);
    EXPECT_EQ(jobs[1].days, Money::fromInt(1));
    EXPECT_EQ(jobs[1].lastDay(), may1);
    EXPECT_EQ(jobs[1].amount, Money::fromInt(-300));
    EXPECT_EQ(reservations(), 0);
}

TEST_F(ContractJobsTest, TheListShowsThePriceUnrounded)
{
    ASSERT_TRUE(save(job(50, QDate(2025, 5, 1), "1000"), QDate(2025, 5, 3)).saved());
    EXPECT_EQ(LoadContractJobs(session())[0].price().toPlainString(), u"333.3333"_s);
}

TEST_F(ContractJobsTest, RefusedSavesWriteNothing)
{
    const QDate may1(2025, 5, 1);
    EXPECT_EQ(save(job(50, may1), may1.addDays(-1)).outcome, Outcome::Stay);
    EXPECT_EQ(save(job(50, may1, "0"), may1).outcome, Outcome::Stay);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    ContractJob noAccount = job(50, may1);
    noAccount.account = u"999"_s;
    const ContractJobSave refused = save(noAccount, may1);
    EXPECT_TRUE(refused.focusAccount);
    EXPECT_TRUE(dialogs->said(u"Cari Hesap Seçin !"_s));

    ASSERT_TRUE(save(job(50, may1), may1).saved());
    EXPECT_EQ(save(job(50, may1), may1).outcome, Outcome::Refused);
    EXPECT_TRUE(dialogs->said(u"Bu İş Numarası Kullanılmış! Yeni İş Açınız."_s));
    EXPECT_EQ(save(job(60, may1), may1, ContractJobMode::Correction).outcome, Outcome::Refused);
    EXPECT_TRUE(dialogs->said(u"Düzeltilecek İş Bulunamadı!"_s));
    // The till row numbered 41 is no job: a new job may take 41, a correction of 41 finds none.
    EXPECT_EQ(save(job(41, may1), may1, ContractJobMode::Correction).outcome, Outcome::Refused);
    // A reservation without a vehicle is refused with the job.
    EXPECT_EQ(save(job(70, may1, "100", u"-"_s), may1, ContractJobMode::New, true).outcome, Outcome::Refused);
    EXPECT_TRUE(dialogs->said(u"Araç Seçin !"_s));
    EXPECT_EQ(LoadContractJobs(session()).size(), 1);
}

TEST_F(ContractJobsTest, TheOptionReservesTheWholeSpanEvenOverAReservationAndACorrectionDoesNot)
{
    const QDate may1(2025, 5, 1);
    reservation(9, may1, may1.addDays(9));
    ContractJob j = job(50, may1);
    j.accountTitle = u"ignored"_s;
    ASSERT_TRUE(save(j, may1.addDays(4), ContractJobMode::New, true).saved());
    const QList<VehicleReservation> r = monthReservations(firm(), may1);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].job, Money::fromInt(50));
    EXPECT_EQ(r[1].first, may1);
    EXPECT_EQ(r[1].last, QDate(2025, 5, 5));
    EXPECT_EQ(r[1].text, u"ALFA İNŞAAT-LİMAN-VİNÇ"_s);

    j.description = u"KEPÇE"_s;
    ASSERT_TRUE(save(j, may1.addDays(6), ContractJobMode::Correction, true).saved());
    EXPECT_EQ(reservations(), 2);
    EXPECT_EQ(loadContractJob(firm(), Money::fromInt(50))->description, u"KEPÇE"_s);
    EXPECT_EQ(loadContractJob(firm(), Money::fromInt(50))->days, Money::fromInt(7));
}

TEST_F(ContractJobsTest, DeletingAsksThreeTimesAndKeepsTheReservations)
{
    const QDate may1(2025, 5, 1);
    ASSERT_TRUE(save(job(50, may1), may1, ContractJobMode::New, true).saved());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(DeleteContractJob(session(), Money::fromInt(50)));
    EXPECT_EQ(LoadContractJobs(session()).size(), 1);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(DeleteContractJob(session(), Money::fromInt(50)));
    EXPECT_EQ(dialogs->entries.at(dialogs->entries.size() - 2).defaultAnswer, Answer::No);
    EXPECT_TRUE(dialogs->said(u"Kayıt Silindi."_s));
    EXPECT_TRUE(LoadContractJobs(session()).isEmpty());
    EXPECT_EQ(reservations(), 1);
}

TEST(ContractJobRules, AmountAndPrice)
{
    const QDate d(2025, 5, 1);
    EXPECT_EQ(JobPrice(Money::fromInt(1000), d, d.addDays(3), 2), u"250.00"_s);
    EXPECT_EQ(JobAmount(Money::fromInt(150), d, d.addDays(2), 2), u"450.00"_s);
    EXPECT_EQ(JobAmount(Money::fromInt(1500), d, d.addDays(1), 2), u"3,000.00"_s);
    EXPECT_EQ(JobAmount(Money(), d, d, 2), QString());
    EXPECT_EQ(JobPrice(Money(), d, d, 2), QString());
    EXPECT_EQ(JobAmount(Money::fromInt(10), d, d.addDays(-1), 2), QString());
    EXPECT_EQ(reservationTextOf(QString(30 + 5, u'A'), QString(45, u'B'), QString(40, u'C')).size(), 100);
}

TEST(ContractJobRules, TheMonthHasItsDaysAndTheCellsTheirJobs)
{
    EXPECT_EQ(MonthCalendar(QDate(2024, 2, 10), {}, {}).days, 29);
    EXPECT_EQ(MonthCalendar(QDate(2025, 2, 10), {}, {}).days, 28);
    EXPECT_EQ(MonthCalendar(QDate(2025, 4, 10), {}, {}).days, 30);
    const CalendarMonth april = MonthCalendar(QDate(2025, 4, 1), {}, {});
    const QStringList h = april.headings();
    EXPECT_EQ(h.size(), 43);
    EXPECT_EQ(h.count(QString()), 43 - 35);
    EXPECT_EQ(h[31], u"30"_s);
    EXPECT_EQ(h[32], QString());

    const QList<VehicleReservation> r {
        {QDate(2025, 1, 30), QDate(2025, 2, 2), u"A"_s, Money::fromInt(12), {}},
        {QDate(2025, 2, 2), QDate(2025, 2, 2), u"A"_s, Money::fromInt(15), {}},
        {QDate(2025, 2, 5), QDate(2025, 2, 4), u"A"_s, Money::fromInt(16), {}},
        {QDate(2025, 2, 1), QDate(2025, 2, 1), u"B"_s, Money::fromInt(20), {}}};
    const CalendarMonth jan = MonthCalendar(QDate(2025, 1, 1), {u"A"_s, u"B"_s}, r);
    EXPECT_EQ(jan.cells[0][29].text, u"*12*"_s);
    EXPECT_EQ(jan.cells[0][30].text, u"*12*"_s);
    EXPECT_FALSE(jan.cells[0][28].reserved);
    const CalendarMonth feb = MonthCalendar(QDate(2025, 2, 1), {u"A"_s, u"B"_s}, r);
    EXPECT_EQ(feb.cells[0][0].text, u"*12*"_s);
    EXPECT_EQ(feb.cells[0][1].text, u"*12**15*"_s);
    EXPECT_TRUE(feb.cells[0][1].reserved);
    EXPECT_FALSE(feb.cells[0][3].reserved); // a reversed span marks nothing
    EXPECT_EQ(feb.cells[1][0].text, u"*20*"_s);
    EXPECT_FALSE(CalendarMonth::yellow(0));
    EXPECT_TRUE(CalendarMonth::yellow(1));
    EXPECT_EQ(CellReservations(feb.cells[0][1].text), (QStringList {u"12"_s, u"15"_s}));
    EXPECT_TRUE(CellReservations(QString()).isEmpty());
}

TEST_F(ContractJobsTest, AReservationMustLieInsideTheContract)
{
    ContractJob j = job(50, QDate(2025, 5, 1));
    j.days = Money::fromInt(31);
    EXPECT_TRUE(CreateReservation(session(), j, u"34 AB 12"_s, QDate(2025, 5, 1), QDate(2025, 5, 31)));
    EXPECT_FALSE(CreateReservation(session(), j, u"34 AB 12"_s, QDate(2025, 4, 30), QDate(2025, 5, 31)));
    EXPECT_TRUE(dialogs->said(u"Tarihler Sözleşmeye Uygun Değil!"_s));
    EXPECT_FALSE(CreateReservation(session(), j, u"34 AB 12"_s, QDate(2025, 5, 10), QDate(2025, 5, 9)));
    EXPECT_EQ(reservations(), 1);
}

TEST_F(ContractJobsTest, OnlyReservationsWhollyInsideTheSpanRaiseTheQuestions)
{
    ContractJob j = job(50, QDate(2025, 5, 1));
    j.days = Money::fromInt(31);
    reservation(9, QDate(2025, 5, 5), QDate(2025, 5, 10));
    // Partly over 5-10 May: no question.
    EXPECT_TRUE(CreateReservation(session(), j, u"34 AB 12"_s, QDate(2025, 5, 8), QDate(2025, 5, 15)));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    // The whole month holds both: first the job's, then the vehicle's question.
    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(CreateReservation(session(), j, u"34 AB 12"_s, QDate(2025, 5, 1), QDate(2025, 5, 31)));
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(
        dialogs->entries[0].text,
        u"Sözleşmeye Seçilen Tarihlerde Araç Rezerve Edilmiş!\nPlaka :34 AB 12\nDevam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(
        dialogs->entries[1].text,
        u"Bu Araç Seçilen Tarihlerde Rezerve Edilmiş!\n9-ALFA-LİMAN-VİNÇ\nDevam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
    EXPECT_EQ(reservations(), 2);
    EXPECT_EQ(ReservationText(firm(), Money::fromInt(9)), u"ALFA-LİMAN-VİNÇ"_s);
    EXPECT_EQ(ReservationText(firm(), Money::fromInt(77)), u"-"_s);
}

TEST_F(ContractJobsTest, DeletingFromAnyDayRemovesTheWholeReservationOfThatJobAndVehicleOnly)
{
    reservation(12, QDate(2025, 5, 5), QDate(2025, 5, 10));
    reservation(12, QDate(2025, 5, 20), QDate(2025, 5, 22));
    reservation(15, QDate(2025, 5, 5), QDate(2025, 5, 10));
    reservation(12, QDate(2025, 5, 5), QDate(2025, 5, 10), u"06 X 1"_s);
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(DeleteReservation(session(), Money::fromInt(12), u"34 AB 12"_s, QDate(2025, 5, 8)));
    EXPECT_EQ(reservations(), 4);
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(DeleteReservation(session(), Money::fromInt(12), u"34 AB 12"_s, QDate(2025, 5, 8)));
    EXPECT_TRUE(dialogs->said(u"Rezervasyon Silinmiştir."_s));
    const QList<VehicleReservation> left = monthReservations(firm(), QDate(2025, 5, 1));
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[0].first, QDate(2025, 5, 20));
    EXPECT_EQ(left[1].job, Money::fromInt(15));
    EXPECT_EQ(left[2].plate, u"06 X 1"_s);
}

TEST(ContractJobRules, TheCalendarSheetKeepsOnlyHeadedColumns)
{
    ProgramDir home;
    const QString path = home.file(u"sheet.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    const CalendarMonth april = MonthCalendar(QDate(2025, 4, 1), {u"A"_s}, {});
    QStringList row(43);
    row[0] = u"A"_s;
    row[31] = u"*1*"_s;
    fillReservationSheet(book, QDate(2025, 4, 1), april.headings(), {row});
    EXPECT_EQ(book.cell(1, 2).toString(), u"İŞ SÖZLEŞME REZERVASYON RAPORU"_s);
    EXPECT_EQ(book.cellText(4, 32), u"30"_s);
    EXPECT_EQ(book.cellText(4, 35), u"Rezerve"_s);
    EXPECT_EQ(book.cellText(4, 36), QString());
    EXPECT_EQ(book.cellText(5, 32), u"*1*"_s);
}

} // namespace
