// The integrator's wire format, kept in this one file so that fitting the client to the
// integrator's service changes nothing else.
//
// Every call is one HTTP POST of a SOAP 1.2 envelope to the account's address:
//   <soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope">
//     <soap:Body><OPERATION><FIELD>text</FIELD>...</OPERATION></soap:Body>
//   </soap:Envelope>
// with the content type application/soap+xml; charset=utf-8; action="OPERATION". Operations and their fields,
// in order:
//   Login (USER_NAME, PASSWORD)                 -> <SESSION_ID>
//   CheckUser (SESSION_ID, IDENTIFIER)          -> the body text, read for its markers
//   SendInvoice (SESSION_ID, REQUEST, ALIAS, EARCHIVE "true"/"false")
//                                               -> the body text; <INVOICE_NUMBER> once numbered
//   GetInvoice (SESSION_ID, REQUEST)            -> <DOCUMENT NAME=".."
//   DIRECTION="OUT|IN">base64</DOCUMENT>... GetUserList (SESSION_ID)                    -> <USER
//   IDENTIFIER=".." ALIAS=".." TITLE=".." TYPE=".."
//                                                  REGISTER_TIME="yyyy-MM-ddTHH:mm:ss" ACTIVE="1"/>...
//   Logout (SESSION_ID)
// A fault of the service comes back as <ERROR_CODE>n</ERROR_CODE> in the body, and the reply
// text of a call is the inside of the body.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

namespace zepo::einvoice::wire {

using Fields = QList<std::pair<QString, QString>>;

QByteArray envelope(const QString &operation, const Fields &fields);
QByteArray contentType(const QString &operation);

// What the call answered: the inside of the envelope's body as it came (markers such as
// <ERROR_CODE> kept), or the whole reply when it has no envelope.
QString replyText(const QByteArray &reply);

// The text of the first element `name` of a reply; empty when there is none.
QString element(const QByteArray &reply, const QString &name);

struct Document
{
    QString name;
    bool outgoing = true;
    QByteArray content;
};
QList<Document> documents(const QByteArray &reply);

struct Taxpayer
{
    QString identifier, alias, title, type;
    QDateTime registered;
    bool active = true;
};
QList<Taxpayer> taxpayers(const QByteArray &reply);

} // namespace zepo::einvoice::wire
