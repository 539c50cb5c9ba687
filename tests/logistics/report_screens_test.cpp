// The warehouse, analysis, trip summary and profit and loss screens driven as their users work
// them, opened from the tree's nodes.
#include "logistics/Form506.h"
#include "logistics/Form517.h"
#include "logistics/Form519.h"
#include "logistics/Form520.h"
#include "logistics/Form521.h"
#include "logistics/Form524.h"
#include "logistics/screens.h"
#include "logistics_fixture.h"
#include "screen_driver.h"
#include "tree_nodes.h"

#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class ReportScreensTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        for (const char *t : {"satdetay", "datalar", "arachareket"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(u"evraklar"_s)));
        logistics::registerScreens();
        registerStandInList(u"Form522"_s);
        account(u"120.01.001"_s, u"ALFA LOJİSTİK"_s);
        insertRow(firm(), u"satana"_s,
                  {{u"evr"_s, 20},
                   {u"durum"_s, u""_s},
                   {u"tarih"_s, dayParam(QDate(2025, 3, 1))},
                   {u"pkod"_s, u"120.01.001"_s},
                   {u"pad"_s, u"MERSİN LİMAN"_s},
                   {u"vardiye"_s, u"İHRACAT"_s},
                   {u"vstutar"_s, 2},
                   {u"nvtutar"_s, 10}});
    }
    static void choose(QComboBox *box, const QString &entry)
    {
        const int at = box->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        box->setFocus();
        box->setCurrentIndex(at);
        emit box->activated(at);
    }
    static QStringList row(const Grid *grid, int r, int columns)
    {
        QStringList out;
        for (int c = 0; c < columns; ++c)
            out << grid->text(r, c);
        return out;
    }
    // Types a movement on the open panel by keys, from the date to the shipping address.
    void typeMovement(logistics::Form517 *s, const QString &kind, const QString &pallets)
    {
        pressKey(s->Maskedbox1, Qt::Key_Return);
        typeText(s->Text5, u"F-7"_s);
        pressKey(s->Text5, Qt::Key_Return);
        typeText(s->Text13, u"20"_s);
        pressKey(s->Text13, Qt::Key_Return);
        EXPECT_EQ(s->Label4->text(), u"01/03/2025"_s);
        EXPECT_EQ(s->Label5->text(), u"ALFA LOJİSTİK"_s);
        EXPECT_TRUE(s->Frame2->isVisible());
        EXPECT_EQ(focusedName(), u"Command13"_s); // "GİRİŞ" first on an empty kind
        if (kind != u"GİRİŞ"_s)
            pressKey(QApplication::focusWidget(), Qt::Key_Right);
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(s->Text14->text(), kind);
        EXPECT_EQ(focusedName(), u"Text15"_s);
        typeText(s->Text15, u"MSCU1234565"_s);
        pressKey(s->Text15, Qt::Key_Return);
        s->Text2->selectAll();
        typeText(s->Text2, pallets);
        pressKey(s->Text2, Qt::Key_Return);
    }

    ProcessStateScope state;
    DialogsScope dialogs;
};

