#include "core/workbook/xls_dimensions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace zepo::xls {

namespace {

constexpr uint32_t endOfChain = 0xFFFFFFFE;
// The format fixes both, whatever a header says: a stream under 4096 bytes lies in 64-byte
// sectors of the mini stream.
constexpr uint64_t miniCutoff = 4096;
constexpr size_t miniSector = 64;

uint32_t u16(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t u32(std::string_view b, size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

uint64_t add(uint64_t a, uint64_t b)
{
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

std::vector<uint32_t> entries(const std::string &table)
{
    std::vector<uint32_t> out(table.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = u32(table, 4 * i);
    return out;
}

// The bytes of a chain of `unit`-byte sectors of `from`, sector 0 at `base`: exactly `size` bytes,
// or up to the chain's end when it has no size. Every sector lies whole in `from` and is taken
// once (`used` has a flag for each whole sector): a chain that loops, or runs into another, is
// not followed.
bool follow(const std::string &from, size_t base, size_t unit, const std::vector<uint32_t> &table,
            std::vector<bool> &used, uint32_t start, std::optional<uint64_t> size, std::string *out)
{
    out->clear();
    if (size && *size > from.size())
        return false;
    for (uint32_t s = start; size ? out->size() < *size : s != endOfChain; s = table[s]) {
        if (s >= used.size() || s >= table.size() || used[s])
            return false;
        used[s] = true;
        out->append(from, base + size_t(s) * unit, unit);
    }
    if (size)
        out->resize(size_t(*size));
    return true;
}

// A compound file's allocation tables and directory, each taken whole from the file or not at all.
struct Container
{
    explicit Container(const std::string &bytes)
        : file(bytes)
    {
    }

    const std::string &file;
    size_t sector = 512;
    bool version4 = false;
    std::vector<uint32_t> fat;
    std::vector<bool> used; // the file's sectors, after the header
    std::string dir;
    // Read once a stream is looked for in it.
    std::optional<bool> miniRead;
    std::string mini;
    std::vector<uint32_t> miniFat;
    std::vector<bool> miniUsed;

    bool open()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (file.size() < 512 || file.compare(0, 8, signature, 8) != 0)
            return false;
        // Sectors of 512 bytes in version 3, of 4096 in version 4; mini sectors of 64 in both.
        const uint32_t version = u16(file, 0x1A), shift = u16(file, 0x1E);
        if (!((version == 3 && shift == 9) || (version == 4 && shift == 12)) || u16(file, 0x20) != 6)
            return false;
        sector = size_t(1) << shift;
        version4 = version == 4;
        if (file.size() < 2 * sector) // the header takes the first
            return false;
        const size_t sectors = file.size() / sector - 1;
        used.assign(sectors, false);
        const auto take = [&](uint32_t s) {
            if (s >= sectors || used[s])
                return false;
            used[s] = true;
            return true;
        };

        // The allocation table's sectors: the first 109 listed in the header, the rest in a
        // chain of list sectors, each ending with the next one's number.
        const uint32_t fatCount = u32(file, 0x2C);
        if (fatCount == 0 || fatCount > sectors)
            return false;
        std::vector<uint32_t> listed;
        for (size_t i = 0; i < 109 && listed.size() < fatCount; ++i)
            listed.push_back(u32(file, 0x4C + 4 * i));
        for (uint32_t s = u32(file, 0x44); listed.size() < fatCount;) {
            if (!take(s))
                return false;
            const size_t at = (size_t(s) + 1) * sector;
            for (size_t i = 0; i + 1 < sector / 4 && listed.size() < fatCount; ++i)
                listed.push_back(u32(file, at + 4 * i));
            s = u32(file, at + sector - 4);
        }
        std::string table;
        for (const uint32_t s : listed) {
            if (!take(s))
                return false;
            table.append(file, (size_t(s) + 1) * sector, sector);
        }
        fat = entries(table);
        return big(u32(file, 0x30), std::nullopt, &dir) && dir.size() >= 128;
    }

    // A stream's size in its directory entry: 64 bits from version 4 on; before it the high half
    // may hold anything and is not read.
    uint64_t streamSize(size_t entry) const
    {
        const uint64_t low = u32(dir, entry + 0x78);
        return version4 ? low | uint64_t(u32(dir, entry + 0x7C)) << 32 : low;
    }

    bool big(uint32_t start, std::optional<uint64_t> size, std::string *out)
    {
        return follow(file, sector, sector, fat, used, start, size, out);
    }

    bool small(uint32_t start, uint64_t size, std::string *out)
    {
        if (!miniRead) {
            // The mini table has no size of its own: the header counts its sectors. The mini
            // stream is the first directory entry's, whatever its kind, as the library takes it.
            std::string table;
            miniRead = big(u32(file, 0x3C), uint64_t(u32(file, 0x40)) * sector, &table)
                && big(u32(dir, 0x74), streamSize(0), &mini);
            miniFat = entries(table);
            miniUsed.assign(mini.size() / miniSector, false);
        }
        return *miniRead && follow(mini, 0, miniSector, miniFat, miniUsed, start, size, out);
    }
};

// The library takes the first directory entry named exactly "Workbook" or "Book", of any kind,
// its name ending at a zero within the length the entry gives. Every entry that could be it is
// measured here: in any case of letters, ending at a zero or where the length ends it.
bool named(const std::string &dir, size_t entry, std::string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        const uint32_t c = u16(dir, entry + 2 * i);
        if (c >= 0x80 || std::tolower(int(c)) != std::tolower(name[i]))
            return false;
    }
    return u16(dir, entry + 2 * name.size()) == 0 || u16(dir, entry + 0x40) <= 2 * (name.size() + 1);
}

void appendUtf8(std::string &out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A character of 8-bit text in the workbook's code page; 0 when it cannot be told soundly.
uint32_t codePageChar(uint8_t b, uint32_t codepage)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0 || (codepage != 1252 && codepage != 1254))
        return 0;
    if (codepage == 1254) {
        static const std::pair<uint8_t, uint32_t> turkish[] = {
            {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E}, {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F}};
        for (const auto &[from, to] : turkish) {
            if (b == from)
                return to;
        }
    }
    return b;
}

// The name in a BOUNDSHEET record's data: in BIFF8 8-bit (the low bytes of UTF-16) or UTF-16,
// by a flag; before it 8-bit text in the code page. Empty when it does not read soundly.
std::string sheetName(std::string_view data, bool biff8, uint32_t codepage)
{
    const size_t count = data.size() > 6 ? uint8_t(data[6]) : 0;
    const bool wide = biff8 && data.size() > 7 && data[7] & 1;
    const size_t at = biff8 ? 8 : 7;
    if (count == 0 || (biff8 && data.size() > 7 && (data[7] & ~1))
        || at + count * (wide ? 2 : 1) > data.size())
        return {};
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = 0;
        if (!wide) {
            c = biff8 ? uint8_t(data[at + i]) : codePageChar(uint8_t(data[at + i]), codepage);
        } else {
            c = u16(data, at + 2 * i);
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && u16(data, at + 2 * i + 2) >= 0xDC00
                && u16(data, at + 2 * i + 2) < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (u16(data, at + 2 * ++i) - 0xDC00);
            else if (c >= 0xD800 && c < 0xE000)
                return {};
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return {};
        appendUtf8(out, c);
    }
    return out;
}

// Every DIMENSIONS record of a workbook stream counts, as the library makes room for each;
// a sheet is named by the BOUNDSHEET record that points at the BOF it follows. False when a
// DIMENSIONS record is too short for the fields the library reads from it.
bool measure(const std::string &book, Declared *result)
{
    // The first record opens the workbook and names its format: rows take 32 bits from BIFF8 on.
    const bool biff8 = book.size() >= 6 && u16(book, 0) == 0x0809 && u16(book, 4) == 0x0600;
    std::map<uint32_t, std::string> names; // by the offset of the sheet's BOF
    uint32_t codepage = 0;
    SheetSize sheet;
    const auto close = [&] {
        if (sheet.cells > result->largest.cells)
            result->largest = sheet;
        sheet = {};
    };
    for (size_t at = 0; at + 4 <= book.size();) {
        const uint32_t type = u16(book, at), length = u16(book, at + 2);
        const size_t data = at + 4;
        if (data + length > book.size()) // cut short by the stream's end: the library stops too
            break;
        if (type == 0x0042 && length >= 2) { // CODEPAGE
            codepage = u16(book, data);
        } else if (type == 0x0085 && length >= 4) { // BOUNDSHEET
            names.emplace(u32(book, data),
                          sheetName(std::string_view(book).substr(data, length), biff8, codepage));
        } else if (type == 0x0809 || type == 0x000A) { // BOF, EOF
            close();
            if (const auto n = names.find(uint32_t(at)); type == 0x0809 && n != names.end())
                sheet.name = n->second;
        } else if (type == 0x0200) { // DIMENSIONS
            if (length < (biff8 ? 12u : 8u))
                return false;
            const uint32_t rows = biff8 ? u32(book, data + 4) : u16(book, data + 2);
            const uint32_t columns = u16(book, data + (biff8 ? 10 : 6));
            const uint64_t cells = uint64_t(rows) * columns;
            sheet.rows = std::max(sheet.rows, rows);
            sheet.columns = std::max(sheet.columns, columns);
            sheet.cells = add(sheet.cells, cells);
            result->rows = std::max(result->rows, rows);
            result->columns = std::max(result->columns, columns);
            result->cells = add(result->cells, cells);
        }
        at = data + length;
    }
    close();
    return true;
}

} // namespace

Declared declaredSize(const std::string &file)
{
    Container c(file);
    if (!c.open())
        return {};
    Declared result;
    bool found = false;
    std::string book;
    for (size_t e = 0; e + 128 <= c.dir.size(); e += 128) {
        if (!named(c.dir, e, "Workbook") && !named(c.dir, e, "Book"))
            continue;
        found = true;
        const uint32_t start = u32(c.dir, e + 0x74);
        const uint64_t size = c.streamSize(e);
        // The format keeps a stream under 4096 bytes in the mini stream; the library keeps one
        // there when it is no larger than the header's cutoff and the header counts mini table
        // sectors. Where the two differ, the stream is measured in both places.
        const bool small = size < miniCutoff;
        const bool librarySmall = u32(file, 0x40) != 0 && size <= u32(file, 0x38);
        for (const bool inMini : {small, librarySmall}) {
            if (!(inMini ? c.small(start, size, &book) : c.big(start, size, &book))
                || !measure(book, &result))
                return {};
            if (small == librarySmall)
                break;
        }
    }
    result.followed = found;
    return result;
}

} // namespace zepo::xls
