// Meter readings: the grid's typing and sums, a pump loaded afresh or back from its saved
// readings, the save into the open shift with its row numbers and header total, and repricing.
#include "fuel/meter_readings.h"
#include "shift_fixture.h"
#include "typed_amounts.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

class MeterTest : public ShiftTest
{
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        addStock(u"MOT"_s, u"MOTORİN"_s, "40", "41", "42");
        addStock(u"BEN"_s, u"BENZİN"_s, "50", "51", "52");
        // pump, island, nozzle, product code and name, level, total, evr
        addNozzle(u"P1"_s, u"1"_s, u"1"_s, u"MOT"_s, u"MOTORİN"_s, u"1"_s, "10000.456", 11);
        addNozzle(u"P1"_s, u"1"_s, u"2"_s, u"BEN"_s, u"BENZİN"_s, u"2"_s, "500", 12);
        addNozzle(u"P1"_s, u"1"_s, u"3"_s, u"BEN"_s, u"BENZİN"_s, u"4"_s, "700", 13);
        addNozzle(u"P1"_s, u"1"_s, u"4"_s, u"YOK"_s, u"LPG"_s, u"1"_s, "900", 14);
        addNozzle(u"P2"_s, u"2"_s, u"1"_s, u"MOT"_s, u"MOTORİN"_s, u"1"_s, "100", 21);
        ASSERT_TRUE(
            firm().insertRow(u"pompaana"_s, {{u"kod"_s, u"0"_s}, {u"ad"_s, u"P1"_s}, {u"ada"_s, u"1"_s}}).ok);
    }
    void addStock(const QString &code, const QString &name, const char *p1, const char *p2, const char *p3)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, code},
                                    {u"stokismi"_s, name},
                                    {u"satis fiyati1"_s, moneyParam(m(p1))},
                                    {u"satis fiyati2"_s, moneyParam(m(p2))},
                                    {u"satis fiyati3"_s, moneyParam(m(p3))}})
                        .ok);
    }
    void addNozzle(const QString &pump, const QString &island, const QString &nozzle, const QString &code,
                   const QString &product, const QString &level, const char *total, int evr)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"tabanca"_s,
                                   {{u"pad"_s, pump},
                                    {u"pada"_s, island},
                                    {u"tad"_s, nozzle},
                                    {u"kod"_s, code},
                                    {u"ad"_s, product},
                                    {u"pkod"_s, level},
                                    {u"tank"_s, u"T-"_s + code},
                                    {u"tbn"_s, nozzle},
                                    {u"cpu"_s, u"05"_s},
                                    {u"totalizor"_s, moneyParam(m(total))},
                                    {u"evr"_s, moneyParam(Money::fromInt(evr))}})
                        .ok);
    }
    PumpReadings fresh(const QString &pump = u"P1"_s)
    {
        return LoadPumpReadings(firm(), pump, QString(), day, readShiftState(firm()).number);
    }
    // Every nozzle of the pump sold `litres` more than its first meter.
    static QList<MeterRow> sold(QList<MeterRow> rows, const char *litres)
    {
        MeterSheet sheet;
        sheet.setRows(std::move(rows));
        for (MeterRow &r : sheet.rows)
            r.last = r.first + m(litres);
        sheet.ComputeNozzleSales();
        return sheet.rows;
    }
    QStringList readings()
    {
        QStringList out;
        for (const Row &r :
             firm().rows(u"SELECT pad, tad, kno, stotal, fiy, tut, durum, belge, tank FROM totdetay "
                         "ORDER BY kno"_s))
            out << u"%1 %2 #%3 %4 x%5 =%6 %7 %8 %9"_s.arg(
                r.value(0).toString(), r.value(1).toString(),
                QString::number(ToMoney(r.value(2)).wholePart()), ToMoney(r.value(3)).toPlainString(),
                ToMoney(r.value(4)).toPlainString(), ToMoney(r.value(5)).toPlainString(),
                r.value(6).toString(), r.value(7).toString(), r.value(8).toString());
        return out;
    }
    Money headerTotal() { return ToMoney(firm().scalar(u"SELECT tutar FROM totana"_s).value); }
};

TEST(MeterSheetTest, AMeterReadsByTheAmountRuleAndWhatDoesNotReadChangesNoMeter)
{
    for (const TypedAmountCase &c : typedAmountCases()) {
        SCOPED_TRACE(c.typed.toStdString());
        MeterSheet sheet;
        MeterRow a;
        a.first = m("100");
        a.last = m("100");
        sheet.setRows({a});
        sheet.enterCell(0, MeterSheet::LastColumn);
        for (QChar ch : c.typed)
            sheet.type(ch);
        if (const std::optional<Money> reads = c.readIn(2, false)) {
            EXPECT_TRUE(sheet.typedReads());
            EXPECT_EQ(sheet.rows[0].last, *reads);
            continue;
        }
        // Letters never reach the sheet: the screen passes digits, signs and decimal keys only.
        if (c.typed == u"abc"_s)
            continue;
        EXPECT_FALSE(sheet.typedReads());
        EXPECT_TRUE(sheet.typedProblem(u"Son Sayaç"_s).startsWith(u"Son Sayaç: \""_s + c.typed));
        EXPECT_EQ(sheet.rows[0].last, m("100")) << "the meter stays as it was";
        sheet.enter();
        EXPECT_EQ(sheet.column, MeterSheet::LastColumn);
    }
}

