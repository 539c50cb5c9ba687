// What callers ask of the document screens (invoices Form7, dispatch notes Form63, Form62,
// Form47, Form204).
#pragma once

#include <QString>

namespace zepo {

// The kind of document ("A" purchase, "S" sale, "AS", "SA") and the caption the screen shows;
// an empty field leaves the screen's own.
struct DocumentPreset
{
    QString documentMode;
    QString caption; // Label21
    bool operator==(const DocumentPreset &) const = default;
};

} // namespace zepo
