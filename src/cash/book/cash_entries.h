// The cash book of one box in one currency (`kasa`, `dolar`, `euro`): its listing, the save of
// one entry with its counter-party's row, and the correction and deletion of an entry with every
// row of its posting. No widgets.
#pragma once

#include "core/dialogs.h"
#include "postings/posting.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zepo {

struct Session;

namespace cash {

// Sends one SMS text to a recipient list ("90…;90…;").
using SmsSender = std::function<void(const QString &numbers, const QString &text)>;

// What the cash book takes of the login, so it runs without a screen.
struct CashWork
{
    Database firm; // masraflar, masrafhareketi, ortak, user_log, sms_senaryolar
    Database shared; // kasa, dolar, euro, kno, musteri, evraklar, bankatanit, bankahareket, ...
    int amountDecimals = 2;
    QDate closedPeriodDate = QDate(2000, 1, 1);
    int firmLocked = 0;
    int rightMovements = 0;
    int rightEdit = 0;
    int rightDelete = 0;
    QString firmBranch = QStringLiteral("-");
    QStringList branchList;
    QString firmCode;
    QString userCode;
    int smsOnCashDelete = 0;
    QDateTime now;
    SmsSender sendSms; // the firm's gateway, silently
    // Runs before each owner of a booking writes; tests break a booking with it.
    std::function<QString(const QString &owner)> beforeOwner;

