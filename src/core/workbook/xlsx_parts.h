// The parts of an .xlsx package as the workbook layer keeps them (zip entry name, content), and
// what a written copy of a changed workbook needs done to them.
#pragma once

#include <QByteArray>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zepo::xlsx {

using Parts = std::vector<std::pair<std::string, QByteArray>>;

QByteArray serialize(const pugi::xml_document &document);

// The relationships part of `part` ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
std::string relsOf(const std::string &part);
// A relationship's target, relative to the part that names it, as a part name.
std::string resolve(const std::string &base, const std::string &target);

// After the program has written cells, results a spreadsheet program saved for formulas are
// stale: they are dropped from every sheet, the workbook asks to be calculated in full when it
// is opened, and the calculation chain (which may name cells that lost their formula) goes.
void recalculateOnOpen(Parts &parts, const std::string &workbookPart,
                       const std::vector<std::string> &sheetParts);

} // namespace zepo::xlsx
