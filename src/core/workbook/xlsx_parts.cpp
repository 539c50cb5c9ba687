#include "core/workbook/xlsx_parts.h"

#include "core/workbook/xlsx_xml.h"

#include <algorithm>
#include <array>

namespace zepo::xlsx {

namespace {

QByteArray *part(Parts &parts, const std::string &name)
{
    for (auto &[n, data] : parts)
        if (n == name)
            return &data;
    return nullptr;
}

bool load(pugi::xml_document &document, const QByteArray *data)
{
    return data && xlsx::load(document, *data);
}

// Formula cells keep their formula and lose the result saved with it.
void dropFormulaResults(QByteArray &sheet)
{
    // A sheet with no formula, prefixed or not, is left as it is without a parse.
    if (!sheet.contains("<f") && !sheet.contains(":f"))
        return;
    pugi::xml_document document;
    if (!load(document, &sheet))
        return;
    bool dropped = false;
    const Names names(document, sheet);
    const pugi::xml_node data = names.child(root(document, tag::worksheet), tag::sheetData);
    for (pugi::xml_node row : names.children(data, tag::row)) {
        for (pugi::xml_node cell : names.children(row, tag::c)) {
            if (!names.child(cell, tag::f))
                continue;
            dropped |= cell.remove_child(names.child(cell, tag::v));
            cell.remove_attribute("t");
        }
    }
    if (dropped)
        sheet = serialize(document);
}

// <calcPr fullCalcOnLoad="1"/>, in its place among the workbook's elements.
void calculateInFull(QByteArray &workbook)
{
    pugi::xml_document document;
    if (!load(document, &workbook))
        return;
    pugi::xml_node book = root(document, tag::workbook);
    if (!book)
        return;
    pugi::xml_node calc = child(book, tag::calcPr);
    if (!calc) {
        static const std::array<std::string, 9> before {
            "fileVersion", "fileSharing",    "workbookPr",         "workbookProtection", "bookViews",
            "sheets",      "functionGroups", "externalReferences", "definedNames"};
        pugi::xml_node after;
        for (pugi::xml_node n : book.children())
            if (namespaceOf(n) == Ns::Main
                && std::any_of(before.begin(), before.end(), [&n](const std::string &name) {
                       return is(n, {Ns::Main, name.c_str()});
                   }))
                after = n;
        const std::string name = nameBeside(book, "calcPr");
        calc = after ? book.insert_child_after(name.c_str(), after) : book.prepend_child(name.c_str());
    }
    pugi::xml_attribute full = calc.attribute("fullCalcOnLoad");
    (full ? full : calc.append_attribute("fullCalcOnLoad")).set_value("1");
    workbook = serialize(document);
}

void dropCalculationChain(Parts &parts, const std::string &workbookPart)
{
    pugi::xml_document rels, types;
    if (!load(rels, part(parts, relsOf(workbookPart))))
        return;
    std::vector<std::string> gone;
    pugi::xml_node list = root(rels, tag::relationships);
    for (pugi::xml_node r = list.first_child(); r;) {
        const pugi::xml_node next = r.next_sibling();
        if (is(r, tag::relationship) && relationshipIs(r.attribute("Type").value(), "calcChain")) {
            gone.push_back(resolve(workbookPart, r.attribute("Target").value()));
            list.remove_child(r);
        }
        r = next;
    }
    if (gone.empty())
        return;
    const bool typesRead = load(types, part(parts, "[Content_Types].xml"));
    pugi::xml_node typeList = root(types, tag::types);
    for (const std::string &target : gone) {
        std::erase_if(parts, [&target](const auto &p) { return p.first == target; });
        for (pugi::xml_node o : children(typeList, tag::override_))
            if (o.attribute("PartName").value() == "/" + target) {
                typeList.remove_child(o);
                break;
            }
    }
    *part(parts, relsOf(workbookPart)) = serialize(rels);
    if (typesRead)
        *part(parts, "[Content_Types].xml") = serialize(types);
}

} // namespace

std::string relsOf(const std::string &part)
{
    const size_t slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

std::string resolve(const std::string &base, const std::string &target)
{
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    const size_t slash = base.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    std::string t = target;
    while (t.rfind("../", 0) == 0) {
        t = t.substr(3);
        if (!dir.empty()) {
            dir.pop_back();
            const size_t up = dir.rfind('/');
            dir = up == std::string::npos ? std::string() : dir.substr(0, up + 1);
        }
    }
    return dir + t;
}

QByteArray serialize(const pugi::xml_document &document)
{
    struct Writer : pugi::xml_writer
    {
        QByteArray out;
        void write(const void *data, size_t size) override
        {
            out.append(static_cast<const char *>(data), qsizetype(size));
        }
    } writer;
    document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.out;
}

void recalculateOnOpen(Parts &parts, const std::string &workbookPart,
                       const std::vector<std::string> &sheetParts)
{
    for (const std::string &sheet : sheetParts)
        if (QByteArray *data = part(parts, sheet))
            dropFormulaResults(*data);
    if (QByteArray *workbook = part(parts, workbookPart))
        calculateInFull(*workbook);
    dropCalculationChain(parts, workbookPart);
}

} // namespace zepo::xlsx
