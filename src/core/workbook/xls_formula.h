// What an old workbook's formula can give, told from the parsed expression its FORMULA record keeps:
// some writers store the empty text as every formula's result, and a result that cannot be a text
// tells such a file from one where the formula really gave "".
#pragma once

#include "core/workbook/formula_value.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zepo::xls {

// Whether a formula, by its parsed expression (`biff8` telling the token layout of BIFF8 from that
// of BIFF5/7), can only give a number, a boolean or an error, never a text. False wherever that
// cannot be told, and for an expression that does not read cleanly to its end.
bool givesNoText(std::string_view tokens, bool biff8);

// The kinds of value a formula can give (workbook::ValueKinds): a text constant or one joined with
// & only a text, a comparison only a boolean, an IF or CHOOSE what its branches give. Every kind
// wherever that cannot be told.
uint8_t formulaGives(std::string_view tokens, bool biff8);
// Whether that is a text only (or an error).
bool givesOnlyText(std::string_view tokens, bool biff8);
// Whether it may give the empty text; true wherever that cannot be told.
bool givesEmptyText(std::string_view tokens, bool biff8);

// The one cell a formula names when its expression is that reference alone (=A2, =$A$2,
// =Sayfa1!A2), rows and columns from 0; `xti`, for a reference to a sheet by name, is its
// entry in the workbook's EXTERNSHEET list (BIFF8), -1 for the formula's own sheet.
struct CellReference
{
    uint32_t row = 0, column = 0;
    int32_t xti = -1;
};
std::optional<CellReference> singleReference(std::string_view tokens, bool biff8);

// The steps of a formula for the evaluator, by its parsed expression; false where it holds anything
// the evaluator does not work out: a shared or array formula's token, a volatile one, another
// sheet, a name, a text of BIFF5's code page past ASCII.
bool formulaSteps(std::string_view tokens, bool biff8, workbook::Steps *steps);

} // namespace zepo::xls
