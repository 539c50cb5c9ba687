// The account ledger (`evraklar`) and the account cards' cached totals (borc, alacak, bakiye and
// their text copies in `musteri`): the one writer of both.
#pragma once

#include "core/db/database.h"
#include "core/schema/catalog_rows.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "postings/ledger_row_code.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {

// Adds one movement to the card of `account` by one UPDATE of its amounts (GİREN: alacak up and
// bakiye down; ÇIKAN: borc and bakiye up), then writes the text copies of the two columns
// again. Inside the caller's transaction on the shared connection; an error when no card has
// the code, so that the posting stops.
QString raiseBalanceCache(const Database &shared, const QString &account, MovementDirection direction,
                          Money amount, int amountDecimals);

// A movement settled at once: its amount added to both borc and alacak of the card, bakiye
// derived again, with the text copies; an error when no card has the code.
QString raiseBothSides(const Database &shared, const QString &account, Money amount, int amountDecimals);

// The card's borc and alacak summed again from its ledger rows, exact, bakiye = borc - alacak,
// with the text copies. False when the card is not there or a statement failed; nothing is
// changed then.
bool ResyncAccountTotals(const Database &shared, const QString &code, int amountDecimals,
                         QString *error = nullptr);

} // namespace zepo

namespace zepo::postings {

// One ledger row; every column a posting writes, zero where the writer sets nothing.
struct LedgerRow
{
    QString accountCode; // musterikodu
    QString title, contactName; // fad, ad
    QDate date;
    QDate dueDate; // vadetarihi; the date when invalid
    QString slipNumber; // fisno
    QString secondSlip; // fisno2: a day operation's start and end times
    MovementDirection direction = MovementDirection::Giren;
    Money amount; // tutar, and borc or alacak by the direction
    QString code; // belge
    PostingNo posting; // kayitno
    PostingNo moneyRow; // kasakayitno
    QString rowClass; // kayit: "1" goods or service, "2" money, "4" cheque or note
    Money transfer; // -1 open on account, 0 settled
    QString text; // stokismi
    QString currency; // pbirim
    QString branch; // b2
    QString project; // nevi2
    QString nevi1 = QStringLiteral("0");
    QString stockCode = QStringLiteral("0");
    Money quantity, price, discount, vat;
    Money paid; // s1: what a quick goods slip took in cash with it
    Money stamp; // s2: the number of the fuel shift whose close wrote the row
    QString chequeNo = QStringLiteral("0");
    QString amountText = QStringLiteral("0"); // tutarf
    QString priceText = QStringLiteral("0"); // fiyatf
    std::optional<Money> rate; // kur; unset on a transfer's other row
    // An invoice line's row: the invoice's key and line id, and what the line withholds.
    QString invoiceNo; // faturano
    qint64 invoiceKey = 0; // fatura_kno
    qint64 invoiceLineId = 0; // faturad_kno
    Money withholdingRatio, withholdingAmount; // tevkifat_oran, tevkifat_tutar
    bool withholds = false; // writes the two withholding columns without an invoice

    bool operator==(const LedgerRow &) const = default;
};

// A movement added to an account card's totals: on the direction's side, or on both sides for
// a movement settled at once (no direction).
struct AccountChange
{
    QString account;
    std::optional<MovementDirection> direction;
    Money amount;

