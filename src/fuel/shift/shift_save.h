// Storing the typed lines of the shift details grid: every line checked first, then the detail
// rows, their numbers, a chosen shift's opening and the shift's totals written as one unit over
// the firm and shared databases.
#pragma once

#include "core/money.h"
#include "core/posting_no.h"
#include "fuel/shift/shift_detail_prints.h"
#include "fuel/shift/shift_screen_state.h"
#include "postings/posting.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

// One stored detail row of a shift (`satdetay`).
struct ShiftDetailRow
{
    QDate date; // tarih
    QString shiftName; // vardiye
    QString voucher; // fis
    QString code, name; // mkod, mad
    QString plate; // pomp: plate, payment kind or description, 15 characters
    QString hidden; // tabanca
    QString stockCode, stockName; // skod, sad
    QString note; // ack
    Money price, amount, quantity; // fiyat, tutar, miktar
    QString kind; // islem
    PostingNo kno;
    qint64 shiftNo = 0; // evr
    QString postingRef = QStringLiteral("0"); // belge
    QString chequeNo; // cekno: a sale's stock group, cheque number, bank code or "GELİR"
    QString firstDebtor, bank, payPlace, chequeNote, branch; // ilkborclu banka odenecekyer aciklama sube
    QDate dueDate; // vadetrh
    QString paymentKind; // nktislem, 20 characters
};

// The eight totals of a shift's sales header (`satana`), summed from its detail rows.
struct ShiftTotals
{
    Money creditSales; // vstutar
    Money collections; // vgtutar: without the pumps' card account "V"
    Money cashPaidOut; // nvtutar
    Money expenses; // mtutar
    Money staff; // ptutar
    Money lubeOil; // mystutar
    Money otherSales; // dstutar: income lines, market and other sales
    Money all; // toptut

    bool operator==(const ShiftTotals &) const = default;
};

// A closed shift's summary (`ozet`, `kno` 0).
struct ShiftSummaryRow
{
    QString shiftName, staffName, staffCode;
    qint64 shiftNo = 0;
    Money ast, myst, mst, vgp, tp1;
    Money tv, mas, per, nvo, kkst, ceksen, tp2;
    Money kog, kop, tp3, tfark, persy, pfark;
    QString belge;
    QDate date;
    QString staffList; // prl
    Money staffCount; // prs
};

// The shift's totals summed from its detail rows in one grouped query.
ShiftTotals sumShiftTotals(const Database &firm, qint64 shiftNo, QString *error = nullptr);

// The unit every change of a shift's detail rows runs in: both databases, logged under the
// shift sales' page.
postings::PostingContext shiftDetailsContext(const Session &session);
postings::PostingPlan shiftDetailsPlan();

// Inside the caller's unit: the shift's totals summed again from its detail rows.
QString writeShiftTotals(const Database &firm, qint64 shiftNo);

// The grid line `line` of `kind` as the row it is stored as, after the save's own filling
// (empty payment cells "0", no due date: `today`, a sale's group into cell 14).
ShiftDetailRow shiftDetailRow(const QStringList &line, ShiftDetailKind kind, const ShiftOpening &shift,
                              const QDate &today);

struct ShiftSaveHooks
{
    // Runs after each detail row is written, with how many are; an error fails the save there.
    std::function<QString(int written)> afterRow;
};

// Checks the grid's lines, then stores them with the shift's totals in one unit. A refusal
// names its line (the screen's current row) and writes nothing; a failure says so and writes
// nothing, the entry staying as it was. After a save the entry ends and the rows are reloaded.
postings::PostingOutcome SaveShiftDetails(const Session &session, ShiftScreen &s,
                                          const ShiftSaveHooks &hooks = {});

// The save as the screen hands its command to it.
class ShiftSaveWork : public ShiftEntryWork
{
public:
    explicit ShiftSaveWork(const Session &session)
        : m_session(session)
    {
    }
    void save(ShiftScreen &s) override { SaveShiftDetails(m_session, s); }
    void print(ShiftScreen &s) override { PrintShiftGrid(m_session, s); }

private:
    const Session &m_session;
};

} // namespace zepo::fuel
