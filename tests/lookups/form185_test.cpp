// The account list on screen: type-ahead, sorting, marks, remembered filters and row, widths,
// prints, export and group edit, by keys.
#include "core/ini.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "lookups/Form185.h"
#include "lookups/period_panel.h"
#include "lookups_fixture.h"
#include "ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::ListScreenTest;
using zepo::test::typeKey;
using zepo::test::waitUntil;

namespace {

class Form185Test : public ListScreenTest
{
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        account(u"C003"_s, u"ALFA"_s, u"Zeki"_s, {{u"grup1"_s, u"TOPTAN"_s}, {u"bakiye"_s, amount("-5")}});
        account(u"C001"_s, u"istanbul ltd"_s, u"Ali"_s,
                {{u"grup1"_s, u"TOPTAN"_s}, {u"bakiye"_s, amount("1500")}});
        account(u"C002"_s, u"IRMAK"_s, u"Veli"_s, {{u"sube"_s, u"$"_s}, {u"bakiye"_s, amount("20")}});
    }
};

} // namespace

TEST_F(Form185Test, OpensSortedOnTheTitleAndSearchesAsTheUserTypes)
{
    handoffs().pickedAccountCode = u"preset"_s;
    handoffs().callerTag = u"FR"_s;
    Form185 form(session());
    form.show();
    Grid *grid = form.grid();
    EXPECT_EQ(form.windowTitle(), u"CARİ LİSTE"_s);
    EXPECT_EQ(grid->headings(),
              (QStringList {u"Cari Kod"_s, u"Cari Ünvan"_s, u"Cari İsmi"_s, u"Telefon"_s, u"Cep Telefonu"_s,
                            u"Bakiye"_s, u"Adres"_s}));
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(column(grid, 1), (QStringList {u"ALFA"_s, u"IRMAK"_s, u"istanbul ltd"_s}))
        << "in Turkish order";
    EXPECT_EQ(column(grid, 5), (QStringList {u"-5.00 TL"_s, u"20.00  $"_s, u"1,500.00 TL"_s}));
    EXPECT_EQ(child<QLabel>(&form, "Label5")->text(), u"Kayıt Sayısı :3"_s);
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty()) << "a preset does not survive the load";
    EXPECT_TRUE(handoffs().callerTag.isEmpty());

    // A heading click sorts on that column and makes it the search column; numbers as numbers.
    grid->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(grid->col(), 5);
    EXPECT_EQ(column(grid, 0), (QStringList {u"C003"_s, u"C002"_s, u"C001"_s}));

    // Typing on the grid: in columns 0 to 2 the letter goes to the search box, in Turkish capitals.
    grid->setCol(3);
    typeKey(grid, u"a"_s, Qt::Key_A);
    EXPECT_TRUE(form.searchBox()->text().isEmpty()) << "not in the phone column";
    grid->setCol(1);
    grid->setFocus();
    typeKey(grid, u"i"_s, Qt::Key_I);
    EXPECT_EQ(form.searchBox()->text(), u"İ"_s);
    EXPECT_EQ(form.focusWidget(), form.searchBox());
    EXPECT_EQ(column(grid, 0), QStringList {u"C001"_s});
    QTest::keyClicks(form.searchBox(), u"STX"_s);
    EXPECT_EQ(grid->rows(), 1) << "nothing found: the heading only";
    EXPECT_EQ(child<QLabel>(&form, "Label5")->text(), u"Kayıt Sayısı :0"_s);
    // Backspace on the grid shortens the text and leaves the focus there.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(form.searchBox()->text(), u"İST"_s);
    EXPECT_EQ(form.focusWidget(), grid);
    EXPECT_EQ(column(grid, 0), QStringList {u"C001"_s});
    // Enter on an empty list hands nothing back.
    form.searchBox()->setText(u"Q"_s);
    QTest::keyClick(grid, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty());

    // The contains tick is kept in secenekler.ini.
    form.searchBox()->setText(u"lt"_s);
    EXPECT_EQ(grid->rows(), 1);
    child<QCheckBox>(&form, "Check1")->click();
    EXPECT_EQ(column(grid, 0), QStringList {u"C001"_s});
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Cari_liste_arama"_s, optionsIni()), u"1"_s);
}

