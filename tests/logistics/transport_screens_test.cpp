// The transport operation screen and the trip entry screen driven by keys as their users work
// them: the day opened from the tree, lines typed, picked and read from a workbook, trips
// deleted, unlinked, refused and finalised, and the trips of one customer posted at once.
#include "accounts/requests.h"
#include "core/data_events.h"
#include "core/handoffs.h"
#include "core/services.h"
#include "logistics/Form508.h"
#include "logistics/Form523.h"
#include "logistics/screens.h"
#include "lookups/requests.h"
#include "screen_driver.h"
#include "shell/command_run.h"
#include "trip_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using logistics::Form508;
using logistics::Form523;
using namespace logistics;

const QDate day(2025, 3, 10);

class TransportScreensTest : public TripTablesTest
{
protected:
    void SetUp() override
    {
        TripTablesTest::SetUp();
        logistics::registerScreens();
        for (const char *list : {"Form185", "Form522", "Form501", "Form199", "Form1", "Form502"})
            registerStandInList(QString::fromLatin1(list));
    }
    Form523 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"nonakufa28"; });
        EXPECT_NE(command, shell::treeCommands().cend());
        auto *screen = qobject_cast<Form523 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    // Types into the cell editor of the current cell and presses Enter.
    static void enter(Form523 *s, const QString &text)
    {
        ASSERT_TRUE(s->Text1->isVisible()) << "the editor is open";
        s->Text1->selectAll();
        typeText(s->Text1, text);
        pressKey(s->Text1, Qt::Key_Return);
        settleEvents();
    }
    static void at(Form523 *s, int row, int col)
    {
        s->MSFlexGrid1->setRow(row);
        s->MSFlexGrid1->setCol(col);
        s->MSFlexGrid1->setFocus();
        settleEvents();
    }
    QStringList logRows()
    {
        return texts(firm(),
                     u"SELECT islem_ack, islem_tipi, islem_id FROM user_log ORDER BY tarih, islem_id"_s);
    }

    ProcessStateScope state;
    DialogsScope dialogs;
};

TEST_F(TransportScreensTest, TheDayOpensWithOneWarningPerOverbookedWorkOrderAndCanHideFinalisedTrips)
{
    workOrder(17, tripCustomer, u"MERSİN LİMAN"_s, "900", 1);
    trip(101, day, 17);
    trip(102, day, 17);
    trip(103, day, 15, tripCustomer);
    trip(90, day.addDays(-1), 15);
    Form523 *s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"Nakliye Operasyon Ekranı"_s);
    EXPECT_EQ(dialogs->texts(), QStringList {u"17 Nolu İş Emrine Fazla Sefer Kaydedilmiş !!!"_s});
    EXPECT_EQ(s->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(s->MSFlexGrid1->text(3, FinaliseColumn), u"OK"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, CustomerNameColumn), u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(s->MSFlexGrid2->rows(), 2);
    EXPECT_FALSE(s->Label2->isVisible());
    EXPECT_FALSE(s->Frame1->isVisible());
    shoot(s, u"form523-day.png"_s);

    s->Check1->setChecked(true);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s->MSFlexGrid1->text(2, StoredTripColumn), u"102"_s);

    // A double click on an earlier trip shows its day.
    emit s->MSFlexGrid2->doubleClicked(s->MSFlexGrid2->gridModel()->index(0, 0));
    EXPECT_EQ(s->DTPicker1->date(), day.addDays(-1));
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
}

