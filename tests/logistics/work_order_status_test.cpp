// The work-order status list, the trips behind its figures, the invoicing panel's trips and
// totals, and the correction of a listed trip's amounts with its ledger rows.
#include "core/ini.h"
#include "core/recalc/balances.h"
#include "core/paths.h"
#include "core/rates/exchange_rates.h"
#include "fake_http_server.h"
#include "invoices/invoice_numbering.h"
#include "logistics/status/work_order_status.h"
#include "logistics/trips/trip_record.h"
#include "postings/ledger_journal.h"
#include "trip_invoice_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class WorkOrderStatusTest : public TripInvoiceFixture
{
protected:
    void workOrder(int number, const QString &code, int containers, const QDate &day = QDate(2025, 3, 5))
    {
        insertRow(firm(), u"satana"_s,
                  {{u"evr"_s, number},
                   {u"pkod"_s, code},
                   {u"durum"_s, u""_s},
                   {u"tarih"_s, dayParam(day)},
                   {u"vstutar"_s, containers},
                   {u"vgtutar"_s, money("1000")},
                   {u"pad"_s, u"MERSİN"_s},
                   {u"b1"_s, u"OSB"_s}});
    }
    void tripRow(int number, int workOrder, bool finalised, int invoice = 0,
                 const QString &trip_plate = plate)
    {
        TripRecord t;
        t.number = Money::fromInt(number);
        t.customerCode = finalised ? customer : QString();
        t.date = tripDay;
        t.workOrder = Money::fromInt(workOrder);
        t.container = u"K%1"_s.arg(number);
        t.route = u"MERSİN"_s;
        t.plate = trip_plate;
        t.price = Money::fromInt(1000);
        QVariantMap row = t.columns();
        row.insert(u"ftkno"_s, invoice);
        insertRow(firm(), u"arac_nakliye"_s, row);
    }
    void invoiced(int workOrder, int freights)
    {
        insertRow(firm(), u"datalar"_s,
                  {{u"evr"_s, 9000 + workOrder},
                   {u"islem"_s, u"SATIŞ"_s},
                   {u"ieno"_s, workOrder},
                   {u"miktar"_s, freights},
                   {u"seri"_s, u"NK"_s},
                   {u"fatno"_s, QString::number(workOrder)}});
    }
    static QStringList numbers(const lookups::WorkOrders &w)
    {
        QStringList out;
        for (const lookups::WorkOrderRow &r : w.rows)
            out << r.no;
        return out;
    }
};

TEST_F(WorkOrderStatusTest, FiguresOfAWorkOrderWithMoreTripsThanContainers)
{
    workOrder(20, customer, 10);
    for (int i = 1; i <= 12; ++i)
        tripRow(i, 20, i > 2, i <= 9 && i > 2 ? 9020 : 0);
    invoiced(20, 7);
    shiftRow(21, u"A"_s, customer);
    const lookups::WorkOrders w
        = WorkOrderStatus(firm(), shared(), QDate(2025, 3, 1), QDate(2025, 3, 10), u"TÜM FİRMALAR"_s, 0);
    ASSERT_TRUE(w.ok()) << w.error.toStdString();
    ASSERT_EQ(numbers(w), QStringList {u"20"_s}); // the fuel shift's row is no work order
    const lookups::WorkOrderRow &r = w.rows.first();
    EXPECT_EQ(r.carried, Money::fromInt(12));
    EXPECT_EQ(r.toCarry, Money::fromInt(-2));
    EXPECT_EQ(r.notFinal, Money::fromInt(2));
    EXPECT_EQ(r.notInvoiced, Money::fromInt(3));
    EXPECT_EQ(r.invoiced, Money::fromInt(7));
    EXPECT_EQ(r.customerCode, customer);
    EXPECT_EQ(r.place + u" - "_s + r.routeName, u"OSB - MERSİN"_s);

    // F1: the carried column lists only the finalised trips; the line format.
    const QString carried = TripDetails(firm(), Money::fromInt(20), CarriedColumn);
    EXPECT_EQ(carried.count(u"\r\n"_s), 10);
    EXPECT_TRUE(carried.startsWith(u"1- 10/03/2025  K3  "_s + plate + u"\r\n"_s));
    EXPECT_EQ(TripDetails(firm(), Money::fromInt(20), NotFinalColumn).count(u"\r\n"_s), 2);
    EXPECT_EQ(TripDetails(firm(), Money::fromInt(20), NotInvoicedColumn).count(u"\r\n"_s), 3);
    EXPECT_EQ(TripDetails(firm(), Money::fromInt(20), InvoicedColumn).count(u"\r\n"_s), 7);
    EXPECT_TRUE(TripDetails(firm(), Money::fromInt(20), ToCarryColumn).isEmpty());
}

