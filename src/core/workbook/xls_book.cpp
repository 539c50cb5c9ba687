#include "core/workbook/xls_book.h"

#include "core/workbook/cells.h"
#include "core/workbook/file_kind.h"
#include "core/workbook/formula_kind.h"
#include "core/workbook/formula_value.h"
#include "core/workbook/xls_crypt.h"
#include "core/workbook/xls_formula.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <unordered_map>
#include <tuple>
#include <unordered_set>
#include <utility>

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
constexpr uint16_t formula = 0x0006, formula3 = 0x0206, formula4 = 0x0406, bof2 = 0x0009, bof3 = 0x0209,
                   bof4 = 0x0409, eof = 0x000A, dateMode = 0x0022, filePass = 0x002F, continued = 0x003C,
                   codepage = 0x0042, boundSheet = 0x0085, mulRk = 0x00BD, rString = 0x00D6, xf = 0x00E0,
                   sst = 0x00FC, labelSst = 0x00FD, dimensions = 0x0200, number = 0x0203, label = 0x0204,
                   boolErr = 0x0205, string = 0x0207, array = 0x0221, table = 0x0236, rk = 0x027E,
                   format = 0x041E, sharedFormula = 0x04BC, bof = 0x0809, externSheet = 0x0017,
                   supBook = 0x01AE, writeAccess = 0x005C;
}
// The kind of substream a BOF starts that holds a chart, in a chart sheet or within a worksheet.
constexpr uint16_t chartSubstream = 0x0020;

const QString damagedReason = u"dosya bozuk ya da bir Excel dosyası değil."_s;
const QString passwordReason = u"dosya parola ile korunuyor. Dosyayı bir hesap tablosu programında parolasız "
                               "kaydedip yeniden deneyin."_s;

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

// 8-bit text in the workbook's code page, as the system converts it. A converter is opened once
// for each code page a workbook names, however often it switches between them, and each is closed
// with the reader. A code page of one byte a character is looked up in a table of what each byte
// gave, filled as its bytes are met: the system's converter takes far longer a byte, and longer
// still over a byte the code page does not define.
class CodePage
{
public:
    // What opening a converter, asking it about one byte, converting a text through it and going on
    // past a byte it does not define cost, in the reader's units of work (a unit is about what a
    // byte of a plain sheet of numbers costs): set from their times. A text's bytes and its
    // characters are counted as any text's are.
    static constexpr uint64_t openWork = 4096, probeWork = 128, convertedWork = 8, undefinedWork = 2;

    CodePage() = default;
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;
    ~CodePage()
    {
        for (const Converter &c : m_open)
            iconv_close(c.cd);
    }

    // Decodes in `codepage` from here on; false where the system cannot convert it.
    bool use(uint32_t codepage, uint64_t *work)
    {
        for (size_t i = 0; i < m_open.size(); ++i) {
            if (m_open[i].codepage == codepage) {
                m_current = i;
                return true;
            }
        }
        const iconv_t cd = iconv_open("UTF-16LE", systemName(codepage).c_str());
        *work += openWork;
        if (cd == iconv_t(-1))
            return false;
        // A code page whose converter keeps state is read through it whole: one where the shift
        // out of a single-byte half is no character, or one that holds a letter back to join it
        // with a mark after it.
        char16_t shown = 0;
        *work += 2 * probeWork;
        const Alone letter = alone(cd, 'A', &shown);
        const bool stateful = alone(cd, 0x0E, &shown) != Alone::Character || letter != Alone::Character;
        m_open.push_back({codepage, cd, {}, {}, stateful, letter == Alone::Held});
        m_current = m_open.size() - 1;
        return true;
    }

    QString decode(std::string_view bytes, uint64_t *work)
    {
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; }))
            return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        Converter &c = m_open[m_current];
        QString text(qsizetype(bytes.size()), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        for (size_t i = 0; i < bytes.size() && !c.multibyte; ++i) {
            const uint8_t b = uint8_t(bytes[i]);
            if (b >= 0x80 && !c.known[b - 0x80])
                probe(c, b, work);
            out[i] = b < 0x80 ? char16_t(b) : c.table[b - 0x80];
        }
        return c.multibyte ? converted(c, bytes, work) : text;
    }

