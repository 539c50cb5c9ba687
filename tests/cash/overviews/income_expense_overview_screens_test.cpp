// The day's and the period's income/expense screens as their user sees them: opening on today
// or this year, following the date, the prints.
#include "../income_expense/income_expense_fixture.h"
#include "cash/overviews/Form49.h"
#include "cash/overviews/Form87.h"
#include "cash/overviews/gunluk.h"
#include "cash/screens.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using Table = QList<QStringList>;

class IncomeExpenseOverviewScreensTest : public ::testing::Test
{
protected:
    IncomeExpenseOverviewScreensTest()
        : db(false)
    {
        db.signIn(session());
        session().amountDecimals = 2;
        cash::registerScreens();
        installResources();
        services().presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printedTitles << doc.title();
            return true;
        };
        line(u"100"_s, u"KİRA"_s, u"GELİR"_s, "1500", QDateTime(QDate(2025, 6, 15), QTime(14, 5)));
        line(u"200"_s, u"ÇAY"_s, QString(), "12.5", QDateTime(QDate(2025, 6, 15), QTime()));
        line(u"200"_s, u"ÇAY OCAĞI"_s, u"GİDER"_s, "7.5", QDateTime(QDate(2025, 2, 1), QTime()));
        line(u"300"_s, u"ESKİ"_s, u"GİDER"_s, "99", QDateTime(QDate(2024, 12, 31), QTime()));
    }

    void line(const QString &code, const QString &name, const QString &group, const char *amount,
              const QDateTime &when)
    {
        insertRow(db.firm(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, code},
                   {u"masrafismi"_s, name},
                   {u"grubu"_s, group},
                   {u"tutari"_s, money(amount)},
                   {u"tarih"_s, when},
                   {u"aciklama"_s, u"NOT"_s}});
    }

    template<class T> T *open(const QString &name)
    {
        auto *screen = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }

    static Table gridTexts(const Grid *grid, int columns)
    {
        Table out;
        for (int r = 1; r < grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << grid->text(r, c);
            out << cells;
        }
        return out;
    }

    static Table printed(const QString &table, const QStringList &columns)
    {
        Table out;
        for (const QVariantMap &row : reports::readReportTable(table)) {
            QStringList cells;
            for (const QString &c : columns) {
                const QVariant v = row.value(c);
                cells << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString()
                                                                       : v.toString());
            }
            out << cells;
        }
        return out;
    }

    ProcessStateScope state;
    IncomeExpenseDatabases db;
    DialogsScope dialogs;
    QStringList printedTitles;
};

TEST_F(IncomeExpenseOverviewScreensTest, TheDayOpensOnTodayFollowsTheDateAndComesBackToToday)
{
    auto *form = open<cash::Form87>(u"Form87"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"200"_s, u"ÇAY"_s, u"GİDER"_s, u"NOT"_s, u"12.50"_s},
                      {u"100"_s, u"KİRA"_s, u"GELİR"_s, u"NOT"_s, u"1,500.00"_s}}));
    EXPECT_EQ(form->Text1->text(), u"1,500.00"_s);
    EXPECT_EQ(form->Text2->text(), u"12.50"_s);

    form->DTPicker1->setDate(QDate(2025, 6, 14));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(form->Text1->text(), u"0.00"_s);
    EXPECT_EQ(form->Text2->text(), u"0.00"_s);
    form->b5->click();
    EXPECT_TRUE(printedTitles.isEmpty());

    QWidget other;
    activateScreen(&other);
    activateScreen(form);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 3);

    pressKey(form->MSFlexGrid1, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form87"_s));
}

TEST_F(IncomeExpenseOverviewScreensTest, ThePeriodOpensOnThisYearAndPrintsCardsAndLines)
{
    auto *form = open<cash::Form49>(u"Form49"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2025, 1, 1));
    EXPECT_EQ(form->DTPicker2->date(), QDate(2025, 6, 15));
    // The card's first movement (1 February, "GİDER") decides its name and column.
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"200"_s, u"ÇAY OCAĞI"_s, u"GİDER"_s, QString(), u"20.00"_s},
                      {u"100"_s, u"KİRA"_s, u"GELİR"_s, u"1,500.00"_s, QString()}}));
    EXPECT_EQ(form->Text3->text(), u"1,500.00"_s);
    EXPECT_EQ(form->Text4->text(), u"20.00"_s);

    form->command7->click();
    const QString span = formatShortDate(QDate(2025, 1, 1)) + u" - "_s + formatShortDate(QDate(2025, 6, 15));
    EXPECT_EQ(printedTitles, QStringList {u"DÖNEMSEL GELİR GİDER ANALİZİ"_s});
    EXPECT_EQ(printed(u"irs"_s, {u"kod"_s, u"ad"_s, u"adres"_s, u"sad"_s, u"fiyat"_s, u"gtop"_s}),
              (Table {{u"200"_s, u"ÇAY OCAĞI"_s, u"GİDER"_s, span, u"0"_s, u"20"_s},
                      {u"100"_s, u"KİRA"_s, u"GELİR"_s, span, u"1500"_s, u"0"_s}}));

    db.card(u"200"_s, u"ÇAY KAHVE"_s, u"GİDER"_s);
    form->Command1->click();
    EXPECT_EQ(printedTitles.size(), 2);
    EXPECT_EQ(printed(u"gislem"_s, {u"islem"_s, u"odemeg"_s, u"fis"_s, u"durum"_s, u"tutar"_s}),
              (Table {{formatShortDate(QDate(2025, 2, 1)), u"27425"_s, u"ÇAY KAHVE"_s, u"GİDER"_s, u"7.5"_s},
                      {formatShortDate(QDate(2025, 6, 15)), u"27559"_s, u"ÇAY KAHVE"_s, QString(), u"12.5"_s},
                      {formatShortDate(QDate(2025, 6, 15)), u"27559"_s, u"KİRA"_s, u"GELİR"_s, u"1500"_s}}));

    // A period without movements: empty grid and totals, the card print prints nothing.
    form->DTPicker1->setDate(QDate(2023, 1, 1));
    form->DTPicker2->setDate(QDate(2023, 12, 31));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 3) << "a date change alone does not analyse";
    form->Comm->click();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(form->Text3->text().isEmpty() && form->Text4->text().isEmpty());
    form->command7->click();
    EXPECT_EQ(printedTitles.size(), 2);
    form->Command1->click();
    EXPECT_EQ(printedTitles.size(), 3) << "the line print runs on an empty period too";
}

