// Old binary workbooks: read whole in one pass, their formulas as their results, every container
// and record bounded by the file, and what they may hold bounded by fixed limits.
#include "core/workbook/excel.h"
#include "core/workbook/xls_book.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

// The crafted workbooks of old_workbooks.py, written once for the test program; empty when
// python3-xlwt is not installed.
QString oldWorkbooks()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        QProcess python;
        python.start(u"/usr/bin/python3"_s, {QStringLiteral(ZEPO_OLD_WORKBOOKS), folder.path()});
        return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit
            && python.exitCode() == 0;
    }();
    return written ? folder.path() : QString();
}

#define NEED_OLD_WORKBOOKS(folder)                                                                           \
    const QString folder = oldWorkbooks();                                                                   \
    if (folder.isEmpty())                                                                                    \
        GTEST_SKIP() << "python3-xlwt is not installed";

const QString damaged = u"eski.xls okunamadı: dosya bozuk ya da bir Excel dosyası değil."_s;

struct OldWorkbookCase
{
    const char *file;
    const char *what;
    QString refusal; // empty: read
};

// Opens each fixture as eski.xls: read, with the five rows its sheet Sayfa1 holds, or refused as
// the case says.
void openOldWorkbooks(const QString &folder, const std::vector<OldWorkbookCase> &cases)
{
    test::ProgramDir home;
    const QString path = home.file(u"eski.xls"_s);
    for (const OldWorkbookCase &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(u"%1/%2.xls"_s.arg(folder, QLatin1String(c.file)), path));
        Workbook book;
        QString error;
        EXPECT_EQ(book.open(path, &error), c.refusal.isEmpty());
        EXPECT_EQ(error, c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(book.selectSheet(u"Sayfa1"_s));
            EXPECT_EQ(book.cell(5, 1), QVariant(u"satır 4"_s));
            EXPECT_EQ(book.cell(5, 2), QVariant(6.0));
        }
    }
}

// The workbook read straight from the fixture, with bounds of the test's own; false, with the
// reason, where it is refused or the first of its sheets refused is.
bool readFixture(const QString &folder, const char *file, xls::Book *book, QString *reason,
                 const xls::Bounds &bounds = {})
{
    QFile f(u"%1/%2.xls"_s.arg(folder, QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (!xls::readBook(xls::MemorySource(std::string_view(bytes.constData(), size_t(bytes.size()))), book,
                       reason, bounds))
        return false;
    for (const xls::Sheet &sheet : book->sheets)
        if (!sheet.refused.isEmpty()) {
            *reason = sheet.refused;
            return false;
        }
    return true;
}

} // namespace

TEST(Workbook, ReadsOldWorkbooks)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("eski.xls"));
    // The old binary format is written by Debian's python3-xlwt.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral(R"(import sys, datetime, xlwt
