// The till's day list: its lines and totals, and the deletes of a line, of a cashier's day and
// of a day end, each one unit over the firm and the shared database.
#include "pos/day_list.h"
#include "day_end_fixture.h"
#include "core/schema/creation.h"

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

DayListLine listed(const char *amount, const char *vat, const char *discount, int state = 1)
{
    DayListLine l;
    l.amount = m(amount);
    l.vat = m(vat);
    l.discount = m(discount);
    l.state = state;
    return l;
}

class DayListTest : public DayEndFixture
{
protected:
    DayListContext listContext(bool rightDelete = true, bool locked = false) const
    {
        DayListContext c;
        c.firm = firm.db();
        c.shared = shared.db();
        c.userCode = u"7"_s;
        c.rightDelete = rightDelete;
        c.firmLocked = locked;
        c.closedPeriodDate = QDate(2024, 1, 31);
        return c;
    }
    // An on-account line of `amount` under posting `posting`, its ledger row and the card.
    void creditLine(const char *amount, int posting) const
    {
        insert(firm.db(), u"barkod"_s,
               {{u"kod"_s, u"S1"_s},
                {u"tut"_s, mv(amount)},
                {u"durum"_s, mv("1")},
                {u"osekli"_s, u"VADELİ"_s},
                {u"mkno"_s, QVariant::fromValue(Money::fromInt(posting))},
                {u"kno"_s, QVariant::fromValue(Money::fromInt(posting))},
                {u"s1"_s, mv("7")},
                {u"tarih"_s, QDateTime(kDay, QTime(10, 0))}});
        insert(shared.db(), u"evraklar"_s,
               {{u"musterikodu"_s, u"C1"_s},
                {u"borc"_s, mv(amount)},
                {u"tutar"_s, mv(amount)},
                {u"kayitno"_s, QVariant::fromValue(Money::fromInt(posting))},
                {u"belge"_s, u"Ç-ST-%1-0-0-0-0-0-0"_s.arg(posting)}});
    }
    Money cardColumn(const QString &column) const
    {
        return ToMoney(
            shared.db().scalar(u"SELECT %1 FROM musteri WHERE musterino = 'C1'"_s.arg(column)).value);
    }
    DayListLine lineById(qint64 number) const
    {
        const DayList list = ListDaySales(firm.db(), {kDay, {}, {}});
        for (const DayListLine &l : list.lines)
            if (l.number == number)
                return l;
        ADD_FAILURE() << "no line " << number;
        return {};
    }
    int count(const Database &db, const QString &table) const
    {
        return db.scalar(u"SELECT COUNT(*) FROM "_s + table).value.toInt();
    }
};

TEST_F(DayListTest, TotalsNetOfVatWithDiscountAndCancelledLines)
{
    struct Case
    {
        QList<DayListLine> lines;
        const char *total, *discount, *subtotal, *vat, *grand, *cancelled;
    };
    const Case cases[] = {
        {{listed("118", "18", "0")}, "100", "0", "100", "18", "118", "0"},
        {{listed("118", "18", "10")}, "100", "10", "90", "16.2", "106.2", "0"},
        // A cancelled line takes its share off the sold ones.
        {{listed("118", "18", "0"), listed("236", "18", "0"), listed("118", "18", "0", 2)},
         "200",
         "0",
         "200",
         "36",
         "236",
         "118"},
    };
    for (const Case &c : cases) {
        const DayListTotals t = ComputeDayListTotals(c.lines);
        EXPECT_EQ(t.total, m(c.total));
        EXPECT_EQ(t.discount, m(c.discount));
        EXPECT_EQ(t.subtotal, m(c.subtotal));
        EXPECT_EQ(t.vat, m(c.vat));
        EXPECT_EQ(t.grand, m(c.grand));
        EXPECT_EQ(t.cancelled, m(c.cancelled));
        EXPECT_EQ(t.anyCancelled, !t.cancelled.isZero());
    }

    DayListLine edited = listed("10", "18.7", "0");
    edited.price = m("5");
    edited.quantity = m("3");
    recalcEditedLine(edited);
    EXPECT_EQ(edited.amount, m("15"));
    EXPECT_EQ(edited.vat, m("18"));
}

