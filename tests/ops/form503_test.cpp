// The day sheet driven by keys: the day shown, the cell editors and their Enter rules, the crew
// drop-down, F1 to the statement, and the crew hours.
#include "ops/Form503.h"
#include "ops/screens.h"
#include "ops_fixture.h"
#include "screen_driver.h"

#include "accounts/requests.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "shell/command_run.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using ops::Form503;

// The statement screen, keeping the presets it was shown with.
class StandInStatement : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override { presets << arguments; }
    QList<ScreenArgs> presets;
};

class Form503Test : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        ops::registerScreens();
        registerStandInList(u"Form185"_s);
        registerStandInList(u"Form501"_s);
        ScreenRegistry::instance().registerScreen(u"Form1"_s, [](Session &) {
            auto *s = new StandInStatement;
            return s;
        });
        account(u"120.01"_s, u"ALFA İNŞAAT"_s);
        staff(u"P1"_s, u"ALİ"_s);
        staff(u"P2"_s, u"BEKİR"_s);
        vehicle(4, u"34 AB 12"_s, u"BEKİR"_s);
    }
    void TearDown() override
    {
        if (m_screen)
            m_screen->card().endModes();
        ScreenRegistry::instance().unloadAll();
        settleEvents();
        OpsTest::TearDown();
    }
    Form503 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"nakusu"_s; });
        EXPECT_NE(command, shell::treeCommands().cend());
        m_screen = qobject_cast<Form503 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(m_screen);
        activateScreen(m_screen);
        settleEvents();
        return m_screen;
    }
    void shoot(const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            m_screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    // Types into the cell's editor and presses Enter.
    void enter(const QString &text)
    {
        QWidget *box = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit *>(box)) << focusedName().toStdString();
        static_cast<QLineEdit *>(box)->selectAll();
        typeText(box, text);
        pressKey(box, Qt::Key_Return);
        settleEvents();
    }
    Grid *grid() { return m_screen->MSFlexGrid1; }

    DialogsScope dialogs;
    QPointer<Form503> m_screen;
};

TEST_F(Form503Test, AnEmptyDayShowsTheHeadingAndAZeroTotal)
{
    open();
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(m_screen->Label5->text(), u"Toplam : 0.00"_s);
    EXPECT_EQ(grid()->heading(0), u"Fiş No"_s);
    EXPECT_EQ(grid()->colWidth(Form503::HireAccountCol), 1200);
    EXPECT_EQ(grid()->colWidth(9), 0);
    EXPECT_EQ(grid()->colWidth(Form503::IdCol), 0);
}

TEST_F(Form503Test, AMissingOrZeroWidthFallsBack)
{
    WriteIniValue(u"Arac_operasyon"_s, u"Plaka"_s, u"0"_s, columnWidthsIni());
    WriteIniValue(u"Arac_operasyon"_s, u"Unvan"_s, u"3000"_s, columnWidthsIni());
    open();
    EXPECT_EQ(grid()->colWidth(Form503::PlateCol), 1100);
    EXPECT_EQ(grid()->colWidth(Form503::TitleCol), 3000);
    EXPECT_EQ(grid()->colWidth(Form503::VoucherCol), 700);
}

