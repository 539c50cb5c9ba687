#include "core/workbook/xlsx_styles.h"

#include "core/workbook/xlsx_package.h"
#include "core/workbook/xlsx_reader.h"
#include "core/workbook/xlsx_xml.h"

#include <QHash>
#include <QList>
#include <cstring>
#include <set>

namespace zepo::xlsx {

namespace {

// The date format the program adds; the separators are escaped, for a bare "/" would print the
// reader's own date separator.
constexpr const char *dateCode = "dd\\/mm\\/yyyy";

// A format of three sections each one quoted text, the first two alike and the third another:
// LibreOffice's boolean format ("TRUE";"TRUE";"FALSE", "DOĞRU";"DOĞRU";"YANLIŞ").
bool booleanCode(const char *code)
{
    if (!code)
        return false;
    const QList<QByteArray> sections = QByteArray(code).split(';');
    if (sections.size() != 3)
        return false;
    for (const QByteArray &s : sections)
        if (s.size() < 3 || !s.startsWith('"') || !s.endsWith('"') || s.mid(1, s.size() - 2).contains('"'))
            return false;
    return sections[0] == sections[1] && sections[1] != sections[2];
}

// The number formats the style sheet writes, and the one each cell style takes, in order: the
// first list of each is the style sheet's.
class StylesReader : public PartReader
{
public:
    QHash<int, workbook::NumberShown> custom;
    std::set<int> booleans; // the formats that show TRUE or FALSE
    std::vector<int> formats; // by cell style
    std::set<int> ids; // of the number formats written, in any branch
    int formatCount = 0, dateFormat = -1;
    bool stylesSeen = false;

    // How a number of the format `id` is shown: the part's own format, else the built-in one.
    workbook::NumberShown shown(int id) const
    {
        return custom.contains(id) ? custom.value(id) : workbook::shownById(id);
    }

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
            const int id = asInt(e.attribute(std::string_view("numFmtId")));
            custom.insert(id, workbook::shownByCode(QString::fromUtf8(code ? code : "")));
            if (booleanCode(code))
                booleans.insert(id);
            else
                booleans.erase(id);
            ++formatCount;
            ids.insert(id);
            if (code && std::strcmp(code, dateCode) == 0)
                dateFormat = id;
        } else if (depth == 3 && list == Styles && e.is(tag::xf)) {
            formats.push_back(asInt(e.attribute(std::string_view("numFmtId"))));
        }
    }
    void end(const Element &, int depth) override
    {
        if (depth == 2)
            list = None;
    }
    // A format another reader takes in place of one this reader takes keeps its id too.
    void passedOver(const Element &e) override
    {
        if (list == Formats && e.is(tag::numFmt))
            ids.insert(asInt(e.attribute(std::string_view("numFmtId"))));
    }
    enum { None, Formats, Styles } list = None;
    bool formatsSeen = false;
};

// The attributes without a prefix of an element, which stand wherever the element is copied to.
std::vector<std::pair<QByteArray, QByteArray>> plainAttributes(const Element &e)
{
    std::vector<std::pair<QByteArray, QByteArray>> out;
    for (const char **a = e.attributes; *a; a += 2)
        if (!std::strchr(*a, ':') && std::strncmp(*a, "xmlns", 5) != 0)
            out.emplace_back(*a, a[1]);
    return out;
}

QByteArray attributesMarkup(const std::vector<std::pair<QByteArray, QByteArray>> &attributes)
{
    QByteArray out;
    for (const auto &[name, value] : attributes)
        out += ' ' + name + "=\"" + markupText(value.toStdString(), true) + '"';
    return out;
}