TEST_F(DayListTest, ListsTheDayByCashierAndItem)
{
    line(u"NAKİT"_s, "10", 1, u"-"_s, u"A"_s, "1", 7);
    line(u"NAKİT"_s, "20", 2, u"-"_s, u"B"_s, "2", 7);
    line(u"BANKA/POS"_s, "30", 1, u"B1"_s, u"A"_s, "3", 8);
    line(u"NAKİT"_s, "99", 1, u"-"_s, u"A"_s, "1", 7, "20", kDay.addDays(1));
    EXPECT_EQ(cashierChoices(firm.db()), (QStringList {u"TÜM KASALAR"_s, u"7"_s, u"8"_s}));

    struct Case
    {
        QString cashier, item;
        int lines;
        const char *quantity;
    };
    const Case cases[] = {{allTillsChoice(), {}, 3, "6"},
                          {u"7"_s, {}, 2, "3"},
                          {u"8"_s, {}, 1, "3"},
                          {{}, u"A"_s, 2, "4"},
                          {u"7"_s, u"A"_s, 1, "1"}};
    for (const Case &c : cases) {
        const DayList list = ListDaySales(firm.db(), {kDay, c.cashier, c.item});
        ASSERT_TRUE(list.error.isEmpty()) << list.error.toStdString();
        EXPECT_EQ(list.lines.size(), c.lines) << c.cashier.toStdString() << c.item.toStdString();
        EXPECT_EQ(list.quantity, m(c.quantity));
    }
    const DayList all = ListDaySales(firm.db(), {kDay, {}, {}});
    EXPECT_EQ(all.lines[1].kind, u"NAKİT"_s);
    EXPECT_TRUE(all.lines[1].cancelled());
    EXPECT_GT(all.lines[0].id, 0);
}

TEST_F(DayListTest, LineDeleteRefusalsAndTheOnAccountLedgerRow)
{
    insert(shared.db(), u"musteri"_s,
           {{u"musterino"_s, u"C1"_s}, {u"borc"_s, mv("1000")}, {u"bakiye"_s, mv("1000")}});
    creditLine("250", 41);
    creditLine("80", 42);
    line(u"NAKİT"_s, "15"); // a till file's line: mkno 0
    insert(shared.db(), u"evraklar"_s,
           {{u"musterikodu"_s, u"C9"_s}, {u"kayitno"_s, mv("0")}, {u"belge"_s, u"Ç-ST-0"_s}});

    // Silent refusals: rights, the lock, the closed period, a line without a state.
    const DayListLine credit = lineById(41);
    struct Refusal
    {
        DayListContext context;
        QDate day;
        int state;
    };
    const Refusal refusals[] = {{listContext(false), kDay, 1},
                                {listContext(true, true), kDay, 1},
                                {listContext(), QDate(2024, 1, 31), 1},
                                {listContext(), kDay, 0}};
    for (const Refusal &r : refusals) {
        DayListLine l = credit;
        l.state = r.state;
        EXPECT_EQ(checkSaleLineDelete(r.context, r.day, l).kind, DayListResult::Kind::NotRun);
        EXPECT_EQ(DeleteSaleLine(r.context, r.day, l).kind, DayListResult::Kind::NotRun);
    }
    EXPECT_EQ(count(firm.db(), u"barkod"_s), 3);

    // A closed day says so and keeps its lines.
    insert(firm.db(), u"barozet"_s, {{u"tarih"_s, dayParam(kDay)}});
    for (const DayListResult &r :
         {checkSaleLineDelete(listContext(), kDay, credit), DeleteSaleLine(listContext(), kDay, credit)}) {
        EXPECT_EQ(r.kind, DayListResult::Kind::Refused);
        EXPECT_EQ(r.message, u"Günsonu Yapılmış Satışı Silemezsiniz!"_s);
    }
    ASSERT_TRUE(firm.db().exec(u"DELETE FROM barozet"_s).ok);
    EXPECT_EQ(checkSaleLineDelete(listContext(), kDay, credit).kind, DayListResult::Kind::Done);

    // A failure half way leaves the line, the ledger row and the card.
    DayListContext failing = listContext();
    failing.beforeStep
        = [](const QString &table) { return table == u"evraklar"_s ? u"broken"_s : QString(); };
    const QStringList before = everything() + dumpTables(shared.db(), {}, {u"evraklar"_s, u"musteri"_s});
    {
        const ExpectedSqlFailures expected;
        EXPECT_EQ(DeleteSaleLine(failing, kDay, credit).kind, DayListResult::Kind::Failed);
    }
    EXPECT_EQ(everything() + dumpTables(shared.db(), {}, {u"evraklar"_s, u"musteri"_s}), before);

    ASSERT_EQ(DeleteSaleLine(listContext(), kDay, credit).kind, DayListResult::Kind::Done);
    EXPECT_EQ(cardColumn(u"borc"_s), m("750"));
    EXPECT_EQ(cardColumn(u"bakiye"_s), m("750"));
    EXPECT_EQ(shared.db().scalar(u"SELECT borcf FROM musteri"_s).value.toString(), u"750.00"_s);
    EXPECT_EQ(count(shared.db(), u"evraklar"_s), 2); // 42's row and the unrelated one
    EXPECT_EQ(count(firm.db(), u"barkod"_s), 2);

    // Gone meanwhile: nothing more is deleted.
    EXPECT_EQ(DeleteSaleLine(listContext(), kDay, credit).kind, DayListResult::Kind::Done);
    EXPECT_EQ(count(shared.db(), u"evraklar"_s), 2);

    // A line of mkno 0 touches no ledger row.
    ASSERT_EQ(DeleteSaleLine(listContext(), kDay, lineById(0)).kind, DayListResult::Kind::Done);
    EXPECT_EQ(count(shared.db(), u"evraklar"_s), 2);
    EXPECT_EQ(cardColumn(u"borc"_s), m("750"));
    EXPECT_EQ(count(firm.db(), u"barkod"_s), 1);
}

