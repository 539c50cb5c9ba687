// The shift details screen without its widgets: what it holds and shows, and each command as a
// function over that. A command asks its questions through the dialogs service and leaves in
// the screen what the view is to show next; the view renders it and runs no rule of its own.
#pragma once

#include "core/money.h"
#include "fuel/shift/shift_kinds.h"
#include "fuel/shift_state.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

// The station's state row as the screen last read it; its guards test this copy.
struct OpenShiftCopy
{
    ShiftState shift;
    qint64 lastVoucher = 0; // sonfis
};
OpenShiftCopy readOpenShiftCopy(const Database &firm);

struct ShiftScreenState
{
    bool newEntryMode = false;
    bool editMode = false;
    bool rowsLoaded = false;
    ShiftDetailKind currentKind = ShiftDetailKind::CreditSale;
    qint64 selectedShiftNo = 0; // the chosen shift's summary number; 0 while it is not closed
    bool pendingShiftOpen = false; // the next save opens `chosenShift` under a new number
    // A shift other than the open one chosen at a new entry: pending, or closed (with the right
    // to enter into it); the save writes into it while the header still shows it.
    ShiftOpening chosenShift;
    qint64 editedRowKno = 0;
    QString editedRowKind;
    OpenShiftCopy openShiftCopy;
};

enum class ShiftBanner { Hidden, NewEntry, Correction };
enum class ShiftFocus { Unchanged, ShiftName, KindCombo, Grid, ShiftList, Tree };

struct ShiftScreen
{
    ShiftScreenState state;
    ShiftOpening header; // the shown shift name, responsible staff and date
    QList<QStringList> rows; // the grid's data rows, shiftGridColumnCount cells each
    Money total;
    ShiftBanner banner = ShiftBanner::Hidden;
    bool listShown = false;
    ShiftFocus focus = ShiftFocus::Unchanged;
    int currentRow = 0; // 0 is the first data row
    int currentColumn = 0;
    bool closing = false; // the screen is to unload
};

// The grid editor, save, delete, print and import, which the screen hands its commands to.
// Until they are given, their commands do nothing.
class ShiftEntryWork
{
public:
    virtual ~ShiftEntryWork() = default;
    virtual void recalcTotals(ShiftScreen &) { }
    // Stores the typed rows, ends the entry or correction and reloads the rows.
    virtual void save(ShiftScreen &) { }
    virtual void deleteRows(ShiftScreen &) { }
    virtual void print(ShiftScreen &) { }
    virtual void importAutomation(ShiftScreen &) { }
    // An income/expense or staff code put into the current row again, with its card's values.
    virtual void fillIncomeExpense(ShiftScreen &, const QString &) { }
};

struct ShiftScreenContext
{
    const Session &session;
    QList<ShiftOpening> definitions; // the shift list, read when the screen opens
    ShiftEntryWork &work;
};

// Whether the header shows the open shift of the screen's copy of the state row.
bool showsOpenShift(const ShiftScreen &s);

// The screen as it opens: the open shift with all its rows, or an empty header.
void OpenShiftScreen(const ShiftScreenContext &ctx, ShiftScreen &s);

// The command words of the picture buttons and keys: "ara", "yeni", "duzelt", "sil",
// "kayit", "yaz", "cik"; any other word does nothing.
void RunShiftCommand(const ShiftScreenContext &ctx, ShiftScreen &s, const QString &word);

void ShowShiftList(ShiftScreen &s);
void StartNewShiftEntry(const ShiftScreenContext &ctx, ShiftScreen &s);
// A kind chosen in the combo: the grid is laid out afresh, typed rows discarded.
void ChooseShiftKind(const ShiftScreenContext &ctx, ShiftScreen &s, ShiftDetailKind kind);
// Enter in the kind combo: the first row of a new entry, numbered after the last voucher.
void StartFirstEntryRow(ShiftScreen &s);
// `index` into the shift list; out of range does nothing.
void ChooseShiftFromList(const ShiftScreenContext &ctx, ShiftScreen &s, int index);
void ChooseShiftByName(const ShiftScreenContext &ctx, ShiftScreen &s, const QString &typed);
void ChangeShiftDate(const ShiftScreenContext &ctx, ShiftScreen &s, const QDate &day);
void EditShiftRow(const ShiftScreenContext &ctx, ShiftScreen &s);
void SaveShiftEntry(const ShiftScreenContext &ctx, ShiftScreen &s);
// True when the screen is to close; asks first when typed rows would be lost (No by default).
bool CloseShiftScreen(ShiftScreen &s);

// Reloads the rows of the shown shift and kind; nothing during an entry or correction.
void ReloadShiftRows(const ShiftScreenContext &ctx, ShiftScreen &s);
// Empties the header and the grid and starts again at the shift name.
void ClearShiftEntry(ShiftScreen &s);

} // namespace zepo::fuel
