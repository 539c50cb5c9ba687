#include "core/workbook/xls_book.h"

#include "core/workbook/cells.h"
#include "core/workbook/xls_crypt.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <map>
#include <new>

using namespace Qt::StringLiterals;

namespace zepo::xls {

namespace {
const Cell *find(const Sheet &sheet, int row, int column)
{
    if (row < 1 || column < 1 || uint32_t(row) > formatRows || uint32_t(column) > formatColumns)
        return nullptr;
    const uint32_t position = uint32_t(row - 1) * formatColumns + uint32_t(column - 1);
    const auto it = std::lower_bound(sheet.cells.begin(), sheet.cells.end(), position,
                                     [](const Cell &c, uint32_t p) { return c.position < p; });
    return it == sheet.cells.end() || it->position != position ? nullptr : &*it;
}
} // namespace

workbook::NumberShown Book::shown(const Sheet &sheet, int row, int column) const
{
    const Cell *c = find(sheet, row, column);
    return c && c->kind == CellKind::Number ? c->shown : workbook::NumberShown {};
}

QVariant Book::value(const Sheet &sheet, int row, int column) const
{
    const Cell *it = find(sheet, row, column);
    if (!it)
        return {};
    switch (it->kind) {
    case CellKind::Number:
        return workbook::shownValue(it->number, it->shown, from1904);
    case CellKind::Text:
        return texts[it->text];
    case CellKind::Bool:
        return it->number != 0;
    }
    return {};
}

namespace {

namespace record {
constexpr uint16_t formula = 0x0006, eof = 0x000A, dateMode = 0x0022, filePass = 0x002F, continued = 0x003C,
                   codepage = 0x0042, boundSheet = 0x0085, mulRk = 0x00BD, rString = 0x00D6, xf = 0x00E0,
                   sst = 0x00FC, labelSst = 0x00FD, dimensions = 0x0200, number = 0x0203, label = 0x0204,
                   boolErr = 0x0205, string = 0x0207, array = 0x0221, table = 0x0236, rk = 0x027E,
                   format = 0x041E, sharedFormula = 0x04BC, bof = 0x0809;
}

const QString damagedReason = u"dosya bozuk ya da bir Excel dosyası değil."_s;

uint32_t u16(const char *b)
{
    return uint32_t(uint8_t(b[0])) | uint32_t(uint8_t(b[1])) << 8;
}
uint32_t u32(const char *b)
{
    return u16(b) | u16(b + 2) << 16;
}
double f64(const char *b)
{
    const uint64_t bits = u32(b) | uint64_t(u32(b + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double rkNumber(uint32_t rk)
{
    double d;
    if (rk & 2) {
        d = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return rk & 1 ? d / 100 : d;
}

// The text of an error cell, as a workbook of the newer format keeps it.
const char *errorText(uint8_t code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    case 0x2B:
        return "#GETTING_DATA";
    default:
        return nullptr;
    }
}

// 8-bit text in the workbook's code page, as the system converts it.
class CodePage
{
public:
    ~CodePage()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }

    bool open(uint32_t codepage)
    {
        std::string name;
        switch (codepage) {
        case 367:
            name = "ASCII";
            break;
        case 1200: // Unicode, of which 8-bit text holds the first 256 characters
            name = "ISO-8859-1";
            break;
        case 10000:
        case 32768:
            name = "MACINTOSH";
            break;
        case 32769:
            name = "CP1252";
            break;
        case 65001:
            name = "UTF-8";
            break;
        default:
            name = "CP" + std::to_string(codepage);
        }
        m_cd = iconv_open("UTF-16LE", name.c_str());
        return m_cd != iconv_t(-1);
    }

    QString decode(std::string_view bytes) const
    {
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; }))
            return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        std::vector<char> out(bytes.size() * 4 + 4);
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = bytes.size();
        char *to = out.data();
        size_t toLeft = out.size();
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(m_cd, &in, &inLeft, &to, &toLeft) != size_t(-1))
                break;
            if (errno == E2BIG || toLeft < 2)
                break;
            // A byte the code page does not define.
            *to++ = char(0xFD);
            *to++ = char(0xFF);
            toLeft -= 2;
            ++in;
            --inLeft;
        }
        const qsizetype units = qsizetype((out.size() - toLeft) / 2);
        QString text(units, Qt::Uninitialized);
        std::memcpy(text.data(), out.data(), size_t(units) * 2);
        return text;
    }