TEST_F(WorkOrderStatusTest, FiltersAndTheCustomerPrefix)
{
    card(u"120"_s, u"ANA FİRMA"_s, u"TL"_s);
    card(u"120.01"_s, u"ŞUBE FİRMA"_s, u"TL"_s);
    workOrder(31, u"120"_s, 10, QDate(2025, 3, 3));
    workOrder(32, u"120.01"_s, 10, QDate(2025, 3, 2));
    workOrder(33, customer, 0, QDate(2025, 3, 4));
    invoiced(31, 10);
    invoiced(32, 11);
    const struct
    {
        int filter;
        QString customer;
        QStringList listed;
    } cases[] = {
        {0, u"TÜM FİRMALAR"_s, {u"32"_s, u"31"_s, u"33"_s}}, // oldest first
        {1, u"TÜM FİRMALAR"_s, {u"32"_s, u"31"_s, u"33"_s}},
        {2, u"TÜM FİRMALAR"_s, {u"32"_s, u"33"_s}},
        {0, u"ANA FİRMA"_s, {u"32"_s, u"31"_s, u"33"_s}}, // "120" takes "120.01..." too
        {0, u"ŞUBE FİRMA"_s, {u"32"_s, u"33"_s}},
    };
    for (const auto &c : cases) {
        const lookups::WorkOrders w
            = WorkOrderStatus(firm(), shared(), QDate(2025, 3, 1), QDate(2025, 3, 10), c.customer, c.filter);
        EXPECT_EQ(numbers(w), c.listed) << c.filter << " " << c.customer.toStdString();
    }
}

TEST_F(WorkOrderStatusTest, ThePanelListsFinalisedUninvoicedTripsAndTotalsThem)
{
    insertRow(firm(), u"arac"_s, {{u"no"_s, 8}, {u"plaka"_s, hiredPlate}, {u"vda"_s, u"0"_s}});
    workOrder(20, customer, 10);
    tripRow(1, 20, true);
    tripRow(2, 20, true, 0, hiredPlate);
    tripRow(3, 20, false);
    tripRow(4, 20, true, 700);
    tripRow(5, 20, true, 0, u"35 YOK 1"_s);
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET bekleme = 100 WHERE kno = 2"_s).ok);
    QList<InvoiceableTrip> trips = InvoiceableTrips(firm(), Money::fromInt(20));
    ASSERT_EQ(trips.size(), 3);
    EXPECT_EQ(trips[0].withholdingRatio, ToMoney(u"0.5"_s));
    EXPECT_EQ(trips[0].vehicleNo, u"7"_s);
    EXPECT_EQ(trips[1].vehicleNo, u"8"_s);
    EXPECT_EQ(trips[1].charges[0], Money::fromInt(100));
    EXPECT_TRUE(trips[2].vehicleNo.isEmpty());
    EXPECT_TRUE(trips[2].withholdingRatio.isZero());

    trips.removeLast();
    const PanelTotals t = InvoicePanelTotals(trips, Money::fromInt(2));
    EXPECT_EQ(t.base, Money::fromInt(2100));
    EXPECT_EQ(t.vat, Money::fromInt(420));
    EXPECT_EQ(t.withholding, Money::fromInt(100));
    EXPECT_EQ(t.total, Money::fromInt(2420));
    EXPECT_EQ(t.inCurrency, Money::fromInt(1210));
    EXPECT_FALSE(InvoicePanelTotals(trips, Money()).inCurrency);
}

