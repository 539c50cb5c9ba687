// Template workbooks: filling a copy, reading cells back, the import rules.
#include "core/resources.h"
#include "core/workbook/cells.h"
#include "core/workbook/excel.h"
#include "core/workbook/xls_dimensions.h"
#include "core/workbook/xls_reader.h"
#include "support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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

    Workbook copy;
    ASSERT_TRUE(copy.open(copyPath));
    ASSERT_TRUE(copy.selectSheet(1));
    EXPECT_EQ(copy.cell(5, 1), QVariant(QDate(2025, 6, 15)));
    EXPECT_EQ(copy.cell(6, 1), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(copy.cell(9, 1), QVariant(QStringLiteral("15/06/2025")));
    EXPECT_EQ(ReadExcelDate(copy.cell(6, 1)), QDate(2024, 2, 29));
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
    EXPECT_EQ(ReadExcelDate(book->cell(2, 3)), QDate(2024, 3, 5));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    EXPECT_FALSE(OpenExcelImport(path, QStringLiteral("Sayfa9")));
    EXPECT_TRUE(dialogs->said(QStringLiteral("Sayfa1 Bulunamadı!")));
}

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
    EXPECT_EQ(ReadExcelDate(book->cell(2, 4)), QDate(2024, 3, 5));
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

namespace {

QString declaring(const QString &sheet, int rows, int columns)
{
    return QStringLiteral(
               "eski.xls okunamadı: %1 sayfası %2 satır, %3 sütun boyutunda kayıtlı. Kullanılmayan satır ve "
               "sütunları silip dosyayı yeniden kaydedin; o zaman okunabilir.")
        .arg(sheet, QString::number(rows), QString::number(columns));
}

} // namespace

// The reading library makes room for every cell a sheet declares as it opens the file: a few
// kilobytes declaring a whole sheet would take a quarter of a gigabyte and seconds.
TEST(Workbook, OldWorkbooksDeclaringFarMoreCellsThanTheyHoldAreRefused)
{
    test::ProgramDir home;
    const QString path = home.file(QStringLiteral("eski.xls"));
    // Written by Debian's python3-xlwt, the sheet's declared size then set (rows and columns one
    // past the last); "small" keeps the workbook in the container's mini stream, as small files are.
    const QString script = QStringLiteral(R"(import sys, struct, xlwt
path, rows, columns, small = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == 'small'
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Sayfa1')
for r in range(5):
    sheet.write(r, 0, 'satır %d' % r)
    sheet.write(r, 1, r * 1.5)
book.save(path)
data = bytearray(open(path, 'rb').read())
at = 512  # xlwt writes the workbook stream right after the header
while True:
    kind, size = struct.unpack_from('<HH', data, at)
    if kind == 0 and size == 0:
        break
    if kind == 0x0200 and rows:
        struct.pack_into('<IIHH', data, at + 4, 0, rows, 0, columns)
    at += 4 + size
if small:
    stream = bytes(data[512:at])
    end, free = 0xFFFFFFFE, 0xFFFFFFFF
    pad = lambda b, n: b + b'\0' * (-len(b) % n)
    mini = pad(stream, 64)
    minifat = pad(struct.pack('<%dI' % (len(mini) // 64), *range(1, len(mini) // 64), end), 512)
    # sectors: the allocation table, the directory, the mini table, the mini stream
    first = 3
    count = len(pad(mini, 512)) // 512
    fat = [0xFFFFFFFD, end, end] + list(range(first + 1, first + count)) + [end]
    fat += [free] * (128 - len(fat))
    def entry(name, kind, start, size, child):
        n = name.encode('utf-16-le') + b'\0\0'
        return (pad(n, 64) + struct.pack('<HBBIII', len(n), kind, 1, free, free, child) + b'\0' * 36
                + struct.pack('<IQ', start, size))
    directory = entry('Root Entry', 5, first, len(mini), 1) + entry('Workbook', 2, 0, len(stream), free)
    head = bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 + struct.pack('<5H6x9I', 0x3E, 3, 0xFFFE, 9, 6,
        0, 1, 1, 0, 0x1000, 2, 1, end, 0) + struct.pack('<109I', 0, *[free] * 108)
    data = (head + struct.pack('<128I', *fat) + pad(directory, 512) + minifat + pad(mini, 512))
open(path, 'wb').write(data))");
    const QString beyond = QStringLiteral(
        "eski.xls okunamadı: bir sayfası eski Excel biçiminin sınırlarını (65536 satır, 256 sütun) aşıyor.");
    const QString whole = declaring(u"Sayfa1"_s, 65535, 255);
    struct Case
    {
        const char *name;
        qint64 rows;
        int columns;
        bool small;
        QString refusal; // empty: read
    };
    const Case cases[] = {
        {"as written", 0, 0, false, {}},
        {"as written, small", 0, 0, true, {}},
        {"a sparse sheet of a million cells", 4096, 256, true, {}},
        {"a whole sheet", 65535, 255, false, whole},
        {"a whole sheet, small", 65535, 255, true, whole},
        {"past the format's rows", 0x7FFFFFFF, 255, true, beyond},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), script, path, QString::number(c.rows), QString::number(c.columns),
                      c.small ? QStringLiteral("small") : QStringLiteral("plain")});
        if (!python.waitForFinished(30000) || python.exitCode() != 0)
            GTEST_SKIP() << "python3-xlwt is not installed";
        Workbook book;
        QString error;
        const bool read = book.open(path, &error);
        EXPECT_EQ(read, c.refusal.isEmpty());
        EXPECT_EQ(error, c.refusal);
        if (!read)
            continue;
        ASSERT_TRUE(book.selectSheet(QStringLiteral("Sayfa1")));
        EXPECT_EQ(book.cell(5, 1), QVariant(QStringLiteral("satır 4")));
        EXPECT_EQ(book.cell(5, 2), QVariant(6.0));
    }
}