private:
    iconv_t m_cd = iconv_t(-1);
};

// The stream's records, one after another; a record's data is read only when asked for.
class Records
{
public:
    explicit Records(StreamReader &stream)
        : m_stream(stream)
    {
    }

    enum class Head { Read, End, Cut };

    // The next record's type and length. End where fewer bytes are left than a header takes; Cut
    // where the record runs past the stream.
    Head next(uint16_t *type, uint32_t *length, uint64_t *start)
    {
        if (!m_peeked && !peek())
            return Head::End;
        m_peeked = false;
        *type = m_type;
        *length = m_length;
        *start = m_start;
        return m_length > m_stream.left() ? Head::Cut : Head::Read;
    }

    // The data of the record last taken by next() or continuation().
    bool read(uint32_t length)
    {
        m_data.resize(length);
        if (!m_stream.read(m_data.data(), length))
            return false;
        if (m_decryption)
            m_decryption->apply(m_type, m_start + 4, m_data.data(), m_data.size());
        return true;
    }
    // Every record's data from here on is decrypted as it is read.
    void decryptWith(std::unique_ptr<Decryption> decryption) { m_decryption = std::move(decryption); }
    bool skip(uint32_t length) { return m_stream.skip(length); }
    uint64_t left() const { return m_stream.left(); }
    std::string_view data() const { return m_data; }

    // The data of the CONTINUE record right after the one read, in place of it; false, taking
    // nothing, when another kind of record follows.
    bool continuation()
    {
        if (!m_peeked && !peek())
            return false;
        if (m_type != record::continued || m_length > m_stream.left())
            return false;
        m_peeked = false;
        return read(m_length);
    }

private:
    bool peek()
    {
        char head[4];
        m_start = m_stream.position();
        if (m_stream.left() < 4 || !m_stream.read(head, 4))
            return false;
        m_type = uint16_t(u16(head));
        m_length = u16(head + 2);
        m_peeked = true;
        return true;
    }

    StreamReader &m_stream;
    std::string m_data;
    std::unique_ptr<Decryption> m_decryption;
    bool m_peeked = false;
    uint16_t m_type = 0;
    uint32_t m_length = 0;
    uint64_t m_start = 0;
};

// A record's data and the CONTINUE records that carry it on, read as one. Where a text's
// characters go on into a CONTINUE record, it starts with a byte telling their width anew.
class Segments
{
public:
    Segments(Records &records, size_t from = 0)
        : m_records(records)
        , m_at(from)
    {
    }

    bool byte(uint8_t *into)
    {
        char b;
        if (!raw(&b, 1))
            return false;
        *into = uint8_t(b);
        return true;
    }
    bool number16(uint32_t *into)
    {
        char b[2];
        if (!raw(b, 2))
            return false;
        *into = u16(b);
        return true;
    }
    bool number32(uint32_t *into)
    {
        char b[4];
        if (!raw(b, 4))
            return false;
        *into = u32(b);
        return true;
    }
    bool skip(uint64_t n)
    {
        while (n > 0) {
            if (m_at == m_records.data().size() && !advance())
                return false;
            const size_t take = size_t(std::min<uint64_t>(n, m_records.data().size() - m_at));
            m_at += take;
            n -= take;
        }
        return true;
    }