TEST_F(DayListTest, CancelDayEndTakesOnlyItsOwnRowsAndTheDayClosesAgain)
{
    standardDay();
    tillEntry("480", tillCashKind(), 1);
    bankCard(u"B1"_s, "2");
    stockCard(u"S1"_s);
    // An invoice's issue of the same day and item, and another area's row of the till table.
    insert(firm.db(), u"evrakstok"_s,
           {{u"stokkodu"_s, u"S1"_s},
            {u"girencikan"_s, u"ÇIKAN"_s},
            {u"ilgilikisi"_s, u"ALICI A.Ş."_s},
            {u"belge"_s, u"S-9-0"_s},
            {u"adet"_s, mv("4")},
            {u"tarih"_s, dayParam(kDay)}});
    insert(firm.db(), u"barkasa"_s, {{u"tarih"_s, dayParam(kDay)}, {u"islem"_s, u"SÖZLEŞME"_s}});
    const QStringList open = everything();

    ASSERT_EQ(CloseDay(context(), kDay).kind, DayCloseResult::Kind::Closed);
    ASSERT_NE(ToMoney(shared.db().scalar(u"SELECT yatan FROM bankatanit"_s).value), Money());

    // Refusals: rights silently, the closed period with a message; a failure leaves the day end.
    EXPECT_EQ(CancelDayEnd(listContext(false), kDay).kind, DayListResult::Kind::NotRun);
    EXPECT_EQ(CancelDayEnd(listContext(true, true), kDay).kind, DayListResult::Kind::NotRun);
    DayListContext early = listContext();
    early.closedPeriodDate = kDay;
    EXPECT_EQ(CancelDayEnd(early, kDay).kind, DayListResult::Kind::Refused);
    const QStringList closed = everything();
    DayListContext failing = listContext();
    failing.beforeStep = [](const QString &table) { return table == u"kasa"_s ? u"broken"_s : QString(); };
    {
        const ExpectedSqlFailures expected;
        EXPECT_EQ(CancelDayEnd(failing, kDay).kind, DayListResult::Kind::Failed);
    }
    EXPECT_EQ(everything(), closed);

    const DayListResult cancelled = CancelDayEnd(listContext(), kDay);
    ASSERT_EQ(cancelled.kind, DayListResult::Kind::Done) << cancelled.message.toStdString();
    EXPECT_EQ(cancelled.message, u"Günsonu İptal Edilmiştir."_s);
    // The till entries go with it; the invoice's row, the other kind and the lines stay, the
    // cards come back.
    QStringList expected = open;
    expected.removeIf([](const QString &row) {
        return (row.startsWith(u"firm.barkasa"_s) && row.contains(u"NAKİT"_s))
            || row.startsWith(u"shared.kno"_s) || row.startsWith(u"firm.stok"_s)
            || row.startsWith(u"shared.bankatanit"_s);
    });
    QStringList now = everything();
    now.removeIf([](const QString &row) {
        return row.startsWith(u"shared.kno"_s) || row.startsWith(u"firm.stok"_s)
            || row.startsWith(u"shared.bankatanit"_s);
    });
    EXPECT_EQ(now, expected);
    for (const char *column : {"yatan", "bakiye"})
        EXPECT_EQ(
            ToMoney(shared.db().scalar(u"SELECT %1 FROM bankatanit"_s.arg(QLatin1String(column))).value),
            Money());
    EXPECT_EQ(ToMoney(firm.db().scalar(u"SELECT \"toplam cikan mik\" FROM stok"_s).value), Money());

    tillEntry("480", tillCashKind(), 2);
    EXPECT_EQ(CloseDay(context(), kDay).kind, DayCloseResult::Kind::Closed);
}

