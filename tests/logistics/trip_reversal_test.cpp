// Deleting a finalised trip's line on the statement: the trip is recorded again and nothing its
// posting wrote is left, balances as before the posting; or, on a failure, nothing changes.
#include "accounts/statement/ledger_row_deletion.h"
#include "doviz_table.h"
#include "logistics/transport/trip_entry.h"
#include "logistics/trips/transport_operations.h"
#include "logistics/trips/trip_reversal.h"
#include "trip_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 10);

class TripReversalTest : public TripTablesTest
{
protected:
    void SetUp() override
    {
        TripTablesTest::SetUp();
        createDovizTable(firm());
        session().masterConnection = firm();
        session().transportStockCode = u"NAK-GELIR"_s;
        session().transportExpenseCode = u"NAK-GIDER"_s;
        registerTripOriginHandler();
    }
    void TearDown() override
    {
        ledgerOriginHandlers().set(tripLedgerOrigin, {});
        TripTablesTest::TearDown();
    }
    // Work order 15's trip finalised on the operation screen: own truck with an advance and a
    // charge, or hired with a waiting charge.
    void finalise(bool byHire)
    {
        TripLine l;
        l[WorkOrderColumn] = u"15"_s;
        l[CustomerNameColumn] = u"ALFA LOJİSTİK"_s;
        l[RouteColumn] = u"MERSİN LİMAN"_s;
        l[ContainerColumn] = u"MSCU1234565"_s;
        l[PlateColumn] = tripPlate;
        l[DriverColumn] = u"VELİ YILMAZ"_s;
        l[PriceColumn] = u"1000"_s;
        l[FinaliseColumn] = u"OK"_s;
        l[CustomerCodeColumn] = tripCustomer;
        l[FirstChargeColumn] = u"50"_s;
        l[AdvanceColumn] = u"250"_s;
        if (byHire) {
            l[SupplierCodeColumn] = tripSupplier;
            l[SupplierNameColumn] = u"KARA NAKLİYAT"_s;
            l[HireColumn] = u"800"_s;
            l[HireWaitingColumn] = u"100"_s;
        }
        const TransportSaveResult r
            = SaveTransportOperations(transportSaveWork(session()), {l}, day, TransportSaveMode::New);
        ASSERT_TRUE(r.saved()) << r.message.toStdString();
    }
    // One line on the trip entry screen, own or hired.
    void enter(bool byHire)
    {
        TripEntryLine l;
        l[EntryTypeColumn] = u"40 DC"_s;
        l[EntryContainerColumn] = u"MSCU1234565"_s;
        l[EntryRouteColumn] = u"MERSİN LİMAN"_s;
        l[EntryStockCodeColumn] = u"NAK01"_s;
        l[EntryPriceColumn] = u"1000"_s;
        l[EntryWaitingColumn] = u"50"_s;
        l[EntryPlateColumn] = tripPlate;
        l[EntryVehicleNoColumn] = u"7"_s;
        if (byHire) {
            l[EntrySupplierColumn] = tripSupplier;
            l[EntryHireColumn] = u"700"_s;
        }
        dialogs->answers = {Answer::Yes};
        const TripEntryAccount account {tripCustomer, u"ALFA LOJİSTİK"_s, {}, u"TL"_s};
        ASSERT_TRUE(SaveTripEntries(session(), account, {day, u"15"_s, {}}, {l}).saved());
    }
    // The customer's freight line of trip 101 as the statement lists it.
    LedgerRowSelection freightLine()
    {
        const Rows r
            = shared().rows(u"SELECT id, tarih, stokismi, miktar, borc, alacak, tutar, belge, vadetarihi, "
                            "kayitno FROM evraklar WHERE musterikodu = ? AND kayitno = 101 ORDER BY id"_s,
                            {tripCustomer});
        EXPECT_TRUE(r.ok() && !r.isEmpty());
        const Row &row = r.first();
        LedgerRowSelection s;
        s.id = row.value(0).toLongLong();
        s.date = dateOf(row.value(1));
        s.description = row.value(2).toString();
        s.quantity = ToMoney(row.value(3));
        s.debit = ToMoney(row.value(4));
        s.credit = ToMoney(row.value(5));
        s.amount = ToMoney(row.value(6));
        s.code = row.value(7).toString();
        s.due = dateOf(row.value(8));
        s.posting = ToMoney(row.value(9));
        return s;
    }
    LedgerCommandResult remove()
    {
        StatementScreen screen;
        screen.account = tripCustomer;
        screen.firmTitle = u"ALFA LOJİSTİK"_s;
        screen.currencyMark = u"TL"_s;
        screen.accountLoaded = true;
        screen.gridRows = 4;
        DeletionSession s;
        s.firm = firm();
        s.shared = shared();
        s.rightAccountScreen = s.rightDelete = s.rightEdit = 1;
        s.userCode = u"U1"_s;
        s.amountDecimals = 2;
        s.now = QDateTime(day, QTime(11, 0));
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return DeleteLedgerRow(freightLine(), screen, s);
    }
    // What a posting leaves behind and the balances it moves.
    QStringList books()
    {
        QStringList out;
        out << texts(shared(), u"SELECT musterikodu, kayitno, borc, alacak FROM evraklar ORDER BY id"_s);
        out << texts(firm(), u"SELECT islem, kno, tutar FROM arachareket ORDER BY id"_s);
        out << texts(firm(), u"SELECT grubu, kayitno, tutari FROM masrafhareketi ORDER BY id"_s);
        out << texts(shared(), u"SELECT kno, s1, alacak FROM personelhareket ORDER BY id"_s);
        out << texts(shared(), u"SELECT musterino, borc, alacak, bakiye FROM musteri ORDER BY musterino"_s);
        out << texts(shared(), u"SELECT kod, COALESCE(bakiye, 0) FROM personeltanit"_s);
        out << texts(firm(), u"SELECT giren, cikan, kalan FROM arac"_s);
        return out;
    }
    QStringList trips() { return texts(firm(), u"SELECT kno, c_kod FROM arac_nakliye ORDER BY kno"_s); }

