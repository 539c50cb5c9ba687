#include "core/workbook/file_kind.h"

#include "core/workbook/compound_file.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace zepo::workbook {

namespace {

const QString wayOut
    = u"Dosyayı bir hesap tablosu programında açıp Excel çalışma kitabı (.xlsx) olarak kaydedin."_s;

uint16_t u16(const QByteArray &bytes, qsizetype at)
{
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

// UTF-16 without a byte order mark, its high bytes at `high` (0 big-endian, 1 little-endian):
// most of its first characters ASCII or Latin-1, each with its zero byte.
bool zeroHighBytes(const QByteArray &head, int high)
{
    const qsizetype units = std::min<qsizetype>(head.size() / 2, 32);
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < units; ++i)
        zeros += head[2 * i + high] == 0 && head[2 * i + 1 - high] != 0;
    return units >= 2 && zeros * 4 >= units * 3;
}

// The head as text: by its byte order mark; else UTF-16 where ASCII characters show their zero
// bytes; else byte by byte, enough for the ASCII marks looked for in UTF-8 or a Turkish code page.
QString headText(const QByteArray &head)
{
    const auto decode = [&](QStringDecoder::Encoding encoding, qsizetype from) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder(QByteArrayView(head).sliced(from)));
    };
    if (head.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(head.mid(3));
    if (head.startsWith("\xFF\xFE"))
        return decode(QStringDecoder::Utf16LE, 2);
    if (head.startsWith("\xFE\xFF"))
        return decode(QStringDecoder::Utf16BE, 2);
    if (zeroHighBytes(head, 1))
        return decode(QStringDecoder::Utf16LE, 0);
    if (zeroHighBytes(head, 0))
        return decode(QStringDecoder::Utf16BE, 0);
    return QString::fromLatin1(head);
}

// No control character but those a text may hold between its lines and values.
bool isText(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != u'\x1A')
            return false;
    return true;
}

// A zip package whose first entry, stored, is the "mimetype" of an OpenDocument spreadsheet, as
// the format lays it down.
bool openDocumentSpreadsheet(const QByteArray &head)
{
    constexpr qsizetype method = 8, stored = 18, nameLength = 26, extraLength = 28, name = 30;
    if (!head.startsWith("PK\x03\x04") || head.size() < name || u16(head, method) != 0)
        return false;
    const qsizetype content = name + u16(head, nameLength) + u16(head, extraLength);
    return head.mid(name, u16(head, nameLength)) == "mimetype"
        && head.mid(content, u16(head, stored)).startsWith("application/vnd.oasis.opendocument.spreadsheet");
}

// A web page saved as one file (.mht): a MIME message whose headers open the file, the page or the
// parts of one inside.
bool webArchive(QStringView text)
{
    bool mime = false, page = false;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            break;
        const bool continued = line.front() == u' ' || line.front() == u'\t';
        const qsizetype colon = line.indexOf(u':');
        if (!continued && (colon <= 0 || line.left(colon).contains(u' ')))
            return false;
        mime = mime || (!continued && line.startsWith(u"mime-version:", Qt::CaseInsensitive));
        page = page || line.contains(u"multipart/related", Qt::CaseInsensitive)
            || line.contains(u"text/html", Qt::CaseInsensitive);
    }
    return mime && page;
}

const QString openDocumentText
    = u"dosya bir OpenDocument hesap tablosu (.ods), Excel çalışma kitabı değil. "_s;

enum class Markup { None, Html, Xml2003, FlatOpenDocument };

