// The shift list and the meter totals reports driven by keys from their tree nodes.
#include "fuel/reports/Form21.h"
#include "fuel/reports/Form42.h"
#include "fuel/reports/Form44.h"
#include "fuel/requests.h"
#include "fuel/screens.h"
#include "reports_fixture.h"
#include "../tree_node.h"

#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "ui/grid.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate may(2024, 5, 1);

class ReportScreensTest : public StationReportsTest
{
protected:
    void SetUp() override
    {
        StationReportsTest::SetUp();
        installResources();
        session().amountDecimals = 2;
        services->now = [] { return QDateTime(may, QTime(9, 0)); };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        fuel::registerScreens();
        registerStandInList(u"Form30"_s);
    }
    template<class T> T *runNode(const QString &node) { return qobject_cast<T *>(runTreeNode(node)); }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    static QStringList rowTexts(const Grid *grid, int columns)
    {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << grid->text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    void summary(qint64 shiftNo, const QDate &day, const QString &name, const char *fuel,
                 const char *difference)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"ozet"_s,
                                   {{u"evr"_s, moneyParam(Money::fromInt(shiftNo))},
                                    {u"kno"_s, moneyParam(Money())},
                                    {u"tarih"_s, dayParam(day)},
                                    {u"vardiye"_s, name},
                                    {u"pad"_s, u"AYŞE"_s},
                                    {u"ast"_s, amount(fuel)},
                                    {u"kop"_s, amount(difference)},
                                    {u"tfark"_s, amount(difference)}})
                        .ok);
    }
    QList<ShiftAccountRequest> opened()
    {
        QList<ShiftAccountRequest> out;
        if (StandInList *list = standInList(u"Form30"_s))
            for (const ScreenArgs &a : list->requests)
                if (const auto *r = requestOf<ShiftAccountRequest>(a))
                    out << *r;
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    QStringList printed;
};

TEST_F(ReportScreensTest, ShiftListOpensTheChosenShiftsAccount)
{
    auto *screen = runNode<fuel::Form21>(u"fufa6"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"VARDİYA LİSTESİ"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(screen->MSFlexGrid1->headings().mid(0, 5),
              (QStringList {u"Tarih"_s, u"Vardiya No"_s, u"Personel"_s, u"Toplam Satış"_s, u"Fark"_s}));
    EXPECT_EQ(screen->Text3->text() + u'/' + screen->Text1->text(), u"0.00/0.00"_s);
    pressKey(screen->MSFlexGrid1, Qt::Key_Return);
    screen->command1->click();
    EXPECT_TRUE(opened().isEmpty());

    summary(12, may.addDays(1), u"AKŞAM"_s, "1250.5", "-7.5");
    summary(11, may.addDays(1), u"SABAH"_s, "300", "2");
    summary(10, may, u"AKŞAM"_s, "100", "0");
    // Coming back to the list reads it again.
    QWidget elsewhere;
    activateScreen(&elsewhere);
    activateScreen(screen);
    EXPECT_EQ(
        rowTexts(screen->MSFlexGrid1, 6),
        (QStringList {u"01/05/2024|AKŞAM|AYŞE|100.00|0.00|10"_s, u"02/05/2024|SABAH|AYŞE|300.00|2.00|11"_s,
                      u"02/05/2024|AKŞAM|AYŞE|1,250.50|-7.50|12"_s}));
    EXPECT_EQ(screen->Text3->text() + u'/' + screen->Text1->text(), u"1,650.50/-5.50"_s);
    EXPECT_EQ(screen->MSFlexGrid1->row(), 3);
    shoot(screen, u"form21.png"_s);
    pressKey(screen->MSFlexGrid1, Qt::Key_Return);
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened()[0], (ShiftAccountRequest {12, u"AKŞAM"_s}));

    activateScreen(screen);
    pressKey(screen->MSFlexGrid1, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form21"_s));
}

TEST_F(ReportScreensTest, TotalizersShowThePickedPeriodAndPrintWithF9)
{
    card(u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, 1);
    card(u"2"_s, u"A"_s, u"1"_s, u"BENZİN"_s, 2);
    read(
        {u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "1000", "1150", "2.5", "147.5", "6084.38", 1, at(2024, 5, 1)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "1150", "1200", "0", "50", "2062.5", 2, at(2024, 5, 1, 17)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "1200", "1300", "0", "100", "4125", 3, at(2024, 5, 2)});

    auto *day = runNode<fuel::Form44>(u"fufa5"_s);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->windowTitle(), u"GÜNLÜK TOTALİZÖR"_s);
    EXPECT_EQ(day->DTPicker1->date(), may);
    EXPECT_EQ(
        rowTexts(day->MSFlexGrid1, 13),
        (QStringList {u"1|1|MOTORİN|1,200.00|2.5|1,000.00|197.50|8,146.88|1200|2.5|1000|197.5|8146.88"_s}));
    EXPECT_EQ(day->Text1->text(), u"8,146.88"_s);
    shoot(day, u"form44.png"_s);
    pressKey(day->DTPicker1, Qt::Key_F9);
    EXPECT_TRUE(printed.isEmpty()); // without the right to reports
    session().rightReports = 1;
    pressKey(day->MSFlexGrid1, Qt::Key_F9);
    EXPECT_EQ(printed, QStringList {u"GÜNLÜK TOTALİZÖR"_s});
    day->DTPicker1->setDate(may.addDays(1));
    EXPECT_EQ(day->Text1->text(), u"4,125.00"_s);

    auto *month = runNode<fuel::Form42>(u"fufa4"_s);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->windowTitle(), u"AYLIK TOTALİZÖR"_s);
    EXPECT_EQ(rowTexts(month->MSFlexGrid1, 8),
              (QStringList {u"1|1|MOTORİN|1,300.00|2.50|1,000.00|297.50|12,271.88"_s,
                            u"2|1|BENZİN|0.00|0.00|0.00|0.00|0.00"_s}));
    EXPECT_EQ(month->Text1->text(), u"12,271.88"_s);
    shoot(month, u"form42.png"_s);
    month->DTPicker1->setDate(may.addMonths(1));
    EXPECT_EQ(month->Text1->text(), u"0.00"_s);
    // Coming back sets today's month again.
    activateScreen(day);
    activateScreen(month);
    EXPECT_EQ(month->Text1->text(), u"12,271.88"_s);
    month->command4->click();
    EXPECT_EQ(printed, (QStringList {u"GÜNLÜK TOTALİZÖR"_s, u"AYLIK TOTALİZÖR"_s}));
    pressKey(month->DTPicker1, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form42"_s));
}

} // namespace
} // namespace zepo::test
