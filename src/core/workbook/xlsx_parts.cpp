#include "core/workbook/xlsx_parts.h"

#include "core/workbook/cells.h"
#include "core/workbook/xlsx_formula_refs.h"
#include "core/workbook/xlsx_reader.h"
#include "core/workbook/xlsx_strings.h"
#include "core/workbook/xlsx_xml.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace zepo::xlsx {

namespace {

QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The formula a written cell kept for the cells of its shared formula's range, and where it stood.
struct SharedMaster
{
    std::string formula;
    int row = 0, column = 0;
};
using SharedMasters = std::map<int, SharedMaster>; // by the shared formula's index

// A range of cells, as a ref attribute names it ("B2:B50001", "C3").
struct Range
{
    int top = 0, left = 0, bottom = 0, right = 0;
    bool holds(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
};
bool rangeOf(const char *ref, Range *range)
{
    const std::string_view text(ref);
    const size_t colon = text.find(':');
    const std::string first(text.substr(0, colon)),
        last(colon == std::string_view::npos ? first : std::string(text.substr(colon + 1)));
    return splitReference(first.c_str(), &range->top, &range->left)
        && splitReference(last.c_str(), &range->bottom, &range->right) && range->top <= range->bottom
        && range->left <= range->right;
}
QByteArray referenceText(int row, int column)
{
    return workbook::columnLetters(column).toLatin1() + QByteArray::number(row);
}

// A sheet's cells written into it, and formula results dropped from it, in one pass over its rows
// as the reader takes them. A written cell that kept a shared formula for others leaves each of
// them a formula of its own, moved from the written cell's as a spreadsheet program moves it.
class SheetWriter : public PartReader
{
public:
    SheetWriter(const SheetWrites &writes, const QByteArray &dimension, bool dropResults,
                const SharedMasters &known = {}, const std::set<int> *rowsThere = nullptr)
        : writes(writes)
        , dimension(dimension)
        , dropResults(dropResults)
        , rowsThere(rowsThere)
        , nextRow(writes.begin())
        , masters(known)
    {
    }
    PartEdits edits;
    // A row written that was put before a row of a greater number and then met later in the part
    // (its rows out of order): the rows written that the part holds, for a pass that merges them.
    bool rowMetAfterItsPlace = false;
    std::set<int> writtenRowsThere;
    // The first written cell inside an array formula's range, and that range.
    WrittenInArray inArray;

    // The shared formulas of written cells whose other cells came before them, for another pass.
    SharedMasters mastersAfterTheirCells() const
    {
        SharedMasters out;
        for (const auto &[index, master] : masters)
            if (followedEarly.count(index))
                out.emplace(index, master);
        return out;
    }

private:
    void start(const Element &e, int depth) override
    {
        if (depth == 2 && e.is(tag::dimension) && !dimensionSeen) {
            dimensionSeen = true;
            if (!dimension.isEmpty() && e.attribute(std::string_view("ref")))
                edits.replace(markup(), startTag(e, {{"ref", dimension.constData()}}, closedAtOnce()));
        } else if (depth == 2 && e.is(tag::sheetData) && within == Before) {
            within = Data;
            data = parentOf(e);
            dataStart = markup();
            dataEmpty = closedAtOnce();
            dataTag = startTag(e, {}, false);
        } else if (within != Data) {
            return;
        } else if (depth == 3 && e.is(tag::row)) {
            startRow(e);
        } else if (depth == 4 && inRow && e.is(tag::c)) {
            startCell(e);
        } else if (depth == 5 && inCell) {
            if (e.is(tag::f)) {
                sharedFormula(e);
                arrayFormula(e);
            }
            if (fate == Kept && dropResults) {
                hasFormula = hasFormula || e.is(tag::f);
                if (e.is(tag::v))
                    valueFrom = markup().from;
            }
        }
    }

