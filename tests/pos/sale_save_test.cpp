// Saving a till receipt: the numbers, the `barkod` rows of the three kinds, the customer's ledger
// rows and card on account, the risk limit, and a save that fails or races another till.
#include "pos/day_list.h"
#include "pos/sale_save.h"
#include "pos_fixture.h"
#include "core/recalc/balances.h"
#include "core/schema/counter_starts.h"
#include "core/schema/creation.h"

#include <thread>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2024, 5, 17);

class SaleSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        counters(10, 20, 500);
        account(u"P"_s, u"PEŞİN SATIŞ"_s);
        account(u"C001"_s, u"AHMET YILMAZ"_s);
    }

    void counters(int f, int d, int mh)
    {
        ASSERT_TRUE(shared.db()
                        .exec(u"UPDATE kno SET ftkno = ?, ftdkno = ?, mhkno = ?"_s,
                              {QVariant::fromValue(Money::fromInt(f)), QVariant::fromValue(Money::fromInt(d)),
                               QVariant::fromValue(Money::fromInt(mh))})
                        .ok);
    }
    void account(const QString &code, const QString &name, const char *limit = "0", const char *balance = "0")
    {
        const ExecResult r = shared.db().insertRow(u"musteri"_s,
                                                   {{u"musterino"_s, code},
                                                    {u"adsoyad"_s, name},
                                                    {u"risklimiti"_s, QVariant::fromValue(m(limit))},
                                                    {u"bakiye"_s, QVariant::fromValue(m(balance))},
                                                    {u"borc"_s, QVariant::fromValue(m(balance))}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    SaleSaveContext context(const Database &f, const Database &s) const
    {
        SaleSaveContext c;
        c.firm = f;
        c.shared = s;
        c.cashierNumber = 7;
        c.userCode = u"7"_s;
        return c;
    }
    SaleSaveContext context() const { return context(firm.db(), shared.db()); }

    static SaleReceipt receipt(const QList<std::tuple<const char *, const char *, const char *>> &items)
    {
        SaleReceipt r;
        int n = 0;
        for (const auto &[code, quantity, price] : items) {
            SaleItem item {QString::fromLatin1(code),
                           u"ÜRÜN "_s + QString::fromLatin1(code),
                           m(quantity),
                           m(price),
                           m("20"),
                           u"869%1"_s.arg(++n)};
            r.AddLine(item, u"10:15:00"_s);
        }
        return r;
    }
    static PaymentPanel paid(SaleKind kind, const SaleReceipt &r, const QString &account = u"P"_s)
    {
        PaymentPanel p;
        p.reset(false);
        p.accountCode = account;
        p.accountName = account == u"P"_s ? u"PEŞİN SATIŞ"_s : u"AHMET YILMAZ"_s;
        const Money total = r.Totals().grandTotal;
        if (kind == SaleKind::Cash)
            p.chooseCash(total);
        else if (kind == SaleKind::Card) {
            p.chooseCard(total);
            p.bankCode = u"B1"_s;
            p.bankName = u"POS BANKASI"_s;
        } else
            p.chooseOnAccount(kDay);
        return p;
    }
    Rows sold() const
    {
        const Rows r
            = firm.db().rows(u"SELECT kod, kno, evr, mkno, osekli, odenen, bkod, s1, s2, b1, b2, mik, tut, "
                             u"durum, belge, mkod FROM barkod ORDER BY kno"_s);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r;
    }
    QList<qint64> knoRow() const
    {
        const Rows r = shared.db().rows(u"SELECT ftkno, ftdkno, mhkno FROM kno"_s);
        return {ToMoney(r.value(0).value(0)).wholePart(), ToMoney(r.value(0).value(1)).wholePart(),
                ToMoney(r.value(0).value(2)).wholePart()};
    }
    QStringList everything() const
    {
        return dumpTables(firm.db(), u"firm."_s, {u"barkod"_s})
            + dumpTables(shared.db(), u"shared."_s, {u"kno"_s, u"evraklar"_s, u"musteri"_s});
    }

    ProgramDir home;
    mutable FreshDatabase firm {Contents::Firm};
    mutable FreshDatabase shared {Contents::Firm};
};

TEST_F(SaleSaveTest, ReceiptAndLineNumbersComeFromOneBlock)
{
    const SaleReceipt r = receipt({{"S1", "2", "10"}, {"S2", "1", "5.5"}, {"S3", "3", "1"}});
    const SaleSaveResult saved = SaveCashSale(context(), r, paid(SaleKind::Cash, r), kDay);
    ASSERT_TRUE(saved.saved()) << saved.outcome.message.toStdString();
    EXPECT_EQ(saved.receiptNo, 11);
    EXPECT_EQ(knoRow(), (QList<qint64> {11, 25, 506}));
    const Rows rows = sold();
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToMoney(rows[i].value(1)), Money::fromInt(21 + i));
        EXPECT_EQ(ToMoney(rows[i].value(2)), Money::fromInt(11));
        EXPECT_EQ(ToMoney(rows[i].value(3)), Money::fromInt(501 + i));
    }
    EXPECT_EQ(ToMoney(rows[1].value(12)), m("5.5"));
}

