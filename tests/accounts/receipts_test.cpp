// Receipts: which statement rows print at once, what a row's and a typed receipt carry (the
// amount in the statement currency's words or in lira), and the receipt numbers drawn.
#include "accounts/statement/receipts.h"
#include "entry_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

TEST(Receipts, RowsThatPrintAtOnce)
{
    struct Case
    {
        const char *code;
        bool collection, payment;
    };
    const Case cases[] = {
        {"G-NK-5-0-0-C1-0-0-5", true, false},
        {"G-ÇK-5-0-0-C1-0-0-5", true, false},
        {"G-BN-5-0-0-C1-0-0-5", true, false},
        {"Ç-NK-5-0-0-C1-0-0-5", false, true},
        {"Ç-ÇK-5-0-0-C1-0-0-5", false, true},
        {"Ç-BN-5-0-0-C1-0-0-5", false, true},
        {"Ç-ST-5-0-0-C1-0-0-5", false, false},
        {"G-TKI-5-0-0-C1-0-0-0", false, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isReceiptRow(ReceiptKind::Collection, QString::fromUtf8(c.code)), c.collection) << c.code;
        EXPECT_EQ(isReceiptRow(ReceiptKind::Payment, QString::fromUtf8(c.code)), c.payment) << c.code;
    }
}

TEST(Receipts, WhatARowsAndATypedReceiptCarry)
{
    const ReceiptAccount account {
        u"C1"_s,          u"YILDIZ GIDA LTD. ŞTİ. İTHALAT İHRACAT VE PAZARLAMA A.Ş."_s,
        u"Ayşe Yıldız"_s, u"Atatürk Cad. 5"_s,
        u"0232"_s,        u"1,234.50"_s};
    const ReceiptFirm firm {u"DENEME"_s, u"İZMİR"_s, u"0232 000"_s};
    StatementRow row;
    row.date = QDate(2025, 6, 1);
    row.slip = u"77"_s;
    row.description = u"NAKİT /TAHSİLAT"_s;
    row.credit = m("1500");
    row.note = u"NOT"_s;
    const QVariantMap collection = rowReceipt(ReceiptKind::Collection, account, row, firm, u"TL"_s);
    EXPECT_EQ(collection[u"mistel"_s].toString(), u"TAHSİLAT MAKBUZU"_s);
    EXPECT_EQ(collection[u"ftel"_s].toString(), u"BİN BEŞYÜZ TL"_s);
    EXPECT_EQ(collection[u"tut"_s].value<Money>(), m("1500"));
    EXPECT_EQ(collection[u"tarih"_s].toString(), u"01/06/2025"_s);
    EXPECT_EQ(collection[u"taktrh"_s].toString(), u"NOT"_s);
    EXPECT_EQ(collection[u"vd"_s].value<Money>(), m("77"));
    EXPECT_EQ(collection[u"mad"_s].toString(), account.title);
    EXPECT_EQ(collection[u"bak"_s].value<Money>(), m("1234.50"));

    row.credit.reset();
    row.debit = m("12.34");
    const QVariantMap payment = rowReceipt(ReceiptKind::Payment, account, row, firm, u"$"_s);
    EXPECT_EQ(payment[u"mistel"_s].toString(), u"TEDİYE MAKBUZU"_s);
    EXPECT_EQ(payment[u"ftel"_s].toString(), u"ONİKİ USD OTUZDÖRT CENT"_s);
    EXPECT_EQ(payment[u"mad"_s].toString(), account.title.left(50));

    const QVariantMap typed
        = typedReceipt(ReceiptKind::Payment, account, m("1500"), u"12"_s, firm, QDate(2025, 6, 15));
    EXPECT_EQ(typed[u"mistel"_s].toString(), u"TEDİYE FİŞİ"_s);
    EXPECT_EQ(typed[u"ftel"_s].toString(), u"BİN BEŞYÜZ"_s);
    EXPECT_EQ(typed[u"taktrh"_s].toString(), u"15/06/2025"_s);
    EXPECT_EQ(typed[u"tarih"_s].toString(), u"C1"_s);
    EXPECT_EQ(typed[u"mad"_s].toString(), u"Ayşe Yıldız"_s);
    EXPECT_EQ(typed[u"vd"_s].value<Money>(), m("12"));
    EXPECT_EQ(typed[u"fadres"_s].toString(), u"İZMİR   0232 000"_s);
}

class ReceiptNumbers : public ::testing::TestWithParam<bool>
{
protected:
    EntryDatabases db {GetParam()};
};

TEST_P(ReceiptNumbers, EachFrameSpendsTheNumberItOffers)
{
    ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET fis = ?"_s, {amountOf("7")}).ok);
    qint64 first = 0, second = 0;
    ASSERT_EQ(TakeReceiptNumber(db.shared(), &first), QString());
    ASSERT_EQ(TakeReceiptNumber(db.shared(), &second), QString());
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 8);
    EXPECT_EQ(db.counter(u"fis"_s), m("9"));
}

INSTANTIATE_TEST_SUITE_P(Shared, ReceiptNumbers, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });
