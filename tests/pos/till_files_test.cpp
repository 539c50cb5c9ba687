// The till and scale files: the files laid out column by column as the terminals read them, and
// a till's sales file read back into sale lines in one unit.
#include "pos/till_files.h"
#include "day_end_fixture.h"

#include <QDir>
#include <QFile>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// `text` written into `line` from column `first` (from 1), the line filled with spaces to it.
void put(QString &line, int first, const QString &text)
{
    if (line.size() < first - 1 + text.size())
        line = line.leftJustified(first - 1 + text.size(), u' ');
    line.replace(first - 1, text.size(), text);
}

QString header(const QString &till, const QString &date, const QString &time, const QString &number,
               const QString &cancel = u"0"_s, const QString &extra = {})
{
    QString l = u"01 "_s;
    put(l, 4, till);
    put(l, 10, date);
    put(l, 36, time);
    put(l, 48, u"1"_s);
    put(l, 54, number);
    put(l, 63, cancel);
    put(l, 64, extra);
    return l;
}

QString item(const QString &code, const QString &barcode, const QString &quantity, const QString &price,
             const QString &amount, const QString &payment = u"0"_s, const QString &kind = u"0"_s)
{
    QString l = u"02 "_s;
    put(l, 10, code);
    put(l, 34, kind);
    put(l, 43, u"18"_s);
    put(l, 46, quantity);
    put(l, 62, price);
    put(l, 77, amount);
    put(l, 107, u"50"_s);
    put(l, 183, barcode);
    put(l, 222, payment);
    return l;
}

TillStockCard tillCard(const QString &code, const QString &barcode, const char *price, const char *vat)
{
    return {code, u"ÜRÜN "_s + code, barcode, m(price), m("2"), m(vat)};
}

TEST(TillFiles, PricesAndTheItemFileLayout)
{
    EXPECT_EQ(tillPriceText(m("12.5")), u"12,50"_s);
    EXPECT_EQ(tillPriceText(m("1234.5")), u"1,234,50"_s);
    EXPECT_EQ(tillPriceText(Money()), u"0,00"_s);

    const ScalePrefixes scale {m("28"), Money()};
    const QString text = tillStockFileText(
        {tillCard(u"A1"_s, u"8690001"_s, "12.5", "20"), tillCard(u"W1"_s, u"2800123"_s, "7", "18")}, scale);
    const QStringList lines = text.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 7) << text.toStdString(); // signature, 2 x (item, barcode), blank, end
    EXPECT_EQ(lines[0], u"<SIGNATURE=GNDPLU.GDF>"_s);

    // A card at VAT 20: its group field, then the group line "0" after 152 spaces.
    const QString &a1 = lines[1];
    EXPECT_EQ(a1.left(5), u"01  0"_s);
    EXPECT_EQ(a1.mid(5, 24), u"A1"_s.leftJustified(24));
    EXPECT_EQ(a1.mid(29, 24), u"A1"_s.leftJustified(24));
    EXPECT_EQ(a1.mid(53, 80), u"ÜRÜN A1"_s.leftJustified(80));
    EXPECT_EQ(a1.mid(133, 20) + a1.mid(153, 20) + a1.mid(173, 16),
              u"ÜRÜN A1"_s.leftJustified(20) + u"ÜRÜN A1"_s.leftJustified(20)
                  + u"ÜRÜN A1"_s.leftJustified(16));
    EXPECT_EQ(a1.mid(189, 93).trimmed(), QString());
    EXPECT_EQ(a1.mid(282, 1), u"0"_s);
    EXPECT_EQ(a1.mid(355, 15), u"12,50"_s.leftJustified(15));
    EXPECT_EQ(a1.mid(370, 161), u"2,00"_s.leftJustified(161));
    EXPECT_EQ(a1.mid(531, 3), u"3  "_s);
    EXPECT_EQ(a1.mid(534), QString(152, u' ') + u"0"_s);
    EXPECT_EQ(lines[2],
              u"02  1"_s + u"A1"_s.leftJustified(24) + u"8690001"_s.leftJustified(24)
                  + u"8690001"_s.leftJustified(24) + u"1     101 "_s + u"12,50"_s.leftJustified(15));

    // A weighed card at VAT 18: the scale mark, no group field, the group line "1".
    const QString &w1 = lines[3];
    EXPECT_EQ(w1.mid(282, 1), u"1"_s);
    EXPECT_EQ(w1.size(), 531 + 152 + 1);
    EXPECT_EQ(w1.right(153), QString(152, u' ') + u"1"_s);
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6], QString());

    // An empty line after every 100 cards and after the last.
    for (const int cards : {100, 101}) {
        QList<TillStockCard> many;
        for (int i = 0; i < cards; ++i)
            many << tillCard(u"C%1"_s.arg(i), u"86%1"_s.arg(i), "1", "20");
        const QStringList l = tillStockFileText(many, scale).split(u"\r\n"_s);
        QList<int> blanks;
        for (int i = 0; i < l.size() - 1; ++i)
            if (l[i].isEmpty())
                blanks << i;
        EXPECT_EQ(blanks, (cards == 100 ? QList<int> {201} : QList<int> {201, 204}));
    }
}

