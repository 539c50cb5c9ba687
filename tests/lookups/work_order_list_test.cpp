// The work-order list: status by invoiced quantity, customer as a code prefix, the trip and
// invoice columns with their colours and the totals row, the print and the hand-back.
#include "lists_fixture.h"
#include "lookups/Form522.h"
#include "lookups/work_order_list.h"
#include "screen_driver.h"
#include "ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::ListsTest;
using zepo::test::MailboxCaller;
using zepo::test::settleEvents;
using zepo::test::waitUntil;

namespace {

class WorkOrderListTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        account(u"C1"_s, u"ALFA LOJ"_s, u"Ali"_s);
        account(u"C10"_s, u"ALFA ON"_s, u"Can"_s);
        account(u"C2"_s, u"BETA"_s, u"Efe"_s);
        // number, day, customer, containers, trips (not finalised), invoiced
        order(101, at(2025, 6, 1), u"C1"_s, 10, 4, 1, {"2", "1"}); // waiting
        order(102, at(2025, 6, 10), u"C10"_s, 2, 2, 0, {"2"}); // done
        order(103, at(2025, 6, 12), u"C2"_s, 0, 0, 0, {}); // no count: under every status
        order(104, at(2025, 6, 14), u"C2"_s, 1, 0, 0, {"3"}); // beyond its count: under both
        order(105, at(2025, 4, 1), u"C2"_s, 1, 0, 0, {}); // before the period
        order(106, at(2025, 6, 15, 15, 0), u"C2"_s, 0, 0, 0, {}); // late on the last day
        // The fuel station's shift sales rows share the table: an open and a closed shift, one
        // under a customer's code, one under a code no work order has.
        for (const auto &[no, state, code] : {std::tuple {107, "A", u"C2"_s}, std::tuple {108, "K", u"S9"_s}})
            insert(firm.db(), u"satana"_s,
                   {{u"evr"_s, no},
                    {u"tarih"_s, at(2025, 6, 2)},
                    {u"pkod"_s, code},
                    {u"durum"_s, QString::fromLatin1(state)}});
        account(u"S9"_s, u"VARDİYA SORUMLUSU"_s, u"Ece"_s);
    }
    void order(int no, const QVariant &day, const QString &customer, int containers, int trips, int open,
               const QList<const char *> &invoiced) const
    {
        insert(firm.db(), u"satana"_s,
               {{u"evr"_s, no},
                {u"tarih"_s, day},
                {u"pkod"_s, customer},
                {u"vstutar"_s, containers},
                {u"vgtutar"_s, amount("1500")},
                {u"pad"_s, u"MERSİN"_s},
                {u"b1"_s, u"LİMAN"_s}});
        for (int i = 0; i < trips; ++i)
            insert(firm.db(), u"arac_nakliye"_s,
                   {{u"ieno"_s, no}, {u"tarih"_s, day}, {u"c_kod"_s, i < open ? u""_s : u"K"_s}});
        for (const char *quantity : invoiced)
            insert(firm.db(), u"datalar"_s,
                   {{u"islem"_s, u"SATIŞ"_s}, {u"ieno"_s, no}, {u"miktar"_s, amount(quantity)}});
        // Another operation on the work order is no sale.
        insert(firm.db(), u"datalar"_s,
               {{u"islem"_s, u"ALIŞ"_s}, {u"ieno"_s, no}, {u"miktar"_s, amount("50")}});
    }
    static QStringList numbers(const WorkOrders &w)
    {
        QStringList out;
        for (const WorkOrderRow &r : w.rows)
            out << r.no;
        return out;
    }
};

} // namespace

TEST_F(WorkOrderListTest, StatusFollowsTheInvoicedQuantityOnlyWithDetails)
{
    const QStringList statuses = workOrderStatuses();
    const struct
    {
        int status;
        bool details;
        const char *customer;
        QStringList numbers;
    } cases[] = {
        {0, true, "", {u"106"_s, u"104"_s, u"103"_s, u"102"_s, u"101"_s}},
        {1, true, "", {u"106"_s, u"104"_s, u"103"_s, u"102"_s}},
        {2, true, "", {u"106"_s, u"104"_s, u"103"_s, u"101"_s}},
        {1, false, "", {u"106"_s, u"104"_s, u"103"_s, u"102"_s, u"101"_s}},
        {0, true, "ALFA LOJ", {u"102"_s, u"101"_s}}, // C1 also finds C10
        {0, true, "BETA", {u"106"_s, u"104"_s, u"103"_s}},
    };
    for (const auto &c : cases) {
        WorkOrderQuery q {QDate(2025, 5, 16), QDate(2025, 6, 15), statuses[c.status],
                          QString::fromUtf8(c.customer), c.details};
        const WorkOrders w = workOrderRows(firm.db(), shared.db(), q);
        ASSERT_TRUE(w.ok()) << w.error.toStdString();
        EXPECT_EQ(numbers(w), c.numbers) << c.status << c.details << c.customer;
    }
    EXPECT_EQ(workOrderCustomers(firm.db(), shared.db(), nullptr),
              (QStringList {allCustomersText(), u"ALFA LOJ"_s, u"ALFA ON"_s, u"BETA"_s}));
}

