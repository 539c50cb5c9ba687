// A dispatch note as plain values: the header, the transport, the lines with the values they
// were typed with, and the totals, which leave the transport out.
#pragma once

#include "core/money.h"
#include "invoices/order_totals.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace zepo::orders {

// "A": goods received (a purchase note), "S": goods sent (a sales note).
enum class DispatchKind { Purchase, Sales };
QString dispatchKindLetter(DispatchKind kind); // irsana.belge
std::optional<DispatchKind> dispatchKindOfLetter(const QString &letter);

struct DispatchHeader
{
    DispatchKind kind = DispatchKind::Purchase;
    QString accountCode; // kod
    QString title, address, city, taxOffice, taxNumber; // firma, adres, sehir, vda, vno
    QDate date; // ttarih, with `time`
    QTime time = QTime(9, 0);
    QDate invoiceDate; // ftarih
    QString series, invoiceNumber; // seri, no as typed
    QString dispatchNumber; // nad as typed
};

struct DispatchTransport
{
    QString plate; // plaka
    Money amount; // ntutar
    Money vatRate; // nkdv, in percent
    Money total; // ttutar: typed over or TransportTotal
    QString receiver; // talan

    bool operator==(const DispatchTransport &) const = default;
};

// The amount with its VAT, the VAT rounded to money.
Money TransportTotal(Money amount, Money vatRate);

struct DispatchLine
{
    QString code, name; // kod, ad
    Money quantity, price, discount, vat; // as typed; discount and VAT in percent
    Money amount; // quantity x price, before discount and VAT
    QString note; // belge
    QString unit; // birim
};

using DispatchTotals = invoices::OrderTotals;

struct DispatchNote
{
    DispatchHeader header;
    DispatchTransport transport;
    // The grid's rows as typed, empty ones too: they count in the numbers a save draws.
    QList<DispatchLine> lines;
    DispatchTotals totals;
};

// Every line's amount again and the note's totals: the discount and the VAT of each line
// rounded to money, the transport outside them.
void RecalcDispatchLine(DispatchNote &note);

} // namespace zepo::orders