TEST_F(Form185Test, EnterRemembersTheFiltersAndRowWhichTheNextOpeningUses)
{
    Form185 *form = static_cast<Form185 *>(ScreenRegistry::instance().show(u"Form185"_s));
    ASSERT_TRUE(form);
    child<QComboBox>(form, "Combo1")->setEditText(u"TOPTAN"_s);
    child<QPushButton>(form, "Command5")->click();
    EXPECT_EQ(column(form->grid(), 0), (QStringList {u"C003"_s, u"C001"_s}));
    QTest::keyClick(form->grid(), Qt::Key_Down);
    QTest::keyClick(form->grid(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !ScreenRegistry::instance().find(u"Form185"_s); }));
    EXPECT_EQ(handoffs().pickedAccountCode, u"C001"_s);
    EXPECT_EQ(handoffs().accountListGroup1, u"TOPTAN"_s);
    EXPECT_EQ(handoffs().accountListRow, 2);
    EXPECT_EQ(handoffs().callerTag, u"LST"_s);

    // Opened again: filtered by the groups, on the same row, the caller's tag and preset left.
    handoffs().callerTag = u"KD"_s;
    handoffs().pickedAccountCode = u"preset"_s;
    form = static_cast<Form185 *>(ScreenRegistry::instance().show(u"Form185"_s));
    EXPECT_EQ(child<QComboBox>(form, "Combo1")->currentText(), u"TOPTAN"_s);
    EXPECT_EQ(column(form->grid(), 0), (QStringList {u"C003"_s, u"C001"_s}));
    EXPECT_EQ(form->grid()->row(), 2);
    EXPECT_EQ(handoffs().callerTag, u"KD"_s);
    EXPECT_EQ(handoffs().pickedAccountCode, u"preset"_s);

    // Enter in the search box hands back without remembering.
    handoffs().accountListGroup1 = u"ESKİ"_s;
    form->grid()->setRow(1);
    QTest::keyClick(form->searchBox(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !ScreenRegistry::instance().find(u"Form185"_s); }));
    EXPECT_EQ(handoffs().pickedAccountCode, u"C003"_s);
    EXPECT_EQ(handoffs().accountListGroup1, u"ESKİ"_s);
}

TEST_F(Form185Test, BranchesOfTheHeadOffice)
{
    Session &s = session();
    s.firmBranch = u"MERKEZ"_s;
    s.branchList = {u"MERKEZ"_s, u"ŞUBE1"_s, QString(), u"ŞUBE2"_s};
    s.branchCount = 4;
    shared.db().exec(u"UPDATE musteri SET b1 = 'ŞUBE2' WHERE musterino = 'C002'"_s);
    handoffs().accountListBranchIndex = 3;
    Form185 form(s);
    auto *branches = child<QComboBox>(&form, "Combo44");
    ASSERT_EQ(branches->count(), 4);
    EXPECT_EQ(branches->itemText(0), u"TÜM LİSTE"_s);
    EXPECT_EQ(branches->itemText(1), u"MERKEZ"_s);
    EXPECT_EQ(branches->currentText(), u"ŞUBE2"_s) << "the branch of the last pick";
    EXPECT_EQ(column(form.grid(), 0), QStringList {u"C002"_s});
    EXPECT_FALSE(child<QGroupBox>(&form, "Frame1")->isHidden());
}

TEST_F(Form185Test, WidthsComeFromSutunlarAndF11SavesThem)
{
    const QString file = columnWidthsIni();
    WriteIniValue(u"Cari_Liste"_s, u"Kod"_s, u"2000"_s, file);
    WriteIniValue(u"Cari_Liste"_s, u"Unvan"_s, u"0"_s, file);
    WriteIniValue(u"Cari_Liste"_s, u"Isim"_s, u"geniş"_s, file);
    {
        Form185 form(session());
        Grid *grid = form.grid();
        EXPECT_EQ(grid->colWidth(0), 2000);
        EXPECT_EQ(grid->colWidth(1), 4200) << "0 keeps the default, 3000 x (scale + 0.4)";
        EXPECT_EQ(grid->colWidth(2), 2500) << "not a number keeps the default";
        grid->setColWidth(6, 4500);
        QTest::keyClick(grid, Qt::Key_F11);
        EXPECT_TRUE(dialogs->said(u"Sütun Genişlikleri Kaydedildi."_s));
    }
    const QStringList keys {u"Kod"_s, u"Unvan"_s, u"Isim"_s, u"Tel"_s, u"Ceptel"_s, u"Bakiye"_s, u"Adres"_s};
    const QStringList widths {u"2000"_s, u"4200"_s, u"2500"_s, u"1350"_s, u"1350"_s, u"1500"_s, u"4500"_s};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(ReadIniValue(u"Cari_Liste"_s, keys[i], file), widths[i]) << keys[i].toStdString();
    Form185 again(session());
    EXPECT_EQ(again.grid()->colWidth(6), 4500);
}

