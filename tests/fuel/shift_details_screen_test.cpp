// The shift details screen worked by keys: opened from the tree with or without an open shift,
// a new entry started and its first row offered, a pending shift chosen from the list, and
// leaving with and without the question.
#include "fuel/screens.h"
#include "fuel/shift/Form9.h"
#include "screen_driver.h"
#include "shell/command_run.h"
#include "shift_details_fixture.h"

#include "ui/grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 3, 5);

class ShiftDetailsScreenTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        services->now = [] { return QDateTime(day, QTime(8, 0)); };
        session().amountDecimals = 2;
        session().screenScale = 1.0;
        addDefinition(u"SABAH"_s, 1);
        addDefinition(u"AKŞAM"_s, 2);
        fuel::registerScreens();
    }
    // The screen as the tree's node opens it.
    fuel::Form9 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"usu"_s; });
        EXPECT_NE(command, shell::treeCommands().cend());
        auto *screen = qobject_cast<fuel::Form9 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        settleEvents();
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
};

TEST_F(ShiftDetailsScreenTest, TheOpenShiftIsShownAndANewEntryStartsByKeys)
{
    const qint64 number = openNow(u"SABAH"_s, day);
    addDetail(number, 1, u"VERESİYE SATIŞLAR"_s, {{u"sad"_s, u"MOTORİN"_s}, {u"ack"_s, u"34 AB 12"_s}});
    addDetail(number, 2, u"VERESİYEDEN GELEN ÖDEME"_s,
              {{u"ack"_s, u"TAHSİLAT"_s}, {u"nktislem"_s, u"NAKİT"_s}});
    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"VARDİYA DETAYLARI"_s);
    EXPECT_EQ(screen->Text34->text(), u"SABAH"_s);
    EXPECT_EQ(screen->Text3->text(), u"SORUMLU"_s);
    EXPECT_EQ(screen->Combo1->currentText(), u"HEPSİ"_s);
    Grid *grid = screen->MSFlexGrid1;
    EXPECT_EQ(grid->heading(3), u"İşlem"_s);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(2, 4), u"-TAHSİLAT"_s);
    EXPECT_EQ(screen->Text16->text(), u"30.00"_s);
    EXPECT_EQ(grid->colWidth(21), 0);
    EXPECT_FALSE(screen->Label36->isVisible());
    shoot(screen, u"form9-open-shift.png"_s);

    pressKey(screen->Text34, Qt::Key_F5);
    EXPECT_TRUE(screen->Label36->isVisible());
    EXPECT_EQ(screen->Label36->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(screen->Combo1->currentText(), u"VERESİYE SATIŞLAR"_s);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    EXPECT_EQ(grid->heading(18), u"Yk.No"_s);
    EXPECT_FALSE(grid->hasDataRows());
    pressKey(screen->Combo1, Qt::Key_Return);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 0), u"2"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    // The shift name does not take the focus during the entry.
    screen->Text34->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    shoot(screen, u"form9-new-entry.png"_s);

    // Leaving with the row asks, and No keeps the screen.
    dialogs->answers = {Answer::No};
    screen->b8->click();
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Kayıt Yapmadan Çıkacaksınız!!! Devam Etmek İstiyor Musunuz?"_s);
    QPointer<fuel::Form9> alive(screen);
    EXPECT_TRUE(alive);
    // Esc in the header leaves without asking.
    pressKey(screen->Combo1, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(dialogs->entries.size(), 1);
}