    // `count` characters, one byte each (the low byte of UTF-16) or two.
    bool characters(uint32_t count, bool wide, QString *into)
    {
        QString text(qsizetype(count), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        for (uint32_t done = 0; done < count;) {
            if (m_at == m_records.data().size()) {
                uint8_t flags = 0;
                if (!advance() || !byte(&flags))
                    return false;
                wide = flags & 1;
                continue;
            }
            const std::string_view d = m_records.data();
            const size_t width = wide ? 2 : 1;
            const size_t n = std::min<size_t>(count - done, (d.size() - m_at) / width);
            if (n == 0) // half a character before the record's end
                return false;
            const char *from = d.data() + m_at;
            for (size_t i = 0; i < n; ++i)
                out[done + i] = wide ? char16_t(u16(from + 2 * i)) : char16_t(uint8_t(from[i]));
            done += uint32_t(n);
            m_at += n * width;
        }
        *into = std::move(text);
        return true;
    }

    // 8-bit characters as the file holds them, in one record.
    bool bytes(uint32_t count, std::string_view *into)
    {
        const std::string_view d = m_records.data();
        if (m_at > d.size() || count > d.size() - m_at)
            return false;
        *into = d.substr(m_at, count);
        m_at += count;
        return true;
    }

private:
    bool raw(char *into, size_t n)
    {
        while (n > 0) {
            if (m_at == m_records.data().size() && !advance())
                return false;
            const size_t take = std::min(n, m_records.data().size() - m_at);
            std::memcpy(into, m_records.data().data() + m_at, take);
            into += take;
            n -= take;
            m_at += take;
        }
        return true;
    }
    bool advance()
    {
        if (!m_records.continuation())
            return false;
        m_at = 0;
        return true;
    }

    Records &m_records;
    size_t m_at;
};

class Reader
{
public:
    Reader(StreamReader &stream, Book &book, const Bounds &bounds)
        : m_records(stream)
        , m_book(book)
        , m_bounds(bounds)
    {
    }

    bool run(QString *reason)
    {
        const bool read = walk();
        if (!read)
            *reason = m_reason.isEmpty() ? damagedReason : m_reason;
        return read;
    }

private:
    enum class In { Start, Globals, Between, Sheet, Other };

    // A sheet's name or a number format's code: read in BIFF8; kept as bytes in BIFF5 until the
    // code page is known.
    struct GlobalText
    {
        QString text;
        std::string bytes;
    };

    bool refuse(const QString &reason)
    {
        m_reason = reason;
        return false;
    }

    bool walk()
    {
        uint16_t type = 0;
        uint32_t length = 0;
        uint64_t start = 0;
        for (;;) {
            const Records::Head head = m_records.next(&type, &length, &start);
            if (head == Records::Head::End)
                break;
            if (head == Records::Head::Cut)
                return false;
            if (m_in == In::Between && type == 0 && length == 0) // the zeros a stream is padded with
                break;
            if (!take(type, length, start))
                return false;
        }
        if (m_in != In::Between)
            return false;
        // A worksheet the workbook lists but does not hold is a part of it lost.
        return std::all_of(m_filled.begin(), m_filled.end(), [](bool filled) { return filled; });
    }

    // Reads a record's data when it is one the workbook's cells need, else passes it over.
    bool take(uint16_t type, uint32_t length, uint64_t start)
    {
        switch (m_in) {
        case In::Start:
            if (type != record::bof || length < 4 || !m_records.read(length))
                return false;
            m_biff8 = u16(m_records.data().data()) == 0x0600;
            if (!m_biff8 && u16(m_records.data().data()) != 0x0500)
                return false;
            m_in = In::Globals;
            return true;
        case In::Globals:
            return global(type, length);
        case In::Between:
            if (type != record::bof)
                return false;
            if (const auto s = m_sheetAt.find(start); s != m_sheetAt.end() && !m_filled[s->second]) {
                m_filled[s->second] = true;
                m_sheet = &m_book.sheets[s->second];
                m_in = In::Sheet;
            } else {
                m_in = In::Other;
            }
            m_depth = 0;
            return m_records.skip(length);
        case In::Sheet:
        case In::Other:
            return substream(type, length);
        }
        return false;
    }

    bool global(uint16_t type, uint32_t length)
    {
        switch (type) {
        case record::filePass:
            return filePass(length);
        case record::codepage:
        case record::dateMode:
        case record::boundSheet:
        case record::format:
        case record::xf:
        case record::sst:
            break;
        case record::bof:
            return false;
        case record::eof:
            m_in = In::Between;
            return m_records.skip(length) && endGlobals();
        default:
            return m_records.skip(length);
        }
        if (!m_records.read(length))
            return false;
        const std::string_view d = m_records.data();
        switch (type) {
        case record::codepage:
            if (d.size() >= 2)
                m_codepage = u16(d.data());
            return true;
        case record::dateMode:
            if (d.size() >= 2)
                m_book.from1904 = u16(d.data()) == 1;
            return true;
        case record::boundSheet:
            return boundSheet(d);
        case record::format:
            return format(d);
        case record::xf:
            if (d.size() >= 4)
                m_xfFormats.push_back(uint16_t(u16(d.data() + 2)));
            return true;
        case record::sst:
            return !m_biff8 || m_sstRead ? true : sharedStrings();
        }
        return true;
    }

