// The files the program ships into its program folder.
#pragma once

#include <QStringList>

namespace zepo {

// Installs the missing report templates (raporlar/) and template workbooks (excel/) into the
// program folder; files already there are kept. Returns the files that could not be written.
QStringList installResources();

} // namespace zepo