private:
    struct Converter
    {
        uint32_t codepage;
        iconv_t cd;
        std::array<char16_t, 128> table; // what each byte from 0x80 gives
        std::bitset<128> known;
        bool multibyte; // some byte starts a character of more than one, or the converter keeps state
        bool holdsBack; // a letter, in case a mark follows it
    };

    static std::string systemName(uint32_t codepage)
    {
        switch (codepage) {
        case 367:
            return "ASCII";
        case 1200: // Unicode, of which 8-bit text holds the first 256 characters
            return "ISO-8859-1";
        case 10000:
        case 32768:
            return "MACINTOSH";
        // Mac code pages the system knows by other names.
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 10079:
            return "MAC-IS";
        case 32769:
            return "CP1252";
        case 65001:
            return "UTF-8";
        default:
            return "CP" + std::to_string(codepage);
        }
    }

    enum class Alone { Character, Undefined, Part, Held };
    // What the byte alone gives: one character, none the code page defines, part of a longer
    // one (or a shift between the halves of a code page of both kinds), or nothing yet: a letter
    // held back.
    static Alone alone(iconv_t cd, uint8_t b, char16_t *into)
    {
        char in[1] = {char(b)}, out[8];
        char *from = in, *to = out;
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t done = iconv(cd, &from, &inLeft, &to, &outLeft);
        if (done != size_t(-1) && sizeof out - outLeft == 2) {
            *into = char16_t(u16(out));
            return Alone::Character;
        }
        if (done != size_t(-1))
            return sizeof out == outLeft ? Alone::Held : Alone::Part;
        return errno == EILSEQ ? Alone::Undefined : Alone::Part;
    }

    static void probe(Converter &c, uint8_t b, uint64_t *work)
    {
        *work += probeWork;
        switch (alone(c.cd, b, &c.table[b - 0x80])) {
        case Alone::Character:
            break;
        case Alone::Undefined:
            c.table[b - 0x80] = u'\uFFFD';
            break;
        case Alone::Held:
            c.holdsBack = true;
            [[fallthrough]];
        case Alone::Part:
            c.multibyte = true;
        }
        c.known[b - 0x80] = true;
    }

    // Through the system's converter, for code pages of characters of more than one byte and those
    // that hold a letter back, which gives it up at the text's end.
    static QString converted(const Converter &c, std::string_view bytes, uint64_t *work)
    {
        std::vector<char> out(bytes.size() * 4 + 4);
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = bytes.size();
        char *to = out.data();
        size_t toLeft = out.size();
        *work += convertedWork;
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(c.cd, &in, &inLeft, &to, &toLeft) != size_t(-1))
                break;
            if (errno == E2BIG || toLeft < 2)
                break;
            // A byte the code page does not define, after the letter held back before it.
            if (c.holdsBack)
                iconv(c.cd, nullptr, nullptr, &to, &toLeft);
            if (toLeft < 2)
                break;
            *work += undefinedWork;
            *to++ = char(0xFD);
            *to++ = char(0xFF);
            toLeft -= 2;
            ++in;
            --inLeft;
        }
        iconv(c.cd, nullptr, nullptr, &to, &toLeft);
        const qsizetype units = qsizetype((out.size() - toLeft) / 2);
        QString text(units, Qt::Uninitialized);
        std::memcpy(text.data(), out.data(), size_t(units) * 2);
        return text;
    }

    std::vector<Converter> m_open;
    size_t m_current = 0;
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
        // A record cut short by the stream's end is as long as what is left of it.
        m_taken += 4 + std::min<uint64_t>(m_length, m_stream.left());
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
    // The bytes of every record taken so far, headers and all, read or passed over.
    uint64_t taken() const { return m_taken; }

    // The data of the CONTINUE record right after the one read, in place of it; false, taking
    // nothing, when another kind of record follows.
    bool continuation()
    {
        if (!m_peeked && !peek())
            return false;
        if (m_type != record::continued || m_length > m_stream.left())
            return false;
        m_peeked = false;
        m_taken += 4 + uint64_t(m_length);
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
    uint64_t m_taken = 0;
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
    bool characters(uint32_t count, bool wide, QString *into) { return take(count, wide, into) == count; }
    // Up to `count` characters, as many as the record and the CONTINUE records after it hold.
    void charactersUpTo(uint32_t count, bool wide, QString *into)
    {
        const uint32_t taken = take(count, wide, into);
        into->truncate(taken);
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
    // The characters read, put into `into` whole or in part; how many. The text grows as the
    // records hold its characters, never to a length only declared.
    uint32_t take(uint32_t count, bool wide, QString *into)
    {
        QString text;
        uint32_t done = 0;
        while (done < count) {
            if (m_at == m_records.data().size()) {
                uint8_t flags = 0;
                if (!advance() || !byte(&flags))
                    break;
                wide = flags & 1;
                continue;
            }
            const std::string_view d = m_records.data();
            const size_t width = wide ? 2 : 1;
            const size_t n = std::min<size_t>(count - done, (d.size() - m_at) / width);
            if (n == 0) // half a character before the record's end
                break;
            const char *from = d.data() + m_at;
            // Mostly the characters lie in one record: the text is then made once, at its length.
            if (done == 0)
                text = QString(qsizetype(n), Qt::Uninitialized);
            else
                text.resize(qsizetype(done + n));
            char16_t *out = reinterpret_cast<char16_t *>(text.data()) + done;
            for (size_t i = 0; i < n; ++i)
                out[i] = wide ? char16_t(u16(from + 2 * i)) : char16_t(uint8_t(from[i]));
            done += uint32_t(n);
            m_at += n * width;
        }
        if (text.capacity() > text.size() + 64)
            text.squeeze();
        *into = std::move(text);
        return done;
    }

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

// Where the records the reader takes keep their fields, as offsets into a record's data.
namespace field {
// Every cell record starts with its row, its column and its cell style; its value follows.
constexpr size_t row = 0, column = 2, style = 4, value = 6, cellHead = 6;
// NUMBER: the value as a double. RK: as an RK number. LABELSST: the index of a shared string.
constexpr size_t numberEnd = value + 8, rkEnd = value + 4, sharedIndexEnd = value + 4;
// MULRK: row, first column, then a style and an RK number for each cell, then the last column.
constexpr size_t mulRkCells = 4, mulRkEach = 6;
// BOOLERR: the value, then whether it is an error.
constexpr size_t boolErrValue = 6, boolErrIsError = 7, boolErrEnd = 8;
// FORMULA: the result's eight bytes, options, (BIFF5 on) a cache field, the expression's size and
// the expression. A result whose last two bytes are FFFF is not a number: its first byte tells
// the kind, its third a boolean's or an error's value.
constexpr size_t formulaResultKind = value, formulaResultValue = value + 2, formulaResultFlag = value + 6,
                 formulaExpressionSize = 20, formulaExpression = 22, formulaEnd = value + 8,
                 formulaOptions = formulaEnd, formulaOptionsEnd = formulaOptions + 2;
// BOF: the format's version and the substream's kind, then the writer's build, its year, its
// history flags and the lowest version it reads.
constexpr size_t bofKind = 2, bofKindEnd = 4, bofBuild = 4, bofEnd = 16;
// SUPBOOK of the workbook itself: its sheet count and 0x0401. EXTERNSHEET: a count, then entries
// of a SUPBOOK's index and a first and last sheet.
constexpr size_t supBookSelf = 4, xtiSize = 6;
// BOUNDSHEET: the offset of the sheet's BOF, its visibility, its kind (0: a worksheet), the name.
constexpr size_t sheetOffset = 0, sheetKind = 5, sheetNameLength = 6, sheetName = 7, sheetEnd = 8;
// FORMAT: the format's id, then its code (BIFF8: a count, flags, characters; BIFF5: a count byte
// and bytes).
constexpr size_t formatId = 0, formatCount = 2, formatFlags = 4, formatCode8 = 5, formatCode5 = 3;
// XF: the font, then the number format's id.
constexpr size_t styleFormat = 2, styleEnd = 4;
// DIMENSIONS: first row, row past the last, first column, column past the last; rows take four
// bytes in BIFF8, two before.
constexpr size_t rowsEnd8 = 4, columns8 = 8, dimensionsEnd8 = 12, rowsEnd5 = 2, columns5 = 4,
                 dimensionsEnd5 = 8;
} // namespace field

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
        const bool read = walk() && resultsWorkedOut();
        if (!read)
            *reason = m_reason.isEmpty() ? damagedReason : m_reason;
        return read;
    }

    // What the reading took: bytes of records, cells moved, characters examined. One that takes
    // more than a constant times its file's size has a shape that would hold the program up.
    uint64_t work() const { return m_work + m_records.taken(); }

private:
    enum class In { Start, Globals, Between, Sheet, Other };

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
        if (m_in != In::Between && !(m_in == In::Other && m_chartEnded))
            return false;
        // A worksheet the workbook lists but does not hold is a part of it lost.
        return std::all_of(m_filled.begin(), m_filled.end(), [](bool filled) { return filled; });
    }

    bool take(uint16_t type, uint32_t length, uint64_t start)
    {
        switch (m_in) {
        case In::Start:
            return workbookStart(type, length);
        case In::Globals:
            return global(type, length);
        case In::Between:
            return substreamStart(type, length, start);
        case In::Sheet:
        case In::Other:
            return inSubstream(type, length, start);
        }
        return false;
    }

    // The records the whole workbook's cells depend on; every other is passed over unread.
    bool global(uint16_t type, uint32_t length)
    {
        switch (type) {
        case record::filePass:
            return read(length) && filePass();
        case record::codepage:
            return read(length) && codepage(data());
        case record::dateMode:
            return read(length) && dateMode(data());
        case record::boundSheet:
            return read(length) && boundSheet(data());
        case record::supBook:
            return read(length) && supBook(data());
        case record::writeAccess:
            return read(length) && writeAccess(data());
        case record::externSheet:
            return read(length) && externSheet(data());
        case record::format:
            return read(length) && format(data());
        case record::xf:
            return read(length) && style(data());
        case record::sst:
            return m_sstRead ? m_records.skip(length) : read(length) && sharedStrings();
        case record::bof:
            return false;
        case record::eof:
            m_in = In::Between;
            return m_records.skip(length) && endGlobals();
        default:
            return m_records.skip(length);
        }
    }

    // The records of a worksheet's cells; every other is passed over unread.
    bool cellRecord(uint16_t type, uint32_t length)
    {
        switch (type) {
        case record::number:
            return read(length) && number(data());
        case record::rk:
            return read(length) && rk(data());
        case record::mulRk:
            return read(length) && multipleNumbers(data());
        case record::labelSst:
            return read(length) && sharedLabel(data());
        case record::label:
        case record::rString:
            return read(length) && label(data());
        case record::boolErr:
            return read(length) && boolErr(data());
        case record::formula:
        case record::formula3:
        case record::formula4:
            return read(length) && formula(type, data());
        case record::sharedFormula:
            return read(length) && sharedFormula(data());
        case record::dimensions:
            return read(length) && dimensions(data());
        default:
            return m_records.skip(length);
        }
    }

    bool read(uint32_t length) { return m_records.read(length); }
    std::string_view data() const { return m_records.data(); }

    // ---- the workbook's start and its globals

    bool workbookStart(uint16_t type, uint32_t length)
    {
        // Excel 2.x to 4.0 started their streams with a BOF of another type.
        if (type == record::bof2 || type == record::bof3 || type == record::bof4)
            return refuse(workbook::olderExcel(type));
        if (type != record::bof || length < 4 || !read(length))
            return false;
        const uint32_t version = u16(data().data());
        m_biff8 = version == 0x0600;
        if (!m_biff8 && version != 0x0500)
            return false;
        // Apache POI starts a workbook it made with Excel 97's build and year and history flags
        // of its own; a workbook it read keeps the BOF it had.
        // Spreadsheet::WriteExcel starts its workbooks with Excel 97's build and year and the
        // same flags, and writes no saver's name. Gnumeric writes a build, year and flags of its own.
        static constexpr char poiBof[] = "\xD3\x10\xCC\x07\x41\0\0\0\x06\0\0\0",
                              writeExcelBof[] = "\xBB\x0D\xCC\x07\x41\0\0\0\x06\0\0\0",
                              gnumericBof[] = "\x75\x27\xCD\x07\xC9\x80\0\0\x06\x02\0\0",
                              // LibreOffice's, as xlwt's, which names itself in bare bytes
            libreOfficeBof[] = "\xBB\x0D\xCC\x07\0\0\0\0\x06\0\0\0";
        const std::string_view writer = m_biff8 && data().size() >= field::bofEnd
            ? data().substr(field::bofBuild, field::bofEnd - field::bofBuild)
            : std::string_view();
        m_poiBook = writer == std::string_view(poiBof, sizeof poiBof - 1);
        m_writeExcelBook = writer == std::string_view(writeExcelBof, sizeof writeExcelBof - 1);
        m_gnumericBook = writer == std::string_view(gnumericBof, sizeof gnumericBof - 1);
        m_libreOfficeStart = writer == std::string_view(libreOfficeBof, sizeof libreOfficeBof - 1);
        m_in = In::Globals;
        return true;
    }

    // An encrypted workbook is read when Excel's own default password opens it.
    // A FILEPASS repeated as it stands keeps the decryption it set up, which decrypts alike.
    bool filePass()
    {
        if (m_decrypted && m_filePass == data())
            return true;
        m_work += decryptionWork;
        Decryption::Outcome outcome = Decryption::Outcome::Unknown;
        auto decryption = Decryption::open(data(), m_biff8, &outcome);
        if (!decryption)
            return refuse(passwordReason);
        m_records.decryptWith(std::move(decryption));
        m_filePass = data();
        m_decrypted = true;
        return true;
    }

    bool codepage(std::string_view d)
    {
        // Code page 0 names none: the workbook is read as one without the record.
        if (d.size() >= 2)
            m_codepage = u16(d.data()) ? u16(d.data()) : noneNamed;
        return true;
    }

    bool dateMode(std::string_view d)
    {
        if (d.size() >= 2)
            m_book.from1904 = u16(d.data()) == 1;
        return true;
    }

    // 8-bit texts are decoded in the code page the workbook named before them (or a Turkish
    // workstation's own, where it names none).
    bool codePageOpen()
    {
        if (m_codePageUsed == m_codepage)
            return true;
        if (!m_codePage.use(m_codepage, &m_work))
            return refuse(u"dosyanın kod sayfası (%1) okunamıyor."_s.arg(m_codepage));
        m_codePageUsed = m_codepage;
        return true;
    }

    bool boundSheet(std::string_view d)
    {
        if (d.size() < field::sheetEnd)
            return false;
        // Charts, macro sheets and modules hold no cells to import.
        if (uint8_t(d[field::sheetKind]) != 0) {
            m_tabs.push_back(-1);
            return true;
        }
        if (m_book.sheets.size() >= m_bounds.sheets)
            return refuse(u"çalışma kitabında çok fazla sayfa var (en çok %1 sayfa)."_s.arg(m_bounds.sheets));
        const uint32_t offset = u32(d.data() + field::sheetOffset),
                       count = uint8_t(d[field::sheetNameLength]);
        // BIFF5's names wait for the code page, which may come after them.
        SheetName name;
        if (m_biff8) {
            // The name may go on into a CONTINUE record, which takes the place of this one.
            Segments s(m_records, field::sheetName);
            uint8_t flags = 0;
            if (!s.byte(&flags) || !s.characters(count, flags & 1, &name.text))
                return false;
        } else {
            if (field::sheetName + size_t(count) > d.size())
                return false;
            name.bytes = std::string(d.substr(field::sheetName, count));
        }
        m_work += count;
        m_sheetAt.emplace(offset, uint32_t(m_book.sheets.size()));
        m_tabs.push_back(int32_t(m_book.sheets.size()));
        m_book.sheets.emplace_back();
        m_names.push_back(std::move(name));
        m_filled.push_back(false);
        return true;
    }

    // Only how a format shows a number is kept, worked out once as its record is read. A code
    // cut short is read as far as it goes; one that cannot be read at all shows numbers as
    // General does.
    bool format(std::string_view d)
    {
        if (d.size() < field::formatCode5)
            return true;
        const uint16_t id = uint16_t(u16(d.data() + field::formatId));
        QString code;
        if (m_biff8) {
            if (d.size() < field::formatCode8)
                return true;
            Segments s(m_records, field::formatCode8);
            s.charactersUpTo(u16(d.data() + field::formatCount), d[field::formatFlags] & 1, &code);
        } else {
            if (!codePageOpen())
                return false;
            const size_t count
                = std::min<size_t>(uint8_t(d[field::formatCount]), d.size() - field::formatCode5);
            code = m_codePage.decode(d.substr(field::formatCode5, count), &m_work);
        }
        // Working out a format's look costs something however short its code.
        m_work += formatWork + uint64_t(code.size());
        if (m_formatShown.empty())
            m_formatShown.resize(size_t(1) << 16);
        m_formatShown[id] = {workbook::shownByCode(code), true};
        return true;
    }

    bool style(std::string_view d)
    {
        if (m_styles.size() >= m_bounds.styles)
            return refuse(
                u"çalışma kitabında çok fazla hücre biçimi var (en çok %1 biçim)."_s.arg(m_bounds.styles));
        m_styles.push_back(d.size() >= field::styleEnd ? uint16_t(u16(d.data() + field::styleFormat)) : 0);
        return true;
    }

    // Each cell style's format, looked up once; BIFF5's sheet names in the code page.
    bool endGlobals()
    {
        if (!m_biff8) {
            if (!codePageOpen())
                return false;
            for (SheetName &n : m_names) {
                n.text = m_codePage.decode(n.bytes, &m_work);
                m_work += n.bytes.size();
            }
        }
        for (size_t i = 0; i < m_names.size(); ++i)
            m_book.sheets[i].name = std::move(m_names[i].text);
        m_names.clear();
        m_shownStyles.reserve(m_styles.size());
        for (const uint16_t id : m_styles) {
            const bool written = id < m_formatShown.size() && m_formatShown[id].written;
            m_shownStyles.push_back(written ? m_formatShown[id].shown : workbook::shownById(id));
        }
        m_work += m_styles.size();
        m_styles = {};
        m_formatShown = {};
        return true;
    }

    // ---- texts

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
        m_work += uint64_t(value.size());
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
        if (!m_biff8)
            return true;
        Segments s(m_records);
        uint32_t total = 0, unique = 0;
        if (!s.number32(&total) || !s.number32(&unique))
            return false;
        // Each string takes three bytes at least.
        m_book.texts.reserve(size_t(std::min<uint64_t>({unique, m_bounds.texts, m_records.left() / 3 + 1})));
        for (uint32_t i = 0; i < unique; ++i) {
            uint32_t count = 0, runs = 0, extra = 0;
            uint8_t flags = 0;
            // A writer counting more strings than it wrote: the cells tell if one is missing.
            if (!s.number16(&count))
                break;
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

    // ---- substreams

    bool substreamStart(uint16_t type, uint32_t length, uint64_t start)
    {
        if (type != record::bof || !read(length))
            return false;
        if (const auto s = m_sheetAt.find(start); s != m_sheetAt.end() && !m_filled[s->second]) {
            m_filled[s->second] = true;
            m_sheet = &m_book.sheets[s->second];
            m_in = In::Sheet;
            m_reserved = false;
        } else {
            m_in = In::Other;
        }
        m_depth = 0;
        m_chartSheet = m_in == In::Other && chartBof(data());
        m_opening = true;
        m_doubledChart = m_chartEnded = false;
        return true;
    }

    static bool chartBof(std::string_view d)
    {
        return d.size() >= field::bofKindEnd && u16(d.data() + field::bofKind) == chartSubstream;
    }

    bool inSubstream(uint16_t type, uint32_t length, uint64_t start)
    {
        const bool opening = std::exchange(m_opening, false);
        if (type == record::bof) {
            if (m_chartEnded)
                return substreamStart(type, length, start);
            if (!read(length))
                return false;
            // Gnumeric starts a chart sheet with the chart's own BOF right after the sheet's, and
            // ends both with the chart's EOF: the sheet may end there.
            if (opening && m_chartSheet && chartBof(data()))
                m_doubledChart = true;
            ++m_depth;
            return true;
        }
        if (type == record::eof) {
            if (m_depth > 0) {
                --m_depth;
                m_chartEnded = m_doubledChart && m_depth == 0;
                return m_records.skip(length);
            }
            if (m_in == In::Sheet && !endSheet())
                return false;
            m_in = In::Between;
            return m_records.skip(length);
        }
        if (m_in == In::Other || m_depth > 0)
            return m_records.skip(length);
        return cellRecord(type, length);
    }

    // ---- cells

    struct Where
    {
        uint32_t row, column, style;
    };
    static bool cellHead(std::string_view d, size_t size, Where *at)
    {
        if (d.size() < size)
            return false;
        *at = {u16(d.data() + field::row), u16(d.data() + field::column), u16(d.data() + field::style)};
        return true;
    }

    bool number(std::string_view d)
    {
        Where at;
        return cellHead(d, field::numberEnd, &at) && putNumber(at, f64(d.data() + field::value));
    }

    bool rk(std::string_view d)
    {
        Where at;
        return cellHead(d, field::rkEnd, &at) && putNumber(at, rkNumber(u32(d.data() + field::value)));
    }

    bool multipleNumbers(std::string_view d)
    {
        if (d.size() < field::cellHead || (d.size() - field::cellHead) % field::mulRkEach != 0)
            return false;
        const uint32_t row = u16(d.data() + field::row), first = u16(d.data() + field::column);
        const size_t count = (d.size() - field::cellHead) / field::mulRkEach;
        for (size_t i = 0; i < count; ++i) {
            const char *each = d.data() + field::mulRkCells + field::mulRkEach * i;
            if (!putNumber({row, first + uint32_t(i), u16(each)}, rkNumber(u32(each + 2))))
                return false;
        }
        return true;
    }

    bool sharedLabel(std::string_view d)
    {
        Where at;
        if (!cellHead(d, field::sharedIndexEnd, &at))
            return false;
        const uint32_t index = u32(d.data() + field::value);
        if (index >= m_sharedCount)
            return refuse(u"%1 sayfasındaki %2 hücresi olmayan bir ortak metni gösteriyor."_s.arg(
                m_sheet->name, reference(at.row, at.column)));
        return putText(at, index);
    }

    bool label(std::string_view d)
    {
        Where at;
        return cellHead(d, field::value + 2, &at) && textCell(field::value, at);
    }

    bool boolErr(std::string_view d)
    {
        Where at;
        if (!cellHead(d, field::boolErrEnd, &at))
            return false;
        const uint8_t value = uint8_t(d[field::boolErrValue]);
        return d[field::boolErrIsError] ? putError(at, value) : putBool(at, value);
    }

    // A formula's cached result: a number, or, flagged in its last two bytes, a text (in the
    // STRING record after it), a boolean, an error or the empty text. A text where the
    // expression can only give a number, or a number where it can only give a text or a boolean
    // (or names a cell holding a text), shows a file no spreadsheet program worked out; it is
    // refused once every sheet is read, naming the first such formula.
    bool formula(uint16_t type, std::string_view d)
    {
        Where at;
        if (!cellHead(d, field::formulaEnd, &at))
            return false;
        const bool flagged = u16(d.data() + field::formulaResultFlag) == 0xFFFF;
        const uint8_t kind = flagged ? uint8_t(d[field::formulaResultKind]) : 0xFF,
                      value = uint8_t(d[field::formulaResultValue]);
        const double number = flagged ? 0 : f64(d.data() + field::value);
        // Set to be worked out when the file is opened: the result kept may be none.
        const uint32_t options
            = d.size() >= field::formulaOptionsEnd ? u16(d.data() + field::formulaOptions) : 0;
        const bool calculateOnOpening = options & 0x0002;
        const std::string_view tokens = type == record::formula ? expression(d) : std::string_view();
        // A cell of a shared formula names the formula's first cell; a number it kept is looked at
        // once the formula is known.
        if (!flagged && tokens.size() == 5 && tokens[0] == 0x01)
            m_sharedNumbers.push_back(
                {spot(at), {spot(at).sheet, u16(tokens.data() + 1), uint8_t(tokens[3])}, number});
        m_formulas.push_back({spot(at), std::string(tokens), flagged ? kind : uint8_t(0xFF), value,
                              calculateOnOpening && !flagged && (number == 0 || number == 4),
                              !flagged && number == 0});
        // What a writer that names itself in bare bytes keeps in place of a result: xlwt the empty
        // text; JExcelApi the number 4, set to be worked out, and a formula it copied from
        // another workbook in a record of BIFF4's type, with the result it found there.
        if (kind != 3 && !(m_biff8 && type == record::formula4) && !(calculateOnOpening && number == 4))
            m_resultKept = true;
        // What Gnumeric keeps for each formula of a sheet it did not work out: the empty text.
        if (m_gnumericBook) {
            SheetFormulas &formulas = m_sheetFormulas[spot(at).sheet];
            formulas.valueKept = formulas.valueKept || kind != 3;
        }
        // What POI keeps: the number 0, set to be worked out.
        if (type != record::formula || !calculateOnOpening || flagged || number != 0)
            m_poiResultKept = true;
        // What WriteExcel keeps for a formula it was given no result for: 0, set to be worked out
        // always and when opened; a result given is set to neither.
        if (type == record::formula && options == 0x0003 && !flagged && number == 0)
            m_marks.push_back({spot(at), Mark::WriteExcel});
        // Past the doubles, as Gnumeric keeps an overflow: #NUM! to spreadsheets.
        if (!flagged && !std::isfinite(number))
            return putError(at, workbook::NumberError);
        if (!flagged) {
            // A number kept where the expression can only give a text or a boolean, as LibreOffice
            // keeps such a result of an old workbook it read; POI's 0 set to be worked out, which
            // no reader can tell from its placeholder.
            // A number that can only stand for TRUE or FALSE reads as the boolean where no
            // writer's placeholder is that number: 1, and TRUE() and FALSE() as themselves.
            const uint8_t gives = type == record::formula ? formulaGives(d) : uint8_t(workbook::GivesAny);
            const bool placeholder
                = m_poiBook && type == record::formula && calculateOnOpening && number == 0;
            if (gives == workbook::GivesBoolean && !placeholder) {
                const std::optional<bool> constant = booleanConstant(expression(d));
                if (constant ? number == (*constant ? 1 : 0) : number == 1)
                    return putBool(at, number == 1);
            }
            // No number comes of a formula that gives only an error, as LibreOffice rewrites one it
            // cannot keep in an .xls (=NA(), =#REF!) and keeps its old result.
            if (!(gives & workbook::GivesNumber) || placeholder) {
                // JExcelApi's placeholder is 4, the others' 0.
                const bool mayBePlaceholder = number == 0 || (calculateOnOpening && number == 4);
                m_marks.push_back({spot(at), mayBePlaceholder ? Mark::Unworked : Mark::Wrong});
            }
            return putNumber(at, number) && (type != record::formula || noteReference(d, at, true));
        }
        // A text, the empty one too, is no result of a formula that can only give a number or a
        // boolean; nor is the empty text of one that can only give other texts, as Gnumeric keeps
        // it for a formula it did not work out.
        if ((kind == 0 || kind == 3) && type == record::formula
            && (givesNoText(d) || (kind == 3 && !givesEmptyText(d))))
            m_marks.push_back({spot(at), Mark::Unworked});
        switch (kind) {
        case 0:
            return formulaText(at);
        case 1:
            return putBool(at, value);
        case 2:
            return putError(at, value);
        case 3: {
            uint32_t index = 0;
            return fixedText(QString(), &index) && putText(at, index)
                && (type != record::formula || noteReference(d, at, false));
        }
        default:
            return false;
        }
    }

    // SHRFMLA: the cells a shared formula covers (its first row and column being the cell its
    // first record stands in) and the formula. What it can give, by that first cell: a number
    // kept by one of its cells where it can only give texts is no result of it, as LibreOffice
    // keeps a shared formula's texts in an .xls it saves.
    bool sharedFormula(std::string_view d)
    {
        constexpr size_t firstRow = 0, firstColumn = 4, size = 8, tokens = 10;
        if (d.size() < tokens || !m_sheet)
            return true;
        const size_t length = std::min<size_t>(u16(d.data() + size), d.size() - tokens);
        const std::string_view e = d.substr(tokens, length);
        m_work += e.size();
        const uint8_t gives = xls::formulaGives(e, m_biff8);
        m_sharedGives[{spot({}).sheet, u16(d.data() + firstRow), uint8_t(d[firstColumn])}] = gives;
        if (gives != 0 && !(gives & (workbook::GivesNumber | workbook::GivesBoolean)))
            m_textOnlyShared.insert({spot({}).sheet, u16(d.data() + firstRow), uint8_t(d[firstColumn])});
        return true;
    }

    // Where a cell stands in the workbook: its sheet's place, then its row and column, in the
    // order a screen reads them.
    struct Spot
    {
        uint32_t sheet = UINT32_MAX, position = 0;
        auto operator<=>(const Spot &) const = default;
    };
    Spot spot(const Where &at) const { return {uint32_t(m_sheet - m_book.sheets.data()), position(at)}; }

    // WRITEACCESS (BIFF8): the name of who saved the file, a counted text padded with blanks.
    bool writeAccess(std::string_view d)
    {
        m_nameWritten = true;
        if (m_biff8 && d.size() >= 3) {
            const uint8_t flags = uint8_t(d[2]);
            m_bareName = flags > 1 || 3 + size_t(u16(d.data())) * (flags + 1) > d.size();
        }
        return true;
    }

    // The first formula, sheet by sheet, whose result the file does not hold, refused naming it.
    // xlwt and JExcelApi work no formula out and write the saver's name as its bare bytes, where
    // Excel, LibreOffice and the libraries that follow the format count it as a text: in a
    // workbook of both, where every formula kept what these keep in place of a result, none is a
    // result. POI keeps 0 for every formula until its evaluator works them out; a workbook it
    // made where every formula kept 0 was never worked out. A workbook one of these wrote and a
    // spreadsheet program saved again has that program's name and results. WriteExcel tells each
    // formula it was given no result for. A formula that gave "" in a file of a program that
    // works its formulas out reads "".
    bool resultsWorkedOut()
    {
        // A formula the reader works out settles its cell before any rule: where what it kept
        // differs, the sheet is refused naming it.
        std::set<Spot> settled;
        std::map<uint32_t, std::pair<Spot, std::pair<workbook::Value, workbook::Value>>> differs;
        workOut(&settled, &differs);
        for (const SharedNumber &n : m_sharedNumbers)
            if (m_textOnlyShared.contains(n.first))
                m_marks.push_back({n.at, n.number == 0 ? Mark::Unworked : Mark::Wrong});
        // The first of each sheet's formulas each rule names, of those not settled.
        std::map<uint32_t, Spot> wrong, unworked;
        const auto note = [&](std::map<uint32_t, Spot> &first, const Spot &at) {
            if (settled.contains(at))
                return;
            Spot &f = first.try_emplace(at.sheet, at).first->second;
            f = std::min(f, at);
        };
        for (const auto &[at, mark] : m_marks)
            if (mark != Mark::WriteExcel || (m_writeExcelBook && !m_nameWritten))
                note(mark == Mark::Wrong ? wrong : unworked, at);
        // LibreOffice keeps 0 for a text result in an .xls: a 0 kept by a formula that may give a
        // text and is not worked out may be one.
        if (savedByLibreOffice())
            for (const Formula &f : m_formulas)
                if (f.zero && (givesOfTokens(f.at.sheet, f.tokens) & workbook::GivesText))
                    note(unworked, f.at);
        std::map<uint32_t, Spot> open; // each sheet's first formula not settled
        for (const Formula &f : m_formulas)
            note(open, f.at);
        const bool noneKept = (m_bareName && !m_resultKept) || (m_poiBook && !m_poiResultKept);
        for (const auto &[sheet, at] : open) {
            // A sheet of Gnumeric's where no formula kept anything but the empty text was not
            // worked out: one of formulas that all gave "" is not told from it.
            const auto gnumeric = m_sheetFormulas.find(sheet);
            if (noneKept || (gnumeric != m_sheetFormulas.end() && !gnumeric->second.valueKept))
                note(unworked, at);
        }
        m_work += m_references.size();
        for (const Reference &r : m_references) {
            const Sheet &own = m_book.sheets[r.sheet];
            const Sheet *named = r.named.xti < 0 ? &own : namedSheet(r.named.xti);
            const Cell *c = named ? find(*named, int(r.named.row) + 1, int(r.named.column) + 1) : nullptr;
            // A reference to a number, a date or a boolean gives it, never the empty text; one to
            // a text gives the text, never a number, nor the empty text where it holds another;
            // one to a boolean that boolean, which a number kept for it reads as where it is that
            // boolean's.
            const Spot at {r.sheet, r.row * formatColumns + r.column};
            if (settled.contains(at))
                continue;
            const bool text = c && c->kind == CellKind::Text;
            if (c && (text ? r.keptNumber || !m_book.texts[c->text].isEmpty() : !r.keptNumber)) {
                note(unworked, at);
            } else if (c && c->kind == CellKind::Bool && r.keptNumber) {
                Cell *formula = const_cast<Cell *>(find(own, int(r.row) + 1, int(r.column) + 1));
                if (formula && formula->kind == CellKind::Number && formula->number == c->number)
                    formula->kind = CellKind::Bool;
                else
                    note(unworked, at);
            }
        }
        // Each sheet refused alone, naming its first formula surely wrong, else its first that
        // may be a placeholder; the book's other sheets read.
        for (uint32_t i = 0; i < m_book.sheets.size(); ++i) {
            Sheet &sheet = m_book.sheets[i];
            const auto w = wrong.find(i), u = unworked.find(i);
            const auto x = differs.find(i);
            const Spot none;
            const Spot first = w != wrong.end() ? w->second : u != unworked.end() ? u->second : none;
            const auto cell = [](const Spot &at) {
                return reference(at.position / formatColumns, at.position % formatColumns);
            };
            if (x != differs.end() && x->second.first <= first) {
                const auto &[kept, worked] = x->second.second;
                sheet.refused = worked.kind == workbook::Value::Empty
                    ? workbook::programsDiffer(sheet.name, cell(x->second.first))
                    : kept.kind == workbook::Value::Empty
                    ? workbook::formulaWithoutResult(sheet.name, cell(x->second.first))
                    : workbook::keptResultDiffers(sheet.name, cell(x->second.first),
                                                  workbook::shownApart(kept, worked));
            } else if (first.sheet != UINT32_MAX) {
                sheet.refused = m_garbled.contains(first) ? workbook::garbledText(sheet.name, cell(first))
                    : savedByLibreOffice() ? workbook::textNotKeptInXls(sheet.name, cell(first))
                                           : workbook::formulaWithoutResult(sheet.name, cell(first));
            }
        }
        return true;
    }

    // The sheet's cells as the evaluator asks for them; an error a cell shows is kept as its text.
    class EvaluatedSheet : public workbook::Evaluator::Sheet
    {
    public:
        EvaluatedSheet(const Book &book, const xls::Sheet &sheet,
                       const std::unordered_map<uint32_t, const std::string *> &formulas, bool biff8,
                       const std::unordered_set<uint32_t> &errors)
            : m_book(book)
            , m_sheet(sheet)
            , m_formulas(formulas)
            , m_biff8(biff8)
            , m_errors(errors)
        {
        }
        Holds cell(int row, int column, workbook::Value *value) override
        {
            using workbook::Value;
            if (const auto f = m_formulas.find(position(row, column)); f != m_formulas.end())
                return f->second ? Formula : Unworkable;
            const Cell *c = find(m_sheet, row, column);
            *value = c ? shown(m_book, *c, m_errors) : Value();
            return Constant;
        }
        bool steps(int row, int column, workbook::Steps *steps) override
        {
            const auto f = m_formulas.find(position(row, column));
            return f != m_formulas.end() && f->second && xls::formulaSteps(*f->second, m_biff8, steps);
        }
        static uint32_t position(int row, int column)
        {
            return uint32_t(row - 1) * formatColumns + uint32_t(column - 1);
        }
        static workbook::Value shown(const Book &book, const Cell &c,
                                     const std::unordered_set<uint32_t> &errors)
        {
            using workbook::Value;
            switch (c.kind) {
            case CellKind::Number:
                return Value::ofNumber(c.number);
            case CellKind::Bool:
                return Value::ofBoolean(c.number != 0);
            case CellKind::Text:
                return errors.contains(c.text) ? Value::ofCellText(book.texts[c.text])
                                               : Value::ofText(book.texts[c.text]);
            }
            return {};
        }

    private:
        const Book &m_book;
        const xls::Sheet &m_sheet;
        const std::unordered_map<uint32_t, const std::string *> &m_formulas;
        bool m_biff8;
        const std::unordered_set<uint32_t> &m_errors;
    };

    // Saved by a program that works its formulas out: not one of the libraries that name
    // themselves in bare bytes or by their own start, which keep what they keep in place of results.
    bool savedBySpreadsheet() const
    {
        return m_nameWritten && !m_bareName && !m_poiBook && !m_writeExcelBook;
    }
    // Saved by LibreOffice, which works an old workbook out in full when it opens one: what it
    // shows is what its formulas give by its rules, whatever was kept.
    bool savedByLibreOffice() const { return savedBySpreadsheet() && m_libreOfficeStart; }

    // Each sheet's formulas worked out where the evaluator may, against what they kept.
    void workOut(std::set<Spot> *settled,
                 std::map<uint32_t, std::pair<Spot, std::pair<workbook::Value, workbook::Value>>> *differs)
    {
        if (!workbook::formulasWorkedOut())
            return;
        std::map<uint32_t, std::unordered_map<uint32_t, const std::string *>> bySheet;
        for (const Formula &f : m_formulas)
            bySheet[f.at.sheet][f.at.position] = f.tokens.empty() ? nullptr : &f.tokens;
        for (const Formula &f : m_formulas) {
            if (f.tokens.empty() || f.at.sheet >= m_book.sheets.size() || m_garbled.contains(f.at))
                continue;
            auto &[sheetIndex, formulas] = *bySheet.find(f.at.sheet);
            Sheet &sheet = m_book.sheets[sheetIndex];
            auto &evaluator = m_evaluators[sheetIndex];
            if (!evaluator.sheet) {
                evaluator.sheet
                    = std::make_unique<EvaluatedSheet>(m_book, sheet, formulas, m_biff8, m_errorIndices);
                evaluator.evaluator = std::make_unique<workbook::Evaluator>(
                    *evaluator.sheet, workbook::Evaluator::budgetFor(sheet.cells.size() + formulas.size()),
                    savedByLibreOffice()                         ? workbook::Evaluator::Rules::LibreOffice
                        : m_gnumericBook && savedBySpreadsheet() ? workbook::Evaluator::Rules::Excel
                                                                 : workbook::Evaluator::Rules::Both);
            }
            const int row = int(f.at.position / formatColumns) + 1,
                      column = int(f.at.position % formatColumns) + 1;
            const std::optional<workbook::Value> worked = evaluator.evaluator->value(row, column);
            if (!worked && !evaluator.evaluator->disputed(row, column))
                continue;
            Cell *c = const_cast<Cell *>(find(sheet, row, column));
            workbook::Value kept = c ? EvaluatedSheet::shown(m_book, *c, m_errorIndices) : workbook::Value();
            // An error of a code no program names tells nothing of what the formula gave.
            if (f.keptKind == 2 && workbook::errorText(f.keptValue).isEmpty())
                continue;
            if (f.keptKind == 2)
                kept = workbook::Value::ofError(f.keptValue);
            else if (f.keptKind == 0)
                kept = workbook::Value::ofText(c && c->kind == CellKind::Text ? m_book.texts[c->text]
                                                                              : QString());
            else if (f.keptKind == 3) // what writers keep in place of any result
                kept = workbook::Value();
            // What a spreadsheet program worked out and kept stands, whatever the last digits or a
            // rule the programs differ on; only what a writer keeps in place of a result is judged:
            // nothing, the empty text, 0, FALSE, and JExcelApi's 4.
            // LibreOffice shows what it works out on opening, never what it kept.
            const bool judged = !savedBySpreadsheet() || savedByLibreOffice() || f.placeholder
                || workbook::mayStandIn(kept);
            if (!worked) {
                // Excel and LibreOffice give different values: noted with none worked out.
                if (judged) {
                    settled->insert(f.at);
                    const auto d = differs->find(f.at.sheet);
                    if (d == differs->end() || f.at < d->second.first)
                        (*differs)[f.at.sheet] = {f.at, {kept, workbook::Value()}};
                }
                continue;
            }
            const bool agrees = workbook::keptAgrees(kept, *worked);
            // A kept result that stands is still looked at for what its formula can give.
            if (agrees || judged)
                settled->insert(f.at);
            if (!agrees && judged) {
                // A writer's placeholder is told as no result kept.
                const auto d = differs->find(f.at.sheet);
                if (d == differs->end() || f.at < d->second.first)
                    (*differs)[f.at.sheet] = {f.at, {f.placeholder ? workbook::Value() : kept, *worked}};
            } else if (agrees && worked->kind == workbook::Value::Boolean && c
                       && c->kind == CellKind::Number) {
                c->kind = CellKind::Bool;
            }
        }
        for (auto &[sheet, e] : m_evaluators)
            m_work += e.evaluator->work();
        m_evaluators.clear();
    }

    // What a formula read can give; a shared formula's cell what the formula gives.
    uint8_t givesOfTokens(uint32_t sheet, std::string_view t)
    {
        m_work += t.size();
        if (t.size() == 5 && t[0] == 0x01) {
            const auto g = m_sharedGives.find({sheet, u16(t.data() + 1), uint8_t(t[3])});
            return g == m_sharedGives.end() ? uint8_t(workbook::GivesAny) : g->second;
        }
        return t.empty() ? uint8_t(workbook::GivesAny) : xls::formulaGives(t, m_biff8);
    }

    bool givesNoText(std::string_view d)
    {
        const std::string_view e = expression(d);
        m_work += e.size();
        return xls::givesNoText(e, m_biff8);
    }
    bool givesEmptyText(std::string_view d)
    {
        const std::string_view e = expression(d);
        m_work += e.size();
        return e.empty() || xls::givesEmptyText(e, m_biff8);
    }
    uint8_t formulaGives(std::string_view d)
    {
        const std::string_view e = expression(d);
        m_work += e.size();
        return e.empty() ? uint8_t(workbook::GivesAny) : xls::formulaGives(e, m_biff8);
    }
    // Whether a parsed expression is TRUE() or FALSE() alone (or the constant), and which.
    static std::optional<bool> booleanConstant(std::string_view e)
    {
        if (e.size() == 2 && uint8_t(e[0]) == 0x1D) // a boolean constant
            return e[1] != 0;
        const uint8_t token = e.size() == 3 ? uint8_t(e[0]) : 0;
        if (token != 0x21 && token != 0x41 && token != 0x61) // a function of a fixed count
            return std::nullopt;
        const uint32_t function = u16(e.data() + 1);
        if (function == 34 || function == 35)
            return function == 34;
        return std::nullopt;
    }

    // A FORMULA record's parsed expression; empty where it does not fit in the record.
    static std::string_view expression(std::string_view d)
    {
        if (d.size() < field::formulaExpression)
            return {};
        const size_t size = u16(d.data() + field::formulaExpressionSize);
        if (size > d.size() - field::formulaExpression)
            return {};
        return d.substr(field::formulaExpression, size);
    }

    // A formula that is one reference and kept the empty text or a number as its result: looked
    // at once every sheet is read, as the cell it names may come after it.
    bool noteReference(std::string_view d, const Where &at, bool keptNumber)
    {
        if (const auto named = singleReference(expression(d), m_biff8))
            m_references.push_back(
                {uint32_t(m_sheet - m_book.sheets.data()), at.row, at.column, *named, keptNumber});
        return true;
    }

    // SUPBOOK: the workbook itself is the one of a sheet count and 0x0401.
    bool supBook(std::string_view d)
    {
        m_ownBook.push_back(d.size() == field::supBookSelf && u16(d.data() + 2) == 0x0401);
        return true;
    }

    // EXTERNSHEET (BIFF8): a count, then a SUPBOOK and its first and last sheet for each entry.
    bool externSheet(std::string_view d)
    {
        if (!m_biff8 || d.size() < 2)
            return true;
        const size_t count = std::min<size_t>(u16(d.data()), (d.size() - 2) / field::xtiSize);
        for (size_t i = 0; i < count; ++i) {
            const char *x = d.data() + 2 + i * field::xtiSize;
            m_externSheets.push_back({uint16_t(u16(x)), uint16_t(u16(x + 2)), uint16_t(u16(x + 4))});
        }
        m_work += count;
        return true;
    }

    // The worksheet an EXTERNSHEET entry names in this workbook; none for another workbook's,
    // a span of sheets, or any that is not a worksheet.
    const Sheet *namedSheet(int32_t xti) const
    {
        if (xti < 0 || size_t(xti) >= m_externSheets.size())
            return nullptr;
        const ExternSheet &x = m_externSheets[size_t(xti)];
        if (x.book >= m_ownBook.size() || !m_ownBook[x.book] || x.first != x.last || x.first >= m_tabs.size()
            || m_tabs[x.first] < 0)
            return nullptr;
        return &m_book.sheets[size_t(m_tabs[x.first])];
    }

    // The text of a formula's result, in the STRING record after it, past the records of a
    // formula shared or of an array that may come between.
    bool formulaText(const Where &at)
    {
        if (at.column >= formatColumns)
            return outside(at);
        for (;;) {
            uint16_t type = 0;
            uint32_t length = 0;
            uint64_t start = 0;
            if (m_records.next(&type, &length, &start) != Records::Head::Read)
                return false;
            switch (type) {
            case record::string:
                // WriteExcel writes a result given as a Perl text of wide characters in UTF-16
                // big-endian, where the format and every other writer have little-endian.
                return read(length) && data().size() >= 2
                    && textCell(0, at, m_writeExcelBook && !m_nameWritten, true);
            case record::sharedFormula:
            case record::array:
            case record::table:
            case record::continued:
                if (!m_records.skip(length))
                    return false;
                continue;
            default:
                return refuse(workbook::formulaWithoutResult(m_sheet->name, reference(at.row, at.column)));
            }
        }
    }

    // A cell's text, its length at `offset` of the record: after it, in BIFF8, a byte of flags
    // and the characters, going on into CONTINUE records; before, bytes in the code page.
    bool textCell(size_t offset, const Where &at, bool bigEndian = false, bool formulaResult = false)
    {
        const uint32_t count = u16(data().data() + offset);
        if (!roomFor(count))
            return false;
        QString value;
        Segments s(m_records, offset + 2);
        if (m_biff8) {
            uint8_t flags = 0;
            if (!s.byte(&flags) || !s.characters(count, flags & 1, &value))
                return false;
            if (bigEndian && (flags & 1))
                for (QChar &c : value)
                    c = QChar(char16_t(c.unicode() >> 8 | c.unicode() << 8));
        } else {
            std::string_view bytes;
            if (!s.bytes(count, &bytes))
                return false;
            // Gnumeric's Excel 95 keeps a formula's text in UTF-16, counted in bytes: no text a
            // spreadsheet shows holds a zero byte, and nothing tells that one from another.
            if (formulaResult && bytes.find('\0') != std::string_view::npos) {
                m_marks.push_back({spot(at), Mark::Wrong});
                m_garbled.insert(spot(at));
            }
            value = m_codePage.decode(bytes, &m_work);
        }
        uint32_t index = 0;
        return text(std::move(value), &index) && putText(at, index);
    }

    // Room for the cells the sheet declares, set aside once a sheet, as far as the rest of the
    // stream can hold them (a cell takes six bytes at least) and the bounds allow: room only
    // asked for, never touched, is no memory of the program's.
    bool dimensions(std::string_view d)
    {
        if (m_reserved || d.size() < (m_biff8 ? field::dimensionsEnd8 : field::dimensionsEnd5))
            return true;
        m_reserved = true;
        const uint64_t rows = m_biff8
            ? uint64_t(u32(d.data() + field::rowsEnd8))
                - std::min(u32(d.data()), u32(d.data() + field::rowsEnd8))
            : u16(d.data() + field::rowsEnd5) - std::min(u16(d.data()), u16(d.data() + field::rowsEnd5));
        const char *columns = d.data() + (m_biff8 ? field::columns8 : field::columns5);
        const uint32_t first = u16(columns), last = u16(columns + 2);
        const uint64_t declared = rows * (last - std::min(first, last));
        m_work += m_sheet->cells.size(); // moved if the room grows
        m_sheet->cells.reserve(size_t(std::min({declared, m_bounds.cells - m_cells, m_records.left() / 6})));
        return true;
    }

    bool putNumber(const Where &at, double value)
    {
        Cell c {position(at),
                CellKind::Number,
                at.style < m_shownStyles.size() ? m_shownStyles[at.style] : workbook::NumberShown {},
                {}};
        c.number = value;
        return put(c, at);
    }

    bool putBool(const Where &at, uint8_t value)
    {
        Cell c {position(at), CellKind::Bool, {}, {}};
        c.number = value ? 1 : 0;
        return put(c, at);
    }

    // An error as the newer format writes it; one of a code no program names is an error all
    // the same.
    bool putError(const Where &at, uint8_t code)
    {
        // The one the newer format adds, for data still being fetched, is not worked out with.
        QString shown = code == 0x2B ? u"#GETTING_DATA"_s : workbook::errorText(code);
        if (shown.isEmpty())
            shown = u"#VALUE!"_s;
        // Apart from any text that reads the same: a text "#N/A" is a text.
        uint32_t index = 0;
        if (const auto it = m_errorTexts.find(shown); it != m_errorTexts.end())
            index = it->second;
        else if (!text(QString(shown), &index))
            return false;
        m_errorTexts.emplace(shown, index);
        m_errorIndices.insert(index);
        return putText(at, index);
    }

    bool putText(const Where &at, uint32_t index)
    {
        Cell c {position(at), CellKind::Text, {}, {}};
        c.text = index;
        return put(c, at);
    }

    bool put(const Cell &c, const Where &at)
    {
        if (at.column >= formatColumns)
            return outside(at);
        if (m_cells >= m_bounds.cells)
            return refuse(u"çalışma kitabında çok fazla hücre var (en çok %1 hücre)."_s.arg(m_bounds.cells));
        ++m_cells;
        std::vector<Cell> &cells = m_sheet->cells;
        if (cells.size() == cells.capacity())
            m_work += cells.size(); // moved as the room doubles
        cells.push_back(c);
        return true;
    }

    bool outside(const Where &at)
    {
        return refuse(u"%1 sayfasındaki %2 hücresi sayfanın sınırları dışında."_s.arg(
            m_sheet->name, workbook::columnLetters(int(at.column) + 1) + QString::number(at.row + 1)));
    }

    static uint32_t position(const Where &at) { return at.row * formatColumns + at.column; }
    static QString reference(uint32_t row, uint32_t column)
    {
        return workbook::columnLetters(int(column) + 1) + QString::number(row + 1);
    }

    // Cells by position, the last record of a cell standing: writers keep their rows in order,
    // so this is mostly a look.
    bool endSheet()
    {
        std::vector<Cell> &cells = m_sheet->cells;
        m_work += cells.size();
        if (std::adjacent_find(cells.begin(), cells.end(),
                               [](const Cell &a, const Cell &b) { return a.position >= b.position; })
            != cells.end()) {
            uint64_t compared = 0;
            std::stable_sort(cells.begin(), cells.end(), [&compared](const Cell &a, const Cell &b) {
                ++compared;
                return a.position < b.position;
            });
            m_work += compared + cells.size();
            size_t kept = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                if (i + 1 < cells.size() && cells[i + 1].position == cells[i].position)
                    continue;
                cells[kept++] = cells[i];
            }
            cells.resize(kept);
        }
        // The room a sheet declared and did not fill is given back before the next asks for its own.
        if (cells.capacity() > cells.size()) {
            m_work += cells.size();
            cells.shrink_to_fit();
        }
        return true;
    }

    // A sheet's name, read in BIFF8; kept as bytes in BIFF5 until the code page is known.
    struct SheetName
    {
        QString text;
        std::string bytes;
    };
    // How a format written in the workbook shows a number, by the format's id.
    struct WrittenFormat
    {
        workbook::NumberShown shown;
        bool written = false;
    };

    Records m_records;
    Book &m_book;
    const Bounds &m_bounds;
    uint64_t m_work = 0; // besides the bytes of records
    // What setting up a decryption (its keys derived and checked) and working out a format cost
    // beside their bytes, in units of work.
    static constexpr uint64_t decryptionWork = 4096, formatWork = 16;
    bool m_decrypted = false;
    std::string m_filePass; // the FILEPASS record that set the decryption up
    QString m_reason;
    In m_in = In::Start;
    bool m_biff8 = true;
    static constexpr uint32_t noneNamed = 1254; // an old Turkish workbook's own
    uint32_t m_codepage = noneNamed;
    uint32_t m_codePageUsed = uint32_t(-1); // the code page m_codePage decodes in, none before any
    CodePage m_codePage;
    std::vector<WrittenFormat> m_formatShown; // by format id, once any format is written
    std::vector<uint16_t> m_styles; // the format id of each cell style, until the globals end
    std::vector<workbook::NumberShown> m_shownStyles; // by cell style
    std::vector<SheetName> m_names;
    std::map<uint64_t, uint32_t> m_sheetAt; // worksheet by the stream offset of its BOF
    std::vector<bool> m_filled;
    bool m_sstRead = false;
    uint32_t m_sharedCount = 0;
    uint64_t m_textBytes = 0;
    std::map<QString, uint32_t> m_fixed;
    std::map<QString, uint32_t> m_errorTexts; // the text of each error a cell shows
    std::unordered_set<uint32_t> m_errorIndices; // into the book's texts, of those
    uint64_t m_cells = 0;
    Sheet *m_sheet = nullptr;
    // Formulas of one reference kept with the empty text, and what tells the sheet each names.
    struct Reference
    {
        uint32_t sheet, row, column; // the formula's
        CellReference named;
        bool keptNumber; // else the empty text
    };
    std::vector<Reference> m_references;
    // Each formula with its parsed expression (none for BIFF4's records) and what it kept: the
    // kind flagged (0xFF for a number) and a boolean's or an error's value.
    struct Formula
    {
        Spot at;
        std::string tokens;
        uint8_t keptKind, keptValue;
        bool placeholder; // a 0 or a 4 set to be worked out, as writers keep in place of a result
        bool zero = false; // the number 0 kept
    };
    std::vector<Formula> m_formulas;
    // Shared formulas by their first cell (sheet, row, column from 0) that can only give texts,
    // and the numbers their cells kept.
    using FirstCell = std::tuple<uint32_t, uint16_t, uint8_t>;
    std::set<FirstCell> m_textOnlyShared;
    std::map<FirstCell, uint8_t> m_sharedGives; // what each can give
    struct SharedNumber
    {
        Spot at;
        FirstCell first;
        double number;
    };
    std::vector<SharedNumber> m_sharedNumbers;
    // The formulas that kept what they cannot give: a number no placeholder is; what may be one;
    // what WriteExcel keeps for a formula given no result.
    enum class Mark : uint8_t { Wrong, Unworked, WriteExcel };
    std::vector<std::pair<Spot, Mark>> m_marks;
    std::set<Spot> m_garbled; // formulas whose kept text is no text
    struct SheetEvaluator
    {
        std::unique_ptr<workbook::Evaluator::Sheet> sheet;
        std::unique_ptr<workbook::Evaluator> evaluator;
    };
    std::map<uint32_t, SheetEvaluator> m_evaluators;
    bool m_resultKept = false; // a formula's result other than a bare-named writer's placeholder
    bool m_gnumericBook = false; // started as Gnumeric starts a workbook
    bool m_libreOfficeStart = false; // started as LibreOffice (and xlwt) start a workbook
    // Of each sheet of Gnumeric's that holds a formula: its first, and whether any kept a result
    // other than the empty text.
    struct SheetFormulas
    {
        bool valueKept = false;
    };
    std::map<uint32_t, SheetFormulas> m_sheetFormulas;
    bool m_bareName = false; // the saver's name written as bare bytes
    bool m_poiBook = false; // made by Apache POI
    bool m_poiResultKept = false; // a formula's result other than POI's placeholder
    bool m_writeExcelBook = false; // started as Spreadsheet::WriteExcel starts a workbook
    bool m_nameWritten = false; // a WRITEACCESS record seen
    struct ExternSheet
    {
        uint16_t book, first, last;
    };
    std::vector<ExternSheet> m_externSheets;
    std::vector<bool> m_ownBook; // by SUPBOOK
    std::vector<int32_t> m_tabs; // each BOUNDSHEET's worksheet, -1 for another kind of sheet
    bool m_reserved = false; // room set aside for the current sheet's cells
    uint32_t m_depth = 0; // within a chart or other substream inside a sheet
    bool m_opening = false; // no record of the substream taken yet but its BOF
    bool m_chartSheet = false; // the substream is a chart's, not a worksheet's
    bool m_doubledChart = false; // a chart sheet whose chart's BOF came right after its own
    bool m_chartEnded = false; // such a sheet's chart ended: the next BOF starts another substream
};

} // namespace

bool readBook(const Source &file, Book *book, QString *reason, const Bounds &bounds, uint64_t *work)
{
    *book = {};
    if (work)
        *work = 0;
    std::unique_ptr<StreamReader> stream;
    uint64_t container = 0;
    const StreamFound found = openWorkbookStream(file, &stream, &container);
    if (work)
        *work = container;
    if (found == StreamFound::Encrypted) {
        *reason = passwordReason;
        return false;
    }
    if (found != StreamFound::Found) {
        *reason = damagedReason;
        return false;
    }
    try {
        Reader reader(*stream, *book, bounds);
        const bool read = reader.run(reason);
        if (work)
            *work += reader.work();
        if (read)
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
        reason = workbook::openFailure(source.errorNumber());
    else if (source.size() > uint64_t(workbook::maxUnpacked))
        reason = u"dosya çok büyük (en çok %1 MB)."_s.arg(workbook::maxUnpacked >> 20);
    else if (readBook(source, book, &reason))
        return true;
    *error = u"%1 okunamadı: %2"_s.arg(file, reason);
    return false;
}

} // namespace zepo::xls
