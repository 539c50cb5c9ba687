// Long runs of like table rows in a report's HTML. Qt reads and lays out a document of thousands
// of table rows slowly, so the document keeps a few rows of each run (those that set its columns'
// widths) and the pages paint the others straight from their text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo::reports {

struct RowRun
{
    int table = 0; // among the document's tables, in their order
    int firstRow = 0; // the table row the run starts at
    QList<QStringList> cells; // each row's cell texts as the document shows them
    QList<qsizetype> kept; // the rows the document keeps, in order, the first and the last among them
};

struct CutHtml
{
    QString html; // the runs' rows other than the kept ones taken out
    QList<RowRun> runs;
};

// Runs of at least `shortest` rows whose cells hold plain text and no spans, all of one markup,
// cut out of `html`. A document with nested tables or table footers keeps every row.
CutHtml cutRowRuns(const QString &html, qsizetype shortest = 40);

} // namespace zepo::reports
