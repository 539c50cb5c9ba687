// The warehouse screens offscreen, by keys: a slip typed and saved and a line deleted on Form313,
// a card made on Form311, the goods of a warehouse on Form314 and its F1 into the ledger.
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/schema/catalog.h"
#include "stock/Form311.h"
#include "stock/Form313.h"
#include "stock/Form314.h"
#include "stock_screen_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class DepotScreenTest : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        session().rightMovements = 1;
        session().rightEdit = 1;
        for (const char *t : {"depotanit", "detay"})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        db.card(u"A1"_s, u"ELMA"_s);
        db.card(u"B2"_s, u"ARMUT"_s);
        db.insert(u"depotanit"_s,
                  {{u"bankakodu"_s, u"D01"_s}, {u"bankaadi"_s, u"ANA DEPO"_s}, {u"hesapno"_s, u"VELİ"_s}});
        ScreenRegistry &r = ScreenRegistry::instance();
        r.add<Form311>(u"Form311"_s);
        r.add<Form313>(u"Form313"_s);
        r.add<Form314>(u"Form314"_s);
    }
};

} // namespace

TEST_F(DepotScreenTest, ASlipIsTypedAndSavedByKeysAndALineDeletedAfterThreeYes)
{
    auto *form = open<Form313>(u"Form313"_s);
    keysInto(form->Text1, u"D01"_s);
    EXPECT_EQ(form->Text2->text(), u"ANA DEPO"_s);
    EXPECT_EQ(form->Text3->text(), u"VELİ"_s);

    key(form->Text1, Qt::Key_F5);
    settle();
    ASSERT_TRUE(form->Frame1->isVisible());
    EXPECT_EQ(form->Label12->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(focused(), u"MaskEdBox1"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2024, 5, 17));
    key(form->MaskEdBox1, Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text9"_s);
    form->CMTMM->click();
    EXPECT_EQ(form->Text9->text(), u"1"_s);
    key(form->Text9, Qt::Key_Return);
    EXPECT_EQ(focused(), u"Combo1"_s);
    EXPECT_EQ(form->Combo1->currentText(), u"Depoya Giriş"_s);
    key(form->Combo1, Qt::Key_Return);
    keysInto(form->Text8, u"raf"_s);
    Grid *grid = form->MSFlexGrid2;
    ASSERT_EQ(focused(), u"MSFlexGrid2"_s);

    cell(grid, u"A1"_s);
    EXPECT_EQ(grid->text(1, Form313::Name), u"ELMA"_s);
    EXPECT_EQ(grid->col(), int(Form313::Quantity));
    cell(grid, u"10"_s);
    cell(grid, u"2,5"_s);
    EXPECT_EQ(grid->value(1, Form313::Amount).value<Money>(), money("25"));
    cell(grid, u"25"_s);
    EXPECT_EQ(grid->rows(), 3) << "Enter in the amount adds a line";
    cell(grid, u"B2"_s);
    cell(grid, u"4"_s);
    form->comkaydet->click();
    settle();

    EXPECT_FALSE(form->Frame1->isVisible());
    ASSERT_EQ(form->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(form->MSFlexGrid1->text(1, 1), u"Giriş"_s);
    EXPECT_EQ(form->MSFlexGrid1->text(1, 4), u"ELMA"_s);
    EXPECT_EQ(form->Text4->text(), u"14"_s);
    EXPECT_EQ(form->Text6->text(), u"14"_s);
    EXPECT_EQ(db.count(u"SELECT count(*) FROM depohareket"_s), 2);

    form->MSFlexGrid1->setFocus();
    form->MSFlexGrid1->setRow(2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    key(form->MSFlexGrid1, Qt::Key_F7);
    settle();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(form->Text6->text(), u"10"_s);
}

TEST_F(DepotScreenTest, ALineIsCorrectedByF6AndItsSlipAndTheLedgerPrint)
{
    ASSERT_TRUE(installResources().isEmpty());
    QStringList printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.plainText();
        return true;
    };
    auto line = [&](const char *item, const char *code, const char *quantity, const char *number) {
        db.insert(u"depohareket"_s,
                  {{u"bankakodu"_s, u"D01"_s},
                   {u"sube"_s, QString::fromLatin1(item)},
                   {u"belge"_s, QString::fromUtf8(code)},
                   {u"bakiye"_s, amountOf(quantity)},
                   {u"kno"_s, amountOf(number)},
                   {u"ogunu"_s, amountOf(number)},
                   {u"evrakno"_s, u"5"_s},
                   {u"tarih"_s, QDate(2024, 5, 6).startOfDay()}});
    };
    line("A1", "Ç-1-1-1-D01", "8", "1");
    line("A1", "G-2-2-2-D01", "3", "2");
    // The counters past the lines' numbers, as their saves leave them.
    ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 2"_s).ok);
    auto *form = open<Form313>(u"Form313"_s);
    keysInto(form->Text1, u"D01"_s);
    ASSERT_EQ(form->MSFlexGrid1->rows(), 3);

    form->MSFlexGrid1->setFocus();
    form->MSFlexGrid1->setRow(2);
    key(form->MSFlexGrid1, Qt::Key_F6);
    ASSERT_TRUE(form->Frame1->isVisible());
    EXPECT_EQ(form->Label12->text(), u"DÜZELTME"_s);
    EXPECT_EQ(form->Combo1->currentText(), u"Depodan Çıkış"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2024, 5, 6));
    EXPECT_EQ(form->MSFlexGrid2->rows(), 2);
    form->MSFlexGrid2->setFocus();
    form->MSFlexGrid2->setCol(Form313::Quantity);
    cell(form->MSFlexGrid2, u"9"_s);
    form->comkaydet->click();
    settle();
    EXPECT_TRUE(dialogs->said(u"1. Satır (ELMA) Depoda Olmayan Ürünü Çıkamazsınız!"_s))
        << "8 in, 3 given back";
    EXPECT_TRUE(form->Frame1->isVisible());
    form->MSFlexGrid2->setFocus();
    form->MSFlexGrid2->setCol(Form313::Quantity);
    cell(form->MSFlexGrid2, u"8"_s);
    EXPECT_EQ(form->MSFlexGrid2->rows(), 2) << "a correction stays one line";
    form->comkaydet->click();
    settle();
    EXPECT_FALSE(form->Frame1->isVisible());
    EXPECT_EQ(form->Text6->text(), u"0"_s);

    form->MSFlexGrid1->setRow(1);
    form->FYAZ->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"DEPO FİŞİ"_s));
    EXPECT_TRUE(printed[0].contains(u"ELMA"_s));

    form->b5->click();
    ASSERT_TRUE(form->Frame3->isVisible());
    EXPECT_EQ(focused(), u"maskedbox3"_s);
    form->maskedbox3->setDate(QDate(2024, 5, 1));
    key(form->maskedbox3, Qt::Key_Return);
    EXPECT_EQ(focused(), u"MaskEdBox2"_s);
    key(form->MaskEdBox2, Qt::Key_Return);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].contains(u"DEPO HAREKETLERİ"_s));
    EXPECT_FALSE(form->Frame3->isVisible());
}

