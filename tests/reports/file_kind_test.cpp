// Files that are no workbook this program reads, opened as one: told for what they are, with the
// way out, in the program's own Turkish words.
#include "core/workbook/workbook.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

const QString wayOut
    = u"Dosyayı bir hesap tablosu programında açıp Excel çalışma kitabı (.xlsx) olarak kaydedin."_s;

QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

QByteArray record(uint16_t type, const QByteArray &data)
{
    const char head[]
        = {char(type & 0xFF), char(type >> 8), char(data.size() & 0xFF), char(data.size() >> 8)};
    return QByteArray(head, 4) + data;
}

// A sheet as Excel 2.x to 4.0 saved it: a bare record stream, BOF to EOF, the number 5 in A1.
QByteArray olderStream(uint16_t bof, const QByteArray &bofData)
{
    const QByteArray five = QByteArray::fromHex("0000000000001440");
    const QByteArray number = bof == 0x0009 ? record(0x0003, QByteArray::fromHex("00000000000000") + five)
                                            : record(0x0203, QByteArray::fromHex("000000000000") + five);
    return record(bof, bofData) + number + record(0x000A, {});
}

QByteArray package(const QList<std::pair<QString, QByteArray>> &parts, const QString &path)
{
    QString error;
    EXPECT_TRUE(Workbook::writePackage(parts, path, &error)) << error.toStdString();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An OpenDocument spreadsheet as LibreOffice lays it down: its "mimetype" first, stored; or as
// other zip tools pack it again: the mimetype after the content, compressed, or left out beside a
// manifest that names the package's type.
enum class Mimetype { FirstStored, FirstCompressed, Later, None };
QByteArray openDocument(const QString &path, Mimetype mimetype = Mimetype::FirstStored)
{
    static const char type[] = "application/vnd.oasis.opendocument.spreadsheet";
    static const char content[] = "<office:document-content/>";
    static const char manifest[]
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
          "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
          "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
          "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
          "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
          "</manifest:manifest>";
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    EXPECT_TRUE(zip);
    if (!zip)
        return {};
    const auto add = [&](const char *name, const char *data, size_t size) {
        return zip_file_add(zip, name, zip_source_buffer(zip, data, size, 0), ZIP_FL_ENC_UTF_8);
    };
    if (mimetype == Mimetype::FirstStored || mimetype == Mimetype::FirstCompressed) {
        const zip_int64_t first = add("mimetype", type, sizeof type - 1);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(zip_set_file_compression(zip, zip_uint64_t(first),
                                           mimetype == Mimetype::FirstStored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                           0),
                  0);
    }
    EXPECT_GE(add("content.xml", content, sizeof content - 1), 0);
    if (mimetype == Mimetype::Later) {
        EXPECT_GE(add("mimetype", type, sizeof type - 1), 0);
    }
    if (mimetype != Mimetype::FirstStored) {
        EXPECT_GE(add("META-INF/manifest.xml", manifest, sizeof manifest - 1), 0);
    }
    EXPECT_EQ(zip_close(zip), 0);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The phrases libzip and the C library say a failure with.
QStringList libraryPhrases()
{
    QStringList phrases;
    for (int code = 1; code <= ZIP_ER_CANCELLED; ++code) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        phrases << QString::fromUtf8(zip_error_strerror(&e)).section(u": "_s, 0, 0);
        zip_error_fini(&e);
    }
    for (int error = 1; error < 134; ++error)
        phrases << QString::fromLocal8Bit(std::strerror(error));
    phrases.removeAll(QString());
    return phrases;
}

void expectOwnWords(const QString &message)
{
    static const QStringList phrases = libraryPhrases();
    for (const QString &phrase : phrases)
        EXPECT_FALSE(message.contains(phrase, Qt::CaseInsensitive))
            << message.toStdString() << " has " << phrase.toStdString();
}

} // namespace