TEST_F(ShiftDetailsScreenTest, WithNoShiftOpenAPendingShiftIsChosenFromTheList)
{
    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Text34->text(), QString());
    EXPECT_EQ(screen->Combo1->currentText(), u"VERESİYE SATIŞLAR"_s);
    EXPECT_EQ(screen->MSFlexGrid1->heading(0), u"Fiş No"_s);
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(0), 700);
    EXPECT_FALSE(screen->MSFlexGrid1->hasDataRows());
    pressKey(screen->Text34, Qt::Key_F5);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Vardiyayı Sayaçlardan Açmalısınız."_s});

    typeText(screen->Text34, u"AKŞAM"_s);
    pressKey(screen->Text34, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"S2"_s);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    pressKey(screen->Combo1, Qt::Key_F5);
    EXPECT_TRUE(screen->Frame4->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    EXPECT_EQ(screen->MSFlexGrid2->text(2, 1), u"PERSONEL 2"_s);
    shoot(screen, u"form9-shift-list.png"_s);

    // Esc hides the list; F4 brings it back.
    pressKey(screen->MSFlexGrid2, Qt::Key_Escape);
    EXPECT_FALSE(screen->Frame4->isVisible());
    pressKey(screen->Text2, Qt::Key_F4);
    EXPECT_TRUE(screen->Frame4->isVisible());

    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    screen->MSFlexGrid2->setRow(2);
    pressKey(screen->MSFlexGrid2, Qt::Key_Return);
    EXPECT_EQ(
        dialogs->texts(),
        (QStringList {u"TARİH KONTROLÜ YAPTINIZ MI?"_s, u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s}));
    EXPECT_TRUE(screen->screenState().state.pendingShiftOpen);
    EXPECT_EQ(screen->Text34->text(), u"AKŞAM"_s);
    EXPECT_FALSE(screen->Frame4->isVisible());
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    pressKey(screen->Combo1, Qt::Key_Return);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 0), u"2"_s);
    shoot(screen, u"form9-pending-entry.png"_s);
}

TEST_F(ShiftDetailsScreenTest, AutomationCreditSalesTakenIntoAPendingShiftAreSavedWithItsOpening)
{
    for (const char *t : {"kno", "musteri"})
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
    ASSERT_TRUE(shared().insertRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}}).ok);
    addDetail(0, 3, u"VERESİYE SATIŞLAR"_s,
              {{u"pomp"_s, u"34 AB 1"_s}, {u"mkod"_s, u"C1"_s}, {u"mad"_s, u"MÜŞTERİ"_s}});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"V0305.D1A"_s);
    {
        QString sale(112, u' ');
        auto put = [&](int from, const QString &text) { sale.replace(from - 1, text.size(), text); };
        put(1, u"05.03.2025"_s);
        put(59, u"34 AB 1"_s);
        put(80, u"003575"_s);
        put(92, u"00100000"_s);
        put(107, u"000017"_s);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((u"H1\r\nH2\r\n"_s + sale).toLatin1());
    }
    services->chooseFile = [&](const QString &, const QString &, const QString &) { return path; };

    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    typeText(screen->Text34, u"AKŞAM"_s);
    pressKey(screen->Text34, Qt::Key_Return);
    pressKey(screen->Combo1, Qt::Key_F5);
    dialogs->answers = {Answer::Yes, Answer::Yes};
    screen->MSFlexGrid2->setRow(2);
    pressKey(screen->MSFlexGrid2, Qt::Key_Return);
    ASSERT_TRUE(screen->screenState().state.pendingShiftOpen);

    screen->OTO_TRANFER->click();
    EXPECT_TRUE(screen->Frame9->isVisible());
    screen->vrd_sec->click();
    EXPECT_EQ(screen->Text15->text(), path);
    dialogs->entries.clear();
    screen->otoverial->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"1 Adet Fiş Alındı."_s});
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 1), u"C1"_s);
    EXPECT_EQ(screen->Text16->text(), u"1,000.00"_s);
    shoot(screen, u"form9-automation.png"_s);

    dialogs->entries.clear();
    screen->MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    pressKey(screen->MSFlexGrid1, Qt::Key_PageUp);
    EXPECT_EQ(dialogs->texts(), QStringList());
    EXPECT_TRUE(fuel::readShiftState(firm()).open);
    EXPECT_EQ(fuel::readShiftState(firm()).name, u"AKŞAM"_s);
    EXPECT_EQ(text(firm(), u"SELECT mkod FROM satdetay WHERE fis = ?"_s, {u"000017"_s}), u"C1"_s);
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT vstutar FROM satana WHERE vardiye = ?"_s, {u"AKŞAM"_s}).value),
              Money::fromInt(1000));
}

} // namespace
} // namespace zepo::test