    // <f t="shared" ref=".." si="n">: the cell keeps the formula of its range; si="n" alone, a
    // cell of the range, whose formula is the first's moved.
    void sharedFormula(const Element &e)
    {
        const char *type = e.attribute(std::string_view("t")), *index = e.attribute(std::string_view("si")),
                   *range = e.attribute(std::string_view("ref"));
        if (!type || std::string_view(type) != "shared" || !index)
            return;
        const int si = asInt(index);
        if (range) {
            mastersSeen.insert(si);
            if (fate != Kept) {
                masterOf = si;
                masterText.clear();
                Range r;
                if (rangeOf(range, &r))
                    moving[si] = {r, false};
            }
        } else if (fate == Kept) {
            if (masters.count(si)) {
                followerOf = si;
                followerStart = markup();
                const auto m = moving.find(si);
                if (m != moving.end() && m->second.placed && m->second.range.holds(rowNumber, column)) {
                    followerOf = -1; // the moved master's formula stands for it
                } else if (m != moving.end() && !m->second.placed && mayLead(m->second.range)) {
                    // The next cell of the range keeps the formula for the rest.
                    m->second.placed = true;
                    Range &r = m->second.range;
                    r.top = rowNumber;
                    r.left = column;
                    const QByteArray ref
                        = referenceText(r.top, r.left) + ':' + referenceText(r.bottom, r.right);
                    followerTag = startTag(e, {{"ref", ref.constData()}}, false);
                } else {
                    followerTag = startTag(e, {{"t", nullptr}, {"si", nullptr}, {"ref", nullptr}}, false);
                }
            } else if (!mastersSeen.count(si)) {
                followedEarly.insert(si);
            }
        }
    }

    // Whether the cell being read may keep the formula of the range `r` for the cells of it still
    // to come: it is in the range, and every cell of the rows below left of it is written.
    bool mayLead(const Range &r) const
    {
        if (!r.holds(rowNumber, column))
            return false;
        if (column == r.left || rowNumber == r.bottom)
            return true;
        int below = rowNumber + 1;
        for (auto w = writes.find(below); w != writes.end() && w->first == below && below <= r.bottom;
             ++w, ++below)
            for (int c = r.left; c < column; ++c)
                if (!w->second.count(c))
                    return false;
        return below > r.bottom;
    }

    // <f t="array" ref="A1:B2">: a cell written in its range would show the array's result.
    void arrayFormula(const Element &e)
    {
        const char *type = e.attribute(std::string_view("t")), *ref = e.attribute(std::string_view("ref"));
        Range r;
        if (!type || std::string_view(type) != "array" || !ref || !rangeOf(ref, &r)
            || (r.top == r.bottom && r.left == r.right)) // a single cell shows what is written into it
            return;
        for (auto w = writes.lower_bound(r.top); w != writes.end() && w->first <= r.bottom; ++w) {
            const auto c = w->second.lower_bound(r.left);
            if (c == w->second.end() || c->first > r.right)
                continue;
            if (inArray.row == 0 || std::pair(w->first, c->first) < std::pair(inArray.row, inArray.column))
                inArray = {w->first, c->first, ref};
            break;
        }
    }

    void text(std::string_view s) override
    {
        if (masterOf >= 0)
            masterText.append(s);
    }

    void end(const Element &e, int depth) override
    {
        if (within != Data)
            return;
        if (depth == 2) {
            endData(e);
        } else if (depth == 3 && inRow) {
            endRow(e);
        } else if (depth == 4 && inCell) {
            endCell();
        } else if (depth == 5 && inCell && e.is(tag::f) && masterOf >= 0) {
            masters[masterOf] = {std::move(masterText), rowNumber, column};
            masterOf = -1;
        } else if (depth == 5 && inCell && e.is(tag::f) && followerOf >= 0) {
            const SharedMaster &m = masters.at(followerOf);
            const std::string moved = movedFormula(m.formula, rowNumber - m.row, column - m.column);
            edits.replace({followerStart.from, markup().to},
                          followerTag + markupText(moved) + "</" + bytes(e.name) + '>');
            followerOf = -1;
        } else if (depth == 5 && inCell && fate == Kept && dropResults && e.is(tag::v)) {
            values.push_back({valueFrom, markup().to});
        }
    }