// Past the blanks, the XML declaration, processing instructions and comments before the first
// element.
Markup markupOf(QStringView text)
{
    bool declared = false;
    for (;;) {
        text = text.trimmed();
        if (text.startsWith(u"<?")) {
            declared = true;
            const qsizetype end = text.indexOf(u"?>");
            if (end < 0)
                return Markup::None;
            text = text.mid(end + 2);
        } else if (text.startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(u"-->");
            if (end < 0)
                return Markup::None;
            text = text.mid(end + 3);
        } else {
            break;
        }
    }
    if (!text.startsWith(u'<'))
        return Markup::None;
    qsizetype end = 1;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'!' || text[end] == u':'))
        ++end;
    const QString tag = text.mid(1, end - 1).toString().toLower();
    if (tag == u"!doctype")
        return text.mid(end).trimmed().startsWith(u"html", Qt::CaseInsensitive) ? Markup::Html : Markup::None;
    static const QStringList pageTags {u"html"_s, u"head"_s,  u"body"_s, u"table"_s,
                                       u"meta"_s, u"style"_s, u"title"_s};
    if (pageTags.contains(tag))
        return Markup::Html;
    if (tag == u"workbook" || tag.endsWith(u":workbook")
        || (declared && text.contains(u"urn:schemas-microsoft-com:office:spreadsheet")))
        return Markup::Xml2003;
    // A flat OpenDocument file (.fods) opens with its document element and says its kind there.
    if ((tag == u"office:document" || tag.endsWith(u":document"))
        && text.contains(u"application/vnd.oasis.opendocument.spreadsheet"))
        return Markup::FlatOpenDocument;
    return Markup::None;
}

// The character most lines hold between values, outside quotes; ties go to the tab, then the
// semicolon. Nothing where fewer than half the lines hold one.
QChar separatorOf(const QList<QStringView> &lines)
{
    const QChar candidates[] = {u'\t', u';', u','};
    int held[3] = {};
    int filled = 0;
    for (QStringView line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        ++filled;
        bool seen[3] = {};
        bool quoted = false;
        for (QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted)
                for (int i = 0; i < 3; ++i)
                    seen[i] = seen[i] || c == candidates[i];
        }
        for (int i = 0; i < 3; ++i)
            held[i] += seen[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (held[i] > held[best])
            best = i;
    return held[best] > 0 && held[best] * 2 >= filled ? candidates[best] : QChar();
}

} // namespace

FileKind fileKind(const QByteArray &head)
{
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return FileKind::Compound;
    if ((head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) && !openDocumentSpreadsheet(head))
        return FileKind::Zip;
    // A BOF record: BIFF2 gives it 4 bytes, BIFF3 and BIFF4 give it 6; a writer may add some.
    if (head.size() >= 8) {
        const uint16_t type = u16(head, 0), length = u16(head, 2);
        if ((type == 0x0009 || type == 0x0209 || type == 0x0409) && length >= 4 && length <= 16)
            return FileKind::OlderExcel;
    }
    return FileKind::Other;
}

uint16_t olderBofType(const QByteArray &head)
{
    return head.size() >= 2 ? u16(head, 0) : 0;
}

int readHead(const QString &path, QByteArray *head, qint64 *size)
{
    const xls::FileSource file(QFile::encodeName(path).toStdString());
    if (!file.isOpen())
        return file.errorNumber();
    *size = qint64(file.size());
    head->resize(qsizetype(std::min<qint64>(*size, headBytes)));
    errno = 0;
    if (!file.read(0, head->data(), size_t(head->size())))
        return errno ? errno : EIO;
    return 0;
}

