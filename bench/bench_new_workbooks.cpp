// Newer workbooks (.xlsx) opened and every cell of their first sheet read, as an import reads them:
// shapes whose namespaces, attributes or nesting once made the reading grow faster than the file,
// each at 1, 4 and 16 times its size, beside a plain sheet of numbers of the same unpacked size.
// `ratio` is the shape's processor time over the plain sheet's; a reader linear in its parts keeps
// it near 1.
#include "bench_main.h"
#include "core/workbook/workbook.h"

#include <QTemporaryDir>
#include <ctime>

using namespace zepo;

namespace new_workbooks_bench {
namespace {

const QByteArray mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray packageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// The parts of a one-sheet workbook; a shape replaces some of them.
struct Book
{
    QByteArray workbook = "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs
        + "\"><sheets><sheet name=\"Sayfa1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    QByteArray rels = "<Relationships xmlns=\"" + packageRelNs + "\">"
        + relationship("rId1", "worksheet", "worksheets/sheet1.xml")
        + relationship("rId2", "sharedStrings", "sharedStrings.xml")
        + relationship("rId3", "styles", "styles.xml") + "</Relationships>";
    QByteArray styles = "<styleSheet xmlns=\"" + mainNs
        + "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    QByteArray strings = "<sst xmlns=\"" + mainNs + "\"><si><t>metin</t></si></sst>";
    QByteArray sheet;
    int rows = 1, columns = 1;

    static QByteArray relationship(const QByteArray &id, const QByteArray &type, const QByteArray &target)
    {
        return "<Relationship Id=\"" + id + "\" Type=\"" + relNs + "/" + type + "\" Target=\"" + target
            + "\"/>";
    }
    qint64 size() const
    {
        return workbook.size() + rels.size() + styles.size() + strings.size() + sheet.size();
    }
    bool write(const QString &path) const
    {
        return Workbook::writePackage({{QStringLiteral("xl/workbook.xml"), workbook},
                                       {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                       {QStringLiteral("xl/styles.xml"), styles},
                                       {QStringLiteral("xl/sharedStrings.xml"), strings},
                                       {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}},
                                      path);
    }
};

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

// Rows of four number cells, `rows` of them.
QByteArray plainRows(int rows, int from = 1)
{
    QByteArray out;
    for (int r = from; r < from + rows; ++r)
        out += "<row r=\"" + number(r) + "\"><c r=\"A" + number(r) + "\"><v>" + number(r) + "</v></c><c r=\"B"
            + number(r) + "\"><v>" + number(r) + ".25</v></c><c r=\"C" + number(r)
            + "\" s=\"1\"><v>45000</v></c><c r=\"D" + number(r) + "\" t=\"s\"><v>0</v></c></row>";
    return out;
}

QByteArray worksheet(const QByteArray &rootExtra, const QByteArray &data)
{
    return "<worksheet xmlns=\"" + mainNs + "\"" + rootExtra + ">" + data + "</worksheet>";
}

// `n` attributes a0="" a1="" ..., with `prefix` ("p:" or none) on each name.
QByteArray attributes(int n, const QByteArray &prefix = {})
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " " + prefix + "a" + number(i) + "=\"\"";
    return out;
}

// `n` prefixes p0 .. declared.
QByteArray declarations(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " xmlns:p" + number(i) + "=\"urn:p" + number(i) + "\"";
    return out;
}

// A plain sheet of the size of `shape`.
Book plainOfSize(qint64 bytes)
{
    Book plain;
    const qint64 perRow = plainRows(1, 100000).size();
    const int rows = int(std::max<qint64>(1, (bytes - plain.size()) / perRow));
    plain.sheet = worksheet({}, "<sheetData>" + plainRows(rows) + "</sheetData>");
    plain.rows = rows;
    plain.columns = 4;
    return plain;
}

// Each shape at `n` times its first size.
Book shape(const std::string &name, int n)
{
    Book b;
    const int count = bench::scaled(2000) * n;
    b.rows = count;
    b.columns = 4;
    b.sheet = worksheet({}, "<sheetData>" + plainRows(count) + "</sheetData>");
    if (name == "row-declares-prefix") {
        QByteArray rows = plainRows(count);
        rows.replace("<row ", "<row xmlns:x=\"" + mainNs + "\" ");
        b.sheet = worksheet({}, "<sheetData>" + rows + "</sheetData>");
    } else if (name == "inline-nested") {
        // One inline string holding a chain of elements of another namespace, declared at its
        // top and named as the sheet's own text elements are.
        const int depth = count * 4;
        b.sheet = worksheet(
            {},
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>metin</t><y:t xmlns:y=\"urn:y\">"
                + QByteArray("<y:t>").repeated(depth) + QByteArray("</y:t>").repeated(depth)
                + "</y:t></is></c></row>" + plainRows(count, 2) + "</sheetData>");
        b.rows = count + 1;
    } else if (name == "styles-list-attributes") {
        b.styles = "<styleSheet xmlns=\"" + mainNs + "\"><cellXfs" + attributes(count) + ">"
            + QByteArray("<xf numFmtId=\"14\"/>").repeated(count) + "</cellXfs></styleSheet>";
    } else if (name == "sheet-entry-attributes") {
        // Attributes named as the sheet's relationship is, each under a prefix of its own.
        QByteArray ids;
        for (int i = 0; i < count * 2; ++i)
            ids += " p" + number(i) + ":id=\"\"";
        b.workbook = "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs + "\"" + declarations(count * 2)
            + "><sheets><sheet name=\"Sayfa1\" sheetId=\"1\"" + ids + " r:id=\"rId1\"/></sheets></workbook>";
    } else if (name == "relationships-root-attributes") {
        QByteArray more;
        for (int i = 0; i < count; ++i)
            more += Book::relationship("rX" + number(i), "customXml",
                                       "../customXml/item" + number(i) + ".xml");
        b.rels.replace("<Relationships xmlns=\"" + packageRelNs + "\">",
                       "<Relationships" + attributes(count) + " xmlns=\"" + packageRelNs + "\">" + more);
    } else if (name == "sheet-root-prefixes") {
        // Declared before the default, which every element takes.
        b.sheet = "<worksheet" + declarations(count) + " xmlns=\"" + mainNs + "\"><sheetData>"
            + plainRows(count) + "</sheetData></worksheet>";
    } else if (name == "sheet-data-attributes") {
        QByteArray rows = plainRows(count);
        rows.replace("<c r=\"A1\">", "<c r=\"A1\" xmlns=\"" + mainNs + "\">");
        b.sheet = worksheet({}, "<sheetData" + attributes(count) + ">" + rows + "</sheetData>");
    } else if (name == "long-namespace-attributes") {
        // Every cell carries an attribute of a namespace whose name is as long as a reader takes.
        QByteArray rows = plainRows(count);
        rows.replace("<c ", "<c p:a=\"\" ");
        b.sheet = worksheet(" xmlns:p=\"urn:" + QByteArray(508, 'u') + "\"",
                            "<sheetData>" + rows + "</sheetData>");
    } else if (name == "strings-root-prefixes") {
        b.strings = "<sst xmlns=\"" + mainNs + "\"" + declarations(count) + ">"
            + QByteArray("<si><t>metin</t></si>").repeated(count) + "</sst>";
    } else if (name == "strings-item-attributes") {
        b.strings = "<sst xmlns=\"" + mainNs + "\"><si xmlns:p=\"urn:p\"" + attributes(count * 2, "p:")
            + "><t>metin</t></si>" + QByteArray("<si><t>metin</t></si>").repeated(count) + "</sst>";
    } else if (name == "strings-declaration-each-level") {
        QByteArray open, close;
        for (int i = 0; i < count * 4; ++i) {
            open += "<r xmlns:p" + number(i) + "=\"urn:p" + number(i) + "\">";
            close += "</r>";
        }
        b.strings = "<sst xmlns=\"" + mainNs + "\"><si>" + open + "<t>metin</t>" + close + "</si>"
            + QByteArray("<si><t>metin</t></si>").repeated(count) + "</sst>";
    }
    return b;
}

// Opens the book and reads every cell of its first sheet; false with the reason given to the state.
bool readWhole(benchmark::State &state, const QString &path, const Book &book)
{
    Workbook w;
    QString error;
    if (!w.open(path, &error) || !w.selectSheet(1)) {
        state.SkipWithError((error + w.sheetError()).toUtf8().constData());
        return false;
    }
    qint64 filled = 0;
    for (int row = 1; row <= book.rows; ++row)
        for (int column = 1; column <= book.columns; ++column)
            filled += w.cell(row, column).isValid();
    benchmark::DoNotOptimize(filled);
    return true;
}

// The process's processor time in seconds: the machine may be busy with other work.
double processSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Seconds for one read of the book, the least of a few.
double secondsToRead(benchmark::State &state, const QString &path, const Book &book)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double from = processSeconds();
        if (!readWhole(state, path, book))
            return -1;
        best = std::min(best, processSeconds() - from);
    }
    return best;
}

