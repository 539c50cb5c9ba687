// Taking an incoming UBL invoice into a purchase invoice on the screen: the firm's licence
// check, the stored invoice of the same number, the supplier's item texts matched to own codes
// and the lines as the grid holds them; and fetching the incoming documents first.
#pragma once

#include "core/db/database.h"
#include "core/einvoice/einvoice_integrator.h"
#include "invoices/einvoice/ubl_invoice.h"
#include "invoices/invoice_codes.h"
#include "invoices/invoice_lines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::einvoice {

// Whether none of the licence numbers of at least three characters occurs in the document's
// text; false when the firm has none such.
bool licenceMissing(const QString &documentText, const QStringList &licences);

// The stored invoice already holding this e-invoice number on this day.
struct StoredEInvoice
{
    QString title; // m_firma
    QDate date;
};
std::optional<StoredEInvoice> storedEInvoice(const Database &firm, const QString &number, QDate date);
// "<number> Numaralı E-Fatura Daha Önce Sisteme Girilmiş. !!!", the title and the date.
QString storedEInvoiceText(const QString &number, const StoredEInvoice &stored);

// The own card an earlier save matched to the supplier's item text; `boxPieces` is the stock
// card's pieces per box (0 when none, or for another kind). Nothing found, or the lookup failed:
// nullopt.
struct ItemMatch
{
    QString code;
    invoices::LineKind kind = invoices::LineKind::Stock;
    Money boxPieces;
};
std::optional<ItemMatch> matchItem(const Database &firm, const QString &itemText);
// " İsimli Üründe Birim Dönüşümü Tanımlanmış." and "Miktara Katsayı Uygulansın Mı?" after the text.
QString boxQuestion(const QString &itemText);

// The grid's column 1: the first 150 characters of the item text.
QString lineDescription(const UblLine &line);

// A new grid row of `lines` from a document line: its quantity times `factor`, its amount the
// VAT taxable amount (with `vatIncluded`, taxable plus VAT), the price, the rates and the amount
// withheld, raw and shown.
struct LineFormat
{
    int amountDecimals = 2;
    int priceDecimals = 2;
};
int addImportedLine(invoices::InvoiceLines &lines, const UblLine &line, const std::optional<ItemMatch> &match,
                    Money factor, bool vatIncluded, const LineFormat &format);

// Why a document may not be taken: a currency other than lira; empty when it may.
QString currencyRefusal(const UblInvoice &invoice);

// Fetches the incoming documents made from `from` through `to` into the incoming folder; only
// when the integrator took the request is `efatura_kontrol_tarihi` moved to `to`. The error, in
// Turkish, or empty.
QString downloadIncoming(const Database &firm, QDate from, QDate to,
                         EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());
// The day incoming documents were last fetched up to; invalid when none is stored.
QDate lastIncomingCheck(const Database &firm);

} // namespace zepo::einvoice
