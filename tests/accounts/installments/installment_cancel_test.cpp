// Cancelling an installment sale from the statement's sales table: everything the sale booked
// comes out in one unit (goods back in stock, the down payment's cash, its ledger rows with the
// interest, header, schedule, its share of the due days), while collections and other sales
// stay; a refused firm and a failure half-way change nothing.
#include "core/recalc/balances.h"
#include "installment_fixture.h"

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class InstallmentCancelTest : public ::testing::TestWithParam<bool>
{
protected:
    InstallmentCancelTest() { db.goldenStart(); }
    // The golden sale (41) and another one of a chair (42) due on the golden sale's second day,
    // and a collection of 30 numbered 41 like the golden sale.
    void twoSalesAndACollection()
    {
        ASSERT_TRUE(SaveInstallmentSale(goldenSale(account), session).done());
        InstallmentSale other = goldenSale(account);
        other.lines = {saleLine("S2", u"SANDALYE"_s, "1", "20", "0", "20")};
        other.downPayment = other.interest = Money();
        other.total = other.financed = other.cashTotal = m("20");
        other.plan = {{QDate(2025, 8, 9), m("20")}};
        ASSERT_TRUE(SaveInstallmentSale(other, session).done());
        db.setCounters({{u"mhkno"_s, amountOf("40")}});
        const InstallmentOutcome paid = PayInstallments({account, u"30"_s, u"TEMMUZ"_s}, session);
        ASSERT_TRUE(paid.done());
        ASSERT_EQ(paid.number, 41);
    }
    QVariantMap cardTotals() const
    {
        const QVariantMap c = db.card(u"C1"_s);
        return {{u"borc"_s, c[u"borc"_s]}, {u"alacak"_s, c[u"alacak"_s]}, {u"bakiye"_s, c[u"bakiye"_s]}};
    }

    DialogsScope d;
    InstallmentDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

} // namespace

TEST_P(InstallmentCancelTest, TheSaleComesOutWholeAndTheRestStays)
{
    twoSalesAndACollection();
    const InstallmentOutcome r = CancelInstallmentSale(41, u"C1"_s, session);
    ASSERT_TRUE(r.done()) << r.reason.toStdString();

    // Of the ledger rows numbered 41 only the collection's is left; no interest, no down payment.
    const QList<QVariantMap> left
        = db.sharedRows(u"evraklar"_s, u"WHERE kasakayitno = ?"_s, {amountOf("41")});
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0][u"belge"_s].toString(), u"G-NK-41-0-0-0-006-0-41"_s);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE stokismi = ?"_s, {u"VADE FARKI"_s}), 0);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE cekno = ?"_s, {u"TKP"_s}), 0);
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s, u"WHERE substr(aciklama, 1, 8) = ?"_s, {u"TAKSİTLİ"_s}), 0);
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s), 1) << "the collection's cash stays";
    EXPECT_EQ(db.stockValue(u"S1"_s, u"kalan mik"_s), m("10"));
    EXPECT_EQ(db.stockValue(u"S2"_s, u"kalan mik"_s), m("9")) << "the other sale's chair";

    EXPECT_EQ(db.count(db.firm(), u"taksitana"_s, u"WHERE kno = ?"_s, {amountOf("41")}), 0);
    EXPECT_EQ(db.count(db.firm(), u"taksit"_s, u"WHERE evr = ?"_s, {amountOf("41")}), 0);
    EXPECT_EQ(db.count(db.firm(), u"taksitana"_s), 1);
    // 10 July keeps what was paid on it; 9 August the other sale's 20; 8 September is gone.
    const QList<QVariantMap> days = db.firmRows(u"taksitler"_s);
    ASSERT_EQ(days.size(), 2);
    expectRow(
        days[0],
        {{u"tarih"_s, QDate(2025, 7, 10)}, {u"toptut"_s, amountOf("0")}, {u"odenen"_s, amountOf("30")}});
    expectRow(days[1],
              {{u"tarih"_s, QDate(2025, 8, 9)}, {u"toptut"_s, amountOf("20")}, {u"kalan"_s, amountOf("20")}});

    const QVariantMap totals {
        {u"borc"_s, amountOf("20")}, {u"alacak"_s, amountOf("30")}, {u"bakiye"_s, amountOf("-10")}};
    expectRow(cardTotals(), totals, "after the cancel");
    ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
    expectRow(cardTotals(), totals, "summed again");

    // Cancelled twice (from a second workstation's table): nothing more goes.
    const QStringList after = db.everything();
    EXPECT_TRUE(CancelInstallmentSale(41, u"C1"_s, session).done());
    EXPECT_EQ(db.everything(), after);
}

TEST_P(InstallmentCancelTest, ALockedFirmOrAFailureHalfWayChangesNothing)
{
    twoSalesAndACollection();
    const QStringList before = db.everything();
    EntrySession locked = session;
    locked.firmLocked = 1;
    EXPECT_FALSE(CancelInstallmentSale(41, u"C1"_s, locked).done());
    EXPECT_EQ(db.everything(), before);

    ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"taksit"_s));
    InstallmentOutcome failed;
    {
        ExpectedSqlFailures expected;
        failed = CancelInstallmentSale(41, u"C1"_s, session);
    }
    EXPECT_EQ(failed.kind, InstallmentOutcome::Kind::Failed);
    EXPECT_EQ(failed.message, u"Kayıt Yapılamadı! Lütfen Programı Yeniden Başlatın!"_s);
    EXPECT_EQ(db.everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Shared, InstallmentCancelTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return i.param ? "Separate" : "One";
                         });
