// The cash book screen driven by keys: an entry typed field by field and posted from the name
// box, the lists opened by the operation, a correction and a delete from the grid.
#include "cash/Form13.h"
#include "cash/book/cash_moves.h"
#include "cash/screens.h"
#include "cash_fixture.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/workbook.h"
#include "lookups/requests.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zepo::test {
namespace {

class CashBookScreenTest : public ::testing::Test
{
protected:
    CashBookScreenTest()
        : db(false)
    {
        db.signIn(session());
        cash::registerScreens();
        for (const char *list : {"Form185", "Form198", "Form199", "Form81", "Form94"})
            registerStandInList(QString::fromLatin1(list));
    }

    cash::Form13 *open()
    {
        auto *screen = qobject_cast<cash::Form13 *>(ScreenRegistry::instance().show(u"Form13"_s));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }

    // Types an entry from the date box to the code box, choosing `operation` on its button.
    void typeEntry(cash::Form13 *s, const QString &operation, const QString &amount)
    {
        pressKey(s->Maskedbox1, Qt::Key_Return);
        EXPECT_EQ(focusedName(), u"Text6"_s);
        pressKey(s->Text6, Qt::Key_Return);
        EXPECT_EQ(s->Text6->text(), u"0"_s);
        EXPECT_TRUE(s->Frame2->isVisible());
        EXPECT_EQ(focusedName(), u"cthbtn"_s); // an empty operation starts on "Cari Tahsilat"
        for (QPushButton *b : s->operationButtons)
            if (b->text() == operation) {
                b->setFocus(Qt::OtherFocusReason);
                pressKey(b, Qt::Key_Return);
            }
        EXPECT_EQ(s->Text7->text(), operation);
        EXPECT_FALSE(s->Frame2->isVisible());
        EXPECT_EQ(focusedName(), u"Text8"_s);
        typeText(s->Text8, u"Açıklama"_s);
        pressKey(s->Text8, Qt::Key_Return);
        EXPECT_EQ(focusedName(), u"Text10"_s);
        typeText(s->Text10, amount);
        pressKey(s->Text10, Qt::Key_Return);
    }

    void shot(QWidget *screen, const char *name)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    CashDatabases db;
};

TEST_F(CashBookScreenTest, AnEntryIsTypedPostedCorrectedAndDeletedByKeys)
{
    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"KASA"_s);
    EXPECT_FALSE(s->Frame4->isVisible()); // no branches: the box stays "MERKEZ"
    EXPECT_EQ(s->Combo44->currentText(), u"MERKEZ"_s);
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 0"_s);
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);

    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    ASSERT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    typeEntry(s, cash::operation::accountIn, u"12,5"_s);
    EXPECT_EQ(s->Text10->value(), m("12.5")); // the comma stands for the point
    EXPECT_EQ(focusedName(), u"Text14"_s);
    typeText(s->Text14, u"YOK"_s);
    pressKey(s->Text14, Qt::Key_Return);
    EXPECT_EQ(s->Text14->text(), QString()); // no such card
    typeText(s->Text14, u"C1"_s);
    pressKey(s->Text14, Qt::Key_Return);
    EXPECT_EQ(s->Text5->text(), u"ALFA TİC."_s);
    EXPECT_EQ(focusedName(), u"Text5"_s);
    pressKey(s->Text5, Qt::Key_Return);
    EXPECT_FALSE(s->Frame1->isVisible());
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 1"_s);
    EXPECT_EQ(s->Text3->text(), u"12.50"_s);
    EXPECT_EQ(s->MSHFlexGrid1->text(1, 4), u"MERKEZ - ALFA TİC. Açıklama"_s);

    // F6 loads the row; the save books it again under a new number.
    const QString first = s->MSHFlexGrid1->text(1, 15);
    pressKey(s->MSHFlexGrid1, Qt::Key_F6);
    ASSERT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(s->Text7->text(), cash::operation::accountIn);
    EXPECT_EQ(s->Text14->text(), u"C1"_s);
    pressKey(s->MSHFlexGrid1, Qt::Key_F7); // no delete while a correction is open
    EXPECT_TRUE(dialogs->entries.isEmpty());
    s->Text10->setFocus(Qt::OtherFocusReason);
    s->Text10->selectAll();
    typeText(s->Text10, u"20"_s);
    pressKey(s->Text10, Qt::Key_Return);
    pressKey(s->Text5, Qt::Key_Return);
    EXPECT_FALSE(s->Frame1->isVisible());
    ASSERT_EQ(s->MSHFlexGrid1->rows(), 2);
    EXPECT_NE(s->MSHFlexGrid1->text(1, 15), first);
    EXPECT_EQ(s->Text1->text(), u"20.00"_s);

    // F7 asks three times, No by default.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(s->MSHFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 0"_s);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM evraklar"_s).toInt(), 0);
}