    void startRow(const Element &e)
    {
        const char *r = e.attribute(std::string_view("r"));
        // Past the last row any number is as good: none is written there.
        rowNumber = r ? asInt(r) : std::min(rowNumber, workbook::sheetRows) + 1;
        column = 0;
        inRow = true;
        if (writes.count(rowNumber)) {
            writtenRowsThere.insert(rowNumber);
            rowMetAfterItsPlace = rowMetAfterItsPlace || rowsAdded.count(rowNumber);
        }
        // Rows written that are not there go before the first with a greater number.
        QByteArray rows;
        for (; nextRow != writes.end() && nextRow->first < rowNumber; ++nextRow)
            rows += newRow(*nextRow, boundHere(data.prefix, false));
        if (!rows.isEmpty())
            change(markup().from, markup().from, rows);
        const auto it = writes.find(rowNumber);
        rowWrites = it != writes.end() ? &it->second : nullptr;
        home = rowWrites && placedRows.insert(rowNumber).second;
        if (!home)
            return;
        row = parentOf(e);
        rowStart = markup();
        rowEmpty = closedAtOnce();
        // The row's spans are a hint a new cell may fall outside of.
        rowTag = startTag(e, {{"spans", nullptr}}, false);
        nextCell = rowWrites->begin();
        placedCells.clear();
        cellsAdded = false;
    }

    void endRow(const Element &e)
    {
        if (home) {
            QByteArray cells;
            for (; nextCell != rowWrites->end(); ++nextCell)
                if (placedCells.insert(nextCell->first).second)
                    cells += newCell(row, boundHere(row.prefix, true), rowNumber, *nextCell);
            cellsAdded = cellsAdded || !cells.isEmpty();
            if (rowEmpty && cellsAdded)
                change(rowStart.from, rowStart.to, rowTag + cells + "</" + bytes(e.name) + '>');
            else if (cellsAdded)
                change(rowStart.from, rowStart.to, rowTag);
            if (!rowEmpty && !cells.isEmpty())
                change(markup().from, markup().from, cells);
        }
        inRow = home = false;
        rowWrites = nullptr;
    }

    void startCell(const Element &e)
    {
        int r = rowNumber, col = column + 1;
        if (const char *reference = e.attribute(std::string_view("r")))
            splitReference(reference, &r, &col);
        column = col;
        inCell = true;
        cellStart = markup();
        fate = Kept;
        hasFormula = false;
        values.clear();
        if (r != rowNumber) {
            // A cell whose reference names another row is that row's, as readers take it: a cell
            // written there goes into that row, and this one goes.
            rowOfCell = std::exchange(rowNumber, r);
            const auto there = writes.find(r);
            if (there != writes.end() && there->second.count(col))
                fate = Removed;
        } else if (home) {
            // Cells written that are not there go before the first with a greater column.
            QByteArray cells;
            for (; nextCell != rowWrites->end() && nextCell->first < col; ++nextCell)
                if (placedCells.insert(nextCell->first).second)
                    cells += newCell(row, boundHere(row.prefix, false), rowNumber, *nextCell);
            if (!cells.isEmpty()) {
                cellsAdded = true;
                change(cellStart.from, cellStart.from, cells);
            }
            if (const auto w = rowWrites->find(col); w != rowWrites->end()) {
                fate = placedCells.insert(col).second ? Replaced : Removed;
                if (fate == Replaced)
                    replacement = writtenCell(e, w->second);
            }
        } else if (rowWrites && rowWrites->count(col)) {
            fate = Removed; // written in the first row of its number
        }
        if (fate == Kept && dropResults)
            untyped = e.attribute(std::string_view("t")) ? startTag(e, {{"t", nullptr}}, closedAtOnce())
                                                         : QByteArray();
    }

    void endCell()
    {
        inCell = false;
        if (rowOfCell)
            rowNumber = std::exchange(rowOfCell, 0);
        const Span whole {cellStart.from, markup().to};
        if (fate != Kept) {
            change(whole.from, whole.to, fate == Replaced ? replacement : QByteArray());
        } else if (hasFormula) {
            // The formula stays, the result it was saved with goes.
            for (const Span &v : values)
                edits.replace(v, {});
            if (!untyped.isEmpty())
                edits.replace(cellStart, untyped);
        }
    }

