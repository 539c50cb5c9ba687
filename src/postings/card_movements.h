// The movement rows of the income/expense cards (`masrafhareketi`, firm database) and of the
// staff cards (`personelhareket`, shared database) that money screens write with their own
// rows: one writer for each, so the deletes that later take them apart find one shape.
#pragma once

#include "core/money.h"
#include "core/posting_no.h"
#include "postings/posting.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo::postings {

// One income or expense movement; income or expense by its card's kind.
struct IncomeExpenseRow
{
    QString cardCode, cardName; // masrafkodu, masrafismi
    QString kind; // grubu: "GELİR" income, anything else expense
    Money amount; // tutari, always positive
    Money vat; // kdv: the VAT the amount holds
    QDate date;
    QString slipNumber; // fisno
    QString text; // aciklama
    PostingNo posting; // kayitno
    QString code; // belge
    QString project = QStringLiteral("-"); // b1
    QString bankCode, bankName; // hesap_kod, hesap_isim
    std::optional<Money> stamp; // s1: the fuel shift whose close wrote it; unset leaves it
    std::optional<PostingNo> accountPosting; // cari_kno: the ledger row it goes with; unset leaves it
    std::optional<QString> amountText; // tutarf; unset writes "0"

    bool operator==(const IncomeExpenseRow &) const = default;
};

// One staff movement; its card's totals are summed again with it.
struct StaffRow
{
    QString staffCode, staffName, branch; // kod, ad, grup
    QDate date;
    QString slipNumber; // fis
    QString operation; // islem: "TAHSİLAT" and "HAKEDİŞ" credit the card, the others debit it
    QString text; // ack
    Money amount;
    QString amountText; // tutarf
    PostingNo posting; // kno
    QString code; // belge
    QString bankCode = QStringLiteral("-"); // b1
    PostingNo bankPosting; // s1
    QString accountCode, accountName; // hesap_kod, hesap_isim
    QString mark = QStringLiteral("-"); // mtar: "VR" on a fuel shift's rows
    std::optional<bool> credit; // unset: by the operation
    bool resumCard = true; // false: a batch sums its cards once, after its last row

    bool operator==(const StaffRow &) const = default;
};

OtherWrite incomeExpenseWrite(const IncomeExpenseRow &row);
OtherWrite staffWrite(const StaffRow &row);

// Inside the caller's transaction: the income/expense movements of posting `posting` (firm
// database), of card `cardCode` alone when it is given, and the staff movements of `posting`
// with their cards summed again (shared).
[[nodiscard]] QString removeIncomeExpense(const Database &firm, PostingNo posting,
                                          const std::optional<QString> &cardCode = std::nullopt);
// The income/expense movement of card `cardCode` and posting `posting` given the group
// `group` (a planned item marked settled); *changed: how many rows took it.
[[nodiscard]] QString setIncomeExpenseGroup(const Database &firm, const QString &cardCode, PostingNo posting,
                                            const QString &group, int *changed = nullptr);
[[nodiscard]] QString removeStaffMovements(const Database &shared, PostingNo posting,
                                           QStringList *staffCodes = nullptr);
// Every income/expense movement (firm database), and every staff movement (shared); the cards
// are left to a recalculation.
[[nodiscard]] QString emptyIncomeExpense(const Database &firm);
[[nodiscard]] QString emptyStaffMovements(const Database &shared);
// The income/expense movement of `posting` only when it carries `stamp` in s1; *cardCodes gets
// the cards it was on.
[[nodiscard]] QString removeStampedIncomeExpense(const Database &firm, PostingNo posting, Money stamp,
                                                 QStringList *cardCodes = nullptr);
// The income/expense card's total (tutari and its text) summed again from its movements.
[[nodiscard]] QString resumIncomeExpenseCard(const Database &firm, const QString &code, int amountDecimals);
// One staff movement by its row id, only while it still carries the code `code` and the number
// `posting`; its card summed again. *removed gets the row's columns, none when no such row was
// there.
[[nodiscard]] QString removeStaffMovementRow(const Database &shared, qint64 id, const QString &code,
                                             PostingNo posting, QVariantMap *removed);
// The staff movements of kind `operation` dated in the month of `month` whose description ends in
// `textEnding` (every one when it is empty), their cards summed again; or, given `leftToResum`,
// their cards' codes added there for the caller to sum once its own rows are written.
[[nodiscard]] QString removeStaffMovementsOfMonth(const Database &shared, const QString &operation,
                                                  const QDate &month, const QString &textEnding = {},
                                                  QStringList *leftToResum = nullptr);
// The allowances of kinds `operations` that a period whose identity is `slip` credited to
// `staffCodes` on `date`, their cards summed again.
[[nodiscard]] QString removeStaffAllowances(const Database &shared, const QStringList &operations,
                                            const QString &slip, const QStringList &staffCodes,
                                            const QDate &date);
// The staff movements with slip `slip` dated in the month of `month`, of the branch `branch`
// alone unless it is empty; their cards summed again.
[[nodiscard]] QString removeMonthSlipMovements(const Database &shared, const QString &slip,
                                               const QDate &month, const QString &branch = {});
// The staff movements whose slip is `slip` and whose mark is `mark`, their cards summed again.
[[nodiscard]] QString removeMarkedStaffMovements(const Database &shared, const QString &slip,
                                                 const QString &mark);
// Of those, the movement of `posting` alone; *removed gets its staff code, name and group (none
// when there was no such row).
[[nodiscard]] QString removeMarkedStaffMovement(const Database &shared, PostingNo posting,
                                                const QString &slip, const QString &mark,
                                                QStringList *removed = nullptr);

} // namespace zepo::postings
