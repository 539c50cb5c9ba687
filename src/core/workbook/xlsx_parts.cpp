#include "core/workbook/xlsx_parts.h"

#include "core/workbook/cells.h"
#include "core/workbook/xlsx_formula_refs.h"
#include "core/workbook/xlsx_reader.h"
#include "core/workbook/xlsx_strings.h"
#include "core/workbook/xlsx_xml.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <queue>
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

// The first written cell, by row and then column, inside one of the array formulas' ranges: the
// written rows taken in order, with the ranges over each counted by column.
WrittenInArray firstWrittenIn(const std::vector<std::pair<Range, std::string>> &arrays,
                              const SheetWrites &writes)
{
    if (arrays.empty() || writes.empty())
        return {};
    std::vector<size_t> byTop(arrays.size());
    std::iota(byTop.begin(), byTop.end(), size_t(0));
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&arrays](size_t a, size_t b) { return arrays[a].first.top < arrays[b].first.top; });
    // How many ranges over the row hold a column: the sum of the changes up to it, in a Fenwick tree.
    std::vector<int> tree(size_t(workbook::sheetColumns) + 2);
    const auto add = [&tree](int column, int by) {
        for (; column <= workbook::sheetColumns + 1; column += column & -column)
            tree[size_t(column)] += by;
    };
    const auto held = [&tree](int column) {
        int n = 0;
        for (; column > 0; column -= column & -column)
            n += tree[size_t(column)];
        return n > 0;
    };
    using Ending = std::pair<int, size_t>; // a range's bottom row, and the range
    std::priority_queue<Ending, std::vector<Ending>, std::greater<>> over;
    size_t next = 0;
    for (const auto &[row, cells] : writes) {
        for (; next < byTop.size() && arrays[byTop[next]].first.top <= row; ++next) {
            const Range &r = arrays[byTop[next]].first;
            if (r.bottom < row)
                continue;
            add(r.left, 1);
            add(r.right + 1, -1);
            over.push({r.bottom, byTop[next]});
        }
        for (; !over.empty() && over.top().first < row; over.pop()) {
            const Range &r = arrays[over.top().second].first;
            add(r.left, -1);
            add(r.right + 1, 1);
        }
        if (over.empty())
            continue;
        for (const auto &cell : cells)
            if (cell.first <= workbook::sheetColumns && held(cell.first))
                for (const auto &[r, ref] : arrays)
                    if (r.holds(row, cell.first))
                        return {row, cell.first, ref};
    }
    return {};
}

