// The sheet sizes an old binary workbook declares, read from the file itself before the reading
// library opens it: the library makes room for every declared cell as it opens the file.
#pragma once

#include <cstdint>
#include <string>

namespace zepo::xls {

struct Declared
{
    // The largest last row and last column (each one past the last index) any sheet declares.
    uint32_t rows = 0;
    uint32_t columns = 0;
    // The cells of all sheets as declared, each sheet's last row times its last column.
    uint64_t cells = 0;
};

// `file` is the whole file; every offset and chain is bounded by its size. Nothing is declared
// when its container cannot be followed to the workbook stream: the library then judges the file.
Declared declaredSize(const std::string &file);

} // namespace zepo::xls