TEST(TillFiles, ScaleFileAndItsPrefixes)
{
    const QList<TillStockCard> cards {tillCard(u"W1"_s, u"2812345678"_s, "12.5", "1"),
                                      tillCard(u"W2"_s, u"2700001"_s, "1234.5", "1"),
                                      tillCard(u"A1"_s, u"8690001"_s, "3", "1")};
    // The second prefix takes the first's value when 0; a prefix 0 marks nothing.
    EXPECT_EQ(weighedCards(cards, {m("28"), Money()}).size(), 1);
    EXPECT_EQ(weighedCards(cards, {m("28"), m("27")}).size(), 2);
    EXPECT_TRUE(weighedCards(cards, {Money(), Money()}).isEmpty());

    QList<TillStockCard> weighed = weighedCards(cards, {m("28"), Money()});
    weighed[0].name = u"DOMATES SALKIM YERLİ BİRİNCİ"_s;
    EXPECT_EQ(scaleFileText(weighed), u"2812345    12,50 DOMATES SALKIM YERLİ\r\n\r\n"_s);
}

TEST(TillFiles, SalesFileParse)
{
    const QString sig = tillSalesSignature();
    EXPECT_FALSE(
        parseTillSales({sig + u" "_s, header(u"1"_s, u"17/05/2024"_s, u"93015"_s, u"7"_s)}).isSalesFile);
    EXPECT_FALSE(parseTillSales({}).isSalesFile);

    const TillSalesParse p = parseTillSales({
        sig,
        item(u"X"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s), // before any header
        header(u"3"_s, u"17/05/2024"_s, u"93015"_s, u"A-1"_s),
        item(u"W1"_s, u"2800123"_s, u"1250"_s, u"2000"_s, u"2500"_s),
        item(u"A1"_s, u"8690001"_s, u"1250"_s, u"100"_s, u"125000"_s, u"1"_s),
        item(u"A1"_s, u"8690001"_s, u"1"_s, u"100"_s, u"100"_s, u"0"_s, u"1"_s), // not a sale line
        item(u"B1"_s, QString(), u"2"_s, u"100"_s, u"200"_s),
        u"02 "_s + u"SHORT"_s,
        header(u"3"_s, u"17/05/2024"_s, u"5"_s, u"A-2"_s, u"1"_s, u"EK"_s),
        item(u"A1"_s, u"8690001"_s, u"1"_s, u"100"_s, u"100"_s),
        header(u"3"_s, u"yarın"_s, u"5"_s, u"A-3"_s), // a date that is none: its items go too
        item(u"A1"_s, u"8690001"_s, u"1"_s, u"100"_s, u"100"_s),
        u"99 something"_s,
        QString(),
    });
    ASSERT_TRUE(p.isSalesFile);
    EXPECT_EQ(p.skipped, 5);
    ASSERT_EQ(p.receipts.size(), 2);
    const TillReceipt &r = p.receipts[0];
    EXPECT_EQ(r.till, u"3"_s);
    EXPECT_EQ(r.date, QDate(2024, 5, 17));
    EXPECT_EQ(r.time, u"09:30:15"_s);
    EXPECT_EQ(r.number, u"A-1"_s);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.extra, u"0"_s);
    ASSERT_EQ(r.items.size(), 3);
    EXPECT_EQ(r.items[0].quantity, m("1.25"));
    EXPECT_EQ(r.items[0].price, m("20"));
    EXPECT_EQ(r.items[0].amount, m("25"));
    EXPECT_EQ(r.items[0].discount, m("0.5"));
    EXPECT_EQ(r.items[0].vat, m("18"));
    EXPECT_FALSE(r.items[0].card);
    EXPECT_EQ(r.items[1].quantity, m("1250"));
    EXPECT_TRUE(r.items[1].card);
    EXPECT_EQ(r.items[2].barcode, u"B1"_s);
    EXPECT_EQ(p.receipts[1].time, u"00:00:05"_s);
    EXPECT_TRUE(p.receipts[1].cancelled);
    EXPECT_EQ(p.receipts[1].extra, u"EK"_s);
}

