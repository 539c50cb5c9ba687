// The series and number of an invoice and the numbers its save and its cancel reserve: the
// invoice key, the line ids and the posting block, drawn from the counters row `kno`.
#pragma once

#include "core/db/database.h"
#include "core/posting_no.h"
#include "invoices/invoice_codes.h"

#include <QString>
#include <QVariant>

namespace zepo::invoices {

// The same series and number on another header: refused with this text.
QString duplicateNumberMessage(); // "Bu Seri Nolu Fatura Önceden Girilmiştir !"

// A number as a new or corrected document takes it: blanks trimmed (spaces, tabs, no-break spaces
// and every other Unicode blank), and a "+" dropped before a whole number (" +5" is "5"). The
// digits keep their zeros: "0005" stays "0005".
QString enteredNumber(const QString &typed);

// The condition that `column` holds the invoice number `number`, with its one bound value.
// Blanks around either, as enteredNumber trims them, are no part of it. A number made only of
// digits is the same by value ("0001" is "1"), also against one stored with a "+" before it; any
// other by text. The condition is spelled in ASCII, whatever the blanks it trims.
struct NumberMatch
{
    QString condition;
    QVariant param;
};
NumberMatch sameNumber(const Dialect &dialect, const QString &column, const QString &number);

struct NumberProposal
{
    QString series;
    qint64 number = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Where a new sales invoice's series and number are kept for the next proposal: the shared
// row for the branch "-", the firm's own row for a branch word longer than two characters,
// nowhere for any other.
enum class LastNumberHome { Shared, Firm, Nowhere };
LastNumberHome lastNumberHome(const QString &firmBranch);

// The next sales invoice: the series and the number after the last one kept, read from the
// row the save writes for this branch (the firm's own row where nothing is kept), passing over
// the numbers the series already holds.
NumberProposal ProposeSalesNumber(const Database &firm, const Database &shared, const QString &firmBranch);

// The number after the highest whole number of the series' sales invoices, each read as
// enteredNumber reads it and compared as numbers; 1 when the series has none. 0 with *error
// when the read failed.
qint64 TMM(const Database &firm, const QString &series, QString *error = nullptr);

// Whether another header holds this series and number, read as enteredNumber reads it and
// compared as sameNumber does: any header for a sale, a header of the same account for a
// purchase.
struct DuplicateTest
{
    DocumentMode mode = DocumentMode::Sales;
    QString series;
    QString number;
    QString accountCode; // a purchase's supplier
    qint64 exceptKey = 0; // a correction's own stored invoice
};
bool IsDuplicateNumber(const Database &firm, const DuplicateTest &test, QString *error = nullptr);

// Keeps a new sale's series and number for the next proposal, in the row lastNumberHome names
// for the branch, inside the caller's unit. Returns the error, empty on success.
QString KeepSalesNumber(const Database &firm, const Database &shared, const QString &firmBranch,
                        const QString &series, const QString &number);

// What a save reserves numbers for.
struct InvoiceReservation
{
    int lines = 0; // R: the line rows to be written
    DuplicateTest invoice; // its mode, series, number and account
    // A correction's series and number are not kept for the next proposal; a new sale's are, a
    // purchase's never are.
    bool correction = false;
    QString firmBranch = QStringLiteral("-");
};

struct InvoiceNumbers
{
    qint64 key = 0; // evr of the header and the lines
    qint64 firstLineId = 0; // line i (1 .. R) gets firstLineId + i - 1
    PostingNo first; // N: the payment's money rows; N + i line i; N + R + 1 the counter-row
    bool duplicate = false; // refused: the series and number were stored meanwhile
    QString error; // the refusal's message or the database's reason
    bool ok() const { return error.isEmpty(); }
    qint64 lineId(int i) const { return firstLineId + i - 1; }
    PostingNo linePosting(int i) const { return first.next(i); }
    PostingNo counterPosting(int lines) const { return first.next(lines + 1); }
};

// Draws the save's numbers inside the caller's unit (postAcross over `firm` and `shared`):
// `mhkno` + R + 2, `ftkno` + 1, `ftdkno` + R + 1 in one statement, which holds the counters
// until the unit ends; then keeps a new sale's series and number and tests them again. An
// error stops the save and rolls the unit back, the numbers with it.
InvoiceNumbers ReserveInvoiceNumbers(const Database &firm, const Database &shared,
                                     const InvoiceReservation &reservation);

// A cancel of an invoice of `storedLines` lines: `ftkno` + 1 and `ftdkno` + L + 1, inside the
// caller's unit. The new key and line ids serve an order the cancel re-creates.
InvoiceNumbers ReserveCancelNumbers(const Database &shared, int storedLines);

} // namespace zepo::invoices
