#include "box_fixture.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;

namespace {

Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

using MoneyBoxTest = test::BoxFixture<MoneyBox>;

} // namespace

TEST_F(MoneyBoxTest, TypedAmountsAndWhatTheBoxShowsAfterwards)
{
    struct Case
    {
        int decimals;
        const char *typed;
        const char *value; // nullptr: empty
        const char *shown;
    };
    const Case cases[] = {
        {2, "1234,5", "1234.5", "1,234.50"},
        {4, "1234,5678", "1234.5678", "1,234.5678"},
        {2, "1234.567", "1234.56", "1,234.56"}, // a third decimal is refused
        {2, "12a3", "123", "123.00"}, // letters are refused
        {2, "1,2,3", "1.23", "1.23"}, // a second decimal sign is refused
        {2, "-5", "-5", "-5.00"},
        {0, "1234,5", "1234", "1,234"},
        {2, "abc", nullptr, ""},
        {2, "99999999999999", "99999999999999", "99,999,999,999,999.00"},
        {2, "999999999999999", "99999999999999", "99,999,999,999,999.00"}, // past the money range
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        box->setDecimals(c.decimals);
        box->clearValue();
        typeInto(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->isEmpty(), c.value == nullptr);
        if (c.value) {
            EXPECT_EQ(box->value(), money(c.value));
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(MoneyBoxTest, TheFocusSelectsThePlainNumberSoTypingReplacesIt)
{
    box->setValue(money("1234.5"));
    EXPECT_EQ(box->text(), QStringLiteral("1,234.50"));
    box->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("1234.5"));
    EXPECT_EQ(box->palette().color(QPalette::Base), focusColour());
    QTest::keyClicks(box, QStringLiteral("7"));
    EXPECT_EQ(box->value(), money("7"));
    other->setFocus();
    EXPECT_NE(box->palette().color(QPalette::Base), focusColour());
}

TEST_F(MoneyBoxTest, FormatsWithItsDecimals)
{
    struct Case
    {
        int decimals;
        const char *value;
        const char *shown;
    };
    const Case cases[] = {
        {2, "1234567.891", "1,234,567.89"},
        {4, "1234567.891", "1,234,567.8910"},
        {2, "0.005", "0.01"},
        {2, "-0.004", "0.00"},
        {4, "-1000", "-1,000.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        box->setDecimals(c.decimals);
        box->setValue(money(c.value));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(MoneyBoxTest, AValueWithMoreDecimalsThanShownIsKeptExactly)
{
    QSignalSpy changes(box, &MoneyBox::valueChanged);
    box->setValue(money("1.2345"));
    EXPECT_EQ(box->text(), QStringLiteral("1.23"));
    box->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("1.2345"));
    other->setFocus();
    EXPECT_EQ(box->value(), money("1.2345")) << "passing through the box changes nothing";
    EXPECT_EQ(changes.size(), 1);

    box->setFocus();
    box->setCursorPosition(box->text().size());
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("1.2345")) << "letters are refused here too";
}