TEST_F(TransportScreensTest, ALineIsTypedFromItsWorkOrderAndMesaiAddsALineOnlyOnTheLast)
{
    Form523 *s = open();
    ASSERT_TRUE(s);
    pressKey(s->MSFlexGrid1, Qt::Key_F5);
    settleEvents();
    EXPECT_EQ(s->Label2->text(), u"YENİ KAYIT"_s);
    EXPECT_FALSE(s->DTPicker1->isEnabled());
    EXPECT_EQ(s->MSFlexGrid1->col(), WorkOrderColumn);

    // Without a work order the price is not checked.
    at(s, 1, PriceColumn);
    enter(s, u"1200"_s);
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(s->MSFlexGrid1->col(), EquipmentColumn);

    at(s, 1, WorkOrderColumn);
    enter(s, u"15"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, CustomerNameColumn), u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, PriceColumn), u"1000"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, AdvanceColumn), u"250"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, FactoryColumn), u"OSB"_s);
    EXPECT_EQ(s->MSFlexGrid1->col(), ContainerColumn);
    shoot(s, u"form523-new.png"_s);

    at(s, 1, PriceColumn);
    enter(s, u"1200"_s);
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Girilen Fiyat İş Emri Fiyatı ile Aynı Değildir!\nİş Emri Fiyatı:1000"_s});
    EXPECT_EQ(s->MSFlexGrid1->text(1, PriceColumn), u"1200"_s);

    at(s, 1, PlateColumn);
    enter(s, tripPlate);
    EXPECT_EQ(s->MSFlexGrid1->text(1, VehicleNoColumn), u"7"_s);
    EXPECT_EQ(s->MSFlexGrid1->col(), DriverColumn);

    const int mesai = FirstChargeColumn + 12;
    at(s, 1, mesai);
    enter(s, u"5"_s);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s->MSFlexGrid1->row(), 2);
    EXPECT_EQ(s->MSFlexGrid1->col(), WorkOrderColumn);
    at(s, 1, mesai);
    enter(s, u"6"_s);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3) << "a middle line only moves on";
    EXPECT_EQ(s->MSFlexGrid1->row(), 2);

    // F7 on a line never saved: three questions, no trip deleted, trip 0 logged.
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    at(s, 2, FinaliseColumn);
    pressKey(s->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(logRows().size(), 1);
    EXPECT_TRUE(logRows().first().endsWith(u"|SİL|0"_s));
    s->card().run(CardCommand::Cancel);
}

TEST_F(TransportScreensTest, PartOfADriversNameTakesTheOnlyOneListsSeveralAndSaysWhenNoneHasIt)
{
    for (const auto &[code, name] :
         {std::pair {u"P02"_s, u"VELİ KAYA"_s}, std::pair {u"P03"_s, u"ALİ DEMİR"_s}})
        insertRow(shared(), u"personeltanit"_s, {{u"kod"_s, code}, {u"ad"_s, name}});
    Form523 *s = open();
    ASSERT_TRUE(s);
    pressKey(s->MSFlexGrid1, Qt::Key_F5);
    settleEvents();

    at(s, 1, DriverColumn);
    enter(s, u"ALİ"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, DriverColumn), u"ALİ DEMİR"_s);
    EXPECT_EQ(s->MSFlexGrid1->col(), PriceColumn);
    EXPECT_TRUE(dialogs->texts().isEmpty());

    at(s, 1, DriverColumn);
    enter(s, u"ZEKİ"_s);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Personel Bulunamadı!"_s});
    EXPECT_EQ(s->MSFlexGrid1->col(), DriverColumn);
    dialogs->entries.clear();

    at(s, 1, DriverColumn);
    enter(s, u"VELİ"_s);
    StandInList *list = standInList(u"Form199"_s);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->requests.value(0), ScreenArgs(StaffListSearch {u"VELİ"_s}));
    EXPECT_EQ(s->MSFlexGrid1->col(), DriverColumn);
    EXPECT_TRUE(list->pick(u"P02"_s));
    settleEvents();
    EXPECT_EQ(s->MSFlexGrid1->text(1, DriverColumn), u"VELİ KAYA"_s);
    EXPECT_EQ(s->MSFlexGrid1->col(), PriceColumn);
    EXPECT_TRUE(dialogs->texts().isEmpty());
    s->card().run(CardCommand::Cancel);
}

TEST_F(TransportScreensTest, AFinalisedTripRefusesEditAndDeleteAndOpensItsCustomersStatement)
{
    trip(103, day, 15, tripCustomer);
    Form523 *s = open();
    ASSERT_TRUE(s);
    at(s, 1, CustomerNameColumn);
    s->card().run(CardCommand::Correct);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Sonuçlanmış Operasyonda Düzeltme Yapılmaz!"_s});
    EXPECT_FALSE(s->card().inMode());
    dialogs->entries.clear();
    pressKey(s->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Kesinleşmiş Operasyon Buradan Silinmez! Cari işlemlerden Siliniz"_s});
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 1);

    at(s, 1, CustomerNameColumn);
    pressKey(s->MSFlexGrid1, Qt::Key_F1);
    StandInList *statement = standInList(u"Form1"_s);
    ASSERT_TRUE(statement);
    ASSERT_EQ(statement->requests.size(), 1);
    EXPECT_EQ(statement->requests.first(), ScreenArgs(AccountStatementPreset {tripCustomer}));
    EXPECT_EQ(handoffs().pickedAccountCode, tripCustomer);

    // F8 on a trip never invoiced still runs and logs.
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes};
    at(s, 1, PlateColumn);
    pressKey(s->MSFlexGrid1, Qt::Key_F8);
    EXPECT_EQ(dialogs->texts().last(), u"Seçilen Satırın Fatura Bağlantısı Silinmiştir."_s);
    EXPECT_EQ(logRows().size(), 1);

    // F1 on the container checks its number without blanks and dashes.
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET kont_no1 = ?"_s, {u"CSQU 305438-3"_s}).ok);
    s->LoadTransportDay();
    dialogs->entries.clear();
    at(s, 1, ContainerColumn);
    pressKey(s->MSFlexGrid1, Qt::Key_F1);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Konteyner No Geçerlidir."_s});
}

