#include "core/sms/sms.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/money.h"
#include "core/paths.h"
#include "core/routines.h"

#include <QCoreApplication>
#include <pugixml.hpp>
#include <sstream>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

const QString settingsSection = u"Ayar"_s;
const QString logSection = u"SMS GONDERIM"_s;
const QByteArray xmlContentType = "text/xml; charset=utf-8";

QString setting(const QString &key)
{
    return ReadIniValue(settingsSection, key, settingsIni()).trimmed();
}

// The configured address, or the provider's host with the scheme and path given.
QString address(const QString &key, const QString &host, const QString &scheme, const QString &path)
{
    const QString configured = setting(key);
    if (!configured.isEmpty())
        return configured;
    return host.isEmpty() ? QString() : scheme + u"://"_s + host + path;
}

// Control characters other than tab and line breaks cannot appear in an XML document at all.
std::string utf8(QString s)
{
    s.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return s.toStdString();
}

void setText(pugi::xml_node parent, const char *name, const QString &value)
{
    parent.append_child(name).text().set(utf8(value).c_str());
}

void appendAuth(pugi::xml_node header, const SmsAccount &account)
{
    pugi::xml_node auth = header.append_child("auth");
    auth.append_attribute("userName").set_value(utf8(u"5010-"_s + account.userName).c_str());
    auth.append_attribute("password").set_value(utf8(account.password).c_str());
}

