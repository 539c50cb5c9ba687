#include "core/workbook/xlsx_reader.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <expat.h>
#include <iconv.h>
#include <string>
#include <unordered_map>

namespace zepo::xlsx {

namespace {

constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace",
                           xmlnsNamespace = "http://www.w3.org/2000/xmlns/";

bool blank(unsigned c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// The namespaces each prefix is bound to where the reader stands, innermost last ("" the default).
// A name is looked up once, by hash, whatever was declared before it.
class Bindings
{
public:
    // What `prefix` is bound to, null for a namespace the reader does not know; false when it is
    // bound to none. `around`: outside the declarations of the element at `depth`.
    bool lookup(std::string_view prefix, const KnownNamespace **known, int depth = 0,
                bool around = false) const
    {
        *known = nullptr;
        if (prefix == "xml")
            return true;
        const auto it = byPrefix.find(prefix);
        if (it == byPrefix.end())
            return false;
        size_t n = it->second.size();
        if (around)
            for (auto d = declared.rbegin(); d != declared.rend() && d->first == depth; ++d)
                if (d->second == &it->second)
                    --n;
        if (n == 0)
            return false;
        *known = it->second[n - 1];
        return true;
    }
    void declare(std::string_view prefix, const KnownNamespace *known, int depth)
    {
        auto it = byPrefix.find(prefix);
        if (it == byPrefix.end())
            it = byPrefix.emplace(std::string(prefix), std::vector<const KnownNamespace *>()).first;
        it->second.push_back(known);
        declared.emplace_back(depth, &it->second);
    }
    // The element at `depth` ends: its declarations go.
    void leave(int depth)
    {
        while (!declared.empty() && declared.back().first == depth) {
            declared.back().second->pop_back();
            declared.pop_back();
        }
    }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::vector<const KnownNamespace *>, Hash, std::equal_to<>> byPrefix;
    std::vector<std::pair<int, std::vector<const KnownNamespace *> *>> declared; // by the depth declaring
};

std::string_view Element::prefix() const
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

const char *Element::attribute(std::string_view name) const
{
    for (const char **a = attributes; a && *a; a += 2)
        if (name == *a)
            return a[1];
    return nullptr;
}

const char *Element::attribute(Tag tag) const
{
    for (const char **a = attributes; a && *a; a += 2) {
        const std::string_view name = *a;
        const size_t colon = name.find(':');
        const KnownNamespace *known = nullptr;
        if (colon != std::string_view::npos && name.substr(colon + 1) == tag.local
            && bindings->lookup(name.substr(0, colon), &known) && known && known->ns == tag.ns)
            return a[1];
    }
    return nullptr;
}

int asInt(const char *value)
{
    if (!value)
        return 0;
    const char *p = value;
    while (blank(uchar(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    long long n = 0;
    for (;; ++p) {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            break;
        n = std::min<long long>(n * base + digit, (long long)INT_MAX + 1);
    }
    if (negative)
        return int(std::max<long long>(-n, INT_MIN));
    return int(std::min<long long>(n, INT_MAX));
}

bool asBool(const char *value)
{
    if (!value)
        return false;
    while (blank(uchar(*value)))
        ++value;
    return *value == '1' || *value == 't' || *value == 'T' || *value == 'y' || *value == 'Y';
}

namespace {

// A part's characters as the parser tells them apart at its start: one byte each (UTF-8 and the
// single-byte encodings), or UTF-16 of either byte order. Decided by the parser's own rule, so that
// the attribute count, the reader and the writer see the characters it sees: a byte-order mark,
// else a first byte 0 for big-endian and a second byte 0 for little-endian, whatever character
// comes first (a line feed or a blank too).
struct Layout
{
    int width = 1;
    bool bigEndian = false;
};

Layout layoutOf(const QByteArray &d)
{
    if (d.size() < 2)
        return {};
    const uchar a = uchar(d[0]), b = uchar(d[1]);
    if (a == 0xFE && b == 0xFF)
        return {2, true};
    if (a == 0xFF && b == 0xFE)
        return {2, false};
    if (a == 0)
        return {2, true};
    if (b == 0)
        return {2, false};
    return {};
}

// The characters of a part as units of its layout; the markup's own characters are ASCII in both.
template<int Width, bool BigEndian> class Units
{
public:
    explicit Units(const QByteArray &d)
        : p(reinterpret_cast<const uchar *>(d.constData()))
        , n(d.size() / Width)
    {
    }
    qint64 size() const { return n; }
    unsigned operator[](qint64 i) const
    {
        if constexpr (Width == 1)
            return p[i];
        else
            return BigEndian ? unsigned(p[2 * i]) << 8 | p[2 * i + 1]
                             : unsigned(p[2 * i + 1]) << 8 | p[2 * i];
    }
    // The first `c` from `from`; size() when there is none.
    qint64 find(char c, qint64 from) const
    {
        if (from >= n)
            return n;
        if constexpr (Width == 1) {
            const void *at = std::memchr(p + from, c, size_t(n - from));
            return at ? static_cast<const uchar *>(at) - p : n;
        }
        while (from < n && (*this)[from] != uchar(c))
            ++from;
        return from;
    }
    qint64 find(std::string_view s, qint64 from) const
    {
        for (;; ++from) {
            from = find(s[0], from);
            if (from >= n || startsWith(from, s))
                return from;
        }
    }
    bool startsWith(qint64 at, std::string_view s) const
    {
        if (at + qint64(s.size()) > n)
            return false;
        for (size_t k = 0; k < s.size(); ++k)
            if ((*this)[at + qint64(k)] != uchar(s[k]))
                return false;
        return true;
    }

private:
    const uchar *p;
    qint64 n;
};

// Whether every start tag of the part holds at most maxAttributes attributes, counted before the
// parser stores any: it keeps every attribute of a tag, and each name it has met, before a handler
// is called. Comments, character data and processing instructions are passed over whole, and a
// value to its closing quote, so no text is taken for markup. Where the markup is not well-formed
// the count ends: the parser refuses the part there.
template<class U> bool attributesWithinBound(const U &u)
{
    const qint64 n = u.size();
    qint64 i = 0;
    while ((i = u.find('<', i)) < n) {
        ++i;
        if (u.startsWith(i, "!--")) {
            i = u.find("-->", i + 3);
        } else if (u.startsWith(i, "![CDATA[")) {
            i = u.find("]]>", i + 8);
        } else if (u.startsWith(i, "!")) {
            return true; // a document type: refused before anything after it is read
        } else if (u.startsWith(i, "?")) {
            i = u.find("?>", i + 1);
        } else if (u.startsWith(i, "/")) {
            i = u.find('>', i);
        } else {
            const auto nameEnds
                = [&](qint64 k) { return blank(u[k]) || u[k] == '>' || u[k] == '/' || u[k] == '='; };
            while (i < n && !nameEnds(i))
                ++i;
            for (int count = 0;; ++count) {
                while (i < n && blank(u[i]))
                    ++i;
                if (i >= n || u[i] == '>' || u[i] == '/')
                    break;
                if (count == maxAttributes)
                    return false;
                while (i < n && !nameEnds(i))
                    ++i;
                while (i < n && blank(u[i]))
                    ++i;
                if (i >= n || u[i] != '=')
                    return true;
                ++i;
                while (i < n && blank(u[i]))
                    ++i;
                if (i >= n || (u[i] != '"' && u[i] != '\''))
                    return true;
                i = u.find(char(u[i]), i + 1) + 1;
            }
        }
    }
    return true;
}

bool attributesWithinBound(const QByteArray &data, Layout layout)
{
    if (layout.width == 1)
        return attributesWithinBound(Units<1, false>(data));
    return layout.bigEndian ? attributesWithinBound(Units<2, true>(data))
                            : attributesWithinBound(Units<2, false>(data));
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return QChar::toLower(char16_t(uchar(x))) == QChar::toLower(char16_t(uchar(y)));
           });
}

// The characters of a single-byte encoding the parser does not know itself, by byte, as iconv
// reads them: -1 for a byte the encoding leaves undefined. False for an encoding iconv does not
// know, or one of more than a byte a character or with shifts.
bool singleByteTable(const char *name, std::array<int, 256> *table)
{
    const iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == iconv_t(-1))
        return false;
    bool single = true;
    for (int b = 0; b < 256 && single; ++b) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in = char(b), out[16];
        char *from = &in, *to = out;
        size_t left = 1, room = sizeof out;
        if (iconv(cd, &from, &left, &to, &room) == size_t(-1)) {
            single = errno != EINVAL; // else the start of a longer sequence
            (*table)[size_t(b)] = -1;
            continue;
        }
        iconv(cd, nullptr, nullptr, &to, &room);
        const size_t made = sizeof out - room;
        single = made != 0; // else a shift to another set
        (*table)[size_t(b)] = made == 4
            ? int(uchar(out[0]) | uchar(out[1]) << 8 | uchar(out[2]) << 16 | uchar(out[3]) << 24)
            : -1;
    }
    iconv_close(cd);
    return single;
}

} // namespace

// The parser's calls, kept off the reader's interface.
struct ExpatCalls
{
    struct Alternate
    {
        int depth; // of the AlternateContent, counting every element
        bool taken = false; // a branch has been taken
    };
    PartReader *reader;
    XML_Parser parser;
    Tag root;
    const QByteArray *data;
    Layout layout;
    XmlRead outcome = XmlRead::Read;
    int depth = 0; // every element open
    int taken = 0; // the elements handed on
    int skipFrom = 0; // the depth of a branch not taken, whose content is passed over
    std::vector<Alternate> alternates;
    Bindings bindings;
    std::vector<const KnownNamespace *> knownAt; // each open element's namespace, by depth
    std::string declaredEncoding;
    bool tableMade = false;
    std::array<int, 256> table {}; // of a single-byte encoding the parser does not know

