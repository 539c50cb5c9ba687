// Reversing a posting from one of its ledger rows: each owner removes its rows of that posting
// and kind (cash, bank, cheques, stock, expenses, installments), inside one transaction over the
// firm and the shared database.
#pragma once

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/ledger_correction.h"
#include "core/money.h"
#include "core/named_hooks.h"
#include "core/posting_no.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace zepo {

// The statement row a command works on, as the screen loaded it.
struct LedgerRowSelection
{
    qint64 id = 0; // the ledger row's id (0 on an invoice summary row)
    QDate date; // "Tarih"; invalid on the blank last row
    QString description; // "Açıklama"
    Money quantity; // "Mik."
    Money debit, credit; // "Borç", "Alacak"
    Money amount; // tutar
    QString code; // belge
    QDate due; // "Vadesi"
    Money posting; // kayitno
    Money invoiceKey; // fatura_kno: the batch invoice that took the row
    bool carryOver = false; // a row of a fuel-station shift close ("VRD")

    Money rowAmount() const { return debit + credit; }
};

// The nine fields of a row code, numbered 1..9 as the code writers number them.
struct LedgerCodeParts
{
    QStringList fields; // fields[0] is field 1
    QString at(int n) const { return fields.value(n - 1); }
    qint64 number(int n) const;
    static LedgerCodeParts of(const QString &code);
};

// Rows of an invoice: "FTR…", or a code beginning "S" (sale) or "A" (purchase).
bool isInvoiceRowCode(const QString &code);
// The text a transfer's two rows begin with.
inline const QString transferRowPrefix = QStringLiteral("Virman /");

// One row's deletion as the common pass and the origin handlers see it.
struct LedgerPass
{
    LedgerRowSelection row;
    QString account;
    QString firmTitle;
    LedgerCodeParts parts;
    CorrectedLedgerRow identity; // the row as loaded: found again by id, or nothing is deleted
    int amountDecimals = 2;
    QString userCode;
    // A correction's removal: a row from a shift close keeps its stock and expense rows.
    bool correction = false;
};

// Rows of the vehicle ledger ("ARAC") and of trips ("NAK") are removed by their own areas: the
// handler runs inside the same unit and says whether the common pass goes on. A row of an
// origin without a handler is refused and nothing is deleted.
enum class OriginStep { GoOn, Done };
NamedHooks<QString(const Database &firm, const Database &shared, const LedgerPass &pass, OriginStep *step)> &
ledgerOriginHandlers();

// What the pass did, for what follows the commit.
struct PassReport
{
    bool changed = false; // the row was not found as loaded: nothing was deleted
    BookedPosting undone; // the cards whose rows or totals it changed, told after the commit
};

// The pass without guards or questions, inside the caller's transaction on both connections:
// the ledger row found again by its identity, its linked rows by kind, and the account's cached
// totals summed again. The error, empty on success; `report` says what happened.
QString removeLedgerPosting(const Database &firm, const Database &shared, const LedgerPass &pass,
                            PassReport *report);

// Rows the common pass leaves to another screen: the message and its title; nullopt when the
// pass may run.
std::optional<std::pair<QString, QString>> refusalOfOrigin(const LedgerCodeParts &parts);
// Whether the cheque of a cheque row has left the portfolio (`transfer` 0): found by number,
// due date, account and cheque number. The error, empty on success.
QString chequeProcessed(const Database &shared, const LedgerPass &pass, bool *processed,
                        bool *found = nullptr);

// The log row "SİL" of a deleted row.
void logLedgerDeletion(const Database &firm, const LedgerPass &pass);

// The origins of rows that their own areas remove.
inline const QString vehicleLedgerOrigin = QStringLiteral("ARAC");
inline const QString tripLedgerOrigin = QStringLiteral("NAK");
// The row was not found as loaded.
const QString &ledgerRowChangedText();

} // namespace zepo
