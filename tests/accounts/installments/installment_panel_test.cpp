// The installment panel's data: the amount due and the late interest of the days before today,
// the late interest posted as a debit, the account's days and sales read back, the schedule and
// payment slip rows, and the overdue days of every account.
#include "accounts/installments/installment_panel.h"
#include "core/recalc/balances.h"
#include "installment_fixture.h"

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day15(2025, 6, 15); // today

DueRow day(int daysAgo, const char *left, const char *total = "1000", const char *paid = "0")
{
    return {day15.addDays(-daysAgo), u"MASA"_s, m(total), m(paid), m(left), 0};
}

} // namespace

TEST(InstallmentPanel, InterestAndAmountDueCountOnlyDaysBeforeToday)
{
    struct Case
    {
        const char *name;
        QList<DueRow> days;
        const char *rate;
        const char *interest;
        const char *due;
    };
    const Case cases[] = {
        {"45 days of 1000 at 2", {day(45, "1000")}, "2", "30", "1000"},
        {"10 days of 100 at 2, cut to nothing", {day(10, "100")}, "2", "0", "100"},
        {"a rate of 2,5 counts as 2", {day(45, "1000")}, "2.5", "30", "1000"},
        {"each day cut on its own", {day(10, "100"), day(10, "100")}, "2", "0", "200"},
        {"due today counts for nothing", {day(0, "1000")}, "2", "0", "0"},
        {"paid days and days paid over", {day(45, "0"), day(45, "-10")}, "2", "0", "0"},
        {"several days", {day(45, "1000"), day(30, "300"), day(-5, "500")}, "3", "54", "1300"},
        {"no rate", {day(45, "1000")}, "0", "0", "1000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProposeDueInterest(c.days, day15, m(c.rate)), m(c.interest)) << c.name;
        EXPECT_EQ(AmountDue(c.days, day15), m(c.due)) << c.name;
    }
}

TEST(InstallmentPanel, TheScheduleListsOpenDaysAndThePaymentSlipItsPlaceholder)
{
    const ScheduleHeader h {u"DENEME"_s,   u"İZMİR"_s,  u"0232"_s,     u"C1"_s,    u"AYŞE"_s,
                            u"1,500.00"_s, u"300.00"_s, u"1,200.00"_s, u"ADRES"_s, u"0532"_s};
    const QList<DueRow> days {day(20, "0"), day(10, "400", "1000", "600"), day(-20, "1000")};
    const QList<QVariantMap> schedule = ScheduleRows(h, days, Money(), day15, 2, false);
    ASSERT_EQ(schedule.size(), 2);
    expectRow(schedule[0],
              {{u"trh"_s, u"05/06/2025"_s},
               {u"tutar"_s, amountOf("1000")},
               {u"odenen"_s, amountOf("600")},
               {u"kalan"_s, amountOf("400")},
               {u"tak"_s, QString()},
               {u"fy"_s, amountOf("0")},
               {u"vade"_s, u"İZMİR    0232"_s},
               {u"bakiye"_s, amountOf("1200")},
               {u"kod"_s, u"C1"_s},
               {u"ad"_s, u"AYŞE"_s}});

    const QList<QVariantMap> slip = ScheduleRows(h, {day(20, "0")}, m("1500"), day15, 2, true);
    ASSERT_EQ(slip.size(), 1);
    expectRow(slip[0],
              {{u"trh"_s, u"15/06/2025"_s},
               {u"tutar"_s, amountOf("0")},
               {u"kalan"_s, amountOf("0")},
               {u"tak"_s, u"BİN BEŞYÜZ"_s},
               {u"fy"_s, amountOf("1500")}});
    EXPECT_TRUE(ScheduleRows(h, {day(20, "0")}, Money(), day15, 2, false).isEmpty());
}

namespace {

class InstallmentPanelDbTest : public ::testing::TestWithParam<bool>
{
protected:
    InstallmentPanelDbTest() { db.goldenStart(); }

    DialogsScope d;
    InstallmentDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

} // namespace

TEST_P(InstallmentPanelDbTest, LateInterestIsADebitOfItsOwn)
{
    qint64 next = 0;
    ASSERT_EQ(NextPostingNumber(db.shared(), &next), QString());
    EXPECT_EQ(next, 501);
    EXPECT_EQ(db.counter(), m("500")) << "nothing reserved";

    const QStringList before = db.everything();
    EntrySession locked = session;
    locked.firmLocked = 1;
    EXPECT_FALSE(AddDueInterestRow(account, m("30"), locked).done());
    EXPECT_FALSE(AddDueInterestRow(account, Money(), session).done());
    EXPECT_EQ(db.everything(), before);

    const InstallmentOutcome r = AddDueInterestRow(account, m("30"), session);
    ASSERT_TRUE(r.done()) << r.reason.toStdString();
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    expectRow(ledger[0],
              {{u"kayitno"_s, amountOf("501")},
               {u"kasakayitno"_s, amountOf("0")},
               {u"belge"_s, u"Ç-NK-501-0-0-0-0-9-0"_s},
               {u"musterikodu"_s, u"C1"_s},
               {u"tarih"_s, QDate(2025, 6, 15)},
               {u"vadetarihi"_s, QDate(2025, 6, 15)},
               {u"borc"_s, amountOf("30")},
               {u"alacak"_s, amountOf("0")},
               {u"tutarf"_s, u"30.00"_s},
               {u"islem"_s, u"ÇIKAN"_s},
               {u"stokismi"_s, u"NAKİT /VADE FARKI EKLENDİ"_s},
               {u"cekno"_s, u"0"_s},
               {u"kayit"_s, u"2"_s},
               {u"pbirim"_s, u"TL"_s},
               {u"fad"_s, u"ALFA TİCARET"_s}});
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s), 0);
    EXPECT_EQ(db.counter(), m("501"));
    EXPECT_EQ(db.counter(u"gokno"_s), m("9"));
    const auto bakiye = [&] { return ToMoney(db.card(u"C1"_s)[u"bakiye"_s]); };
    EXPECT_EQ(bakiye(), m("30"));
    ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
    EXPECT_EQ(bakiye(), m("30"));
}

