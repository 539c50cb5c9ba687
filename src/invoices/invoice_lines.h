// The invoice's line grid without widgets: 29 columns kept by index (the totals, the save and the
// imports read them so), numbers as texts read through ToMoney, each typed number with a display
// cell and a raw twin five columns further on.
#pragma once

#include "core/money.h"
#include "invoices/invoice_codes.h"
#include "invoices/invoice_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace zepo::invoices {

namespace line_col {
enum : int {
    Code = 0, // stock code, income/expense code or plate
    Description = 1,
    Quantity = 2, // display columns 2 to 6, each with its raw twin at + 5
    Price = 3,
    Discount = 4,
    Vat = 5,
    Amount = 6, // quantity x price, before discount and VAT
    RawQuantity = 7,
    RawPrice = 8,
    RawDiscount = 9,
    RawVat = 10,
    RawAmount = 11,
    Unused = 12,
    LineTotal = 13, // net + VAT - withheld
    Note = 14,
    ItemCurrency = 15,
    Unit = 16,
    LastPurchasePrice = 17,
    Installments = 18,
    Extra = 19, // never written here; reads as 0
    Kind = 20,
    ForeignPrice = 21,
    ForeignCurrency = 22,
    WithholdingRatio = 23,
    WithholdingAmount = 24,
    StoredLineId = 25,
    Warehouse = 26,
    VehicleNo = 27,
    VehicleCode = 28,
    Count = 29
};
constexpr int rawOf(int display)
{
    return display + 5;
}
} // namespace line_col

// The grid's headings and widths in twips (0: hidden), by column.
struct LineColumnHead
{
    const char16_t *heading;
    int twips;
    bool scaled = false; // the description: twips x screenScale
};
const std::array<LineColumnHead, line_col::Count> &lineColumnHeads();

// Number texts of the grid: `value` without grouping and with up to `places` decimals, a whole
// number ending in a point and zero a lone point ("12.", ".5", ".").
QString patternText(Money value, int places = 4);

QString centralStore(); // "MERKEZ"
// The kind after `kind` when its cell is changed: vehicle, stock, income/expense, vehicle...
LineKind nextKind(LineKind kind);

// Unit buttons: the caption and what the line's unit cell takes.
struct UnitButton
{
    QString name, caption, unit;
};
const QList<UnitButton> &unitButtons();

class InvoiceLines
{
public:
    using Row = std::array<QString, line_col::Count>;

    // Line rows counted from 1, as the grid shows them under its heading.
    int count() const { return int(m_rows.size()); }
    bool isRow(int row) const { return row >= 1 && row <= count(); }
    QString text(int row, int col) const;
    Money money(int row, int col) const { return ToMoney(text(row, col)); }
    void setText(int row, int col, const QString &text);
    const Row &row(int row) const { return m_rows.at(row - 1); }
    const QList<Row> &rows() const { return m_rows; }
    void clear() { m_rows.clear(); }

    // "+": an empty line of `kind`, its warehouse from the line above ("MERKEZ" for the first),
    // its raw numbers "0" and its display numbers empty. Returns its row.
    int addLine(LineKind kind);
    // The line a completed last line is followed by: the same, its display numbers "0" too.
    int addFollowingLine(LineKind kind);
    void removeLine(int row);
    // The kind cycles and the code is emptied.
    void cycleKind(int row);

    // Stored lines to rows and back (the loader and the save).
    static InvoiceLines fromStored(const QList<InvoiceLine> &lines, int amountDecimals, int priceDecimals);
    QList<InvoiceLine> toStored() const;

private:
    int append(LineKind kind, const QString &numbers);
    QList<Row> m_rows;
};

// Whether the lines take edits: in the new or the correction mode, and not an invoice of
// transport operations ("OPERASYON"), whose lines come from the operations.
struct LineEditState
{
    bool entry = false;
    bool firmLocked = false;
    bool slipPanelShown = false;
    QString projectCode;
    bool operations() const;
    bool editable() const { return entry && !operations(); }
};

// DeleteInvoiceLine: whether there is anything to ask (more than one line and edits allowed).
bool lineDeletable(const LineEditState &state, int lineCount);
QString deleteLineQuestion(); // "SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?", No by default

// One key typed on a grid cell: its text (Qt's, one character) or the erase of Backspace/Delete.
struct CellKey
{
    QString text;
    bool erase = false;
    static CellKey of(const QString &text) { return {text, false}; }
    static CellKey eraser() { return {{}, true}; }
};

// What a key does to the cell being typed: the buffer after it, and the cell and its raw twin
// when they change. `recompute`: the totals are worked out again.
struct CellTyping
{
    QString buffer;
    std::optional<QString> cell;
    std::optional<QString> raw;
    bool recompute = false;
    bool taken = false; // the key was the grid's
    bool unread = false; // the cell shows a number that does not read, on the grid only
};
CellTyping typeIntoCell(const QString &buffer, int column, const CellKey &key, bool entry,
                        int amountDecimals);
// Why a number typed into the cell does not read (its column named by `heading`); empty while it
// does, and for the other cells.
QString cellProblem(const QString &buffer, int column, const QString &heading);

// A fuel slip of the slip panel, as BuildLinesFromSlips reads it.
struct SlipLine
{
    QString stockCode;
    QString productName;
    Money quantity;
    Money price;
    Money amount;
};
// The account's discount on a product, by its name; none when the account has none.
using ProductDiscount = std::function<std::optional<Money>(const QString &productName)>;
// The lines of the slips: one per stock code and price, quantities and amounts summed, the
// 20 % VAT taken out of the amount and the unit price worked back from it (kept where the
// quantity is 0).
InvoiceLines BuildLinesFromSlips(const QList<SlipLine> &slips, LineKind kind, const ProductDiscount &discount,
                                 int amountDecimals);
// The account's discount on a product from its discount lines (iskontolar).
std::optional<Money> accountProductDiscount(const Database &shared, const QString &accountCode,
                                            const QString &productName);

} // namespace zepo::invoices
