// Work orders among the fuel station's shift rows of the same table: their numbers, their saves
// and corrections with the log, the proposed price and the delete, each keeping to work orders.
#include "logistics_fixture.h"
#include "logistics/work_orders.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = WorkOrderResult::Outcome;

class WorkOrdersTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        account(u"120.01.001"_s, u"ALFA LOJİSTİK"_s);
        account(u"120.01.002"_s, u"BETA TEKSTİL"_s);
    }
    static WorkOrder order(int number, const QDate &day = QDate(2025, 3, 10), const char *price = "1500",
                           const QString &customer = u"120.01.001"_s,
                           const QString &route = u"MERSİN LİMAN"_s)
    {
        return {Money::fromInt(number),
                day,
                u"İHRACAT"_s,
                customer,
                route,
                u"20'lik"_s,
                Money::fromInt(40),
                Money::fromInt(12),
                ToMoney(QString::fromLatin1(price)),
                u"OSB FABRİKA"_s};
    }
    WorkOrderResult save(const WorkOrder &w, WorkOrderMode mode = WorkOrderMode::New)
    {
        return SaveWorkOrder(session(), w, mode);
    }
    void trip(int workOrder)
    {
        insertRow(firm(), u"arac_nakliye"_s, {{u"ieno"_s, workOrder}, {u"kno"_s, 9001}, {u"c_kod"_s, u""_s}});
    }
    qint64 workOrders(int number)
    {
        return count(firm(), u"SELECT COUNT(*) FROM satana WHERE evr = ? AND COALESCE(durum, '') = ''"_s,
                     {number});
    }
    QStringList shiftRows() { return dumpTables(firm(), {}, {u"satana"_s}).filter(u":SABAH|"_s); }

    DialogsScope dialogs;
};

} // namespace

TEST_F(WorkOrdersTest, TheNextNumberFollowsTheLargestOfTheWholeTable)
{
    EXPECT_EQ(ProposeWorkOrderNumber(firm()), Money::fromInt(1));
    shiftRow(249, u"K"_s);
    shiftRow(250, u"A"_s);
    EXPECT_EQ(ProposeWorkOrderNumber(firm()), Money::fromInt(251));
    ASSERT_TRUE(save(order(251)).done());
    EXPECT_EQ(ProposeWorkOrderNumber(firm()), Money::fromInt(252));
}

