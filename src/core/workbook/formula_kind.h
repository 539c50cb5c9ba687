// What a formula can give, told from its expression alone, the same way for the parsed tokens an
// old workbook keeps and for the text an .xlsx keeps: a result kept that the expression cannot
// give shows a file no spreadsheet program worked out.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zepo::workbook {

// The kinds of value an expression may give, as bits; an error may come of any, and is none.
enum ValueKinds : uint8_t { GivesNumber = 1, GivesBoolean = 2, GivesText = 4, GivesAny = 7 };

// What an operator does to its operands' kinds.
enum class Operator : uint8_t {
    Arithmetic, // + - * / ^ of two
    Comparison, // = <> < > <= >=
    Join, // &
    Reference, // : , and the blank between references
    Plus, // of one: passes its operand on, a text too
    Minus, // of one, and %
};

// The kinds of the values an expression works on, in the order of its reverse Polish form, as
// many as a formula leaves waiting at once (one that leaves more is taken for one that cannot be
// told). Each call is false where the expression cannot be followed. Beside its kinds, each value
// tells whether it may be the empty text: a constant of no text, a reference, what joins only such.
class KindStack
{
public:
    // `emptyText`: where the value is a text, whether it may be the empty one.
    bool operand(uint8_t kinds, bool emptyText = true);
    bool apply(Operator op);
    // A function of `arguments` taken off and its result put on; `function` as the old format
    // numbers it, or one of functionByName's own past those.
    bool call(uint32_t function, int arguments);
    // The kinds of the one value left; every kind where that is not one.
    uint8_t result() const { return size == 1 ? kinds[0] : uint8_t(GivesAny); }
    // Whether the one value left may be the empty text; true where that is not one.
    bool emptyText() const { return size != 1 || empty[0]; }

private:
    bool replace(size_t n, uint8_t kind, bool emptyText = true);
    std::array<uint8_t, 64> kinds {};
    std::bitset<64> empty;
    size_t size = 0;
};

// The argument count of a function of a fixed count that the analysis knows, as the old format
// calls it without saying it; -1 for any other.
int fixedArguments(uint32_t function);
// Whether a function gives a number or a boolean (or an error) whatever its arguments.
bool givesNoText(uint32_t function);

// What a reference or a name as a formula writes it (A2, Sayfa1!$A$2, Tutar) gives.
using ReferenceKinds = std::function<uint8_t(std::string_view reference)>;

// What a formula as an .xlsx keeps it (=IF(A1>3,"a","b") without its =) can give; every kind
// wherever that cannot be told. A reference or a name gives what `references` says, where given,
// else any kind.
uint8_t formulaGives(std::string_view formula, const ReferenceKinds &references = {});

// Whether a formula as an .xlsx keeps it may give the empty text; true wherever that cannot be
// told. A kept empty text is no result of one that cannot.
bool formulaGivesEmptyText(std::string_view formula);

// Whether a formula is TRUE() or FALSE() alone, and which.
std::optional<bool> booleanConstant(std::string_view formula);

// The cell a reference names when it is one cell of the sheet `sheet` (A2, $A$2, or either
// after the sheet's own name: Sayfa1!A2, 'Sayfa 1'!A2), rows and columns from 1.
struct CellAt
{
    int row = 0, column = 0;
};
std::optional<CellAt> cellReference(std::string_view reference, std::string_view sheet = {});
// The cell a formula names when it is one such reference alone.
std::optional<CellAt> formulaReference(std::string_view formula, std::string_view sheet = {});

} // namespace zepo::workbook
