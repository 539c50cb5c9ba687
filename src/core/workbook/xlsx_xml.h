// The elements of a package's parts by namespace and local name: writers choose any prefix
// (x:, s:, ns0:) or none, and Excel's Strict files name the spreadsheet's namespaces anew.
// Parts are read, and changed, through xlsx_reader.h, which binds the prefixes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

namespace zepo::xlsx {

enum class Ns : unsigned char {
    Other, // none, or one the reader does not read
    Main, // the spreadsheet's own elements
    Relationships, // attributes naming a relationship (r:id)
    PackageRelationships, // the elements of a relationships part
    ContentTypes,
    Compatibility, // markup compatibility: AlternateContent and its branches
    Encryption, // the description of an encrypted package
    PasswordKey, // the key kept by the password, within it
    ExtendedProperties, // the package's properties of its application
    CoreProperties, // the package's own properties: who made it, when
    DublinCore, // the names of those properties
};

// A namespace the reader knows: its name, as written in a declaration, and what it is.
struct KnownNamespace
{
    const char *uri;
    Ns ns;
};
// The namespace named `uri`, transitional or Strict; null for one the reader does not know. It
// costs no more than the longest name it knows, however long `uri` is.
const KnownNamespace *knownNamespace(std::string_view uri);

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
    c {Ns::Main, "c"}, v {Ns::Main, "v"}, f {Ns::Main, "f"}, is {Ns::Main, "is"},
    mergeCells {Ns::Main, "mergeCells"}, mergeCell {Ns::Main, "mergeCell"};
inline constexpr Tag sst {Ns::Main, "sst"}, si {Ns::Main, "si"}, t {Ns::Main, "t"}, rPh {Ns::Main, "rPh"};
inline constexpr Tag styleSheet {Ns::Main, "styleSheet"}, numFmts {Ns::Main, "numFmts"},
    numFmt {Ns::Main, "numFmt"}, cellXfs {Ns::Main, "cellXfs"}, xf {Ns::Main, "xf"},
    alignment {Ns::Main, "alignment"}, protection {Ns::Main, "protection"};
inline constexpr Tag relationships {Ns::PackageRelationships, "Relationships"},
    relationship {Ns::PackageRelationships, "Relationship"};
inline constexpr Tag types {Ns::ContentTypes, "Types"}, override_ {Ns::ContentTypes, "Override"};
inline constexpr Tag alternateContent {Ns::Compatibility, "AlternateContent"},
    choice {Ns::Compatibility, "Choice"}, fallback {Ns::Compatibility, "Fallback"};
inline constexpr Tag encryption {Ns::Encryption, "encryption"}, keyData {Ns::Encryption, "keyData"},
    encryptedKey {Ns::PasswordKey, "encryptedKey"};
inline constexpr Tag properties {Ns::ExtendedProperties, "Properties"},
    application {Ns::ExtendedProperties, "Application"};
inline constexpr Tag coreProperties {Ns::CoreProperties, "coreProperties"},
    creator {Ns::DublinCore, "creator"};
// The attribute by which a sheet names its relationship.
inline constexpr Tag relationshipId {Ns::Relationships, "id"};
} // namespace tag

// A relationship's type by its last word ("worksheet", "styles"), transitional or Strict.
bool relationshipIs(std::string_view type, std::string_view kind);

// A text as Excel stores it, with characters XML cannot hold written _xHHHH_ (_x000D_ for a
// carriage return, _x005F_ for an underscore that would otherwise start one), as Excel reads it.
QString unescaped(QStringView text);
// A text written as Excel writes it, every character XML 1.0 cannot hold as it is (a carriage
// return among them) as an escape: unescaped() gives it back, but for NUL and half a surrogate
// pair, which read back as their escapes.
QString escaped(QStringView text);

// UTF-8 text as markup holds it: &, < and > as references; in an attribute's value also the quote
// and the blanks the parser would otherwise read as spaces.
QByteArray markupText(std::string_view text, bool inAttribute = false);

} // namespace zepo::xlsx