TEST_F(WorkOrdersTest, ANewWorkOrderIsWrittenWithItsLogRowAndEmptyWarehouseTotals)
{
    ASSERT_TRUE(save(order(15)).done());
    const NamedRow row = firm().selectRow(u"satana"_s, {{u"evr"_s, moneyParam(Money::fromInt(15))}});
    ASSERT_TRUE(row.found);
    expectRow(row.values,
              {{u"tarih"_s, QDate(2025, 3, 10)},
               {u"vardiye"_s, u"İHRACAT"_s},
               {u"pkod"_s, u"120.01.001"_s},
               {u"pad"_s, u"MERSİN LİMAN"_s},
               {u"durum"_s, u""_s},
               {u"belge"_s, u"20'lik"_s},
               {u"vstutar"_s, money("40")},
               {u"nvtutar"_s, money("12")},
               {u"vgtutar"_s, money("1500")},
               {u"b1"_s, u"OSB FABRİKA"_s},
               {u"mtutar"_s, money("0")},
               {u"ptutar"_s, money("0")}});
    EXPECT_TRUE(row.value(u"toptut"_s).isNull());
    const NamedRow log = firm().selectRow(u"user_log"_s, {{u"islem_tipi"_s, u"YENİ KAYIT"_s}});
    ASSERT_TRUE(log.found);
    expectRow(log.values,
              {{u"sayfa"_s, u"LOJİSTİK"_s},
               {u"islem_ack"_s, u"İş Emri Tanımları YENİ KAYIT-15-10/03/2025-120.01.001-40"_s},
               {u"kod"_s, u"U1"_s},
               {u"islem_id"_s, money("15")},
               {u"islem_kodu"_s, u"120.01.001"_s},
               {u"islem_tutar"_s, money("40")}});
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(WorkOrdersTest, ASaveIsRefusedAndWritesNothingForBadInput)
{
    ASSERT_TRUE(save(order(15)).done());
    shiftRow(16, u"A"_s);
    WorkOrder noContainers = order(17), noCustomer = order(17), noNumber = order(0), noDate = order(17);
    noContainers.containers = Money();
    noCustomer.customer = u"120.99"_s;
    noDate.date = QDate();
    const struct
    {
        const char *what;
        WorkOrder order;
        WorkOrderMode mode;
        WorkOrderBox focus;
        QString said; // empty: nothing said
    } cases[] = {
        {"no containers", noContainers, WorkOrderMode::New, WorkOrderBox::Containers, {}},
        {"unknown customer", noCustomer, WorkOrderMode::New, WorkOrderBox::Customer, u"Firma Seçiniz."_s},
        {"no number", noNumber, WorkOrderMode::New, WorkOrderBox::Number,
         u"Geçerli Bir İş Emri No Giriniz!"_s},
        {"no date", noDate, WorkOrderMode::New, WorkOrderBox::Date, u"Geçerli Bir Tarih Giriniz!"_s},
        {"a work order's number", order(15, QDate(2025, 3, 11)), WorkOrderMode::New, WorkOrderBox::Number,
         u"Bu Numarayla Kayıtlı Bir İş Emri Var! Yeni Numara Alınız."_s},
        {"a correction of no work order", order(16), WorkOrderMode::Correction, WorkOrderBox::Number,
         u"Düzeltilecek İş Emri Bulunamadı!"_s},
    };
    const QStringList before = firmRows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->entries.clear();
        const WorkOrderResult r = save(c.order, c.mode);
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(dialogs->texts(), c.said.isEmpty() ? QStringList {} : QStringList {c.said});
        EXPECT_EQ(firmRows(), before);
    }
    // A shift's number is free for a work order; the shift row stays as it was.
    const QStringList shift = shiftRows();
    ASSERT_TRUE(save(order(16)).done());
    EXPECT_EQ(workOrders(16), 1);
    EXPECT_EQ(shiftRows(), shift);
}

TEST_F(WorkOrdersTest, ACorrectionKeepsTheWarehouseTotalsAndLeavesTheShiftOfItsNumberAlone)
{
    ASSERT_TRUE(save(order(15, QDate(2025, 3, 1), "1200", u"120.01.002"_s)).done());
    ASSERT_TRUE(firm().exec(u"UPDATE satana SET mtutar = 5, ptutar = 3 WHERE evr = 15"_s).ok);
    shiftRow(15, u"K"_s);
    const QStringList shift = shiftRows();
    ASSERT_TRUE(save(order(15), WorkOrderMode::Correction).done());

    const std::optional<WorkOrder> loaded = loadWorkOrder(firm(), Money::fromInt(15));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->customer, u"120.01.001"_s);
    EXPECT_EQ(loaded->date, QDate(2025, 3, 10));
    EXPECT_EQ(loaded->price, Money::fromInt(1500));
    EXPECT_EQ(count(firm(), u"SELECT mtutar + ptutar FROM satana WHERE evr = 15 AND durum = ''"_s), 8);
    EXPECT_EQ(shiftRows(), shift);
    EXPECT_EQ(workOrders(15), 1);

    const NamedRow log = firm().selectRow(u"user_log"_s, {{u"islem_tipi"_s, u"DÜZELTME"_s}});
    ASSERT_TRUE(log.found);
    expectRow(log.values,
              {{u"islem_ack"_s, u"İş Emri Tanımları DÜZELTME-15-10/03/2025-120.01.001-40"_s},
               {u"islem_id"_s, money("15")},
               {u"islem_kodu"_s, u"120.01.001"_s},
               {u"islem_tutar"_s, money("40")}});
}