book = xlwt.Workbook(encoding='utf-8')
book.add_sheet('Özet').write(0, 0, 'x')
sheet = book.add_sheet('Sayfa1')
sheet.write(1, 0, 'İŞLEM ığüşöç')
sheet.write(1, 1, -75.5)
sheet.write(1, 2, '1.234,56')
sheet.write(1, 3, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str='DD.MM.YYYY'))
sheet.write(2, 0, 42)
book.save(sys.argv[1]))"),
                  path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        GTEST_SKIP() << "python3-xlwt is not installed";
    test::DialogsScope dialogs;
    auto book = OpenExcelImport(path, QStringLiteral("Sayfa1"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->isReadOnly());
    EXPECT_EQ(book->cell(2, 1), QVariant(QStringLiteral("İŞLEM ığüşöç")));
    EXPECT_EQ(ReadImportAmount(book->cell(2, 2), 2, u"B"_s).value, Money::fromUnits(-755000));
    EXPECT_EQ(ReadImportAmount(book->cell(2, QStringLiteral("C")), 2, u"C"_s).value,
              Money::fromUnits(12345600));
    EXPECT_EQ(book->date(2, 4), QDate(2024, 3, 5));
    EXPECT_EQ(book->cellText(3, 1), QStringLiteral("42"));
    EXPECT_FALSE(book->cell(4, 1).isValid());
    EXPECT_FALSE(book->setCell(1, 1, QStringLiteral("y")));
    EXPECT_FALSE(book->saveAs(home.file(QStringLiteral("kopya.xls"))));
    ASSERT_TRUE(book->selectSheet(1));
    EXPECT_EQ(book->cell(1, 1), QVariant(QStringLiteral("x")));
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST(Workbook, DamagedOldWorkbooksAreRefusedAndTheProgramLives)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("eski.xls"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral(R"(import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Sayfa1')
for r in range(40):
    sheet.write(r, 0, 'satır %d' % r)
    sheet.write(r, 1, r * 1.5)
book.save(sys.argv[1]))"),
                  path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        GTEST_SKIP() << "python3-xlwt is not installed";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    home.write(QStringLiteral("eski.xls"), good.left(good.size() / 2));
    Workbook cut;
    QString error;
    EXPECT_FALSE(cut.open(path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("eski.xls okunamadı: "))) << error.toStdString();

    // Seven bytes changed along the whole file: each copy is read or refused with a reason, and
    // whatever the reading library does with it, this process goes on.
    for (qsizetype at = 512; at + 7 < good.size(); at += 61) {
        QByteArray damaged = good;
        for (int i = 0; i < 7; ++i)
            damaged[at + i] = char(0xFF - i);
        home.write(QStringLiteral("eski.xls"), damaged);
        Workbook book;
        error.clear();
        if (!book.open(path, &error))
            EXPECT_TRUE(error.startsWith(QStringLiteral("eski.xls okunamadı: ")))
                << at << error.toStdString();
        else
            EXPECT_TRUE(book.selectSheet(1)) << at;
    }
}

// A compound file is followed to its workbook stream along chains that stay within the file and
// take each sector once, or it is refused.
TEST(Workbook, OldWorkbookContainersAreFollowedOrRefused)
{
    NEED_OLD_WORKBOOKS(folder);
    openOldWorkbooks(
        folder,
        {
            {"plain", "as laid out", {}},
            {"both-names", "a Workbook and a Book stream", {}},
            {"book-first", "a Book stream before the Workbook stream", {}},
            {"book-after", "a Book stream after the Workbook stream", {}},
            {"dual", "a Book and a Workbook stream, the Workbook stream read", {}},
            {"storage", "a storage named Workbook before the stream", {}},
            {"embedded", "an embedded object's own workbook listed first", {}},
            {"list", "allocation table sectors listed past the header", {}},
            {"sectors-4096", "sectors of 4096 bytes", {}},
            {"size-high", "a version 3 size with its high half set", {}},
            {"mini-odd", "a mini stream whose size is not a multiple of 64", {}},
            {"ending-with-stream", "the file ending part way into the stream's last sector", {}},
            // Streams of whole sectors or mini sectors, the last record ending with the last one.
            {"exact-4096", "a stream of exactly 4096 bytes", {}},
            {"exact-5120", "a stream of exactly 5120 bytes", {}},
            {"exact-8192", "a stream of exactly 8192 bytes", {}},
            {"exact-2048-small", "a stream of exactly 2048 bytes in the mini stream", {}},
            {"exact-3072-small", "a stream of exactly 3072 bytes in the mini stream", {}},
            {"many-books", "2,000 Book entries on one mini stream", {}},
            {"table-count", "more allocation table sectors than the file holds", damaged},
            {"stream-size", "the stream's size past its chain", damaged},
            {"cycle", "the stream's chain looping", damaged},
            {"cut", "the last sector cut short", damaged},
            {"list-loop", "the list of allocation table sectors looping", damaged},
            {"none", "no workbook stream", damaged},
            {"cutoff", "a mini stream cutoff other than 4096", damaged},
            {"cutoff-below", "a mini stream cutoff below a small stream's size", damaged},
            {"name-length", "a name length past its field", damaged},
            {"name-length-root", "the root entry's name length past its field", damaged},
            {"name-odd", "an odd name length", damaged},
            {"dimensions-cut", "a record cut by the stream's end", damaged},
            {"dimensions-straddling", "a record whose data is all past the stream's end", damaged},
            {"record-cut", "a record cut by the stream's end, another after it", damaged},
            {"record-cut-declared", "the last record declaring far more than the stream holds", damaged},
            {"stops", "a record other than a BOF after the workbook's EOF", damaged},
            {"bof-biff4", "a workbook of Excel 4.0",
             u"eski.xls okunamadı: dosya Excel 4.0 ile kaydedilmiş; bu eski sürüm okunamıyor. Dosyayı bir "
             "hesap tablosu programında açıp Excel çalışma kitabı (.xlsx) olarak kaydedin."_s},
            {"listed-unfilled", "400 worksheets listed that the stream does not hold", damaged},
        });
}

// A chart sheet ends with its own EOF or, where its chart's BOF comes right after the sheet's as
// Gnumeric writes it, with the chart's: the worksheet after it, or the stream's end, follows.
// One that never ends, or whose chart never does, is refused.
TEST(Workbook, OldWorkbookChartSheetsEndAsTheirWritersEndThem)
{
    NEED_OLD_WORKBOOKS(folder);
    openOldWorkbooks(
        folder,
        {
            {"chart-sheet", "a chart sheet as Excel writes it", {}},
            {"chart-sheet-doubled", "a chart sheet as Gnumeric writes it, a worksheet after it", {}},
            {"chart-sheet-doubled-last", "the same, last in the stream", {}},
            {"chart-sheet-doubled-own-eof", "the same, ended with an EOF of its own too", {}},
            {"chart-sheet-unended", "a chart sheet without its EOF, a worksheet after it", damaged},
            {"chart-sheet-doubled-unended", "Gnumeric's chart sheet without the chart's EOF", damaged},
        });
}

// What a sheet declares costs nothing: it is as large as the cells it stores, and a file may hold
// what it likes beside them.
TEST(Workbook, OldWorkbookSheetsAreAsLargeAsTheCellsTheyStore)
{
    NEED_OLD_WORKBOOKS(folder);
    openOldWorkbooks(folder,
                     {
                         {"sparse-declared", "a whole sheet declared, five rows stored", {}},
                         {"sparse-declared-small", "a million cells declared, in the mini stream", {}},
                         {"past-rows-declared", "more rows declared than the format has", {}},
                         {"size-high-whole", "a whole sheet declared, its size's high half set", {}},
                         {"short-dimensions", "a DIMENSIONS record of 12 bytes", {}},
                         {"padded-stream", "a whole sheet and 2 MB of another stream", {}},
                         {"padded-after-eof", "a whole sheet and 2 MB of zeros after the last EOF", {}},
                         {"dense", "8192 rows of 256 declared and blank", {}},
                         {"repeated", "one row of blanks stored 512 times", {}},
                         {"outside", "blanks past the declared columns", {}},
                         {"undeclared", "no DIMENSIONS record, a value at IV65536", {}},
                         {"largest", "65536 rows of 16 blank cells", {}},
                     });
    // Data in A1:F200 and one cell far beyond.
    for (const char *file : {"stray", "stray-8bit", "strays"}) {
        xls::Book book;
        QString reason;
        ASSERT_TRUE(readFixture(folder, file, &book, &reason)) << file << reason.toStdString();
        const xls::Sheet &last = book.sheets.back();
        EXPECT_EQ(book.value(last, 200, 6), QVariant(199 * 5 * 1.25)) << file;
        EXPECT_EQ(book.value(last, file == std::string("strays") ? 30000 : 50000, 26), QVariant(u"x"_s))
            << file;
        EXPECT_EQ(last.cells.size(), 1201u) << file;
    }
}

// A formula reads as the result its file keeps: a number (a date in a date format), a text from
// the record after it, a boolean, an error as the newer format writes it, the empty text. One
// whose text result is missing is refused, naming it.
TEST(Workbook, OldWorkbookFormulasReadAsTheirResults)
{
    NEED_OLD_WORKBOOKS(folder);
    xls::Book book;
    QString reason;
    ASSERT_TRUE(readFixture(folder, "formulas", &book, &reason)) << reason.toStdString();
    const xls::Sheet &sheet = book.sheets.at(0);
    const QVariant expected[]
        = {12.5, QDate(2024, 3, 5), u"Çay ğ"_s, u"ortak"_s,
           true, u"#DIV/0!"_s,      u""_s,      QString(8000, u'a') + QString(1000, u'ğ')};
    for (int column = 1; column <= 8; ++column)
        EXPECT_EQ(book.value(sheet, 8, column), expected[column - 1]) << column;

    const QString missing = workbook::formulaWithoutResult(u"Sayfa1"_s, u"C8"_s);
    for (const char *file : {"formula-without-text", "formula-at-end"}) {
        EXPECT_FALSE(readFixture(folder, file, &book, &reason)) << file;
        EXPECT_EQ(reason, missing) << file;
        EXPECT_TRUE(book.sheets.empty()) << file;
    }
}

// Texts and values as the file keeps them: shared strings going on across records, Excel 95's
// texts and names in their code page; what cannot be read soundly is refused naming why.
TEST(Workbook, OldWorkbookTextsAndValuesReadAsKept)
{
    NEED_OLD_WORKBOOKS(folder);
    const struct
    {
        const char *file;
        QString sheet;
        std::vector<std::tuple<int, int, QVariant>> cells; // row, column
    } reads[] = {
        {"shared-continued",
         u"Sayfa1"_s,
         {{1, 1, u"abcdefghij"_s}, {2, 1, u"Mağı"_s}, {3, 1, u"Ran"_s}, {4, 1, u"İş"_s}}},
        {"excel95-1254", u"Şubat"_s, {{1, 1, u"İŞLEM ığüşöç"_s}, {2, 1, u"Çay"_s}}},
        {"excel95-1252", u"Café"_s, {{1, 1, u"Ñandú €5"_s}}},
        {"excel95-none", u"Şubat"_s, {{1, 1, u"İŞLEM"_s}}}, // a Turkish workbook's own code page
        // Code pages that hold a letter back in case a mark follows: every text ends whole.
        {"excel95-1255", u"שלום"_s, {{1, 1, u"שלום"_s}, {2, 1, u"ספר"_s}, {3, 1, u"של\uFFFDם"_s}}},
        {"excel95-1258", u"Thơ"_s, {{1, 1, u"Viçt"_s}, {2, 1, u"Thơ"_s}}},
        {"excel95-932", u"売上"_s, {{1, 1, u"請求書と領収書"_s}, {2, 1, u"データ"_s}}},
        {"excel95-932-undefined", u"Sayfa1"_s, {{160, 1, u"デ"_s + QString(252, QChar(0xFFFD))}}},
        {"excel95", u"Şubat"_s, {}},
        {"date-1904", u"Sayfa1"_s, {{1, 1, QDate(1904, 1, 1)}, {2, 1, QDate(2024, 3, 5)}}},
        {"out-of-order", u"Sayfa1"_s, {{1, 1, 2.0}, {2, 1, 4.0}}},
        // Read soundly by other programs: formulas in the records of older versions, a format cut
        // short, errors of codes no program names, Mac code pages, shared strings declared and none
        // held.
        {"formula-older-types", u"Sayfa1"_s, {{8, 1, 2.5}, {8, 2, u"eski"_s}}},
        // a format that cannot be read at all is General
        {"format-cut", u"Sayfa1"_s, {{8, 1, QDate(2024, 3, 5)}, {8, 2, 45356.0}}},
        {"error-unknown", u"Sayfa1"_s, {{8, 1, u"#VALUE!"_s}, {8, 2, u"#VALUE!"_s}}},
        {"excel95-10029", u"Łódź"_s, {{1, 1, u"Čeština"_s}}},
        {"excel95-10079", u"Þór"_s, {{1, 1, u"Íslandsbanki"_s}}},
        {"shared-empty", u"Sayfa1"_s, {{5, 1, u"satır 4"_s}}},
        // Code page 0 names none; the code page last named before them decodes the texts.
        {"excel95-codepage-0", u"Şubat"_s, {{1, 1, u"İŞLEM ığüşöç"_s}}},
        {"excel95-codepage-switches", u"Şubat"_s, {{1, 1, u"İŞLEM ığüşöç"_s}}},
        {"formula-declared-expression", u"Sayfa1"_s, {{8, 1, u""_s}, {8, 10, u""_s}}},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.file);
        xls::Book book;
        QString reason;
        ASSERT_TRUE(readFixture(folder, r.file, &book, &reason)) << reason.toStdString();
        ASSERT_EQ(book.sheets.size(), 1u);
        EXPECT_EQ(book.sheets[0].name, r.sheet);
        for (const auto &[row, column, value] : r.cells)
            EXPECT_EQ(book.value(book.sheets[0], row, column), value) << row << ' ' << column;
    }
    xls::Book book;
    QString reason;
    ASSERT_TRUE(readFixture(folder, "out-of-order", &book, &reason));
    EXPECT_EQ(book.value(book.sheets[0], 1, 2), QVariant(3.0)) << "the last record of a cell stands";

    const struct
    {
        const char *file;
        QString reason;
    } refusals[] = {
        {"shared-missing", u"Sayfa1 sayfasındaki B4 hücresi olmayan bir ortak metni gösteriyor."_s},
        {"excel95-unknown", u"dosyanın kod sayfası (12345) okunamıyor."_s},
        {"encrypted",
         u"dosya parola ile korunuyor. Dosyayı bir hesap tablosu programında parolasız kaydedip "
         "yeniden deneyin."_s},
        {"column-outside", u"Sayfa1 sayfasındaki IW1 hücresi sayfanın sınırları dışında."_s},
    };
    for (const auto &r : refusals) {
        EXPECT_FALSE(readFixture(folder, r.file, &book, &reason)) << r.file;
        EXPECT_EQ(reason, r.reason) << r.file;
    }
}

