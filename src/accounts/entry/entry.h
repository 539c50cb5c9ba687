// What the saves of the movement entry screen share: the session values they take, the
// statement's account, the outcome they hand back and the risk question's handshake.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/ledger_correction.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zepo {

struct Session;

// A slip without a cash or bank row is booked only by a user with the delete right.
bool mayPostWithoutCash(const Session &session);

// What the saves take of the login.
struct EntrySession
{
    Database shared; // kno, musteri, evraklar, cash books, bankatanit, bankahareket, cekler
    Database firm; // stok, evrakstok, masrafhareketi, user_log
    int firmLocked = 0;
    bool mayPostWithoutCash = false;
    int amountDecimals = 2;
    QString firmBranch = QStringLiteral("-");
    QDate closedPeriodDate;
    Money usdRate; // the rates in use for the entry date, set by the currency buttons
    Money eurRate;
    QString userCode; // for the action log
    QDateTime now; // the clock: the cash rows' time, and today

    static EntrySession of(const Session &session, const QDateTime &now);
    QDate today() const { return now.date(); }
    // A branch firm of a pooled shared database: its cash and fuel are mirrored at the head office.
    bool pooledBranch() const;
};

// The statement's account, as the statement screen loaded it.
struct EntryAccount
{
    QString code; // musterino
    QString title; // firmaismi
    QString contactName; // adsoyad
    QString currency; // sube: "TL", "$" or "€"
    Money balance; // statementBalance
    Money riskLimit; // accountRiskLimit
};

// The box or panel a stop sends the focus to.
enum class EntryBox {
    None,
    Date, // MASKEDBOX1
    Direction, // Text4
    CardCode, // Text5
    Quantity, // Text8
    Price, // Text14: its Enter opens the currency panel, which looks the rates up
    PaymentKind, // Text24
    BankCode, // Text34
    PaymentAmount, // Text27
    Rate, // Text20
    CurrencyPanel, // Frame20: open it with the button of the entry's currency focused
    TransferAccount, // Text16
    ChequeNumber, // Text28
    ChequeDueDate, // MaskEdBox3
};

struct EntryResult
{
    enum class Outcome {
        Stopped, // nothing written: focus `focus`, and say `message` when there is one
        AskRisk, // ask `message` (Yes/No, No preselected); Yes: save again with the risk confirmed
        Saved, // committed: hand `accountCode` back in pickedAccountCode and close the screen
        Failed, // the database failed: say `message`; nothing was written
    };
    Outcome outcome = Outcome::Stopped;
    EntryBox focus = EntryBox::None;
    QString message;
    QString title;
    Icon icon = Icon::None;
    // The amount box as the checks left it (empty: unchanged).
    QString amountText;
    // The date box held no date: it now shows today and the user presses Enter again.
    bool dateSetToToday = false;
    qint64 posting = 0; // Saved: the movement's posting number (0 for a no-cash slip)
    QString accountCode;

    bool saved() const { return outcome == Outcome::Saved; }
    static EntryResult stop(EntryBox focus);
    static EntryResult refuse(EntryBox focus, const QString &message, Icon icon, const QString &title);
    static EntryResult failed(const QString &error);
    static EntryResult askRisk(const QString &question);
    static EntryResult savedAs(qint64 posting, const QString &accountCode, const QString &amountText);
};

// Runs `save` unconfirmed; when it asks the risk question, asks it through the Dialogs service
// with No preselected and, on Yes, runs it again confirmed. No gives a plain stop.
EntryResult withRiskQuestion(const std::function<EntryResult(bool riskConfirmed)> &save);

} // namespace zepo
