// Newer workbooks whose parts bind their namespaces anywhere, carry many attributes or nest deep
// read as plainly written ones do; past the markup's bounds they are refused saying why; and
// markup compatibility's AlternateContent counts as the one entry a reader takes.
#include "core/workbook/workbook.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

const QByteArray mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray strictNs = "http://purl.oclc.org/ooxml/spreadsheetml/main";
const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray compatibilityNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// A one-sheet workbook: A1 the shared string "metin", B1 a date (style 1), C1 the inline string
// "satır"; each part can be given anew.
struct Book
{
    QByteArray workbook = "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs
        + "\"><sheets><sheet name=\"Sayfa1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\""
        + relNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + relNs
        + "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + relNs
        + "/styles\" Target=\"styles.xml\"/></Relationships>";
    QByteArray styles = "<styleSheet xmlns=\"" + mainNs
        + "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    QByteArray strings = "<sst xmlns=\"" + mainNs + "\"><si><t>metin</t></si></sst>";
    QByteArray sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + row + "</sheetData></worksheet>";
    static inline const QByteArray row
        = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45356</v></c><c r="C1" t="inlineStr"><is><t>satır</t></is></c></row>)";

    bool write(const QString &path) const
    {
        return Workbook::writePackage({{u"xl/workbook.xml"_s, workbook},
                                       {u"xl/_rels/workbook.xml.rels"_s, rels},
                                       {u"xl/styles.xml"_s, styles},
                                       {u"xl/sharedStrings.xml"_s, strings},
                                       {u"xl/worksheets/sheet1.xml"_s, sheet}},
                                      path);
    }
};

// ` a0="" a1="" ...`, each name after `prefix`.
QByteArray attributes(int n, const QByteArray &prefix = {})
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " " + prefix + "a" + QByteArray::number(i) + "=\"\"";
    return out;
}

QByteArray declarations(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " xmlns:p" + QByteArray::number(i) + "=\"urn:p" + QByteArray::number(i) + "\"";
    return out;
}

// Opens the book and its first sheet; the reason when either does not read.
QString opened(Workbook &book, const QString &path)
{
    QString error;
    if (!book.open(path, &error))
        return error;
    return book.selectSheet(1) ? QString() : book.sheetError();
}

} // namespace