TEST_F(Form185Test, PrintsTheListTheMarkedRowsAndTheMizan)
{
    Form185 form(session());
    Grid *grid = form.grid();
    QTest::keyClick(grid, Qt::Key_F9);
    ASSERT_EQ(printed, QStringList {u"CARİ KARTLAR LİSTESİ"_s});
    EXPECT_EQ(reports::readReportTable(u"muslist"_s).size(), 3);

    // F3 marks and unmarks; the marked print takes the marked rows only.
    grid->setRow(1);
    QTest::keyClick(grid, Qt::Key_F3);
    grid->setRow(3);
    QTest::keyClick(grid, Qt::Key_F3);
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(grid->markedRows(), QList<int> {1});
    const GridModel *model = grid->gridModel();
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole), QVariant(markColour()))
        << "painted on the code";
    EXPECT_FALSE(model->data(model->index(0, 1), Qt::BackgroundRole).isValid());
    child<QPushButton>(&form, "Command7")->click();
    const QList<QVariantMap> marked = reports::readReportTable(u"muslist"_s);
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked[0].value(u"kod"_s), u"C003"_s);
    EXPECT_EQ(marked[0].value(u"bak"_s), u"-5.00 TL"_s);

    // The mizan: its frame with 1 January and today, then the rows of the listed accounts.
    insert(shared.db(), u"evraklar"_s,
           {{u"musterikodu"_s, u"C001"_s}, {u"tarih"_s, at(2024, 12, 1)}, {u"alacak"_s, amount("2500")}});
    insert(shared.db(), u"evraklar"_s,
           {{u"musterikodu"_s, u"C001"_s},
            {u"tarih"_s, at(2025, 3, 1)},
            {u"borc"_s, amount("10")},
            {u"fisno"_s, u"F1"_s}});
    child<QPushButton>(&form, "Command2")->click();
    auto *frame = child<PeriodPanel>(&form, "Frame3");
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(child<DateBox>(&form, "maskedbox3")->date(), QDate(2025, 1, 1));
    EXPECT_EQ(child<DateBox>(&form, "MASKEDBOX2")->date(), QDate(2025, 6, 15));
    child<QPushButton>(&form, "Command3")->click();
    EXPECT_EQ(printed.last(), u"HESAP EKSTRESİ"_s);
    const QList<QVariantMap> mizan = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(mizan.size(), 1);
    EXPECT_EQ(mizan[0].value(u"kod"_s), u"C001"_s);
    EXPECT_TRUE(frame->isHidden());
    // The printed statement opens the card with its carried balance.
    EXPECT_TRUE(printedText.contains(u"DEVİR"_s)) << printedText.toStdString();
    EXPECT_TRUE(printedText.contains(u"-2,500.00"_s)) << printedText.toStdString();
    EXPECT_TRUE(printedText.contains(u"-2,490.00"_s)) << printedText.toStdString();

    // An empty date is refused with a message and prints nothing.
    child<QPushButton>(&form, "Command2")->click();
    child<DateBox>(&form, "maskedbox3")->setDate(QDate());
    child<QPushButton>(&form, "Command3")->click();
    EXPECT_TRUE(dialogs->said(u"Tarihleri Kontrol Ediniz!"_s));
    EXPECT_EQ(form.findChildren<PeriodPanel *>().size(), 1) << "the panel is made once";
    EXPECT_EQ(printed.size(), 3);
}

