#include "core/workbook/workbook.h"

#include "core/money.h"
#include "core/routines.h"
#include "core/workbook/cells.h"
#include "core/workbook/file_kind.h"
#include "core/workbook/formula_kind.h"
#include "core/workbook/formula_value.h"
#include "core/workbook/xls_book.h"
#include "core/workbook/xlsx_formula_refs.h"
#include "core/workbook/xlsx_package.h"
#include "core/workbook/xlsx_parts.h"
#include "core/workbook/xlsx_reader.h"
#include "core/workbook/xlsx_strings.h"
#include "core/workbook/xlsx_styles.h"
#include "core/workbook/xlsx_xml.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace zepo {

using namespace Qt::StringLiterals;
using workbook::cellKey;
using workbook::inSheet;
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

using xlsx::splitReference;

// What a sheet's reader holds: the cells that hold something or a style of their own, and the
// texts they hold beside the shared strings. A price list of 190,000 rows of 10 is 1.9 million.
constexpr qsizetype maxSheetCells = qsizetype(1) << 22;
constexpr qint64 maxSheetText = 2 * xlsx::maxText;

QString numberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

struct Sheet
{
    QString name;
    std::string path; // zip entry
};

const char *valueOr(const char *value)
{
    return value ? value : "";
}

struct Relationship
{
    std::string type, target;
};

// The relationships of `part` by their ids: the entries of the relationships part's root.
class RelationshipsReader : public xlsx::PartReader
{
public:
    RelationshipsReader(const std::string &part, std::map<std::string, Relationship> *out)
        : part(part)
        , out(out)
    {
    }

private:
    void start(const xlsx::Element &e, int depth) override
    {
        if (depth == 2 && e.is(xlsx::tag::relationship))
            (*out)[valueOr(e.attribute(std::string_view("Id")))]
                = {valueOr(e.attribute(std::string_view("Type"))),
                   xlsx::resolve(part, valueOr(e.attribute(std::string_view("Target"))))};
    }
    void end(const xlsx::Element &, int) override { }
    const std::string &part;
    std::map<std::string, Relationship> *out;
};

// The workbook's calendar, whether it asks to be worked out in full when opened (and by which
// calculation engine), and its list of sheets, each by name and relationship.
class WorkbookReader : public xlsx::PartReader
{
public:
    bool from1904 = false;
    bool calculateOnOpening = false;
    std::string calculationId;
    std::vector<std::pair<QString, std::string>> sheets;

private:
    void start(const xlsx::Element &e, int depth) override
    {
        if (depth == 2 && e.is(xlsx::tag::workbookPr) && !propertiesSeen) {
            propertiesSeen = true;
            from1904 = xlsx::asBool(e.attribute(std::string_view("date1904")));
        } else if (depth == 2 && e.is(xlsx::tag::calcPr) && !calculationSeen) {
            calculationSeen = true;
            calculateOnOpening = xlsx::asBool(e.attribute(std::string_view("fullCalcOnLoad")));
            calculationId = valueOr(e.attribute(std::string_view("calcId")));
        } else if (depth == 2 && e.is(xlsx::tag::sheets) && !listSeen) {
            listSeen = inList = true;
        } else if (depth == 3 && inList && e.is(xlsx::tag::sheet)) {
            sheets.emplace_back(qs(valueOr(e.attribute(std::string_view("name")))),
                                valueOr(e.attribute(xlsx::tag::relationshipId)));
        }
    }
    void end(const xlsx::Element &, int depth) override
    {
        if (depth == 2)
            inList = false;
    }
    // The first of each is the workbook's.
    bool propertiesSeen = false, calculationSeen = false, listSeen = false, inList = false;
};

// Whether the package's properties name Gnumeric, or LibreOffice, as the program that wrote it.
class ApplicationReader : public xlsx::PartReader
{
public:
    bool gnumeric = false, libreOffice = false;

private:
    void start(const xlsx::Element &e, int depth) override
    {
        within = depth == 2 && e.is(xlsx::tag::application);
    }
    void end(const xlsx::Element &, int) override
    {
        gnumeric = gnumeric || QString::fromStdString(name).contains(u"gnumeric"_s, Qt::CaseInsensitive);
        libreOffice = libreOffice || QString::fromStdString(name).startsWith(u"LibreOffice"_s);
        within = false;
    }
    void text(std::string_view s) override
    {
        if (within && name.size() < 256)
            name += s;
    }
    bool within = false;
    std::string name;
};

// Whether the package's own properties name openpyxl as who made it: it keeps an empty value for
// every formula, where XlsxWriter, under the same calculation id, keeps one only for the empty
// text given.
class CreatorReader : public xlsx::PartReader
{
public:
    bool openpyxl() const { return name == "openpyxl"; }

private:
    void start(const xlsx::Element &e, int depth) override
    {
        within = depth == 2 && e.is(xlsx::tag::creator);
    }
    void end(const xlsx::Element &, int) override { within = false; }
    void text(std::string_view s) override
    {
        if (within && name.size() < 64)
            name += s;
    }
    bool within = false;
    std::string name;
};

// The package's properties with the program's own name as the application that wrote them: a
// copy it wrote keeps no result of any formula, and is not to be taken for Gnumeric's work.
class ApplicationWriter : public xlsx::PartReader
{
public:
    xlsx::PartEdits edits;

private:
    void start(const xlsx::Element &e, int depth) override
    {
        if (depth == 2 && e.is(xlsx::tag::application) && !closedAtOnce())
            from = markup().to;
    }
    void end(const xlsx::Element &e, int depth) override
    {
        if (depth == 2 && e.is(xlsx::tag::application) && from >= 0)
            edits.replace({std::exchange(from, -1), markup().from}, "Zepo");
    }
    qint64 from = -1;
};

// A cell as its sheet holds it.
struct CellRead
{
    std::string type; // its t attribute
    std::string value; // the text of its <v>
    std::string formula; // the text of its <f>, up to a bound
    std::string formulaType; // the t attribute of its <f>
    int shared = -1; // the si of a shared formula's
    bool hasValue = false, hasFormula = false, hasInline = false;
    QString inlineText; // of its <is>
    int style = 0;
};

// The areas of a sheet whose cells show something other than what is written into them: a merged
// area shows its first cell alone, an array formula its result in each of its cells. Kept sorted
// by their first row, each with the last row of the areas around it in the halving order, so that
// a written cell looks at the areas holding its row and few others, however many the sheet has.
class HiddenAreas
{
public:
    struct Area
    {
        int top, left, bottom, right;
        bool array;
        QString ref() const
        {
            const QString first = workbook::columnLetters(left) + QString::number(top);
            return top == bottom && left == right
                ? first
                : first + u':' + workbook::columnLetters(right) + QString::number(bottom);
        }
    };

    // `ref` as a ref attribute writes it ("A1:E1"); one that does not read, or a single cell, hides
    // nothing.
    void add(const char *ref, bool array)
    {
        const std::string_view text(ref ? ref : "");
        const size_t colon = text.find(':');
        const std::string first(text.substr(0, colon)),
            last(colon == std::string_view::npos ? first : std::string(text.substr(colon + 1)));
        Area a {};
        a.array = array;
        if (splitReference(first.c_str(), &a.top, &a.left)
            && splitReference(last.c_str(), &a.bottom, &a.right) && a.top <= a.bottom && a.left <= a.right
            && (a.top < a.bottom || a.left < a.right)) {
            areas.push_back(a);
            lastBelow.clear();
        }
    }
    void clear()
    {
        areas.clear();
        lastBelow.clear();
    }

    // The first area that hides what is written into the cell: any of an array formula's, any but
    // the first of a merged area's.
    const Area *hiding(int row, int column) const
    {
        if (areas.empty())
            return nullptr;
        if (lastBelow.empty()) {
            std::sort(areas.begin(), areas.end(), [](const Area &a, const Area &b) {
                return std::tie(a.top, a.left) < std::tie(b.top, b.left);
            });
            lastBelow.resize(areas.size());
            spanned(0, areas.size());
        }
        return find(0, areas.size(), row, column);
    }

private:
    int spanned(size_t from, size_t to) const
    {
        if (from >= to)
            return 0;
        const size_t mid = from + (to - from) / 2;
        lastBelow[mid] = std::max({areas[mid].bottom, spanned(from, mid), spanned(mid + 1, to)});
        return lastBelow[mid];
    }
    const Area *find(size_t from, size_t to, int row, int column) const
    {
        if (from >= to)
            return nullptr;
        const size_t mid = from + (to - from) / 2;
        if (lastBelow[mid] < row)
            return nullptr;
        if (const Area *a = find(from, mid, row, column))
            return a;
        const Area &a = areas[mid];
        if (a.top > row)
            return nullptr; // and every area after it
        if (row <= a.bottom && column >= a.left && column <= a.right
            && (a.array || row != a.top || column != a.left))
            return &a;
        return find(mid + 1, to, row, column);
    }