TEST(TillFiles, SaleLinesWhoseFiguresDoNotReadRefuseTheFile)
{
    const struct
    {
        QString line;
        QString refusal;
    } cases[] = {
        {item(u"A1"_s, u"8690001"_s, u"2"_s, u"500"_s, u"10A0"_s), u"3. satırın tutarı okunamadı."_s},
        {item(u"A1"_s, u"8690001"_s, u"2"_s, u"-500"_s, u"1000"_s), u"3. satırın fiyatı okunamadı."_s},
        {item(u"A1"_s, u"8690001"_s, u"2"_s, u"5,00"_s, u"1000"_s), u"3. satırın fiyatı okunamadı."_s},
        {item(u"A1"_s, u"8690001"_s, u"iki"_s, u"500"_s, u"1000"_s), u"3. satırın miktarı okunamadı."_s},
        {item(u"A1"_s, u"8690001"_s, u"1e3"_s, u"500"_s, u"1000"_s), u"3. satırın miktarı okunamadı."_s},
        {item(u"A1"_s, u"8690001"_s, u"2"_s, u"500"_s, QString()), u"3. satırın tutarı okunamadı."_s},
        {item(u"W1"_s, u"2800123"_s, u"1250"_s, u"2000"_s, u"922337203685477"_s),
         u"3. satırın tutarı (9,223,372,036,854.77) miktar × fiyat (1.25 × 20.00) ile tutmuyor."_s},
        {item(u"A1"_s, u"8690001"_s, u"2"_s, u"500"_s, u"1002"_s),
         u"3. satırın tutarı (10.02) miktar × fiyat (2 × 5.00) ile tutmuyor."_s},
    };
    for (const auto &c : cases) {
        const TillSalesParse p
            = parseTillSales({tillSalesSignature(), header(u"3"_s, u"17/05/2024"_s, u"93015"_s, u"A-1"_s),
                              c.line, item(u"A1"_s, u"8690001"_s, u"1"_s, u"500"_s, u"500"_s)});
        EXPECT_EQ(p.refusal, c.refusal) << c.line.toStdString();
    }
    // Within a cent of quantity × price is the till's own rounding.
    const TillSalesParse near
        = parseTillSales({tillSalesSignature(), header(u"3"_s, u"17/05/2024"_s, u"93015"_s, u"A-1"_s),
                          item(u"W1"_s, u"2800123"_s, u"333"_s, u"1999"_s, u"666"_s)});
    EXPECT_TRUE(near.refusal.isEmpty()) << near.refusal.toStdString();
    EXPECT_EQ(near.receipts.value(0).items.size(), 1);
}

