#include "core/workbook/xls_dimensions.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace zepo::xls {

namespace {

constexpr uint32_t endOfChain = 0xFFFFFFFE, freeSector = 0xFFFFFFFF;
constexpr size_t entrySize = 128;
// A directory entry's name field holds 32 UTF-16 characters, its terminating zero among them.
constexpr uint32_t nameField = 64;
// In a stream of whole sectors the library stops at a longer record; in the mini stream it
// refuses one of 8192 bytes or more.
constexpr uint32_t longestRecord = 8224, longestMiniRecord = 8191;
// Names are kept for the message only; a sheet's number is 16 bits.
constexpr size_t keptNames = 65535;

namespace record {
constexpr uint32_t formula = 0x0006, eof = 0x000A, continued = 0x003C, codepage = 0x0042, boundSheet = 0x0085,
                   mulRk = 0x00BD, mulBlank = 0x00BE, rString = 0x00D6, labelSst = 0x00FD,
                   dimensions = 0x0200, blank = 0x0201, number = 0x0203, label = 0x0204, boolErr = 0x0205,
                   rk = 0x027E, bof = 0x0809;
}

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
uint64_t times(uint64_t a, uint64_t b)
{
    return a && b > std::numeric_limits<uint64_t>::max() / a ? std::numeric_limits<uint64_t>::max() : a * b;
}

// The bytes of a stream: the first `size` bytes of its sectors of the file, in order. Read in place.
class Stream
{
public:
    Stream(std::string_view file, size_t unit, std::vector<uint32_t> sectors, uint64_t size)
        : m_file(file)
        , m_unit(unit)
        , m_sectors(std::move(sectors))
        , m_size(size)
    {
    }
    // The first `size` bytes of another.
    Stream(const Stream &whole, uint64_t size)
        : Stream(whole.m_file, whole.m_unit, whole.m_sectors, std::min(size, whole.m_size))
    {
    }

    uint64_t size() const { return m_size; }

    // `n` bytes at `at`, all within the size: in place, or copied into `buffer` where they cross
    // from one sector into another.
    std::string_view bytes(uint64_t at, size_t n, std::string &buffer) const
    {
        const size_t first = offset(at);
        if (at % m_unit + n <= m_unit)
            return m_file.substr(first, n);
        buffer.clear();
        for (size_t done = 0; done < n;) {
            const size_t from = offset(at + done);
            const size_t take = std::min(n - done, m_unit - size_t((at + done) % m_unit));
            buffer.append(m_file, from, take);
            done += take;
        }
        return buffer;
    }

private:
    size_t offset(uint64_t at) const
    {
        return (size_t(m_sectors[size_t(at / m_unit)]) + 1) * m_unit + at % m_unit;
    }

    std::string_view m_file;
    size_t m_unit;
    std::vector<uint32_t> m_sectors;
    uint64_t m_size;
};

// A compound file's allocation table and directory, found in place as the library finds them;
// every sector is taken by one chain at most.
struct Container
{
    explicit Container(std::string_view bytes)
        : file(bytes)
    {
    }

    std::string_view file;
    size_t sector = 512;
    uint32_t sectors = 0; // after the header; the last may be cut short by the file's end
    std::vector<uint32_t> fatSectors;
    std::vector<uint32_t> dirSectors;
    std::vector<bool> used;

    bool take(uint32_t s)
    {
        if (s >= sectors || used[s])
            return false;
        used[s] = true;
        return true;
    }
    bool whole(uint32_t s) const { return (uint64_t(s) + 2) * sector <= file.size(); }
    size_t at(uint32_t s) const { return (size_t(s) + 1) * sector; }

    // The allocation table's entry for a sector; the end of a chain past the table.
    uint32_t next(uint32_t s) const
    {
        const size_t per = sector / 4;
        return s / per < fatSectors.size() ? u32(file, at(fatSectors[s / per]) + s % per * 4) : endOfChain;
    }

