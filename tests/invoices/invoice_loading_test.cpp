// A stored invoice brought back: its lines in line-id order, the dispatch date, the withholding
// label, the account's balances and the image mark; the look-up by series and number; the
// checks before a correction.
#include "core/login_state.h"
#include "invoice_fixture.h"
#include "invoices/invoice_loading.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

class InvoiceLoadingTest : public ::testing::Test
{
protected:
    InvoiceLoadingTest()
        : db(true)
    {
        for (const char *t : {"musteri", "aciklamalar"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
    }
    InvoiceHeader stored(qint64 key, DocumentMode mode, const QString &number)
    {
        InvoiceHeader h;
        h.key = key;
        h.mode = mode;
        h.series = u"A"_s;
        h.number = number;
        h.date = QDate(2026, 2, 10);
        h.accountCode = u"C1"_s;
        h.grandTotal = m("118");
        EXPECT_EQ(insertHeader(db.firm(), h), QString());
        return h;
    }
    InvoiceDatabases db;
    DialogsScope dialogs;
};

} // namespace

TEST_F(InvoiceLoadingTest, AStoredInvoiceComesBackWhole)
{
    InvoiceHeader h;
    h.key = 40;
    h.series = u"A"_s;
    h.number = u"7"_s;
    h.date = QDate(2026, 2, 10);
    h.accountCode = u"C1"_s;
    h.currency = Currency::Dollar;
    h.grandTotal = m("90");
    h.withholdingAmount = m("9");
    ASSERT_EQ(insertHeader(db.firm(), h), QString());
    // Entered as 9, 10, 11 but stored out of that order: they come back by line id, as numbers.
    for (const qint64 id : {10, 11, 9}) {
        InvoiceLine l;
        l.key = 40;
        l.lineId = id;
        l.code = u"S"_s + QString::number(id);
        l.quantity = Money::fromInt(id);
        l.price = m("2.5");
        ASSERT_EQ(insertLine(db.firm(), l), QString());
    }
    ASSERT_TRUE(db.shared()
                    .insertRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"bakiye"_s, moneyParam(m("250"))}})
                    .ok);
    ASSERT_TRUE(db.shared()
                    .insertRow(u"aciklamalar"_s,
                               {{u"islem"_s, u"FATURA"_s},
                                {u"kod"_s, u"A-7"_s},
                                {u"kno"_s, moneyParam(Money::fromInt(40))},
                                {u"aciklama"_s, u"C:\\resim.jpg"_s}})
                    .ok);

    QString error;
    const std::optional<LoadedInvoice> loaded = LoadInvoice(db.firm(), db.shared(), 40, 2, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    ASSERT_EQ(loaded->lines.size(), 3);
    EXPECT_EQ(loaded->lines[0].lineId, 9);
    EXPECT_EQ(loaded->lines[1].lineId, 10);
    EXPECT_EQ(loaded->lines[2].lineId, 11);
    EXPECT_EQ(loaded->lines[2].code, u"S11"_s);
    EXPECT_EQ(loaded->lines[2].quantity, Money::fromInt(11));
    EXPECT_EQ(loaded->header.dispatchDate, h.date) << "no dispatch date: the invoice's";
    EXPECT_EQ(loaded->header.currency, Currency::Dollar);
    EXPECT_EQ(loaded->withheldLabel, u"Tevkifat Dahil Toplam 99.00"_s);
    ASSERT_TRUE(loaded->account);
    EXPECT_EQ(loaded->account->balance, m("250"));
    EXPECT_TRUE(loaded->imageLinked);
    EXPECT_FALSE(loaded->inWords.isEmpty());

    // No header: nothing, and no error.
    error.clear();
    EXPECT_FALSE(LoadInvoice(db.firm(), db.shared(), 41, 2, &error));
    EXPECT_EQ(error, QString());

    // A read that fails is reported, not passed over.
    ASSERT_TRUE(db.firm().exec(u"DROP TABLE detay"_s).ok);
    const ExpectedSqlFailures failing;
    EXPECT_FALSE(LoadInvoice(db.firm(), db.shared(), 40, 2, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(InvoiceLoadingTest, LookUpBySeriesAndNumber)
{
    stored(12, DocumentMode::Purchase, u"5"_s);
    stored(15, DocumentMode::Sales, u"5"_s);
    stored(13, DocumentMode::Sales, u"6"_s);
    EXPECT_EQ(findInvoiceByNumber(db.firm(), u"A"_s, u"5"_s), 12) << "a purchase is found, lowest key first";
    EXPECT_EQ(findInvoiceByNumber(db.firm(), u"A"_s, u"6"_s), 13);
    EXPECT_EQ(findInvoiceByNumber(db.firm(), u"B"_s, u"5"_s), 0);
    // Digits compare by value, as the duplicate test compares them; other numbers as written.
    stored(16, DocumentMode::Sales, u"0007"_s);
    stored(17, DocumentMode::Sales, u"X8"_s);
    // Blanks are no part of a number, typed or stored; a stored "+" neither, but a typed sign
    // makes text.
    stored(18, DocumentMode::Sales, u" 9"_s);
    stored(19, DocumentMode::Purchase, u"+10 "_s);
    const struct
    {
        const char *typed;
        qint64 key;
    } typed[] = {{"0005", 12}, {"7", 16},  {"007", 16}, {"0007", 16}, {"70", 0},  {"X8", 17},     {"x8", 0},
                 {"8", 0},     {"0X8", 0}, {"0", 0},    {"000", 0},   {"9", 18},  {" 0009 ", 18}, {"+9", 0},
                 {"-9", 0},    {"10", 19}, {"+10", 19}, {" X8 ", 17}, {" 5", 12}, {"5 ", 12}};
    for (const auto &t : typed)
        EXPECT_EQ(findInvoiceByNumber(db.firm(), u"A"_s, QString::fromLatin1(t.typed)), t.key) << t.typed;

    EXPECT_EQ(steppedNumber(u"A"_s, u"1"_s, -1), u"0"_s);
    EXPECT_EQ(findInvoiceByNumber(db.firm(), u"A"_s, *steppedNumber(u"A"_s, u"1"_s, -1)), 0);
    EXPECT_EQ(steppedNumber(u"A"_s, u"6"_s, 1), u"7"_s);
    EXPECT_FALSE(steppedNumber(QString(), u"6"_s, 1));
    EXPECT_FALSE(steppedNumber(u"A"_s, u"0"_s, 1));
}

TEST(InvoiceCorrection, WhoMayCorrectWhat)
{
    Session session;
    session.closedPeriodDate = QDate(2026, 1, 31);
    CorrectionCheck ok;
    ok.shownKey = Money::fromInt(40);
    ok.hasRight = true;
    ok.invoiceDate = QDate(2026, 2, 10);
    EXPECT_FALSE(correctionRefusal(session, ok));

    struct Case
    {
        const char *name;
        std::function<void(CorrectionCheck &)> change;
        const char16_t *message; // nullptr: allowed; empty: refused silently
    } cases[] = {
        {"locked firm", [](CorrectionCheck &c) { c.firmLocked = true; }, u""},
        {"nothing shown", [](CorrectionCheck &c) { c.shownKey = Money(); }, u""},
        {"already in a mode", [](CorrectionCheck &c) { c.inMode = true; }, u""},
        {"no right", [](CorrectionCheck &c) { c.hasRight = false; }, u""},
        {"closed period", [](CorrectionCheck &c) { c.invoiceDate = QDate(2026, 1, 31); },
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"},
        {"sent e-invoice", [](CorrectionCheck &c) { c.eInvoiceNo = u"ABC2"_s; },
         u"Gönderilmiş E-Faturada Düzeltme Yapılamaz!"},
        {"short e-invoice number", [](CorrectionCheck &c) { c.eInvoiceNo = u"ABC"_s; }, nullptr},
        {"purchase with an e-invoice number",
         [](CorrectionCheck &c) {
             c.mode = DocumentMode::Purchase;
             c.eInvoiceNo = u"ABC2026000000001"_s;
         },
         nullptr},
    };
    for (const Case &c : cases) {
        CorrectionCheck check = ok;
        c.change(check);
        const std::optional<CorrectionRefusal> refusal = correctionRefusal(session, check);
        EXPECT_EQ(refusal.has_value(), c.message != nullptr) << c.name;
        if (refusal && c.message) {
            EXPECT_EQ(refusal->message, QString::fromUtf16(c.message)) << c.name;
        }
    }
}
