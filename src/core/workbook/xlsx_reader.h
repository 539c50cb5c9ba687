// A part of a package read in one pass, and changed in one more: the reader binds each prefix as
// it meets it, so an element's namespace costs the same whatever the declarations, attributes or
// depth above it, and the bounds on the markup are checked before the work they bound. Markup
// compatibility's AlternateContent is read as the one branch a reader takes. A writer is a reader
// that notes where the markup it changes stands and splices new markup into the part's bytes.
#pragma once

#include "core/workbook/xlsx_xml.h"

#include <QByteArray>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace zepo::xlsx {

// The bounds of a part's markup: no workbook comes near them, and past them a part of a few bytes
// packed could ask for any room. The elements the reader takes sit within a few levels, and no
// spreadsheet program nests its parts anywhere near this deep.
inline constexpr int maxDepth = 256;
inline constexpr int maxAttributes = 1 << 16; // on one element

enum class XmlRead { Read, Damaged, TooDeep, TooManyAttributes, Stopped };

// Bytes of a part, from `from` up to `to`.
struct Span
{
    qint64 from = 0, to = 0;
};

class Bindings;

struct Element
{
    Ns ns;
    const KnownNamespace *known; // the namespace, null for one the reader does not know
    std::string_view name; // as written, its prefix with it
    std::string_view local;
    const char **attributes; // name, value, ...: names as written; null at an element's end
    const Bindings *bindings;

    bool is(Tag tag) const { return ns == tag.ns && local == tag.local; }
    std::string_view prefix() const;
    // An attribute without a prefix, which is in no namespace; null when it is not there.
    const char *attribute(std::string_view name) const;
    // An attribute of a namespace (r:id).
    const char *attribute(Tag tag) const;
};

// An attribute's value as a whole number, as a writer may put it ("12", " +7", "0x1F"); 0 when
// it is none.
int asInt(const char *value);
bool asBool(const char *value);

// How a part writes its characters as bytes; markup spliced into it is written alike.
class PartEncoding
{
public:
    enum Kind { Utf8, Utf16LittleEndian, Utf16BigEndian, SingleByte };
    PartEncoding() = default;
    PartEncoding(Kind kind, const std::array<int, 256> *bytes = nullptr);

    // UTF-8 markup in the part's encoding: a character a single-byte encoding lacks is written as
    // a character reference, which only texts and values hold (names come from the part itself).
    QByteArray encoded(const QByteArray &utf8) const;
    // The bytes one character of markup takes.
    int width() const { return kind == Utf8 || kind == SingleByte ? 1 : 2; }

private:
    Kind kind = Utf8;
    std::vector<std::pair<char32_t, char>> above; // a single-byte encoding's characters past ASCII
};

// Changes to a part's bytes, each at a place a reader noted; they never overlap.
class PartEdits
{
public:
    // `markup` (UTF-8) in place of the bytes of `span`; an empty span inserts it.
    void replace(Span span, QByteArray markup);
    void insert(qint64 at, QByteArray markup) { replace({at, at}, std::move(markup)); }
    bool isEmpty() const { return edits.empty(); }
    // The part with the changes, in one pass; insertions at one place in the order given, before
    // a replacement that starts there.
    QByteArray applied(const QByteArray &part, const PartEncoding &encoding) const;

private:
    struct Edit
    {
        Span span;
        QByteArray markup;
    };
    std::vector<Edit> edits;
};

class PartReader
{
public:
    virtual ~PartReader();
    // Reads the part, whose root must be `root`, through the handlers below. Stopped when a
    // handler stopped it.
    XmlRead read(const QByteArray &data, Tag root);
    // The encoding of the part last read.
    const PartEncoding &encoding() const { return partEncoding; }

protected:
    // Each element the reader takes, with its depth from 1 (the root); elements of an
    // AlternateContent's other branches never come, nor the wrappers themselves.
    virtual void start(const Element &element, int depth) = 0;
    virtual void end(const Element &element, int depth) = 0;
    // Text within the innermost element taken, in pieces.
    virtual void text(std::string_view) { }

    // Markup compatibility as met, for a reader that changes the part: an AlternateContent at its
    // start and end, and each of its branches at their start and end, the one taken or another.
    enum class Wrapper { AlternateStart, AlternateEnd, BranchStart, BranchEnd };
    virtual void wrapper(const Element &, Wrapper, bool /*taken*/) { }
    // Each element within a branch not taken, at its start.
    virtual void passedOver(const Element &) { }

    // Ends the reading after the current handler.
    void stop();
    // Within a handler, the bytes of the markup it handles: an element's start tag at its start,
    // its end tag at its end (an empty span at the start tag's end for one written as a single
    // empty tag).
    Span markup() const;
    // Within start(), whether the start tag closes its element at once (<c/>).
    bool closedAtOnce() const;
    // Within a handler, the namespace `prefix` ("" the default) is bound to inside the element
    // handled, or around it (outside its own declarations). Null for one the reader does not
    // know, or none.
    const KnownNamespace *boundHere(std::string_view prefix, bool inside) const;
    const KnownNamespace *boundHere(const QByteArray &prefix, bool inside) const
    {
        return boundHere(std::string_view(prefix.constData(), size_t(prefix.size())), inside);
    }

private:
    friend struct ExpatCalls;
    void *calls = nullptr;
    bool stopped = false;
    PartEncoding partEncoding;
};

// An element new elements go into: its prefix and namespace, as its own name has them.
struct Parent
{
    QByteArray prefix;
    const KnownNamespace *known = nullptr;
};
Parent parentOf(const Element &element);
// The name of a new element of `parent`'s namespace, standing where `boundThere` says what the
// parent's prefix is bound to: the local name behind the parent's prefix, and in `declaration`
// that prefix declared anew where something in between bound it to another namespace.
QByteArray nameBeside(const Parent &parent, const char *local, const KnownNamespace *boundThere,
                      QByteArray *declaration);

// The start tag of `element` as it is, but for the attributes named in `changes`: each set to its
// value, or removed for a null one; one it lacks is added after the others. `empty` closes it
// as a single empty tag; `name` renames it.
struct AttributeChange
{
    std::string_view name;
    const char *value;
};
QByteArray startTag(const Element &element, std::initializer_list<AttributeChange> changes, bool empty,
                    std::string_view name = {});

} // namespace zepo::xlsx
