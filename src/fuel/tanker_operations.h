// The station's tankers: their cards, what is filled into them, unloaded from them, passed
// between them and sold from them to customers on account, and the undoing of each.
#pragma once

#include "core/money.h"
#include "fuel/station_cards.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

// ---- cards (ttanit) ----

struct TankerCard
{
    QString plate, depot, note;
    Money capacity;
};

struct TankerView
{
    qint64 number = 0; // kno
    TankerCard card;
    Money filled, sold, left, meter; // dolum, satis, kalan, sayac
};

// New: the card takes the next posting number (mhkno + 1) with totals 0 and driver "-". Edit
// (`number` the card loaded): plate, depot, capacity and note only. Plates need not be unique.
CardResult SaveTankerCard(const Session &session, const TankerCard &card, CardMode mode, qint64 number = 0);
// Asks once; a card with operations is refused, their postings would be left with nothing to
// undo them.
CardResult DeleteTankerCard(const Session &session, qint64 number);
std::optional<TankerView> loadTanker(const Database &firm, qint64 number);

// ---- operations (tislem) ----

inline const QString fillKind = QStringLiteral("DOLUM");
inline const QString unloadKind = QStringLiteral("BOŞALTIM");
inline const QString transferKind = QStringLiteral("AKTARIM");
inline const QString saleKind = QStringLiteral("SATIŞ");

enum class TankerOutcome {
    Nothing, // a locked firm, a missing field or No to a question: nothing written
    NoTarget, // a transfer to a plate no card has
    Missing, // the operation is no longer there ("Kayıt Bulunamadı!" said)
    Saved,
    Failed, // said so; nothing written
};

struct TankerResult
{
    TankerOutcome outcome = TankerOutcome::Nothing;
    qint64 number = 0; // the operation number of a movement
    QString error;
};

// A fill, an unloading or a transfer of the tanker `tanker`.
struct TankerMovement
{
    qint64 tanker = 0;
    QDate date;
    QString trip; // "-" when empty
    QString kind; // fillKind, unloadKind or transferKind
    QString stockCode, stockName;
    Money quantity, price;
    QString targetPlate; // a transfer's receiving tanker, its first card of the plate
};

// One unit: the counters (mhkno + 2, gskno + 1), the tankers' totals, the operation's row(s),
// a fill's or unloading's stock line with its card's totals, and the corrected operation
// `correcting` (its kno, 0 for a new one) undone.
TankerResult SaveTankerMovement(const Session &session, const TankerMovement &movement,
                                qint64 correcting = 0);

struct TankerSaleLine
{
    QString account, text; // the account code, its name and what was typed after it
    Money quantity, price, amount;
};

struct TankerSale
{
    qint64 tanker = 0;
    QDate date;
    QString trip;
    QString stockCode, stockName;
};

// One unit: the grid's lines (`lines` as shown, empty ones included) numbered from the counters
// before the save; each line of an existing account debits it and gets its operation and ledger
// rows; the tanker's sold total grows by the litres written. Lines of unknown accounts write
// and count nothing.
TankerResult SaveTankerSale(const Session &session, const TankerSale &sale,
                            const QList<TankerSaleLine> &lines, qint64 correcting = 0);

// Undoes operation `number` in one unit: a sale line's ledger row and its account, a fill's or
// unloading's stock line and its card, a transfer's two rows and both tankers' totals. `ask`:
// the three questions, No by default.
TankerResult DeleteTankerOperation(const Session &session, qint64 number, bool ask);

// A row of a tanker's operation list, by date, kind and number.
struct TankerOperationRow
{
    QDate date;
    QString trip, kind, stockName, text;
    Money quantity, price, amount;
    qint64 number = 0;
};
QList<TankerOperationRow> tankerOperations(const Database &firm, qint64 tanker);

// An operation as its correction opens it: the first row of the number; a transfer as the
// sending tanker's row with the receiving tanker's plate.
struct TankerOperation
{
    QDate date;
    QString trip, kind, account, text, stockCode;
    Money quantity, price, amount;
    qint64 tanker = 0;
    QString targetPlate; // a transfer's receiving tanker; empty for the other kinds
};
std::optional<TankerOperation> loadTankerOperation(const Database &firm, qint64 number);

// The stock card's name, none without a card.
std::optional<QString> tankerStockName(const Database &firm, const QString &code);
// The account card's firm name, none without a card.
std::optional<QString> tankerAccountName(const Database &shared, const QString &code);
// The next trip number, drawn from the counter the sales invoices propose theirs from; 0 on a
// failure, said.
qint64 nextTankerTrip(const Session &session);

} // namespace zepo::fuel
