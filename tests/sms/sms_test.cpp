// SMS sending: the ten-digit rule, the packet as the gateway receives it, the reply handling
// and the SMS log.
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/sms/sms_page.h"
#include "core/sms/sms_session.h"
#include "fake_http_server.h"
#include "sms_packets.h"
#include "support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

void setSetting(const QString &key, const QString &value)
{
    WriteIniValue(u"Ayar"_s, key, value, settingsIni());
}

QString logValue(const QString &key)
{
    return ReadIniValue(u"SMS GONDERIM"_s, key, smsLogFile());
}

// A port on loopback that nobody listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The firm's SMS account in the login state and the gateway on the fake server.
class SmsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        Session &s = session();
        s.smsUserName = u"zepo<1>"_s;
        s.smsPassword = u"p&'\"w0rd"_s;
        s.smsOriginator = u"AYŞE & OĞUL"_s;
        setSetting(u"SmsAdresi"_s, server.baseUrl() + u"xml/default.aspx"_s);
    }
    void TearDown() override { resetLoginState(); }

    test::ProgramDir home;
    test::DialogsScope dialogs;
    test::FakeHttpServer server;
};

} // namespace

TEST(SmsRecipient, TenDigitRule)
{
    const struct
    {
        const char *gsm;
        const char *entry;
    } cases[] = {
        {"0532 123 45 67", "905321234567;"},
        {"5321234567", "905321234567;"},
        {"  0532\t1234567", "905321234567;"},
        {"00532 123 45 67", "905321234567;"}, // every leading zero goes
        {"532 123 4567 dahili 12", "905321234567;"}, // reading stops after the ten digits
        {"0532-123-45-67", ""}, // stops at the first dash: 532
        {"905321234567", ""}, // twelve digits
        {"+90 532 123 45 67", ""},
        {"0 (532) 123 45 67", ""},
        {"532 123 456", ""}, // nine digits
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(smsRecipient(QString::fromUtf8(c.gsm)), QString::fromUtf8(c.entry)) << c.gsm;
    EXPECT_EQ(smsRecipientList({u"0532 123 45 67"_s, QString(), u"0532-123"_s, u"0542 765 43 21"_s}),
              u"905321234567;905427654321;"_s);
}

TEST(SmsSettingsTest, AddressesFollowTheProviderHostAndThePlainGatewayStaysOff)
{
    test::ProgramDir home;
    SmsSettings s = smsSettings();
    EXPECT_TRUE(s.gatewayUrl.isEmpty()) << "no provider, no address";
    EXPECT_FALSE(s.legacyPrePost);
    EXPECT_EQ(s.timeoutSeconds, 15);

    setSetting(u"SmsSunucu"_s, u"sms.example.com"_s);
    s = smsSettings();
    EXPECT_EQ(s.gatewayUrl, u"https://sms.example.com/xml/default.aspx"_s);
    EXPECT_EQ(s.accountUrl, u"https://sms.example.com/api/xml/default.aspx"_s);
    EXPECT_EQ(s.legacyUrl, u"http://sms.example.com/httppost/requestxml.aspx"_s);
    EXPECT_FALSE(s.legacyPrePost);

    setSetting(u"SmsAdresi"_s, u"https://gw.example.net/x"_s);
    setSetting(u"SmsEskiGecit"_s, u"1"_s);
    setSetting(u"SmsZamanAsimi"_s, u"4"_s);
    s = smsSettings();
    EXPECT_EQ(s.gatewayUrl, u"https://gw.example.net/x"_s);
    EXPECT_TRUE(s.legacyPrePost);
    EXPECT_EQ(s.timeoutSeconds, 4);
}

TEST_F(SmsTest, GatewayReceivesAWellFormedPacketWithNumbersOriginatorAndText)
{
    server.setReply(u"/xml/default.aspx"_s, {200, "<sonuc>ID:4711</sonuc>"});
    const QString text = u"Fatura <A-12> & \"iade\" 'tamam' ŞĞÜİ ı\r\nikinci satır ]]>\x01"_s;
    const SmsResult r = SendSms(session(), u"905321234567;905427654321;"_s, text, 0);
    EXPECT_TRUE(r.sent) << r.error.toStdString();
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "a silent send shows nothing";

    const QList<test::FakeHttpServer::Request> got = server.received();
    ASSERT_EQ(got.size(), 1) << "the older gateway is not asked unless set";
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_TRUE(got[0].headers.toLower().contains("content-type: text/xml; charset=utf-8"));
    const QByteArray body = got[0].body;
    const QList<QByteArray> lines = body.split('\n');
    ASSERT_EQ(lines.size(), 17) << "16 lines of the packet, the text's own line break inside <content>";
    EXPECT_EQ(lines[1], "<packet>\r");
    EXPECT_EQ(lines.last(), "</packet>") << "no line break after the last line";

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(body.constData(), size_t(body.size()))) << body.constData();
    const pugi::xml_node packet = doc.child("packet");
    const pugi::xml_node auth = packet.child("header").child("auth");
    EXPECT_EQ(QString::fromUtf8(auth.attribute("userName").value()), u"5010-zepo<1>"_s);
    EXPECT_EQ(QString::fromUtf8(auth.attribute("password").value()), u"p&'\"w0rd"_s);
    const pugi::xml_node message = packet.child("body").child("processMessage").child("message");
    EXPECT_STREQ(message.child_value("type"), "turkcesms");
    EXPECT_EQ(QString::fromUtf8(message.child_value("senderid")), u"AYŞE & OĞUL"_s);
    EXPECT_STREQ(message.child_value("recipientFromNumber"), "905321234567;905427654321;");
    EXPECT_EQ(QString::fromUtf8(message.child_value("content")),
              u"Fatura <A-12> & \"iade\" 'tamam' ŞĞÜİ ı\nikinci satır ]]>"_s);
}

