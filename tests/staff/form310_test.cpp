// The timesheet screen: its first build once shown, the cell editor's and the grid's typing rules,
// the staff screens it opens and its closing question.
#include "core/schema/catalog.h"
#include "rows.h"
#include "screen_driver.h"
#include "staff/Form16.h"
#include "staff/Form310.h"
#include "staff/screens.h"
#include "staff_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

void shot(QWidget *screen, const char *name)
{
    settleEvents();
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
}

// A key typed into the grid itself, the cell editor closed.
void gridKey(Grid *grid, Qt::Key key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(grid, &press);
}

void gridKeyRelease(Grid *grid, Qt::Key key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(grid, &release);
}

class Form310Test : public ::testing::Test
{
protected:
    Form310Test()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"puantaj"_s)));
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"rkasa"_s)));
        for (const auto &[code, name] : {std::pair {"0001", "AYŞE YILMAZ"}, std::pair {"0002", "MEHMET ÖZ"}})
            insertRow(db.shared(), u"personeltanit"_s,
                      {{u"kod"_s, QString::fromLatin1(code)},
                       {u"ad"_s, QString::fromUtf8(name)},
                       {u"uyruk"_s, u"Saha"_s},
                       {u"ref"_s, u"8"_s},
                       {u"maas"_s, money("30000")},
                       {u"maastak"_s, u"AYLIK"_s},
                       {u"haftasonu_fark"_s, money("100")}});
        insertRow(db.shared(), u"personel_izinler"_s,
                  {{u"kod"_s, u"0001"_s},
                   {u"tipi"_s, u"Yıllık İzin"_s},
                   {u"baslangic"_s, QDate(2025, 6, 2)},
                   {u"bitis"_s, QDate(2025, 6, 4)}});
        insertRow(db.firm(), u"arac_personel"_s,
                  {{u"kod"_s, u"0002"_s},
                   {u"tarih"_s, QDate(2025, 6, 3)},
                   {u"mesai"_s, money("2")},
                   {u"f1"_s, u"7"_s}});
        insertRow(db.firm(), u"rkasa"_s,
                  {{u"mkod"_s, u"BAYRAM"_s},
                   {u"mad"_s, u"-0002-"_s},
                   {u"islem"_s, u"-"_s},
                   {u"tarih"_s, QDate(2025, 6, 3)},
                   {u"tarih2"_s, QDate(2025, 6, 3)}});
        staff::registerScreens();
    }
    Form310 *open()
    {
        auto *screen = qobject_cast<Form310 *>(ScreenRegistry::instance().show(u"Form310"_s));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
};

TEST_F(Form310Test, BuildsTheMonthOnceShownAndRebuildsOnAViewChange)
{
    Form310 *screen = open();
    EXPECT_EQ(screen->windowTitle(), u"PUANTAJ DEFTERİ"_s);
    EXPECT_TRUE(screen->Option3->isChecked());
    EXPECT_FALSE(screen->Check1->isChecked());
    settleEvents();
    ASSERT_FALSE(screen->buildPending());
    Grid *grid = screen->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, NameColumn), u"AYŞE YILMAZ"_s);
    EXPECT_EQ(grid->text(1, FirstDayColumn + 1), u"T"_s);
    EXPECT_EQ(grid->text(2, FirstDayColumn + 2), u"10"_s);
    EXPECT_EQ(grid->text(2, OvertimeColumn), u"2"_s);
    EXPECT_EQ(grid->heading(SalaryColumn), u"Maaş"_s);
    EXPECT_GT(grid->colWidth(FirstDayColumn + 29), 0);
    EXPECT_EQ(grid->colWidth(FirstDayColumn + 30), 0) << "June has no 31st";
    EXPECT_EQ(grid->colWidth(CodeColumn), 0);
    EXPECT_FALSE(screen->Text1->text().isEmpty());

    screen->Check1->setChecked(true);
    screen->Option2->setChecked(true);
    EXPECT_TRUE(screen->buildPending());
    settleEvents();
    EXPECT_EQ(grid->text(2, FirstDayColumn + 2), u"2"_s);
    shot(screen, "form310.png");

    screen->DTPicker1->setDate(QDate(2024, 2, 10));
    settleEvents();
    EXPECT_GT(grid->colWidth(FirstDayColumn + 28), 0) << "the 29th of a leap February";
    EXPECT_EQ(grid->colWidth(FirstDayColumn + 29), 0);
}