TEST_F(DayListTest, CashierDeleteTakesOneTillOrTheWholeDay)
{
    line(u"NAKİT"_s, "500", 1, u"-"_s, u"S1"_s, "1", 7);
    line(u"NAKİT"_s, "300", 1, u"-"_s, u"S1"_s, "1", 8);
    line(u"NAKİT"_s, "40", 1, u"-"_s, u"S1"_s, "1", 8, "20", kDay.addDays(1));
    tillEntry("800", tillCashKind(), 1);
    stockCard(u"S1"_s);
    ASSERT_EQ(CloseDay(context(), kDay).kind, DayCloseResult::Kind::Closed);
    const QStringList closed = everything();

    EXPECT_EQ(DeleteCashierDaySales(listContext(false), kDay, u"7"_s, {}, {}).kind,
              DayListResult::Kind::NotRun);
    DayListContext early = listContext();
    early.closedPeriodDate = kDay;
    EXPECT_EQ(DeleteCashierDaySales(early, kDay, u"7"_s, {}, {}).kind, DayListResult::Kind::Refused);
    EXPECT_EQ(everything(), closed);

    ASSERT_EQ(DeleteCashierDaySales(listContext(), kDay, u"7"_s, u"7-AYŞE"_s, m("500")).kind,
              DayListResult::Kind::Done);
    EXPECT_EQ(ListDaySales(firm.db(), {kDay, {}, {}}).lines.size(), 1);
    EXPECT_EQ(count(firm.db(), u"barozet"_s), 1);
    EXPECT_EQ(count(shared.db(), u"kasa"_s), 1);
    EXPECT_EQ(count(firm.db(), u"evrakstok"_s), 1);

    ASSERT_EQ(DeleteCashierDaySales(listContext(), kDay, allTillsChoice(), u"TÜM KASALAR-"_s, m("300")).kind,
              DayListResult::Kind::Done);
    EXPECT_EQ(count(firm.db(), u"barkod"_s), 1); // the next day's
    for (const QString &table : {u"barozet"_s, u"barkasa"_s, u"evrakstok"_s})
        EXPECT_EQ(count(firm.db(), table), 0) << table.toStdString();
    EXPECT_EQ(count(shared.db(), u"kasa"_s), 0);
    EXPECT_EQ(ToMoney(firm.db().scalar(u"SELECT \"toplam cikan mik\" FROM stok"_s).value), Money());
    const Rows log
        = firm.db().rows(u"SELECT islem_ack, islem_tipi, islem_tutar FROM user_log ORDER BY islem_ack"_s);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].value(0).toString(), u"7-AYŞE 17.05.2024 TARİHLİ SATIŞLARI SİLİNDİ"_s);
    EXPECT_EQ(log[1].value(0).toString(), u"TÜM KASALAR- 17.05.2024 TARİHLİ SATIŞLARI SİLİNDİ"_s);
    EXPECT_EQ(log[1].value(1).toString(), u"SİL"_s);
    EXPECT_EQ(ToMoney(log[1].value(2)), m("300"));
}

TEST(DayListUpgrade, OlderSaleLinesGetTheirIdentity)
{
    FreshDatabase fresh;
    const Database &db = fresh.db();
    schema::Table old = schema::table(u"barkod"_s);
    old.columns.removeIf([](const schema::Column &c) { return c.identity; });
    ASSERT_TRUE(schema::createTable(db, old, true, false));
    for (const char *code : {"A", "B"})
        ASSERT_TRUE(db.insertRow(u"barkod"_s, {{u"kod"_s, QString::fromLatin1(code)}}).ok);
    EXPECT_EQ(upgradeFirmDatabase(db), QStringList());
    EXPECT_EQ(db.scalar(u"SELECT COUNT(DISTINCT id) FROM barkod WHERE id IS NOT NULL"_s).value.toInt(), 2);
    ASSERT_TRUE(db.insertRow(u"barkod"_s, {{u"kod"_s, u"C"_s}}).ok);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(DISTINCT id) FROM barkod"_s).value.toInt(), 3);
}

} // namespace
