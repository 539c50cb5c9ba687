// Rebuilding card totals from movements.
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QVariant m(const char *amount)
{
    return QVariant::fromValue(ToMoney(QString::fromLatin1(amount)));
}

// A firm database and a separate shared database with the card and movement tables.
class BalancesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        session().sharedConnection = shared.db();
        session().firmConnection = firm.db();
    }
    void TearDown() override { resetLoginState(); }

    static void insert(const Database &db, const QString &table, const QVariantMap &row)
    {
        const ExecResult r = db.insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    static Money value(const Database &db, const QString &table, const QString &column, const QString &key,
                       const QVariant &code)
    {
        const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(db.dialect().quote(column), table, db.dialect().quote(key)),
                                     {code});
        EXPECT_FALSE(v.isNull()) << table.toStdString() << "." << column.toStdString();
        return ToMoney(v);
    }

    test::ProgramDir home;
    test::FreshDatabase shared {test::Contents::Firm};
    test::FreshDatabase firm {test::Contents::Firm};
};

} // namespace

TEST_F(BalancesTest, CustomerTotalsKeepFourPlacesAndCardsWithoutMovementsGoToZero)
{
    const Database &db = shared.db();
    insert(db, u"musteri"_s, {{u"musterino"_s, u"C1"_s}});
    insert(db, u"musteri"_s,
           {{u"musterino"_s, u"C2"_s}, {u"borc"_s, m("99")}, {u"alacak"_s, m("1")}, {u"bakiye"_s, m("98")}});
    insert(db, u"musteri"_s, {{u"musterino"_s, u"O'NEIL"_s}});
    for (const char *debit : {"0.1", "0.2", "1.0005"})
        insert(db, u"evraklar"_s,
               {{u"musterikodu"_s, u"C1"_s}, {u"borc"_s, m(debit)}, {u"alacak"_s, m("0")}});
    insert(db, u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}, {u"alacak"_s, m("0.0001")}});
    insert(db, u"evraklar"_s, {{u"musterikodu"_s, u"O'NEIL"_s}, {u"alacak"_s, m("5")}});

    // One card: only its totals; NULL totals elsewhere become 0, balances are derived everywhere.
    ASSERT_TRUE(RecalcCustomerBalances(session(), u"O'NEIL"_s));
    EXPECT_EQ(value(db, u"musteri"_s, u"alacak"_s, u"musterino"_s, u"O'NEIL"_s), Money::fromInt(5));
    EXPECT_EQ(value(db, u"musteri"_s, u"bakiye"_s, u"musterino"_s, u"O'NEIL"_s), Money::fromInt(-5));
    EXPECT_EQ(value(db, u"musteri"_s, u"borc"_s, u"musterino"_s, u"C1"_s), Money());
    EXPECT_EQ(value(db, u"musteri"_s, u"borc"_s, u"musterino"_s, u"C2"_s), Money::fromInt(99));

    ASSERT_TRUE(RecalcCustomerBalances(session(), u"YOK"_s));
    EXPECT_EQ(value(db, u"musteri"_s, u"borc"_s, u"musterino"_s, u"C2"_s), Money::fromInt(99));

    ASSERT_TRUE(RecalcCustomerBalances(session(), QString()));
    EXPECT_EQ(value(db, u"musteri"_s, u"borc"_s, u"musterino"_s, u"C1"_s), Money::fromUnits(13005));
    EXPECT_EQ(value(db, u"musteri"_s, u"alacak"_s, u"musterino"_s, u"C1"_s), Money::fromUnits(1));
    EXPECT_EQ(value(db, u"musteri"_s, u"bakiye"_s, u"musterino"_s, u"C1"_s), Money::fromUnits(13004));
    for (const char *column : {"borc", "alacak", "bakiye"})
        EXPECT_EQ(value(db, u"musteri"_s, QString::fromLatin1(column), u"musterino"_s, u"C2"_s), Money());
}

