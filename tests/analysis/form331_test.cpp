// The screen of the analyses across firms as its user sees it: the firms listed with the current
// year's marked, marking by hand and by year, the thirtieth mark the last, a report over the
// marked firms in order, a firm whose database is missing named first, and the connections
// closed with the screen.

#include "analysis/firms/Form331.h"
#include "analysis/screens.h"
#include "analysis_fixture.h"
#include "core/resources.h"
#include "master_setup.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class Form331Test : public ::testing::Test
{
protected:
    Form331Test()
    {
        for (const auto &[code, label] : {std::pair {u"AA2025"_s, u"ANKARA"_s},
                                          {u"BB2024"_s, u"BURSA"_s},
                                          {u"CC2025"_s, u"İZMİR"_s},
                                          {u"DD2025"_s, u"DENİZLİ"_s}})
            insertRow(master.master(), u"firma"_s,
                      {{u"firkod"_s, code},
                       {u"firisim"_s, u"Firma "_s + code},
                       {u"sehir"_s, label},
                       {u"girissif"_s, u"0"_s}});
        Session &s = session();
        s.screenScale = 1.0;
        s.currentUserName = u"ALİ"_s;
        analysis::registerScreens();
        services->now = [] { return QDateTime(QDate(2025, 3, 10), QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &) { waits << shown; };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        for (const char *code : {"AA2025", "BB2024", "CC2025"})
            databases.push_back(
                std::make_unique<FreshDatabase>(Contents::Firm, firmDatabaseName(QString::fromLatin1(code))));
        for (const auto &db : databases)
            insertRow(db->db(), u"kasa"_s,
                      {{u"tarih"_s, dayParam(QDate(2025, 3, 1))}, {u"giren"_s, money("10")}});
    }
    analysis::Form331 *open()
    {
        auto *s = qobject_cast<analysis::Form331 *>(ScreenRegistry::instance().show(u"Form331"_s));
        EXPECT_TRUE(s);
        activateScreen(s);
        return s;
    }
    static QStringList marks(analysis::Form331 *s)
    {
        QStringList out;
        for (int r = 1; r < s->MSFlexGrid1->rows(); ++r)
            out << s->MSFlexGrid1->text(r, 0) + s->MSFlexGrid1->text(r, 1);
        return out;
    }

    ProcessStateScope state;
    MasterSetup master {MasterSetup::TablesOnly};
    std::vector<std::unique_ptr<FreshDatabase>> databases;
    DialogsScope dialogs;
    ServicesScope services;
    QList<bool> waits;
    QStringList printed;
};

TEST_F(Form331Test, TheCurrentYearsFirmsAreMarkedAndMarksFollowTheUser)
{
    analysis::Form331 *s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"Dönemsel İşlem Analizi"_s);
    EXPECT_EQ(s->DTPicker1->date(), QDate(2025, 2, 1));
    EXPECT_EQ(s->DTPicker2->date(), QDate(2025, 3, 10));
    EXPECT_EQ(s->Combo1->currentText(), u"2025"_s);
    EXPECT_TRUE(s->Option4->isChecked());
    EXPECT_EQ(marks(s), (QStringList {u"1"_s, u"*AA2025"_s, u"BB2024"_s, u"*CC2025"_s, u"*DD2025"_s}));
    EXPECT_EQ(s->reportButtons.value(u"Command3"_s)->toolTip(), u"Sermaye Özeti Yazdır"_s);
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        s->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(u"form331.png"_s));

    s->Combo1->setCurrentText(u"2024"_s);
    pressKey(s->Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(marks(s), (QStringList {u"1"_s, u"AA2025"_s, u"*BB2024"_s, u"CC2025"_s, u"DD2025"_s}));
    s->MSFlexGrid1->setFocus();
    s->ToggleMark(4);
    s->ToggleMark(5);
    EXPECT_EQ(marks(s), (QStringList {u"1"_s, u"AA2025"_s, u"*BB2024"_s, u"*CC2025"_s, u"*DD2025"_s}));
    s->ToggleMark(5);
    EXPECT_EQ(s->MSFlexGrid1->text(5, 0), QString());
}

TEST_F(Form331Test, AReportReadsTheMarkedFirmsInOrderAndTheirConnectionsCloseWithTheScreen)
{
    installResources();
    const qsizetype before = QSqlDatabase::connectionNames().size();
    analysis::Form331 *s = open();
    ASSERT_TRUE(s);
    // DD2025, marked by the year, has no database: named, nothing printed.
    s->reportButtons.value(u"Command3"_s)->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.contains(u"DD2025"_s));
    EXPECT_TRUE(printed.isEmpty());

    s->ToggleMark(5);
    s->ToggleMark(3);
    s->DTPicker1->setDate(QDate(2025, 3, 11));
    s->reportButtons.value(u"Command3"_s)->click();
    EXPECT_TRUE(dialogs->said(u"İlk Tarih Son Tarihten Sonra Olamaz!"_s));
    EXPECT_TRUE(printed.isEmpty());
    s->DTPicker1->setDate(QDate(2025, 2, 1));
    s->reportButtons.value(u"Command3"_s)->click();
    EXPECT_EQ(printed, QStringList {u"SERMAYE ÖZETİ"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"muslist"_s);
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows[0].value(u"cep"_s), u"ANKARA"_s);
    EXPECT_EQ(rows[8].value(u"cep"_s), u"BURSA"_s);
    EXPECT_EQ(rows[16].value(u"cep"_s), u"İZMİR"_s);
    EXPECT_EQ(rows[17].value(u"bak"_s), u"10.00"_s);
    EXPECT_EQ(s->openFirms().opened().size(), 3);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 3);

    // None marked: the report prints over an empty table.
    for (int r : {2, 3, 4})
        s->ToggleMark(r);
    EXPECT_TRUE(s->markedFirms().isEmpty());
    s->reportButtons.value(u"Command1"_s)->click();
    EXPECT_TRUE(reports::readReportTable(u"muslist"_s).isEmpty());
    EXPECT_EQ(printed.size(), 2);

    s->ToggleMark(2);
    s->reportButtons.value(u"Command2"_s)->click();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 1);
    s->close();
    settleEvents();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before);
}

TEST_F(Form331Test, TheThirtyFirstMarkIsRefused)
{
    for (int i = 0; i < 30; ++i)
        insertRow(master.master(), u"firma"_s,
                  {{u"firkod"_s, u"X%1"_s.arg(i)}, {u"firisim"_s, u"X"_s}, {u"girissif"_s, u"0"_s}});
    analysis::Form331 *s = open();
    ASSERT_TRUE(s);
    for (int r = 6; r < s->MSFlexGrid1->rows() && s->markedFirms().size() < 30; ++r)
        s->ToggleMark(r);
    s->ToggleMark(1);
    EXPECT_TRUE(dialogs->said(u"En Fazla 30 Firma Seçilebilir!"_s));
    EXPECT_EQ(s->markedFirms().size(), 30);
    EXPECT_TRUE(s->MSFlexGrid1->text(1, 0).isEmpty());
}

} // namespace
} // namespace zepo::test
