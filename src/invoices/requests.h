// What callers ask of the document screens (invoices Form7, dispatch notes Form63, Form62,
// Form47, Form204).
#pragma once

#include "core/money.h"

#include <QList>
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

// The discount and invoicing panel ("Frame16"), opened from the statement for its account; with
// slips marked there it invoices those.
struct BatchPanelRequest
{
    QString accountCode, accountTitle, accountPhone, debitShown;
    QString accountName, currency; // the person's name and the statement's currency
    bool marked = false;
    QString markedKind; // "Satış" or "Alış"
    Money markedTotal;
    struct Row
    {
        QString description, code, nevi2;
        bool operator==(const Row &) const = default;
    };
    QList<Row> markedRows;
    bool operator==(const BatchPanelRequest &) const = default;
};

} // namespace zepo
