// Cancelling a stored invoice: every row its save wrote taken back in one unit over both
// databases; and the correction, which cancels the stored invoice and saves the new one in the
// same unit, so that a refusal or a failure leaves the stored invoice as it was.
#pragma once

#include "core/login_state.h"
#include "invoices/invoice_save.h"

#include <QString>
#include <functional>
#include <optional>

namespace zepo::invoices {

QString cancelQuestion(); // "SEÇİLEN FATURA İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ"

// What the screen shows of the stored invoice, for the deletion notice.
struct CancelShown
{
    QString firstLineText; // the description of the grid's first line
    QString grandTotal; // as shown
    QString currency; // the currency box's text
};

struct CancelRequest
{
    qint64 key = 0;
    // Explicit: the user confirms three times, the rows other documents linked to the invoice are
    // released and the deletion notice goes out. Silent: the first half of a correction.
    bool explicitCancel = true;
    CancelShown shown;
    // Runs inside the unit before each step ("numbers", "orders", "rows", "money", "header",
    // "links"); an error fails the cancel there. Tests break a cancel with it.
    std::function<QString(const QString &step)> beforeStep;
    // Runs once an explicit cancel is confirmed, before the unit: the screen's wait notice.
    std::function<void()> confirmed;
};

struct CancelResult
{
    enum class Kind {
        Cancelled,
        Nothing, // locked firm, no key, no right, or a No: nothing asked further, nothing changed
        Refused, // `message` under `title`; nothing changed
        Failed, // the database failed: `message`; nothing changed
    };
    Kind kind = Kind::Cancelled;
    QString message;
    QString title;
    InvoiceHeader stored; // the invoice as it was
    std::optional<QString> notice; // the deletion notice's text, sent after the commit
};

// The guards and, for an explicit cancel, the three questions (No by default); then the unit.
// After the commit the log row; the notice is left to sendCancelNotice().
CancelResult CancelInvoice(const Session &session, const CancelRequest &request);

// The cancel inside the caller's unit on both connections, without guards or questions, from
// the stored header and lines. The error, empty on success; *stored gets the header.
QString cancelInUnit(const Session &session, const Database &firm, const Database &shared,
                     const CancelRequest &request, InvoiceHeader *stored);

// The deletion notice's text of `stored`, by the user `userCode` of firm `firmCode`.
QString cancelNoticeText(const QString &firmCode, const QString &userCode, const InvoiceHeader &stored,
                         const CancelShown &shown);
// Sends the notice through the firm's deletion scenario, silently.
void sendCancelNotice(const Session &session, const QString &text);

// A correction of stored invoice `storedKey` by `save`: every check first (closed period on the
// stored and the new date, the number against the other invoices, the day's rates), then the
// silent cancel and the save in one unit.
InvoiceSaveResult CorrectInvoice(const Session &session, qint64 storedKey, InvoiceSave save);

} // namespace zepo::invoices