namespace {

// Old workbooks for the tests below, written into the folder given: compound files laid out by
// hand around workbook streams xlwt writes, each a field or two away from a sound one, and
// workbooks xlwt saves whole. False when python3-xlwt is not installed.
bool writeOldWorkbooks(const QString &folder)
{
    static const char script[] = R"py(import os, sys, struct, xlwt
END, FREE = 0xFFFFFFFE, 0xFFFFFFFF
pad = lambda b, n: b + b'\0' * (-len(b) % n)
def record(kind, data):
    return struct.pack('<HH', kind, len(data)) + data
def save(name, data):
    open(os.path.join(sys.argv[1], name + '.xls'), 'wb').write(data)
def dimensions_at(data):
    at = 0
    while True:
        kind, size = struct.unpack_from('<HH', data, at)
        if kind == 0x0200:
            return at
        at += 4 + size
def workbook(rows=0, columns=0, length=14, cells=b'', before=b''):
    # xlwt's five rows, the sheet's DIMENSIONS record set (dropped for rows < 0), `before` put
    # before it and `cells` after;
    # all in the last substream, so no offset after it moves
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Sayfa1')
    for r in range(5):
        sheet.write(r, 0, 'satır %d' % r)
        sheet.write(r, 1, r * 1.5)
    data = book.get_biff_data()
    at = dimensions_at(data)
    size = struct.unpack_from('<H', data, at + 2)[0]
    dimensions = record(0x0200, struct.pack('<IIHHH', 0, rows, 0, columns, 0)[:length]) if rows > 0 else \
        b'' if rows < 0 else data[at:at + 4 + size]
    return data[:at] + before + dimensions + cells + data[at + 4 + size:]
def blanks(rows, first, last):
    # a MULBLANK record for each row, from the first column to the last
    return b''.join(record(0x00BE, struct.pack('<HH', r, first) + b'\x0f\x00' * (last - first + 1)
                           + struct.pack('<H', last)) for r in rows)
def container(streams, shift=9, fats=1):
    # the streams (name, bytes, in the mini stream), the mini table and stream, the directory, the
    # allocation table's list sectors past the header's 109 and the table; the file and its parts
    size, per = 1 << shift, (1 << shift) // 4
    sectors, fat, mini, minifat, entries = [], [], b'', [], []
    def chain(data):
        n = len(pad(data, size)) // size
        fat.extend(list(range(len(fat) + 1, len(fat) + n)) + [END] * (n > 0))
        sectors.append(pad(data, size))
        return len(fat) - n if n else END
    for name, data, small in streams:
        if small:
            n = len(pad(data, 64)) // 64
            minifat += list(range(len(mini) // 64 + 1, len(mini) // 64 + n)) + [END]
            mini += pad(data, 64)
        entries.append((name, len(mini) // 64 - n if small else chain(data), len(data)))
    table = struct.pack('<%dI' % len(minifat), *minifat)
    minifat_start, mini_start = chain(table), chain(mini)
    def entry(name, kind, start, length, child, right):
        n = name.encode('utf-16-le') + b'\0\0'
        return (pad(n, 64) + struct.pack('<HBBIII', len(n), kind, 1, FREE, right, child) + b'\0' * 36
                + struct.pack('<IQ', start, length))
    directory = entry('Root Entry', 5, mini_start, len(mini), 1, FREE) + b''.join(
        entry(name, 2, start, length, FREE, i + 2 if i + 1 < len(entries) else FREE)
        for i, (name, start, length) in enumerate(entries))
    dir_start = chain(directory)
    lists = lambda n: max(0, -(-(n - 109) // (per - 1)))
    while fats * per < len(fat) + fats + lists(fats):
        fats += 1
    list_start, fat_start = len(fat), len(fat) + lists(fats)
    fat += [0xFFFFFFFC] * lists(fats) + [0xFFFFFFFD] * fats
    listed = list(range(fat_start, fat_start + fats))
    for i in range(lists(fats)):
        part = listed[109 + i * (per - 1):109 + (i + 1) * (per - 1)]
        sectors.append(struct.pack('<%dI' % per, *part, *[FREE] * (per - 1 - len(part)),
                                   list_start + i + 1 if i + 1 < lists(fats) else END))
    sectors.append(struct.pack('<%dI' % (fats * per), *fat, *[FREE] * (fats * per - len(fat))))
    head = bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 + struct.pack(
        '<5H6x9I', 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6, 0, fats, dir_start, 0, 0x1000, minifat_start,
        len(pad(table, size)) // size, list_start if lists(fats) else END, lists(fats))
    head += struct.pack('<109I', *listed[:109], *[FREE] * (109 - len(listed[:109])))
    at = lambda sector: (sector + 1) * size
    return bytearray(pad(head, size) + b''.join(sectors)), dict(
        directory=at(dir_start), table=at(fat_start), lists=at(list_start), list=list_start)
def build(name, streams, change=lambda data, at: None, **options):
    data, at = container(streams, **options)
    change(data, at)
    save(name, data)
def header(at, value):
    return lambda data, _: struct.pack_into('<I', data, at, value)
def cut(data, at):
    del data[-100:]
whole, five = workbook(65535, 255), workbook()
big = lambda data: pad(data, 4096)  # never in the mini stream, as xlwt saves it
build('plain', [('Workbook', big(five), 0)])
build('both-names', [('Workbook', big(five), 0), ('Book', big(five), 0)])
build('cutoff', [('Workbook', big(whole), 0)], header(0x38, 0xFFFFFFFF))
build('table-count', [('Workbook', big(whole), 0)], header(0x2C, 50))
build('stream-size', [('Workbook', big(whole), 0)],
      lambda data, at: struct.pack_into('<Q', data, at['directory'] + 128 + 0x78, 4096 + 5000))
build('book-first', [('Book', big(whole), 0), ('Workbook', big(five), 0)])
build('book-after', [('Workbook', big(five), 0), ('Book', big(whole), 0)])
build('cycle', [('Workbook', big(five), 0)], lambda data, at: struct.pack_into('<I', data, at['table'] + 12, 0))
build('cut', [('Workbook', big(five), 0)], cut)
build('cutoff-below', [('Ek', whole, 0), ('Workbook', five, 1)], header(0x38, 1000))
build('storage', [('Workbook', big(whole), 0), ('Workbook', big(five), 0)],
      lambda data, at: data.__setitem__(at['directory'] + 128 + 0x42, 1))
build('list', [('Workbook', big(whole), 0)], fats=110)
build('list-loop', [('Workbook', big(five), 0)],
      lambda data, at: struct.pack_into('<I', data, at['lists'] + 508, at['list']), fats=240)
build('sectors-4096', [('Workbook', big(whole), 0)], shift=12)
build('short-dimensions', [('Workbook', big(workbook(65535, 255, 12)), 0)])
build('none', [('Sayfa', big(five), 0)])
high = lambda data, at: struct.pack_into('<I', data, at['directory'] + 128 + 0x7C, 0x12345678)
build('size-high', [('Workbook', big(five), 0)], high)
build('size-high-whole', [('Workbook', big(whole), 0)], high)

def strays(name, sheets):
    book = xlwt.Workbook(encoding='utf-8')
    for title, rows, columns in sheets:
        sheet = book.add_sheet(title)
        for r in range(200):
            for c in range(6):
                sheet.write(r, c, 'satır %d' % r if c == 0 else r * c * 1.25)
        if rows:
            sheet.write(rows - 1, columns - 1, 'x')
    book.save(os.path.join(sys.argv[1], name + '.xls'))
strays('stray', [('Sayfa1', 50000, 26)])
strays('stray-8bit', [('Özet', 50000, 26)])
strays('stray-utf16', [('Özet', 0, 0), ('Şubat', 50000, 26)])
strays('strays', [('Ocak', 30000, 20), ('Şubat', 30000, 26)])
def excel95(codepage):
    name = 'Şubat'.encode('cp1254')
    head = record(0x0809, struct.pack('<4H', 0x0500, 0x0005, 0, 0)) + codepage
    sheet = len(head) + 4 + 7 + len(name) + 4
    head += record(0x0085, struct.pack('<I3B', sheet, 0, 0, len(name)) + name) + record(0x000A, b'')
    return big(head + record(0x0809, struct.pack('<4H', 0x0500, 0x0010, 0, 0))
               + record(0x0200, struct.pack('<5H', 0, 50000, 0, 26, 0)) + record(0x000A, b''))
build('excel95', [('Book', excel95(record(0x0042, struct.pack('<H', 1254))), 0)])
build('excel95-no-codepage', [('Book', excel95(b''), 0)])

size = lambda n: lambda data, at: struct.pack_into('<I', data, at['directory'] + 128 + 0x78, n)
build('padded-stream', [('Workbook', big(whole), 0), ('Ek', os.urandom(2200000), 0)])
build('padded-after-eof', [('Workbook', big(whole) + b'\0' * 2200000, 0)])
build('dense', [('Workbook', big(workbook(8192, 256, cells=blanks(range(512), 0, 255))), 0)])
build('dense-one-short',
      [('Workbook', big(workbook(8192, 256, cells=blanks(range(511), 0, 255) + blanks([511], 0, 254))), 0)])
build('repeated', [('Workbook', big(workbook(8192, 256, cells=blanks([0] * 512, 0, 255))), 0)])
build('outside', [('Workbook', big(workbook(16384, 128, cells=blanks(range(512), 0, 255))), 0)])
build('undeclared', [('Workbook', big(workbook(-1, cells=record(0x0203, struct.pack('<3Hd', 65535, 255, 15, 1)))), 0)])
build('largest', [('Workbook', big(workbook(65536, 256, cells=blanks(range(65536), 0, 15))), 0)], shift=12)
def dimensions_cut(at, inside, last=b''):
    # a whole sheet whose DIMENSIONS record starts at `at`, past the mini stream's cutoff, behind
    # records the library passes over, `last` right before it; the stream's size ends `inside`
    # bytes into the DIMENSIONS record, its chain going on
    data = workbook(65535, 255, before=record(0x00E5, b'') + last)
    data = workbook(65535, 255, before=record(0x00E5, b'\0' * (at - dimensions_at(data))) + last)
    return [('Workbook', big(data), 0)], size(at + inside)
build('dimensions-cut', *dimensions_cut(5000, 10))
build('dimensions-straddling', *dimensions_cut(5116, 4))
build('record-cut', *dimensions_cut(5000, -24, record(0x00E5, b'\0' * 40)))
name_length = lambda entry, n: lambda data, at: struct.pack_into('<H', data, at['directory'] + 128 * entry + 0x40, n)
beside = [('Workbook', big(five), 0), ('Ek', big(b'x'), 0)]  # the library looks no further than the workbook
build('name-length', beside, name_length(2, 53526))
build('name-length-root', beside, name_length(0, 66))
build('name-odd', beside, name_length(2, 17))
build('mini-odd', [('Workbook', five, 1)],
      lambda data, at: struct.pack_into('<I', data, at['directory'] + 0x78, len(five)))
half = workbook(2734, 256)
build('dual', [('Book', big(half), 0), ('Workbook', big(half), 0)])
def ending_with(stream):
    # the header, the allocation table, the directory and the stream, the file ending with its last byte
    n = len(pad(stream, 512)) // 512
    fat = [0xFFFFFFFD, END] + list(range(3, n + 2)) + [END]
    def entry(name, kind, start, length, child):
        e = name.encode('utf-16-le') + b'\0\0'
        return (pad(e, 64) + struct.pack('<HBBIII', len(e), kind, 1, FREE, FREE, child) + b'\0' * 36
                + struct.pack('<IQ', start, length))
    head = bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 + struct.pack(
        '<5H6x9I', 0x3E, 3, 0xFFFE, 9, 6, 0, 1, 1, 0, 0x1000, END, 0, END, 0)
    head += struct.pack('<109I', 0, *[FREE] * 108)
    return (pad(head, 512) + struct.pack('<128I', *fat, *[FREE] * (128 - len(fat)))
            + pad(entry('Root Entry', 5, END, 0, 1) + entry('Workbook', 2, 2, len(stream), FREE), 512) + stream)
save('ending-with-stream', ending_with(five))
def after_eof(data, extra):
    at = 0
    while struct.unpack_from('<H', data, at)[0] != 0x000A:
        at += 4 + struct.unpack_from('<H', data, at + 2)[0]
    return data[:at + 4] + extra + data[at + 4:]
build('stops', [('Workbook', big(after_eof(five, record(0x00E5, b''))), 0)])
)py";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), folder});
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

struct OldWorkbookCase
{
    const char *file;
    const char *what;
    QString refusal; // empty: read
};

// Opens each fixture as eski.xls: read, with its cells, or refused as the case says.
void openOldWorkbooks(const QString &folder, const test::ProgramDir &home,
                      const std::vector<OldWorkbookCase> &cases)
{
    const QString path = home.file(QStringLiteral("eski.xls"));
    for (const OldWorkbookCase &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral("%1/%2.xls").arg(folder, QLatin1String(c.file)), path));
        Workbook book;
        QString error;
        EXPECT_EQ(book.open(path, &error), c.refusal.isEmpty());
        EXPECT_EQ(error, c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(book.selectSheet(QStringLiteral("Sayfa1")));
            EXPECT_EQ(book.cell(5, 1), QVariant(QStringLiteral("satır 4")));
        }
    }
}

} // namespace

// A compound file is followed to every stream the library could take for the workbook, each
// measured as the library reads it, or it is refused: the library follows what the check cannot,
// and a whole sheet declared in a few kilobytes takes it a quarter of a gigabyte and seconds.
TEST(Workbook, OldWorkbookContainersAreFollowedToEveryWorkbookStreamOrRefused)
{
    test::ProgramDir home;
    QTemporaryDir folder;
    if (!writeOldWorkbooks(folder.path()))
        GTEST_SKIP() << "python3-xlwt is not installed";
    const QString damaged = QStringLiteral("eski.xls okunamadı: dosya bozuk ya da bir Excel dosyası değil.");
    const QString whole = declaring(u"Sayfa1"_s, 65535, 255);
    openOldWorkbooks(
        folder.path(), home,
        {
            {"plain", "as laid out", {}},
            {"both-names", "a Workbook and a Book stream", {}},
            {"cutoff", "the header's mini stream cutoff at 0xFFFFFFFF", whole},
            {"table-count", "more allocation table sectors than the file holds", damaged},
            {"stream-size", "the stream's size past its chain", damaged},
            {"book-first", "a Book stream before the Workbook stream", whole},
            {"book-after", "a Book stream after the Workbook stream", whole},
            {"cycle", "the stream's chain looping", damaged},
            {"cut", "the last sector cut short", damaged},
            {"cutoff-below", "the header's cutoff below a small stream's size", whole},
            {"storage", "a storage named Workbook before the stream", whole},
            {"list", "allocation table sectors listed past the header", whole},
            {"list-loop", "the list of allocation table sectors looping", damaged},
            {"sectors-4096", "sectors of 4096 bytes", whole},
            {"short-dimensions", "a DIMENSIONS record of 12 bytes", whole},
            {"none", "no workbook stream", damaged},
            // Old writers left the size's high half unset: the library reads the low.
            {"size-high", "a version 3 size with its high half set", {}},
            {"size-high-whole", "a version 3 size with its high half set, a whole sheet", whole},
            // The library reads a record whose header lies within the stream whole,
            // from past the stream's end while the chain goes on.
            {"dimensions-cut", "a DIMENSIONS record cut by the stream's end", damaged},
            {"dimensions-straddling", "a DIMENSIONS record whose data is all past the end", damaged},
            {"record-cut", "a record cut by the stream's end, a DIMENSIONS record after it", damaged},
            {"name-length", "a name length past its field", damaged},
            {"name-length-root", "the root entry's name length past its field", damaged},
            {"name-odd", "an odd name length", damaged},
            {"mini-odd", "a mini stream whose size is not a multiple of 64", {}},
            {"dual", "a Book and a Workbook stream, each declaring 700,000 cells", {}},
            // The library stops there and says nothing: no sheet is read.
            {"stops", "a record other than a BOF after the workbook's EOF", damaged},
        });
}

// A file holds what it likes beside its sheets; a sheet is judged by the distinct cells it stores
// within what it declares.
TEST(Workbook, OldWorkbookSheetsAreJudgedByTheCellsTheyStore)
{
    test::ProgramDir home;
    QTemporaryDir folder;
    if (!writeOldWorkbooks(folder.path()))
        GTEST_SKIP() << "python3-xlwt is not installed";
    const QString whole = declaring(u"Sayfa1"_s, 65535, 255);
    openOldWorkbooks(
        folder.path(), home,
        {
            {"padded-stream", "a whole sheet and 2 MB of another stream", whole},
            {"padded-after-eof", "a whole sheet and 2 MB after the stream's last EOF", whole},
            {"dense", "8192 rows of 256 declared, one cell in sixteen stored", {}},
            {"dense-one-short", "one stored cell fewer", declaring(u"Sayfa1"_s, 8192, 256)},
            {"repeated", "one row stored 512 times", declaring(u"Sayfa1"_s, 8192, 256)},
            {"outside", "stored cells past the declared columns", declaring(u"Sayfa1"_s, 16384, 128)},
            // The library makes room up to the farthest value of a sheet without one.
            {"undeclared", "no DIMENSIONS record, a value at IV65536", declaring(u"Sayfa1"_s, 65536, 256)},
        });
}

// The largest sheet the size check lets through reads within the limits; held to less, the reading
// process is refused as soon as it asks for more, and the program goes on.
TEST(Workbook, OldWorkbooksAreReadWithinFixedLimits)
{
    QTemporaryDir folder;
    if (!writeOldWorkbooks(folder.path()))
        GTEST_SKIP() << "python3-xlwt is not installed";
    const QString path = folder.filePath(u"largest.xls"_s);
    std::vector<xls::Sheet> sheets;
    QString error;
    ASSERT_TRUE(xls::readWorkbook(path, &sheets, &error)) << error.toStdString();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cells.value(workbook::cellKey(5, 1)), QVariant(u"satır 4"_s));

    sheets.clear();
    EXPECT_FALSE(xls::readWorkbook(path, &sheets, &error, xls::Limits {uint64_t(128) << 20, 30}));
    EXPECT_EQ(error, u"largest.xls okunamadı: dosya çok büyük ya da okunması 30 saniyeyi aştı."_s);
    EXPECT_TRUE(sheets.empty());
}

// Only the bytes of its streams need be in the file.
TEST(Workbook, AnOldWorkbookEndingPartWayIntoItsLastSectorIsMeasured)
{
    QTemporaryDir folder;
    if (!writeOldWorkbooks(folder.path()))
        GTEST_SKIP() << "python3-xlwt is not installed";
    QFile f(folder.filePath(u"ending-with-stream.xls"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    ASSERT_NE(file.size() % 512, 0);
    EXPECT_EQ(xls::checkSize(std::string_view(file.constData(), size_t(file.size()))).verdict,
              xls::Verdict::Readable);
}

// A sheet refused for what it declares is named, with its rows and columns and what to do.
TEST(Workbook, AnOldWorkbookSheetDeclaringTooManyCellsIsNamedWithItsSize)
{
    test::ProgramDir home;
    QTemporaryDir folder;
    if (!writeOldWorkbooks(folder.path()))
        GTEST_SKIP() << "python3-xlwt is not installed";
    openOldWorkbooks(
        folder.path(), home,
        {
            {"stray", "data in A1:F200 and one cell at Z50000", declaring(u"Sayfa1"_s, 50000, 26)},
            {"stray-8bit", "a sheet name in 8 bits", declaring(u"Özet"_s, 50000, 26)},
            {"stray-utf16", "the second sheet, its name in UTF-16", declaring(u"Şubat"_s, 50000, 26)},
            {"strays", "two sheets past the bound together: the larger named",
             declaring(u"Şubat"_s, 30000, 26)},
            {"excel95", "Excel 95, the name in code page 1254", declaring(u"Şubat"_s, 50000, 26)},
            {"excel95-no-codepage", "Excel 95, no code page: the name does not read",
             declaring(u"bir"_s, 50000, 26)},
        });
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
    EXPECT_FALSE(dialogs->entries[1].text.contains(u'('));

    // An old-format file that is not really one.
    home.write(QStringLiteral("eski.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
    EXPECT_FALSE(OpenExcelImport(home.file(QStringLiteral("eski.xls"))));
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

namespace {

const QByteArray mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A one-sheet package with the given shared strings part (none when null), sheet data and
// styles part (none when null).
bool writeBookWithStrings(const QString &path, const QByteArray &sstPart, const QByteArray &sheetData,
                          const QByteArray &styles = QByteArray())
{
    const QByteArray workbook = "<workbook xmlns=\"" + mainNs
        + R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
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
        {"cut in half", good.left(good.size() / 2), QStringLiteral("dis.xlsx açılamadı: ")},
        {"empty", QByteArray(), QStringLiteral("dis.xlsx açılamadı: ")},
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

    // Text nested far deeper than any stack: read without recursion.
    ASSERT_TRUE(writeSmallBook(path, "<si>" + nested("<r>", "</r>", 300000, "<t>iç</t>") + "</si>",
                               R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is>)"
                                   + nested("<r>", "</r>", 50000, "<t>satır</t>") + "</is></c></row>"));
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
        {"missing", QByteArray(), QStringLiteral("metin.xlsx okunamadı: xl/sharedStrings.xml bölümü yok.")},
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

    // Parts whose tree would pass the bound, and styles that do not read (dates would read as
    // bare numbers), refuse the book or the sheet before anything that size is built.
    const QByteArray styleSheet
        = "<styleSheet xmlns=\"" + mainNs + "\"><cellXfs><xf numFmtId=\"14\"/></cellXfs>";
    const QByteArray manyCells = "<row r=\"1\">" + QByteArray("<c/>").repeated(9 << 20) + "</row>";
    const struct
    {
        const char *name;
        QByteArray sheet, styles;
        QString error;
    } trees[] = {
        {"styles cut short", cell, styleSheet,
         QStringLiteral("metin.xlsx okunamadı: xl/styles.xml bölümü bozuk.")},
        {"styles of many elements", cell, styleSheet + QByteArray("<x/>").repeated(9 << 20) + "</styleSheet>",
         QStringLiteral("metin.xlsx okunamadı: xl/styles.xml bölümü açıldığında çok büyük (en çok 512 MB).")},
        {"a sheet of many cells", manyCells, QByteArray(),
         QStringLiteral(
             "metin.xlsx okunamadı: xl/worksheets/sheet1.xml bölümü açıldığında çok büyük (en çok 512 MB).")},
    };
    for (const auto &c : trees) {
        ASSERT_TRUE(writeBookWithStrings(path, strings("<si><t>a</t></si>"), c.sheet, c.styles)) << c.name;
        Workbook refused;
        QString why;
        const bool read = refused.open(path, &why) && refused.selectSheet(1);
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(why.isEmpty() ? refused.sheetError() : why, c.error) << c.name;
    }

    // A cell naming a string the part does not hold is not read as an empty one.
    ASSERT_TRUE(
        writeSmallBook(path, "<si><t>a</t></si>", R"(<row r="4"><c r="B4" t="s"><v>1</v></c></row>)"));
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    EXPECT_FALSE(book.selectSheet(1));
    EXPECT_EQ(
        book.sheetError(),
        QStringLiteral(
            "metin.xlsx okunamadı: Sayfa1 sayfasındaki B4 hücresi olmayan bir ortak metni gösteriyor."));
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

TEST(ExcelImport, DateRules)
{
    const struct
    {
        QVariant cell;
        QDate date;
    } cases[] = {
        {QStringLiteral("05.03.2024"), QDate(2024, 3, 5)},
        {QStringLiteral("5.3.2024"), QDate(2024, 3, 5)},
        {QStringLiteral("31/12/2024"), QDate(2024, 12, 31)},
        {QStringLiteral(" 01.02.24 "), QDate(2024, 2, 1)},
        {QVariant(QDate(2024, 3, 5)), QDate(2024, 3, 5)},
        {QVariant(45657.75), QDate(2024, 12, 31)},
        {QStringLiteral("31.02.2024"), QDate()},
        {QStringLiteral("tarih"), QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadExcelDate(c.cell), c.date) << c.cell.toString().toStdString();
}
