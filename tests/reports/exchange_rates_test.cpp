// Exchange rates: the stored day rows and the central bank's file from a fake server.
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/rates/exchange_rates.h"
#include "doviz_table.h"
#include "fake_http_server.h"
#include "support.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace zepo;

namespace {

const QDate newYearsEve(2024, 12, 31);

QByteArray currency(const char *code, const char *buying, const char *selling, const char *banknote = "1.0")
{
    return QByteArray(R"(
  <Currency CrossOrder="0" Kod=")")
        + code + R"(" CurrencyCode=")" + code + R"(">
    <Unit>1</Unit>
    <Isim>X</Isim>
    <CurrencyName>X</CurrencyName>
    <ForexBuying>)"
        + buying + "</ForexBuying>\n    <ForexSelling>" + selling + "</ForexSelling>\n    <BanknoteBuying>"
        + banknote + "</BanknoteBuying>\n    <BanknoteSelling>1.0</BanknoteSelling>\n  </Currency>";
}

QByteArray ratesFile(const QByteArray &body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="isokur.xsl"?>
<Tarih_Date Tarih="31.12.2024" Date="12/31/2024" Bulten_No="2024/246">)"
        + body + "\n</Tarih_Date>\n";
}

// A master database with `doviz`, as the login leaves it, and the rates address on the fake server.
class RatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("KurAdresi"), server.baseUrl(), settingsIni());
        test::createDovizTable(master.db());
        session().masterConnection = master.db();
        server.setReply(QStringLiteral("/kurlar/202412/31122024.xml"),
                        {200,
                         ratesFile(currency("USD", "35.2233", "35.2868") + currency("XDR", "46.1", "", "")
                                   + currency("EUR", " 38.1234 ", "38.2001"))});
    }
    void TearDown() override { resetLoginState(); }

    test::ProgramDir home;
    test::FakeHttpServer server;
    test::FreshDatabase master;
};

} // namespace

TEST(ExchangeRateAddress, DayFilesAndTodayFollowTheConfiguredBase)
{
    test::ProgramDir home;
    EXPECT_EQ(exchangeRateUrl(newYearsEve, QDate(2025, 1, 2)),
              QStringLiteral("https://www.tcmb.gov.tr/kurlar/202412/31122024.xml"));
    EXPECT_EQ(exchangeRateUrl(newYearsEve, newYearsEve),
              QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.xml"));
    EXPECT_EQ(exchangeRateUrl(QDate(2025, 3, 5), QDate(2025, 1, 2)),
              QStringLiteral("https://www.tcmb.gov.tr/kurlar/202503/05032025.xml"));
    WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("KurAdresi"),
                  QStringLiteral("http://kur.local:81/tcmb"), settingsIni());
    EXPECT_EQ(exchangeRateUrl(newYearsEve, QDate(2025, 1, 2)),
              QStringLiteral("http://kur.local:81/tcmb/kurlar/202412/31122024.xml"));
    EXPECT_EQ(exchangeRateTimeout(), 10);
}

TEST_F(RatesTest, CentralBankFileGivesExactBuyingAndSellingRates)
{
    QString name = QStringLiteral("€");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money::fromUnits(381234));
    EXPECT_EQ(name, QStringLiteral("EUR"));
    name = QStringLiteral("$");
    EXPECT_EQ(GetExchangeRateSelling(newYearsEve, name), Money::fromUnits(352868));
    EXPECT_EQ(name, QStringLiteral("USD"));
    name = QStringLiteral("EURO");
    EXPECT_EQ(GetExchangeRateSelling(newYearsEve, name), Money::fromUnits(382001));
    EXPECT_EQ(server.requests(), QStringList(3, QStringLiteral("/kurlar/202412/31122024.xml")));

    // A currency whose selling or banknote rate is not a number is passed over; unknown codes give 0.
    name = QStringLiteral("XDR");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money());
    name = QStringLiteral("JPY");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money());
    name = QString();
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money());
    EXPECT_EQ(server.requests().size(), 5) << "an empty name asks nobody";
}

TEST_F(RatesTest, StoredDayRowWinsAndAsksNobody)
{
    ASSERT_TRUE(SaveDayRates(session(), newYearsEve, Money(), Money::fromUnits(401234)));
    QString name = QStringLiteral("USD");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money())
        << "a stored zero is the day's rate";
    name = QStringLiteral("€");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money::fromUnits(401234));
    name = QStringLiteral("GBP");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, newYearsEve, name), Money());
    EXPECT_TRUE(server.requests().isEmpty());
    // The selling rate always comes from the file.
    name = QStringLiteral("EUR");
    EXPECT_EQ(GetExchangeRateSelling(newYearsEve, name), Money::fromUnits(382001));

    // Saving again replaces the row; a past day leaves the rates in use alone.
    ASSERT_TRUE(SaveDayRates(session(), newYearsEve, Money::fromInt(35), Money::fromInt(38)));
    EXPECT_EQ(master.db().scalar(QStringLiteral("SELECT COUNT(*) FROM doviz")).toInt(), 1);
    EXPECT_EQ(LoadDayRates(session().masterConnection, newYearsEve)->usd, Money::fromInt(35));
    EXPECT_EQ(session().usdRate, Money());
    ASSERT_TRUE(
        SaveDayRates(session(), QDate::currentDate(), Money::fromUnits(351111), Money::fromUnits(382222)));
    EXPECT_EQ(session().usdRate, Money::fromUnits(351111));
    EXPECT_EQ(session().eurRate, Money::fromUnits(382222));
}

