// The sheet sizes an old binary workbook declares, read from the file itself before the reading
// library opens it: the library makes room for every declared cell (16 bytes each) as it opens
// the file, before it reads one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zepo::xls {

// The old format's own bounds; a sheet claiming more is damaged.
inline constexpr uint32_t formatRows = 65536, formatColumns = 256;
// Sheets that declare far more cells than they store may together declare this many: a sixteenth
// of a gigabyte to the library, a fraction of a second. A sheet storing at least one cell for every
// `declaredPerStored` it declares passes whatever its size, up to the format's bounds.
inline constexpr uint64_t freeCells = uint64_t(1) << 20, declaredPerStored = 16;

struct SheetSize
{
    std::string name; // UTF-8; empty when the workbook does not name the sheet soundly
    // The largest last row and last column (each one past the last index) the sheet declares.
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint64_t cells = 0; // the cells the library makes room for on the sheet's account
    uint64_t stored = 0; // the distinct cells it stores within those rows and columns
};

enum class Verdict {
    Readable,
    // The file could not be followed to every stream the library may read as the workbook, or a
    // size in them could not be read: the library, more lenient, could make room for cells never
    // measured here.
    Damaged,
    BeyondFormat, // a sheet declares more rows or columns than the format has
    DeclaresTooMany // `sheet` is the one declaring most of those that store too little
};

struct SizeCheck
{
    Verdict verdict = Verdict::Damaged;
    SheetSize sheet;
    // Readable: the cells the library makes room for in all sheets, in the largest of the streams
    // it may read as the workbook.
    uint64_t cells = 0;
};

// `file` is the whole compound file; every offset and chain is bounded by its size, and nothing
// of it is copied but single records.
SizeCheck checkSize(std::string_view file);

} // namespace zepo::xls
