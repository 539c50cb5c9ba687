// A posting as a value: the rows each owner adds, built by pure code, and the one call that
// books it in one transaction over the homes of its rows.
#pragma once

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/ledger_correction.h"
#include "core/posting_no.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/cheque_register.h"
#include "postings/ledger_journal.h"
#include "postings/posting_numbers.h"
#include "postings/stock_journal.h"

#include <QList>
#include <functional>
#include <optional>
#include <variant>

namespace zepo::postings {

// A stock movement of a posting.
struct StockPosting
{
    stock::StockRow row;
    bool onShared = false; // the head office's mirror of a pooled branch's fuel
    // false: the row only, and the card's totals summed again from its rows afterwards.
    bool totalsInPlace = true;

    bool operator==(const StockPosting &) const = default;
};

// A row of a table no owner keeps (an expense movement, a card's last purchase price), written
// after the owners' rows.
struct OtherWrite
{
    bool firm = true; // else the shared database
    std::function<QString(const Database &db)> run;
};

// The action log row written after the commit.
struct LogLine
{
    QString text;
    QString account;
    Money amount;
    QString action = QStringLiteral("YENİ KAYIT"); // islem_tipi
    PostingNo number; // 0: the posting's own

    bool operator==(const LogLine &) const = default;
};

struct PostingDraft
{
    PostingNo number;
    QDate date;
    QString kind; // the ledger row code's kind ("NK", "ST", "GG", "ÇK", "AÇ" ...)

    QList<AccountChange> accounts; // card totals raised in place
    QList<BankCardChange> bankCards;
    QList<BankRow> bank;
    QList<LedgerRow> ledger;
    QList<OpeningRow> openings; // a card's opening balance
    QList<NewAccountCard> newCards; // written with their opening rows, before `openings`
    QStringList resummed; // cards whose totals are summed again after the rows
    // Rows of an earlier posting on an account taken off the open list (a cheque endorsed on).
    QList<std::pair<PostingNo, QString>> settledLedger;
    QStringList bankResummed; // bank cards whose totals are summed again after the rows
    QList<CashRow> cash;
    QList<ChequeRow> cheques;
    QList<ChequeChange> chequeChanges; // after the new cheques
    QList<StockPosting> stock;
    QList<OtherWrite> otherWrites;
    std::optional<LogLine> log;
    QList<LogLine> rowLogs; // a batch's log row per line, after `log`

    // Whether a row lives in the firm database.
    bool writesFirm() const;
    // The cards the rows touch, as the data events tell them.
    BookedPosting booked() const;
};

// How a booking ended, for the screen to show.
struct PostingOutcome
{
    enum class Kind {
        Booked, // committed
        Refused, // nothing written: focus `focus` and say `message` when there is one
        Failed, // the database failed: say `message`; nothing was written
    };
    Kind kind = Kind::Booked;
    QString message;
    QString title;
    Icon icon = Icon::None;
    int focus = 0; // the caller's own box enum
    PostingNo number;

    bool booked() const { return kind == Kind::Booked; }
    static PostingOutcome refused(int focus, const QString &message = {}, Icon icon = Icon::None,
                                  const QString &title = {});
    static PostingOutcome failed(const QString &error);
};

// What the booking takes of the session.
struct PostingContext
{
    Database firm;
    Database shared;
    int amountDecimals = 2;
    QString userCode;
    QString logPage = QStringLiteral("CARİ İŞLEMLER");
    // A correction: the old row goes in the same transaction, after the new rows.
    std::optional<CorrectionToken> correction;
    // Runs before each owner writes ("ledger", "accounts", "cash", "bank", "cheques", "stock",
    // "other", "correction"); an error fails the booking there. Tests break a booking with it.
    std::function<QString(const QString &owner)> beforeOwner;
};

// The writer of the numbers and whether the draft will write the firm database.
struct PostingPlan
{
    PostingWriter writer = PostingWriter::CollectionOrPayment;
    PostingSize size;
    bool writesFirm = false;
};

// Builds the draft from the numbers just drawn; it may read (cards, lookups) through the two
// connections, and refuses by returning an outcome. A document corrected under new numbers
// takes its old posting apart here, through the owners: after the draw, before the new rows.
using DraftOrStop = std::variant<PostingDraft, PostingOutcome>;
using DraftBuilder
    = std::function<DraftOrStop(const PostingNumbers &drawn, const Database &firm, const Database &shared)>;

// Draws the numbers, builds the draft and writes it through the owners with the correction's
// removal in one transaction: of the shared database alone, or over both databases when the
// plan writes the firm's or a correction removes a row. After the commit, the log row and the
// data event; nothing of either on a refusal or a failure.
PostingOutcome book(const PostingContext &context, const PostingPlan &plan, const DraftBuilder &build);

// The cards a unit changes. Every unit of the layer on PostgreSQL takes the posting counters
// first (a booking draws its numbers, a deletion locks them), then its cards table by table in
// this order and code by code: two units on the same cards never wait for each other in a circle.
struct CardLocks
{
    QVariantList accounts, banks, firmItems, sharedItems;
};
QString lockCardsInOrder(const CardLocks &cards, const Database &firm, const Database &shared);

// The draft's rows through their owners, inside the caller's transaction.
QString writeDraft(const PostingContext &context, const PostingDraft &draft, const Database &firm,
                   const Database &shared);

} // namespace zepo::postings
