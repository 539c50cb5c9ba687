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
    QString firstDebtor, kind, direction, currency; // ilk borclu, cins ("ÇEK", "SENET"), islem, tutarf
    QDate entered; // tarih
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

// The choices of the cheque reports; an empty text or an unset date does not narrow.
struct ChequeFilter
{
    bool openOnly = false;
    QString kind; // cins
    QString direction; // islem: "GİREN", "ÇIKAN"
    QString state; // the beginning of ciroedildi: "TAHSİLDE", "ÇEK KASADA", "CİRO" ...
    std::optional<QDate> dueFrom, dueTo; // vadetarihi, both days included
    std::optional<QDate> enteredFrom, enteredTo; // tarih, both days included
    QString branch; // b1
};

// The states a report offers to choose from, as the papers' texts begin.
QStringList chequeStates();

// The papers of `filter`, by due date, each with its file.
std::optional<QList<PortfolioLine>> chequeReport(const Database &shared, const ChequeFilter &filter,
                                                 QString *error);

// The title of account `code`; empty when there is none.
QString accountTitle(const Database &shared, const QString &code);

// The report rows as the print's table takes them.
QList<QVariantMap> chequePrintRows(const QList<PortfolioLine> &lines);

} // namespace zepo::bank
