// Form315: the release notes paged back and forth, the topic pages, the button legend and the
// two web addresses.
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/update/program_info.h"
#include "shell/Form315.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

class Form315Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.add<Form315>(u"Form315"_s);
        r.setSession(&session);
        form = r.show(u"Form315"_s);
    }
    void TearDown() override { ScreenRegistry::instance().clear(); }

    // A button pressed by its key: Enter on the focused button.
    void press(const QString &name) const
    {
        auto *b = form->findChild<QAbstractButton *>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::keyClick(b, Qt::Key_Return);
    }
    QString page() const { return form->findChild<QPlainTextEdit *>(u"Text2"_s)->toPlainText(); }
    // The date line of the release note shown.
    QString dated() const { return page().section(u'\n', 1, 1); }

    test::ProgramDir home;
    test::ServicesScope services;
    test::DialogsScope dialogs;
    Session session;
    QWidget *form = nullptr;
};

QString dateLine(const char *date)
{
    return u" -------------  "_s + QLatin1String(date) + u" --------------"_s;
}

} // namespace

TEST_F(Form315Test, ReleaseNotesPageFromTheNewestAndTopicsKeepThePlace)
{
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"Program Bilgileri"_s);
    EXPECT_EQ(dated(), dateLine("31/12/2024"));
    press(u"Command18"_s);
    EXPECT_EQ(dated(), dateLine("31/12/2024")) << ">> on the newest page changes nothing";
    for (int i = 0; i < 5; ++i)
        press(u"Command17"_s);
    EXPECT_EQ(dated(), dateLine("20/02/2020"));
    press(u"Command17"_s);
    EXPECT_EQ(dated(), dateLine("20/02/2020"));

    press(u"Command5"_s);
    EXPECT_EQ(page(), infoTopicPage(u"Command5"_s));
    EXPECT_TRUE(page().startsWith(QString(13, u' ') + u"CARİ MENÜSÜ İLE CARİ İŞLEMLER VE RAPORLAR"_s));
    press(u"Command18"_s);
    EXPECT_EQ(dated(), dateLine("15/05/2020")) << "counted from the last release note shown";
    press(u"Command16"_s);
    EXPECT_EQ(dated(), dateLine("31/12/2024"));
    EXPECT_EQ(infoTopics().size(), 16);
    for (const InfoTopic &t : infoTopics())
        EXPECT_EQ(form->findChild<QAbstractButton *>(t.button)->text(), t.caption);
}

TEST_F(Form315Test, LegendSaysWhatEachButtonDoesAndTheWebButtonsOpenTheirPages)
{
    QList<QUrl> opened;
    services->openUrl = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    WriteIniValue(u"Adresler"_s, u"Zepo_Web_Sitesi"_s, u"https://ornek.example.org"_s, settingsIni());

    press(u"B1"_s);
    press(u"b8"_s);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text,
              u"ARAMA YAPMAK İÇİN BULUNDUĞUNUZ SAYFADA İLGİLİ LİSTEYİ AÇAR.\n"
              "ÖR:CARİ İŞLEMLERDE MÜŞTERİ LİSTESİNİ AÇAR"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
    EXPECT_EQ(dialogs->entries[0].title, u"Bilgi"_s);
    EXPECT_EQ(dialogs->entries[1].text,
              u"AKTİF SAYFADAN ÇIKMAK İÇİN KULLANILIR.\n"
              "ÖR:CARİ İŞLEMLERDE BU BUTON İLE CARİ İŞLEMLERİ KAPATIRIZ."_s);
    EXPECT_EQ(dialogs->entries[1].icon, Icon::None);
    EXPECT_EQ(dialogs->entries[1].title, QCoreApplication::applicationName());

    press(u"Command20"_s);
    press(u"Command22"_s);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].host(), u"ornek.example.org"_s);
    EXPECT_TRUE(opened[1].path().endsWith(u"/videos"_s)) << opened[1].toString().toStdString();

    // Esc closes it from the text.
    QTest::keyClick(form->findChild<QPlainTextEdit *>(u"Text2"_s), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form315"_s), nullptr);
}