TEST_F(WorkOrderStatusTest, AMondayInvoiceTakesFridaysSellingRateAndANewSeriesStartsAtOne)
{
    EXPECT_EQ(InvoiceRateDate(QDate(2025, 3, 10)), QDate(2025, 3, 7));
    EXPECT_EQ(InvoiceRateDate(QDate(2025, 3, 12)), QDate(2025, 3, 11));
    FakeHttpServer bank;
    WriteIniValue(u"Ayar"_s, u"KurAdresi"_s, bank.baseUrl(), settingsIni());
    bank.setReply(u"/kurlar/202503/07032025.xml"_s,
                  {200,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"07.03.2025\">\n"
                   "  <Currency CrossOrder=\"0\" Kod=\"USD\" CurrencyCode=\"USD\">\n    <Unit>1</Unit>\n"
                   "    <ForexBuying>36.1</ForexBuying>\n    <ForexSelling>36.2</ForexSelling>\n"
                   "    <BanknoteBuying>36.0</BanknoteBuying>\n"
                   "  </Currency>\n</Tarih_Date>\n"});
    QString usd = u"$"_s;
    EXPECT_EQ(GetExchangeRateSelling(InvoiceRateDate(QDate(2025, 3, 10)), usd), ToMoney(u"36.2"_s));
    EXPECT_EQ(invoices::TMM(firm(), u"YENİ"_s), 1);
}

struct CorrectionCase
{
    const char *name;
    int column;
    const char *old, *typed;
    QStringList customer; // cekno|borc|fiyati of the trip's customer rows after
    QStringList vehicle; // islem|b1|tutar of its vehicle rows after
    const char *tripColumn, *tripValue;
};

class TripCorrection : public WorkOrderStatusTest, public ::testing::WithParamInterface<CorrectionCase>
{
};

