#include "box_fixture.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"
#include "support.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>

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
    const QColor red(Qt::red);
    struct Case
    {
        int decimals;
        const char *typed;
        const char *value; // nullptr: empty; "?": not read, the text stays as typed
        const char *shown;
        bool negatives = false;
    };
    const Case cases[] = {
        {2, "1500", "1500", "1,500.00"},
        {2, "1500,00", "1500", "1,500.00"}, // the keypad's comma
        {2, "1500.00", "1500", "1,500.00"},
        {2, "1,500.00", "1500", "1,500.00"}, // thousands grouped as the program shows them
        {2, "1.500,00", "?", "1.500,00"}, // never 1.50: nothing of it is taken
        {2, "12a", "?", "12a"},
        {2, "", nullptr, ""},
        {2, "-0,5", "-0.5", "-0.50", true},
        {2, "-3", "?", "-3"}, // a box that takes no negative amount: never 3, never 0.30
        {2, "-", "?", "-"},
        {4, "1234,5678", "1234.5678", "1,234.5678"},
        {2, "1234.567", "?", "1234.567"}, // more decimals than the box keeps
        {0, "1234,5", "?", "1234,5"},
        {2, "1,2,3", "?", "1,2,3"},
        {2, "12,50.00", "?", "12,50.00"}, // thousands in threes only
        {2, "1,500", "?", "1,500"}, // a decimal comma with three decimals
        {4, "1,500", "1.5", "1.5000"},
        {2, "99999999999999", "99999999999999", "99,999,999,999,999.00"},
        {2, "999999999999999", "?", "999999999999999"}, // past the money range
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        box->setDecimals(c.decimals);
        box->setAllowsNegative(c.negatives);
        box->clearValue();
        typeInto(QString::fromLatin1(c.typed));
        const bool unread = c.value && QByteArray(c.value) == "?";
        EXPECT_EQ(box->isReadable(), !unread);
        EXPECT_EQ(box->palette().color(QPalette::Text) == red, unread);
        EXPECT_EQ(box->isEmpty(), c.value == nullptr);
        if (unread) {
            EXPECT_EQ(box->value(), Money());
            EXPECT_FALSE(box->problem().isEmpty());
        } else if (c.value) {
            EXPECT_EQ(box->value(), money(c.value));
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(MoneyBoxTest, ACardSaveIsRefusedNamingTheBoxWhoseAmountDoesNotRead)
{
    test::DialogsScope dialogs;
    auto *label = new QLabel(QStringLiteral("Risk Limiti"), &window);
    label->setBuddy(box);
    window.layout()->addWidget(label);
    typeInto(QStringLiteral("1.500,00"));
    EXPECT_FALSE(amountsReadable(&window));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->texts().first().startsWith(QStringLiteral("Risk Limiti: \"1.500,00\" bir sayı")))
        << dialogs->texts().first().toStdString();
    EXPECT_TRUE(box->hasFocus()) << "the focus goes to the box to put it right";
    EXPECT_EQ(box->text(), QStringLiteral("1.500,00"));

    // A plain box held to the rule is judged alike; a box out of sight or read-only is not.
    auto *rate = new QLineEdit(&window);
    rate->setAccessibleName(QStringLiteral("Genel İsk %"));
    holdToAmountRule(rate, 2);
    window.layout()->addWidget(rate);
    rate->show();
    box->clearValue();
    rate->setText(QStringLiteral("12,5"));
    EXPECT_EQ(typedAmount(rate), money("12.5"));
    EXPECT_EQ(typedAmountText(rate), QStringLiteral("12.5"));
    EXPECT_TRUE(amountsReadable(&window));
    rate->setText(QStringLiteral("%12"));
    EXPECT_EQ(rate->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(firstUnreadableAmount(&window), rate);
    EXPECT_TRUE(amountProblem(rate).startsWith(QStringLiteral("Genel İsk %: \"%12\"")));
    rate->setReadOnly(true);
    EXPECT_EQ(firstUnreadableAmount(&window), nullptr);
    rate->setReadOnly(false);
    rate->hide();
    EXPECT_EQ(firstUnreadableAmount(&window), nullptr);
    EXPECT_EQ(dialogs->entries.size(), 1);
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
    other->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("1.2345x")) << "a letter stays as typed";
    EXPECT_FALSE(box->isReadable());
    EXPECT_EQ(box->value(), Money()) << "and no part of the number is taken";
    box->setValue(money("2"));
    EXPECT_TRUE(box->isReadable());
    EXPECT_EQ(box->palette().color(QPalette::Text), QPalette().color(QPalette::Text));
}

TEST_F(MoneyBoxTest, EnterAndTabGoNowhereFromATextThatDoesNotReadAndSayWhy)
{
    test::DialogsScope dialogs;
    box->setAccessibleName(QStringLiteral("Tutar"));
    KeyTable keys;
    int entered = 0;
    keys.add({box}, {Qt::Key_Return}, [&] {
        ++entered;
        other->setFocus();
    });
    struct Case
    {
        const char *typed;
        bool reads;
    };
    const Case cases[] = {{"abc", false}, {"-3", false}, {"1.500,00", false}, {"1,500.00", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->entries.clear();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            if (c.reads)
                break;
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        }
        if (c.reads) {
            EXPECT_TRUE(dialogs->entries.isEmpty());
            continue;
        }
        EXPECT_EQ(entered, 0) << "the screen's Enter never runs";
        ASSERT_EQ(dialogs->entries.size(), 2);
        EXPECT_EQ(dialogs->entries[0].text, box->problem());
        EXPECT_TRUE(box->problem().startsWith(QStringLiteral("Tutar: \"%1\"").arg(QLatin1String(c.typed))));
    }
    EXPECT_EQ(box->value(), money("1500"));
}
