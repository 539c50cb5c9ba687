// Posting a day: the block of numbers, the rows of every owner with their codes, the cash book by
// the customer's currency, the hired vehicles, the refusals, and the amount corrected afterwards.
#include "operation_posting_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST_F(OperationPostingTest, ThreeOperationsTakeOneBlockAndEveryOwnerItsRows)
{
    dayRow(u"1"_s, u"120.01"_s, "1000", "500", u"320.01"_s);
    dayRow(u"2"_s, u"130.01"_s, "200", "100", u"999.NOCARD"_s);
    dayRow(u"3"_s, u"120.01"_s, "300", "0");
    dayRow(u"B1"_s, u"NAKİT"_s, "800", "0", {}, 99, u"-"_s); // a bus voucher of the same day

    ASSERT_TRUE(post().booked());
    EXPECT_TRUE(dialogs->said(u"Operasyon Kaydedildi !"_s));
    EXPECT_EQ(counter(), 1008);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE cari_kno = 1001 AND fis = '1'"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE cari_kno = 1003 AND fis = '3'"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE cari_kno > 0"_s), 3);
    EXPECT_EQ(count(firm(),
                    u"SELECT COUNT(*) FROM arachareket WHERE islem = 'ÇALIŞMA' AND kno BETWEEN 1001 AND 1003"
                    " AND cari_kno = kno AND kod = 'V4'"_s),
              3);
    EXPECT_EQ(count(firm(), u"SELECT giren FROM arac WHERE \"no\" = 4"_s), 1500); // summed again

    const struct
    {
        QString code, account, currency;
        const char *debit, *credit;
    } ledger[] = {
        {u"Ç-AR-1001-1006-1001-120.01-0.20-ARAC-1001"_s, u"120.01"_s, u"TL"_s, "1000", "0"},
        {u"G-NK-1001-0-0-120.01-0-ARAC-1001"_s, u"120.01"_s, u"TL"_s, "0", "500"},
        {u"G-GG-1006-0-1006-320.01-0.20-ARAC-1001"_s, u"320.01"_s, u"TL"_s, "0", "400"},
        {u"Ç-AR-1002-0-1002-130.01-0.20-ARAC-1002"_s, u"130.01"_s, u"$"_s, "200", "0"},
        {u"G-NK-1002-0-0-130.01-0-ARAC-1002"_s, u"130.01"_s, u"$"_s, "0", "100"},
        {u"Ç-AR-1003-0-1003-120.01-0.20-ARAC-1003"_s, u"120.01"_s, u"TL"_s, "300", "0"},
    };
    EXPECT_EQ(rowsOf(shared(), u"evraklar"_s), 6);
    for (const auto &l : ledger) {
        SCOPED_TRACE(l.code.toStdString());
        const NamedRow r = shared().selectRow(u"evraklar"_s, {{u"belge"_s, l.code}});
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.value(u"musterikodu"_s).toString(), l.account);
        EXPECT_EQ(r.value(u"pbirim"_s).toString(), l.currency);
        EXPECT_EQ(ToMoney(r.value(u"borc"_s)), ToMoney(money(l.debit)));
        EXPECT_EQ(ToMoney(r.value(u"alacak"_s)), ToMoney(money(l.credit)));
        EXPECT_EQ(r.value(u"fisno2"_s).toString(), u"09:00-18:00"_s);
    }
    EXPECT_EQ(count(shared(), u"SELECT borc FROM musteri WHERE musterino = '120.01'"_s), 1300);
    EXPECT_EQ(count(shared(), u"SELECT alacak FROM musteri WHERE musterino = '320.01'"_s), 400);

    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM kasa WHERE giren = 500 AND kasakayitno = 1001"_s), 1);
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM dolar WHERE giren = 100 AND kasakayitno = 1002"_s), 1);
    EXPECT_EQ(rowsOf(shared(), u"kasa"_s) + rowsOf(shared(), u"dolar"_s) + rowsOf(shared(), u"euro"_s), 2);

    EXPECT_EQ(rowsOf(firm(), u"masrafhareketi"_s), 1);
    const NamedRow expense = firm().selectRow(u"masrafhareketi"_s, {{u"belge"_s, u"0-1006-1006-ARAC"_s}});
    EXPECT_EQ(ToMoney(expense.value(u"cari_kno"_s)), Money::fromInt(1006));
    EXPECT_EQ(expense.value(u"masrafismi"_s).toString(), u"ARAÇ KİRA GİDERLERİ"_s);
    EXPECT_EQ(expense.value(u"hesap_kod"_s).toString(), u"320.01"_s);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_ack LIKE '%ARAÇ FİŞ TAHSİLAT-%'"_s),
              2);
}

