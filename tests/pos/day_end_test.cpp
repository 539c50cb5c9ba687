// The till's day end: the day's figures, the till entries, closing the day into cash, banks and
// stock as one unit, and the two day-end reports.
#include "pos/day_end.h"
#include "pos/day_end_reports.h"
#include "day_end_fixture.h"
#include "core/recalc/balances.h"
#include "core/schema/counter_starts.h"
#include "core/schema/creation.h"

#include <thread>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class DayEndTest : public DayEndFixture
{
};

TEST_F(DayEndTest, DayFiguresAndTheDifference)
{
    struct Case
    {
        const char *till;
        bool cancelled;
        const char *cash, *net, *difference;
        QString label;
    };
    const Case cases[] = {
        {"480", false, "500", "1000", "-20", u"AÇIK"_s},
        {"520", false, "500", "1000", "20", u"FAZLA"_s},
        {"500", false, "500", "1000", "0", QString()},
        {"480", true, "450", "950", "30", u"FAZLA"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.till) + (c.cancelled ? " cancelled" : ""));
        ASSERT_TRUE(firm.db().exec(u"DELETE FROM barkod"_s).ok);
        ASSERT_TRUE(firm.db().exec(u"DELETE FROM barkasa"_s).ok);
        standardDay();
        if (c.cancelled)
            line(u"NAKİT"_s, "50", 2);
        tillEntry(c.till, tillCashKind(), 9);
        line(u"NAKİT"_s, "999", 1, u"-"_s, u"S1"_s, "1", 7, "20", kDay.addDays(1)); // another day
        const DayTotals t = ComputeDayTotals(context(), kDay);
        ASSERT_TRUE(t.ok()) << t.error.toStdString();
        EXPECT_EQ(t.cash, m(c.cash));
        EXPECT_EQ(t.net, m(c.net));
        EXPECT_EQ(t.pos, m("300"));
        EXPECT_EQ(t.credit, m("200"));
        EXPECT_EQ(t.cancelled, m(c.cancelled ? "50" : "0"));
        EXPECT_EQ(t.tillCash, m(c.till));
        EXPECT_EQ(t.difference, m(c.difference));
        EXPECT_EQ(t.differenceLabel(), c.label);
    }
}

TEST_F(DayEndTest, TillCashBanksAndCashiers)
{
    tillEntry("300", tillCashKind(), 41);
    tillEntry("200", tillCashKind(), 44);
    tillEntry("900", tillCardKind(), 45); // a card entry counts nowhere
    tillEntry("700", u"-"_s, 46); // a contract job in the same table
    bankCard(u"B2"_s, "0");
    line(u"BANKA/POS"_s, "100", 1, u"B2"_s, u"S1"_s, "1", 7);
    line(u"BANKA/POS"_s, "40", 2, u"B2"_s, u"S1"_s, "1", 8); // cancelled card lines reach the bank
    line(u"BANKA/POS"_s, "60", 1, u"B9"_s, u"S1"_s, "1", 9); // no card
    user(u"7"_s, u"AYŞE"_s);
    user(u"8"_s, u"CAN"_s);
    const DayTotals t = ComputeDayTotals(context(), kDay);
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    EXPECT_EQ(t.tillCash, m("500"));
    EXPECT_EQ(t.tillCashEntry, 44);
    ASSERT_EQ(t.banks.size(), 2);
    EXPECT_EQ(t.banks[0].code, u"B2"_s);
    EXPECT_EQ(t.banks[0].cardName, u"BANKA B2"_s);
    EXPECT_EQ(t.banks[0].amount, m("140"));
    EXPECT_EQ(t.banks[1].cardCode, QString());
    EXPECT_EQ(t.banks[1].amount, m("60"));
    EXPECT_EQ(t.pos, m("160"));
    EXPECT_EQ(t.lineCount, 3);
    // Cashier 9 has no user card: no line, its amount still counted.
    EXPECT_EQ(cashierLinesText(t, 2),
              u"7-AYŞE : "_s + m("100").format(2) + u"\n8-CAN : "_s + m("40").format(2) + u"\n"_s);
}