    // An encrypted workbook is read when Excel's own default password opens it.
    bool filePass(uint32_t length)
    {
        if (!m_records.read(length))
            return false;
        Decryption::Outcome outcome = Decryption::Outcome::Unknown;
        auto decryption = Decryption::open(m_records.data(), m_biff8, &outcome);
        if (!decryption)
            return refuse(u"dosya parola ile korunuyor. Dosyayı bir hesap tablosu programında parolasız "
                          "kaydedip yeniden deneyin."_s);
        m_records.decryptWith(std::move(decryption));
        return true;
    }

    bool boundSheet(std::string_view d)
    {
        if (d.size() < 8)
            return false;
        // Charts, macro sheets and modules hold no cells to import.
        if (uint8_t(d[5]) != 0)
            return true;
        if (m_book.sheets.size() >= m_bounds.sheets)
            return refuse(u"çalışma kitabında çok fazla sayfa var (en çok %1 sayfa)."_s.arg(m_bounds.sheets));
        // The name may go on into a CONTINUE record, which takes the place of this one.
        const uint32_t offset = u32(d.data()), count = uint8_t(d[6]);
        GlobalText name;
        if (m_biff8) {
            Segments s(m_records, 7);
            uint8_t flags = 0;
            if (!s.byte(&flags) || !s.characters(count, flags & 1, &name.text))
                return false;
        } else {
            if (7 + size_t(count) > d.size())
                return false;
            name.bytes = std::string(d.substr(7, count));
        }
        m_sheetAt.emplace(offset, uint32_t(m_book.sheets.size()));
        m_book.sheets.emplace_back();
        m_names.push_back(std::move(name));
        m_filled.push_back(false);
        return true;
    }

    bool format(std::string_view d)
    {
        if (d.size() < 3)
            return false;
        const uint16_t id = uint16_t(u16(d.data()));
        GlobalText code;
        if (m_biff8) {
            if (d.size() < 5)
                return false;
            Segments s(m_records, 5);
            if (!s.characters(u16(d.data() + 2), d[4] & 1, &code.text))
                return false;
        } else {
            const uint32_t count = uint8_t(d[2]);
            if (3 + size_t(count) > d.size())
                return false;
            code.bytes = std::string(d.substr(3, count));
        }
        m_formats[id] = std::move(code);
        return true;
    }

    bool endGlobals()
    {
        if (!m_biff8) {
            if (!m_codePage.open(m_codepage))
                return refuse(u"dosyanın kod sayfası (%1) okunamıyor."_s.arg(m_codepage));
            for (GlobalText &p : m_names)
                p.text = m_codePage.decode(p.bytes);
            for (auto &[id, code] : m_formats)
                code.text = m_codePage.decode(code.bytes);
        }
        for (size_t i = 0; i < m_names.size(); ++i)
            m_book.sheets[i].name = std::move(m_names[i].text);
        m_names.clear();
        m_shownStyles.reserve(m_xfFormats.size());
        for (const uint16_t id : m_xfFormats) {
            const auto f = m_formats.find(id);
            m_shownStyles.push_back(f != m_formats.end() ? workbook::shownByCode(f->second.text)
                                                         : workbook::shownById(id));
        }
        return true;
    }

    // Whether one more text of `characters` stays within the bounds; asked before it is read.
    bool roomFor(uint64_t characters)
    {
        if (m_book.texts.size() < m_bounds.texts && characters * 2 <= m_bounds.textBytes - m_textBytes)
            return true;
        return refuse(u"çalışma kitabının metinleri çok büyük (en çok %1 metin, %2 MB)."_s.arg(m_bounds.texts)
                          .arg(m_bounds.textBytes >> 20));
    }

    bool text(QString &&value, uint32_t *index)
    {
        if (!roomFor(uint64_t(value.size())))
            return false;
        m_textBytes += uint64_t(value.size()) * 2;
        *index = uint32_t(m_book.texts.size());
        m_book.texts.push_back(std::move(value));
        return true;
    }