// A cash or card sale writes its posting numbers only to `barkod`: after `kno` was dropped or
// emptied and the table update made it again, a sale on account takes numbers no till line holds,
// so a till line's delete by its number cannot reach the account's ledger.
TEST_F(SaleSaveTest, TillLinesKeepTheirNumbersOverCountersMadeAgain)
{
    for (const SaleKind kind : {SaleKind::Cash, SaleKind::Card})
        for (const char *lost : {"DROP TABLE kno", "DELETE FROM kno"}) {
            SCOPED_TRACE(std::string(lost) + (kind == SaleKind::Cash ? " cash" : " card"));
            ASSERT_TRUE(firm.db().exec(u"DELETE FROM barkod"_s).ok);
            ASSERT_TRUE(shared.db().exec(u"DELETE FROM evraklar"_s).ok);
            counters(1, 1, 1);
            // Amounts and a cashier beyond the numbers drawn, which are few here.
            SaleSaveContext c = context();
            c.cashierNumber = 97;
            const SaleReceipt r = receipt({{"S1", "1", "40"}, {"S2", "1", "50"}});
            const SaleSaveResult till = kind == SaleKind::Cash ? SaveCashSale(c, r, paid(kind, r), kDay)
                                                               : SaveCardSale(c, r, paid(kind, r), kDay);
            ASSERT_TRUE(till.saved()) << till.outcome.message.toStdString();
            QSet<qint64> tillNumbers;
            for (const Row &row : sold())
                tillNumbers << ToMoney(row.value(3)).wholePart();
            ASSERT_TRUE(shared.db().exec(QString::fromLatin1(lost)).ok);
            EXPECT_EQ(upgradeFirmDatabase(shared.db(), {{u"1"_s, firm.db(), {}}}), QStringList());
            const SaleReceipt credit = receipt({{"S1", "1", "40"}});
            ASSERT_TRUE(
                SaveCreditSale(c, credit, paid(SaleKind::OnAccount, credit, u"C001"_s), kDay).saved());
            for (const Row &row :
                 shared.db().rows(u"SELECT kayitno FROM evraklar WHERE musterikodu = 'C001'"_s))
                EXPECT_FALSE(tillNumbers.contains(ToMoney(row.value(0)).wholePart()))
                    << ToMoney(row.value(0)).wholePart();
        }
}

TEST_F(SaleSaveTest, ALineWithoutQuantityIsSkippedButKeepsItsNumber)
{
    SaleReceipt r = receipt({{"S1", "1", "10"}, {"S2", "1", "4"}, {"S3", "1", "3"}});
    r.setValue(1, LineField::Quantity, Money());
    ASSERT_TRUE(SaveCashSale(context(), r, paid(SaleKind::Cash, r), kDay).saved());
    const Rows rows = sold();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), u"S1"_s);
    EXPECT_EQ(ToMoney(rows[1].value(1)), Money::fromInt(23));
    EXPECT_EQ(ToMoney(rows[1].value(3)), Money::fromInt(503));
    EXPECT_EQ(knoRow(), (QList<qint64> {11, 25, 506})) << "the skipped row still counts in the block";
}

