// Old binary workbooks (Excel 5 to 2003), read whole in one pass over the file.
#pragma once

#include "core/workbook/cells.h"
#include "core/workbook/compound_file.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace zepo::xls {

// The format's own bounds.
inline constexpr uint32_t formatRows = 65536, formatColumns = 256;

// What a workbook may hold, refused past: far above a real workbook (a full sheet of 64 columns
// is 4 Mi cells), far below what would hold the program up.
struct Bounds
{
    uint64_t cells = uint64_t(1) << 22;
    uint32_t texts = uint32_t(1) << 20;
    uint64_t textBytes = uint64_t(64) << 20; // as the texts are held, two bytes a character
    uint32_t sheets = 4096;
    uint32_t styles = 65536; // cell styles (XF records): as many as a cell can name
};

enum class CellKind : uint8_t { Number, Text, Bool };

struct Cell
{
    uint32_t position; // row * formatColumns + column, both from 0
    CellKind kind;
    workbook::NumberShown shown; // a Number's format
    union {
        double number; // a Bool's 0 or 1
        uint32_t text; // into Book::texts
    };
};

struct Sheet
{
    QString name;
    // Why the sheet is not read, after "<file> okunamadı: "; empty where it is.
    QString refused;
    std::vector<Cell> cells; // by position, one a position
};

struct Book
{
    std::vector<Sheet> sheets; // the worksheets, in the workbook's order
    // Each text once: a text many cells show is one entry.
    std::vector<QString> texts;
    bool from1904 = false; // dates counted from 1904

    // A cell, rows and columns from 1: QString, double, bool or QDate; invalid when empty.
    QVariant value(const Sheet &sheet, int row, int column) const;
    // How the cell's format shows its number; a Number's when it is not one.
    workbook::NumberShown shown(const Sheet &sheet, int row, int column) const;
};

// The workbook in `file`; false with the reason in Turkish, to follow "<file> okunamadı: ".
// `work`, when given, counts what the reading took: bytes of the container and of records, cells
// moved, characters examined, decryptions set up and converters opened; about as many as the
// file's bytes for any shape of file.
bool readBook(const Source &file, Book *book, QString *reason, const Bounds &bounds = {},
              uint64_t *work = nullptr);

// The workbook at `path`; false with the whole message, naming the file.
bool readWorkbook(const QString &path, Book *book, QString *error);

} // namespace zepo::xls
