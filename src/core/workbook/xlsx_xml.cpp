#include "core/workbook/xlsx_xml.h"

#include <QString>
#include <array>

namespace zepo::xlsx {

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<KnownNamespace, 13> knownNamespaces {{
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", Ns::Main},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", Ns::Main},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", Ns::Relationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", Ns::Relationships},
    {"http://schemas.openxmlformats.org/package/2006/relationships", Ns::PackageRelationships},
    {"http://schemas.openxmlformats.org/package/2006/content-types", Ns::ContentTypes},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", Ns::Compatibility},
    {"http://schemas.microsoft.com/office/2006/encryption", Ns::Encryption},
    {"http://schemas.microsoft.com/office/2006/keyEncryptor/password", Ns::PasswordKey},
    {"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties", Ns::ExtendedProperties},
    {"http://purl.oclc.org/ooxml/officeDocument/extendedProperties", Ns::ExtendedProperties},
    {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties", Ns::CoreProperties},
    {"http://purl.org/dc/elements/1.1/", Ns::DublinCore},
}};

} // namespace

const KnownNamespace *knownNamespace(std::string_view uri)
{
    for (const KnownNamespace &k : knownNamespaces)
        if (uri == k.uri)
            return &k;
    return nullptr;
}

bool relationshipIs(std::string_view type, std::string_view kind)
{
    for (std::string_view base : {"http://schemas.openxmlformats.org/officeDocument/2006/relationships/",
                                  "http://purl.oclc.org/ooxml/officeDocument/relationships/"})
        if (type.size() == base.size() + kind.size() && type.starts_with(base) && type.ends_with(kind))
            return true;
    return false;
}

QByteArray markupText(std::string_view text, bool inAttribute)
{
    QByteArray out;
    out.reserve(qsizetype(text.size()));
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            break;
        case '\t':
        case '\n':
        case '\r':
            if (inAttribute || ch == '\r')
                out += "&#" + QByteArray::number(int(ch)) + ';';
            else
                out += ch;
            break;
        default:
            out += ch;
        }
    }
    return out;
}

namespace {

// The code an escape _xHHHH_ at `i` stands for; -1 where none starts there.
int escapeAt(QStringView text, qsizetype i)
{
    if (i + 6 >= text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return -1;
    int code = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char16_t u = text[k].unicode();
        const int digit = u >= u'0' && u <= u'9' ? u - u'0'
            : u >= u'a' && u <= u'f'             ? u - u'a' + 10
            : u >= u'A' && u <= u'F'             ? u - u'A' + 10
                                                 : -1;
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// What XML 1.0 cannot hold, or turns into something else (a carriage return reads as a line
// feed): control characters but tab and line feed, the two non-characters at the plane's end and
// half a surrogate pair.
bool unwritable(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u))
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
}

} // namespace

QString escaped(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !unwritable(text, i) && escapeAt(text, i) < 0)
        ++i;
    if (i == text.size())
        return text.toString();
    QString out = text.left(i).toString();
    for (; i < text.size(); ++i) {
        if (unwritable(text, i))
            out += u"_x"_s + QString::number(text[i].unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
        else if (escapeAt(text, i) >= 0)
            out += u"_x005F_"_s;
        else
            out += text[i];
    }
    return out;
}

// NUL and half a surrogate pair are no text: such an escape stays as it is written, as readers
// do with a character they cannot hold. A pair written as two escapes is one character.
QString unescaped(QStringView text)
{
    if (!text.contains(u"_x"))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = escapeAt(text, i);
        if (code > 0 && QChar::isHighSurrogate(char32_t(code))) {
            if (const int low = escapeAt(text, i + 7); low >= 0 && QChar::isLowSurrogate(char32_t(low))) {
                out += QChar(char16_t(code));
                out += QChar(char16_t(low));
                i += 13;
                continue;
            }
        }
        if (code > 0 && !QChar::isSurrogate(char32_t(code))) {
            out += QChar(char16_t(code));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace zepo::xlsx