TEST(MeterSheetTest, TypingF1InsertAndTheDecimalKeysFollowTheFirstMeter)
{
    MeterSheet sheet;
    MeterRow a;
    a.first = m("10000");
    a.price = m("40.1234");
    MeterRow b = a;
    b.first = m("300");
    sheet.setRows({a, b});
    sheet.focused();
    sheet.enterCell(0, MeterSheet::LastColumn);
    for (QChar c : u"250"_s)
        sheet.type(c);
    sheet.addFirstMeter(); // F1: the litres typed become the last meter
    EXPECT_EQ(sheet.rows[0].last, m("10250"));
    EXPECT_EQ(sheet.rows[0].litres, m("250"));
    sheet.enter();
    EXPECT_EQ(sheet.column, MeterSheet::TestColumn);
    sheet.type(u'5');
    EXPECT_EQ(sheet.rows[0].litres, m("245"));
    EXPECT_EQ(sheet.rows[0].amount, m("245") * m("40.1234"));

    sheet.enterCell(1, MeterSheet::LastColumn);
    sheet.soldNothing(); // Insert on the last row stays there
    EXPECT_EQ(sheet.rows[1].last, m("300"));
    EXPECT_EQ(sheet.rows[1].litres, Money());
    EXPECT_EQ(sheet.rows[1].amount, Money());
    EXPECT_EQ(sheet.total, m("245") * m("40.1234"));

    // The keypad's comma is the decimal sign; the last meter keeps two decimals.
    sheet.enterCell(1, MeterSheet::LastColumn);
    for (QChar c : u"12,5"_s)
        sheet.type(c);
    EXPECT_EQ(sheet.rows[1].last, m("12.5"));
    sheet.enter(); // below the first meter: the cursor stays
    EXPECT_EQ(sheet.column, MeterSheet::LastColumn);
    EXPECT_EQ(sheet.firstBadRow(), 1);
    for (QChar c : u"3.456"_s)
        sheet.type(c);
    EXPECT_EQ(sheet.rows[1].last, m("12.5")) << "a third decimal is refused, not rounded: nothing changes";
    EXPECT_FALSE(sheet.typedReads());
    sheet.backspace();
    sheet.backspace();
    EXPECT_EQ(sheet.rows[1].last, m("3.4"));

    // Insert moves on to the next nozzle; a cell right of the test goes back to it.
    sheet.enterCell(0, MeterSheet::LastColumn);
    sheet.soldNothing();
    EXPECT_EQ(sheet.row, 1);
    EXPECT_EQ(sheet.rows[0].litres, -m("5"));
    sheet.enterCell(1, MeterSheet::AmountColumn);
    EXPECT_EQ(sheet.column, MeterSheet::TestColumn);
}

TEST_F(MeterTest, APumpLoadsItsNozzlesWithPricesByLevel)
{
    DialogsScope dialogs;
    openNow(u"SABAH"_s, day);
    const PumpReadings loaded = fresh();
    EXPECT_FALSE(loaded.saved);
    EXPECT_EQ(loaded.header, 2);
    struct Expected
    {
        const char *nozzle, *first, *price;
    } expected[] = {{"1", "10000.46", "40"}, {"2", "500", "51"}, {"3", "700", "0"}, {"4", "900", "0"}};
    ASSERT_EQ(loaded.rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded.rows[i].nozzle, QString::fromLatin1(expected[i].nozzle));
        EXPECT_EQ(loaded.rows[i].first, m(expected[i].first)) << i;
        EXPECT_EQ(loaded.rows[i].price, m(expected[i].price)) << i;
        EXPECT_EQ(loaded.rows[i].nozzleRecord, 11 + i);
        EXPECT_EQ(loaded.rows[i].cpu, u"05"_s);
    }
    // Viewing a shift shows only what was saved.
    EXPECT_TRUE(LoadPumpReadings(firm(), u"P1"_s, u"SABAH"_s, day, 0).rows.isEmpty());
    EXPECT_EQ(pumpIsland(firm(), u"P1"_s), u"1"_s);
}

