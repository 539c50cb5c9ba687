// The main window's database care, update and information items, run from their menu items on the
// window's session.
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/update/program_update.h"
#include "local_ftp_server.h"
#include "main_window_fixture.h"
#include "shell/MDIForm1.h"
#include "shell/animasyon.h"
#include "shell/shell.h"
#include "support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

class CareItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        ScreenRegistry::instance().clear();
        registerScreens();
        test::registerStandIns({u"Form330"_s}); // the home screen is not under test
        test::createMainWindowTables(master.db());
        test::createMainWindowTables(firm.db());
        ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"musteri"_s)));
        test::insertRow(master.db(), u"firma"_s, {{u"firkod"_s, u"01"_s}, {u"firisim"_s, u"DENEME"_s}});
        // The backup folder as the firm's parameters store it; the window reads it at load.
        test::insertRow(firm.db(), u"parametre"_s, {{u"birim"_s, u"c:\\vesko\\prg"_s}});
        Session &s = session();
        s.masterConnection = master.db();
        s.firmConnection = firm.db();
        s.sharedConnection = firm.db();
        s.firmCode = u"01"_s;
        services->now = [] { return QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)); };
        window = std::make_unique<MDIForm1>(s);
        window->load();
    }
    void TearDown() override
    {
        window.reset();
        ScreenRegistry::instance().clear();
        resetLoginState();
    }
    void choose(const QString &item) const
    {
        QAction *a = window->findChild<QAction *>(item);
        ASSERT_NE(a, nullptr) << item.toStdString();
        a->trigger();
    }
    QStringList backups() const { return QDir(home.file(u"prg"_s)).entryList({u"*.bak"_s}, QDir::Files); }

    test::ProgramDir home;
    test::ServicesScope services;
    test::DialogsScope dialogs;
    test::FreshDatabase master {masterDatabaseName()};
    test::FreshDatabase firm {firmDatabaseName(u"01"_s)};
    std::unique_ptr<MDIForm1> window;
};

} // namespace

TEST_F(CareItems, EachItemAsksWithNoPreselectedAndRunsOnTheWindowsFirm)
{
    struct Case
    {
        const char16_t *item;
        QList<Answer> answers;
        QStringList said; // questions and messages, in order
    };
    const QString notice = u"Bu Özellik Veri Kaybı Riski Taşıdığı İçin Sadece Yetkili Servis Tarafından "
                           "Kullanılabilir. İyi Çalışmalar..."_s;
    // With an update server set, the update asks too.
    WriteIniValue(u"Ayar"_s, u"Guncelleme_Sunucu"_s, u"127.0.0.1"_s, settingsIni());
    WriteIniValue(u"Ayar"_s, u"Guncelleme_Sifre"_s, u"gizli"_s, settingsIni());
    const Case cases[] = {
        {u"yedekal", {Answer::No}, {u"Tüm Bilgiler Yedek Alınacaktır! Onaylıyor Musunuz?"_s}},
        {u"yedekal",
         {Answer::Yes},
         {u"Tüm Bilgiler Yedek Alınacaktır! Onaylıyor Musunuz?"_s,
          u"Yedekleme İşlemi Başarıyla Yapılmıştır\nDosya: "_s + home.file(u"prg"_s)
              + u"/03.03.2024-140509-zepo01.bak"_s}},
        {u"tyedek",
         {Answer::Yes},
         {u"Tüm Firmaların Yedekleri Alınacaktır. Devam Etmek İstiyor Musunuz?"_s, u"OK"_s}},
        {u"geriyukle", {}, {notice}},
        {u"dbak", {Answer::No}, {u"DOSYALARIN GENEL BAKIMI VE İNDEXİ YAPILACAKTIR! ONAYLIYOR MUSUNUZ ?"_s}},
        {u"cshrkknt", {}, {u"Servis Yetkilisi Tarafından Kullanılabilir!"_s}},
        {u"ckhrkk", {}, {u"Servis Yetkilisi Tarafından Kullanılabilir!"_s}},
        {u"ph", {Answer::No}, {u"Zepo Yazılım Güncellemesi Yapılacaktır! Devam Etmek İstiyor Musunuz?"_s}},
    };
    for (const Case &c : cases) {
        const QString item = QString::fromUtf16(c.item);
        SCOPED_TRACE(item.toStdString());
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        choose(item);
        EXPECT_EQ(dialogs->texts(), c.said);
        for (const test::ScriptedDialogs::Entry &e : dialogs->entries) {
            if (e.kind == u"ask") {
                EXPECT_EQ(e.defaultAnswer, Answer::No) << "Enter keeps the data as it is";
            }
        }
        EXPECT_TRUE(dialogs->answers.isEmpty());
    }
    EXPECT_EQ(backups(), QStringList({u"01.bak"_s, u"03.03.2024-140509-zepo01.bak"_s, u"zepo.bak"_s}));
    EXPECT_EQ(ScreenRegistry::instance().find(u"animasyon"_s), nullptr) << "No downloads nothing";

    // The support user gets past the refusal to the question.
    session().supportLogin = true;
    dialogs->entries.clear();
    dialogs->answers = {Answer::No};
    choose(u"ckhrkk"_s);
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"BU İŞLEM SİSTEM YÖNETİCİSİ TARAFINDAN YAPILMALIDIR! ONAYLIYOR MUSUNUZ ?"_s});

    choose(u"pk"_s);
    EXPECT_NE(ScreenRegistry::instance().find(u"Form315"_s), nullptr);
}

