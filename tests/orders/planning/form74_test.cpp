// The invoice planning screen driven by keys and clicks over two databases.
#include "orders/planning/Form74.h"
#include "orders/planning/screens.h"
#include "planning_fixture.h"
#include "rows.h"

#include "core/ini.h"
#include "core/paths.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zepo::orders::test {
namespace {

class Form74Test : public PlanningTest
{
protected:
    Form74Test()
    {
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"stok"_s)));
        for (const char *t : {"musteri", "muhasebe"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        for (const auto &[code, name] :
             {std::pair {u"C1"_s, u"ZEYTİN NAKLİYAT"_s}, {u"C2"_s, u"ÇAM TURİZM"_s}})
            zepo::test::insertRow(
                db.shared(), u"musteri"_s,
                {{u"musterino"_s, code}, {u"firmaismi"_s, name}, {u"adres"_s, u"LİMAN YOLU"_s}});
        zepo::test::insertRow(db.shared(), u"muhasebe"_s,
                              {{u"mh_ckod"_s, u"C1"_s},
                               {u"mh_kod"_s, u"120.01"_s},
                               {u"mh_ad"_s, u"ZEYTİN LOJİSTİK"_s},
                               {u"mh_adres"_s, u"DEPO SOK."_s},
                               {u"mh_vda"_s, u"KADIKÖY"_s},
                               {u"mh_vno"_s, u"123"_s}});
        zepo::test::insertRow(db.shared(), u"iskontolar"_s,
                              {{u"ckod"_s, u"C1"_s}, {u"stok"_s, u"MOTORİN"_s}, {u"isk"_s, amountOf(10)}});
        zepo::session() = session;
        zepo::session().amountDecimals = 2;
        registerPlanningScreens();
    }

    zepo::test::ProcessStateScope state;
};

