// The sheet sizes an old binary workbook declares, read from the file itself before the reading
// library opens it: the library makes room for every declared cell as it opens the file.
#pragma once

#include <cstdint>
#include <string>

namespace zepo::xls {

struct SheetSize
{
    std::string name; // UTF-8; empty when the workbook does not name the sheet soundly
    // The largest last row and last column (each one past the last index) the sheet declares.
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint64_t cells = 0;
};

struct Declared
{
    // False when the file could not be followed to every stream the library may read as the
    // workbook, or a size in them could not be read: the library, more lenient, could then make
    // room for cells never measured here, so the file is refused.
    bool followed = false;
    // The largest last row and last column any sheet declares.
    uint32_t rows = 0;
    uint32_t columns = 0;
    // The cells of all sheets of all workbook streams, each sheet's last row times its last column.
    uint64_t cells = 0;
    SheetSize largest; // the sheet declaring the most cells
};

// `file` is the whole compound file; every offset and chain is bounded by its size.
Declared declaredSize(const std::string &file);

} // namespace zepo::xls
