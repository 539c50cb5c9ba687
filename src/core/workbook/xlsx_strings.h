// The texts of an .xlsx: its shared strings part, and the string items sheets hold inline.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

namespace zepo::xlsx {

class Names;

// The text of a string item (<si>, <is>): its <t> elements, plain or in runs, without phonetic
// hints, its escapes read.
QString itemText(const pugi::xml_node &item, const Names &names);

// The text of each string item of a shared strings part, as itemText() takes it. The reason
// ("<file> okunamadı: ..."), when the part does not read or is too large; nothing is kept then.
QString readSharedStrings(const QByteArray &part, const QString &file, const QString &name, QStringList *out);

} // namespace zepo::xlsx