// The style sheet with the date format and the copies of cell styles added: the format at the
// end of the first list of number formats (a list made first in the sheet where it has none),
// each copy at the end of the first list of cell styles with its format set, and the lists'
// counts. A copy keeps the attributes and the alignment and protection of the style it copies
// where they are no extension's, whose prefixes may not stand where the copy goes.
class StylesWriter : public PartReader
{
public:
    StylesWriter(const std::vector<int> &copied, int format, bool formatAdded, int formatCount,
                 int styleCount)
        : copied(copied)
        , formatAdded(formatAdded)
        , format(QByteArray::number(format))
        , formatCount(QByteArray::number(formatCount + (formatAdded ? 1 : 0)))
        , styleCount(QByteArray::number(styleCount + int(copied.size())))
        , needed(copied.begin(), copied.end())
    {
    }
    PartEdits edits;

private:
    struct Copied
    {
        std::vector<std::pair<QByteArray, QByteArray>> attributes;
        std::vector<std::pair<QByteArray, std::vector<std::pair<QByteArray, QByteArray>>>> children;
    };

    void start(const Element &e, int depth) override
    {
        if (depth == 1) {
            root = parentOf(e);
            rootEnd = markup().to;
            rootBound = boundHere(root.prefix, true);
        } else if (depth == 2) {
            list = e.is(tag::numFmts) && !formatsSeen ? Formats
                : e.is(tag::cellXfs) && !stylesSeen   ? Styles
                                                      : None;
            if (list == None)
                return;
            (list == Formats ? formatsSeen : stylesSeen) = true;
            parent = parentOf(e);
            listStart = markup();
            listEmpty = closedAtOnce();
            listTag
                = startTag(e, {{"count", list == Formats ? formatCount.constData() : styleCount.constData()}},
                           listEmpty);
            if (listEmpty)
                listTag.chop(2);
            else
                edits.replace(listStart, listTag);
        } else if (depth == 3 && list == Styles && e.is(tag::xf)) {
            const int index = style++;
            capturing = needed.count(index) ? &styles[index] : nullptr;
            if (capturing)
                capturing->attributes = plainAttributes(e);
        } else if (depth == 4 && capturing && (e.is(tag::alignment) || e.is(tag::protection))) {
            capturing->children.emplace_back(QByteArray(e.local.data(), qsizetype(e.local.size())),
                                             plainAttributes(e));
        }
    }

    void end(const Element &e, int depth) override
    {
        if (depth == 3)
            capturing = nullptr;
        if (depth == 1 && !formatsSeen && formatAdded) {
            QByteArray declaration;
            const QByteArray name = nameBeside(root, "numFmts", rootBound, &declaration);
            edits.insert(rootEnd,
                         '<' + name + declaration + " count=\"1\">" + formatMarkup(parentWith(root, name))
                             + "</" + name + '>');
        }
        if (depth != 2 || list == None)
            return;
        const QByteArray added = list == Formats ? (formatAdded ? formatMarkup(bound(true)) : QByteArray())
                                                 : stylesMarkup(bound(true));
        const QByteArray name(e.name.data(), qsizetype(e.name.size()));
        if (listEmpty)
            edits.replace(listStart, listTag + (added.isEmpty() ? "/>" : '>' + added + "</" + name + '>'));
        else if (!added.isEmpty())
            edits.insert(markup().from, added);
        list = None;
    }

    // Where new entries go into the list: its prefix, and whether something rebinds it there.
    struct Place
    {
        Parent parent;
        const KnownNamespace *bound;
    };
    Place bound(bool inside) const { return {parent, boundHere(parent.prefix, inside)}; }
    static Place parentWith(const Parent &p, const QByteArray &) { return {p, p.known}; }

    QByteArray formatMarkup(const Place &at) const
    {
        QByteArray declaration;
        const QByteArray name = nameBeside(at.parent, "numFmt", at.bound, &declaration);
        return '<' + name + declaration + " numFmtId=\"" + format + "\" formatCode=\""
            + markupText(dateCode, true) + "\"/>";
    }