TEST(FileKind, FilesThatAreNoWorkbookAreToldForWhatTheyAreUnderEitherName)
{
    test::ProgramDir home;
    const QByteArray workbookLike
        = package({{u"[Content_Types].xml"_s, "<Types/>"}, {u"xl/workbook.xml"_s, QByteArray(3000, 'w')}},
                  home.file(u"paket.zip"_s));
    QByteArray numbers;
    for (int i = 0; i < 400; ++i)
        numbers += "<c><v>" + QByteArray::number(i * 7919 % 1000) + "</v></c>";
    QByteArray damagedPart = package({{u"xl/workbook.xml"_s, numbers}}, home.file(u"bozuk.zip"_s));
    const int dataStart = 30 + uchar(damagedPart[26]) + 256 * uchar(damagedPart[27]) + uchar(damagedPart[28])
        + 256 * uchar(damagedPart[29]);
    for (int i = 0; i < 8; ++i)
        damagedPart[dataStart + 4 + i] = char(damagedPart[dataStart + 4 + i] ^ 0x5A);
    QByteArray binary;
    for (int i = 0; i < 2000; ++i)
        binary += char(i * 37 % 256);
    QByteArray longCsv;
    for (int i = 0; i < 500; ++i)
        longCsv += "01.02.2024;Havale " + QByteArray::number(i) + ";1.234,56\r\n";

    const QString tsv = u"Tarih\tAçıklama\tTutar\r\n01.02.2024\tHavale\t1.234,56\r\n"_s;
    const QString semicolons
        = u"Tarih;Açıklama;Tutar\n01.02.2024;Havale;1.234,56\n02.02.2024;\"EFT; kira, şubat\";-500,00\n"_s;
    const QString tsvText
        = u"dosya değerleri sekmeyle ayrılmış bir metin (TSV), Excel çalışma kitabı değil. "_s + wayOut;
    const QString semicolonText
        = u"dosya değerleri noktalı virgülle ayrılmış bir metin (CSV), Excel çalışma kitabı değil. "_s
        + wayOut;
    const QString htmlText = u"dosya bir web sayfası (HTML), Excel çalışma kitabı değil. "_s + wayOut;
    const QString otherText
        = u"dosya bir Excel dosyası değil. Dosya bir hesap tablosu programında açılıyorsa "
          "Excel çalışma kitabı (.xlsx) olarak kaydedin."_s;
    const QString emptyText = u"dosya boş. Dosyayı yeniden kaydedip ya da indirip yeniden deneyin."_s;
    const QString damagedText = u"dosya bozuk ya da bir Excel dosyası değil."_s;
    const QString webArchiveText
        = u"dosya tek dosya olarak kaydedilmiş bir web sayfası (MHT), Excel çalışma kitabı değil. "_s
        + wayOut;
    const QString openDocumentText
        = u"dosya bir OpenDocument hesap tablosu (.ods), Excel çalışma kitabı değil. "_s + wayOut;

    const struct
    {
        const char *what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"empty", {}, emptyText},
        {"only blank lines", " \r\n\t\r\n", emptyText},
        {"a bank's web page",
         "\xEF\xBB\xBF\r\n  <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0//EN\">\r\n"
         "<html><head><meta charset=\"utf-8\"></head><body><table><tr><td>Tarih</td>"
         "<td>Tutar</td></tr></table></body></html>",
         htmlText},
        {"a bare table in a Turkish code page",
         "<TABLE border=1><TR><TD>A\xE7\xFDklama</TD><TD>\xDE\x75"
         "be</TD></TR></TABLE>",
         htmlText},
        {"Excel's own web page in UTF-16",
         utf16(u"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body><table></table></body></html>"_s,
               QStringEncoder::Utf16LE),
         htmlText},
        {"a web page with a stray control byte", "<html><body>Tutar\x01</body></html>", htmlText},
        {"a web page after a comment", "<!-- rapor -->\n<HTML><BODY>Hesap</BODY></HTML>", htmlText},
        {"Excel's single-file web page",
         "MIME-Version: 1.0\r\nX-Document-Type: Workbook\r\nContent-Type: multipart/related; "
         "boundary=\"----=_NextPart_01DA\"\r\n\r\nThis document is a Single File Web Page."
         "\r\n\r\n------=_NextPart_01DA\r\nContent-Location: file:///C:/ekstre.htm\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n"
         "<html><body><table><tr><td>Tarih</td><td>Tutar</td></tr></table></body></html>\r\n"
         "------=_NextPart_01DA--\r\n",
         webArchiveText},
        {"a browser's single-file web page",
         "From: <Saved by Blink>\nSnapshot-Content-Location: https://banka.example/ekstre\n"
         "Subject: Hesap Hareketleri\nMIME-Version: 1.0\nContent-Type: multipart/related;\n"
         "\ttype=\"text/html\";\n\tboundary=\"----MultipartBoundary--x\"\n\n------MultipartBoundary--x\n"
         "Content-Type: text/html\n\n<html><body><table></table></body></html>\n",
         webArchiveText},
        {"a mail message, no page", "MIME-Version: 1.0\nContent-Type: text/plain\n\nTarih;Tutar\n",
         u"dosya bir metin dosyası, Excel çalışma kitabı değil. "_s + wayOut},
        {"Excel 2003 XML",
         "<?xml version=\"1.0\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n<Workbook "
         "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
         "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"Sayfa1\"><Table>"
         "</Table></Worksheet></Workbook>",
         u"dosya Excel 2003 XML biçiminde bir hesap tablosu; bu biçim okunamıyor. "_s + wayOut},
        {"tab-separated UTF-16, as Excel saves Unicode text", utf16(tsv, QStringEncoder::Utf16LE), tsvText},
        {"tab-separated UTF-8", tsv.toUtf8(), tsvText},
        {"semicolons in UTF-8", semicolons.toUtf8(), semicolonText},
        {"semicolons in UTF-16", utf16(semicolons, QStringEncoder::Utf16LE), semicolonText},
        {"semicolons in big-endian UTF-16", utf16(semicolons, QStringEncoder::Utf16BE), semicolonText},
        {"semicolons in UTF-16 without a byte order mark", utf16(semicolons, QStringEncoder::Utf16LE).mid(2),
         semicolonText},
        {"semicolons in a Turkish code page",
         "Tarih;A\xE7\xFDklama;Tutar\r\n01.02.2024;\xDE\x75"
         "be \xF6\x64\x65mesi;1.234,56\r\n",
         semicolonText},
        {"semicolons past the first bytes", longCsv, semicolonText},
        {"commas, a semicolon quoted",
         "Kod,Ad,Tutar\n1,\"\xC3\x87"
         "ay; demlik\",\"1.234,56\"\n2,Su,\"3,50\"\n",
         u"dosya değerleri virgülle ayrılmış bir metin (CSV), Excel çalışma kitabı değil. "_s + wayOut},
        {"plain text", "Hesap \xC3\xB6zeti\nD\xC3\xB6nem \xC5\x9eubat 2024\n",
         u"dosya bir metin dosyası, Excel çalışma kitabı değil. "_s + wayOut},
        {"Excel 2.x", olderStream(0x0009, QByteArray::fromHex("02001000")),
         u"dosya Excel 2.x ile kaydedilmiş; bu eski sürüm okunamıyor. "_s + wayOut},
        {"Excel 3.0", olderStream(0x0209, QByteArray::fromHex("000010000000")),
         u"dosya Excel 3.0 ile kaydedilmiş; bu eski sürüm okunamıyor. "_s + wayOut},
        {"Excel 4.0", olderStream(0x0409, QByteArray::fromHex("000000010000")),
         u"dosya Excel 4.0 ile kaydedilmiş; bu eski sürüm okunamıyor. "_s + wayOut},
        {"a BOF too long to be one", record(0x0409, QByteArray(300, '\0')), otherText},
        {"binary bytes", binary, otherText},
        {"a PNG picture",
         QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000000010000000108060000001F15C489"),
         otherText},
        {"a zip holding no workbook", package({{u"oku.txt"_s, "merhaba"}}, home.file(u"arsiv.zip"_s)),
         u"xl/workbook.xml bölümü yok ya da bozuk."_s},
        {"a zip cut in half", workbookLike.left(workbookLike.size() / 2), damagedText},
        {"a zip cut at its first part", workbookLike.left(40), damagedText},
        {"a part that does not unpack", damagedPart, u"xl/workbook.xml bölümü bozuk."_s},
        {"an OpenDocument spreadsheet", openDocument(home.file(u"tablo.ods"_s)), openDocumentText},
        {"one whose mimetype is compressed",
         openDocument(home.file(u"tablo.ods"_s), Mimetype::FirstCompressed), openDocumentText},
        {"one whose mimetype is not first", openDocument(home.file(u"tablo.ods"_s), Mimetype::Later),
         openDocumentText},
        {"one told by its manifest alone", openDocument(home.file(u"tablo.ods"_s), Mimetype::None),
         openDocumentText},
        {"a flat OpenDocument spreadsheet",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" office:version=\"1.3\" "
         "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body/></"
         "office:document>",
         u"dosya tek dosyalık XML biçiminde bir OpenDocument hesap tablosu (.fods), Excel çalışma kitabı "
         "değil. "_s
             + wayOut},
        {"LibreOffice's own flat file",
         [] {
             QFile f(QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/bicimler.fods"_s);
             f.open(QIODevice::ReadOnly);
             return f.readAll();
         }(),
         u"dosya tek dosyalık XML biçiminde bir OpenDocument hesap tablosu (.fods), Excel çalışma kitabı "
         "değil. "_s
             + wayOut},
    };
    for (const QString &name : {u"x.xls"_s, u"x.xlsx"_s}) {
        const QString path = home.file(name);
        for (const auto &c : cases) {
            SCOPED_TRACE(name.toStdString() + ": " + c.what);
            home.write(name, c.bytes);
            Workbook book;
            QString error;
            EXPECT_FALSE(book.open(path, &error));
            EXPECT_FALSE(book.isOpen());
            EXPECT_EQ(error, name + u" okunamadı: "_s + c.reason);
            expectOwnWords(error);
        }
        QFile::remove(path);
    }
}

