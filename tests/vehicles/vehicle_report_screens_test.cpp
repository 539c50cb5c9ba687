// The vehicle account report and the general report board driven as their users work them,
// opened from the tree's nodes.
#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "screen_driver.h"
#include "tree_nodes.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "vehicles/Form505.h"
#include "vehicles/Form507.h"
#include "vehicles/requests.h"
#include "vehicles/screens.h"
#include "vehicles_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

// A vehicle ledger that only keeps the requests it is shown with.
class StandInLedger : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override { requests << arguments; }
    QList<ScreenArgs> requests;
};

class VehicleReportScreensTest : public ::testing::Test
{
protected:
    VehicleReportScreensTest()
    {
        db.signIn(session());
        for (const char *t : {"arac_nakliye", "masrafhareketi", "datalar", "doviz"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"personelhareket", "musteri", "evraklar"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        vehicles::registerScreens();
        ScreenRegistry::instance().registerScreen(u"Form502"_s, [](Session &) { return new StandInLedger; });
        ScreenRegistry::instance().registerScreen(u"Form506"_s, [](Session &) { return new StandInLedger; });
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
        db.card(u"008"_s, u"34 ABC 08"_s, 51);
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, money("50")},
                   {u"islem"_s, u"NAKLİYE"_s},
                   {u"tutar"_s, money("1000")},
                   {u"tarih"_s, dayParam(QDate(2025, 6, 3))},
                   {u"kno"_s, money("9")},
                   {u"miktar"_s, money("1")}});
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    VehicleDatabases db {true};
};

TEST_F(VehicleReportScreensTest, TheAccountReportListsPrintsAndOpensAVehiclesLedger)
{
    auto *s = openTreeNode<vehicles::Form507>(u"tnaktfufa3"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"Araç Hesap Raporu"_s);
    EXPECT_EQ(s->DTPicker1->date(), QDate(2025, 6, 1));
    EXPECT_TRUE(s->Check1->isChecked());
    EXPECT_FALSE(s->MSFlexGrid1->hasDataRows());
    s->Comm->click();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2); // the vehicle without movements is gone
    EXPECT_EQ(s->MSFlexGrid1->text(1, 0), u"34 ABC 07"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 2), u"1,000.00"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 11), u"1,000.00"_s);
    EXPECT_EQ(s->Label1->text(), u"Gelir :1,000.00"_s);
    EXPECT_EQ(s->Label10->text(), u"Kalan :1,000.00"_s);
    shootScreen(s, u"form507.png"_s);

    s->CN1->click();
    EXPECT_EQ(reportTableTexts(u"hrkrpt"_s, {u"ad"_s, u"miktar"_s, u"tel1"_s}),
              (QList<QStringList> {{u"34 ABC 07"_s, u"1000"_s, u"1,000.00"_s}}));

    pressKey(s->MSFlexGrid1, Qt::Key_F1);
    auto *ledger = dynamic_cast<StandInLedger *>(ScreenRegistry::instance().find(u"Form502"_s));
    ASSERT_TRUE(ledger);
    ASSERT_EQ(ledger->requests.size(), 1);
    EXPECT_EQ(ledger->requests[0], ScreenArgs(VehicleRequest {50}));

    // Reversed dates: said, nothing built.
    s->DTPicker1->setDate(QDate(2025, 7, 1));
    s->Comm->click();
    EXPECT_EQ(dialogs->texts().last(), u"Tarihleri Kontrol Ediniz!"_s);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
}

TEST_F(VehicleReportScreensTest, TheBoardKeepsThePersonnelCostAndPrintsItsReports)
{
    WriteIniValue(u"Parametreler"_s, u"Lojistik_Personel_Gider_Toplam"_s, u"1250.5"_s, optionsIni());
    auto *s = openTreeNode<vehicles::Form505>(u"tnaktfufa5"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"Araç Genel Raporlar"_s);
    EXPECT_EQ(s->DTPicker1->date(), QDate(2025, 6, 1));
    EXPECT_EQ(s->DTPicker2->date(), QDate(2025, 6, 30));
    EXPECT_EQ(s->Text1->value(), ToMoney(u"1250.5"_s));
    EXPECT_TRUE(s->Check1->isChecked());
    shootScreen(s, u"form505.png"_s);

    s->Text1->setFocus();
    s->Text1->selectAll();
    typeText(s->Text1, u"1000"_s);
    s->DTPicker1->setFocus();
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Lojistik_Personel_Gider_Toplam"_s, optionsIni()), u"1000"_s);

    s->Command5->click();
    const QList<QStringList> summary = reportTableTexts(u"flist"_s, {u"firma"_s, u"tutar"_s});
    ASSERT_EQ(summary.size(), 1);
    EXPECT_TRUE(summary[0][0].startsWith(u"34 ABC 07 - VELİ"_s));
    EXPECT_EQ(summary[0][1], u"0"_s); // 1000 earned, 1000 of personnel cost

    s->Command8->click();
    EXPECT_EQ(reportTableTexts(u"gislem"_s, {u"islem"_s, u"fis"_s}),
              (QList<QStringList> {{u"34 ABC 07"_s, u"-"_s}}));

    s->Command4->click();
    EXPECT_TRUE(ScreenRegistry::instance().find(u"Form506"_s));

    dialogs->entries.clear();
    s->Command9->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"KONTROL TAMAMLANDI"_s});

    s->DTPicker2->setDate(QDate(2025, 5, 1));
    dialogs->entries.clear();
    s->Command2->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Tarihleri Kontrol Ediniz!"_s});
}

} // namespace
} // namespace zepo::test
