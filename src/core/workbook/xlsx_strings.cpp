#include "core/workbook/xlsx_strings.h"

#include "core/workbook/xlsx_xml.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace zepo::xlsx {

namespace {

// The shared strings a workbook may hold: a tree of the part would take many times its size,
// so it is read as a stream and stops once the strings or their text pass these bounds.
constexpr qsizetype maxSharedStrings = qsizetype(1) << 20;
constexpr qint64 maxSharedText = qint64(64) << 20; // bytes, as the strings hold them

} // namespace

QString itemText(const pugi::xml_node &item, const Names &names)
{
    // Walked without recursion: a file may nest its elements as deep as it likes.
    QString text;
    pugi::xml_node child = item.first_child();
    while (child && child != item) {
        bool descend = false;
        if (names.is(child, tag::t))
            text += unescaped(QString::fromUtf8(child.text().get()));
        else
            descend = !names.is(child, tag::rPh) && child.first_child();
        if (descend) {
            child = child.first_child();
            continue;
        }
        while (child != item && !child.next_sibling())
            child = child.parent();
        if (child != item)
            child = child.next_sibling();
    }
    return text;
}

QString readSharedStrings(const QByteArray &part, const QString &file, const QString &name, QStringList *out)
{
    QStringList strings;
    // Through a device the reader decodes a block at a time, not the whole part at once.
    QBuffer device;
    device.setData(part);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    qint64 held = 0;
    int phonetic = 0; // depth inside a phonetic hint, whose text is not the cell's
    bool started = false, inItem = false, inText = false;
    QString item, text;
    const auto damaged = [&] { return QStringLiteral("%1 okunamadı: %2 bölümü bozuk.").arg(file, name); };
    const auto tooLarge = [&] {
        return QStringLiteral("%1 okunamadı: %2 bölümü açıldığında çok büyük (en çok %3 metin, %4 MB).")
            .arg(file, name)
            .arg(maxSharedStrings)
            .arg(maxSharedText >> 20);
    };
    const auto is = [&](Tag tag) {
        return xml.name() == QLatin1StringView(tag.local) && namespaceNamed(xml.namespaceUri()) == tag.ns;
    };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // No workbook declares one; its entities could make any text of a few bytes.
            return damaged();
        case QXmlStreamReader::StartElement:
            if (!started) {
                started = true;
                if (!is(tag::sst))
                    return damaged();
            } else if (!inItem && is(tag::si)) {
                if (strings.size() >= maxSharedStrings)
                    return tooLarge();
                inItem = true;
                item.clear();
            } else if (is(tag::rPh)) {
                ++phonetic;
            } else if (is(tag::t)) {
                inText = inItem && phonetic == 0;
                text.clear();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (inItem && is(tag::si)) {
                inItem = false;
                strings << item;
                item = QString();
            } else if (is(tag::rPh)) {
                --phonetic;
            } else if (inText && is(tag::t)) {
                inText = false;
                item += unescaped(text);
            }
            break;
        case QXmlStreamReader::Characters:
            if (inText) {
                held += xml.text().size() * qint64(sizeof(QChar));
                if (held > maxSharedText)
                    return tooLarge();
                text += xml.text();
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return damaged();
    *out = std::move(strings);
    return {};
}

} // namespace zepo::xlsx
