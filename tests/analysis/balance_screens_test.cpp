// The summary balance sheet and the two-date report screens as their user sees them: the
// defaults each activation brings back, the wait window while they compute, the typed assets, the
// stale-figures colour, the dates out of order, and the prints from what the boxes show.

#include "analysis/Form10.h"
#include "analysis/Form410.h"
#include "analysis/screens.h"
#include "analysis_fixture.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class BalanceScreensTest : public ::testing::Test
{
protected:
    BalanceScreensTest()
    {
        Session &s = db.useInSession();
        s.smsOriginator = u"FİRMA"_s;
        analysis::registerScreens();
        services->now = [] { return QDateTime(E, QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &text) {
            waits << shown;
            if (shown)
                waitTexts << text;
        };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        db.bought(u"A"_s, May, "10", "50", "5");
        db.sold(u"A"_s, June, "4", "40");
        db.entry(u"M1"_s, u"YAKIT"_s, June, "5");
        db.write(db.shared(), u"kasa"_s, {{u"tarih"_s, May}, {u"giren"_s, money("1000")}});
    }
    template<class T> T *open(const QString &name)
    {
        auto *s = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(s);
        activateScreen(s);
        return s;
    }
    static void shot(QWidget *s, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            s->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    AnalysisDatabases db;
    QList<bool> waits;
    QStringList waitTexts, printed;
};

TEST_F(BalanceScreensTest, TheBalanceSheetComputesUnderTheWaitWindowAndEachActivationResetsIt)
{
    auto *s = open<analysis::Form10>(u"Form10"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"ÖZET BİLANÇO"_s);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    EXPECT_EQ(s->DTPicker1->date(), E);
    EXPECT_EQ(s->Combo1->currentText(), u"ALIŞA GÖRE STOK"_s);
    EXPECT_EQ(s->Text1->text(), u"0"_s);
    EXPECT_EQ(s->Text26->toolTip(), u"TUTARI ELDEN YAZABİLİRSİNİZ."_s);

    pressKey(s->DTPicker1, Qt::Key_Return);
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    EXPECT_EQ(waitTexts, QStringList {u"ÖZET BİLANÇO HESAPLANIYOR"_s});
    EXPECT_EQ(s->Text1->text(), u"30.00"_s);
    EXPECT_EQ(s->Text3->text(), u"1,000.00"_s);
    EXPECT_EQ(s->Text7->text(), u"1,030.00"_s);
    EXPECT_EQ(s->Text20->text(), u"1,030.00"_s);
    EXPECT_EQ(s->text18->text(), u"1,030.00"_s);
    EXPECT_EQ(s->Text8->text(), u"5.00"_s);
    EXPECT_EQ(s->Text11->text(), u"20.00"_s);
    EXPECT_EQ(s->Text13->text(), u"15.00"_s);
    s->Combo1->setCurrentIndex(0);
    s->Comm->click();
    EXPECT_EQ(s->Text1->text(), u"0.00"_s) << "no sale price above 0";
    shot(s, u"form10.png"_s);

    // Another screen active, then this one again: today and the figures at 0.
    auto *other = open<analysis::Form410>(u"Form410"_s);
    ASSERT_TRUE(other);
    s->DTPicker1->setDate(May);
    activateScreen(s);
    EXPECT_EQ(s->DTPicker1->date(), E);
    EXPECT_EQ(s->Text3->text(), u"0"_s);
    EXPECT_EQ(s->Combo1->currentIndex(), 1);
}

TEST_F(BalanceScreensTest, TheTypedAssetsAreGroupedAddedAndKeptZeroIncluded)
{
    WriteIniValue(u"Degerler"_s, u"Diger_varliklar"_s, u"500"_s, columnWidthsIni());
    auto *s = open<analysis::Form10>(u"Form10"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Text27->text(), u"500.00"_s);

    s->Text26->setFocus();
    s->Text26->selectAll();
    typeText(s->Text26, u"1234567"_s);
    EXPECT_EQ(s->Text7->text(), u"1,235,067.00"_s) << "the total follows each key";
    s->Text26->selectAll();
    typeText(s->Text26, u"1234,5"_s);
    EXPECT_EQ(s->Text26->text(), u"1234,5"_s);
    EXPECT_EQ(s->Text7->text(), u"1,734.50"_s);
    s->DTPicker1->setFocus();
    EXPECT_EQ(s->Text26->text(), u"1,234.50"_s);

    s->Text27->setFocus();
    s->Text27->selectAll();
    typeText(s->Text27, u"0"_s);
    shot(s, u"form10-assets.png"_s);
    s->close();
    settleEvents();
    EXPECT_EQ(ReadIniValue(u"Degerler"_s, u"Diger_varliklar"_s, columnWidthsIni()), u"0"_s);
    EXPECT_EQ(ReadIniValue(u"Degerler"_s, u"Demirbaslar"_s, columnWidthsIni()), u"1234.5"_s);

    s = open<analysis::Form10>(u"Form10"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Text27->text(), u"0"_s);
    EXPECT_EQ(s->Text26->text(), u"1,234.50"_s);
}

TEST_F(BalanceScreensTest, TheBalanceSheetSaysWhyAFailingPositionStopsIt)
{
    auto *s = open<analysis::Form10>(u"Form10"_s);
    ASSERT_TRUE(s);
    ASSERT_TRUE(db.shared().exec(u"DROP TABLE kredi_taksitler"_s));
    {
        const ExpectedSqlFailures failing;
        s->Comm->click();
    }
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(u"Özet Bilanço Hesaplanamadı!\n"_s));
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    EXPECT_EQ(s->Text1->text(), u"0"_s);
}

TEST_F(BalanceScreensTest, TheBalanceSheetPrintsOneRowAndItsTotals)
{
    installResources();
    auto *s = open<analysis::Form10>(u"Form10"_s);
    ASSERT_TRUE(s);
    s->Comm->click();
    s->b5->click();
    EXPECT_EQ(printed, QStringList {u"ÖZET BİLANÇO"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"gislem"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(ToMoney(rows[0].value(u"odemeg"_s)), m("30"));
    EXPECT_EQ(ToMoney(reports::readReportTable(u"gsatrpt"_s).value(0).value(u"topg"_s)), m("1030"));
}

TEST_F(BalanceScreensTest, TheTwoDateReportMarksStaleFiguresAndFillsItsBoxes)
{
    auto *s = open<analysis::Form410>(u"Form410"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"İKİ TARİH ARASI İŞLEM RAPORU"_s);
    EXPECT_EQ(s->DTPicker1->date(), E);
    EXPECT_EQ(s->DTPicker2->date(), E);
    s->DTPicker1->setDate(S);
    EXPECT_TRUE(s->Comm->styleSheet().contains(u"255, 192, 192"_s));
    s->Comm->click();
    EXPECT_TRUE(s->Comm->styleSheet().contains(u"192, 255, 192"_s));
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    EXPECT_EQ(waitTexts, QStringList {u"*** RAPOR HAZIRLANIYOR ***"_s});
    EXPECT_EQ(s->Text1->text(), u"4.00"_s);
    EXPECT_EQ(s->Text2->text(), u"40.00"_s);
    EXPECT_EQ(s->Text9->text(), u"20.00"_s);
    EXPECT_TRUE(s->Text10->text().isEmpty());
    EXPECT_TRUE(s->Text11->text().isEmpty()) << "no invoice profit: both boxes empty";
    EXPECT_TRUE(s->Text12->text().isEmpty());
    EXPECT_EQ(s->text18->text(), u"5.00"_s);
    EXPECT_EQ(s->Text25->text(), u"15.00"_s);
    shot(s, u"form410.png"_s);

    // The first day after the last: said, nothing computed.
    s->DTPicker1->setDate(E.addDays(1));
    waits.clear();
    s->Comm->click();
    EXPECT_TRUE(dialogs->said(u"İlk Tarih Son Tarihten Sonra Olamaz!"_s));
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(s->Text2->text(), u"40.00"_s);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
}

TEST_F(BalanceScreensTest, TheTwoDatePrintsTakeTheBoxesAndTheBranchLetterOfTheLastComputation)
{
    installResources();
    session().firmBranch = u"ŞUBE"_s;
    db.write(db.shared(), u"musteri"_s, {{u"musterino"_s, u"K100"_s}, {u"b1"_s, u"ŞUBE"_s}});
    db.write(db.shared(), u"personelhareket"_s,
             {{u"kod"_s, u"K7"_s}, {u"tarih"_s, June}, {u"tutar"_s, money("90")}, {u"fis"_s, u"MAAŞ"_s}});
    auto *s = open<analysis::Form410>(u"Form410"_s);
    ASSERT_TRUE(s);
    s->DTPicker1->setDate(S);

    const auto kinds = [] {
        QStringList out;
        for (const QVariantMap &r : reports::readReportTable(u"gislem"_s))
            out << r.value(u"durum"_s).toString();
        return out;
    };
    s->Command1->click();
    EXPECT_EQ(kinds(), QStringList {u"MASRAFLAR"_s}) << "no letter yet: no salary rows";
    s->Comm->click();
    s->Command1->click();
    EXPECT_EQ(kinds(), (QStringList {u"MASRAFLAR"_s, u"PERSONEL"_s}));

    s->b5->click();
    EXPECT_EQ(reports::readReportTable(u"gislem"_s).size(), 2);
    EXPECT_EQ(ToMoney(reports::readReportTable(u"gislem"_s).value(0).value(u"odemec"_s)), m("40"));
    s->Command3->click();
    s->Command2->click();
    EXPECT_EQ(printed,
              (QStringList {u"DÖNEMSEL GELİR GİDER HAREKETLERİ"_s, u"DÖNEMSEL GELİR GİDER HAREKETLERİ"_s,
                            u"İKİ TARİH ARASI İŞLEM RAPORU"_s, u"CARİ / ÜRÜN RAPORU"_s,
                            u"DÖNEMSEL GELİR GİDER HAREKETLERİ"_s}));
}

} // namespace
} // namespace zepo::test
