// Whether the tax number of an account card belongs to a registered e-invoice user, asked of
// the integrator; what the card's boxes take from the answer.
#pragma once

#include "core/db/database.h"
#include "core/einvoice/einvoice_integrator.h"

#include <QString>
#include <optional>

namespace zepo {

// What the card's boxes take: "E-Fatura" checked, the mailbox label and the registered title
// the user agreed to.
struct TaxpayerCheck
{
    bool registered = false;
    std::optional<QString> mailbox;
    std::optional<QString> title; // 80 characters at most
};

// A field of the integrator's reply: its value begins nine characters after the field's name
// and ends two characters before the next ","; empty when the reply has no such field.
QString taxpayerReplyField(const QString &reply, const QString &name);

// Asks the integrator with the firm's integrator account (a second time, with the stored token
// emptied, after a 2005 error), says the answer and asks which of its values the card takes.
// A call that got no answer says so and leaves "E-Fatura" as it was.
TaxpayerCheck CheckEInvoiceTaxpayer(const Database &firm, const QString &taxNumber,
                                    EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());

} // namespace zepo