QString notAWorkbook(const QByteArray &head, qint64 size)
{
    if (openDocumentSpreadsheet(head))
        return openDocumentText + wayOut;
    const QString text = headText(head);
    if (size == 0 || (size == head.size() && isText(text) && text.trimmed().isEmpty()))
        return u"dosya boş. Dosyayı yeniden kaydedip ya da indirip yeniden deneyin."_s;
    // A page is told by its start, whatever stray bytes it holds further on.
    switch (markupOf(text)) {
    case Markup::Html:
        return u"dosya bir web sayfası (HTML), Excel çalışma kitabı değil. "_s + wayOut;
    case Markup::Xml2003:
        return u"dosya Excel 2003 XML biçiminde bir hesap tablosu; bu biçim okunamıyor. "_s + wayOut;
    case Markup::FlatOpenDocument:
        return u"dosya tek dosyalık XML biçiminde bir OpenDocument hesap tablosu (.fods), Excel çalışma "
               "kitabı değil. "_s
            + wayOut;
    case Markup::None:
        break;
    }
    if (webArchive(text))
        return u"dosya tek dosya olarak kaydedilmiş bir web sayfası (MHT), Excel çalışma kitabı değil. "_s
            + wayOut;
    if (!isText(text))
        return u"dosya bir Excel dosyası değil. Dosya bir hesap tablosu programında açılıyorsa Excel çalışma "
               "kitabı (.xlsx) olarak kaydedin."_s;
    QList<QStringView> lines = QStringView(text).split(u'\n');
    // The last line of a head shorter than the file may be cut anywhere.
    if (size > head.size() && lines.size() > 1)
        lines.removeLast();
    const QChar separator = separatorOf(lines);
    if (separator == u'\t')
        return u"dosya değerleri sekmeyle ayrılmış bir metin (TSV), Excel çalışma kitabı değil. "_s + wayOut;
    if (separator == u';')
        return u"dosya değerleri noktalı virgülle ayrılmış bir metin (CSV), Excel çalışma kitabı değil. "_s
            + wayOut;
    if (separator == u',')
        return u"dosya değerleri virgülle ayrılmış bir metin (CSV), Excel çalışma kitabı değil. "_s + wayOut;
    return u"dosya bir metin dosyası, Excel çalışma kitabı değil. "_s + wayOut;
}

QString openDocumentPackage(const QByteArray *mimetype, const QByteArray *manifest)
{
    static constexpr char spreadsheet[] = "application/vnd.oasis.opendocument.spreadsheet";
    bool is = false;
    if (mimetype) {
        is = mimetype->trimmed().startsWith(spreadsheet);
    } else if (manifest) {
        // The entry of the package itself: full-path "/" beside its media type.
        for (qsizetype at = manifest->indexOf("full-path=\"/\""); at >= 0 && !is;
             at = manifest->indexOf("full-path=\"/\"", at + 1)) {
            const qsizetype open = manifest->lastIndexOf('<', at), close = manifest->indexOf('>', at);
            is = open >= 0 && close > at && manifest->mid(open, close - open).contains(spreadsheet);
        }
    }
    return is ? openDocumentText + wayOut : QString();
}

QString olderExcel(uint16_t bofType)
{
    QString version;
    switch (bofType) {
    case 0x0009:
        version = u"Excel 2.x"_s;
        break;
    case 0x0209:
        version = u"Excel 3.0"_s;
        break;
    case 0x0409:
        version = u"Excel 4.0"_s;
        break;
    default:
        return u"dosya Excel'in eski bir sürümüyle kaydedilmiş; bu sürüm okunamıyor. "_s + wayOut;
    }
    return u"dosya %1 ile kaydedilmiş; bu eski sürüm okunamıyor. "_s.arg(version) + wayOut;
}

QString openFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return u"dosya bulunamadı."_s;
    case EACCES:
    case EPERM:
        return u"dosyayı okuma izniniz yok."_s;
    case EISDIR:
        return u"bu bir klasör, dosya değil."_s;
    case ENAMETOOLONG:
        return u"dosyanın yolu çok uzun."_s;
    case ENOMEM:
        return u"dosyayı okumaya bellek yetmedi."_s;
    }
    return u"dosya açılamadı (sistem hatası %1)."_s.arg(error);
}

QString writeFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return u"dosyanın kaydedileceği klasör bulunamadı."_s;
    case EACCES:
    case EPERM:
    case EROFS:
        return u"dosyanın kaydedileceği klasöre yazma izniniz yok."_s;
    case EISDIR:
        return u"aynı adda bir klasör var."_s;
    case ENOSPC:
    case EDQUOT:
        return u"diskte yer kalmadı."_s;
    case ENAMETOOLONG:
        return u"dosyanın yolu çok uzun."_s;
    }
    return u"dosya yazılamadı (sistem hatası %1)."_s.arg(error);
}

} // namespace zepo::workbook
