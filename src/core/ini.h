// Ini files (sections, case-blind keys) and the first item of marker and value files.
#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <optional>

namespace zepo {

// A missing file, section or key reads as the empty text; at most 254 characters are returned.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);
// Creates the file and the section when missing; failures are passed over.
void WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &file);
// Many keys of one section in one rewrite of the file; a key given twice keeps its last value.
void WriteIniValues(const QString &section, const QList<std::pair<QString, QString>> &values,
                    const QString &file);

// The first item of the first line: up to the first comma or line end, blanks dropped,
// enclosing double quotes removed. Absent when the file cannot be opened or holds nothing.
std::optional<QString> readFirstItem(const QString &file);

} // namespace zepo
