// Template workbooks: filling a copy, reading cells back, the import rules.
#include "core/resources.h"
#include "core/workbook/cells.h"
#include "core/workbook/excel.h"
#include "another_reader.h"
#include "support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

struct OpenerScope
{
    QStringList opened;
    test::ServicesScope services;
    bool succeed = true;
    OpenerScope()
    {
        services->openDocument = [this](const QString &path) {
            opened << path;
            return succeed;
        };
    }
    ~OpenerScope()
    {
        for (const QString &path : opened)
            QFile::remove(path);
    }
};

} // namespace

TEST(Workbook, TemplateFilledAndReadBackCellByCell)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    OpenerScope opener;
    EXPECT_TRUE(installResources().isEmpty());
    const QString templatePath = home.file(QStringLiteral("excel/excel_rapor.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(templatePath));
    const QByteArray pristine = [&] {
        QFile f(templatePath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    auto book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    ASSERT_TRUE(book);
    // Written out of order on purpose: rows and cells must still land in place.
    EXPECT_TRUE(book->setCell(4, 3, QStringLiteral("İŞLEM ığüşöç")));
    EXPECT_TRUE(book->setCell(1, 2, QStringLiteral("KULLANICI LOG RAPORU")));
    EXPECT_TRUE(book->setCell(4, 1, QVariant::fromValue(Money::fromUnits(12345678))));
    EXPECT_TRUE(book->setCell(4, 2, 42));
    EXPECT_TRUE(book->setCell(2, 3, QStringLiteral("Tarih : 31/12/2024")));
    EXPECT_TRUE(book->setCell(3, 28, QStringLiteral("  boşluklu  ")));
    EXPECT_TRUE(book->setCell(1, 2, QStringLiteral("KULLANICI LOG RAPORU 2")));
    ASSERT_TRUE(ShowExcelWorkbook(*book));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(dialogs->texts(), QStringList {QStringLiteral("Dosya Kaydedildi: ") + opener.opened.first()});

    Workbook copy;
    QString error;
    ASSERT_TRUE(copy.open(opener.opened.first(), &error)) << error.toStdString();
    ASSERT_TRUE(copy.selectSheet(QStringLiteral("sayfa1")));
    EXPECT_EQ(copy.cell(1, 2), QVariant(QStringLiteral("KULLANICI LOG RAPORU 2")));
    EXPECT_EQ(copy.cell(2, 3), QVariant(QStringLiteral("Tarih : 31/12/2024")));
    EXPECT_EQ(copy.cell(4, 1).toDouble(), 1234.5678);
    EXPECT_EQ(copy.cellText(4, 2), QStringLiteral("42"));
    EXPECT_EQ(copy.cell(4, QStringLiteral("C")), QVariant(QStringLiteral("İŞLEM ığüşöç")));
    EXPECT_EQ(copy.cell(3, QStringLiteral("AB")), QVariant(QStringLiteral("  boşluklu  ")));
    EXPECT_FALSE(copy.cell(1, 1).isValid());
    EXPECT_FALSE(copy.cell(5, 1).isValid());

    QFile f(templatePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pristine) << "the template itself stays blank";
}

namespace {

// One part of an .xlsx package, read with Debian's python3.
QString packagePart(const QString &path, const QString &part)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "names = zipfile.ZipFile(sys.argv[1]).namelist()\n"
                                 "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode() "
                                 "if sys.argv[2] in names else '-')"),
                  path, part});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput());
}

// The package with `text` in place of `was` in one part, as a spreadsheet program that worked its
// formulas out would save it.
bool replaceInPart(const QString &path, const QString &part, const QString &was, const QString &text)
{
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile\n"
                        "old = zipfile.ZipFile(sys.argv[1])\n"
                        "parts = [(n, old.read(n)) for n in old.namelist()]\n"
                        "with zipfile.ZipFile(sys.argv[1], 'w') as new:\n"
                        "    for n, data in parts:\n"
                        "        new.writestr(n, data.replace(sys.argv[3].encode(), sys.argv[4].encode()) "
                        "if n == sys.argv[2] else data)"),
         path, part, was, text});
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

// A template as a spreadsheet program saves one: styled cells, a formula total with its last
// result, a summary sheet that reads the first, and a calculation chain.
void writeFormulaTemplate(const QString &path)
{
    const QByteArray types
        = R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)";
    const QByteArray rootRels
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const QByteArray workbook
        = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView/></bookViews><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/><sheet name="Özet" sheetId="2" r:id="rId2"/></sheets><extLst/></workbook>)";
    const QByteArray rels
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/><Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    // Styles: 1 a date (dd.mm.yyyy), 2 an amount, 3 bold (the row 8 style), 4 a column style.
    const QByteArray styles
        = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="dd\.mm\.yyyy"/></numFmts><fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/><xf numFmtId="4" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/><xf numFmtId="4" fontId="1" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1"/></cellXfs></styleSheet>)";
    const QByteArray sheet1
        = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:B7"/><cols><col min="3" max="3" width="14" style="4" customWidth="1"/></cols><sheetData><row r="5" spans="1:2"><c r="A5" s="1"/><c r="B5" s="2"/></row><row r="6" spans="1:2"><c r="B6" s="2"/></row><row r="7" spans="1:2"><c r="A7" t="s"><v>0</v></c><c r="B7" s="2"><f>SUM(B5:B6)</f><v>0</v></c></row><row r="8" s="3" customFormat="1"/></sheetData></worksheet>)";
    const QByteArray sheet2
        = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="str"><f>Sayfa1!B7&amp;" TL"</f><v>0 TL</v></c></row></sheetData></worksheet>)";
    const QByteArray sst
        = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>TOPLAM</t></si></sst>)";
    const QByteArray chain
        = R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B7" i="1"/><c r="A1" i="2"/></calcChain>)";
    ASSERT_TRUE(Workbook::writePackage({{QStringLiteral("[Content_Types].xml"), types},
                                        {QStringLiteral("_rels/.rels"), rootRels},
                                        {QStringLiteral("xl/workbook.xml"), workbook},
                                        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                        {QStringLiteral("xl/styles.xml"), styles},
                                        {QStringLiteral("xl/sharedStrings.xml"), sst},
                                        {QStringLiteral("xl/calcChain.xml"), chain},
                                        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1},
                                        {QStringLiteral("xl/worksheets/sheet2.xml"), sheet2}},
                                       path));
}

} // namespace

TEST(Workbook, FilledTemplateKeepsStylesAndFormulasAndTakesDates)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    OpenerScope opener;
    installResources();
    writeFormulaTemplate(home.file(QStringLiteral("excel/toplam.xlsx")));
    auto book = OpenExcelTemplate(QStringLiteral("toplam.xlsx"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->setCell(5, 1, QDate(2025, 6, 15))); // a date cell of the template
    EXPECT_TRUE(book->setCell(6, 1, QDate(2024, 2, 29))); // a new cell: it becomes a date cell
    EXPECT_TRUE(book->setCell(5, 2, QVariant::fromValue(Money::fromUnits(12345000))));
    EXPECT_TRUE(book->setCell(6, 2, 100));
    EXPECT_TRUE(book->setCell(5, 3, 7)); // the column has a style
    EXPECT_TRUE(book->setCell(8, 2, QStringLiteral("imza"))); // the row has a style
    EXPECT_TRUE(book->setCell(9, 1, QStringLiteral("15/06/2025"))); // a grid's text stays text
    ASSERT_TRUE(ShowExcelWorkbook(*book));
    ASSERT_EQ(opener.opened.size(), 1);
    const QString copyPath = opener.opened.first();

    // Read back before a spreadsheet program works the total out, the copy is refused naming it;
    // once worked out, it reads.
    Workbook copy;
    ASSERT_TRUE(copy.open(copyPath));
    EXPECT_FALSE(copy.selectSheet(1));
    EXPECT_TRUE(copy.sheetError().contains(u"Sayfa1 sayfasındaki B7 hücresindeki formülün sonucu"_s))
        << copy.sheetError().toStdString();
    QTemporaryDir folder;
    const QString worked = folder.filePath(u"hesaplanmis.xlsx"_s);
    ASSERT_TRUE(QFile::copy(copyPath, worked));
    ASSERT_TRUE(replaceInPart(worked, u"xl/worksheets/sheet1.xml"_s, u"<f>SUM(B5:B6)</f></c>"_s,
                              u"<f>SUM(B5:B6)</f><v>1334.5</v></c>"_s));
    ASSERT_TRUE(copy.open(worked));
    ASSERT_TRUE(copy.selectSheet(1)) << copy.sheetError().toStdString();
    EXPECT_EQ(copy.cell(7, 2), QVariant(1334.5));
    EXPECT_EQ(copy.cell(5, 1), QVariant(QDate(2025, 6, 15)));
    EXPECT_EQ(copy.cell(6, 1), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(copy.cell(9, 1), QVariant(QStringLiteral("15/06/2025")));
    EXPECT_EQ(copy.date(6, 1), QDate(2024, 2, 29));
    EXPECT_EQ(copy.cell(5, 2), QVariant(1234.5));
    EXPECT_EQ(copy.cell(7, 1), QVariant(QStringLiteral("TOPLAM")));

    const QString sheet = packagePart(copyPath, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral(R"(<c r="A5" s="1"><v>45823</v></c>)"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral(R"(<c r="B5" s="2"><v>1234.5</v></c>)")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(R"(<c r="C5" s="4"><v>7</v></c>)")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(R"(<c r="B8" s="3" t="inlineStr">)")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(R"(<c r="B7" s="2"><f>SUM(B5:B6)</f></c>)")))
        << "the formula stays, its stale result goes";
    EXPECT_TRUE(packagePart(copyPath, QStringLiteral("xl/worksheets/sheet2.xml"))
                    .contains(QStringLiteral(R"(<c r="A1"><f>Sayfa1!B7&amp;" TL"</f></c>)")));
    // A6 had no style: it takes a copy of style 0 that shows the date as dd/mm/yyyy.
    const QString styles = packagePart(copyPath, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral(R"(<c r="A6" s="5"><v>45351</v></c>)"))) << sheet.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral(R"(<numFmt numFmtId="165" formatCode="dd\/mm\/yyyy"/>)")))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral(R"(<cellXfs count="6">)")));
    EXPECT_TRUE(packagePart(copyPath, QStringLiteral("xl/workbook.xml"))
                    .contains(QStringLiteral(R"(</sheets><calcPr fullCalcOnLoad="1"/><extLst/>)")));
    EXPECT_EQ(packagePart(copyPath, QStringLiteral("xl/calcChain.xml")), QStringLiteral("-"));
    EXPECT_FALSE(packagePart(copyPath, QStringLiteral("xl/_rels/workbook.xml.rels")).contains(u"calcChain"));
    EXPECT_FALSE(packagePart(copyPath, QStringLiteral("[Content_Types].xml")).contains(u"calcChain"));
    EXPECT_EQ(dialogs->texts(), QStringList {QStringLiteral("Dosya Kaydedildi: ") + opener.opened.last()});
}

TEST(Workbook, FilledWorkbooksAreKeptInTheOutputFolderAndTheUserIsToldWhere)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    OpenerScope opener;
    opener.services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30, 5)); };
    installResources();
    const QString folder = home.file(QStringLiteral("ciktilar"));
    EXPECT_FALSE(QDir(folder).exists());

    for (const bool viewerStarts : {true, true, false}) {
        opener.succeed = viewerStarts;
        auto book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
        ASSERT_TRUE(book);
        book->setCell(1, 2, QStringLiteral("KULLANICI LOG RAPORU"));
        EXPECT_EQ(ShowExcelWorkbook(*book), viewerStarts);
    }
    // Made when missing; the same second gives a name of its own, so an open file is never
    // written over.
    const QStringList expected {folder + QStringLiteral("/excel_rapor-20250615-103005.xlsx"),
                                folder + QStringLiteral("/excel_rapor-20250615-103005-2.xlsx"),
                                folder + QStringLiteral("/excel_rapor-20250615-103005-3.xlsx")};
    EXPECT_EQ(opener.opened, expected);
    for (const QString &path : expected) {
        Workbook written;
        ASSERT_TRUE(written.open(path)) << path.toStdString();
        ASSERT_TRUE(written.selectSheet(1));
        EXPECT_EQ(written.cell(1, 2).toString(), QStringLiteral("KULLANICI LOG RAPORU"));
    }
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries[0].text, QStringLiteral("Dosya Kaydedildi: ") + expected[0]);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
    // No program to show it: said, with the file's name, instead of silence.
    EXPECT_TRUE(dialogs->entries[2].text.startsWith(QStringLiteral("Dosya Kaydedildi: ") + expected[2]
                                                    + QStringLiteral("\nDosya açılamadı")))
        << dialogs->entries[2].text.toStdString();
    EXPECT_EQ(dialogs->entries[2].icon, Icon::Warning);
    opener.opened.clear(); // the user's files stay
    EXPECT_TRUE(QFileInfo::exists(expected[0]));
}

