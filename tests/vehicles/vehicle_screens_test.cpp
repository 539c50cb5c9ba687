// The vehicle card driven by keys: a new card with its proposed code, the Enter and arrow orders,
// the lists' answers, the request that opens a vehicle, the activation; and the vehicle's papers.
#include "accounts/screens.h"
#include "core/account_documents.h"
#include "core/routines.h"
#include "screen_driver.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "vehicles/Form500.h"
#include "vehicles/card/vehicle_card.h"
#include "vehicles/requests.h"
#include "vehicles/screens.h"
#include "vehicles_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class VehicleScreensTest : public ::testing::TestWithParam<bool>
{
protected:
    VehicleScreensTest()
        : db(GetParam())
    {
        db.signIn(session());
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
        vehicles::registerScreens();
        accounts::registerScreens();
        for (const char *list : {"Form501", "Form199", "Form185", "Form198", "Form33"})
            registerStandInList(QString::fromLatin1(list));
    }

    vehicles::Form500 *open()
    {
        auto *screen = qobject_cast<vehicles::Form500 *>(ScreenRegistry::instance().show(u"Form500"_s));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    VehicleDatabases db;
};

TEST_P(VehicleScreensTest, ANewCardIsTypedByKeysAndReloadedWithItsNumber)
{
    vehicles::Form500 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"ARAÇ TANIMLARI"_s);
    EXPECT_EQ(screen->text17->currentText(), u"0.20"_s);
    EXPECT_TRUE(screen->Check1->isChecked());

    pressKey(screen->Text2, Qt::Key_F5);
    EXPECT_EQ(screen->Label9->text(), u"YENİ KAYIT BÖLÜMÜ"_s);
    EXPECT_EQ(screen->Text2->text(), u"008"_s);
    // A code on file typed in new mode is taken away without a word.
    screen->Text2->setText(u"007"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_TRUE(screen->Text2->text().isEmpty());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"008"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    typeText(screen->Text3, u"34 YEN 08"_s);
    for (const char *next : {"Text4", "Text5", "Text6", "Combo1", "Text26"}) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(next));
    }
    // Down in the model year skips the type; Up in the first driver goes to the ratio.
    pressKey(screen->Text6, Qt::Key_Down);
    EXPECT_EQ(focusedName(), u"Text26"_s);
    pressKey(screen->Text13, Qt::Key_Up);
    EXPECT_EQ(focusedName(), u"text17"_s);
    screen->text17->setEditText(QString());
    pressKey(screen->Text22, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    screen->MaskEdBox2->setDate(QDate(2026, 2, 1));
    pressKey(screen->Text18, Qt::Key_Return);
    EXPECT_FALSE(screen->card().inMode());
    EXPECT_EQ(screen->vehicleNo(), 101);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    EXPECT_EQ(screen->MaskEdBox1->date(), QDate(2050, 1, 1));
    EXPECT_EQ(screen->MaskEdBox2->date(), QDate(2026, 2, 1));
    EXPECT_EQ(screen->text17->currentText(), u"0"_s);
    EXPECT_EQ(screen->Text4->text(), u"0"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // Browsing, Enter in the plate finds a card; Delete only clears the screen.
    screen->Text3->setText(u"34 ABC 07"_s);
    pressKey(screen->Text3, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"007"_s);
    EXPECT_EQ(screen->text17->currentText(), u"0.2"_s);
    EXPECT_EQ(screen->Text21->value(), Money::fromInt(300));
    const QStringList before = db.snapshot();
    pressKey(screen->Text5, Qt::Key_Delete);
    EXPECT_TRUE(screen->Text2->text().isEmpty());
    EXPECT_EQ(screen->vehicleNo(), 0);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(VehicleScreensTest, TheListsAnswerIntoTheirBoxesAndARequestOpensAVehicle)
{
    insertRow(db.shared(), u"personeltanit"_s, {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"ŞOFÖR ALİ"_s}});
    insertRow(db.firm(), u"masraflar"_s, {{u"masrafkodu"_s, u"G1"_s}, {u"grubu"_s, u"GİDER"_s}});
    insertRow(db.firm(), u"masraflar"_s, {{u"masrafkodu"_s, u"K1"_s}, {u"grubu"_s, u"GELİR"_s}});
    vehicles::Form500 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->Text2, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form501"_s));
    EXPECT_TRUE(standInList(u"Form501"_s)->pick(u"50"_s));
    settleEvents();
    EXPECT_EQ(screen->Text3->text(), u"34 ABC 07"_s);

    pressKey(screen->Text2, Qt::Key_F6);
    pressKey(screen->Text4, Qt::Key_F4);
    EXPECT_TRUE(standInList(u"Form199"_s)->pick(u"P1"_s));
    EXPECT_EQ(screen->Text4->text(), u"ŞOFÖR ALİ"_s);
    pressKey(screen->Text22, Qt::Key_F4);
    EXPECT_TRUE(standInList(u"Form198"_s)->pick(u"K1"_s));
    EXPECT_NE(screen->Text22->text(), u"K1"_s) << "an income card is no expense code";
    pressKey(screen->Text22, Qt::Key_F4);
    EXPECT_TRUE(standInList(u"Form198"_s)->pick(u"G1"_s));
    EXPECT_EQ(screen->Text22->text(), u"G1"_s);
    screen->CB->click();
    EXPECT_TRUE(standInList(u"Form185"_s)->pick(u"C9"_s));
    EXPECT_EQ(screen->Text15->text(), u"C9"_s);
    EXPECT_TRUE(screen->card().isCorrecting());
    screen->card().run(CardCommand::Cancel);

    pressKey(screen->Text2, Qt::Key_Delete);
    ScreenRegistry::instance().show(u"Form500"_s, VehicleRequest {101});
    EXPECT_EQ(screen->vehicleNo(), 0) << "no such vehicle";
    ScreenRegistry::instance().show(u"Form500"_s, VehicleRequest {50});
    EXPECT_EQ(screen->vehicleNo(), 50);
    EXPECT_EQ(screen->Text2->text(), u"007"_s);
}

TEST_P(VehicleScreensTest, TheActivationClearsACardShownWhileBrowsingOnly)
{
    vehicles::Form500 *screen = open();
    ASSERT_TRUE(screen);
    const struct
    {
        const char *what;
        std::function<void()> before;
        bool cleared;
    } cases[] = {
        {"browsing", [] {}, true},
        {"correcting", [screen] { screen->card().run(CardCommand::Correct); }, false},
        {"back from a list",
         [screen] {
             pressKey(screen->Text4, Qt::Key_F4);
             standInList(u"Form199"_s)->close();
         },
         false},
        {"opened by a request", [] { ScreenRegistry::instance().show(u"Form500"_s, VehicleRequest {50}); },
         false},
    };
    for (const auto &c : cases) {
        screen->card().endModes();
        screen->LoadVehicleCard(vehicles::VehicleKey::Number, 50);
        c.before();
        screen->activated();
        EXPECT_EQ(screen->Text2->text().isEmpty(), c.cleared) << c.what;
    }
}

TEST_P(VehicleScreensTest, TheVehiclesPapersAreKeptUnderItsCodeInItsFirm)
{
    // Another firm of the group has a vehicle "007" too.
    insertRow(db.shared(), u"personel_belgeler"_s,
              {{u"firma"_s, u"F02"_s},
               {u"kaynak"_s, u"ARAÇ"_s},
               {u"kod"_s, u"007"_s},
               {u"isim"_s, u"Araç Ruhsatı"_s}});
    session().rightCardEdit = 0; // the vehicle's papers ask for no right
    vehicles::Form500 *screen = open();
    ASSERT_TRUE(screen);
    screen->showDocuments();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"AccountDocuments"_s)) << "no code, no papers";
    screen->LoadVehicleCard(vehicles::VehicleKey::Number, 50);
    screen->Command24->click();
    QWidget *panel = ScreenRegistry::instance().find(u"AccountDocuments"_s);
    ASSERT_TRUE(panel);
    Grid *papers = boxOf<Grid>(panel, u"MSFlexGrid3"_s);
    EXPECT_FALSE(papers->hasDataRows()) << "the other firm's papers are not this vehicle's";

    auto *combo = boxOf<QComboBox>(panel, u"Combo3"_s);
    EXPECT_EQ(combo->count(), 10);
    combo->setEditText(u"Trafik Sigortası"_s);
    boxOf<QPushButton>(panel, u"Command27"_s)->click();
    combo->setEditText(u"Trafik Sigortası"_s);
    boxOf<QPushButton>(panel, u"Command27"_s)->click();
    EXPECT_EQ(dialogs->texts().last(), u"Yazılan Belge Listede Mevcut!"_s);
    dialogs->answers = {Answer::Yes};
    boxOf<QPushButton>(panel, u"Command29"_s)->click();
    ASSERT_EQ(papers->rows(), 11);
    EXPECT_EQ(papers->text(1, 1), u"Trafik Sigortası"_s);
    EXPECT_EQ(papers->text(2, 1), u"Araç Ruhsatı"_s);
    EXPECT_EQ(papers->text(10, 1), u"Yeşil Sigorta"_s);

    // The finder's answer lands in the current row's path.
    papers->setRow(2);
    boxOf<QPushButton>(panel, u"Command9"_s)->click();
    ASSERT_TRUE(standInList(u"Form33"_s));
    ASSERT_EQ(standInList(u"Form33"_s)->requests.size(), 1);
    EXPECT_EQ(standInList(u"Form33"_s)->requests.first().get<FileFinderPreset>()->fileFinderMode,
              u"ARAÇ_BELGE"_s);
    ScreenRegistry::instance().answer(standInList(u"Form33"_s),
                                      ChosenFile {u"ARAÇ_BELGE"_s, u"/arac/ruhsat.pdf"_s});
    EXPECT_EQ(papers->text(2, 6), u"/arac/ruhsat.pdf"_s);

    // A validity date on the document's date is refused and nothing is written.
    papers->setText(1, 2, u"10/05/2024"_s);
    papers->setText(1, 3, u"10/05/2024"_s);
    const QStringList before = db.snapshot();
    dialogs->answers = {Answer::Yes};
    boxOf<QToolButton>(panel, u"Command11"_s)->click();
    EXPECT_EQ(dialogs->texts().last(), u"Geçerlilik Tarihini Düzeltin!"_s);
    EXPECT_EQ(db.snapshot(), before);

    papers->setText(1, 3, u"11/05/2024"_s);
    papers->setText(2, 0, u"Var"_s); // no validity date: the mark stays as set
    papers->setText(3, 6, u"\"C:\\belgeler\\kasko.pdf\""_s);
    papers->setText(4, 6, u"scan.png"_s);
    dialogs->answers = {Answer::Yes};
    boxOf<QToolButton>(panel, u"Command11"_s)->click();
    EXPECT_EQ(dialogs->texts().last(), u"Kaydedildi."_s);
    const QList<AccountDocumentLine> read
        = LoadAccountDocuments(db.shared(), {u"ARAÇ"_s, u"007"_s, u"F01"_s});
    ASSERT_EQ(read.size(), 10);
    EXPECT_EQ(read[0].present, u"Var"_s);
    EXPECT_EQ(read[0].validUntil, u"11/05/2024"_s);
    EXPECT_EQ(read[1].present, u"Var"_s);
    EXPECT_EQ(read[1].validUntil, u"01/01/2050"_s);
    EXPECT_EQ(read[1].date, formatShortDate(QDate(2025, 6, 15)));
    EXPECT_EQ(read[2].present, u"-"_s);
    EXPECT_EQ(read[2].path, u"C:\\belgeler\\kasko.pdf"_s);
    EXPECT_EQ(read[3].path, u"scan.png"_s);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM personel_belgeler WHERE firma = 'F02'"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleScreensTest, ::testing::Values(false, true), vehicleHome);

} // namespace
} // namespace zepo::test
