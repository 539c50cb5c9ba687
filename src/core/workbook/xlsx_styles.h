// The style sheet of an .xlsx: how each cell style shows a number, and the date styles the
// program adds to it when it writes a date.
#pragma once

#include "core/workbook/cells.h"
#include "core/workbook/xlsx_parts.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <pugixml.hpp>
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
    // `style` itself when it shows a date, else a copy of it that shows dd/mm/yyyy; -1 when the
    // workbook has no style sheet to add it to.
    int dateStyle(int style);

    // The part, and its content when a style was added; empty when none was.
    const std::string &part() const { return partName; }
    bool changed() const { return added; }
    const pugi::xml_document &document() const { return sheet; }

private:
    std::string partName;
    QByteArray source; // the part as read
    bool treeRead = false;
    pugi::xml_document sheet;
    bool added = false;
    std::vector<workbook::NumberShown> byStyle; // by cell style index
    std::map<int, int> dateTwins; // cell style -> the same style showing a date
};

} // namespace zepo::xlsx