TEST_P(InstallmentPanelDbTest, TheAccountsDaysAndSalesAndTheOverdueDaysOfAll)
{
    ASSERT_TRUE(SaveInstallmentSale(goldenSale(account), session).done());
    QList<SaleRow> sales;
    ASSERT_EQ(ReadSaleRows(db.firm(), u"C1"_s, &sales), QString());
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0],
              (SaleRow {QDate(2025, 6, 10), u"F7"_s, u"MASA-SANDALYE"_s, 3, m("210"), m("100"), 41}));
    EXPECT_EQ(sales[0].financed(), m("110"));
    QList<DueRow> days;
    ASSERT_EQ(ReadDueRows(db.firm(), u"C1"_s, &days), QString());
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[1].date, QDate(2025, 8, 9));
    EXPECT_EQ(days[1].left, m("36.667"));
    ASSERT_EQ(ReadDueRows(db.firm(), u"C2"_s, &days), QString());
    EXPECT_TRUE(days.isEmpty());

    // Overdue on 9 August: 10 July of C1, and a day of another account, by date; that day's and
    // paid days are not.
    const auto dueDay = [&](const char *account, const char *name, const QDate &date, const char *left) {
        db.insert(db.firm(), u"taksitler"_s,
                  {{u"kod"_s, QString::fromLatin1(account)},
                   {u"ad"_s, QString::fromUtf8(name)},
                   {u"tarih"_s, QDateTime(date, QTime(0, 0))},
                   {u"toptut"_s, amountOf("50")},
                   {u"odenen"_s, amountOf("0")},
                   {u"kalan"_s, amountOf(left)}});
    };
    dueDay("C2", "BETA", QDate(2025, 7, 1), "50");
    dueDay("C2", "BETA", QDate(2025, 8, 8), "0.01");
    dueDay("C2", "BETA", QDate(2025, 6, 1), "0");
    QList<OverdueRow> overdue;
    ASSERT_EQ(ReadOverdueRows(db.firm(), QDate(2025, 8, 9), &overdue), QString());
    ASSERT_EQ(overdue.size(), 3);
    EXPECT_EQ(overdue[0].customer, u"C2 -BETA"_s);
    EXPECT_EQ(overdue[1].date, QDate(2025, 7, 10));
    EXPECT_TRUE(overdue[1].customer.startsWith(u"C1 -"_s));
    EXPECT_EQ(overdue[1].left, m("36.667"));
    EXPECT_EQ(overdue[2].left, m("0.01"));
    const QList<QVariantMap> print = OverduePrintRows(overdue);
    ASSERT_EQ(print.size(), 3);
    expectRow(print[2],
              {{u"kod"_s, u"08/08/2025"_s}, {u"ad"_s, u"C2 -BETA"_s}, {u"bakiye"_s, amountOf("0.01")}});
    ASSERT_EQ(ReadOverdueRows(db.firm(), QDate(2025, 6, 1), &overdue), QString());
    EXPECT_TRUE(overdue.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shared, InstallmentPanelDbTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });
