// The till's day end: what a day's sale lines and till entries add up to, the till entries
// themselves, and closing the day into the cash book, the banks and stock as one posting.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo::pos {

struct DayEndContext
{
    Database firm; // barkod, barkasa, barozet, stok, evrakstok, user_log
    Database shared; // kno, kasa, bankahareket, bankatanit
    Database master; // kliste
    int amountDecimals = 2;
    QString userCode;
    // Tests break a close with it (postings::PostingContext::beforeOwner).
    std::function<QString(const QString &owner)> beforeOwner;
};

// The till entry kinds; `barkasa` rows of any other `islem` belong to other areas.
QString tillCashKind(); // "NAKİT"
QString tillCardKind(); // "BANKA/POS"

struct PosBankTotal
{
    QString code; // bkod of the lines
    QString cardCode, cardName; // of the bank card, empty without one
    Money amount;
};

struct CashierLine
{
    QString code; // s1
    QString name;
    Money amount;
};

struct DayTotals
{
    Money cash; // cash sales less the cancelled ones
    Money pos;
    Money credit;
    Money cancelled;
    Money net;
    Money tillCash;
    Money difference;
    qint64 tillCashEntry = 0; // kno of the last cash till entry, 0 without one
    int lineCount = 0; // every barkod row of the day
    QList<PosBankTotal> banks; // by bkod
    QList<CashierLine> cashiers; // those with a user card
    QString error;

    bool ok() const { return error.isEmpty(); }
    Money posByBank() const;
    // "AÇIK" below 0, "FAZLA" above, empty at 0.
    QString differenceLabel() const;
};

// The figures of `day`: cash and net less the cancelled lines, POS by bank over every state.
DayTotals ComputeDayTotals(const DayEndContext &context, const QDate &day);
// "7-AYŞE : 1.250,00" lines.
QString cashierLinesText(const DayTotals &totals, int amountDecimals);

QString dayEndClosedMessage(); // "SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"

// One line of the till entry grid (rows below the header).
struct TillEntryLine
{
    QString time; // hh:mm
    QString kind; // tillCashKind() or tillCardKind()
    QString receipt; // fis
    QString text; // ack
    Money amount;
    QString bankCode, bankName, bankText;
    Money days, commission;
};

struct TillEntryResult
{
    enum class Kind {
        NotRun, // nothing to save (row 1 has no amount), nothing found to delete
        Saved,
        Refused, // the date is closed: say `message`
        Failed,
    };
    Kind kind = Kind::NotRun;
    QString message;
    qint64 firstNumber = 0; // K0: the new rows are K0 + i
};

// Saves the typed lines: an entry of the selected line's kind already on the date takes row 1's values,
// else every line with an amount above 0 is added with its number from the counters. A closed
// date is refused, tested inside the save.
TillEntryResult SaveTillEntry(const DayEndContext &context, const QDate &day,
                              const QList<TillEntryLine> &lines, int selected = 0);

// Whether the date holds a till entry of number `number`.
struct TillEntryFound
{
    bool found = false;
    QString error;
};
TillEntryFound findTillEntry(const Database &firm, const QDate &day, qint64 number);
QString tillEntryDeleteQuestion();
// Deletes the entry with its log row; a closed date is refused.
TillEntryResult DeleteTillEntry(const DayEndContext &context, const QDate &day, qint64 number);

QString closeDayQuestion(); // "HESAP KAPATILACAKTIR. ONAYLIYOR MUSUNUZ ?"
QString dayClosedDone(); // "HESAP KAPATILMIŞTIR ."
QString missingStockCard(const QString &code);

struct DayCloseResult
{
    enum class Kind {
        NotRun, // nothing to close (net sales 0)
        Closed,
        Refused, // closed meanwhile: say `message`
        Failed,
    };
    Kind kind = Kind::NotRun;
    QString message;
    QStringList warnings; // shown after the commit
    qint64 firstNumber = 0; // N0
};

// Closes `day` as one unit: the till cash to the cash book, a bank movement per POS bank with
// its card summed again, a stock issue per item, and the day-closed marker, numbered from one
// block of the counters. The marker is tested again after the block is drawn, so a second
// station closing the same day waits and is refused.
DayCloseResult CloseDay(const DayEndContext &context, const QDate &day);

} // namespace zepo::pos
