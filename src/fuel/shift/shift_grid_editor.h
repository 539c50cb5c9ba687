// The shift details grid as the keyboard drives it: typing into cells, Enter moving on in each
// kind's order and filling the line from its cards, the three editors laid over a cell, the
// payment buttons and panels, and the totals. The view passes keys in and shows what it holds.
#pragma once

#include "fuel/shift/shift_payment.h"
#include "fuel/shift/shift_screen_state.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace zepo::fuel {

// What is laid over the grid, at most one at a time.
enum class CellEditor {
    None,
    Description, // a text box over the description cell
    Plate, // a combo of the account's plates over the plate cell
    Date, // a date picker over the voucher date cell of a credit sale
    PaymentButtons,
    PosPanel,
    ChequePanel,
};

// The list a key asks the view to open; its choice comes back to `takePicked`.
enum class ShiftLookup { None, Accounts, Stock, IncomeExpense, Staff, Banks };

// What the view has to do besides showing the editor's state.
struct EditorReply
{
    ShiftLookup lookup = ShiftLookup::None;
    bool defineAccount = false; // the account card opens for a new account
    bool handled = false; // the key was the editor's
};

// Keys as the editor reads them; the text carries the character of a typing key.
struct EditorKey
{
    int key = 0; // Qt::Key
    QString text;
};

// The number cells of a kind, their plain twins four places to the right, and the cells where
// a description is typed into its own box.
bool isNumberColumn(ShiftDetailKind kind, int column);
int descriptionColumn(ShiftDetailKind kind); // -1: none
int lastColumn(ShiftDetailKind kind);

// Reformats the amounts of every line from their plain twins, follows quantity × price or
// amount ÷ price by where the cursor stands, and sums the total.
void RecalcGridTotals(ShiftScreen &s, int amountDecimals);

class ShiftGridEditor
{
public:
    explicit ShiftGridEditor(const Session &session)
        : m_session(session)
    {
    }

    QString cellEditBuffer;
    CellEditor editor = CellEditor::None;
    QString editorText; // the description or plate box's text
    QDate editorDate;
    QStringList plates;
    PosPanel pos;
    ChequePanel cheque;
    PaymentKind chequeKind = PaymentKind::Cheque;
    bool paymentFocusOnCash = false; // the buttons came up with "NAKİT" to press

    EditorReply keyDown(const ShiftScreenContext &ctx, ShiftScreen &s, const EditorKey &key);
    // PageUp saves as the key comes up, unless a picked account is still to be taken.
    void keyUp(const ShiftScreenContext &ctx, ShiftScreen &s, int key, bool accountPending);

    // The cursor on `column` of `row` with that cell's entry steps.
    void enterCell(ShiftScreen &s, int row, int column);
    // Why the number typed into the current cell does not read; empty while it does, and in the
    // other cells.
    QString numberProblem(const ShiftScreen &s) const;
    // Only the description box's step, as when the grid gets the focus.
    void gridFocused(ShiftScreen &s);

    // A code chosen in a list, into the current line.
    EditorReply takePicked(ShiftScreen &s, ShiftLookup list, const QString &code);

    // The overlay editors.
    void editorChanged(ShiftScreen &s, const QString &text);
    EditorReply descriptionEnter(const ShiftScreenContext &ctx, ShiftScreen &s);
    void descriptionLeft(ShiftScreen &s); // Left at the start of a credit sale's description
    EditorReply plateEnter(const ShiftScreenContext &ctx, ShiftScreen &s);
    EditorReply plateInsert(const ShiftScreenContext &ctx, ShiftScreen &s);
    void dateChanged(ShiftScreen &s, const QDate &day);
    EditorReply dateEnter(const ShiftScreenContext &ctx, ShiftScreen &s);
    void editorLeft(); // the overlay lost the focus

    // The payment buttons and panels.
    void choosePayment(ShiftScreen &s, PaymentKind kind);
    void closePaymentButtons();
    void fillPosBank(const QString &code);
    // Enter in the POS panel's day-end box or commission box.
    bool commitPos(ShiftScreen &s, PosCommit from);
    bool commitCheque(ShiftScreen &s);
    void closePanel(ShiftScreen &s); // Esc in a panel

private:
    bool inMode(const ShiftScreen &s) const;
    void command(const ShiftScreenContext &ctx, ShiftScreen &s, const QString &word);
    QStringList &line(ShiftScreen &s);
    bool onLine(const ShiftScreen &s) const;
    EditorReply enter(const ShiftScreenContext &ctx, ShiftScreen &s);
    void endOfRow(ShiftScreen &s);
    void type(ShiftScreen &s, const EditorKey &key);
    EditorReply fillAccount(ShiftScreen &s, const QString &code);
    void fillStock(ShiftScreen &s, const QString &code);
    void moveTo(ShiftScreen &s, int column) { enterCell(s, s.currentRow, column); }

    const Session &m_session;
    QStringList m_typedFrom; // the line as it was when the cursor entered the cell
};

// The editor as the screen hands its totals and the corrected line's card to it, with the save.
class ShiftEditorWork : public ShiftEntryWork
{
public:
    explicit ShiftEditorWork(const Session &session)
        : m_session(session)
    {
    }
    void recalcTotals(ShiftScreen &s) override;
    void save(ShiftScreen &s) override;
    void deleteRows(ShiftScreen &s) override;
    void fillIncomeExpense(ShiftScreen &s, const QString &code) override;

    // Shows (true) or hides the screen's wait notice around a stored line's delete.
    std::function<void(bool)> deleteNotice;

private:
    const Session &m_session;
};

} // namespace zepo::fuel