TEST_F(IncomeExpenseOverviewScreensTest, TheDaysMovementsFollowTheKindAndComeBackToTodayAndAllKinds)
{
    for (const QString &t : {u"evrakstok"_s, u"orthar"_s})
        ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(t)));
    for (const QString &t : {u"evraklar"_s, u"personelhareket"_s})
        ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(t)));
    for (const QDate &d : {QDate(2025, 6, 15), QDate(2025, 6, 14)})
        insertRow(db.shared(), u"bankahareket"_s,
                  {{u"bankakodu"_s, u"B1"_s},
                   {u"bankaadi"_s, u"ZİRAAT"_s},
                   {u"evrakno"_s, u"D1"_s},
                   {u"aciklama"_s, u"YATAN"_s},
                   {u"yatan"_s, money("250")},
                   {u"cekilen"_s, money("0")},
                   {u"tarih"_s, QDateTime(d, QTime(16, 0))}});

    auto *form = open<cash::gunluk>(u"gunluk"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(form->Combo1->currentText(), u"HEPSİ"_s);
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 4),
              (Table {{u"GELİR-GİDER"_s, u"100 KİRA"_s, u"NOT"_s, u"1,500.00"_s},
                      {u"BANKA"_s, u"B1 ZİRAAT"_s, u"YATAN"_s, u"250.00"_s}}));
    EXPECT_EQ(form->Label4->text(), u"Toplam : 1,750.00"_s);
    EXPECT_EQ(form->Label5->text(), u"Toplam : 12.50"_s);

    form->Combo1->setCurrentText(u"BANKA"_s);
    EXPECT_EQ(form->MSFlexGrid1->heading(4), u"Tutar"_s);
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"B1"_s, u"ZİRAAT"_s, u"D1"_s, u"YATAN"_s, u"250.00"_s}}));
    EXPECT_EQ(form->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(form->Label5->text(), u"Toplam : 0.00"_s);
    form->DTPicker1->setDate(QDate(2025, 6, 14));
    EXPECT_EQ(form->Combo1->currentText(), u"BANKA"_s);
    EXPECT_EQ(form->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(form->Label4->text(), u"Toplam : 250.00"_s);

    QWidget other;
    activateScreen(&other);
    activateScreen(form);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(form->Combo1->currentText(), u"HEPSİ"_s);
    EXPECT_EQ(form->MSFlexGrid1->heading(3), u"Tutar"_s);
    EXPECT_EQ(form->MSFlexGrid1->rows(), 3);

    // F9 prints the view, and only with the right to print reports.
    session().rightReports = 0;
    pressKey(form->MSFlexGrid1, Qt::Key_F9);
    EXPECT_TRUE(printedTitles.isEmpty());
    session().rightReports = 1;
    pressKey(form->MSFlexGrid1, Qt::Key_F9);
    EXPECT_EQ(printedTitles, QStringList {u"GÜNLÜK İŞLEMLER RAPORU"_s});
    EXPECT_EQ(printed(u"satis"_s, {u"islem"_s, u"nislem"_s, u"tut"_s}),
              (Table {{u"GİRİŞ"_s, u"HEPSİ"_s, u"1500"_s},
                      {u"GİRİŞ"_s, u"HEPSİ"_s, u"250"_s},
                      {u"ÇIKIŞ"_s, u"HEPSİ"_s, u"12.5"_s}}));

    pressKey(form->MSFlexGrid2, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"gunluk"_s));
}

TEST_F(IncomeExpenseOverviewScreensTest, TheDaysMovementsAreReadUnderTheWaitWindow)
{
    for (const QString &t : {u"evrakstok"_s, u"orthar"_s})
        ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(t)));
    for (const QString &t : {u"evraklar"_s, u"personelhareket"_s})
        ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(t)));
    WaitWatch wait;
    auto *form = open<cash::gunluk>(u"gunluk"_s);
    ASSERT_TRUE(form);
    form->DTPicker1->setDate(QDate(2025, 6, 14));
    ASSERT_FALSE(wait.shown.isEmpty());
    EXPECT_EQ(wait.shown.count(u"GÜNLÜK BİLGİLER HAZIRLANIYOR...."_s), wait.shown.size());
    EXPECT_FALSE(wait.standing);
    pressKey(form->MSFlexGrid1, Qt::Key_Escape);
    settleEvents();
}

} // namespace
} // namespace zepo::test