TEST(Workbook, ReadsSharedStringsDatesAndNamedSheet)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("import.xlsx"));
    const QByteArray workbook
        = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Özet" sheetId="1" r:id="rId1"/><sheet name="Sayfa1" sheetId="2" r:id="rId2"/></sheets></workbook>)";
    const QByteArray rels
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";
    const QByteArray sst
        = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>1.234,56</t></si><si><r><t>Cari </t></r><r><t>Tahsilat</t></r><rPh><t>x</t></rPh></si></sst>)";
    const QByteArray styles
        = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="164" formatCode="dd\.mm\.yyyy"/><numFmt numFmtId="165" formatCode="#,##0.00&quot; TL&quot;"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    const QByteArray sheet1
        = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)";
    const QByteArray sheet2
        = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2" t="s"><v>1</v></c><c r="C2" s="1"><v>45356</v></c><c r="D2" s="2"><v>-75.5</v></c><c r="E2" s="3"><v>45657</v></c></row><row><c t="inlineStr"><is><t>satır 3</t></is></c><c t="b"><v>1</v></c><c t="str"><v>formül</v></c></row></sheetData></worksheet>)";
    ASSERT_TRUE(Workbook::writePackage({{QStringLiteral("xl/workbook.xml"), workbook},
                                        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                        {QStringLiteral("xl/sharedStrings.xml"), sst},
                                        {QStringLiteral("xl/styles.xml"), styles},
                                        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1},
                                        {QStringLiteral("xl/worksheets/sheet2.xml"), sheet2}},
                                       path));
    test::DialogsScope dialogs;
    auto book = OpenExcelImport(path, QStringLiteral("Sayfa1"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheetNames(), (QStringList {QStringLiteral("Özet"), QStringLiteral("Sayfa1")}));
    EXPECT_EQ(book->currentSheet(), 2);
    EXPECT_EQ(book->cell(2, 1), QVariant(QStringLiteral("1.234,56")));
    EXPECT_EQ(book->cell(2, 2), QVariant(QStringLiteral("Cari Tahsilat")));
    EXPECT_EQ(book->cell(2, 3), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(book->cell(2, 4), QVariant(-75.5)) << "a money format is not a date";
    EXPECT_EQ(book->cell(2, 5), QVariant(QDate(2024, 12, 31)));
    EXPECT_EQ(book->cell(3, 1), QVariant(QStringLiteral("satır 3")));
    EXPECT_EQ(book->cell(3, 2), QVariant(true));
    EXPECT_EQ(book->cell(3, 3), QVariant(QStringLiteral("formül")));
    EXPECT_EQ(ReadImportAmount(book->cell(2, 1), 2, u"A"_s).value, Money::fromUnits(12345600));
    EXPECT_EQ(ReadImportAmount(book->cell(2, 4), 2, u"D"_s).value, Money::fromUnits(-755000));
    EXPECT_EQ(book->date(2, 3), QDate(2024, 3, 5));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    EXPECT_FALSE(OpenExcelImport(path, QStringLiteral("Sayfa9")));
    EXPECT_TRUE(dialogs->said(QStringLiteral("Sayfa1 Bulunamadı!")));
}

TEST(Workbook, MissingOrUnreadableTemplateSaysSoAndWritesNothing)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    OpenerScope opener;
    EXPECT_FALSE(OpenExcelTemplate(QStringLiteral("cari_extre.xlsx")));
    const QString path = excelTemplatePath(QStringLiteral("cari_extre.xlsx"));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(QStringLiteral("Dosya Açılamıyor! (") + path
                                                    + QStringLiteral(")\n")));
    EXPECT_EQ(dialogs->entries[0].title, QStringLiteral("Uyarı"));
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);

    home.write(QStringLiteral("excel/banka_fisler.xlsx"), "not a workbook");
    EXPECT_FALSE(OpenExcelTemplate(QStringLiteral("banka_fisler.xlsx"), OpenFailureText::Short));
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(dialogs->entries[1].text.startsWith(QStringLiteral("Dosya Açılamıyor!")));
    // The short text names no folder; the reason may still hold a bracket of its own.
    EXPECT_FALSE(dialogs->entries[1].text.contains(home.path())) << dialogs->entries[1].text.toStdString();

    // An old-format file that is not really one.
    home.write(QStringLiteral("eski.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
    EXPECT_FALSE(OpenExcelImport(home.file(QStringLiteral("eski.xls"))));
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A template whose formulas kept no result, as XlsxWriter, openxlsx and ExcelJS write them, is
// filled and saved with its formulas, which the copy keeps no result of anyway; read for an
// import, it is refused naming its first formula.
TEST(Workbook, TemplatesAreFilledWhateverTheirFormulasKeptAndRefusedAsImports)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    OpenerScope opener;
    for (const char *writer : {"xlsxwriter", "openxlsx", "exceljs"}) {
        SCOPED_TRACE(writer);
        const QString name = u"formula-writers-"_s + QLatin1String(writer) + u"-formulas.xlsx"_s;
        QFile fixture(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name);
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        home.write(u"excel/"_s + name, fixture.readAll());
        const std::unique_ptr<Workbook> book = OpenExcelTemplate(name);
        ASSERT_TRUE(book) << dialogs->texts().join(u'\n').toStdString();
        EXPECT_TRUE(book->setCell(2, 1, u"dolduruldu"_s));
        ASSERT_TRUE(ShowExcelWorkbook(*book));
        EXPECT_EQ(test::byAnotherReader(opener.opened.last(), R"(
for c in sheet.iter(main + 'c'):
    f, t = c.find(main + 'f'), c.find(main + 'is/' + main + 't')
    print('|'.join((c.get('r'), '' if f is None else f.text, '' if t is None else t.text)))
)"),
                  QStringList({u"A1||"_s, u"B1|A1*2|"_s, u"C1|1+2|"_s, u"D1|IF(A1>3,\"büyük\",\"küçük\")|"_s,
                               u"A2||dolduruldu"_s}));

        const QString path = home.file(u"excel/"_s + name);
        EXPECT_FALSE(OpenExcelImport(path));
        EXPECT_EQ(dialogs->texts().last(),
                  name + u" okunamadı: "_s + workbook::formulaWithoutResult(u"Sayfa1"_s, u"B1"_s));
    }
}

namespace {

const QByteArray mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A one-sheet package with the given shared strings part (none when null), sheet data, styles
// part (none when null) and workbook properties (<workbookPr .../>).
bool writeBookWithStrings(const QString &path, const QByteArray &sstPart, const QByteArray &sheetData,
                          const QByteArray &styles = QByteArray(),
                          const QByteArray &properties = QByteArray())
{
    const QByteArray workbook = "<workbook xmlns=\"" + mainNs
        + R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" + properties
        + R"(<sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray stylesRel
        = R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    const QByteArray rels
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
        + (styles.isNull() ? QByteArray() : stylesRel) + "</Relationships>";
    QList<std::pair<QString, QByteArray>> parts {
        {QStringLiteral("xl/workbook.xml"), workbook},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"}};
    if (!sstPart.isNull())
        parts.append({QStringLiteral("xl/sharedStrings.xml"), sstPart});
    if (!styles.isNull())
        parts.append({QStringLiteral("xl/styles.xml"), styles});
    return Workbook::writePackage(parts, path);
}

bool writeSmallBook(const QString &path, const QByteArray &sst, const QByteArray &sheetData)
{
    return writeBookWithStrings(path, "<sst xmlns=\"" + mainNs + "\">" + sst + "</sst>", sheetData);
}

QByteArray nested(const QByteArray &open, const QByteArray &close, int depth, const QByteArray &inner)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

} // namespace

TEST(Workbook, DamagedPackagesAreRefusedNamingTheFileAndTheReason)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("dis.xlsx"));
    ASSERT_TRUE(
        writeSmallBook(path, "<si><t>a</t></si>", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    // Every part claims to unpack to 3.7 GB: refused before anything that size is asked for.
    QByteArray huge = good;
    for (const auto &[signature, offset] :
         {std::pair {QByteArray("PK\x03\x04"), 22}, {QByteArray("PK\x01\x02"), 24}})
        for (qsizetype at = huge.indexOf(signature); at >= 0; at = huge.indexOf(signature, at + 4))
            huge.replace(at + offset, 4, QByteArray("\x00\x00\x00\xF0", 4));

    // The first part's packed bytes changed: its check sum no longer holds.
    QByteArray damaged = good;
    const int dataStart
        = 30 + uchar(good[26]) + 256 * uchar(good[27]) + uchar(good[28]) + 256 * uchar(good[29]);
    for (int i = 0; i < 8; ++i)
        damaged[dataStart + 4 + i] = char(damaged[dataStart + 4 + i] ^ 0x5A);
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"cut in half", good.left(good.size() / 2),
         QStringLiteral("dis.xlsx okunamadı: dosya bozuk ya da bir Excel dosyası değil.")},
        {"empty", QByteArray(), QStringLiteral("dis.xlsx okunamadı: dosya boş.")},
        {"huge parts", huge,
         QStringLiteral("dis.xlsx okunamadı: xl/workbook.xml bölümü açıldığında çok büyük")},
        {"damaged data", damaged, QStringLiteral("dis.xlsx okunamadı: xl/workbook.xml bölümü bozuk")},
        {"no workbook part", QByteArray(good).replace("xl/workbook.xml", "xl/workbook.xm_"),
         QStringLiteral("dis.xlsx okunamadı: xl/workbook.xml bölümü yok ya da bozuk.")},
    };
    for (const auto &c : cases) {
        home.write(QStringLiteral("dis.xlsx"), c.bytes);
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(path, &error) && book.selectSheet(1)) << c.name;
        EXPECT_TRUE(error.startsWith(c.reason)) << c.name << ": " << error.toStdString();
        EXPECT_FALSE(book.isOpen()) << c.name;
    }
}

TEST(Workbook, DeepNestingAndCellsOutsideTheSheetAreSafe)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("derin.xlsx"));

    // Text nested nearly as deep as a part may nest (deeper is refused saying so).
    ASSERT_TRUE(writeSmallBook(path, "<si>" + nested("<r>", "</r>", 250, "<t>iç</t>") + "</si>",
                               R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is>)"
                                   + nested("<r>", "</r>", 240, "<t>satır</t>") + "</is></c></row>"));
    Workbook deep;
    QString error;
    ASSERT_TRUE(deep.open(path, &error)) << error.toStdString();
    ASSERT_TRUE(deep.selectSheet(1));
    EXPECT_EQ(deep.cell(1, 1), QVariant(QStringLiteral("iç")));
    EXPECT_EQ(deep.cell(1, 2), QVariant(QStringLiteral("satır")));

    const struct
    {
        QByteArray row;
        const char *reference;
    } outside[] = {
        {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", "XFE1"},
        {R"(<row r="1048577"><c><v>1</v></c></row>)", "1048577"},
        {R"(<row r="1"><c r="C1048577"><v>1</v></c></row>)", "C1048577"},
        {R"(<row r="1"><c r="AAAAAAA1"><v>1</v></c></row>)", "AAAAAAA1"},
        {R"(<row r="-3"><c><v>1</v></c></row>)", "-3"},
    };
    for (const auto &c : outside) {
        ASSERT_TRUE(
            writeSmallBook(path, "<si><t>a</t></si>", R"(<row r="1"><c r="C1"><v>5</v></c></row>)" + c.row));
        Workbook book;
        ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
        EXPECT_FALSE(book.selectSheet(1)) << c.reference;
        EXPECT_EQ(
            book.sheetError(),
            QStringLiteral("derin.xlsx okunamadı: Sayfa1 sayfasındaki %1 hücresi sayfanın sınırları dışında.")
                .arg(QLatin1String(c.reference)));
        EXPECT_FALSE(book.cell(1, 3).isValid()) << c.reference;
    }
    test::DialogsScope dialogs;
    EXPECT_FALSE(OpenExcelImport(path));
    EXPECT_TRUE(dialogs->said(
        QStringLiteral("derin.xlsx okunamadı: Sayfa1 sayfasındaki -3 hücresi sayfanın sınırları dışında.")));

    EXPECT_EQ(Workbook::columnNumber(QStringLiteral("XFD")), 16384);
    EXPECT_EQ(Workbook::columnNumber(QStringLiteral("XFE")), 0);
    EXPECT_EQ(Workbook::columnNumber(QStringLiteral("AAAAAAA")), 0);
}

TEST(Workbook, PartsThatDoNotReadOrPassTheBoundsRefuseTheBook)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("metin.xlsx"));
    const QByteArray cell = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    const auto strings
        = [](const QByteArray &items) { return "<sst xmlns=\"" + mainNs + "\">" + items + "</sst>"; };
    const QString damaged = QStringLiteral("metin.xlsx okunamadı: xl/sharedStrings.xml bölümü bozuk.");
    const QString tooLarge = QStringLiteral("metin.xlsx okunamadı: xl/sharedStrings.xml bölümü açıldığında "
                                            "çok büyük (en çok 1048576 metin, 64 MB).");
    const struct
    {
        const char *name;
        QByteArray sst;
        QString error;
    } cases[] = {
        {"cut short", strings("<si><t>a</t></si><si><t>b").chopped(6), damaged},
        {"not closed", strings("<si><t>a</t></si><si><t>b</t>"), damaged},
        {"entities declared", "<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\">]>" + strings("<si><t>&a;</t></si>"),
         damaged},
        {"an entity never declared", strings("<si><t>&a;</t></si>"), damaged},
        {"more strings than a workbook may hold", strings(QByteArray("<si/>").repeated((1 << 20) + 1)),
         tooLarge},
        {"more text than a workbook may hold",
         strings(QByteArray("<si><t>" + QByteArray(1 << 20, 'a') + "</t></si>").repeated(33)), tooLarge},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(writeBookWithStrings(path, c.sst, cell)) << c.name;
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(path, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(book.isOpen()) << c.name;
    }

    // A strings part the package names and lacks, as openxlsx leaves out for a workbook of
    // numbers, is read as empty: a cell naming a string of it is refused as the part is missing,
    // a cell of no string read as the other readers read it.
    const struct
    {
        const char *name;
        QByteArray cells;
        QVariant value; // of A1; invalid: refused
    } unused[] = {
        {"a string named", cell, {}},
        {"none named", R"(<row r="1"><c r="A1"><v>1.5</v></c><c r="B1" t="s"/></row>)", 1.5},
        {"a string of no number", R"(<row r="1"><c r="A1" t="s"><v/></c></row>)", u""_s},
    };
    for (const auto &c : unused) {
        ASSERT_TRUE(writeBookWithStrings(path, QByteArray(), c.cells)) << c.name;
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(path, &error)) << c.name << error.toStdString();
        EXPECT_EQ(book.selectSheet(1), c.value.isValid()) << c.name;
        EXPECT_EQ(book.sheetError(),
                  c.value.isValid() ? QString() : u"metin.xlsx okunamadı: xl/sharedStrings.xml bölümü yok."_s)
            << c.name;
        EXPECT_EQ(book.cell(1, 1), c.value) << c.name;
    }
    {
        Workbook numbers;
        QString error;
        ASSERT_TRUE(numbers.open(
            QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/formula-writers-openxlsx-numbers.xlsx"_s, &error))
            << error.toStdString();
        ASSERT_TRUE(numbers.selectSheet(1)) << numbers.sheetError().toStdString();
        EXPECT_EQ(numbers.cell(1, 1), QVariant(1.5));
        EXPECT_EQ(numbers.cell(2, 2), QVariant(4.0));
    }

    // Up to the bounds, and as runs without their phonetic hints.
    ASSERT_TRUE(writeBookWithStrings(
        path,
        strings(
            QByteArray("<si/>").repeated((1 << 20) - 2)
            + R"(<si><r><t xml:space="preserve">Cari </t></r><r><t>Tahsilat</t></r><rPh><t>x</t></rPh></si>)"
              "<si><t>&lt;a&amp;b&gt;</t></si>"),
        R"(<row r="1"><c r="A1" t="s"><v>1048574</v></c><c r="B1" t="s"><v>1048575</v></c></row>)"));
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    ASSERT_TRUE(book.selectSheet(1)) << book.sheetError().toStdString();
    EXPECT_EQ(book.cell(1, 1), QVariant(QStringLiteral("Cari Tahsilat")));
    EXPECT_EQ(book.cell(1, 2), QVariant(QStringLiteral("<a&b>")));

    // Styles whose tree would pass the bound, and styles that do not read (dates would read as
    // bare numbers), refuse the book before anything that size is built. A sheet is held to what
    // its reader keeps, cells and their texts, whatever its markup: 9.4 million empty cells hold
    // nothing, 2.2 million numbers read (a price list of 190,000 rows of 10 is 1.9 million), and
    // past the bound the refusal names the row it was passed in.
    const QByteArray styleSheet
        = "<styleSheet xmlns=\"" + mainNs + "\"><cellXfs><xf numFmtId=\"14\"/></cellXfs>";
    const QByteArray manyCells = ("<row>" + QByteArray("<c/>").repeated(16384) + "</row>").repeated(576);
    const QByteArray numbers
        = ("<row>" + QByteArray("<c><v>1</v></c>").repeated(16) + "</row>").repeated(140000);
    const QByteArray styledRow = "<row>" + QByteArray("<c s=\"1\"/>").repeated(16384) + "</row>";
    const QByteArray longText
        = "<row><c t=\"inlineStr\"><is><t>" + QByteArray(22 << 20, 'a') + "</t></is></c></row>";
    const QString sheetTooLarge
        = u"metin.xlsx okunamadı: Sayfa1 sayfası çok büyük (en çok 4194304 hücre, 128 MB metin); sınır %1. "
          "satırda aşılıyor."_s;
    const struct
    {
        const char *name;
        QByteArray sheet, styles;
        QString error; // empty: read
    } trees[] = {
        {"styles cut short", cell, styleSheet,
         QStringLiteral("metin.xlsx okunamadı: xl/styles.xml bölümü bozuk.")},
        {"styles of many elements", cell, styleSheet + QByteArray("<x/>").repeated(9 << 20) + "</styleSheet>",
         QStringLiteral("metin.xlsx okunamadı: xl/styles.xml bölümü açıldığında çok büyük (en çok 512 MB).")},
        {"a sheet of many empty cells", manyCells, QByteArray(), {}},
        {"a sheet of 2.2 million numbers", numbers, QByteArray(), {}},
        {"a sheet of more cells held than the bound", styledRow.repeated(257), QByteArray(),
         sheetTooLarge.arg(257)},
        {"a sheet of more text held than the bound", longText.repeated(3), QByteArray(),
         sheetTooLarge.arg(3)},
    };
    for (const auto &c : trees) {
        ASSERT_TRUE(writeBookWithStrings(path, strings("<si><t>a</t></si>"), c.sheet, c.styles)) << c.name;
        Workbook read;
        QString why;
        const bool wasRead = read.open(path, &why) && read.selectSheet(1);
        EXPECT_EQ(wasRead, c.error.isEmpty()) << c.name;
        EXPECT_EQ(why.isEmpty() ? read.sheetError() : why, c.error) << c.name;
    }
    Workbook priceList;
    ASSERT_TRUE(writeBookWithStrings(path, strings("<si><t>a</t></si>"), numbers));
    ASSERT_TRUE(priceList.open(path) && priceList.selectSheet(1)) << priceList.sheetError().toStdString();
    EXPECT_EQ(priceList.cell(140000, 16), QVariant(1.0));

    // A cell naming a string the part does not hold is not read as an empty one.
    ASSERT_TRUE(
        writeSmallBook(path, "<si><t>a</t></si>", R"(<row r="4"><c r="B4" t="s"><v>1</v></c></row>)"));
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    EXPECT_FALSE(book.selectSheet(1));
    EXPECT_EQ(
        book.sheetError(),
        QStringLiteral(
            "metin.xlsx okunamadı: Sayfa1 sayfasındaki B4 hücresi olmayan bir ortak metni gösteriyor."));

    // A formula written without its result, by a program that does not calculate, is refused
    // naming it, whatever its type; a text result of nothing is a result.
    const QString noResult
        = u"metin.xlsx okunamadı: "_s + workbook::formulaWithoutResult(u"Sayfa1"_s, u"C2"_s);
    const struct
    {
        const char *name;
        QByteArray cell;
        QVariant value; // invalid: refused
    } formulas[] = {
        {"no value", R"(<c r="C2"><f>A1+B1</f></c>)", {}},
        {"an empty value", R"(<c r="C2"><f>A1+B1</f><v></v></c>)", {}},
        {"of number type", R"(<c r="C2" t="n"><f>A1+B1</f><v/></c>)", {}},
        {"a text of no value", R"(<c r="C2" t="str"><f>A1&amp;B1</f></c>)", {}},
        {"a boolean of no value", R"(<c r="C2" t="b"><f>A1&gt;B1</f></c>)", {}},
        {"an error of no value", R"(<c r="C2" t="e"><f>A1/0</f></c>)", {}},
        {"a shared string of no value", R"(<c r="C2" t="s"><f>A1&amp;B1</f></c>)", {}},
        {"an inline text", R"(<c r="C2" t="inlineStr"><f>A1&amp;B1</f><is><t>12</t></is></c>)", u"12"_s},
        {"an empty text", R"(<c r="C2" t="str"><f>""</f><v></v></c>)", u""_s},
        {"with its result", R"(<c r="C2"><f>A1+B1</f><v>3</v></c>)", 3.0},
        {"0 as its result", R"(<c r="C2"><f>B1-A1*2</f><v>0</v></c>)", 0.0},
    };
    for (const auto &c : formulas) {
        ASSERT_TRUE(
            writeSmallBook(path, "<si><t>a</t></si>",
                           R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row><row r="2">)"
                               + c.cell + "</row>"))
            << c.name;
        ASSERT_TRUE(book.open(path, &error)) << c.name;
        EXPECT_EQ(book.selectSheet(1), c.value.isValid()) << c.name;
        EXPECT_EQ(book.sheetError(), c.value.isValid() ? QString() : noResult) << c.name;
        if (c.value.isValid()) {
            EXPECT_EQ(book.cell(2, 3), c.value) << c.name;
        }
    }
}

