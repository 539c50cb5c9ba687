// The stock list on screen: picker and list mode, the "-" key, groups, references, widths,
// the stock ledger print and the card export.
#include "lookups/requests.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "lookups/Form187.h"
#include "lookups/period_panel.h"
#include "lookups/price_panels.h"
#include "lookups_fixture.h"
#include "ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::ListScreenTest;
using zepo::test::typeKey;
using zepo::test::waitUntil;

namespace {

class Form187Test : public ListScreenTest
{
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        item(u"B-2"_s, u"VİDA"_s, {{u"grubu1"_s, u"HIRDAVAT"_s}, {u"satis fiyati1"_s, amount("1.5")}});
        item(u"A-1"_s, u"SOMUN"_s, {{u"grubu1"_s, u"HIRDAVAT"_s}, {u"kalan mik"_s, amount("12")}});
        item(u"AX1"_s, u"ÇİVİ"_s, {{u"grubu1"_s, u"YAPI"_s}});
    }

    static QStringList codes(const Grid *g) { return column(g, 0); }
    static bool loaded(const char *name)
    {
        return ScreenRegistry::instance().find(QString::fromLatin1(name));
    }

    test::FreshDatabase master;
};

} // namespace

TEST_F(Form187Test, OpensByCodeThenSearchesAsTyped)
{
    firm.db().exec(u"UPDATE stok SET \"satis fiyati2\" = ?, \"satis fiyati3\" = ? WHERE stokkodu = 'B-2'"_s,
                   {amount("2.25"), amount("3")});
    Form187 form(session());
    Grid *grid = form.grid();
    EXPECT_EQ(form.windowTitle(), u"STOK LİSTESİ"_s);
    EXPECT_EQ(codes(grid), (QStringList {u"A-1"_s, u"AX1"_s, u"B-2"_s}))
        << "sorted by code, then on the name column";
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ((QStringList {grid->text(3, 2), grid->text(3, 3), grid->text(3, 4)}),
              (QStringList {u"1.50"_s, u"2.25"_s, u"3.00"_s}));
    EXPECT_EQ(grid->text(1, 7), u"12.00"_s);
    EXPECT_EQ(grid->colWidth(5), 0);
    EXPECT_EQ(grid->colWidth(8), 0) << "references are off";
    EXPECT_TRUE(child<QFrame>(&form, "Frame5")->isHidden());
    EXPECT_EQ(child<QLabel>(&form, "Label16")->text(), u"Kayıt Sayısı :3"_s);

    // Turkish letters and digits go to the search box in columns 0 and 1 only; A to Z anywhere.
    grid->setCol(7);
    typeKey(grid, u"ç"_s);
    EXPECT_TRUE(form.searchBox()->text().isEmpty());
    typeKey(grid, u"s"_s, Qt::Key_S);
    EXPECT_EQ(form.searchBox()->text(), u"S"_s);
    EXPECT_EQ(codes(grid), QStringList {u"A-1"_s}) << "any column but 0 searches names";
    grid->setCol(1);
    typeKey(grid, u"ç"_s);
    EXPECT_EQ(form.searchBox()->text(), u"Ç"_s);
    EXPECT_EQ(codes(grid), QStringList {u"AX1"_s});

    // On the code column "-" goes in as "_": any one character.
    grid->setCol(0);
    form.searchBox()->clear();
    QTest::keyClicks(form.searchBox(), u"a-1"_s);
    EXPECT_EQ(form.searchBox()->text(), u"a_1"_s);
    EXPECT_EQ(codes(grid), (QStringList {u"A-1"_s, u"AX1"_s}));
    grid->setCol(1);
    form.searchBox()->clear();
    QTest::keyClicks(form.searchBox(), u"-"_s);
    EXPECT_EQ(form.searchBox()->text(), u"-"_s) << "names keep their dash";

    // The contains tick, kept in secenekler.ini; the groups ignore it.
    form.searchBox()->setText(u"İV"_s);
    EXPECT_EQ(grid->rows(), 1);
    child<QCheckBox>(&form, "Check1")->click();
    EXPECT_EQ(codes(grid), QStringList {u"AX1"_s});
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Stok_liste_arama"_s, optionsIni()), u"1"_s);
    form.searchBox()->setText(u"S"_s);
    auto *group1 = child<QComboBox>(&form, "Combo1");
    EXPECT_EQ(group1->count(), 0) << "the groups are read when wanted";
    group1->setEditText(u"HIRDAVAT"_s);
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(group1->lineEdit(), &focusIn);
    EXPECT_EQ(group1->count(), 2);
    EXPECT_EQ(child<QComboBox>(&form, "Combo3")->count(), 0) << "no grubu3 in use";
    EXPECT_EQ(group1->currentText(), u"HIRDAVAT"_s);
    child<QPushButton>(&form, "Command7")->click();
    EXPECT_EQ(codes(grid), QStringList {u"A-1"_s});
    EXPECT_EQ(child<QLabel>(&form, "Label16")->text(), u"Kayıt Sayısı :1"_s);
    form.searchBox()->setText(QString());
    child<QPushButton>(&form, "Command7")->click();
    EXPECT_EQ(codes(grid), (QStringList {u"A-1"_s, u"B-2"_s})) << "by name: SOMUN, VİDA";
}

