// Deleting a statement row with every row its posting wrote elsewhere (cash, bank, cheques,
// stock, expenses, installments), as one unit over the firm and the shared database.
// Widget-free: questions and refusals go through the Dialogs service.
#pragma once

#include "core/db/database.h"
#include "core/ledger_correction.h"
#include "core/money.h"
#include "core/named_hooks.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

namespace zepo {

struct Session;
struct StatementRow;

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
    static LedgerRowSelection of(const StatementRow &row);
};

// What the statement screen shows when the command comes.
struct StatementScreen
{
    QString account; // the account code box
    QString firmTitle; // the account's title box
    QString currencyMark; // the account's currency: "TL", "$", "€"
    QString balanceText; // the statement's balance as shown
    bool accountLoaded = false;
    bool statementView = true; // the statement grid, not the installment table, is shown
    int gridRows = 0; // counted with the heading and the blank last row
    bool blankRowSelected = false;
};

// Sends one SMS text to a recipient list ("90…;90…;").
using SmsSender = std::function<void(const QString &numbers, const QString &text)>;

// What the deletion takes of the login.
struct DeletionSession
{
    Database firm; // datalar, stok, evrakstok, masrafhareketi, taksitler, user_log, sms_senaryolar
    Database shared; // evraklar, musteri, cekler, cash books, bankahareket, bankatanit, the fuel mirror
    int firmLocked = 0;
    int rightAccountScreen = 0;
    int rightDelete = 0;
    int rightEdit = 0;
    QString firmBranch = QStringLiteral("-");
    QString firmCode;
    QString userCode;
    QDate closedPeriodDate;
    int amountDecimals = 2;
    int smsOnAccountDelete = 0;
    QDateTime now;
    SmsSender sendSms; // the firm's gateway, silently

    static DeletionSession of(Session &session, const QDateTime &now);
};

// A deletion or correction command's end.
enum class LedgerCommandOutcome {
    Ignored, // a silent guard: nothing shown, nothing changed
    Refused, // a message was shown; nothing changed
    Declined, // No to a question
    Changed, // the row changed or went since the load: nothing deleted, reload
    Failed, // the database failed: nothing changed
    Deleted, // the row and its linked rows are gone
    OrphansRemoved, // an invoice's rows whose invoice is gone were removed
    Opened, // the entry screen was filled for a correction
};

struct LedgerCommandResult
{
    LedgerCommandOutcome outcome = LedgerCommandOutcome::Ignored;
    QString message;
    // The statement has to be loaded again for this account.
    bool reload = false;
    QString account;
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
};

// The pass without guards or questions, inside the caller's transaction on both connections:
// the ledger row found again by its identity, its linked rows by kind, and the account's cached
// totals summed again. The error, empty on success; `report` says what happened.
QString removeLedgerPosting(const Database &firm, const Database &shared, const LedgerPass &pass,
                            PassReport *report);

// The pass of `row` as the screen loaded it: its identity is the loaded id, number, code,
// account, amount and due date.
LedgerPass ledgerPassOf(const LedgerRowSelection &row, const StatementScreen &screen,
                        const DeletionSession &session);
// Rows the common pass leaves to another screen: the message and its title; nullopt when the
// pass may run.
std::optional<std::pair<QString, QString>> refusalOfOrigin(const LedgerCodeParts &parts);
// Whether the cheque of a cheque row has left the portfolio (`transfer` 0): found by number,
// due date, account and cheque number. The error, empty on success.
QString chequeProcessed(const Database &shared, const LedgerPass &pass, bool *processed,
                        bool *found = nullptr);

// The log row "SİL" of a deleted row.
void logLedgerDeletion(const Database &firm, const LedgerPass &pass);
// The notice of scenario "Cari Hareketler Kayıt Silme Uyarısı", when the firm has it on and the
// time lies in its window; the scenario row is stamped within the window.
void sendDeletionNotice(const DeletionSession &s, const LedgerPass &pass, const QString &currencyMark);

// The user's deletion of `row`: the guards in order, the three questions, the pass as one unit
// over both databases, then the log row and the SMS notice.
LedgerCommandResult DeleteLedgerRow(const LedgerRowSelection &row, const StatementScreen &screen,
                                    const DeletionSession &session);

} // namespace zepo