TEST(FileKind, AFileThatCannotBeOpenedSaysWhyInTurkish)
{
    test::ProgramDir home;
    struct Case
    {
        const char *what;
        QString name, reason;
    };
    QList<Case> cases {
        {"missing", u"yok.xlsx"_s, u"dosya bulunamadı."_s},
        {"in a missing folder", u"yok/x.xls"_s, u"dosya bulunamadı."_s},
        {"a folder", u"klasor.xls"_s, u"bu bir klasör, dosya değil."_s},
    };
    ASSERT_TRUE(QDir(home.path()).mkdir(u"klasor.xls"_s));
    // The superuser reads whatever the permissions say.
    if (::geteuid() != 0) {
        home.write(u"kilitli.xls"_s, "x");
        QFile::setPermissions(home.file(u"kilitli.xls"_s), QFileDevice::WriteOwner);
        cases.append({"no permission", u"kilitli.xls"_s, u"dosyayı okuma izniniz yok."_s});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(home.file(c.name), &error));
        EXPECT_EQ(error, c.name.section(u'/', -1) + u" okunamadı: "_s + c.reason);
        expectOwnWords(error);
    }
}

TEST(FileKind, AWorkbookThatCannotBeWrittenSaysWhyInTurkish)
{
    test::ProgramDir home;
    QString error;
    EXPECT_FALSE(Workbook::createBlank(home.file(u"yok/bos.xlsx"_s), &error));
    EXPECT_EQ(error, u"dosyanın kaydedileceği klasör bulunamadı."_s);
    expectOwnWords(error);

    ASSERT_TRUE(QDir(home.path()).mkdir(u"klasor.xlsx"_s));
    error.clear();
    EXPECT_FALSE(Workbook::createBlank(home.file(u"klasor.xlsx"_s), &error));
    EXPECT_EQ(error, u"aynı adda bir klasör var."_s);
    expectOwnWords(error);
}
