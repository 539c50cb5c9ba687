// Newer workbooks (.xlsx) opened and every cell of their first sheet read, as an import reads them,
// a template filled and saved, and encrypted packages decrypted: shapes whose namespaces,
// attributes, nesting, encoding or salt once made the work grow faster than the file, each at 1, 4
// and 16 times its size, beside a base of the same size: a plain sheet of numbers (a plain template
// filled alike; for the decryption, the same package under Excel's 16-byte salt). The `write-`
// shapes write one cell, or a few cells per column entry, into templates of many sheets, of many
// sheet entries naming one part, or of many column entries, and save a copy; and write cells into
// shared formulas over two columns, beside array formulas as many as the rows written, and into
// shared formulas whose first cell comes after the others or whose ref passes the last row (the
// base: the same cells written into the plain template). A large plain sheet, 70 MB at 16x, is
// set beside a small one. A sheet of formulas the reader does not work out is read with working
// formulas out and without.
//
// Each measure runs in a child process of its own, so that its peak memory is its own: `ms` is the
// child's processor time, `peak_MB` how far its resident memory rose above where it started
// (/proc/self/clear_refs resets the peak). `ratio` and `mem_ratio` compare them with the base's; a
// reader linear in its parts keeps both near 1. `refused` is 1 where the work ended in a refusal,
// as a part past the reader's bounds should. `copy_ratio` is the size of the copy a fill saved
// against the template's, their parts unpacked: near 1 where the copy keeps the template's shape. A child is
// stopped after ZEPO_BENCH_LIMIT seconds (60 by default) or 6 GB, and the benchmark then reports that it was.
#include "bench_main.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/formula_value.h"
#include "core/workbook/workbook.h"
#include "core/workbook/xls_crypt.h"
#include "core/workbook/xlsx_package.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zepo;

namespace new_workbooks_bench {
namespace {

const QByteArray mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray packageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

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
    // The workbook's sheet entries: each naming a part of its own, or all the first one's.
    int entries = 1;
    bool onePart = false;
    int cellsWritten = 0; // a fill of this many cells alone, where not 0
    std::vector<std::pair<int, int>> written; // or of these cells (row, column), the base's alike

