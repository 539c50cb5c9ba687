// Turning an account's un-invoiced slips into one invoice: the terms the user typed on the
// discount and invoicing panel, tested before anything is reserved or written.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "invoices/invoice_codes.h"

#include <QDate>
#include <QString>

namespace zepo::invoices {

struct BatchInvoiceTerms
{
    DocumentMode mode = DocumentMode::Sales;
    QDate date;
    QDate dueDate;
    QString series;
    QString number;
};

// How a refusal is told: not at all, by moving the focus to the box at fault, or by a message.
enum class BatchRefusal { None, Quiet, SeriesBox, NumberBox, Message };

struct BatchTermsCheck
{
    BatchRefusal refusal = BatchRefusal::None;
    QString message;
    QString series; // trimmed and cut to the header's five characters
    QString number; // trimmed
    bool ok() const { return refusal == BatchRefusal::None; }
};

QString batchDuplicateMessage(); // "Bu Numara ile Kayıtlı Fatura Bulundu! ..."
QString batchNothingMessage(); // "Seçilen Tarihler Arası Fatura Edilebilir Alış-Satış Yoktur!"
QString batchConfirmQuestion(); // asked before the run, No by default

// In order: a locked firm and a due date before the invoice date do nothing; an empty series
// and a number that is not all digits send the focus to their box; a date in the closed period
// and a series and number another invoice holds are refused with a message. Held means as on the
// invoice screen, on any day: by any invoice for a sale, by one of `accountCode` for a purchase.
BatchTermsCheck CheckBatchInvoiceTerms(const Database &firm, const Session &session,
                                       const BatchInvoiceTerms &terms, const QString &accountCode);
// That last test alone, run again inside the unit that writes the invoice.
bool BatchNumberHeld(const Database &firm, const BatchInvoiceTerms &terms, const BatchTermsCheck &check,
                     const QString &accountCode, QString *error);

// The slips of a marked statement row are found by the start of their item name: the row's
// description less the separator and the `nevi2` text it ends with; empty when no longer.
QString markedSlipNamePrefix(const QString &description, const QString &nevi2);

// Line ids one run reserves: slips + 3 over a date range; 150 for marked slips, or slips + 3
// when a run of marked slips needs more.
enum class BatchSelection { DateRange, Marked };
int batchLineBlock(BatchSelection selection, int slips);

// The header's code: direction letter, the panel's discount text, and the key
// ("S-15-0-0-120-0-0", "S--0-0-120-0-0").
QString batchHeaderCode(DocumentMode mode, const QString &discountText, qint64 key);

// The slip numbers every line carries: " - " before each number other than "-" and "0", cut
// to the line column's 1000 characters.
QString batchSlipNumbers(const QStringList &slipNumbers);

} // namespace zepo::invoices