TEST(TillFiles, TurkishTextInTheTillsEncoding)
{
    const QString text = u"ŞEKER ĞÜİÖÇ ışğüöç €"_s;
    const QByteArray bytes = encodeTillFile(text, false);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(uchar(bytes[0]), 0xDE);
    EXPECT_EQ(decodeTillFile(bytes, false), text);
    EXPECT_EQ(decodeTillFile(encodeTillFile(text, true), true), text);
}

class TillSalesImportTest : public DayEndFixture
{
protected:
    void SetUp() override
    {
        DayEndFixture::SetUp();
        ASSERT_TRUE(shared.db().exec(u"UPDATE kno SET ftkno = ?, ftdkno = ?"_s, {mv("100"), mv("500")}).ok);
        stockCard(u"A1"_s);
    }
    TillSalesFile file(const QStringList &lines) const
    {
        const QString path = QDir(home.path()).filePath(u"satis.gtf"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeTillFile(lines.join(u"\r\n"_s) + u"\r\n"_s, false));
        f.close();
        return loadTillSalesFile(path);
    }
    QList<qint64> counters() const
    {
        const Rows r = rows(shared.db(), u"SELECT ftkno, ftdkno FROM kno"_s);
        return {ToMoney(r[0].value(0)).wholePart(), ToMoney(r[0].value(1)).wholePart()};
    }
    QStringList twoReceipts() const
    {
        return {tillSalesSignature(),
                header(u"3"_s, u"17/05/2024"_s, u"93015"_s, u"A-1"_s),
                item(u"A1"_s, u"8690001"_s, u"2"_s, u"500"_s, u"1000"_s),
                item(u"Z9"_s, u"2800123"_s, u"1250"_s, u"400"_s, u"500"_s, u"1"_s),
                header(u"3"_s, u"17/05/2024"_s, u"101500"_s, u"A-2"_s, u"1"_s),
                item(u"A1"_s, u"8690001"_s, u"1"_s, u"500"_s, u"500"_s)};
    }
};

TEST_F(TillSalesImportTest, TwoReceiptsNumberedInOneUnit)
{
    const TillSalesFile f = file(twoReceipts());
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_FALSE(tillSalesFileReadBefore(firm.db(), f.hash));

    // A failure at the last row leaves no row and the counters as they were.
    {
        const ExpectedSqlFailures expected;
        const TillSalesImport broken = ReadTillSalesFile(
            firm.db(), shared.db(), f, [](int row) { return row == 2 ? u"broken"_s : QString(); });
        EXPECT_FALSE(broken.error.isEmpty());
    }
    EXPECT_EQ(rows(firm.db(), u"SELECT 1 FROM barkod"_s).size(), 0);
    EXPECT_EQ(counters(), (QList<qint64> {100, 500}));

    const TillSalesImport done = ReadTillSalesFile(firm.db(), shared.db(), f);
    ASSERT_TRUE(done.error.isEmpty()) << done.error.toStdString();
    EXPECT_EQ(done.lines, 3);
    EXPECT_EQ(done.message(), u"SATIŞLAR ALINMIŞTIR."_s);
    EXPECT_EQ(counters(), (QList<qint64> {102, 503}));
    const Rows r = rows(firm.db(),
                        u"SELECT evr, kno, ad, mik, durum, osekli, mkod, bkod, s1, mkno, saat, belge "
                        u"FROM barkod ORDER BY kno"_s);
    ASSERT_EQ(r.size(), 3);
    const QList<int> evr {101, 101, 102}, kno {501, 502, 503}, state {1, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToMoney(r[i].value(0)).wholePart(), evr[i]);
        EXPECT_EQ(ToMoney(r[i].value(1)).wholePart(), kno[i]);
        EXPECT_EQ(ToMoney(r[i].value(4)).wholePart(), state[i]);
        EXPECT_EQ(ToMoney(r[i].value(8)).wholePart(), 3);
        EXPECT_EQ(ToMoney(r[i].value(9)), Money());
    }
    EXPECT_EQ(r[0].value(2).toString(), u"KART A1"_s);
    EXPECT_EQ(r[1].value(2).toString(), u"-"_s);
    EXPECT_EQ(ToMoney(r[1].value(3)), m("1.25"));
    EXPECT_EQ((QStringList {r[1].value(5).toString(), r[1].value(6).toString(), r[1].value(7).toString()}),
              (QStringList {u"BANKA/POS"_s, u"V"_s, u"P"_s}));
    EXPECT_EQ(dateTimeOf(r[0].value(10)).time(), QTime(9, 30, 15));
    EXPECT_EQ(r[2].value(11).toString(), u"A-2"_s);

    // The same file again is known; a closed day's lines are counted, not taken.
    EXPECT_TRUE(tillSalesFileReadBefore(firm.db(), f.hash));
    insert(firm.db(), u"barozet"_s, {{u"tarih"_s, dayParam(kDay)}});
    const TillSalesImport again = ReadTillSalesFile(firm.db(), shared.db(), f);
    EXPECT_EQ(again.lines, 0);
    EXPECT_EQ(again.closedDay, 3);
    EXPECT_TRUE(again.message().contains(u"3"_s));
    EXPECT_EQ(counters(), (QList<qint64> {102, 503}));
}

