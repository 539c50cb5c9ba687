// The style sheet of an .xlsx: how each cell style shows a number, and the date styles the
// program adds to it when it writes a date.
#pragma once

#include "core/workbook/cells.h"
#include "core/workbook/xlsx_parts.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace zepo::xlsx {

class Styles
{
public:
    // Reads the styles part `part` of the package; the reason ("<file> okunamadı: ...") when it
    // does not read: without its styles a date would read as a bare number.
    QString read(const Parts &parts, const std::string &part, const QString &file);

    // How a cell style shows a number; a plain number for a style the sheet does not hold.
    workbook::NumberShown shown(int style) const;
    // Whether a cell style shows a number as TRUE or FALSE, as LibreOffice's boolean format does.
    bool showsBoolean(int style) const;
    // `style` itself when it shows a date, else a copy of it that shows dd/mm/yyyy; -1 when the
    // workbook has no cell styles to add it to.
    int dateStyle(int style);

    const std::string &part() const { return partName; }
    // Whether a style was added, and the part with the styles added since it was read.
    bool changed() const { return !copied.empty(); }
    QByteArray written() const;
    // Whether `part`, as written(), reads with every style added there and showing a date.
    bool readsAsWritten(const QByteArray &part) const;

private:
    std::string partName;
    QByteArray source; // the part as read
    bool hasCellStyles = false;
    int formatCount = 0, styleCount = 0; // the entries of the number formats and cell styles
    int freeFormat = 164; // an id of a number format the part does not write
    int dateFormat = -1; // of dd/mm/yyyy, among them or added
    bool formatAdded = false;
    std::vector<workbook::NumberShown> byStyle; // by cell style index
    std::vector<bool> booleanByStyle; // by cell style index, as read
    std::vector<int> copied; // the style each added one copies (-1: none), in order
    std::map<int, int> dateTwins; // cell style -> the same style showing a date
};

} // namespace zepo::xlsx
