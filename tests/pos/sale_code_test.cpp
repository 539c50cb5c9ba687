// Codes scanned at the till as lines of the sale grid: barcodes, the quantity prefix, weighed
// items, alternative codes, boxes and cases, the unknown code and the stock check.
#include "pos/sale_code.h"
#include "pos/sale_receipt.h"
#include "pos_fixture.h"

#include <QDateTime>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2024, 5, 17);

class SaleCodeTest : public PosTest
{
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        card(u"A1"_s, u"ELMA"_s,
             {{u"barkod1"_s, u"869001"_s},
              {u"barkod2"_s, u"869002"_s},
              {u"satis fiyati1"_s, QVariant::fromValue(m("59"))},
              {u"satis fiyati2"_s, QVariant::fromValue(m("50"))},
              {u"kdv orani"_s, QVariant::fromValue(m("18"))},
              {u"ambalaj durumu"_s, u"8"_s},
              {u"kutu_barkod"_s, u"K869"_s},
              {u"kutu_adet"_s, QVariant::fromValue(m("12"))},
              {u"koli_barkod"_s, u"C869"_s},
              {u"koli_adet"_s, QVariant::fromValue(m("48"))},
              {u"kalan mik"_s, QVariant::fromValue(m("2"))}});
        card(u"12345"_s, u"PEYNİR"_s,
             {{u"satis fiyati1"_s, QVariant::fromValue(m("200"))},
              {u"kdv orani"_s, QVariant::fromValue(m("1"))}});
        card(u"2712345"_s, u"TARTI ETİKETİ"_s, {{u"satis fiyati1"_s, QVariant::fromValue(m("5"))}});
        insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"A1"_s}, {u"kod"_s, u"ALT1"_s}});
    }

    // Scans the codes in turn onto one receipt, as the barcode box hands them over.
    SaleCodeStatus scan(SaleReceipt &receipt, const QStringList &texts, const SaleParameters &p)
    {
        SaleCodeStatus last = SaleCodeStatus::Empty;
        for (const QString &text : texts) {
            const SaleCodeResult r = ResolveSaleCode(db(), text, p, kDay);
            EXPECT_NE(r.status, SaleCodeStatus::Failed) << r.error.toStdString();
            if (r.status == SaleCodeStatus::Found)
                receipt.AddScannedItem(r.item, u"10:00:00"_s);
            last = r.status;
        }
        return last;
    }
};

// code, quantity, price, VAT and barcode of a line, as one text.
QString lineText(const SaleGridLine &l)
{
    return u"%1 %2x%3 %4% %5"_s.arg(l.stockCode, l.quantity.toPlainString(), l.price.toPlainString(),
                                    l.vatRate.toPlainString(), l.barcode);
}

TEST_F(SaleCodeTest, ScannedCodesBecomeLines)
{
    const struct
    {
        const char *what;
        QStringList scans;
        QStringList lines;
        SaleCodeStatus last = SaleCodeStatus::Found;
    } cases[] = {
        // The packaging VAT stands before the card's VAT rate.
        {"a barcode twice is one line of 2", {u"869001"_s, u"869001"_s}, {u"A1 2x59 8% 869001"_s}},
        {"second barcode, stock code and alternative code name the same card",
         {u"869002"_s, u"A1"_s, u"ALT1"_s},
         {u"A1 3x59 8% 869001"_s}},
        {"a quantity prefix", {u"3*869001"_s, u"869001"_s}, {u"A1 4x59 8% 869001"_s}},
        {"a prefix that is no number sells one", {u"x*869001"_s}, {u"A1 1x59 8% 869001"_s}},
        // Boxes and cases: their pieces at price 2 or 3 (0 falls back to price 1), the card's VAT
        // rate and its second barcode; never merged, nor raised by a later single scan.
        {"a box barcode twice is two lines",
         {u"K869"_s, u"K869"_s, u"869001"_s},
         {u"A1 12x50 18% 869002"_s, u"A1 12x50 18% 869002"_s, u"A1 1x59 8% 869001"_s}},
        {"a case without price 3 sells at price 1", {u"C869"_s}, {u"A1 48x59 18% 869002"_s}},
        {"a weighed item: its code and grams", {u"2712345001505"_s}, {u"12345 0.15x200 1% "_s}},
        {"a weighed item without weight is looked up by its first 7 characters",
         {u"2712345000005"_s},
         {u"2712345 1x5 0% "_s}},
        {"an unknown code adds nothing", {u"999"_s}, {}, SaleCodeStatus::NotFound},
        {"an empty code after the star adds nothing", {u"3*"_s}, {}, SaleCodeStatus::Empty},
    };
    SaleParameters p;
    p.scaleFlag = m("27");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SaleReceipt receipt;
        EXPECT_EQ(scan(receipt, c.scans, p), c.last);
        QStringList lines;
        for (int row = 0; row < receipt.itemCount(); ++row)
            lines << lineText(receipt.line(row));
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(receipt.line(receipt.lastRow()).isEmpty());
    }
}

