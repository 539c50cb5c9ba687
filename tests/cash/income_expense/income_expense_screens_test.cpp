// The card screen and the voucher screen driven by keys: a card made with its proposed code, a
// voucher entered in cash and through a bank, corrected and deleted.
#include "cash/income_expense/Form28.h"
#include "cash/income_expense/Form34.h"
#include "cash/income_expense/screens.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "income_expense_fixture.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class IncomeExpenseScreensTest : public ::testing::Test
{
protected:
    IncomeExpenseScreensTest()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        db.card(u"K1"_s, u"KİRA"_s, u"GİDER"_s);
        db.bank(u"B1"_s);
        cash::registerIncomeExpenseScreens();
        registerStandInList(u"Form198"_s);
    }

    int count(const Database &d, const QString &table) const
    {
        return d.scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    IncomeExpenseDatabases db;
};

TEST_F(IncomeExpenseScreensTest, ANewCardTakesTheProposedCodeAndIsSavedByKeys)
{
    auto *screen = qobject_cast<cash::Form28 *>(ScreenRegistry::instance().show(u"Form28"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"MASRAF TANITIMI"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    EXPECT_FALSE(screen->TEXT3->isEnabled());
    EXPECT_EQ(screen->TEXT3->currentText(), u"GİDER"_s);

    pressKey(screen->Text1, Qt::Key_F5);
    EXPECT_EQ(screen->findChild<QLabel *>(u"Label6"_s)->text(), u"YENİ KAYIT BÖLÜMÜ"_s);
    EXPECT_EQ(screen->Text1->text(), u"0001"_s);
    EXPECT_TRUE(screen->TEXT3->isEnabled());
    screen->Text1->clear();
    typeText(screen->Text1, u"A-1"_s);
    EXPECT_EQ(screen->Text1->text(), u"A_1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"FAİZ GELİRİ"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"TEXT3"_s);
    screen->TEXT3->setCurrentText(u"GELİR"_s);
    pressKey(screen->TEXT3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    pressKey(screen->Combo1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text4"_s);
    pressKey(screen->Text4, Qt::Key_F2);
    const std::optional<cash::IncomeExpenseCard> saved = cash::loadIncomeExpenseCard(db.firm(), u"A_1"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->kind, u"GELİR"_s);
    EXPECT_EQ(saved->note, u"-"_s);
    EXPECT_FALSE(screen->TEXT3->isEnabled());
    EXPECT_FALSE(screen->card().inMode());

    // A taken code typed in new mode empties code and name without a word.
    pressKey(screen->Text1, Qt::Key_F5);
    screen->Text1->setText(u"K1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_TRUE(screen->Text1->text().isEmpty());
    EXPECT_EQ(focusedName(), u"Text1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(IncomeExpenseScreensTest, AVoucherIsEnteredInCashThroughABankCorrectedAndDeleted)
{
    auto *screen = qobject_cast<cash::Form34 *>(ScreenRegistry::instance().show(u"Form34"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"GELİR GİDER İŞLEMLERİ"_s);
    typeText(screen->Text1, u"K1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"KİRA"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    ASSERT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(screen->Label9->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(screen->Maskedbox1->date(), QDate(2025, 6, 15));
    EXPECT_TRUE(screen->Check1->isChecked());
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    // A date after today asks first, No by default; No keeps the date.
    screen->Maskedbox1->setDate(QDate(2025, 6, 20));
    dialogs->answers = {Answer::No};
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries.first().text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    dialogs->entries.clear();
    screen->Maskedbox1->setDate(QDate(2025, 6, 15));
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text9"_s);
    typeText(screen->Text9, u"P1"_s);
    pressKey(screen->Text9, Qt::Key_Return);
    typeText(screen->Text4, u"F-9"_s);
    pressKey(screen->Text4, Qt::Key_Return);
    typeText(screen->Text6, u"HAZİRAN KİRASI"_s);
    pressKey(screen->Text6, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Comman1"_s);
    pressKey(screen->Comman1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text8"_s);
    typeText(screen->Text8, u"125,5"_s);
    EXPECT_EQ(screen->Text8->value(), Money::fromUnits(1255000));
    pressKey(screen->Text8, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text16"_s);
    pressKey(screen->Text16, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->Text5->text(), u"125.50"_s);
    EXPECT_EQ(count(db.shared(), u"kasa"_s), 1);

    // A second voucher through the bank: Enter in the VAT asks for the bank first.
    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    EXPECT_EQ(screen->Text9->text(), u"P1"_s); // kept from the voucher before
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    pressKey(screen->Text9, Qt::Key_Return);
    pressKey(screen->Text4, Qt::Key_Return);
    typeText(screen->Text6, u"POS"_s);
    pressKey(screen->Text6, Qt::Key_Return);
    pressKey(screen->Comman1, Qt::Key_Right);
    EXPECT_EQ(focusedName(), u"Comman2"_s);
    pressKey(screen->Comman2, Qt::Key_Return);
    EXPECT_TRUE(screen->Check2->isChecked());
    EXPECT_FALSE(screen->Check1->isChecked());
    EXPECT_TRUE(screen->Frame2->isVisible());
    typeText(screen->Text8, u"40"_s);
    pressKey(screen->Text8, Qt::Key_Return);
    pressKey(screen->Text16, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text10"_s);
    typeText(screen->Text10, u"B1"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_EQ(screen->Text11->text(), u"B1 BANKASI"_s);
    pressKey(screen->Text11, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(count(db.shared(), u"bankahareket"_s), 1);

    // The last row (the bank voucher) corrected: one movement under a new number.
    pressKey(screen->MSFlexGrid1, Qt::Key_F6);
    EXPECT_EQ(screen->Label9->text(), u"DÜZELTME BÖLÜMÜ"_s);
    EXPECT_TRUE(screen->Check2->isChecked());
    EXPECT_EQ(screen->Text10->text(), u"B1"_s);
    screen->Text8->setValue(Money::fromInt(45));
    pressKey(screen->Text8, Qt::Key_Return);
    pressKey(screen->Text16, Qt::Key_Return);
    pressKey(screen->Text10, Qt::Key_Return);
    pressKey(screen->Text11, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->Text5->text(), u"170.50"_s);
    EXPECT_EQ(count(db.shared(), u"bankahareket"_s), 1);
    EXPECT_EQ(count(db.firm(), u"masrafhareketi"_s), 2);

    // The delete asks three times, No by default.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(count(db.shared(), u"bankahareket"_s), 0);
}

TEST_F(IncomeExpenseScreensTest, TheAccountComesFromTheListAndItsMovementsAreFilteredAndSearched)
{
    cash::IncomeExpenseWork w = db.work();
    for (const auto &[project, slip, text] : {std::tuple {"P1", "F-1", "OCAK KİRASI"},
                                              {"P2", "F-2", "ŞUBAT KİRASI"},
                                              {"P1", "F-3", "MART KİRASI"}}) {
        cash::Voucher v;
        v.cardCode = u"K1"_s;
        v.cardName = u"KİRA"_s;
        v.kind = u"GİDER"_s;
        v.date = QDate(2025, 6, 1);
        v.project = QString::fromUtf8(project);
        v.slipNumber = QString::fromUtf8(slip);
        v.text = QString::fromUtf8(text);
        v.amount = Money::fromInt(10);
        ASSERT_TRUE(cash::SaveIncomeExpenseVoucher(w, v).outcome.done());
    }
    auto *screen = qobject_cast<cash::Form34 *>(ScreenRegistry::instance().show(u"Form34"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    pressKey(screen->Text1, Qt::Key_F4);
    StandInList *list = standInList(u"Form198"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->pick(u"K1"_s));
    settleEvents();
    EXPECT_EQ(screen->Text1->text(), u"K1"_s);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(screen->MSFlexGrid1->row(), 3);
    EXPECT_EQ(screen->Combo2->count(), 3); // TÜM LİSTE, P1, P2

    screen->Combo2->setCurrentText(u"P1"_s);
    screen->FilterVouchersByPCode();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 2), u"MART KİRASI"_s);
    EXPECT_EQ(screen->Text5->text(), u"20.00"_s);
    screen->Combo2->setCurrentText(u"TÜM LİSTE"_s);
    screen->FilterVouchersByPCode();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4);

    // Upward from the last row, each press from above the previous hit, then "Bulunamadı".
    screen->kntara->click();
    typeText(screen->Text31, u"KİRASI"_s);
    screen->CM88->click();
    EXPECT_EQ(screen->MSFlexGrid1->row(), 3);
    screen->CM88->click();
    EXPECT_EQ(screen->MSFlexGrid1->row(), 2);
    screen->Text31->setText(u"NİSAN"_s);
    screen->CM88->click();
    EXPECT_TRUE(dialogs->said(u"Bulunamadı"_s));
}

TEST_F(IncomeExpenseScreensTest, ThePrintAsksForTheRangeFirstAndRefusesAReversedOne)
{
    installResources();
    QStringList printed;
    services->presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    db.movement(u"K1"_s, u"1-1-1-K1"_s, 1, "10", QDate(2025, 3, 1));
    db.movement(u"K1"_s, u"2-2-2-K1"_s, 2, "20", QDate(2025, 6, 1));
    auto *screen = qobject_cast<cash::Form34 *>(ScreenRegistry::instance().show(u"Form34"_s));
    ASSERT_TRUE(screen);
    screen->Text1->setText(u"K1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);

    screen->b6->click();
    EXPECT_TRUE(screen->Frame4->isVisibleTo(screen));
    EXPECT_EQ(screen->maskedbox3->date(), QDate(2025, 1, 1));
    EXPECT_EQ(screen->MASKEDBOX2->date(), QDate(2025, 12, 31));
    EXPECT_TRUE(printed.isEmpty());

    screen->maskedbox3->setDate(QDate(2025, 5, 1));
    screen->MASKEDBOX2->setDate(QDate(2025, 4, 30));
    pressKey(screen->MASKEDBOX2, Qt::Key_Return);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(screen->Frame4->isVisibleTo(screen));

    screen->MASKEDBOX2->setDate(QDate(2025, 6, 30));
    pressKey(screen->MASKEDBOX2, Qt::Key_Return);
    EXPECT_EQ(printed, QStringList {u"GELİR GİDER HAREKETLERİ"_s});
    EXPECT_FALSE(screen->Frame4->isVisibleTo(screen));
    EXPECT_EQ(reportTableTexts(u"irs"_s, {u"ttarih"_s, u"fiyat"_s, u"gtop"_s}),
              (QList<QStringList> {{formatShortDate(QDate(2025, 6, 1)), u"20"_s, u"30"_s}}));
}

} // namespace
} // namespace zepo::test

namespace zepo::test {
namespace {

// "YENİ KAYIT" with no account on view says which box it wants and opens nothing; with the account it
// opens the entry panel.
TEST_F(IncomeExpenseScreensTest, TheNewButtonWithoutAnAccountNamesTheCodeBox)
{
    auto *screen = qobject_cast<cash::Form34 *>(ScreenRegistry::instance().show(u"Form34"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    screen->b9->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Önce Hesap Kodu girilmeli!"_s});
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Text1"_s);
    typeText(screen->Text1, u"K1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    dialogs->entries.clear();
    screen->b9->click();
    EXPECT_TRUE(screen->Frame1->isVisible());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

} // namespace
} // namespace zepo::test