TEST_F(SaleSaveTest, EachKindWritesItsPaymentColumns)
{
    struct Case
    {
        SaleKind kind;
        const char *osekli, *odenen, *bkod;
        bool sideColumns; // s2, b1, b2
    };
    const Case cases[] = {{SaleKind::Cash, "NAKİT", "12", "-", true},
                          {SaleKind::Card, "BANKA/POS", "12", "B1", false},
                          {SaleKind::OnAccount, "VADELİ", "0", "-", true}};
    for (const Case &c : cases) {
        ASSERT_TRUE(firm.db().exec(u"DELETE FROM barkod"_s).ok);
        const SaleReceipt r = receipt({{"S1", "1", "12"}});
        const QString account = c.kind == SaleKind::OnAccount ? u"C001"_s : u"P"_s;
        PaymentPanel p = paid(c.kind, r, account);
        p.salesperson = u"03"_s;
        const SaleSaveResult saved = c.kind == SaleKind::Cash ? SaveCashSale(context(), r, p, kDay)
            : c.kind == SaleKind::Card                        ? SaveCardSale(context(), r, p, kDay)
                                                              : SaveCreditSale(context(), r, p, kDay);
        ASSERT_TRUE(saved.saved()) << c.osekli;
        const Row row = sold().value(0);
        EXPECT_EQ(row.value(4).toString(), QString::fromUtf8(c.osekli));
        EXPECT_EQ(ToMoney(row.value(5)), m(c.odenen)) << c.osekli;
        EXPECT_EQ(row.value(6).toString(), QString::fromLatin1(c.bkod)) << c.osekli;
        EXPECT_EQ(ToMoney(row.value(7)), Money::fromInt(7)) << "the cashier";
        EXPECT_EQ(row.value(8).isNull(), !c.sideColumns) << c.osekli;
        EXPECT_EQ(row.value(9).isNull(), !c.sideColumns) << c.osekli;
        EXPECT_EQ(ToMoney(row.value(13)), Money::fromInt(1));
        EXPECT_EQ(row.value(14).toString(), u"03"_s);
        EXPECT_EQ(row.value(15).toString(), account);
    }
    EXPECT_EQ(shared.db().scalar(u"SELECT count(*) FROM evraklar"_s).toInt(), 1) << "only on account";
}

