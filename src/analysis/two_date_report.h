// İKİ TARİH ARASI İŞLEM RAPORU: the firm's activity between two days (both included): goods sold
// and bought, the gross profit by newest-first layer costing and by invoice lines, money in and
// out, and the net of the period; and its prints. Read-only.
#pragma once

#include "analysis/period_analysis.h"
#include "analysis/period_prints.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo::analysis {

struct TwoDateFigures
{
    Money soldQuantity, soldAmount; // Text1, Text2
    Money boughtQuantity, boughtAmount; // Text3, Text4
    Money invoicedQuantity, invoicedAmount; // Text5, Text6 "KESİLEN FAT."
    Money receivedQuantity, receivedAmount; // Text7, Text8 "ALINAN FAT."
    Money stockProfit; // other income plus the stock gross profit: Text9 above 0, Text10 below
    Money invoiceProfit; // Text11 above 0, Text12 below
    Money collections, payments; // Text13, Text14
    Money cashIn, cashOut; // Text15, Text16
    Money discounts; // Text17
    Money expenses; // text18
    Money salaries; // Text19
    Money bankCharges; // Text20
    Money deposited, withdrawn; // Text21, Text22
    Money chequesPaid, chequesCollected; // Text23, Text24
    Money staffPayments; // Text26
};

struct TwoDateResult
{
    TwoDateFigures figures;
    // In branch mode the first letter of the branch's first account code: the staff of the
    // branch are the codes it begins.
    QString branchLetter;
    QString error;
};

// Branch mode when the branch is two or more characters long ("MERKEZ" included).
bool twoDateBranchMode(const QString &firmBranch);

TwoDateResult TwoDateTotals(const PeriodWork &work, const QDate &first, const QDate &last);

// A profit as its two boxes: the gain when above 0, the loss as a positive amount when below 0,
// neither at exactly 0.
struct ProfitBoxes
{
    std::optional<Money> gain, loss;
};
ProfitBoxes profitBoxes(Money profit);

// "NET KAR-ZARAR DURUMU" from the boxes as shown.
Money twoDateNet(Money gain, Money loss, Money discounts, Money expenses, Money salaries, Money charges);

// The boxes' texts by control name ("Text13"), as the screen shows them.
struct TwoDateShown
{
    QDate first, last;
    QString firstText, lastText; // the short date
    QHash<QString, QString> boxes;
};

// bilanco2: the two rows of the boxes.
QList<QVariantMap> twoDateBalanceRows(const TwoDateShown &shown);

enum class GoodsReport { BoughtAmount, BoughtQuantity, SoldAmount, SoldQuantity };

// ozetsatis: one row per ledger row of goods in the period, named by its item's card.
PrintTables GoodsRows(const PeriodWork &work, const TwoDateShown &shown, GoodsReport report);
// giderler: the collections, then the payments on accounts.
PrintTables AccountFlowRows(const PeriodWork &work, const TwoDateShown &shown);
// giderler: the expenses, salaries, bank charges and discounts; the salaries of a branch are of
// the staff whose code begins with `branchLetter`, none before it is known.
PrintTables ExpenseTableRows(const PeriodWork &work, const TwoDateShown &shown, const QString &branchLetter,
                             const QString &smsOriginator);

} // namespace zepo::analysis