    void fail(XmlRead why)
    {
        if (outcome == XmlRead::Read)
            outcome = why;
        XML_StopParser(parser, XML_FALSE);
    }

    // Every prefix a Choice requires is bound to a namespace the reader reads.
    bool understood(const char *needs) const
    {
        if (!needs)
            return false;
        std::string_view rest = needs;
        bool any = false;
        while (!rest.empty()) {
            const size_t start = rest.find_first_not_of(" \t\r\n");
            if (start == std::string_view::npos)
                break;
            rest.remove_prefix(start);
            const size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
            const KnownNamespace *known = nullptr;
            if (!bindings.lookup(rest.substr(0, end), &known) || !known || known->ns == Ns::Compatibility)
                return false;
            any = true;
            rest.remove_prefix(end);
        }
        return any;
    }

    // The character of the part's layout at byte `at`.
    unsigned unitAt(qint64 at) const
    {
        const uchar *b = reinterpret_cast<const uchar *>(data->constData()) + at;
        return layout.width == 1 ? unsigned(*b)
            : layout.bigEndian   ? unsigned(b[0]) << 8 | b[1]
                                 : unsigned(b[1]) << 8 | b[0];
    }

    // Once stopped, the parser may still report the end of the element it stopped in.
    bool halted() const { return outcome != XmlRead::Read || reader->stopped; }

