// The texts of an .xlsx: its shared strings part, and the string items sheets hold inline.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string_view>

namespace zepo::xlsx {

struct Element;

// The most text one string item, and all the shared strings together, may hold: bytes as the
// program holds the text.
inline constexpr qint64 maxText = qint64(64) << 20;

// The text of a string item (<si>, <is>) as a part read in one pass gives the item's elements and
// text, from within the item: its <t> elements, plain or in runs, without phonetic hints, its
// escapes read.
class ItemText
{
public:
    void start(const Element &e);
    void end(const Element &e);
    // Adds a piece of text that is the item's, counting the bytes it takes as held in `*held`;
    // false, with the rest left out, once they pass `bound`.
    bool text(std::string_view piece, qint64 *held, qint64 bound);
    // The item's text; the next item starts empty.
    QString take();

private:
    int phonetic = 0; // depth inside a phonetic hint, whose text is not the cell's
    bool inText = false;
    QString item, piece;
};

// The text of each string item of a shared strings part, as ItemText takes it. The reason
// ("<file> okunamadı: ..."), when the part does not read or is too large; nothing is kept then.
QString readSharedStrings(const QByteArray &part, const QString &file, const QString &name, QStringList *out);

} // namespace zepo::xlsx
