// The day's sale lines of the till as a correction list: the lines of a date, optionally of one
// cashier and one item, their totals, and the deletes that take lines or a whole day end back.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace zepo::pos {

// One listed `barkod` row. Edits on the list change these values only.
struct DayListLine
{
    qint64 id = 0;
    QString time; // hh:mm
    QString code, name;
    Money quantity, price, discount, vat, amount; // amount with VAT
    qint64 number = 0; // kno
    int state = 0; // durum: 1 sold, 2 cancelled
    QString barcode;
    QString kind; // osekli

    bool cancelled() const { return state == 2; }
};

struct DayListFilter
{
    QDate day;
    QString cashier; // s1 as text; empty for every till
    QString item; // a stock code; empty for every item
};

struct DayList
{
    QList<DayListLine> lines; // by kno
    Money quantity; // of every line, cancelled ones included
    QString error;
};

// The choice of every till, first in the cashier list.
QString allTillsChoice(); // "TÜM KASALAR"
// "TÜM KASALAR" and every cashier number found in the sale lines.
QStringList cashierChoices(const Database &firm, QString *error = nullptr);

DayList ListDaySales(const Database &firm, const DayListFilter &filter);

struct DayListTotals
{
    Money total; // net of VAT, before the discount
    Money discount;
    Money subtotal;
    Money vat;
    Money grand;
    Money cancelled; // the cancelled lines' amounts
    bool anyCancelled = false;
};

// An edited line: the VAT rate cut to a whole number, the amount quantity × price.
void recalcEditedLine(DayListLine &line);
// Net N = A / (1 + V/100), discount N × R/100, subtotal S = N − discount, VAT S × V/100; a
// cancelled line takes its share off instead of adding it.
DayListTotals ComputeDayListTotals(const QList<DayListLine> &lines);

// The print's rows of report table `gislem`: one per line as shown, the totals on each.
QList<QVariantMap> dayListReport(const QList<DayListLine> &lines, const DayListTotals &totals,
                                 const QDate &day);

// What the deletes take of the session.
struct DayListContext
{
    Database firm; // barkod, barkasa, barozet, evrakstok, stok, user_log
    Database shared; // evraklar, musteri, kasa, bankahareket, bankatanit, kno
    int amountDecimals = 2;
    QString userCode;
    bool rightDelete = false;
    bool firmLocked = false;
    QDate closedPeriodDate;
    // Tests break a delete with it: called before each table is written, an error stops the unit.
    std::function<QString(const QString &table)> beforeStep;
};

struct DayListResult
{
    enum class Kind {
        NotRun, // refused silently (a right, a lock, nothing to act on)
        Done,
        Refused, // say `message`, nothing was written
        Failed, // the database failed: say `message`, nothing was written
    };
    Kind kind = Kind::NotRun;
    QString message;
};

QString dayEndDoneLineMessage(); // "Günsonu Yapılmış Satışı Silemezsiniz!"
QString saleLineDeleteQuestion(); // asked three times
QString cashierDeleteQuestion(); // asked five times
QString dayEndCancelQuestion(); // asked three times
QString dayEndCancelledMessage(); // "Günsonu İptal Edilmiştir."
// A date on or before the closed period's end changes no cash, bank or stock row.
QString closedPeriodRefusal();

// Whether the line may be deleted, before the questions: NotRun silently, Refused on a closed
// day, Done when the questions may be asked.
DayListResult checkSaleLineDelete(const DayListContext &context, const QDate &day, const DayListLine &line);
// The line found by its id and, when it was an on-account sale, its ledger row with the
// customer's totals lowered by it: one unit, the checks made again inside it. A line gone
// meanwhile deletes nothing and is Done.
DayListResult DeleteSaleLine(const DayListContext &context, const QDate &day, const DayListLine &line);

// The day end of `day` taken back: its stock issues, till entries, marker, bank and cash rows,
// the bank cards summed again. Sale lines stay.
DayListResult CancelDayEnd(const DayListContext &context, const QDate &day);
// The lines of one cashier (`cashier` as listed), or with every till also the day end, with a
// log row (`who`: the choice and the cashier's name; `grand`: the list's total).
DayListResult DeleteCashierDaySales(const DayListContext &context, const QDate &day, const QString &cashier,
                                    const QString &who, Money grand);

} // namespace zepo::pos