    // The element `name`, its prefix bound where it stands; false for a prefix bound to nothing.
    bool named(const char *name, const char **attributes, Element *e) const
    {
        e->name = name;
        e->attributes = attributes;
        e->bindings = &bindings;
        const size_t colon = e->name.find(':');
        if (colon == 0)
            return false;
        e->local = colon == std::string_view::npos ? e->name : e->name.substr(colon + 1);
        const bool bound = bindings.lookup(
            colon == std::string_view::npos ? std::string_view() : e->name.substr(0, colon), &e->known);
        e->ns = e->known ? e->known->ns : Ns::Other;
        return bound || colon == std::string_view::npos;
    }

    // The element's declarations, each bound for it and what it holds. False for one that is not
    // well-formed: a reserved prefix or namespace taken, or a prefix bound to no name.
    bool declare(const char **attributes)
    {
        for (const char **a = attributes; *a; a += 2) {
            const char *name = *a;
            if (std::strncmp(name, "xmlns", 5) != 0 || (name[5] && name[5] != ':'))
                continue;
            const std::string_view prefix = name[5] ? name + 6 : "", uri = a[1];
            if (prefix == "xmlns" || uri == xmlnsNamespace || (prefix == "xml") != (uri == xmlNamespace)
                || (!prefix.empty() && uri.empty()))
                return false;
            if (prefix != "xml")
                bindings.declare(prefix, knownNamespace(uri), depth);
        }
        return true;
    }