TEST_P(Form74Test, ListOpenGatherRecallNumberAndSave)
{
    creditSale(7, u"C1"_s, u"R1"_s, u"55"_s, u"34 B"_s);
    creditSale(8, u"C1"_s, u"R1"_s, u"56"_s, u"34 A"_s);
    creditSale(9, u"C1"_s, u"R1"_s, u"57"_s, u"34 C"_s);
    creditSale(11, u"C2"_s, u"R1"_s, u"58"_s, u"34 Z"_s);
    // Sale 7's receipt already stands on invoice A/12.
    PlannedReceipt old = receipt(u"M1"_s, 480, u"R1"_s, u"55"_s, 7);
    old.plate = u"34 C"_s;
    dialogs->answers = {Answer::Yes, Answer::Yes};
    ASSERT_EQ(SavePlannedInvoice(session, plan(u"12"_s, {old})).kind, PlannedSaveResult::Kind::Saved);

    auto *screen = qobject_cast<Form74 *>(ScreenRegistry::instance().show(u"Form74"_s));
    ASSERT_TRUE(screen);
    zepo::test::activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"FATURA PLANLAMA EKRANI"_s);
    EXPECT_FALSE(screen->Command4->isEnabled());
    screen->DTPicker1->setDate(day);
    screen->DTPicker2->setDate(day);
    zepo::test::pressKey(screen->DTPicker2, Qt::Key_Return);
    EXPECT_EQ(zepo::test::focusedName(), u"Command1"_s);
    screen->Command1->click();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 1), u"ÇAM TURİZM"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 2), u"3"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 3), u"1,440.00"_s);
    EXPECT_FALSE(screen->Frame2->isVisible());

    screen->MSFlexGrid1->setRow(2);
    zepo::test::pressKey(screen->MSFlexGrid1, Qt::Key_Return);
    ASSERT_TRUE(screen->Frame2->isVisible() && screen->Frame3->isVisible());
    EXPECT_EQ(screen->TEXT8->count(), 2);
    EXPECT_EQ(screen->TEXT8->currentText(), u"ZEYTİN NAKLİYAT"_s);
    EXPECT_EQ(screen->Text9->text(), u"LİMAN YOLU"_s);
    Grid *off = screen->MSFlexGrid3, *on = screen->MSFlexGrid4;
    ASSERT_EQ(off->rows(), 4);
    EXPECT_EQ(off->text(2, 10), u"7"_s);
    EXPECT_TRUE(off->cellBackColor(2, 7).isValid());
    EXPECT_FALSE(off->cellBackColor(2, 8).isValid() || off->cellBackColor(1, 0).isValid());

    // The invoiced sale stays where it is, by hand or with the rest.
    off->setRow(2);
    screen->Command9->click();
    EXPECT_EQ(on->rows(), 1);
    screen->Command8->click();
    ASSERT_EQ(off->rows(), 2);
    EXPECT_EQ(off->text(1, 10), u"7"_s);
    ASSERT_EQ(on->rows(), 3);
    // 960.00 with VAT: 800.00 net, 10 % off.
    const auto totals = [screen] {
        return QStringList {screen->Text3->text(), screen->Text4->text(), screen->Text5->text(),
                            screen->Text6->text(), screen->Text7->text()};
    };
    EXPECT_EQ(totals(), (QStringList {u"800.00"_s, u"80.00"_s, u"720.00"_s, u"144.00"_s, u"864.00"_s}));
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 0), u"2"_s);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 4), u"10"_s);

    // Taken back, a sale goes to the end of the account's list.
    on->setRow(1);
    screen->Command10->click();
    ASSERT_EQ(off->rows(), 3);
    EXPECT_EQ(off->text(2, 10), u"8"_s);
    EXPECT_EQ(screen->Text7->text(), u"432.00"_s);
    off->setRow(2);
    screen->Command9->click();
    EXPECT_EQ(on->text(2, 10), u"8"_s);

    // Another title brings its own address and tax data.
    screen->TEXT8->setCurrentIndex(1);
    screen->TakeTitle(screen->TEXT8->currentText());
    EXPECT_EQ((QStringList {screen->Text9->text(), screen->Text10->text(), screen->Text11->text(),
                            screen->Text12->text()}),
              (QStringList {u"DEPO SOK."_s, u"KADIKÖY"_s, u"123"_s, u"-"_s}));
    // Plate 34 C was invoiced before: its header comes back.
    screen->Command16->click();
    EXPECT_EQ(screen->TEXT8->currentText(), u"ACME NAKLİYAT"_s);
    EXPECT_EQ(zepo::test::focusedName(), u"Text1"_s);
    screen->Text1->setText(u"A"_s);
    screen->Command7->click();
    EXPECT_EQ(screen->Text2->text(), u"13"_s);

    screen->Check1->click();
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Petrol_Fatura_Fiyat_Kriteri"_s, optionsIni()), u"1"_s);
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/form74.png"_s);

    // The account row moved after opening: the invoice is still the opened account's.
    screen->MSFlexGrid1->setRow(1);
    dialogs->answers = {Answer::Yes, Answer::Yes};
    screen->Command2->click();
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s)) << dialogs->texts().join(u" / "_s).toStdString();
    EXPECT_EQ(dump(db.firm(), u"SELECT m_kod, m_firma, gtop FROM datalar WHERE fatno = '13'"_s),
              u"C1|ACME NAKLİYAT|864"_s);
    EXPECT_EQ(dump(db.firm(), u"SELECT pkno FROM yazarkasa WHERE fkno > 0 ORDER BY pkno"_s), u"7\n8\n9"_s);

    // Listing again drops the plan.
    screen->Command1->click();
    EXPECT_FALSE(screen->Frame2->isVisible());
}

