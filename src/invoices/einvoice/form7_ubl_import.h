// A purchase invoice on the invoice screen taken from an incoming UBL invoice file.
#pragma once

#include "core/einvoice/einvoice_integrator.h"

#include <QString>

namespace zepo::invoices {

class Form7;

// "XML'DEN E-FATURA / E-ARŞİV AL": on a purchase invoice in entry, offers to fetch the incoming
// documents first, then lets the user choose a file and imports it.
void TakeUblInvoice(Form7 &screen, EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());
// Fills the header and the lines from the file at `path`; the file imported last on this screen
// is not imported again.
void ImportUblInvoice(Form7 &screen, const QString &path);

} // namespace zepo::invoices
