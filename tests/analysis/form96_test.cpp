// The period analysis screen as its user sees it: the defaults, the question before the run (No
// preselected), the wait window while it computes, the lines and the boxes, and a range out of
// order refused.

#include "analysis/Form96.h"
#include "analysis/screens.h"
#include "analysis_fixture.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class Form96Test : public ::testing::Test
{
protected:
    Form96Test()
    {
        db.useInSession();
        analysis::registerScreens();
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &) { waits << shown; };
        db.card(u"A"_s, u"ÇAY"_s);
        db.bought(u"A"_s, QDate(2025, 5, 1), "10", "10", "1");
        db.bought(u"A"_s, QDate(2025, 5, 2), "10", "20", "2");
        db.bought(u"A"_s, QDate(2025, 5, 3), "10", "30", "3");
        db.sold(u"A"_s, QDate(2025, 6, 10), "15", "60");
        db.entry(u"G1"_s, u"GELİR"_s, QDate(2025, 6, 5), "100");
        db.write(db.shared(), u"kasa"_s, {{u"tarih"_s, QDate(2025, 5, 1)}, {u"giren"_s, money("1000")}});
    }
    analysis::Form96 *open()
    {
        auto *s = qobject_cast<analysis::Form96 *>(ScreenRegistry::instance().show(u"Form96"_s));
        EXPECT_TRUE(s);
        activateScreen(s);
        return s;
    }
    static QStringList boxes(analysis::Form96 *s)
    {
        QStringList out;
        for (QLineEdit *e :
             {s->Text2, s->Text1, s->Text13, s->Text7, s->Text3, s->Text15, s->Text16, s->Text9, s->Text4,
              s->Text10, s->Text5, s->Text14, s->Text6, s->Text11, s->Text12})
            out << e->text();
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    AnalysisDatabases db;
    QList<bool> waits;
};

TEST_F(Form96Test, AsksBeforeItComputesAndFillsTheLinesAndTheBoxes)
{
    analysis::Form96 *s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"DÖNEMSEL ANALİZ"_s);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    EXPECT_EQ(s->DTPicker1->date(), QDate(2025, 6, 1));
    EXPECT_EQ(s->DTPicker2->date(), QDate(2025, 6, 15));
    EXPECT_TRUE(s->Check1->isChecked());
    EXPECT_EQ(s->Combo1->currentText(), u"-"_s);
    EXPECT_EQ(s->Comm->text(), u"YENİLE"_s);

    dialogs->answers << Answer::No;
    s->Comm->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu İşlem Uzun Sürebilir! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(s->Text12->text().isEmpty());
    EXPECT_TRUE(waits.isEmpty());

    dialogs->answers << Answer::Yes;
    s->Comm->click();
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    QStringList line;
    for (int c = 1; c < 11; ++c)
        line << s->MSFlexGrid1->text(1, c);
    EXPECT_EQ(line,
              (QStringList {u"ÇAY"_s, u"30.00"_s, u"60.00"_s, u"0.00"_s, u"0.00"_s, u"15.00"_s, u"60.00"_s,
                            u"15.00"_s, u"40.00"_s, u"40.00"_s}));
    EXPECT_EQ(s->MSFlexGrid1->text(1, 11), u"-"_s);
    EXPECT_EQ(boxes(s),
              (QStringList {u"100.00"_s, u"140.00"_s, u"0.00"_s, u"0.00"_s, u"60.00"_s, u"0.00"_s,
                            u"100.00"_s, u"1,000.00"_s, u"1,000.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
                            u"0.00"_s, u"0.00"_s, u"160.00"_s}));
    EXPECT_EQ(s->shownOpeningStock(), Money::fromInt(60));
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        s->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(u"form96.png"_s));
}

TEST_F(Form96Test, ARangeOutOfOrderIsRefusedAndComputesNothing)
{
    analysis::Form96 *s = open();
    ASSERT_TRUE(s);
    s->DTPicker1->setDate(QDate(2025, 7, 1));
    dialogs->answers << Answer::Yes;
    s->Comm->click();
    EXPECT_TRUE(dialogs->said(u"Başlangıç Tarihi Bitiş Tarihinden Sonra Olamaz!"_s));
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
}

TEST_F(Form96Test, AFailingQueryStopsTheRunWithItsReason)
{
    analysis::Form96 *s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(db.shared().exec(u"DROP TABLE cekler"_s));
    dialogs->answers << Answer::Yes;
    {
        const ExpectedSqlFailures failing;
        s->Comm->click();
    }
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(u"Dönemsel Analiz Hesaplanamadı!\n"_s));
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(boxes(s).join(QString()).isEmpty());
}

TEST_F(Form96Test, ThePrintsFillTheirTablesFromWhatIsShownUnderTheWaitWindow)
{
    installResources();
    QStringList printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    analysis::Form96 *s = open();
    ASSERT_TRUE(s);
    dialogs->answers << Answer::Yes;
    s->Comm->click();
    waits.clear();

    s->b5->click();
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    s->Command1->click();
    s->Command2->click();
    EXPECT_EQ(printed, (QStringList {u"STOK ANALİZİ"_s, u"DÖNEMSEL ANALİZ"_s, u"AKARYAKIT DÖNEM RAPORU"_s}));
    // The last print wrote the closing position; the period analysis before it the cash book.
    EXPECT_EQ(ToMoney(reports::readReportTable(u"gsatrpt"_s).value(0).value(u"by"_s)), Money::fromInt(1000));
    bool cash = false;
    for (const QVariantMap &r : reports::readReportTable(u"hrkrpt"_s))
        cash = cash || r.value(u"kod"_s) == u"KASA"_s || r.value(u"kod"_s) == u"CARILER"_s;
    EXPECT_FALSE(cash); // no row of the period's cash book, no account card
    EXPECT_EQ(reports::readReportTable(u"asatrpt"_s).value(0).value(u"max1"_s).toString().toDouble(), 60.0);
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        s->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(u"form96-prints.png"_s));
}

} // namespace
} // namespace zepo::test