// Workbooks that XlsxWriter, Excel::Writer::XLSX, ExcelJS, openxlsx, Spreadsheet::WriteExcel, POI
// and JExcelApi wrote (fixtures/formula_writers.sh), each Sayfa1 of A1 = 5, B1 =A1*2, C1 =1+2,
// D1 =IF(A1>3,"büyük","küçük"), for JExcelApi E1 =IF(A2="","",A2) and for WriteExcel E1 =A1-5.
// Where the writer kept what it keeps in place of a result, the first such formula is named; the
// results it worked out or was given read, and so do the workbooks Gnumeric and LibreOffice
// saved again, those saved as the refusal says, and the writers' own where a record tells of
// another writer or of a result worked out.
TEST(Workbook, FormulasTheirWriterNeverWorkedOutAreRefusedNamingTheFirst)
{
    const QString fixtures = QStringLiteral(ZEPO_WORKBOOK_FIXTURES);
    QTemporaryDir changed;
    const QVariant unlooked;
    const struct
    {
        const char *file;
        bool read;
        QVariantList results; // B1, C1, D1, E1; an invalid one is not looked at
        QByteArray was, now; // bytes changed in the file before it is read
        const char *named = "B1"; // the formula refused
        const char *worked = nullptr; // what it gives, where it kept another result
    } cases[] = {
        {"xlsxwriter-formulas.xlsx", false, {}}, // 0 for every formula, worked out when opened
        {"xlsxwriter-values.xlsx", true, {10.0, 3.0, u"büyük"_s}},
        // Worked out again in LibreOffice Calc and saved as .xlsx, as the refusal says.
        {"xlsxwriter-libreoffice.xlsx", true, {10.0, 3.0, u"büyük"_s}},
        {"excel-writer-xlsx-formulas.xlsx", false, {}}, // as XlsxWriter
        {"excel-writer-xlsx-values.xlsx", true, {10.0, 3.0, u"büyük"_s}},
        {"exceljs-formulas.xlsx", false, {}}, // no value
        {"exceljs-values.xlsx", true, {10.0, 3.0, u"büyük"_s}},
        {"openxlsx-formulas.xlsx", false, {}}, // no value, as a text
        {"openxlsx-libreoffice.xlsx", true, {10.0, 3.0, u"büyük"_s}},
        {"openxlsx-gnumeric.xlsx", true, {10.0, 3.0, u"büyük"_s}},
        {"writeexcel-formulas.xls", false, {}}, // 0, set to be worked out when opened and always
        {"writeexcel-values.xls", true, {10.0, 3.0, u"büyük"_s, 0.0}},
        // The history flags Excel 97 writes in the workbook's BOF, not WriteExcel's: B1's 0, set
        // to be worked out, is the reader's to work out, and is not its result.
        {"writeexcel-formulas.xls",
         false,
         {},
         QByteArray::fromHex("0908100000060500bb0dcc0741"),
         QByteArray::fromHex("0908100000060500bb0dcc07c1"),
         "B1"},
        {"poi-formulas.xls", false, {}}, // 0, flagged to be worked out
        {"poi-evaluated.xls", true, {10.0, 3.0, u"büyük"_s}},
        // C1's result 3, as if POI's evaluator had worked it out alone: B1's 0, set to be worked
        // out, cannot be told from POI's placeholder.
        {"poi-formulas.xls",
         false,
         {},
         QByteArray::fromHex("06001d00000002000f000000000000000000"),
         QByteArray::fromHex("06001d00000002000f000000000000000840"),
         "B1"},
        // The history flags Excel 97 writes in the workbook's BOF, not POI's.
        {"poi-formulas.xls",
         false,
         {},
         QByteArray::fromHex("0908100000060500d310cc0741"),
         QByteArray::fromHex("0908100000060500d310cc07c9"),
         "B1"},
        {"jexcelapi-formulas.xls", false, {}}, // 4, flagged to be worked out
        {"jexcelapi-copied.xls", false, {}}, // Gnumeric's results, E1 "" though A2 is now 7
        // The saver's name counted as a text, as every other writer keeps it: D1, which can only
        // give a text, kept 4.
        {"jexcelapi-formulas.xls",
         false,
         {},
         "Java Excel API v2.6.12",
         QByteArray::fromHex("130000") + "Java Excel API v2.6",
         "B1"},
        {"gnumeric.xls", true, {10.0, 3.0, u"büyük"_s, u""_s}},
        {"gnumeric.xlsx", true, {10.0, 3.0, u"büyük"_s, u""_s}},
        {"libreoffice.xlsx", true, {10.0, 3.0, u"büyük"_s, u""_s}},
        // LibreOffice keeps a text result as 0 in the older format, D1's that can only be a text.
        {"libreoffice.xls", false, {}, {}, {}, "D1", "\"büyük\""},
        // D1 =IF(A1>3,(1),"küçük"), which may give a number, gives 1, not the 0 kept.
        {"libreoffice.xls",
         false,
         {},
         QByteArray::fromHex("17050062fc79fc6b"),
         QByteArray::fromHex("1e01001519400000"),
         "D1",
         "1"},
    };
    for (const auto &c : cases) {
        const QString name = u"formula-writers-"_s + QLatin1String(c.file);
        SCOPED_TRACE((name + u' ' + QString::fromLatin1(c.now.toHex())).toStdString());
        QString path = fixtures + u'/' + name;
        if (!c.was.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            ASSERT_EQ(bytes.count(c.was), 1);
            path = changed.filePath(name);
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes.replace(c.was, c.now));
        }
        Workbook book;
        QString error;
        const bool read = book.open(path, &error) && book.selectSheet(u"Sayfa1"_s);
        EXPECT_EQ(read, c.read);
        if (!c.read) {
            EXPECT_EQ(error.isEmpty() ? book.sheetError() : error,
                      name + u" okunamadı: "_s
                          + (c.worked ? workbook::keptResultDiffers(u"Sayfa1"_s, QLatin1String(c.named),
                                                                    u"0"_s, QString::fromUtf8(c.worked))
                                      : workbook::formulaWithoutResult(u"Sayfa1"_s, QLatin1String(c.named))));
            continue;
        }
        EXPECT_EQ(book.cell(1, 1), QVariant(5.0));
        for (int i = 0; i < c.results.size(); ++i) {
            if (c.results[i].isValid()) {
                EXPECT_EQ(book.cell(1, 2 + i), c.results[i]) << Workbook::columnLetters(2 + i).toStdString();
            }
        }
    }
}