TEST_F(ReportScreensTest, AMovementIsEnteredByKeysCheckedSavedListedAndDeleted)
{
    auto *s = openTreeNode<logistics::Form517>(u"nonakufa5"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"Depo Giriş Çıkış İşlemleri"_s);
    EXPECT_EQ(s->DTPicker1->date(), QDate(2025, 2, 8));
    EXPECT_FALSE(s->MSFlexGrid1->hasDataRows());
    pressKey(s->Combo1, Qt::Key_F5);
    EXPECT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    typeMovement(s, u"GİRİŞ"_s, u"10"_s);
    EXPECT_EQ(focusedName(), u"Text16"_s);
    typeText(s->Text16, u"34 ABC 12"_s);
    for (QLineEdit *box : {s->Text16, s->Text9, s->Text10, s->Text1})
        pressKey(box, Qt::Key_Return);
    typeText(s->Text4, u"GEBZE OSB"_s);
    shootScreen(s, u"form517-entry.png"_s);
    pressKey(s->Text4, Qt::Key_Return);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_FALSE(s->Frame1->isVisible());
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(row(s->MSFlexGrid1, 1, 10),
              (QStringList {u"10/03/2025 - F-7"_s, u"20"_s, u"01/03/2025"_s, u"MSCU1234565"_s, u"34 ABC 12"_s,
                            QString(), u"10"_s, QString(), QString(), u"ALFA LOJİSTİK"_s}));
    EXPECT_EQ(s->Label25->text(), u"GİRİŞ SY:1   ÇIKIŞ SY:"_s);

    // An out beyond the stock is refused on Enter; the focus stays.
    pressKey(s->MSFlexGrid1, Qt::Key_F5);
    typeMovement(s, u"ÇIKIŞ"_s, u"11"_s);
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Depoda Kalan Maldan Fazla Çıkış Yapamazsınız!\nDP Kalan:10"_s});
    EXPECT_EQ(focusedName(), u"Text2"_s);
    s->Command10->click(); // and by the button as well
    EXPECT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(s->Frame1->isVisible());
    shootScreen(s, u"form517-list.png"_s);

    // Closing with the panel open asks; No keeps the screen.
    dialogs->answers = {Answer::No};
    s->command7->click();
    EXPECT_EQ(dialogs->entries.last().text,
              u"Kaydetmeden Sayfadan Çıkacaktır! Devam Etmek İstiyor Musunuz?"_s);
    s->Command11->click();
    EXPECT_FALSE(s->Frame1->isVisible());

    dialogs->answers = {Answer::Yes};
    s->command3->click();
    EXPECT_FALSE(s->MSFlexGrid1->hasDataRows());
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM satdetay"_s), 0);
}

TEST_F(ReportScreensTest, TheWorkOrderListsPickFillsTheNumberOnce)
{
    auto *s = openTreeNode<logistics::Form517>(u"nonakufa5"_s);
    ASSERT_TRUE(s);
    s->command1->click();
    pressKey(s->Text13, Qt::Key_F4);
    StandInList *list = standInList(u"Form522"_s);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->pick(u"20"_s));
    settleEvents();
    EXPECT_EQ(s->Text13->text(), u"20"_s);
    EXPECT_EQ(s->Label5->text(), u"ALFA LOJİSTİK"_s);
    activateScreen(s);
    EXPECT_EQ(s->Text13->text(), u"20"_s);
}

