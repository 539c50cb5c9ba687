#include "core/workbook/workbook.h"

#include "core/money.h"
#include "core/routines.h"
#include "core/workbook/cells.h"
#include "core/workbook/file_kind.h"
#include "core/workbook/xls_book.h"
#include "core/workbook/xlsx_parts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <zip.h>

namespace zepo {

using workbook::cellKey;
using workbook::inSheet;
using workbook::maxUnpacked;
using workbook::sheetColumns;
using workbook::sheetRows;

namespace {

QString qs(const char *s)
{
    return QString::fromUtf8(s);
}
std::string ss(const QString &s)
{
    return s.toStdString();
}

// "B12" -> row 12, column 2; false past the sheet's bounds.
bool splitReference(const char *ref, int *row, int *column)
{
    int c = 0, r = 0;
    const char *p = ref;
    while (*p >= 'A' && *p <= 'Z' && c <= sheetColumns)
        c = c * 26 + (*p++ - 'A' + 1);
    while (*p >= '0' && *p <= '9' && r <= sheetRows)
        r = r * 10 + (*p++ - '0');
    if (*p || !inSheet(r, c))
        return false;
    *row = r;
    *column = c;
    return true;
}

QString numberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// Why libzip could not go on, in the program's own words: the system's reason where it has one.
// A read or seek that fails on a file opened is a file cut short: damaged.
QString zipReason(const zip_error_t &e, bool writing)
{
    const int code = zip_error_code_zip(&e), system = zip_error_code_system(&e);
    const bool hasSystem = zip_error_system_type(&e) == ZIP_ET_SYS && system != 0;
    if (code == ZIP_ER_MEMORY)
        return writing ? QStringLiteral("dosyayı yazmaya bellek yetmedi.")
                       : QStringLiteral("dosyayı okumaya bellek yetmedi.");
    if (writing)
        return hasSystem ? workbook::writeFailure(system) : QStringLiteral("dosya yazılamadı.");
    if (code == ZIP_ER_NOENT)
        return workbook::openFailure(ENOENT);
    if (code == ZIP_ER_OPEN && hasSystem)
        return workbook::openFailure(system);
    return QStringLiteral("dosya bozuk ya da bir Excel dosyası değil.");
}

// The reason for a code zip_open gave back; errno still as it left it.
QString zipOpenReason(int code, bool writing)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString reason = zipReason(e, writing);
    zip_error_fini(&e);
    return reason;
}

bool readZip(const QString &path, std::vector<std::pair<std::string, QByteArray>> *entries, QString *error)
{
    const QString file = QFileInfo(path).fileName();
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, zipOpenReason(code, false));
        return false;
    }
    const auto refuse = [&](const QString &reason) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, reason);
        zip_discard(z);
        return false;
    };
    qint64 left = maxUnpacked;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0)
            continue;
        // The declared size is checked before anything is allocated; the reader stops there.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(left))
            return refuse(QStringLiteral("%1 bölümü açıldığında çok büyük (en çok %2 MB).")
                              .arg(qs(st.name), QString::number(maxUnpacked >> 20)));
        left -= qint64(st.size);
        QByteArray data;
        try {
            data.resize(qsizetype(st.size));
        } catch (const std::bad_alloc &) {
            return refuse(QStringLiteral("%1 bölümü için bellek yetmedi.").arg(qs(st.name)));
        }
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, data.data(), st.size) != zip_int64_t(st.size)) {
            if (f)
                zip_fclose(f);
            return refuse(QStringLiteral("%1 bölümü bozuk.").arg(qs(st.name)));
        }
        zip_fclose(f);
        entries->emplace_back(st.name, data);
    }
    zip_discard(z);
    return true;
}

bool writeZip(const QString &path, const std::vector<std::pair<std::string, QByteArray>> &entries,
              QString *error)
{
    // libzip says no more of a folder in the way than that it cannot.
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = workbook::writeFailure(EISDIR);
        return false;
    }
    QFile::remove(path);
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        if (error)
            *error = zipOpenReason(code, true);
        return false;
    }
    for (const auto &[name, data] : entries) {
        zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            if (error)
                *error = zipReason(*zip_get_error(z), true);
            zip_discard(z);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        if (error)
            *error = zipReason(*zip_get_error(z), true);
        zip_discard(z);
        return false;
    }
    return true;
}

