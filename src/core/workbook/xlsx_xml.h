// The elements of a package's parts by namespace and local name: writers choose any prefix
// (x:, s:, ns0:) or none, and Excel's Strict files name the spreadsheet's namespaces anew.
// Parts are read through xlsx_reader.h, whose parser binds the prefixes; the trees the program
// writes into (pugixml) keep names as written, so there prefixes are resolved here through their
// declarations.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zepo::xlsx {

enum class Ns : unsigned char {
    Other, // none, or one the reader does not read
    Main, // the spreadsheet's own elements
    Relationships, // attributes naming a relationship (r:id)
    PackageRelationships, // the elements of a relationships part
    ContentTypes,
    Compatibility, // markup compatibility: AlternateContent and its branches
};

// A namespace by its name, transitional or Strict.
Ns namespaceNamed(std::string_view uri);
Ns namespaceNamed(QStringView uri);
// The namespace of a name the parser expanded to "uri<separator>local", and its local part; Other,
// with no local part, for a namespace the reader does not know or none. It costs the same however
// long the name's namespace is.
Ns namespaceExpanded(const char *expanded, char separator, std::string_view *local);

struct Tag
{
    Ns ns;
    const char *local;
};

namespace tag {
inline constexpr Tag workbook {Ns::Main, "workbook"}, workbookPr {Ns::Main, "workbookPr"},
    sheets {Ns::Main, "sheets"}, sheet {Ns::Main, "sheet"}, calcPr {Ns::Main, "calcPr"};
inline constexpr Tag worksheet {Ns::Main, "worksheet"}, sheetData {Ns::Main, "sheetData"},
    dimension {Ns::Main, "dimension"}, cols {Ns::Main, "cols"}, col {Ns::Main, "col"}, row {Ns::Main, "row"},
    c {Ns::Main, "c"}, v {Ns::Main, "v"}, f {Ns::Main, "f"}, is {Ns::Main, "is"};
inline constexpr Tag sst {Ns::Main, "sst"}, si {Ns::Main, "si"}, t {Ns::Main, "t"}, rPh {Ns::Main, "rPh"};
inline constexpr Tag styleSheet {Ns::Main, "styleSheet"}, numFmts {Ns::Main, "numFmts"},
    numFmt {Ns::Main, "numFmt"}, cellXfs {Ns::Main, "cellXfs"}, xf {Ns::Main, "xf"};
inline constexpr Tag relationships {Ns::PackageRelationships, "Relationships"},
    relationship {Ns::PackageRelationships, "Relationship"};
inline constexpr Tag types {Ns::ContentTypes, "Types"}, override_ {Ns::ContentTypes, "Override"};
inline constexpr Tag alternateContent {Ns::Compatibility, "AlternateContent"},
    choice {Ns::Compatibility, "Choice"}, fallback {Ns::Compatibility, "Fallback"};
// The attribute by which a sheet names its relationship.
inline constexpr Tag relationshipId {Ns::Relationships, "id"};
} // namespace tag

// A relationship's type by its last word ("worksheet", "styles"), transitional or Strict.
bool relationshipIs(std::string_view type, std::string_view kind);

class Children;

// How the prefixes of a parsed part are bound. Writers declare their namespaces on the root,
// and there an element's prefix tells its namespace at once; a prefix declared again further in
// is read through the declarations above each element that carries it.
class Names
{
public:
    // Each element through the declarations above it.
    Names() = default;
    // The names of `document`, parsed from `data`.
    Names(const pugi::xml_document &document, const QByteArray &data);

    // The namespace an element's prefix (or the default) is bound to where it stands.
    Ns of(pugi::xml_node element) const;
    bool is(pugi::xml_node node, Tag tag) const;
    pugi::xml_node child(pugi::xml_node parent, Tag tag) const;
    // The children of an element that are `tag`.
    Children children(pugi::xml_node parent, Tag tag) const;

private:
    bool onRootAlone = false; // the root's declarations stand, but for the prefixes below
    std::vector<std::pair<std::string, Ns>> declared; // on the root, by prefix ("" the default)
    std::vector<std::string> boundAnew; // prefixes declared again further in
};

class Children
{
public:
    class iterator
    {
    public:
        iterator(pugi::xml_node node, Tag tag, const Names *names)
            : node(node)
            , tag(tag)
            , names(names)
        {
            skip();
        }
        pugi::xml_node operator*() const { return node; }
        iterator &operator++()
        {
            node = node.next_sibling();
            skip();
            return *this;
        }
        bool operator!=(const iterator &other) const { return node != other.node; }

    private:
        void skip()
        {
            while (node && !names->is(node, tag))
                node = node.next_sibling();
        }
        pugi::xml_node node;
        Tag tag;
        const Names *names;
    };
    Children(pugi::xml_node parent, Tag tag, const Names *names)
        : parent(parent)
        , tag(tag)
        , names(names)
    {
    }
    iterator begin() const { return {parent.first_child(), tag, names}; }
    iterator end() const { return {{}, tag, names}; }

private:
    pugi::xml_node parent;
    Tag tag;
    const Names *names;
};

// The same for a part read once, through the declarations above each element.
Ns namespaceOf(pugi::xml_node element);
// The namespace `prefix` ("" the default) is bound to at `element`.
Ns namespaceOfPrefix(pugi::xml_node element, std::string_view prefix);
bool is(pugi::xml_node node, Tag tag);
pugi::xml_node child(pugi::xml_node parent, Tag tag);
Children children(pugi::xml_node parent, Tag tag);
pugi::xml_attribute attribute(pugi::xml_node element, Tag tag);
// The name a new element of `parent`'s own namespace takes: the local name behind the parent's
// prefix.
std::string nameBeside(pugi::xml_node parent, const char *local);
// Adds, before `before` (at the end when null), a child in `parent`'s own namespace.
pugi::xml_node addChild(pugi::xml_node parent, const char *local, pugi::xml_node before = {});

// The root of a parsed part when it is `tag`; null else.
pugi::xml_node root(const pugi::xml_document &document, Tag tag);

// Parses a part; blanks that are an element's whole text (a cell's " ") are kept.
bool load(pugi::xml_document &document, const QByteArray &data);

// A text as Excel stores it, with characters XML cannot hold written _xHHHH_ (_x000D_ for a
// carriage return, _x005F_ for an underscore that would otherwise start one), as Excel reads it.
QString unescaped(QStringView text);
// A text written as Excel writes it, every character XML 1.0 cannot hold as it is (a carriage
// return among them) as an escape: unescaped() gives it back, but for NUL and half a surrogate
// pair, which read back as their escapes.
QString escaped(QStringView text);

} // namespace zepo::xlsx
