// Form304: the day's rates on screen, fetched and saved.
#include "shell/requests.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/rates/exchange_rates.h"
#include "doviz_table.h"
#include "fake_http_server.h"
#include "shell/Form304.h"
#include "support.h"
#include "ui/date_box.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using zepo::shell::Form304;

namespace {

class Form304Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("KurAdresi"), server.baseUrl(), settingsIni());
        test::createDovizTable(master.db());
        session().masterConnection = master.db();
        server.setReply(
            QStringLiteral("/kurlar/202412/31122024.xml"),
            {200,
             R"(<Tarih_Date><Currency CrossOrder="0" Kod="USD"><Unit>1</Unit><Isim/><CurrencyName/><ForexBuying>35.2233</ForexBuying><ForexSelling>35.3</ForexSelling><BanknoteBuying>35.1</BanknoteBuying></Currency><Currency CrossOrder="9" Kod="EUR"><Unit>1</Unit><Isim/><CurrencyName/><ForexBuying>38.1234</ForexBuying><ForexSelling>38.2</ForexSelling><BanknoteBuying>38.0</BanknoteBuying></Currency></Tarih_Date>)"});
    }
    void TearDown() override { resetLoginState(); }

    template<typename T> T *child(QWidget &w, const char *name)
    {
        return w.findChild<T *>(QString::fromLatin1(name));
    }

    test::ProgramDir home;
    test::FakeHttpServer server;
    test::FreshDatabase master;
    test::DialogsScope dialogs;
};

} // namespace

