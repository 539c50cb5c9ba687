// The kinds of a shift's detail rows, as stored in `satdetay.islem`, and the entry grid's
// columns for each. The grid always has 28 columns; a kind shows some and hides the rest,
// which still hold the values a correction, delete or print needs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::fuel {

enum class ShiftDetailKind {
    CreditSale = 1,
    Collection = 2,
    CashPaidOut = 3,
    IncomeExpense = 4,
    Staff = 5,
    LubeOilSale = 6,
    OtherSale = 7,
    All = 8, // on screen only: every kind together, nothing entered under it
};

// The eight texts in the kind combo's order; the kind's number is its position + 1.
const QStringList &shiftKindTexts();
QString kindText(ShiftDetailKind kind);
// The kind of a stored or chosen text; none for any other text.
std::optional<ShiftDetailKind> kindOfText(const QString &text);

inline constexpr int shiftGridColumnCount = 28;
// Grid columns holding the stored row's kind and number on every loaded row.
inline constexpr int storedKindColumn = 21;
inline constexpr int storedNumberColumn = 22;

struct ShiftGridColumn
{
    QString caption;
    int twips = 0; // 0: hidden
    bool leftAligned = false;
    bool figures = false; // a quantity, price or amount, shown to the right
};

// The 28 columns for `kind`; scaled widths are multiplied by `screenScale` and rounded.
QList<ShiftGridColumn> LayoutShiftGrid(ShiftDetailKind kind, double screenScale);

} // namespace zepo::fuel