TEST_F(OperationPostingTest, AnEmptyMarkCollectsIntoTheTlBookAndPostingAgainWritesOnlyTheCounter)
{
    dayRow(u"1"_s, u"140.01"_s, "100", "50");
    ASSERT_TRUE(post().booked());
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM kasa WHERE giren = 50"_s), 1);
    const qint64 ledgerRows = rowsOf(shared(), u"evraklar"_s);

    ASSERT_TRUE(post().booked());
    EXPECT_EQ(counter(), 1008);
    EXPECT_EQ(rowsOf(shared(), u"evraklar"_s), ledgerRows);
    EXPECT_EQ(rowsOf(firm(), u"arachareket"_s), 1);
    EXPECT_EQ(rowsOf(shared(), u"kasa"_s), 1);
}

TEST_F(OperationPostingTest, ACardMissingRefusesTheWholeRunAndKeepsTheCounter)
{
    const struct
    {
        int vehicle;
        QString account, message;
    } cases[] = {{7, u"120.01"_s, u"2. Satır Araç Kartı Bulunamadı."_s},
                 {4, u"555.NONE"_s, u"2. Satır Cari Kartı Bulunamadı."_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ASSERT_TRUE(firm().exec(u"DELETE FROM arac_operasyon"_s));
        dayRow(u"1"_s, u"120.01"_s, "100", "50");
        dayRow(u"2"_s, c.account, "100", "50", {}, c.vehicle);
        EXPECT_FALSE(post().booked());
        EXPECT_TRUE(dialogs->said(c.message));
        EXPECT_EQ(counter(), 1000);
        EXPECT_EQ(rowsOf(shared(), u"evraklar"_s), 0);
        EXPECT_EQ(rowsOf(firm(), u"arachareket"_s), 0);
    }
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(PostDailyOperations(session(), day()).booked());
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
}

TEST_F(OperationPostingTest, ACorrectedAmountReachesTheDebitAndTheVehicleButNotTheCollection)
{
    dayRow(u"1"_s, u"120.01"_s, "1000", "300");
    ASSERT_TRUE(post().booked());
    OperationDay d = LoadOperationDay(session(), day());
    ASSERT_EQ(d.rows.size(), 1);
    EXPECT_TRUE(amountEditable(session(), d.rows[0], DayMode::Viewing));

    ASSERT_TRUE(CorrectOperationAmount(session(), day(), d.rows[0], Money::fromInt(1200)));
    EXPECT_EQ(count(firm(), u"SELECT tutar FROM arac_operasyon"_s), 1200);
    EXPECT_EQ(count(shared(), u"SELECT borc FROM evraklar WHERE belge LIKE 'Ç-AR-%'"_s), 1200);
    EXPECT_EQ(count(shared(), u"SELECT alacak FROM evraklar WHERE belge LIKE 'G-NK-%'"_s), 300);
    EXPECT_EQ(count(shared(), u"SELECT borc FROM musteri WHERE musterino = '120.01'"_s), 1200);
    EXPECT_EQ(count(firm(), u"SELECT tutar FROM arachareket WHERE islem = 'ÇALIŞMA'"_s), 1200);
    EXPECT_EQ(count(firm(), u"SELECT giren FROM arac WHERE \"no\" = 4"_s), 1200);
    EXPECT_EQ(count(firm(),
                    u"SELECT COUNT(*) FROM user_log WHERE islem_ack = '10/03/2025 FİŞ FİYAT "
                    u"DÜZELTME-ALFA İNŞAAT-KAZI'"_s),
              1);

    OperationDayRow invoiced = d.rows[0];
    invoiced.invoiced = u"OK"_s;
    EXPECT_FALSE(amountEditable(session(), invoiced, DayMode::Viewing));
    EXPECT_FALSE(amountEditable(session(), d.rows[0], DayMode::New));
    session().rightDelete = 0;
    EXPECT_FALSE(amountEditable(session(), d.rows[0], DayMode::Viewing));
}

} // namespace