TEST_F(SmsTest, OlderGatewayGetsItsPacketFirstOnlyWhenSwitchedOn)
{
    server.setReply(u"/xml/default.aspx"_s, {200, "OK"});
    setSetting(u"SmsEskiAdresi"_s, server.baseUrl() + u"httppost/requestxml.aspx"_s);
    setSetting(u"SmsEskiGecit"_s, u"1"_s);
    EXPECT_TRUE(SendSms(session(), u"905321234567;"_s, u"x"_s, 0).sent)
        << "the older gateway's answer (404) is not used";
    const QList<test::FakeHttpServer::Request> got = server.received();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].path, u"/httppost/requestxml.aspx"_s);
    EXPECT_EQ(got[0].body,
              "<MainmsgBody><UserName>zepo&lt;1&gt;-5010</UserName><PassWord>p&amp;'\"w0rd"
              "</PassWord><Action>0</Action><Mesgbody></Mesgbody><Numbers></Numbers></MainmsgBody>");
    EXPECT_EQ(got[1].path, u"/xml/default.aspx"_s);
}

TEST_F(SmsTest, AccountQueryPostsItsPacketToTheAccountAddress)
{
    setSetting(u"SmsHesapAdresi"_s, server.baseUrl() + u"api/xml/default.aspx"_s);
    server.setReply(u"/api/xml/default.aspx"_s, {200, "<kredi>120</kredi>"});
    const HttpReply reply = querySmsAccount(smsAccount(session()), smsSettings());
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.body, "<kredi>120</kredi>");
    ASSERT_EQ(server.received().size(), 1);
    EXPECT_EQ(server.received()[0].body.toStdString(),
              "<packet version='1.0'><header><auth userName='5010-zepo&lt;1>' password='p&amp;&apos;\"w0rd'/>"
              "</header><body><getAccountInfo/></body></packet>");
}

