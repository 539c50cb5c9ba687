// An incoming UBL invoice file read into what a purchase invoice takes from it. Elements are
// found by namespace and local name, so any prefix (or none) reads alike. The file is read only
// up to a size limit, and a document declaring a DOCTYPE is refused: no entity is ever declared
// and nothing outside the file is loaded.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo::einvoice {

struct UblLine
{
    QString item; // the item's name, a blank and its description
    std::optional<Money> quantity; // InvoicedQuantity
    std::optional<Money> lineAmount; // LineExtensionAmount: before VAT
    Money taxable; // the VAT subtotal's taxable amount (see readers below)
    Money vat; // the VAT subtotal's tax amount
    Money vatPercent;
    Money withholdingPercent; // of the line's withholding total; 0 without one
};

struct UblInvoice
{
    QString number; // the last 16 characters of the document's ID
    QDate issueDate;
    QString typeCode; // InvoiceTypeCode: SATIS, IADE, TEVKIFAT...
    QString currency; // DocumentCurrencyCode; empty reads as lira
    QString supplierTaxId; // the "VKN", else the "TCKN" identifier
    QString supplierName;
    QList<UblLine> lines; // at most maxUblLines()
    QString text; // the whole document, for the licence-number check

    bool isReturn() const;
    // Whether the document is in Turkish lira ("TRY", "TL" or none given).
    bool inLira() const;
};

struct UblRead
{
    UblInvoice invoice;
    QString error; // in Turkish; the invoice is empty then
    bool ok() const { return error.isEmpty(); }
};

int maxUblLines(); // 1000
// The largest file read, in bytes: ayar.ini [Ayar] EFaturaAzamiKB (kilobytes), 10 MB by default.
qint64 ublSizeLimit();

UblRead ReadUblInvoice(const QString &path, qint64 maxBytes = ublSizeLimit());
// The same from the file's bytes.
UblRead readUblText(const QByteArray &content);

// A number as the supplier wrote it, a decimal comma read as a point; nullopt when it is none.
std::optional<Money> ublNumber(const QString &text);

} // namespace zepo::einvoice