// The text of a string item: its <t> elements, plain or in runs, without phonetic hints.
// Walked without recursion: a file may nest its elements as deep as it likes.
QString runText(const pugi::xml_node &node)
{
    QString text;
    pugi::xml_node child = node.first_child();
    while (child && child != node) {
        const std::string_view name = child.name();
        bool descend = false;
        if (name == "t" || name.ends_with(":t"))
            text += qs(child.text().get());
        else
            descend = name != "rPh" && !name.ends_with(":rPh") && child.first_child();
        if (descend) {
            child = child.first_child();
            continue;
        }
        while (child != node && !child.next_sibling())
            child = child.parent();
        if (child != node)
            child = child.next_sibling();
    }
    return text;
}

// A part's tree takes some 64 bytes for each element or text and 40 for each attribute: many
// times the part's own size when its elements are small. A part is parsed only when the tree
// its markup can make stays within this bound.
constexpr qint64 maxTreeBytes = qint64(512) << 20;

qint64 treeBytes(const QByteArray &part)
{
    return qint64(part.count('<')) * 64 + qint64(part.count('=')) * 40;
}

// The shared strings a workbook may hold: a tree of the part would take many times its size,
// so it is read as a stream and stops once the strings or their text pass these bounds.
constexpr qsizetype maxSharedStrings = qsizetype(1) << 20;
constexpr qint64 maxSharedText = qint64(64) << 20; // bytes, as the strings hold them

// The text of each string item, as runText() takes it. The reason, in Turkish, when the part
// does not read or is too large; nothing is kept then.
QString readSharedStrings(const QByteArray &part, const QString &file, const QString &name, QStringList *out)
{
    QStringList strings;
    // Through a device the reader decodes a block at a time, not the whole part at once.
    QBuffer device;
    device.setData(part);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    qint64 held = 0;
    int phonetic = 0; // depth inside a phonetic hint, whose text is not the cell's
    bool inItem = false, inText = false;
    QString item;
    const auto tooLarge = [&] {
        return QStringLiteral("%1 okunamadı: %2 bölümü açıldığında çok büyük (en çok %3 metin, %4 MB).")
            .arg(file, name)
            .arg(maxSharedStrings)
            .arg(maxSharedText >> 20);
    };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // No workbook declares one; its entities could make any text of a few bytes.
            return QStringLiteral("%1 okunamadı: %2 bölümü bozuk.").arg(file, name);
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"si" && !inItem) {
                if (strings.size() >= maxSharedStrings)
                    return tooLarge();
                inItem = true;
                item.clear();
            } else if (xml.name() == u"rPh") {
                ++phonetic;
            } else if (xml.name() == u"t") {
                inText = inItem && phonetic == 0;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"si" && inItem) {
                inItem = false;
                strings << item;
                item = QString();
            } else if (xml.name() == u"rPh") {
                --phonetic;
            } else if (xml.name() == u"t") {
                inText = false;
            }
            break;
        case QXmlStreamReader::Characters:
            if (inText) {
                held += xml.text().size() * qint64(sizeof(QChar));
                if (held > maxSharedText)
                    return tooLarge();
                item += xml.text();
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return QStringLiteral("%1 okunamadı: %2 bölümü bozuk.").arg(file, name);
    *out = std::move(strings);
    return {};
}

struct Sheet
{
    QString name;
    std::string path; // zip entry
};

} // namespace

struct Workbook::Impl
{
    QString path;
    QString error; // why the last sheet could not be read
    bool xls = false;