// A result kept that its formula cannot give is refused naming the cell: a number for a formula
// that can only give a text or a boolean, or that names a cell of the sheet holding a text; a 0
// where XlsxWriter's calculation id says it may be a placeholder. A formula that kept nothing
// reads as empty where the sheet's other formulas kept theirs, and a cell of a type but no value
// holds nothing.
TEST(Workbook, KeptResultsTheirFormulasCannotGiveAreRefusedNamingTheCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sonuc.xlsx"_s);
    const QByteArray xlsxWriter = R"(<calcPr calcId="124519" fullCalcOnLoad="1"/>)";
    const QByteArray booleanFormat
        = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="&quot;TRUE&quot;;&quot;TRUE&quot;;&quot;FALSE&quot;"/></numFmts><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)";
    const QVariant empty;
    const struct
    {
        const char *name;
        QByteArray cells; // of row 1, after A1 = 5; A2 is "metin"
        const char *refused; // the cell named, or null
        QVariantList read = {}; // B1 and C1 otherwise
        QByteArray properties = {};
        QByteArray styles = {};
        bool zeroForBoolean = false; // refused as a 0 kept where TRUE or FALSE is due
        QStringList differs = {}; // refused as the result kept and the one worked out differ
    } cases[] = {
        {"a text's IF kept as 0",
         R"(<c r="B1"><f>IF(A1&gt;3,"büyük","küçük")</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"büyük\""_s}},
        {"a join as a number",
         R"(<c r="B1" t="n"><f>A2&amp;"ğ"</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"metinğ\""_s}},
        {"a text function", R"(<c r="B1"><f>_xlfn.CONCAT(A2,"x")</f><v>0</v></c>)", "B1"},
        {"a comparison kept as 2",
         R"(<c r="B1"><f>A1&gt;3</f><v>2</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"2"_s, u"DOĞRU"_s}},
        {"a comparison's bare 0", R"(<c r="B1"><f>A1&lt;3</f><v>0</v></c>)", nullptr, {false, empty}, {}, {}},
        {"TRUE() kept as 0",
         R"(<c r="B1" t="n"><f>TRUE()</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"DOĞRU"_s}},
        // A 0 XlsxWriter keeps in place of any result is told as not kept.
        {"a comparison's bare 0 under XlsxWriter's calculation id",
         R"(<c r="B1"><f>A1&lt;3</f><v>0</v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         nullptr,
         {false, 10.0},
         xlsxWriter,
         {}},
        // LibreOffice keeps a comparison of an old workbook, and a typed TRUE saved again, as numbers.
        {"a comparison kept as 1", R"(<c r="B1"><f>A1&gt;3</f><v>1</v></c>)", nullptr, {true, empty}},
        {"AND kept as 1",
         R"(<c r="B1"><f>AND(A1&gt;3,ISNUMBER(A1))</f><v>1</v></c>)",
         nullptr,
         {true, empty}},
        {"TRUE() and FALSE() kept as numbers",
         R"(<c r="B1" t="n"><f>TRUE()</f><v>1</v></c><c r="C1" t="n"><f>FALSE()</f><v>0</v></c>)",
         nullptr,
         {true, false}},
        // A 0 under a boolean format is FALSE where another comparison kept a boolean or a 1,
        // which no placeholder is; else it may be one, and in XlsxWriter's file it is one.
        {"a comparison's 0 under a boolean format beside a 1",
         R"(<c r="B1" s="1"><f>A1&lt;3</f><v>0</v></c><c r="C1" s="1"><f>A1&gt;3</f><v>1</v></c>)",
         nullptr,
         {false, true},
         {},
         booleanFormat},
        {"a comparison's 0 under a boolean format beside a boolean",
         R"(<c r="B1" s="1"><f>A1&lt;3</f><v>0</v></c><c r="C1" t="b"><f>A1=5</f><v>1</v></c>)",
         nullptr,
         {false, true},
         {},
         booleanFormat},
        {"a comparison's 0 under a boolean format alone",
         R"(<c r="B1" s="1"><f>A1&lt;3</f><v>0</v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         nullptr,
         {false, 10.0},
         {},
         booleanFormat},
        {"a comparison's 0 under a boolean format beside FALSE() kept as 0",
         R"(<c r="B1" s="1"><f>A1&lt;3</f><v>0</v></c><c r="C1"><f>FALSE()</f><v>0</v></c>)",
         nullptr,
         {false, false},
         {},
         booleanFormat},
        {"a comparison's 0 under a boolean format under XlsxWriter's calculation id",
         R"(<c r="B1" s="1"><f>A1&lt;3</f><v>0</v></c><c r="C1" s="1"><f>A1&gt;3</f><v>1</v></c>)",
         nullptr,
         {false, true},
         xlsxWriter,
         booleanFormat},
        // The empty text, kept or left out, where the formula cannot give it.
        {"an IF of two texts kept as the empty text",
         R"(<c r="B1" t="str"><f>IF(A1&gt;3,"büyük","küçük")</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"\"\""_s, u"\"büyük\""_s}},
        {"a join with a text kept as the empty text",
         R"(<c r="B1" t="str"><f>A2&amp;"/"</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"\"\""_s, u"\"metin/\""_s}},
        {"a reference to a text kept as the empty text",
         R"(<c r="B1" t="str"><f>A2</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"\"\""_s, u"\"metin\""_s}},
        {"UPPER of a text kept as the empty text by XlsxWriter",
         R"(<c r="B1"><f>UPPER("a")</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         "B1",
         {},
         xlsxWriter},
        {"an IF that may give the empty text kept so",
         R"(<c r="B1" t="str"><f>IF(A1&gt;3,"","x")&amp;UPPER(A9)</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         nullptr,
         {u""_s, 10.0}},
        // =A9 of an empty cell is 0 in both programs, and LEN of it 1.
        {"a reference to an empty cell kept as the empty text",
         R"(<c r="B1" t="str"><f>A9</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"\"\""_s, u"0"_s}},
        // XlsxWriter's 0 beside a formula that gives another value is no result.
        {"a length of a reference to an empty cell kept as 0",
         R"(<c r="B1"><f>LEN(C1)</f><v>0</v></c><c r="C1"><f>A9</f><v>0</v></c>)",
         "B1",
         {},
         xlsxWriter,
         {},
         false,
         {}},
        {"a text that reads #N/A, which is a text",
         R"(<c r="B1" t="b"><f>ISTEXT(C1)</f><v>1</v></c><c r="C1" t="inlineStr"><is><t>#N/A</t></is></c>)",
         nullptr,
         {true, u"#N/A"_s}},
        {"a difference that cancels within its last digits kept as 0",
         R"(<c r="B1"><f>IF(SUM(D1:F1)-G1=0,1,0)</f><v>0</v></c><c r="D1"><v>10.1</v></c><c r="E1"><v>20.2</v></c><c r="F1"><v>30.3</v></c><c r="G1"><v>60.6</v></c>)",
         "B1",
         {},
         xlsxWriter,
         {},
         false,
         {}},
        {"a wrong number named before a 0 that may be a placeholder",
         R"(<c r="B1"><f>A2&amp;"x"</f><v>0</v></c><c r="C1"><f>A1&gt;3</f><v>7</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"metinx\""_s}},
        {"a text kept untyped",
         R"(<c r="B1"><f>A2&amp;"ğ"</f><v>metinğ</v></c>)",
         nullptr,
         {u"metinğ"_s, empty}},
        {"a reference naming its own sheet",
         R"(<c r="B1"><f>Sayfa1!$A$2</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"metin\""_s}},
        {"a reference naming its own sheet quoted",
         R"(<c r="B1"><f>'Sayfa1'!A2</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"metin\""_s}},
        {"a reference to another sheet", R"(<c r="B1"><f>Sayfa2!A2</f><v>0</v></c>)", nullptr, {0.0, empty}},
        {"a reference to a boolean kept as 0",
         R"(<c r="B1"><f>C1</f><v>0</v></c><c r="C1" t="b"><v>1</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"DOĞRU"_s}},
        {"a reference to a boolean kept as 1",
         R"(<c r="B1"><f>C1</f><v>1</v></c><c r="C1" t="b"><v>1</v></c>)",
         nullptr,
         {true, true}},
        {"an IF of a text cell or a text",
         R"(<c r="B1"><f>IF(A1&gt;3,A2,"x")</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"metin\""_s}},
        {"a CHOOSE of text cells", R"(<c r="B1"><f>CHOOSE(2,"a",$A$2)</f><v>0</v></c>)", "B1"},
        {"an IF of a number cell or a text",
         R"(<c r="B1"><f>IF(A1&gt;3,A1,"x")</f><v>5</v></c>)",
         nullptr,
         {5.0, empty}},
        {"an IF of a boolean cell or a comparison kept as 1",
         R"(<c r="B1"><f>IF(A1&gt;3,C1,A1&lt;3)</f><v>1</v></c><c r="C1" t="b"><v>1</v></c>)",
         nullptr,
         {true, true}},
        {"a reference to a text after it",
         R"(<c r="B1"><f>A2</f><v>0</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"metin\""_s}},
        {"the second of a shared formula",
         R"(<c r="B1" t="str"><f t="shared" ref="B1:C1" si="0">A2&amp;"x"</f><v>metinx</v></c><c r="C1"><f t="shared" si="0"/><v>0</v></c>)",
         "C1",
         {},
         {},
         {},
         false,
         {u"0"_s, u"\"x\""_s}},
        {"XlsxWriter's 0 beside a result given",
         R"(<c r="B1"><f>A1*3</f><v>15</v></c><c r="C1"><f>A1*6</f><v>0</v></c>)",
         "C1",
         {},
         xlsxWriter},
        {"another writer's 0",
         R"(<c r="B1"><f>A1*3</f><v>15</v></c><c r="C1"><f>A1*6</f><v>0</v></c>)",
         "C1",
         {},
         R"(<calcPr calcId="191029" fullCalcOnLoad="1"/>)",
         {},
         false,
         {u"0"_s, u"30"_s}},
        {"a reference to a number", R"(<c r="B1"><f>$A$1</f><v>5</v></c>)", nullptr, {5.0, empty}},
        {"an IF of a text or a number",
         R"(<c r="B1"><f>IF(A1&gt;3,"a",1)</f><v>1</v></c>)",
         "B1",
         {},
         {},
         {},
         false,
         {u"1"_s, u"\"a\""_s}},
        {"a text kept as a text",
         R"(<c r="B1" t="str"><f>A2&amp;"ğ"</f><v>metinğ</v></c>)",
         nullptr,
         {u"metinğ"_s, empty}},
        {"a boolean kept as a boolean",
         R"(<c r="B1" t="b"><f>A1&gt;3</f><v>1</v></c>)",
         nullptr,
         {true, empty}},
        // ExcelJS, SheetJS and POI leave out the value of a formula given no result.
        {"nothing kept beside a result",
         R"(<c r="B1"><f>A1*2</f><v>10</v></c><c r="C1"><f>T(A1)</f></c>)",
         "C1",
         {},
         xlsxWriter},
        {"N() left out by POI's evaluator",
         R"(<c r="B1"><f>A1*2</f><v>10</v></c><c r="C1"><f>N(A1&gt;3)</f></c>)", "C1"},
        {"XlsxWriter's empty value for a number",
         R"(<c r="B1"><f>A1*2</f><v></v></c>)",
         "B1",
         {},
         xlsxWriter},
        // Excel::Writer::XLSX writes every dynamic array formula so, given a result or not.
        {"XlsxWriter's empty value for an array formula",
         R"(<c r="B1" cm="1"><f t="array" ref="B1">_xlfn._xlws.FILTER(A1:A2,A1:A2&lt;&gt;"")</f><v></v></c>)",
         "B1",
         {},
         xlsxWriter},
        {"XlsxWriter's empty text alone",
         R"(<c r="B1"><f>IF(A1&gt;3,"","x")</f><v></v></c>)",
         nullptr,
         {empty, empty},
         xlsxWriter},
        {"an empty value beside a result",
         R"(<c r="B1"><f>IF(A1&gt;3,"","x")</f><v></v></c><c r="C1"><f>A1*2</f><v>10</v></c>)",
         nullptr,
         {empty, 10.0},
         xlsxWriter},
        {"nothing kept by any", R"(<c r="B1"><f>A1*2</f><v></v></c><c r="C1"><f>T(A1)</f></c>)", "B1"},
        {"an error kept in a cell, caught by IFERROR",
         R"(<c r="B1" t="e"><v>#N/A</v></c><c r="C1"><f>IFERROR(B1,0)</f><v>0</v></c>)",
         nullptr,
         {u"#N/A"_s, 0.0}},
        {"typed cells of no value",
         R"(<c r="B1" t="b"/><c r="C1" t="inlineStr"/><c r="D1" t="str"/><c r="E1" t="e"/><c r="F1"><v></v></c>)",
         nullptr,
         {empty, empty, empty, empty, empty}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBookWithStrings(
            path, QByteArray(),
            R"(<row r="1"><c r="A1"><v>5</v></c>)" + c.cells
                + R"(</row><row r="2"><c r="A2" t="inlineStr"><is><t>metin</t></is></c></row>)",
            c.styles, c.properties));
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
        EXPECT_EQ(book.selectSheet(1), !c.refused);
        const QString cell = QLatin1String(c.refused);
        EXPECT_EQ(book.sheetError(),
                  !c.refused                ? QString()
                      : c.differs.isEmpty() ? u"sonuc.xlsx okunamadı: "_s
                          + (c.zeroForBoolean ? workbook::booleanKeptAsZero
                                              : workbook::formulaWithoutResult)(u"Sayfa1"_s, cell)
                                            : u"sonuc.xlsx okunamadı: "_s
                          + workbook::keptResultDiffers(u"Sayfa1"_s, cell, c.differs[0], c.differs[1]));
        for (int i = 0; !c.refused && i < c.read.size(); ++i) {
            EXPECT_EQ(book.cell(1, 2 + i), c.read[i]) << i;
        }
    }
}

// Workbooks their writers made and others saved again (fixtures/kept_results.sh), each refused
// naming the cell whose kept result its formula cannot give, or read as a spreadsheet shows it
// worked out.
TEST(Workbook, KeptResultsOfWritersAndTheirCopiesReadAsWorkedOutOrAreRefused)
{
    const QVariant empty;
    const QStringList differing {u"\"büyük\""_s, u"\"metinğ\""_s, u"DOĞRU"_s, u"\"metin\""_s};
    const struct
    {
        const char *file;
        QStringList sheets; // each refused naming `named`, or read
        const char *named;
        QVariantList read = {}; // B1, C1, ... of a sheet read
        QString zeroForBoolean = {}; // the sheet refused as a 0 kept where TRUE or FALSE is due
        QStringList worked = {}; // by sheet, what each named formula gives where it kept 0
    } cases[] = {
        // Each sheet's B1 kept XlsxWriter's 0: =IF(A1>3,"büyük","küçük"), =A2&"ğ", =A1>3, =A2.
        {"xlsxwriter-libreoffice.xlsx",
         {u"Sayfa1"_s, u"Sayfa2"_s, u"Sayfa3"_s, u"Sayfa4"_s},
         "B1",
         {},
         {},
         differing},
        {"xlsxwriter-gnumeric.xlsx",
         {u"Sayfa1"_s, u"Sayfa2"_s, u"Sayfa3"_s, u"Sayfa4"_s},
         "B1",
         {},
         {},
         differing},
        {"libxlsxwriter-libreoffice.xlsx",
         {u"Sayfa1"_s, u"Sayfa2"_s, u"Sayfa3"_s, u"Sayfa4"_s},
         "B1",
         {},
         {},
         differing},
        {"libxlsxwriter-gnumeric.xlsx",
         {u"Sayfa1"_s, u"Sayfa2"_s, u"Sayfa3"_s, u"Sayfa4"_s},
         "B1",
         {},
         {},
         differing},
        // LibreOffice's .xls of right results: a text, a boolean, a reference to a text kept as numbers.
        {"libreoffice-text.xls", {u"Sayfa1"_s}, "C1", {}, {}, {u"\"büyük\""_s}},
        // But for the comparison's TRUE, kept as 1, which no writer keeps in place of a result.
        {"libreoffice-boolean.xls", {u"Sayfa1"_s}, nullptr, {10.0, true}},
        {"libreoffice-reference.xls", {u"Sayfa1"_s}, "C1", {}, {}, {u"\"metin\""_s}},
        {"xlsxwriter-one-given.xlsx", {u"Sayfa1"_s}, "C1"},
        {"xlsxwriter-empty-given.xlsx", {u"Sayfa1"_s}, nullptr, {empty, 10.0}},
        // Worked out, its formulas all gave nothing: no formula kept a value, as in a sheet
        // Gnumeric saved without working it out.
        {"gnumeric-empty.xlsx", {u"Sayfa1"_s}, "B1"},
    };
    for (const auto &c : cases) {
        const QString name = u"kept-results-"_s + QLatin1String(c.file);
        SCOPED_TRACE(name.toStdString());
        Workbook book;
        QString error;
        const bool opened = book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error);
        for (const QString &sheet : c.sheets) {
            const bool read = opened && book.selectSheet(sheet);
            EXPECT_EQ(read, !c.named) << sheet.toStdString();
            if (c.named) {
                const auto why = sheet == c.zeroForBoolean ? workbook::booleanKeptAsZero
                                                           : workbook::formulaWithoutResult;
                const qsizetype at = c.sheets.indexOf(sheet);
                EXPECT_EQ(error.isEmpty() ? book.sheetError() : error,
                          name + u" okunamadı: "_s
                              + (c.worked.isEmpty()
                                     ? why(sheet, QLatin1String(c.named))
                                     : workbook::keptResultDiffers(sheet, QLatin1String(c.named), u"0"_s,
                                                                   c.worked[at])));
                continue;
            }
            EXPECT_EQ(book.cell(1, 1), QVariant(5.0));
            for (int i = 0; i < c.read.size(); ++i) {
                EXPECT_EQ(book.cell(1, 2 + i), c.read[i]) << i;
            }
        }
    }
    // pandas' openpyxl engine writes a missing value as a text cell of no text.
    Workbook pandas;
    ASSERT_TRUE(pandas.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/kept-results-pandas-missing.xlsx"_s));
    ASSERT_TRUE(pandas.selectSheet(1));
    const QVariantList rows[] = {{u"Ad"_s, u"Tutar"_s}, {u"a"_s, 1.5}, {empty, empty}, {u"c"_s, 3.0}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(pandas.cell(r + 1, col + 1), rows[r][col]) << r + 1 << ' ' << col + 1;
        }
}

namespace {

// A sheet of a workbook a writer made, in the fixtures, and what it reads as.
struct WriterSheet
{
    struct Cell
    {
        const char *reference;
        QVariant value;
    };
    const char *file;
    const char *sheet;
    const char *named; // the cell refused, or null
    std::vector<Cell> cells = {}; // of a sheet read
    bool zeroForBoolean = false; // refused as a 0 kept where TRUE or FALSE is due
    QStringList differs = {}; // refused as the result kept and the one worked out differ
};

void expectRead(const QString &name, const WriterSheet &c)
{
    SCOPED_TRACE((name + u' ' + QLatin1String(c.sheet)).toStdString());
    Workbook book;
    QString error;
    // An old workbook is read whole, and refused, when it is opened.
    const bool opened = book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error);
    const QString sheet = QLatin1String(c.sheet);
    EXPECT_EQ(opened && book.selectSheet(sheet), !c.named);
    const auto why = c.zeroForBoolean ? workbook::booleanKeptAsZero : workbook::formulaWithoutResult;
    EXPECT_EQ(
        opened ? book.sheetError() : error,
        !c.named                  ? QString()
            : c.differs.isEmpty() ? name + u" okunamadı: "_s + why(sheet, QLatin1String(c.named))
                                  : name + u" okunamadı: "_s
                + workbook::keptResultDiffers(sheet, QLatin1String(c.named), c.differs[0], c.differs[1]));
    for (const WriterSheet::Cell &cell : c.cells) {
        const QString reference = QLatin1String(cell.reference);
        EXPECT_EQ(book.cell(reference.mid(1).toInt(), Workbook::columnNumber(reference.left(1))), cell.value)
            << cell.reference;
    }
}

} // namespace

// Workbooks their writers made (fixtures/missing_results.sh): a formula that kept no result is
// refused naming the first such cell unless its writer leaves the empty text out so; a number
// LibreOffice keeps for TRUE or FALSE reads as the boolean where no placeholder is that number;
// WriteExcel's text results read as given.
TEST(Workbook, ResultsWritersLeftOutOrKeptAsNumbersReadAsTheirSpreadsheetShowsThemOrAreRefused)
{
    const QVariant empty;
    const WriterSheet cases[] = {
        // B1 given its result; C1 =A3*1.2 and D1 =IF(A1>3,"büyük","küçük") none.
        {"exceljs-one-given.xlsx", "Sayfa1", "C1"},
        {"sheetjs-one-given.xlsx", "Sayfa1", "C1"},
        // LibreOffice's results kept, B4 =SUM(B2:B3) added with none.
        {"exceljs-template.xlsx", "Sayfa1", "B4"},
        {"sheetjs-template.xlsx", "Sayfa1", "B4"},
        // xlwt's formulas converted by Gnumeric without working them out: none kept a value,
        // whether a number formula stands beside the text ones or not.
        {"gnumeric-xlwt.xlsx", "Sayfa1", "B1"},
        {"gnumeric-text.xlsx", "Sayfa1", "B1"},
        {"gnumeric-text-recalc.xlsx",
         "Sayfa1",
         nullptr,
         {{"B1", u"büyük"_s}, {"C1", u"metin"_s}, {"D1", u"METIN"_s}, {"E1", u"metin/iki"_s}}},
        // =A2="x" kept as a bare 0 in LibreOffice's first .xlsx of an .xls, as it keeps
        // XlsxWriter's placeholder for =A2="metin", whose result is TRUE; worked out again and
        // saved, the FALSE is kept as one.
        {"libreoffice-first-of-xls.xlsx", "Sayfa1", nullptr, {{"B1", false}}},
        {"libreoffice-of-xlsxwriter.xlsx", "Sayfa1", "B1", {}, false, {u"0"_s, u"DOĞRU"_s}},
        {"libreoffice-recalculated-of-xls.xlsx", "Sayfa1", nullptr, {{"B1", false}, {"C1", true}}},
        {"xlsxwriter-lone-empty.xlsx", "Sayfa1", nullptr, {{"A1", 5.0}, {"B1", empty}}},
        {"libreoffice-of-xls.xlsx",
         "Sayfa1",
         nullptr,
         {{"A1", 5.0}, {"B1", true}, {"C1", true}, {"D1", true}, {"D2", false}, {"A2", u"metin"_s}}},
        // =A1<3 kept as a bare 0, as a writer's placeholder may be.
        {"libreoffice-of-xls.xlsx", "Sayfa2", nullptr, {{"B1", false}}},
        {"libreoffice-booleans.xlsx",
         "Sayfa1",
         nullptr,
         {{"B1", true}, {"B2", false}, {"C1", true}, {"C2", false}}},
        {"writeexcel-text.xls", "Sayfa1", nullptr, {{"B1", 10.0}, {"C1", u"büyük"_s}, {"D1", u"big"_s}}},
        // C1 =D3 of a TRUE D3, kept as the number 1.
        {"libreoffice-boolean-reference.xls", "Sayfa1", nullptr, {{"B1", 10.0}, {"C1", true}, {"D3", true}}},
    };
    for (const auto &c : cases)
        expectRead(u"missing-results-"_s + QLatin1String(c.file), c);
}