TEST_F(DepotScreenTest, ANewCardTakesItsCodeWithoutDashesAndSavesByF2)
{
    auto *form = open<Form311>(u"Form311"_s);
    key(form->Text1, Qt::Key_F5);
    EXPECT_EQ(form->Label11->text(), u"YENİ KAYIT BÖLÜMÜ"_s);
    keysInto(form->Text1, u"D01"_s);
    EXPECT_EQ(focused(), u"Text1"_s) << "a code in use keeps the focus";
    form->Text1->clear();
    keysInto(form->Text1, u"D-9"_s);
    EXPECT_EQ(form->Text1->text(), u"D_9"_s);
    EXPECT_EQ(focused(), u"Text2"_s);
    keysInto(form->Text2, u"YAN DEPO"_s);
    EXPECT_EQ(focused(), u"Text7"_s);
    key(form->Text7, Qt::Key_F2);
    settle();
    EXPECT_EQ(form->card().mode(), CardMode::Browse);
    EXPECT_EQ(db.count(u"SELECT count(*) FROM depotanit WHERE bankakodu = 'D_9' AND sehir = '-'"_s), 1);
}

TEST_F(DepotScreenTest, TheGoodsOfAWarehouseOpenTheirLinesInTheLedgerByF1)
{
    db.insert(u"depohareket"_s,
              {{u"bankakodu"_s, u"D01"_s},
               {u"sube"_s, u"A1"_s},
               {u"belge"_s, u"Ç-1-1-1-D01"_s},
               {u"bakiye"_s, amountOf("6")},
               {u"kno"_s, amountOf("1")},
               {u"tarih"_s, QDate(2023, 1, 2).startOfDay()}});
    auto *form = open<Form314>(u"Form314"_s);
    form->Combo2->setCurrentIndex(0);
    emit form->Combo2->activated(0);
    settle();
    EXPECT_EQ(form->Combo1->currentText(), u"D01"_s);
    EXPECT_EQ(form->Combo3->currentText(), u"VELİ"_s);
    ASSERT_EQ(form->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(form->MSFlexGrid1->text(1, 1), u"ELMA"_s);
    ASSERT_TRUE(installResources().isEmpty());
    QStringList printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.plainText();
        return true;
    };
    form->b4->click();
    form->b5->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(u"ANA DEPO"_s));
    EXPECT_TRUE(printed[1].contains(u"TÜMÜ"_s));
    EXPECT_TRUE(printed[1].contains(u"ELMA"_s));

    form->MSFlexGrid1->setRow(1);
    key(form->MSFlexGrid1, Qt::Key_F1);
    settle();
    auto *ledger = qobject_cast<Form313 *>(ScreenRegistry::instance().find(u"Form313"_s));
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->Text19->text(), u"A1"_s);
    EXPECT_EQ(ledger->MSFlexGrid1->rows(), 2) << "a line of last year shows: the filter ignores the dates";
}