TEST_F(WorkOrderListTest, ATripWithoutAnAccountCodeIsNotFinalisedAsOnTheHomeScreen)
{
    // 106 has no trips yet: one confirmed, one emptied, one whose code was never written.
    for (const QVariant &code : {QVariant(u"K"_s), QVariant(u""_s), QVariant(QMetaType::fromType<QString>())})
        insert(firm.db(), u"arac_nakliye"_s,
               {{u"ieno"_s, 106}, {u"tarih"_s, at(2025, 6, 15)}, {u"c_kod"_s, code}});
    const WorkOrders w = workOrderRows(
        firm.db(), shared.db(), {QDate(2025, 6, 15), QDate(2025, 6, 15), workOrderStatuses()[0], {}, true});
    ASSERT_TRUE(w.ok()) << w.error.toStdString();
    ASSERT_EQ(numbers(w), QStringList {u"106"_s});
    EXPECT_EQ(w.rows[0].carried, Money::fromInt(3));
    EXPECT_EQ(w.rows[0].notFinal, Money::fromInt(2));
}

TEST_F(WorkOrderListTest, DetailsTheirColoursAndTheTotalsRow)
{
    MailboxCaller caller;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
    auto *form = qobject_cast<Form522 *>(caller.picker->open(u"Form522"_s));
    ASSERT_TRUE(form);
    Grid *grid = form->grid();
    EXPECT_EQ(form->windowTitle(), u"İş Emri Listesi"_s);
    EXPECT_EQ(child<DateBox>(form, "DTPicker1")->date(), QDate(2025, 5, 16));
    EXPECT_EQ(child<QComboBox>(form, "Combo1")->currentText(), u"BEKLEYEN İŞ EMİRLERİ"_s);
    // Without details the status takes nothing away and the detail columns stay empty.
    EXPECT_EQ(column(grid, 0), (QStringList {u"106"_s, u"104"_s, u"103"_s, u"102"_s, u"101"_s, u"-"_s}));
    EXPECT_EQ(grid->text(5, 2), u"ALFA LOJ"_s);
    EXPECT_EQ(grid->text(5, 4), u"MERSİN - LİMAN"_s);
    EXPECT_EQ(grid->text(5, 6), QString());
    EXPECT_EQ(grid->text(6, 3), u"13"_s);
    EXPECT_EQ(grid->text(6, 6), u"0"_s);

    child<QCheckBox>(form, "Check1")->setChecked(true);
    child<QPushButton>(form, "Command4")->click();
    ASSERT_EQ(column(grid, 0), (QStringList {u"106"_s, u"104"_s, u"103"_s, u"101"_s, u"-"_s}));
    const QStringList work101 {u"101"_s,   u"01/06/2025"_s, u"ALFA LOJ"_s, u"10"_s, u"MERSİN - LİMAN"_s,
                               u"1,500"_s, u"4"_s,          u"6"_s,        u"1"_s,  u"0"_s,
                               u"3"_s};
    const QStringList totals {u"-"_s, u"-"_s, u"Toplamlar"_s, u"11"_s, u"-"_s, u"-"_s,
                              u"4"_s, u"7"_s, u"1"_s,         u"-3"_s, u"6"_s};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(grid->text(4, c), work101[c]) << c;
        EXPECT_EQ(grid->text(5, c), totals[c]) << c;
    }
    EXPECT_EQ(grid->cellBackColor(4, 7), QColor(255, 255, 0)) << "still to carry";
    EXPECT_EQ(grid->cellBackColor(4, 8), QColor(192, 255, 255)) << "not finalised";
    EXPECT_FALSE(grid->cellBackColor(4, 9).isValid());
    EXPECT_EQ(grid->cellBackColor(2, 7), QColor(255, 255, 0)) << "104: one container, nothing carried";

    child<QPushButton>(form, "command7")->click();
    ASSERT_EQ(printed, QStringList {u"İŞ EMİRLERİ LİSTESİ"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 5) << "the totals row prints too";
    EXPECT_EQ(rows[3].value(u"kod"_s), u"101"_s);
    EXPECT_EQ(rows[3].value(u"firma"_s), u"3"_s);
    EXPECT_EQ(money(rows[3], "borc"), Money::fromInt(6));
    EXPECT_EQ(rows[4].value(u"sehir"_s), u"Toplamlar"_s);
    EXPECT_EQ(money(rows[4], "bakiye"), Money::fromInt(-3));

    // The totals row is no work order; a work order is handed back.
    grid->setFocus();
    grid->setRow(5);
    QTest::keyClick(grid, Qt::Key_Return);
    settleEvents();
    EXPECT_TRUE(ScreenRegistry::instance().find(u"Form522"_s));
    grid->setRow(4);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caller.taken == u"101"_s; })) << caller.taken.toStdString();
}

TEST_F(WorkOrderListTest, AnEmptyPeriodShowsTheTotalsRowAndPicksNothing)
{
    Form522 form(session());
    child<DateBox>(&form, "DTPicker1")->setDate(QDate(2030, 1, 1));
    child<DateBox>(&form, "DTPicker2")->setDate(QDate(2030, 1, 31));
    form.FillWorkOrderList();
    ASSERT_EQ(form.grid()->rows(), 2);
    EXPECT_EQ(form.grid()->text(1, 2), u"Toplamlar"_s);
    handoffs().pickedRecordNo.clear();
    form.grid()->setRow(1);
    QTest::keyClick(form.grid(), Qt::Key_Return);
    EXPECT_TRUE(handoffs().pickedRecordNo.isEmpty());
}