    // .xlsx
    xlsx::Parts entries;
    std::string workbookPart;
    std::vector<Sheet> sheets;
    QStringList sharedStrings;
    std::string stylesPart;
    pugi::xml_document styles;
    bool stylesChanged = false;
    bool from1904 = false; // dates counted from 1 January 1904
    std::vector<workbook::NumberShown> shownStyles; // by cell style index
    std::map<int, int> dateTwins; // cell style -> the same style showing a date
    int current = 0; // from 1
    mutable pugi::xml_document sheetDoc;
    bool dirty = false; // the current sheet, since it was last put back into its part
    bool changed = false; // any cell, ever
    std::map<int, pugi::xml_node> rows;
    QHash<qint64, pugi::xml_node> cells;
    struct ColumnStyle
    {
        int first, last, style;
    };
    std::vector<ColumnStyle> columnStyles;

    // .xls: every sheet read whole when the file is opened.
    xls::Book xlsBook;
    const xls::Sheet *xlsSheet = nullptr; // the current one

    QByteArray *entry(const std::string &name)
    {
        for (auto &e : entries)
            if (e.first == name)
                return &e.second;
        return nullptr;
    }

    enum class PartRead { Read, Missing, Damaged, TooLarge };

    PartRead parsePart(pugi::xml_document &doc, const std::string &name) const
    {
        for (const auto &e : entries) {
            if (e.first != name)
                continue;
            if (treeBytes(e.second) > maxTreeBytes)
                return PartRead::TooLarge;
            return doc.load_buffer(e.second.constData(), size_t(e.second.size())) ? PartRead::Read
                                                                                  : PartRead::Damaged;
        }
        return PartRead::Missing;
    }

    bool parse(pugi::xml_document &doc, const std::string &name) const
    {
        return parsePart(doc, name) == PartRead::Read;
    }

    // Why a part could not be read, in Turkish; empty when it was.
    QString partError(PartRead read, const std::string &name) const
    {
        const QString file = QFileInfo(path).fileName(), part = qs(name.c_str());
        switch (read) {
        case PartRead::Read:
            return {};
        case PartRead::Missing:
            return QStringLiteral("%1 okunamadı: %2 bölümü yok.").arg(file, part);
        case PartRead::Damaged:
            return QStringLiteral("%1 okunamadı: %2 bölümü bozuk.").arg(file, part);
        case PartRead::TooLarge:
            break;
        }
        return QStringLiteral("%1 okunamadı: %2 bölümü açıldığında çok büyük (en çok %3 MB).")
            .arg(file, part)
            .arg(maxTreeBytes >> 20);
    }

