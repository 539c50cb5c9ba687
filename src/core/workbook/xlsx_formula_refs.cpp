#include "core/workbook/xlsx_formula_refs.h"

#include "core/workbook/cells.h"

namespace zepo::xlsx {

namespace {

bool letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool digit(char c)
{
    return c >= '0' && c <= '9';
}
// A character a reference, a name, a number or a function's name may hold.
bool nameChar(char c)
{
    return letter(c) || digit(c) || c == '_' || c == '.' || c == '$' || c == '\\' || c == '?'
        || static_cast<unsigned char>(c) >= 0x80;
}

// One end of a reference: a column, a row or both (0 for none), each fixed by its $ or not.
struct End
{
    int column = 0, row = 0;
    bool columnFixed = false, rowFixed = false;
};

// `token` as an end of a reference; false for anything else (a name, a number).
bool endOf(std::string_view t, End *e)
{
    *e = End();
    size_t i = 0;
    const bool firstFixed = i < t.size() && t[i] == '$';
    if (firstFixed)
        ++i;
    int letters = 0, column = 0;
    for (; i < t.size() && letter(t[i]) && letters <= 3; ++i, ++letters)
        column = column * 26 + ((t[i] & ~0x20) - 'A' + 1);
    if (letters > 3 || column > workbook::sheetColumns)
        return false;
    bool rowFixed = letters == 0 && firstFixed;
    if (letters > 0 && i < t.size() && t[i] == '$') {
        rowFixed = true;
        ++i;
    }
    int digits = 0;
    long long row = 0;
    for (; i < t.size() && digit(t[i]) && digits <= 7; ++i, ++digits)
        row = row * 10 + (t[i] - '0');
    if (i != t.size() || digits > 7 || (letters == 0 && digits == 0) || (digits == 0 && rowFixed))
        return false;
    if (digits > 0 && (row < 1 || row > workbook::sheetRows))
        return false;
    e->column = column;
    e->columnFixed = letters > 0 && firstFixed;
    e->row = int(row);
    e->rowFixed = rowFixed;
    return true;
}

bool sameKind(const End &a, const End &b)
{
    return (a.column > 0) == (b.column > 0) && (a.row > 0) == (b.row > 0);
}

// The end moved; false when it falls off the sheet, at its first row or column too.
bool moved(End *e, int rows, int columns)
{
    const bool column = e->column != 0, row = e->row != 0;
    if (column && !e->columnFixed)
        e->column += columns;
    if (row && !e->rowFixed)
        e->row += rows;
    return (!column || (e->column >= 1 && e->column <= workbook::sheetColumns))
        && (!row || (e->row >= 1 && e->row <= workbook::sheetRows));
}

std::string text(const End &e)
{
    std::string out;
    if (e.column) {
        if (e.columnFixed)
            out += '$';
        out += workbook::columnLetters(e.column).toStdString();
    }
    if (e.row) {
        if (e.rowFixed)
            out += '$';
        out += std::to_string(e.row);
    }
    return out;
}

// From `at`, past a part quoted by `quote`, a doubled quote standing for itself.
size_t pastQuoted(std::string_view f, size_t at, char quote)
{
    for (++at; at < f.size(); ++at)
        if (f[at] == quote) {
            if (at + 1 < f.size() && f[at + 1] == quote)
                ++at;
            else
                return at + 1;
        }
    return f.size();
}

} // namespace

std::string movedFormula(std::string_view f, int rows, int columns)
{
    std::string out;
    out.reserve(f.size() + 8);
    size_t i = 0;
    const size_t n = f.size();
    while (i < n) {
        const char c = f[i];
        size_t j = i + 1;
        if (c == '"' || c == '\'') {
            // A text, or a sheet's name in quotes.
            j = pastQuoted(f, i, c);
        } else if (c == '[') {
            // A table's columns, or another workbook: nothing in brackets is moved.
            for (int depth = 1; j < n && depth > 0; ++j)
                depth += f[j] == '[' ? 1 : f[j] == ']' ? -1 : 0;
        } else if (c == '#') {
            // An error, as #REF! or #N/A.
            while (j < n && (letter(f[j]) || digit(f[j]) || f[j] == '/' || f[j] == '_'))
                ++j;
            if (j < n && (f[j] == '!' || f[j] == '?'))
                ++j;
        } else if (nameChar(c)) {
            while (j < n && nameChar(f[j]))
                ++j;
            // Before "!", "(" or "[" it is a sheet, a function or a table.
            const auto named
                = [&](size_t at) { return at < n && (f[at] == '!' || f[at] == '(' || f[at] == '['); };
            End a, b;
            if (!named(j) && endOf(f.substr(i, j - i), &a)) {
                size_t k = j + 1, m = k;
                while (m < n && nameChar(f[m]))
                    ++m;
                if (j < n && f[j] == ':' && m > k && !named(m) && endOf(f.substr(k, m - k), &b)
                    && sameKind(a, b)) {
                    out += moved(&a, rows, columns) && moved(&b, rows, columns) ? text(a) + ':' + text(b)
                                                                                : "#REF!";
                    i = m;
                    continue;
                }
                if (a.column && a.row) {
                    out += moved(&a, rows, columns) ? text(a) : "#REF!";
                    i = j;
                    continue;
                }
            }
        }
        out.append(f.substr(i, j - i));
        i = j;
    }
    return out;
}

} // namespace zepo::xlsx