// A newer workbook Excel encrypted is a compound file as an old one is: told as protected by a
// password in the same words, not as damaged.
TEST(Workbook, AnEncryptedNewerWorkbookIsToldAsProtectedByAPassword)
{
    NEED_OLD_WORKBOOKS(folder);
    test::ProgramDir home;
    const QString path = home.file(u"kilitli.xlsx"_s);
    ASSERT_TRUE(QFile::copy(folder + u"/encrypted-package.xls"_s, path));
    Workbook book;
    QString error;
    EXPECT_FALSE(book.open(path, &error));
    EXPECT_EQ(error,
              u"kilitli.xlsx okunamadı: dosya parola ile korunuyor. Dosyayı bir hesap tablosu "
              "programında parolasız kaydedip yeniden deneyin."_s);
}

// What a workbook may hold is bounded, each bound refused past by name; within them a text many
// cells show is held once, and many sheets or directory entries are read at once.
TEST(Workbook, OldWorkbookReadingIsBounded)
{
    NEED_OLD_WORKBOOKS(folder);
    xls::Book book;
    QString reason;
    ASSERT_TRUE(readFixture(folder, "one-text-many-cells", &book, &reason)) << reason.toStdString();
    ASSERT_EQ(book.texts.size(), 1u);
    EXPECT_EQ(book.sheets[0].cells.size(), 25600u);
    const QString first = book.value(book.sheets[0], 1, 1).toString(),
                  last = book.value(book.sheets[0], 1600, 16).toString();
    EXPECT_EQ(first, QString(8000, u'x'));
    EXPECT_EQ(first.constData(), last.constData()) << "one copy of the text";

    ASSERT_TRUE(readFixture(folder, "empty-sheets", &book, &reason)) << reason.toStdString();
    EXPECT_EQ(book.sheets.size(), 401u);
    EXPECT_TRUE(book.sheets[399].cells.empty());

    const struct
    {
        const char *file;
        xls::Bounds bounds;
        QString reason;
    } refusals[] = {
        {"too-many-sheets", {}, u"çalışma kitabında çok fazla sayfa var (en çok 4096 sayfa)."_s},
        {"stray",
         {1200, 1 << 20, 64 << 20, 4096},
         u"çalışma kitabında çok fazla hücre var (en çok 1200 hücre)."_s},
        {"stray",
         {1 << 22, 200, 64 << 20, 4096},
         u"çalışma kitabının metinleri çok büyük (en çok 200 metin, 64 MB)."_s},
        {"much-text",
         {1 << 22, 1 << 20, 1 << 20, 4096},
         u"çalışma kitabının metinleri çok büyük (en çok 1048576 metin, 1 MB)."_s},
        {"strays",
         {1 << 22, 1 << 20, 64 << 20, 1},
         u"çalışma kitabında çok fazla sayfa var (en çok 1 sayfa)."_s},
        {"formulas",
         {1 << 22, 1 << 20, 64 << 20, 4096, 1},
         u"çalışma kitabında çok fazla hücre biçimi var (en çok 1 biçim)."_s},
    };
    for (const auto &r : refusals) {
        EXPECT_FALSE(readFixture(folder, r.file, &book, &reason, r.bounds)) << r.file;
        EXPECT_EQ(reason, r.reason) << r.file;
    }
}

