// The entry screen's rules without data: descriptions, slip numbers, line arithmetic,
// conversions and key filters.
#include "accounts/entry/entry_rules.h"
#include "entry_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

TEST(EntryRulesTest, TheOperationIsDescribedByKindDirectionAndPaymentKind)
{
    struct Case
    {
        QString kind, direction, payment, text;
    };
    const Case cases[] = {
        {{}, {}, {}, u"-"_s},
        {u"STOK"_s, {}, {}, u"-"_s},
        {u"STOK"_s, u"GİREN"_s, {}, u"Mal Alış İşlemi"_s},
        {u"STOK"_s, u"ÇIKAN"_s, u"NAKİT"_s, u"Mal Satış İşlemi"_s},
        {u"GELİR-GİDER"_s, u"GİREN"_s, {}, u"Cari'den Hizmet Alış İşlemi (Masraf)"_s},
        {u"GELİR-GİDER"_s, u"ÇIKAN"_s, {}, u"Cari'ye Hizmet Satış İşlemi (Gelir)"_s},
        {u"ÖDEME"_s, u"GİREN"_s, {}, u"Cari Tahsilat İşlemi"_s},
        {u"ÖDEME"_s, u"ÇIKAN"_s, {}, u"Cari Ödeme İşlemi"_s},
        {u"ÖDEME"_s, u"GİREN"_s, u"NAKİT"_s, u"Cari'den Nakit Tahsilat İşlemi"_s},
        {u"ÖDEME"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"Cari'ye Çek Ödeme İşlemi (Verilen Çek)"_s},
        {u"ÖDEME"_s, u"GİREN"_s, u"SENET"_s, u"Cari'den Senet Tahsilat İşlemi (Alınan Senet)"_s},
        {u"ÖDEME"_s, u"GİREN"_s, u"BANKA/POS"_s,
         u"Cari'den Bankaya Tahsilat İşlemi (Gelen Havale veya Kredi Kartı Tahsilatı)"_s},
        {u"ÖDEME"_s, u"ÇIKAN"_s, u"KASASIZ"_s,
         u"Cari'ye Ödeme İşlemi (Ödeme Dekontudur. Sadece Mevcut Cari'ye Ödeme Kaydı İşlenir)"_s},
        {u"ÖDEME"_s, u"ÇIKAN"_s, u"Virman"_s,
         u"Mevcut Cari Hesaba, Seçilecek Cari'den Borç Transferi Yapar (Cari Hesaplar Arası Virman)"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DescribeOperation(c.kind, c.direction, c.payment), c.text)
            << c.kind.toStdString() << "/" << c.direction.toStdString() << "/" << c.payment.toStdString();
}

TEST(EntryRulesTest, TheNextSlipNumberKeepsItsLength)
{
    struct Case
    {
        QString highest;
        std::optional<QString> next;
    };
    const Case cases[] = {
        {u"000123"_s, u"000124"_s},
        {u"0999"_s, u"1000"_s},
        {u"00999"_s, u"01000"_s},
        {u"999"_s, std::nullopt},
        {u"7"_s, u"8"_s},
        {u"12B"_s, u"113"_s},
        // Longer than any machine number.
        {u"0000099999999999999999999"_s, u"0000100000000000000000000"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nextSlipNumber(c.highest), c.next) << c.highest.toStdString();
}

TEST(EntryRulesTest, TheProposalFollowsTheHighestSlipOfAnyMoneyMovement)
{
    EntryDatabases db {false};
    EXPECT_EQ(ProposeNextSlipNumber(db.shared()), std::nullopt);
    auto row = [&](const QString &code, const QString &slip) {
        db.insert(db.shared(), u"evraklar"_s, {{u"belge"_s, code}, {u"fisno"_s, slip}});
    };
    row(u"G-NK-1-0-0-C1-0-0-1"_s, u"000122"_s);
    row(u"Ç-NK-2-0-0-C1-0-0-2"_s, u"000123"_s);
    row(u"Ç-ST-3-3-3-C1-S1-0-3"_s, u"9999"_s); // goods rows do not count
    EXPECT_EQ(ProposeNextSlipNumber(db.shared()), u"000124"_s);
    row(u"G-NK-4-0-0-C1-0-0-4"_s, u"0999"_s); // text order: "0999" after "000123"
    EXPECT_EQ(ProposeNextSlipNumber(db.shared()), u"1000"_s);
}

TEST(EntryRulesTest, LineArithmetic)
{
    struct Case
    {
        const char *amount, *quantity, *discount, *vat;
        std::optional<Money> price;
    };
    const Case cases[] = {
        {"118", "2", "0", "18", m("50")},
        {"106.2", "2", "10", "18", m("50")},
        {"100", "0", "0", "18", std::nullopt},
        // Nothing to divide by: the price is left as it was.
        {"100", "1", "100", "0", std::nullopt},
        {"100", "1", "0", "-100", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(linePrice(m(c.amount), m(c.quantity), m(c.discount), m(c.vat)), c.price) << c.amount;
    EXPECT_EQ(lineAmount(m("2"), m("50"), m("10"), m("18")), m("106.2"));
    EXPECT_EQ(lineAmount(m("2"), m("50"), m("0"), m("18")), m("118"));
}

TEST(EntryRulesTest, ConversionsRoundHalvesToEvenAndNeedTheirRate)
{
    struct Case
    {
        const char *amount;
        QString from, to;
        const char *rate; // one rate: the entry's
        std::optional<Money> byRate;
        std::optional<Money> byRates; // the dollar at 30, the euro at 33
    };
    const Case cases[] = {
        {"100", u"$"_s, u"TL"_s, "30", m("3000"), m("3000")},
        {"3000", u"TL"_s, u"$"_s, "30", m("100"), m("100")},
        {"100", u"€"_s, u"$"_s, "1.1", m("110"), m("110")},
        {"110", u"$"_s, u"€"_s, "0.9", m("99"), m("100")},
        {"0.25", u"$"_s, u"TL"_s, "0.5", m("0.12"), m("7.5")},
        {"0.75", u"$"_s, u"TL"_s, "0.5", m("0.38"), m("22.5")},
        {"12.345", u"TL"_s, u"TL"_s, "0", m("12.34"), m("12.34")},
        {"100", u"$"_s, u"TL"_s, "0", std::nullopt, m("3000")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(convertByRate(m(c.amount), c.from, c.to, m(c.rate)), c.byRate)
            << c.amount << c.from.toStdString();
        EXPECT_EQ(convertByRates(m(c.amount), c.from, c.to, m("30"), m("33")), c.byRates)
            << c.amount << c.from.toStdString();
    }
    EXPECT_EQ(convertByRates(m("100"), u"€"_s, u"$"_s, m("0"), m("33")), std::nullopt);
    EXPECT_EQ(convertByRates(m("100"), u"TL"_s, u"€"_s, m("30"), m("0")), std::nullopt);
}

TEST(EntryRulesTest, KeyFilters)
{
    struct Case
    {
        QString box;
        QChar typed, becomes;
    };
    // The amount boxes (Text8, Text15, Text27 ...) take their keys as typed: a minus is no point.
    const Case cases[] = {
        {u"Text5"_s, u'-', u'_'},  {u"Text5"_s, u',', u','},  {u"Text27"_s, u',', u','},
        {u"Text20"_s, u'a', u'a'}, {u"Text8"_s, u',', u','},  {u"Text8"_s, u'-', u'-'},
        {u"Text8"_s, u'a', u'a'},  {u"Text15"_s, u'-', u'-'}, {u"Text25"_s, u'-', u'-'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(filteredKey(keyFilterOf(c.box), c.typed), c.becomes) << c.box.toStdString();
}

TEST(EntryRulesTest, DaysToDueAndTheProjectCodesTypeAhead)
{
    EXPECT_EQ(daysUntilDueText(QDate(2025, 6, 10), QDate(2025, 7, 10)), u"30  GÜN"_s);
    EXPECT_EQ(daysUntilDueText(QDate(2025, 6, 10), QDate(2025, 6, 1)), u"-9  GÜN"_s);
    const QStringList codes {u"İNŞAAT"_s, u"İZMİR ŞANTİYE"_s, u"ANKARA"_s};
    EXPECT_EQ(completeNoteType(codes, u"iz"_s, 2), u"İZMİR ŞANTİYE"_s);
    EXPECT_EQ(completeNoteType(codes, u"ank"_s, 1), u"ANKARA"_s);
    EXPECT_EQ(completeNoteType(codes, u"x"_s, 1), std::nullopt);
}

TEST(EntryRulesTest, ACurrencyButtonLooksUpTheRatesItNeeds)
{
    struct Case
    {
        const char *button, *account, *item;
        bool payment;
        RatesNeeded need;
    };
    const Case cases[] = {
        {"TL", "TL", "TL", true, {}},
        {"TL", "$", "TL", true, {true, true, true}}, // a lira collection on a dollar account
        {"TL", "TL", "$", false, {true, true, true}}, // goods priced in dollars
        {"TL", "TL", "$", true, {}}, // a payment has no item currency
        {"$", "TL", "TL", true, {}}, // the rate already in the box is used
        {"$", "TL", "$", false, {}},
        {"$", "TL", "€", false, {true, false, false}},
        {"€", "€", "€", false, {}},
        {"€", "TL", "TL", true, {false, true, false}},
        {"€", "€", "TL", false, {false, true, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ratesNeededFor(QString::fromUtf8(c.button), QString::fromUtf8(c.account),
                                 QString::fromUtf8(c.item), c.payment),
                  c.need)
            << c.button << " " << c.account << " " << c.item << " " << c.payment;
}
