// The voucher prints of the shift details screen by its buttons: the current line's voucher and
// the range panel, each read back from the report table.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "fuel/screens.h"
#include "fuel/shift/Form9.h"
#include "fuel/shift/voucher_prints_panel.h"
#include "screen_driver.h"
#include "shell/command_run.h"
#include "shift_details_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 3, 5);

class VoucherPrintsScreenTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        installResources();
        services->now = [] { return QDateTime(day, QTime(8, 0)); };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        session().amountDecimals = 2;
        session().screenScale = 1.0;
        session().rightReports = 1;
        addDefinition(u"SABAH"_s, 1);
        fuel::registerScreens();
        const qint64 number = openNow(u"SABAH"_s, day);
        int kno = 0;
        for (const char *voucher : {"12", "13", "12"})
            addDetail(number, ++kno, u"VERESİYE SATIŞLAR"_s,
                      {{u"fis"_s, QString::fromLatin1(voucher)},
                       {u"vardiye"_s, u"SABAH"_s},
                       {u"tarih"_s, dayParam(day)},
                       {u"sad"_s, u"MOTORİN"_s}});
    }
    fuel::Form9 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"usu"_s; });
        auto *screen = qobject_cast<fuel::Form9 *>(shell::runCommand(session(), *command));
        if (screen)
            activateScreen(screen);
        return screen;
    }
    static QStringList vouchers()
    {
        QStringList out;
        for (const QVariantMap &r : reports::readReportTable(u"satis"_s))
            out << r.value(u"fis"_s).toString() + u" "_s + r.value(u"islem"_s).toString();
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    QStringList printed;
};

TEST_F(VoucherPrintsScreenTest, TheButtonsPrintTheVoucherAndTheRange)
{
    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    auto *panel = screen->findChild<fuel::VoucherPrintsPanel *>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->Frame7->isVisible());
    // Every kind on screen: the voucher print does nothing.
    panel->FY->click();
    EXPECT_TRUE(printed.isEmpty());

    screen->Combo1->setCurrentIndex(0);
    emit screen->Combo1->activated(0);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4);
    screen->MSFlexGrid1->setRow(3);
    panel->FY->click();
    EXPECT_EQ(vouchers(), (QStringList {u"12 VERESİYE SATIŞLAR"_s, u"12 VERESİYE SATIŞLAR"_s}));

    panel->cfis->click();
    EXPECT_TRUE(panel->Frame7->isVisible());
    EXPECT_EQ(focusedName(), u"maskedbox5"_s);
    EXPECT_EQ(panel->MASKEDBOX2->date(), day);
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(u"form9_fisler.png"_s));
    panel->cyaz->click();
    EXPECT_FALSE(panel->Frame7->isVisible());
    EXPECT_EQ(vouchers().size(), 3);
    EXPECT_EQ(printed.size(), 2);

    session().rightReports = 0;
    panel->FY->click();
    panel->cfis->click();
    panel->cyaz->click();
    EXPECT_EQ(printed.size(), 2);
}

} // namespace
} // namespace zepo::test