// Every way an exchange ends, as the user and the log see it.
TEST_F(SmsTest, RepliesAreShownAndLoggedAsSentOnlyWhenTheGatewayTookThem)
{
    const QString gateway = server.baseUrl() + u"xml/default.aspx"_s;
    const QString refused = u"http://127.0.0.1:%1/xml/default.aspx"_s.arg(closedPort());
    const struct
    {
        const char *name;
        QString url;
        test::FakeHttpServer::Reply reply;
        bool sent;
        const char *said; // beginning of what the user is told
    } cases[] = {
        {"success", gateway, {200, "<sonuc>1 mesaj alindi</sonuc>"}, true, "<sonuc>1 mesaj alindi</sonuc>"},
        {"failure reply",
         gateway,
         {500, "<hata>Yetkisiz kullanici</hata>"},
         false,
         "SMS Gönderilemedi!\nSMS sunucusu hata bildirdi (HTTP 500).\n<hata>Yetkisiz kullanici</hata>"},
        {"empty reply", gateway, {200, ""}, false, "SMS Gönderilemedi!\nSMS sunucusu boş yanıt verdi."},
        {"slow server",
         gateway,
         {200, "geç", 120000},
         false,
         "SMS Gönderilemedi!\nSMS sunucusu zamanında yanıt vermedi."},
        {"connection refused", refused, {}, false, "SMS Gönderilemedi!\nSMS sunucusuna bağlanılamadı."},
        {"no address", u" "_s, {}, false, "SMS Gönderilemedi!\nSMS sunucusunun adresi ayarlanmamış"},
    };
    setSetting(u"SmsZamanAsimi"_s, u"1"_s);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        server.setReply(u"/xml/default.aspx"_s, c.reply);
        setSetting(u"SmsAdresi"_s, c.url);
        const QString text = u"mesaj %1"_s.arg(++n);
        QElapsedTimer took;
        took.start();
        const SmsResult r = SendSms(session(), u"905321234567;"_s, text, -1);
        EXPECT_LT(took.elapsed(), 60000) << "the time-out holds";
        EXPECT_EQ(r.sent, c.sent);
        ASSERT_EQ(dialogs->entries.size(), 1);
        const test::ScriptedDialogs::Entry &said = dialogs->entries[0];
        EXPECT_TRUE(said.text.startsWith(QString::fromUtf8(c.said))) << said.text.toStdString();
        EXPECT_EQ(said.icon, c.sent ? Icon::None : Icon::Critical);
        EXPECT_EQ(said.title, c.sent ? QCoreApplication::applicationName() : u"Uyarı"_s);

        const QString logged = logValue(r.logKey);
        EXPECT_TRUE(logged.startsWith(u"905321234567; Mesaj:"_s + text)) << logged.toStdString();
        EXPECT_EQ(logged.contains(u"[GÖNDERİLEMEDİ: "_s), !c.sent) << logged.toStdString();
    }
    QFile log(smsLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    EXPECT_EQ(written.count("Mesaj:"), n) << "one line per send";
    EXPECT_FALSE(written.contains("w0rd")) << "the password is never logged";
}

TEST_F(SmsTest, SendsInOneSecondEachKeepTheirLogLine)
{
    const QDateTime at(QDate(2025, 3, 18), QTime(14, 5, 7, 120));
    const QString file = smsLogFile();
    EXPECT_EQ(writeSmsLog(file, at, u"905321234567;"_s, u"bir"_s), u"18/03/2025 14:05:07"_s);
    EXPECT_EQ(writeSmsLog(file, at.addMSecs(500), u"905427654321;"_s, u"iki\nsatır"_s, u"bağlanılamadı"_s),
              u"18/03/2025 14:05:07 (2)"_s);
    EXPECT_EQ(writeSmsLog(file, at.addMSecs(700), u"905427654321;"_s, u"üç"_s), u"18/03/2025 14:05:07 (3)"_s);
    EXPECT_EQ(writeSmsLog(file, at.addSecs(1), u"905427654321;"_s, u"dört"_s), u"18/03/2025 14:05:08"_s);
    EXPECT_EQ(logValue(u"18/03/2025 14:05:07"_s), u"905321234567; Mesaj:bir"_s);
    EXPECT_EQ(logValue(u"18/03/2025 14:05:07 (2)"_s),
              u"905427654321; Mesaj:iki satır [GÖNDERİLEMEDİ: bağlanılamadı]"_s);
    EXPECT_EQ(logValue(u"18/03/2025 14:05:07 (3)"_s), u"905427654321; Mesaj:üç"_s);

    // Two real sends at the same moment.
    server.setReply(u"/xml/default.aspx"_s, {200, "OK"});
    const SmsAccount account = smsAccount(session());
    const QDateTime now(QDate(2025, 3, 19), QTime(9, 0, 0));
    const SmsResult first = sendSms(account, smsSettings(), u"905321234567;"_s, u"A"_s, now);
    const SmsResult second = sendSms(account, smsSettings(), u"905321234567;"_s, u"B"_s, now);
    EXPECT_NE(first.logKey, second.logKey);
    EXPECT_EQ(logValue(first.logKey), u"905321234567; Mesaj:A"_s);
    EXPECT_EQ(logValue(second.logKey), u"905321234567; Mesaj:B"_s);
}

