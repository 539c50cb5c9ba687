// The texts handed to the e-invoice integrator: the send request of one invoice and the get
// requests, built in memory from values already read. Every value is escaped, so a quote or a
// line break in a title cannot end its text early.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace zepo::einvoice {

// A party of the invoice as the request names it.
struct Party
{
    QString web, taxNumber, mersisNo, serviceNo, tradeRegistryNo;
    QString title, address, district, city, country;
    QString taxOffice, phone, mail;
};

struct RequestLine
{
    Money quantity, amount, discountPercent, vatPercent; // miktar, tutar, isk, kdv
    Money withheld; // tevkifat_tutar
    QString withholdingRatio; // tevkifat_oran as stored ("0.5")
    QString unit, name; // kap, sad
    Money price; // fiyat
};

struct SendRequest
{
    bool eArchive = false;
    QString scenario; // fat_turu, for an e-invoice
    QString ettn;
    QDate date;
    QTime time;
    Money subtotal, vat, grandTotal, discount, withheld; // aratop, kdvf, gtop, iskf, tevkifat_tutar
    bool pricesIncludeVat = false; // s1 = 0
    QString note; // b1
    QString footer; // fat_aciklama
    QString withholdingCode; // tevkifat_kodu
    QString withholdingText; // the code's text, "-" when unknown
    QString amountInWords; // of the grand total in lira
    Party sender, receiver; // receiver.mail: its mailbox
    QList<RequestLine> lines;
};

// The line's base and VAT: the discounted amount taken as VAT-inclusive or not.
struct LineTax
{
    Money base, vat;
};
LineTax lineTax(const RequestLine &line, bool pricesIncludeVat);

// The code of a unit for the integrator ("KUTU" gives "BX", anything unknown "C62").
QString unitCode(const QString &unit);

// A new document identity: upper-case, hyphens, no braces.
QString newEttn();

// CR LF ended lines.
QString BuildSendInvoiceRequest(const SendRequest &request);
// A PDF copy of an outgoing document.
QString BuildGetInvoiceRequest(const QString &ettn);
// XML copies of the incoming documents made from `from` through `to`.
QString BuildGetInvoiceRequest(QDate from, QDate to);

} // namespace zepo::einvoice
