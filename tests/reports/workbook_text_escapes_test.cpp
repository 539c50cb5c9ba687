// Texts kept as Excel keeps them: characters XML cannot hold are written _xHHHH_, so a written
// workbook is well-formed and reads back as it was, here and in another reader.
#include "core/workbook/workbook.h"
#include "core/workbook/xlsx_xml.h"
#include "another_reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QString withNul(const QString &before, const QString &after)
{
    return before + QChar(u'\0') + after;
}

// Every inline string's escapes read as Excel and openpyxl read them; a line a text, its UTF-16 in
// hex.
const char *escapesRead = R"(
for t in sheet.iter(main + 't'):
    text = re.sub('_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), t.text or '')
    print(text.encode('utf-16-le', 'surrogatepass').hex())
)";

QString utf16Hex(const QString &text)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex());
}

} // namespace

TEST(WorkbookTexts, EscapesReadAsExcelReadsThemButNeverAsNulOrHalfAPair)
{
    const struct
    {
        QString stored, read;
    } cases[] = {
        {u"a_x0041_b"_s, u"aAb"_s},
        {u"1_x000d_2_x000A_3"_s, u"1\r2\n3"_s},
        {u"_x005F_x0041_"_s, u"_x0041_"_s},
        {u"_x0001__x001F_"_s, u"\x01\x1F"_s},
        {u"_xFFFF_"_s, QString(QChar(u'\xFFFF'))},
        {u"_x00zz_ _x41_ _x0041"_s, u"_x00zz_ _x41_ _x0041"_s},
        // NUL would cut the text wherever it goes as a C string, and a database refuses it.
        {u"a_x0000_b"_s, u"a_x0000_b"_s},
        {u"_x0000__x0041_"_s, u"_x0000_A"_s},
        // A surrogate pair is one character; half of one stays as written.
        {u"_xD83D__xDE00_!"_s, u"\U0001F600!"_s},
        {u"_xd83d__xde00_"_s, u"\U0001F600"_s},
        {u"_xD83D_ _xDE00_"_s, u"_xD83D_ _xDE00_"_s},
        {u"_xDE00__xD83D_"_s, u"_xDE00__xD83D_"_s},
        {u"a_xD83D_"_s, u"a_xD83D_"_s},
        {u"_xD83D__x0041_"_s, u"_xD83D_A"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xlsx::unescaped(c.stored), c.read) << c.stored.toStdString();
}

TEST(WorkbookTexts, WrittenTextsAreWellFormedAndReadBackHereAndByAnotherReader)
{
    const QString highHalf(QChar(u'\xD83D'));
    const struct
    {
        QString written, readBack;
    } cases[] = {
        {u"bir\x01iki\x1Füç"_s, u"bir\x01iki\x1Füç"_s},
        {u"satır\rsonu"_s, u"satır\rsonu"_s},
        {u"a\r\nb\tc\nd"_s, u"a\r\nb\tc\nd"_s},
        {u"_x0041_ ve _x000D_ yazıldığı gibi"_s, u"_x0041_ ve _x000D_ yazıldığı gibi"_s},
        {u"alt_çizgi_x_ _x12_"_s, u"alt_çizgi_x_ _x12_"_s},
        {u"\uFFFE\uFFFF"_s, u"\uFFFE\uFFFF"_s},
        {u"gülen \U0001F600 yüz"_s, u"gülen \U0001F600 yüz"_s},
        // What no text here can hold reads back as its escape, and nothing after it is lost.
        {withNul(u"önce"_s, u"sonra"_s), u"önce_x0000_sonra"_s},
        {u"yarım "_s + highHalf, u"yarım _xD83D_"_s},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(u"bos.xlsx"_s), copy = folder.filePath(u"kopya.xlsx"_s);
    QString error;
    Workbook book;
    ASSERT_TRUE(Workbook::createBlank(path, &error) && book.open(path, &error) && book.selectSheet(1))
        << error.toStdString();
    int row = 0;
    for (const auto &c : cases)
        ASSERT_TRUE(book.setText(++row, 1, c.written));
    ASSERT_TRUE(book.saveAs(copy, &error)) << error.toStdString();

    Workbook saved;
    ASSERT_TRUE(saved.open(copy, &error) && saved.selectSheet(1)) << error.toStdString();
    row = 0;
    for (const auto &c : cases)
        EXPECT_EQ(saved.cell(++row, 1).toString(), c.readBack) << row;

    const QStringList texts = test::byAnotherReader(copy, escapesRead);
    ASSERT_EQ(texts.size(), std::size(cases));
    row = 0;
    for (const auto &c : cases)
        EXPECT_EQ(texts[row++], utf16Hex(c.written)) << row;
}
