// A month's living allowance beside the staff's other postings: numbered from the same series, a
// delete by number in the cash book takes the payment alone.
#include "../cash/cash_fixture.h"
#include "staff/salary_accruals.h"
#include "staff/staff_movements.h"

namespace zepo::test {
namespace {

class AllowanceBesidePaymentsTest : public ::testing::TestWithParam<bool>
{
protected:
    AllowanceBesidePaymentsTest()
        : db(GetParam())
    {
        EXPECT_TRUE(
            db.shared()
                .exec(
                    u"UPDATE personeltanit SET maastak = 'AYLIK', maas = ?, kan = '1500' WHERE kod = 'P1'"_s,
                    {QVariant::fromValue(Money::fromInt(30000))})
                .ok);
    }
    staff::StaffWork work() const
    {
        staff::StaffWork w;
        w.shared = db.shared();
        w.firm = db.firm();
        w.closedPeriodDate = QDate(2024, 12, 31);
        w.rightEdit = w.rightDelete = w.rightPersonnel = 1;
        w.firmBranch = u"MERKEZ"_s;
        w.firmCode = u"F01"_s;
        w.userCode = u"ali"_s;
        w.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
        w.sendSms = [](const QString &, const QString &) {};
        return w;
    }
    Money credited() const
    {
        return ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = 'P1'"_s).value);
    }

    DialogsScope dialogs;
    CashDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, AllowanceBesidePaymentsTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

TEST_P(AllowanceBesidePaymentsTest, DeletingAStaffPaymentKeepsTheMonthsAllowance)
{
    cash::CashEntry payment;
    payment.date = QDate(2025, 6, 10);
    payment.slipNumber = u"F-7"_s;
    payment.operation = cash::operation::staffOut;
    payment.description = u"AVANS"_s;
    payment.amount = Money::fromInt(100);
    payment.code = u"P1"_s;
    payment.name = u"AYŞE YILMAZ"_s;
    payment.box = u"MERKEZ"_s;
    const postings::PostingOutcome paid = cash::SaveCashEntry(db.work(), payment);
    ASSERT_TRUE(paid.booked()) << paid.message.toStdString();

    QString error;
    const QList<staff::SalaryScheduleRow> schedule = staff::FillSalarySchedule(db.shared(), u"-"_s, &error);
    ASSERT_EQ(error, QString());
    dialogs->answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(
        staff::AccrueLivingAllowance(work(), schedule, {u"P1"_s}, QDate(2025, 6, 1), QDate(2025, 6, 30))
            .done());
    const Rows allowance
        = db.shared().rows(u"SELECT kno FROM personelhareket WHERE ack LIKE '%ASG.GEÇ.İND.%'"_s);
    ASSERT_EQ(allowance.size(), 1);
    EXPECT_NE(PostingNo::of(allowance.first().value(0)).value(), paid.number.value());
    EXPECT_EQ(credited(), Money::fromInt(1500));

    cash::CashRowIdentity row;
    for (const cash::CashListRow &r :
         cash::ListCashBook(db.work(), u"TL"_s, cash::allBoxes, cash::allBoxes).rows)
        if (r.identity.number.value() == paid.number.value())
            row = r.identity;
    ASSERT_EQ(row.number.value(), paid.number.value());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(cash::DeleteCashEntry(db.work(), row, u"TL"_s).kind, cash::CashCommandResult::Kind::Done);

    EXPECT_EQ(
        db.shared().scalar(u"SELECT COUNT(*) FROM personelhareket WHERE ack LIKE '%ASG.GEÇ.İND.%'"_s).toInt(),
        1);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM personelhareket WHERE islem = 'ÖDEME'"_s).toInt(), 0);
    EXPECT_EQ(credited(), Money::fromInt(1500));
}

} // namespace
} // namespace zepo::test