    void endData(const Element &e)
    {
        within = After;
        QByteArray rows;
        for (; nextRow != writes.end(); ++nextRow)
            rows += newRow(*nextRow, boundHere(data.prefix, true));
        if (rows.isEmpty())
            return;
        if (dataEmpty)
            change(dataStart.from, dataStart.to, dataTag + rows + "</" + bytes(e.name) + '>');
        else
            change(markup().from, markup().from, rows);
    }

    // A row written that is not there; empty when it is.
    QByteArray newRow(const std::pair<const int, std::map<int, CellWrite>> &written,
                      const KnownNamespace *boundThere)
    {
        if ((rowsThere && rowsThere->count(written.first)) || !placedRows.insert(written.first).second)
            return {};
        rowsAdded.insert(written.first);
        QByteArray declaration;
        const QByteArray name = nameBeside(data, "row", boundThere, &declaration);
        QByteArray out = '<' + name + declaration + " r=\"" + QByteArray::number(written.first) + "\">";
        for (const auto &cell : written.second)
            out += newCell(data, data.known, written.first, cell);
        return out + "</" + name + '>';
    }

    QByteArray newCell(const Parent &parent, const KnownNamespace *boundThere, int rowNumber,
                       const std::pair<const int, CellWrite> &written) const
    {
        QByteArray declaration;
        const QByteArray name = nameBeside(parent, "c", boundThere, &declaration);
        const CellWrite &w = written.second;
        QByteArray out = '<' + name + declaration + " r=\""
            + workbook::columnLetters(written.first).toLatin1() + QByteArray::number(rowNumber) + '"';
        if (w.style > 0)
            out += " s=\"" + QByteArray::number(w.style) + '"';
        if (w.kind == CellWrite::Text)
            out += " t=\"inlineStr\"";
        return out + content(parent.prefix, name, w);
    }

    // The cell `e` as written: its attributes kept but for its style and type, its content new.
    QByteArray writtenCell(const Element &e, const CellWrite &w) const
    {
        const QByteArray style = QByteArray::number(w.style);
        const QByteArray tag = startTag(e,
                                        {{"s", w.style > 0 ? style.constData() : nullptr},
                                         {"t", w.kind == CellWrite::Text ? "inlineStr" : nullptr}},
                                        w.kind == CellWrite::Empty);
        return tag.chopped(w.kind == CellWrite::Empty ? 2 : 1)
            + content(parentOf(e).prefix, bytes(e.name), w);
    }

    // What follows a cell's attributes: its value in elements of the cell's own prefix, and its end.
    static QByteArray content(const QByteArray &prefix, const QByteArray &cellName, const CellWrite &w)
    {
        const QByteArray p = prefix.isEmpty() ? QByteArray() : prefix + ':';
        switch (w.kind) {
        case CellWrite::Empty:
            return "/>";
        case CellWrite::Number:
            return "><" + p + "v>" + w.value + "</" + p + "v></" + cellName + '>';
        case CellWrite::Text:
            break;
        }
        return "><" + p + "is><" + p + "t xml:space=\"preserve\">" + markupText(w.value.toStdString()) + "</"
            + p + "t></" + p + "is></" + cellName + '>';
    }

    // A change for a written cell: the AlternateContent it stands in is no longer any reader's choice.
    void change(qint64 from, qint64 to, const QByteArray &markup)
    {
        edits.replace({from, to}, markup);
        if (!alternates.empty())
            alternates.back().touched = true;
    }

