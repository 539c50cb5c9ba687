#include "core/workbook/xlsx_reader.h"

#include <climits>
#include <cstring>
#include <expat.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zepo::xlsx {

namespace {

// Between a namespace and a local name: a character no XML document can hold.
constexpr char separator = '\x01';

} // namespace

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
        std::string_view local;
        if (namespaceExpanded(*a, separator, &local) == tag.ns && local == tag.local)
            return a[1];
    }
    return nullptr;
}

int asInt(const char *value)
{
    if (!value)
        return 0;
    const char *p = value;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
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
    while (*value == ' ' || *value == '\t' || *value == '\r' || *value == '\n')
        ++value;
    return *value == '1' || *value == 't' || *value == 'T' || *value == 'y' || *value == 'Y';
}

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
    XmlRead outcome = XmlRead::Read;
    int depth = 0; // every element open
    int taken = 0; // the elements handed on
    int skipFrom = 0; // the depth of a branch not taken, whose content is passed over
    std::vector<Alternate> alternates;
    // The namespaces each prefix is bound to, innermost last ("" the default): a Choice names
    // what it requires by prefix.
    std::unordered_map<std::string, std::vector<Ns>> bound;
    Tag root;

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
            const auto it = bound.find(std::string(rest.substr(0, end)));
            if (it == bound.end() || it->second.empty() || it->second.back() == Ns::Other
                || it->second.back() == Ns::Compatibility)
                return false;
            any = true;
            rest.remove_prefix(end);
        }
        return any;
    }

    // Once stopped, the parser may still report the end of the element it stopped in.
    bool halted() const { return outcome != XmlRead::Read || reader->stopped; }

    void start(const char *name, const char **attributes)
    {
        if (halted())
            return;
        if (++depth > maxDepth)
            return fail(XmlRead::TooDeep);
        int count = 0;
        for (const char **a = attributes; *a; a += 2)
            if (++count > maxAttributes)
                return fail(XmlRead::TooManyAttributes);
        if (skipFrom)
            return;
        Element e {Ns::Other, {}, attributes};
        e.ns = namespaceExpanded(name, separator, &e.local);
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
            return;
        }
        if (e.is(tag::alternateContent)) {
            alternates.push_back({depth});
            return;
        }
        if (taken == 0 && !e.is(root))
            return fail(XmlRead::Damaged);
        reader->start(e, ++taken);
    }

    void end(const char *name)
    {
        if (halted())
            return;
        if (skipFrom) {
            if (depth-- == skipFrom)
                skipFrom = 0;
            return;
        }
        if (!alternates.empty() && alternates.back().depth >= depth - 1) {
            if (alternates.back().depth == depth)
                alternates.pop_back();
            --depth;
            return;
        }
        Element e {Ns::Other, {}, nullptr};
        e.ns = namespaceExpanded(name, separator, &e.local);
        reader->end(e, taken--);
        --depth;
    }

    void text(const char *s, int length)
    {
        if (!halted() && !skipFrom && (alternates.empty() || alternates.back().depth != depth))
            reader->text(std::string_view(s, size_t(length)));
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
void XMLCALL onDeclared(void *data, const XML_Char *prefix, const XML_Char *uri)
{
    auto *calls = static_cast<ExpatCalls *>(data);
    calls->bound[prefix ? prefix : ""].push_back(uri ? namespaceNamed(std::string_view(uri)) : Ns::Other);
}
void XMLCALL onUndeclared(void *data, const XML_Char *prefix)
{
    auto *calls = static_cast<ExpatCalls *>(data);
    std::vector<Ns> &stack = calls->bound[prefix ? prefix : ""];
    if (!stack.empty())
        stack.pop_back();
}
// No workbook declares a document type; its entities could make any text of a few bytes.
void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    static_cast<ExpatCalls *>(data)->fail(XmlRead::Damaged);
}

// Whether a declaration in the part names a namespace longer than the bound: each "xmlns" followed
// by an attribute's "=" and quote, measured to its closing quote, in one pass over the bytes.
bool namespaceTooLong(const QByteArray &data)
{
    const char *const end = data.constData() + data.size();
    for (const char *p = data.constData();
         (p = static_cast<const char *>(memmem(p, size_t(end - p), "xmlns", 5)));) {
        p += 5;
        while (p < end && *p != '=' && *p != '<' && *p != '>' && *p != '"' && *p != '\'')
            ++p;
        if (p == end || *p != '=')
            continue;
        ++p;
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        if (p == end || (*p != '"' && *p != '\''))
            continue;
        const char quote = *p++;
        const char *close = static_cast<const char *>(memchr(p, quote, size_t(end - p)));
        if ((close ? close : end) - p > maxNamespaceName)
            return true;
        p = close ? close + 1 : end;
    }
    return false;
}

} // namespace

XmlRead PartReader::read(const QByteArray &data, Tag root)
{
    stopped = false;
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> p(XML_ParserCreateNS(nullptr, separator),
                                                                    XML_ParserFree);
    if (!p || data.size() > INT_MAX)
        return XmlRead::Damaged;
    if (namespaceTooLong(data))
        return XmlRead::TooLongNamespace;
    ExpatCalls calls {this, p.get()};
    calls.root = root;
    parser = &calls;
    XML_SetUserData(p.get(), &calls);
    XML_SetElementHandler(p.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(p.get(), onText);
    XML_SetNamespaceDeclHandler(p.get(), onDeclared, onUndeclared);
    XML_SetStartDoctypeDeclHandler(p.get(), onDoctype);
    // In one call: fed in pieces, this version of the parser scans a token cut between pieces
    // again for each piece it spans.
    const XML_Status status = XML_Parse(p.get(), data.constData(), int(data.size()), XML_TRUE);
    parser = nullptr;
    if (stopped)
        return XmlRead::Stopped;
    if (calls.outcome != XmlRead::Read)
        return calls.outcome;
    return status == XML_STATUS_OK && calls.taken == 0 ? XmlRead::Read : XmlRead::Damaged;
}

void PartReader::stop()
{
    stopped = true;
    if (parser)
        XML_StopParser(static_cast<ExpatCalls *>(parser)->parser, XML_FALSE);
}

} // namespace zepo::xlsx