    // Every prefixed attribute's prefix is bound.
    bool attributesBound(const char **attributes) const
    {
        for (const char **a = attributes; *a; a += 2) {
            const std::string_view name = *a;
            const size_t colon = name.find(':');
            const KnownNamespace *known;
            if (colon != std::string_view::npos && !name.starts_with("xmlns:")
                && !bindings.lookup(name.substr(0, colon), &known))
                return false;
        }
        return true;
    }

    void start(const char *name, const char **attributes)
    {
        if (halted())
            return;
        if (++depth > maxDepth)
            return fail(XmlRead::TooDeep);
        // The root's tag, read in the layout the part was counted and is written in: where the
        // parser reads other characters, the part is refused.
        if (depth == 1) {
            const qint64 from = XML_GetCurrentByteIndex(parser), to = from + XML_GetCurrentByteCount(parser);
            if (to - from < 2 * layout.width || (to - from) % layout.width != 0 || unitAt(from) != '<'
                || unitAt(to - layout.width) != '>')
                return fail(XmlRead::Damaged);
        }
        Element e;
        if (!declare(attributes) || !named(name, attributes, &e) || !attributesBound(attributes))
            return fail(XmlRead::Damaged);
        knownAt.push_back(e.known);
        if (skipFrom)
            return reader->passedOver(e);
        // Within an AlternateContent only its branches stand: the first Choice whose namespaces
        // the reader reads, else the Fallback; the others, and anything else, are passed over.
        if (!alternates.empty() && alternates.back().depth == depth - 1) {
            Alternate &a = alternates.back();
            const bool take = !a.taken
                && (e.is(tag::choice) ? understood(e.attribute(std::string_view("Requires")))
                                      : e.is(tag::fallback));
            if (!take)
                skipFrom = depth;
            a.taken = a.taken || take;
            return reader->wrapper(e, PartReader::Wrapper::BranchStart, take);
        }
        if (e.is(tag::alternateContent)) {
            alternates.push_back({depth});
            return reader->wrapper(e, PartReader::Wrapper::AlternateStart, true);
        }
        if (taken == 0 && !e.is(root))
            return fail(XmlRead::Damaged);
        reader->start(e, ++taken);
    }

    void end(const char *name)
    {
        if (halted())
            return;
        Element e {Ns::Other, knownAt.back(), name, {}, nullptr, &bindings};
        e.ns = e.known ? e.known->ns : Ns::Other;
        const size_t colon = e.name.find(':');
        e.local = colon == std::string_view::npos ? e.name : e.name.substr(colon + 1);
        if (skipFrom) {
            if (depth == skipFrom) {
                skipFrom = 0;
                reader->wrapper(e, PartReader::Wrapper::BranchEnd, false);
            }
        } else if (!alternates.empty() && alternates.back().depth == depth) {
            alternates.pop_back();
            reader->wrapper(e, PartReader::Wrapper::AlternateEnd, true);
        } else if (!alternates.empty() && alternates.back().depth == depth - 1) {
            reader->wrapper(e, PartReader::Wrapper::BranchEnd, true);
        } else {
            reader->end(e, taken--);
        }
        bindings.leave(depth);
        knownAt.pop_back();
        --depth;
    }

    void text(const char *s, int length)
    {
        if (!halted() && !skipFrom && (alternates.empty() || alternates.back().depth != depth))
            reader->text(std::string_view(s, size_t(length)));
    }

