// Invoicing a work order's finalised trips: keys, line numbers, headers and the trips' ledger rows
// in every grouping, the refusals, and what the cancel of the invoices brings back.
#include "core/recalc/balances.h"
#include "invoices/invoice_cancel.h"
#include "invoices/invoice_numbering.h"
#include "logistics/invoicing/trip_invoicing.h"
#include "postings/ledger_journal.h"
#include "trip_invoice_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = TripInvoiceResult::Kind;

class TripInvoicingTest : public TripInvoiceFixture
{
protected:
    // Trip 101: freight 500 alone; trip 102: freight 1000, waiting 100, advance 50, toll 30.
    void postTwo()
    {
        TripLine second = trip("1000");
        second[FirstChargeColumn] = u"100"_s;
        second[AdvanceColumn] = u"50"_s;
        second[TollColumn] = u"30"_s;
        post({trip("500"), second});
    }
    static SelectedTrip selected(qint64 number, int row, const char *price)
    {
        return {
            number, row, u"10/03/2025"_s, u"MERSİN LİMAN - MSCU1234565"_s, plate, QString::fromLatin1(price)};
    }
    TripInvoiceRequest request(QList<SelectedTrip> trips, bool split = false, bool merge = false)
    {
        TripInvoiceRequest in;
        in.trips = std::move(trips);
        in.gridRows = int(in.trips.size()) + 1;
        in.customer = {customer,          u"ALFA LOJİSTİK"_s, u"MERSİN"_s, u"1234567890"_s,
                       u"LİMAN YOLU 5"_s, u"AKDENİZ"_s,       u"MERSİN"_s};
        in.currency = u"TL"_s;
        in.rate = u"1"_s;
        in.series = u"NK"_s;
        in.firstNumber = u"41"_s;
        in.invoiceDate = QDate(2025, 3, 12);
        in.dueDate = QDate(2025, 4, 12);
        in.splitWithholding = split;
        in.merge = merge;
        in.panelTotal = Money::fromInt(1);
        return in;
    }
    TripInvoiceResult invoice(const TripInvoiceRequest &in)
    {
        return invoice(in, tripInvoiceWork(session()));
    }
    TripInvoiceResult invoice(const TripInvoiceRequest &in, const TripInvoiceWork &work)
    {
        m_asked.clear();
        return InvoiceWorkOrderTrips(work, in, [this](const QString &q) {
            m_asked << q;
            return m_answer;
        });
    }
    QStringList headers()
    {
        return texts(firm(),
                     u"SELECT evr, fatno, top, kdvf, tevkifat_tutar, gtop, miktar, tevkifat_kodu "
                     "FROM datalar ORDER BY id"_s);
    }
    QStringList counters() { return texts(shared(), u"SELECT ftkno, ftdkno FROM kno"_s); }
    // The customer's and the vehicle's rows of a trip: the freight first.
    QStringList customerRows(qint64 trip)
    {
        return texts(shared(),
                     u"SELECT cekno, borc, tutar, fiyati, kdv, tevkifat_tutar, fatura_kno, faturad_kno "
                     "FROM evraklar WHERE kayitno = ? AND musterikodu = ? ORDER BY id"_s,
                     {trip, customer});
    }
    QStringList vehicleRows(qint64 trip)
    {
        return texts(firm(),
                     u"SELECT islem, tutar, COALESCE(kdv_tutar, 0), COALESCE(fatura_kno, 0) FROM arachareket "
                     "WHERE cari_kno = ? ORDER BY id"_s,
                     {trip});
    }
    // What the cancel must bring back.
    QStringList linkedState()
    {
        QStringList out = texts(shared(),
                                u"SELECT id, borc, tutar, COALESCE(fatura_kno, 0), "
                                "COALESCE(faturad_kno, 0) FROM evraklar ORDER BY id"_s);
        out << texts(firm(),
                     u"SELECT id, tutar, COALESCE(kdv_tutar, 0), COALESCE(fatura_kno, 0) "
                     "FROM arachareket ORDER BY id"_s);
        out << texts(firm(), u"SELECT kno, ftkno, ftdkno FROM arac_nakliye ORDER BY kno"_s);
        return out;
    }
    void cancel(qint64 key)
    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        invoices::CancelRequest r;
        r.key = key;
        const invoices::CancelResult c = invoices::CancelInvoice(session(), r);
        EXPECT_EQ(c.kind, invoices::CancelResult::Kind::Cancelled) << key << c.message.toStdString();
    }
    // The card's cached totals as they stand, and as a full recalculation makes them.
    std::pair<QStringList, QStringList> cardAndRecalculation(const QString &code)
    {
        const QString sql = u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"_s;
        const QStringList cached = texts(shared(), sql, {code});
        EXPECT_TRUE(ResyncAccountTotals(shared(), code, 2));
        return {cached, texts(shared(), sql, {code})};
    }

    QStringList m_asked;
    bool m_answer = true;
};

