// A month's salaries and living allowances credited in one unit each, listed, and cancelled by
// branch; the period and the posting date in one month, the locks, a card gone meanwhile.
#include "core/routines.h"
#include "staff/salary_accruals.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kApril(2025, 4, 1);
const QDate kPosted(2025, 4, 30);

class SalaryAccrualTest : public ::testing::TestWithParam<bool>
{
protected:
    SalaryAccrualTest()
        : db(GetParam())
    {
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 100, perkno = 700"_s).ok);
        // code, name, branch, basis, salary, allowance
        const std::tuple<const char *, const char *, const char *, const char *, const char *, const char *>
            cards[] = {{"0001", "ALİ", "MERKEZ", "AYLIK", "30000", "1500"},
                       {"0002", "BEKİR", "ŞUBE", "GÜNLÜK", "800", "40"},
                       {"0003", "CAN", "MERKEZ", "AYLIK", "25000", "1200"},
                       {"0004", "DENİZ", "MERKEZ", "AYLIK", "0", "1000"}};
        for (const auto &[code, name, branch, basis, salary, allowance] : cards)
            insertRow(db.shared(), u"personeltanit"_s,
                      {{u"kod"_s, QString::fromLatin1(code)},
                       {u"ad"_s, QString::fromUtf8(name)},
                       {u"grup"_s, QString::fromUtf8(branch)},
                       {u"maastak"_s, QString::fromUtf8(basis)},
                       {u"maas"_s, money(salary)},
                       {u"kan"_s, QString::fromLatin1(allowance)}});
    }
    QList<SalaryScheduleRow> schedule(const QString &branch = u"-"_s)
    {
        QString error;
        const QList<SalaryScheduleRow> rows = FillSalarySchedule(db.shared(), branch, &error);
        EXPECT_EQ(error, QString());
        return rows;
    }
    // kno, kod, alacak, ack, mtar, islem of the rows of slip "MAAŞ".
    QList<QStringList> rows() const
    {
        QList<QStringList> out;
        for (const Row &r : db.shared().rows(
                 u"SELECT kno, kod, alacak, ack, mtar, islem, tarih FROM personelhareket ORDER BY kno"_s))
            out << QStringList {QString::number(PostingNo::of(r.value(0)).value()),
                                r.value(1).toString(),
                                ToMoney(r.value(2)).toPlainString(),
                                r.value(3).toString(),
                                r.value(4).toString(),
                                r.value(5).toString(),
                                formatShortDate(dateOf(r.value(6)))};
        return out;
    }
    qint64 counter(const char *name) const
    {
        return PostingNo::of(
                   db.shared().scalar(u"SELECT "_s + QString::fromLatin1(name) + u" FROM kno"_s).value)
            .value();
    }

    DialogsScope dialogs;
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, SalaryAccrualTest, ::testing::Bool(), homeName);

TEST_P(SalaryAccrualTest, SalariesGoInScheduleOrderAndAllowancesInMarkingOrder)
{
    const QList<SalaryScheduleRow> all = schedule();
    ASSERT_EQ(all.size(), 4);
    const QStringList marking {u"0003"_s, u"0001"_s, u"0002"_s,
                               u"0004"_s}; // rows 3, 1, 2, then a salary of 0

    EXPECT_EQ(AccrueMonthlySalaries(db.ledgerWork(), all, marking, kApril, QDate(2025, 5, 1)).message,
              u"SEÇİLEN MAAŞ DÖNEMİ İLE HESAPLARA İŞLENEN TARİH FARKLI AY OLAMAZ!"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    dialogs->answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(AccrueMonthlySalaries(db.ledgerWork(), all, marking, kApril, kPosted).done());
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(counter("mhkno"), 105);
    ASSERT_TRUE(AccrueLivingAllowance(db.ledgerWork(), all, marking, kApril, kPosted).done());
    // From the series the salaries are numbered from: a delete by number takes one posting's rows.
    EXPECT_EQ(counter("mhkno"), 109);
    EXPECT_EQ(counter("perkno"), 700);
    const QList<QStringList> written = rows();
    const QList<QStringList> expected {
        {u"101"_s, u"0001"_s, u"30000"_s, u"Nisan & 2025 MAAŞI"_s, u"-"_s, u"HAKEDİŞ"_s, u"30/04/2025"_s},
        {u"102"_s, u"0002"_s, u"800"_s, u"GÜNLÜK ÜCRET"_s, u"-"_s, u"HAKEDİŞ"_s, u"30/04/2025"_s},
        {u"103"_s, u"0003"_s, u"25000"_s, u"Nisan & 2025 MAAŞI"_s, u"-"_s, u"HAKEDİŞ"_s, u"30/04/2025"_s},
        {u"106"_s, u"0003"_s, u"1200"_s, u"Nisan & 2025 ASG.GEÇ.İND."_s, u"0"_s, QString(), u"30/04/2025"_s},
        {u"107"_s, u"0001"_s, u"1500"_s, u"Nisan & 2025 ASG.GEÇ.İND."_s, u"0"_s, QString(), u"30/04/2025"_s},
        {u"108"_s, u"0002"_s, u"40"_s, u"GÜNLÜK ÜCRET"_s, u"0"_s, QString(), u"30/04/2025"_s}};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = '0001'"_s).value),
              Money::fromInt(31500));

    QString error;
    const QList<PostedAllowance> allowances = FillPostedAllowances(db.shared(), u"-"_s, kApril, &error);
    ASSERT_EQ(allowances.size(), 2) << "the daily-paid allowance reads otherwise";
    EXPECT_EQ(allowances[0].name, u"ALİ"_s);
    const QList<PostedSalary> posted = FillPostedSalaries(db.shared(), u"-"_s, kApril, &error);
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted[0].total, Money::fromInt(31500));
}

