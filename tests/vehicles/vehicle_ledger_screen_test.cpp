// The vehicle ledger screen driven by keys: a code typed or picked, the filter, the totals, the
// scroll of a long list, the kept widths, the request and the mailbox that open a vehicle, and
// the refresh after a change committed elsewhere.
#include "core/data_events.h"
#include "core/db/params.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "screen_driver.h"
#include "ui/grid.h"
#include "vehicles/Form502.h"
#include "vehicles/requests.h"
#include "vehicles/screens.h"
#include "vehicles_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class VehicleLedgerScreenTest : public ::testing::TestWithParam<bool>
{
protected:
    VehicleLedgerScreenTest()
        : db(GetParam())
    {
        db.signIn(session());
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
        vehicles::registerScreens();
        registerStandInList(u"Form501"_s);
    }

    vehicles::Form502 *open()
    {
        auto *screen = qobject_cast<vehicles::Form502 *>(ScreenRegistry::instance().show(u"Form502"_s));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    void add(const char *operation, const char *amount, int day = 1) const
    {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, money("50")},
                   {u"islem"_s, QString::fromUtf8(operation)},
                   {u"tutar"_s, money(amount)},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, day), QTime())}});
    }
    static void choose(vehicles::Form502 *screen, const QString &filter)
    {
        screen->Combo5->setCurrentText(filter);
        emit screen->Combo5->activated(screen->Combo5->currentIndex());
    }
    static void type(vehicles::Form502 *screen, const QString &code)
    {
        screen->Text1->setText(code);
        pressKey(screen->Text1, Qt::Key_Return);
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    VehicleDatabases db;
};

TEST_P(VehicleLedgerScreenTest, ATypedCodeListsTheVehicleUnderTheChosenFilter)
{
    add("GELİR", "1200");
    add("NAKLİYE", "300.5", 2);
    add("YAKIT", "1000", 3);
    vehicles::Form502 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"ARAÇ HAREKETLERİ"_s);
    EXPECT_EQ(screen->Combo5->currentText(), u"Tüm İşlemler"_s);
    EXPECT_EQ(screen->Combo5->count(), 10);

    // A filter chosen while no code is typed lists nothing.
    choose(screen, u"Gelirler"_s);
    EXPECT_FALSE(screen->vehicleLoaded());
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);

    type(screen, u"007"_s);
    EXPECT_TRUE(screen->vehicleLoaded());
    EXPECT_EQ(screen->Text2->text(), u"34 ABC 07"_s);
    EXPECT_EQ(screen->Text3->text(), u"VELİ"_s);
    EXPECT_EQ(screen->kno->text(), u"50"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->Text4->text(), u"1,500.50"_s);
    EXPECT_EQ(screen->Text5->text(), u"0.00"_s);
    EXPECT_EQ(screen->Text6->text(), u"1,500.50"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 8), u"1,200.00"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 8), u"1,500.50"_s);
    EXPECT_EQ(screen->MSFlexGrid1->row(), 2);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    choose(screen, u"Tüm İşlemler"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(screen->Text6->text(), u"500.50"_s);
    EXPECT_EQ(screen->Text10->text(), u"1500.5"_s);
    EXPECT_EQ(screen->Text17->text(), u"1000"_s);
    EXPECT_EQ(screen->Text18->text(), u"500.5"_s);

    // A code no card has clears the header, the code itself and the grid, without a word.
    type(screen, u"999"_s);
    EXPECT_FALSE(screen->vehicleLoaded());
    for (QLineEdit *box :
         {screen->Text1, screen->Text2, screen->Text3, screen->Text4, screen->Text5, screen->Text6})
        EXPECT_TRUE(box->text().isEmpty()) << qPrintable(box->objectName());
    EXPECT_EQ(screen->kno->text(), u"0"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(screen->Combo5->currentText(), u"Tüm İşlemler"_s);

    // A vehicle without movements shows its header and no totals.
    ASSERT_TRUE(db.firm().exec(u"DELETE FROM arachareket"_s).ok);
    type(screen, u"007"_s);
    EXPECT_TRUE(screen->vehicleLoaded());
    EXPECT_EQ(screen->Text2->text(), u"34 ABC 07"_s);
    EXPECT_TRUE(screen->Text4->text().isEmpty());
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
}

TEST_P(VehicleLedgerScreenTest, ALongListShowsItsLastRowAsFarUpAsItGoes)
{
    vehicles::Form502 *screen = open();
    ASSERT_TRUE(screen);
    screen->resize(900, 500);
    int movements = 0;
    for (const int rows : {64, 66}) {
        SCOPED_TRACE(rows);
        for (; movements < rows - 1; ++movements)
            add("HGS", "1", 1 + movements % 28);
        type(screen, u"007"_s);
        Grid *grid = screen->MSFlexGrid1;
        ASSERT_EQ(grid->rows(), rows);
        EXPECT_EQ(grid->row(), rows - 1);
        if (rows > 65)
            EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
        else
            EXPECT_EQ(grid->topRow(), 1);
    }
}

TEST_P(VehicleLedgerScreenTest, F11KeepsTheWidthsAndUnreadableOnesFallBack)
{
    const QString file = columnWidthsIni();
    const struct
    {
        const char *stored;
        int width;
    } cases[] = {{"0", 4500}, {"abc", 4500}, {"6000", 6000}};
    for (const auto &c : cases) {
        WriteIniValue(u"Arac_Hareket"_s, u"Aciklama"_s, QString::fromLatin1(c.stored), file);
        vehicles::Form502 *screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->MSFlexGrid1->colWidth(3), c.width) << c.stored;
        delete screen;
    }

    vehicles::Form502 *screen = open();
    ASSERT_TRUE(screen);
    screen->MSFlexGrid1->setColWidth(3, 3000);
    pressKey(screen->MSFlexGrid1, Qt::Key_F11);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Sütun Genişlikleri Kaydedildi."_s);
    EXPECT_EQ(ReadIniValue(u"Arac_Hareket"_s, u"Aciklama"_s, file), u"3000"_s);
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().count('='), 12) << "columns 0 to 8 and 17 to 19";
    delete screen;
    screen = open();
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(3), 3000);
    for (int hidden = 9; hidden <= 16; ++hidden)
        EXPECT_EQ(screen->MSFlexGrid1->colWidth(hidden), 0) << hidden;
}

