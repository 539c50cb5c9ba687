// The statement's deletion of a row: the guards, the questions, the posting's reversal as one
// unit over the firm and the shared database, then the log row and the notice. Widget-free:
// questions and refusals go through the Dialogs service.
#pragma once

#include "core/db/database.h"
#include "core/ledger_correction.h"
#include "core/money.h"
#include "postings/reversal.h"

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

// The row as the statement loaded it.
LedgerRowSelection ledgerRowSelectionOf(const StatementRow &row);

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

// The pass of `row` as the screen loaded it: its identity is the loaded id, number, code,
// account, amount and due date.
LedgerPass ledgerPassOf(const LedgerRowSelection &row, const StatementScreen &screen,
                        const DeletionSession &session);
// The notice of scenario "Cari Hareketler Kayıt Silme Uyarısı", when the firm has it on and the
// time lies in its window; the scenario row is stamped within the window.
void sendDeletionNotice(const DeletionSession &s, const LedgerPass &pass, const QString &currencyMark);

// The user's deletion of `row`: the guards in order, the three questions, the pass as one unit
// over both databases, then the log row and the SMS notice.
LedgerCommandResult DeleteLedgerRow(const LedgerRowSelection &row, const StatementScreen &screen,
                                    const DeletionSession &session);

} // namespace zepo