TEST_F(CashBookScreenTest, TheListsFollowTheOperationAndAFutureDateAsks)
{
    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    typeEntry(s, cash::operation::expenseOut, u"5"_s);
    pressKey(s->Text14, Qt::Key_F4);
    StandInList *list = standInList(u"Form198"_s);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->requests.size(), 1);
    const auto *preset = requestOf<IncomeExpenseKindPreset>(list->requests[0]);
    ASSERT_TRUE(preset);
    EXPECT_EQ(*preset, (IncomeExpenseKindPreset {u"GİDER"_s, true}));
    EXPECT_TRUE(list->pick(u"X1"_s));
    settleEvents();
    EXPECT_EQ(s->Text14->text(), u"X1"_s);
    EXPECT_EQ(s->Text5->text(), u"ELEKTRİK"_s);

    // A partner's name comes from its card.
    s->Text7->clear();
    pressKey(s->Text14, Qt::Key_Escape);
    EXPECT_FALSE(s->Frame1->isVisible());
    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    typeEntry(s, cash::operation::partnerOut, u"5"_s);
    pressKey(s->Text14, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form94"_s));
    EXPECT_TRUE(standInList(u"Form94"_s)->pick(u"O1"_s));
    settleEvents();
    EXPECT_EQ(s->Text5->text(), u"MEHMET ORTAK"_s);

    // A date after today asks, No by default; No keeps the focus on the date.
    s->Maskedbox1->setDate(today().addDays(1));
    dialogs->entries.clear();
    dialogs->answers = {Answer::No};
    pressKey(s->Maskedbox1, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
}

TEST_F(CashBookScreenTest, AnOpeningIsSavedOnEnterInTheAmountOnceABox)
{
    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    s->Maskedbox1->setDate(QDate(2025, 6, 10));
    typeEntry(s, cash::operation::opening, u"250"_s);
    EXPECT_FALSE(s->Frame1->isVisible());
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 1"_s);
    EXPECT_EQ(s->MSHFlexGrid1->text(1, 2), cash::operation::opening);

    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    typeEntry(s, cash::operation::opening, u"300"_s);
    EXPECT_TRUE(dialogs->said(u"Devir Bakiye Girilmiş! Tarih:"_s + formatShortDate(QDate(2025, 6, 10))));
    EXPECT_TRUE(s->Frame1->isVisible());

    // A transfer into the box it leaves does nothing.
    pressKey(s->Maskedbox1, Qt::Key_Escape);
    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    typeEntry(s, cash::operation::transferOut, u"40"_s);
    EXPECT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 1"_s);
}

TEST_F(CashBookScreenTest, AnExchangeIsTypedInItsOwnFrame)
{
    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    s->Cmd44->click();
    ASSERT_TRUE(s->Frame5->isVisible());
    EXPECT_EQ(focusedName(), u"Text12"_s);
    EXPECT_EQ(s->Combo4->currentText(), u"TL"_s);
    EXPECT_EQ(s->Combo5->currentText(), u"$"_s);
    s->Combo4->setCurrentText(u"$"_s);
    s->Combo5->setCurrentText(u"TL"_s);
    typeText(s->Text12, u"100"_s);
    EXPECT_EQ(s->Label19->text(), u"KUR :"_s);
    typeText(s->Text13, u"3200"_s);
    EXPECT_EQ(s->Label19->text(), u"KUR :32.0000"_s);

    dialogs->answers = {Answer::No};
    s->command33->click();
    EXPECT_TRUE(s->Frame5->isVisible());
    dialogs->answers = {Answer::Yes};
    s->command33->click();
    EXPECT_FALSE(s->Frame5->isVisible());
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM dolar WHERE bakiyef = ?"_s, {u"TL"_s}).toInt(), 1);
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 1"_s); // the TL row of the exchange
}

TEST_F(CashBookScreenTest, NoNewEntryOnEveryBox)
{
    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    s->Combo44->setCurrentText(cash::allBoxes);
    pressKey(s->MSHFlexGrid1, Qt::Key_F5);
    EXPECT_FALSE(s->Frame1->isVisible());
    pressKey(s->MSHFlexGrid1, Qt::Key_F2);
    EXPECT_TRUE(dialogs->said(u"Kayit ID:"_s));
}

TEST_F(CashBookScreenTest, TheReportDatesPrintAndExportThePeriod)
{
    ServicesScope services;
    services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
    QStringList printed;
    services->presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.plainText();
        return true;
    };
    QStringList opened;
    services->openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    installResources();

    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    s->b5->click(); // nothing to report on
    EXPECT_FALSE(s->Frame3->isVisible());
    delete s;

    db.bookMove(cash::operation::opening, u"MERKEZ"_s, "250", QDate(2025, 6, 10));
    db.bookMove(cash::operation::transferOut, u"ŞUBE"_s, "40", QDate(2025, 6, 12));
    s = open();
    ASSERT_TRUE(s);
    s->b5->click();
    ASSERT_TRUE(s->Frame3->isVisible());
    EXPECT_EQ(s->maskedbox3->date(), QDate(2025, 1, 1));
    EXPECT_EQ(s->MASKEDBOX2->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"maskedbox3"_s);
    shot(s, "form13-dates.png");

    // Dates in the wrong order run nothing and keep the frame.
    s->maskedbox3->setDate(QDate(2025, 6, 20));
    pressKey(s->maskedbox3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MASKEDBOX2"_s);
    pressKey(s->MASKEDBOX2, Qt::Key_Return);
    s->Cmd_excelprn->click();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(s->Frame3->isVisible());

    // From the 11th: the opening carried, the transfer listed.
    s->maskedbox3->setDate(QDate(2025, 6, 11));
    pressKey(s->MASKEDBOX2, Qt::Key_Return);
    ASSERT_EQ(printed.size(), 1);
    for (const char *shown : {"250.00", "40.00", "210.00"})
        EXPECT_TRUE(printed[0].contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(s->Frame3->isVisible());
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);

    s->b5->click();
    s->maskedbox3->setDate(QDate(2025, 6, 11));
    s->Cmd_excelprn->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(s->Frame3->isVisible());
    Workbook sheet;
    ASSERT_TRUE(sheet.open(opened[0]));
    ASSERT_TRUE(sheet.selectSheet(1));
    EXPECT_EQ(sheet.cell(1, 2).toString(), u"KASA RAPORU"_s);
    EXPECT_EQ(sheet.cell(3, 1).toString(), u"Devir :250.00"_s);
    EXPECT_EQ(sheet.cell(5, 3).toString(), cash::operation::transferOut);
    EXPECT_EQ(sheet.cell(6, 5).toString(), u"Toplamlar:"_s);
    EXPECT_EQ(sheet.cell(6, 7).toString(), u"40.00"_s);
}

TEST_F(CashBookScreenTest, ATransferIsCorrectedInItsOwnBoxWithEveryBoxOnView)
{
    db.bookMove(cash::operation::transferOut, u"ŞUBE"_s, "100", QDate(2025, 6, 10));
    cash::Form13 *s = open();
    ASSERT_TRUE(s);
    s->Combo44->setCurrentText(cash::allBoxes);
    ASSERT_EQ(s->MSHFlexGrid1->rows(), 3);
    for (int r = 1; r < s->MSHFlexGrid1->rows(); ++r)
        if (s->MSHFlexGrid1->text(r, 2) == cash::operation::transferIn)
            s->MSHFlexGrid1->setRow(r);
    pressKey(s->MSHFlexGrid1, Qt::Key_F6);
    ASSERT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(s->Combo6->currentText(), u"MERKEZ"_s); // the other end
    s->Text10->setFocus(Qt::OtherFocusReason);
    s->Text10->selectAll();
    typeText(s->Text10, u"70"_s);
    pressKey(s->Text10, Qt::Key_Return);
    EXPECT_FALSE(s->Frame1->isVisible());
    QStringList rows;
    for (const Row &r :
         db.shared().rows(u"SELECT b1, islem, hesap_kod, giren, cikan FROM kasa ORDER BY b1"_s))
        rows << u"%1|%2|%3|%4|%5"_s.arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                        ToMoney(r.value(3)).format(2), ToMoney(r.value(4)).format(2));
    EXPECT_EQ(
        rows,
        (QStringList {u"MERKEZ|Virman Giden|ŞUBE|0.00|70.00"_s, u"ŞUBE|Virman Gelen|MERKEZ|70.00|0.00"_s}));
}

} // namespace
} // namespace zepo::test