    static const char *attributeEnding(const pugi::xml_node &n, const char *suffix)
    {
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string name = a.name();
            if (name == suffix || (name.size() > strlen(suffix) && name.ends_with(std::string(":") + suffix)))
                return a.value();
        }
        return "";
    }

    bool openXlsx(QString *error)
    {
        if (!readZip(path, &entries, error))
            return false;
        workbookPart = "xl/workbook.xml";
        pugi::xml_document rels;
        if (parse(rels, "_rels/.rels")) {
            for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
                if (std::string(r.attribute("Type").value()).ends_with("/officeDocument"))
                    workbookPart = xlsx::resolve("", r.attribute("Target").value());
            }
        }
        pugi::xml_document wb, wbRels;
        if (const PartRead read = parsePart(wb, workbookPart); read != PartRead::Read) {
            *error = read == PartRead::TooLarge
                ? partError(read, workbookPart)
                : QStringLiteral("%1 okunamadı: %2 bölümü yok ya da bozuk.")
                      .arg(QFileInfo(path).fileName(), qs(workbookPart.c_str()));
            return false;
        }
        std::map<std::string, std::string> targets;
        std::string sharedPart;
        if (parse(wbRels, xlsx::relsOf(workbookPart))) {
            for (pugi::xml_node r : wbRels.child("Relationships").children("Relationship")) {
                const std::string type = r.attribute("Type").value();
                const std::string target = xlsx::resolve(workbookPart, r.attribute("Target").value());
                targets[r.attribute("Id").value()] = target;
                if (type.ends_with("/styles"))
                    stylesPart = target;
                else if (type.ends_with("/sharedStrings"))
                    sharedPart = target;
            }
        }
        // A workbook kept in the 1904 calendar says so once; every date of it counts from there.
        from1904 = wb.child("workbook").child("workbookPr").attribute("date1904").as_bool();
        for (pugi::xml_node s : wb.child("workbook").child("sheets").children("sheet")) {
            const auto it = targets.find(attributeEnding(s, "id"));
            if (it != targets.end())
                sheets.push_back({qs(s.attribute("name").value()), it->second});
        }
        if (!sharedPart.empty()) {
            const QString file = QFileInfo(path).fileName();
            const QByteArray *part = entry(sharedPart);
            // Without its strings every text cell would read empty.
            if (!part) {
                *error = QStringLiteral("%1 okunamadı: %2 bölümü yok.").arg(file, qs(sharedPart.c_str()));
                return false;
            }
            *error = readSharedStrings(*part, file, qs(sharedPart.c_str()), &sharedStrings);
            if (!error->isEmpty())
                return false;
        }
        if (!stylesPart.empty()) {
            // Without its styles a date would read as a bare number.
            *error = partError(parsePart(styles, stylesPart), stylesPart);
            if (!error->isEmpty())
                return false;
            const pugi::xml_node root = styles.child("styleSheet");
            QHash<int, workbook::NumberShown> custom;
            for (pugi::xml_node f : root.child("numFmts").children("numFmt"))
                custom.insert(f.attribute("numFmtId").as_int(),
                              workbook::shownByCode(qs(f.attribute("formatCode").value())));
            for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
                const int id = xf.attribute("numFmtId").as_int();
                shownStyles.push_back(custom.contains(id) ? custom.value(id) : workbook::shownById(id));
            }
        }
        return true;
    }

    bool openXls(QString *error)
    {
        if (!xls::readWorkbook(path, &xlsBook, error))
            return false;
        for (const xls::Sheet &sheet : xlsBook.sheets)
            sheets.push_back({sheet.name, {}});
        return true;
    }

    void flushSheet()
    {
        if (!dirty || current == 0)
            return;
        int maxRow = 0, maxColumn = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            maxRow = std::max(maxRow, int(it.key() >> 20));
            maxColumn = std::max(maxColumn, int(it.key() & 0xFFFFF));
        }
        pugi::xml_node ws = sheetDoc.child("worksheet");
        if (pugi::xml_node dim = ws.child("dimension"); dim && maxRow > 0)
            dim.attribute("ref").set_value(
                ss(QStringLiteral("A1:") + columnLetters(maxColumn) + QString::number(maxRow)).c_str());
        if (QByteArray *e = entry(sheets[size_t(current - 1)].path))
            *e = xlsx::serialize(sheetDoc);
        dirty = false;
    }

    // A cell outside the sheet's bounds would be read as another cell, one naming a shared
    // string that is not there as an empty one: the sheet is not read.
    bool refuseSheet(int index, const QString &reference,
                     const QString &why = QStringLiteral("sayfanın sınırları dışında"))
    {
        return refuseSheet(QStringLiteral("%1 sayfasındaki %2 hücresi %3.")
                               .arg(sheets[size_t(index - 1)].name, reference, why));
    }
    bool refuseSheet(const QString &reason)
    {
        rows.clear();
        cells.clear();
        error = QStringLiteral("%1 okunamadı: %2").arg(QFileInfo(path).fileName(), reason);
        current = 0;
        return false;
    }

    // A formula of a number cell whose result was never worked out, by a program that writes
    // formulas without calculating them: read as empty, a count of formulas would count 0.
    static bool resultMissing(const pugi::xml_node &c)
    {
        const std::string_view type = c.attribute("t").value();
        return c.child("f") && (type.empty() || type == "n") && !*c.child("v").text().get();
    }

    bool sharedStringMissing(const pugi::xml_node &c) const
    {
        if (std::strcmp(c.attribute("t").value(), "s") != 0 || !c.child("v"))
            return false;
        const int i = c.child("v").text().as_int(-1);
        return i < 0 || i >= sharedStrings.size();
    }

    bool loadSheet(int index)
    {
        error.clear();
        if (xls) {
            xlsSheet = &xlsBook.sheets[size_t(index - 1)];
            current = index;
            return true;
        }
        flushSheet();
        rows.clear();
        cells.clear();
        columnStyles.clear();
        error
            = partError(parsePart(sheetDoc, sheets[size_t(index - 1)].path), sheets[size_t(index - 1)].path);
        if (!error.isEmpty())
            return false;
        pugi::xml_node data = sheetDoc.child("worksheet").child("sheetData");
        if (!data)
            return false;
        for (pugi::xml_node col : sheetDoc.child("worksheet").child("cols").children("col"))
            if (col.attribute("style"))
                columnStyles.push_back({col.attribute("min").as_int(), col.attribute("max").as_int(),
                                        col.attribute("style").as_int()});
        int rowNumber = 0;
        for (pugi::xml_node row : data.children("row")) {
            rowNumber = row.attribute("r") ? row.attribute("r").as_int() : rowNumber + 1;
            if (!inSheet(rowNumber, 1))
                return refuseSheet(index, QString::number(rowNumber));
            rows[rowNumber] = row;
            int column = 0;
            for (pugi::xml_node c : row.children("c")) {
                int r = rowNumber, col = column + 1;
                if (c.attribute("r") && !splitReference(c.attribute("r").value(), &r, &col))
                    return refuseSheet(index, qs(c.attribute("r").value()));
                if (!inSheet(r, col))
                    return refuseSheet(index, columnLetters(col) + QString::number(rowNumber));
                if (sharedStringMissing(c))
                    return refuseSheet(index, columnLetters(col) + QString::number(rowNumber),
                                       QStringLiteral("olmayan bir ortak metni gösteriyor"));
                if (resultMissing(c))
                    return refuseSheet(workbook::formulaWithoutResult(
                        sheets[size_t(index - 1)].name, columnLetters(col) + QString::number(rowNumber)));
                column = col;
                cells.insert(cellKey(rowNumber, col), c);
            }
        }
        current = index;
        return true;
    }

    QVariant xlsxValue(const pugi::xml_node &c) const
    {
        const std::string type = c.attribute("t").value();
        const char *v = c.child("v").text().get();
        if (type == "s") {
            const int i = c.child("v").text().as_int(-1);
            return i >= 0 && i < sharedStrings.size() ? QVariant(sharedStrings[i]) : QVariant();
        }
        if (type == "inlineStr") {
            return runText(c.child("is"));
        }
        if (type == "str" || type == "e")
            return qs(v);
        if (type == "b")
            return c.child("v").text().as_int() != 0;
        if (type == "d")
            return QDate::fromString(qs(v).left(10), Qt::ISODate);
        if (!c.child("v"))
            return {};
        bool ok = false;
        const double number = qs(v).toDouble(&ok);
        if (!ok)
            return qs(v);
        return workbook::shownValue(number, shownStyle(c.attribute("s").as_int(0)), from1904);
    }

    pugi::xml_node rowNode(int row)
    {
        auto it = rows.find(row);
        if (it != rows.end())
            return it->second;
        pugi::xml_node data = sheetDoc.child("worksheet").child("sheetData");
        auto after = rows.upper_bound(row);
        pugi::xml_node node
            = after == rows.end() ? data.append_child("row") : data.insert_child_before("row", after->second);
        node.append_attribute("r").set_value(row);
        rows[row] = node;
        return node;
    }

    // The cell, emptied and ready to take a value; null where nothing can be written.
    pugi::xml_node emptiedCell(int row, int column)
    {
        if (xls || current == 0 || row < 1 || column < 1)
            return {};
        pugi::xml_node c = cellNode(row, column);
        c.remove_attribute("t");
        while (c.first_child())
            c.remove_child(c.first_child());
        dirty = true;
        changed = true;
        return c;
    }

    pugi::xml_node cellNode(int row, int column)
    {
        if (pugi::xml_node c = cells.value(cellKey(row, column)))
            return c;
        pugi::xml_node r = rowNode(row);
        pugi::xml_node before;
        for (pugi::xml_node c : r.children("c")) {
            int cr = 0, cc = 0;
            if (splitReference(c.attribute("r").value(), &cr, &cc) && cc > column) {
                before = c;
                break;
            }
        }
        pugi::xml_node c = before ? r.insert_child_before("c", before) : r.append_child("c");
        c.append_attribute("r").set_value(ss(columnLetters(column) + QString::number(row)).c_str());
        // The row's spans are a hint the new cell may fall outside of.
        r.remove_attribute("spans");
        // A new cell takes the style the template gave its row, else its column.
        int style = 0;
        if (r.attribute("customFormat").as_bool())
            style = r.attribute("s").as_int();
        else
            for (const ColumnStyle &cs : columnStyles)
                if (column >= cs.first && column <= cs.last)
                    style = cs.style;
        if (style > 0)
            c.append_attribute("s").set_value(style);
        cells.insert(cellKey(row, column), c);
        return c;
    }

    workbook::NumberShown shownStyle(int style) const
    {
        return style >= 0 && size_t(style) < shownStyles.size() ? shownStyles[size_t(style)]
                                                                : workbook::NumberShown {};
    }
    bool isDateStyle(int style) const { return shownStyle(style).kind == workbook::NumberShown::Date; }

    // How the number format of a number cell of the current sheet shows it.
    workbook::NumberShown shownAt(int row, int column) const
    {
        if (xls)
            return xlsSheet ? xlsBook.shown(*xlsSheet, row, column) : workbook::NumberShown {};
        const pugi::xml_node c = cells.value(cellKey(row, column));
        return c ? shownStyle(c.attribute("s").as_int(0)) : workbook::NumberShown {};
    }

    // `style` itself when it shows a date, else a copy of it that shows dd/mm/yyyy; -1 when the
    // workbook has no style sheet to add it to.
    int dateStyle(int style)
    {
        if (isDateStyle(style))
            return style;
        if (const auto it = dateTwins.find(style); it != dateTwins.end())
            return it->second;
        pugi::xml_node root = styles.child("styleSheet");
        pugi::xml_node xfs = root.child("cellXfs");
        if (!xfs)
            return -1;
        // The separators are escaped: a bare "/" would print the reader's own date separator.
        const char *code = "dd\\/mm\\/yyyy";
        pugi::xml_node formats = root.child("numFmts");
        if (!formats)
            formats = root.prepend_child("numFmts");
        int format = 163;
        pugi::xml_node found;
        for (pugi::xml_node f : formats.children("numFmt")) {
            format = std::max(format, f.attribute("numFmtId").as_int());
            if (std::strcmp(f.attribute("formatCode").value(), code) == 0)
                found = f;
        }
        if (found) {
            format = found.attribute("numFmtId").as_int();
        } else {
            ++format;
            pugi::xml_node f = formats.append_child("numFmt");
            f.append_attribute("numFmtId").set_value(format);
            f.append_attribute("formatCode").set_value(code);
        }
        int index = 0;
        pugi::xml_node source;
        for (pugi::xml_node xf : xfs.children("xf"))
            if (index++ == style)
                source = xf;
        pugi::xml_node twin = source ? xfs.append_copy(source) : xfs.append_child("xf");
        for (const char *name : {"numFmtId", "applyNumberFormat"})
            if (!twin.attribute(name))
                twin.append_attribute(name);
        twin.attribute("numFmtId").set_value(format);
        twin.attribute("applyNumberFormat").set_value(1);
        for (pugi::xml_node list : {formats, xfs})
            (list.attribute("count") ? list.attribute("count") : list.append_attribute("count"))
                .set_value(int(std::distance(list.begin(), list.end())));
        shownStyles.resize(size_t(index));
        shownStyles.push_back({workbook::NumberShown::Date});
        stylesChanged = true;
        dateTwins[style] = index;
        return index;
    }
};