TEST_P(Form74Test, TypedReceiptsAndCorrectionsFromTheirPanels)
{
    zepo::test::insertRow(
        db.firm(), u"stok"_s,
        {{u"stokkodu"_s, u"M1"_s}, {u"stokismi"_s, u"MOTORİN"_s}, {u"grubu1"_s, u"AKARYAKIT"_s}});
    creditSale(7, u"C1"_s, u"R1"_s, u"55"_s, u"34 B"_s);
    creditSale(8, u"C1"_s, u"R1"_s, u"56"_s, u"34 A"_s);
    creditSale(11, u"C2"_s, u"R2"_s, u"70"_s, u"34 Z"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes};
    ASSERT_EQ(SavePlannedInvoice(session, plan(u"12"_s, {receipt(u"M1"_s, 480, u"R1"_s, u"55"_s, 7)})).kind,
              PlannedSaveResult::Kind::Saved);

    auto *screen = qobject_cast<Form74 *>(ScreenRegistry::instance().show(u"Form74"_s));
    ASSERT_TRUE(screen);
    zepo::test::activateScreen(screen);
    EXPECT_EQ(screen->text16->count(), 1);
    screen->DTPicker1->setDate(day);
    screen->DTPicker2->setDate(day);
    screen->Command1->click();
    screen->MSFlexGrid1->setRow(2);
    zepo::test::pressKey(screen->MSFlexGrid1, Qt::Key_Return);
    ASSERT_TRUE(screen->Frame3->isVisible());
    EXPECT_FALSE(screen->Frame4->isVisible() || screen->Frame5->isVisible());

    const auto type = [](QLineEdit *box, const QString &text) {
        box->clear();
        QTest::keyClicks(box, text);
        zepo::test::pressKey(box, Qt::Key_Return);
    };
    const auto fill = [&](const QString &registerNo, const QString &receiptNo) {
        screen->Command11->click();
        EXPECT_EQ(zepo::test::focusedName(), u"DTPicker4"_s);
        screen->DTPicker4->setDate(day);
        zepo::test::pressKey(screen->DTPicker4, Qt::Key_Return);
        type(screen->Text13, registerNo);
        type(screen->Text14, receiptNo);
    };
    // An invoiced receipt is refused at its number and again at the amount.
    fill(u"R1"_s, u"55"_s);
    EXPECT_EQ(zepo::test::focusedName(), u"Text14"_s);
    EXPECT_TRUE(dialogs->said(receiptInvoicedMessage()));
    dialogs->entries.clear();
    screen->Text15->setFocus();
    type(screen->Text15, u"34 Z"_s);
    screen->text16->setEditText(u"MOTORİN"_s);
    zepo::test::pressKey(screen->text16, Qt::Key_Return);
    type(screen->Text17, u"10,5"_s); // the keypad's comma, read as the decimal sign
    EXPECT_EQ(typedAmount(screen->Text17), *Money::parse(u"10.5"_s));
    type(screen->Text18, u"48"_s);
    EXPECT_EQ(ToMoney(screen->Text19->text()), Money::fromInt(504));
    EXPECT_EQ(zepo::test::focusedName(), u"Text19"_s);
    zepo::test::pressKey(screen->Text19, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(receiptInvoicedMessage()));
    EXPECT_EQ(screen->MSFlexGrid4->rows(), 1);

    // Another account's receipt, given up by its sale only when the invoice is saved.
    const QString before = dump(db.firm(), u"SELECT kno, sube, odenecekyer FROM satdetay ORDER BY kno"_s);
    dialogs->answers = {Answer::Yes};
    fill(u"R2"_s, u"70"_s);
    EXPECT_EQ(zepo::test::focusedName(), u"Text15"_s);
    type(screen->Text15, u"34 Z"_s);
    screen->text16->setEditText(u"MOTORİN"_s);
    zepo::test::pressKey(screen->text16, Qt::Key_Return);
    type(screen->Text17, u"10"_s);
    type(screen->Text18, u"48"_s);
    dialogs->answers = {Answer::Yes};
    zepo::test::pressKey(screen->Text19, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid4->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid4->text(1, 10), u"0"_s);
    EXPECT_FALSE(screen->Frame4->isVisible());
    EXPECT_EQ(screen->Text7->text(), u"432.00"_s);
    EXPECT_EQ(dump(db.firm(), u"SELECT kno, sube, odenecekyer FROM satdetay ORDER BY kno"_s), before);
    screen->Text1->setText(u"B"_s);
    screen->Text2->setText(u"1"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes};
    screen->Command2->click();
    EXPECT_EQ(dump(db.firm(), u"SELECT sube, odenecekyer FROM satdetay WHERE kno = 11"_s), u"0|0"_s);

    // A correction is written to the sale's own row and shown in place.
    Grid *off = screen->MSFlexGrid3;
    off->setRow(2); // sale 7: invoiced
    screen->Command14->click();
    EXPECT_FALSE(screen->Frame5->isVisible());
    off->setRow(1);
    screen->Command14->click();
    ASSERT_TRUE(screen->Frame5->isVisible());
    EXPECT_EQ(screen->Text25->text(), u"56"_s);
    zepo::test::pressKey(screen->DTPicker5, Qt::Key_Return);
    type(screen->Text26, u"R3"_s);
    type(screen->Text25, u"90"_s);
    type(screen->Text24, u"06 X 1"_s);
    EXPECT_FALSE(screen->Frame5->isVisible());
    EXPECT_EQ(off->text(1, 3), u"06 X 1"_s);
    EXPECT_EQ(dump(db.firm(), u"SELECT sube, odenecekyer, pomp FROM satdetay WHERE kno = 8"_s),
              u"R3|90|06 X 1"_s);
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, Form74Test, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "InFirm"; });

} // namespace
} // namespace zepo::orders::test