TEST_F(Form310Test, TheCellEditorAndTheGridKeepTheirTypingRules)
{
    Form310 *screen = open();
    settleEvents();
    Grid *grid = screen->MSFlexGrid1;
    const int day10 = FirstDayColumn + 9;
    grid->setFocus();
    grid->setCol(day10);
    grid->setRow(1);
    settleEvents();
    ASSERT_TRUE(screen->Text6->isVisible());

    const struct
    {
        const char *typed, *cell;
    } cases[] = {{"24", ""}, {"23.5", "23.5"}, {"7,5", "7.5"}, {"T", "T"},
                 {"i", "i"}, {"t", ""},        {"0", ""},      {"abc", ""}};
    for (const auto &c : cases) {
        screen->Text6->clear();
        typeText(screen->Text6, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->text(1, day10), QString::fromLatin1(c.cell)) << c.typed;
        EXPECT_EQ(screen->month().rows[0].cells[9], QString::fromLatin1(c.cell)) << c.typed;
    }
    screen->Text6->clear();
    typeText(screen->Text6, u"8"_s);
    const QString pay = grid->text(1, PayColumn);
    pressKey(screen->Text6, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(grid->col(), day10 + 1);
    pressKey(screen->Text6, Qt::Key_Down);
    settleEvents();
    EXPECT_EQ(grid->row(), 2);

    // Typed into the grid itself: 2 then 5 is above 24 and gives the normal hours.
    screen->Text6->hide();
    gridKey(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->text(2, day10 + 1), QString());
    gridKey(grid, Qt::Key_2, u"2"_s);
    EXPECT_EQ(grid->text(2, day10 + 1), u"2"_s);
    gridKey(grid, Qt::Key_5, u"5"_s);
    EXPECT_EQ(grid->text(2, day10 + 1), u"8"_s);
    gridKey(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->text(2, day10 + 1), QString());
    gridKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->text(2, day10 + 1), u"8"_s) << "Enter on an empty cell";
    EXPECT_NE(grid->text(1, PayColumn), QString());
    EXPECT_FALSE(pay.isEmpty());
}

TEST_F(Form310Test, F1OpensTheStatementAndEscAsksBeforeClosing)
{
    Form310 *screen = open();
    settleEvents();
    Grid *grid = screen->MSFlexGrid1;
    grid->setCol(NameColumn);
    grid->setRow(2);
    gridKey(grid, Qt::Key_F1);
    settleEvents();
    auto *statement = qobject_cast<Form16 *>(ScreenRegistry::instance().find(u"Form16"_s));
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->Text2->text(), u"MEHMET ÖZ"_s);

    dialogs->answers = {Answer::No, Answer::Yes};
    gridKey(grid, Qt::Key_Escape);
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Puantaj Defterinden Çıkmak İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(ScreenRegistry::instance().find(u"Form310"_s));
    gridKey(grid, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form310"_s));
}

TEST_F(Form310Test, PageUpPostsTheTotalHoursViewAndSilTakesTheMonthBack)
{
    Form310 *screen = open();
    settleEvents();
    Grid *grid = screen->MSFlexGrid1;
    const auto count = [this](const char *table) {
        return db.shared().scalar(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)).value.toInt();
    };
    dialogs->answers = {Answer::Yes};
    gridKeyRelease(grid, Qt::Key_PageUp);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    EXPECT_EQ(count("puantaj"), 2);
    EXPECT_EQ(count("personelhareket"), 2);
    EXPECT_TRUE(screen->buildPending());
    settleEvents();
    EXPECT_FALSE(screen->buildPending());

    screen->Option1->setChecked(true);
    settleEvents();
    const qsizetype asked = dialogs->entries.size();
    gridKeyRelease(grid, Qt::Key_PageUp);
    EXPECT_EQ(dialogs->entries.size(), asked) << "only the total hours view posts";

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->b4->click();
    EXPECT_EQ(count("puantaj"), 0);
    EXPECT_EQ(count("personelhareket"), 0);
    EXPECT_TRUE(screen->Text1->text().isEmpty());
}

TEST_F(Form310Test, TheDutyPanelSavesAPeriodForTheMarkedStaffAndDeletesIt)
{
    Form310 *screen = open();
    settleEvents();
    screen->Command1->click();
    ASSERT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(screen->Combo1->currentText(), u"ŞEHİRDIŞI GÖREVİ"_s);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    EXPECT_EQ(screen->maskedbox1->date(), QDate(2025, 6, 15));
    ASSERT_EQ(screen->MSFlexGrid3->rows(), 3);
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 6), u"MEHMET ÖZ-"_s);

    screen->Command2->click();
    EXPECT_TRUE(dialogs->said(u"Personel Seçilmemiş!"_s));
    screen->MSFlexGrid3->setRow(2);
    pressKey(screen->MSFlexGrid3, Qt::Key_Return);
    EXPECT_EQ(screen->MSFlexGrid3->text(2, 0), u"*"_s);
    screen->Text3->setText(u"500"_s);
    screen->Text4->setText(u"x"_s);
    screen->Text5->setText(u"Ankara"_s);
    shot(screen, "form310_duty.png");
    screen->Command2->click();
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    EXPECT_TRUE(screen->Text3->text().isEmpty()) << "the panel opens anew";
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(
        db.shared().scalar(u"SELECT COUNT(*) FROM personelhareket WHERE islem = 'HARCIRAH'"_s).value.toInt(),
        1);

    screen->MSFlexGrid2->setRow(1);
    const QString kind = screen->MSFlexGrid2->text(1, 0);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->Command4->click();
    EXPECT_TRUE(dialogs->said(u"Kayıt Silindi."_s));
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM rkasa"_s).value.toInt(), 1);
    EXPECT_FALSE(kind.isEmpty());
    screen->Command3->click();
    EXPECT_FALSE(screen->Frame2->isVisible());
}

} // namespace