// Reading costs about as much as the file is large, whatever its shape: among the fixtures, a
// DIMENSIONS record before each cell, one long format named by many cell styles, Excel 95 labels
// of bytes a Japanese code page does not define, and lengths a record or a formula declares past
// what it holds, which count as no more than the file's bytes.
TEST(Workbook, OldWorkbookReadingCostsAsMuchAsTheFileIsLarge)
{
    NEED_OLD_WORKBOOKS(folder);
    const QStringList files = QDir(folder).entryList({u"*.xls"_s});
    ASSERT_TRUE(files.contains(u"dimensions-each.xls"_s) && files.contains(u"long-format.xls"_s)
                && files.contains(u"excel95-932-undefined.xls"_s));
    for (const QString &file : files) {
        QFile f(folder + u'/' + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        xls::Book book;
        QString reason;
        uint64_t work = 0;
        xls::readBook(xls::MemorySource(std::string_view(bytes.constData(), size_t(bytes.size()))), &book,
                      &reason, {}, &work);
        EXPECT_LE(work, 8 * uint64_t(bytes.size()) + 65536) << file.toStdString();
        if (file == u"record-cut-declared.xls"_s) {
            EXPECT_LE(work, 2 * uint64_t(bytes.size()));
        }
    }
    xls::Book book;
    QString reason;
    ASSERT_TRUE(readFixture(folder, "dimensions-each", &book, &reason)) << reason.toStdString();
    EXPECT_EQ(book.value(book.sheets[0], 9 + 1899 / 64, 1 + 1899 % 64), QVariant(0.0));
    ASSERT_TRUE(readFixture(folder, "long-format", &book, &reason)) << reason.toStdString();
    EXPECT_EQ(book.value(book.sheets[0], 9, 1), QVariant(0.0));
}

// One workbook saved by LibreOffice in both formats reads alike through both readers.
TEST(Workbook, OldAndNewFormatsOfOneWorkbookReadAlike)
{
    const QString fixtures = QStringLiteral(ZEPO_WORKBOOK_FIXTURES);
    Workbook xls, xlsx;
    QString error;
    ASSERT_TRUE(xls.open(fixtures + u"/cift.xls"_s, &error)) << error.toStdString();
    ASSERT_TRUE(xlsx.open(fixtures + u"/cift.xlsx"_s, &error)) << error.toStdString();
    ASSERT_EQ(xls.sheetNames(), (QStringList {u"Fiyatlar"_s, u"Özet"_s}));
    ASSERT_EQ(xlsx.sheetNames(), xls.sheetNames());
    int filled = 0;
    for (int sheet = 1; sheet <= 2; ++sheet) {
        ASSERT_TRUE(xls.selectSheet(sheet));
        ASSERT_TRUE(xlsx.selectSheet(sheet));
        for (int row = 1; row <= 6; ++row) {
            for (int column = 1; column <= 6; ++column) {
                EXPECT_EQ(xls.cell(row, column), xlsx.cell(row, column))
                    << sheet << ' ' << row << ' ' << column;
                filled += xls.cell(row, column).isValid();
            }
        }
    }
    EXPECT_EQ(filled, 19);
    ASSERT_TRUE(xls.selectSheet(1));
    EXPECT_EQ(xls.cell(2, 3), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(xls.cell(3, 4), QVariant(2469.1356)) << "a formula's result";
    EXPECT_EQ(xls.cell(3, 1), QVariant(u"IŞIK ığüşöç"_s));
}

// The reading takes no more of the process than the workbook needs: under a hard address-space
// limit well below a gigabyte above the program, a hard limit of processor time, and child signals
// ignored as some launchers leave them, a workbook reads.
TEST(Workbook, AnOldWorkbookReadsInAProcessHeldToLowLimits)
{
    NEED_OLD_WORKBOOKS(folder);
    QFile status(u"/proc/self/status"_s);
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    qint64 size = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            size = line.mid(7).trimmed().split(' ').value(0).toLongLong(); // kB
    }
    ASSERT_GT(size, 0);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZEPO_OLD_WORKBOOK"_s, folder + u"/stray.xls"_s);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(
        u"/bin/bash"_s,
        {u"-c"_s,
         u"ulimit -v %1 && ulimit -t 20 && trap '' CHLD && exec \"$0\" \"$@\""_s.arg(size + (256 << 10)),
         QCoreApplication::applicationFilePath(), u"--gtest_filter=OldWorkbookChild.Read"_s});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

// The child of the test above.
TEST(OldWorkbookChild, Read)
{
    const QString path = qEnvironmentVariable("ZEPO_OLD_WORKBOOK");
    if (path.isEmpty())
        GTEST_SKIP() << "run by AnOldWorkbookReadsInAProcessHeldToLowLimits in a child process";
    struct sigaction chld;
    ASSERT_EQ(sigaction(SIGCHLD, nullptr, &chld), 0);
    EXPECT_EQ(chld.sa_handler, SIG_IGN);
    rlimit memory;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &memory), 0);
    EXPECT_NE(memory.rlim_max, RLIM_INFINITY);
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cell(200, 1), QVariant(u"satır 199"_s));
    EXPECT_EQ(book.cell(50000, 26), QVariant(u"x"_s));
}

