// The parts of an .xlsx package as the workbook layer keeps them (zip entry name, content), and
// what a written copy of a changed workbook needs done to them. Each change is made by a reader of
// the part that splices new markup into its bytes: the prefixes and AlternateContent are read by
// the one rule every part is read by, and nothing is kept in a tree.
#pragma once

#include "core/workbook/xlsx_xml.h"

#include <QByteArray>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zepo::xlsx {

// The parts in the package's order, each found by its name at once however many there are.
class Parts
{
public:
    using Entry = std::pair<std::string, QByteArray>;
    Parts() = default;
    Parts(std::initializer_list<Entry> entries);

    // A part named twice keeps the first for find().
    void add(std::string name, QByteArray data);
    void remove(const std::string &name);
    QByteArray *find(const std::string &name);
    const QByteArray *find(const std::string &name) const;

    size_t size() const { return list.size(); }
    bool empty() const { return list.empty(); }
    // A part's data may be changed through these, never its name.
    std::vector<Entry>::iterator begin() { return list.begin(); }
    std::vector<Entry>::iterator end() { return list.end(); }
    std::vector<Entry>::const_iterator begin() const { return list.begin(); }
    std::vector<Entry>::const_iterator end() const { return list.end(); }

private:
    std::vector<Entry> list;
    std::unordered_map<std::string, size_t> index;
};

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

// A written cell a spreadsheet program would not show, as it shows the result of the array
// formula whose range holds it; row 0 for none.
struct WrittenInArray
{
    int row = 0, column = 0;
    std::string range;
};

// The sheet part with `writes` in it: each written cell replaces the cell at its reference wherever
// it stands, and any other of that reference goes; a cell not there goes before the first of its
// row with a greater column, a row not there into the row of its number or before the first with
// a greater one. An AlternateContent holding a written cell is left with the branch the reader
// took, as its Fallback, so that every reader reads the written cell. A written cell that kept a
// shared formula leaves it, moved, to the first cell of each run of the other cells of its range,
// which keeps it for that run as a shared formula of its own.
// `dimension`, when given, is the sheet's used range. The part as it was when it does not read;
// in `inArray`, the first written cell inside an array formula's range.
QByteArray withCells(const QByteArray &sheet, const SheetWrites &writes, const QByteArray &dimension,
                     WrittenInArray *inArray = nullptr);

// Whether a part whose root must be `root` reads.
bool partReads(const QByteArray &part, Tag root);

// After the program has written cells, results a spreadsheet program saved for formulas are
// stale: they are dropped from every sheet, the workbook asks to be calculated in full when it
// is opened, and the calculation chain (which may name cells that lost their formula) goes.
void recalculateOnOpen(Parts &parts, const std::string &workbookPart,
                       const std::vector<std::string> &sheetParts);

} // namespace zepo::xlsx
