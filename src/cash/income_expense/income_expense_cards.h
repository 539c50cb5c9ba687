// The income and expense cards (`masraflar`): the code proposal, the load, the save and the
// delete, each save or delete one transaction with its log row.
#pragma once

#include "cash/income_expense/income_expense_work.h"
#include "core/money.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace zepo::cash {

// A code as typed into the code box: "-" is the separator of the movement codes, so it becomes "_".
QString typedCardCode(const QString &text);

// The code after the highest one that begins with a digit ("0001" when none); empty when it no
// longer fits that code's width.
struct ProposedCode
{
    QString code;
    QString error;
};
ProposedCode proposeIncomeExpenseCode(const Database &firm);

// Whether a card has exactly this code; nullopt when the read failed (the reason in *error).
std::optional<bool> incomeExpenseCodeTaken(const Database &firm, const QString &code,
                                           QString *error = nullptr);

struct IncomeExpenseCard
{
    QString code; // masrafkodu
    QString name; // masrafismi
    QString kind = expenseKind; // grubu
    Money vat; // s1, percent
    Money withholding; // tev_oran, a fraction
    QString note; // not
    QString mainAccount; // b1
    Money total; // tutari, the list's cached sum

    bool isIncome() const { return kind == incomeKind; }
};

// The card of `code`, or nullopt (*error set when the read failed). A kind other than the two
// reads as "GİDER".
std::optional<IncomeExpenseCard> loadIncomeExpenseCard(const Database &firm, const QString &code,
                                                       QString *error = nullptr);

// A new card (`isNew`) or the stored card of `card.code` with the boxes' values; the kind of a
// stored card stays. The copies of name and kind in the card's movements follow.
WorkOutcome SaveIncomeExpenseCard(const IncomeExpenseWork &work, IncomeExpenseCard card, bool isNew);

// After the three questions (No by default); refused while the card has movements.
WorkOutcome DeleteIncomeExpenseCard(const IncomeExpenseWork &work, const QString &code);

} // namespace zepo::cash
