#include "core/workbook/xls_dimensions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace zepo::xls {

namespace {

// Sector numbers from here on end a chain or mark a sector that is not part of one.
constexpr uint32_t lastSector = 0xFFFFFFF9;
constexpr uint64_t unknownSize = std::numeric_limits<uint64_t>::max();

uint32_t u16(const std::string &b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t u32(const std::string &b, size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

// The bytes of a chain of `unit`-byte sectors of `from` (the file, whose header takes the place
// of one sector, or the mini stream). A chain of more steps than `from` has sectors runs in a circle.
bool follow(const std::string &from, size_t unit, uint64_t skip, const std::vector<uint32_t> &table,
            uint32_t start, uint64_t size, std::string *out)
{
    out->clear();
    const size_t most = std::min(table.size(), from.size() / unit + 1);
    uint32_t s = start;
    for (size_t steps = 0; out->size() < size && s <= lastSector; ++steps) {
        const uint64_t at = (s + skip) * unit;
        if (steps >= most || s >= table.size() || at >= from.size())
            return false;
        out->append(from, size_t(at), std::min<size_t>(unit, from.size() - size_t(at)));
        s = table[s];
    }
    if (size == unknownSize)
        return true;
    if (out->size() < size)
        return false;
    out->resize(size_t(size));
    return true;
}

std::vector<uint32_t> entries(const std::string &table)
{
    std::vector<uint32_t> out(table.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = u32(table, 4 * i);
    return out;
}

bool named(const std::string &dir, size_t entry, const char *name)
{
    const size_t length = u16(dir, entry + 0x40) / 2; // with the closing zero
    if (length != std::char_traits<char>::length(name) + 1)
        return false;
    for (size_t i = 0; i + 1 < length; ++i) {
        if (u16(dir, entry + 2 * i) >= 0x80
            || std::tolower(int(u16(dir, entry + 2 * i))) != std::tolower(name[i]))
            return false;
    }
    return true;
}

// The workbook stream of a compound file: "Workbook" in the current format, "Book" before it.
bool workbookStream(const std::string &file, std::string *out)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 512 || file.compare(0, 8, signature, 8) != 0)
        return false;
    const uint32_t shift = u16(file, 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    const size_t sector = size_t(1) << shift;
    const uint64_t sectors = file.size() / sector;

    // The sectors of the allocation table: the first 109 named in the header, the rest in a chain.
    const uint32_t fatCount = u32(file, 0x2C);
    if (fatCount > sectors)
        return false;
    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(u32(file, 0x4C + 4 * i));
    uint32_t next = u32(file, 0x44);
    for (uint64_t steps = 0; fatSectors.size() < fatCount; ++steps) {
        const uint64_t at = (uint64_t(next) + 1) * sector;
        if (next > lastSector || steps > sectors || at + sector > file.size())
            return false;
        for (size_t i = 0; i + 1 < sector / 4 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32(file, size_t(at) + 4 * i));
        next = u32(file, size_t(at) + sector - 4);
    }
    std::string fatBytes;
    for (const uint32_t s : fatSectors) {
        const uint64_t at = (uint64_t(s) + 1) * sector;
        if (s > lastSector || at + sector > file.size())
            return false;
        fatBytes.append(file, size_t(at), sector);
    }
    const std::vector<uint32_t> fat = entries(fatBytes);

    std::string dir;
    if (!follow(file, sector, 1, fat, u32(file, 0x30), unknownSize, &dir) || dir.size() < 128
        || uint8_t(dir[0x42]) != 5)
        return false;
    size_t found = 0;
    for (const char *name : {"Workbook", "Book"}) {
        for (size_t e = 128; !found && e + 128 <= dir.size(); e += 128) {
            if (uint8_t(dir[e + 0x42]) == 2 && named(dir, e, name))
                found = e;
        }
    }
    if (!found)
        return false;
    const uint32_t start = u32(dir, found + 0x74);
    const uint64_t size = u32(dir, found + 0x78);
    if (size >= u32(file, 0x38)) // the mini stream's cutoff
        return follow(file, sector, 1, fat, start, size, out);
    // A small stream lies in 64-byte sectors of the mini stream, itself kept in the root entry.
    std::string mini, miniFat;
    return follow(file, sector, 1, fat, u32(dir, 0x74), u32(dir, 0x78), &mini)
        && follow(file, sector, 1, fat, u32(file, 0x3C), unknownSize, &miniFat)
        && follow(mini, 64, 0, entries(miniFat), start, size, out);
}

} // namespace

Declared declaredSize(const std::string &file)
{
    Declared result;
    std::string book;
    if (!workbookStream(file, &book))
        return result;
    // The first record opens the workbook and names its format: rows take 32 bits from BIFF8 on.
    const bool biff8 = book.size() >= 6 && u16(book, 0) == 0x0809 && u16(book, 4) == 0x0600;
    for (size_t at = 0; at + 4 <= book.size();) {
        const uint32_t type = u16(book, at), length = u16(book, at + 2);
        const size_t data = at + 4;
        if (data + length > book.size())
            break;
        at = data + length;
        if (type != 0x0200) // DIMENSIONS
            continue;
        uint32_t rows = 0, columns = 0;
        if (biff8 && length >= 14) {
            rows = u32(book, data + 4);
            columns = u16(book, data + 10);
        } else if (!biff8 && length >= 10) {
            rows = u16(book, data + 2);
            columns = u16(book, data + 6);
        } else {
            continue;
        }
        result.rows = std::max(result.rows, rows);
        result.columns = std::max(result.columns, columns);
        const uint64_t cells = uint64_t(rows) * columns;
        result.cells = cells > unknownSize - result.cells ? unknownSize : result.cells + cells;
    }
    return result;
}

} // namespace zepo::xls