TEST_F(SaleCodeTest, WithoutScaleFlagOrInStrictModeAWeighedLookingCodeIsACode)
{
    for (const char *flag : {"0", "100"}) {
        SCOPED_TRACE(flag);
        SaleParameters p;
        p.scaleFlag = m(flag);
        EXPECT_EQ(ResolveSaleCode(db(), u"2712345001505"_s, p, kDay).status, SaleCodeStatus::NotFound);
    }
    parameters("1", "100");
    const SaleParameters read = readSaleParameters(db());
    EXPECT_TRUE(read.stockCheck);
    EXPECT_TRUE(strictMode(read));
}

TEST_F(SaleCodeTest, StockCheckRefusesAnItemTheDaysSalesUsedUp)
{
    SaleParameters p;
    p.stockCheck = true;
    const auto sold = [&](const QDate &day, const char *quantity) {
        insert(u"barkod"_s,
               {{u"kod"_s, u"A1"_s},
                {u"mik"_s, QVariant::fromValue(m(quantity))},
                {u"tarih"_s, day.startOfDay().addSecs(15 * 3600)}});
    };
    sold(kDay.addDays(-1), "5"); // another day counts not
    sold(kDay, "1");
    EXPECT_EQ(ResolveSaleCode(db(), u"869001"_s, p, kDay).status, SaleCodeStatus::Found);
    sold(kDay, "1");
    const SaleCodeResult refused = ResolveSaleCode(db(), u"869001"_s, p, kDay);
    EXPECT_EQ(refused.status, SaleCodeStatus::OutOfStock);
    EXPECT_EQ(ResolveSaleCode(db(), u"ALT1"_s, p, kDay).status, SaleCodeStatus::OutOfStock);
    // A box is not checked; without the switch nothing is.
    EXPECT_EQ(ResolveSaleCode(db(), u"K869"_s, p, kDay).status, SaleCodeStatus::Found);
    p.stockCheck = false;
    EXPECT_EQ(ResolveSaleCode(db(), u"869001"_s, p, kDay).status, SaleCodeStatus::Found);
}

TEST_F(SaleCodeTest, QuickKeysTakeTheLastCardOfEachNumber)
{
    card(u"Q1"_s, u"SİMİT"_s, {{u"barkod4"_s, u"1"_s}, {u"barkod1"_s, u"111"_s}});
    card(u"Q2"_s, u"POĞAÇA"_s, {{u"barkod4"_s, u"1"_s}, {u"barkod1"_s, u"222"_s}});
    card(u"Q3"_s, u"AYRAN"_s, {{u"barkod4"_s, u"10"_s}, {u"barkod1"_s, u"333"_s}});
    card(u"Q4"_s, u"ÇAY"_s, {{u"barkod4"_s, u"11"_s}, {u"barkod1"_s, u"444"_s}});
    QString error;
    const QuickKeys keys = readQuickKeys(db(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(keys[0].name, u"POĞAÇA"_s);
    EXPECT_EQ(keys[0].barcode, u"222"_s);
    EXPECT_EQ(keys[9].barcode, u"333"_s);
    EXPECT_TRUE(keys[1].barcode.isEmpty());
}

TEST_F(SaleCodeTest, LookedUpColumnsAreIndexed)
{
    for (const QString &index :
         {u"ix_stok_barkod1"_s, u"ix_stok_barkod2"_s, u"ix_stok_kutu_barkod"_s, u"ix_stok_koli_barkod"_s,
          u"ix_stok_altkod_kod"_s, u"ix_barkod_tarih_s1"_s, u"ix_barkod_kod_tarih"_s})
        EXPECT_TRUE(db().dialect().indexExists(db(), index)) << index.toStdString();
}

} // namespace
