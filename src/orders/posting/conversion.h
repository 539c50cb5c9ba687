// A stored order or dispatch note posted as an invoice without the invoice screen: the header,
// one ledger row, stock movement and invoice line per line, the account card, and a cash
// payment, in one unit over both databases.
#pragma once

#include "core/login_state.h"
#include "core/money.h"
#include "invoices/invoice_codes.h"
#include "invoices/order_totals.h"
#include "postings/posting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace zepo::orders {

enum class ConversionSource { Order, Dispatch };
// An order may be posted to the account alone: no header, no invoice lines, codes of its own.
enum class ConversionVariant { Invoice, AccountOnly };

struct ConversionLine
{
    QString code, name, unit;
    Money quantity, price, discount, vat; // discount and VAT in percent
    Money net; // quantity x price, before discount and VAT
};

// Everything a conversion posts, as plain values: the stored document's and the payment's.
struct ConversionInput
{
    invoices::DocumentMode mode = invoices::DocumentMode::Sales;
    qint64 sourceKey = 0; // the order's or the note's evr
    QString sourceSeries, sourceNumber; // the order's series and number; the note's number
    bool movesStock = false; // the document wrote stock rows of its own (b5 / b2)

    QString accountCode, title, address, city, taxOffice, taxNumber;
    QDate sourceDate, invoiceDate, dueDate; // an invalid due date is the invoice date
    QString invoiceSeries, invoiceNumber;
    bool cash = false; // "NAKİT"; else on account
    Money paid;
    invoices::OrderTotals totals;
    QString inWords;
    bool vatIncluded = true; // an order's prices; a dispatch note's are net
    QList<ConversionLine> lines;
};

// A line's amount after discount with its VAT. An order's is rounded to two decimals; a dispatch
// note's keeps four. Every intermediate step is held to four decimals, halves to the even digit.
Money LineAmount(ConversionSource source, const ConversionLine &line, bool vatIncluded = false);

// The two stops the screen shows.
QString conversionFailedMessage(); // "Kayıt Yapılamadı! Bilgileri İnceleyip Tekrar Deneyin!"
QString missingAccountMessage(); // "Müşteri Kaydı Bulunamadı! Kayıt Yapılamadı!"
QString duplicateInvoiceMessage(); // "Bu Numara ile Kayıtlı Fatura Bulundu! Doğru Fatura Numarası Yazın!"

struct ConversionRun
{
    ConversionInput input;
    ConversionSource source = ConversionSource::Order;
    ConversionVariant variant = ConversionVariant::Invoice;
    // Runs inside the unit before each owner writes and before "source" (the document's own rows
    // go); an error fails the conversion there. Tests break a conversion with it.
    std::function<QString(const QString &step)> beforeStep;
};

// Every check first (the right, the closed period, the account card, the invoice number and
// the number's duplicate), then in one unit: the counters, the checks again, the document's own
// stock rows replaced, the rows, and an order deleted. A refusal or a failure leaves both
// databases as they were; `key` is the new invoice key.
struct ConversionResult
{
    postings::PostingOutcome outcome;
    qint64 key = 0;
};
ConversionResult PostDocumentAsInvoice(const Session &session, const ConversionRun &run);

// Only the checks, as the screen runs them before asking: a refusal, or nothing.
std::optional<postings::PostingOutcome> ConversionRefusal(const Session &session, const ConversionRun &run);

} // namespace zepo::orders