// Copies made without working the formulas out, and writers' placeholders under a TRUE/FALSE
// format (fixtures/placeholders.sh): refused naming the first formula, or read as worked out.
TEST(Workbook, UnworkedCopiesAndPlaceholdersUnderABooleanFormatAreRefused)
{
    const WriterSheet cases[] = {
        // Gnumeric's .xls of xlwt's text formulas keeps the empty text for each unless it
        // recalculated them.
        {"gnumeric-text.xls", "Sayfa1", "B1"},
        // =IF(A1>3;"";A2) gives the empty text, as worked out; =T(A2) may: only the sheet tells.
        {"gnumeric-maybe-empty.xls", "Sayfa1", "C1"},
        {"gnumeric-maybe-empty-recalc.xls", "Sayfa1", nullptr, {{"B1", u""_s}, {"C1", u"metin"_s}}},
        {"gnumeric-text-recalc.xls",
         "Sayfa1",
         nullptr,
         {{"B1", u"büyük"_s}, {"C1", u"metin"_s}, {"D1", u"METIN"_s}, {"E1", u"metin/iki"_s}}},
        // B2 =A1>3 kept as the writer's 0, under a TRUE/FALSE format or General.
        {"xlsxwriter-boolean-format.xlsx", "Sayfa1", "B2"},
        {"xlsxwriter-boolean-general.xlsx", "Sayfa1", "B2"},
        {"excel-writer-xlsx-boolean-format.xlsx", "Sayfa1", "B2"},
        {"excel-writer-xlsx-boolean-general.xlsx", "Sayfa1", "B2"},
        // LibreOffice's copy keeps the placeholders of =A1>3 and the others as they were; worked
        // out again, they are kept as 1 and the FALSE of =A1<3 as 0.
        {"libreoffice-of-xlsxwriter-boolean-format.xlsx", "Sayfa1", "B1", {}, false, {u"0"_s, u"DOĞRU"_s}},
        {"libreoffice-recalculated-of-xlsxwriter-boolean-format.xlsx",
         "Sayfa1",
         nullptr,
         {{"B1", true}, {"B2", true}, {"B3", true}, {"B4", true}, {"B5", u"metin"_s}, {"B6", false}}},
    };
    for (const auto &c : cases)
        expectRead(u"placeholders-"_s + QLatin1String(c.file), c);
}

// The export of a template Gnumeric wrote keeps no result of its formulas and asks for them to
// be worked out: the copy names this program, not Gnumeric, and read for an import it is refused
// naming its first formula rather than read as empty.
TEST(Workbook, AnExportOfAGnumericTemplateIsNotTakenForGnumericsWork)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"kopya.xlsx"_s);
    Workbook filled;
    QString error;
    ASSERT_TRUE(filled.openTemplate(
        QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/kept-results-gnumeric-empty.xlsx"_s, &error))
        << error.toStdString();
    ASSERT_TRUE(filled.selectSheet(1));
    ASSERT_TRUE(filled.setCell(2, 1, 7.0));
    ASSERT_TRUE(filled.saveAs(copy, &error)) << error.toStdString();
    EXPECT_EQ(test::byAnotherReader(copy, R"(
with zipfile.ZipFile(sys.argv[1]) as package:
    print(ET.fromstring(package.read('docProps/app.xml')).find(
        '{http://schemas.openxmlformats.org/officeDocument/2006/extended-properties}Application').text)
)"),
              QStringList({u"Zepo"_s}));
    Workbook imported;
    ASSERT_TRUE(imported.open(copy, &error)) << error.toStdString();
    EXPECT_FALSE(imported.selectSheet(1));
    EXPECT_EQ(imported.sheetError(),
              u"kopya.xlsx okunamadı: "_s + workbook::formulaWithoutResult(u"Sayfa1"_s, u"B1"_s));
}

// Workbooks Gnumeric saved read as Gnumeric shows them: its .xls of Excel 97 and of Excel 95 (where
// it wrote "?" for each letter the code page lacks), each chart sheet started with a second BOF;
// its .xlsx, which keeps a chart sheet as a sheet without cells; texts holding U+FFFE and U+FFFF in
// an .xls. In an .xlsx Gnumeric writes those two as they are, though XML leaves both out: that
// sheet is refused as damaged, as Gnumeric itself stops reading it there.
TEST(Workbook, WorkbooksGnumericSavedReadAsGnumericShowsThem)
{
    struct Cell
    {
        QString sheet;
        int row;
        const char *column;
        QVariant value;
    };
    const auto charts = [](const QString &satis, const QString &subat, const QString &ortalama) {
        return std::vector<Cell> {
            {u"Veri"_s, 1, "A", u"Ay"_s}, {u"Veri"_s, 1, "B", satis},      {u"Veri"_s, 3, "A", subat},
            {u"Veri"_s, 3, "B", 20.5},    {u"Veri"_s, 4, "C", 7.0},        {u"Toplam"_s, 1, "A", u"Toplam"_s},
            {u"Toplam"_s, 1, "B", 45.5},  {u"Toplam"_s, 2, "A", ortalama}, {u"Toplam"_s, 2, "B", 17.0 / 3}};
    };
    const std::vector<Cell> noncharacters {{u"Sayfa1"_s, 1, "A", u"a\uFFFEb"_s},
                                           {u"Sayfa1"_s, 1, "B", 5.0},
                                           {u"Sayfa1"_s, 2, "A", u"c\uFFFFd"_s},
                                           {u"Sayfa1"_s, 2, "B", 6.0},
                                           {u"Sayfa1"_s, 3, "A", u"son"_s}};
    const struct
    {
        const char *file;
        QStringList sheets;
        std::vector<Cell> cells;
    } cases[] = {
        {"gnumeric-charts.xls",
         {u"Veri"_s, u"Toplam"_s},
         charts(u"Satış"_s, u"Şubat"_s, u"Gider ortalaması"_s)},
        {"gnumeric-charts-excel95.xls",
         {u"Veri"_s, u"Toplam"_s},
         charts(u"Sat??"_s, u"?ubat"_s, u"Gider ortalamas?"_s)},
        {"gnumeric-charts.xlsx",
         {u"Veri"_s, u"Grafik"_s, u"Toplam"_s, u"Pasta"_s},
         charts(u"Satış"_s, u"Şubat"_s, u"Gider ortalaması"_s)},
        {"gnumeric-noncharacters.xls", {u"Sayfa1"_s}, noncharacters},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + QLatin1String(c.file), &error))
            << error.toStdString();
        EXPECT_EQ(book.sheetNames(), c.sheets);
        for (const Cell &cell : c.cells) {
            ASSERT_TRUE(book.selectSheet(cell.sheet)) << book.sheetError().toStdString();
            EXPECT_EQ(book.cell(cell.row, QLatin1String(cell.column)), cell.value) << cell.column << cell.row;
        }
    }
    Workbook book;
    QString error;
    if (book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/gnumeric-noncharacters.xlsx"_s, &error)) {
        EXPECT_FALSE(book.selectSheet(u"Sayfa1"_s));
    }
    EXPECT_EQ(error + book.sheetError(), u"gnumeric-noncharacters.xlsx okunamadı: Sayfa1 sayfası bozuk."_s);
}

namespace {

const QByteArray ytlComma = R"(_-* #,##0.00\ _Y_T_L_-;\-* #,##0.00\ _Y_T_L_-;_-* "-"??\ _Y_T_L_-;_-@_-)";

// The cells of column A of the built-in formats test, each in its own number format: a built-in
// id or a written code.
const struct
{
    int id; // of the built-in format, or 0
    QByteArray code; // the written one
    QByteArray number; // as both files keep it
    QVariant value;
    QString text;
} formatCells[] = {
    {18, {}, "0.75", 0.75, u"6:00 PM"_s},
    {19, {}, "0.7503472222222222", 0.7503472222222222, u"6:00:30 PM"_s},
    {20, {}, "45356.75", 45356.75, u"18:00"_s},
    {21, {}, "0.7503472222222222", 0.7503472222222222, u"18:00:30"_s},
    {45, {}, "0.010697916666666667", 0.010697916666666667, u"15:24"_s},
    {46, {}, "1.5", 1.5, u"36:00:00"_s},
    {47, {}, "0.010697916666666667", 0.010697916666666667, u"15:24.3"_s},
    {14, {}, "43894", QDate(2024, 3, 5), u"05/03/2024"_s}, // counted from 1904
    {0, ytlComma, "1234.5", 1234.5, u"1234.5"_s},
    {0, R"(#,##0.00\ \Y\T\L)", "-75.5", -75.5, u"-75.5"_s},
};

QByteArray noStrings()
{
    return "<sst xmlns=\"" + mainNs + "\"/>";
}

QByteArray xmlEscaped(const QByteArray &text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// formatCells in a new workbook kept in the 1904 calendar.
bool writeFormatsBook(const QString &path)
{
    QByteArray formats, xfs = "<xf numFmtId=\"0\"/>", sheet;
    int row = 0, custom = 164;
    for (const auto &c : formatCells) {
        ++row;
        int id = c.id;
        if (id == 0) {
            id = custom++;
            formats += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\""
                + xmlEscaped(c.code) + "\"/>";
        }
        xfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\"/>";
        sheet += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) + "\" s=\""
            + QByteArray::number(row) + "\"><v>" + c.number + "</v></c></row>";
    }
    const QByteArray styles = "<styleSheet xmlns=\"" + mainNs + "\"><numFmts>" + formats
        + "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>";
    return writeBookWithStrings(path, noStrings(), sheet, styles, R"(<workbookPr date1904="1"/>)");
}

// The same as an old workbook written by Debian's python3-xlwt, which keeps the built-in formats
// by their ids; false when it is not installed.
bool writeOldFormatsBook(const QString &path)
{
    QString cells;
    for (const auto &c : formatCells)
        cells += u"(%1, %2),"_s.arg(
            QString::fromLatin1(c.number),
            c.id == 0
                ? u"r'%1'"_s.arg(QString::fromUtf8(c.code))
                : u"xlwt.Style.StyleCollection._std_num_fmt_list[%1 if %1 < 23 else %1 - 14]"_s.arg(c.id));
    QProcess python;
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s, uR"(import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = True
sheet = book.add_sheet('Sayfa1')
for row, (number, code) in enumerate([%1]):
    sheet.write(row, 0, number, xlwt.easyxf(num_format_str=code))
book.save(sys.argv[1]))"_s.arg(cells),
                  path});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit
        && python.exitCode() == 0;
}

} // namespace

// Built-in and written formats alike in both readers: a time or a duration reads as its number
// and shows as the sheet shows it, a currency's spacing is no date, and a workbook kept in the
// 1904 calendar counts its days from there.
TEST(Workbook, BuiltInAndWrittenFormatsReadAlikeInOldAndNewWorkbooks)
{
    test::ProgramDir home;
    const QString xlsx = home.file(u"bicim.xlsx"_s), xls = home.file(u"bicim.xls"_s);
    ASSERT_TRUE(writeFormatsBook(xlsx));
    const bool old = writeOldFormatsBook(xls);
    for (const QString &path : old ? QStringList {xlsx, xls} : QStringList {xlsx}) {
        SCOPED_TRACE(path.toStdString());
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
        ASSERT_TRUE(book.selectSheet(1));
        int row = 0;
        for (const auto &c : formatCells) {
            ++row;
            SCOPED_TRACE(c.id ? std::to_string(c.id) : c.code.toStdString());
            EXPECT_EQ(book.cell(row, 1), c.value);
            EXPECT_EQ(book.cellText(row, 1), c.text);
        }
        EXPECT_EQ(ReadImportAmount(book.cell(9, 1), 9, u"A"_s).value, Money::fromUnits(12345000));
        EXPECT_EQ(ReadImportAmount(book.cell(10, 1), 10, u"A"_s).value, Money::fromUnits(-755000));
    }
    if (!old)
        GTEST_SKIP() << "python3-xlwt is not installed";
}