TEST_F(ReportScreensTest, TheStatusAndAnalysisScreensListTheMovements)
{
    insertRow(firm(), u"satdetay"_s,
              {{u"kno"_s, 1},
               {u"evr"_s, 20},
               {u"islem"_s, u"GİRİŞ"_s},
               {u"miktar"_s, 12},
               {u"tarih"_s, dayParam(QDate(2025, 3, 5))},
               {u"mkod"_s, u"120.01.001"_s},
               {u"banka"_s, u"ALİ"_s}});
    insertRow(firm(), u"satdetay"_s,
              {{u"kno"_s, 2},
               {u"evr"_s, 20},
               {u"islem"_s, u"ÇIKIŞ"_s},
               {u"miktar"_s, 5},
               {u"tarih"_s, dayParam(QDate(2025, 3, 6))},
               {u"mkod"_s, u"120.01.001"_s},
               {u"banka"_s, u"ALİ"_s}});
    firm().exec(u"UPDATE satana SET mtutar = 12, ptutar = 5"_s);

    auto *status = openTreeNode<logistics::Form519>(u"nonakufa55"_s);
    ASSERT_TRUE(status);
    choose(status->Combo1, u"DEPODAKİ MALLAR"_s);
    ASSERT_EQ(status->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(status->MSFlexGrid1->text(1, 8), u"7.00"_s);
    shootScreen(status, u"form519.png"_s);

    auto *analysis = openTreeNode<logistics::Form520>(u"ntnaktfufa"_s);
    ASSERT_TRUE(analysis);
    choose(analysis->Combo1, u"ŞÖFÖR"_s);
    typeText(analysis->Text1, u"ALİ"_s);
    analysis->Command5->click();
    EXPECT_EQ(analysis->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(analysis->Label25->text(), u"Giriş Sy:1   Çıkış Sy:1"_s);
    EXPECT_EQ(analysis->Label2->text(), u"Giriş Sy:12     Çıkış Sy:5"_s);
    shootScreen(analysis, u"form520.png"_s);

    auto *firmScreen = openTreeNode<logistics::Form521>(u"nntnaktfufa"_s);
    ASSERT_TRUE(firmScreen);
    EXPECT_EQ(firmScreen->Combo2->currentText(), u"TÜM LİSTE"_s);
    choose(firmScreen->Combo1, u"ALFA LOJİSTİK"_s);
    firmScreen->Command1->click();
    EXPECT_EQ(firmScreen->Text1->text(), u"12"_s);
    EXPECT_EQ(firmScreen->Text5->text(), u"5"_s);
    EXPECT_EQ(firmScreen->Text2->text(), u"7"_s);
    EXPECT_EQ(firmScreen->Label25->text(), u"GİRİŞ SY:1   ÇIKIŞ SY:1"_s);
    shootScreen(firmScreen, u"form521.png"_s);
}

TEST_F(ReportScreensTest, TheProfitAndLossListMarksFreightWaitingForItsInvoice)
{
    insertRow(shared(), u"evraklar"_s,
              {{u"fisno"_s, u"20"_s},
               {u"tarih"_s, dayParam(QDate(2025, 3, 5))},
               {u"belge"_s, u"Ç-AR-1-0-0-120.01.001-0-NAK-0"_s},
               {u"borc"_s, money("1500")},
               {u"tutar"_s, money("1500")},
               {u"fatura_kno"_s, 0}});
    auto *s = openTreeNode<logistics::Form524>(u"ntnakufa4"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Combo2->currentIndex(), -1);
    s->Command4->click(); // no customer chosen: nothing
    EXPECT_FALSE(s->MSFlexGrid1->hasDataRows());
    choose(s->Combo2, u"TÜM FİRMALAR"_s);
    s->Command4->click();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(row(s->MSFlexGrid1, 1, 11),
              (QStringList {u"01/03/2025"_s, u"20"_s, u"ALFA LOJİSTİK"_s, u"MERSİN LİMAN - "_s, u"1,500.00"_s,
                            u"0.00"_s, u"1,500.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"1,500.00"_s}));
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(1, 7), QColor(255, 255, 0));
    EXPECT_EQ(s->MSFlexGrid1->text(2, 2), u"Toplamlar"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(2, 10), u"1,500.00"_s);
    shootScreen(s, u"form524.png"_s);
}

TEST_F(ReportScreensTest, TheTripSummaryShowsItsFiguresAndTotal)
{
    insertRow(firm(), u"arac_nakliye"_s,
              {{u"tarih"_s, dayParam(QDate(2025, 3, 9))},
               {u"fiyat"_s, money("1000")},
               {u"kira_kod"_s, u""_s},
               {u"sefer"_s, u""_s},
               {u"kalmar"_s, money("20")},
               {u"kalmar_tur"_s, u"BOŞ"_s},
               {u"kira_tutar"_s, money("300")}});
    ScreenRegistry::instance().show(u"Form506"_s);
    auto *s = qobject_cast<logistics::Form506 *>(ScreenRegistry::instance().find(u"Form506"_s));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->DTPicker1->date(), QDate(2025, 3, 3));
    s->Comm->click();
    EXPECT_EQ(s->Text17->text(), u"1,000.00"_s);
    EXPECT_EQ(s->Text1->text(), u"20.00"_s);
    EXPECT_EQ(s->Label26->text(), u"1"_s);
    EXPECT_EQ(s->Label27->text(), u"0"_s);
    EXPECT_EQ(s->Text21->text(), u"300.00"_s);
    EXPECT_EQ(s->Label14->text(), u"TOPLAM TUTAR...:1,020.00"_s);
    shootScreen(s, u"form506.png"_s);
}

} // namespace
} // namespace zepo::test