    DialogsScope dialogs;
};

TEST_F(TripReversalTest, DeletingAFinalisedTripsFreightLineLeavesNoneOfItsRows)
{
    struct Case
    {
        const char *name;
        bool entered; // on the trip entry screen
        bool byHire;
    };
    for (const Case &c : {Case {"own truck", false, false}, Case {"hired truck", false, true},
                          Case {"entered, own", true, false}, Case {"entered, hired", true, true}}) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"arac_nakliye", "arachareket", "masrafhareketi"})
            ASSERT_TRUE(firm().exec(u"DELETE FROM "_s + QString::fromLatin1(t)).ok);
        for (const char *t : {"evraklar", "personelhareket"})
            ASSERT_TRUE(shared().exec(u"DELETE FROM "_s + QString::fromLatin1(t)).ok);
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 100"_s).ok);
        const QStringList before = books();
        if (c.entered)
            enter(c.byHire);
        else
            finalise(c.byHire);
        ASSERT_NE(books(), before);
        const LedgerCommandResult r = remove();
        EXPECT_EQ(r.outcome, LedgerCommandOutcome::Deleted) << r.message.toStdString();
        EXPECT_EQ(books(), before);
        EXPECT_EQ(trips(), QStringList {u"101|"_s}) << "the trip is recorded again";
    }
}

TEST_F(TripReversalTest, WithoutTheHandlerTheRowIsRefused)
{
    finalise(false);
    ledgerOriginHandlers().set(tripLedgerOrigin, {});
    const QStringList before = books();
    const LedgerCommandResult r = remove();
    EXPECT_EQ(r.outcome, LedgerCommandOutcome::Refused);
    EXPECT_TRUE(dialogs->said(u"Bu Kayıt Araç ve Nakliye Bölümünden Silinir!"_s));
    EXPECT_EQ(books(), before);
}

TEST_F(TripReversalTest, AFailureInTheStaffRemovalLeavesEveryRowAndBalance)
{
    finalise(false);
    const QStringList before = books();
    const QStringList tripsBefore = trips();
    ASSERT_TRUE(shared().exec(u"ALTER TABLE personelhareket RENAME TO personelhareket_away"_s).ok);
    LedgerCommandResult r;
    {
        ExpectedSqlFailures expected;
        r = remove();
    }
    ASSERT_TRUE(shared().exec(u"ALTER TABLE personelhareket_away RENAME TO personelhareket"_s).ok);
    EXPECT_EQ(r.outcome, LedgerCommandOutcome::Failed);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(trips(), tripsBefore);
}

} // namespace