TEST(Workbook, ANewWorkbookCountsItsDaysFromTheYearItsPropertiesSay)
{
    test::ProgramDir home;
    const QString path = home.file(u"takvim.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    const QByteArray styles = "<styleSheet xmlns=\"" + mainNs
        + R"("><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    const QDate march5(2024, 3, 5);
    const struct
    {
        QByteArray properties;
        bool from1904;
    } cases[] = {
        {{}, false},
        {"<workbookPr/>", false},
        {R"(<workbookPr date1904="0"/>)", false},
        {R"(<workbookPr date1904="false"/>)", false},
        {R"(<workbookPr date1904="1"/>)", true},
        {R"(<workbookPr defaultThemeVersion="124226" date1904="true"/>)", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.properties.toStdString());
        ASSERT_TRUE(writeBookWithStrings(
            path, noStrings(),
            R"(<row r="1"><c r="A1" s="1"><v>43894</v></c><c r="B1" s="1"><v>45356</v></c></row>)", styles,
            c.properties));
        Workbook book;
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
        EXPECT_EQ(book.cell(1, 1), QVariant(c.from1904 ? march5 : QDate(2020, 3, 4)));
        EXPECT_EQ(book.cell(1, 2), QVariant(c.from1904 ? QDate(2028, 3, 6) : march5));
        // A date written into it is counted as the workbook counts.
        ASSERT_TRUE(book.setDate(2, 1, march5));
        ASSERT_TRUE(book.saveAs(copy));
        EXPECT_TRUE(packagePart(copy, u"xl/worksheets/sheet1.xml"_s)
                        .contains(c.from1904 ? u"<v>43894</v></c></row></sheetData>"_s
                                             : u"<v>45356</v></c></row></sheetData>"_s));
        Workbook written;
        ASSERT_TRUE(written.open(copy));
        ASSERT_TRUE(written.selectSheet(1));
        EXPECT_EQ(written.cell(2, 1), QVariant(march5));
    }
}

TEST(Workbook, ExistingTemplatesAreKeptAtInstall)
{
    test::ProgramDir home;
    home.write(QStringLiteral("excel/excel_rapor.xlsx"), "the firm's own layout");
    home.write(QStringLiteral("raporlar/banka.html"), "kendi şablonum");
    installResources();
    QFile f(home.file(QStringLiteral("excel/excel_rapor.xlsx")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the firm's own layout"));
    QFile r(home.file(QStringLiteral("raporlar/banka.html")));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), QByteArray("kendi şablonum"));
    for (const QString &name : excelTemplateNames()) {
        Workbook book;
        EXPECT_TRUE(name == QStringLiteral("excel_rapor.xlsx") || book.open(excelTemplatePath(name)))
            << name.toStdString();
    }
    EXPECT_EQ(excelTemplateNames().size(), 7);
}

TEST(ExcelImport, AmountRules)
{
    const auto text = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    const struct
    {
        QVariant cell;
        int decimals;
        std::optional<qint64> units; // nullopt: refused
    } cases[] = {
        {text("1.234,56"), 4, 12345600},
        {text("1,234.5"), 4, 12345000},
        {text("1234"), 4, 12340000},
        {text("-75,5"), 4, -755000},
        {text(" 12.345.678 "), 4, 123456780000},
        {text("-1.234,56"), 4, -12345600},
        {text("+5"), 4, 50000},
        {text(",5"), 4, 5000},
        {text("12."), 4, 120000},
        {text("12.500"), 4, 125000000}, // thousands, as a Turkish sheet writes them
        {text("1,500"), 4, 15000000},
        {text("1,234,567.89"), 4, 12345678900},
        {text("12.3456"), 4, 123456}, // four digits after the point: no group of thousands
        {text("12.3456"), 2, std::nullopt},
        {text("12,3400"), 2, 123400}, // trailing zeros are no decimals
        {text("0,125"), 4, 1250}, // a first group of 0 groups nothing
        {text("0.500"), 4, 5000},
        {text("1234.567"), 4, 12345670}, // nor a first group of four digits
        {text("1.234,567"), 4, 12345670}, // the other mark after grouped thousands
        {text("12,5"), 0, std::nullopt},
        {text("1.2.3"), 4, std::nullopt},
        {text("1.500.00"), 4, std::nullopt}, // one mark for thousands and decimals
        {text("1,234.56.7"), 4, std::nullopt},
        {text("12.34.567"), 4, std::nullopt},
        {text("1..5"), 4, std::nullopt},
        {text("."), 4, std::nullopt},
        {text("-"), 4, std::nullopt},
        {text("abc"), 4, std::nullopt},
        {text("12,3TL"), 4, std::nullopt},
        {text("1 500"), 4, std::nullopt},
        {text("99999999999999999999"), 4, std::nullopt},
        {text(""), 4, 0},
        {text("  "), 4, 0},
        {QVariant(), 4, 0},
        {QVariant(1234.567), 2, 12345670}, // a number cell is its number
        {QVariant(-20), 4, -200000},
        {QVariant(1e20), 4, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.toString().toStdString() + " / " + std::to_string(c.decimals));
        const ImportAmount read = ReadImportAmount(c.cell, 7, u"I"_s, c.decimals);
        EXPECT_EQ(read.ok(), c.units.has_value()) << read.refusal.toStdString();
        if (c.units)
            EXPECT_EQ(read.value.units(), *c.units);
        else
            EXPECT_TRUE(read.refusal.startsWith(u"Satır 7, I sütunu: "_s)) << read.refusal.toStdString();
    }
    const QString forms
        = u"\nKayıt yapılmadı. Sayıları 1.500,00, 1500,00, 1,500.00 ya da 1500.00 biçiminde yazın."_s;
    EXPECT_EQ(ReadImportAmount(text("1.2.3"), 7, u"I"_s).refusal,
              u"Satır 7, I sütunu: \"1.2.3\" bir sayı olarak okunamıyor."_s + forms);
    EXPECT_EQ(ReadImportAmount(text("12.345"), 7, u"I"_s, 2).value, Money::fromInt(12345));
    EXPECT_EQ(ReadImportAmount(text("12.3456"), 7, u"I"_s, 2).refusal,
              u"Satır 7, I sütunu: \"12.3456\": bu alan en fazla 2 ondalık hane alır."_s + forms);
    EXPECT_EQ(ReadImportAmount(text("99999999999999999999"), 7, u"I"_s).refusal,
              u"Satır 7, I sütunu: \"99999999999999999999\" tutar olarak tutulamayacak kadar büyük."_s);
    EXPECT_TRUE(ReadImportAmount(text(" "), 7, u"I"_s).empty);
    EXPECT_FALSE(ReadImportAmount(text("0"), 7, u"I"_s).empty);
}

// A date column read as the workbook counts its days: a date cell, a text as day.month.year or
// with "/", a number as the serial of a day in the workbook's own calendar.
TEST(ExcelImport, DateRules)
{
    test::ProgramDir home;
    const QString path1900 = home.file(u"tarih1900.xlsx"_s), path1904 = home.file(u"tarih1904.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path1900));
    ASSERT_TRUE(writeBookWithStrings(path1904, noStrings(), {}, {}, R"(<workbookPr date1904="1"/>)"));
    Workbook from1900, from1904;
    ASSERT_TRUE(from1900.open(path1900) && from1900.selectSheet(1));
    ASSERT_TRUE(from1904.open(path1904) && from1904.selectSheet(1));
    const struct
    {
        QVariant cell;
        QDate from1900, from1904;
    } cases[] = {
        {u"05.03.2024"_s, QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {u"5.3.2024"_s, QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {u"31/12/2024"_s, QDate(2024, 12, 31), QDate(2024, 12, 31)},
        {u" 01.02.24 "_s, QDate(2024, 2, 1), QDate(2024, 2, 1)},
        {QDate(2024, 3, 5), QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {45657.75, QDate(2024, 12, 31), QDate(2029, 1, 1)},
        {45356, QDate(2024, 3, 5), QDate(2028, 3, 6)},
        {43894, QDate(2020, 3, 4), QDate(2024, 3, 5)},
        // Excel's 1900 holds a 29 February (serial 60) no calendar does.
        {1.0, QDate(1900, 1, 1), QDate(1904, 1, 2)},
        {59.0, QDate(1900, 2, 28), QDate(1904, 2, 29)},
        {60.0, QDate(), QDate(1904, 3, 1)},
        {61.0, QDate(1900, 3, 1), QDate(1904, 3, 2)},
        {0.75, QDate(), QDate(1904, 1, 1)}, // a time: no day from 1900, the first from 1904
        {-2.0, QDate(), QDate()},
        {true, QDate(), QDate()},
        {u"31.02.2024"_s, QDate(), QDate()},
        {u"tarih"_s, QDate(), QDate()},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.toString().toStdString());
        ++row;
        ASSERT_TRUE(from1900.setCell(row, 1, c.cell) && from1904.setCell(row, 1, c.cell));
        EXPECT_EQ(from1900.date(row, 1), c.from1900);
        EXPECT_EQ(from1904.date(row, u"A"_s), c.from1904);
    }
    EXPECT_EQ(from1900.date(row + 1, 1), QDate()) << "an empty cell";
}

namespace {

// The namespaces a package's parts are written in, transitional or Strict.
struct Names
{
    QByteArray main, relationships;
};
const Names transitional {mainNs, "http://schemas.openxmlformats.org/officeDocument/2006/relationships"};
const Names strict {"http://purl.oclc.org/ooxml/spreadsheetml/main",
                    "http://purl.oclc.org/ooxml/officeDocument/relationships"};

// A workbook of one sheet (A1 a shared string, B1 a date, C1 an inline string) whose parts
// carry the given prefix, "x:" or none, on each element; `stylesPrefix` for the styles part.
QList<std::pair<QString, QByteArray>> prefixedBook(const QByteArray &p, const Names &ns,
                                                   const QByteArray &stylesPrefix)
{
    const QByteArray declared = p.isEmpty() ? "xmlns" : "xmlns:" + p.chopped(1);
    const auto root = [&](const QByteArray &prefix, const QByteArray &uri) {
        return (prefix.isEmpty() ? QByteArray("xmlns") : "xmlns:" + prefix.chopped(1)) + "=\"" + uri + "\"";
    };
    const QByteArray type = ns.relationships + "/";
    const QByteArray s = stylesPrefix;
    return {
        {u"[Content_Types].xml"_s,
         "<" + p + "Types " + root(p, "http://schemas.openxmlformats.org/package/2006/content-types") + "><"
             + p + R"(Default Extension="xml" ContentType="application/xml"/></)" + p + "Types>"},
        {u"_rels/.rels"_s,
         "<" + p + "Relationships " + root(p, "http://schemas.openxmlformats.org/package/2006/relationships")
             + "><" + p + "Relationship Id=\"R1\" Type=\"" + type
             + "officeDocument\" Target=\"/xl/workbook.xml\"/></" + p + "Relationships>"},
        {u"xl/workbook.xml"_s,
         "<" + p + "workbook " + root(p, ns.main) + " xmlns:r=\"" + ns.relationships + "\"><" + p + "sheets><"
             + p + R"(sheet name="Sayfa1" sheetId="1" r:id="rId1"/></)" + p + "sheets></" + p + "workbook>"},
        {u"xl/_rels/workbook.xml.rels"_s,
         "<" + p + "Relationships " + root(p, "http://schemas.openxmlformats.org/package/2006/relationships")
             + "><" + p + "Relationship Id=\"rId1\" Type=\"" + type
             + "worksheet\" Target=\"worksheets/sheet1.xml\"/><" + p + "Relationship Id=\"rId2\" Type=\""
             + type + "styles\" Target=\"styles.xml\"/><" + p + "Relationship Id=\"rId3\" Type=\"" + type
             + "sharedStrings\" Target=\"sharedStrings.xml\"/></" + p + "Relationships>"},
        {u"xl/styles.xml"_s,
         "<" + s + "styleSheet " + root(s, ns.main) + "><" + s + "numFmts><" + s
             + R"(numFmt numFmtId="164" formatCode="dd\.mm\.yyyy"/></)" + s + "numFmts><" + s + "cellXfs><"
             + s + "xf numFmtId=\"0\"/><" + s + "xf numFmtId=\"164\"/></" + s + "cellXfs></" + s
             + "styleSheet>"},
        {u"xl/sharedStrings.xml"_s,
         "<" + p + "sst " + root(p, ns.main) + "><" + p + "si><" + p + "t>Tahsilat</" + p + "t></" + p
             + "si></" + p + "sst>"},
        {u"xl/worksheets/sheet1.xml"_s,
         "<" + p + "worksheet " + root(p, ns.main) + "><" + p + "sheetData><" + p + "row r=\"1\"><" + p
             + "c r=\"A1\" t=\"s\"><" + p + "v>0</" + p + "v></" + p + "c><" + p + "c r=\"B1\" s=\"1\"><" + p
             + "v>45356</" + p + "v></" + p + "c><" + p + "c r=\"C1\" t=\"inlineStr\"><" + p + "is><" + p
             + "t>satır</" + p + "t></" + p + "is></" + p + "c><" + p + "c r=\"D1\"><" + p + "f>1+1</" + p
             + "f><" + p + "v>2</" + p + "v></" + p + "c></" + p + "row></" + p + "sheetData></" + p
             + "worksheet>"},
    };
}

QByteArray &partOf(QList<std::pair<QString, QByteArray>> &parts, const QString &name)
{
    for (auto &[n, data] : parts)
        if (n == name)
            return data;
    ADD_FAILURE() << name.toStdString();
    return parts.first().second;
}

} // namespace

TEST(Workbook, PartsAreReadByNamespaceWhateverPrefixTheyCarry)
{
    test::ProgramDir home;
    const QString path = home.file(u"önek.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    const struct
    {
        const char *name, *prefix; // of the workbook and the sheet
        QList<std::pair<QString, QByteArray>> parts;
    } cases[] = {
        {"no prefix", "", prefixedBook("", transitional, "")},
        {"x: as .NET writes", "x:", prefixedBook("x:", transitional, "x:")},
        {"ns0: as ElementTree writes, in Strict", "ns0:", prefixedBook("ns0:", strict, "ns0:")},
        {"only the styles part prefixed", "", prefixedBook("", transitional, "s:")},
        {"a prefix declared on an inner element", "",
         [] {
             auto parts = prefixedBook("", transitional, "");
             partOf(parts, u"xl/worksheets/sheet1.xml"_s)
                 .replace("<row r=\"1\"><c r=\"A1\"", "<row r=\"1\" xmlns:q=\"" + mainNs + "\"><q:c r=\"A1\"")
                 .replace("<v>0</v></c>", "<q:v>0</q:v></q:c>")
                 .replace("</row>",
                          R"(</row><q:row xmlns:q="urn:başka" r="3"><q:c r="A3"><q:v>9</q:v></q:c></q:row>)");
             // A list of another namespace under the same prefix is not the workbook's.
             partOf(parts, u"xl/workbook.xml"_s)
                 .replace("<sheets>",
                          R"(<sheets xmlns="urn:başka"><sheet name="Yabancı"/></sheets><sheets>)");
             return parts;
         }()},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Workbook::writePackage(c.parts, path)) << c.name;
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(path, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(book.sheetNames(), QStringList {u"Sayfa1"_s}) << c.name;
        ASSERT_TRUE(book.selectSheet(1)) << c.name << ": " << book.sheetError().toStdString();
        EXPECT_EQ(book.cell(1, 1), QVariant(u"Tahsilat"_s)) << c.name;
        EXPECT_EQ(book.cell(1, 2), QVariant(QDate(2024, 3, 5))) << c.name;
        EXPECT_EQ(book.cell(1, 3), QVariant(u"satır"_s)) << c.name;
        EXPECT_FALSE(book.cell(3, 1).isValid()) << c.name;

        // A copy written with changes keeps the formula and drops its result, and asks in the
        // workbook's own prefix for its formulas to be worked out anew.
        ASSERT_TRUE(book.setCell(2, 1, u"yeni"_s) && book.setCell(1, 5, QDate(2025, 1, 2))) << c.name;
        ASSERT_TRUE(book.saveAs(copy, &error)) << c.name << ": " << error.toStdString();
        const QString p = QString::fromLatin1(c.prefix);
        EXPECT_TRUE(
            packagePart(copy, u"xl/workbook.xml"_s).contains(u"<"_s + p + u"calcPr fullCalcOnLoad=\"1\"/>"_s))
            << c.name;
        EXPECT_TRUE(packagePart(copy, u"xl/worksheets/sheet1.xml"_s)
                        .contains(u"<%1c r=\"D1\"><%1f>1+1</%1f></%1c>"_s.arg(p)))
            << c.name;

        // Cells written into the sheet take its prefix.
        ASSERT_TRUE(book.setCell(1, 4, QVariant()));
        ASSERT_TRUE(book.saveAs(copy, &error)) << c.name << ": " << error.toStdString();
        Workbook saved;
        ASSERT_TRUE(saved.open(copy, &error) && saved.selectSheet(1))
            << c.name << ": " << error.toStdString() << saved.sheetError().toStdString();
        EXPECT_EQ(saved.cell(2, 1), QVariant(u"yeni"_s)) << c.name;
        EXPECT_EQ(saved.cell(1, 5), QVariant(QDate(2025, 1, 2))) << c.name;
        EXPECT_EQ(saved.cell(1, 1), QVariant(u"Tahsilat"_s)) << c.name;
    }
}

TEST(Workbook, APartWhoseRootIsNotWhatItShouldBeIsRefusedSayingWhich)
{
    test::ProgramDir home;
    const QString path = home.file(u"kök.xlsx"_s);
    const struct
    {
        const char *name, *part;
        QByteArray was, becomes;
        QString error;
    } cases[] = {
        {"a chart sheet listed as a worksheet", "xl/worksheets/sheet1.xml", "worksheet", "chartsheet",
         u"kök.xlsx okunamadı: Sayfa1 sayfası bozuk."_s},
        {"a worksheet without cells", "xl/worksheets/sheet1.xml", "sheetData", "sheetDatum",
         u"kök.xlsx okunamadı: Sayfa1 sayfası bozuk."_s},
        {"a worksheet of another namespace", "xl/worksheets/sheet1.xml", mainNs, "urn:başka",
         u"kök.xlsx okunamadı: Sayfa1 sayfası bozuk."_s},
        {"a workbook of another namespace", "xl/workbook.xml", mainNs, "urn:başka",
         u"kök.xlsx okunamadı: xl/workbook.xml bölümü yok ya da bozuk."_s},
        {"styles of another root", "xl/styles.xml", "styleSheet", "styles",
         u"kök.xlsx okunamadı: xl/styles.xml bölümü bozuk."_s},
        {"strings of another root", "xl/sharedStrings.xml", "sst", "strings",
         u"kök.xlsx okunamadı: xl/sharedStrings.xml bölümü bozuk."_s},
        {"relationships of another root", "xl/_rels/workbook.xml.rels", "Relationships>", "Links>",
         u"kök.xlsx okunamadı: xl/_rels/workbook.xml.rels bölümü bozuk."_s},
    };
    for (const auto &c : cases) {
        auto parts = prefixedBook("x:", transitional, "x:");
        partOf(parts, QString::fromUtf8(c.part)).replace(c.was, c.becomes);
        ASSERT_TRUE(Workbook::writePackage(parts, path)) << c.name;
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(path, &error) && book.selectSheet(1)) << c.name;
        EXPECT_EQ(error.isEmpty() ? book.sheetError() : error, c.error) << c.name;
        test::DialogsScope dialogs;
        EXPECT_FALSE(OpenExcelImport(path)) << c.name;
        EXPECT_FALSE(dialogs->said(u"Sayfa1 Bulunamadı!"_s)) << c.name;
        EXPECT_TRUE(dialogs->texts().join(u'\n').contains(c.error)) << c.name;
    }
}

TEST(Workbook, TextsKeepTheirBlanksAndReadTheirEscapes)
{
    test::ProgramDir home;
    const QString path = home.file(u"metin.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    ASSERT_TRUE(writeSmallBook(
        path,
        "<si><t> </t></si><si><t>a_x000D__x000A_b</t></si><si><t>_x005F_x000D_ kalır</t></si>"
        "<si><r><t>x_x0009_</t></r><r><t xml:space=\"preserve\">y </t></r></si><si><t>_x00zz_ _x41_</t></si>",
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v/></c><c r="C1" t="inlineStr"><is><t>  </t></is></c>)"
        R"(<c r="D1" t="str"><f>IF(ISNA(A1);" ";A1)</f><v> </v></c><c r="E1" t="inlineStr"><is><t>1_x000d_2</t></is></c>)"
        R"(<c r="F1" t="str"><f>"A"</f><v>_x0041_</v></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="s"><v>2</v></c><c r="C2" t="s"><v>3</v></c>)"
        R"(<c r="D2" t="s"><v>4</v></c><c r="E2" t="s"></c></row>)"));
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    ASSERT_TRUE(book.selectSheet(1)) << book.sheetError().toStdString();
    const struct
    {
        int row, column;
        QVariant value;
    } cells[] = {
        {1, 1, u" "_s},      {1, 2, u""_s}, // an empty <v/> names no string: the empty text
        {1, 3, u"  "_s},     {1, 4, u" "_s},
        {1, 5, u"1\r2"_s},   {1, 6, u"A"_s},
        {2, 1, u"a\r\nb"_s}, {2, 2, u"_x000D_ kalır"_s},
        {2, 3, u"x\ty "_s},  {2, 4, u"_x00zz_ _x41_"_s},
        {2, 5, {}},
    };
    for (const auto &c : cells)
        EXPECT_EQ(book.cell(c.row, c.column), c.value) << c.row << "," << c.column;
    EXPECT_EQ(book.cell(1, 2).typeId(), QMetaType::QString);

    // Written and read back, blanks and text that looks like an escape stay as they were.
    ASSERT_TRUE(book.setCell(3, 1, u"_x0041_ yazıldığı gibi"_s));
    ASSERT_TRUE(book.setCell(1, 4, QVariant()) && book.setCell(1, 6, QVariant()));
    ASSERT_TRUE(book.saveAs(copy, &error)) << error.toStdString();
    Workbook saved;
    ASSERT_TRUE(saved.open(copy, &error) && saved.selectSheet(1))
        << error.toStdString() << saved.sheetError().toStdString();
    EXPECT_EQ(saved.cell(3, 1), QVariant(u"_x0041_ yazıldığı gibi"_s));
    EXPECT_EQ(saved.cell(1, 3), QVariant(u"  "_s));
    EXPECT_EQ(saved.cell(1, 1), QVariant(u" "_s));
}

TEST(Workbook, APackageDamagedOrNamingAPartTwiceIsRefused)
{
    test::ProgramDir home;
    const QString path = home.file(u"paket.xlsx"_s);
    const QByteArray sheet = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
    const auto bytes = [&](const QByteArray &extraName) {
        auto parts = prefixedBook("", transitional, "");
        partOf(parts, u"xl/worksheets/sheet1.xml"_s)
            = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + sheet + "</sheetData></worksheet>";
        if (!extraName.isEmpty())
            parts.append(
                {QString::fromUtf8(extraName),
                 "<worksheet xmlns=\"" + mainNs
                     + R"("><sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)"});
        EXPECT_TRUE(Workbook::writePackage(parts, path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // A field of the sheet's entry changed after it was written, in both its headers: the check
    // sum, or the size it unpacks to (3.7 GB).
    const auto sheetEntryChanged = [&](int localOffset,
                                       const std::function<void(QByteArray &, qsizetype)> &change) {
        QByteArray changed = bytes({});
        for (const auto &[signature, offset] : {std::pair {QByteArray("PK\x03\x04"), localOffset},
                                                {QByteArray("PK\x01\x02"), localOffset + 2}}) {
            const int nameAt = signature == "PK\x03\x04" ? 30 : 46;
            for (qsizetype at = changed.indexOf(signature); at >= 0; at = changed.indexOf(signature, at + 4))
                if (changed.mid(at + nameAt, 24) == "xl/worksheets/sheet1.xml")
                    change(changed, at + offset);
        }
        return changed;
    };
    const QByteArray crcChanged
        = sheetEntryChanged(14, [](QByteArray &b, qsizetype at) { b[at] = char(b[at] ^ 0x01); });
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"a check sum that does not hold", crcChanged, u"paket.xlsx okunamadı: Sayfa1 sayfası bozuk."_s},
        {"a sheet past what a package may unpack to",
         sheetEntryChanged(
             22, [](QByteArray &b, qsizetype at) { b.replace(at, 4, QByteArray("\x00\x00\x00\xF0", 4)); }),
         u"paket.xlsx okunamadı: Sayfa1 sayfası açıldığında çok büyük (en çok 200 MB)."_s},
        {"a part named twice", bytes("xl/worksheets/sheet1.xmX").replace("sheet1.xmX", "sheet1.xml"),
         u"paket.xlsx okunamadı: dosya bozuk, xl/worksheets/sheet1.xml bölümü pakette iki kez var."_s},
        {"a part named twice in another case", bytes("xl/worksheets/Sheet1.xml"),
         u"paket.xlsx okunamadı: dosya bozuk, xl/worksheets/Sheet1.xml bölümü pakette iki kez var."_s},
    };
    for (const auto &c : cases) {
        home.write(u"paket.xlsx"_s, c.bytes);
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(path, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    home.write(u"paket.xlsx"_s, bytes({}));
    Workbook sound;
    QString error;
    ASSERT_TRUE(sound.open(path, &error) && sound.selectSheet(1)) << error.toStdString();
    EXPECT_EQ(sound.cell(1, 1), QVariant(1.0));
}

TEST(Workbook, SheetsAreTheWorksheetsChartMacroAndDialogSheetsPassedOver)
{
    test::ProgramDir home;
    const QString path = home.file(u"makro.xlsm"_s);
    const QByteArray office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const auto rel = [](const QByteArray &id, const QByteArray &type, const QByteArray &target) {
        return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
    };
    const auto sheetWith = [](const QByteArray &root, const QByteArray &ns, const QByteArray &number) {
        return "<" + root + " xmlns=\"" + ns + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>" + number
            + "</v></c></row></sheetData></" + root + ">";
    };
    ASSERT_TRUE(Workbook::writePackage(
        {{u"xl/workbook.xml"_s,
          "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + transitional.relationships
              + R"("><sheets><sheet name="Makro1" sheetId="1" r:id="rId1"/><sheet name="Grafik1" sheetId="2" r:id="rId2"/>)"
                R"(<sheet name="İletişim1" sheetId="3" r:id="rId3"/><sheet name="Sayfa1" sheetId="4" r:id="rId4"/>)"
                R"(<sheet name="Sayfa2" sheetId="5" r:id="rId5"/></sheets></workbook>)"},
         {u"xl/_rels/workbook.xml.rels"_s,
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              + rel("rId1", "http://schemas.microsoft.com/office/2006/relationships/xlMacrosheet",
                    "macrosheets/sheet1.xml")
              + rel("rId2", office + "chartsheet", "chartsheets/sheet1.xml")
              + rel("rId3", office + "dialogsheet", "dialogsheets/sheet1.xml")
              + rel("rId4", office + "worksheet", "worksheets/sheet1.xml")
              + rel("rId5", office + "worksheet", "worksheets/sheet2.xml") + "</Relationships>"},
         {u"xl/macrosheets/sheet1.xml"_s,
          sheetWith("xm:macrosheet", "http://schemas.microsoft.com/office/excel/2006/main", "1")
              .replace("xmlns=", "xmlns:xm=")},
         {u"xl/chartsheets/sheet1.xml"_s, "<chartsheet xmlns=\"" + mainNs + "\"/>"},
         {u"xl/dialogsheets/sheet1.xml"_s, sheetWith("dialogsheet", mainNs, "3")},
         {u"xl/worksheets/sheet1.xml"_s, sheetWith("worksheet", mainNs, "4")},
         {u"xl/worksheets/sheet2.xml"_s, sheetWith("worksheet", mainNs, "5")}},
        path));
    test::DialogsScope dialogs;
    auto book = OpenExcelImport(path);
    ASSERT_TRUE(book) << dialogs->texts().join(u'\n').toStdString();
    EXPECT_EQ(book->sheetNames(), (QStringList {u"Sayfa1"_s, u"Sayfa2"_s}));
    EXPECT_EQ(book->cell(1, 1), QVariant(4.0));
    EXPECT_TRUE(book->selectSheet(2));
    EXPECT_EQ(book->cell(1, 1), QVariant(5.0));
    EXPECT_FALSE(book->selectSheet(u"Makro1"_s));
    EXPECT_FALSE(book->selectSheet(3));
}

// Sheets XlsxWriter wrote and their copies by LibreOffice and Gnumeric, made with and without
// working the formulas out again (fixtures/worked_out.sh): each cell reads as LibreOffice shows it
// once worked out, or the sheet is refused naming the first formula whose kept result differs
// from what the reader works out, or that it cannot work out and may hold a placeholder.
TEST(Workbook, WritersSheetsAndTheirCopiesReadAsWorkedOutOrAreRefusedNamingTheCell)
{
    const QVariant empty;
    const std::vector<WriterSheet::Cell> oneGiven {{"B1", true}, {"B2", true},       {"B3", true},
                                                   {"B4", true}, {"B5", u"metin"_s}, {"B6", false}};
    std::vector<WriterSheet::Cell> today = oneGiven;
    today.push_back({"A5", true});
    const std::vector<WriterSheet::Cell> trueInput {
        {"A4", true}, {"B1", true}, {"B2", u"metin"_s}, {"B3", false}, {"B4", true}};
    const std::vector<WriterSheet::Cell> mixed {{"B1", u"metin"_s}, {"B2", u"büyük"_s},   {"B3", 10.0},
                                                {"B4", 5.0},        {"B5", u"metin-5"_s}, {"B6", 255.0},
                                                {"B7", 35.71}};
    const QStringList zeroTrue {u"0"_s, u"DOĞRU"_s}, zeroMetin {u"0"_s, u"\"metin\""_s};
    const WriterSheet cases[] = {
        // XlsxWriter's own: 0 in place of each result but the one given.
        {"one-given.xlsx", "Sayfa1", "B2"},
        {"today.xlsx", "Sayfa1", "B1", {}, false, {u"\"None\""_s, u"DOĞRU"_s}}, // its None kept as a text
        {"true-input.xlsx", "Sayfa1", "B1"},
        {"mixed.xlsx", "Sayfa1", "B1"},
        // Copied without working the formulas out: the placeholders kept as they were, beside the
        // one result given or TODAY() worked out on opening.
        {"one-given-lo.xlsx", "Sayfa1", "B2", {}, false, zeroTrue},
        {"one-given-lo.xls", "Sayfa1", "B2", {}, false, zeroTrue},
        {"one-given-gnumeric.xlsx", "Sayfa1", "B2", {}, false, zeroTrue},
        {"one-given-gnumeric.xls", "Sayfa1", "B2", {}, false, zeroTrue},
        {"today-lo.xlsx", "Sayfa1", "B1", {}, false, zeroTrue},
        {"today-lo.xls", "Sayfa1", "B1", {}, false, zeroTrue},
        {"today-gnumeric.xlsx", "Sayfa1", "B1", {}, false, zeroTrue},
        {"today-gnumeric.xls", "Sayfa1", "B1", {}, false, zeroTrue},
        {"true-input-lo.xlsx", "Sayfa1", "B1", {}, false, zeroTrue},
        {"true-input-lo.xls", "Sayfa1", "B1", {}, false, zeroTrue},
        {"true-input-gnumeric.xlsx", "Sayfa1", "B1", {}, false, zeroTrue},
        {"true-input-gnumeric.xls", "Sayfa1", "B1", {}, false, zeroTrue},
        {"mixed-lo.xlsx", "Sayfa1", "B1", {}, false, zeroMetin},
        {"mixed-lo.xls", "Sayfa1", "B1", {}, false, zeroMetin},
        {"mixed-gnumeric.xlsx", "Sayfa1", "B1", {}, false, zeroMetin},
        {"mixed-gnumeric.xls", "Sayfa1", "B1", {}, false, zeroMetin},
        // Worked out again: read as LibreOffice shows them.
        {"one-given-lo-recalc.xlsx", "Sayfa1", nullptr, oneGiven},
        {"one-given-gnumeric-recalc.xlsx", "Sayfa1", nullptr, oneGiven},
        {"one-given-gnumeric-recalc.xls", "Sayfa1", nullptr, oneGiven},
        {"today-lo-recalc.xlsx", "Sayfa1", nullptr, today},
        {"today-gnumeric-recalc.xlsx", "Sayfa1", nullptr, today},
        {"today-gnumeric-recalc.xls", "Sayfa1", nullptr, today},
        {"true-input-lo-recalc.xlsx", "Sayfa1", nullptr, trueInput},
        {"true-input-gnumeric-recalc.xlsx", "Sayfa1", nullptr, trueInput},
        {"true-input-gnumeric-recalc.xls", "Sayfa1", nullptr, trueInput},
        {"mixed-lo-recalc.xlsx", "Sayfa1", nullptr, mixed},
        {"mixed-gnumeric-recalc.xlsx", "Sayfa1", nullptr, mixed},
        {"mixed-gnumeric-recalc.xls", "Sayfa1", nullptr, mixed},
        // An overdue flag not yet due, =TODAY()>A1 of a day in 2100: FALSE, which LibreOffice
        // keeps as a 0 whether worked out or not, and Gnumeric as FALSE itself. Its sheet alone
        // is refused; the reader cannot tell that 0 from a placeholder.
        {"today-lo.xlsx", "Sayfa2", "A2", {}, true},
        {"today-lo-recalc.xlsx", "Sayfa2", "A2", {}, true},
        {"today-gnumeric.xlsx", "Sayfa2", nullptr, {{"A2", false}}},
        {"today-gnumeric.xls", "Sayfa2", nullptr, {{"A2", false}}},
        // Typed in LibreOffice, comparisons that are all FALSE, kept as 0 under a boolean format.
        {"comparisons-lo.xlsx",
         "Sayfa1",
         nullptr,
         {{"B1", false}, {"B2", false}, {"B3", false}, {"B4", false}}},
        {"comparisons-lo.xls",
         "Sayfa1",
         nullptr,
         {{"B1", false}, {"B2", false}, {"B3", false}, {"B4", false}}},
        // Gnumeric's Excel 95 copy of xlwt's text formulas keeps the empty text for each unless
        // it worked them out: TRIM, LEFT and & as the reader works them out.
        {"gnumeric-text-excel95.xls", "Sayfa1", "B1"},
        {"gnumeric-text-excel95-recalc.xls",
         "Sayfa1",
         nullptr,
         {{"B1", u"metin iki"_s}, {"C1", u"  m"_s}, {"D1", u"  metin  iki son"_s}}},
    };
    for (const auto &c : cases)
        expectRead(u"worked-out-"_s + QLatin1String(c.file), c);
}

namespace {

// What LibreOffice shows of a formula once it worked its writer's book out in full, and what
// Gnumeric shows, as fixtures/arithmetic.sh wrote them down.
struct Shown
{
    QString sheet, cell;
    char kind; // n, s or b
    QString value;
    char gnumericKind;
    QString gnumericValue;
    bool matches(const QVariant &v, bool byGnumeric) const
    {
        return shows(v, kind, value) || (byGnumeric && shows(v, gnumericKind, gnumericValue));
    }
    static bool shows(const QVariant &v, char kind, const QString &value)
    {
        if (kind == 's')
            return v.typeId() == QMetaType::QString ? v.toString() == value : !v.isValid() && value.isEmpty();
        const double n = value.toDouble();
        // LibreOffice keeps TRUE and FALSE of an old workbook's formula as 1 and 0.
        if (v.typeId() == QMetaType::Bool)
            return (n == 0 || n == 1) && v.toBool() == (n == 1);
        if (kind == 'b' || v.typeId() != QMetaType::Double)
            return false;
        // To the 15 digits a spreadsheet shows.
        return QString::number(v.toDouble(), 'g', 15) == QString::number(n, 'g', 15);
    }
};

// The formulas the reader does not work out: lookups.
bool workable(const Shown &s)
{
    return s.sheet != u"ara"_s;
}

std::map<QString, std::vector<Shown>> shownByWriter()
{
    QFile file(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/arithmetic-expected.tsv"_s);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<QString, std::vector<Shown>> out;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(line).split(u'\t');
        if (line.startsWith('#') || f.size() != 7)
            continue;
        out[f[0]].push_back({f[1], f[2], char(f[3].at(0).unicode()), f[4], char(f[5].at(0).unicode()), f[6]});
    }
    return out;
}

} // namespace

// A table of formulas (cancelling sums and differences, quotients to 15 digits, references to
// empty cells, the text "#N/A", booleans in aggregates, ROUND at large digit counts), each on a
// sheet of its own, as XlsxWriter, openpyxl, ExcelJS, SheetJS and xlwt wrote it and as
// LibreOffice and Gnumeric copied it with and without working it out (fixtures/arithmetic.sh).
// A copy LibreOffice worked out reads as it shows it; any other sheet reads so (a copy Gnumeric
// saved may read as Gnumeric shows it: it works in more digits, and by Excel's rules for TRUE
// and FALSE) or is refused naming one of its formulas. Where a copy made without working the
// formulas out keeps XlsxWriter's 0 for a formula the reader cannot work out, nothing tells it
// from a 0 worked out: those cells alone may read 0.
TEST(Workbook, FormulasOfWritersAndTheirCopiesReadAsLibreOfficeShowsThemOrAreRefusedNamingTheCell)
{
    const auto shown = shownByWriter();
    ASSERT_EQ(shown.size(), 5u);
    const char *copies[] = {"",
                            "-lo.xlsx",
                            "-lo.xls",
                            "-lo-recalc.xlsx",
                            "-gnumeric.xlsx",
                            "-gnumeric-recalc.xlsx",
                            "-gnumeric.xls",
                            "-gnumeric-recalc.xls"};
    int right = 0, refused = 0, wrong = 0, falselyRefused = 0, unknowable = 0;
    std::map<std::string, std::pair<int, int>> byCopy; // cells read right and refused, by copy
    for (const auto &[writer, cells] : shown) {
        for (const char *copy : copies) {
            const QString name = u"arithmetic-"_s + writer
                + (*copy                     ? QLatin1String(copy)
                       : writer == u"xlwt"_s ? u".xls"_s
                                             : u".xlsx"_s);
            SCOPED_TRACE(name.toStdString());
            const bool workedOut = QLatin1String(copy) == "-lo-recalc.xlsx";
            // Copies, made without working the formulas out, of a writer that keeps 0 for each, or
            // the empty text, which LibreOffice saves again as 0.
            const bool standIns
                = (writer == u"xlsxwriter"_s || writer == u"xlwt"_s) && *copy && !std::strstr(copy, "recalc");
            Workbook book;
            QString error;
            ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error))
                << error.toStdString();
            for (size_t i = 0; i < cells.size();) {
                const QString &sheet = cells[i].sheet;
                size_t end = i;
                while (end < cells.size() && cells[end].sheet == sheet)
                    ++end;
                if (!book.selectSheet(sheet)) {
                    const QString why = book.sheetError();
                    const bool named
                        = std::any_of(cells.begin() + i, cells.begin() + end, [&](const Shown &s) {
                              return why.contains(sheet + u" sayfasındaki "_s + s.cell + u' ');
                          });
                    EXPECT_TRUE(named) << why.toStdString();
                    EXPECT_FALSE(workedOut) << why.toStdString();
                    (workedOut ? falselyRefused : refused) += int(end - i);
                    byCopy[copy].second += int(end - i);
                } else {
                    for (size_t k = i; k < end; ++k) {
                        const Shown &s = cells[k];
                        const int row = s.cell.mid(1).toInt(),
                                  column = Workbook::columnNumber(s.cell.left(1));
                        const QVariant v = book.cell(row, column);
                        const bool shows = s.matches(v, name.contains(u"-gnumeric"_s));
                        const bool ok = shows || (standIns && v == QVariant(0.0) && !workable(s));
                        unknowable += !shows && ok;
                        EXPECT_TRUE(ok) << sheet.toStdString() << ' ' << s.cell.toStdString() << ": "
                                        << v.toString().toStdString() << " where LibreOffice shows "
                                        << s.value.toStdString();
                        (ok ? right : wrong) += 1;
                        byCopy[copy].first += ok;
                    }
                }
                i = end;
            }
        }
    }
    std::printf("read right %d (%d of them stand-in zeros no reader tells), refused naming the cell %d, "
                "refused once worked out %d, wrong %d\n",
                right, unknowable, refused, falselyRefused, wrong);
    for (const auto &[copy, counts] : byCopy)
        std::printf("  %-22s read right %4d, refused %4d\n",
                    copy.empty() ? "(the writer's own)" : copy.c_str(), counts.first, counts.second);
}

// LibreOffice's .xls of a column of text formulas filled down (fixtures/arithmetic.sh) keeps one
// shared formula for them, and a number for each text it gives: the sheet is refused naming the
// first, never read as numbers.
TEST(Workbook, ASharedFormulaThatKeptNumbersForTextsIsRefused)
{
    Workbook book;
    QString error;
    const QString name = u"shared-formula-libreoffice-texts.xls"_s;
    ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error))
        << error.toStdString();
    if (book.selectSheet(1)) {
        for (int row = 1; row <= 20; ++row)
            EXPECT_EQ(book.cell(row, 2), QVariant(u"AD"_s + QString::number(row))) << row;
    } else {
        EXPECT_TRUE(book.sheetError().contains(u"Sayfa1 sayfasındaki B"_s))
            << book.sheetError().toStdString();
    }
}

// Formulas over an empty cell, texts the same but for case, TRUE against numbers and dates, as
// three writers wrote them and a user typed them into LibreOffice, and LibreOffice's copies of
// each with and without working them out, as .xlsx and .xls; a stale result, a reference an .xls
// cannot keep, columns of TRUE and FALSE filled down; and what each refusal's advice makes of them
// in LibreOffice (fixtures/spreadsheet_rules.sh). Each cell reads as LibreOffice shows it once it
// worked the file out, or as it showed it when it saved a file it had worked out; or its sheet is
// refused naming one of its formulas. An .xlsx that LibreOffice worked out is never refused.
TEST(Workbook, KeptResultsOfSpreadsheetsStandAndTheRestReadAsLibreOfficeShowsThemOrAreRefused)
{
    struct Expected
    {
        QString cell, kind, value, savedKind, savedValue;
    };
    std::map<QString, std::map<QString, std::vector<Expected>>> byFile; // by file, then sheet
    {
        QFile file(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/rules-expected.tsv"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QStringList f = QString::fromUtf8(line).split(u'\t');
            if (line.startsWith('#') || f.size() != 7)
                continue;
            byFile[f[0]][f[1]].push_back({f[2], f[3], f[4], f[5], f[6]});
        }
    }
    ASSERT_EQ(byFile.size(), 25u);
    const auto shows = [](const QVariant &v, const QString &kind, const QString &value) {
        if (kind == u"s"_s)
            return v.typeId() == QMetaType::QString ? v.toString() == value : !v.isValid() && value.isEmpty();
        if (kind == u"e"_s)
            return v.typeId() == QMetaType::QString && v.toString() == value;
        if (kind != u"n"_s)
            return false;
        const double n = value.toDouble();
        // LibreOffice shows TRUE and FALSE as 1 and 0 to its callers.
        if (v.typeId() == QMetaType::Bool)
            return (n == 0 || n == 1) && v.toBool() == (n == 1);
        // An empty result shows as nothing.
        if (!v.isValid())
            return n == 0;
        return v.typeId() == QMetaType::Double
            && QString::number(v.toDouble(), 'g', 15) == QString::number(n, 'g', 15);
    };
    int read = 0, refused = 0;
    for (const auto &[name, sheets] : byFile) {
        SCOPED_TRACE(name.toStdString());
        // Typed in LibreOffice, worked out by it, or made as a refusal advises.
        const bool workedOut = name.startsWith(u"rules-libreoffice."_s) || name.contains(u"-lo-recalc."_s)
            || name.contains(u"-xls-"_s) || name.contains(u"-values."_s);
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error))
            << error.toStdString();
        for (const auto &[sheet, cells] : sheets) {
            SCOPED_TRACE(sheet.toStdString());
            if (!book.selectSheet(sheet)) {
                const QString why = book.sheetError();
                EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const Expected &e) {
                    return why.contains(sheet + u" sayfasındaki "_s + e.cell + u' ');
                })) << why.toStdString();
                // LibreOffice keeps no text result in an .xls, nor anything past its last row; its
                // columns of TRUE and FALSE, one shared formula each, it keeps.
                EXPECT_FALSE(workedOut && (name.endsWith(u".xlsx"_s) || sheet == u"ortak"_s))
                    << why.toStdString();
                refused += int(cells.size());
                continue;
            }
            for (const Expected &e : cells) {
                const QVariant v = book.cell(e.cell.mid(1).toInt(), Workbook::columnNumber(e.cell.left(1)));
                // What no reader tells: a shared formula's 0 in an .xls LibreOffice saved without
                // working it out, FALSE or XlsxWriter's stand-in (LibreOffice works it out on opening).
                const bool unknowable
                    = name == u"rules-given-lo.xls"_s && sheet == u"ortak"_s && v == QVariant(0.0);
                const bool ok = unknowable || shows(v, e.kind, e.value)
                    || (e.savedKind != u"-"_s && name.endsWith(u".xlsx"_s)
                        && shows(v, e.savedKind, e.savedValue));
                EXPECT_TRUE(ok) << e.cell.toStdString() << ": " << v.toString().toStdString()
                                << " where LibreOffice shows " << e.value.toStdString() << " ("
                                << e.savedValue.toStdString() << " when saved)";
                ++read;
            }
        }
    }
    std::printf("read as LibreOffice shows them %d, refused naming the cell %d\n", read, refused);
}
// Gnumeric keeps a result past the doubles as it worked it out, 5E+600 (fixtures/past_doubles.sh):
// it reads as the #NUM! LibreOffice shows, never as a text or an infinity, in a Turkish locale too,
// whose decimal mark is the comma.
TEST(Workbook, AResultPastTheDoublesReadsAsTheErrorSpreadsheetsGive)
{
    struct Restored
    {
        std::string locale = std::setlocale(LC_NUMERIC, nullptr);
        ~Restored() { std::setlocale(LC_NUMERIC, locale.c_str()); }
    } restored;
    for (const QString &name : {u"past-doubles-gnumeric.xlsx"_s, u"past-doubles-gnumeric.xls"_s})
        for (const char *locale : {"C", "tr_TR.UTF-8"}) {
            if (!std::setlocale(LC_NUMERIC, locale))
                continue;
            SCOPED_TRACE(name.toStdString() + ' ' + locale);
            Workbook book;
            QString error;
            ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error))
                << error.toStdString();
            ASSERT_TRUE(book.selectSheet(1)) << book.sheetError().toStdString();
            EXPECT_EQ(book.cell(1, 1), QVariant(5.0));
            EXPECT_EQ(book.cell(5, 1), QVariant(1e308));
            EXPECT_EQ(book.cell(4, 2), QVariant(u"#NUM!"_s));
            EXPECT_EQ(book.cell(5, 2), QVariant(u"#NUM!"_s));
        }
}