TEST_F(SaleSaveTest, OnAccountDebitsTheCustomerLineByLine)
{
    const SaleReceipt r = receipt({{"S10", "2", "7.5"}, {"S11", "1", "3"}});
    ASSERT_TRUE(SaveCreditSale(context(), r, paid(SaleKind::OnAccount, r, u"C001"_s), kDay).saved());
    const Rows ledger = shared.db().rows(
        u"SELECT belge, kayitno, borc, alacak, islem, musterikodu, stokkodu, miktar, transfer FROM evraklar "
        u"ORDER BY kayitno"_s);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(ledger[0].value(0).toString(), u"Ç-ST-501-0-0-C001-S10-0-0"_s);
    EXPECT_EQ(ToMoney(ledger[0].value(1)), Money::fromInt(501));
    EXPECT_EQ(ToMoney(ledger[0].value(2)), m("15"));
    EXPECT_EQ(ToMoney(ledger[0].value(3)), Money());
    EXPECT_EQ(ledger[0].value(4).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(ToMoney(ledger[0].value(7)), m("2"));
    EXPECT_EQ(ToMoney(ledger[0].value(8)), m("-1"));
    EXPECT_EQ(ledger[1].value(0).toString(), u"Ç-ST-502-0-0-C001-S11-0-0"_s);
    const Rows lines = sold();
    EXPECT_EQ(ToMoney(lines[0].value(3)), Money::fromInt(501)) << "mkno is the ledger row's kayitno";
    EXPECT_EQ(ToMoney(lines[0].value(5)), Money());

    const QStringList card = dumpTables(shared.db(), {}, {u"musteri"_s});
    ASSERT_TRUE(recalcCustomerBalances(shared.db(), u"C001"_s));
    EXPECT_EQ(dumpTables(shared.db(), {}, {u"musteri"_s}), card) << "the card equals a recalculation";
    EXPECT_EQ(ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri WHERE musterino = 'C001'"_s).value),
              m("18"));
}

TEST_F(SaleSaveTest, DeletingASavedOnAccountLineTakesItsLedgerRowOff)
{
    const SaleReceipt r = receipt({{"S10", "2", "7.5"}, {"S11", "1", "3"}});
    ASSERT_TRUE(SaveCreditSale(context(), r, paid(SaleKind::OnAccount, r, u"C001"_s), kDay).saved());
    DayListContext c;
    c.firm = firm.db();
    c.shared = shared.db();
    c.rightDelete = true;
    const DayList list = ListDaySales(firm.db(), {kDay, {}, u"S10"_s});
    ASSERT_EQ(list.lines.size(), 1);
    ASSERT_EQ(DeleteSaleLine(c, kDay, list.lines[0]).kind, DayListResult::Kind::Done);

    const Rows ledger = shared.db().rows(u"SELECT belge FROM evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_TRUE(ledger[0].value(0).toString().contains(u"S11"_s));
    EXPECT_EQ(ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri WHERE musterino = 'C001'"_s).value),
              m("3"));
    const QStringList card = dumpTables(shared.db(), {}, {u"musteri"_s});
    ASSERT_TRUE(recalcCustomerBalances(shared.db(), u"C001"_s));
    EXPECT_EQ(dumpTables(shared.db(), {}, {u"musteri"_s}), card) << "the card equals a recalculation";
}

TEST_F(SaleSaveTest, RiskLimitStopsASaleThatWouldPassIt)
{
    struct Case
    {
        const char *limit, *balance;
        bool passes;
    };
    // Grand total 20: no limit, exactly at it, one kuruş over it.
    const Case cases[] = {{"0", "1000", true}, {"100", "80", true}, {"100", "80.01", false}};
    for (const Case &c : cases) {
        ASSERT_TRUE(shared.db().exec(u"DELETE FROM musteri WHERE musterino = 'R1'"_s).ok);
        account(u"R1"_s, u"RİSKLİ"_s, c.limit, c.balance);
        const SaleReceipt r = receipt({{"S1", "2", "10"}});
        const QStringList before = everything();
        const SaleSaveResult saved
            = SaveCreditSale(context(), r, paid(SaleKind::OnAccount, r, u"R1"_s), kDay);
        EXPECT_EQ(saved.saved(), c.passes) << c.limit << " " << c.balance;
        if (!c.passes) {
            EXPECT_EQ(saved.kind, SaleSaveResult::Kind::Refused);
            EXPECT_EQ(saved.outcome.message, riskRefusal());
            EXPECT_EQ(saved.outcome.title, u"Zepo"_s);
            EXPECT_EQ(saved.focus, SaleFocus::DueDate);
            EXPECT_EQ(everything(), before) << "nothing written, counters unchanged";
        }
    }
}

TEST_F(SaleSaveTest, SaversRunOnlyWithTheirPanelFilled)
{
    const SaleReceipt r = receipt({{"S1", "1", "10"}});
    PaymentPanel cash = paid(SaleKind::Cash, r);
    cash.paid = Money();
    EXPECT_EQ(SaveCashSale(context(), r, cash, kDay).kind, SaleSaveResult::Kind::NotRun);
    cash = paid(SaleKind::Cash, r);
    cash.accountName.clear();
    EXPECT_EQ(SaveCashSale(context(), r, cash, kDay).focus, SaleFocus::AccountCode);

    PaymentPanel card = paid(SaleKind::Card, r);
    card.paid = Money();
    EXPECT_EQ(SaveCardSale(context(), r, card, kDay).focus, SaleFocus::Paid);
    card = paid(SaleKind::Card, r);
    card.bankName.clear();
    EXPECT_EQ(SaveCardSale(context(), r, card, kDay).focus, SaleFocus::None);

    PaymentPanel credit = paid(SaleKind::OnAccount, r, u"C001"_s);
    credit.dueDate = QDate();
    EXPECT_EQ(SaveCreditSale(context(), r, credit, kDay).kind, SaleSaveResult::Kind::NotRun);
    // Enter in the due-date box of a cash sale books nothing on account.
    EXPECT_EQ(SaveCreditSale(context(), r, paid(SaleKind::Cash, r), kDay).kind, SaleSaveResult::Kind::NotRun);
    EXPECT_TRUE(sold().isEmpty());
}

TEST_F(SaleSaveTest, AFailureAtTheLastRowLeavesNothing)
{
    const bool pg = firm.db().engine() == Engine::PostgreSQL;
    const QStringList trigger = pg
        ? QStringList {u"CREATE FUNCTION refuse_s3() RETURNS trigger AS $$ BEGIN IF NEW.kod = 'S3' THEN "
                       u"RAISE "
                       u"EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s,
                       u"CREATE TRIGGER refuse_s3 BEFORE INSERT ON barkod FOR EACH ROW EXECUTE FUNCTION refuse_s3()"_s}
        : QStringList {u"CREATE TRIGGER refuse_s3 BEFORE INSERT ON barkod WHEN NEW.kod = 'S3' "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s};
    for (const QString &sql : trigger)
        ASSERT_TRUE(firm.db().exec(sql).ok);
    const SaleReceipt r = receipt({{"S1", "1", "10"}, {"S2", "1", "4"}, {"S3", "1", "3"}});
    const QStringList before = everything();
    const ExpectedSqlFailures expected;
    const SaleSaveResult saved = SaveCreditSale(context(), r, paid(SaleKind::OnAccount, r, u"C001"_s), kDay);
    EXPECT_EQ(saved.kind, SaleSaveResult::Kind::Failed);
    EXPECT_EQ(everything(), before);
}

TEST_F(SaleSaveTest, TwoTillsSavingAtOnceGetTheirOwnNumbers)
{
    constexpr int kEach = 5;
    const SaleReceipt r = receipt({{"S1", "1", "10"}, {"S2", "1", "4"}});
    std::array<QString, 2> errors;
    auto till = [&](int who) {
        const Database f = Database::open(firm.db().server(), firm.name());
        const Database s = Database::open(shared.db().server(), shared.name());
        for (int i = 0; i < kEach; ++i) {
            const SaleSaveResult saved = SaveCashSale(context(f, s), r, paid(SaleKind::Cash, r), kDay);
            if (!saved.saved())
                errors[who] = saved.outcome.message;
        }
    };
    std::thread first(till, 0), second(till, 1);
    first.join();
    second.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    EXPECT_EQ(firm.db().scalar(u"SELECT count(DISTINCT evr) FROM barkod"_s).toInt(), 2 * kEach);
    EXPECT_EQ(firm.db().scalar(u"SELECT count(DISTINCT kno) FROM barkod"_s).toInt(), 4 * kEach);
    EXPECT_EQ(knoRow(), (QList<qint64> {10 + 2 * kEach, 20 + 4 * 2 * kEach, 500 + 5 * 2 * kEach}));
}

TEST(SalePrinting, WhenAReceiptIsPrinted)
{
    struct Case
    {
        SaleKind kind;
        bool ticked, askSwitch, toPrinter;
        PrintChoice choice;
    };
    const Case cases[] = {
        {SaleKind::Cash, true, false, false, PrintChoice::Print},
        {SaleKind::Cash, false, false, true, PrintChoice::Skip},
        {SaleKind::Cash, true, true, false, PrintChoice::Ask}, // the question even when ticked
        {SaleKind::Card, false, false, true, PrintChoice::Print},
        {SaleKind::Card, false, true, false, PrintChoice::Ask},
        {SaleKind::OnAccount, true, true, false, PrintChoice::Print},
        {SaleKind::OnAccount, false, false, true, PrintChoice::Ask},
    };
    for (const Case &c : cases)
        EXPECT_EQ(printChoice(c.kind, c.ticked, c.askSwitch, c.toPrinter), c.choice) << int(c.kind);
}

} // namespace