TEST_P(SalaryAccrualTest, TwoAccrualsOneCancelAndTheBranch)
{
    const QList<SalaryScheduleRow> all = schedule(u"MERKEZ"_s);
    EXPECT_EQ(all.size(), 4) << "the head office lists every branch";
    EXPECT_EQ(schedule(u"ŞUBE"_s).size(), 1);
    const QStringList marking {u"0001"_s, u"0002"_s};
    dialogs->answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(AccrueMonthlySalaries(db.ledgerWork(), all, marking, kApril, kPosted).done());
    ASSERT_TRUE(AccrueMonthlySalaries(db.ledgerWork(), all, marking, kApril, QDate(2025, 4, 2)).done());
    // A statement accrual and a timesheet credit of the month, and one of May.
    for (const auto &[code, day, kind] :
         {std::tuple {"0003", 10, "HAKEDİŞ"}, std::tuple {"0001", 30, "PUANTAJ"}})
        insertRow(db.shared(), u"personelhareket"_s,
                  {{u"kod"_s, QString::fromLatin1(code)},
                   {u"grup"_s, u"MERKEZ"_s},
                   {u"fis"_s, u"MAAŞ"_s},
                   {u"islem"_s, QString::fromUtf8(kind)},
                   {u"tarih"_s, QDate(2025, 4, day)},
                   {u"ad"_s, u"X"_s},
                   {u"alacak"_s, money("5")},
                   {u"tutar"_s, money("5")}});
    insertRow(db.shared(), u"personelhareket"_s,
              {{u"kod"_s, u"0001"_s},
               {u"grup"_s, u"MERKEZ"_s},
               {u"fis"_s, u"MAAŞ"_s},
               {u"tarih"_s, QDate(2025, 5, 1)},
               {u"kno"_s, 1}});
    QString error;
    EXPECT_EQ(FillPostedSalaries(db.shared(), u"-"_s, kApril, &error).value(0).total, Money::fromInt(60000));

    StaffWork office = db.ledgerWork();
    office.firmBranch = u"MERKEZ"_s;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(CancelMonthSalaries(office, kApril).done());
    const QList<QStringList> left = rows();
    ASSERT_EQ(left.size(), 3); // BEKİR's two of branch ŞUBE and May's
    EXPECT_EQ(left[0][1], u"0001"_s);
    EXPECT_EQ(left[1][1], u"0002"_s);
    EXPECT_EQ(left[2][1], u"0002"_s);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = '0003'"_s).value),
              Money());
}

TEST_P(SalaryAccrualTest, LocksClosedMonthsAndAGoneCardWriteNothing)
{
    const QList<SalaryScheduleRow> all = schedule();
    const QStringList marking {u"0001"_s, u"0003"_s};
    const QStringList before = db.snapshot();
    StaffWork locked = db.ledgerWork();
    locked.firmLocked = 1;
    EXPECT_EQ(AccrueMonthlySalaries(locked, all, marking, kApril, kPosted).kind, StaffOutcome::Kind::Ignored);
    EXPECT_EQ(CancelMonthSalaries(locked, kApril).kind, StaffOutcome::Kind::Ignored);
    StaffWork closed = db.ledgerWork();
    closed.closedPeriodDate = kPosted;
    EXPECT_EQ(AccrueLivingAllowance(closed, all, marking, kApril, kPosted).message,
              u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    EXPECT_EQ(CancelMonthSalaries(closed, kApril).kind, StaffOutcome::Kind::Refused);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    ASSERT_TRUE(db.shared().exec(u"DELETE FROM personeltanit WHERE kod = '0003'"_s).ok);
    const QStringList withoutCard = db.snapshot();
    dialogs->answers = {Answer::Yes};
    const StaffOutcome gone = AccrueMonthlySalaries(db.ledgerWork(), all, marking, kApril, kPosted);
    EXPECT_EQ(gone.kind, StaffOutcome::Kind::Refused);
    EXPECT_TRUE(gone.message.contains(u"0003"_s));
    EXPECT_EQ(db.snapshot(), withoutCard);
    EXPECT_NE(before, withoutCard);
}

} // namespace