    // An AlternateContent that holds a written cell, in any of its branches, keeps only the
    // branch the reader took, as its Fallback: every reader then reads what was written.
    struct Alternate
    {
        std::vector<Span> others; // the branches not taken
        qint64 otherFrom = 0;
        Span taken, takenEnd;
        QByteArray fallback, fallbackEnd; // for a Choice taken
        bool touched = false;
    };
    void wrapper(const Element &e, Wrapper kind, bool taken) override
    {
        if (kind == Wrapper::AlternateStart) {
            alternates.emplace_back();
            return;
        }
        Alternate &a = alternates.back();
        if (kind == Wrapper::BranchStart && taken) {
            a.taken = markup();
            if (e.is(tag::choice)) {
                const QByteArray p = parentOf(e).prefix, name = (p.isEmpty() ? p : p + ':') + "Fallback";
                a.fallback = startTag(e, {{"Requires", nullptr}}, closedAtOnce(), name.toStdString());
                a.fallbackEnd = "</" + name + '>';
            }
        } else if (kind == Wrapper::BranchStart) {
            a.otherFrom = markup().from;
        } else if (kind == Wrapper::BranchEnd && taken) {
            a.takenEnd = markup();
        } else if (kind == Wrapper::BranchEnd) {
            a.others.push_back({a.otherFrom, markup().to});
        } else {
            const Alternate done = std::move(a);
            alternates.pop_back();
            if (!done.touched)
                return;
            for (const Span &other : done.others)
                change(other.from, other.to, {});
            if (!done.fallback.isEmpty()) {
                change(done.taken.from, done.taken.to, done.fallback);
                if (done.takenEnd.to > done.takenEnd.from)
                    change(done.takenEnd.from, done.takenEnd.to, done.fallbackEnd);
            }
        }
    }
    // A row or cell written that stands in a branch not taken would be read by another reader.
    void passedOver(const Element &e) override
    {
        if (alternates.empty() || within != Data)
            return;
        int r = 0, col = 0;
        const char *reference = e.attribute(std::string_view("r"));
        if (e.is(tag::row) && reference && writes.count(asInt(reference)))
            alternates.back().touched = true;
        if (e.is(tag::c) && reference && splitReference(reference, &r, &col) && writes.count(r)
            && writes.at(r).count(col))
            alternates.back().touched = true;
    }

    const SheetWrites &writes;
    const QByteArray dimension;
    const bool dropResults;
    const std::set<int> *rowsThere; // the rows written the part holds, where known before
    std::set<int> rowsAdded; // rows written put in before a greater one, or at the end
    bool dimensionSeen = false;
    enum { Before, Data, After } within = Before; // the first sheetData, the one the reader reads
    Parent data;
    Span dataStart;
    bool dataEmpty = false;
    QByteArray dataTag;
    SheetWrites::const_iterator nextRow; // the first written row not passed yet
    std::set<int> placedRows;
    // The row being read, and where it is the first of a written row's number, its cells.
    int rowNumber = 0, column = 0;
    int rowOfCell = 0; // within a cell of another row: the number of the row it stands in
    bool inRow = false, home = false, rowEmpty = false, cellsAdded = false;
    const std::map<int, CellWrite> *rowWrites = nullptr;
    Parent row;
    Span rowStart;
    QByteArray rowTag;
    std::map<int, CellWrite>::const_iterator nextCell;
    std::set<int> placedCells;
    // The cell being read.
    bool inCell = false, hasFormula = false;
    enum { Kept, Replaced, Removed } fate = Kept;
    Span cellStart;
    QByteArray replacement, untyped;
    qint64 valueFrom = 0;
    std::vector<Span> values;
    std::vector<Alternate> alternates;
    // Shared formulas: those of written cells, the ones met, and those whose cells came first.
    SharedMasters masters;
    // Of a written cell that kept a shared formula: the cells of its range still to come, from the
    // one that keeps the formula for them once it is placed.
    struct Moving
    {
        Range range;
        bool placed = false;
    };
    std::map<int, Moving> moving;
    std::set<int> mastersSeen, followedEarly;
    int masterOf = -1, followerOf = -1; // within the <f> of a written cell's, or of one of its range
    std::string masterText;
    Span followerStart;
    QByteArray followerTag;
};

QByteArray edited(const QByteArray &sheet, const SheetWrites &writes, const QByteArray &dimension,
                  bool dropResults, WrittenInArray *inArray = nullptr)
{
    std::optional<SheetWriter> writer;
    writer.emplace(writes, dimension, dropResults);
    if (writer->read(sheet, tag::worksheet) != XmlRead::Read)
        return sheet;
    if (writer->rowMetAfterItsPlace) {
        // Rows out of order: each row written goes into the row of its number.
        const std::set<int> there = std::move(writer->writtenRowsThere);
        writer.emplace(writes, dimension, dropResults, SharedMasters {}, &there);
        if (writer->read(sheet, tag::worksheet) != XmlRead::Read)
            return sheet;
    }
    if (inArray)
        *inArray = writer->inArray;
    if (writer->edits.isEmpty())
        return sheet;
    QByteArray out = writer->edits.applied(sheet, writer->encoding());
    // Cells of a shared formula that stood before the written cell keeping it.
    if (const SharedMasters early = writer->mastersAfterTheirCells(); !early.empty()) {
        const SheetWrites none;
        SheetWriter followers(none, {}, false, early);
        if (followers.read(out, tag::worksheet) == XmlRead::Read && !followers.edits.isEmpty())
            out = followers.edits.applied(out, followers.encoding());
    }
    return out;
}

// A part that reads: no handler has anything to do.
class AnyPart : public PartReader
{
    void start(const Element &, int) override { }
    void end(const Element &, int) override { }
};

// <calcPr fullCalcOnLoad="1"/>, in its place among the workbook's elements.
class CalculationInFull : public PartReader
{
public:
    PartEdits edits;

private:
    void start(const Element &e, int depth) override
    {
        static const std::array<std::string_view, 9> before {
            "fileVersion", "fileSharing",    "workbookPr",         "workbookProtection", "bookViews",
            "sheets",      "functionGroups", "externalReferences", "definedNames"};
        if (depth == 1) {
            book = parentOf(e);
            after = markup().to;
            boundAfter = boundHere(book.prefix, true);
        } else if (depth == 2 && !found && e.is(tag::calcPr)) {
            found = true;
            edits.replace(markup(), startTag(e, {{"fullCalcOnLoad", "1"}}, closedAtOnce()));
        } else if (depth == 2 && e.ns == Ns::Main) {
            preceding = std::find(before.begin(), before.end(), e.local) != before.end();
        }
    }
    void end(const Element &, int depth) override
    {
        if (depth == 2 && preceding) {
            preceding = false;
            if (alternates == 0)
                follow(false);
            else
                afterAlternate = true;
        } else if (depth == 1 && !found) {
            QByteArray declaration;
            const QByteArray name = nameBeside(book, "calcPr", boundAfter, &declaration);
            edits.insert(after, '<' + name + declaration + " fullCalcOnLoad=\"1\"/>");
        }
    }
    // One that stands in an AlternateContent: the new element goes after it.
    void wrapper(const Element &, Wrapper kind, bool) override
    {
        if (kind == Wrapper::AlternateStart)
            ++alternates;
        else if (kind == Wrapper::AlternateEnd && --alternates == 0 && afterAlternate) {
            afterAlternate = false;
            follow(false);
        }
    }
    void follow(bool inside)
    {
        after = markup().to;
        boundAfter = boundHere(book.prefix, inside);
    }