TEST_F(TransportScreensTest, AnOpenTripIsFinalisedAndPostedUnderANewNumber)
{
    trip(90, day, 15);
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET sofor = ?, ano = 7"_s, {u"VELİ YILMAZ"_s}).ok);
    Form523 *s = open();
    ASSERT_TRUE(s);
    at(s, 1, WorkOrderColumn);
    dialogs->answers = {Answer::Yes};
    pressKey(s->MSFlexGrid1, Qt::Key_F10);
    settleEvents();
    EXPECT_EQ(dialogs->texts().last(), u"Kaydedildi."_s);
    EXPECT_FALSE(s->card().inMode());
    EXPECT_EQ(texts(firm(), u"SELECT kno, c_kod FROM arac_nakliye"_s), QStringList {u"101|120.01.001"_s});
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM evraklar WHERE kayitno = 101"_s), 1);
    EXPECT_EQ(s->MSFlexGrid1->text(1, FinaliseColumn), u"OK"_s);
}

TEST_F(TransportScreensTest, ChargesTypedWithADecimalCommaAreSavedAsTypedAndAWordStopsAtItsCell)
{
    Form523 *s = open();
    ASSERT_TRUE(s);
    pressKey(s->MSFlexGrid1, Qt::Key_F5);
    settleEvents();
    for (const QString &typed : {u"15"_s, u"MSCU1234565"_s, tripPlate, u"VELİ YILMAZ"_s, u"1000"_s})
        enter(s, typed);
    const int kalmar = FirstChargeColumn + 1, forklift = kalmar + 1, aktarma = kalmar + 2;
    at(s, 1, kalmar);
    for (const QString &typed : {u"12,5"_s, u"abc"_s, u"1,5"_s})
        enter(s, typed);
    dialogs->entries.clear();
    s->card().button(CardCommand::Save)->click();
    settleEvents();
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts().first().startsWith(
        u"Satır 1, Forklift sütunu: \"abc\" bir sayı olarak okunamıyor."_s));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 0);
    EXPECT_TRUE(s->card().isNew());
    EXPECT_EQ(s->MSFlexGrid1->col(), forklift);
    EXPECT_TRUE(s->Text1->hasFocus());
    EXPECT_EQ(s->Text1->text(), u"abc"_s);
    shoot(s, u"form523-unreadable.png"_s);

    enter(s, u"0"_s);
    // Back on a charge, the editor shows what was typed, read as an amount.
    at(s, 1, kalmar);
    EXPECT_EQ(s->Text1->text(), u"12.5"_s);
    dialogs->entries.clear();
    s->card().button(CardCommand::Save)->click();
    settleEvents();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Kaydedildi."_s});
    EXPECT_EQ(texts(firm(), u"SELECT kalmar, forklift, aktarma FROM arac_nakliye"_s),
              QStringList {u"12.5|0|1.5"_s});
    EXPECT_EQ(s->MSFlexGrid1->text(1, aktarma), u"1.5"_s);
}

TEST_F(TransportScreensTest, TheWorkbookPanelTakesTheChosenFileAndOpensOnlyForNewLines)
{
    Form523 *s = open();
    ASSERT_TRUE(s);
    s->excel_buton->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Önce Yeni Kayıt Butonu ile Yeni Kayda Başlayın !!"_s});
    EXPECT_FALSE(s->Frame1->isVisible());

    s->card().run(CardCommand::New);
    s->excel_buton->click();
    EXPECT_TRUE(s->Frame1->isVisible());
    services().chooseFile = [](const QString &title, const QString &, const QString &filter) {
        EXPECT_EQ(title, u"Excel Dosyası Seç..."_s);
        EXPECT_TRUE(filter.contains(u"*.xlsx"_s));
        return u"/tmp/seferler.xlsx"_s;
    };
    s->Command5->click();
    EXPECT_EQ(s->Text6->text(), u"/tmp/seferler.xlsx"_s);
    shoot(s, u"form523-workbook.png"_s);
    s->Command3->click();
    EXPECT_FALSE(s->Frame1->isVisible());
    s->card().run(CardCommand::Cancel);
}

