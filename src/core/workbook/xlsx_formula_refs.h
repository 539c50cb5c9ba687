// The references of a formula as a newer workbook keeps it (A1 style, no leading "="), moved as a
// spreadsheet program moves them when it copies the formula to another cell.
#pragma once

#include <string>
#include <string_view>

namespace zepo::xlsx {

// `formula` as it reads from a cell `rows` below and `columns` right of its own: each relative
// row and column of a cell, range, whole column or whole row moved by as much, $-absolute ones
// kept; texts, sheet names, functions, names and bracketed parts as they are. A reference moved
// past the sheet's edge reads #REF!, as a spreadsheet program writes it.
std::string movedFormula(std::string_view formula, int rows, int columns);

} // namespace zepo::xlsx
