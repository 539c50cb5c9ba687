// The program update against a local FTP server (pyftpdlib on loopback).
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/update/program_update.h"
#include "local_ftp_server.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;
using test::LocalFtpServer;

namespace {

QByteArray contentOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray bigProgram()
{
    QByteArray data;
    for (int i = 0; i < 300000; ++i)
        data.append(char(i * 7 % 251));
    return data;
}

class ProgramUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(server.port(), 0) << "the FTP server did not start (python3-pyftpdlib)";
        home.write(u"prg/zepo.exe"_s, "old copy");
    }

    UpdateSettings settings(int port) const
    {
        UpdateSettings s;
        s.host = u"127.0.0.1"_s;
        s.port = port;
        s.user = LocalFtpServer::user();
        s.password = LocalFtpServer::password();
        s.tls = UpdateTls::None; // the local server has no TLS
        s.timeoutSeconds = 10;
        return s;
    }
    QString local() const { return home.file(u"prg/zepo.exe"_s); }
    QStringList prgFiles() const { return QDir(home.file(u"prg"_s)).entryList(QDir::Files | QDir::Hidden); }

    test::ProgramDir home;
    LocalFtpServer server;
};

} // namespace

TEST_F(ProgramUpdateTest, CompleteDownloadMatchingItsSumReplacesTheOldCopy)
{
    const QByteArray program = bigProgram();
    server.publish(u"public_html/zepo.exe"_s, program);
    QStringList statuses;
    qint64 lastDone = 0, lastTotal = 0;
    UpdateProgress progress;
    progress.status = [&](const QString &s) { statuses << s; };
    progress.bytes = [&](qint64 done, qint64 total) {
        lastDone = done;
        lastTotal = total;
    };
    const UpdateResult r
        = downloadUpdate(settings(server.port()), updateRemoteFile(u"zepo"_s), local(), progress);
    ASSERT_EQ(r.outcome, UpdateOutcome::Downloaded) << r.detail.toStdString();
    EXPECT_EQ(contentOf(local()), program);
    EXPECT_EQ(prgFiles(), QStringList {u"zepo.exe"_s});
    EXPECT_EQ(statuses,
              QStringList({u"Server'a Bağlantı Kuruluyor..."_s,
                           QDir::toNativeSeparators(local()) + u"  İndiriliyor..."_s}));
    EXPECT_EQ(lastDone, program.size());
    EXPECT_EQ(lastTotal, program.size());
    EXPECT_EQ(updateMessage(r).text, u"Güncellemeler Başarıyla Tamamlanmıştır"_s);
}

TEST_F(ProgramUpdateTest, EveryFailureKeepsTheOldCopyAndSaysWhy)
{
    LocalFtpServer shortServer(true);
    ASSERT_GT(shortServer.port(), 0);
    const QByteArray program = bigProgram();
    shortServer.publish(u"public_html/zepo.exe"_s, program);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int closedPort = closed.serverPort();
    closed.close();

    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        std::function<UpdateSettings()> settings;
        UpdateOutcome outcome;
        QString message; // its beginning
    };
    const QString base = u"public_html/zepo.exe"_s;
    const Case cases[] = {
        {"wrong sum",
         [&] {
             server.put(base, program);
             server.put(base + u".sha256"_s, QByteArray(64, 'a'));
         },
         [&] { return settings(server.port()); }, UpdateOutcome::SumMismatch,
         u"İndirilen Dosya Sunucudaki SHA-256 Özetiyle Uyuşmuyor!"_s},
        {"no sum", [&] { QFile::remove(server.root() + u'/' + base + u".sha256"_s); },
         [&] { return settings(server.port()); }, UpdateOutcome::SumMissing,
         u"Güncellemenin SHA-256 Özeti"_s},
        {"no update (and no sum)", [&] { QFile::remove(server.root() + u'/' + base); },
         [&] { return settings(server.port()); }, UpdateOutcome::NotFound, u"Yeni Güncelleme Bulunamadı."_s},
        {"no update folder", [&] { QDir(server.root() + u"/public_html"_s).removeRecursively(); },
         [&] { return settings(server.port()); }, UpdateOutcome::NotFound, u"Yeni Güncelleme Bulunamadı."_s},
        {"transfer ends short", [] {}, [&] { return settings(shortServer.port()); },
         UpdateOutcome::TransferFailed, u"Güncelleme İndirilirken Bağlantı Kesildi!"_s},
        {"wrong password", [] {},
         [&] {
             UpdateSettings s = settings(shortServer.port());
             s.password = u"yanlış"_s;
             return s;
         },
         UpdateOutcome::LoginRefused, u"Güncelleme Sunucusu Kullanıcı Adını veya Şifreyi Kabul Etmedi!"_s},
        {"TLS required, server has none", [] {},
         [&] {
             UpdateSettings s = settings(shortServer.port());
             s.tls = UpdateTls::Required;
             return s;
         },
         UpdateOutcome::TlsRefused, u"Güncelleme Sunucusuyla Güvenli Bağlantı Kurulamadı!"_s},
        {"no server", [] {}, [&] { return settings(closedPort); }, UpdateOutcome::ServerUnreachable,
         u"Güncelleme Sunucusuna Bağlanılamadı!"_s},
        {"no server set", [] {},
         [&] {
             UpdateSettings s = settings(server.port());
             s.host.clear();
             return s;
         },
         UpdateOutcome::NotConfigured, u"Güncelleme Sunucusu Ayarlanmamış!\n"_s},
        {"no password set", [] {},
         [&] {
             UpdateSettings s = settings(server.port());
             s.password.clear();
             return s;
         },
         UpdateOutcome::NotConfigured, u"Güncelleme Sunucusu Ayarlanmamış!\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const UpdateResult r = downloadUpdate(c.settings(), base, local());
        EXPECT_EQ(r.outcome, c.outcome) << r.detail.toStdString();
        EXPECT_EQ(contentOf(local()), "old copy");
        EXPECT_EQ(prgFiles(), QStringList {u"zepo.exe"_s}) << "no partial file is left";
        const UpdateMessage m = updateMessage(r);
        EXPECT_TRUE(m.text.startsWith(c.message)) << m.text.toStdString();
        if (c.outcome != UpdateOutcome::NotFound && c.outcome != UpdateOutcome::NotConfigured) {
            EXPECT_TRUE(m.text.endsWith(u"Klasördeki Önceki Kopya Değiştirilmemiştir."_s))
                << m.text.toStdString();
        }
        EXPECT_EQ(m.information, c.outcome == UpdateOutcome::NotFound);
        EXPECT_FALSE(m.text.contains(LocalFtpServer::password()));
    }
}

