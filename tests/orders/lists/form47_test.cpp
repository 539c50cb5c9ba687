// The period invoice analysis screen driven by keys and clicks.
#include "orders/lists/Form47.h"
#include "orders/lists/screens.h"

#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace Qt::StringLiterals;

class Form47Test : public ::testing::Test
{
protected:
    Form47Test()
    {
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = m_db.db();
        s.grantAllRights();
        s.screenScale = 1.1;
        orders::registerListScreens();
    }
    void invoice(const QString &title, const QString &kind, const QDate &day, qint64 net)
    {
        const ExecResult r = m_db.db().insertRow(u"datalar"_s,
                                                 {{u"firma"_s, title},
                                                  {u"islem"_s, kind},
                                                  {u"tarih"_s, dayParam(day)},
                                                  {u"aratop"_s, moneyParam(Money::fromInt(net))},
                                                  {u"kdvf"_s, moneyParam(Money::fromInt(net / 5))},
                                                  {u"gtop"_s, moneyParam(Money::fromInt(net + net / 5))}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    ProcessStateScope state;

protected:
    ProgramDir m_home;

private:
    FreshDatabase m_db {Contents::Firm};
};

TEST_F(Form47Test, RenewListsTheChosenKindByTitleWithItsTotal)
{
    const QDate day = QDate(today().year(), today().month(), 1);
    invoice(u"ÖZ'TÜRK LTD"_s, u"SATIŞ"_s, day, 1000);
    invoice(u"ÖZ'TÜRK LTD"_s, u"SATIŞ"_s, day, 500);
    invoice(u"BETA"_s, u"ALIŞ"_s, day, 300);
    auto *screen = qobject_cast<orders::Form47 *>(ScreenRegistry::instance().show(u"Form47"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"FATURA"_s);
    EXPECT_EQ(screen->Combo1->currentText(), u"SATIŞLAR"_s);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1); // empty until renewed
    screen->Comm->click();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 0), u"ÖZ'TÜRK LTD"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 3), u"1,800.00"_s);
    EXPECT_EQ(screen->Text1->text(), u"1,800.00"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    screen->Command1->click();
    EXPECT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/form47.png"_s);

    screen->Combo1->setCurrentIndex(0);
    screen->Comm->click();
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 0), u"BETA"_s);
    EXPECT_EQ(screen->Text1->text(), u"360.00"_s);
}

TEST_F(Form47Test, TheOutsidePanelChoosesAConfiguredDatabaseAndSendsNothingWithoutOne)
{
    WriteIniValues(u"Ayar"_s,
                   {{u"Mikro_Server"_s, u"MUHASEBE"_s},
                    {u"Mikro_User"_s, u"mikro"_s},
                    {u"Mikro_Pass"_s, u"gizli-parola"_s},
                    {u"Mikro_Database"_s, u"MikroDB_V16_ANA"_s},
                    {u"Mikro_Database1"_s, u"MikroDB_V16_2024"_s},
                    {u"Mikro_Odbc_Surucu"_s, u"Olmayan Sürücü"_s}},
                   settingsIni());
    DialogsScope dialogs;
    auto *screen = qobject_cast<orders::Form47 *>(ScreenRegistry::instance().show(u"Form47"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_FALSE(screen->Frame2->isVisible());
    screen->Command9->click();
    EXPECT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"Combo2"_s);
    EXPECT_TRUE(screen->Text4->isReadOnly());
    EXPECT_TRUE(screen->Text4->text().contains(u"MikroDB_V16_ANA"_s));
    EXPECT_FALSE(screen->Text4->text().contains(u"gizli"_s));

    // No database chosen: no question, nothing sent.
    screen->Command11->click();
    EXPECT_TRUE(dialogs->entries.isEmpty());

    screen->Combo2->setCurrentIndex(0);
    EXPECT_TRUE(screen->Text4->text().contains(u"MikroDB_V16_2024"_s));
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/form47-mikro.png"_s);
    dialogs->answers = {Answer::No};
    screen->Command8->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(dialogs->entries[0].text.contains(u"İRSALİYE OLARAK"_s));

    // The package cannot be reached: the reason is shown, no success.
    dialogs->answers = {Answer::Yes};
    screen->Command11->click();
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(dialogs->entries[2].text.startsWith(u"Aktarım yapılamadı"_s));
    EXPECT_FALSE(dialogs->said(u"Mikroya Fatura Aktarımı Tamamlanmıştır."_s));

    screen->Command10->click();
    EXPECT_FALSE(screen->Frame2->isVisible());
}

} // namespace
} // namespace zepo::test
