// A stored invoice brought back to the screen: its header, its lines in line-id order, the
// account's balances, the withholding label, the words and the image mark; the look-up by series
// and number with its "<" and ">" steps; and the checks before a shown invoice is corrected.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"
#include "invoices/invoice_account.h"
#include "invoices/invoice_records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo::invoices {

struct LoadedInvoice
{
    InvoiceHeader header; // its dispatch date is the invoice date when none was stored
    QList<InvoiceLine> lines; // by line id, as numbers
    std::optional<InvoiceAccount> account; // the balances beside the header; none when no card
    QString withheldLabel; // "Tevkifat Dahil Toplam ..."; empty: the label is hidden
    QString inWords;
    bool imageLinked = false;
};

// The invoice of `key`; none when there is no header. A failing read is an error (*error), not
// a partly loaded invoice: a correction of it would drop the lines that were not read.
std::optional<LoadedInvoice> LoadInvoice(const Database &firm, const Database &shared, qint64 key,
                                         int amountDecimals, QString *error = nullptr);

// The key of the first invoice (sales or purchase, lowest key) with this series and number,
// compared as the duplicate test compares them ("0001" finds "1"); 0 when none, or when it could not
// be read (the reason in *error).
qint64 findInvoiceByNumber(const Database &firm, const QString &series, const QString &number,
                           QString *error = nullptr);

// Whether Enter in view mode asks for number 1: the box is empty or a whole 0 ("0", "00"). Any
// other text is looked up as typed.
bool asksForFirstNumber(const QString &typed);

// "<" and ">": the number one lower or higher; none when the series is empty or the number 0.
std::optional<QString> steppedNumber(const QString &series, const QString &number, int step);

// Whether a shown invoice may go into the correction mode. Silent refusals have no message.
struct CorrectionCheck
{
    bool firmLocked = false;
    Money shownKey;
    bool inMode = false; // new or correction already
    bool hasRight = false;
    QDate invoiceDate;
    DocumentMode mode = DocumentMode::Sales;
    QString eInvoiceNo;
};
struct CorrectionRefusal
{
    QString message; // empty: refused without a word
};
QString sentEInvoiceMessage(); // "Gönderilmiş E-Faturada Düzeltme Yapılamaz!"
std::optional<CorrectionRefusal> correctionRefusal(const Session &session, const CorrectionCheck &check);

} // namespace zepo::invoices