    // Texts of fixed content (an error, the empty text of a formula) each held once.
    bool fixedText(const QString &value, uint32_t *index)
    {
        if (const auto it = m_fixed.find(value); it != m_fixed.end()) {
            *index = it->second;
            return true;
        }
        if (!text(QString(value), index))
            return false;
        m_fixed.emplace(value, *index);
        return true;
    }

    // The shared strings, each a count, flags and the characters, with formatting runs and
    // phonetic data after them, passed over; strings go on across CONTINUE records.
    bool sharedStrings()
    {
        m_sstRead = true;
        Segments s(m_records);
        uint32_t total = 0, unique = 0;
        if (!s.number32(&total) || !s.number32(&unique))
            return false;
        m_book.texts.reserve(std::min(unique, m_bounds.texts));
        for (uint32_t i = 0; i < unique; ++i) {
            uint32_t count = 0, runs = 0, extra = 0;
            uint8_t flags = 0;
            if (!s.number16(&count)) {
                // A writer counting more strings than it wrote: the cells tell if one is missing.
                if (i > 0)
                    break;
                return false;
            }
            if (!s.byte(&flags) || ((flags & 0x08) && !s.number16(&runs))
                || ((flags & 0x04) && !s.number32(&extra)))
                return false;
            if (!roomFor(count))
                return false;
            QString value;
            uint32_t index = 0;
            if (!s.characters(count, flags & 1, &value) || !s.skip(uint64_t(runs) * 4 + extra)
                || !text(std::move(value), &index))
                return false;
        }
        m_sharedCount = uint32_t(m_book.texts.size());
        return true;
    }

    bool substream(uint16_t type, uint32_t length)
    {
        if (type == record::bof) {
            ++m_depth;
            return m_records.skip(length);
        }
        if (type == record::eof) {
            if (m_depth > 0) {
                --m_depth;
                return m_records.skip(length);
            }
            if (m_in == In::Sheet && !endSheet())
                return false;
            m_in = In::Between;
            return m_records.skip(length);
        }
        if (m_in == In::Other || m_depth > 0)
            return m_records.skip(length);
        // A formula's text result comes in the STRING record after it, past the records of a
        // formula shared or of an array.
        if (m_pendingText) {
            if (type == record::string)
                return m_records.read(length) && formulaText();
            if (type != record::sharedFormula && type != record::array && type != record::table
                && type != record::continued)
                return refuse(workbook::formulaWithoutResult(m_sheet->name, reference(m_pendingAt)));
        }
        switch (type) {
        case record::number:
        case record::rk:
        case record::mulRk:
        case record::labelSst:
        case record::label:
        case record::rString:
        case record::boolErr:
        case record::formula:
            break;
        case record::dimensions:
            return m_records.read(length) && reserve(m_records.data());
        default:
            return m_records.skip(length);
        }
        if (!m_records.read(length))
            return false;
        const std::string_view d = m_records.data();
        if (d.size() < 6)
            return false;
        const uint32_t row = u16(d.data()), column = u16(d.data() + 2);
        if (type == record::mulRk)
            return multipleNumbers(d, row, column);
        const uint32_t style = u16(d.data() + 4);
        switch (type) {
        case record::number:
            return d.size() >= 14 && number(row, column, style, f64(d.data() + 6));
        case record::rk:
            return d.size() >= 10 && number(row, column, style, rkNumber(u32(d.data() + 6)));
        case record::labelSst: {
            if (d.size() < 10)
                return false;
            const uint32_t index = u32(d.data() + 6);
            if (index >= m_sharedCount)
                return refuse(u"%1 sayfasındaki %2 hücresi olmayan bir ortak metni gösteriyor."_s.arg(
                    m_sheet->name, reference(row * formatColumns + column)));
            return add(row, column, CellKind::Text, index);
        }
        case record::label:
        case record::rString:
            return label(d, row, column);
        case record::boolErr:
            return d.size() >= 8 && resultOf(row, column, d[7] ? 2 : 1, uint8_t(d[6]));
        case record::formula:
            return d.size() >= 14 && formula(d, row, column, style);
        }
        return true;
    }