    Parent book;
    qint64 after = 0; // where the new element goes
    const KnownNamespace *boundAfter = nullptr;
    bool found = false, preceding = false, afterAlternate = false;
    int alternates = 0;
};

void calculateInFull(QByteArray &workbook)
{
    CalculationInFull writer;
    if (writer.read(workbook, tag::workbook) == XmlRead::Read)
        workbook = writer.edits.applied(workbook, writer.encoding());
}

// The entries of a relationships or content types part that name a part which goes.
class EntriesNaming : public PartReader
{
public:
    explicit EntriesNaming(Tag entry, const std::vector<std::string> *gone = nullptr)
        : entry(entry)
        , gone(gone)
    {
    }
    PartEdits edits;
    std::vector<std::string> targets; // of the calculation chain's relationships
    const std::string *base = nullptr;

private:
    void start(const Element &e, int depth) override
    {
        if (depth != 2)
            return;
        dropping = false;
        if (!e.is(entry))
            return;
        if (!gone) {
            const char *type = e.attribute(std::string_view("Type")),
                       *target = e.attribute(std::string_view("Target"));
            dropping = type && relationshipIs(type, "calcChain");
            if (dropping)
                targets.push_back(resolve(*base, target ? target : ""));
        } else if (const char *name = e.attribute(std::string_view("PartName"))) {
            // The first entry of each part.
            for (const std::string &target : *gone)
                if (name == '/' + target && removed.insert(target).second) {
                    dropping = true;
                    break;
                }
        }
        from = markup().from;
    }
    void end(const Element &, int depth) override
    {
        if (depth == 2 && dropping)
            edits.replace({from, markup().to}, {});
        dropping = false;
    }