TEST_F(ProgramUpdateTest, MenuItemAsksThenFetchesTheRunningProgramsFileFromTheSettings)
{
    const QString exe = programExecutableName();
    ASSERT_FALSE(exe.isEmpty());
    EXPECT_EQ(updateRemoteFile(exe), u"public_html/"_s + exe + u".exe"_s);
    server.publish(updateRemoteFile(exe), "new copy of " + exe.toUtf8());
    home.write(u"prg/"_s + exe + u".exe"_s, "old copy");
    for (const auto &[key, value] :
         QList<std::pair<QString, QString>> {{u"Guncelleme_Sunucu"_s, u"127.0.0.1"_s},
                                             {u"Guncelleme_Port"_s, QString::number(server.port())},
                                             {u"Guncelleme_Kullanici"_s, LocalFtpServer::user()},
                                             {u"Guncelleme_Sifre"_s, LocalFtpServer::password()},
                                             {u"Guncelleme_TLS"_s, u"yok"_s}})
        WriteIniValue(u"Ayar"_s, key, value, settingsIni());
    EXPECT_EQ(updateLocalFile(exe), home.file(u"prg/"_s + exe + u".exe"_s));

    QStringList events;
    UpdateProgress progress;
    progress.open = [&] { events << u"open"_s; };
    progress.close = [&] { events << u"close"_s; };
    test::DialogsScope dialogs;
    dialogs->answers = {Answer::No, Answer::Yes};
    DownloadProgramUpdate(progress);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(contentOf(updateLocalFile(exe)), "old copy");
    DownloadProgramUpdate(progress);
    EXPECT_EQ(events, QStringList({u"open"_s, u"close"_s}));
    EXPECT_EQ(contentOf(updateLocalFile(exe)), "new copy of " + exe.toUtf8());
    EXPECT_EQ(dialogs->texts(),
              QStringList({u"Zepo Yazılım Güncellemesi Yapılacaktır! Devam Etmek İstiyor Musunuz?"_s,
                           u"Zepo Yazılım Güncellemesi Yapılacaktır! Devam Etmek İstiyor Musunuz?"_s,
                           u"Güncellemeler Başarıyla Tamamlanmıştır"_s}));
}

TEST(UpdateSettings, NoBuiltInServerAndTlsUnlessRefusedInSoManyWords)
{
    test::ProgramDir home;
    UpdateSettings s = updateSettings();
    EXPECT_EQ(s.user, u"zepo33"_s);
    EXPECT_EQ(s.port, 21);
    EXPECT_EQ(s.tls, UpdateTls::Required);
    EXPECT_TRUE(s.host.isEmpty());
    EXPECT_TRUE(s.password.isEmpty());
    EXPECT_FALSE(s.configured());

    // Unset, the menu item says so and asks nothing.
    {
        test::DialogsScope dialogs;
        bool opened = false;
        DownloadProgramUpdate({[&] { opened = true; }, {}, {}, {}});
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(
            dialogs->entries[0].text,
            u"Güncelleme Sunucusu Ayarlanmamış!\n(ayar.ini, [Ayar]: Guncelleme_Sunucu, Guncelleme_Sifre)"_s);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
        EXPECT_FALSE(opened);
    }

    WriteIniValue(u"Ayar"_s, u"Guncelleme_Port"_s, u"abc"_s, settingsIni());
    WriteIniValue(u"Ayar"_s, u"Guncelleme_Sunucu"_s, u"guncelleme.firma.local"_s, settingsIni());
    WriteIniValue(u"Ayar"_s, u"Guncelleme_Sifre"_s, u"gizli"_s, settingsIni());
    EXPECT_TRUE(updateSettings().configured());
    EXPECT_EQ(updateSettings().port, 21);
    const std::pair<const char *, UpdateTls> choices[] = {{"yok", UpdateTls::None},
                                                          {"YOK", UpdateTls::None},
                                                          {"dene", UpdateTls::Required},
                                                          {"ZORUNLU", UpdateTls::Required},
                                                          {"evet", UpdateTls::Required}};
    for (const auto &[text, tls] : choices) {
        WriteIniValue(u"Ayar"_s, u"Guncelleme_TLS"_s, QString::fromLatin1(text), settingsIni());
        EXPECT_EQ(updateSettings().tls, tls) << text;
    }
}