    // Room for the cells the sheet declares, as far as the rest of the stream can hold them (a
    // cell takes six bytes at least) and the bounds allow: room only asked for, never touched, is
    // no memory of the program's.
    bool reserve(std::string_view d)
    {
        if (d.size() < (m_biff8 ? 12u : 8u))
            return true;
        const uint64_t rows = m_biff8
            ? uint64_t(u32(d.data() + 4)) - std::min(u32(d.data()), u32(d.data() + 4))
            : u16(d.data() + 2) - std::min(u16(d.data()), u16(d.data() + 2));
        const uint32_t first = u16(d.data() + (m_biff8 ? 8 : 4)), last = u16(d.data() + (m_biff8 ? 10 : 6));
        const uint64_t declared = rows * (last - std::min(first, last));
        m_sheet->cells.reserve(size_t(std::min({declared, m_bounds.cells - m_cells, m_records.left() / 6})));
        return true;
    }

    bool number(uint32_t row, uint32_t column, uint32_t style, double value)
    {
        Cell c {position(row, column),
                CellKind::Number,
                style < m_shownStyles.size() ? m_shownStyles[style] : workbook::NumberShown {},
                {}};
        c.number = value;
        return put(c, row, column);
    }

    bool multipleNumbers(std::string_view d, uint32_t row, uint32_t first)
    {
        if ((d.size() - 6) % 6 != 0)
            return false;
        const size_t count = (d.size() - 6) / 6;
        for (size_t i = 0; i < count; ++i) {
            const char *at = d.data() + 4 + 6 * i;
            if (!number(row, first + uint32_t(i), u16(at), rkNumber(u32(at + 2))))
                return false;
        }
        return true;
    }

    bool label(std::string_view d, uint32_t row, uint32_t column)
    {
        return d.size() >= 8 && textCell(6, row, column);
    }

    // A cell's text, its length at `at` of the record: after it, in BIFF8, a byte of flags and the
    // characters, going on into CONTINUE records; before, bytes in the code page.
    bool textCell(size_t at, uint32_t row, uint32_t column)
    {
        const uint32_t count = u16(m_records.data().data() + at);
        if (!roomFor(count))
            return false;
        QString value;
        Segments s(m_records, at + 2);
        if (m_biff8) {
            uint8_t flags = 0;
            if (!s.byte(&flags) || !s.characters(count, flags & 1, &value))
                return false;
        } else {
            std::string_view bytes;
            if (!s.bytes(count, &bytes))
                return false;
            value = m_codePage.decode(bytes);
        }
        uint32_t index = 0;
        return text(std::move(value), &index) && add(row, column, CellKind::Text, index);
    }

    // A formula's cached result: a number, or, flagged in its last two bytes, a text (in the
    // STRING record that follows), a boolean, an error or the empty text.
    bool formula(std::string_view d, uint32_t row, uint32_t column, uint32_t style)
    {
        const char *value = d.data() + 6;
        if (u16(value + 6) != 0xFFFF)
            return number(row, column, style, f64(value));
        const uint8_t kind = uint8_t(value[0]);
        if (kind == 0) {
            if (column >= formatColumns)
                return outside(row, column);
            m_pendingText = true;
            m_pendingAt = position(row, column);
            return true;
        }
        return kind <= 3 && resultOf(row, column, kind, uint8_t(value[2]));
    }

    // 1: a boolean, 2: an error, 3: the empty text.
    bool resultOf(uint32_t row, uint32_t column, uint8_t kind, uint8_t value)
    {
        if (kind == 1) {
            Cell c {position(row, column), CellKind::Bool, {}, {}};
            c.number = value ? 1 : 0;
            return put(c, row, column);
        }
        const char *shown = kind == 3 ? "" : errorText(value);
        uint32_t index = 0;
        return shown && fixedText(QString::fromLatin1(shown), &index)
            && add(row, column, CellKind::Text, index);
    }

    bool formulaText()
    {
        m_pendingText = false;
        return m_records.data().size() >= 2
            && textCell(0, m_pendingAt / formatColumns, m_pendingAt % formatColumns);
    }

    bool add(uint32_t row, uint32_t column, CellKind kind, uint32_t textIndex)
    {
        Cell c {position(row, column), kind, {}, {}};
        c.text = textIndex;
        return put(c, row, column);
    }