TEST_F(Form503Test, NewOperationsByKeysWithVoucherPlateTimesAccountAndCrew)
{
    staff(u"P3"_s, u"ismail"_s);
    operation(u"7"_s, "1", {}, u"18:00"_s, day().addDays(-2));
    open();
    pressKey(grid(), Qt::Key_F5);
    settleEvents();
    EXPECT_EQ(m_screen->Label2->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);

    // Enter on an empty cell stays; a voucher used on another day is refused where it is.
    pressKey(m_screen->Text1, Qt::Key_Return);
    EXPECT_EQ(grid()->col(), Form503::VoucherCol);
    enter(u"7"_s);
    EXPECT_TRUE(dialogs->said(u"Fiş Öneden Kaydedilmiş Tarih 08/03/2025"_s));
    EXPECT_EQ(grid()->col(), Form503::VoucherCol);
    enter(u"12"_s);
    EXPECT_EQ(grid()->col(), Form503::PlateCol);

    // An unknown plate stays; a known one takes the card's number.
    enter(u"06 X 1"_s);
    EXPECT_EQ(grid()->col(), Form503::PlateCol);
    enter(u"34 AB 12"_s);
    EXPECT_EQ(grid()->text(1, Form503::VehicleNoCol), u"4"_s);
    EXPECT_EQ(grid()->col(), Form503::StartCol);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    EXPECT_EQ(grid()->text(1, Form503::StartCol), u"09:00"_s);
    pressKey(m_screen->MaskEdBox1, Qt::Key_Return);
    EXPECT_EQ(grid()->text(1, Form503::EndCol), u"18:00"_s);
    pressKey(m_screen->MaskEdBox1, Qt::Key_Return);

    // An unknown account asks (No by default) and stays; a known one fills its title.
    dialogs->answers = {Answer::No};
    enter(u"999"_s);
    EXPECT_EQ(dialogs->entries.last().text, u"Yeni Cari Hesap Tanıtmak İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(grid()->col(), Form503::AccountCol);
    enter(u"120.01"_s);
    EXPECT_EQ(grid()->text(1, Form503::TitleCol), u"ALFA İNŞAAT"_s);
    EXPECT_EQ(grid()->col(), Form503::SiteCol);
    enter(u"ŞANTİYE"_s);
    enter(u"KAZI"_s);

    // Leaving "Yapılan İş" opens the crew; Enter marks the person under the cursor.
    ASSERT_TRUE(m_screen->MSFlexGrid2->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    pressKey(m_screen->MSFlexGrid2, Qt::Key_I);
    EXPECT_EQ(m_screen->MSFlexGrid2->row(), 3); // "ismail", by its capital İ
    pressKey(m_screen->MSFlexGrid2, Qt::Key_B);
    EXPECT_EQ(m_screen->MSFlexGrid2->row(), 2);
    pressKey(m_screen->MSFlexGrid2, Qt::Key_Return);
    EXPECT_EQ(grid()->text(1, Form503::CrewCol), u"BEKİR-"_s);
    EXPECT_EQ(m_screen->crew().members()[1].vouchers[0], u"12"_s);
    shoot(u"Form503-crew.png"_s);
    pressKey(m_screen->MSFlexGrid2, Qt::Key_PageUp);
    EXPECT_EQ(grid()->col(), Form503::AmountCol);
    typeText(m_screen->Text1, u"1250,5"_s);
    EXPECT_EQ(grid()->text(1, Form503::AmountCol), u"1250.5"_s);
    EXPECT_EQ(m_screen->Label5->text(), u"Toplam : 1,250.50"_s);
    pressKey(m_screen->Text1, Qt::Key_Return);
    enter(u"0"_s);
    // The last row's "Tahsilat" goes on to a new row.
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(grid()->col(), Form503::VoucherCol);
}

TEST_F(Form503Test, TheCrewOfARowWithoutVoucherIsRefused)
{
    open();
    pressKey(grid(), Qt::Key_F5);
    settleEvents();
    grid()->setCol(Form503::CrewCol);
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"Personel Seçebilmek İçin Fiş No Girin"_s));
    EXPECT_EQ(grid()->col(), Form503::VoucherCol);
    EXPECT_EQ(focusedName(), u"Text1"_s);
}

TEST_F(Form503Test, APickedVehicleMarksItsDriverFromTheSecondSlot)
{
    open();
    pressKey(grid(), Qt::Key_F5);
    settleEvents();
    enter(u"12"_s);
    pressKey(m_screen->Text1, Qt::Key_F4);
    settleEvents();
    ASSERT_TRUE(standInList(u"Form501"_s));
    EXPECT_TRUE(standInList(u"Form501"_s)->pick(u"4"_s));
    settleEvents();
    EXPECT_EQ(grid()->text(1, Form503::PlateCol), u"34 AB 12"_s);
    EXPECT_EQ(grid()->col(), Form503::StartCol);
    const ops::CrewMember &driver = m_screen->crew().members()[1];
    EXPECT_TRUE(driver.marked);
    EXPECT_EQ(driver.vouchers.mid(0, 2), (QStringList {QString(), u"12"_s}));
}

TEST_F(Form503Test, ViewingShowsOnlyTheVouchersCrewAndF1OpensTheStatement)
{
    operation(u"12"_s, "1000", u"120.01"_s);
    crewRow(u"P2"_s, u"BEKİR"_s, {u"12"_s});
    open();
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->text(1, Form503::CrewCol), u"BEKİR-"_s);
    EXPECT_EQ(m_screen->Label5->text(), u"Toplam : 1,000.00"_s);

    grid()->setRow(1);
    grid()->setCol(Form503::CrewCol);
    emit grid()->doubleClicked(grid()->gridModel()->index(0, Form503::CrewCol));
    settleEvents();
    ASSERT_TRUE(m_screen->MSFlexGrid2->isVisible());
    EXPECT_TRUE(m_screen->MSFlexGrid2->isRowHidden(0));
    EXPECT_FALSE(m_screen->MSFlexGrid2->isRowHidden(1));
    // Viewing: Enter does not change the crew.
    pressKey(m_screen->MSFlexGrid2, Qt::Key_Return);
    EXPECT_TRUE(m_screen->crew().members()[1].marked);
    pressKey(m_screen->MSFlexGrid2, Qt::Key_Escape);

    grid()->setCol(Form503::AccountCol);
    pressKey(grid(), Qt::Key_F1);
    settleEvents();
    auto *statement = dynamic_cast<StandInStatement *>(ScreenRegistry::instance().find(u"Form1"_s));
    ASSERT_TRUE(statement);
    ASSERT_EQ(statement->presets.size(), 1);
    ASSERT_TRUE(statement->presets[0].get<AccountStatementPreset>());
    EXPECT_EQ(statement->presets[0].get<AccountStatementPreset>()->accountCode, u"120.01"_s);

    // In new mode F1 does nothing.
    ScreenRegistry::instance().unload(u"Form1"_s);
    pressKey(grid(), Qt::Key_F5);
    settleEvents();
    grid()->setFocus();
    grid()->setCol(Form503::AccountCol);
    pressKey(grid(), Qt::Key_F1);
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form1"_s));
}

