#include "stand_in_card.h"
#include "support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using zepo::test::StandInCard;

namespace {

class CardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    QWidget *box(const QString &name) { return screen.findChild<QWidget *>(name); }
    void press(const QString &name, QKeyCombination key)
    {
        QWidget *w = box(name);
        ASSERT_TRUE(w) << name.toStdString();
        w->setFocus();
        QTest::keyClick(w, key.key(), key.keyboardModifiers());
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    test::DialogsScope dialogs;
    StandInCard screen;
};

} // namespace

TEST_F(CardTest, CommandKeysWorkFromTheDeclaredBoxesOnly)
{
    struct Case
    {
        const char *box;
        Qt::Key key;
        CardMode start;
        bool shown;
        CardMode after;
    };
    const Case cases[] = {
        {"Text7", Qt::Key_F5, CardMode::Browse, false, CardMode::New},
        {"Text30", Qt::Key_F5, CardMode::Browse, false, CardMode::New},
        {"DTPicker1", Qt::Key_F5, CardMode::Browse, false, CardMode::New},
        {"Combo1", Qt::Key_F5, CardMode::Browse, false, CardMode::New},
        {"Text3", Qt::Key_F5, CardMode::Browse, false, CardMode::Browse}, // no key handling there
        {"Check1", Qt::Key_F5, CardMode::Browse, false, CardMode::Browse},
        {"Text7", Qt::Key_F6, CardMode::Browse, true, CardMode::Correction},
        {"Text7", Qt::Key_F6, CardMode::Browse, false, CardMode::Browse}, // nothing shown
        {"Text3", Qt::Key_F6, CardMode::Browse, true, CardMode::Browse},
        {"Text21", Qt::Key_F2, CardMode::New, false, CardMode::Browse},
        {"Text21", Qt::Key_PageUp, CardMode::New, false, CardMode::Browse},
        {"Text3", Qt::Key_F2, CardMode::New, false, CardMode::New},
        {"Combo1", Qt::Key_Return, CardMode::Correction, true, CardMode::Browse}, // Enter saves there
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + QKeySequence(c.key).toString().toStdString());
        screen.card.endModes();
        screen.card.setShown(c.shown);
        if (c.start == CardMode::New)
            screen.card.run(CardCommand::New);
        else if (c.start == CardMode::Correction)
            screen.card.run(CardCommand::Correct);
        ASSERT_EQ(screen.card.mode(), c.start);
        press(QString::fromLatin1(c.box), c.key);
        EXPECT_EQ(screen.card.mode(), c.after);
    }
}

TEST_F(CardTest, TheBoxKeyComesBeforeTheWindowsShortcut)
{
    int windowF5 = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F5), &screen);
    QObject::connect(shortcut, &QShortcut::activated, [&windowF5] { ++windowF5; });
    press(QStringLiteral("Text7"), Qt::Key_F5);
    EXPECT_EQ(screen.card.mode(), CardMode::New);
    EXPECT_EQ(windowF5, 0);
    screen.card.endModes();
    press(QStringLiteral("Text3"), Qt::Key_F5);
    EXPECT_EQ(screen.card.mode(), CardMode::Browse);
    EXPECT_EQ(windowF5, 1);
}