QByteArray save(const pugi::xml_document &doc, unsigned flags)
{
    std::ostringstream out;
    doc.save(out, "", flags | pugi::format_attribute_single_quote, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

QString oneLine(QString text)
{
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

QString smsFailureText(const HttpReply &reply)
{
    switch (reply.failure) {
    case HttpFailure::Timeout:
        return u"SMS sunucusu zamanında yanıt vermedi."_s;
    case HttpFailure::Connect:
        return u"SMS sunucusuna bağlanılamadı."_s;
    case HttpFailure::Tls:
        return u"SMS sunucusu ile güvenli bağlantı kurulamadı."_s;
    case HttpFailure::Status:
        return u"SMS sunucusu hata bildirdi (HTTP %1)."_s.arg(reply.status);
    case HttpFailure::Other:
    case HttpFailure::None:
        break;
    }
    return u"SMS sunucusu ile iletişim kurulamadı (%1)."_s.arg(reply.error);
}

QString smsAddressMissingText()
{
    return u"SMS sunucusunun adresi ayarlanmamış (ayar.ini, [Ayar] SmsSunucu)."_s;
}

bool hasSmsAccount(const QString &smsUserName)
{
    return smsUserName.size() > 2;
}

SmsSettings smsSettings()
{
    SmsSettings s;
    const QString host = setting(u"SmsSunucu"_s);
    s.gatewayUrl = address(u"SmsAdresi"_s, host, u"https"_s, u"/xml/default.aspx"_s);
    s.accountUrl = address(u"SmsHesapAdresi"_s, host, u"https"_s, u"/api/xml/default.aspx"_s);
    s.legacyUrl = address(u"SmsEskiAdresi"_s, host, u"http"_s, u"/httppost/requestxml.aspx"_s);
    s.legacyPrePost = ToMoney(setting(u"SmsEskiGecit"_s)).units() != 0;
    const int seconds = setting(u"SmsZamanAsimi"_s).toInt();
    if (seconds > 0)
        s.timeoutSeconds = seconds;
    return s;
}

QString smsRecipient(const QString &gsm)
{
    QString digits;
    for (const QChar c : gsm) {
        if (c.isSpace())
            continue;
        if (c < u'0' || c > u'9')
            break;
        if (c == u'0' && digits.isEmpty())
            continue;
        digits += c;
    }
    return digits.size() == 10 ? u"90"_s + digits + u';' : QString();
}

QString smsRecipientList(const QStringList &gsmNumbers)
{
    QString list;
    for (const QString &gsm : gsmNumbers)
        list += smsRecipient(gsm);
    return list;
}

QByteArray SmsPacket(const SmsAccount &account, const QString &numbers, const QString &text)
{
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node packet = doc.append_child("packet");
    appendAuth(packet.append_child("header"), account);
    pugi::xml_node message
        = packet.append_child("body").append_child("processMessage").append_child("message");
    setText(message, "type", u"turkcesms"_s);
    setText(message, "senderid", account.originator);
    setText(message, "recipientFromNumber", numbers);
    // Line breaks of the text travel as LF: the CR LF of the layout below is the packet's own.
    QString content = text;
    content.replace(u"\r\n"_s, u"\n"_s);
    content.replace(u'\r', u'\n');
    setText(message, "content", content);

    QByteArray out = save(doc, pugi::format_indent);
    if (out.endsWith('\n'))
        out.chop(1);
    out.replace("\n", "\r\n");
    return out;
}

QByteArray legacySmsPacket(const SmsAccount &account)
{
    pugi::xml_document doc;
    pugi::xml_node body = doc.append_child("MainmsgBody");
    setText(body, "UserName", account.userName + u"-5010"_s);
    setText(body, "PassWord", account.password);
    setText(body, "Action", u"0"_s);
    setText(body, "Mesgbody", QString());
    setText(body, "Numbers", QString());
    return save(doc, pugi::format_raw | pugi::format_no_declaration);
}

QByteArray smsAccountQueryPacket(const SmsAccount &account)
{
    pugi::xml_document doc;
    pugi::xml_node packet = doc.append_child("packet");
    packet.append_attribute("version").set_value("1.0");
    appendAuth(packet.append_child("header"), account);
    packet.append_child("body").append_child("getAccountInfo");
    return save(doc, pugi::format_raw | pugi::format_no_declaration);
}

HttpReply PostXml(const QString &url, const QByteArray &xml, const SmsAccount &account,
                  const SmsSettings &settings)
{
    if (settings.legacyPrePost && !settings.legacyUrl.isEmpty())
        httpPost(settings.legacyUrl, legacySmsPacket(account), xmlContentType, settings.timeoutSeconds);
    if (url.isEmpty()) {
        HttpReply none;
        none.failure = HttpFailure::Other;
        none.error = smsAddressMissingText();
        return none;
    }
    return httpPost(url, xml, xmlContentType, settings.timeoutSeconds);
}

SmsResult sendSms(const SmsAccount &account, const SmsSettings &settings, const QString &numbers,
                  const QString &text, const QDateTime &now)
{
    SmsResult result;
    if (settings.gatewayUrl.isEmpty()) {
        result.error = smsAddressMissingText();
    } else {
        const HttpReply reply
            = PostXml(settings.gatewayUrl, SmsPacket(account, numbers, text), account, settings);
        result.reply = QString::fromUtf8(reply.body);
        if (!reply.ok)
            result.error = smsFailureText(reply);
        else if (result.reply.trimmed().isEmpty())
            result.error = u"SMS sunucusu boş yanıt verdi."_s;
        else
            result.sent = true;
    }
    result.logKey = writeSmsLog(smsLogFile(), now, numbers, text, result.error);
    return result;
}

void showSmsReply(const SmsResult &result)
{
    if (result.sent) {
        say(result.reply, Icon::None, QCoreApplication::applicationName());
        return;
    }
    QString text = u"SMS Gönderilemedi!\n"_s + result.error;
    if (!result.reply.trimmed().isEmpty())
        text += u"\n"_s + result.reply.trimmed().left(500);
    say(text, Icon::Critical, u"Uyarı"_s);
}

HttpReply querySmsAccount(const SmsAccount &account, const SmsSettings &settings)
{
    return PostXml(settings.accountUrl, smsAccountQueryPacket(account), account, settings);
}

QString smsLogFile()
{
    return programFile(u"sms_loglar.ini"_s);
}

QString writeSmsLog(const QString &file, const QDateTime &at, const QString &numbers, const QString &text,
                    const QString &failure)
{
    const QString stamp = formatShortDate(at.date()) + u' ' + at.time().toString(u"HH:mm:ss"_s);
    QString key = stamp;
    for (int n = 2; !ReadIniValue(logSection, key, file).isEmpty(); ++n)
        key = stamp + u" ("_s + QString::number(n) + u')';
    QString value = numbers + u" Mesaj:"_s + oneLine(text);
    if (!failure.isEmpty())
        value += u" [GÖNDERİLEMEDİ: "_s + failure + u']';
    WriteIniValue(logSection, key, value, file);
    return key;
}

} // namespace zepo
