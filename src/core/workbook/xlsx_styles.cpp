#include "core/workbook/xlsx_styles.h"

#include "core/workbook/xlsx_package.h"
#include "core/workbook/xlsx_xml.h"

#include <QHash>
#include <cstring>

namespace zepo::xlsx {

QString Styles::read(const Parts &parts, const std::string &part, const QString &file)
{
    partName = part;
    const QString error = partError(parsePart(parts, part, tag::styleSheet, sheet), file, part);
    if (!error.isEmpty())
        return error;
    const pugi::xml_node root = sheet.document_element();
    QHash<int, workbook::NumberShown> custom;
    for (pugi::xml_node f : children(child(root, tag::numFmts), tag::numFmt))
        custom.insert(f.attribute("numFmtId").as_int(),
                      workbook::shownByCode(QString::fromUtf8(f.attribute("formatCode").value())));
    for (pugi::xml_node xf : children(child(root, tag::cellXfs), tag::xf)) {
        const int id = xf.attribute("numFmtId").as_int();
        byStyle.push_back(custom.contains(id) ? custom.value(id) : workbook::shownById(id));
    }
    return {};
}

workbook::NumberShown Styles::shown(int style) const
{
    return style >= 0 && size_t(style) < byStyle.size() ? byStyle[size_t(style)] : workbook::NumberShown {};
}

int Styles::dateStyle(int style)
{
    if (shown(style).kind == workbook::NumberShown::Date)
        return style;
    if (const auto it = dateTwins.find(style); it != dateTwins.end())
        return it->second;
    pugi::xml_node root = sheet.document_element();
    pugi::xml_node xfs = child(root, tag::cellXfs);
    if (!xfs)
        return -1;
    // The separators are escaped: a bare "/" would print the reader's own date separator.
    const char *code = "dd\\/mm\\/yyyy";
    pugi::xml_node formats = child(root, tag::numFmts);
    if (!formats)
        formats = root.prepend_child(nameBeside(root, "numFmts").c_str());
    int format = 163;
    pugi::xml_node found;
    for (pugi::xml_node f : children(formats, tag::numFmt)) {
        format = std::max(format, f.attribute("numFmtId").as_int());
        if (std::strcmp(f.attribute("formatCode").value(), code) == 0)
            found = f;
    }
    if (found) {
        format = found.attribute("numFmtId").as_int();
    } else {
        ++format;
        pugi::xml_node f = addChild(formats, "numFmt");
        f.append_attribute("numFmtId").set_value(format);
        f.append_attribute("formatCode").set_value(code);
    }
    int index = 0;
    pugi::xml_node source;
    for (pugi::xml_node xf : children(xfs, tag::xf))
        if (index++ == style)
            source = xf;
    pugi::xml_node twin = source ? xfs.append_copy(source) : addChild(xfs, "xf");
    for (const char *name : {"numFmtId", "applyNumberFormat"})
        if (!twin.attribute(name))
            twin.append_attribute(name);
    twin.attribute("numFmtId").set_value(format);
    twin.attribute("applyNumberFormat").set_value(1);
    for (auto [list, item] : {std::pair {formats, tag::numFmt}, {xfs, tag::xf}}) {
        int count = 0;
        for ([[maybe_unused]] pugi::xml_node n : children(list, item))
            ++count;
        (list.attribute("count") ? list.attribute("count") : list.append_attribute("count")).set_value(count);
    }
    byStyle.resize(size_t(index));
    byStyle.push_back({workbook::NumberShown::Date});
    added = true;
    dateTwins[style] = index;
    return index;
}

} // namespace zepo::xlsx