TEST_F(Form185Test, ExportsTheListedCardsWithBalancesFromTheirMovements)
{
    insert(shared.db(), u"evraklar"_s,
           {{u"musterikodu"_s, u"C001"_s},
            {u"tarih"_s, at(2025, 3, 1)},
            {u"borc"_s, amount("10")},
            {u"alacak"_s, amount("2.5")}});
    shared.db().exec(
        u"UPDATE musteri SET \"vergi dairesi\" = 'KADIKÖY', risklimiti = 5000 WHERE musterino = 'C001'"_s);
    Form185 form(session());
    child<QComboBox>(&form, "label39")->setCurrentText(u"TL"_s);
    child<QPushButton>(&form, "Command4")->click();
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"CARİ KARTLAR RAPORU"_s);
    EXPECT_EQ(book.cellText(2, 4), u"Tarih :15/06/2025"_s);
    EXPECT_EQ(book.cellText(3, 4), u"Para Birimi :TL"_s);
    EXPECT_EQ(book.cellText(4, 21), u"Bakiye"_s);
    // The list's rows in its order: ALFA (C003), IRMAK (C002), istanbul ltd (C001).
    EXPECT_EQ(book.cellText(5, 1), u"C003"_s);
    EXPECT_EQ(book.cellText(7, 1), u"C001"_s);
    EXPECT_EQ(book.cellText(7, 2), u"istanbul ltd"_s);
    EXPECT_EQ(book.cellText(7, 7), u"KADIKÖY"_s);
    EXPECT_EQ(book.cell(7, 16).toDouble(), 5000.0);
    EXPECT_EQ(book.cellText(7, 19), u"10.00"_s);
    EXPECT_EQ(book.cellText(7, 20), u"2.50"_s);
    EXPECT_EQ(book.cellText(7, 21), u"7.50"_s) << "recalculated from the movements";
    EXPECT_EQ(form.grid()->text(3, 5), u"1,500.00 TL"_s) << "the grid keeps what it showed";
}

TEST_F(Form185Test, PanelsTakeTheirPlaceInTheTabOrderWhicheverOpensFirst)
{
    session().rightEdit = 1;
    Form185 form(session());
    form.show();
    QApplication::setActiveWindow(&form);
    child<QPushButton>(&form, "Command8")->click();
    child<QPushButton>(&form, "Command2")->click();
    // The period panel, then the group edit, then the grid.
    const std::pair<const char *, QWidget *> steps[]
        = {{"Command3", form.periodPanel()->findChild<QWidget *>(u"CMKMZN"_s)},
           {"CMKMZN", child<QComboBox>(&form, "Combo4")},
           {"Text2", form.grid()}};
    for (const auto &[from, to] : steps) {
        QWidget *start = child<QWidget>(&form, from);
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), to) << from;
    }
}

TEST_F(Form185Test, GroupEditOfTheMarkedRows)
{
    Form185 form(session());
    child<QPushButton>(&form, "Command8")->click();
    EXPECT_TRUE(form.groupEditPanel()->isHidden()) << "not without the edit right";

    session().rightEdit = 1;
    Form185 allowed(session());
    Grid *grid = allowed.grid();
    grid->setRow(2);
    QTest::keyClick(grid, Qt::Key_F3);
    child<QPushButton>(&allowed, "Command8")->click();
    EXPECT_FALSE(child<QGroupBox>(&allowed, "Frame4")->isHidden());
    child<QComboBox>(&allowed, "Combo4")->setCurrentIndex(1);
    child<QLineEdit>(&allowed, "Text2")->setText(u"YENİ GRUP"_s);
    child<QPushButton>(&allowed, "Command9")->click();
    EXPECT_EQ(
        shared.db().scalar(u"SELECT musterino FROM musteri WHERE grup2 = ?"_s, {u"YENİ GRUP"_s}).toString(),
        u"C002"_s);
    EXPECT_EQ(shared.db().scalar(u"SELECT count(*) FROM musteri WHERE grup2 IS NOT NULL"_s).toInt(), 1);
    EXPECT_TRUE(child<QGroupBox>(&allowed, "Frame4")->isHidden());
    EXPECT_TRUE(grid->markedRows().isEmpty()) << "the refill drops the marks";
    EXPECT_EQ(child<QComboBox>(&allowed, "Combo2")->count(), 1) << "the group lists are filled again";
}