    static CashWork of(Session &session, const QDateTime &now);
    bool closed(const QDate &day) const { return day <= closedPeriodDate; }
};

// The operations of the entry frame, in the order of its buttons.
namespace operation {
inline const QString accountIn = QStringLiteral("Cari Tahsilat");
inline const QString accountOut = QStringLiteral("Cari Ödeme");
inline const QString staffIn = QStringLiteral("Personel Tahsilat");
inline const QString staffOut = QStringLiteral("Personel Ödeme");
inline const QString incomeIn = QStringLiteral("Gelir Tahsilat");
inline const QString expenseOut = QStringLiteral("Gider Ödeme");
inline const QString bankIn = QStringLiteral("Bankadan Tahsilat");
inline const QString bankOut = QStringLiteral("Bankaya Ödeme");
inline const QString partnerIn = QStringLiteral("Ortaklardan Tahsilat");
inline const QString partnerOut = QStringLiteral("Ortaklara Ödeme");
inline const QString transferIn = QStringLiteral("Virman Gelen");
inline const QString transferOut = QStringLiteral("Virman Giden");
inline const QString opening = QStringLiteral("Devir Bakiye");
inline const QString exchange = QStringLiteral("Döviz");
} // namespace operation
const QStringList &cashOperations();

// Whose row a cash row's posting carries besides its own, by the leading letters of its
// operation.
enum class CashParty { None, Account, Staff, IncomeExpense, Bank, Partner, Transfer, Opening };
CashParty partyOf(const QString &operation);
// Money coming into the box.
bool isMoneyIn(const QString &operation);

inline const QString allBoxes = QStringLiteral("TÜM LİSTE");
inline const QString headOfficeBox = QStringLiteral("MERKEZ");
inline const QString entryTag = QStringLiteral("KASA"); // tarihf of the rows this book writes
inline const QString chequeTag = QStringLiteral("ÇEK");

// A cash row as the book lists it and as the edit and delete find it again.
struct CashRowIdentity
{
    QString book; // kasa, dolar, euro
    QVariant id;
    PostingNo number; // kasakayitno
    Money in, out;
};

// A cash row's stored values, as the book lists them and its commands read them again.
struct CashRowValues
{
    QDate date;
    QString operation; // islem
    QString slipNumber; // evrak no
    QString description; // aciklama
    QString source; // tarihf
    QString otherCurrency; // bakiyef
    QString counterCode, counterName; // hesap_kod, hesap_isim
    QString box; // b1
    Money in, out;
    Money chequeNumber; // bakiye: on a cheque's settlement the cheque's kayitno
    QString chequeEndorsement, chequeState; // girenf, cikanf: on a settlement the cheque's before
    PostingNo number; // kasakayitno
    PostingNo counterPosting; // hesap_kno
};

// One listed row.
struct CashListRow
{
    CashRowIdentity identity;
    CashRowValues values;
    QString time; // saat as "hh:mm"
    QString shown; // the box, the counter-party's name and the description
    Money running;
    bool cheque = false; // a cheque's or note's settlement
};

struct CashListing
{
    QList<CashListRow> rows;
    Money totalIn, totalOut;
    QString error;
    Money balance() const { return totalIn - totalOut; }
};

// The rows of `currency` ("TL", "$", "€") in `box` (or every box: "TÜM LİSTE", which a
// branch's pooled database shows without the head office's "MERKEZ"), only of source `kind`
// unless it is "TÜM LİSTE", by date and posting number, with the running balance.
CashListing ListCashBook(const CashWork &work, const QString &currency, const QString &box,
                         const QString &kind);

// What the screen shows when it opens.
struct CashBookStart
{
    QStringList kinds; // "TÜM LİSTE" and every source of kasa
    QStringList boxes; // the box selector's list
    QString box; // selected in it
    QStringList entryBoxes; // the entry frame's second box list
    bool boxSelectorShown = false; // only in a pooled shared database
    QString error;
};
// Gives boxless rows, where there are any, to "MERKEZ" first, then reads the lists.
CashBookStart openCashBook(const CashWork &work);

// The entry frame as the user left it.
struct CashEntry
{
    QDate date;
    QString slipNumber;
    QString operation;
    QString description;
    Money amount;
    QString code, name; // the counter-party
    QString currency = QStringLiteral("TL");
    QString box;
};

// The counter-party card of an operation; partners' names come from `ortak`.
struct CounterParty
{
    bool found = false;
    QString code, name;
    QString error;
};
CounterParty lookUpCounterParty(const CashWork &work, const QString &operation, const QString &code);

// Books the entry as one posting: its cash row and its counter-party's row on that row's own
// home (an account's ledger row, a bank, staff or income/expense movement; nothing for a
// partner), the cards summed again; a corrected row's posting removed in the same unit, or
// nothing is written. The log row after the commit.
postings::PostingOutcome SaveCashEntry(const CashWork &work, const CashEntry &entry,
                                       const std::optional<CashRowIdentity> &corrected = std::nullopt);

// An answer of the edit or delete commands.
struct CashCommandResult
{
    enum class Kind {
        Ignored, // nothing to do, nothing said
        Refused, // `message` was said; nothing changed
        Declined, // a question was answered No
        Gone, // the row is no longer as listed: list again
        Failed, // said; nothing changed
        Done,
    };
    Kind kind = Kind::Ignored;
    QString message;
    // A loaded row: the entry for the frame and the row it replaces when saved.
    CashEntry entry;
    CashRowIdentity identity;
};

// The guards of a correction, then the row read again for the entry frame.
CashCommandResult LoadCashEntryForEdit(const CashWork &work, const CashRowIdentity &row);

// The guards and the three questions, then the row with every row of its posting in one unit;
// the log row and the SMS notice after the commit.
CashCommandResult DeleteCashEntry(const CashWork &work, const CashRowIdentity &row, const QString &currency);

// Inside the caller's unit over both databases: the row found again as identified (else an
// error), a cheque it settled reopened, an exchange's partner row, the counter-party's row with
// its card summed again, and every row of its posting in its book. `undone` names the cards.
QString removeCashPosting(const Database &firm, const Database &shared, const CashRowIdentity &row,
                          int amountDecimals, BookedPosting *undone);

// A description as the book stores it: no apostrophes or line breaks, trimmed.
QString cleanedCashText(const QString &text);
// The booking context of the book's postings (log page "KASA"); a corrected row's posting is
// removed in the same unit.
postings::PostingContext cashPostingContext(const CashWork &work,
                                            const std::optional<CashRowIdentity> &corrected = std::nullopt);
// "hh:mm" of a row's `saat`.
QString cashRowTime(const QVariant &stamp);

// The rows `SaveCashEntry` books for an entry under posting `n`, its counter-party's card read
// beforehand (`cardName`; `cardExtra` is an account's contact or a staff member's branch): for
// the savers of many entries in one unit.
postings::PostingDraft cashEntryDraft(const CashWork &work, const CashEntry &entry, const QString &cardName,
                                      const QString &cardExtra, PostingNo n);

} // namespace cash
} // namespace zepo

// A listing of many rows grows by moving them.
Q_DECLARE_TYPEINFO(zepo::cash::CashRowIdentity, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(zepo::cash::CashRowValues, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(zepo::cash::CashListRow, Q_RELOCATABLE_TYPE);