struct GroupingCase
{
    const char *name;
    bool split, merge;
    const char *ratio; // the vehicle's withholding ratio
    QStringList headers; // evr|fatno|top|kdvf|tevkifat|gtop|miktar|kodu, in the order written
    QList<qint64> tripKeys; // ftkno of trips 101 and 102
    const char *freight; // the customer's freight row of trip 102: borc and tutar
    const char *vehicleFreight; // its vehicle freight row's tutar
    const char *next;
};

class TripInvoicingGrouping : public TripInvoicingTest, public ::testing::WithParamInterface<GroupingCase>
{
};

TEST_P(TripInvoicingGrouping, KeysLinesHeadersAndLedgerRowsThenTheCancelUndoesThem)
{
    const GroupingCase &c = GetParam();
    vehicleCard(QString::fromLatin1(c.ratio));
    postTwo();
    const QStringList before = linkedState();
    const QStringList advanceAndToll = texts(
        firm(),
        u"SELECT islem, tutar, kdv_tutar FROM arachareket WHERE islem IN ('AVANS', 'HGS') ORDER BY id"_s);

    const TripInvoiceResult r
        = invoice(request({selected(101, 1, "500"), selected(102, 2, "1000")}, c.split, c.merge));
    ASSERT_EQ(r.kind, Kind::Invoiced) << r.message.toStdString();
    EXPECT_EQ(m_asked, QStringList {tripInvoiceQuestion()});
    EXPECT_EQ(r.nextNumber, QString::fromLatin1(c.next));
    // The invoice screen's next proposal follows on from the trips' invoices.
    const invoices::NumberProposal proposal
        = invoices::ProposeSalesNumber(firm(), shared(), session().firmBranch);
    EXPECT_EQ(proposal.series + u'-' + QString::number(proposal.number), u"NK-"_s + QLatin1String(c.next));
    EXPECT_EQ(headers(), c.headers);
    // Two trips and the header row: ftkno + 6, ftdkno + 31.
    EXPECT_EQ(counters(), QStringList {u"506|931"_s});
    EXPECT_EQ(texts(firm(), u"SELECT kno, ftkno, ftdkno, c_kod FROM arac_nakliye ORDER BY kno"_s),
              QStringList({u"101|%1|901|%2"_s.arg(c.tripKeys[0]).arg(customer),
                           u"102|%1|916|%2"_s.arg(c.tripKeys[1]).arg(customer)}));
    // Freight lines at the trip's base, the waiting charge at base + 1.
    EXPECT_EQ(
        texts(firm(), u"SELECT evrak, skod, fiyat, kdv, belge, b1 FROM detay ORDER BY id"_s),
        QStringList({u"901|%1|500|20|Nakliye|ARAÇ"_s.arg(plate), u"916|%1|1000|20|Nakliye|ARAÇ"_s.arg(plate),
                     u"917|%1|100|20|-|ARAÇ"_s.arg(plate)}));

    const QStringList rows = customerRows(102);
    ASSERT_EQ(rows.size(), 2);
    const QStringList freight = rows[0].split(u'|'), waiting = rows[1].split(u'|');
    EXPECT_EQ(freight.mid(0, 3),
              QStringList({u"Nakliye"_s, QString::fromLatin1(c.freight), QString::fromLatin1(c.freight)}));
    EXPECT_EQ(freight[3], u"1000"_s); // the net price, so the cancel finds the net again
    EXPECT_EQ(freight[4], u"20"_s);
    EXPECT_EQ(waiting.mid(0, 5), QStringList({u"1"_s, u"120"_s, u"120"_s, u"100"_s, u"20"_s}));
    const QStringList vehicle = vehicleRows(102);
    const Money vehicleFreight = ToMoney(QString::fromLatin1(c.vehicleFreight));
    EXPECT_EQ(vehicle[0].section(u'|', 0, 2),
              u"NAKLİYE|%1|%2"_s.arg(vehicleFreight.toPlainString(),
                                     (vehicleFreight - Money::fromInt(1000)).toPlainString()));
    EXPECT_TRUE(vehicle.contains(u"GELİR|120|20|"_s + waiting[6]));
    EXPECT_EQ(texts(firm(),
                    u"SELECT islem, tutar, kdv_tutar FROM arachareket WHERE islem IN ('AVANS', 'HGS') "
                    "ORDER BY id"_s),
              advanceAndToll);
    for (const QString &code : {customer, other}) {
        const auto [cached, recalculated] = cardAndRecalculation(code);
        EXPECT_EQ(cached, recalculated) << code.toStdString();
    }

    for (qint64 key : r.keys)
        cancel(key);
    EXPECT_EQ(linkedState(), before);
}