// A till entry writes its number only to `barkasa`: after `kno` was dropped or emptied and the
// table update made it again, the day's card entry takes a number of its own, and deleting the
// cash entry by its number leaves the card entry.
TEST_F(DayEndTest, TillEntriesKeepTheirNumbersOverCountersMadeAgain)
{
    // The counter where a first number collides with what a counter made from nothing gives.
    const std::pair<const char *, int> cases[]
        = {{"DROP TABLE kno", 1}, {"DELETE FROM kno", 1}, {"UPDATE kno SET mhkno = NULL", 0}};
    for (const auto &[lost, start] : cases) {
        SCOPED_TRACE(lost);
        ASSERT_TRUE(firm.db().exec(u"DELETE FROM barkasa"_s).ok);
        ASSERT_TRUE(
            shared.db().exec(u"UPDATE kno SET mhkno = ?"_s, {QVariant::fromValue(Money::fromInt(start))}).ok);
        const TillEntryResult cash = SaveTillEntry(context(), kDay, {cashLine("480")});
        ASSERT_EQ(cash.kind, TillEntryResult::Kind::Saved) << cash.message.toStdString();
        ASSERT_TRUE(shared.db().exec(QString::fromLatin1(lost)).ok);
        EXPECT_EQ(upgradeFirmDatabase(shared.db(), {{u"1"_s, firm.db(), {}}}), QStringList());
        TillEntryLine card = cashLine("300");
        card.kind = tillCardKind();
        ASSERT_EQ(SaveTillEntry(context(), kDay, {card}).kind, TillEntryResult::Kind::Saved);
        EXPECT_EQ(rows(firm.db(), u"SELECT DISTINCT kno FROM barkasa"_s).size(), 2);
        ASSERT_EQ(DeleteTillEntry(context(), kDay, cash.firstNumber + 1).kind, TillEntryResult::Kind::Saved);
        EXPECT_EQ(rows(firm.db(), u"SELECT islem FROM barkasa"_s).value(0).value(0).toString(),
                  tillCardKind());
        EXPECT_EQ(rows(firm.db(), u"SELECT islem FROM barkasa"_s).size(), 1);
    }
}