    QByteArray stylesMarkup(const Place &at) const
    {
        QByteArray out;
        for (const int base : copied) {
            const auto it = styles.find(base);
            Copied copy = it != styles.end() ? it->second : Copied();
            for (const char *name : {"numFmtId", "applyNumberFormat"}) {
                const auto a = std::find_if(copy.attributes.begin(), copy.attributes.end(),
                                            [name](const auto &p) { return p.first == name; });
                const QByteArray value = std::strcmp(name, "numFmtId") == 0 ? format : QByteArray("1");
                if (a != copy.attributes.end())
                    a->second = value;
                else
                    copy.attributes.emplace_back(name, value);
            }
            QByteArray declaration;
            const QByteArray name = nameBeside(at.parent, "xf", at.bound, &declaration);
            out += '<' + name + declaration + attributesMarkup(copy.attributes);
            if (copy.children.empty()) {
                out += "/>";
                continue;
            }
            out += '>';
            for (const auto &[local, attributes] : copy.children) {
                QByteArray none;
                out += '<' + nameBeside(at.parent, local.constData(), at.parent.known, &none)
                    + attributesMarkup(attributes) + "/>";
            }
            out += "</" + name + '>';
        }
        return out;
    }

    const std::vector<int> &copied;
    const bool formatAdded;
    const QByteArray format, formatCount, styleCount;
    const std::set<int> needed;
    std::map<int, Copied> styles;
    Copied *capturing = nullptr;
    int style = 0;
    enum { None, Formats, Styles } list = None;
    bool formatsSeen = false, stylesSeen = false, listEmpty = false;
    Parent root, parent;
    qint64 rootEnd = 0;
    const KnownNamespace *rootBound = nullptr;
    Span listStart;
    QByteArray listTag;
};

} // namespace

QString Styles::read(const Parts &parts, const std::string &part, const QString &file)
{
    partName = part;
    StylesReader reader;
    const QString error = partError(readPart(parts, part, tag::styleSheet, reader), file, part);
    if (!error.isEmpty())
        return error;
    if (const QByteArray *data = parts.find(part))
        source = *data;
    for (const int id : reader.formats) {
        byStyle.push_back(reader.shown(id));
        booleanByStyle.push_back(reader.booleans.count(id) != 0);
    }
    hasCellStyles = reader.stylesSeen;
    formatCount = reader.formatCount;
    styleCount = int(reader.formats.size());
    // The first id past the built-in ones that no format takes: within what an id may be,
    // whatever ids the part writes.
    freeFormat = 164;
    while (reader.ids.count(freeFormat))
        ++freeFormat;
    dateFormat = reader.dateFormat;
    return {};
}

workbook::NumberShown Styles::shown(int style) const
{
    return style >= 0 && size_t(style) < byStyle.size() ? byStyle[size_t(style)] : workbook::NumberShown {};
}

bool Styles::showsBoolean(int style) const
{
    return style >= 0 && size_t(style) < booleanByStyle.size() && booleanByStyle[size_t(style)];
}

int Styles::dateStyle(int style)
{
    if (shown(style).kind == workbook::NumberShown::Date)
        return style;
    if (const auto it = dateTwins.find(style); it != dateTwins.end())
        return it->second;
    if (!hasCellStyles)
        return -1;
    if (dateFormat < 0) {
        dateFormat = freeFormat;
        formatAdded = true;
    }
    const int index = styleCount + int(copied.size());
    copied.push_back(style >= 0 && style < styleCount ? style : -1);
    byStyle.resize(size_t(index));
    byStyle.push_back({workbook::NumberShown::Date});
    dateTwins[style] = index;
    return index;
}

QByteArray Styles::written() const
{
    StylesWriter writer(copied, dateFormat, formatAdded, formatCount, styleCount);
    if (writer.read(source, tag::styleSheet) != XmlRead::Read)
        return source;
    return writer.edits.applied(source, writer.encoding());
}

bool Styles::readsAsWritten(const QByteArray &part) const
{
    StylesReader reader;
    if (reader.read(part, tag::styleSheet) != XmlRead::Read
        || reader.formats.size() != size_t(styleCount) + copied.size())
        return false;
    for (const auto &[style, twin] : dateTwins)
        if (reader.shown(reader.formats[size_t(twin)]).kind != workbook::NumberShown::Date)
            return false;
    return true;
}

} // namespace zepo::xlsx
