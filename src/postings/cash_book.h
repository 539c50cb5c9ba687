// The cash books (`kasa`, `dolar`, `euro`): the one writer of their rows.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "postings/ledger_row_code.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

namespace zepo::postings {

// The cash book of a currency: kasa, dolar or euro.
QString cashBookOf(const QString &currency);

// One cash row posted from another area.
struct CashRow
{
    QString book;
    MovementDirection direction = MovementDirection::Giren; // GİREN: giren, ÇIKAN: cikan
    Money amount;
    QString zeroText; // girenf or cikanf of the other side
    QString balanceText; // bakiyef
    QString slipNumber; // evrak no
    QString text; // aciklama
    QString operation; // islem; empty leaves it unset
    QString branch; // b1
    QDate date;
    QDateTime time; // saat
    PostingNo moneyRow; // kasakayitno
    PostingNo ledgerPosting; // hesap_kno
    PostingNo expensePosting; // masrafkayitno: the income/expense movement of the posting
    PostingNo staffPosting; // personelkayno: the ledger or staff movement of the posting; a fuel shift's
                            // delivery keeps the shift's number there
    QString accountCode, accountTitle;
    QString source = QStringLiteral("CARİ"); // tarihf: the area that wrote the row
    Money balance; // bakiye; a cheque's settlement keeps the cheque's kayitno there
    // girenf and cikanf as given instead of the amount and `zeroText` (a cheque's earlier state).
    std::optional<std::pair<QString, QString>> sideTexts;

    bool operator==(const CashRow &) const = default;
    // The same movement in the head office's cash, the other way round: a branch of a pooled
    // shared database paying in to or drawing from the head office.
    CashRow headOfficeMirror(const QString &mirrorText) const;
};

// Inside the caller's transaction on the shared connection; every call returns the error, empty
// on success.
class CashBook
{
public:
    CashBook(const Database &shared, int amountDecimals);

    [[nodiscard]] QString add(const CashRow &row);
    // The rows of money row `moneyRow` in every book. A slip without cash carries 0, as do rows
    // of no posting: nothing is removed then.
    [[nodiscard]] QString remove(PostingNo moneyRow);
    // Only those of `moneyRow` whose text begins with `textPrefix`: a document's own cash row
    // under a number that rows of an older posting may carry too.
    [[nodiscard]] QString remove(PostingNo moneyRow, const QString &textPrefix);
    // The rows of `moneyRow` in one book only (both rows of a transfer between two boxes).
    [[nodiscard]] QString removeFromBook(const QString &book, PostingNo moneyRow);
    // The rows of `moneyRow` in `book` that `source` wrote (tarihf): a movement's own cash row,
    // where a row of another area's document may carry the same number.
    [[nodiscard]] QString removeFromBook(const QString &book, PostingNo moneyRow, const QString &source);
    // Every row of one book (kasa, dolar or euro).
    [[nodiscard]] QString emptyAll(const QString &book);
    // One row by its id: a row of no posting number, which shares 0 with many others.
    [[nodiscard]] QString removeRow(const QString &book, const QVariant &id);
    // Both rows of a currency exchange ("Döviz"), whichever books they are in.
    [[nodiscard]] QString removeExchange(PostingNo moneyRow);
    // Rows left without a box, or with "-", belong to "MERKEZ" (kasa also for NULL; the dollar
    // and euro books keep a NULL box as it is).
    [[nodiscard]] QString boxlessToHeadOffice();

private:
    Database m_db;
    int m_amountDecimals;
};

} // namespace zepo::postings