TEST(NewWorkbookMarkup, NamespacesBoundAnywhereAttributesAndDepthReadAsPlainParts)
{
    test::ProgramDir home;
    const QString path = home.file(u"ad.xlsx"_s);
    const int many = 3000;
    const struct
    {
        const char *name;
        std::function<void(Book &)> shape;
    } cases[] = {
        {"plain", [](Book &) {}},
        {"every row declares a prefix",
         [](Book &b) { b.sheet.replace("<row ", "<row xmlns:x=\"" + mainNs + "\" "); }},
        {"a row in the prefix it declares",
         [](Book &b) {
             b.sheet.replace("<row r=\"1\">", "<x:row xmlns:x=\"" + mainNs + "\" r=\"1\">")
                 .replace("</row>", "</x:row>");
         }},
        {"the root declares many prefixes",
         [&](Book &b) { b.sheet.replace("<worksheet ", "<worksheet" + declarations(many) + " "); }},
        {"sheetData of many attributes, a cell declaring the default anew",
         [&](Book &b) {
             b.sheet.replace("<sheetData>", "<sheetData" + attributes(many) + ">")
                 .replace("<c r=\"A1\"", "<c xmlns=\"" + mainNs + "\" r=\"A1\"");
         }},
        {"an inline string holding a deep chain of another namespace",
         [&](Book &b) {
             b.sheet.replace("<t>satır</t>",
                             "<t>satır</t>" + QByteArray("<e xmlns=\"urn:y\">").repeated(many) + "<t>yok</t>"
                                 + QByteArray("</e>").repeated(many));
         }},
        {"cellXfs of many attributes",
         [&](Book &b) { b.styles.replace("<cellXfs>", "<cellXfs" + attributes(many) + ">"); }},
        {"a sheet entry of many prefixed attributes",
         [&](Book &b) {
             b.workbook.replace("<sheet ", "<sheet" + attributes(many, "p:") + " ")
                 .replace("<workbook ", "<workbook xmlns:p=\"urn:p\" ");
         }},
        {"a relationships root of many attributes",
         [&](Book &b) { b.rels.replace("<Relationships ", "<Relationships" + attributes(many) + " "); }},
        {"shared strings: the root declares many prefixes",
         [&](Book &b) { b.strings.replace("<sst ", "<sst" + declarations(many) + " "); }},
        {"shared strings: an item of many attributes",
         [&](Book &b) { b.strings.replace("<si>", "<si" + attributes(many) + ">"); }},
        {"shared strings: a declaration at each level",
         [&](Book &b) {
             QByteArray open, close;
             for (int i = 0; i < many; ++i) {
                 open += "<r xmlns:p" + QByteArray::number(i) + "=\"urn:p\">";
                 close += "</r>";
             }
             b.strings.replace("<t>metin</t>", open + "<t>metin</t>" + close);
         }},
        {"a prefix of another namespace on the root bound to the sheet's further in",
         [](Book &b) {
             b.sheet = "<y:worksheet xmlns:y=\"" + mainNs + "\" xmlns:x=\"urn:başka\"><x:sheetData xmlns:x=\""
                 + mainNs + "\">" + QByteArray(Book::row).replace("<", "<x:").replace("<x:/", "</x:")
                 + "</x:sheetData></y:worksheet>";
         }},
        {"Strict, the default bound on each element",
         [](Book &b) {
             for (QByteArray *part : {&b.workbook, &b.styles, &b.strings, &b.sheet})
                 part->replace(mainNs, strictNs);
             b.workbook.replace(relNs, "http://purl.oclc.org/ooxml/officeDocument/relationships");
             b.rels.replace(relNs, "http://purl.oclc.org/ooxml/officeDocument/relationships");
             b.sheet.replace("<c ", "<c xmlns=\"" + strictNs + "\" ");
         }},
    };
    for (const auto &c : cases) {
        Book b;
        c.shape(b);
        ASSERT_TRUE(b.write(path)) << c.name;
        Workbook book;
        ASSERT_EQ(opened(book, path), QString()) << c.name;
        EXPECT_EQ(book.sheetNames(), QStringList {u"Sayfa1"_s}) << c.name;
        EXPECT_EQ(book.cell(1, 1), QVariant(u"metin"_s)) << c.name;
        EXPECT_EQ(book.cell(1, 2), QVariant(QDate(2024, 3, 5))) << c.name;
        EXPECT_EQ(book.cell(1, 3), QVariant(u"satır"_s)) << c.name;
    }

    // Elements of another namespace under the prefixes the reader knows are not the sheet's.
    Book rebound;
    rebound.sheet.replace("<c r=\"C1\"", "<c xmlns=\"urn:başka\" r=\"C1\"")
        .replace("<row r=\"1\">", "<row r=\"1\"><x:c xmlns:x=\"urn:başka\" r=\"D1\"><x:v>1</x:v></x:c>");
    ASSERT_TRUE(rebound.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    EXPECT_EQ(book.cell(1, 1), QVariant(u"metin"_s));
    EXPECT_FALSE(book.cell(1, 3).isValid());
    EXPECT_FALSE(book.cell(1, 4).isValid());
}

TEST(NewWorkbookMarkup, PartsPastTheMarkupsBoundsAreRefusedSayingWhy)
{
    test::ProgramDir home;
    const QString path = home.file(u"sınır.xlsx"_s);
    const int deepest = 1 << 20, attributesMost = 1 << 16;
    const auto nested = [](int depth, const QByteArray &inner) {
        return QByteArray("<r>").repeated(depth) + inner + QByteArray("</r>").repeated(depth);
    };
    const struct
    {
        const char *name;
        std::function<void(Book &)> shape;
        QString error; // empty: read
    } cases[] = {
        {"shared strings as deep as the bound",
         [&](Book &b) { b.strings.replace("<t>metin</t>", nested(deepest - 3, "<t>metin</t>")); },
         {}},
        {"shared strings past the bound",
         [&](Book &b) { b.strings.replace("<t>metin</t>", nested(deepest - 2, "<t>metin</t>")); },
         u"sınır.xlsx okunamadı: xl/sharedStrings.xml bölümünde öğeler çok derin iç içe (en çok 1048576 düzey)."_s},
        {"a sheet past the bound",
         [&](Book &b) { b.sheet.replace("<sheetData>", nested(deepest, "") + "<sheetData>"); },
         u"sınır.xlsx okunamadı: xl/worksheets/sheet1.xml bölümünde öğeler çok derin iç içe (en çok 1048576 düzey)."_s},
        {"an element with as many attributes as the bound",
         [&](Book &b) { b.styles.replace("<cellXfs>", "<cellXfs" + attributes(attributesMost) + ">"); },
         {}},
        {"an element with more",
         [&](Book &b) { b.styles.replace("<cellXfs>", "<cellXfs" + attributes(attributesMost + 1) + ">"); },
         u"sınır.xlsx okunamadı: xl/styles.xml bölümünde bir öğenin niteliği çok fazla (en çok 65536)."_s},
        {"an inline string of 32 M characters",
         [](Book &b) {
             b.sheet.replace("<t>satır</t>", "<t>satır</t><t>" + QByteArray((32 << 20) - 5, 'a') + "</t>");
         },
         {}},
        {"an inline string of more, in runs",
         [](Book &b) {
             b.sheet.replace("<t>satır</t>",
                             "<t>satır</t><r><t>" + QByteArray(16 << 20, 'a') + "</t></r><r><t>"
                                 + QByteArray(16 << 20, 'a') + "</t></r>");
         },
         u"sınır.xlsx okunamadı: Sayfa1 sayfasındaki C1 hücresinin metni çok uzun (en çok 64 MB)."_s},
        {"a value of more",
         [](Book &b) { b.sheet.replace("<v>45356</v>", "<v>" + QByteArray((32 << 20) + 1, '1') + "</v>"); },
         u"sınır.xlsx okunamadı: Sayfa1 sayfasındaki B1 hücresinin metni çok uzun (en çok 64 MB)."_s},
        {"a namespace named as long as the bound",
         [](Book &b) {
             b.sheet.replace("<worksheet ", "<worksheet xmlns:p=\"urn:" + QByteArray(508, 'u') + "\" ");
         },
         {}},
        {"a namespace named longer, its attributes on every cell",
         [](Book &b) {
             b.sheet.replace("<worksheet ", "<worksheet xmlns:p='urn:" + QByteArray(509, 'u') + "' ")
                 .replace("<c ", "<c p:a=\"\" ");
         },
         u"sınır.xlsx okunamadı: xl/worksheets/sheet1.xml bölümünde bir ad alanının adı çok uzun (en çok 512 karakter)."_s},
    };
    for (const auto &c : cases) {
        Book b;
        c.shape(b);
        ASSERT_TRUE(b.write(path)) << c.name;
        Workbook book;
        EXPECT_EQ(opened(book, path), c.error) << c.name;
        if (c.error.isEmpty())
            EXPECT_EQ(book.cell(1, 1), QVariant(u"metin"_s)) << c.name;
        else
            EXPECT_FALSE(book.cell(1, 1).isValid()) << c.name;
    }
}

namespace {

// A Choice the reader cannot take, needing Excel 2010's extensions, else the Fallback; and one it
// can, needing the spreadsheet's own namespace.
QByteArray alternate(const QByteArray &choice, const QByteArray &fallback, const QByteArray &needs = "x14ac")
{
    return "<mc:AlternateContent xmlns:mc=\"" + compatibilityNs + "\"><mc:Choice Requires=\"" + needs + "\">"
        + choice + "</mc:Choice><mc:Fallback>" + fallback + "</mc:Fallback></mc:AlternateContent>";
}

} // namespace

TEST(NewWorkbookMarkup, AnAlternateContentIsOneEntryOfItsList)
{
    test::ProgramDir home;
    const QString path = home.file(u"hancom.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    Book b;
    // Styles: 0 plain, 1 an alternate whose Fallback is plain, 2 a date, 3 "#,##0.00"; 4 an
    // alternate whose Choice (the main namespace, bound as s:) is a date.
    b.styles = "<styleSheet xmlns=\"" + mainNs
        + "\" xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\" xmlns:s=\"" + mainNs
        + "\"><numFmts count=\"1\">"
        + alternate("<numFmt numFmtId=\"164\" formatCode=\"yyyy\"/>",
                    "<numFmt numFmtId=\"164\" formatCode=\"0.0\"/>")
        + "</numFmts><cellXfs count=\"5\"><xf numFmtId=\"0\"/>"
        + alternate("<xf numFmtId=\"14\" x14ac:applyTheme=\"1\"/>", "<xf numFmtId=\"0\"/>")
        + "<xf numFmtId=\"14\"/><xf numFmtId=\"4\"/>"
        + alternate("<xf numFmtId=\"14\"/>", "<xf numFmtId=\"0\"/>", "s")
        + "<xf numFmtId=\"164\"/></cellXfs></styleSheet>";
    b.strings = "<sst xmlns=\"" + mainNs + "\">" + alternate("<si><t>seçim</t></si>", "<si><t>yedek</t></si>")
        + "<si><t>metin</t></si></sst>";
    b.workbook.replace("<sheets>",
                       "<sheets>"
                           + alternate("<sheet name=\"Yeni\" sheetId=\"9\" r:id=\"rId1\"/>", "", "x14ac"));
    b.sheet = "<worksheet xmlns=\"" + mainNs
        + R"("><sheetData><row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" s="2"><v>45000</v></c><c r="C1" s="3"><v>1234.5</v></c>)"
          R"(<c r="D1" s="4"><v>45000</v></c><c r="E1" s="1"><v>7</v></c><c r="F1" t="s"><v>0</v></c><c r="G1" s="5"><v>2.25</v></c>)"
        + alternate("<c r=\"H1\"><v>1</v></c>", "<c r=\"H1\"><v>2</v></c>")
        + "</row></sheetData></worksheet>";
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    EXPECT_EQ(book.sheetNames(), QStringList {u"Sayfa1"_s});
    const struct
    {
        int column;
        QVariant value;
        QString text;
    } cells[] = {
        {1, u"metin"_s, u"metin"_s},
        {2, QDate(2023, 3, 15), u"15/03/2023"_s},
        {3, 1234.5, u"1234.5"_s},
        {4, QDate(2023, 3, 15), u"15/03/2023"_s},
        {5, 7.0, u"7"_s},
        {6, u"yedek"_s, u"yedek"_s},
        {7, 2.25, u"2.25"_s},
        {8, 2.0, u"2"_s},
    };
    for (const auto &c : cells) {
        EXPECT_EQ(book.cell(1, c.column), c.value) << c.column;
        EXPECT_EQ(book.cellText(1, c.column), c.text) << c.column;
    }

    // A date written into a plain style takes a twin of it at the index after every entry.
    ASSERT_TRUE(book.setCell(2, 1, QDate(2025, 1, 2)) && book.setCell(2, 2, 3.5));
    EXPECT_EQ(book.cell(2, 1), QVariant(QDate(2025, 1, 2)));
    ASSERT_TRUE(book.saveAs(copy));
    Workbook saved;
    ASSERT_EQ(opened(saved, copy), QString());
    EXPECT_EQ(saved.cell(2, 1), QVariant(QDate(2025, 1, 2)));
    EXPECT_EQ(saved.cell(2, 2), QVariant(3.5));
    EXPECT_EQ(saved.cell(1, 2), QVariant(QDate(2023, 3, 15)));
    EXPECT_EQ(saved.cell(1, 3), QVariant(1234.5));
}