TEST_F(Form187Test, PickerModeHandsBackAndClosesListModeOpensTheCard)
{
    int cards = 0;
    QString codeWhenShown = u"-"_s;
    ScreenRegistry::instance().registerScreen(u"Form3"_s, [&](Session &) {
        ++cards;
        codeWhenShown = handoffs().pickedStockCode;
        return new QWidget;
    });

    // Picker: Enter hands the code back and closes.
    handoffs().pickedStockCode = u"önce"_s;
    auto *list = static_cast<Form187 *>(ScreenRegistry::instance().show(u"Form187"_s));
    EXPECT_FALSE(list->listMode());
    EXPECT_EQ(handoffs().pickedStockCode, u"önce"_s) << "a picker keeps the caller's preset until a pick";
    QTest::keyClick(list->grid(), Qt::Key_Down);
    QTest::keyClick(list->grid(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !loaded("Form187"); }));
    EXPECT_EQ(handoffs().pickedStockCode, u"AX1"_s);

    // On an empty list Enter closes the picker without a code.
    handoffs().pickedStockCode.clear();
    list = static_cast<Form187 *>(ScreenRegistry::instance().show(u"Form187"_s));
    list->searchBox()->setText(u"YOK"_s);
    QTest::keyClick(list->grid(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !loaded("Form187"); }));
    EXPECT_TRUE(handoffs().pickedStockCode.isEmpty());

    // List mode: Enter opens the stock card on the chosen code; the list stays.
    list = static_cast<Form187 *>(ScreenRegistry::instance().show(u"Form187"_s, StockListPreset {1}));
    EXPECT_TRUE(list->listMode());
    EXPECT_EQ(list->grid()->colWidth(5), 0);
    EXPECT_EQ(list->grid()->colWidth(0), 2000);
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(codeWhenShown, u"A-1"_s) << "the card is made with the chosen code set";
    EXPECT_EQ(handoffs().pickedStockCode, u"A-1"_s);
    EXPECT_TRUE(loaded("Form187"));

    // "Fiyat Girişi" while the list is open: the open list keeps its mode, the next one is a list.
    ScreenRegistry::instance().show(u"Form187"_s, StockListPreset {1});
    EXPECT_EQ(handoffs().stockListMode, 1);
    // Enter in the search box closes the list in either mode.
    QTest::keyClick(list->searchBox(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !loaded("Form187"); }));
    list = static_cast<Form187 *>(ScreenRegistry::instance().show(u"Form187"_s));
    EXPECT_TRUE(list->listMode());
    EXPECT_EQ(handoffs().stockListMode, 0);
    EXPECT_TRUE(handoffs().pickedStockCode.isEmpty()) << "list mode clears it on loading";
}