TEST_F(Form503Test, HoursTypedInTheCrewAreSavedWithTheRights)
{
    operation(u"12"_s, "1000", u"120.01"_s);
    crewRow(u"P1"_s, u"ALİ"_s, {u"12"_s});
    open();
    grid()->setRow(1);
    grid()->setCol(Form503::CrewCol);
    emit grid()->doubleClicked(grid()->gridModel()->index(0, Form503::CrewCol));
    settleEvents();
    m_screen->MSFlexGrid2->setFocus();
    m_screen->MSFlexGrid2->setCol(2);
    settleEvents();
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(m_screen->Text2, u"2,5"_s);
    EXPECT_EQ(m_screen->Text2->text(), u"2.5"_s);
    m_screen->Text2->selectAll();
    typeText(m_screen->Text2, u"17"_s);
    EXPECT_EQ(m_screen->crew().members()[0].hours, u"1"_s);

    session().rightEdit = 0;
    m_screen->Command2->click();
    EXPECT_TRUE(dialogs->entries.isEmpty());
    session().rightEdit = 1;
    dialogs->answers = {Answer::Yes};
    m_screen->Command2->click();
    EXPECT_TRUE(dialogs->said(u"Personel Mesaileri Güncellendi."_s));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE kod = 'P1' AND mesai = 1"_s), 1);
}

TEST_F(Form503Test, TheButtonsPostCorrectTheAmountSaveAndDelete)
{
    for (const char *t : {"arachareket", "masrafhareketi"})
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
    for (const char *t : {"kno", "evraklar", "kasa", "dolar", "euro"})
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
    // The counters past the vehicle card numbered 4, as its save leaves them.
    ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 4"_s));
    operation(u"12"_s, "1000", u"120.01"_s);
    ASSERT_TRUE(firm().exec(u"UPDATE arac_operasyon SET ano = 4"_s));
    open();
    const auto click = [&](const QString &name) {
        auto *button = m_screen->findChild<QAbstractButton *>(name);
        ASSERT_TRUE(button) << name.toStdString();
        button->click();
        settleEvents();
    };

    dialogs->answers = {Answer::Yes};
    click(u"b6"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_TRUE(dialogs->said(u"Operasyon Kaydedildi !"_s));
    EXPECT_EQ(grid()->text(1, Form503::PostedCol), u"OK"_s);

    // The amount box over a posted row: the grid waits until the amount is stored.
    grid()->setRow(1);
    click(u"command5"_s);
    ASSERT_TRUE(m_screen->Text1->isVisible());
    grid()->setRow(0);
    EXPECT_EQ(grid()->row(), 1);
    typeText(m_screen->Text1, u"1200"_s);
    EXPECT_EQ(m_screen->Label5->text(), u"Toplam : 1,200.00"_s);
    shoot(u"Form503-amount.png"_s);
    click(u"Command3"_s);
    EXPECT_EQ(count(firm(), u"SELECT tutar FROM arac_operasyon"_s), 1200);
    EXPECT_EQ(count(shared(), u"SELECT borc FROM evraklar WHERE belge LIKE 'Ç-AR-%'"_s), 1200);

    // A posted row is neither corrected nor deleted here.
    click(u"b4"_s);
    EXPECT_TRUE(dialogs->said(u"Sonuçlanmış Operasyon Buradan Silinmez!"_s));

    pressKey(grid(), Qt::Key_F5);
    settleEvents();
    for (const auto &[col, text] :
         {std::pair {int(Form503::VoucherCol), u"13"_s}, std::pair {int(Form503::PlateCol), u"34 AB 12"_s},
          std::pair {int(Form503::StartCol), u"9:00"_s}, std::pair {int(Form503::EndCol), u"18:00"_s},
          std::pair {int(Form503::AccountCol), u"120.01"_s}, std::pair {int(Form503::AmountCol), u"500"_s}})
        grid()->setText(1, col, text);
    click(u"n7"_s);
    EXPECT_TRUE(dialogs->said(u"Saat Girin!"_s));
    EXPECT_EQ(grid()->col(), Form503::StartCol);
    grid()->setText(1, Form503::StartCol, u"09:00"_s);
    click(u"n7"_s);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    EXPECT_FALSE(m_screen->card().inMode());
    ASSERT_EQ(grid()->rows(), 3);

    grid()->setRow(2);
    dialogs->answers = {Answer::Yes};
    click(u"b4"_s);
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon"_s), 1);
}

} // namespace
} // namespace zepo::test
