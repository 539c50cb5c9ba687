// A part of a package read in one pass: the parser binds each element's prefix as it meets it,
// so the namespace of an element costs the same whatever the declarations, attributes or depth
// above it. Markup compatibility's AlternateContent is read as the one branch a reader takes.
#pragma once

#include "core/workbook/xlsx_xml.h"

#include <QByteArray>
#include <string_view>

namespace zepo::xlsx {

// The bounds of a part's markup: no workbook comes near them, and past them a part of a few bytes
// packed could ask for any room.
inline constexpr int maxDepth = 1 << 20;
inline constexpr int maxAttributes = 1 << 16; // on one element
// The parser copies a namespace's name for each attribute of that namespace: a long name and many
// such attributes would cost their product.
inline constexpr int maxNamespaceName = 512; // bytes, as written

enum class XmlRead { Read, Damaged, TooDeep, TooManyAttributes, TooLongNamespace, Stopped };

struct Element
{
    Ns ns;
    std::string_view local;
    const char **attributes; // name, value, ...; a name in a namespace as "uri\x01local"

    bool is(Tag tag) const { return ns == tag.ns && local == tag.local; }
    // An attribute without a prefix, which is in no namespace; null when it is not there.
    const char *attribute(std::string_view name) const;
    // An attribute of a namespace (r:id).
    const char *attribute(Tag tag) const;
};

// An attribute's value as a whole number, as a writer may put it ("12", " +7", "0x1F"); 0 when
// it is none.
int asInt(const char *value);
bool asBool(const char *value);

class PartReader
{
public:
    virtual ~PartReader() = default;
    // Reads the part, whose root must be `root`, through the handlers below. Stopped when a
    // handler stopped it.
    XmlRead read(const QByteArray &data, Tag root);

protected:
    // Each element the reader takes, with its depth from 1 (the root); elements of an
    // AlternateContent's other branches never come, nor the wrappers themselves.
    virtual void start(const Element &element, int depth) = 0;
    virtual void end(const Element &element, int depth) = 0;
    // Text within the innermost element taken, in pieces.
    virtual void text(std::string_view) { }
    // Ends the reading after the current handler.
    void stop();

private:
    friend struct ExpatCalls;
    void *parser = nullptr;
    bool stopped = false;
};

} // namespace zepo::xlsx