    // The encoding the part was read in, as markup spliced into it is to be written.
    PartEncoding encoding() const
    {
        if (layout.width == 2)
            return layout.bigEndian ? PartEncoding::Utf16BigEndian : PartEncoding::Utf16LittleEndian;
        if (declaredEncoding.empty() || sameName(declaredEncoding, "UTF-8"))
            return PartEncoding::Utf8;
        std::array<int, 256> latin1;
        for (int b = 0; b < 256; ++b)
            latin1[size_t(b)] = sameName(declaredEncoding, "US-ASCII") && b > 127 ? -1 : b;
        return {PartEncoding::SingleByte, tableMade ? &table : &latin1};
    }
};

namespace {

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    static_cast<ExpatCalls *>(data)->start(name, attributes);
}
void XMLCALL onEnd(void *data, const XML_Char *name)
{
    static_cast<ExpatCalls *>(data)->end(name);
}
void XMLCALL onText(void *data, const XML_Char *s, int length)
{
    static_cast<ExpatCalls *>(data)->text(s, length);
}
// No workbook declares a document type; its entities could make any text of a few bytes.
void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    static_cast<ExpatCalls *>(data)->fail(XmlRead::Damaged);
}
void XMLCALL onDeclaration(void *data, const XML_Char *, const XML_Char *encoding, int)
{
    static_cast<ExpatCalls *>(data)->declaredEncoding = encoding ? encoding : "";
}
// An encoding the parser does not know is read as other readers read it, through iconv, when
// it takes a byte a character (windows-1252, windows-1254, ISO-8859-9); any other is refused.
int XMLCALL onUnknownEncoding(void *data, const XML_Char *name, XML_Encoding *info)
{
    auto *calls = static_cast<ExpatCalls *>(data);
    // Declared within UTF-16, it would have the parser read the rest a byte a character.
    if (calls->layout.width != 1 || !singleByteTable(name, &calls->table))
        return XML_STATUS_ERROR;
    calls->tableMade = true;
    std::copy(calls->table.begin(), calls->table.end(), info->map);
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

PartReader::~PartReader() = default;

XmlRead PartReader::read(const QByteArray &data, Tag root)
{
    stopped = false;
    partEncoding = {};
    if (data.size() > INT_MAX)
        return XmlRead::Damaged;
    const Layout layout = layoutOf(data);
    if (!attributesWithinBound(data, layout))
        return XmlRead::TooManyAttributes;
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> p(XML_ParserCreate(nullptr),
                                                                    XML_ParserFree);
    if (!p)
        return XmlRead::Damaged;
    ExpatCalls expat {this, p.get(), root, &data, layout};
    calls = &expat;
    XML_SetUserData(p.get(), &expat);
    XML_SetElementHandler(p.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(p.get(), onText);
    XML_SetStartDoctypeDeclHandler(p.get(), onDoctype);
    XML_SetXmlDeclHandler(p.get(), onDeclaration);
    XML_SetUnknownEncodingHandler(p.get(), onUnknownEncoding, &expat);
    // In one call: fed in pieces, this version of the parser scans a token cut between pieces
    // again for each piece it spans.
    const XML_Status status = XML_Parse(p.get(), data.constData(), int(data.size()), XML_TRUE);
    calls = nullptr;
    partEncoding = expat.encoding();
    if (stopped)
        return XmlRead::Stopped;
    if (expat.outcome != XmlRead::Read)
        return expat.outcome;
    return status == XML_STATUS_OK && expat.taken == 0 ? XmlRead::Read : XmlRead::Damaged;
}

void PartReader::stop()
{
    stopped = true;
    if (calls)
        XML_StopParser(static_cast<ExpatCalls *>(calls)->parser, XML_FALSE);
}

Span PartReader::markup() const
{
    const XML_Parser p = static_cast<ExpatCalls *>(calls)->parser;
    const qint64 at = XML_GetCurrentByteIndex(p);
    return {at, at + XML_GetCurrentByteCount(p)};
}

bool PartReader::closedAtOnce() const
{
    const auto *expat = static_cast<ExpatCalls *>(calls);
    const Span tag = markup();
    const int w = expat->layout.width;
    return tag.to - tag.from >= 2 * w && expat->unitAt(tag.to - 2 * w) == '/'
        && expat->unitAt(tag.to - w) == '>';
}

const KnownNamespace *PartReader::boundHere(std::string_view prefix, bool inside) const
{
    const auto *expat = static_cast<ExpatCalls *>(calls);
    const KnownNamespace *known = nullptr;
    expat->bindings.lookup(prefix, &known, expat->depth, !inside);
    return known;
}

PartEncoding::PartEncoding(Kind kind, const std::array<int, 256> *bytes)
    : kind(kind)
{
    if (bytes)
        for (int b = 0; b < 256; ++b)
            if ((*bytes)[size_t(b)] > 127)
                above.emplace_back(char32_t((*bytes)[size_t(b)]), char(b));
}

QByteArray PartEncoding::encoded(const QByteArray &utf8) const
{
    if (kind == Utf8)
        return utf8;
    const QString text = QString::fromUtf8(utf8);
    QByteArray out;
    if (kind != SingleByte) {
        out.reserve(text.size() * 2);
        for (const QChar ch : text) {
            const char high = char(ch.unicode() >> 8), low = char(ch.unicode() & 0xFF);
            out += kind == Utf16BigEndian ? high : low;
            out += kind == Utf16BigEndian ? low : high;
        }
        return out;
    }
    for (const char32_t c : text.toUcs4()) {
        const auto it = std::find_if(above.begin(), above.end(), [c](const auto &a) { return a.first == c; });
        if (c < 128)
            out += char(c);
        else if (it != above.end())
            out += it->second;
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

void PartEdits::replace(Span span, QByteArray markup)
{
    edits.push_back({span, std::move(markup)});
}

QByteArray PartEdits::applied(const QByteArray &part, const PartEncoding &encoding) const
{
    std::vector<const Edit *> order;
    for (const Edit &e : edits)
        order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const Edit *a, const Edit *b) {
        return a->span.from < b->span.from
            || (a->span.from == b->span.from && a->span.to == a->span.from && b->span.to != b->span.from);
    });
    QByteArray out;
    out.reserve(part.size());
    qint64 at = 0;
    for (const Edit *e : order) {
        if (e->span.from < at)
            continue; // within a change already made
        out.append(part.constData() + at, e->span.from - at);
        out += encoding.encoded(e->markup);
        at = e->span.to;
    }
    out.append(part.constData() + at, part.size() - at);
    return out;
}

Parent parentOf(const Element &element)
{
    const std::string_view prefix = element.prefix();
    return {QByteArray(prefix.data(), qsizetype(prefix.size())), element.known};
}

QByteArray nameBeside(const Parent &parent, const char *local, const KnownNamespace *boundThere,
                      QByteArray *declaration)
{
    const QByteArray &p = parent.prefix;
    declaration->clear();
    if (boundThere != parent.known && parent.known)
        *declaration = (p.isEmpty() ? QByteArray(" xmlns") : " xmlns:" + p) + "=\"" + parent.known->uri + '"';
    return p.isEmpty() ? QByteArray(local) : p + ':' + local;
}

QByteArray startTag(const Element &element, std::initializer_list<AttributeChange> changes, bool empty,
                    std::string_view name)
{
    if (name.empty())
        name = element.name;
    QByteArray out = '<' + QByteArray(name.data(), qsizetype(name.size()));
    std::vector<bool> used(changes.size());
    const auto put = [&out](std::string_view name, const char *value) {
        out += ' ' + QByteArray(name.data(), qsizetype(name.size())) + "=\"" + markupText(value, true) + '"';
    };
    for (const char **a = element.attributes; a && *a; a += 2) {
        const auto change = std::find_if(changes.begin(), changes.end(),
                                         [a](const AttributeChange &c) { return c.name == *a; });
        if (change == changes.end()) {
            put(*a, a[1]);
            continue;
        }
        used[size_t(change - changes.begin())] = true;
        if (change->value)
            put(*a, change->value);
    }
    for (size_t i = 0; i < changes.size(); ++i)
        if (!used[i] && changes.begin()[i].value)
            put(changes.begin()[i].name, changes.begin()[i].value);
    out += empty ? "/>" : ">";
    return out;
}

} // namespace zepo::xlsx