Workbook::Workbook()
    : d(std::make_unique<Impl>())
{
}
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

bool Workbook::open(const QString &path, QString *error)
{
    d = std::make_unique<Impl>();
    const QString file = QFileInfo(path).fileName();
    QByteArray head;
    qint64 size = 0;
    if (const int failed = workbook::readHead(path, &head, &size)) {
        if (error)
            *error = QStringLiteral("%1 okunamadı: %2").arg(file, workbook::openFailure(failed));
        return false;
    }
    d->path = path;
    // Told by content: a web page or a text saved under a workbook's name is told for what it is.
    QString reason;
    bool ok = false;
    switch (workbook::fileKind(head)) {
    case workbook::FileKind::Compound:
        d->xls = true;
        ok = d->openXls(&reason);
        break;
    case workbook::FileKind::Zip:
        ok = d->openXlsx(&reason);
        break;
    case workbook::FileKind::OlderExcel:
        reason = QStringLiteral("%1 okunamadı: %2")
                     .arg(file, workbook::olderExcel(workbook::olderBofType(head)));
        break;
    case workbook::FileKind::Other:
        reason = QStringLiteral("%1 okunamadı: %2").arg(file, workbook::notAWorkbook(head, size));
        break;
    }
    if (ok && d->sheets.empty())
        reason = QStringLiteral("%1 okunamadı: çalışma kitabında sayfa yok.").arg(file);
    if (!ok || d->sheets.empty()) {
        if (error)
            *error = reason;
        d = std::make_unique<Impl>();
        return false;
    }
    return true;
}