TEST_F(DayEndTest, TillEntriesAddOverwriteAndDelete)
{
    TillEntryResult r = SaveTillEntry(context(), kDay, {cashLine("480")});
    ASSERT_EQ(r.kind, TillEntryResult::Kind::Saved) << r.message.toStdString();
    EXPECT_EQ(r.firstNumber, 500);
    EXPECT_EQ(mhkno(), 502);
    Rows saved = rows(firm.db(),
                      u"SELECT islem, tutar, fis, bkod, bad, back, ogunu, kom, kno, belge FROM barkasa"_s);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].value(0).toString(), tillCashKind());
    EXPECT_EQ(ToMoney(saved[0].value(1)), m("480"));
    for (int col : {2, 3, 4, 5})
        EXPECT_EQ(saved[0].value(col).toString(), u"0"_s) << col;
    EXPECT_EQ(ToMoney(saved[0].value(6)), Money());
    EXPECT_EQ(ToMoney(saved[0].value(8)), m("501"));
    EXPECT_EQ(saved[0].value(9).toString(), u"7"_s);

    // A second cash entry takes the first one's place; no number is drawn.
    r = SaveTillEntry(context(), kDay, {cashLine("20")});
    ASSERT_EQ(r.kind, TillEntryResult::Kind::Saved);
    EXPECT_EQ(mhkno(), 502);
    EXPECT_EQ(ComputeDayTotals(context(), kDay).tillCash, m("20"));

    // A card entry is kept with its bank, outside the till cash.
    TillEntryLine card = cashLine("300");
    card.kind = tillCardKind();
    card.text = u"BANKA 001 /Z RAPORU"_s;
    card.bankCode = u"001"_s;
    card.bankName = u"BANKA 001"_s;
    card.bankText = u"Z RAPORU"_s;
    card.days = m("30");
    card.commission = m("2");
    ASSERT_EQ(SaveTillEntry(context(), kDay, {card}).kind, TillEntryResult::Kind::Saved);
    saved = rows(firm.db(), u"SELECT bkod, ogunu, kom, ack FROM barkasa WHERE islem = 'BANKA/POS'"_s);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].value(0).toString(), u"001"_s);
    EXPECT_EQ(ToMoney(saved[0].value(1)), m("30"));
    EXPECT_EQ(ToMoney(saved[0].value(2)), m("2"));
    EXPECT_EQ(ComputeDayTotals(context(), kDay).tillCash, m("20"));

    // A contract job under the same number is not a till entry.
    tillEntry("700", u"-"_s, 501);
    EXPECT_EQ(DeleteTillEntry(context(), kDay, 0).kind, TillEntryResult::Kind::NotRun); // a POS row
    EXPECT_TRUE(findTillEntry(firm.db(), kDay, 501).found);
    r = DeleteTillEntry(context(), kDay, 501);
    ASSERT_EQ(r.kind, TillEntryResult::Kind::Saved) << r.message.toStdString();
    EXPECT_FALSE(findTillEntry(firm.db(), kDay, 501).found);
    EXPECT_EQ(rows(firm.db(), u"SELECT islem FROM barkasa WHERE kno = 501"_s).value(0).value(0).toString(),
              u"-"_s);
    EXPECT_EQ(ComputeDayTotals(context(), kDay).tillCash, Money());
    const Rows log = rows(firm.db(), u"SELECT sayfa, islem_tipi, islem_id FROM user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(0).toString(), u"GÜN SONU"_s);
    EXPECT_EQ(log[0].value(1).toString(), u"SİL"_s);
    EXPECT_EQ(ToMoney(log[0].value(2)), m("501"));
}

