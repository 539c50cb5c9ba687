// Barcode labels of stock items: the items found by group and by the start of a code, barcode
// or name, and one label per chosen item printed on a label template.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::stock {

struct LabelItem
{
    QString code; // stokkodu
    QString name; // stokismi
    Money price1; // satis fiyati1
    Money left; // kalan mik
    bool marked = false;
};

struct LabelItems
{
    QList<LabelItem> rows;
    QString error;
};

// Empty groups are not asked for. The text is the start of the code (column 0), of the main
// barcode (column 1) or of the name (any other column); in the code "_" stands for any one
// character, since the search box enters "-" that way, and every other character for itself.
struct LabelSearch
{
    QString group1, group2, group3;
    QString text;
    int column = 0;
};
LabelItems SearchLabelItems(const Database &firm, const LabelSearch &search);

// The distinct values of grubu1, grubu2 and grubu3, for the group lists; the error, or empty.
QString labelGroupLists(const Database &firm, QStringList &group1, QStringList &group2, QStringList &group3);

struct LabelTemplate
{
    QString caption;
    QString report;
};
const QList<LabelTemplate> &labelTemplates();

enum class LabelScope { Marked, Current };

// The muslist rows: the marked items, or the item at `current` alone.
QList<QVariantMap> labelRows(const QList<LabelItem> &items, LabelScope scope, int current,
                             int amountDecimals);

enum class LabelPrintOutcome { Nothing, Printed, NoTemplate, Failed };

// Fills muslist afresh and prints template `templateIndex` on it; nothing without items.
LabelPrintOutcome PrintLabels(const QString &firmName, const QList<LabelItem> &items, LabelScope scope,
                              int current, int templateIndex, int amountDecimals);

} // namespace zepo::stock