// Trip 101: 500 withholding 50 at 0.5; trip 102: 1000 withholding 100 and a waiting charge of 100.
INSTANTIATE_TEST_SUITE_P(
    Groupings, TripInvoicingGrouping,
    ::testing::Values(GroupingCase {"PerTripSplitWithheld",
                                    true,
                                    false,
                                    "0.5",
                                    {u"501|41|500|100|50|550|1|624"_s, u"503|42|1000|200|100|1100|1|624"_s,
                                     u"502|43|100|20|0|120|0|-"_s},
                                    {501, 503},
                                    "1100",
                                    "1100",
                                    "44"},
                      GroupingCase {"PerTripSplitNoWithholding",
                                    true,
                                    false,
                                    "0",
                                    {u"502|41|500|100|0|600|1|-"_s, u"504|42|1100|220|0|1320|1|-"_s},
                                    {502, 504},
                                    "1200",
                                    "1200",
                                    "43"},
                      GroupingCase {"PerTripWithheldOnOneInvoice",
                                    false,
                                    false,
                                    "0.5",
                                    {u"502|41|500|100|50|550|1|624"_s, u"504|42|1100|220|100|1220|1|624"_s},
                                    {502, 504},
                                    "1100",
                                    "1200",
                                    "43"},
                      GroupingCase {"PerTripNoWithholding",
                                    false,
                                    false,
                                    "0",
                                    {u"502|41|500|100|0|600|1|-"_s, u"504|42|1100|220|0|1320|1|-"_s},
                                    {502, 504},
                                    "1200",
                                    "1200",
                                    "43"},
                      GroupingCase {"MergedSplitWithheld",
                                    true,
                                    true,
                                    "0.5",
                                    {u"501|41|1500|300|150|1650|2|624"_s, u"502|42|100|20|0|120|0|-"_s},
                                    {501, 501},
                                    "1100",
                                    "1200",
                                    "43"},
                      GroupingCase {"MergedSplitNoWithholding",
                                    true,
                                    true,
                                    "0",
                                    {u"502|41|1600|320|0|1920|2|-"_s},
                                    {502, 502},
                                    "1200",
                                    "1200",
                                    "42"},
                      GroupingCase {"MergedWithheld",
                                    false,
                                    true,
                                    "0.5",
                                    {u"502|41|1600|320|150|1770|2|624"_s},
                                    {502, 502},
                                    "1100",
                                    "1200",
                                    "42"},
                      GroupingCase {"MergedNoWithholding",
                                    false,
                                    true,
                                    "0",
                                    {u"502|41|1600|320|0|1920|2|-"_s},
                                    {502, 502},
                                    "1200",
                                    "1200",
                                    "42"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TripInvoicingTest, AWithheldTripWithoutChargesLeavesItsRegularKeyToTheNextTrip)
{
    postTwo();
    // Trip 101 (no charges) first: its regular key 502 goes to trip 102's waiting charge.
    const TripInvoiceResult r = invoice(request({selected(101, 1, "500"), selected(102, 2, "1000")}, true));
    ASSERT_EQ(r.kind, Kind::Invoiced);
    EXPECT_EQ(r.keys, QList<qint64>({501, 503, 502}));
    EXPECT_EQ(texts(firm(), u"SELECT evr, evrak FROM detay ORDER BY id"_s),
              QStringList({u"501|901"_s, u"503|916"_s, u"502|917"_s}));
    // The withholding invoice's log row carries its key after the rise; a trip's the regular key in
    // force and its grid row.
    EXPECT_EQ(
        texts(firm(),
              u"SELECT islem_id, islem_tutar, islem_tipi FROM user_log WHERE sayfa = 'OPERASYON FATURA' "
              "ORDER BY islem_id, islem_tutar"_s),
        QStringList({u"503|500|YENİ KAYIT"_s, u"503|550|YENİ KAYIT"_s, u"505|1100|YENİ KAYIT"_s,
                     u"506|1000|YENİ KAYIT"_s}));
}

TEST_F(TripInvoicingTest, APlateWithoutVehicleCardGivesIncomeLinesAndNoWithholding)
{
    TripLine hired = hiredTrip("1000");
    hired[FirstChargeColumn] = u"100"_s;
    post({hired});
    const QStringList supplierRows = texts(
        shared(), u"SELECT cekno, borc, alacak, tutar FROM evraklar WHERE musterikodu = ? ORDER BY id"_s,
        {supplier});
    ASSERT_EQ(supplierRows.size(), 2);
    const TripInvoiceResult r = invoice(request({selected(101, 1, "1000")}, true));
    ASSERT_EQ(r.kind, Kind::Invoiced) << r.message.toStdString();
    EXPECT_EQ(texts(firm(), u"SELECT skod, b1, tevkifat_tutar FROM detay ORDER BY id"_s),
              QStringList({u"NAK-GELIR|GG|0"_s, u"NAK-GELIR|GG|0"_s}));
    EXPECT_EQ(headers(), QStringList {u"502|41|1100|220|0|1320|1|-"_s});
    EXPECT_EQ(texts(shared(),
                    u"SELECT cekno, borc, alacak, tutar FROM evraklar WHERE musterikodu = ? ORDER BY id"_s,
                    {supplier}),
              supplierRows);
}

TEST_F(TripInvoicingTest, ATripMovedFromAnotherCustomerLeavesBothCardsRight)
{
    post({trip("1000", other)});
    ASSERT_EQ(cardAndRecalculation(other).first, QStringList {u"1000|0|1000"_s});
    const TripInvoiceResult r = invoice(request({selected(101, 1, "1000")}, false));
    ASSERT_EQ(r.kind, Kind::Invoiced) << r.message.toStdString();
    for (const QString &code : {customer, other}) {
        const auto [cached, recalculated] = cardAndRecalculation(code);
        EXPECT_EQ(cached, recalculated) << code.toStdString();
    }
    EXPECT_EQ(cardAndRecalculation(customer).first, QStringList {u"1100|0|1100"_s});
    EXPECT_EQ(texts(firm(), u"SELECT c_kod FROM arac_nakliye"_s), QStringList {customer});
}

TEST_F(TripInvoicingTest, TripsGoneOrWithNothingToBillAreLeftOutAndNamed)
{
    // 103 is recorded but not finalised: nothing of it is posted to link.
    TripLine open = trip("1000");
    open[FinaliseColumn].clear();
    post({trip("1000"), trip("0"), open});
    const TripInvoiceResult r = invoice(request({selected(999, 1, "1000"), selected(101, 2, "1000"),
                                                 selected(102, 3, "0"), selected(103, 4, "1000")}));
    ASSERT_EQ(r.kind, Kind::Invoiced) << r.message.toStdString();
    EXPECT_EQ(r.missing, QList<qint64>({999, 103}));
    EXPECT_EQ(r.empty, QList<qint64> {102});
    EXPECT_TRUE(r.leftOut().contains(u"999"_s));
    EXPECT_EQ(texts(firm(), u"SELECT evr FROM detay"_s), QStringList {u"502"_s});
    EXPECT_EQ(texts(firm(), u"SELECT kno, ftkno FROM arac_nakliye ORDER BY kno"_s),
              QStringList({u"101|502"_s, u"102|0"_s, u"103|0"_s}));

    // Nothing left to bill: refused, nothing written.
    const QStringList state = everything();
    const TripInvoiceResult none = invoice(request({selected(102, 1, "0")}));
    EXPECT_EQ(none.kind, Kind::Refused);
    EXPECT_EQ(none.empty, QList<qint64> {102});
    EXPECT_EQ(everything(), state);
}

struct RefusalCase
{
    const char *name;
    std::function<void(TripInvoiceRequest &)> change;
    Kind kind;
    TripInvoiceFocus focus;
    QString message;
};

class TripInvoicingRefusal : public TripInvoicingTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(TripInvoicingRefusal, SaysWhyAndWritesNothing)
{
    post({trip("1000")});
    insertRow(firm(), u"datalar"_s,
              {{u"evr"_s, 7}, {u"islem"_s, u"SATIŞ"_s}, {u"seri"_s, u"NK"_s}, {u"fatno"_s, u"90"_s}});
    // As the legacy transfer copied it.
    insertRow(firm(), u"datalar"_s,
              {{u"evr"_s, 8}, {u"islem"_s, u"SATIŞ"_s}, {u"seri"_s, u"NK"_s}, {u"fatno"_s, u" 91"_s}});
    const QStringList state = everything();
    TripInvoiceRequest in = request({selected(101, 1, "1000")});
    GetParam().change(in);
    const TripInvoiceResult r = invoice(in);
    EXPECT_EQ(r.kind, GetParam().kind);
    EXPECT_EQ(r.focus, GetParam().focus);
    EXPECT_EQ(r.message, GetParam().message);
    EXPECT_EQ(r.title, u"UYARI"_s);
    EXPECT_EQ(everything(), state);
}

const auto dollarAt = [](const char *rate) {
    return [rate](TripInvoiceRequest &in) {
        in.currency = u"$"_s;
        in.rate = QString::fromLatin1(rate);
    };
};
const QString dollarRate = u"İşlem Kurunu Yazın"_s;

INSTANTIATE_TEST_SUITE_P(
    Refusals, TripInvoicingRefusal,
    ::testing::Values(
        RefusalCase {"NothingToBill", [](TripInvoiceRequest &in) { in.panelTotal = Money(); },
                     Kind::Incomplete, TripInvoiceFocus::Series,
                     u"Seçilen Seferlerin Fatura Tutarı Sıfır!"_s},
        RefusalCase {"EmptySeries", [](TripInvoiceRequest &in) { in.series.clear(); }, Kind::Incomplete,
                     TripInvoiceFocus::Series, u"Fatura Serisini Girin"_s},
        RefusalCase {"NoTrip", [](TripInvoiceRequest &in) { in.trips.clear(); }, Kind::Incomplete,
                     TripInvoiceFocus::Series, u"Faturalanacak Sefer Seçiniz!"_s},
        RefusalCase {"EmptyNumber", [](TripInvoiceRequest &in) { in.firstNumber.clear(); }, Kind::Incomplete,
                     TripInvoiceFocus::Number, u"Fatura Numarasını Girin"_s},
        RefusalCase {"LiraAtTwo", [](TripInvoiceRequest &in) { in.rate = u"2"_s; }, Kind::Incomplete,
                     TripInvoiceFocus::Rate, u"Döviz Kuru Hatalı! TL Faturanın Kuru 1 Olmalıdır."_s},
        RefusalCase {"DollarAtOne", dollarAt("1"), Kind::Incomplete, TripInvoiceFocus::Rate, dollarRate},
        RefusalCase {"DollarAtZero", dollarAt("abc"), Kind::Incomplete, TripInvoiceFocus::Rate, dollarRate},
        RefusalCase {"NegativeRate", dollarAt("-30"), Kind::Incomplete, TripInvoiceFocus::Rate, dollarRate},
        RefusalCase {"Letters", [](TripInvoiceRequest &in) { in.firstNumber = u"A1"_s; }, Kind::Incomplete,
                     TripInvoiceFocus::Number, u"Fatura Numarası Hatalı! Yalnız Rakam Girin."_s},
        RefusalCase {"UsedNumber", [](TripInvoiceRequest &in) { in.firstNumber = u"90"_s; }, Kind::Refused,
                     TripInvoiceFocus::None, invoices::duplicateNumberMessage()},
        RefusalCase {"UsedNumberStoredWithABlank", [](TripInvoiceRequest &in) { in.firstNumber = u"91"_s; },
                     Kind::Refused, TripInvoiceFocus::None, invoices::duplicateNumberMessage()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TripInvoicingTest, ANoWritesNothing)
{
    post({trip("1000")});
    const QStringList state = everything();
    m_answer = false;
    EXPECT_EQ(invoice(request({selected(101, 1, "1000")})).kind, Kind::Declined);
    EXPECT_EQ(everything(), state);
}

TEST_F(TripInvoicingTest, AFailureAtTheLastHeaderLeavesBothDatabasesAndTheCounters)
{
    postTwo();
    const QStringList state = everything();
    TripInvoiceWork work = tripInvoiceWork(session());
    work.beforeHeader = [](qint64 key) { return key == 504 ? u"kesildi"_s : QString(); };
    const TripInvoiceResult r = invoice(request({selected(101, 1, "500"), selected(102, 2, "1000")}), work);
    EXPECT_EQ(r.kind, Kind::Failed);
    EXPECT_EQ(everything(), state);
}

TEST(TripLinePrice, IsRaisedToTheNextWholeNumberOnlyForAFraction)
{
    const struct
    {
        const char *amount, *rate, *price;
    } cases[]
        = {{"3000", "30", "100"}, {"3012", "30", "101"},       {"3750", "30", "125"}, {"3762", "30", "126"},
           {"0", "30", "0"},      {"1234.56", "1", "1234.56"}, {"100", "0.5", "200"}};
    for (const auto &c : cases)
        EXPECT_EQ(tripLinePrice(ToMoney(QString::fromLatin1(c.amount)), ToMoney(QString::fromLatin1(c.rate))),
                  ToMoney(QString::fromLatin1(c.price)))
            << c.amount << " / " << c.rate;
}

} // namespace