TEST_F(BalancesTest, StaffAndBankTotalsRoundToTwoPlaces)
{
    const Database &db = shared.db();
    insert(db, u"personeltanit"_s, {{u"kod"_s, u"P1"_s}});
    insert(db, u"personeltanit"_s, {{u"kod"_s, u"P2"_s}, {u"bakiye"_s, m("12")}});
    insert(db, u"personelhareket"_s,
           {{u"kod"_s, u"P1"_s}, {u"borc"_s, m("1.0005")}, {u"alacak"_s, m("0.125")}});
    insert(db, u"personelhareket"_s, {{u"kod"_s, u"P1"_s}, {u"borc"_s, m("2.0004")}});
    insert(db, u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}});
    insert(db, u"bankahareket"_s,
           {{u"bankakodu"_s, u"B1"_s}, {u"yatan"_s, m("100.375")}, {u"bakiye"_s, m("1.5")}});
    insert(db, u"bankahareket"_s,
           {{u"bankakodu"_s, u"B1"_s}, {u"cekilen"_s, m("20")}, {u"bakiye"_s, m("0.25")}});

    ASSERT_TRUE(RecalcStaffBalances(session(), QString()));
    EXPECT_EQ(value(db, u"personeltanit"_s, u"borc"_s, u"kod"_s, u"P1"_s), Money::fromInt(3));
    EXPECT_EQ(value(db, u"personeltanit"_s, u"alacak"_s, u"kod"_s, u"P1"_s), Money::fromUnits(1300));
    EXPECT_EQ(value(db, u"personeltanit"_s, u"bakiye"_s, u"kod"_s, u"P1"_s), Money::fromUnits(28700));
    EXPECT_EQ(value(db, u"personeltanit"_s, u"bakiye"_s, u"kod"_s, u"P2"_s), Money());

    ASSERT_TRUE(RecalcBankBalances(session(), u"B1"_s));
    EXPECT_EQ(value(db, u"bankatanit"_s, u"yatan"_s, u"bankakodu"_s, u"B1"_s), Money::fromUnits(1003800));
    EXPECT_EQ(value(db, u"bankatanit"_s, u"cekilen"_s, u"bankakodu"_s, u"B1"_s), Money::fromInt(20));
    EXPECT_EQ(value(db, u"bankatanit"_s, u"kesinti"_s, u"bankakodu"_s, u"B1"_s), Money::fromUnits(17500));
    EXPECT_EQ(value(db, u"bankatanit"_s, u"bakiye"_s, u"bankakodu"_s, u"B1"_s), Money::fromUnits(786300));
}

TEST_F(BalancesTest, VehicleIncomeExpenseAndNullOperations)
{
    const Database &db = firm.db();
    insert(db, u"arac"_s, {{u"no"_s, m("7")}, {u"plaka"_s, u"35 ABC 7"_s}});
    insert(db, u"arac"_s, {{u"no"_s, m("8")}, {u"giren"_s, m("50")}});
    const struct
    {
        QVariant islem;
        const char *amount;
    } movements[] = {{u"ÇALIŞMA"_s, "100.125"}, {u"NAKLİYE"_s, "50"},
                     {u"YAKIT"_s, "30.5"},      {u"GELİR"_s, "4"},
                     {u"EVRAK-POLİÇE"_s, "12"}, {QVariant(QMetaType::fromType<QString>()), "1000"}};
    for (const auto &mv : movements)
        insert(db, u"arachareket"_s,
               {{u"ano"_s, m("7")}, {u"islem"_s, mv.islem}, {u"tutar"_s, m(mv.amount)}});

    ASSERT_TRUE(RecalcVehicleBalances(session(), u"x"_s)) << "a text that is no number names no vehicle";
    EXPECT_EQ(value(db, u"arac"_s, u"giren"_s, u"no"_s, m("7")), Money());
    ASSERT_TRUE(RecalcVehicleBalances(session(), u"7"_s));
    EXPECT_EQ(value(db, u"arac"_s, u"giren"_s, u"no"_s, m("7")), Money::fromUnits(1541300));
    EXPECT_EQ(value(db, u"arac"_s, u"cikan"_s, u"no"_s, m("7")), Money::fromUnits(425000));
    EXPECT_EQ(value(db, u"arac"_s, u"kalan"_s, u"no"_s, m("7")), Money::fromUnits(1116300));
    EXPECT_EQ(value(db, u"arac"_s, u"giren"_s, u"no"_s, m("8")), Money::fromInt(50));
    ASSERT_TRUE(RecalcVehicleBalances(session(), QString()));
    EXPECT_EQ(value(db, u"arac"_s, u"giren"_s, u"no"_s, m("8")), Money());
}

