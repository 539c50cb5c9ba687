// The bank list's data: the bank and POS account cards of `bankatanit` (shared database) by
// currency, group or branch and the start of the name; the list print with each bank's
// deductions, and the bank ledger of the listed banks between two days.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::lookups {

struct BankListQuery
{
    QString currency; // the card's currency text begins with it; empty: any
    QString name; // the card's name begins with it (Turkish capitals either way)
    QString group; // the card's branch word; allBranchesText() or empty: any
    QString firmBranch = QStringLiteral("-");
    QString branch; // the branch box: head-office cards and those of this branch
};

// One card as the list shows it.
struct BankListRow
{
    QString code;
    QString name; // the card's name and its currency text
    QString city, office;
    QString contact; // "person - phone", the phone alone when no person was ever entered
    Money balance;
};

struct BankRows
{
    QList<BankListRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The cards, by account kind and then name.
BankRows bankListRows(const Database &shared, const BankListQuery &query);

// The group box: "TÜM LİSTE" and every branch word the cards carry.
QStringList bankGroups(const Database &shared, QString *error);

// The branch box of a firm working with branches: "TÜM LİSTE" for the head office, its own
// branch, and at the head office the other branches too. Empty without branches ("-").
QStringList bankBranchChoices(const QString &firmBranch, const QStringList &branchList, int branchCount);

// The rows of report table `hrkrpt` for "banka": the list's rows (its six columns' texts) with
// each bank's deductions (the movements' `bakiye`) in `dborc`.
QList<QVariantMap> bankListPrintRows(const Database &shared, const QList<QStringList> &listRows,
                                     QString *error);

// The bank ledger ("bmizan") of the listed banks, rows of `hrkrpt`: per bank, its movements of
// the period with what came before carried over (paid in as debit, drawn and deducted as
// credit), the running balance after each row and the line number over the whole print.
QList<QVariantMap> bankLedgerRows(const Database &shared, const QList<QStringList> &listRows,
                                  const QString &firmName, const QDate &first, const QDate &last,
                                  QString *error);

} // namespace zepo::lookups
