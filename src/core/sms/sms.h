// SMS notices through the outside gateway: the packet, the exchange and the SMS log.
#pragma once

#include "core/net/http.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zepo {

// The firm's SMS account (firm card: `vdaire`, `vno`, `sehir`).
struct SmsAccount
{
    QString userName;
    QString password; // never written to a log or shown
    QString originator; // the sender name shown on the phones
};

// A user name of two characters or fewer means the firm has no SMS account.
bool hasSmsAccount(const QString &smsUserName);

// Where and how the gateway is reached: ayar.ini section "Ayar".
//   SmsSunucu       host of the SMS provider, the default host of the three addresses
//   SmsAdresi       the gateway (default https://HOST/xml/default.aspx)
//   SmsHesapAdresi  the account query (default https://HOST/api/xml/default.aspx)
//   SmsEskiAdresi   the older gateway (default http://HOST/httppost/requestxml.aspx)
//   SmsEskiGecit    1: post the older gateway's packet before every exchange (it carries the
//                   password over plain HTTP); off unless set
//   SmsZamanAsimi   seconds one exchange may take (default 15)
struct SmsSettings
{
    QString gatewayUrl;
    QString accountUrl;
    QString legacyUrl;
    bool legacyPrePost = false;
    int timeoutSeconds = 15;
};
SmsSettings smsSettings();

// "90" + the ten digits + ";" when the GSM text reads as exactly ten digits (blanks skipped,
// reading stops at the first other character, leading zeros dropped); empty otherwise.
QString smsRecipient(const QString &gsm);
// The entries of the numbers that pass, in order.
QString smsRecipientList(const QStringList &gsmNumbers);

// The packet the gateway takes, in CR LF separated lines; every value is escaped by the XML
// writer, so any text stays well-formed.
QByteArray SmsPacket(const SmsAccount &account, const QString &numbers, const QString &text);
// The older gateway's packet (empty message and numbers), one line.
QByteArray legacySmsPacket(const SmsAccount &account);
// The account query packet, one line.
QByteArray smsAccountQueryPacket(const SmsAccount &account);

// Posts `xml` to `url` (after the older gateway's packet when the settings ask for it) and
// returns the answer; only a 2xx answer counts as delivered to the gateway.
HttpReply PostXml(const QString &url, const QByteArray &xml, const SmsAccount &account,
                  const SmsSettings &settings);

// Why an exchange with the gateway failed, in a sentence for the user and the log.
QString smsFailureText(const HttpReply &reply);
// The gateway's address is not set.
QString smsAddressMissingText();

// The outcome of one send.
struct SmsResult
{
    bool sent = false;
    QString reply; // the gateway's answer as it came
    QString error; // why it was not sent, in Turkish; empty when sent
    QString logKey; // the key of the log line written for it
};

// Sends one SMS: builds the packet, posts it to the gateway and appends the log line with
// the outcome. Shows nothing.
SmsResult sendSms(const SmsAccount &account, const SmsSettings &settings, const QString &numbers,
                  const QString &text, const QDateTime &now);

// Shows the gateway's answer to a send, or why the SMS was not sent.
void showSmsReply(const SmsResult &result);

// Asks the gateway about the account (credit and the like); the answer as it came.
HttpReply querySmsAccount(const SmsAccount &account, const SmsSettings &settings);

// sms_loglar.ini in the program folder.
QString smsLogFile();
// Appends one line to section "SMS GONDERIM": the key is the date and time `at`, the value the
// recipients, " Mesaj:" and the text, followed by the failure when there was one. A key that
// is taken already (two sends in one second) gets " (2)", " (3)" ... Returns the key.
QString writeSmsLog(const QString &file, const QDateTime &at, const QString &numbers, const QString &text,
                    const QString &failure = QString());

} // namespace zepo