    bool put(const Cell &c, uint32_t row, uint32_t column)
    {
        if (column >= formatColumns)
            return outside(row, column);
        if (m_cells >= m_bounds.cells)
            return refuse(u"çalışma kitabında çok fazla hücre var (en çok %1 hücre)."_s.arg(m_bounds.cells));
        ++m_cells;
        m_sheet->cells.push_back(c);
        return true;
    }

    bool outside(uint32_t row, uint32_t column)
    {
        return refuse(u"%1 sayfasındaki %2 hücresi sayfanın sınırları dışında."_s.arg(
            m_sheet->name, workbook::columnLetters(int(column) + 1) + QString::number(row + 1)));
    }

    static uint32_t position(uint32_t row, uint32_t column) { return row * formatColumns + column; }
    static QString reference(uint32_t position)
    {
        return workbook::columnLetters(int(position % formatColumns) + 1)
            + QString::number(position / formatColumns + 1);
    }

    // Cells by position, the last record of a cell standing: writers keep their rows in order,
    // so this is mostly a look.
    bool endSheet()
    {
        if (m_pendingText)
            return refuse(workbook::formulaWithoutResult(m_sheet->name, reference(m_pendingAt)));
        std::vector<Cell> &cells = m_sheet->cells;
        const auto before = [](const Cell &a, const Cell &b) { return a.position < b.position; };
        if (std::adjacent_find(cells.begin(), cells.end(),
                               [](const Cell &a, const Cell &b) { return a.position >= b.position; })
            != cells.end()) {
            std::stable_sort(cells.begin(), cells.end(), before);
            size_t kept = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                if (i + 1 < cells.size() && cells[i + 1].position == cells[i].position)
                    continue;
                cells[kept++] = cells[i];
            }
            cells.resize(kept);
        }
        // The room a sheet declared and did not fill is given back before the next asks for its own.
        if (cells.capacity() > cells.size())
            cells.shrink_to_fit();
        return true;
    }

    Records m_records;
    Book &m_book;
    const Bounds &m_bounds;
    QString m_reason;
    In m_in = In::Start;
    bool m_biff8 = true;
    uint32_t m_codepage = 1254; // an old Turkish workbook that names none
    CodePage m_codePage;
    std::vector<uint16_t> m_xfFormats; // the number format of each cell style
    std::map<uint16_t, GlobalText> m_formats;
    std::vector<workbook::NumberShown> m_shownStyles;
    std::vector<GlobalText> m_names;
    std::map<uint64_t, uint32_t> m_sheetAt; // worksheet by the stream offset of its BOF
    std::vector<bool> m_filled;
    bool m_sstRead = false;
    uint32_t m_sharedCount = 0;
    uint64_t m_textBytes = 0;
    std::map<QString, uint32_t> m_fixed;
    uint64_t m_cells = 0;
    Sheet *m_sheet = nullptr;
    uint32_t m_depth = 0; // within a chart or other substream inside a sheet
    bool m_pendingText = false;
    uint32_t m_pendingAt = 0;
};

} // namespace

bool readBook(const Source &file, Book *book, QString *reason, const Bounds &bounds)
{
    *book = {};
    std::unique_ptr<StreamReader> stream;
    if (openWorkbookStream(file, &stream) != StreamFound::Found) {
        *reason = damagedReason;
        return false;
    }
    try {
        if (Reader(*stream, *book, bounds).run(reason))
            return true;
    } catch (const std::bad_alloc &) {
        // Within the bounds a workbook takes some hundreds of megabytes at the most.
        *reason = u"dosyayı okumaya bellek yetmedi."_s;
    }
    *book = {};
    return false;
}

bool readWorkbook(const QString &path, Book *book, QString *error)
{
    const QString file = QFileInfo(path).fileName();
    const FileSource source(QFile::encodeName(path).toStdString());
    QString reason;
    if (!source.isOpen())
        reason = QString::fromLocal8Bit(std::strerror(source.errorNumber()));
    else if (source.size() > uint64_t(workbook::maxUnpacked))
        reason = u"dosya çok büyük (en çok %1 MB)."_s.arg(workbook::maxUnpacked >> 20);
    else if (readBook(source, book, &reason))
        return true;
    *error = u"%1 okunamadı: %2"_s.arg(file, reason);
    return false;
}

} // namespace zepo::xls