bool Workbook::isOpen() const
{
    return !d->sheets.empty();
}
bool Workbook::isReadOnly() const
{
    return d->xls;
}
QString Workbook::path() const
{
    return d->path;
}
int Workbook::currentSheet() const
{
    return d->current;
}

QString Workbook::sheetError() const
{
    return d->error;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &s : d->sheets)
        names << s.name;
    return names;
}

bool Workbook::selectSheet(int index)
{
    if (index < 1 || size_t(index) > d->sheets.size())
        return false;
    if (index == d->current)
        return true;
    return d->loadSheet(index);
}

bool Workbook::selectSheet(const QString &name)
{
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return selectSheet(int(i) + 1);
    return false;
}

QVariant Workbook::cell(int row, int column) const
{
    if (d->current == 0 || !inSheet(row, column))
        return {};
    if (d->xls)
        return d->xlsBook.value(*d->xlsSheet, row, column);
    const pugi::xml_node c = d->cells.value(cellKey(row, column));
    return c ? d->xlsxValue(c) : QVariant();
}

QVariant Workbook::cell(int row, const QString &columnLetters) const
{
    return cell(row, columnNumber(columnLetters));
}

QString Workbook::cellText(int row, int column) const
{
    const QVariant v = cell(row, column);
    switch (v.typeId()) {
    case QMetaType::Double: {
        // A time or a duration reads as its number, and shows as the sheet shows it.
        const QString time = workbook::shownTime(v.toDouble(), d->shownAt(row, column));
        return time.isEmpty() ? numberText(v.toDouble()) : time;
    }
    case QMetaType::QDate:
        return formatShortDate(v.toDate());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return v.toString();
    }
}