void readShape(benchmark::State &state, const std::string &name)
{
    static QTemporaryDir folder;
    const Book book = shape(name, int(state.range(0)));
    const Book plain = plainOfSize(book.size());
    const QString path = folder.filePath(QStringLiteral("shape.xlsx")),
                  plainPath = folder.filePath(QStringLiteral("plain.xlsx"));
    if (!book.write(path) || !plain.write(plainPath)) {
        state.SkipWithError("the shapes could not be written");
        return;
    }
    const double plainSeconds = secondsToRead(state, plainPath, plain);
    if (plainSeconds < 0)
        return;
    double seconds = 0;
    for (auto _ : state) {
        const double from = processSeconds();
        if (!readWhole(state, path, book))
            return;
        seconds += processSeconds() - from;
    }
    state.counters["xml_KB"] = double(book.size()) / 1024;
    state.counters["plain_ms"] = plainSeconds * 1000;
    state.counters["ratio"] = seconds / double(state.iterations()) / plainSeconds;
}

const bool registered = [] {
    for (const char *name : {"plain", "row-declares-prefix", "inline-nested", "styles-list-attributes",
                             "sheet-entry-attributes", "relationships-root-attributes", "sheet-root-prefixes",
                             "sheet-data-attributes", "long-namespace-attributes", "strings-root-prefixes",
                             "strings-item-attributes", "strings-declaration-each-level"})
        benchmark::RegisterBenchmark((std::string("BM_NewWorkbook/") + name).c_str(), readShape,
                                     std::string(name))
            ->Arg(1)
            ->Arg(4)
            ->Arg(16)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace new_workbooks_bench

ZEPO_BENCHMARK_MAIN();