// A sheet's cells written into it, and formula results dropped from it, in one pass over its rows
// as the reader takes them. A written cell that kept a shared formula for others leaves it, moved
// as a spreadsheet program moves it, to the first cell of each run of them, shared with the run.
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
        for (const auto &[number, master] : known)
            moved[number] = {master, number, {}};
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
    // A cell of a moved formula's range that keeps it for the cells it leads; its <f> is written
    // once the sheet has been read, when they are known.
    struct Lead
    {
        Range box; // the lead and the cells it leads
        int followers = 0;
        bool keepsNumber = false; // the first of a formula's leads keeps its number
        int number = 0;
        Span span; // its <f>, whole
        QByteArray tag, body; // its start tag without t, si and ref; the formula and the end tag
        std::vector<std::pair<Span, QByteArray>> renumbered; // the start tags of those it leads, without si
    };
    std::vector<Lead> leads;
    // A written cell's shared formula, for the cells of its range still to come: its leads by the
    // first column each leads, up to the next one's.
    struct Moved
    {
        SharedMaster origin;
        int number = 0;
        std::map<int, size_t> leads;
    };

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
        numbersUsed.insert(si);
        if (range) {
            mastersSeen.insert(si);
            // Another formula of the number: the cells after it are its own.
            if (const auto m = moved.find(si);
                m != moved.end() && (m->second.origin.row != rowNumber || m->second.origin.column != column))
                moved.erase(m);
            if (fate != Kept) {
                masterOf = si;
                masterText.clear();
            }
        } else if (fate == Kept) {
            if (const auto m = moved.find(si); m != moved.end())
                follow(e, m->second);
            else if (!mastersSeen.count(si))
                followedEarly.insert(si);
        }
    }

    // A cell of a written cell's shared formula. Each cell left of every lead so far leads the
    // cells of its column and those right of it up to the next lead, keeping the formula moved to
    // it for them: so the cells left keep one shared formula to a run, each led by its top left
    // cell, however the written cells cut the range.
    void follow(const Element &e, Moved &m)
    {
        if (const auto next = m.leads.upper_bound(column); next != m.leads.begin()) {
            Lead &lead = leads[std::prev(next)->second];
            lead.box.top = std::min(lead.box.top, rowNumber);
            lead.box.bottom = std::max(lead.box.bottom, rowNumber);
            lead.box.right = std::max(lead.box.right, column);
            ++lead.followers;
            if (!lead.keepsNumber)
                lead.renumbered.push_back({markup(), startTag(e, {{"si", nullptr}}, closedAtOnce())});
            return;
        }
        following = true;
        followerStart = markup();
        followerTag = startTag(e, {{"t", nullptr}, {"si", nullptr}, {"ref", nullptr}}, false);
        // Past the sheet's size every relative reference falls off alike, and the sum cannot overflow.
        const auto by = [](qint64 d, int size) { return int(std::clamp<qint64>(d, -size, size)); };
        followerFormula
            = movedFormula(m.origin.formula, by(qint64(rowNumber) - m.origin.row, workbook::sheetRows),
                           by(qint64(column) - m.origin.column, workbook::sheetColumns));
        followerOf = -1;
        // One moved past the sheet's edge on the way reads #REF! where the cells after it would
        // not: it keeps a formula of its own.
        if (refErrors(followerFormula) > refErrors(m.origin.formula))
            return;
        followerOf = int(leads.size());
        Lead lead;
        lead.box = {rowNumber, column, rowNumber, column};
        lead.keepsNumber = m.leads.empty();
        lead.number = m.number;
        m.leads.emplace(column, leads.size());
        leads.push_back(std::move(lead));
    }

    static size_t refErrors(const std::string &formula)
    {
        size_t n = 0;
        for (size_t at = formula.find("#REF!"); at != std::string::npos; at = formula.find("#REF!", at + 1))
            ++n;
        return n;
    }

    // <f t="array" ref="A1:B2">: a cell written in its range would show the array's result.
    void arrayFormula(const Element &e)
    {
        const char *type = e.attribute(std::string_view("t")), *ref = e.attribute(std::string_view("ref"));
        Range r;
        if (!type || std::string_view(type) != "array" || !ref || !rangeOf(ref, &r)
            || (r.top == r.bottom && r.left == r.right)) // a single cell shows what is written into it
            return;
        arrays.push_back({r, ref});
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
            const SharedMaster master {std::move(masterText), rowNumber, column};
            masters[masterOf] = master;
            // Known from a pass before, its cells before it already follow it.
            if (!moved.count(masterOf))
                moved[masterOf] = {master, masterOf, {}};
            masterOf = -1;
        } else if (depth == 5 && inCell && e.is(tag::f) && following) {
            const QByteArray body = markupText(followerFormula) + "</" + bytes(e.name) + '>';
            const Span whole {followerStart.from, markup().to};
            if (followerOf >= 0) {
                Lead &lead = leads[size_t(followerOf)];
                lead.span = whole;
                lead.tag = followerTag;
                lead.body = body;
            } else {
                edits.replace(whole, followerTag + body);
            }
            following = false;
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
        writeLeads();
        inArray = firstWrittenIn(arrays, writes);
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

    // Each lead's <f>: a shared formula over the cells it leads, the first of a formula's under its
    // number and the others under numbers no formula of the sheet has; one that leads none, a
    // formula of its own.
    void writeLeads()
    {
        int candidate = 0;
        auto used = numbersUsed.lower_bound(0);
        const auto freeNumber = [&] {
            for (; used != numbersUsed.end() && *used <= candidate; ++used)
                if (*used == candidate)
                    ++candidate;
            return candidate++;
        };
        for (const Lead &lead : leads) {
            if (lead.followers == 0) {
                edits.replace(lead.span, lead.tag + lead.body);
                continue;
            }
            const QByteArray number = QByteArray::number(lead.keepsNumber ? lead.number : freeNumber());
            const Range &b = lead.box;
            edits.replace(lead.span,
                          lead.tag.chopped(1) + " t=\"shared\" ref=\"" + referenceText(b.top, b.left) + ':'
                              + referenceText(b.bottom, b.right) + "\" si=\"" + number + "\">" + lead.body);
            for (const auto &[span, tag] : lead.renumbered) {
                const bool empty = tag.endsWith("/>");
                edits.replace(span,
                              tag.chopped(empty ? 2 : 1) + " si=\"" + number + (empty ? "\"/>" : "\">"));
            }
        }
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
    std::set<int> mastersSeen, followedEarly;
    std::set<int> numbersUsed; // by any shared formula of the sheet
    std::map<int, Moved> moved; // by number
    int masterOf = -1; // within the <f> of a written cell's shared formula
    std::string masterText;
    // Within the <f> of a cell of a moved range that leads others (followerOf, a lead) or keeps a
    // formula of its own (-1).
    bool following = false;
    int followerOf = -1;
    Span followerStart;
    QByteArray followerTag;
    std::string followerFormula;
    // The array formulas' ranges, with their ref.
    std::vector<std::pair<Range, std::string>> arrays;
};

QByteArray edited(const QByteArray &sheet, const SheetWrites &writes, const QByteArray &dimension,
                  bool dropResults, WrittenInArray *inArray = nullptr)
{
    std::optional<SheetWriter> writer;
    writer.emplace(writes, dimension, dropResults);
    if (writer->read(sheet, tag::worksheet) != XmlRead::Read)
        return sheet;
    // Rows out of order take each row written into the row of its number; a written cell's shared
    // formula whose other cells came before it is known to them from the start.
    const std::set<int> there = std::move(writer->writtenRowsThere);
    const SharedMasters early = writer->mastersAfterTheirCells();
    if (const bool outOfOrder = writer->rowMetAfterItsPlace; outOfOrder || !early.empty()) {
        writer.emplace(writes, dimension, dropResults, early, outOfOrder ? &there : nullptr);
        if (writer->read(sheet, tag::worksheet) != XmlRead::Read)
            return sheet;
    }
    if (inArray)
        *inArray = writer->inArray;
    if (writer->edits.isEmpty())
        return sheet;
    return writer->edits.applied(sheet, writer->encoding());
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
