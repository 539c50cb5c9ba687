// Saving a planned invoice: a sales invoice that is a document only (no ledger, stock or cash
// rows), its lines and one slip row per receipt, which marks those credit sales invoiced.
#pragma once

#include "core/login_state.h"
#include "core/posting_no.h"
#include "orders/planning/planned_lines.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zepo::orders {

QString numberUsedMessage(); // "Bu Fatura Numarası Kullanılmış!"
QString receiptInvoicedMessage(); // "Bu Fiş Bilgileri Önceden Fatura Edilmiş.!!!"

struct PlannedInvoice
{
    QString series, number;
    QDate date;
    QString accountCode; // the account opened
    QString title, address, city, taxOffice, taxNumber; // empty ones are saved as "-"
    QList<PlannedReceipt> receipts;
    bool byPrice = false;
    // Runs inside the unit before each step ("numbers", "receipts", "header", "lines",
    // "slips"); an error fails the save there. Tests break a save with it.
    std::function<QString(const QString &step)> beforeStep;
};

struct PlannedSaveResult
{
    enum class Kind {
        Saved,
        Silent, // nothing to save, or the user said No: nothing shown, nothing written
        Refused, // `message` shown; nothing written
        Failed, // the database failed: `message`; nothing written
    };
    Kind kind = Kind::Silent;
    QString message;
    bool focusSeries = false; // the series box takes the focus
    PostingNo key; // N: evr of the header, fkno of the slips
    PlannedInvoice saved; // the header texts as stored ("-" for the empty ones)
};

// Asks the two questions (No by default), then writes the numbers, the detaches the receipts
// carry, the header, the lines and the slips in one unit over both databases, or nothing;
// "Kaydedildi." after the commit. Messages go through the dialogs.
PlannedSaveResult SavePlannedInvoice(const Session &session, const PlannedInvoice &invoice);

// Whether a receipt already stands on an invoice: by its register number, receipt number and
// day, or, for a credit sale without receipt data, by the sale's row.
bool IsReceiptInvoiced(const Database &firm, const PlannedReceipt &receipt, QString *error = nullptr);

} // namespace zepo::orders
