// The forecourt automation's file: fills read by their columns, added per nozzle into the meter
// grid, and turned into readings by the file's amounts or the stock prices.
#include "fuel/forecourt_file.h"
#include "fuel/meter_readings.h"
#include "support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

// Puts `value` at columns `from`..`to` (from 1), right-aligned.
void put(QString &line, int from, int to, const QString &value)
{
    const int width = to - from + 1;
    line.replace(from - 1, width, value.rightJustified(width, u' ').right(width));
}

// A fill line as the automation writes it: litres and amount in hundredths, zero-padded.
QString fill(const QString &nozzle, const QString &cpu, int litres, int amount)
{
    QString line(112, u' ');
    put(line, 1, 10, u"05.03.2025"_s);
    put(line, 52, 57, u"000123"_s);
    put(line, 59, 67, u"34ABC123"_s);
    put(line, 69, 78, u"MOT"_s);
    put(line, 80, 85, QString::number(litres).rightJustified(6, u'0'));
    put(line, 92, 99, QString::number(amount).rightJustified(8, u'0'));
    put(line, 101, 102, nozzle);
    put(line, 104, 105, cpu);
    put(line, 107, 112, u"000077"_s);
    return line;
}

const QString headers = u"OTOMASYON VARDIYA RAPORU\r\n"_s + fill(u"1"_s, u"05"_s, 99999, 99999) + u"\r\n"_s;

// Every nozzle the files below name, on this pump or on another.
const QSet<NozzleKey> station {
    {u"1"_s, u"05"_s}, {u"12"_s, u"05"_s}, {u"2"_s, u"05"_s}, {u"3"_s, u"05"_s}, {u"1"_s, u"06"_s}};

MeterRow nozzle(const QString &tbn, const QString &cpu, const char *first, const char *price)
{
    MeterRow r;
    r.tbn = tbn;
    r.cpu = cpu;
    r.first = m(first);
    r.price = m(price);
    return r;
}

TEST(ForecourtFileTest, FillsAreReadByTheirColumnsAfterTheHeaders)
{
    const QString text = headers + fill(u"1"_s, u"05"_s, 1000, 40000) + u"\r\n"_s
        + fill(u"12"_s, u"05"_s, 2050, 82000) + u"\r\n"_s + fill(u"1"_s, u"05"_s, 0, 100) + u"\r\n\r\n"_s;
    QString refusal;
    const QList<ForecourtFill> fills = ParseForecourtFile(text, &refusal);
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    ASSERT_EQ(fills.size(), 2); // litres 0 and a blank line are no fills
    EXPECT_EQ(fills[0].saleDate, u"05.03.2025"_s);
    EXPECT_EQ(fills[0].card, u"000123"_s);
    EXPECT_EQ(fills[0].plate, u"34ABC123"_s);
    EXPECT_EQ(fills[0].productCode, u"MOT"_s);
    EXPECT_EQ(fills[0].litres, m("10"));
    EXPECT_EQ(fills[0].amount, m("400"));
    EXPECT_EQ(fills[0].nozzle, u"1"_s);
    EXPECT_EQ(fills[0].cpu, u"05"_s);
    EXPECT_EQ(fills[0].receipt, u"000077"_s);
    EXPECT_EQ(fills[1].nozzle, u"12"_s);
    EXPECT_EQ(fills[1].litres, m("20.5"));
    EXPECT_EQ(fills[1].amount, m("820"));
    EXPECT_TRUE(ParseForecourtFile(headers).isEmpty());
}

