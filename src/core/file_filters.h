// Filters of the open-file dialog that several screens share.
#pragma once

#include <QString>

namespace zepo {

// Workbooks, old and new. The dialog separates the patterns of a filter by blanks, within its
// brackets.
inline QString workbookFileFilter()
{
    return QStringLiteral("Excel Dosyaları (*.xls *.xlsx)");
}

} // namespace zepo
