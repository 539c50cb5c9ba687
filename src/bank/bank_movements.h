// The bank movement screen's own rows: money paid in, drawn, the bank's commission and the
// opening balance of an account. Each save or delete sums its card's totals again in the same
// transaction.
#pragma once

#include "bank/bank_work.h"
#include "core/named_hooks.h"
#include "postings/posting.h"

namespace zepo::bank {

// The four operations of the screen, as `islem` holds them.
namespace operation {
inline const QString deposit = QStringLiteral("Para Yatırma");
inline const QString withdrawal = QStringLiteral("Para Çekme");
inline const QString commission = QStringLiteral("Komisyon");
inline const QString carryOver = QStringLiteral("Devir Bakiye");
} // namespace operation
const QStringList &bankOperations();

// The boxes a refusal puts the focus on.
enum class MovementBox { None, Bank, Date, Operation, Amount, Rate };

struct BankMovement
{
    QString bankCode;
    QDate date;
    QString slipNumber; // evrakno
    QString text; // aciklama
    QString operation;
    Money amount; // in `currency`
    QString currency; // "TL", "$", "€"; empty: the card's own
    Money usdRate, eurRate; // the day's rates, needed when the currency is not the card's
};

// The amount in the card's currency; nullopt when a rate it needs is 0.
std::optional<Money> inCardCurrency(const BankMovement &m, const QString &cardCurrency);

// The movement as one posting, its card's totals summed again with it, the log row after the
// commit. Refusals come back with their message and box; nothing is written then.
postings::PostingOutcome SaveBankMovement(const BankWork &work, const BankMovement &movement);

enum class DeleteOutcome { Ignored, Refused, Declined, Gone, Failed, Deleted, HandedOver };
struct DeleteResult
{
    DeleteOutcome outcome = DeleteOutcome::Ignored;
    QString message;
};

// What the cheque portfolio does with a bank row of one of its cheques ("Çek…" operations):
// the portfolio registers it under "bankRow"; the row's id comes in.
NamedHooks<DeleteResult(const BankWork &, const QVariant &id)> &chequeBankRowHooks();

// Deletes the screen's row `id` after the guards and the three questions, in one transaction
// with its card's totals; then the log row and the SMS notice.
DeleteResult DeleteBankMovement(const BankWork &work, const QVariant &id);

} // namespace zepo::bank