TEST_F(BalancesTest, StockTotalsCountOnlyInAndOutRows)
{
    const Database &db = firm.db();
    insert(db, u"stok"_s, {{u"stokkodu"_s, u"S1"_s}});
    insert(db, u"stok"_s, {{u"stokkodu"_s, u"S2"_s}, {u"kalan mik"_s, m("3")}});
    const struct
    {
        const char *kind, *quantity, *amount;
    } rows[]
        = {{"GİREN", "10.125", "100"}, {"GİREN", "5", "50.5"}, {"ÇIKAN", "4", "48"}, {"SAYIM", "99", "999"}};
    for (const auto &r : rows)
        insert(db, u"evrakstok"_s,
               {{u"stokkodu"_s, u"S1"_s},
                {u"girencikan"_s, QString::fromUtf8(r.kind)},
                {u"adet"_s, m(r.quantity)},
                {u"tutari"_s, m(r.amount)}});
    ASSERT_TRUE(RecalcStockTotals(session(), QString()));
    EXPECT_EQ(value(db, u"stok"_s, u"toplam giran mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromUnits(151300));
    EXPECT_EQ(value(db, u"stok"_s, u"toplam cikan mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromInt(4));
    EXPECT_EQ(value(db, u"stok"_s, u"toplam giren tut"_s, u"stokkodu"_s, u"S1"_s), Money::fromUnits(1505000));
    EXPECT_EQ(value(db, u"stok"_s, u"kalan mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromUnits(111300));
    EXPECT_EQ(value(db, u"stok"_s, u"kalan tut"_s, u"stokkodu"_s, u"S1"_s), Money::fromUnits(1025000));
    EXPECT_EQ(value(db, u"stok"_s, u"kalan mik"_s, u"stokkodu"_s, u"S2"_s), Money());
}

TEST_F(BalancesTest, APostingsReSumOfOneCardLeavesEveryOtherCardAsItWas)
{
    const struct
    {
        const Database &db;
        QString card, key, movements, summed, balance;
        QVariantMap movement;
        std::function<bool(const Database &, const QString &)> resum;
    } kinds[] = {
        {shared.db(),
         u"musteri"_s,
         u"musterino"_s,
         u"evraklar"_s,
         u"borc"_s,
         u"bakiye"_s,
         {{u"musterikodu"_s, u"A"_s}, {u"borc"_s, m("5")}},
         [](const Database &db, const QString &code) { return recalcCustomerBalances(db, code); }},
        {firm.db(),
         u"stok"_s,
         u"stokkodu"_s,
         u"evrakstok"_s,
         u"toplam giran mik"_s,
         u"kalan mik"_s,
         {{u"stokkodu"_s, u"A"_s}, {u"girencikan"_s, u"GİREN"_s}, {u"adet"_s, m("5")}},
         [](const Database &db, const QString &code) { return recalcStockTotals(db, code); }},
    };
    for (const auto &k : kinds) {
        const std::string kind = k.card.toStdString();
        insert(k.db, k.card, {{k.key, u"A"_s}});
        // Another card as a writer left it: a total not filled in yet, a balance not derived again.
        insert(k.db, k.card, {{k.key, u"B"_s}, {k.balance, m("7")}});
        insert(k.db, k.movements, k.movement);
        ASSERT_TRUE(k.resum(k.db, u"A"_s)) << kind;
        EXPECT_EQ(value(k.db, k.card, k.summed, k.key, u"A"_s), Money::fromInt(5)) << kind;
        EXPECT_EQ(value(k.db, k.card, k.balance, k.key, u"A"_s), Money::fromInt(5)) << kind;
        const QString untouched
            = u"SELECT %1 FROM %2 WHERE %3 = 'B'"_s.arg(k.db.dialect().quote(k.summed), k.card, k.key);
        EXPECT_TRUE(k.db.scalar(untouched).isNull()) << kind;
        EXPECT_EQ(value(k.db, k.card, k.balance, k.key, u"B"_s), Money::fromInt(7)) << kind;
    }
}

TEST_F(BalancesTest, AllBalancesPurgeOrphansAndCopyExpenseNames)
{
    const Database &s = shared.db();
    const Database &f = firm.db();
    insert(s, u"musteri"_s, {{u"musterino"_s, u"C1"_s}});
    insert(s, u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}, {u"borc"_s, m("10")}});
    insert(s, u"evraklar"_s, {{u"musterikodu"_s, u""_s}, {u"borc"_s, m("7")}});
    insert(f, u"stok"_s, {{u"stokkodu"_s, u"S1"_s}});
    insert(f, u"evrakstok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"girencikan"_s, u"GİREN"_s}, {u"adet"_s, m("2")}});
    insert(f, u"evrakstok"_s, {{u"stokkodu"_s, u""_s}, {u"girencikan"_s, u"GİREN"_s}, {u"adet"_s, m("9")}});
    insert(f, u"ortak"_s, {{u"kod"_s, u"O1"_s}});
    insert(f, u"orthar"_s, {{u"kod"_s, u"O1"_s}, {u"borc"_s, m("3.125")}, {u"alacak"_s, m("1")}});
    insert(f, u"masraflar"_s, {{u"masrafkodu"_s, u"M1"_s}, {u"masrafismi"_s, u"KİRA"_s}});
    insert(f, u"masrafhareketi"_s, {{u"masrafkodu"_s, u"M1"_s}, {u"masrafismi"_s, u"ESKİ AD"_s}});
    insert(f, u"masrafhareketi"_s, {{u"masrafkodu"_s, u"M9"_s}, {u"masrafismi"_s, u"KARTSIZ"_s}});

    QString error;
    ASSERT_TRUE(RecalcAllBalances(session(), &error)) << error.toStdString();
    EXPECT_EQ(s.scalar(u"SELECT COUNT(*) FROM evraklar WHERE musterikodu = ''"_s).toInt(), 0);
    EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = ''"_s).toInt(), 0);
    EXPECT_EQ(value(s, u"musteri"_s, u"bakiye"_s, u"musterino"_s, u"C1"_s), Money::fromInt(10));
    EXPECT_EQ(value(f, u"stok"_s, u"kalan mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromInt(2));
    EXPECT_EQ(value(f, u"ortak"_s, u"borc"_s, u"kod"_s, u"O1"_s), Money::fromUnits(31300));
    EXPECT_EQ(value(f, u"ortak"_s, u"bakiye"_s, u"kod"_s, u"O1"_s), Money::fromUnits(21300));
    EXPECT_EQ(f.scalar(u"SELECT masrafismi FROM masrafhareketi WHERE masrafkodu = 'M1'"_s).toString(),
              u"KİRA"_s);
    EXPECT_EQ(f.scalar(u"SELECT masrafismi FROM masrafhareketi WHERE masrafkodu = 'M9'"_s).toString(),
              u"KARTSIZ"_s);
}

TEST_F(BalancesTest, AFailedStatementChangesNothing)
{
    const Database &f = firm.db();
    insert(f, u"stok"_s,
           {{u"stokkodu"_s, u"S1"_s}, {u"toplam giran mik"_s, m("5")}, {u"kalan mik"_s, m("5")}});
    ASSERT_TRUE(f.exec(u"DROP TABLE evrakstok"_s).ok);
    test::ExpectedSqlFailures missingTable;
    QString error;
    EXPECT_FALSE(RecalcStockTotals(session(), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(value(f, u"stok"_s, u"toplam giran mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromInt(5));
    EXPECT_EQ(value(f, u"stok"_s, u"kalan mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromInt(5));
    EXPECT_FALSE(RecalcAllBalances(session(), &error));
    EXPECT_EQ(value(f, u"stok"_s, u"kalan mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromInt(5));
}

// Two debits of 300 billion are each held exactly on SQLite, their sum is not. There the card
// keeps what it held and is named, and every other card is recalculated; PostgreSQL sums it.
TEST_F(BalancesTest, AllBalancesGoOnPastACardWhoseSumTheEngineCannotHold)
{
    const Database &s = shared.db();
    const Database &f = firm.db();
    insert(s, u"musteri"_s, {{u"musterino"_s, u"C1"_s}});
    insert(s, u"musteri"_s,
           {{u"musterino"_s, u"C9"_s}, {u"borc"_s, m("5")}, {u"alacak"_s, m("1")}, {u"bakiye"_s, m("4")}});
    insert(s, u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}, {u"borc"_s, m("10")}});
    // A movement code without a card, beyond the range too: nothing to leave or to name.
    for (const char *code : {"C9", "C9", "KARTSIZ", "KARTSIZ"})
        insert(s, u"evraklar"_s,
               {{u"musterikodu"_s, QString::fromLatin1(code)}, {u"borc"_s, m("300000000000")}});
    insert(s, u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}});
    insert(s, u"bankahareket"_s, {{u"bankakodu"_s, u"B1"_s}, {u"yatan"_s, m("7")}});
    insert(f, u"stok"_s, {{u"stokkodu"_s, u"S1"_s}});
    insert(f, u"evrakstok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"girencikan"_s, u"GİREN"_s}, {u"adet"_s, m("2")}});

    const bool exact = s.dialect().moneyLimitUnits() == 0;
    test::DialogsScope dialogs;
    test::ExpectedSqlFailures beyondRange;
    QString error;
    ASSERT_TRUE(RecalcAllBalances(session(), &error)) << error.toStdString();

    EXPECT_EQ(value(s, u"musteri"_s, u"bakiye"_s, u"musterino"_s, u"C1"_s), Money::fromInt(10));
    EXPECT_EQ(value(s, u"bankatanit"_s, u"bakiye"_s, u"bankakodu"_s, u"B1"_s), Money::fromInt(7));
    EXPECT_EQ(value(f, u"stok"_s, u"kalan mik"_s, u"stokkodu"_s, u"S1"_s), Money::fromInt(2));
    if (exact) {
        EXPECT_EQ(value(s, u"musteri"_s, u"borc"_s, u"musterino"_s, u"C9"_s), Money::fromInt(600000000000));
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_EQ(beyondRange.count(), 0);
        return;
    }
    EXPECT_EQ(value(s, u"musteri"_s, u"borc"_s, u"musterino"_s, u"C9"_s), Money::fromInt(5));
    EXPECT_EQ(value(s, u"musteri"_s, u"bakiye"_s, u"musterino"_s, u"C9"_s), Money::fromInt(4));
    ASSERT_EQ(dialogs->texts().size(), 1);
    const QString said = dialogs->texts().first();
    EXPECT_TRUE(said.startsWith(u"Tutarı bu veritabanında tam tutulamayan cari kart: C9\n"_s))
        << said.toStdString();
    EXPECT_TRUE(said.contains(u"PostgreSQL"_s));
    EXPECT_FALSE(said.contains(u"KARTSIZ"_s));
    // The driver's own words go to the log, not to the user.
    EXPECT_FALSE(said.contains(u"Unable to fetch row"_s));
    EXPECT_GE(beyondRange.count(), 1);
}
