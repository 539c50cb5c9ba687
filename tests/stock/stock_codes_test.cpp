// Codes of new stock cards, the completions of a typed beginning and the EAN-13 barcode.
#include "stock/stock_codes.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StockCodesTest : public ::testing::Test
{
protected:
    void cards(const QString &column, const QStringList &values)
    {
        int n = 0;
        for (const QString &v : values) {
            QVariantMap more;
            if (column != u"stokkodu"_s)
                more.insert(column, v);
            db.card(column == u"stokkodu"_s ? v : u"K%1"_s.arg(++n), u"KART %1"_s.arg(v), more);
        }
    }

    StockDatabases db {false};
};

QStringList series(int from, int to, int width)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << u"%1"_s.arg(i, width, 10, QLatin1Char('0'));
    return out;
}

} // namespace

TEST_F(StockCodesTest, ANewCardIsProposedTheNumberAfterTheLastCodeThatBeginsWithADigit)
{
    struct Case
    {
        QStringList codes;
        QString proposed;
    };
    const Case cases[] = {
        {series(1, 99, 4), u"0100"_s},
        {series(1, 9, 1), QString()}, // 10 no longer fits
        {{u"9"_s, u"10"_s}, QString()}, // 9 is the last in byte order
        {{}, u"0001"_s},
        {{u"AB12"_s, u"X"_s}, u"0001"_s}, // codes of letters do not count
        {{u"0012"_s, u"ZZ99"_s}, u"0013"_s},
        {{u"1-5"_s, u"12"_s}, u"13"_s}, // by bytes, whatever the collation makes of the dash
        {{u"123456789012345678901234567899"_s}, u"123456789012345678901234567900"_s}, // past any integer
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM stok"_s).ok);
        cards(u"stokkodu"_s, c.codes);
        const CodeText out = proposeStockCode(db.firm());
        EXPECT_TRUE(out.ok()) << out.error.toStdString();
        EXPECT_EQ(out.text, c.proposed) << c.codes.join(u","_s).toStdString();
    }
}

TEST_F(StockCodesTest, ACompletionCountsOnTheDigitsAfterTheTypedTextAndKeepsIt)
{
    struct Case
    {
        const char16_t *column;
        QStringList values;
        const char16_t *typed;
        QString result; // the box afterwards
    };
    const Case cases[] = {
        {u"stokkodu", {u"AB0011"_s, u"AB0012"_s, u"AC9"_s}, u"AB", u"AB0013"_s},
        {u"stokkodu", {u"AB0099"_s}, u"AB", u"AB0100"_s},
        {u"stokkodu", {u"AB99"_s}, u"AB", u"AB100"_s}, // one more digit, never at the typed text's cost
        {u"stokkodu", {u"AC0001"_s, u"-"_s}, u"AB", u"AB"_s}, // nothing begins with it
        {u"stokkodu", {u"AB0009"_s}, u"AB0009", u"AB00091"_s},
        {u"barkod2", {u"500"_s, u"49"_s}, u"5", u"501"_s}, // no check digit on the second barcode
        {u"barkod2", {u"-"_s}, u"", u""_s},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM stok"_s).ok);
        const QString column = QString::fromUtf16(c.column);
        cards(column, c.values);
        const QString typed = QString::fromUtf16(c.typed);
        const CodeText out = column == u"stokkodu"_s ? CompleteStockCode(db.firm(), typed)
                                                     : CompleteBarcode2(db.firm(), typed);
        EXPECT_TRUE(out.ok());
        EXPECT_EQ(out.text, c.result) << column.toStdString() << " " << typed.toStdString();
    }
}

TEST_F(StockCodesTest, TheMainBarcodeCompletesOnTwelveDigitsAndAlwaysGetsItsCheckDigit)
{
    cards(u"barkod1"_s, {u"8691234567895"_s, u"8680000000003"_s});
    // The first 12 digits of the last 869 barcode plus one, then the new check digit.
    EXPECT_EQ(CompleteBarcode1(db.firm(), u"869"_s)->text, u"8691234567906"_s);
    // Nothing begins with it: the typed digits get their check digit, missing places counting 0.
    EXPECT_EQ(CompleteBarcode1(db.firm(), u"861"_s)->text, u"8613"_s);
    ASSERT_TRUE(db.firm().exec(u"DELETE FROM stok"_s).ok);
    EXPECT_EQ(CompleteBarcode1(db.firm(), u"869"_s)->text, u"8695"_s);
    EXPECT_FALSE(CompleteBarcode1(db.firm(), u"8691234567895"_s)) << "more than 12 characters";
}

TEST_F(StockCodesTest, AnEan13BarcodeIsTwelveDigitsAndTheCheckDigit)
{
    EXPECT_EQ(ean13Barcode(u"123"_s), u"0000000001236"_s);
    EXPECT_EQ(ean13Barcode(u"869123456790"_s), u"8691234567906"_s);
    EXPECT_EQ(ean13Barcode(u"AB1"_s), u"AB19"_s) << "text that is no number keeps its characters";
    EXPECT_FALSE(ean13Barcode(u"8691234567906"_s)) << "13 characters are a barcode already";
    EXPECT_FALSE(ean13Barcode(QString()));

    // A new card's code copied into the main barcode.
    EXPECT_EQ(barcodeOfNewCode(u"869123456790"_s), u"8691234567906"_s);
    EXPECT_EQ(barcodeOfNewCode(u"86912345679"_s), u"86912345679"_s);
}