TEST_F(MeterTest, ASaveReplacesThePumpsReadingsAndKeepsTheHeaderTotal)
{
    DialogsScope dialogs;
    openNow(u"SABAH"_s, day);
    const qint64 base = counter(u"tdkno"_s);

    // A row whose last meter less its test is below its first stops the save, nothing written.
    QList<MeterRow> rows = sold(fresh().rows, "10");
    rows[2].test = m("10.01");
    const QStringList before = shiftRows();
    const SaveResult bad = SaveMeterReadings(session(), {u"P1"_s, u"1"_s, rows});
    EXPECT_EQ(bad.outcome, SaveOutcome::BadRow);
    EXPECT_EQ(bad.badRow, 2);
    EXPECT_EQ(shiftRows(), before);

    rows[2].test = m("5");
    rows = sold(rows, "10");
    ASSERT_EQ(SaveMeterReadings(session(), {u"P1"_s, u"1"_s, rows}).outcome, SaveOutcome::Saved);
    EXPECT_EQ(counter(u"tdkno"_s), base + 5);
    EXPECT_EQ(readings(),
              (QStringList {
                  u"P1 1 #%1 10010.46 x40 =400 A1 11 T-MOT"_s.arg(base + 1),
                  u"P1 2 #%1 510 x51 =510 A2 12 T-BEN"_s.arg(base + 2),
                  u"P1 3 #%1 710 x0 =0 A4 13 T-BEN"_s.arg(base + 3),
                  u"P1 4 #%1 910 x0 =0 A1 14 T-YOK"_s.arg(base + 4),
              }));
    ASSERT_TRUE(SaveMeterReadings(session(), {u"P2"_s, u"2"_s, sold(fresh(u"P2"_s).rows, "1.5")}).outcome
                == SaveOutcome::Saved);
    EXPECT_EQ(headerTotal(), m("970"));

    // Loaded back, the saved rows come without their level and are saved again as "A0".
    const PumpReadings back = fresh();
    ASSERT_TRUE(back.saved);
    ASSERT_EQ(back.rows.size(), 4);
    EXPECT_EQ(back.rows[1].price, m("51"));
    EXPECT_EQ(back.rows[1].tbn, u"2"_s);
    EXPECT_EQ(back.rows[1].priceLevel, QString());
    EXPECT_EQ(LoadPumpReadings(firm(), u"P1"_s, u"SABAH"_s, day, 0).rows.size(), 4);
    QList<MeterRow> again = back.rows;
    again[0].last = again[0].first + m("20");
    again = sold(again, "20");
    ASSERT_EQ(SaveMeterReadings(session(), {u"P1"_s, u"1"_s, again}).outcome, SaveOutcome::Saved);
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM totdetay WHERE pad = 'P1'"_s).toInt(), 4);
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM totdetay WHERE durum = 'A0'"_s).toInt(), 4);
    EXPECT_EQ(counter(u"tdkno"_s), base + 5 + 2 + 5);
    EXPECT_EQ(headerTotal(), m("800") + m("1020") + m("60"));

    // Repricing: the level-2 reading from price 2, the "A0" ones from price 1.
    ASSERT_TRUE(firm()
                    .exec(u"UPDATE stok SET \"satis fiyati1\" = \"satis fiyati1\" + 1, "
                          "\"satis fiyati2\" = \"satis fiyati2\" + 2"_s)
                    .ok);
    ASSERT_TRUE(firm().exec(u"UPDATE totdetay SET durum = 'A2' WHERE pad = 'P2'"_s).ok);
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(RefreshShiftPrices(session(), u"SABAH"_s, day));
    EXPECT_EQ(headerTotal(), m("1880"));
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(RefreshShiftPrices(session(), u"SABAH"_s, day));
    EXPECT_TRUE(dialogs->said(u"Güncelleme Tamam."_s));
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    // P1: 20 x 41 for motorin, 20 and 15 (after its test) x 51 for benzin, LPG has no card and
    // keeps 0; P2: 1.5 x 43.
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT fiy FROM totdetay WHERE pad = 'P2'"_s).value), m("43"));
    EXPECT_EQ(headerTotal(), m("820") + m("1020") + m("765") + m("64.5"))
        << readings().join(u"\n"_s).toStdString();
}

TEST_F(MeterTest, NothingIsSavedOnALockedFirmOrWithNoShiftOpen)
{
    DialogsScope dialogs;
    openNow(u"SABAH"_s, day);
    const QList<MeterRow> rows = sold(fresh().rows, "1");
    closeShift();
    const QStringList before = shiftRows();
    session().firmLocked = 1;
    EXPECT_EQ(SaveMeterReadings(session(), {u"P1"_s, u"1"_s, rows}).outcome, SaveOutcome::Nothing);
    session().firmLocked = 0;
    EXPECT_EQ(SaveMeterReadings(session(), {u"P1"_s, u"1"_s, rows}).outcome, SaveOutcome::Failed);
    EXPECT_TRUE(dialogs->said(u"Açık vardiya yok! Sayaçlar kaydedilemedi."_s));
    EXPECT_EQ(shiftRows(), before);
}

} // namespace
