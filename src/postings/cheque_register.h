// The cheque and note register (`cekler`): the one writer of its rows.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "postings/ledger_row_code.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace zepo::postings {

// One cheque or note taken in or given out on an account.
struct ChequeRow
{
    QString number; // cek no
    QDate date; // tarih
    Money amount; // tutar
    QString firstDebtor; // ilk borclu
    QString bank; // banka
    QString bankBranch; // sube
    QString placeOfPayment; // odenecekyer
    QString account; // musterino
    QDate dueDate; // vadetarihi
    PostingNo posting; // kayitno
    QString branch; // b1
    QString currency; // tutarf
    QString kind; // cins: "ÇEK", "SENET"
    MovementDirection direction = MovementDirection::Giren; // islem
    QString code; // belge
    QString state; // ciroedildi
    QString endorsement = QStringLiteral("C"); // ciromu
    Money transfer = Money::fromInt(-1); // -1 in the portfolio
    QDate settleDate = QDate(2050, 1, 1); // tarih2, until the paper leaves the portfolio
    QString note = QStringLiteral("-"); // ack

    bool operator==(const ChequeRow &) const = default;
};

// The cheques of one posting on one account, due on one day; `number` narrows to one cheque.
struct ChequeKey
{
    QDate dueDate;
    PostingNo posting;
    QString account;
    QString number; // empty: every cheque of the key
};

// A cheque's new state, by its id: the row's other columns stay.
struct ChequeChange
{
    QVariant id;
    QString state; // ciroedildi
    std::optional<QString> endorsement; // ciromu; unset keeps it
    Money transfer = Money::fromInt(-1); // 0 once the paper has left the portfolio
    QDate settleDate = QDate(2050, 1, 1); // tarih2
    std::optional<QDate> handedOn; // tarih3: the day it went to a bank; unset keeps it

    bool operator==(const ChequeChange &) const = default;
};

// What a cash row that settled a paper keeps of it.
struct CashSettlement
{
    PostingNo posting; // bakiye: the paper's kayitno
    Money amount; // giren + cikan
    QDate date; // tarih
    QString text; // aciklama: "ÇEK TAH./", "SENET ÖD./" ...
    QString endorsement, state; // girenf, cikanf: ciromu and ciroedildi before
};

// Whether a cash row's text says it settled a cheque or note.
bool settlesPaper(const QString &cashText);

// Inside the caller's transaction on the shared connection; every call returns the error, empty
// on success.
class ChequeRegister
{
public:
    explicit ChequeRegister(const Database &shared);

    [[nodiscard]] QString add(const ChequeRow &row);
    // Every paper of the register.
    [[nodiscard]] QString emptyAll();
    // The papers a new period leaves behind: the closed ones (transfer 0) and those due before
    // `dueBefore`, never one endorsed on ("CİRO…"); a paper never endorsed (NULL) stays.
    [[nodiscard]] QString removeClosedAndLongDue(const QDate &dueBefore);
    // An error also when the cheque is gone: the change was read under the same lock.
    [[nodiscard]] QString change(const ChequeChange &change);
    // Rows of `key`, by id, with the columns of `select` ("SELECT id", "SELECT transfer").
    Rows find(const ChequeKey &key, const QString &select) const;
    // Removes the cheques of `key` one by one.
    [[nodiscard]] QString remove(const ChequeKey &key);
    // The papers of `posting` whose note (ack) is `note`.
    [[nodiscard]] QString removeNoted(PostingNo posting, const QString &note);
    // Removes every row of `key` in one statement (the rows an endorsement wrote).
    [[nodiscard]] QString removeAll(const ChequeKey &key);
    // The first cheque received under `posting` and due on `dueDate` back in the portfolio,
    // the one endorsed to `endorsedTo` before others sharing the number; *receivedPosting gets
    // the posting its code names (the ledger row that received it), unset when no cheque was
    // found.
    [[nodiscard]] QString backToPortfolio(const QDate &dueDate, PostingNo posting, const QString &endorsedTo,
                                          std::optional<PostingNo> *receivedPosting);
    // The paper a cash row settled open again with the texts it had before: found by the
    // cheque's kayitno and amount the row keeps, settled in cash on the row's day. One paper
    // only, even when several fit; *found false when none does.
    [[nodiscard]] QString reopenSettledInCash(const CashSettlement &row, bool *found = nullptr);

private:
    Database m_db;
};

} // namespace zepo::postings