TEST_F(DayEndTest, TwoLinesOneEntryZeroAmountAndClosedDate)
{
    TillEntryLine empty = cashLine("0");
    empty.kind.clear();
    EXPECT_EQ(SaveTillEntry(context(), kDay, {empty, cashLine("5")}).kind, TillEntryResult::Kind::NotRun);
    const TillEntryResult r = SaveTillEntry(context(), kDay, {cashLine("300"), cashLine("200"), empty}, 2);
    ASSERT_EQ(r.kind, TillEntryResult::Kind::Saved);
    EXPECT_EQ(mhkno(), 504);
    const Rows numbers = rows(firm.db(), u"SELECT kno FROM barkasa ORDER BY kno"_s);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(ToMoney(numbers[0].value(0)), m("501"));
    EXPECT_EQ(ToMoney(numbers[1].value(0)), m("502"));

    insert(firm.db(), u"barozet"_s, {{u"tarih"_s, dayParam(kDay)}});
    const QStringList before = everything();
    for (const TillEntryResult &refused :
         {SaveTillEntry(context(), kDay, {cashLine("9")}), DeleteTillEntry(context(), kDay, 501)}) {
        EXPECT_EQ(refused.kind, TillEntryResult::Kind::Refused);
        EXPECT_EQ(refused.message, u"SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"_s);
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(DayEndTest, CloseNumbersEveryPostingFromOneBlock)
{
    tillEntry("480", tillCashKind(), 3);
    for (const char *b : {"B1", "B2", "B3"}) {
        bankCard(QString::fromLatin1(b), "0");
        line(u"BANKA/POS"_s, "10", 1, QString::fromLatin1(b), u"S1"_s);
    }
    // Five items in twelve lines.
    const char *items[] = {"S1", "S1", "S2", "S2", "S3", "S3", "S4", "S4", "S5"};
    for (const char *code : items)
        line(u"NAKİT"_s, "5", 1, u"-"_s, QString::fromLatin1(code));
    for (const char *code : {"S1", "S2", "S3", "S4", "S5"})
        stockCard(QString::fromLatin1(code));
    const DayCloseResult closed = CloseDay(context(), kDay);
    ASSERT_EQ(closed.kind, DayCloseResult::Kind::Closed) << closed.message.toStdString();
    EXPECT_EQ(closed.firstNumber, 500);
    EXPECT_TRUE(closed.warnings.isEmpty());
    EXPECT_EQ(mhkno(), 527);
    const Rows cash = rows(shared.db(), u"SELECT kasakayitno, giren, aciklama, islem, tarihf FROM kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(ToMoney(cash[0].value(0)), m("501"));
    EXPECT_EQ(ToMoney(cash[0].value(1)), m("480"));
    EXPECT_EQ(cash[0].value(2).toString(), u"NAKİT /PEŞİN SATIŞLAR"_s);
    EXPECT_EQ(cash[0].value(3).toString(), u"Cari Tahsilat"_s);
    EXPECT_EQ(cash[0].value(4).toString(), u"PERAKENDE"_s);
    const Rows bank = rows(shared.db(), u"SELECT kno, bankakodu, belge FROM bankahareket ORDER BY kno"_s);
    ASSERT_EQ(bank.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToMoney(bank[i].value(0)).wholePart(), 502 + i);
        EXPECT_EQ(bank[i].value(1).toString(), u"B%1"_s.arg(i + 1));
        EXPECT_EQ(bank[i].value(2).toString(), u"Ç-0-0-%1-0"_s.arg(502 + i));
    }
    const Rows stock = rows(firm.db(),
                            u"SELECT kayitno, stokkodu, belge, girencikan, ilgilikisi, depo, faturano, "
                            u"fiyatf, tutarf, sad FROM evrakstok ORDER BY kayitno"_s);
    ASSERT_EQ(stock.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QString code = u"S%1"_s.arg(i + 1);
        EXPECT_EQ(ToMoney(stock[i].value(0)).wholePart(), 505 + i);
        EXPECT_EQ(stock[i].value(1).toString(), code);
        EXPECT_EQ(stock[i].value(2).toString(), u"Ç-%1-0-0-P-%2-0-0"_s.arg(505 + i).arg(code));
    }
    EXPECT_EQ(stock[0].value(3).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(stock[0].value(4).toString(), u"PEŞİN SATIŞLAR"_s);
    EXPECT_EQ(stock[0].value(5).toString(), u"D1"_s);
    EXPECT_EQ(stock[0].value(6).toString(), u"G3"_s);
    EXPECT_EQ(stock[0].value(7).toString(), u"G1"_s);
    EXPECT_EQ(stock[0].value(8).toString(), u"0"_s); // no second group
    EXPECT_EQ(stock[0].value(9).toString(), u"KART S1"_s);
    // The card's totals follow the issue.
    EXPECT_EQ(
        ToMoney(firm.db().scalar(u"SELECT \"toplam cikan mik\" FROM stok WHERE stokkodu = 'S1'"_s).value),
        m("5"));
    const Rows marker = rows(firm.db(), u"SELECT kon, kkst, kog, fark FROM barozet"_s);
    ASSERT_EQ(marker.size(), 1);
    EXPECT_EQ(ToMoney(marker[0].value(0)), m("75"));
    EXPECT_EQ(ToMoney(marker[0].value(1)), m("30"));
    EXPECT_EQ(ToMoney(marker[0].value(2)), m("45"));
    EXPECT_EQ(ToMoney(marker[0].value(3)), m("435"));

    // A second close is refused and writes nothing.
    const QStringList before = everything();
    const DayCloseResult again = CloseDay(context(), kDay);
    EXPECT_EQ(again.kind, DayCloseResult::Kind::Refused);
    EXPECT_EQ(again.message, u"SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"_s);
    EXPECT_EQ(everything(), before);
}

TEST_F(DayEndTest, CloseAmountsCommissionAndMissingCards)
{
    bankCard(u"B1"_s, "2");
    line(u"BANKA/POS"_s, "1000", 1, u"B1"_s, u"S9"_s, "1", 7, "8");
    line(u"VADELİ"_s, "10", 1, u"-"_s, u"S1"_s, "2", 7, "8");
    line(u"VADELİ"_s, "18", 1, u"-"_s, u"S1"_s, "3", 7, "18");
    line(u"VADELİ"_s, "4", 1, u"-"_s, u"S2"_s, "2");
    line(u"VADELİ"_s, "-4", 1, u"-"_s, u"S2"_s, "-2");
    stockCard(u"S1"_s);
    stockCard(u"S2"_s);
    const DayCloseResult closed = CloseDay(context(), kDay);
    ASSERT_EQ(closed.kind, DayCloseResult::Kind::Closed) << closed.message.toStdString();
    // No till cash: no cash row, the bank takes the first number.
    EXPECT_TRUE(rows(shared.db(), u"SELECT 1 FROM kasa"_s).isEmpty());
    EXPECT_EQ(closed.warnings, QStringList {u"Stok Kartı BulunamadıS9"_s});
    const Rows bank
        = rows(shared.db(), u"SELECT kno, yatan, bakiye, hgecen, tutarf, sube FROM bankahareket"_s);
    ASSERT_EQ(bank.size(), 1);
    EXPECT_EQ(ToMoney(bank[0].value(0)), m("501"));
    EXPECT_EQ(ToMoney(bank[0].value(1)), m("1000"));
    EXPECT_EQ(ToMoney(bank[0].value(2)), m("20"));
    EXPECT_EQ(ToMoney(bank[0].value(3)), m("980"));
    EXPECT_EQ(bank[0].value(5).toString(), u"-"_s);
    // The card as a recalculation leaves it.
    const QStringList card = dumpTables(shared.db(), u""_s, {u"bankatanit"_s});
    ASSERT_TRUE(recalcBankCard(shared.db(), u"B1"_s));
    EXPECT_EQ(dumpTables(shared.db(), u""_s, {u"bankatanit"_s}), card);
    EXPECT_NE(ToMoney(shared.db().scalar(u"SELECT yatan FROM bankatanit"_s).value), Money());

    const Rows stock
        = rows(firm.db(), u"SELECT stokkodu, adet, tutari, fiyati, kdv FROM evrakstok ORDER BY stokkodu"_s);
    ASSERT_EQ(stock.size(), 3);
    EXPECT_EQ(ToMoney(stock[0].value(1)), m("5"));
    EXPECT_EQ(ToMoney(stock[0].value(2)), m("28"));
    EXPECT_EQ(ToMoney(stock[0].value(3)), m("5.6"));
    EXPECT_EQ(ToMoney(stock[0].value(4)), m("18"));
    EXPECT_EQ(ToMoney(stock[1].value(1)), Money()); // quantity 0: price 0
    EXPECT_EQ(ToMoney(stock[1].value(3)), Money());
    EXPECT_EQ(stock[2].value(0).toString(), u"S9"_s); // written without a card
}

TEST_F(DayEndTest, CloseRunsOnlyOnSalesAndLeavesNothingOnFailure)
{
    EXPECT_EQ(CloseDay(context(), kDay).kind, DayCloseResult::Kind::NotRun);
    line(u"NAKİT"_s, "50");
    line(u"NAKİT"_s, "50", 2);
    EXPECT_EQ(CloseDay(context(), kDay).kind, DayCloseResult::Kind::NotRun); // net 0
    line(u"VADELİ"_s, "70");
    tillEntry("30", tillCashKind(), 1);
    bankCard(u"B1"_s, "1");
    line(u"BANKA/POS"_s, "20", 1, u"B1"_s);

    DayEndContext failing = context();
    failing.beforeOwner = [](const QString &owner) { return owner == u"other"_s ? u"broken"_s : QString(); };
    const QStringList before = everything();
    {
        const ExpectedSqlFailures expected;
        EXPECT_EQ(CloseDay(failing, kDay).kind, DayCloseResult::Kind::Failed);
    }
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(mhkno(), 500);

    ASSERT_EQ(CloseDay(context(), kDay).kind, DayCloseResult::Kind::Closed);
    EXPECT_EQ(rows(firm.db(), u"SELECT 1 FROM barozet"_s).size(), 1);
}

TEST_F(DayEndTest, TwoStationsClosingTogetherCloseOnce)
{
    standardDay();
    tillEntry("480", tillCashKind(), 1);
    bankCard(u"B1"_s, "0");
    std::array<DayCloseResult, 2> results;
    auto station = [&](int who) {
        const Database f = Database::open(firm.db().server(), firm.name());
        const Database s = Database::open(shared.db().server(), shared.name());
        results[who] = CloseDay(context(f, s), kDay);
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    int closed = 0;
    for (const DayCloseResult &r : results) {
        if (r.kind == DayCloseResult::Kind::Closed)
            ++closed;
        else
            EXPECT_EQ(r.message, u"SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"_s);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rows(firm.db(), u"SELECT 1 FROM barozet"_s).size(), 1);
    EXPECT_EQ(rows(shared.db(), u"SELECT 1 FROM kasa"_s).size(), 1);
    EXPECT_EQ(rows(shared.db(), u"SELECT 1 FROM bankahareket"_s).size(), 1);
}

TEST_F(DayEndTest, ReportsCostAndMargin)
{
    standardDay();
    line(u"NAKİT"_s, "100", 1, u"-"_s, u"A1"_s, "4");
    line(u"NAKİT"_s, "10", 1, u"-"_s, u"A2"_s, "1");
    stockCard(u"A1"_s);
    auto bought = [&](const QString &code, const char *price, int day) {
        insert(firm.db(), u"evrakstok"_s,
               {{u"stokkodu"_s, code},
                {u"girencikan"_s, u"GİREN"_s},
                {u"fiyati"_s, mv(price)},
                {u"tarih"_s, QDateTime(QDate(2024, 5, day), QTime(0, 0))}});
    };
    bought(u"A1"_s, "18", 1);
    bought(u"A1"_s, "20", 3);
    bought(u"A1"_s, "0", 9); // a price-0 purchase is passed over
    bought(u"A2"_s, "0", 4);
    const DayTotals t = ComputeDayTotals(context(), kDay);
    const QList<QVariantMap> summary = daySummaryReport(t, kDay);
    ASSERT_EQ(summary.size(), 1);
    EXPECT_EQ(summary[0].value(u"stokc"_s).value<Money>(), m("1110"));
    EXPECT_EQ(summary[0].value(u"personelg"_s).value<Money>(), Money());

    const DayItemReport report = dayItemReport(firm.db(), t, kDay);
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    ASSERT_EQ(report.rows.size(), 3);
    const QVariantMap &a1 = report.rows[0];
    EXPECT_EQ(a1.value(u"fis"_s).toString(), u"A1"_s);
    EXPECT_EQ(a1.value(u"miktar"_s).value<Money>(), m("4"));
    EXPECT_EQ(a1.value(u"tutar"_s).value<Money>(), m("100"));
    EXPECT_EQ(a1.value(u"fiyat"_s).value<Money>(), m("25"));
    EXPECT_EQ(a1.value(u"personelg"_s).value<Money>(), m("80"));
    EXPECT_EQ(a1.value(u"personelc"_s).value<Money>(), m("25"));
    EXPECT_EQ(a1.value(u"durum"_s).toString(), u"G1  G3"_s);
    EXPECT_EQ(a1.value(u"stokc"_s).value<Money>(), m("1110"));
    const QVariantMap &a2 = report.rows[1];
    EXPECT_EQ(a2.value(u"personelg"_s).value<Money>(), Money());
    EXPECT_EQ(a2.value(u"personelc"_s).value<Money>(), Money());
}

} // namespace