TEST(ForecourtFileTest, ALineThatDoesNotReadRefusesTheFile)
{
    const QString good = fill(u"1"_s, u"05"_s, 1000, 40000);
    const auto edited = [&good](int from, int to, const QString &value) {
        QString line = good;
        put(line, from, to, value);
        return line;
    };
    const struct
    {
        QString line;
        QString refusal;
    } cases[] = {
        {good.left(49), u"4. satır kısa: 49 karakter, alanları 112. karaktere kadar sürer."_s},
        {good.left(111), u"4. satır kısa: 111 karakter, alanları 112. karaktere kadar sürer."_s},
        {u" "_s + good.left(111), u"4. satırın litre alanı (80-85. karakterler) okunamadı."_s},
        {good.mid(1) + u" "_s, u"4. satırın litre alanı (80-85. karakterler) okunamadı."_s},
        {edited(80, 85, u"-00100"_s), u"4. satırın litre alanı (80-85. karakterler) okunamadı."_s},
        {edited(80, 85, u" 10.50"_s), u"4. satırın litre alanı (80-85. karakterler) okunamadı."_s},
        {edited(92, 99, u"12A45,00"_s), u"4. satırın tutar alanı (92-99. karakterler) okunamadı."_s},
        {edited(92, 99, u"   40000"_s), u"4. satırın tutar alanı (92-99. karakterler) okunamadı."_s},
        {edited(101, 102, u"1X"_s), u"4. satırın tabanca numarası (101-102. karakterler) okunamadı."_s},
        {edited(104, 105, u"X5"_s), u"4. satırın pompa numarası (104-105. karakterler) okunamadı."_s},
    };
    for (const auto &c : cases) {
        QString refusal;
        EXPECT_TRUE(
            ParseForecourtFile(headers + good + u"\r\n"_s + c.line + u"\r\n"_s + good, &refusal).isEmpty())
            << c.line.toStdString();
        EXPECT_EQ(refusal, c.refusal) << c.line.toStdString();
    }

    ProgramDir home;
    DialogsScope dialogs;
    home.write(u"BOZUK.D1A"_s, (headers + good + u"\r\n"_s + good.left(90)).toLatin1());
    QList<MeterRow> rows {nozzle(u"1"_s, u"05"_s, "1000", "40")};
    EXPECT_FALSE(ImportAutomationMeters(rows, home.file(u"BOZUK.D1A"_s), station));
    EXPECT_EQ(
        dialogs->texts(),
        QStringList {u"BOZUK.D1A alınmadı, hiçbir satış eklenmedi: 4. satır kısa: 90 karakter, alanları "
                     u"112. karaktere kadar sürer."_s});
    EXPECT_EQ(rows[0].last, Money());
    EXPECT_EQ(rows[0].amount, Money());
}

TEST(ForecourtFileTest, EachNozzleAddsItsOwnFillsAndTheApplyMakesReadings)
{
    ProgramDir home;
    DialogsScope dialogs;
    const QString path = home.file(u"VARDIYA.D1A"_s);
    home.write(u"VARDIYA.D1A"_s,
               (headers + fill(u"1"_s, u"05"_s, 1000, 30000) + u"\r\n"_s + fill(u"1"_s, u"05"_s, 2050, 50000)
                + u"\r\n"_s + fill(u"1"_s, u"05"_s, 525, 20000) + u"\r\n"_s
                + fill(u"12"_s, u"05"_s, 700, 7777) + u"\r\n"_s + fill(u"2"_s, u"05"_s, 300, 900) + u"\r\n"_s
                + fill(u"1"_s, u"06"_s, 400, 1200))
                   .toLatin1());
    const QList<MeterRow> loaded {nozzle(u"1"_s, u"05"_s, "1000", "40"),
                                  nozzle(u"12"_s, u"05 "_s, "50", "10"), nozzle(u"3"_s, u"05"_s, "70", "10"),
                                  nozzle(QString(), QString(), "0", "1")};

    QList<MeterRow> rows = loaded;
    ASSERT_TRUE(ImportAutomationMeters(rows, path, station));
    EXPECT_TRUE(dialogs->said(u"Vardiya Satışları Alındı."_s));
    EXPECT_EQ(rows[0].last, m("35.75"));
    EXPECT_EQ(rows[0].amount, m("1000"));
    EXPECT_EQ(rows[1].last, m("7")); // a two-digit nozzle reads its own fields
    EXPECT_EQ(rows[1].amount, m("77.77"));
    EXPECT_EQ(rows[2].last, Money());
    EXPECT_EQ(rows[3].last, Money());

    QList<MeterRow> byPrice = rows;
    EXPECT_EQ(ApplyAutomationMeters(byPrice, false), m("1430") + m("70"));
    EXPECT_EQ(byPrice[0].last, m("1035.75"));
    EXPECT_EQ(byPrice[0].litres, m("35.75"));
    EXPECT_EQ(byPrice[0].amount, m("1430"));
    EXPECT_EQ(byPrice[2].last, m("70")); // no fills: last = first, nothing sold
    EXPECT_EQ(byPrice[2].litres, Money());

    QList<MeterRow> byFile = rows;
    ApplyAutomationMeters(byFile, true);
    EXPECT_EQ(byFile[0].price, m("27.9720"));
    EXPECT_EQ(byFile[0].amount, m("1000"));
    EXPECT_EQ(byFile[2].price, m("10")); // no litres: the price stays

    // A second import adds the file again.
    ASSERT_TRUE(ImportAutomationMeters(rows, path, station));
    EXPECT_EQ(rows[0].last, m("71.5"));
    EXPECT_EQ(rows[0].amount, m("2000"));

    // Headers only change nothing and still say so; an unreadable file says that instead.
    home.write(u"BOS.D1A"_s, headers.toLatin1());
    QList<MeterRow> untouched = loaded;
    dialogs->entries.clear();
    ASSERT_TRUE(ImportAutomationMeters(untouched, home.file(u"BOS.D1A"_s), station));
    EXPECT_TRUE(dialogs->said(u"Vardiya Satışları Alındı."_s));
    EXPECT_EQ(untouched[0].last, Money());
    dialogs->entries.clear();
    EXPECT_FALSE(ImportAutomationMeters(untouched, home.file(u"YOK.D1A"_s), station));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Vardiya dosyası okunamadı!"_s));
    EXPECT_EQ(untouched[0].amount, Money());
}