TEST_F(RatesTest, FailedOrMalformedFilesGiveZero)
{
    const QDate day(2025, 1, 4);
    const QString path = QStringLiteral("/kurlar/202501/04012025.xml");
    QString name = QStringLiteral("USD");
    EXPECT_EQ(GetExchangeRate(session().masterConnection, day, name), Money())
        << "no file published that day (404)";

    server.setReply(path, {200, "<Tarih_Date><Currency Kod=\"USD\""});
    EXPECT_EQ(GetExchangeRate(session().masterConnection, day, name), Money()) << "malformed";

    // The walk stops at the first element that is not a currency.
    server.setReply(path, {200, ratesFile("<Duyuru/>" + currency("USD", "35.2233", "35.2868"))});
    EXPECT_EQ(GetExchangeRate(session().masterConnection, day, name), Money());

    WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("KurZamanAsimi"), QStringLiteral("1"),
                  settingsIni());
    server.setReply(path, {200, ratesFile(currency("USD", "35.2233", "35.2868")), 120000});
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(GetExchangeRate(session().masterConnection, day, name), Money()) << "too slow";
    EXPECT_LT(timer.elapsed(), 60000);
    EXPECT_EQ(server.requests().size(), 4);
}

TEST(RatesFile, EachRateIsTakenByItsNameAndOnlyWhenPositive)
{
    const QByteArray tail = "<BanknoteBuying>35.1</BanknoteBuying><BanknoteSelling>35.4</BanknoteSelling>";
    const struct
    {
        const char *name;
        QByteArray elements;
        Money buying, selling;
    } cases[] = {
        {"whole",
         "<Unit>1</Unit><Isim>ABD DOLARI</Isim><CurrencyName>US DOLLAR</CurrencyName>"
         "<ForexBuying>35.2233</ForexBuying><ForexSelling>35.2868</ForexSelling>",
         Money::fromUnits(352233), Money::fromUnits(352868)},
        {"name missing",
         "<Unit>1</Unit><CurrencyName>US DOLLAR</CurrencyName>"
         "<ForexBuying>35.2233</ForexBuying><ForexSelling>35.2868</ForexSelling>",
         Money::fromUnits(352233), Money::fromUnits(352868)},
        {"unit doubled",
         "<Unit>1</Unit><Unit>1</Unit><Isim>X</Isim><CurrencyName>X</CurrencyName>"
         "<ForexBuying>35.2233</ForexBuying><ForexSelling>35.2868</ForexSelling>",
         Money::fromUnits(352233), Money::fromUnits(352868)},
        {"quoted per hundred units",
         "<Unit>100</Unit><Isim>JAPON YENİ</Isim><CurrencyName>JAPENESE YEN</CurrencyName>"
         "<ForexBuying>23.45</ForexBuying><ForexSelling>23.61</ForexSelling>",
         Money::fromUnits(2345), Money::fromUnits(2361)},
        {"units that disagree",
         "<Unit>1</Unit><Unit>100</Unit><ForexBuying>23.45</ForexBuying><ForexSelling>23.61</ForexSelling>",
         Money(), Money()},
        {"unit in words",
         "<Unit>yüz</Unit><ForexBuying>23.45</ForexBuying><ForexSelling>23.61</ForexSelling>", Money(),
         Money()},
        {"unit zero", "<Unit>0</Unit><ForexBuying>23.45</ForexBuying><ForexSelling>23.61</ForexSelling>",
         Money(), Money()},
        {"negative buying", "<ForexBuying>-35.2233</ForexBuying><ForexSelling>35.2868</ForexSelling>",
         Money(), Money::fromUnits(352868)},
        {"zero buying", "<ForexBuying>0</ForexBuying><ForexSelling>35.2868</ForexSelling>", Money(),
         Money::fromUnits(352868)},
        {"words for buying", "<ForexBuying>otuz beş</ForexBuying><ForexSelling>35.2868</ForexSelling>",
         Money(), Money::fromUnits(352868)},
        {"buying missing", "<ForexSelling>35.2868</ForexSelling>", Money(), Money::fromUnits(352868)},
        {"buying doubled",
         "<ForexBuying>35.2233</ForexBuying><ForexBuying>1</ForexBuying>"
         "<ForexSelling>35.2868</ForexSelling>",
         Money(), Money::fromUnits(352868)},
    };
    for (const auto &c : cases) {
        const QByteArray file = ratesFile(R"(<Currency CrossOrder="0" Kod="USD" CurrencyCode="USD">)"
                                          + c.elements + tail + "</Currency>");
        EXPECT_EQ(rateFromRatesFile(file, QStringLiteral("USD"), "ForexBuying"), c.buying) << c.name;
        EXPECT_EQ(rateFromRatesFile(file, QStringLiteral("USD"), "ForexSelling"), c.selling) << c.name;
    }
    EXPECT_EQ(rateFromRatesFile("<Tarih_Date><Currency Kod=\"USD\">", QStringLiteral("USD"), "ForexBuying"),
              Money())
        << "a cut file";
}