TEST_F(Form187Test, ReferencesWhenTheOptionIsOn)
{
    WriteIniValue(u"Parametreler"_s, u"Stok_Referanslar"_s, u"1"_s, optionsIni());
    insert(firm.db(), u"stok_referanslar"_s, {{u"stokkodu"_s, u"B-2"_s}, {u"kod"_s, u"TED-7"_s}});
    insert(firm.db(), u"stok_referanslar"_s, {{u"stokkodu"_s, u"B-2"_s}, {u"kod"_s, u"TED-3"_s}});
    Form187 form(session());
    Grid *grid = form.grid();
    EXPECT_FALSE(child<QFrame>(&form, "Frame5")->isHidden());
    EXPECT_EQ(grid->colWidth(8), 2500);
    EXPECT_EQ(grid->text(3, 8), u"TED-3, TED-7, "_s);

    child<QLineEdit>(&form, "Text14")->setText(u"TED-7"_s);
    child<QPushButton>(&form, "Command8")->click();
    EXPECT_EQ(codes(grid), QStringList {u"B-2"_s});
    child<QLineEdit>(&form, "Text14")->setText(u"YOK"_s);
    child<QPushButton>(&form, "Command8")->click();
    EXPECT_EQ(grid->rows(), 1);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu Referans Bulunamadı!"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::None);
    EXPECT_TRUE(dialogs->entries[0].title.isEmpty());
}

TEST_F(Form187Test, F11KeepsTheWidthsOfItsSevenKeys)
{
    WriteIniValue(u"Stok_Liste"_s, u"Kalan"_s, u"1800"_s, columnWidthsIni());
    WriteIniValue(u"Stok_Liste"_s, u"Isim"_s, u"-3"_s, columnWidthsIni());
    Form187 form(session());
    EXPECT_EQ(form.grid()->colWidth(7), 1800);
    EXPECT_EQ(form.grid()->colWidth(1), 6000);
    form.grid()->setColWidth(2, 1111);
    QTest::keyClick(form.grid(), Qt::Key_F11);
    EXPECT_TRUE(dialogs->said(u"Sütun Genişlikleri Kaydedildi."_s));
    const QStringList keys {u"Kod"_s,    u"Isim"_s,  u"Fiyat1"_s,     u"Fiyat2"_s,
                            u"Fiyat3"_s, u"Kalan"_s, u"Referanslar"_s};
    const QStringList widths {u"1300"_s, u"6000"_s, u"1111"_s, u"1400"_s, u"1400"_s, u"1800"_s, u"0"_s};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(ReadIniValue(u"Stok_Liste"_s, keys[i], columnWidthsIni()), widths[i])
            << keys[i].toStdString();
}

TEST_F(Form187Test, PrintsTheLedgerAndExportsTheCards)
{
    insert(firm.db(), u"evrakstok"_s,
           {{u"stokkodu"_s, u"A-1"_s},
            {u"tarih"_s, at(2025, 2, 1)},
            {u"girencikan"_s, u"GİREN"_s},
            {u"adet"_s, amount("4")},
            {u"fiyati"_s, amount("3")},
            {u"tutari"_s, amount("12")},
            {u"fisno"_s, u"G1"_s}});
    Form187 form(session());
    child<QToolButton>(&form, "Command5")->click();
    EXPECT_FALSE(child<PeriodPanel>(&form, "Frame4")->isHidden());
    EXPECT_EQ(child<DateBox>(&form, "maskedbox3")->date(), QDate(2025, 1, 1));
    child<QPushButton>(&form, "Command6")->click();
    EXPECT_EQ(printed, QStringList {u"STOK HAREKET RAPORU"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"kod"_s), u"A-1"_s);

    // The export recalculates the totals from the movements first.
    child<QToolButton>(&form, "Command1")->click();
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"STOK KARTLARI RAPORU"_s);
    EXPECT_EQ(book.cellText(4, 10), u"Mevcut Stok"_s);
    EXPECT_EQ(book.cellText(5, 1), u"A-1"_s);
    EXPECT_EQ(book.cellText(5, 3), u"HIRDAVAT"_s);
    EXPECT_EQ(book.cell(5, 10).toDouble(), 4.0);
    EXPECT_EQ(book.cellText(7, 2), u"VİDA"_s);
}

