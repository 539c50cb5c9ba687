// The parts of an .xlsx package as the workbook layer keeps them (zip entry name, content), and
// what a written copy of a changed workbook needs done to them. Each change is made by a reader of
// the part that splices new markup into its bytes: the prefixes and AlternateContent are read by
// the one rule every part is read by, and nothing is kept in a tree.
#pragma once

#include "core/workbook/xlsx_xml.h"

#include <QByteArray>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zepo::xlsx {

using Parts = std::vector<std::pair<std::string, QByteArray>>;

// The relationships part of `part` ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
std::string relsOf(const std::string &part);
// A relationship's target, relative to the part that names it, as a part name.
std::string resolve(const std::string &base, const std::string &target);

// "B12" -> row 12, column 2; false past the sheet's bounds.
bool splitReference(const char *reference, int *row, int *column);

// A cell as the program writes it: emptied, a number or a text, in a cell style.
struct CellWrite
{
    enum Kind { Empty, Number, Text } kind = Empty;
    QByteArray value; // UTF-8: the number as written, or the text escaped as Excel escapes it
    int style = 0; // its s attribute; none for 0
};
// The cells written into a sheet, by row and then column.
using SheetWrites = std::map<int, std::map<int, CellWrite>>;

// The sheet part with `writes` in it: each written cell replaces the cell at its reference wherever
// it stands, and any other of that reference goes; a cell not there goes before the first of its
// row with a greater column, a row not there before the first with a greater number. An
// AlternateContent holding a written cell is left with the branch the reader took, as its Fallback,
// so that every reader reads the written cell. `dimension`, when given, is the sheet's used range.
// The part as it was when it does not read.
QByteArray withCells(const QByteArray &sheet, const SheetWrites &writes, const QByteArray &dimension);

// Whether the cells written read from the sheet part as they were written, each once, as the
// program reads a sheet; a part that does not read does not.
bool readsAsWritten(const QByteArray &sheet, const SheetWrites &writes);
// Whether a part whose root must be `root` reads.
bool partReads(const QByteArray &part, Tag root);

// After the program has written cells, results a spreadsheet program saved for formulas are
// stale: they are dropped from every sheet, the workbook asks to be calculated in full when it
// is opened, and the calculation chain (which may name cells that lost their formula) goes.
void recalculateOnOpen(Parts &parts, const std::string &workbookPart,
                       const std::vector<std::string> &sheetParts);

} // namespace zepo::xlsx