TEST_F(CareItems, UpdateShowsItsProgressInAnimasyonAndClosesItBeforeTheResult)
{
    test::LocalFtpServer server;
    ASSERT_GT(server.port(), 0) << "the FTP server did not start (python3-pyftpdlib)";
    const QString exe = programExecutableName();
    QByteArray program;
    for (int i = 0; i < 200000; ++i)
        program.append(char(i % 253));
    server.publish(updateRemoteFile(exe), program);
    home.write(u"prg/"_s + exe + u".exe"_s, "old copy");
    for (const auto &[key, value] :
         QList<std::pair<QString, QString>> {{u"Guncelleme_Sunucu"_s, u"127.0.0.1"_s},
                                             {u"Guncelleme_Port"_s, QString::number(server.port())},
                                             {u"Guncelleme_Kullanici"_s, test::LocalFtpServer::user()},
                                             {u"Guncelleme_Sifre"_s, test::LocalFtpServer::password()},
                                             {u"Guncelleme_TLS"_s, u"YOK"_s}})
        WriteIniValue(u"Ayar"_s, key, value, settingsIni());

    // The real window, watched while the download holds the window thread.
    QStringList statuses;
    int lastPercent = -1;
    int opened = 0;
    ScreenRegistry::instance().registerScreen(u"animasyon"_s, [&](Session &s) {
        auto *w = new animasyon(s);
        ++opened;
        QObject::connect(w->findChild<QLineEdit *>(u"Text2"_s), &QLineEdit::textChanged,
                         [&](const QString &text) { statuses << text; });
        QObject::connect(w->findChild<QProgressBar *>(u"ProgressBar1"_s), &QProgressBar::valueChanged,
                         [&](int value) { lastPercent = value; });
        return w;
    });
    qsizetype saidWhenClosed = -1;
    QObject::connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, window.get(),
                     [&](const QString &name) {
                         if (name == u"animasyon")
                             saidWhenClosed = dialogs->entries.size();
                     });

    dialogs->answers = {Answer::Yes};
    choose(u"ph"_s);

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(statuses,
              QStringList({u"Server'a Bağlantı Kuruluyor..."_s,
                           QDir::toNativeSeparators(updateLocalFile(exe)) + u"  İndiriliyor..."_s}));
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(saidWhenClosed, 1) << "closed after the question and before the result";
    EXPECT_EQ(ScreenRegistry::instance().find(u"animasyon"_s), nullptr);
    EXPECT_EQ(dialogs->texts(),
              QStringList({u"Zepo Yazılım Güncellemesi Yapılacaktır! Devam Etmek İstiyor Musunuz?"_s,
                           u"Güncellemeler Başarıyla Tamamlanmıştır"_s}));
    QFile copy(updateLocalFile(exe));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), program);
}
