#include "core/workbook/xlsx_xml.h"

#include <QString>
#include <array>
#include <cstring>

namespace zepo::xlsx {

using namespace Qt::StringLiterals;

namespace {

struct Known
{
    const char *uri;
    Ns ns;
};

constexpr std::array<Known, 7> knownNamespaces {{
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", Ns::Main},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", Ns::Main},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", Ns::Relationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", Ns::Relationships},
    {"http://schemas.openxmlformats.org/package/2006/relationships", Ns::PackageRelationships},
    {"http://schemas.openxmlformats.org/package/2006/content-types", Ns::ContentTypes},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", Ns::Compatibility},
}};

// The part of a name before its colon, and the part after it.
std::string_view prefixOf(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}
std::string_view localOf(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace `prefix` is bound to at `element`: the nearest declaration of it, upwards.
Ns bound(pugi::xml_node element, std::string_view prefix)
{
    if (prefix == "xml" || prefix == "xmlns")
        return Ns::Other;
    for (pugi::xml_node n = element; n.type() == pugi::node_element; n = n.parent()) {
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string_view name = a.name();
            if (!name.starts_with("xmlns"))
                continue;
            if (prefix.empty()
                    ? name.size() == 5
                    : name.size() == 6 + prefix.size() && name[5] == ':' && name.substr(6) == prefix)
                return namespaceNamed(std::string_view(a.value()));
        }
    }
    return Ns::Other;
}

} // namespace

Ns namespaceNamed(std::string_view uri)
{
    for (const Known &k : knownNamespaces)
        if (uri == k.uri)
            return k.ns;
    return Ns::Other;
}

Ns namespaceNamed(QStringView uri)
{
    for (const Known &k : knownNamespaces)
        if (uri == QLatin1StringView(k.uri))
            return k.ns;
    return Ns::Other;
}

Ns namespaceExpanded(const char *expanded, char separator, std::string_view *local)
{
    for (const Known &k : knownNamespaces) {
        const size_t n = std::strlen(k.uri);
        if (std::strncmp(expanded, k.uri, n) == 0 && expanded[n] == separator) {
            *local = expanded + n + 1;
            return k.ns;
        }
    }
    *local = {};
    return Ns::Other;
}

bool relationshipIs(std::string_view type, std::string_view kind)
{
    for (std::string_view base : {"http://schemas.openxmlformats.org/officeDocument/2006/relationships/",
                                  "http://purl.oclc.org/ooxml/officeDocument/relationships/"})
        if (type.size() == base.size() + kind.size() && type.starts_with(base) && type.ends_with(kind))
            return true;
    return false;
}

Names::Names(const pugi::xml_document &document, const QByteArray &data)
    : onRootAlone(true)
{
    const pugi::xml_node root = document.document_element();
    int onRoot = 0;
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string_view name = a.name();
        if (name == "xmlns" || name.starts_with("xmlns:")) {
            declared.emplace_back(name.size() > 5 ? name.substr(6) : std::string_view(),
                                  namespaceNamed(std::string_view(a.value())));
            ++onRoot;
        }
    }
    // Elements further in may bind prefixes anew (Excel's extensions do, for prefixes of their
    // own): an element whose prefix is bound anew anywhere goes through the declarations above it.
    if (data.count("xmlns") == onRoot)
        return;
    struct Walker : pugi::xml_tree_walker
    {
        pugi::xml_node root;
        std::vector<std::string> *prefixes;
        bool for_each(pugi::xml_node &node) override
        {
            if (node.type() != pugi::node_element || node == root)
                return true;
            for (pugi::xml_attribute a : node.attributes()) {
                const std::string_view name = a.name();
                if (name == "xmlns" || name.starts_with("xmlns:"))
                    prefixes->emplace_back(name.size() > 5 ? name.substr(6) : std::string_view());
            }
            return true;
        }
    } walker;
    walker.root = root;
    walker.prefixes = &boundAnew;
    pugi::xml_node(root).traverse(walker);
}

Ns Names::of(pugi::xml_node element) const
{
    const std::string_view prefix = prefixOf(element.name());
    if (!onRootAlone)
        return bound(element, prefix);
    for (const std::string &p : boundAnew)
        if (p == prefix)
            return bound(element, prefix);
    for (const auto &[p, ns] : declared)
        if (p == prefix)
            return ns;
    return Ns::Other;
}

