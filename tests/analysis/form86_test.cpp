// The monthly profit and loss screen as its user sees it: the period names and colours each
// activation writes, the year computed under the wait window, the grid's print, and the annual
// summary behind its question (No preselected).

#include "analysis/Form86.h"
#include "analysis/Form410.h"
#include "analysis/screens.h"
#include "analysis_fixture.h"
#include "core/resources.h"
#include "screen_driver.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class Form86Test : public ::testing::Test
{
protected:
    Form86Test()
    {
        db.useInSession();
        analysis::registerScreens();
        services->now = [] { return QDateTime(QDate(2025, 7, 1), QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &) { waits << shown; };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        db.bought(u"A"_s, QDate(2025, 1, 5), "10", "50", "5");
        db.sold(u"A"_s, QDate(2025, 2, 5), "4", "40");
        db.entry(u"M1"_s, u"YAKIT"_s, QDate(2025, 3, 1), "5");
    }
    template<class T> T *open(const QString &name)
    {
        auto *s = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(s);
        activateScreen(s);
        return s;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    AnalysisDatabases db;
    QList<bool> waits;
    QStringList printed;
};

TEST_F(Form86Test, TheYearIsComputedMonthByMonthAndAnActivationResetsOnlyThePicker)
{
    auto *s = open<analysis::Form86>(u"Form86"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"AYLIK KAR-ZARAR"_s);
    EXPECT_EQ(s->DTPicker1->value(), 2025);
    ASSERT_EQ(s->MSFlexGrid1->rows(), 14);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 0), u"Ocak"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(13, 0), u"Toplamlar"_s);
    EXPECT_EQ(s->MSFlexGrid1->heading(6), u"Cari İsk."_s);
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(1, 2), QColor(192, 255, 192));
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(1, 3), QColor(255, 192, 192));
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(13, 7), QColor(224, 224, 224));

    s->Comm->click();
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    EXPECT_EQ(s->MSFlexGrid1->text(2, 1), u"20.00"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(3, 3), u"5.00"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(3, 7), u"-5.00"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 1), u"0.00"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(13, 7), u"15.00"_s);
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        s->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(u"form86.png"_s));

    s->DTPicker1->setValue(2024);
    ASSERT_TRUE(open<analysis::Form410>(u"Form410"_s));
    activateScreen(s);
    EXPECT_EQ(s->DTPicker1->value(), 2025);
    EXPECT_EQ(s->MSFlexGrid1->text(2, 1), u"20.00"_s) << "the figures stay";
}

TEST_F(Form86Test, TheGridPrintsWhatItShowsAndTheAnnualSummaryAsksFirst)
{
    installResources();
    auto *s = open<analysis::Form86>(u"Form86"_s);
    ASSERT_TRUE(s);
    s->b5->click();
    const QList<QVariantMap> grid = reports::readReportTable(u"gislem"_s);
    ASSERT_EQ(grid.size(), 13);
    EXPECT_EQ(grid[12].value(u"ack"_s), u"Toplamlar 2025"_s);
    EXPECT_EQ(ToMoney(grid[0].value(u"odemeg"_s)), Money());

    dialogs->answers << Answer::No;
    s->CMD3->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu İşlem Uzun Sürebilir! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(reports::readReportTable(u"gislem"_s), grid);

    dialogs->answers << Answer::Yes;
    s->CMD3->click();
    const QList<QVariantMap> lines = reports::readReportTable(u"gislem"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value(u"durum"_s), u"1-STOK GELİRLERİ"_s);
    EXPECT_EQ(lines[1].value(u"durum"_s), u"1-GİDER KARTLARI"_s);
    EXPECT_EQ(printed, (QStringList {u"AYLIK KAR-ZARAR"_s, u"YILLIK ÖZET RAPOR"_s}));
}

TEST_F(Form86Test, AFailingQueryLeavesTheGridEmptyWithItsReason)
{
    auto *s = open<analysis::Form86>(u"Form86"_s);
    ASSERT_TRUE(s);
    ASSERT_TRUE(db.shared().exec(u"DROP TABLE kredi_taksitler"_s));
    {
        const ExpectedSqlFailures failing;
        s->Comm->click();
    }
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(u"Kar-Zarar Hesaplanamadı!\n"_s));
    EXPECT_TRUE(s->MSFlexGrid1->text(2, 1).isEmpty());
}

} // namespace
} // namespace zepo::test
