// The waits ayar.ini bounds, read as a person writes them.
#pragma once

#include <QString>
#include <QStringList>

namespace zepo {

// The wait `[Ayar] key` gives in seconds, in milliseconds: a decimal comma or point, held between
// one millisecond and `topMs` (a wait of 0 would be no bound on PostgreSQL; past the top, "inf" too,
// the top). A value that cannot be read (text, a negative number) is complained of once and
// `defaultMs` is used; so is a key the file does not give. A value out of that range is complained of
// too, and so is a value whose dots were taken as grouping thousands ("1.000"; "0.500" is half a
// second).
int waitSettingMilliseconds(const QString &key, int defaultMs, int topMs);

// The complaints of the values read since the last call, in Turkish, for the user to be told.
QStringList takeWaitSettingComplaints();

} // namespace zepo
