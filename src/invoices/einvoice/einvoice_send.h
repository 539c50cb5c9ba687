// Sending one saved sales invoice to the e-invoice integrator: the receiver check, the request,
// the send and, once the integrator numbered the document, its number in the invoice and the
// ledger in one unit over both databases; then its PDF copy.
#pragma once

#include "core/db/database.h"
#include "core/einvoice/einvoice_integrator.h"

#include <QString>

namespace zepo::einvoice {

struct SendContext
{
    Database firm, shared, master;
    QString firmCode;
    QString outgoingFolder; // where the integrator's PDF copies land
};

struct SendResult
{
    enum class Kind {
        Stopped, // declined, or something needed was missing: nothing sent
        Failed, // the integrator refused it; the invoice stays a draft
        Unnumbered, // taken, but no number came back; the invoice stays a draft
        Sent,
    };
    Kind kind = Kind::Stopped;
    QString number; // the integrator's document number
    QString ettn;
};

// Whether the selected row of the document list may be sent: a sales draft list ("Taslak
// Faturalar", position 0) and a row not numbered yet.
bool canSend(bool salesPage, int listIndex, const QString &shownNumber);

// Sends invoice `invoiceKey` (`evr`), asking first; says every outcome.
SendResult SendEInvoice(const SendContext &context, qint64 invoiceKey,
                        EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());

// The text of a withholding or exemption code; "-" when the code is unknown.
QString codeText(const Database &master, const QString &code);

// The PDF copy of document `number` in `folder`: the first file whose name begins with the
// number and ends in ".pdf". Empty when the number is not plain letters and digits or no such
// file is there.
QString outgoingPdf(const QString &folder, const QString &number);

} // namespace zepo::einvoice