    // The sectors of a chain holding `bytes` bytes, which lie within the file; `more` tells
    // whether the chain goes on after them. With `exact` it must not, as the library asks of the
    // mini stream. A chain that loops or runs into another is not followed.
    std::optional<std::vector<uint32_t>> chain(uint32_t start, uint64_t bytes, bool exact,
                                               bool *more = nullptr)
    {
        std::vector<uint32_t> out;
        uint32_t s = start;
        for (uint64_t held = 0; held < bytes; held += sector) {
            if (!take(s) || at(s) + std::min<uint64_t>(sector, bytes - held) > file.size())
                return std::nullopt;
            out.push_back(s);
            s = next(s);
        }
        if (exact && !out.empty() && s != endOfChain)
            return std::nullopt;
        if (more)
            *more = !out.empty() && s != endOfChain;
        return out;
    }

    bool open()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (file.size() < 512 || file.compare(0, 8, std::string_view(signature, 8)) != 0)
            return false;
        // Sectors of 512 bytes in version 3, of 4096 in version 4; mini sectors of 64 in both.
        const uint32_t version = u16(file, 0x1A), shift = u16(file, 0x1E);
        if (!((version == 3 && shift == 9) || (version == 4 && shift == 12)) || u16(file, 0x20) != 6)
            return false;
        sector = size_t(1) << shift;
        if (file.size() <= sector) // the header takes the first
            return false;
        sectors = uint32_t(std::min<uint64_t>((file.size() - 1) / sector, endOfChain));
        used.assign(sectors, false);

        const auto fatSector = [&](uint32_t s) {
            if (!take(s) || !whole(s))
                return false;
            fatSectors.push_back(s);
            return true;
        };
        // As the library takes them: every sector the header lists but the free, then the list
        // sectors' in a chain of the header's count of them, a list's last entry naming the next.
        const uint32_t fatCount = u32(file, 0x2C);
        if (fatCount == 0 || fatCount > sectors)
            return false;
        for (size_t i = 0; i < 109; ++i) {
            if (const uint32_t s = u32(file, 0x4C + 4 * i); s != freeSector && !fatSector(s))
                return false;
        }
        const uint32_t lists = u32(file, 0x48);
        uint32_t read = 0;
        bool ended = false;
        for (uint32_t s = u32(file, 0x44); read < lists && !ended; ++read) {
            if (!take(s) || !whole(s))
                return false;
            uint32_t following = endOfChain;
            for (size_t i = 0; i < sector / 4; ++i) {
                const uint32_t listed = u32(file, at(s) + 4 * i);
                if (listed == endOfChain) {
                    ended = true;
                    break;
                }
                if (i + 1 == sector / 4)
                    following = listed;
                else if (listed != freeSector && !fatSector(listed))
                    return false;
            }
            s = following;
        }
        // The library refuses a chain of lists ending before its count.
        if (read != lists || fatSectors.empty())
            return false;

        for (uint32_t s = u32(file, 0x30); s != endOfChain; s = next(s)) {
            if (!take(s) || !whole(s))
                return false;
            dirSectors.push_back(s);
        }
        if (dirSectors.empty())
            return false;
        // A name length past its field, or odd, makes the library read past the entry.
        for (size_t e = 0; e < entries(); ++e) {
            const uint32_t length = u16(entry(e), 0x40);
            if (length > nameField || length % 2)
                return false;
        }
        return true;
    }

    size_t entries() const { return dirSectors.size() * (sector / entrySize); }
    std::string_view entry(size_t e) const
    {
        const size_t per = sector / entrySize;
        return file.substr(at(dirSectors[e / per]) + e % per * entrySize, entrySize);
    }
};

// The name in an entry, up to its first zero within the length the entry gives.
std::u16string entryName(std::string_view entry)
{
    std::u16string name;
    for (size_t i = 0; i + 1 < u16(entry, 0x40); i += 2) {
        const char16_t c = char16_t(u16(entry, i));
        if (c == 0)
            break;
        name += c;
    }
    return name;
}