TEST_F(Form187Test, PricePanelsInListMode)
{
    ASSERT_TRUE(schema::ensureTable(master.db(), schema::table(u"firma"_s)));
    master.db().exec(u"DELETE FROM firma"_s);
    session().masterConnection = master.db();
    handoffs().stockListMode = 1;
    Form187 form(session());
    form.show();
    Grid *grid = form.grid();
    QGroupBox *itemPanel = form.itemPricePanel();
    QGroupBox *groupPanel = form.groupPricePanel();
    EXPECT_FALSE(child<QToolButton>(&form, "Command2")->isHidden());

    // Without the price right F6 does nothing.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_TRUE(itemPanel->isHidden());

    session().rightOrdersPrices = 1;
    grid->setRow(3); // B-2, VİDA at 1.5
    QTest::keyClick(grid, Qt::Key_F6);
    ASSERT_FALSE(itemPanel->isHidden());
    EXPECT_EQ(child<QLineEdit>(&form, "Text6")->text(), u"B-2"_s);
    auto *price1 = child<QLineEdit>(&form, "Text7");
    EXPECT_EQ(price1->text(), u"1.5"_s);
    EXPECT_EQ(form.focusWidget(), price1);
    price1->clear();
    QTest::keyClicks(price1, u"12,5"_s);
    EXPECT_EQ(price1->text(), u"12,5"_s) << "kept as typed: the comma reads as the decimal sign";
    EXPECT_EQ(child<QLineEdit>(&form, "Text3")->text(), u"12.5000"_s);
    auto *price2 = child<QLineEdit>(&form, "Text8");
    QTest::keyClick(price1, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), price2);
    price2->clear();
    QTest::keyClick(price2, Qt::Key_Return);
    EXPECT_EQ(price2->text(), u"0"_s);
    QTest::keyClick(child<QLineEdit>(&form, "Text9"), Qt::Key_Return);
    EXPECT_TRUE(itemPanel->isHidden());
    EXPECT_EQ(grid->text(3, 2), u"12.50"_s) << "the list is filled again";
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "a save says nothing";

    // The push asks first, No preselected; it needs the delete right.
    session().rightDelete = 1;
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_EQ(form.findChildren<ItemPricePanel *>().size(), 1) << "the panel is made once";
    dialogs->answers = {Answer::No, Answer::Yes};
    child<QToolButton>(&form, "Command3")->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    child<QToolButton>(&form, "Command3")->click();
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries[2].text,
              u"Bu Çalışma Yılına Ait Firma Bulunamadı! Hiçbir Fiyat Güncellenmedi."_s);
    EXPECT_EQ(dialogs->entries[2].title, u"Mesaj"_s);
    EXPECT_TRUE(itemPanel->isHidden());

    // The group panel takes the list's groups and asks for a ticked price.
    child<QComboBox>(&form, "Combo1")->setEditText(u"HIRDAVAT"_s);
    child<QToolButton>(&form, "command4")->click();
    ASSERT_FALSE(groupPanel->isHidden());
    EXPECT_EQ(child<QLineEdit>(&form, "Text17")->text(), u"HIRDAVAT"_s);
    QTest::keyClick(child<QLineEdit>(&form, "Text16"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible() && groupPanel->isVisible()) << "Esc in the amount box closes nothing";
    auto *percent = child<QLineEdit>(&form, "Text15");
    QTest::keyClicks(percent, u"10"_s);
    QTest::keyClick(percent, Qt::Key_Return);
    QTest::keyClick(child<QLineEdit>(&form, "Text17"), Qt::Key_Return);
    QTest::keyClick(child<QLineEdit>(&form, "text18"), Qt::Key_Return);
    QTest::keyClick(child<QLineEdit>(&form, "Text19"), Qt::Key_Return);
    EXPECT_EQ(dialogs->entries.last().text, u"Uygulanacak Satış Fiyatı Seçin!"_s);
    child<QCheckBox>(&form, "Check2")->setChecked(true);
    QTest::keyClick(child<QLineEdit>(&form, "Text19"), Qt::Key_Return);
    EXPECT_TRUE(groupPanel->isHidden());
    EXPECT_EQ(grid->text(3, 2), u"13.75"_s) << "VİDA is HIRDAVAT";
    EXPECT_EQ(grid->text(2, 2), u"0.00"_s) << "ÇİVİ is not";
    EXPECT_EQ(form.focusWidget(), grid);
}
