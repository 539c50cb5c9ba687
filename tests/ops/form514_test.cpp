// The voucher list and the voucher reports on screen: the fill and its question, a voucher handed
// to the voucher screen, the prints and their conditions.
#include "ops/Form514.h"
#include "ops/Form515.h"
#include "ops/requests.h"
#include "ops_fixture.h"
#include "screen_driver.h"

#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

// The voucher screen, keeping the requests it was shown with.
class StandInVoucherScreen : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override
    {
        if (const VoucherRequest *r = requestOf<VoucherRequest>(arguments))
            numbers << r->number;
    }
    QList<qint64> numbers;
};

class VoucherListScreenTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        voucherTables();
        ScreenRegistry::instance().add<ops::Form514>(u"Form514"_s);
        ScreenRegistry::instance().add<ops::Form515>(u"Form515"_s);
        ScreenRegistry::instance().registerScreen(u"Form513"_s,
                                                  [](Session &) { return new StandInVoucherScreen; });
        registerStandInList(u"Form501"_s);
        vehicle(4, u"34 AB 12"_s, u"ALİ"_s);
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        installResources();
    }
    void TearDown() override
    {
        ScreenRegistry::instance().unloadAll();
        settleEvents();
        OpsTest::TearDown();
    }
    // `count` voucher headers from the day on, one a day.
    void headers(int count, const QString &plate = u"34 AB 12"_s)
    {
        for (int i = 0; i < count; ++i)
            insertRow(firm(), u"arac_operasyon"_s,
                      {{u"tarih"_s, dayParam(day().addDays(-i))},
                       {u"fis"_s, QString::number(600 + i)},
                       {u"plaka"_s, plate},
                       {u"calisma_yeri"_s, u"ANKARA-İZMİR"_s},
                       {u"bit_saat"_s, u"-"_s},
                       {u"tutar"_s, money("10")},
                       {u"kira_fisno"_s, u"1,000.00"_s},
                       {u"cari_kod"_s, u"250.00"_s},
                       {u"kira_kod"_s, u"-"_s},
                       {u"cari_kno"_s, money("5")}});
    }
    template<class T> T *show(const QString &name)
    {
        auto *s = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(s);
        activateScreen(s);
        settleEvents();
        return s;
    }
    void shoot(QWidget *s, const QString &file)
    {
        if (qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            return;
        s->window()->resize(1366, 740);
        settleEvents();
        s->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    ServicesScope services;
    DialogsScope dialogs;
    QStringList printed;
};

TEST_F(VoucherListScreenTest, TheListFillsAsksBeforeLongDetailsAndHandsAVoucherOn)
{
    headers(51);
    operation(u"77"_s, "5"); // a day operation of the period is no voucher
    auto *s = show<ops::Form514>(u"Form514"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 52);
    EXPECT_EQ(s->MSFlexGrid1->row(), 51) << "the last row current";
    EXPECT_EQ(s->Text3->text(), u"510.00"_s);
    EXPECT_EQ(s->Text1->text(), u"38,250.00"_s);
    EXPECT_EQ(s->Label5->text(), u"Toplam Giren Nkt: 51,000.00  Toplam Çıkan Nkt: 12,750.00"_s);
    shoot(s, u"form514.png"_s);

    s->Check1->setChecked(true);
    dialogs->answers = {Answer::No};
    s->Comm->click();
    EXPECT_TRUE(dialogs->said(u"Bu İşlem Uzun Sürecektir!!! Devam Etmek İstiyor Musunuz?"_s));
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1) << "No: the heading alone";
    EXPECT_EQ(s->Text3->text(), u"510.00"_s) << "and the old totals";
    dialogs->answers = {Answer::Yes};
    s->Comm->click();
    EXPECT_EQ(s->MSFlexGrid1->text(51, 5), u"5.00"_s) << "the road column with details";

    s->MSFlexGrid1->setFocus();
    s->MSFlexGrid1->setRow(2);
    pressKey(s->MSFlexGrid1, Qt::Key_Return);
    settleEvents();
    auto *voucherScreen = dynamic_cast<StandInVoucherScreen *>(ScreenRegistry::instance().find(u"Form513"_s));
    ASSERT_TRUE(voucherScreen);
    EXPECT_EQ(voucherScreen->numbers, QList<qint64> {649}) << "the voucher of the row, by its number";
}

TEST_F(VoucherListScreenTest, TheListPrintsItsRangeOnlyWithTheRight)
{
    headers(3);
    auto *s = show<ops::Form514>(u"Form514"_s);
    s->b5->click();
    EXPECT_TRUE(s->Frame1->isVisibleTo(s));
    s->MaskEdBox1->setDate(day().addDays(-1));
    s->MaskEdBox2->setDate(day());
    pressKey(s->MaskEdBox2, Qt::Key_Return);
    EXPECT_TRUE(printed.isEmpty()) << "without the right to reports nothing prints";

    session().rightReports = 1;
    s->MaskEdBox1->setDate(day().addDays(1));
    pressKey(s->MaskEdBox2, Qt::Key_Return);
    EXPECT_TRUE(printed.isEmpty()) << "dates out of order";
    s->MaskEdBox1->setDate(day().addDays(-1));
    pressKey(s->MaskEdBox2, Qt::Key_Return);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_FALSE(s->Frame1->isVisibleTo(s));
    const QList<QStringList> rows = reportTableTexts(u"hrkrpt"_s, {u"ad"_s, u"qmik"_s});
    EXPECT_EQ(rows, (QList<QStringList> {{u"601"_s, u"2"_s}, {u"600"_s, u"3"_s}}))
        << "the rows in range with their places in the list";
}

TEST_F(VoucherListScreenTest, TheReportSumsOnRefreshAndPrintsWhatItShows)
{
    headers(2);
    headers(1, u"06 ZZ 1"_s);
    auto *s = show<ops::Form515>(u"Form515"_s);
    ASSERT_TRUE(s);
    s->dt1->setDate(day().addDays(-5));
    s->B1->click();
    settleEvents();
    standInList(u"Form501"_s)->pick(u"4"_s);
    settleEvents();
    EXPECT_EQ(s->text18->text(), u"34 AB 12"_s);
    s->Command1->click();
    EXPECT_EQ(s->Text4->text(), u"10"_s);
    EXPECT_EQ(s->Label21->text(), u"Kazanç : 20"_s);
    shoot(s, u"form515.png"_s);

    s->b5->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.first().contains(u"ARAÇ HESAP FİŞ RAPORU"_s));
    const QList<QStringList> head = reportTableTexts(u"sdurum"_s, {u"kod"_s, u"tgm"_s});
    EXPECT_EQ(head, (QList<QStringList> {{u"Kazanç : 20"_s, u"10"_s}}));
}

} // namespace
} // namespace zepo::test
