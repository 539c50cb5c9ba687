#include "core/workbook/compound_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zepo::xls {

bool MemorySource::read(uint64_t at, char *into, size_t n) const
{
    if (at > m_bytes.size() || n > m_bytes.size() - at)
        return false;
    std::memcpy(into, m_bytes.data() + at, n);
    return true;
}

FileSource::FileSource(const std::string &path)
{
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        m_error = errno;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // A folder opens on this system, and only its reads fail.
    if (S_ISDIR(st.st_mode)) {
        m_error = EISDIR;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = uint64_t(st.st_size);
}

FileSource::~FileSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileSource::read(uint64_t at, char *into, size_t n) const
{
    if (at > m_size || n > m_size - at)
        return false;
    while (n > 0) {
        const ssize_t got = ::pread(m_fd, into, n, off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        at += uint64_t(got);
        n -= size_t(got);
    }
    return true;
}

StreamReader::StreamReader(const Source &file, uint32_t unit, std::vector<uint64_t> units, uint64_t size)
    : m_file(file)
    , m_unit(unit)
    , m_units(std::move(units))
    , m_size(size)
{
}

// Reads on from the position as many sectors as lie one after another in the file, up to the
// buffer's size.
bool StreamReader::fill()
{
    const size_t most = size_t(std::min<uint64_t>(uint64_t(1) << 18, m_size));
    if (m_buffer.size() < most)
        m_buffer.resize(most);
    const size_t first = size_t(m_position / m_unit);
    const uint64_t into = m_position % m_unit;
    const uint64_t start = m_units[first] + into;
    uint64_t length = std::min<uint64_t>(m_unit - into, m_size - m_position);
    for (size_t u = first + 1; u < m_units.size() && length < most && m_position + length < m_size; ++u) {
        if (m_units[u] != m_units[u - 1] + m_unit)
            break;
        length += std::min<uint64_t>(m_unit, m_size - m_position - length);
    }
    length = std::min<uint64_t>(length, most);
    if (!m_file.read(start, m_buffer.data(), size_t(length)))
        return false;
    m_bufferStart = m_position;
    m_buffered = size_t(length);
    return true;
}

bool StreamReader::read(char *into, size_t n)
{
    if (n > left())
        return false;
    while (n > 0) {
        if (m_position < m_bufferStart || m_position >= m_bufferStart + m_buffered) {
            if (!fill())
                return false;
        }
        const size_t at = size_t(m_position - m_bufferStart);
        const size_t take = std::min(n, m_buffered - at);
        std::memcpy(into, m_buffer.data() + at, take);
        into += take;
        n -= take;
        m_position += take;
    }
    return true;
}

bool StreamReader::skip(uint64_t n)
{
    if (n > left())
        return false;
    m_position += n;
    return true;
}

namespace {

constexpr uint32_t endOfChain = 0xFFFFFFFE, freeSector = 0xFFFFFFFF, noEntry = 0xFFFFFFFF;
constexpr size_t headerSize = 512, entrySize = 128, entryWindow = 512;
// What looking at one directory entry costs, its name read, in units of work beside its bytes.
constexpr uint64_t entryWork = 64;
// A directory entry's name field holds 32 UTF-16 characters, its terminating zero among them.
constexpr uint32_t nameField = 64;
constexpr uint32_t miniSector = 64, miniCutoff = 4096;
constexpr uint8_t streamEntry = 2, rootEntry = 5;

uint32_t u16(const char *b)
{
    return uint32_t(uint8_t(b[0])) | uint32_t(uint8_t(b[1])) << 8;
}
uint32_t u32(const char *b)
{
    return u16(b) | u16(b + 2) << 16;
}

class Container
{
public:
    // Looking for the root stream `name` (in lower case), else for the workbook's.
    explicit Container(const Source &file, std::u16string_view name = {})
        : m_file(file)
        , m_name(name)
    {
    }

    StreamFound open(std::unique_ptr<StreamReader> *stream)
    {
        if (!readHeader() || !readAllocationTable() || !readDirectory())
            return StreamFound::Damaged;
        std::optional<uint32_t> entry;
        const StreamFound found = findWorkbook(&entry);
        if (!m_name.empty() && found != StreamFound::Damaged && !entry)
            return StreamFound::Missing;
        if (found != StreamFound::Found)
            return found;
        return openStream(*entry, stream) ? StreamFound::Found : StreamFound::Damaged;
    }

    uint64_t work() const { return m_work; }

private:
    bool take(uint32_t s)
    {
        ++m_work;
        if (s >= m_sectors || m_used[s])
            return false;
        m_used[s] = true;
        return true;
    }
    bool whole(uint32_t s) const { return (uint64_t(s) + 2) * m_sector <= m_file.size(); }
    uint64_t at(uint32_t s) const { return (uint64_t(s) + 1) * m_sector; }
    uint32_t next(uint32_t s) const { return s < m_fat.size() ? m_fat[s] : endOfChain; }

    // The sectors of a chain holding `bytes` bytes, all within the file; none when the chain ends
    // early, loops or runs into another.
    std::optional<std::vector<uint32_t>> chain(uint32_t start, uint64_t bytes)
    {
        std::vector<uint32_t> out;
        uint32_t s = start;
        for (uint64_t held = 0; held < bytes; held += m_sector) {
            if (!take(s) || at(s) + std::min<uint64_t>(m_sector, bytes - held) > m_file.size())
                return std::nullopt;
            out.push_back(s);
            s = next(s);
        }
        return out;
    }

    bool readHeader()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_file.size() < headerSize || !m_file.read(0, m_header, headerSize)
            || std::memcmp(m_header, signature, 8) != 0)
            return false;
        // Sectors of 512 bytes in version 3, of 4096 in version 4; mini sectors of 64 in both.
        m_version = u16(m_header + 0x1A);
        const uint32_t shift = u16(m_header + 0x1E);
        if (!((m_version == 3 && shift == 9) || (m_version == 4 && shift == 12)) || u16(m_header + 0x20) != 6
            || u32(m_header + 0x38) != miniCutoff)
            return false;
        m_sector = uint32_t(1) << shift;
        if (m_file.size() <= m_sector) // the header takes the first
            return false;
        m_sectors = uint32_t(std::min<uint64_t>((m_file.size() - 1) / m_sector, endOfChain));
        m_used.assign(m_sectors, false);
        m_work += headerSize + m_sectors / 64;
        return true;
    }

    // The sectors of the allocation table: those the header lists, then those of the chain of
    // list sectors it starts, each list's last entry naming the next. Read in full up to the
    // entries the file's sectors need.
    bool readAllocationTable()
    {
        std::vector<uint32_t> tableSectors;
        const auto tableSector = [&](uint32_t s) {
            if (!take(s) || !whole(s))
                return false;
            tableSectors.push_back(s);
            return true;
        };
        const uint32_t count = u32(m_header + 0x2C);
        if (count == 0 || count > m_sectors)
            return false;
        for (size_t i = 0; i < 109; ++i) {
            if (const uint32_t s = u32(m_header + 0x4C + 4 * i); s != freeSector && !tableSector(s))
                return false;
        }
        const uint32_t per = m_sector / 4;
        const uint32_t lists = u32(m_header + 0x48);
        std::vector<char> list(m_sector);
        uint32_t read = 0;
        bool ended = false;
        for (uint32_t s = u32(m_header + 0x44); read < lists && !ended; ++read) {
            m_work += m_sector;
            if (!take(s) || !whole(s) || !m_file.read(at(s), list.data(), m_sector))
                return false;
            uint32_t following = endOfChain;
            for (uint32_t i = 0; i < per; ++i) {
                const uint32_t listed = u32(list.data() + 4 * i);
                if (listed == endOfChain) {
                    ended = true;
                    break;
                }
                if (i + 1 == per)
                    following = listed;
                else if (listed != freeSector && !tableSector(listed))
                    return false;
            }
            s = following;
        }
        if (read != lists || tableSectors.empty())
            return false;
        // Entries past the file's own sectors name nothing that could be read.
        const size_t needed = std::min<size_t>(tableSectors.size(), (size_t(m_sectors) + per - 1) / per);
        m_fat.resize(needed * per);
        m_work += uint64_t(needed) * m_sector;
        for (size_t i = 0; i < needed; ++i) {
            if (!m_file.read(at(tableSectors[i]), reinterpret_cast<char *>(m_fat.data() + i * per), m_sector))
                return false;
        }
        for (uint32_t &e : m_fat)
            e = u32(reinterpret_cast<const char *>(&e));
        return true;
    }

    bool readDirectory()
    {
        for (uint32_t s = u32(m_header + 0x30); s != endOfChain; s = next(s)) {
            if (!take(s) || !whole(s))
                return false;
            m_directory.push_back(s);
        }
        return !m_directory.empty();
    }

    uint64_t entries() const { return uint64_t(m_directory.size()) * (m_sector / entrySize); }
    // Read a few entries at a time: siblings mostly lie side by side, and a tree whose siblings
    // jump between sectors costs no more than that few a jump.
    bool entry(uint64_t e, char *into)
    {
        constexpr uint64_t perWindow = entryWindow / entrySize;
        const uint64_t per = m_sector / entrySize, window = e / perWindow;
        m_work += entryWork;
        if (window != m_cachedWindow) {
            const uint64_t first = window * perWindow;
            m_cache.resize(entryWindow);
            m_work += entryWindow;
            if (!m_file.read(at(m_directory[size_t(first / per)]) + first % per * entrySize, m_cache.data(),
                             entryWindow))
                return false;
            m_cachedWindow = window;
        }
        std::memcpy(into, m_cache.data() + e % perWindow * entrySize, entrySize);
        return true;
    }

    // The entry's name, its letters in lower case; none when its length does not fit its field.
    static std::optional<std::u16string> name(const char *entry)
    {
        const uint32_t length = u16(entry + 0x40);
        if (length > nameField || length % 2)
            return std::nullopt;
        std::u16string out;
        for (uint32_t i = 0; i + 1 < length; i += 2) {
            char16_t c = char16_t(u16(entry + i));
            if (c == 0)
                break;
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            out += c;
        }
        return out;
    }

    // The root storage's children, walked through their tree of siblings.
    StreamFound findWorkbook(std::optional<uint32_t> *found)
    {
        char e[entrySize];
        if (!entry(0, e) || uint8_t(e[0x42]) != rootEntry || !name(e))
            return StreamFound::Damaged;
        std::memcpy(m_root, e, entrySize);
        std::vector<bool> seen(size_t(std::min<uint64_t>(entries(), endOfChain)), false);
        m_work += seen.size() / 64;
        std::vector<uint32_t> pending {u32(e + 0x4C)};
        std::optional<uint32_t> book;
        bool encrypted = false;
        while (!pending.empty()) {
            const uint32_t i = pending.back();
            pending.pop_back();
            if (i == noEntry)
                continue;
            if (i >= seen.size() || seen[i] || !entry(i, e))
                return StreamFound::Damaged;
            seen[i] = true;
            const auto n = name(e);
            if (!n)
                return StreamFound::Damaged;
            // A storage of that name holds some other document's streams.
            const bool stream = uint8_t(e[0x42]) == streamEntry;
            if (stream && *n == (m_name.empty() ? u"workbook" : m_name) && !*found)
                *found = i;
            if (stream && m_name.empty() && *n == u"book" && !book)
                book = i;
            encrypted = encrypted || (stream && *n == u"encryptedpackage");
            pending.push_back(u32(e + 0x44));
            pending.push_back(u32(e + 0x48));
        }
        if (!*found)
            *found = book;
        return *found ? StreamFound::Found : encrypted ? StreamFound::Encrypted : StreamFound::Missing;
    }

    // A version 3 file keeps a stream's size in 32 bits: old writers left junk in the high half.
    uint64_t streamSize(const char *entry) const
    {
        return m_version == 3 ? u32(entry + 0x78) : u32(entry + 0x78) | uint64_t(u32(entry + 0x7C)) << 32;
    }

    bool openStream(uint32_t index, std::unique_ptr<StreamReader> *stream)
    {
        char e[entrySize];
        if (!entry(index, e))
            return false;
        const uint32_t start = u32(e + 0x74);
        const uint64_t size = streamSize(e);
        std::vector<uint64_t> units;
        // Small streams live in the mini stream, when the file has one at all.
        if (size < miniCutoff && u32(m_header + 0x40) != 0) {
            if (!miniUnits(start, size, &units))
                return false;
            *stream = std::make_unique<StreamReader>(m_file, miniSector, std::move(units), size);
            return true;
        }
        const auto sectors = chain(start, size);
        if (!sectors)
            return false;
        units.reserve(sectors->size());
        for (const uint32_t s : *sectors)
            units.push_back(at(s));
        *stream = std::make_unique<StreamReader>(m_file, m_sector, std::move(units), size);
        return true;
    }

    // The file offsets of a mini stream's sectors: the mini stream is the root entry's stream of
    // whole sectors, its table a chain of sectors the header starts.
    bool miniUnits(uint32_t start, uint64_t size, std::vector<uint64_t> *units)
    {
        const uint64_t miniSize = streamSize(m_root);
        const auto root = chain(u32(m_root + 0x74), miniSize);
        if (!root)
            return false;
        std::vector<uint32_t> table;
        const uint32_t tableCount = u32(m_header + 0x40);
        for (uint32_t s = u32(m_header + 0x3C); s != endOfChain && table.size() < tableCount; s = next(s)) {
            if (!take(s) || !whole(s))
                return false;
            table.push_back(s);
        }
        const uint32_t per = m_sector / 4;
        std::vector<uint32_t> seen;
        uint32_t m = start;
        for (uint64_t held = 0; held < size; held += miniSector) {
            const uint64_t offset = uint64_t(m) * miniSector;
            m_work += seen.size();
            if (std::find(seen.begin(), seen.end(), m) != seen.end()
                || offset + std::min<uint64_t>(miniSector, size - held) > miniSize)
                return false;
            seen.push_back(m);
            units->push_back(at((*root)[size_t(offset / m_sector)]) + offset % m_sector);
            if (held + miniSector >= size)
                break;
            char link[4];
            if (m / per >= table.size() || !m_file.read(at(table[m / per]) + m % per * 4, link, 4))
                return false;
            m = u32(link);
        }
        return true;
    }

    const Source &m_file;
    std::u16string_view m_name;
    char m_header[headerSize];
    char m_root[entrySize];
    uint32_t m_version = 3;
    uint32_t m_sector = 512;
    uint32_t m_sectors = 0; // after the header; the last may be cut short by the file's end
    std::vector<bool> m_used;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_directory;
    std::vector<char> m_cache; // a window of directory entries
    uint64_t m_cachedWindow = uint64_t(-1);
    uint64_t m_work = 0;
};

} // namespace

StreamFound openWorkbookStream(const Source &file, std::unique_ptr<StreamReader> *stream, uint64_t *work)
{
    return openRootStream(file, {}, stream, work);
}

StreamFound openRootStream(const Source &file, std::u16string_view name,
                           std::unique_ptr<StreamReader> *stream, uint64_t *work)
{
    Container container(file, name);
    const StreamFound found = container.open(stream);
    if (work)
        *work += container.work();
    return found;
}

} // namespace zepo::xls
