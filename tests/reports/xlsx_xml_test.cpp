// Newer workbooks whose parts bind their namespaces anywhere, carry many attributes, nest deep or
// are written in another encoding read as plainly written ones do, whatever their texts say;
// past the markup's bounds they are refused saying why; markup compatibility's AlternateContent
// counts as the one entry a reader takes; and cells and dates written into them follow the same
// rules of prefixes and AlternateContent, here and in another reader.
#include "core/workbook/workbook.h"
#include "core/workbook/xlsx_formula_refs.h"
#include "core/workbook/xlsx_parts.h"
#include "another_reader.h"
#include "support.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <array>
#include <limits>
#include <map>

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

// UTF-8 markup as UTF-16 code units, without a byte-order mark.
QByteArray utf16Units(const QByteArray &utf8, bool littleEndian)
{
    QByteArray out;
    for (const QChar ch : QString::fromUtf8(utf8)) {
        const char high = char(ch.unicode() >> 8), low = char(ch.unicode() & 0xFF);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

// A part in UTF-16 with its byte-order mark, as it declares itself.
QByteArray utf16(const QByteArray &utf8, bool littleEndian = true)
{
    return (littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"))
        + utf16Units("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + utf8, littleEndian);
}

// A part in UTF-16 with neither a byte-order mark nor a declaration, starting with `lead` (a line
// feed, a blank): the parser takes it for UTF-16 by its first two bytes, whatever they are.
QByteArray utf16Bare(const QByteArray &utf8, bool littleEndian, const QByteArray &lead)
{
    return utf16Units(lead + utf8, littleEndian);
}

// Opens the book and its first sheet; the reason when either does not read.
QString opened(Workbook &book, const QString &path)
{
    QString error;
    if (!book.open(path, &error))
        return error;
    return book.selectSheet(1) ? QString() : book.sheetError();
}

// Opens the book as a template to be filled, whose formulas' kept results are not looked at.
QString openedTemplate(Workbook &book, const QString &path)
{
    QString error;
    if (!book.openTemplate(path, &error))
        return error;
    return book.selectSheet(1) ? QString() : book.sheetError();
}

// The book written and read: its sheet's name, and in its first sheet A1 the shared string, B1 the
// date, C1 the inline string.
void expectRead(const Book &b, const QString &path, const char *name,
                const std::array<QString, 3> &texts = {u"Sayfa1"_s, u"metin"_s, u"satır"_s})
{
    ASSERT_TRUE(b.write(path)) << name;
    Workbook book;
    ASSERT_EQ(opened(book, path), QString()) << name;
    EXPECT_EQ(book.sheetNames(), QStringList {texts[0]}) << name;
    EXPECT_EQ(book.cell(1, 1), QVariant(texts[1])) << name;
    EXPECT_EQ(book.cell(1, 2), QVariant(QDate(2024, 3, 5))) << name;
    EXPECT_EQ(book.cell(1, 3), QVariant(texts[2])) << name;
}

} // namespace

TEST(NewWorkbookMarkup, NamespacesBoundAnywhereAttributesAndDepthReadAsPlainParts)
{
    test::ProgramDir home;
    const QString path = home.file(u"ad.xlsx"_s);
    const int many = 3000, deep = 250; // deep: nearly as deep as a part may nest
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
                             "<t>satır</t>" + QByteArray("<e xmlns=\"urn:y\">").repeated(deep) + "<t>yok</t>"
                                 + QByteArray("</e>").repeated(deep));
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
             for (int i = 0; i < deep; ++i) {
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
        expectRead(b, path, c.name);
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
    const int deepest = 256, attributesMost = 1 << 16;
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
         u"sınır.xlsx okunamadı: xl/sharedStrings.xml bölümünde öğeler çok derin iç içe (en çok 256 düzey)."_s},
        {"a sheet past the bound",
         [&](Book &b) { b.sheet.replace("<sheetData>", nested(deepest, "") + "<sheetData>"); },
         u"sınır.xlsx okunamadı: Sayfa1 sayfasında öğeler çok derin iç içe (en çok 256 düzey)."_s},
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
        // A namespace's name costs its bytes once, however many attributes of it there are.
        {"a namespace named 1,000,000 characters long, its attributes on every cell",
         [](Book &b) {
             b.sheet.replace("<worksheet ", "<worksheet xmlns:p='urn:" + QByteArray(1000000, 'u') + "' ")
                 .replace("<c ", "<c p:a=\"\" p:b=\"\" ");
         },
         {}},
        {"the same in UTF-16",
         [](Book &b) {
             b.sheet.replace("<worksheet ", "<worksheet xmlns:p='urn:" + QByteArray(1000000, 'u') + "' ")
                 .replace("<c ", "<c p:a=\"\" p:b=\"\" ");
             b.sheet = utf16(b.sheet);
         },
         {}},
        // A part in UTF-16 is held to the same bounds.
        {"an element with more attributes, in UTF-16",
         [&](Book &b) {
             b.styles = utf16(
                 b.styles.replace("<cellXfs>",
                                  "<cellXfs" + attributes(attributesMost + 1, "p:") + " xmlns:p=\"urn:p\">"),
                 false);
         },
         u"sınır.xlsx okunamadı: xl/styles.xml bölümünde bir öğenin niteliği çok fazla (en çok 65536)."_s},
        // Without a byte-order mark, after a line feed or a blank, a part whose first bytes make
        // it UTF-16 is counted in UTF-16 too.
        {"an element with more attributes, in UTF-16 after a line feed without a byte-order mark",
         [&](Book &b) {
             b.styles
                 = utf16Bare(b.styles.replace("<cellXfs>", "<cellXfs" + attributes(attributesMost + 1) + ">"),
                             true, "\n");
         },
         u"sınır.xlsx okunamadı: xl/styles.xml bölümünde bir öğenin niteliği çok fazla (en çok 65536)."_s},
        {"a cell of more attributes, in UTF-16 big-endian after a blank without a byte-order mark",
         [&](Book &b) {
             b.sheet = utf16Bare(
                 b.sheet.replace("<c r=\"A1\"", "<c" + attributes(attributesMost + 1) + " r=\"A1\""), false,
                 " ");
         },
         u"sınır.xlsx okunamadı: Sayfa1 sayfasında bir öğenin niteliği çok fazla (en çok 65536)."_s},
        {"a sheet past the depth bound, in UTF-16",
         [&](Book &b) {
             b.sheet = utf16(b.sheet.replace("<sheetData>", nested(deepest, "") + "<sheetData>"));
         },
         u"sınır.xlsx okunamadı: Sayfa1 sayfasında öğeler çok derin iç içe (en çok 256 düzey)."_s},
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

TEST(NewWorkbookMarkup, TextsAreReadAsWrittenWhateverTheySay)
{
    test::ProgramDir home;
    const QString path = home.file(u"metin.xlsx"_s);
    const QByteArray letters(600, 'a'), manyAttributes = "<c" + attributes(70000) + ">";
    const QString lettersText = QString::fromLatin1(letters);
    const struct
    {
        const char *name;
        std::function<void(Book &)> shape;
        QString a1, c1; // the shared string and the inline string
    } cases[] = {
        {"a shared string xmlns:x=\" and 600 letters",
         [&](Book &b) { b.strings.replace("<t>metin</t>", "<t>xmlns:x=\"" + letters + "</t>"); },
         u"xmlns:x=\""_s + lettersText, u"satır"_s},
        {"the same in an inline string",
         [&](Book &b) { b.sheet.replace("<t>satır</t>", "<t>xmlns:x=\"" + letters + "</t>"); }, u"metin"_s,
         u"xmlns:x=\""_s + lettersText},
        {"the same in a comment",
         [&](Book &b) { b.sheet.replace("<sheetData>", "<!-- xmlns:x=\"" + letters + " --><sheetData>"); },
         u"metin"_s, u"satır"_s},
        {"the same in a processing instruction",
         [&](Book &b) { b.sheet.replace("<sheetData>", "<?not xmlns:x=\"" + letters + "?><sheetData>"); },
         u"metin"_s, u"satır"_s},
        {"Kod: xmlns=\" closed only in a later string",
         [&](Book &b) {
             b.strings.replace("<si><t>metin</t></si>",
                               "<si><t>Kod: xmlns=\"</t></si><si><t>" + letters + "\"</t></si>");
         },
         u"Kod: xmlns=\""_s, u"satır"_s},
        {"xmlns=' and the next apostrophe 600 bytes later",
         [&](Book &b) {
             b.strings.replace("<si><t>metin</t></si>",
                               "<si><t>xmlns='" + letters + "</t></si><si><t>İstanbul'da</t></si>");
         },
         u"xmlns='"_s + lettersText, u"satır"_s},
        {"a start tag of 70,000 attributes in character data",
         [&](Book &b) { b.sheet.replace("<t>satır</t>", "<t><![CDATA[" + manyAttributes + "]]></t>"); },
         u"metin"_s, QString::fromLatin1(manyAttributes)},
        {"the same in a comment",
         [&](Book &b) { b.sheet.replace("<sheetData>", "<!--" + manyAttributes + "--><sheetData>"); },
         u"metin"_s, u"satır"_s},
        {"a value holding a closing bracket and the other quote",
         [](Book &b) { b.sheet.replace("<c r=\"C1\"", "<c not='a>b\"c' r=\"C1\""); }, u"metin"_s, u"satır"_s},
    };
    for (const auto &c : cases) {
        Book b;
        c.shape(b);
        expectRead(b, path, c.name, {u"Sayfa1"_s, c.a1, c.c1});
    }
}

namespace {

// A text in a single-byte encoding: Latin-1, but for the letters Turkish has in place of
// Icelandic ones (windows-1254, ISO-8859-9) and the euro sign of windows-1252.
QByteArray singleByte(const QByteArray &utf8)
{
    static const std::map<char16_t, char> differing {{u'Ğ', '\xD0'}, {u'İ', '\xDD'}, {u'Ş', '\xDE'},
                                                     {u'ğ', '\xF0'}, {u'ı', '\xFD'}, {u'ş', '\xFE'},
                                                     {u'€', '\x80'}};
    QByteArray out;
    for (const QChar ch : QString::fromUtf8(utf8)) {
        const auto it = differing.find(ch.unicode());
        out += it != differing.end() ? it->second : char(ch.unicode());
    }
    return out;
}

QByteArray declared(const QByteArray &encoding, const QByteArray &utf8)
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + singleByte(utf8);
}

} // namespace

TEST(NewWorkbookMarkup, PartsInUtf16OrASingleByteEncodingReadAsInUtf8)
{
    test::ProgramDir home;
    const QString path = home.file(u"kodlama.xlsx"_s);
    const struct
    {
        const char *name;
        std::function<QByteArray(const QByteArray &)> encoded;
        QString texts[3]; // the sheet's name, a shared string, an inline string
    } cases[] = {
        {"UTF-16, little-endian",
         [](const QByteArray &p) { return utf16(p); },
         {u"Şube"_s, u"İstanbul ığüşöç"_s, u"ĞÜŞÖÇ çalışma"_s}},
        {"UTF-16, big-endian",
         [](const QByteArray &p) { return utf16(p, false); },
         {u"Şube"_s, u"İstanbul ığüşöç"_s, u"ĞÜŞÖÇ çalışma"_s}},
        {"windows-1254",
         [](const QByteArray &p) { return declared("windows-1254", p); },
         {u"Şube"_s, u"İstanbul ığüşöç"_s, u"ĞÜŞÖÇ çalışma"_s}},
        {"ISO-8859-9",
         [](const QByteArray &p) { return declared("ISO-8859-9", p); },
         {u"Şube"_s, u"İstanbul ığüşöç"_s, u"ĞÜŞÖÇ çalışma"_s}},
        {"windows-1252",
         [](const QByteArray &p) { return declared("windows-1252", p); },
         {u"Café"_s, u"5 € fiyat"_s, u"Ürün"_s}},
        {"UTF-16, little-endian, no byte-order mark, after a line feed",
         [](const QByteArray &p) { return utf16Bare(p, true, "\n"); },
         {u"Şube"_s, u"İstanbul ığüşöç"_s, u"ĞÜŞÖÇ çalışma"_s}},
        {"UTF-16, big-endian, no byte-order mark, after a blank",
         [](const QByteArray &p) { return utf16Bare(p, false, " "); },
         {u"Şube"_s, u"İstanbul ığüşöç"_s, u"ĞÜŞÖÇ çalışma"_s}},
    };
    for (const auto &c : cases) {
        Book b;
        b.workbook.replace("Sayfa1", c.texts[0].toUtf8());
        b.strings.replace("metin", c.texts[1].toUtf8());
        b.sheet.replace("satır", c.texts[2].toUtf8());
        for (QByteArray *part : {&b.workbook, &b.rels, &b.styles, &b.strings, &b.sheet})
            *part = c.encoded(*part);
        expectRead(b, path, c.name, {c.texts[0], c.texts[1], c.texts[2]});
    }

    // An encoding no reader knows, and one of more than a byte a character, are refused as before.
    for (const QByteArray encoding : {"x-bilinmeyen", "Shift_JIS"}) {
        Book b;
        b.sheet = declared(encoding, b.sheet);
        ASSERT_TRUE(b.write(path));
        Workbook book;
        EXPECT_EQ(opened(book, path), u"kodlama.xlsx okunamadı: Sayfa1 sayfası bozuk."_s)
            << encoding.constData();
    }
    // A single-byte encoding declared in UTF-16 would have the parser read the rest a byte a
    // character, where the markup was counted in UTF-16: refused.
    Book mixed;
    mixed.sheet = utf16Units(R"(<?xml version="1.0" encoding="windows-1254"?>)", true) + mixed.sheet;
    ASSERT_TRUE(mixed.write(path));
    Workbook book;
    EXPECT_EQ(opened(book, path), u"kodlama.xlsx okunamadı: Sayfa1 sayfası bozuk."_s);
}

namespace {

// The first sheet's cells wherever they stand, in markup compatibility's branches too, as another
// reader finds them: a line "reference value" each.
QStringList cellsByAnotherReader(const QString &path)
{
    return test::byAnotherReader(path, R"(
for c in sheet.iter(main + 'c'):
    v, t = c.find(main + 'v'), c.find(main + 'is/' + main + 't')
    print(c.get('r'), v.text if v is not None else t.text if t is not None else '')
)");
}

} // namespace

TEST(NewWorkbookMarkup, DatesAndTextsWrittenIntoAnyTemplateTheReaderTakesReadBackAsWritten)
{
    test::ProgramDir home;
    const QString path = home.file(u"biçim.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    const QByteArray extensions
        = " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\"";
    const struct
    {
        const char *name;
        QByteArray styles; // style 1 a date
        std::function<QByteArray(const QByteArray &)> sheet = [](const QByteArray &s) { return s; };
    } cases[] = {
        {"cellXfs holding an AlternateContent within an AlternateContent",
         "<styleSheet xmlns=\"" + mainNs + "\" xmlns:s=\"" + mainNs + "\"" + extensions
             + "><cellXfs count=\"3\"><xf numFmtId=\"0\"/>"
             + alternate("<xf numFmtId=\"0\"/><xf numFmtId=\"0\"/>",
                         alternate("<xf numFmtId=\"14\"/>", "<xf numFmtId=\"0\"/><xf numFmtId=\"0\"/>", "s"))
             + "</cellXfs></styleSheet>"},
        {"a Choice requiring two namespaces with a tab between them",
         "<styleSheet xmlns=\"" + mainNs + "\" xmlns:s=\"" + mainNs + "\" xmlns:r=\"" + relNs + "\""
             + extensions + "><numFmts count=\"1\">"
             + alternate(
                 "<numFmt numFmtId=\"164\" formatCode=\"0.0\"/>",
                 "<numFmt numFmtId=\"164\" formatCode=\"0.0\"/><numFmt numFmtId=\"165\" formatCode=\"0\"/>",
                 "s&#9;r")
             + "</numFmts><cellXfs><xf numFmtId=\"0\"/>"
             + alternate("<xf numFmtId=\"14\"/>", "<xf numFmtId=\"0\"/><xf numFmtId=\"0\"/>", "s&#9;r")
             + "<xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
        {"cell styles under a prefix bound on their list, no number formats",
         "<styleSheet xmlns=\"" + mainNs + "\"><x:cellXfs xmlns:x=\"" + mainNs
             + "\"><x:xf numFmtId=\"0\"><x:alignment horizontal=\"center\"/></x:xf><x:xf "
               "numFmtId=\"14\"/></x:cellXfs>"
               "</styleSheet>"},
        {"styles in UTF-16", utf16(Book().styles, false)},
        {"styles in windows-1254", declared("windows-1254", Book().styles)},
        // Written markup takes the part's encoding; a letter it lacks goes in as a reference.
        {"a sheet in UTF-16", Book().styles, [](const QByteArray &s) { return utf16(s, false); }},
        {"a sheet in windows-1254", Book().styles,
         [](const QByteArray &s) { return declared("windows-1254", s); }},
        // UTF-16 told by its first bytes alone, as the parser tells it.
        {"a sheet in UTF-16 without a byte-order mark, after a line feed", Book().styles,
         [](const QByteArray &s) { return utf16Bare(s, true, "\n"); }},
        {"a sheet in UTF-16 big-endian without a byte-order mark, after a blank", Book().styles,
         [](const QByteArray &s) { return utf16Bare(s, false, " "); }},
        {"styles in UTF-16 without a byte-order mark, after a line feed",
         utf16Bare(Book().styles, true, "\r\n")},
    };
    for (const auto &c : cases) {
        Book b;
        b.styles = c.styles;
        b.sheet = c.sheet(b.sheet);
        ASSERT_TRUE(b.write(path)) << c.name;
        Workbook book;
        ASSERT_EQ(opened(book, path), QString()) << c.name;
        ASSERT_EQ(book.cell(1, 2), QVariant(QDate(2024, 3, 5))) << c.name;
        // A new cell takes a copy of the plain style that shows the date.
        ASSERT_TRUE(book.setDate(2, 1, QDate(2025, 1, 2)) && book.setDate(2, 2, QDate(2025, 1, 3))
                    && book.setNumber(3, 1, 7) && book.setText(1, 3, u"İstanbul ✓ <&>"_s))
            << c.name;
        ASSERT_TRUE(book.saveAs(copy)) << c.name;
        Workbook saved;
        ASSERT_EQ(opened(saved, copy), QString()) << c.name;
        EXPECT_EQ(saved.cell(2, 1), QVariant(QDate(2025, 1, 2))) << c.name;
        EXPECT_EQ(saved.cell(2, 2), QVariant(QDate(2025, 1, 3))) << c.name;
        EXPECT_EQ(saved.cell(3, 1), QVariant(7.0)) << c.name;
        EXPECT_EQ(saved.cell(1, 2), QVariant(QDate(2024, 3, 5))) << c.name;
        EXPECT_EQ(saved.cell(1, 1), QVariant(u"metin"_s)) << c.name;
        EXPECT_EQ(saved.cell(1, 3), QVariant(u"İstanbul ✓ <&>"_s)) << c.name;
        EXPECT_EQ(cellsByAnotherReader(copy),
                  (QStringList {u"A1 0"_s, u"B1 45356"_s, u"C1 İstanbul ✓ <&>"_s, u"A2 45659"_s,
                                u"B2 45660"_s, u"A3 7"_s}))
            << c.name;
    }
}

TEST(NewWorkbookMarkup, AWrittenCellReplacesTheOneOfItsReferenceWhereverItStands)
{
    test::ProgramDir home;
    const QString path = home.file(u"seçim.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    const QByteArray cells = R"(<c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45356</v></c>)";
    const QByteArray row = "<row r=\"1\">" + cells, h1 = "<c r=\"H1\"><v>1</v></c>",
                     h2 = "<c r=\"H1\"><v>2</v></c>";
    const struct
    {
        const char *name;
        QByteArray data; // the sheet's rows
        QString g1; // G1 read before it is written
    } cases[] = {
        {"each branch holds it", row + alternate(h1, h2) + "</row>", {}},
        {"the branch not taken holds it", row + alternate(h1, "") + "</row>", {}},
        {"each branch holds it beside another",
         row + alternate("<c r=\"G1\"><v>1</v></c>" + h1, "<c r=\"G1\"><v>2</v></c>" + h2) + "</row>",
         u"2"_s},
        {"each branch holds the whole row", alternate(row + h1 + "</row>", row + h2 + "</row>"), {}},
        {"a branch binds the default namespace anew, its cells under a prefix",
         row
             + alternate(h1,
                         "<x:c xmlns=\"urn:başka\" xmlns:x=\"" + mainNs + "\" r=\"H1\"><x:v>2</x:v></x:c>")
             + "</row>",
         {}},
        {"a branch binds the default namespace anew around its cells",
         row + "<mc:AlternateContent xmlns:mc=\"" + compatibilityNs
             + "\"><mc:Fallback xmlns=\"urn:başka\"><x:c xmlns:x=\"" + mainNs
             + "\" r=\"H1\"><x:v>2</x:v></x:c></mc:Fallback></mc:AlternateContent></row>",
         {}},
    };
    for (const auto &c : cases) {
        Book b;
        b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + c.data + "</sheetData></worksheet>";
        ASSERT_TRUE(b.write(path)) << c.name;
        Workbook book;
        ASSERT_EQ(opened(book, path), QString()) << c.name;
        EXPECT_EQ(book.cellText(1, 7), c.g1) << c.name;
        ASSERT_TRUE(book.setNumber(1, 8, 5) && book.setNumber(1, 7, 4) && book.setNumber(1, 9, 6)) << c.name;
        ASSERT_TRUE(book.saveAs(copy)) << c.name;
        Workbook saved;
        ASSERT_EQ(opened(saved, copy), QString()) << c.name;
        EXPECT_EQ(saved.cell(1, 1), QVariant(u"metin"_s)) << c.name;
        EXPECT_EQ(saved.cell(1, 7), QVariant(4.0)) << c.name;
        EXPECT_EQ(saved.cell(1, 8), QVariant(5.0)) << c.name;
        EXPECT_EQ(saved.cell(1, 9), QVariant(6.0)) << c.name;
        // Whichever branch another reader takes, it finds one cell of each reference.
        EXPECT_EQ(cellsByAnotherReader(copy),
                  (QStringList {u"A1 0"_s, u"B1 45356"_s, u"G1 4"_s, u"H1 5"_s, u"I1 6"_s}))
            << c.name;
    }
}

TEST(NewWorkbookMarkup, ATemplateWhoseRowsDeclareTheirOwnPrefixesIsWrittenAndReadBack)
{
    test::ProgramDir home;
    const QString path = home.file(u"önek.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    Book b;
    QByteArray rows;
    for (int r = 1; r <= 3; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<x:row xmlns:x=\"" + mainNs + "\" r=\"" + n + "\"><x:c r=\"A" + n + "\"><x:v>" + n
            + "</x:v></x:c></x:row>";
    }
    rows += R"(<row r="5" xmlns:y="urn:başka"><c r="B5"><v>5</v></c></row>)";
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + rows + "</sheetData></worksheet>";
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    ASSERT_TRUE(book.setText(1, 1, u"bir"_s) && book.setNumber(2, 3, 23) && book.setText(4, 1, u"dört"_s)
                && book.setNumber(6, 2, 62) && book.setDate(5, 1, QDate(2025, 1, 2))
                && book.setNumber(3, 2, 32));
    ASSERT_TRUE(book.saveAs(copy));
    Workbook saved;
    ASSERT_EQ(opened(saved, copy), QString());
    const struct
    {
        int row, column;
        QVariant value;
    } expected[] = {
        {1, 1, u"bir"_s},          {2, 1, 2.0}, {2, 3, 23.0}, {3, 1, 3.0}, {3, 2, 32.0}, {4, 1, u"dört"_s},
        {5, 1, QDate(2025, 1, 2)}, {5, 2, 5.0}, {6, 2, 62.0},
    };
    for (const auto &e : expected)
        EXPECT_EQ(saved.cell(e.row, e.column), e.value) << e.row << "," << e.column;
    // Each cell in the spreadsheet's namespace, in order, for another reader too.
    EXPECT_EQ(cellsByAnotherReader(copy),
              (QStringList {u"A1 bir"_s, u"A2 2"_s, u"C2 23"_s, u"A3 3"_s, u"B3 32"_s, u"A4 dört"_s,
                            u"A5 45659"_s, u"B5 5"_s, u"B6 62"_s}));
}

TEST(NewWorkbookMarkup, ADateFormatAddedTakesAFreeIdWhateverIdsTheTemplateUses)
{
    test::ProgramDir home;
    const QString path = home.file(u"kimlik.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    const auto format
        = [](const char *id) { return "<numFmt numFmtId=\"" + QByteArray(id) + "\" formatCode=\"0.0\"/>"; };
    const struct
    {
        const char *name;
        QByteArray formats;
        const char *added; // the id the date format takes
    } cases[] = {
        {"the largest id there is", format("2147483647"), "164"},
        {"ids from 164 on", format("164") + format("165"), "166"},
        {"an id past what an id holds", format("4294967296"), "164"},
        {"164 in a branch the reader does not take", alternate(format("165"), format("164")), "166"},
    };
    for (const auto &c : cases) {
        Book b;
        b.styles = "<styleSheet xmlns=\"" + mainNs + "\"><numFmts>" + c.formats
            + "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
        ASSERT_TRUE(b.write(path)) << c.name;
        Workbook book;
        ASSERT_EQ(opened(book, path), QString()) << c.name;
        ASSERT_TRUE(book.setDate(2, 1, QDate(2025, 1, 2)) && book.saveAs(copy)) << c.name;
        Workbook saved;
        ASSERT_EQ(opened(saved, copy), QString()) << c.name;
        EXPECT_EQ(saved.cell(2, 1), QVariant(QDate(2025, 1, 2))) << c.name;
        // Each id once, within what an id may be, the new one showing the date.
        const QStringList ids = test::byAnotherReader(copy, R"(
styles = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('xl/styles.xml'))
for f in styles.iter(main + 'numFmt'):
    print(f.get('numFmtId'), f.get('formatCode'))
)");
        EXPECT_TRUE(ids.contains(QString::fromLatin1(c.added) + u" dd\\/mm\\/yyyy"_s))
            << c.name << ids.join(u"; "_s).toStdString();
        QSet<QString> distinct;
        for (const QString &line : ids)
            distinct.insert(line.section(u' ', 0, 0));
        EXPECT_EQ(distinct.size(), ids.size()) << c.name;
    }
}

TEST(NewWorkbookMarkup, ASaveReadsBackTheCellsItWroteAndRefusesACopyThatWouldNotReadAsWritten)
{
    // A text longer than a cell may hold is written, but would not read back as an import reads the
    // sheet: the save names the sheet and the cell, and writes nothing.
    test::ProgramDir home;
    const QString path = home.file(u"uzun.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    ASSERT_TRUE(Book().write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    ASSERT_TRUE(book.setText(2, 1, QString(33 << 20, u'a')));
    QString error;
    EXPECT_FALSE(book.saveAs(copy, &error));
    EXPECT_EQ(error, u"Sayfa1 sayfasındaki A2 hücresi yazıldığı gibi geri okunamadı."_s);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

namespace {

// The formulas of the first sheet as another reader finds them: "reference t formula" each, t empty
// for a formula of its own.
QStringList formulasByAnotherReader(const QString &path)
{
    return test::byAnotherReader(path, R"(
for c in sheet.iter(main + 'c'):
    f = c.find(main + 'f')
    if f is not None:
        print(c.get('r'), f.get('t') or '', f.text or '')
)");
}

} // namespace

TEST(NewWorkbookMarkup, WritingAnyCellOfASharedFormulaKeepsTheFormulasOfTheOthers)
{
    test::ProgramDir home;
    const QString path = home.file(u"paylaşılan.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // As Excel writes a filled-down column (B1:B4) and a block filled right and down (C1:D2): the
    // first cell keeps the formula and the range, the others its number alone.
    const QByteArray block = R"(SUM($A$1:A1)+B$1+LOG10(A1)+'Ay 1'!$A1+COUNT(A:A)+SUM(1:1)&amp;"A1")";
    std::vector<QByteArray> rows;
    for (int r = 1; r <= 4; ++r) {
        const QByteArray n = QByteArray::number(r);
        QByteArray row = "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n + "\">"
            + (r == 1 ? R"(<f t="shared" ref="B1:B4" si="0">A1*2+$A$1</f>)" : R"(<f t="shared" si="0"/>)")
            + "<v>" + QByteArray::number(r * 2 + 1) + "</v></c>";
        if (r == 1)
            row += R"(<c r="C1" t="str"><f t="shared" ref="C1:D2" si="1">)" + block
                + R"(</f><v>x</v></c><c r="D1" t="str"><f t="shared" si="1"></f><v>x</v></c>)";
        if (r == 2)
            row += R"(<c r="C2" t="str"><f t="shared" si="1"/><v>x</v></c><c r="D2" t="str"><f ca="1" t="shared" si="1"/><v>x</v></c>)";
        rows.push_back(row + "</row>");
    }
    const auto bShared = [](int r) { return u"B%1 shared "_s.arg(r); };
    const QString c1 = uR"(C1 shared SUM($A$1:A1)+B$1+LOG10(A1)+'Ay 1'!$A1+COUNT(A:A)+SUM(1:1)&"A1")"_s,
                  d1 = uR"(D1  SUM($A$1:B1)+C$1+LOG10(B1)+'Ay 1'!$A1+COUNT(B:B)+SUM(1:1)&"A1")"_s,
                  c2 = uR"(C2  SUM($A$1:A2)+B$1+LOG10(A2)+'Ay 1'!$A2+COUNT(A:A)+SUM(2:2)&"A1")"_s;
    const QString b1 = u"B1 shared A1*2+$A$1"_s, d1Shared = u"D1 shared "_s, c2Shared = u"C2 shared "_s,
                  d2Shared = u"D2 shared "_s;
    const struct
    {
        const char *name;
        std::vector<int> order; // of the rows in the part
        std::vector<std::pair<int, int>> written;
        QStringList formulas; // as another reader finds them afterwards
    } cases[] = {
        // The next cell keeps the formula, moved there, for the rest of the range.
        {"the first cell of a column",
         {1, 2, 3, 4},
         {{1, 2}},
         {c1, d1Shared, u"B2 shared A2*2+$A$1"_s, c2Shared, d2Shared, bShared(3), bShared(4)}},
        // The next cell leads its column; the one left of it below keeps its formula alone.
        {"the first cell of a block",
         {1, 2, 3, 4},
         {{1, 3}},
         {b1, u"D1 shared "_s + d1.mid(4), bShared(2), c2, d2Shared, bShared(3), bShared(4)}},
        {"another cell: the first keeps the formula for the rest",
         {1, 2, 3, 4},
         {{3, 2}},
         {b1, c1, d1Shared, u"B2 shared "_s, c2Shared, d2Shared, u"B4 shared "_s}},
        {"the first two cells of a column",
         {1, 2, 3, 4},
         {{1, 2}, {2, 2}},
         {c1, d1Shared, c2Shared, d2Shared, u"B3 shared A3*2+$A$1"_s, bShared(4)}},
        {"the first column of a block",
         {1, 2, 3, 4},
         {{1, 3}, {2, 3}},
         {b1, u"D1 shared "_s + d1.mid(4), bShared(2), d2Shared, bShared(3), bShared(4)}},
        {"the first cell of a column, its row after the others",
         {2, 3, 4, 1},
         {{1, 2}},
         {u"B2 shared A2*2+$A$1"_s, c2Shared, d2Shared, bShared(3), bShared(4), c1, d1Shared}},
    };
    for (const auto &c : cases) {
        Book book;
        QByteArray data;
        for (const int r : c.order)
            data += rows[size_t(r - 1)];
        book.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + data + "</sheetData></worksheet>";
        ASSERT_TRUE(book.write(path)) << c.name;
        Workbook template_;
        ASSERT_EQ(opened(template_, path), QString()) << c.name;
        for (const auto &[row, column] : c.written)
            ASSERT_TRUE(template_.setNumber(row, column, 100)) << c.name;
        ASSERT_TRUE(template_.saveAs(copy)) << c.name;
        EXPECT_EQ(formulasByAnotherReader(copy), c.formulas) << c.name;
        // D2's own attributes stay with its formula.
        if (c.written == std::vector<std::pair<int, int>> {{1, 3}}) {
            EXPECT_EQ(test::byAnotherReader(
                          copy, "print(sheet.find('.//' + main + 'c[@r=\"D2\"]/' + main + 'f').get('ca'))"),
                      QStringList {u"1"_s});
        }
    }

    // ExcelJS's filled-down columns (fixtures/shared_formula.sh), their first cells written.
    const QString fixture = QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/shared-formula-exceljs.xlsx"_s;
    Workbook exceljs;
    ASSERT_EQ(opened(exceljs, fixture), QString());
    EXPECT_EQ(exceljs.cell(4, 2), QVariant(9.0));
    ASSERT_TRUE(exceljs.setNumber(1, 2, 10) && exceljs.setNumber(1, 3, 20) && exceljs.saveAs(copy));
    QStringList formulas {u"B2 shared A2*2+$A$1"_s, u"C2 shared SUM($A$1:A2)+B$1"_s};
    for (int r = 3; r <= 6; ++r)
        formulas << u"B%1 shared "_s.arg(r) << u"C%1 shared "_s.arg(r);
    EXPECT_EQ(formulasByAnotherReader(copy), formulas);
    EXPECT_EQ(test::byAnotherReader(copy, R"(
for c in sheet.iter(main + 'c'):
    f = c.find(main + 'f')
    if f is not None and f.get('ref'):
        print(c.get('r'), f.get('ref'), f.get('si'))
)"),
              (QStringList {u"B2 B2:B6 0"_s, u"C2 C2:C6 1"_s}));
}

TEST(NewWorkbookMarkup, AFilledDownFormulaWhoseFirstCellIsWrittenLeavesACopyOfAboutTheTemplatesSize)
{
    test::ProgramDir home;
    const QString path = home.file(u"aşağı.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // A long formula filled down 5,000 rows: the first cell keeps it, the others its index.
    const QByteArray formula = "A2+SUM($A$1:A2)" + QByteArray("+B$1*A2").repeated(300);
    const int last = 5001;
    QByteArray rows;
    for (int r = 2; r <= last; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n + "\">"
            + (r == 2 ? "<f t=\"shared\" ref=\"B2:B" + QByteArray::number(last) + "\" si=\"0\">" + formula
                       + "</f>"
                      : QByteArray("<f t=\"shared\" si=\"0\"/>"))
            + "<v>1</v></c></row>";
    }
    Book b;
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + rows + "</sheetData></worksheet>";
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(openedTemplate(book, path), QString());
    ASSERT_TRUE(book.setText(2, 2, u"başlık"_s) && book.saveAs(copy));
    // B3 keeps the formula moved a row down for B3:B5001; every other cell keeps its index alone.
    const QStringList found = test::byAnotherReader(copy, R"(
size = len(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))
texts = [(c.get('r'), f.get('ref'), f.get('si'), f.text) for c in sheet.iter(main + 'c') for f in c.findall(main + 'f')]
print(size)
print(*texts[0])
print(len(texts), sum(1 for t in texts if t[1] is None and t[2] == '0' and not t[3]))
)");
    ASSERT_EQ(found.size(), 3);
    EXPECT_LT(found[0].toLongLong(), b.sheet.size());
    EXPECT_EQ(found[1],
              u"B3 B3:B5001 0 "_s + QString::fromStdString(xlsx::movedFormula(formula.toStdString(), 1, 0)));
    EXPECT_EQ(found[2], u"4999 4998"_s);
    // The copy keeps no results, so it opens as a template does.
    Workbook saved;
    ASSERT_TRUE(saved.openTemplate(copy) && saved.selectSheet(1));
    EXPECT_EQ(saved.cell(2, 2), QVariant(u"başlık"_s));
}

namespace {

// A formula of the first sheet as another reader finds it, in the part's order.
struct FoundFormula
{
    QString cell, type, si, ref, text; // ref "-" where there is none
    int row = 0, column = 0;
};
std::vector<FoundFormula> foundFormulas(const QString &path)
{
    std::vector<FoundFormula> out;
    for (const QString &line : test::byAnotherReader(path, R"(
for c in sheet.iter(main + 'c'):
    f = c.find(main + 'f')
    if f is not None:
        ref = f.get('ref')
        print(c.get('r'), f.get('t') or '', f.get('si') or '', '-' if ref is None else ref, f.text or '', sep='\t')
)")) {
        const QStringList p = line.split(u'\t');
        FoundFormula f {p.value(0), p.value(1), p.value(2), p.value(3), p.value(4)};
        const qsizetype digits = f.cell.indexOf(QRegularExpression(u"[0-9]"_s));
        f.column = Workbook::columnNumber(f.cell.left(digits));
        f.row = f.cell.mid(digits).toInt();
        out.push_back(f);
    }
    return out;
}

// Each formula cell's formula as a spreadsheet program reads it: its own, or that of the cell
// holding its shared formula, moved from there.
std::map<QString, std::string> effectiveFormulas(const std::vector<FoundFormula> &found)
{
    std::map<QString, const FoundFormula *> holders;
    for (const FoundFormula &f : found)
        if (f.type == u"shared"_s && f.ref != u"-"_s)
            holders[f.si] = &f;
    std::map<QString, std::string> out;
    for (const FoundFormula &f : found) {
        const auto h = holders.find(f.si);
        out[f.cell] = f.type != u"shared"_s || f.ref != u"-"_s ? f.text.toStdString()
            : h == holders.end()                               ? std::string("?")
                                 : xlsx::movedFormula(h->second->text.toStdString(), f.row - h->second->row,
                                                      f.column - h->second->column);
    }
    return out;
}

} // namespace

TEST(NewWorkbookMarkup, WrittenCellsOfASharedFormulaLeaveOneSharedFormulaToEachRunOfTheOthers)
{
    test::ProgramDir home;
    const QString path = home.file(u"koşu.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // A shared formula over B1:<right><last>, kept by `holder` with the ref given, the rows in the
    // part's order given.
    const auto sheet = [](const QByteArray &ref, std::pair<int, int> holder, const QByteArray &formula,
                          char right, const std::vector<int> &order) {
        QByteArray data;
        for (const int r : order) {
            const QByteArray n = QByteArray::number(r);
            data += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c>";
            for (char column = 'B'; column <= right; ++column) {
                const bool holds = holder == std::pair(r, column - 'A' + 1);
                data += "<c r=\"" + QByteArray(1, column) + n + "\">"
                    + (holds ? "<f t=\"shared\" ref=\"" + ref + "\" si=\"3\">" + formula + "</f>"
                             : QByteArray("<f t=\"shared\" si=\"3\"/>"))
                    + "<v>1</v></c>";
            }
            // Another shared formula, untouched, whose number a new one must not take.
            data += "<c r=\"" + QByteArray(1, char(right + 1)) + n + "\">"
                + (r == 1 ? "<f t=\"shared\" ref=\"" + QByteArray(1, char(right + 1))
                           + "1:" + QByteArray(1, char(right + 1)) + "6\" si=\"0\">A1</f>"
                          : QByteArray("<f t=\"shared\" si=\"0\"/>"))
                + "<v>1</v></c></row>";
        }
        return "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + data + "</sheetData></worksheet>";
    };
    const QByteArray formula = "A1*2+$A$1+SUM(A$1:A1)";
    const std::vector<int> inOrder {1, 2, 3, 4, 5, 6};
    const struct
    {
        const char *name;
        QByteArray sheet;
        std::vector<std::pair<int, int>> written;
        // In the copy: "cell ref" of each cell holding a shared formula, "cell" of a formula alone.
        QStringList holders;
    } cases[] = {
        {"two columns, the left one written but its last row",
         sheet("B1:C6", {1, 2}, formula, 'C', inOrder),
         {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}},
         {u"C1 C1:C6"_s, u"B6"_s}},
        {"a column cut in its middle",
         sheet("B1:B6", {1, 2}, formula, 'B', inOrder),
         {{1, 2}, {4, 2}},
         {u"B2 B2:B6"_s}},
        {"the first row of a block",
         sheet("B1:D6", {1, 2}, formula, 'D', inOrder),
         {{1, 2}, {1, 3}, {1, 4}},
         {u"B2 B2:D6"_s}},
        {"a cell inside a block besides its first",
         sheet("B1:D6", {1, 2}, formula, 'D', inOrder),
         {{1, 2}, {2, 3}},
         {u"C1 C1:D6"_s, u"B2 B2:B6"_s}},
        {"the first cell, its row after the others",
         sheet("B1:B6", {1, 2}, formula, 'B', {2, 3, 4, 5, 6, 1}),
         {{1, 2}},
         {u"B2 B2:B6"_s}},
        {"the holder below the others",
         sheet("B1:B6", {6, 2}, "A6*2+$A$1", 'B', inOrder),
         {{6, 2}},
         {u"B1 B1:B5"_s}},
        {"the holder below the others, its formula naming the row above",
         sheet("B1:B6", {6, 2}, "A5*2", 'B', inOrder),
         {{6, 2}},
         {u"B1"_s, u"B2 B2:B5"_s}},
        {"a ref that does not read",
         sheet("B1:", {1, 2}, formula, 'C', inOrder),
         {{1, 2}},
         {u"C1 C1:C6"_s, u"B2 B2:B6"_s}},
        {"a ref past the last row",
         sheet("B1:C1048577", {1, 2}, formula, 'C', inOrder),
         {{1, 2}, {1, 3}},
         {u"B2 B2:C6"_s}},
        {"a cell besides the holder",
         sheet("B1:C6", {1, 2}, formula, 'C', inOrder),
         {{3, 3}},
         {u"B1 B1:C6"_s}},
    };
    for (const auto &c : cases) {
        Book b;
        b.sheet = c.sheet;
        ASSERT_TRUE(b.write(path)) << c.name;
        Workbook book;
        ASSERT_EQ(openedTemplate(book, path), QString()) << c.name;
        for (const auto &[row, column] : c.written)
            ASSERT_TRUE(book.setNumber(row, column, 100)) << c.name;
        ASSERT_TRUE(book.saveAs(copy)) << c.name;
        std::map<QString, std::string> expected = effectiveFormulas(foundFormulas(path));
        for (const auto &[row, column] : c.written)
            expected.erase(Workbook::columnLetters(column) + QString::number(row));
        const std::vector<FoundFormula> found = foundFormulas(copy);
        // Every cell not written reads the formula it had.
        EXPECT_EQ(effectiveFormulas(found), expected) << c.name;
        QStringList holders;
        std::map<QString, const FoundFormula *> heldBy;
        for (const FoundFormula &f : found) {
            if (f.si == u"0"_s)
                continue; // the untouched one
            if (f.type.isEmpty())
                holders << f.cell;
            else if (f.ref != u"-"_s)
                holders << f.cell + u' ' + f.ref;
            if (f.ref != u"-"_s) {
                EXPECT_TRUE(f.ref.startsWith(f.cell + u':')) << c.name << " " << f.cell.toStdString();
                heldBy[f.si] = &f;
                continue;
            }
            if (f.type.isEmpty())
                continue;
            // Each other cell follows a formula that came before it, and lies within its ref.
            const auto h = heldBy.find(f.si);
            ASSERT_NE(h, heldBy.end()) << c.name << " " << f.cell.toStdString();
            const QString last = h->second->ref.section(u':', 1);
            const qsizetype digits = last.indexOf(QRegularExpression(u"[0-9]"_s));
            EXPECT_TRUE(f.row >= h->second->row && f.row <= last.mid(digits).toInt()
                        && f.column >= h->second->column
                        && f.column <= Workbook::columnNumber(last.left(digits)))
                << c.name << " " << f.cell.toStdString();
        }
        EXPECT_EQ(holders, c.holders) << c.name;
    }
}

namespace {

// The template at `path` with 99 written into each cell of `written` and saved as `copy`: why the
// save was refused, with no copy written; empty when it was saved.
QString saveRefusal(const QString &path, const QString &copy, const std::vector<std::pair<int, int>> &written)
{
    QFile::remove(copy);
    Workbook book;
    if (const QString error = opened(book, path); !error.isEmpty())
        return error;
    // A write refused at once is refused by the save too, which names it.
    for (const auto &[row, column] : written)
        book.setNumber(row, column, 99);
    QString error;
    const bool saved = book.saveAs(copy, &error);
    EXPECT_EQ(saved, error.isEmpty());
    EXPECT_EQ(QFileInfo::exists(copy), saved);
    return error;
}

} // namespace

TEST(NewWorkbookMarkup, ACellWrittenInsideAnArrayFormulasRangeFailsTheSaveNamingTheCellAndTheRange)
{
    test::ProgramDir home;
    const QString path = home.file(u"dizi.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // An array formula over A2:B3, one of a single cell at D2, and a merged title over A5:C5.
    Book b;
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>"
        + R"(<row r="2"><c r="A2"><f t="array" ref="A2:B3">C2:D3*2</f><v>4</v></c><c r="B2"><v>4</v></c>)"
          R"(<c r="C2"><v>2</v></c><c r="D2"><f t="array" ref="D2">SUM(C2:C3*2)</f><v>8</v></c></row>)"
          R"(<row r="3"><c r="A3"><v>4</v></c><c r="B3"><v>4</v></c><c r="C3"><v>2</v></c></row>)"
          R"(<row r="5"><c r="A5" t="inlineStr"><is><t>Başlık</t></is></c></row>)"
          "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A5:C5\"/></mergeCells></worksheet>";
    ASSERT_TRUE(b.write(path));
    const struct
    {
        const char *name;
        std::vector<std::pair<int, int>> written;
        QString error; // empty: saved
    } cases[] = {
        {"an inner cell",
         {{1, 1}, {3, 2}},
         u"Sayfa1 sayfasındaki B3 hücresi A2:B3 alanındaki dizi formülünün içinde; oraya yazılan değer "
         "gösterilmez."_s},
        {"the formula's own cell",
         {{2, 1}},
         u"Sayfa1 sayfasındaki A2 hücresi A2:B3 alanındaki dizi formülünün içinde; oraya yazılan değer "
         "gösterilmez."_s},
        {"an array of one cell, which shows what is written", {{2, 4}}, {}},
        {"beside the range", {{2, 3}, {4, 1}, {1, 2}}, {}},
        {"a merged title through its first cell", {{5, 1}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saveRefusal(path, copy, c.written), c.error) << c.name;
}

TEST(NewWorkbookMarkup, TheFirstWriteInsideAnyOfManyArrayFormulasIsNamedWhateverTheirOrder)
{
    test::ProgramDir home;
    const QString path = home.file(u"diziler.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // Arrays over D1:D10, A2:B3, H2:I2 and F5:G5, in that order in the part.
    Book b;
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>"
        + R"(<row r="1"><c r="D1"><f t="array" ref="D1:D10">A1:A10*2</f><v>0</v></c></row>)"
          R"(<row r="2"><c r="A2"><f t="array" ref="A2:B3">C2:D3*2</f><v>4</v></c>)"
          R"(<c r="H2"><f t="array" ref="H2:I2">A1:B1</f><v>0</v></c></row>)"
          R"(<row r="5"><c r="F5"><f t="array" ref="F5:G5">A5:B5</f><v>0</v></c></row>)"
        + "</sheetData></worksheet>";
    ASSERT_TRUE(b.write(path));
    const struct
    {
        const char *name;
        std::vector<std::pair<int, int>> written;
        QString cell, range; // empty: saved
    } cases[] = {
        {"around them all", {{1, 3}, {4, 1}, {11, 4}, {2, 10}, {2, 7}, {5, 5}, {1, 5}}, {}, {}},
        {"the one of a single row", {{11, 6}, {5, 7}}, u"G5"_s, u"F5:G5"_s},
        {"the first written, below a shorter array's", {{9, 4}, {3, 1}}, u"D9"_s, u"D1:D10"_s},
        {"a tall array, below those ended", {{3, 3}, {4, 2}, {6, 4}}, u"D6"_s, u"D1:D10"_s},
        {"two in a row, the first written", {{2, 9}, {2, 4}}, u"I2"_s, u"H2:I2"_s},
        {"the last row of a tall array", {{10, 4}, {12, 1}}, u"D10"_s, u"D1:D10"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saveRefusal(path, copy, c.written),
                  c.cell.isEmpty()
                      ? QString()
                      : u"Sayfa1 sayfasındaki %1 hücresi %2 alanındaki dizi formülünün içinde; oraya "
                        "yazılan değer gösterilmez."_s.arg(c.cell, c.range))
            << c.name;
}

TEST(NewWorkbookMarkup, RowsOutOfOrderAreWrittenEachOnceIntoTheRowOfTheirNumber)
{
    test::ProgramDir home;
    const QString path = home.file(u"sıra.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    Book b;
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>"
        + R"(<row r="5"><c r="A5"><v>5</v></c></row><row r="3"><c r="A3"><v>3</v></c></row>)"
          R"(<row r="1"><c r="A1"><v>1</v></c><c r="C1"><v>1</v></c></row>)"
        + "</sheetData></worksheet>";
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    ASSERT_TRUE(book.setNumber(3, 2, 32) && book.setNumber(1, 2, 12) && book.setNumber(1, 3, 13)
                && book.setNumber(4, 1, 41) && book.saveAs(copy));
    EXPECT_EQ(test::byAnotherReader(copy, R"(
for row in sheet.iter(main + 'row'):
    print(row.get('r'), *[c.get('r') + '=' + c.find(main + 'v').text for c in row.iter(main + 'c')])
)"),
              (QStringList {u"4 A4=41"_s, u"5 A5=5"_s, u"3 A3=3 B3=32"_s, u"1 A1=1 B1=12 C1=13"_s}));
}

TEST(NewWorkbookMarkup, ACellWrittenTakesTheStyleOfTheLastColumnEntryOverIt)
{
    test::ProgramDir home;
    const QString path = home.file(u"sütun.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    Book b;
    b.styles = "<styleSheet xmlns=\"" + mainNs + "\"><cellXfs>"
        + QByteArray("<xf numFmtId=\"0\"/>").repeated(5) + "</cellXfs></styleSheet>";
    b.sheet.replace(
        "<sheetData>",
        R"(<cols><col min="1" max="10" style="1"/><col min="3" max="4" style="2"/>)"
        R"(<col min="4" max="4" style="3"/><col min="9" max="20000" style="4"/>)"
        // Entries wholly past XFD, before A and backwards style only the sheet's columns they cover.
        R"(<col min="16386" max="16390" style="2"/><col min="-3" max="1" style="3"/>)"
        R"(<col min="12" max="11" style="2"/></cols><sheetData>)");
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    for (const int column : {1, 2, 3, 4, 8, 9, 11, 12, 16384})
        ASSERT_TRUE(book.setNumber(5, column, column)) << column;
    ASSERT_TRUE(book.saveAs(copy));
    EXPECT_EQ(test::byAnotherReader(copy, R"(
for c in sheet.iter(main + 'c'):
    if c.get('r').endswith('5'):
        print(c.get('r'), c.get('s'))
)"),
              (QStringList {u"A5 3"_s, u"B5 1"_s, u"C5 2"_s, u"D5 3"_s, u"H5 1"_s, u"I5 4"_s, u"K5 4"_s,
                            u"L5 4"_s, u"XFD5 4"_s}));
}

TEST(NewWorkbookMarkup, AFormulaMovedToAnotherCellMovesItsRelativeReferencesAlone)
{
    const struct
    {
        const char *formula;
        int rows, columns;
        const char *moved;
    } cases[] = {
        {"A1*2+$A$1+A$1+$A1", 2, 1, "B3*2+$A$1+B$1+$A3"},
        {"SUM(A1:B2)+SUM($A1:B$2)", 1, 1, "SUM(B2:C3)+SUM($A2:C$2)"},
        {"SUM(A:A)+SUM($B:C)+SUM(1:1)+SUM($2:3)", 1, 1, "SUM(B:B)+SUM($B:D)+SUM(2:2)+SUM($2:4)"},
        {"Sayfa2!A1+'Ay 1'!B2+Özet!C3+Sheet1:Sheet3!D4", 1, 0,
         "Sayfa2!A2+'Ay 1'!B3+Özet!C4+Sheet1:Sheet3!D5"},
        {"\"A1\"&\"say \"\"B2\"\"\"&A1", 1, 0, "\"A1\"&\"say \"\"B2\"\"\"&A2"},
        {"LOG10(A1)+ATAN2(A1,B1)+_xlfn.XLOOKUP(A1,B:B,C:C)", 0, 1,
         "LOG10(B1)+ATAN2(B1,C1)+_xlfn.XLOOKUP(B1,C:C,D:D)"},
        {"Tablo1[[#This Row],[Tutar]]*A1+[1]Sayfa1!A1", 1, 0, "Tablo1[[#This Row],[Tutar]]*A2+[1]Sayfa1!A2"},
        {"1E+5*A1+1.5E-3+TRUE+Oran+#N/A+#DIV/0!+IF(A1,#REF!,B1)", 1, 0,
         "1E+5*A2+1.5E-3+TRUE+Oran+#N/A+#DIV/0!+IF(A2,#REF!,B2)"},
        {"XFD1+A1048576+SUM(A1048575:A1048576)", 1, 1, "#REF!+#REF!+SUM(#REF!)"},
        {"A5*2+B$3+SUM(C5:C6)+B1+SUM(B:C)", -5, -1, "#REF!*2+A$3+SUM(#REF!)+#REF!+SUM(A:B)"},
        {"B2+SUM(B:B)+SUM(2:2)", -1, -2, "#REF!+SUM(#REF!)+SUM(1:1)"},
        {"a1+xfd2+ABCD1", 0, 0, "A1+XFD2+ABCD1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xlsx::movedFormula(c.formula, c.rows, c.columns), std::string(c.moved)) << c.formula;
}

namespace {

// A template of a merged title A1:E1 and a merged C5:D5, an array formula over A2:B3 and one of
// the single cell D2, in row 5 a cell whose reference names B9, and in row 6 one that names A7
// followed by one without a reference, which is B6.
Book hidingTemplate()
{
    Book b;
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>"
        + R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Başlık</t></is></c></row>)"
          R"(<row r="2"><c r="A2"><f t="array" ref="A2:B3">C2:C3*2</f><v>4</v></c><c r="B2"><v>4</v></c>)"
          R"(<c r="C2"><v>2</v></c><c r="D2"><f t="array" ref="D2">SUM(C2:C3*2)</f><v>8</v></c></row>)"
          R"(<row r="3"><c r="A3"><v>4</v></c><c r="C3"><v>2</v></c></row>)"
          R"(<row r="5"><c r="C5"><v>5</v></c><c r="B9"><v>9</v></c></row>)"
          R"(<row r="6"><c r="A7"><v>7</v></c><c><v>8</v></c></row>)"
          "</sheetData><mergeCells count=\"2\"><mergeCell ref=\"A1:E1\"/><mergeCell ref=\"C5:D5\"/>"
          "</mergeCells></worksheet>";
    return b;
}

} // namespace

TEST(NewWorkbookMarkup, AWriteASpreadsheetWouldNotShowFailsTheSaveNamingTheCellAndWhy)
{
    test::ProgramDir home;
    const QString path = home.file(u"gizli.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    ASSERT_TRUE(hidingTemplate().write(path));
    const double inf = std::numeric_limits<double>::infinity();
    const QString hidden = u"; oraya yazılan değer gösterilmez."_s;
    struct Write
    {
        int row, column;
        QVariant value;
    };
    const struct
    {
        const char *name;
        std::vector<Write> writes;
        QString error; // empty: saved
        std::vector<Write> copy; // cells of the copy, when saved
    } cases[] = {
        {"a merged title's other cell",
         {{1, 2, u"alt"_s}},
         u"Sayfa1 sayfasındaki B1 hücresi A1:E1 birleştirilmiş alanının içinde"_s + hidden},
        {"the other cell of a merged pair, a number",
         {{5, 4, 7}},
         u"Sayfa1 sayfasındaki D5 hücresi C5:D5 birleştirilmiş alanının içinde"_s + hidden},
        {"a merged title through its first cell, its other cells emptied",
         {{1, 1, u"Rapor"_s}, {1, 5, QVariant()}},
         {},
         {{1, 1, u"Rapor"_s}, {1, 5, {}}}},
        // What an export writes for an empty field hides nothing.
        {"a merged title's other cells given an empty text, a null text and no date",
         {{1, 1, u"Rapor"_s}, {1, 2, u""_s}, {1, 3, QString()}, {1, 4, QDate()}},
         {},
         {{1, 1, u"Rapor"_s}, {1, 2, {}}, {1, 3, {}}, {1, 4, {}}}},
        {"an empty text beside a text in a merged title's other cells",
         {{1, 2, u""_s}, {1, 3, u"x"_s}},
         u"Sayfa1 sayfasındaki C1 hücresi A1:E1 birleştirilmiş alanının içinde"_s + hidden},
        {"an empty text and no value inside an array, its first cell too",
         {{2, 1, u""_s}, {3, 2, QVariant()}},
         {},
         {{2, 1, 4.0}, {3, 1, 4.0}}},
        {"inside an array of many cells",
         {{3, 2, 1}},
         u"Sayfa1 sayfasındaki B3 hücresi A2:B3 alanındaki dizi formülünün içinde"_s + hidden},
        {"an array of one cell's own cell", {{2, 4, 12}}, {}, {{2, 4, 12.0}, {2, 3, 2.0}}},
        {"infinity",
         {{4, 1, inf}},
         u"Sayfa1 sayfasındaki A4 hücresi için verilen inf sonlu bir sayı değil; "
         "hesap tablosu onu gösteremez."_s},
        {"minus infinity, after a cell written right",
         {{4, 1, 1}, {4, 2, -inf}},
         u"Sayfa1 sayfasındaki B4 hücresi için verilen -inf sonlu bir sayı değil; hesap tablosu onu "
         "gösteremez."_s},
        {"not a number",
         {{4, 1, std::numeric_limits<double>::quiet_NaN()}},
         u"Sayfa1 sayfasındaki A4 hücresi için verilen nan sonlu bir sayı değil; hesap tablosu onu "
         "gösteremez."_s},
        {"past the last row",
         {{1048577, 1, 1}},
         u"Sayfa1 sayfasındaki A1048577 hücresi sayfanın son satırı olan 1048576. satırın ötesinde; oraya "
         "değer yazılamaz."_s},
        {"past the last column",
         {{4, 16385, u"x"_s}},
         u"Sayfa1 sayfasındaki XFE4 hücresi sayfanın son sütunu olan XFD sütununun ötesinde; oraya değer "
         "yazılamaz."_s},
        {"the last row and column", {{1048576, 16384, 1}}, {}, {{1048576, 16384, 1.0}}},
        {"the first refused named, whatever follows",
         {{3, 1, 1}, {1, 3, 1}, {4, 1, inf}},
         u"Sayfa1 sayfasındaki A3 hücresi A2:B3 alanındaki dizi formülünün içinde"_s + hidden},
        {"the cell whose reference names another row, at that row",
         {{9, 2, 90}},
         {},
         {{9, 2, 90.0}, {5, 2, {}}, {5, 3, 5.0}, {7, 1, 7.0}, {6, 2, 8.0}}},
        {"the row that cell stands in", {{5, 2, 50}}, {}, {{5, 2, 50.0}, {9, 2, 9.0}, {5, 3, 5.0}}},
        {"a cell of another row that the next cell takes its column from",
         {{7, 1, 70}},
         u"Sayfa1 sayfasındaki A7 hücresi şablonda 6. satırın içinde duruyor ve ardındaki hücrelerin yeri "
         u"ona "
         "göre belirleniyor; oraya değer yazılamaz."_s},
    };
    for (const auto &c : cases) {
        QFile::remove(copy);
        Workbook book;
        ASSERT_EQ(opened(book, path), QString()) << c.name;
        // Read where its reference says, as LibreOffice, Gnumeric and openpyxl read it.
        EXPECT_EQ(book.cell(9, 2), QVariant(9.0)) << c.name;
        EXPECT_FALSE(book.cell(5, 2).isValid()) << c.name;
        EXPECT_EQ(book.cell(7, 1), QVariant(7.0)) << c.name;
        EXPECT_EQ(book.cell(6, 2), QVariant(8.0)) << c.name;
        bool allTaken = true;
        for (const Write &w : c.writes)
            allTaken = book.setCell(w.row, w.column, w.value) && allTaken;
        EXPECT_EQ(allTaken, c.error.isEmpty()) << c.name;
        QString error;
        EXPECT_EQ(book.saveAs(copy, &error), c.error.isEmpty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(QFileInfo::exists(copy), c.error.isEmpty()) << c.name;
        if (!c.error.isEmpty())
            continue;
        Workbook saved;
        ASSERT_TRUE(saved.openTemplate(copy) && saved.selectSheet(1)) << c.name;
        for (const Write &w : c.copy)
            EXPECT_EQ(saved.cell(w.row, w.column), w.value) << c.name << " " << w.row << "," << w.column;
    }
}

TEST(NewWorkbookMarkup, ManyWritesIntoMergedCellsAreRefusedNamingTheFirst)
{
    test::ProgramDir home;
    const QString path = home.file(u"birleşik.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // C:D merged in each of 10,000 rows, listed from the last.
    const int rows = 10000;
    QByteArray data, merged;
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r), m = QByteArray::number(rows + 1 - r);
        data += "<row r=\"" + n + "\"><c r=\"C" + n + "\"><v>" + n + "</v></c></row>";
        merged += "<mergeCell ref=\"C" + m + ":D" + m + "\"/>";
    }
    Book b;
    b.sheet = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + data + "</sheetData><mergeCells>" + merged
        + "</mergeCells></worksheet>";
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    int taken = 0;
    for (int r = 1; r <= rows; ++r)
        taken += book.setNumber(r, 3, r) + book.setNumber(r, 4, r) + book.setNumber(r, 5, r);
    EXPECT_EQ(taken, 2 * rows);
    QString error;
    EXPECT_FALSE(book.saveAs(copy, &error));
    EXPECT_EQ(error,
              u"Sayfa1 sayfasındaki D1 hücresi C1:D1 birleştirilmiş alanının içinde; oraya yazılan değer "
              "gösterilmez."_s);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST(NewWorkbookMarkup, ACellWrittenPastTheReadersCellBoundIsRefusedNamingTheBound)
{
    test::ProgramDir home;
    const QString path = home.file(u"sınır.xlsx"_s), copy = home.file(u"kopya.xlsx"_s);
    // 256 rows of 16,384 styled cells: as many cells as a sheet's reader holds.
    const QByteArray row = "<row>" + QByteArray("<c s=\"1\"/>").repeated(16384) + "</row>";
    Book b;
    b.sheet
        = "<worksheet xmlns=\"" + mainNs + "\"><sheetData>" + row.repeated(256) + "</sheetData></worksheet>";
    ASSERT_TRUE(b.write(path));
    Workbook book;
    ASSERT_EQ(opened(book, path), QString());
    ASSERT_TRUE(book.setNumber(257, 1, 2));
    QString error;
    EXPECT_FALSE(book.saveAs(copy, &error));
    EXPECT_EQ(error,
              u"Sayfa1 sayfası yazılan hücrelerle çok büyük oluyor (en çok 4194304 hücre, 128 MB metin)."_s);
    EXPECT_FALSE(QFileInfo::exists(copy));
}