TEST_P(VehicleLedgerScreenTest, AVehicleComesFromTheListTheRequestAndTheMailbox)
{
    add("GELİR", "10");
    db.card(u"008"_s, u"34 ABC 08"_s, 51);
    vehicles::Form502 *screen = open();
    ASSERT_TRUE(screen);

    pressKey(screen->Text1, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form501"_s));
    EXPECT_TRUE(standInList(u"Form501"_s)->pick(u"51"_s));
    settleEvents();
    EXPECT_EQ(screen->Text1->text(), u"008"_s);

    ScreenRegistry::instance().show(u"Form502"_s, VehicleRequest {50});
    EXPECT_EQ(screen->Text1->text(), u"007"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    // The reload summed the card again.
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT giren FROM arac WHERE kod = '007'"_s)), Money::fromInt(10));

    handoffs().pickedVehicleNo = u"51"_s;
    screen->activated();
    EXPECT_EQ(screen->Text1->text(), u"008"_s);
    EXPECT_TRUE(handoffs().pickedVehicleNo.isEmpty());
}

TEST_P(VehicleLedgerScreenTest, AChangeCommittedElsewhereIsListedAtOnce)
{
    add("GELİR", "10");
    vehicles::Form502 *screen = open();
    ASSERT_TRUE(screen);
    type(screen, u"007"_s);
    add("MASRAF", "4", 2);
    dataEvents().tellCardChanged(u"arachareket"_s, u"50"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->Text6->text(), u"6.00"_s);
    add("MASRAF", "1", 3);
    dataEvents().tellPostingBooked({});
    EXPECT_EQ(screen->Text6->text(), u"5.00"_s);
}

TEST_P(VehicleLedgerScreenTest, F7DeletesTheCurrentMovementAfterThreeQuestions)
{
    add("HGS", "40");
    add("MASRAF", "15", 2);
    vehicles::Form502 *screen = open();
    ASSERT_TRUE(screen);
    type(screen, u"007"_s);
    ASSERT_EQ(screen->MSFlexGrid1->row(), 2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), u"HGS"_s);
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT cikan FROM arac WHERE kod = '007'"_s)), Money::fromInt(40));
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleLedgerScreenTest, ::testing::Bool(), vehicleHome);

} // namespace
} // namespace zepo::test