    mutable std::vector<Area> areas;
    mutable std::vector<int> lastBelow; // made when a cell first asks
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
    xlsx::Styles styles;
    bool from1904 = false; // dates counted from 1 January 1904
    bool calculateOnOpening = false; // the workbook asks to be worked out in full when opened
    // XlsxWriter, libxlsxwriter and Excel::Writer::XLSX keep 0 for every formula they were given
    // no result for, under their own calculation id, and ask to be worked out when opened: a 0
    // they kept cannot be told from one worked out.
    bool placeholderZeros = false;
    bool byGnumeric = false; // which leaves out the value of a formula that gave nothing
    bool byLibreOffice = false;
    bool byOpenpyxl = false; // under XlsxWriter's calculation id, keeping no result of any formula
    std::string propertiesPart; // the package's properties of its application
    // Opened to be filled: its copy keeps no formula's result, so what they kept is not looked at.
    bool forFilling = false;
    std::string missingStrings; // the shared strings part the workbook names and lacks
    xlsx::LeftOut leftOut; // the first part the package could not give
    int current = 0; // from 1
    struct Cell
    {
        QVariant value;
        int style;
    };
    QHash<qint64, Cell> values; // the current sheet's cells that hold something, as they read
    std::unordered_set<qint64> errorCells; // those of them that show an error, not a text
    QHash<qint64, double> dateNumbers; // the numbers of those that read as a day, as kept
    // What a cell written takes from the sheet as read: the style of a cell there that holds
    // nothing (a cell that holds nothing and has no style costs nothing), the rows' and the
    // columns' own styles, and the extent of every cell.
    QHash<qint64, int> emptyStyles;
    QHash<int, int> rowStyles;
    struct ColumnStyle
    {
        int first, last, style;
    };
    std::vector<ColumnStyle> columnStyles;
    mutable std::vector<int> styleOfColumn; // made from columnStyles when a cell first asks
    int usedRows = 0, usedColumns = 0;
    HiddenAreas hidden; // of the current sheet
    // Cells whose reference names another row than the one they stand in, followed there by one
    // without a reference, which takes its column from them: by key, the row they stand in.
    QHash<qint64, int> anchors;
    // The current sheet's cells written since it was last put back into its part.
    xlsx::SheetWrites writes;
    bool changed = false; // any cell, ever
    // Why no copy may be written: a cell written where a spreadsheet would not show it, or one
    // that would not read back as written.
    QString unsaved;

    // .xls: every sheet read whole when the file is opened.
    xls::Book xlsBook;
    const xls::Sheet *xlsSheet = nullptr; // the current one

    QByteArray *entry(const std::string &name) { return entries.find(name); }

    QString fileName() const { return QFileInfo(path).fileName(); }