TEST_F(WorkOrdersTest, AShiftRowIsNeverLoadedAsAWorkOrder)
{
    shiftRow(40, u"A"_s);
    EXPECT_FALSE(loadWorkOrder(firm(), Money::fromInt(40)));
    ASSERT_TRUE(save(order(41)).done());
    EXPECT_TRUE(loadWorkOrder(firm(), Money::fromInt(41)));
}

TEST_F(WorkOrdersTest, ThePriceComesFromTheCustomersLatestOtherWorkOrderOnTheRouteElseTheRoute)
{
    insertRow(firm(), u"servisana"_s, {{u"belge"_s, u"MERSİN LİMAN"_s}, {u"satis"_s, money("800")}});
    ASSERT_TRUE(save(order(1, QDate(2025, 3, 1), "900")).done());
    ASSERT_TRUE(save(order(2, QDate(2025, 3, 5), "950")).done());
    ASSERT_TRUE(save(order(3, QDate(2025, 3, 8), "990", u"120.01.002"_s)).done()); // another customer
    ASSERT_TRUE(
        save(order(4, QDate(2025, 3, 9), "700", u"120.01.001"_s, u"ADANA"_s)).done()); // another route
    // A later shift row under the customer's code and the route's name is no work order.
    shiftRow(5, u"A"_s, u"120.01.001"_s, u"MERSİN LİMAN"_s);
    const struct
    {
        const char *customer;
        const char *route;
        int own;
        std::optional<Money> price;
    } cases[] = {
        {"120.01.001", "MERSİN LİMAN", 9, Money::fromInt(950)},
        {"120.01.001", "MERSİN LİMAN", 2, Money::fromInt(900)}, // the corrected one is never its own source
        {"120.01.003", "MERSİN LİMAN", 9, Money::fromInt(800)}, // no work order: the route's price
        {"120.01.003", "YOK", 9, std::nullopt},
        {"120.01.003", "", 9, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.own);
        EXPECT_EQ(ProposeWorkOrderPrice(firm(), QString::fromUtf8(c.customer), QString::fromUtf8(c.route),
                                        Money::fromInt(c.own)),
                  c.price)
            << c.customer << " " << c.route;
    }
}

TEST_F(WorkOrdersTest, TripsKeepAWorkOrderAndTheDeleteAsksThreeTimes)
{
    ASSERT_TRUE(save(order(15)).done());
    shiftRow(15, u"A"_s);
    const QStringList shift = shiftRows();
    trip(15);
    const QStringList before = firmRows();
    const WorkOrderResult refused = DeleteWorkOrder(session(), u"15"_s);
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.focus, WorkOrderBox::Number);
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Nakliye Operasyondan İşlem Girildiği İçin İşEmri Silinemez!!!"_s});
    EXPECT_EQ(firmRows(), before);

    // The trip moves to another work order: now it goes, after three questions, No by default.
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET ieno = 16"_s).ok);
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_EQ(DeleteWorkOrder(session(), u"15"_s).outcome, Outcome::Nothing);
    EXPECT_EQ(workOrders(15), 1) << "No at the third question keeps it";
    ASSERT_EQ(dialogs->entries.size(), 3);
    for (const ScriptedDialogs::Entry &e : dialogs->entries) {
        EXPECT_EQ(e.text, u"Seçilen İş Emri Silinecektir! Devam Etmek İstiyor Musunuz?"_s);
        EXPECT_EQ(e.defaultAnswer, Answer::No);
        EXPECT_EQ(e.title, u"Uyarı"_s);
    }
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(DeleteWorkOrder(session(), u"15"_s).done());
    EXPECT_EQ(workOrders(15), 0);
    EXPECT_EQ(shiftRows(), shift) << "the shift of the same number stays";

    // Without the right, or without a number, nothing is asked.
    ASSERT_TRUE(save(order(17)).done());
    dialogs->entries.clear();
    session().rightDelete = 0;
    EXPECT_EQ(DeleteWorkOrder(session(), u"17"_s).outcome, Outcome::Nothing);
    session().rightDelete = 1;
    EXPECT_EQ(DeleteWorkOrder(session(), QString()).outcome, Outcome::Nothing);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(workOrders(17), 1);
}