    static QByteArray relationship(const QByteArray &id, const QByteArray &type, const QByteArray &target)
    {
        return "<Relationship Id=\"" + id + "\" Type=\"" + relNs + "/" + type + "\" Target=\"" + target
            + "\"/>";
    }
    QList<std::pair<QString, QByteArray>> parts() const
    {
        QList<std::pair<QString, QByteArray>> out {{QStringLiteral("xl/workbook.xml"), workbook},
                                                   {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                                   {QStringLiteral("xl/styles.xml"), styles},
                                                   {QStringLiteral("xl/sharedStrings.xml"), strings},
                                                   {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
        if (entries == 1)
            return out;
        QByteArray list, targets;
        for (int i = 1; i <= entries; ++i) {
            const QByteArray n = number(i), part = onePart ? "1" : n;
            list += "<sheet name=\"Sayfa" + n + "\" sheetId=\"" + n + "\" r:id=\"rS" + n + "\"/>";
            targets += relationship("rS" + n, "worksheet", "worksheets/sheet" + part + ".xml");
            if (!onePart && i > 1)
                out.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i), sheet});
        }
        out[0].second = "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs + "\"><sheets>" + list
            + "</sheets></workbook>";
        out[1].second = "<Relationships xmlns=\"" + packageRelNs + "\">" + targets
            + relationship("rId2", "sharedStrings", "sharedStrings.xml")
            + relationship("rId3", "styles", "styles.xml") + "</Relationships>";
        return out;
    }
    qint64 size() const
    {
        qint64 bytes = 0;
        for (const auto &part : parts())
            bytes += part.second.size();
        return bytes;
    }
    bool write(const QString &path) const { return Workbook::writePackage(parts(), path); }
};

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

// `n` attributes a0="" a1="" ..., with `prefix` ("p:" or none) on each name; names in base 36 when
// `compact`, so that millions of them fit a part.
QByteArray attributes(int n, const QByteArray &prefix = {}, bool compact = false)
{
    QByteArray out;
    out.reserve(qsizetype(n) * (prefix.size() + 12));
    for (int i = 0; i < n; ++i)
        out += " " + prefix + "a" + QByteArray::number(i, compact ? 36 : 10) + "=\"\"";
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

// The rows `order`, in the part's order, each with a number in A and a cell of a shared formula of
// some 400 characters in B up to `right`: the formula under `ref`, held by B`holder`.
QByteArray sharedFormulaRows(const std::vector<int> &order, int holder, char right, const QByteArray &ref)
{
    const QByteArray formula = "A" + number(holder) + "+SUM($A$1:A" + number(holder) + ")"
        + QByteArray("+B$1*A" + number(holder)).repeated(50);
    QByteArray out;
    out.reserve(qsizetype(order.size()) * (right - 'A' + 1) * 50 + formula.size());
    for (const int r : order) {
        const QByteArray n = number(r);
        out += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c>";
        for (char column = 'B'; column <= right; ++column)
            out += "<c r=\"" + QByteArray(1, column) + n + "\">"
                + (r == holder && column == 'B'
                       ? "<f t=\"shared\" ref=\"" + ref + "\" si=\"0\">" + formula + "</f>"
                       : QByteArray("<f t=\"shared\" si=\"0\"/>"))
                + "<v>1</v></c>";
        out += "</row>";
    }
    return out;
}

std::vector<int> rowsFrom(int first, int last)
{
    std::vector<int> out;
    for (int r = first; r <= last; ++r)
        out.push_back(r);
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

// A part in UTF-16 with its byte-order mark, little- or big-endian.
QByteArray utf16(const QByteArray &utf8, bool littleEndian)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    out.reserve(2 + text.size() * 2);
    for (const QChar ch : text) {
        const char high = char(ch.unicode() >> 8), low = char(ch.unicode() & 0xFF);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

// A sheet of one cell with `attributeCount` attributes of a namespace whose name is `nameLength`
// characters long: in UTF-16 (1,000,000 characters), or UTF-8 (508, as long as the last reader took).
QByteArray longNamespaceSheet(int nameLength, int attributeCount, int encoding)
{
    const QByteArray sheet
        = worksheet(" xmlns:p=\"urn:" + QByteArray(nameLength - 4, 'u') + "\"",
                    "<sheetData><row r=\"1\"><c r=\"A1\"" + attributes(attributeCount, "p:", true)
                        + "><v>1</v></c></row></sheetData>");
    return encoding == 8 ? sheet
                         : utf16(R"(<?xml version="1.0" encoding="UTF-16"?>)" + sheet, encoding == 16);
}

// Each shape at `n` times its first size.
Book shape(const std::string &name, int n)
{
    Book b;
    const int count = bench::scaled(2000) * n;
    b.rows = count;
    b.columns = 4;
    b.sheet = worksheet({}, "<sheetData>" + plainRows(count) + "</sheetData>");
    if (name == "row-declares-prefix" || name == "written-row-declares-prefix") {
        // As the written shape: 5,000 rows at 1x, 80,000 at 16x.
        const int rows = name == "written-row-declares-prefix" ? bench::scaled(5000) * n : count;
        QByteArray data = plainRows(rows);
        data.replace("<row ", "<row xmlns:x=\"" + mainNs + "\" ");
        b.sheet = worksheet({}, "<sheetData>" + data + "</sheetData>");
        b.rows = rows;
    } else if (name == "large-plain") {
        // A distributor's price list: rows of ten numbers, 190,000 of them (70 MB) at 16x.
        const int rows = bench::scaled(190000) * n / 16;
        QByteArray data;
        data.reserve(qsizetype(rows) * 380);
        for (int r = 1; r <= rows; ++r) {
            const QByteArray row = number(r);
            data += "<row r=\"" + row + "\">";
            for (char column = 'A'; column <= 'J'; ++column)
                data += "<c r=\"" + QByteArray(1, column) + row + "\"><v>" + row + "."
                    + number(column - 'A' + 10) + "</v></c>";
            data += "</row>";
        }
        b.sheet = worksheet({}, "<sheetData>" + data + "</sheetData>");
        b.rows = rows;
        b.columns = 10;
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
        // Every cell carries an attribute of a namespace whose name is as long as the last reader took.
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
    } else if (name == "utf16-namespace-attributes-1500" || name == "utf16-namespace-attributes-900") {
        // A namespace 1,000,000 characters long, 1,500 (little-endian) or 900 (big-endian)
        // attributes of it at 1x.
        const bool le = name.ends_with("1500");
        b.sheet = longNamespaceSheet(bench::scaled(1000000), (le ? 1500 : 900) * n, le ? 16 : -16);
        b.rows = b.columns = 1;
    } else if (name == "namespace-508-attributes") {
        // 125,000 attributes of a namespace 508 bytes long at 1x, 2,000,000 at 16x.
        b.sheet = longNamespaceSheet(508, bench::scaled(125000) * n, 8);
        b.rows = b.columns = 1;
    } else if (name == "nested-default-namespace") {
        // An inline string nested 55,000 elements deep at 1x, each declaring the default namespace.
        const int depth = bench::scaled(55000) * n;
        b.sheet = worksheet({},
                            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
                                + QByteArray("<r xmlns=\"" + mainNs + "\">").repeated(depth) + "<t>metin</t>"
                                + QByteArray("</r>").repeated(depth) + "</is></c></row></sheetData>");
        b.rows = b.columns = 1;
    } else if (name == "empty-cells") {
        // Rows of 16,384 empty cells, 507,904 of them at 1x (a 2 MB part), 8.4 million at 16x:
        // as many as a sheet may hold.
        const int rows = std::max(1, bench::scaled(32) * n - 1);
        const QByteArray row = QByteArray("<c/>").repeated(bench::scaled(16384));
        QByteArray data = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
        for (int r = 2; r <= rows + 1; ++r)
            data += "<row r=\"" + number(r) + "\">" + row + "</row>";
        b.sheet = worksheet({}, data + "</sheetData>");
        b.rows = rows + 1;
    } else if (name == "write-one-cell-sheets") {
        // 2,000 sheets of a row each at 1x, 32,000 at 16x.
        b.entries = bench::scaled(2000) * n;
        b.sheet = worksheet({}, "<sheetData>" + plainRows(1) + "</sheetData>");
        b.rows = 1;
        b.cellsWritten = 1;
    } else if (name == "write-one-cell-entries-one-part") {
        // 125 sheet entries at 1x, 2,000 at 16x, all naming one part of 400 KB holding a formula.
        b.entries = bench::scaled(125) * n;
        b.onePart = true;
        const int rows = std::max(1, bench::scaled(4000));
        QByteArray data = plainRows(rows);
        data.replace("<c r=\"A1\">", "<c r=\"A1\"><f>B1*2</f>");
        b.sheet = worksheet({}, "<sheetData>" + data + "</sheetData>");
        b.rows = rows;
        b.cellsWritten = 1;
    } else if (name == "write-cells-column-styles") {
        // 6,250 cells written over 26,250 column entries at 1x; 100,000 over 420,000 at 16x.
        const int entries = bench::scaled(26250) * n;
        QByteArray cols;
        cols.reserve(qsizetype(entries) * 40);
        for (int i = 0; i < entries; ++i) {
            const int first = 1 + i % 16384;
            cols += "<col min=\"" + number(first) + "\" max=\"" + number(std::min(16384, first + i % 7))
                + "\" style=\"1\"/>";
        }
        b.sheet = worksheet({}, "<cols>" + cols + "</cols><sheetData>" + plainRows(1) + "</sheetData>");
        b.rows = 1;
        b.cellsWritten = bench::scaled(6250) * n;
    } else if (name == "write-shared-two-columns") {
        // A shared formula over B and C of 2,500 rows at 1x, 40,000 at 16x: all of B written but
        // its last row.
        const int rows = std::max(2, bench::scaled(2500) * n);
        b.sheet
            = worksheet({},
                        "<sheetData>" + sharedFormulaRows(rowsFrom(1, rows), 1, 'C', "B1:C" + number(rows))
                            + "</sheetData>");
        b.rows = rows;
        b.columns = 3;
        for (int r = 1; r < rows; ++r)
            b.written.push_back({r, 2});
    } else if (name == "write-arrays-rows") {
        // 250 array formulas, each over a column of every row, and a number written beside them on
        // each of 3,125 rows, at 1x; 4,000 arrays and 50,000 rows at 16x.
        const int arrays = std::max(1, bench::scaled(250) * n), rows = std::max(1, bench::scaled(3125) * n);
        QByteArray data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c>";
        for (int a = 0; a < arrays; ++a) {
            const QByteArray column = Workbook::columnLetters(3 + a).toLatin1();
            data += "<c r=\"" + column + "1\"><f t=\"array\" ref=\"" + column + "1:" + column + number(rows)
                + "\">A1:A" + number(rows) + "*2</f><v>2</v></c>";
        }
        data += "</row>";
        for (int r = 2; r <= rows; ++r)
            data += "<row r=\"" + number(r) + "\"><c r=\"A" + number(r) + "\"><v>" + number(r)
                + "</v></c></row>";
        b.sheet = worksheet({}, "<sheetData>" + data + "</sheetData>");
        b.rows = rows;
        b.columns = arrays + 2;
        for (int r = 1; r <= rows; ++r)
            b.written.push_back({r, 2});
    } else if (name == "write-shared-holder-after") {
        // A shared formula down B2:B5001 at 1x (80,001 at 16x) whose first cell's row comes last in
        // the part; that cell written.
        const int last = std::max(3, bench::scaled(5000) * n + 1);
        std::vector<int> order = rowsFrom(3, last);
        order.push_back(2);
        b.sheet = worksheet(
            {}, "<sheetData>" + sharedFormulaRows(order, 2, 'B', "B2:B" + number(last)) + "</sheetData>");
        b.rows = last;
        b.columns = 2;
        b.written = {{2, 2}};
    } else if (name == "write-shared-ref-past-last-row") {
        // The same in order, its ref reaching past the sheet's last row.
        const int last = std::max(3, bench::scaled(5000) * n + 1);
        b.sheet = worksheet(
            {}, "<sheetData>" + sharedFormulaRows(rowsFrom(2, last), 2, 'B', "B2:B1048577") + "</sheetData>");
        b.rows = last;
        b.columns = 2;
        b.written = {{2, 2}};
    } else if (name == "distinct-attribute-names") {
        // One cell of 462,500 distinct attribute names at 1x, 7.4 million at 16x.
        b.sheet = worksheet({},
                            "<sheetData><row r=\"1\"><c r=\"A1\""
                                + attributes(bench::scaled(462500) * n, {}, true)
                                + "><v>1</v></c></row></sheetData>");
        b.rows = b.columns = 1;
    }
    return b;
}

// A child's report.
struct Cost
{
    double seconds = 0, peakMB = 0;
    bool refused = false;
    char failure[240] = {}; // why the work could not be done at all
};

long statusKB(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atol(line + std::strlen(field));
    if (f)
        std::fclose(f);
    return kb;
}

double processSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int limitSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("ZEPO_BENCH_LIMIT", &ok);
    return ok && s > 0 ? s : 60;
}

// `work` (true: done; false: refused, `why` set) in a child process, with its time and peak memory.
Cost measured(const std::function<bool(std::string *why)> &work)
{
    int fds[2];
    Cost cost;
    if (pipe(fds) != 0) {
        std::strcpy(cost.failure, "no pipe");
        return cost;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const rlim_t room = rlim_t(statusKB("VmSize:")) * 1024 + (rlim_t(6) << 30);
        const rlimit limit {room, room};
        setrlimit(RLIMIT_AS, &limit);
        malloc_trim(0);
        const int clear = open("/proc/self/clear_refs", O_WRONLY);
        if (clear >= 0) {
            (void)!write(clear, "5", 1);
            close(clear);
        }
        Cost c;
        const long base = statusKB("VmRSS:");
        const double from = processSeconds();
        std::string why;
        c.refused = !work(&why);
        c.seconds = processSeconds() - from;
        c.peakMB = double(statusKB("VmHWM:") - base) / 1024;
        std::strncpy(c.failure, why.c_str(), sizeof c.failure - 1);
        (void)!write(fds[1], &c, sizeof c);
        _exit(0);
    }
    close(fds[1]);
    pollfd ready {fds[0], POLLIN, 0};
    const bool answered
        = poll(&ready, 1, limitSeconds() * 1000) > 0 && read(fds[0], &cost, sizeof cost) == sizeof cost;
    if (!answered)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    if (!answered)
        std::snprintf(cost.failure, sizeof cost.failure, "stopped: over %d s or 6 GB (%s)", limitSeconds(),
                      WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "no answer");
    else if (!cost.refused)
        cost.failure[0] = 0;
    return cost;
}

// The least time of a few runs, and the peak of the first (the same in each).
Cost cheapest(const std::function<bool(std::string *)> &work)
{
    Cost best = measured(work);
    for (int i = 0; i < 2 && best.seconds < 2 && !best.failure[0]; ++i) {
        const Cost again = measured(work);
        best.seconds = std::min(best.seconds, again.seconds);
    }
    return best;
}

// Opens the book and reads every cell of its first sheet; false, with the reason, when refused.
bool readWhole(const QString &path, const Book &book, std::string *why)
{
    Workbook w;
    QString error;
    if (!w.open(path, &error) || !w.selectSheet(1)) {
        *why = (error + w.sheetError()).toStdString();
        return false;
    }
    qint64 filled = 0;
    for (int row = 1; row <= book.rows; ++row)
        for (int column = 1; column <= book.columns; ++column)
            filled += w.cell(row, column).isValid();
    benchmark::DoNotOptimize(filled);
    return true;
}

// Fills the template as an export does, a text over its first cell and a number into a new fifth
// one on each row, and saves a copy.
bool fillWhole(const QString &path, const Book &book, std::string *why)
{
    Workbook w;
    QString error;
    bool done = w.open(path, &error) && w.selectSheet(1);
    for (int row = 1; done && row <= book.rows; ++row)
        done = w.setText(row, 1, u"satır") && w.setNumber(row, 5, row * 1.5);
    done = done && w.saveAs(path + QStringLiteral(".kopya.xlsx"), &error);
    if (!done)
        *why = (error + w.sheetError()).toStdString();
    return done;
}

// Opens the template and writes `cells` cells into its first sheet, spread over rows and every
// column, and saves a copy.
bool fillSome(const QString &path, int cells, std::string *why)
{
    Workbook w;
    QString error;
    bool done = w.openTemplate(path, &error) && w.selectSheet(1);
    for (int i = 0; done && i < cells; ++i)
        done = w.setNumber(2 + i / 64, 1 + (i % 64) * 256, i);
    done = done && w.saveAs(path + QStringLiteral(".kopya.xlsx"), &error);
    if (!done)
        *why = (error + w.sheetError()).toStdString();
    return done;
}

// Opens the template, writes a number into each of `cells` of its first sheet, and saves a copy.
bool fillCells(const QString &path, const std::vector<std::pair<int, int>> &cells, std::string *why)
{
    Workbook w;
    QString error;
    bool done = w.openTemplate(path, &error) && w.selectSheet(1);
    for (size_t i = 0; done && i < cells.size(); ++i)
        done = w.setNumber(cells[i].first, cells[i].second, double(i));
    done = done && w.saveAs(path + QStringLiteral(".kopya.xlsx"), &error);
    if (!done)
        *why = (error + w.sheetError()).toStdString();
    return done;
}

// Agile encryption as Excel writes it (SHA-512, AES-256): the description and the encrypted package.
struct Sealed
{
    std::string info, package;
};

std::string digest(const std::string &data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), out, &size, EVP_sha512(), nullptr);
    return std::string(reinterpret_cast<char *>(out), size);
}

std::string le32(uint32_t n)
{
    return {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
}

std::string fit(const std::string &value, size_t size)
{
    std::string out(size, '\x36');
    std::copy_n(value.begin(), std::min(size, value.size()), out.begin());
    return out;
}

std::string cbc(const std::string &key, const std::string &iv, std::string data)
{
    data.resize((data.size() + 15) / 16 * 16, '\0');
    EVP_CIPHER_CTX *c = EVP_CIPHER_CTX_new();
    int n = 0;
    EVP_EncryptInit_ex(c, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                       reinterpret_cast<const unsigned char *>(fit(iv, 16).data()));
    EVP_CIPHER_CTX_set_padding(c, 0);
    EVP_EncryptUpdate(c, reinterpret_cast<unsigned char *>(data.data()), &n,
                      reinterpret_cast<const unsigned char *>(data.data()), int(data.size()));
    EVP_CIPHER_CTX_free(c);
    return data;
}

std::string base64(const std::string &data)
{
    return QByteArray::fromRawData(data.data(), qsizetype(data.size())).toBase64().toStdString();
}

// `package` sealed with the default password; the package's key salted with `keySalt`, the
// description's keyData given `extra` attributes more.
Sealed sealed(const std::string &package, const std::string &keySalt, const QByteArray &extra = {})
{
    const std::string secret(32, '\x5A'), salt(16, '\x11'), verifier(16, '\x22');
    std::string h = digest(salt + std::string("V\0e\0l\0v\0e\0t\0S\0w\0e\0a\0t\0s\0h\0o\0p\0", 30));
    for (uint32_t n = 0; n < 100000; ++n)
        h = digest(le32(n) + h);
    const auto passwordKey = [&](const char *block) { return fit(digest(h + std::string(block, 8)), 32); };
    Sealed s;
    s.package = le32(uint32_t(package.size())) + le32(0);
    // Each segment's IV hashes the salt and the segment's number: the salt is hashed once here.
    EVP_MD_CTX *salted = EVP_MD_CTX_new(), *each = EVP_MD_CTX_new();
    EVP_DigestInit_ex(salted, EVP_sha512(), nullptr);
    EVP_DigestUpdate(salted, keySalt.data(), keySalt.size());
    for (size_t at = 0, n = 0; at < package.size(); at += 4096, ++n) {
        unsigned char iv[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        const std::string index = le32(uint32_t(n));
        EVP_MD_CTX_copy_ex(each, salted);
        EVP_DigestUpdate(each, index.data(), 4);
        EVP_DigestFinal_ex(each, iv, &size);
        s.package += cbc(secret, std::string(reinterpret_cast<char *>(iv), 16), package.substr(at, 4096));
    }
    EVP_MD_CTX_free(salted);
    EVP_MD_CTX_free(each);
    const std::string params = "blockSize=\"16\" keyBits=\"256\" hashSize=\"64\" cipherAlgorithm=\"AES\" "
                               "cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA512\"";
    const std::string xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
          "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
          "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\"><keyData saltSize=\""
        + std::to_string(keySalt.size()) + "\" " + params + " saltValue=\"" + base64(keySalt) + "\""
        + extra.toStdString()
        + "/><keyEncryptors><keyEncryptor "
          "uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
          "<p:encryptedKey spinCount=\"100000\" saltSize=\"16\" "
        + params + " saltValue=\"" + base64(salt) + "\" encryptedVerifierHashInput=\""
        + base64(cbc(passwordKey("\xFE\xA7\xD2\x76\x3B\x4B\x9E\x79"), salt, verifier))
        + "\" encryptedVerifierHashValue=\""
        + base64(cbc(passwordKey("\xD7\xAA\x0F\x6D\x30\x61\x34\x4E"), salt, digest(verifier)))
        + "\" encryptedKeyValue=\""
        + base64(cbc(passwordKey("\x14\x6E\x0B\xE7\xAB\xAC\xD0\xD6"), salt, secret))
        + "\"/></keyEncryptor></keyEncryptors></encryption>";
    s.info = std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) + xml;
    return s;
}

bool decrypted(const Sealed &s, std::string *why)
{
    const xls::MemorySource source(s.package);
    xls::StreamReader reader(source, uint32_t(s.package.size()), {0}, s.package.size());
    std::string plain;
    const xls::PackageOutcome outcome = xls::decryptPackage(s.info, reader, &plain);
    benchmark::DoNotOptimize(plain.data());
    if (outcome != xls::PackageOutcome::Opened)
        *why = "not opened: " + std::to_string(int(outcome));
    return outcome == xls::PackageOutcome::Opened;
}

// `copy_ratio`: the parts of the copy a fill saved against the template's, unpacked; 0 where the
// work saved none.
void report(benchmark::State &state, const Cost &cost, const Cost &base, qint64 bytes, double copyRatio = 0)
{
    for (auto _ : state)
        state.SetIterationTime(std::max(cost.seconds, 1e-9));
    if (base.failure[0] || (cost.failure[0] && !cost.refused)) {
        state.SkipWithError(
            (std::string(base.failure[0] ? "base: " : "") + (base.failure[0] ? base.failure : cost.failure))
                .c_str());
        return;
    }
    state.counters["size_KB"] = double(bytes) / 1024;
    state.counters["ms"] = cost.seconds * 1000;
    state.counters["base_ms"] = base.seconds * 1000;
    state.counters["ratio"] = cost.seconds / std::max(base.seconds, 1e-6);
    state.counters["peak_MB"] = cost.peakMB;
    state.counters["base_peak_MB"] = base.peakMB;
    state.counters["mem_ratio"] = cost.peakMB / std::max(base.peakMB, 0.1);
    state.counters["refused"] = cost.refused;
    state.counters["copy_ratio"] = copyRatio;
}

// The bytes of a package's parts, unpacked; 0 where it does not read.
qint64 unpackedSize(const QString &path)
{
    xlsx::Parts parts;
    QString error;
    qint64 bytes = 0;
    if (QFileInfo::exists(path) && xlsx::readPackage(path, &parts, &error))
        for (const auto &part : parts)
            bytes += part.second.size();
    return bytes;
}

QTemporaryDir &folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The base of a larger shape is the plain sheet of 32 MB, its time and memory scaled to the
// shape's size (`base_scaled`, 1 where it is of the same size); the large plain sheet's is a small
// one of 2 MB, so that its ratios compare its cost per byte with a small sheet's.
constexpr qint64 largestPlain = qint64(32) << 20, smallPlain = qint64(2) << 20;

Cost scaledBy(Cost cost, double factor)
{
    cost.seconds *= factor;
    cost.peakMB *= factor;
    return cost;
}

void readShape(benchmark::State &state, const std::string &name)
{
    const Book book = shape(name, int(state.range(0)));
    const qint64 largestBase = name == "large-plain" ? smallPlain : largestPlain;
    const double factor = std::max(1.0, double(book.size()) / double(largestBase));
    const Book plain = plainOfSize(std::min(book.size(), largestBase));
    const QString path = folder().filePath(QStringLiteral("shape.xlsx")),
                  plainPath = folder().filePath(QStringLiteral("plain.xlsx"));
    if (!book.write(path) || !plain.write(plainPath)) {
        state.SkipWithError("the shapes could not be written");
        return;
    }
    const bool written = name.starts_with("written-");
    const int cells = book.cellsWritten;
    const auto work = [&](const QString &p, const Book &b) {
        return [&, p](std::string *why) {
            return !book.written.empty() ? fillCells(p, book.written, why)
                : cells > 0              ? fillSome(p, cells, why)
                : written                ? fillWhole(p, b, why)
                                         : readWhole(p, b, why);
        };
    };
    const Cost base = scaledBy(cheapest(work(plainPath, plain)), factor);
    const QString copy = path + QStringLiteral(".kopya.xlsx");
    QFile::remove(copy);
    const Cost cost = cheapest(work(path, book));
    report(state, cost, base, book.size(),
           double(unpackedSize(copy)) / double(std::max<qint64>(1, book.size())));
    state.counters["base_scaled"] = factor;
}

// A sheet of formulas the reader does not work out (lookups, each with the number a spreadsheet
// kept for it), 250,000 of them at 1x, 1,000,000 at 4x, 4,000,000 at 16x: read with the formulas worked out
// against the same sheet read with the working out turned off, so that `ratio` and `mem_ratio` are what the
// evaluator costs where it gives nothing.
void formulaShape(benchmark::State &state, const std::string &name)
{
    Book book;
    const int rows = bench::scaled(62500) * int(state.range(0));
    QByteArray data = "<sheetData>";
    data.reserve(qsizetype(rows) * 280);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = number(r);
        data += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c>";
        for (const char *column : {"B", "C", "D", "E"})
            data += QByteArray("<c r=\"") + column + n + "\"><f>VLOOKUP(A" + n + ",A$1:A$9,1,FALSE)</f><v>"
                + n + "</v></c>";
        data += "</row>";
    }
    book.sheet = worksheet({}, data + "</sheetData>");
    book.rows = rows;
    book.columns = 5;
    const QString path = folder().filePath(QString::fromStdString(name) + QStringLiteral(".xlsx"));
    if (!book.write(path)) {
        state.SkipWithError("the shape could not be written");
        return;
    }
    const auto read = [&](bool on) {
        return [&, on](std::string *why) {
            workbook::formulasWorkedOut() = on;
            return readWhole(path, book, why);
        };
    };
    const Cost base = cheapest(read(false));
    const Cost cost = cheapest(read(true));
    report(state, cost, base, book.size());
    state.counters["base_scaled"] = 1;
}

// The package decrypted: a large salt against Excel's 16 bytes, each half the file; a description
// whose key data carries many attributes against one without them.
void decryptShape(benchmark::State &state, const std::string &name)
{
    const int n = int(state.range(0));
    if (name == "decrypt-large-salt") {
        const size_t half = size_t(bench::scaled(768 << 10)) * size_t(n);
        std::string package(half, '\0');
        for (size_t i = 0; i < half; ++i)
            package[i] = char(i * 7 + i / 4096);
        const Sealed large = sealed(package, std::string(half, '\x33')),
                     excel = sealed(package, std::string(16, '\x33'));
        const Cost base = cheapest([&](std::string *why) { return decrypted(excel, why); });
        const Cost cost = cheapest([&](std::string *why) { return decrypted(large, why); });
        report(state, cost, base, qint64(large.info.size() + large.package.size()));
        state.counters["base_scaled"] = 1;
        return;
    }
    const std::string package(8192, 'x'), salt(16, '\x33');
    const Sealed many = sealed(package, salt, attributes(bench::scaled(6250) * n)),
                 plain = sealed(package, salt);
    const Cost base = cheapest([&](std::string *why) { return decrypted(plain, why); });
    const Cost cost = cheapest([&](std::string *why) { return decrypted(many, why); });
    report(state, cost, base, qint64(many.info.size()));
    state.counters["base_scaled"] = 1;
}

const bool registered = [] {
    for (const char *name : {"plain",
                             "large-plain",
                             "row-declares-prefix",
                             "inline-nested",
                             "styles-list-attributes",
                             "sheet-entry-attributes",
                             "relationships-root-attributes",
                             "sheet-root-prefixes",
                             "sheet-data-attributes",
                             "long-namespace-attributes",
                             "strings-root-prefixes",
                             "strings-item-attributes",
                             "strings-declaration-each-level",
                             "utf16-namespace-attributes-1500",
                             "utf16-namespace-attributes-900",
                             "namespace-508-attributes",
                             "nested-default-namespace",
                             "empty-cells",
                             "distinct-attribute-names",
                             "written-row-declares-prefix",
                             "write-one-cell-sheets",
                             "write-one-cell-entries-one-part",
                             "write-cells-column-styles",
                             "write-shared-two-columns",
                             "write-arrays-rows",
                             "write-shared-holder-after",
                             "write-shared-ref-past-last-row",
                             "decrypt-large-salt",
                             "decrypt-description-attributes",
                             "formulas-not-worked-out"}) {
        const std::string shapeName(name);
        const auto run = shapeName.starts_with("decrypt-") ? decryptShape
            : shapeName.starts_with("formulas-")           ? formulaShape
                                                           : readShape;
        benchmark::RegisterBenchmark((std::string("BM_NewWorkbook/") + name).c_str(), run, shapeName)
            ->Arg(1)
            ->Arg(4)
            ->Arg(16)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace new_workbooks_bench

ZEPO_BENCHMARK_MAIN();