TEST(ForecourtFileTest, AFillNoNozzleOfTheStationTakesRefusesTheFile)
{
    ProgramDir home;
    DialogsScope dialogs;
    const QString good = fill(u"1"_s, u"05"_s, 1000, 40000);
    const QString refused = u"V.D1A alınmadı, hiçbir satış eklenmedi: istasyonun tabancalarına bağlanamayan "
                            u"satışlar var:\n"_s;
    const struct
    {
        QString nozzle, cpu, said;
    } cases[] = {
        {u""_s, u"05"_s, u"4. satır: tabanca ya da pompa numarası boş, 5.25 L, 210.00 TL"_s},
        {u"1"_s, u""_s, u"4. satır: tabanca ya da pompa numarası boş, 5.25 L, 210.00 TL"_s},
        {u"4"_s, u"05"_s, u"4. satır: tabanca 4, pompa 05 istasyonda tanımlı değil, 5.25 L, 210.00 TL"_s},
        {u"1"_s, u"07"_s, u"4. satır: tabanca 1, pompa 07 istasyonda tanımlı değil, 5.25 L, 210.00 TL"_s},
    };
    for (const auto &c : cases) {
        home.write(
            u"V.D1A"_s,
            (headers + good + u"\r\n"_s + fill(c.nozzle, c.cpu, 525, 21000) + u"\r\n"_s + good).toLatin1());
        QList<MeterRow> rows {nozzle(u"1"_s, u"05"_s, "1000", "40")};
        dialogs->entries.clear();
        EXPECT_FALSE(ImportAutomationMeters(rows, home.file(u"V.D1A"_s), station)) << c.said.toStdString();
        EXPECT_EQ(dialogs->texts(), QStringList {refused + c.said});
        EXPECT_EQ(rows[0].last, Money());
        EXPECT_EQ(rows[0].amount, Money());
    }

    // A file of many such fills names the first ones and counts the others.
    QString many = headers;
    for (int i = 0; i < 25; ++i)
        many += fill(u"9"_s, u"09"_s, 100, 4000) + u"\r\n"_s;
    home.write(u"V.D1A"_s, many.toLatin1());
    QList<MeterRow> rows {nozzle(u"1"_s, u"05"_s, "1000", "40")};
    dialogs->entries.clear();
    EXPECT_FALSE(ImportAutomationMeters(rows, home.file(u"V.D1A"_s), station));
    const QStringList lines = dialogs->texts().value(0).split(u'\n');
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[20], u"22. satır: tabanca 9, pompa 09 istasyonda tanımlı değil, 1.00 L, 40.00 TL"_s);
    EXPECT_EQ(lines[21], u"... ve 5 satış daha"_s);
}

TEST(ForecourtFileTest, ThePriceOptionIsKeptInTheOptionsFile)
{
    ProgramDir home;
    EXPECT_FALSE(priceFromFileOption());
    setPriceFromFileOption(true);
    EXPECT_TRUE(priceFromFileOption());
    setPriceFromFileOption(false);
    EXPECT_FALSE(priceFromFileOption());
}

} // namespace
