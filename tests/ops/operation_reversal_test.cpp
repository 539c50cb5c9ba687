// A posted day taken apart from the account statement: from any of its ledger rows the whole
// posting goes, the operation can be posted again; a voucher line's row loses the rows its numbers
// name while the voucher's header keeps its fares; a failing owner leaves everything as it was.
#include "accounts/statement/ledger_row_deletion.h"
#include "core/recalc/balances.h"
#include "ops/daily/operation_reversal.h"
#include "operation_posting_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class OperationReversalTest : public OperationPostingTest
{
protected:
    void SetUp() override
    {
        OperationPostingTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"datalar"_s)));
        registerVehicleLedgerOrigin();
    }
    void TearDown() override
    {
        ledgerOriginHandlers().set(vehicleLedgerOrigin, {});
        OperationPostingTest::TearDown();
    }

    // The statement's deletion of the ledger row `code`, three Yes given.
    LedgerCommandOutcome remove(const QString &code)
    {
        const NamedRow r = shared().selectRow(u"evraklar"_s, {{u"belge"_s, code}});
        EXPECT_TRUE(r.found) << code.toStdString();
        LedgerRowSelection row;
        row.id = r.value(u"id"_s).toLongLong();
        row.date = dateOf(r.value(u"tarih"_s));
        row.description = r.value(u"stokismi"_s).toString();
        row.quantity = ToMoney(r.value(u"miktar"_s));
        row.debit = ToMoney(r.value(u"borc"_s));
        row.credit = ToMoney(r.value(u"alacak"_s));
        row.amount = ToMoney(r.value(u"tutar"_s));
        row.code = code;
        row.due = dateOf(r.value(u"vadetarihi"_s));
        row.posting = ToMoney(r.value(u"kayitno"_s));
        row.invoiceKey = ToMoney(r.value(u"fatura_kno"_s));
        StatementScreen screen;
        screen.account = r.value(u"musterikodu"_s).toString();
        screen.firmTitle = r.value(u"fad"_s).toString();
        screen.currencyMark = u"TL"_s;
        screen.accountLoaded = true;
        screen.gridRows = 4;
        DeletionSession s;
        s.firm = firm();
        s.shared = shared();
        s.rightAccountScreen = s.rightDelete = s.rightEdit = 1;
        s.userCode = u"U1"_s;
        s.amountDecimals = 2;
        s.now = QDateTime(day(), QTime(11, 0));
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return DeleteLedgerRow(row, screen, s).outcome;
    }
    // What the postings write, without the counter and the log.
    QStringList books()
    {
        QStringList out
            = dumpTables(shared(), u"shared."_s, {u"evraklar"_s, u"kasa"_s, u"dolar"_s, u"euro"_s});
        out << dumpTables(firm(), u"firm."_s, {u"arachareket"_s, u"masrafhareketi"_s});
        for (const Row &r : firm().rows(u"SELECT id, cari_kno FROM arac_operasyon ORDER BY id"_s))
            out << u"operation "_s + r.value(0).toString() + u' ' + ToMoney(r.value(1)).toPlainString();
        for (const Row &r :
             shared().rows(u"SELECT musterino, borc, alacak, bakiye FROM musteri ORDER BY musterino"_s))
            out << u"card "_s + r.value(0).toString() + u' ' + ToMoney(r.value(1)).toPlainString() + u' '
                    + ToMoney(r.value(2)).toPlainString() + u' ' + ToMoney(r.value(3)).toPlainString();
        for (const Row &r : firm().rows(u"SELECT \"no\", giren, cikan, kalan FROM arac ORDER BY \"no\""_s))
            out << u"vehicle "_s + r.value(0).toString() + u' ' + ToMoney(r.value(1)).toPlainString() + u' '
                    + ToMoney(r.value(2)).toPlainString() + u' ' + ToMoney(r.value(3)).toPlainString();
        return out;
    }
};