QDate Workbook::date(int row, int column) const
{
    const QVariant v = cell(row, column);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::Double: {
        const QVariant day = workbook::serialDate(v.toDouble(), d->xls ? d->xlsBook.from1904 : d->from1904);
        return day.typeId() == QMetaType::QDate ? day.toDate() : QDate();
    }
    case QMetaType::QString: {
        QString text = v.toString().trimmed();
        text.replace(u'.', u'/');
        return parseShortDate(text);
    }
    default:
        return {};
    }
}

QDate Workbook::date(int row, const QString &columnLetters) const
{
    return date(row, columnNumber(columnLetters));
}

namespace {

void putNumber(pugi::xml_node c, const QString &number)
{
    c.append_child("v").text().set(number.toUtf8().constData());
}

void putText(pugi::xml_node c, QStringView text)
{
    c.append_attribute("t").set_value("inlineStr");
    pugi::xml_node t = c.append_child("is").append_child("t");
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(text.toUtf8().constData());
}

} // namespace

bool Workbook::setCell(int row, int column, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return setMoney(row, column, *static_cast<const Money *>(value.constData()));
    switch (value.typeId()) {
    case QMetaType::QDate:
        return setDate(row, column, *static_cast<const QDate *>(value.constData()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return setNumber(row, column, value.toDouble());
    case QMetaType::QString:
        return setText(row, column, *static_cast<const QString *>(value.constData()));
    default:
        break;
    }
    if (value.isValid())
        return setText(row, column, value.toString());
    return bool(d->emptiedCell(row, column));
}

bool Workbook::setText(int row, int column, QStringView text)
{
    const pugi::xml_node c = d->emptiedCell(row, column);
    if (c)
        putText(c, text);
    return bool(c);
}

bool Workbook::setMoney(int row, int column, Money amount)
{
    const pugi::xml_node c = d->emptiedCell(row, column);
    if (c)
        putNumber(c, amount.toPlainString());
    return bool(c);
}

bool Workbook::setNumber(int row, int column, double number)
{
    const pugi::xml_node c = d->emptiedCell(row, column);
    if (c)
        putNumber(c, numberText(number));
    return bool(c);
}

bool Workbook::setBool(int row, int column, bool on)
{
    return setText(row, column, on ? u"true" : u"false");
}

bool Workbook::setDate(int row, int column, const QDate &date)
{
    pugi::xml_node c = d->emptiedCell(row, column);
    if (!c)
        return false;
    if (date.isValid()) {
        // A date goes in as the day's serial number, shown by a date style.
        const int style = d->dateStyle(c.attribute("s").as_int());
        if (style >= 0) {
            (c.attribute("s") ? c.attribute("s") : c.append_attribute("s")).set_value(style);
            putNumber(c, QString::number(workbook::daySerial(date, d->from1904)));
            return true;
        }
    }
    putText(c, formatShortDate(date));
    return true;
}

bool Workbook::saveAs(const QString &path, QString *error) const
{
    if (d->xls || !isOpen()) {
        if (error)
            *error = QStringLiteral("Bu dosya kaydedilemez.");
        return false;
    }
    d->flushSheet();
    if (!d->changed)
        return writeZip(path, d->entries, error);
    xlsx::Parts parts = d->entries;
    if (d->stylesChanged)
        for (auto &[name, data] : parts)
            if (name == d->stylesPart)
                data = xlsx::serialize(d->styles);
    std::vector<std::string> sheetParts;
    for (const Sheet &sheet : d->sheets)
        sheetParts.push_back(sheet.path);
    xlsx::recalculateOnOpen(parts, d->workbookPart, sheetParts);
    return writeZip(path, parts, error);
}

int Workbook::columnNumber(const QString &letters)
{
    int n = 0;
    for (QChar ch : letters.trimmed().toUpper()) {
        if (ch < u'A' || ch > u'Z')
            return 0;
        n = n * 26 + (ch.unicode() - u'A' + 1);
        if (n > sheetColumns)
            return 0;
    }
    return n;
}

QString Workbook::columnLetters(int column)
{
    return workbook::columnLetters(column);
}

bool Workbook::writePackage(const QList<std::pair<QString, QByteArray>> &parts, const QString &path,
                            QString *error)
{
    std::vector<std::pair<std::string, QByteArray>> entries;
    for (const auto &[name, data] : parts)
        entries.emplace_back(ss(name), data);
    return writeZip(path, entries, error);
}

bool Workbook::createBlank(const QString &path, QString *error)
{
    const char *contentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>)";
    const char *rootRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const char *workbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const char *workbookRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";
    const char *styles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";
    const char *sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1"/><sheetData/></worksheet>)";
    const std::vector<std::pair<std::string, QByteArray>> entries {
        {"[Content_Types].xml", contentTypes},
        {"_rels/.rels", rootRels},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", workbookRels},
        {"xl/styles.xml", styles},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    return writeZip(path, entries, error);
}

} // namespace zepo