    bool operator==(const AccountChange &) const = default;
};

// An account card's opening or carried-over row: its amount on one side, its total in tutar.
struct OpeningRow
{
    QString account, title, contactName; // musterikodu, fad, ad
    QString currency; // pbirim
    QString accountingCode; // b2
    MovementDirection direction = MovementDirection::Cikan;
    Money debit, credit;
    PostingNo posting;
    QString code; // belge
    QString text; // stokismi
    QDate date; // tarih and vadetarihi, a bare date
};

// A new account card and, when it opens with a balance, its opening row: the card is written
// with the totals the row gives it, as raising a card of zero totals by the row would leave it.
struct NewAccountCard
{
    ColumnValues card; // the card's own columns, its totals and their text copies at zero
    std::optional<OpeningRow> opening;
};

// A slip put on an invoice line, with the price, side amount and VAT rate the invoice gave it.
struct SlipInvoicing
{
    qint64 id = 0;
    MovementDirection direction = MovementDirection::Cikan; // the side its amount is on
    Money price; // fiyati
    Money amount; // the side column and tutar
    Money vatRate; // kdv
    qint64 invoiceKey = 0; // fatura_kno
    qint64 lineId = 0; // faturad_kno
};

// A corrected invoice's line taking over the rows batch invoicing linked to the line it replaces.
struct InvoiceLineRelink
{
    QString account;
    qint64 oldKey = 0, oldLineId = 0; // fatura_kno, faturad_kno as linked
    qint64 newKey = 0, newLineId = 0;
    Money vatRate; // kdv
    Money price; // fiyati
    Money amount; // tutar and the row's side
};

// A container trip's freight or charge row put on its invoice line: the rows of posting `trip`
// whose cekno is `cheque` ("Nakliye", or the charge's code with stokkodu = nevi2), moved onto
// the invoice's account and currency with the line's net price, its amount with 20 % VAT (less
// the freight's withholding) and the invoice's links.
struct TripLineLink
{
    PostingNo trip;
    QString cheque;
    bool setProject = false; // stokkodu := nevi2 instead of selecting by it
    QString account, currency; // musterikodu, pbirim
    qint64 key = 0, lineId = 0; // fatura_kno, faturad_kno
    Money price; // fiyati: the net, which the invoice's cancel brings the row back to
    Money amount; // tutar and borc
    std::optional<Money> withholding; // the freight's tevkifat_tutar
    std::optional<Money> ratio; // tevkifat_oran, when the invoice sets it
};

// What the invoice reconciliation writes back on a row an invoice had taken over.
struct InvoiceRowRestatement
{
    qint64 id = 0;
    std::optional<Money> amount; // tutar, and each side below that carries one; none: kept
    bool debit = false, credit = false; // borc, alacak take the amount
    std::optional<Money> vatRate; // kdv
    bool unlink = false; // fatura_kno and faturad_kno to 0
    bool operator==(const InvoiceRowRestatement &) const = default;
};

// A ledger row as its removal found it.
struct RemovedLedgerRow
{
    QString account;
    MovementDirection direction = MovementDirection::Giren;
    Money quantity, amount;
};

// Inside the caller's transaction on the shared connection; every call returns the error, empty
// on success.
class LedgerJournal
{
public:
    // `amountDecimals`: of the text copies of the totals and amounts, which only raising the
    // totals and the opening row write.
    explicit LedgerJournal(const Database &shared, int amountDecimals = 2);

    [[nodiscard]] QString add(const LedgerRow &row);
    [[nodiscard]] QString addOpening(const OpeningRow &row);
    [[nodiscard]] QString addCard(const NewAccountCard &card);
    // An error when no card has the code, so that the posting stops.
    [[nodiscard]] QString raise(const AccountChange &change);
    // The card's totals summed again from its rows (after rows were removed or moved).
    [[nodiscard]] QString resum(const QString &account);
    // The same with the text copies of the totals the card shows.
    [[nodiscard]] QString resumWithCopies(const QString &account);
    // Whether a card has the code: read before a posting writes anything, so that a missing
    // card is a refusal rather than a failure.
    [[nodiscard]] QString hasCard(const QString &account, bool *found) const;