TEST_F(Form304Test, OpensOnTheCallersDayFetchesAndSaves)
{
    Form304 form(session());
    form.applyArguments(RatesDayPreset {QDate(2024, 12, 31)});
    form.show();
    EXPECT_EQ(form.day(), QDate(2024, 12, 31));
    auto *usd = child<MoneyBox>(form, "Text3");
    auto *eur = child<MoneyBox>(form, "Text4");
    EXPECT_TRUE(usd->isEmpty());

    child<QAbstractButton>(form, "Command1")->click();
    EXPECT_EQ(usd->value(), Money::fromUnits(352233));
    EXPECT_EQ(eur->value(), Money::fromUnits(381234));
    EXPECT_EQ(eur->text(), QStringLiteral("38.1234")) << "four decimals";
    EXPECT_FALSE(LoadDayRates(session().masterConnection, form.day())) << "fetching stores nothing";

    // Typed rates: "," is the decimal sign; F2 saves without a message.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    usd->setFocus();
    QTest::keyClicks(usd, QStringLiteral("36,5"));
    EXPECT_EQ(usd->value(), Money::fromUnits(365000));
    QTest::keyClick(usd, Qt::Key_F2);
    ASSERT_TRUE(LoadDayRates(session().masterConnection, form.day()));
    EXPECT_EQ(LoadDayRates(session().masterConnection, form.day())->usd, Money::fromUnits(365000));
    EXPECT_EQ(LoadDayRates(session().masterConnection, form.day())->eur, Money::fromUnits(381234));
    EXPECT_EQ(session().usdRate, Money()) << "a past day is not the rate in use";
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(Form304Test, StoredRatesAreShownAndFetchDoesNotAskTheBank)
{
    const QDate day(2024, 12, 31);
    ASSERT_TRUE(SaveDayRates(session(), day, Money(), Money::fromInt(40)));
    Form304 form(session());
    form.applyArguments(RatesDayPreset {day});
    form.show();
    auto *usd = child<MoneyBox>(form, "Text3");
    auto *eur = child<MoneyBox>(form, "Text4");
    EXPECT_EQ(usd->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(eur->text(), QStringLiteral("40.0000"));
    child<QAbstractButton>(form, "Command1")->click();
    EXPECT_EQ(usd->value(), Money());
    EXPECT_EQ(eur->value(), Money::fromInt(40));
    EXPECT_TRUE(server.requests().isEmpty());

    // Another day empties the boxes; today's save sets the rates in use.
    child<DateBox>(form, "DTPicker1")->setDate(QDate::currentDate());
    EXPECT_TRUE(usd->isEmpty());
    EXPECT_TRUE(eur->isEmpty());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    eur->setFocus();
    QTest::keyClicks(eur, QStringLiteral("abc"));
    usd->setValue(*Money::parse(QStringLiteral("35.1")));
    // Letters are no rate: the save is refused, naming the box, and nothing is stored.
    child<QAbstractButton>(form, "b6")->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(QStringLiteral("EURO: \"abc\"")))
        << dialogs->entries[0].text.toStdString();
    EXPECT_FALSE(LoadDayRates(session().masterConnection, QDate::currentDate()));
    EXPECT_EQ(eur->text(), QStringLiteral("abc"));
    eur->clear();
    dialogs->entries.clear();
    child<QAbstractButton>(form, "b6")->click();
    EXPECT_EQ(session().usdRate, Money::fromUnits(351000));
    EXPECT_EQ(session().eurRate, Money());
    EXPECT_EQ(LoadDayRates(session().masterConnection, QDate::currentDate())->eur, Money());

    // Enter moves from the dollar box to the euro box, each yellow while it has the focus; Esc closes.
    usd->setFocus();
    EXPECT_EQ(usd->palette().color(QPalette::Base), focusColour());
    QTest::keyClick(usd, Qt::Key_Return);
    EXPECT_TRUE(eur->hasFocus());
    EXPECT_NE(usd->palette().color(QPalette::Base), focusColour());
    QTest::keyClick(eur, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form304Test, TheBoxesShowAWholeRateAndADayCanBeTyped)
{
    Form304 form(session());
    form.applyArguments(RatesDayPreset {QDate(2024, 12, 30)});
    form.show();
    auto *usd = child<MoneyBox>(form, "Text3");
    usd->setValue(*Money::parse(QStringLiteral("123456.7891")));
    EXPECT_EQ(usd->text(), QStringLiteral("123,456.7891"));
    EXPECT_GE(usd->contentsRect().width(), usd->fontMetrics().horizontalAdvance(usd->text()));

    // A typed day loads its rates; an unfinished day saves nothing.
    ASSERT_TRUE(SaveDayRates(session(), QDate(2024, 12, 31), Money::fromInt(35), Money::fromInt(38)));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *date = child<DateBox>(form, "DTPicker1");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("31122024"));
    EXPECT_EQ(form.day(), QDate(2024, 12, 31));
    EXPECT_EQ(usd->value(), Money::fromInt(35));
    const auto days
        = [this] { return master.db().scalar(QStringLiteral("SELECT COUNT(*) FROM doviz")).toInt(); };
    const int before = days();
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_FALSE(form.day().isValid());
    child<QAbstractButton>(form, "b6")->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(QStringLiteral("Geçersiz Tarih: ")))
        << dialogs->texts().join(u'|').toStdString();
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(days(), before);
}

TEST_F(Form304Test, AnOpenScreenShownAgainTakesTheCallersDay)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    registry.add<Form304>(QStringLiteral("Form304"));
    ASSERT_TRUE(SaveDayRates(session(), QDate(2024, 12, 30), Money::fromInt(34), Money::fromInt(37)));
    auto *form = qobject_cast<Form304 *>(
        registry.show(QStringLiteral("Form304"), RatesDayPreset {QDate(2024, 12, 31)}));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->day(), QDate(2024, 12, 31));
    EXPECT_EQ(registry.show(QStringLiteral("Form304"), RatesDayPreset {QDate(2024, 12, 30)}), form);
    EXPECT_EQ(form->day(), QDate(2024, 12, 30));
    EXPECT_EQ(child<MoneyBox>(*form, "Text3")->value(), Money::fromInt(34));
    registry.show(QStringLiteral("Form304")); // the toolbar picture: today
    EXPECT_EQ(form->day(), QDate::currentDate());
    registry.clear();
}
