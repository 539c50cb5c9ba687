#include "core/workbook/xlsx_styles.h"

#include "core/workbook/xlsx_package.h"
#include "core/workbook/xlsx_reader.h"
#include "core/workbook/xlsx_xml.h"

#include <QHash>
#include <cstring>

namespace zepo::xlsx {

namespace {

// The number formats the style sheet writes, and the one each cell style takes, in order.
class StylesReader : public PartReader
{
public:
    QHash<int, workbook::NumberShown> custom;
    std::vector<int> formats; // by cell style

private:
    void start(const Element &e, int depth) override
    {
        if (depth == 2) {
            list = e.is(tag::numFmts) && !formatsSeen ? Formats
                : e.is(tag::cellXfs) && !stylesSeen   ? Styles
                                                      : None;
            formatsSeen = formatsSeen || list == Formats;
            stylesSeen = stylesSeen || list == Styles;
        } else if (depth == 3 && list == Formats && e.is(tag::numFmt)) {
            const char *code = e.attribute(std::string_view("formatCode"));
            custom.insert(asInt(e.attribute(std::string_view("numFmtId"))),
                          workbook::shownByCode(QString::fromUtf8(code ? code : "")));
        } else if (depth == 3 && list == Styles && e.is(tag::xf)) {
            formats.push_back(asInt(e.attribute(std::string_view("numFmtId"))));
        }
    }
    void end(const Element &, int depth) override
    {
        if (depth == 2)
            list = None;
    }
    enum { None, Formats, Styles } list = None;
    bool formatsSeen = false, stylesSeen = false; // the first list of each is the style sheet's
};

// The entries of a list in a tree, each AlternateContent one of them: the branch a reader takes.
std::vector<pugi::xml_node> entries(pugi::xml_node list, Tag item)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
        if (is(n, item)) {
            out.push_back(n);
        } else if (is(n, tag::alternateContent)) {
            for (pugi::xml_node branch = n.first_child(); branch; branch = branch.next_sibling()) {
                bool take = is(branch, tag::fallback);
                if (is(branch, tag::choice)) {
                    const QStringList prefixes = QString::fromUtf8(branch.attribute("Requires").value())
                                                     .split(u' ', Qt::SkipEmptyParts);
                    take = !prefixes.isEmpty();
                    for (const QString &p : prefixes) {
                        const Ns ns = namespaceOfPrefix(branch, p.toStdString());
                        take = take && ns != Ns::Other && ns != Ns::Compatibility;
                    }
                }
                if (take) {
                    for (pugi::xml_node e : children(branch, item))
                        out.push_back(e);
                    break;
                }
            }
        }
    }
    return out;
}

} // namespace

QString Styles::read(const Parts &parts, const std::string &part, const QString &file)
{
    partName = part;
    StylesReader reader;
    const QString error = partError(readPart(parts, part, tag::styleSheet, reader), file, part);
    if (!error.isEmpty())
        return error;
    if (const QByteArray *data = partData(parts, part))
        source = *data;
    for (const int id : reader.formats)
        byStyle.push_back(reader.custom.contains(id) ? reader.custom.value(id) : workbook::shownById(id));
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
    // The tree is built only to write into it.
    if (!treeRead && !load(sheet, source))
        return -1;
    treeRead = true;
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
    for (pugi::xml_node f : entries(formats, tag::numFmt)) {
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
    const std::vector<pugi::xml_node> styles = entries(xfs, tag::xf);
    const int index = int(styles.size());
    const pugi::xml_node like = style >= 0 && style < index ? styles[size_t(style)] : pugi::xml_node();
    pugi::xml_node twin = like ? xfs.append_copy(like) : addChild(xfs, "xf");
    for (const char *name : {"numFmtId", "applyNumberFormat"})
        if (!twin.attribute(name))
            twin.append_attribute(name);
    twin.attribute("numFmtId").set_value(format);
    twin.attribute("applyNumberFormat").set_value(1);
    for (auto [list, item] : {std::pair {formats, tag::numFmt}, {xfs, tag::xf}}) {
        const size_t count = entries(list, item).size();
        (list.attribute("count") ? list.attribute("count") : list.append_attribute("count")).set_value(count);
    }
    byStyle.resize(size_t(index));
    byStyle.push_back({workbook::NumberShown::Date});
    added = true;
    dateTwins[style] = index;
    return index;
}

} // namespace zepo::xlsx