// The library takes the first entry named exactly "Workbook" or "Book", of any kind. Every entry
// that could be it is measured here: in any case of letters, wherever it stands.
bool mayBeWorkbook(std::string_view entry)
{
    std::u16string name = entryName(entry);
    for (char16_t &c : name)
        c = c < 0x80 ? char16_t(std::tolower(int(c))) : c;
    return name == u"workbook" || name == u"book";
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

// The cells a sheet stores, each counted once whatever records repeat it: a bit for every cell
// the format has, cleared row by row for the next sheet.
class StoredCells
{
public:
    StoredCells()
        : m_bits(size_t(formatRows) * words)
        , m_rowTouched(formatRows)
    {
    }

    void add(uint32_t row, uint32_t column)
    {
        if (row >= formatRows || column >= formatColumns)
            return;
        if (!m_rowTouched[row]) {
            m_rowTouched[row] = true;
            m_touched.push_back(row);
        }
        m_bits[size_t(row) * words + column / 64] |= uint64_t(1) << (column % 64);
    }

    // Those within the first `rows` rows and `columns` columns.
    uint64_t count(uint32_t rows, uint32_t columns) const
    {
        uint64_t n = 0;
        for (const uint32_t row : m_touched) {
            if (row >= rows)
                continue;
            for (uint32_t w = 0; w < words && w * 64 < columns; ++w) {
                const uint32_t left = std::min<uint32_t>(64, columns - w * 64);
                const uint64_t mask = left == 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1;
                n += uint64_t(std::popcount(m_bits[size_t(row) * words + w] & mask));
            }
        }
        return n;
    }

    void clear()
    {
        for (const uint32_t row : m_touched) {
            std::fill_n(m_bits.begin() + std::ptrdiff_t(row) * words, words, 0);
            m_rowTouched[row] = false;
        }
        m_touched.clear();
    }

private:
    static constexpr uint32_t words = formatColumns / 64;
    std::vector<uint64_t> m_bits;
    std::vector<bool> m_rowTouched;
    std::vector<uint32_t> m_touched;
};

// Where a BOUNDSHEET record's name lies, read only for the message.
struct NameAt
{
    uint64_t at = 0;
    uint32_t length = 0;
    uint32_t codepage = 0;
    bool declared = false; // a DIMENSIONS record came while the sheet was open
};

// One workbook stream read record by record as the library reads it: every DIMENSIONS record of
// an open sheet makes room for its cells, and every sheet left without one makes room, once the
// stream is read, for the cells of the sheet then open. The verdict on the stream alone.
class Measure
{
public:
    Measure(const Stream &stream, bool mini, bool chainGoesOn, StoredCells &stored)
        : m_stream(stream)
        , m_mini(mini)
        , m_chainGoesOn(chainGoesOn)
        , m_stored(stored)
    {
    }

    SizeCheck run()
    {
        m_stored.clear();
        if (!read())
            return {m_beyond ? Verdict::BeyondFormat : Verdict::Damaged, {}};
        if (m_open) {
            // The library gives each sheet without a DIMENSIONS record the room of the sheet
            // open at the end.
            const uint64_t undeclared = m_sheetRecords - m_declaredNames;
            if (!m_sheet.declaredYet) {
                m_sheet.size.rows = m_sheet.lastRow + 1;
                m_sheet.size.columns = m_sheet.lastColumn + 1;
                if (m_sheet.size.rows > formatRows || m_sheet.size.columns > formatColumns)
                    return {Verdict::BeyondFormat, {}};
            }
            m_sheet.size.cells = add(m_sheet.size.cells,
                                     times(undeclared, uint64_t(m_sheet.size.rows) * m_sheet.size.columns));
            close();
        }
        if (m_refused <= freeCells)
            return {Verdict::Readable, {}, m_cells};
        SizeCheck result {Verdict::DeclaresTooMany, m_largest};
        if (m_largestName) {
            std::string buffer;
            result.sheet.name = sheetName(m_stream.bytes(m_largestName->at, m_largestName->length, buffer),
                                          m_biff8, m_largestName->codepage);
        }
        return result;
    }

private:
    struct Sheet
    {
        SheetSize size;
        NameAt *name = nullptr;
        bool declaredYet = false;
        uint32_t lastRow = 0, lastColumn = 0; // of its values before any DIMENSIONS record
    };

    // False when the stream is damaged or a sheet passes the format's bounds.
    bool read()
    {
        std::string buffer;
        int bof = -1; // -1: before the first record, 0: after an EOF, 1: within a substream
        for (uint64_t at = 0; at + 4 <= m_stream.size();) {
            const std::string_view head = m_stream.bytes(at, 4, buffer);
            const uint32_t type = u16(head, 0), length = u16(head, 2);
            if (!m_mini && type == 0 && length == 0) // the library's own end mark
                return true;
            if (length > (m_mini ? longestMiniRecord : longestRecord))
                return true;
            const uint64_t data = at + 4;
            if (data + length > m_stream.size()) {
                // Where the chain goes on, the library reads such a record whole from past the
                // stream's end, and what follows it from wherever it then stands; nothing there
                // was measured. A DIMENSIONS record cut so is refused wherever it stands.
                return type != record::dimensions && !m_chainGoesOn;
            }
            const uint64_t start = at;
            at = data + length;
            if (type == record::continued)
                continue;
            const std::string_view body = m_stream.bytes(data, length, buffer);
            if (bof == -1) {
                // The first record opens the workbook and names its format: rows take 32 bits
                // from BIFF8 on. Any other first record, and the library refuses the file.
                if (type != record::bof || length < 2 || (u16(body, 0) != 0x0500 && u16(body, 0) != 0x0600))
                    return true;
                m_biff8 = u16(body, 0) == 0x0600;
                bof = 1;
                continue;
            }
            if (bof == 0) {
                if (type != record::bof) // the library refuses the file
                    return true;
                bof = 1;
                if (m_open)
                    close();
                open(start);
                continue;
            }
            if (!take(type, body, data, &bof))
                return false;
        }
        return true;
    }

    bool take(uint32_t type, std::string_view body, uint64_t data, int *bof)
    {
        switch (type) {
        case record::eof:
            *bof = 0;
            return true;
        case record::codepage:
            if (body.size() >= 2)
                m_codepage = u16(body, 0);
            return true;
        case record::boundSheet:
            ++m_sheetRecords;
            if (body.size() >= 4 && m_names.size() < keptNames)
                m_names.try_emplace(u32(body, 0), NameAt {data, uint32_t(body.size()), m_codepage});
            return true;
        case record::dimensions:
            return dimensions(body);
        case record::number:
        case record::rk:
        case record::boolErr:
        case record::label:
        case record::labelSst:
            value(body, 1);
            return true;
        case record::mulRk:
            value(body, 6);
            return true;
        case record::formula:
        case record::blank:
        case record::rString:
            stored(body, 1);
            return true;
        case record::mulBlank:
            stored(body, 2);
            return true;
        default:
            return true;
        }
    }

    bool dimensions(std::string_view body)
    {
        if (!m_open) // the library has no sheet to give the room to
            return true;
        if (body.size() < (m_biff8 ? 12u : 8u))
            return false;
        const uint32_t rows = m_biff8 ? u32(body, 4) : u16(body, 2);
        const uint32_t columns = u16(body, m_biff8 ? 10 : 6);
        if (rows > formatRows || columns > formatColumns) {
            m_beyond = true;
            return false;
        }
        Sheet &s = m_sheet;
        s.size.cells = add(s.size.cells, uint64_t(rows) * columns);
        s.size.rows = std::max(s.size.rows, rows);
        s.size.columns = std::max(s.size.columns, columns);
        if (!s.declaredYet && s.name && !s.name->declared) {
            s.name->declared = true;
            ++m_declaredNames;
        }
        s.declaredYet = true;
        return true;
    }

    // A value the library reads: before any DIMENSIONS record it widens the sheet instead.
    void value(std::string_view body, size_t unit)
    {
        if (!m_open || body.size() < 4)
            return;
        if (!m_sheet.declaredYet) {
            m_sheet.lastRow = std::max(m_sheet.lastRow, u16(body, 0));
            m_sheet.lastColumn = std::max(m_sheet.lastColumn, u16(body, 2));
        }
        stored(body, unit);
    }

    // A cell record, or a run of `unit`-byte cells from its first column to the last it names.
    void stored(std::string_view body, size_t unit)
    {
        if (!m_open || body.size() < 4)
            return;
        const uint32_t row = u16(body, 0), first = u16(body, 2);
        if (unit == 1) {
            m_stored.add(row, first);
            return;
        }
        if (body.size() < 6)
            return;
        const uint32_t last = u16(body, body.size() - 2);
        const size_t held = (body.size() - 6) / unit;
        for (uint32_t c = first; c <= last && c - first < held && c < formatColumns; ++c)
            m_stored.add(row, c);
    }

    void open(uint64_t start)
    {
        m_open = true;
        m_sheet = {};
        if (const auto n = m_names.find(uint32_t(start)); n != m_names.end())
            m_sheet.name = &n->second;
    }

    void close()
    {
        SheetSize &size = m_sheet.size;
        size.stored = m_stored.count(size.rows, size.columns);
        m_stored.clear();
        m_cells = add(m_cells, size.cells);
        if (size.cells > times(declaredPerStored, size.stored)) {
            m_refused = add(m_refused, size.cells);
            if (size.cells > m_largest.cells) {
                m_largest = size;
                m_largestName = m_sheet.name ? std::optional<NameAt>(*m_sheet.name) : std::nullopt;
            }
        }
        m_open = false;
    }

    const Stream &m_stream;
    const bool m_mini;
    const bool m_chainGoesOn;
    StoredCells &m_stored;
    bool m_biff8 = false;
    uint32_t m_codepage = 0;
    std::map<uint32_t, NameAt> m_names; // by the offset of the sheet's BOF
    uint64_t m_sheetRecords = 0, m_declaredNames = 0;
    bool m_open = false;
    bool m_beyond = false;
    Sheet m_sheet;
    uint64_t m_cells = 0; // of all sheets
    uint64_t m_refused = 0; // of sheets storing too little
    SheetSize m_largest;
    std::optional<NameAt> m_largestName;
};

// The stream the library reads for a workbook entry: from the start of the mini stream when the
// header counts mini table sectors and the entry is no larger than the header's cutoff, whatever
// sector the entry names; otherwise its chain of whole sectors. The size's high half is not read.
class WorkbookStreams
{
public:
    explicit WorkbookStreams(Container &c)
        : m_c(c)
    {
        // The mini stream is the root entry's: the last named so in the directory's first sector
        // before the workbook, as the library finds it.
        for (size_t e = 0; e < std::min(c.entries(), c.sector / entrySize); ++e) {
            const std::u16string name = entryName(c.entry(e));
            if (name == u"Workbook" || name == u"Book")
                break;
            if (name == u"Root Entry")
                m_root = e;
        }
    }

    struct Read
    {
        Stream stream;
        bool mini;
        bool chainGoesOn; // past the sectors of a stream of whole sectors
    };

    std::optional<Read> of(std::string_view entry)
    {
        const uint32_t start = u32(entry, 0x74), size = u32(entry, 0x78);
        if (u32(m_c.file, 0x40) == 0 || size > u32(m_c.file, 0x38)) {
            bool more = false;
            auto sectors = m_c.chain(start, size, false, &more);
            if (!sectors)
                return std::nullopt;
            return Read {Stream(m_c.file, m_c.sector, std::move(*sectors), size), false, more};
        }
        if (!m_miniRead) {
            m_miniRead = true;
            // Read whole, and ending right after its last sector, or the library refuses it.
            const std::string_view root = m_root ? m_c.entry(*m_root) : std::string_view();
            if (const uint32_t length = m_root ? u32(root, 0x78) : 0; length > 0) {
                if (auto sectors = m_c.chain(u32(root, 0x74), length, true))
                    m_mini.emplace(m_c.file, m_c.sector, std::move(*sectors), length);
            }
        }
        if (!m_mini || size > m_mini->size())
            return std::nullopt;
        return Read {Stream(*m_mini, size), true, false};
    }

private:
    Container &m_c;
    std::optional<size_t> m_root;
    bool m_miniRead = false;
    std::optional<Stream> m_mini;
};

} // namespace

SizeCheck checkSize(std::string_view file)
{
    Container c(file);
    if (!c.open())
        return {};
    WorkbookStreams streams(c);
    StoredCells stored;
    SizeCheck result {Verdict::Readable, {}};
    bool found = false;
    // Each stream on its own, as the library reads one.
    for (size_t e = 0; e < c.entries(); ++e) {
        const std::string_view entry = c.entry(e);
        if (!mayBeWorkbook(entry))
            continue;
        found = true;
        const auto read = streams.of(entry);
        if (!read)
            return {};
        SizeCheck one = Measure(read->stream, read->mini, read->chainGoesOn, stored).run();
        if (one.verdict == Verdict::Damaged || one.verdict == Verdict::BeyondFormat)
            return one;
        if (one.verdict == Verdict::Readable && result.verdict == Verdict::Readable)
            result.cells = std::max(result.cells, one.cells);
        if (one.verdict == Verdict::DeclaresTooMany
            && (result.verdict != Verdict::DeclaresTooMany || one.sheet.cells > result.sheet.cells))
            result = std::move(one);
    }
    if (!found)
        return {};
    return result;
}

} // namespace zepo::xls
