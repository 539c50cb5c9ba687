// How a collection or a payment of a shift is paid, and the two panels that take a card
// payment's and a cheque's or note's details into the hidden cells of its grid line.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::fuel {

enum class PaymentKind { Cash, Card, Cheque, Note, Special };

// The text stored in the line's payment cell and in `satdetay.nktislem`.
QString paymentKindText(PaymentKind kind);
std::optional<PaymentKind> paymentKindOfText(const QString &text);

inline constexpr int paymentColumn = 3;
inline constexpr int paymentNoteColumn = 4;
inline constexpr int paymentAmountColumn = 5;

// The card payment's boxes: the bank/POS card, the day the takings close, its blocking days
// and commission.
struct PosPanel
{
    QString bankCode, bankName;
    QDate dayEnd;
    QString payDays, commission;
};

// The boxes of a cheque or a note; `dueDate` as typed into its masked box.
struct ChequePanel
{
    QString number, note, firstDebtor, bank, branch, payPlace;
    QString dueDate;
};

// The POS panel filled from the bank card `code`; false (the panel unchanged) when there is none.
bool FillPosBank(const Database &shared, PosPanel &panel, const QString &code, QString *error = nullptr);

enum class PosCommit { FromDayEnd, FromCommission };

// Writes the panel into `line`: its cells 4 and 14 to 18. Needs a bank code and name; committed
// from the day-end box the day must be the shift's or the next. False: nothing written.
bool commitPosPanel(PosPanel &panel, QStringList &line, const QDate &shiftDate, PosCommit from);

// Writes the panel into `line`: its cells 4 and 14 to 20. Needs a valid due date; false:
// nothing written.
bool commitChequePanel(ChequePanel &panel, QStringList &line);

// The panels as a saved line holds them.
PosPanel posPanelOf(const QStringList &line);
ChequePanel chequePanelOf(const QStringList &line);

// The due date's box before anything is typed.
QString emptyDueDate();

} // namespace zepo::fuel
