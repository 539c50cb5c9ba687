// Any .xlsx template given to an export is filled or refused, within its tables: each seed, and a
// fixed set of changes to its unpacked parts, is opened as a template, has a few cells written into
// each sheet (plain ones, ones at the sheet's edges and past them, a number that is not finite),
// is saved, and the copy is opened and read again. A refusal always says why; a copy saved always
// opens, with every sheet written into read. The same inputs on every run, so one commit gets one
// verdict.
#include "changes.h"
#include "core/money.h"
#include "core/workbook/workbook.h"
#include "core/workbook/xlsx_package.h"
#include "core/workbook/xlsx_parts.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zepo;

namespace {

struct Tally
{
    unsigned long inputs = 0, refused = 0, sheets = 0, saved = 0, notSaved = 0;
} tally;

void report(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, detail.toUtf8().constData());
    __builtin_trap();
}

// Numbers at the edges of what a sheet and an int hold, put in place of a number of the markup.
void changeNumber(std::string &b, Draw &draw)
{
    static const char *const numbers[]
        = {"0",       "1",       "-1",         "16384",      "16385",        "16386",
           "1048576", "1048577", "2147483647", "4294967296", "A1:XFD1048576"};
    const size_t at = b.find_first_of("0123456789", draw.below(b.size()));
    if (at == std::string::npos)
        return;
    const size_t end = std::min(b.find_first_not_of("0123456789", at), b.size());
    b.replace(at, end - at, numbers[draw.below(std::size(numbers))]);
}

// The cells written into a sheet: its first ones, and others drawn from its edges and past them.
void fill(Workbook &book, Draw &draw)
{
    static constexpr int rows[] = {1, 2, 3, 5, 9, 1048575, 1048576};
    static constexpr int columns[] = {1, 2, 3, 4, 16383, 16384};
    book.setText(1, 1, u"yazı ığüşöç <&>");
    book.setNumber(2, 2, 1.5);
    book.setDate(3, 3, QDate(2024, 3, 5));
    book.setCell(4, 4, QVariant());
    book.setMoney(5, 1, Money::fromUnits(12345));
    for (int n = 0; n < 4; ++n) {
        const int row = rows[draw.below(std::size(rows))], column = columns[draw.below(std::size(columns))];
        switch (draw.below(3)) {
        case 0:
            book.setNumber(row, column, double(n));
            break;
        case 1:
            book.setText(row, column, u"metin");
            break;
        default:
            book.setCell(row, column, QVariant());
        }
    }
    // Now and then a write that is refused, so that a save is refused too.
    switch (draw.below(16)) {
    case 0:
        book.setNumber(1, 1, std::numeric_limits<double>::infinity());
        break;
    case 1:
        book.setText(1048577, 1, u"ötede");
        break;
    case 2:
        book.setNumber(1, 2147483647, 1);
        break;
    }
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 5; ++column)
            book.cellText(row, column);
}

// Opens the template at `path`, writes into each sheet that reads, saves it to `copy` and reads it.
void exercise(const QString &path, const QString &copy, Draw &draw)
{
    ++tally.inputs;
    Workbook book;
    QString error;
    if (!book.openTemplate(path, &error)) {
        ++tally.refused;
        if (error.isEmpty())
            report("a template refused without a reason");
        return;
    }
    std::vector<int> written;
    const int sheets = std::min<int>(int(book.sheetNames().size()), 4);
    for (int i = 1; i <= sheets; ++i) {
        if (!book.selectSheet(i))
            continue;
        ++tally.sheets;
        written.push_back(i);
        fill(book, draw);
    }
    QFile::remove(copy);
    if (!book.saveAs(copy, &error)) {
        ++tally.notSaved;
        if (error.isEmpty())
            report("a save refused without a reason");
        return;
    }
    ++tally.saved;
    Workbook again;
    if (!again.openTemplate(copy, &error))
        report("a copy saved does not open:", error);
    for (const int i : written) {
        if (!again.selectSheet(i))
            report("a sheet written does not read in the copy:", again.sheetError());
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 5; ++column)
                again.cellText(row, column);
    }
}

} // namespace

// new_workbook_replay ARTIFACT CHANGES COPY FILE...: each .xlsx file as it is, then CHANGES times
// with one to four changes to one of its parts (a sheet more often than not). The input being
// filled stays at ARTIFACT, so the one that made a report is there; the copy is saved to COPY.
int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const QString artifact = QString::fromLocal8Bit(argv[1]), copy = QString::fromLocal8Bit(argv[3]);
    const unsigned long changes = std::stoul(argv[2]);
    std::vector<std::string> files(argv + 4, argv + argc);
    std::sort(files.begin(), files.end());
    unsigned long changed = 0;
    for (const std::string &file : files) {
        xlsx::Parts parts;
        QString error;
        Draw draw(file.substr(file.rfind('/') + 1));
        ::alarm(20); // a slow input is a report too
        exercise(QString::fromStdString(file), copy, draw);
        if (!xlsx::readPackage(QString::fromStdString(file), &parts, &error))
            continue;
        std::vector<size_t> sheets;
        for (size_t i = 0; i < parts.size(); ++i)
            if ((parts.begin() + qsizetype(i))->first.find("worksheets/") != std::string::npos)
                sheets.push_back(i);
        for (unsigned long n = 0; n < changes; ++n, ++changed) {
            xlsx::Parts input = parts;
            const size_t which = !sheets.empty() && draw.below(4) != 0 ? sheets[draw.below(sheets.size())]
                                                                       : draw.below(input.size());
            QByteArray &data = (input.begin() + qsizetype(which))->second;
            std::string bytes = data.toStdString();
            for (size_t times = 1 + draw.below(4); times > 0; --times)
                draw.below(2) ? changeNumber(bytes, draw) : change(bytes, draw);
            data = QByteArray::fromStdString(bytes);
            if (!xlsx::writePackage(artifact, input, &error))
                report("a changed input could not be written:", error);
            ::alarm(20);
            exercise(artifact, copy, draw);
        }
    }
    ::alarm(0);
    QFile::remove(copy);
    QFile::remove(artifact);
    std::printf("%zu templates and %lu changed copies filled under the sanitizers: %lu refused, %lu sheets "
                "written, %lu saved and read again, %lu saves refused\n",
                files.size(), changed, tally.refused, tally.sheets, tally.saved, tally.notSaved);
    return 0;
}
