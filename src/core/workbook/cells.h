// What the workbook readers share: a sheet's bounds, the key of a cell, the unpacked limit.
#pragma once

#include <QtGlobal>

namespace zepo::workbook {

// A sheet's bounds: column XFD, row 1,048,576; both fit the cell key.
inline constexpr int sheetRows = 1 << 20;
inline constexpr int sheetColumns = 16384;
// All parts of a package unpacked together, or all an old workbook's cells handed back; far above
// any real workbook, far below a bomb.
inline constexpr qint64 maxUnpacked = qint64(200) << 20;

inline bool inSheet(int row, int column)
{
    return row >= 1 && row <= sheetRows && column >= 1 && column <= sheetColumns;
}

inline qint64 cellKey(int row, int column)
{
    return (qint64(row) << 20) | column;
}

} // namespace zepo::workbook