    // The sheets the workbook lists, in order: its worksheets. Chart, macro and dialog sheets
    // hold no cells to read and are passed over, as the old format's reader passes them.
    // `read`: the package's entries are read already.
    bool openXlsx(QString *error, bool read = false)
    {
        if (!read && !xlsx::readPackage(path, &entries, error, &leftOut))
            return false;
        const QString file = fileName();
        // An OpenDocument spreadsheet told by its content, wherever its mimetype stands.
        if (!entry("[Content_Types].xml"))
            if (const QString why
                = workbook::openDocumentPackage(entry("mimetype"), entry("META-INF/manifest.xml"));
                !why.isEmpty()) {
                *error = QStringLiteral("%1 okunamadı: %2").arg(file, why);
                return false;
            }
        // A relationships part that is there has to read: without it the parts it names are lost.
        const auto relationshipsOf = [&](const std::string &part, std::map<std::string, Relationship> *out) {
            const std::string name = xlsx::relsOf(part);
            RelationshipsReader reader(part, out);
            const xlsx::PartRead read = xlsx::readPart(entries, name, xlsx::tag::relationships, reader);
            if (read != xlsx::PartRead::Missing)
                *error = xlsx::partError(read, file, name);
            if (!error->isEmpty())
                out->clear();
            return error->isEmpty();
        };
        std::map<std::string, Relationship> packageRels, workbookRels;
        if (!relationshipsOf("", &packageRels))
            return false;
        workbookPart = "xl/workbook.xml";
        for (const auto &[id, r] : packageRels)
            if (xlsx::relationshipIs(r.type, "officeDocument"))
                workbookPart = r.target;
        WorkbookReader book;
        if (const xlsx::PartRead read = xlsx::readPart(entries, workbookPart, xlsx::tag::workbook, book);
            read != xlsx::PartRead::Read) {
            *error = read == xlsx::PartRead::Missing || read == xlsx::PartRead::Damaged
                ? QStringLiteral("%1 okunamadı: %2 bölümü yok ya da bozuk.")
                      .arg(file, qs(workbookPart.c_str()))
                : xlsx::partError(read, file, workbookPart);
            return false;
        }
        if (!relationshipsOf(workbookPart, &workbookRels))
            return false;
        std::string sharedPart, stylesPart;
        for (const auto &[id, r] : workbookRels) {
            if (xlsx::relationshipIs(r.type, "styles"))
                stylesPart = r.target;
            else if (xlsx::relationshipIs(r.type, "sharedStrings"))
                sharedPart = r.target;
        }
        // A workbook kept in the 1904 calendar says so once; every date of it counts from there.
        from1904 = book.from1904;
        calculateOnOpening = book.calculateOnOpening;
        placeholderZeros = book.calculateOnOpening && book.calculationId == "124519";
        for (const auto &[id, r] : packageRels)
            if (xlsx::relationshipIs(r.type, "extended-properties")
                || xlsx::relationshipIs(r.type, "extendedProperties")) {
                // Properties that do not read tell nothing; the workbook is read as any other.
                ApplicationReader application;
                const bool read = xlsx::readPart(entries, r.target, xlsx::tag::properties, application)
                    == xlsx::PartRead::Read;
                byGnumeric = read && application.gnumeric;
                byLibreOffice = read && application.libreOffice;
                propertiesPart = r.target;
            }
        for (const auto &[id, r] : packageRels)
            if (placeholderZeros
                && r.type.ends_with("/package/2006/relationships/metadata/core-properties")) {
                CreatorReader creator;
                byOpenpyxl = xlsx::readPart(entries, r.target, xlsx::tag::coreProperties, creator)
                        == xlsx::PartRead::Read
                    && creator.openpyxl();
            }
        for (const auto &[name, id] : book.sheets) {
            const auto it = workbookRels.find(id);
            if (it != workbookRels.end() && xlsx::relationshipIs(it->second.type, "worksheet"))
                sheets.push_back({name, it->second.target});
        }
        if (!sharedPart.empty()) {
            // openxlsx names the part in a workbook of numbers and leaves it out: a sheet is
            // refused only where a cell names one of its strings, which would read empty.
            if (const QByteArray *part = entry(sharedPart)) {
                *error = xlsx::readSharedStrings(*part, file, qs(sharedPart.c_str()), &sharedStrings);
                if (!error->isEmpty())
                    return false;
            } else {
                missingStrings = sharedPart;
            }
        }
        if (!stylesPart.empty()) {
            *error = styles.read(entries, stylesPart, file);
            if (!error->isEmpty())
                return false;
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

    // The cells written into the current sheet go into its part, in one pass over it.
    void flushSheet()
    {
        if (writes.empty() || current == 0)
            return;
        const QByteArray dimension = usedRows > 0
            ? "A1:" + columnLetters(usedColumns).toLatin1() + QByteArray::number(usedRows)
            : QByteArray();
        const xlsx::SheetWrites written = std::exchange(writes, {});
        QByteArray *e = entry(sheets[size_t(current - 1)].path);
        if (!e)
            return;
        xlsx::WrittenInArray inArray;
        *e = xlsx::withCells(*e, written, dimension, &inArray);
        if (!unsaved.isEmpty())
            return;
        const QString &sheet = sheets[size_t(current - 1)].name;
        if (inArray.row != 0) {
            unsaved = QStringLiteral("%1 sayfasındaki %2 hücresi %3 alanındaki dizi formülünün içinde; oraya "
                                     "yazılan değer gösterilmez.")
                          .arg(sheet, columnLetters(inArray.column) + QString::number(inArray.row),
                               qs(inArray.range.c_str()));
            return;
        }
        bool tooLarge = false;
        const QString cell = misread(*e, written, &tooLarge);
        if (tooLarge)
            unsaved = QStringLiteral("%1 sayfası yazılan hücrelerle çok büyük oluyor (en çok %2 hücre, %3 MB "
                                     "metin).")
                          .arg(sheet)
                          .arg(maxSheetCells)
                          .arg(maxSheetText >> 20);
        else if (!cell.isEmpty())
            unsaved = QStringLiteral("%1 sayfasındaki %2 hücresi yazıldığı gibi geri okunamadı.")
                          .arg(sheet, cell);
    }

    // The first cell written into the current sheet that its part does not read back as written,
    // read as an import reads the sheet; empty when every one reads so. `tooLarge`: the part
    // holds more than a sheet's reader holds. What the sheet holds as read and written
    // is set aside while the part is read, and kept.
    QString misread(const QByteArray &part, const xlsx::SheetWrites &written, bool *tooLarge)
    {
        const int index = current;
        const QHash<qint64, Cell> wrote = std::exchange(values, {});
        const QHash<qint64, int> wroteEmpty = std::exchange(emptyStyles, {});
        const QHash<qint64, double> keptDates = std::exchange(dateNumbers, {});
        const QHash<int, int> keptRows = std::exchange(rowStyles, {});
        const std::vector<ColumnStyle> keptColumns = std::exchange(columnStyles, {});
        const HiddenAreas keptHidden = std::exchange(hidden, {});
        const QHash<qint64, int> keptAnchors = std::exchange(anchors, {});
        const int keptUsedRows = std::exchange(usedRows, 0), keptUsedColumns = std::exchange(usedColumns, 0);
        const bool keptFilling = std::exchange(forFilling, true);
        const QString keptError = error;
        styleOfColumn.clear();
        SheetReader reader(*this, index);
        const bool read = reader.read(part, xlsx::tag::worksheet) == xlsx::XmlRead::Read && reader.hasData
            && !reader.refused;
        *tooLarge = reader.tooLarge;
        QString first;
        for (auto row = written.begin(); row != written.end() && first.isEmpty(); ++row)
            for (const auto &[column, w] : row->second) {
                const qint64 key = cellKey(row->first, column);
                const Cell expected = wrote.value(key, {{}, wroteEmpty.value(key)}),
                           got = values.value(key, {{}, emptyStyles.value(key)});
                if (!read || expected.value != got.value || expected.style != got.style) {
                    first = columnLetters(column) + QString::number(row->first);
                    break;
                }
            }
        values = wrote;
        emptyStyles = wroteEmpty;
        dateNumbers = keptDates;
        rowStyles = keptRows;
        columnStyles = keptColumns;
        hidden = keptHidden;
        anchors = keptAnchors;
        styleOfColumn.clear();
        usedRows = keptUsedRows;
        usedColumns = keptUsedColumns;
        forFilling = keptFilling;
        error = keptError;
        current = index;
        return first;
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
        clearSheet();
        error = QStringLiteral("%1 okunamadı: %2").arg(QFileInfo(path).fileName(), reason);
        current = 0;
        return false;
    }

    // A formula that kept no result: one with no value of any type (openxlsx writes its formulas
    // as texts), or a number cell's empty one (openpyxl writes every formula so, XlsxWriter one
    // given the empty text).
    static bool resultMissing(const CellRead &c)
    {
        return c.hasFormula
            && ((!c.hasValue && !c.hasInline) || ((c.type.empty() || c.type == "n") && c.value.empty()));
    }

    // The shared string a cell names; -1 for none (an empty <v/> names none: an empty text),
    // -2 for a number that is not a string of the table.
    int sharedString(const CellRead &c) const
    {
        if (c.value.empty())
            return -1;
        const int i = qs(c.value.c_str()).toInt();
        return i >= 0 && i < sharedStrings.size() ? i : -2;
    }
    bool sharedStringMissing(const CellRead &c) const { return c.type == "s" && sharedString(c) == -2; }

    // A sheet's cells read in one pass, each checked as it ends; the first cell refused stops
    // the keeping, and the rest of the part is still read to tell a damaged part first.
    class SheetReader : public xlsx::PartReader
    {
    public:
        SheetReader(Impl &book, int index)
            : book(book)
            , index(index)
            , sheet(ss(book.sheets[size_t(index - 1)].name))
        {
        }
        bool hasData = false;
        bool refused = false; // with the reason in the book's error
        bool textTooLong = false, tooLarge = false;
        bool resultKept = false; // a formula's result other than the number 0
        bool valueKept = false; // a formula's value of any kind
        // The keys of the first formula that kept what it cannot give but a 0 or nothing, which
        // only a writer's placeholder may be; of the first that kept a 0 or nothing where it may
        // be one; of the first that kept nothing where Gnumeric wrote it, which leaves the empty
        // text out.
        static constexpr qint64 none = std::numeric_limits<qint64>::max();
        qint64 firstWrong = none, firstUnworked = none, firstEmptyText = none;
        // The first formula that can only give TRUE or FALSE and kept a bare 0, where no writer
        // of the file is known to keep 0 in place of every result.
        qint64 firstBooleanZero = none;
        // Those that kept a 0 under a TRUE/FALSE format: FALSE only where worked out so.
        std::vector<qint64> booleanZeros;
        // Each of those firsts as the cells read tell it, taken once the formulas the reader
        // works out are set apart: a result worked out settles its cell whatever the rules say.
        std::vector<std::pair<qint64 *, qint64>> marks;
        void mark(qint64 *first, qint64 key) { marks.emplace_back(first, key); }
        // Each formula the evaluator works out, worked out once every cell is read: its text (a
        // shared one's moved to the cell) and what it kept. Of the others only the cell is kept,
        // so that a sheet of formulas it cannot work out costs little more than their cells.
        struct KeptFormula
        {
            std::string text;
            workbook::Value kept;
        };
        std::map<qint64, KeptFormula> formulas;
        std::vector<qint64> unworkable; // sorted once every cell is read
        qint64 firstFormula = none;
        workbook::Steps scratch;
        struct SharedFirst
        {
            qint64 at;
            std::string text;
            bool workable;
        };
        std::unordered_map<int, SharedFirst> sharedFirst; // by si
        // A formula that can only give a number or a boolean kept nothing: the sheet was not
        // worked out, whoever wrote it.
        bool numberMissing = false;
        // Formulas that kept a number, looked at once every cell is read, as the cells they name
        // may come after them: those of one reference of the sheet, by key and the key named,
        // and those that give no number where every reference they follow gives none.
        struct Reference
        {
            qint64 formula, named;
            double number;
            bool emptyText = false; // kept the empty text, or nothing, in place of a number
            bool keptText = false; // kept another text
        };
        std::vector<Reference> references;
        struct Deferred
        {
            qint64 formula;
            std::string text;
            double number;
            int style;
        };
        std::vector<Deferred> deferred;
        size_t deferredBytes = 0;
        static constexpr size_t maxDeferredBytes = size_t(1) << 24;

        // A number kept that its formula cannot give: a 0 may be a writer's placeholder.
        void unworked(qint64 key, double number) { mark(number == 0 ? &firstUnworked : &firstWrong, key); }
        // The same for a formula that can only give TRUE or FALSE: a 0 there may be FALSE kept
        // as LibreOffice keeps it in its first .xlsx of an old workbook, and may be a placeholder
        // it kept as it found it, which nothing in the file tells apart.
        void booleanUnworked(qint64 key, double number)
        {
            unworked(key, number);
            if (number == 0 && !book.placeholderZeros)
                mark(&firstBooleanZero, key);
        }
        // A 0 kept under a TRUE/FALSE format: a writer's placeholder where its writer keeps one,
        // else FALSE or a placeholder kept by a copy, told once the sheet is read.
        void booleanZeroShown(qint64 key)
        {
            if (book.placeholderZeros)
                booleanUnworked(key, 0);
            else
                booleanZeros.push_back(key);
        }

    private:
        void start(const xlsx::Element &e, int depth) override
        {
            current = depth;
            if (refused)
                return;
            if (depth == 2) {
                within = None;
                if (e.is(xlsx::tag::sheetData) && !hasData) {
                    within = Data;
                    hasData = true;
                } else if (e.is(xlsx::tag::cols) && !colsSeen) {
                    within = Cols;
                    colsSeen = true;
                } else if (e.is(xlsx::tag::mergeCells)) {
                    within = Merged;
                }
            } else if (depth == 3 && within == Cols && e.is(xlsx::tag::col)) {
                // An entry is clipped to the sheet's columns; one wholly outside them styles none.
                const int first = std::max(xlsx::asInt(e.attribute(std::string_view("min"))), 1),
                          last = std::min(xlsx::asInt(e.attribute(std::string_view("max"))), sheetColumns);
                if (const char *style = e.attribute(std::string_view("style")); style && first <= last)
                    book.columnStyles.push_back({first, last, xlsx::asInt(style)});
            } else if (depth == 3 && within == Merged && e.is(xlsx::tag::mergeCell)) {
                book.hidden.add(e.attribute(std::string_view("ref")), false);
            } else if (depth == 3 && within == Data && e.is(xlsx::tag::row)) {
                inRow = true;
                const char *r = e.attribute(std::string_view("r"));
                rowNumber = r ? xlsx::asInt(r) : rowNumber + 1;
                column = 0;
                elsewhere = 0;
                if (!inSheet(rowNumber, 1))
                    refuse(QString::number(rowNumber));
                else if (xlsx::asBool(e.attribute(std::string_view("customFormat"))))
                    book.rowStyles.insert(rowNumber, xlsx::asInt(e.attribute(std::string_view("s"))));
            } else if (depth == 4 && inRow && e.is(xlsx::tag::c)) {
                inCell = true;
                cell = CellRead();
                cell.type = valueOr(e.attribute(std::string_view("t")));
                cell.style = xlsx::asInt(e.attribute(std::string_view("s")));
                // A cell stands where its own reference says, in whatever row it is written.
                cellRow = rowNumber;
                cellColumn = column + 1;
                const char *reference = e.attribute(std::string_view("r"));
                if (!reference && elsewhere)
                    book.anchors.insert(elsewhere, rowNumber);
                if (reference && !splitReference(reference, &cellRow, &cellColumn))
                    refuse(qs(reference));
                else if (!inSheet(cellRow, cellColumn))
                    refuse(columnLetters(cellColumn) + QString::number(cellRow));
                elsewhere = cellRow != rowNumber ? cellKey(cellRow, cellColumn) : 0;
            } else if (depth == 5 && inCell) {
                part = e.is(xlsx::tag::v) && !cell.hasValue  ? Value
                    : e.is(xlsx::tag::is) && !inlineSeen     ? Inline
                    : e.is(xlsx::tag::f) && !cell.hasFormula ? Formula
                                                             : Other;
                cell.hasValue = cell.hasValue || part == Value;
                if (part == Formula) {
                    cell.formulaType = valueOr(e.attribute(std::string_view("t")));
                    if (const char *si = e.attribute(std::string_view("si")))
                        cell.shared = xlsx::asInt(si);
                    if (cell.formulaType == "array")
                        book.hidden.add(e.attribute(std::string_view("ref")), true);
                }
                cell.hasFormula = cell.hasFormula || e.is(xlsx::tag::f);
                inlineSeen = inlineSeen || part == Inline;
            } else if (depth > 5 && inCell && part == Inline) {
                item.start(e);
            }
        }
        void end(const xlsx::Element &e, int depth) override
        {
            current = depth - 1;
            if (refused)
                return;
            if (depth == 2)
                within = None;
            else if (depth == 3)
                inRow = false;
            else if (depth == 4 && inCell)
                endCell();
            else if (depth == 5)
                part = Other;
            else if (depth > 5 && inCell && part == Inline)
                item.end(e);
        }
        void text(std::string_view s) override
        {
            if (refused || !inCell || part == Other)
                return;
            bool within = true;
            if (part == Value && current == 5) {
                within = qint64(cell.value.size() + s.size()) * qint64(sizeof(QChar)) <= xlsx::maxText;
                if (within)
                    cell.value += s;
            } else if (part == Formula) {
                // Past the bound it is not looked at, which reads it as any formula.
                formulaCut = formulaCut || cell.formula.size() + s.size() > maxFormula;
                if (!formulaCut)
                    cell.formula += s;
            } else if (part == Inline) {
                within = item.text(s, &held, xlsx::maxText);
            }
            if (!within) {
                textTooLong = refused = true;
                book.refuseSheet(
                    QStringLiteral("%1 sayfasındaki %2%3 hücresinin metni çok uzun (en çok %4 MB).")
                        .arg(book.sheets[size_t(index - 1)].name, columnLetters(cellColumn))
                        .arg(cellRow)
                        .arg(xlsx::maxText >> 20));
                stop();
            }
        }
        void endCell()
        {
            inCell = false;
            if (inlineSeen)
                cell.inlineText = item.take();
            cell.hasInline = inlineSeen;
            inlineSeen = false;
            held = 0;
            const QString reference = columnLetters(cellColumn) + QString::number(cellRow);
            if (cell.type == "s" && !cell.value.empty() && !book.missingStrings.empty()) {
                refused = true;
                book.refuseSheet(QStringLiteral("%1 bölümü yok.").arg(qs(book.missingStrings.c_str())));
                return;
            }
            if (book.sharedStringMissing(cell))
                return refuse(reference, QStringLiteral("olmayan bir ortak metni gösteriyor"));
            if (!book.forFilling && cell.hasFormula) {
                noteFormula();
                checkResult();
            }
            if (cell.hasFormula) {
                resultKept = resultKept || !(cell.type.empty() || cell.type == "n") || cell.value != "0";
                valueKept = valueKept || !resultMissing(cell);
            }
            column = cellColumn;
            heldText += book.keep(cellRow, cellColumn, cell);
            if (book.values.size() + book.emptyStyles.size() > maxSheetCells || heldText > maxSheetText) {
                tooLarge = refused = true;
                book.refuseSheet(
                    QStringLiteral("%1 sayfası çok büyük (en çok %2 hücre, %3 MB metin); sınır %4. "
                                   "satırda aşılıyor.")
                        .arg(book.sheets[size_t(index - 1)].name)
                        .arg(maxSheetCells)
                        .arg(maxSheetText >> 20)
                        .arg(rowNumber));
                stop();
            }
        }
        // What a formula kept, against what it can give. A result left out reads as empty only
        // where the formula can give a text and its writer leaves the empty text out so: Gnumeric,
        // where it worked the sheet out (not the program's own copy, which drops every result and
        // asks to be worked out), and XlsxWriter's family, which keeps an empty value only for
        // the empty text given. A number is not what a formula kept that can only give a text,
        // nor one that names a cell holding a text; nor is a 0 where its writer keeps 0 in place
        // of a result. A formula that can only give TRUE or FALSE kept as a number, as
        // LibreOffice keeps a comparison of an old workbook, reads as the boolean where the
        // number cannot be a placeholder: 1, TRUE() and FALSE() as themselves, a 0 under a
        // boolean format where the sheet was worked out. The empty text, kept or left out, is no
        // result of a formula that cannot give it.
        void checkResult()
        {
            const qint64 key = cellKey(cellRow, cellColumn);
            const bool cut = std::exchange(formulaCut, false);
            // A shared formula's followers give what its first cell gives, whatever that kept.
            const bool shared = cell.formulaType == "shared", follower = shared && cell.formula.empty();
            if (shared && !follower)
                sharedGives[cell.shared] = cut ? SharedGives {}
                                               : SharedGives {workbook::formulaGives(cell.formula),
                                                              workbook::formulaGivesEmptyText(cell.formula)};
            uint8_t gives = workbook::GivesAny;
            if (shared) {
                if (const auto it = sharedGives.find(cell.shared); it != sharedGives.end())
                    gives = it->second.kinds;
            } else if (!cut) {
                gives = workbook::formulaGives(cell.formula);
            }
            // The empty text, kept or left out, where the formula cannot give it; one reference is
            // looked at once every cell is read.
            const auto emptyTextWrong = [&] {
                const auto it = shared ? sharedGives.find(cell.shared) : sharedGives.end();
                const bool may = shared ? it == sharedGives.end() || it->second.emptyText
                                        : cut || workbook::formulaGivesEmptyText(cell.formula);
                if (!may) {
                    mark(&firstUnworked, key);
                    return true;
                }
                if (const auto named
                    = follower || cut ? std::nullopt : workbook::formulaReference(cell.formula, sheet))
                    references.push_back({key, cellKey(named->row, named->column), 0, true});
                return false;
            };
            if (resultMissing(cell)) {
                if (!(gives & workbook::GivesText)) {
                    numberMissing = true;
                    mark(&firstUnworked, key);
                } else if (emptyTextWrong()) {
                    return;
                } else if (book.byGnumeric && !book.calculateOnOpening) {
                    mark(&firstEmptyText, key);
                } else if (book.byOpenpyxl
                           || !(book.placeholderZeros && cell.hasValue && cell.formulaType.empty())) {
                    // XlsxWriter's family keeps an empty value for an array formula whatever its
                    // result, for any other only for the empty text given.
                    mark(&firstUnworked, key);
                }
                return;
            }
            if (cell.type == "str" && cell.value.empty()) {
                emptyTextWrong();
                return;
            }
            if ((cell.type == "str" || cell.type == "s" || cell.type == "inlineStr") && !follower && !cut)
                if (const auto named = workbook::formulaReference(cell.formula, sheet))
                    references.push_back({key, cellKey(named->row, named->column), 0, false, true});
            if (!(cell.type.empty() || cell.type == "n") || cell.formulaType == "dataTable")
                return;
            bool isNumber = false;
            const double number = qs(cell.value.c_str()).toDouble(&isNumber);
            if (!isNumber) {
                // A text kept untyped, read as the text.
                if (gives != 0 && !(gives & (workbook::GivesNumber | workbook::GivesText)))
                    mark(&firstWrong, key);
                return;
            }
            if (gives == workbook::GivesBoolean) {
                const std::optional<bool> constant
                    = follower ? std::nullopt : workbook::booleanConstant(cell.formula);
                if (constant ? number == (*constant ? 1 : 0) : number == 1)
                    cell.type = "b";
                else if (!constant && number == 0 && book.styles.showsBoolean(cell.style))
                    booleanZeroShown(key);
                else
                    booleanUnworked(key, number);
                return;
            }
            if (book.placeholderZeros && number == 0) {
                mark(&firstUnworked, key);
                return;
            }
            // A number is no result of a formula that gives only an error either.
            if (!(gives & workbook::GivesNumber)) {
                unworked(key, number);
                return;
            }
            // What the references give cannot take a number away from what gives only numbers.
            if (follower || cut || gives == workbook::GivesNumber)
                return;
            if (const auto named = workbook::formulaReference(cell.formula, sheet)) {
                references.push_back({key, cellKey(named->row, named->column), number});
                return;
            }
            // Where no cell of the sheet it names could give a number, what they give tells once
            // every cell is read; other sheets, names and ranges may give anything.
            const uint8_t atMost = workbook::formulaGives(cell.formula, [this](std::string_view reference) {
                return workbook::cellReference(reference, sheet) ? uint8_t(0) : uint8_t(workbook::GivesAny);
            });
            if (!(atMost & workbook::GivesNumber)
                && deferredBytes + cell.formula.size() <= maxDeferredBytes) {
                deferredBytes += cell.formula.size();
                deferred.push_back({key, cell.formula, number, cell.style});
            }
        }

        // The formula of the cell read kept for the evaluator, with what it kept: an array's or a
        // table's, one cut at the bound and a shared one read before its first cell are not
        // worked out.
        void noteFormula()
        {
            const qint64 key = cellKey(cellRow, cellColumn);
            firstFormula = std::min(firstFormula, key);
            if (!workbook::formulasWorkedOut())
                return;
            std::string text;
            bool workable = false;
            const auto steps = [&](const std::string &t) {
                return workbook::namesOnlyWorkedOutFunctions(t) && workbook::formulaSteps(t, sheet, &scratch);
            };
            if (formulaCut || cell.formulaType == "array" || cell.formulaType == "dataTable") {
            } else if (cell.formulaType != "shared") {
                workable = steps(cell.formula);
                text = cell.formula;
            } else if (!cell.formula.empty()) {
                workable = steps(cell.formula);
                sharedFirst[cell.shared] = {key, workable ? cell.formula : std::string(), workable};
                text = cell.formula;
            } else if (const auto first = sharedFirst.find(cell.shared);
                       first != sharedFirst.end() && first->second.workable) {
                // Moved, a formula of what the evaluator works out is one still.
                const qint64 at = first->second.at;
                text = xlsx::movedFormula(first->second.text, cellRow - int(at >> 20),
                                          cellColumn - int(at & ((1 << 20) - 1)));
                workable = true;
            }
            if (!workable) {
                formulas.erase(key);
                unworkable.push_back(key);
                return;
            }
            formulas[key] = KeptFormula {std::move(text), book.keptValue(cell)};
        }

        void refuse(const QString &reference,
                    const QString &why = QStringLiteral("sayfanın sınırları dışında"))
        {
            refused = true;
            book.refuseSheet(index, reference, why);
        }

        Impl &book;
        int index;
        std::string sheet; // its name
        int current = 0; // the depth of the element the text is in
        enum { None, Data, Cols, Merged } within = None;
        bool colsSeen = false, inRow = false, inCell = false, inlineSeen = false;
        enum { Other, Value, Inline, Formula } part = Other; // of the cell
        static constexpr size_t maxFormula = 1 << 16; // bytes of a formula looked at
        bool formulaCut = false;
        struct SharedGives
        {
            uint8_t kinds = workbook::GivesAny;
            bool emptyText = true;
        };
        std::unordered_map<int, SharedGives> sharedGives; // what each shared formula can give
        int rowNumber = 0, column = 0, cellRow = 0, cellColumn = 0;
        qint64 elsewhere = 0; // the last cell read, where its reference names another row
        CellRead cell;
        xlsx::ItemText item;
        qint64 held = 0;
        qint64 heldText = 0; // by the cells kept
    };

    bool loadSheet(int index)
    {
        error.clear();
        if (xls) {
            const xls::Sheet &sheet = xlsBook.sheets[size_t(index - 1)];
            if (!sheet.refused.isEmpty()) {
                error = QStringLiteral("%1 okunamadı: %2").arg(fileName(), sheet.refused);
                current = 0;
                return false;
            }
            xlsSheet = &sheet;
            current = index;
            return true;
        }
        flushSheet();
        clearSheet();
        const std::string &part = sheets[size_t(index - 1)].path;
        SheetReader reader(*this, index);
        xlsx::PartRead read = xlsx::readPart(entries, part, xlsx::tag::worksheet, reader, false);
        if (reader.textTooLong || reader.tooLarge
            || (reader.refused && read == xlsx::PartRead::Read && reader.hasData))
            return false;
        if (read == xlsx::PartRead::Read && !reader.hasData)
            read = xlsx::PartRead::Damaged;
        if (read != xlsx::PartRead::Read) {
            clearSheet();
            error = xlsx::partError(read, fileName(), part, sheets[size_t(index - 1)].name);
            current = 0;
            return false;
        }
        return refuseKept(index, reader);
    }

    // The sheet's cells as the evaluator asks for them: a date by the number the file kept, one
    // kept as a text of a day is not worked with.
    class EvaluatedSheet : public workbook::Evaluator::Sheet
    {
    public:
        EvaluatedSheet(const Impl &book, const SheetReader &reader, const std::string &name)
            : book(book)
            , reader(reader)
            , name(name)
        {
        }
        Holds cell(int row, int column, workbook::Value *value) override
        {
            const qint64 key = cellKey(row, column);
            if (reader.formulas.contains(key))
                return Formula;
            if (std::binary_search(reader.unworkable.begin(), reader.unworkable.end(), key))
                return Unworkable;
            const auto v = book.values.constFind(key);
            *value = {};
            if (v == book.values.cend())
                return Constant;
            switch (v->value.typeId()) {
            case QMetaType::QString:
                // An error cell is kept as its text; a text that reads "#N/A" is a text.
                *value = book.errorCells.contains(key) ? workbook::Value::ofCellText(v->value.toString())
                                                       : workbook::Value::ofText(v->value.toString());
                return Constant;
            case QMetaType::Double:
                *value = workbook::Value::ofNumber(v->value.toDouble());
                return Constant;
            case QMetaType::Bool:
                *value = workbook::Value::ofBoolean(v->value.toBool());
                return Constant;
            case QMetaType::QDate:
                if (const auto n = book.dateNumbers.constFind(key); n != book.dateNumbers.cend()) {
                    *value = workbook::Value::ofNumber(*n);
                    return Constant;
                }
                return Unworkable;
            default:
                return Unworkable;
            }
        }
        bool steps(int row, int column, workbook::Steps *steps) override
        {
            const auto f = reader.formulas.find(cellKey(row, column));
            return f != reader.formulas.end() && workbook::formulaSteps(f->second.text, name, steps);
        }

    private:
        const Impl &book;
        const SheetReader &reader;
        const std::string &name;
    };

    // The formulas whose kept results tell a sheet no spreadsheet program worked out, once every
    // cell is read: the first named, one surely wrong before one that may be a placeholder. A
    // formula the reader works out is read as worked out where it agrees with what was kept, and
    // names the sheet as not worked out where it does not; the rules below settle the others.
    // The workbook was saved by a spreadsheet program that works its formulas out: LibreOffice,
    // or Gnumeric where it did not ask for them to be worked out on opening.
    bool savedBySpreadsheet() const { return byLibreOffice || (byGnumeric && !calculateOnOpening); }

    bool refuseKept(int index, SheetReader &reader)
    {
        const std::string sheet = ss(sheets[size_t(index - 1)].name);
        std::unordered_set<qint64> settled;
        qint64 differs = SheetReader::none;
        workbook::Value differsKept, differsWorked;
        bool differsDisputed = false;
        {
            EvaluatedSheet cells(*this, reader, sheet);
            std::sort(reader.unworkable.begin(), reader.unworkable.end());
            workbook::Evaluator evaluator(cells,
                                          workbook::Evaluator::budgetFor(values.size()
                                                                         + reader.formulas.size()
                                                                         + reader.unworkable.size()),
                                          byLibreOffice ? workbook::Evaluator::Rules::LibreOfficeCaseUnknown
                                              : savedBySpreadsheet() ? workbook::Evaluator::Rules::Excel
                                                                     : workbook::Evaluator::Rules::Both);
            for (const auto &[key, f] : reader.formulas) {
                const int row = int(key >> 20), column = int(key & ((1 << 20) - 1));
                const std::optional<workbook::Value> worked = evaluator.value(row, column);
                if (!worked) {
                    // LibreOffice's document may have told case apart: what it kept stands.
                    if (evaluator.disputed(row, column) && byLibreOffice) {
                        settled.insert(key);
                        continue;
                    }
                    // Worked out by neither: the reader cannot tell Excel's value from LibreOffice's.
                    if (evaluator.disputed(row, column)
                        && (!savedBySpreadsheet() || workbook::mayStandIn(f.kept)) && key < differs) {
                        settled.insert(key);
                        differs = key, differsKept = f.kept, differsWorked = {};
                        differsDisputed = true;
                    }
                    continue;
                }
                // What a spreadsheet program worked out and kept stands, whatever the last digits
                // or a rule the programs differ on; only what a writer keeps in place of a result
                // is judged. The reader's own result is never read in place of a kept one: a kept
                // 1 that agrees reads as the TRUE it stands for.
                // A kept result that stands is still looked at for what its formula can give.
                const bool agrees = workbook::keptAgrees(f.kept, *worked),
                           judged = !savedBySpreadsheet() || workbook::mayStandIn(f.kept);
                if (agrees || judged)
                    settled.insert(key);
                if (!agrees && judged) {
                    if (key < differs)
                        differs = key, differsKept = f.kept, differsWorked = *worked, differsDisputed = false;
                } else if (agrees && worked->kind == workbook::Value::Boolean) {
                    values[key].value = worked->number != 0;
                }
            }
        }
        const auto unsettled = [&](qint64 key) { return !settled.contains(key); };
        // XlsxWriter keeps 0 for every formula it was given no result for and asks for the
        // workbook to be worked out when opened: a sheet of such a workbook where every formula
        // kept 0 was never worked out. A spreadsheet program that saves it again keeps results
        // and asks for no such thing.
        qint64 unworked = SheetReader::none;
        if (calculateOnOpening && !reader.resultKept) {
            unworked = reader.firstFormula;
            // Past those worked out, the first that was not.
            if (!reader.formulas.empty() && !unsettled(unworked)) {
                unworked = reader.unworkable.empty() ? SheetReader::none : reader.unworkable.front();
                for (const auto &[key, f] : reader.formulas)
                    if (unsettled(key)) {
                        unworked = std::min(unworked, key);
                        break;
                    }
            }
        }
        const auto kindOf = [this](qint64 key) -> uint8_t {
            const auto v = values.constFind(key);
            if (v == values.cend())
                return workbook::GivesAny;
            switch (v->value.typeId()) {
            case QMetaType::QString:
                return workbook::GivesText;
            case QMetaType::Bool:
                return workbook::GivesBoolean;
            case QMetaType::Double:
            case QMetaType::QDate:
                return workbook::GivesNumber;
            default:
                return workbook::GivesAny;
            }
        };
        const auto asBoolean = [this](qint64 key, bool on) { values[key].value = on; };
        // A 0 under a TRUE/FALSE format not worked out: nothing else in the sheet tells FALSE
        // from a placeholder.
        for (const qint64 key : reader.booleanZeros)
            reader.booleanUnworked(key, 0);
        for (const auto &r : reader.references) {
            if (!unsettled(r.formula))
                continue;
            if (r.emptyText || r.keptText) {
                // A reference gives the empty text only from a cell holding it (or nothing), and
                // no other text than the one its cell holds.
                const auto v = values.constFind(r.named);
                const QString *named = v != values.cend() && v->value.typeId() == QMetaType::QString
                    ? static_cast<const QString *>(v->value.constData())
                    : nullptr;
                const bool wrong = r.emptyText ? v != values.cend() && !(named && named->isEmpty())
                                               : named && *named != values.value(r.formula).value.toString();
                if (wrong)
                    reader.mark(&reader.firstUnworked, r.formula);
                continue;
            }
            const uint8_t kind = kindOf(r.named);
            if (kind == workbook::GivesText)
                reader.unworked(r.formula, r.number);
            else if (kind == workbook::GivesBoolean
                     && r.number != (values.value(r.named).value.toBool() ? 1 : 0))
                reader.unworked(r.formula, r.number);
            else if (kind == workbook::GivesBoolean)
                asBoolean(r.formula, r.number == 1);
        }
        const workbook::ReferenceKinds references = [&](std::string_view reference) {
            const auto at = workbook::cellReference(reference, sheet);
            return at ? kindOf(cellKey(at->row, at->column)) : uint8_t(workbook::GivesAny);
        };
        for (const auto &d : reader.deferred) {
            if (!unsettled(d.formula))
                continue;
            const uint8_t gives = workbook::formulaGives(d.text, references);
            if (gives == 0 || (gives & workbook::GivesNumber))
                continue;
            if (gives == workbook::GivesBoolean && d.number == 1)
                asBoolean(d.formula, true);
            else if (gives == workbook::GivesBoolean && d.number == 0 && styles.showsBoolean(d.style)
                     && !placeholderZeros)
                reader.booleanUnworked(d.formula, 0);
            else if (gives == workbook::GivesBoolean)
                reader.booleanUnworked(d.formula, d.number);
            else
                reader.unworked(d.formula, d.number);
        }
        for (const auto &[first, key] : reader.marks)
            if (unsettled(key))
                *first = std::min(*first, key);
        unworked = std::min(unworked, reader.firstUnworked);
        // Gnumeric leaves out the value of a formula that gave nothing; where a formula that
        // gives a number kept nothing, or no formula kept anything, it worked nothing out (a
        // sheet of formulas that all gave nothing is not told from one never worked out).
        if (reader.numberMissing || !reader.valueKept)
            unworked = std::min(unworked, reader.firstEmptyText);
        const QString &name = sheets[size_t(index - 1)].name;
        const auto at = [](qint64 key) {
            return columnLetters(int(key & ((1 << 20) - 1))) + QString::number(key >> 20);
        };
        if (differs != SheetReader::none && differs <= std::min(reader.firstWrong, unworked))
            // What a writer keeps in place of every result is no result.
            return refuseSheet(differsDisputed ? workbook::programsDiffer(name, at(differs))
                                   : differsKept.kind == workbook::Value::Empty
                                       || (placeholderZeros && differsKept.kind == workbook::Value::Number
                                           && differsKept.number == 0)
                                   ? workbook::formulaWithoutResult(name, at(differs))
                                   : workbook::keptResultDiffers(
                                       name, at(differs), workbook::shownApart(differsKept, differsWorked)));
        const qint64 first = reader.firstWrong != SheetReader::none ? reader.firstWrong : unworked;
        if (first != SheetReader::none)
            return refuseSheet(first == reader.firstBooleanZero
                                   ? workbook::booleanKeptAsZero(name, at(first))
                                   : workbook::formulaWithoutResult(name, at(first)));
        current = index;
        return true;
    }

    void clearSheet()
    {
        values.clear();
        errorCells.clear();
        dateNumbers.clear();
        emptyStyles.clear();
        rowStyles.clear();
        columnStyles.clear();
        styleOfColumn.clear();
        hidden.clear();
        anchors.clear();
        usedRows = usedColumns = 0;
        writes.clear();
    }

    // A cell read, as the sheet now holds it: a later cell of the same reference stands. The bytes
    // of text it holds beside the shared strings.
    qint64 keep(int row, int column, const CellRead &c)
    {
        usedRows = std::max(usedRows, row);
        usedColumns = std::max(usedColumns, column);
        const qint64 key = cellKey(row, column);
        QVariant value = xlsxValue(c);
        if ((c.type == "e"
             || ((c.type.empty() || c.type == "n") && value.typeId() == QMetaType::QString
                 && pastDoubles(c.value)))
            && value.isValid())
            errorCells.insert(key);
        else if (!errorCells.empty())
            errorCells.erase(key);
        if (value.typeId() == QMetaType::QDate && (c.type.empty() || c.type == "n"))
            dateNumbers.insert(key, qs(c.value.c_str()).toDouble());
        else if (!dateNumbers.isEmpty())
            dateNumbers.remove(key);
        if (value.isValid()) {
            const qint64 text = value.typeId() == QMetaType::QString && c.type != "s"
                ? qint64(static_cast<const QString *>(value.constData())->size()) * qint64(sizeof(QChar))
                : 0;
            values.insert(key, {std::move(value), c.style});
            return text;
        }
        values.remove(key);
        if (c.style != 0)
            emptyStyles.insert(key, c.style);
        return 0;
    }

    // A number too large for a double, as Gnumeric keeps a result past them: #NUM! to
    // spreadsheets, as LibreOffice shows it worked out.
    static bool pastDoubles(const std::string &v)
    {
        // Read in the C locale, whatever the program's: a workbook's numbers have a point.
        static const locale_t plain = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
        char *end = nullptr;
        errno = 0;
        const double n = strtod_l(v.c_str(), &end, plain);
        return errno == ERANGE && std::isinf(n) && end && *end == 0 && !v.empty();
    }

    // What a formula's cell kept, as the evaluator's results are.
    workbook::Value keptValue(const CellRead &c) const
    {
        using workbook::Value;
        if (resultMissing(c))
            return {};
        const QVariant v = xlsxValue(c);
        if (c.type == "e") {
            const int code = workbook::errorCode(c.value);
            return code >= 0 ? Value::ofError(uint8_t(code)) : Value::ofText(v.toString());
        }
        if (c.type == "b")
            return Value::ofBoolean(v.toBool());
        if (c.type.empty() || c.type == "n") {
            bool ok = false;
            const double number = qs(c.value.c_str()).toDouble(&ok);
            return ok                  ? Value::ofNumber(number)
                : pastDoubles(c.value) ? Value::ofError(workbook::NumberError)
                                       : Value::ofText(v.toString());
        }
        return v.isValid() ? Value::ofText(v.toString()) : Value();
    }

    QVariant xlsxValue(const CellRead &c) const
    {
        const std::string &type = c.type;
        const char *v = c.value.c_str();
        // A cell of a type and no value, or of none and an empty one, holds nothing.
        if (type == "inlineStr" ? !c.hasInline
                                : !c.hasValue || (c.value.empty() && (type.empty() || type == "n")))
            return {};
        if (type == "s") {
            const int i = sharedString(c);
            return i >= 0 ? QVariant(sharedStrings[i]) : i == -1 && c.hasValue ? QVariant(u""_s) : QVariant();
        }
        if (type == "inlineStr")
            return c.inlineText;
        if (type == "str")
            return xlsx::unescaped(qs(v));
        if (type == "e")
            return qs(v);
        if (type == "b")
            return xlsx::asInt(v) != 0;
        if (type == "d")
            return QDate::fromString(qs(v).left(10), Qt::ISODate);
        bool ok = false;
        const double number = qs(v).toDouble(&ok);
        if (!ok)
            return pastDoubles(c.value) ? QVariant(workbook::errorText(workbook::NumberError))
                                        : QVariant(qs(v));
        return workbook::shownValue(number, shownStyle(c.style), from1904);
    }

    // Whether a value may go into a cell of the current sheet. One a spreadsheet would not show
    // there is refused, changing nothing, and the first such keeps the copy from being written;
    // an empty value hides nothing there. False on a read-only book.
    bool writable(int row, int column, bool emptying = false)
    {
        if (xls || current == 0 || row < 1 || column < 1)
            return false;
        if (row > sheetRows)
            return refuseWrite(
                row, column,
                QStringLiteral("sayfanın son satırı olan %1. satırın ötesinde; oraya değer yazılamaz")
                    .arg(sheetRows));
        if (column > sheetColumns)
            return refuseWrite(row, column,
                               QStringLiteral("sayfanın son sütunu olan %1 sütununun ötesinde; oraya değer "
                                              "yazılamaz")
                                   .arg(columnLetters(sheetColumns)));
        // Written into its own row, it would move the cells after it.
        if (const auto a = anchors.constFind(cellKey(row, column)); a != anchors.cend())
            return refuseWrite(
                row, column,
                QStringLiteral("şablonda %1. satırın içinde duruyor ve ardındaki hücrelerin yeri "
                               "ona göre belirleniyor; oraya değer yazılamaz")
                    .arg(*a));
        const HiddenAreas::Area *area = hidden.hiding(row, column);
        if (!area || emptying)
            return true;
        return refuseWrite(row, column,
                           (area->array ? QStringLiteral("%1 alanındaki dizi formülünün içinde")
                                        : QStringLiteral("%1 birleştirilmiş alanının içinde"))
                                   .arg(area->ref())
                               + QStringLiteral("; oraya yazılan değer gösterilmez"));
    }
    // `why` after "<sheet> sayfasındaki <cell> hücresi"; false.
    bool refuseWrite(int row, int column, const QString &why)
    {
        if (unsaved.isEmpty())
            unsaved = QStringLiteral("%1 sayfasındaki %2 hücresi %3.")
                          .arg(sheets[size_t(current - 1)].name, columnLetters(column) + QString::number(row),
                               why);
        return false;
    }

    // The style a cell written takes: its own where it is there, else its row's or its column's.
    int styleAt(int row, int column) const
    {
        const qint64 key = cellKey(row, column);
        if (const auto v = values.constFind(key); v != values.cend())
            return v->style;
        if (const auto e = emptyStyles.constFind(key); e != emptyStyles.cend())
            return *e;
        if (const auto r = rowStyles.constFind(row); r != rowStyles.cend())
            return *r;
        return columnStyle(column);
    }

    // A column takes the style of the last entry over it. The entries are walked from the last,
    // each column given its style once: a sheet of many entries over the same columns costs no
    // more than one of as many entries side by side.
    int columnStyle(int column) const
    {
        if (columnStyles.empty() || column < 1 || column > sheetColumns)
            return 0;
        if (styleOfColumn.empty()) {
            styleOfColumn.assign(size_t(sheetColumns) + 1, 0);
            std::vector<int> unset(size_t(sheetColumns) + 2); // the first column from each not given one
            std::iota(unset.begin(), unset.end(), 0);
            const auto firstUnset = [&unset](int c) {
                int found = c;
                while (unset[size_t(found)] != found)
                    found = unset[size_t(found)];
                while (unset[size_t(c)] != found)
                    c = std::exchange(unset[size_t(c)], found);
                return found;
            };
            for (auto cs = columnStyles.rbegin(); cs != columnStyles.rend(); ++cs) {
                const int last = std::min(cs->last, sheetColumns);
                for (int c = firstUnset(std::max(cs->first, 1)); c <= last; c = firstUnset(c + 1)) {
                    styleOfColumn[size_t(c)] = cs->style;
                    unset[size_t(c)] = c + 1;
                }
            }
        }
        return styleOfColumn[size_t(column)];
    }

    // A cell written reads as it will stand in the part, which takes it when the sheet is left or
    // saved.
    bool write(int row, int column, xlsx::CellWrite w)
    {
        CellRead read;
        read.style = w.style;
        if (w.kind == xlsx::CellWrite::Number) {
            read.value = w.value.toStdString();
            read.hasValue = true;
        } else if (w.kind == xlsx::CellWrite::Text) {
            read.type = "inlineStr";
            read.hasInline = true;
            read.inlineText = xlsx::unescaped(QString::fromUtf8(w.value));
        }
        keep(row, column, read);
        if (w.kind == xlsx::CellWrite::Empty)
            emptyStyles.insert(cellKey(row, column), w.style); // it is there now
        writes[row][column] = std::move(w);
        changed = true;
        return true;
    }
    // An empty value: the cell emptied, keeping its style. Inside an array formula it is left to
    // the array, which shows its result there whatever is written, and emptying its first cell
    // would take the formula from the others.
    bool writeEmpty(int row, int column)
    {
        if (!writable(row, column, true))
            return false;
        if (const HiddenAreas::Area *area = hidden.hiding(row, column); area && area->array)
            return true;
        return write(row, column, {xlsx::CellWrite::Empty, {}, styleAt(row, column)});
    }
    bool writeNumber(int row, int column, const QString &number)
    {
        return writable(row, column)
            && write(row, column, {xlsx::CellWrite::Number, number.toUtf8(), styleAt(row, column)});
    }
    bool writeText(int row, int column, QStringView text, int style)
    {
        return write(row, column, {xlsx::CellWrite::Text, xlsx::escaped(text).toUtf8(), style});
    }

    workbook::NumberShown shownStyle(int style) const { return styles.shown(style); }

    // How the number format of a number cell of the current sheet shows it.
    workbook::NumberShown shownAt(int row, int column) const
    {
        if (xls)
            return xlsSheet ? xlsBook.shown(*xlsSheet, row, column) : workbook::NumberShown {};
        const auto c = values.constFind(cellKey(row, column));
        return c != values.cend() ? shownStyle(c->style) : workbook::NumberShown {};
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
        switch (xlsx::readEncryptedPackage(path, &d->entries, &reason, &d->leftOut)) {
        case xlsx::Sealed::Read:
            ok = d->openXlsx(&reason, true);
            break;
        case xlsx::Sealed::Refused:
            break;
        case xlsx::Sealed::No:
            d->xls = true;
            ok = d->openXls(&reason);
            break;
        }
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
    if (const xlsx::LeftOut &out = d->leftOut; !out.part.empty()) {
        // Named as the sheet it is, where the workbook lists it as one.
        QString part = qs(out.part.c_str()) + QStringLiteral(" bölümü");
        for (const Sheet &sheet : d->sheets)
            if (sheet.path == out.part) {
                part = sheet.name + QStringLiteral(" sayfası");
                break;
            }
        reason = out.damaged ? QStringLiteral("%1 okunamadı: %2 bozuk.").arg(file, part)
                             : QStringLiteral("%1 okunamadı: %2 açıldığında çok büyük (en çok %3 MB).")
                                   .arg(file, part)
                                   .arg(workbook::maxUnpacked >> 20);
        ok = false;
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

bool Workbook::openTemplate(const QString &path, QString *error)
{
    if (!open(path, error))
        return false;
    d->forFilling = true;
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
    return d->values.value(cellKey(row, column)).value;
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
    return d->writeEmpty(row, column);
}

bool Workbook::setText(int row, int column, QStringView text)
{
    // Where a spreadsheet shows something else, the empty text is the cell's emptying, as an
    // export writes an empty field.
    if (text.isEmpty() && !d->xls && d->hidden.hiding(row, column))
        return d->writeEmpty(row, column);
    return d->writable(row, column) && d->writeText(row, column, text, d->styleAt(row, column));
}

bool Workbook::setMoney(int row, int column, Money amount)
{
    return d->writeNumber(row, column, amount.toPlainString());
}

bool Workbook::setNumber(int row, int column, double number)
{
    // A spreadsheet shows no number for these (LibreOffice shows inf as 0).
    if (!std::isfinite(number))
        return d->writable(row, column)
            && d->refuseWrite(
                row, column,
                QStringLiteral("için verilen %1 sonlu bir sayı değil; hesap tablosu onu gösteremez")
                    .arg(numberText(number)));
    return d->writeNumber(row, column, numberText(number));
}

bool Workbook::setBool(int row, int column, bool on)
{
    return setText(row, column, on ? u"true" : u"false");
}

bool Workbook::setDate(int row, int column, const QDate &date)
{
    if (!date.isValid())
        return setText(row, column, formatShortDate(date));
    if (!d->writable(row, column))
        return false;
    const int style = d->styleAt(row, column);
    if (date.isValid()) {
        // A date goes in as the day's serial number, shown by a date style.
        if (const int dateStyle = d->styles.dateStyle(style); dateStyle >= 0)
            return d->write(row, column,
                            {xlsx::CellWrite::Number,
                             QByteArray::number(workbook::daySerial(date, d->from1904)), dateStyle});
    }
    return d->writeText(row, column, formatShortDate(date), style);
}

bool Workbook::saveAs(const QString &path, QString *error) const
{
    if (d->xls || !isOpen()) {
        if (error)
            *error = QStringLiteral("Bu dosya kaydedilemez.");
        return false;
    }
    d->flushSheet();
    const auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!d->unsaved.isEmpty())
        return refuse(d->unsaved);
    if (!d->changed)
        return xlsx::writePackage(path, d->entries, error);
    xlsx::Parts parts = d->entries;
    if (d->styles.changed())
        if (QByteArray *styles = parts.find(d->styles.part()))
            *styles = d->styles.written();
    // Each part once, however many sheet entries name it; the first names it to the user.
    std::unordered_map<std::string, QString> sheetOf;
    std::vector<std::string> sheetParts;
    for (const Sheet &sheet : d->sheets)
        if (sheetOf.emplace(sheet.path, sheet.name).second)
            sheetParts.push_back(sheet.path);
    xlsx::recalculateOnOpen(parts, d->workbookPart, sheetParts);
    if (QByteArray *properties = d->byGnumeric ? parts.find(d->propertiesPart) : nullptr) {
        ApplicationWriter application;
        if (application.read(*properties, xlsx::tag::properties) == xlsx::XmlRead::Read)
            *properties = application.edits.applied(*properties, application.encoding());
    }
    // Every part changed is read back before the copy is written: one that would not read as
    // written is named, and nothing is written.
    for (const auto &[name, data] : parts) {
        const QByteArray *was = d->entries.find(name);
        if (was && *was == data)
            continue;
        const auto sheet = sheetOf.find(name);
        if (sheet != sheetOf.end() && !xlsx::partReads(data, xlsx::tag::worksheet))
            return refuse(QStringLiteral("%1 sayfası yazıldığı gibi geri okunamadı.").arg(sheet->second));
        const bool read = name == d->styles.part() ? d->styles.readsAsWritten(data)
            : name == d->workbookPart              ? xlsx::partReads(data, xlsx::tag::workbook)
            : name == "[Content_Types].xml"        ? xlsx::partReads(data, xlsx::tag::types)
            : name.ends_with(".rels")              ? xlsx::partReads(data, xlsx::tag::relationships)
                                                   : true;
        if (!read)
            return refuse(name == d->styles.part()
                              ? QStringLiteral("Hücre biçimleri yazıldığı gibi geri okunamadı.")
                              : QStringLiteral("Çalışma kitabının %1 bölümü yazıldığı gibi geri okunamadı.")
                                    .arg(qs(name.c_str())));
    }
    return xlsx::writePackage(path, parts, error);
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
    xlsx::Parts entries;
    for (const auto &[name, data] : parts)
        entries.add(ss(name), data);
    return xlsx::writePackage(path, entries, error);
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
    const xlsx::Parts entries {
        {"[Content_Types].xml", contentTypes},
        {"_rels/.rels", rootRels},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", workbookRels},
        {"xl/styles.xml", styles},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    return xlsx::writePackage(path, entries, error);
}

} // namespace zepo
