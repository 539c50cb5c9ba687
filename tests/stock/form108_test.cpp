// Form108 offscreen: an account handed over is listed, and the price panel rewrites an item.
#include "stock/Form108.h"
#include "stock_screen_fixture.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form108Test : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        for (const char *t :
             {"musteri", "evraklar", "bankatanit", "bankahareket", "personeltanit", "personelhareket"})
            ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"arac", "arachareket", "ortak", "orthar", "masraflar", "masrafhareketi"})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(db.shared()
                        .insertRow(u"musteri"_s,
                                   {{u"musterino"_s, u"C1"_s},
                                    {u"firmaismi"_s, u"ÖRNEK TİC. LTD."_s},
                                    {u"adres"_s, u"ÇARŞI CAD."_s},
                                    {u"sehir"_s, u"İZMİR"_s}})
                        .ok);
        db.card(u"S1"_s, u"ÇİVİ"_s);
        // Bought 10 unpriced on a stock-in slip, with its movement.
        ASSERT_TRUE(db.shared()
                        .insertRow(u"evraklar"_s,
                                   {{u"musterikodu"_s, u"C1"_s},
                                    {u"stokkodu"_s, u"S1"_s},
                                    {u"belge"_s, u"G-ST-1"_s},
                                    {u"islem"_s, u"GİREN"_s},
                                    {u"miktar"_s, amountOf("10")},
                                    {u"kayitno"_s, amountOf("1")},
                                    {u"tarih"_s, QDate(2024, 3, 5).startOfDay()}})
                        .ok);
        db.movement(u"S1"_s, Direction::In, "10", "0", 1, QDate(2024, 3, 5), u"ÖRNEK"_s);
        ScreenRegistry::instance().add<Form108>(u"Form108"_s);
    }
};

} // namespace

TEST_F(Form108Test, ListsTheHandedAccountAndRewritesAnItemsPriceFromThePanel)
{
    session().rightEdit = 1;
    registerStandInList(u"Form185"_s);
    auto *f = static_cast<Form108 *>(ScreenRegistry::instance().show(u"Form108"_s));
    activate(f);
    key(f->Text13, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form185"_s));
    EXPECT_TRUE(standInList(u"Form185"_s)->pick(u"C1"_s));
    EXPECT_EQ(f->Text3->text(), u"ÖRNEK TİC. LTD."_s);
    EXPECT_EQ(f->Text5->text(), u"ÇARŞI CAD. /İZMİR"_s);
    ASSERT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 1), u"ÇİVİ"_s);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 2), u"10.00"_s);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 5), u"0.00"_s);
    EXPECT_EQ(f->Text9->text(), u"1"_s);
    EXPECT_EQ(f->MSFlexGrid1->colWidth(4), 0);
    EXPECT_EQ(f->MSFlexGrid1->colWidth(7), 0);

    f->b4->click();
    ASSERT_FALSE(f->Frame1->isHidden());
    EXPECT_EQ(f->Label16->text(), u"ÜRÜN ADI : ÇİVİ"_s);
    EXPECT_EQ(focused(), u"Text11"_s);
    // No type chosen yet.
    f->Text11->setValue(money("3"));
    f->Command5->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Uygulama Türünü Seçin"_s});
    f->Combo1->setCurrentIndex(0);
    dialogs->answers = {Answer::Yes};
    f->Command5->click();
    EXPECT_TRUE(f->Frame1->isHidden());
    EXPECT_EQ(f->MSFlexGrid1->text(1, 5), u"30.00"_s);
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT tutari FROM evrakstok"_s).value), money("30"));

    // Del empties the screen.
    key(f->MSFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->Text13->text(), QString());
    EXPECT_FALSE(f->MSFlexGrid1->hasDataRows());
}
