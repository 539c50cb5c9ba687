// Free-text notes and attached-file paths of cards and documents, all kept in `aciklamalar` of
// the shared database and told apart by `islem`. A key holds at most one row: a write replaces
// the key's rows with one, and readers take the first.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zepo {

enum class DocumentNoteKind {
    AccountCard, // 'CARİ KART': the account's general note, by account code
    AccountRow, // 'CARİ İŞLEM': the file of one ledger row, by account code and the row's kayitno
    BankCard, // 'BANKA KART': the bank's general note, by bank code
    Order, // 'SİPARİŞ': the order's general note, by order number
    Invoice, // 'FATURA': the invoice's image, by its evr (kod: series "-" number)
    Cheque, // 'ÇEKLER': the cheque's file, by its kayitno (kod: its due date as its row shows it)
};
QString documentNoteKindText(DocumentNoteKind kind);

// Which note: the kind and the owner's keys. `code` and `number` are both written; which of them
// find the row is the kind's (see above).
struct DocumentNoteKey
{
    DocumentNoteKind kind = DocumentNoteKind::AccountCard;
    QString code; // kod
    Money number; // kno

    static DocumentNoteKey accountCard(const QString &account)
    {
        return {DocumentNoteKind::AccountCard, account, {}};
    }
    static DocumentNoteKey accountRow(const QString &account, Money posting)
    {
        return {DocumentNoteKind::AccountRow, account, posting};
    }
    static DocumentNoteKey bankCard(const QString &bank) { return {DocumentNoteKind::BankCard, bank, {}}; }
    static DocumentNoteKey order(const QString &orderNo) { return {DocumentNoteKind::Order, orderNo, {}}; }
    static DocumentNoteKey invoice(Money evr, const QString &series, const QString &number)
    {
        return {DocumentNoteKind::Invoice, series + u'-' + number, evr};
    }
    static DocumentNoteKey cheque(Money recordNo, const QString &dueDateText)
    {
        return {DocumentNoteKind::Cheque, dueDateText, recordNo};
    }
};

// Reads and writes the notes on the shared database as one user on one day. Every write returns
// the error, empty on success; a failed write changes nothing.
class DocumentNotes
{
public:
    DocumentNotes(const Database &shared, const QString &userName, const QDate &today);

    // The key's note; nothing when it has none or the read failed (then with *error).
    std::optional<QString> read(const DocumentNoteKey &key, QString *error = nullptr) const;
    // The key's rows replaced by one with `text`, written by this user today, in one transaction.
    [[nodiscard]] QString replace(const DocumentNoteKey &key, const QString &text) const;
    [[nodiscard]] QString remove(const DocumentNoteKey &key) const;
    // An invoice saved again under a new evr takes its image with it.
    [[nodiscard]] QString moveInvoiceLink(Money oldEvr, Money newEvr) const;

private:
    Database m_db;
    QString m_user;
    QDate m_today;
};

} // namespace zepo