// The file is refused before it is read, whatever it holds.
TEST(Workbook, OldWorkbooksPastTheImportLimitAreRefusedUnread)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("eski.xls"));
    home.write(QStringLiteral("eski.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    QFile f(path);
    ASSERT_TRUE(f.resize((qint64(200) << 20) + 1)); // sparse: nothing written
    Workbook book;
    QString error;
    EXPECT_FALSE(book.open(path, &error));
    EXPECT_EQ(error, QStringLiteral("eski.xls okunamadı: dosya çok büyük (en çok 200 MB)."));
}

// A formula kept with the empty text as its result, though what it does can only give a number,
// shows a workbook no spreadsheet program worked out: refused naming it. So does one that is a
// single reference to a number, a date or a boolean, and any formula of a workbook xlwt wrote,
// which works none out: the first formula a screen reads is named.
TEST(Workbook, OldWorkbookFormulasNoProgramCalculatedAreRefused)
{
    NEED_OLD_WORKBOOKS(folder);
    const QString refusal = workbook::formulaWithoutResult(u"Sayfa1"_s, u"A6"_s);
    // =B2*2, =10+2, =3*2.5; then -B2, B2%, 5, B2>0, SUM, ROUND, COUNT and (1+2), one a file; then
    // =A2 (7), =$A$2, =Sayfa1!B2 (a date), =C2 (TRUE), =(A2) and =Ek!A2, on a sheet after it; then
    // what xlwt wrote that may give a text: IF(B1>0;"";B1), =A1 and "00"&B2; =IF(B2>0;10;5); =A1
    // and =Ek!A1, texts; IF(B2>0;B2;0) before B2*2.
    std::vector<QString> files {u"uncalculated"_s};
    for (int i = 0; i < 8; ++i)
        files.push_back(u"uncalculated-%1"_s.arg(i));
    for (int i = 0; i < 6; ++i)
        files.push_back(u"reference-%1"_s.arg(i));
    for (const char *file : {"calculated-text", "uncalculated-if", "reference-text", "reference-other-text",
                             "uncalculated-first"})
        files.push_back(QString::fromLatin1(file));
    for (const QString &file : files) {
        xls::Book book;
        QString reason;
        EXPECT_FALSE(readFixture(folder, file.toLatin1().constData(), &book, &reason)) << file.toStdString();
        EXPECT_EQ(reason, refusal) << file.toStdString();
    }
}

// A formula kept with the empty text in a file whose writer works its formulas out gave "": it
// reads "", whatever the formula. Written with the saver's name as bare bytes, as
// xlwt writes it, the file is refused, unless a formula of it kept a result of another kind.
TEST(Workbook, OldWorkbookFormulasThatGaveTheEmptyTextReadEmpty)
{
    NEED_OLD_WORKBOOKS(folder);
    for (const char *file : {"blank-results", "blank-results-bare-name-worked"}) {
        SCOPED_TRACE(file);
        xls::Book book;
        QString reason;
        ASSERT_TRUE(readFixture(folder, file, &book, &reason)) << reason.toStdString();
        EXPECT_EQ(book.value(book.sheets[0], 8, 1), QVariant(QString()));
        EXPECT_EQ(book.value(book.sheets[0], 8, 2), QVariant(QString()));
    }
    xls::Book book;
    QString reason;
    EXPECT_FALSE(readFixture(folder, "blank-results-bare-name", &book, &reason));
    EXPECT_EQ(reason, workbook::formulaWithoutResult(u"Sayfa1"_s, u"A8"_s));
}

// Beside a number worked out, the empty text is refused where its formula cannot give it: a text
// of its own, or a reference to a cell holding a text. It reads "" where the formula can.
TEST(Workbook, OldWorkbookEmptyTextsTheirFormulasCannotGiveAreRefused)
{
    NEED_OLD_WORKBOOKS(folder);
    const struct
    {
        const char *file; // B8 ="x", =A1, ="", =UPPER(J1)
        bool refused;
    } cases[] = {
        {"kept-empty-constant", true},
        {"kept-empty-reference", true},
        {"kept-empty-empty-constant", false},
        {"kept-empty-empty-upper", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        xls::Book book;
        QString reason;
        EXPECT_EQ(readFixture(folder, c.file, &book, &reason), !c.refused);
        if (c.refused) {
            EXPECT_EQ(reason, workbook::formulaWithoutResult(u"Sayfa1"_s, u"B8"_s));
        } else {
            EXPECT_EQ(book.value(book.sheets[0], 8, 2), QVariant(QString()));
        }
    }
}