TEST_F(TillSalesImportTest, FilesOnDiskAndTheirRefusals)
{
    QStringList damaged = twoReceipts();
    damaged[3] = item(u"Z9"_s, u"2800123"_s, u"1250"_s, u"400"_s, u"5O0"_s, u"1"_s);
    const TillSalesFile refused = file(damaged);
    EXPECT_EQ(refused.error, u"satis.gtf okunamadı, hiçbir satış alınmadı: 4. satırın tutarı okunamadı."_s);
    EXPECT_EQ(ReadTillSalesFile(firm.db(), shared.db(), refused).error, refused.error);
    EXPECT_EQ(rows(firm.db(), u"SELECT 1 FROM barkod"_s).size(), 0);
    EXPECT_EQ(counters(), (QList<qint64> {100, 500}));

    EXPECT_FALSE(loadTillSalesFile(QDir(home.path()).filePath(u"yok.gtf"_s)).error.isEmpty());
    EXPECT_FALSE(file({tillSalesSignature() + u" "_s}).parsed.isSalesFile);

    insert(firm.db(), u"stok"_s,
           {{u"stokkodu"_s, u"W1"_s},
            {u"stokismi"_s, u"PEYNİR"_s},
            {u"barkod1"_s, u"2700001"_s},
            {u"satis fiyati1"_s, mv("12.5")}});
    ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"parametre"_s)));
    EXPECT_EQ(WriteScaleFile(firm.db(), QString()).message, u"Lütfen Terazi Seçiniz!"_s);
    EXPECT_EQ(WriteScaleFile(firm.db(), u"../x"_s).kind, TillFileResult::Kind::Refused);
    EXPECT_EQ(WriteScaleFile(firm.db(), u"AClass"_s).message, u"Terazili Ürün Bulunamadı!"_s);
    ASSERT_TRUE(firm.db().exec(u"DELETE FROM parametre"_s).ok);
    insert(firm.db(), u"parametre"_s, {{u"s4"_s, mv("1")}, {u"s5"_s, mv("27")}});
    const TillFileResult scale = WriteScaleFile(firm.db(), u"AClass"_s);
    ASSERT_EQ(scale.kind, TillFileResult::Kind::Done) << scale.message.toStdString();
    QFile dat(scaleFilePath(u"AClass"_s));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    EXPECT_EQ(decodeTillFile(dat.readAll(), false), u"2700001    12,50 PEYNİR\r\n\r\n"_s);

    ASSERT_EQ(WriteTillStockFile(firm.db()).kind, TillFileResult::Kind::Done);
    QFile gtf(tillStockFilePath());
    ASSERT_TRUE(gtf.open(QIODevice::ReadOnly));
    const QStringList lines = decodeTillFile(gtf.readAll(), false).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[3].mid(282, 1), u"1"_s); // the weighed card
}

} // namespace