bool Names::is(pugi::xml_node node, Tag tag) const
{
    // The local name first: it tells most elements apart without a look at their declarations.
    return node.type() == pugi::node_element && localOf(node.name()) == tag.local && of(node) == tag.ns;
}

pugi::xml_node Names::child(pugi::xml_node parent, Tag tag) const
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (is(n, tag))
            return n;
    return {};
}

Children Names::children(pugi::xml_node parent, Tag tag) const
{
    return {parent, tag, this};
}

namespace {
const Names everywhere;
} // namespace

Ns namespaceOf(pugi::xml_node element)
{
    return everywhere.of(element);
}

Ns namespaceOfPrefix(pugi::xml_node element, std::string_view prefix)
{
    return bound(element, prefix);
}

bool is(pugi::xml_node node, Tag tag)
{
    return everywhere.is(node, tag);
}

pugi::xml_node child(pugi::xml_node parent, Tag tag)
{
    return everywhere.child(parent, tag);
}

Children children(pugi::xml_node parent, Tag tag)
{
    return everywhere.children(parent, tag);
}

pugi::xml_attribute attribute(pugi::xml_node element, Tag tag)
{
    // An attribute without a prefix is in no namespace, whatever the element's default.
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view name = a.name(), prefix = prefixOf(name);
        if (!prefix.empty() && localOf(name) == tag.local && bound(element, prefix) == tag.ns)
            return a;
    }
    return {};
}

std::string nameBeside(pugi::xml_node parent, const char *local)
{
    const std::string_view prefix = prefixOf(parent.name());
    return prefix.empty() ? std::string(local) : std::string(prefix) + ':' + local;
}

pugi::xml_node addChild(pugi::xml_node parent, const char *local, pugi::xml_node before)
{
    const std::string name = nameBeside(parent, local);
    return before ? parent.insert_child_before(name.c_str(), before) : parent.append_child(name.c_str());
}

pugi::xml_node root(const pugi::xml_document &document, Tag tag)
{
    const pugi::xml_node r = document.document_element();
    return is(r, tag) ? r : pugi::xml_node();
}

bool load(pugi::xml_document &document, const QByteArray &data)
{
    return document.load_buffer(data.constData(), size_t(data.size()),
                                pugi::parse_default | pugi::parse_ws_pcdata_single);
}

namespace {

// The code an escape _xHHHH_ at `i` stands for; -1 where none starts there.
int escapeAt(QStringView text, qsizetype i)
{
    if (i + 6 >= text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return -1;
    int code = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char16_t u = text[k].unicode();
        const int digit = u >= u'0' && u <= u'9' ? u - u'0'
            : u >= u'a' && u <= u'f'             ? u - u'a' + 10
            : u >= u'A' && u <= u'F'             ? u - u'A' + 10
                                                 : -1;
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// What XML 1.0 cannot hold, or turns into something else (a carriage return reads as a line
// feed): control characters but tab and line feed, the two non-characters at the plane's end and
// half a surrogate pair.
bool unwritable(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u))
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
}

} // namespace

QString escaped(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !unwritable(text, i) && escapeAt(text, i) < 0)
        ++i;
    if (i == text.size())
        return text.toString();
    QString out = text.left(i).toString();
    for (; i < text.size(); ++i) {
        if (unwritable(text, i))
            out += u"_x"_s + QString::number(text[i].unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
        else if (escapeAt(text, i) >= 0)
            out += u"_x005F_"_s;
        else
            out += text[i];
    }
    return out;
}

// NUL and half a surrogate pair are no text: such an escape stays as it is written, as readers
// do with a character they cannot hold. A pair written as two escapes is one character.
QString unescaped(QStringView text)
{
    if (!text.contains(u"_x"))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = escapeAt(text, i);
        if (code > 0 && QChar::isHighSurrogate(char32_t(code))) {
            if (const int low = escapeAt(text, i + 7); low >= 0 && QChar::isLowSurrogate(char32_t(low))) {
                out += QChar(char16_t(code));
                out += QChar(char16_t(low));
                i += 13;
                continue;
            }
        }
        if (code > 0 && !QChar::isSurrogate(char32_t(code))) {
            out += QChar(char16_t(code));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace zepo::xlsx