    // Takes row `id` for the caller's unit: another unit claiming it waits until this one ends,
    // then finds it gone. *present false when the row is no longer there.
    [[nodiscard]] QString claim(qint64 id, bool *present);
    // The row `id` only; *removed false when it was no longer there.
    [[nodiscard]] QString removeRow(qint64 id, bool *removed = nullptr);
    // Every row of the ledger (a support tool's mass delete); the cards are left to a recalculation.
    [[nodiscard]] QString emptyAll();
    // Both rows of a transfer of posting `posting` between the two accounts, and no row of
    // another posting.
    [[nodiscard]] QString removeTransfer(PostingNo posting, const QString &account, const QString &other);
    // The rows of posting `posting` on one account; the card is left to resum().
    [[nodiscard]] QString removePosting(PostingNo posting, const QString &account);
    // The rows stamped `stamp` in s2 and marked `mark` in nevi1 (a fuel shift's close), each card
    // they were on summed again.
    [[nodiscard]] QString removeStamped(Money stamp, const QString &mark);
    // The rows of posting `posting` on `account` stamped `stamp` and marked `mark`, the card
    // lowered in place by each row's amount on its side (when the card is there).
    [[nodiscard]] QString removeStampedPosting(PostingNo posting, const QString &account, Money stamp,
                                               const QString &mark,
                                               QList<RemovedLedgerRow> *removed = nullptr);
    // Row `id`'s quantity and amount changed by the given amounts (a sale giving part of itself to
    // another), its card's side with it when the card is there. *found false when the row is gone.
    [[nodiscard]] QString resize(qint64 id, Money quantityChange, Money amountChange, bool *found = nullptr);
    // The rows of one document code on one account (an invoice's rows whose invoice is gone).
    [[nodiscard]] QString removeDocument(const QString &code, const QString &account);
    // The card's opening or carried-over rows, by their texts.
    [[nodiscard]] QString removeOpening(const QString &account, const QStringList &texts);
    // The first row of posting `posting` open on account again (transfer -1): a cheque it
    // received is back in the portfolio.
    [[nodiscard]] QString reopen(PostingNo posting);
    // The rows of posting `posting` on `account` off the open list (transfer 0): the cheque they
    // received has left the portfolio.
    [[nodiscard]] QString settle(PostingNo posting, const QString &account);
    // Row `id` moved from one account to another; *moved false when it is no longer on `from`.
    [[nodiscard]] QString move(qint64 id, const QString &from, const QString &to, bool *moved = nullptr);
    // The short note (b1) of the rows of posting `posting`, or of row `id` alone when the row
    // belongs to no posting; *changed: how many rows took it.
    [[nodiscard]] QString setNote(PostingNo posting, qint64 id, const QString &note, int *changed = nullptr);
    // Row `id` restated by the reconciliation; its card is left to a recalculation.
    [[nodiscard]] QString restateInvoiceRow(const InvoiceRowRestatement &row);
    // Row `id` of goods priced again: fiyati, tutar and its side's amount.
    [[nodiscard]] QString reprice(qint64 id, MovementDirection direction, Money price, Money amount);
    // The slip stamped with its invoice only while no invoice holds it: *stamped false when
    // another run stamped it first (or it is gone), and nothing is changed then.
    [[nodiscard]] QString invoiceSlip(const SlipInvoicing &slip, bool *stamped);
    // Whether any row is linked to invoice `key`.
    [[nodiscard]] QString hasInvoiceRows(qint64 key, bool *found) const;
    // The account's slip, expense and vehicle rows of the old line moved to the new one with its
    // amounts; `withholdingNote` (fisno) then goes on those of the old line left behind.
    [[nodiscard]] QString relinkInvoiceLine(const InvoiceLineRelink &relink,
                                            const QString &withholdingNote = {});
    // Every row still linked to invoice `from` linked to `to`.
    [[nodiscard]] QString repointInvoice(qint64 from, qint64 to);
    // The account's goods and service slips billed on invoice `key` free for invoicing again:
    // no VAT, their amount back to price × quantity on `side` and in tutar.
    [[nodiscard]] QString releaseInvoiceSlips(qint64 key, const QString &account, MovementDirection side);
    // The number an e-invoice took at the integrator on every row of invoice `key` (faturano).
    [[nodiscard]] QString numberInvoice(qint64 key, const QString &number);
    // The invoice number (s3) cleared on the rows of one account, item text and posting that
    // name an invoice no longer there; *cleared counts them.
    [[nodiscard]] QString clearMissingInvoice(const QString &account, const QString &itemText,
                                              PostingNo posting, int *cleared = nullptr);

    // A trip's row linked to its invoice line, with kdv 20.
    [[nodiscard]] QString linkTripLine(const TripLineLink &link);

private:
    Database m_db;
    int m_amountDecimals;
};

} // namespace zepo::postings