TEST(SmsPageLetters, TypedTurkishLettersBecomePlainLatinOnesButTheDotlessI)
{
    const QString typed = u"İŞĞÜÇÖşğüçöıIiaZ1 "_s;
    QString shown;
    for (const QChar c : typed)
        shown += plainSmsLetter(c);
    EXPECT_EQ(shown, u"ISGUCOsgucoıIiaZ1 "_s);
}

TEST_F(SmsTest, PageSendsToTheMarkedValidNumbersOrSaysWhyNot)
{
    server.setReply(u"/xml/default.aspx"_s, {200, "<sonuc>2 mesaj</sonuc>"});
    const QStringList marked {u"0532 123 45 67"_s, QString(), u"0542-765"_s, u"542 765 43 21"_s};
    const struct
    {
        const char *name;
        const char *userName;
        int rows;
        QStringList marked;
        const char *text;
        const char *said; // empty: nothing said
        Icon icon;
        const char *title;
        bool sent;
    } cases[] = {
        {"no SMS account", "ab", 3, marked, "merhaba",
         "SMS Sistemi Aboneliği Yapılmalı!!! Bilgi Almak İçin Zepo Yazılım ile Görüşebilirsiniz.",
         Icon::Information, "Mesaj", false},
        {"empty text", "zepo1", 3, marked, "", "", Icon::None, "", false},
        {"empty list", "zepo1", 0, {}, "merhaba", "", Icon::None, "", false},
        {"no valid number",
         "zepo1",
         3,
         {QString(), u"0532-123-45-67"_s},
         "merhaba",
         "Seçim Yapılmamış veya GSM No Eksik Girilmiş!",
         Icon::Critical,
         "Uyarı",
         false},
        {"sent", "zepo1", 3, marked, "merhaba", "<sonuc>2 mesaj</sonuc>", Icon::None, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        session().smsUserName = QString::fromUtf8(c.userName);
        const qsizetype before = server.received().size();
        const std::optional<SmsResult> r
            = SendFromSmsPage(smsAccount(session()), c.rows, c.marked, QString::fromUtf8(c.text));
        EXPECT_EQ(r.has_value(), c.sent);
        EXPECT_EQ(server.received().size(), before + (c.sent ? 1 : 0));
        if (!*c.said) {
            EXPECT_TRUE(dialogs->entries.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, QString::fromUtf8(c.said));
        EXPECT_EQ(dialogs->entries[0].icon, c.icon);
        EXPECT_EQ(dialogs->entries[0].title,
                  *c.title ? QString::fromUtf8(c.title) : QCoreApplication::applicationName());
    }
    EXPECT_EQ(test::smsMessageField(server.received().last().body, "recipientFromNumber"),
              u"905321234567;905427654321;"_s);
}

TEST_F(SmsTest, AccountButtonShowsTheAnswerOrWhyThereWasNone)
{
    session().smsUserName = u"a"_s; // the account button does not look at the user name
    setSetting(u"SmsHesapAdresi"_s, server.baseUrl() + u"api/xml/default.aspx"_s);
    server.setReply(u"/api/xml/default.aspx"_s, {200, "<kredi>120</kredi>"});
    EXPECT_TRUE(ShowSmsAccount(smsAccount(session())).ok);
    setSetting(u"SmsHesapAdresi"_s, u"http://127.0.0.1:%1/api/xml/default.aspx"_s.arg(closedPort()));
    EXPECT_FALSE(ShowSmsAccount(smsAccount(session())).ok);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, u"<kredi>120</kredi>"_s);
    EXPECT_EQ(dialogs->entries[1].text, u"SMS Hesap Bilgisi Alınamadı!\nSMS sunucusuna bağlanılamadı."_s);
    EXPECT_EQ(dialogs->entries[1].icon, Icon::Critical);
}