TEST_F(CardTest, EnterWalksTheChainPastDisabledAndHiddenBoxes)
{
    press(QStringLiteral("Text6"), Qt::Key_Return);
    EXPECT_EQ(screen.lookUps, 1) << "the code box runs its own look-up first";
    EXPECT_EQ(focused(), QStringLiteral("Text7"));
    QTest::keyClick(screen.Text7, Qt::Key_Enter); // the keypad's Enter
    EXPECT_EQ(focused(), QStringLiteral("Text3"));

    screen.Text3->setEnabled(false);
    screen.Text21->hide();
    press(QStringLiteral("Text7"), Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Text30"));
    QTest::keyClick(screen.Text30, Qt::Key_Up);
    EXPECT_EQ(focused(), QStringLiteral("Text7")) << "Up skips the same boxes";
    QTest::keyClick(screen.Text7, Qt::Key_Up);
    QTest::keyClick(screen.Text6, Qt::Key_Up);
    EXPECT_EQ(focused(), QStringLiteral("Text6")) << "Up stops at the first box";
    QTest::keyClick(screen.Text6, Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("Text7"));
}

TEST_F(CardTest, TypingRightAfterEnterReplacesTheWholeBox)
{
    screen.Text21->setText(QStringLiteral("Ali Veli"));
    press(QStringLiteral("Text3"), Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Text21"));
    EXPECT_EQ(screen.Text21->palette().color(QPalette::Base), focusColour());
    QTest::keyClick(screen.Text21, Qt::Key_X);
    QCoreApplication::processEvents();
    QTest::keyClick(screen.Text21, Qt::Key_Y);
    EXPECT_EQ(screen.Text21->text(), QStringLiteral("xy"));
}

TEST_F(CardTest, APassingKeyGoesOnToTheBoxWhenTheScreenDoesNotTakeIt)
{
    screen.Text7->setText(QStringLiteral("Firma"));
    screen.Text21->setText(QStringLiteral("Ali"));
    press(QStringLiteral("Text7"), Qt::Key_Delete);
    EXPECT_EQ(screen.Text21->text(), QString()) << "outside the modes Delete clears the card";

    screen.card.run(CardCommand::New);
    screen.Text7->setText(QStringLiteral("Firma"));
    screen.Text7->setFocus();
    screen.Text7->setCursorPosition(0);
    QTest::keyClick(screen.Text7, Qt::Key_Delete);
    EXPECT_EQ(screen.Text7->text(), QStringLiteral("irma"));
}

TEST_F(CardTest, ModesMoveAsTheCommandsSay)
{
    struct Case
    {
        CardMode start;
        bool shown;
        CardCommand command;
        bool runs;
        CardMode after;
    };
    const Case cases[] = {
        {CardMode::Browse, false, CardCommand::New, true, CardMode::New},
        {CardMode::New, false, CardCommand::New, false, CardMode::New},
        {CardMode::Correction, true, CardCommand::New, false, CardMode::Correction},
        {CardMode::Browse, false, CardCommand::Correct, false, CardMode::Browse},
        {CardMode::Browse, true, CardCommand::Correct, true, CardMode::Correction},
        {CardMode::New, true, CardCommand::Correct, false, CardMode::New},
        {CardMode::Browse, true, CardCommand::Delete, true, CardMode::Browse},
        {CardMode::Browse, false, CardCommand::Delete, false, CardMode::Browse},
        {CardMode::Correction, true, CardCommand::Delete, false, CardMode::Correction},
        {CardMode::Browse, true, CardCommand::Save, false, CardMode::Browse},
        {CardMode::New, false, CardCommand::Save, true, CardMode::Browse},
        {CardMode::Correction, true, CardCommand::Save, true, CardMode::Browse},
        {CardMode::Browse, true, CardCommand::Cancel, false, CardMode::Browse},
        {CardMode::New, false, CardCommand::Cancel, true, CardMode::Browse},
        {CardMode::Correction, true, CardCommand::Search, true, CardMode::Correction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << int(c.start) << " shown " << c.shown << " command " << int(c.command));
        screen.card.endModes();
        screen.card.setShown(c.shown);
        if (c.start != CardMode::Browse)
            screen.card.run(c.start == CardMode::New ? CardCommand::New : CardCommand::Correct);
        ASSERT_EQ(screen.card.mode(), c.start);
        EXPECT_EQ(screen.card.button(c.command)->isEnabled(), c.runs) << "the button follows the mode";
        EXPECT_EQ(screen.card.run(c.command), c.runs);
        EXPECT_EQ(screen.card.mode(), c.after);

        const CardMode m = screen.card.mode();
        EXPECT_EQ(screen.modeLabel->isVisible(), m != CardMode::Browse);
        if (m != CardMode::Browse) {
            EXPECT_EQ(screen.modeLabel->text(),
                      m == CardMode::New ? QStringLiteral("YENİ KAYIT BÖLÜMÜ")
                                         : QStringLiteral("DÜZELTME BÖLÜMÜ"));
        }
        EXPECT_EQ(screen.Text6->isReadOnly(), m == CardMode::Correction)
            << "the code is locked in correction";
        EXPECT_EQ(screen.card.button(CardCommand::Cancel)->isVisible(), m != CardMode::Browse);
        screen.list->hide();
    }
}

TEST_F(CardTest, ARequirementRefusesSilently)
{
    bool supportLogin = false;
    screen.card.require(CardCommand::New, [&supportLogin] { return supportLogin; });
    press(QStringLiteral("Text7"), Qt::Key_F5);
    EXPECT_EQ(screen.card.mode(), CardMode::Browse);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    supportLogin = true;
    press(QStringLiteral("Text7"), Qt::Key_F5);
    EXPECT_EQ(screen.card.mode(), CardMode::New);
    EXPECT_EQ(focused(), QStringLiteral("Text6")) << "the screen's own new-card action ran";
}

TEST_F(CardTest, ClosingInAModeAsksAndNoKeepsTheScreen)
{
    screen.card.run(CardCommand::New);
    dialogs->answers = {Answer::No};
    press(QStringLiteral("Text7"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, QStringLiteral("Kaydetmeden Çıkmak İstiyor Musunuz?"));
    EXPECT_TRUE(screen.isVisible());

    screen.card.endModes();
    press(QStringLiteral("Text7"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->entries.size(), 1) << "outside the modes nothing is asked";
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(CardTest, TheModeLabelFlashesAMessageThenShowsTheModeAgain)
{
    screen.card.run(CardCommand::New);
    screen.card.flashModeLabel(QStringLiteral("BU KODLA KAYITLI MÜŞTERİ VAR"), 20);
    EXPECT_EQ(screen.modeLabel->text(), QStringLiteral("BU KODLA KAYITLI MÜŞTERİ VAR"));
    QTRY_COMPARE_WITH_TIMEOUT(screen.modeLabel->text(), QStringLiteral("YENİ KAYIT BÖLÜMÜ"), 2000);
}

namespace {

// Notes what the mode label shows while a message is up.
class LabelWatchingDialogs : public test::ScriptedDialogs
{
public:
    explicit LabelWatchingDialogs(QLabel *label)
        : label(label)
    {
    }
    void say(const QString &text, Icon icon, const QString &title) override
    {
        labelShown << (label->isVisible() ? label->text() : QString());
        ScriptedDialogs::say(text, icon, title);
    }
    QLabel *label;
    QStringList labelShown;
};

} // namespace

TEST_F(CardTest, TheSavedMessageComesAfterTheModesEnd)
{
    auto watching = std::make_unique<LabelWatchingDialogs>(screen.modeLabel);
    LabelWatchingDialogs *seen = watching.get();
    std::unique_ptr<Dialogs> previous = Dialogs::install(std::move(watching));
    screen.card.onSave([this] {
        screen.card.saySaved(QStringLiteral("KAYDEDİLDİ"), Icon::None, QString());
        return true;
    });
    for (const CardCommand mode : {CardCommand::New, CardCommand::Correct}) {
        screen.card.setShown(true);
        ASSERT_TRUE(screen.card.run(mode));
        ASSERT_TRUE(screen.modeLabel->isVisible());
        EXPECT_TRUE(screen.card.run(CardCommand::Save));
        EXPECT_EQ(screen.card.mode(), CardMode::Browse);
    }
    EXPECT_EQ(seen->labelShown, (QStringList {QString(), QString()})) << "no old mode beside the message";
    Dialogs::install(std::move(previous));
}

TEST_F(CardTest, TheListPicksACardAndGivesTheFocusBack)
{
    press(QStringLiteral("Text7"), Qt::Key_F4);
    ASSERT_TRUE(screen.list->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Text99"));
    QTest::keyClicks(screen.list->searchBox(), QStringLiteral("ist")); // Turkish capitals: İST
    EXPECT_EQ(screen.list->currentRow(), 1);
    QTest::keyClick(screen.list->searchBox(), Qt::Key_Return);
    EXPECT_FALSE(screen.list->isVisible());
    EXPECT_EQ(screen.Text7->text(), QStringLiteral("İstanbul Şube"));
    EXPECT_TRUE(screen.card.shown());
    EXPECT_EQ(focused(), QStringLiteral("Text6"));

    press(QStringLiteral("Text7"), Qt::Key_F4);
    QTest::keyClick(screen.list->searchBox(), Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("MSFlexGrid1"));
    QTest::keyClick(screen.grid, Qt::Key_Escape);
    EXPECT_FALSE(screen.list->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Text6"));
    EXPECT_TRUE(screen.isVisible()) << "Esc in the list puts the list away, not the screen";
}
