// Routines of the statement screen that other parts of the program provide (row correction and
// deletion, the installment panel, row notes and files, receipts, the discount panel), plugged
// in by name. The screen runs them with what it shows; an unregistered name does nothing.
#pragma once

#include "accounts/requests.h"
#include "accounts/statement/statement.h"
#include "core/named_hooks.h"
#include "core/screen_args.h"

#include <QString>
#include <functional>

class QObject;

namespace zepo {

struct Session;

// What a routine gets: the statement as shown and the row it acts on.
struct StatementCommand
{
    Session &session;
    QObject *screen = nullptr; // the statement screen (Form1)
    const Statement &statement;
    const StatementRow *row = nullptr; // the selected row; none on the empty last row
    int installmentView = 1; // 1 statement, 2 installments table, 3 installment sales table
    bool accountLoaded = false;
    EntryRequest entry; // the account boxes as shown, as the entry screen takes them
    int gridRows = 0; // counted with the heading and the blank last row
    // Set by the routine: the screen loads the statement again afterwards.
    bool refill = false;
    QString accountNote; // the general note box (Text32) as typed
};

NamedHooks<void(StatementCommand &)> &statementHooks();

namespace statement_hooks {
inline const QString correctLedgerRow = QStringLiteral("CorrectLedgerRow"); // F6, "duzelt"
inline const QString deleteLedgerRow = QStringLiteral("DeleteLedgerRow"); // F7, "sil"
inline const QString showInstallments = QStringLiteral("ShowInstallmentPanel"); // F2
inline const QString installmentsActivated = QStringLiteral("InstallmentPanelActivated"); // each activation
inline const QString rowNote = QStringLiteral("EditRowNote"); // F12, Com44
inline const QString rowFile = QStringLiteral("AttachRowFile"); // F8 on the grid
inline const QString accountNote = QStringLiteral("SaveAccountNote"); // F8 in Text32
inline const QString accountAgenda = QStringLiteral("ShowAccountAgenda"); // the agenda marker
inline const QString discountPanel = QStringLiteral("ShowDiscountPanel"); // b13
inline const QString paymentReceipt = QStringLiteral("PrintPaymentReceipt"); // "Tediye Fişi"
inline const QString collectionReceipt = QStringLiteral("PrintCollectionReceipt"); // "Tahsilat Fişi"
} // namespace statement_hooks

} // namespace zepo