TEST_P(TripCorrection, TripLedgerRowsAndCardsAgree)
{
    const CorrectionCase &c = GetParam();
    TripLine l = trip("1000");
    l[FirstChargeColumn] = u"150"_s; // Bekleme
    l[FirstChargeColumn + 6] = u"40"_s; // Sigorta
    post({l});
    const TripChargeView v = chargeView();
    const TripCorrectionResult r
        = CorrectTripAmount(tripCorrectionWork(session()), 101, c.column, ToMoney(QString::fromLatin1(c.old)),
                            QString::fromLatin1(c.typed), v);
    ASSERT_EQ(r.kind, TripCorrectionResult::Kind::Corrected) << r.message.toStdString();
    EXPECT_EQ(texts(shared(), u"SELECT cekno, borc, fiyati FROM evraklar WHERE kayitno = 101 ORDER BY id"_s),
              c.customer);
    EXPECT_EQ(texts(firm(), u"SELECT islem, b1, tutar FROM arachareket WHERE cari_kno = 101 ORDER BY id"_s),
              c.vehicle);
    EXPECT_EQ(texts(firm(),
                    u"SELECT %1 FROM arac_nakliye WHERE kno = 101"_s.arg(QString::fromLatin1(c.tripColumn))),
              QStringList {QString::fromLatin1(c.tripValue)});
    const QString sql = u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"_s;
    const QStringList cached = texts(shared(), sql, {customer});
    ASSERT_TRUE(ResyncAccountTotals(shared(), customer, 2));
    EXPECT_EQ(texts(shared(), sql, {customer}), cached);
    const QString vehicleSql = u"SELECT giren, cikan, kalan FROM arac WHERE \"no\" = 7"_s;
    const QStringList vehicleCached = texts(firm(), vehicleSql);
    ASSERT_TRUE(recalcVehicleCard(firm(), 7));
    EXPECT_EQ(texts(firm(), vehicleSql), vehicleCached);
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, TripCorrection,
    ::testing::Values(CorrectionCase {"WaitingRaised",
                                      5,
                                      "150",
                                      "200",
                                      {u"Nakliye|1000|1000"_s, u"1|200|200"_s, u"7|40|40"_s},
                                      {u"NAKLİYE||1000"_s, u"GELİR|1|200"_s, u"GELİR|7|40"_s},
                                      "bekleme",
                                      "200"},
                      CorrectionCase {
                          "KalmarPostedAnew",
                          6,
                          "0",
                          "80",
                          {u"Nakliye|1000|1000"_s, u"1|150|150"_s, u"7|40|40"_s, u"2|80|80"_s},
                          {u"NAKLİYE||1000"_s, u"GELİR|1|150"_s, u"GELİR|7|40"_s, u"GELİR|2|80"_s},
                          "kalmar",
                          "80"},
                      CorrectionCase {"InsuranceTakenOff",
                                      11,
                                      "40",
                                      "0",
                                      {u"Nakliye|1000|1000"_s, u"1|150|150"_s},
                                      {u"NAKLİYE||1000"_s, u"GELİR|1|150"_s},
                                      "sigorta",
                                      "0"},
                      CorrectionCase {"FreightToZeroKeepsItsRows",
                                      4,
                                      "1000",
                                      "0",
                                      {u"Nakliye|0|0"_s, u"1|150|150"_s, u"7|40|40"_s},
                                      {u"NAKLİYE||0"_s, u"GELİR|1|150"_s, u"GELİR|7|40"_s},
                                      "fiyat",
                                      "0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WorkOrderStatusTest, ACorrectionThatIsNoAmountWritesNothing)
{
    TripLine l = trip("1000");
    l[FirstChargeColumn] = u"150"_s;
    post({l});
    const QStringList state = everything();
    for (const char *typed : {"abc", "-5", "1.2.3"}) {
        const TripCorrectionResult r = CorrectTripAmount(tripCorrectionWork(session()), 101, 5,
                                                         Money::fromInt(150), QString::fromLatin1(typed), {});
        EXPECT_EQ(r.kind, TripCorrectionResult::Kind::Refused) << typed;
        EXPECT_FALSE(r.message.isEmpty());
    }
    // A column that keeps no amount only shows what was typed.
    const TripCorrectionResult plateCell
        = CorrectTripAmount(tripCorrectionWork(session()), 101, 3, Money(), u"12"_s, {});
    EXPECT_EQ(plateCell.kind, TripCorrectionResult::Kind::Nothing);
    EXPECT_EQ(plateCell.amount, Money::fromInt(12));
    EXPECT_EQ(everything(), state);
}

TEST_F(WorkOrderStatusTest, AForeignCustomersCorrectionIsPostedAtTheTripDaysRate)
{
    post({trip("100", dollars)});
    TripChargeView v;
    v.date = tripDay;
    v.customerCode = dollars;
    v.vehicleNo = u"7"_s;
    const TripCorrectionResult r
        = CorrectTripAmount(tripCorrectionWork(session()), 101, 4, Money::fromInt(100), u"110"_s, v);
    ASSERT_EQ(r.kind, TripCorrectionResult::Kind::Corrected) << r.message.toStdString();
    EXPECT_EQ(texts(shared(), u"SELECT borc FROM evraklar WHERE kayitno = 101 AND cekno = 'Nakliye'"_s),
              QStringList {u"3300"_s});
    EXPECT_EQ(texts(firm(), u"SELECT fiyat FROM arac_nakliye WHERE kno = 101"_s), QStringList {u"110"_s});
}

} // namespace