    Tag entry;
    const std::vector<std::string> *gone;
    std::set<std::string> removed;
    bool dropping = false;
    qint64 from = 0;
};

void dropCalculationChain(Parts &parts, const std::string &workbookPart)
{
    QByteArray *rels = parts.find(relsOf(workbookPart));
    EntriesNaming relationships(tag::relationship);
    relationships.base = &workbookPart;
    if (!rels || relationships.read(*rels, tag::relationships) != XmlRead::Read
        || relationships.targets.empty())
        return;
    *rels = relationships.edits.applied(*rels, relationships.encoding());
    const std::vector<std::string> &gone = relationships.targets;
    for (const std::string &target : gone)
        parts.remove(target);
    QByteArray *types = parts.find("[Content_Types].xml");
    EntriesNaming overrides(tag::override_, &gone);
    if (types && overrides.read(*types, tag::types) == XmlRead::Read)
        *types = overrides.edits.applied(*types, overrides.encoding());
}

// Whether a sheet may hold a formula, prefixed or not, one byte a character or two: one that
// cannot is left as it is without a reading.
bool mayHoldFormulas(const QByteArray &sheet)
{
    for (const QByteArray &opening :
         {QByteArray("<f"), QByteArray(":f"), QByteArray("<\0f", 3), QByteArray(":\0f", 3)})
        if (sheet.contains(opening))
            return true;
    return false;
}

} // namespace

Parts::Parts(std::initializer_list<Entry> entries)
{
    for (const Entry &e : entries)
        add(e.first, e.second);
}

void Parts::add(std::string name, QByteArray data)
{
    index.emplace(name, list.size());
    list.emplace_back(std::move(name), std::move(data));
}

void Parts::remove(const std::string &name)
{
    if (std::erase_if(list, [&name](const Entry &e) { return e.first == name; }) == 0)
        return;
    index.clear();
    for (size_t i = 0; i < list.size(); ++i)
        index.emplace(list[i].first, i);
}

QByteArray *Parts::find(const std::string &name)
{
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &list[it->second].second;
}

const QByteArray *Parts::find(const std::string &name) const
{
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &list[it->second].second;
}

std::string relsOf(const std::string &part)
{
    const size_t slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

std::string resolve(const std::string &base, const std::string &target)
{
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    const size_t slash = base.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    std::string t = target;
    while (t.rfind("../", 0) == 0) {
        t = t.substr(3);
        if (!dir.empty()) {
            dir.pop_back();
            const size_t up = dir.rfind('/');
            dir = up == std::string::npos ? std::string() : dir.substr(0, up + 1);
        }
    }
    return dir + t;
}

bool splitReference(const char *reference, int *row, int *column)
{
    int c = 0, r = 0;
    const char *p = reference;
    while (*p >= 'A' && *p <= 'Z' && c <= workbook::sheetColumns)
        c = c * 26 + (*p++ - 'A' + 1);
    while (*p >= '0' && *p <= '9' && r <= workbook::sheetRows)
        r = r * 10 + (*p++ - '0');
    if (*p || !workbook::inSheet(r, c))
        return false;
    *row = r;
    *column = c;
    return true;
}

QByteArray withCells(const QByteArray &sheet, const SheetWrites &writes, const QByteArray &dimension,
                     WrittenInArray *inArray)
{
    return edited(sheet, writes, dimension, false, inArray);
}

bool partReads(const QByteArray &part, Tag root)
{
    AnyPart reader;
    return reader.read(part, root) == XmlRead::Read;
}

void recalculateOnOpen(Parts &parts, const std::string &workbookPart,
                       const std::vector<std::string> &sheetParts)
{
    for (const std::string &sheet : sheetParts)
        if (QByteArray *data = parts.find(sheet); data && mayHoldFormulas(*data))
            *data = edited(*data, {}, {}, true);
    if (QByteArray *workbook = parts.find(workbookPart))
        calculateInFull(*workbook);
    dropCalculationChain(parts, workbookPart);
}

} // namespace zepo::xlsx
