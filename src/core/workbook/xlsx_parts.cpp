#include "core/workbook/xlsx_parts.h"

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
    return data && document.load_buffer(data->constData(), size_t(data->size()));
}

// Formula cells keep their formula and lose the result saved with it.
void dropFormulaResults(QByteArray &sheet)
{
    if (!sheet.contains("<f"))
        return;
    pugi::xml_document document;
    if (!load(document, &sheet))
        return;
    bool dropped = false;
    for (pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
        for (pugi::xml_node cell : row.children("c")) {
            if (!cell.child("f"))
                continue;
            dropped |= cell.remove_child("v");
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
    pugi::xml_node root = document.child("workbook");
    pugi::xml_node calc = root.child("calcPr");
    if (!calc) {
        static const std::array<std::string, 9> before {
            "fileVersion", "fileSharing",    "workbookPr",         "workbookProtection", "bookViews",
            "sheets",      "functionGroups", "externalReferences", "definedNames"};
        pugi::xml_node after;
        for (pugi::xml_node child : root.children())
            if (std::find(before.begin(), before.end(), child.name()) != before.end())
                after = child;
        calc = after ? root.insert_child_after("calcPr", after) : root.prepend_child("calcPr");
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
    pugi::xml_node list = rels.child("Relationships");
    for (pugi::xml_node r = list.first_child(); r;) {
        const pugi::xml_node next = r.next_sibling();
        if (std::string(r.attribute("Type").value()).ends_with("/calcChain")) {
            gone.push_back(resolve(workbookPart, r.attribute("Target").value()));
            list.remove_child(r);
        }
        r = next;
    }
    if (gone.empty())
        return;
    const bool typesRead = load(types, part(parts, "[Content_Types].xml"));
    for (const std::string &target : gone) {
        std::erase_if(parts, [&target](const auto &p) { return p.first == target; });
        types.child("Types").remove_child(
            types.child("Types").find_child_by_attribute("Override", "PartName", ("/" + target).c_str()));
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