TEST_F(OperationReversalTest, AnyRowOfAPostedOperationTakesTheWholePostingAndItPostsAgainOnce)
{
    const struct
    {
        const char *name;
        QString code;
        bool dollar; // the second operation's
    } cases[] = {
        {"the debit", u"Ç-AR-1001-1005-1001-120.01-0.20-ARAC-1001"_s, false},
        {"the collection", u"G-NK-1001-0-0-120.01-0-ARAC-1001"_s, false},
        {"the supplier's row", u"G-GG-1005-0-1005-320.01-0.20-ARAC-1001"_s, false},
        {"a dollar customer's collection", u"G-NK-1002-0-0-130.01-0-ARAC-1002"_s, true},
    };
    dayRow(u"1"_s, u"120.01"_s, "1000", "500", u"320.01"_s);
    dayRow(u"2"_s, u"130.01"_s, "200", "100");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the same posted day.
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 1000"_s));
        ASSERT_TRUE(firm().exec(u"UPDATE arac_operasyon SET cari_kno = 0"_s));
        for (const char *t : {"arachareket", "masrafhareketi"})
            ASSERT_TRUE(firm().exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        for (const char *t : {"evraklar", "kasa", "dolar", "euro"})
            ASSERT_TRUE(shared().exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        ASSERT_TRUE(post().booked());
        const qint64 ledgerRows = rowsOf(shared(), u"evraklar"_s);

        ASSERT_EQ(remove(c.code), LedgerCommandOutcome::Deleted) << dialogs->texts().join(u'|').toStdString();
        const QString n = c.dollar ? u"1002"_s : u"1001"_s;
        EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM evraklar WHERE belge LIKE ?"_s, {u"%-ARAC-"_s + n}),
                  0);
        EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {n}), 0);
        EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM dolar WHERE kasakayitno = ?"_s, {n}), 0);
        EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE cari_kno = ?"_s, {n}), 0);
        EXPECT_EQ(count(firm(), u"SELECT cari_kno FROM arac_operasyon WHERE fis = ?"_s,
                        {c.dollar ? u"2"_s : u"1"_s}),
                  0);
        EXPECT_EQ(rowsOf(firm(), u"masrafhareketi"_s), c.dollar ? 1 : 0);
        // The other operation keeps its rows; every balance is that of the rows left.
        EXPECT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '120.01'"_s),
                  c.dollar ? 500 : 0);
        EXPECT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '130.01'"_s),
                  c.dollar ? 0 : 100);
        EXPECT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '320.01'"_s),
                  c.dollar ? -400 : 0);
        EXPECT_EQ(count(firm(), u"SELECT giren FROM arac WHERE \"no\" = 4"_s), c.dollar ? 1000 : 200);
        EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = 'SİL'"_s), 1);
        ASSERT_TRUE(firm().exec(u"DELETE FROM user_log"_s));

        // Posted again under new numbers: one set of rows, nothing doubled.
        ASSERT_TRUE(post().booked());
        EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE cari_kno > 0"_s), 2);
        EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE islem = 'ÇALIŞMA'"_s), 2);
        EXPECT_EQ(rowsOf(shared(), u"evraklar"_s), ledgerRows);
        EXPECT_EQ(rowsOf(shared(), u"kasa"_s) + rowsOf(shared(), u"dolar"_s), 2);
        EXPECT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '120.01'"_s), 500);
        EXPECT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '320.01'"_s), -400);
        EXPECT_EQ(count(firm(), u"SELECT giren FROM arac WHERE \"no\" = 4"_s), 1200);
    }
}

TEST_F(OperationReversalTest, AVoucherLineLosesTheRowsItsNumbersNameAndTheHeaderKeepsItsFares)
{
    // A voucher's header whose fares happen to be the line's number, and the line's rows.
    dayRow(u"S7"_s, u"NAKİT"_s, "0", "0", {}, 4, u"-"_s);
    ASSERT_TRUE(firm().exec(u"UPDATE arac_operasyon SET cari_kno = 1011 WHERE fis = 'S7'"_s));
    insertRow(firm(), u"arachareket"_s,
              {{u"kno"_s, 1011},
               {u"ano"_s, 4},
               {u"islem"_s, u"Yakıt"_s},
               {u"tutar"_s, money("300")},
               {u"fis"_s, u"SFR-S7"_s}});
    insertRow(firm(), u"arachareket"_s,
              {{u"kno"_s, 1010},
               {u"ano"_s, 4},
               {u"islem"_s, u"GELİR"_s},
               {u"tutar"_s, money("900")},
               {u"fis"_s, u"SFR-S7"_s}});
    const auto line = [this](const QString &code, const char *debit, const char *credit) {
        insertRow(shared(), u"evraklar"_s,
                  {{u"belge"_s, code},
                   {u"kayitno"_s, 1011},
                   {u"musterikodu"_s, u"320.01"_s},
                   {u"tarih"_s, dayParam(day())},
                   {u"borc"_s, money(debit)},
                   {u"alacak"_s, money(credit)},
                   {u"tutar"_s, money(debit) == money("0") ? money(credit) : money(debit)}});
    };
    line(u"G-NK-1011-0-0-320.01-0-ARAC-0"_s, "0", "300");
    line(u"Ç-NK-1011-0-0-320.01-0-ARAC-0"_s, "100", "0");
    QString error;
    ASSERT_TRUE(recalcCustomerBalances(shared(), u"320.01"_s, &error));
    ASSERT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '320.01'"_s), -200);

    ASSERT_EQ(remove(u"G-NK-1011-0-0-320.01-0-ARAC-0"_s), LedgerCommandOutcome::Deleted);
    EXPECT_EQ(rowsOf(shared(), u"evraklar"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE kno = 1011"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE kno = 1010"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT cari_kno FROM arac_operasyon WHERE fis = 'S7'"_s), 1011)
        << "the fares stay";
    EXPECT_EQ(count(shared(), u"SELECT bakiye FROM musteri WHERE musterino = '320.01'"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT giren FROM arac WHERE \"no\" = 4"_s), 900) << "the vehicle summed again";
}

TEST_F(OperationReversalTest, AFailingCashRemovalLeavesEveryRowAndBalance)
{
    dayRow(u"1"_s, u"120.01"_s, "1000", "500", u"320.01"_s);
    ASSERT_TRUE(post().booked());
    const QStringList before = books();
    ASSERT_TRUE(shared().exec(u"ALTER TABLE euro RENAME TO euro_away"_s));
    {
        ExpectedSqlFailures failing;
        EXPECT_EQ(remove(u"G-NK-1001-0-0-120.01-0-ARAC-1001"_s), LedgerCommandOutcome::Failed);
        EXPECT_GT(failing.count(), 0);
    }
    ASSERT_TRUE(shared().exec(u"ALTER TABLE euro_away RENAME TO euro"_s));
    EXPECT_EQ(books(), before);
}

} // namespace