// Gnumeric's Excel 95 keeps a formula's text in UTF-16 counted in bytes, and the texts in its
// formulas as damaged (fixtures/gnumeric_texts.sh): the sheet is refused naming the first such
// cell, never read as "b"; no program works "büyük" out of the file (LibreOffice's copy worked out
// reads "b", as LibreOffice shows it), and the refusal says to save the original as .xlsx.
TEST(Workbook, AKeptTextOfZeroBytesIsRefusedNamingTheCell)
{
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/gnumeric-texts-excel95.xls"_s, &error))
        << error.toStdString();
    EXPECT_FALSE(book.selectSheet(1));
    EXPECT_EQ(book.sheetError(),
              u"gnumeric-texts-excel95.xls okunamadı: "_s + workbook::garbledText(u"Sayfa1"_s, u"B1"_s));
    EXPECT_TRUE(book.sheetError().contains(u".xlsx olarak yeniden kaydedin"_s));
    Workbook copy;
    ASSERT_TRUE(copy.open(
        QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/gnumeric-texts-excel95-lo-recalc.xlsx"_s, &error))
        << error.toStdString();
    ASSERT_TRUE(copy.selectSheet(1)) << copy.sheetError().toStdString();
    EXPECT_EQ(copy.cell(1, 2), QVariant(u"b"_s));
}

// Gnumeric follows Excel's rules where LibreOffice's differ (a formula that named an empty cell is
// 0, TRUE ranks past every number): its worked-out copies of the writers' files
// (fixtures/spreadsheet_rules.sh) read as it shows them, none refused.
TEST(Workbook, GnumericsWorkedOutCopiesReadAsItShowsThem)
{
    QFile file(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/rules-gnumeric-expected.tsv"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<QString, std::map<QString, std::vector<std::pair<int, QString>>>> shown; // writer, sheet
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(line).split(u'\t');
        if (!line.startsWith('#') && f.size() == 4)
            shown[f[0]][f[1]].push_back({f[2].toInt(), f[3]});
    }
    ASSERT_EQ(shown.size(), 3u);
    int read = 0;
    for (const auto &[writer, sheets] : shown)
        for (const char *copy : {"-gnumeric-recalc.xlsx", "-gnumeric-recalc.xls"}) {
            const QString name = u"rules-"_s + writer + QLatin1String(copy);
            SCOPED_TRACE(name.toStdString());
            Workbook book;
            QString error;
            ASSERT_TRUE(book.open(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u'/' + name, &error))
                << error.toStdString();
            for (const auto &[sheet, cells] : sheets) {
                ASSERT_TRUE(book.selectSheet(sheet)) << book.sheetError().toStdString();
                for (const auto &[row, text] : cells) {
                    EXPECT_EQ(book.cellText(row, 2), text) << sheet.toStdString() << " B" << row;
                    ++read;
                }
            }
        }
    EXPECT_EQ(read, 2 * 189);
}