class TripEntryScreenTest : public TransportScreensTest
{
protected:
    Form508 *open508()
    {
        // As the statement's trip button shows it.
        QWidget *w = ScreenRegistry::instance().show(
            u"Form508"_s, EntryRequest {tripCustomer, u"ALFA LOJİSTİK"_s, u"0.00"_s, {}, u"TL"_s});
        auto *s = qobject_cast<Form508 *>(w);
        EXPECT_TRUE(s);
        if (s)
            activateScreen(s);
        return s;
    }
};

TEST_F(TripEntryScreenTest, ALineTypedAndSavedIsPostedAndTheScreenCloses)
{
    Form508 *s = open508();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"Sefer Kayıt Ekranı"_s);
    EXPECT_EQ(s->Label27->text(), u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(s->Combo5->currentText(), u"40 DC"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, EntryTypeColumn), u"40 DC"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, EntryDirectionColumn), u"İHRACAT"_s);
    EXPECT_FALSE(s->Text13->isVisible());

    s->Combo5->setCurrentText(u"CARGO"_s);
    EXPECT_TRUE(s->Text13->isVisible());
    typeText(s->Text15, u"MSCU1234565"_s);
    s->Combo6->setCurrentText(u"MERSİN LİMAN"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, EntryStockCodeColumn), u"NAK01"_s);
    typeText(s->Text14, u"150"_s);
    typeText(s->Text13, u"2"_s);
    EXPECT_EQ(s->Label14->text(), u"TOPLAM TUTAR...:300.00"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, EntryTotalColumn), u"300"_s);
    typeText(s->Text18, tripPlate);
    pressKey(s->Text18, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text41"_s);
    EXPECT_FALSE(s->Check1->isChecked());
    EXPECT_EQ(s->MSFlexGrid1->text(1, EntryVehicleNoColumn), u"7"_s);
    shoot(s, u"form508-line.png"_s);

    QStringList booked;
    QObject::connect(&dataEvents(), &DataEvents::postingBooked, s,
                     [&](const BookedPosting &p) { booked << p.accounts; });
    dialogs->answers = {Answer::Yes};
    pressKey(s->Text41, Qt::Key_F2);
    settleEvents();
    EXPECT_TRUE(booked.contains(tripCustomer)) << "the statement lists the account again";
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form508"_s));
    EXPECT_EQ(texts(shared(), u"SELECT borc, fiyati, miktar, ad FROM evraklar"_s),
              QStringList {u"300|150|2|AHMET ALFA"_s});
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty());
}

TEST_F(TripEntryScreenTest, TheNumberOfLinesRebuildsTheGridOnlyWithinItsBounds)
{
    Form508 *s = open508();
    ASSERT_TRUE(s);
    for (const QString &typed : {u"0"_s, u"1001"_s}) {
        s->Text19->setText(typed);
        pressKey(s->Text19, Qt::Key_Return);
        EXPECT_TRUE(dialogs->entries.isEmpty()) << typed.toStdString();
        EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    }
    s->Text19->setText(u"1"_s);
    pressKey(s->Text19, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    s->Text19->setText(u"3"_s);
    dialogs->answers = {Answer::Yes};
    pressKey(s->Text19, Qt::Key_Return);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);

    // A plate with no card is a hired vehicle; clearing "Kiralık" drops the supplier only.
    typeText(s->Text18, u"34 XY 99"_s);
    pressKey(s->Text18, Qt::Key_Return);
    EXPECT_TRUE(s->Check1->isChecked());
    EXPECT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Text20"_s);
    typeText(s->Text20, tripSupplier);
    typeText(s->Text21, u"700"_s);
    shoot(s, u"form508-hired.png"_s);
    s->Check1->setChecked(false);
    EXPECT_TRUE(s->MSFlexGrid1->text(1, EntrySupplierColumn).isEmpty());
    EXPECT_EQ(s->MSFlexGrid1->text(1, EntryHireColumn), u"700"_s);

    // Line 2 never shown has no type: the save names it and shows it.
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes};
    typeText(s->Text15, u"A1"_s);
    s->Combo6->setCurrentText(u"MERSİN LİMAN"_s);
    s->SaveTripEntries();
    EXPECT_EQ(dialogs->texts().last(), u"Konteyner Tipini Girin"_s);
    EXPECT_EQ(s->MSFlexGrid1->row(), 2);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 0);
}

} // namespace
} // namespace zepo::test
