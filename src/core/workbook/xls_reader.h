// Old binary workbooks, read whole in a child process held to fixed limits.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace zepo::xls {

struct Sheet
{
    QString name;
    QHash<qint64, QVariant> cells; // by workbook::cellKey
};

// What the reading process may take, counted on top of what it holds when it starts. The largest
// sheet the size check lets through takes the library a quarter of a gigabyte; what a file can
// hold beside it (shared strings, texts, the allocation table) stays well within the rest.
struct Limits
{
    uint64_t memory = uint64_t(1) << 30;
    unsigned seconds = 30; // of the processor's time, and of waiting for the process
};

// Every sheet's cells, or false with the reason in Turkish.
bool readWorkbook(const QString &path, std::vector<Sheet> *sheets, QString *error, const Limits &limits = {});

} // namespace zepo::xls
