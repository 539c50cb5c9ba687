// The portfolio's open papers as the cheque transfer screen lists them, with their attached files.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/posting_no.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace zepo::bank {

struct PortfolioLine
{
    QVariant id;
    QDate dueDate;
    QString number, account, bank, bankBranch;
    Money amount;
    QString state; // ciroedildi
    PostingNo posting; // kayitno
    QString file; // the 'ÇEKLER' link of the paper; empty when none
};

// The open papers, received and own, by due date; `branch` non-empty lists only that branch's.
// A link belongs to the paper of its kayitno and its due date as shown: papers sharing a kayitno
// keep their own files.
std::optional<QList<PortfolioLine>> openPortfolio(const Database &shared, const QString &branch,
                                                  QString *error);

enum class BankStay { Collection, Clearing };

// The open papers waiting at a bank for collection or for clearing, by due date; `bank` empty: at
// every bank.
std::optional<QList<PortfolioLine>> papersAtBanks(const Database &shared, BankStay stay, const QString &bank,
                                                  QString *error);

} // namespace zepo::bank
