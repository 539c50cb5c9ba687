#include "core/workbook/xlsx_strings.h"

#include "core/workbook/xlsx_package.h"
#include "core/workbook/xlsx_reader.h"
#include "core/workbook/xlsx_xml.h"

#include <utility>

namespace zepo::xlsx {

namespace {

// The shared strings a workbook may hold.
constexpr qsizetype maxSharedStrings = qsizetype(1) << 20;

} // namespace

void ItemText::start(const Element &e)
{
    if (e.is(tag::rPh)) {
        ++phonetic;
    } else if (e.is(tag::t)) {
        inText = phonetic == 0;
        piece.clear();
    }
}

void ItemText::end(const Element &e)
{
    if (e.is(tag::rPh)) {
        --phonetic;
    } else if (inText && e.is(tag::t)) {
        inText = false;
        item += unescaped(piece);
    }
}

bool ItemText::text(std::string_view s, qint64 *held, qint64 bound)
{
    if (!inText)
        return true;
    // A slice at a time, so that a text far past the bound is never held whole.
    constexpr size_t slice = size_t(1) << 20;
    while (!s.empty()) {
        size_t n = std::min(s.size(), slice);
        while (n < s.size() && n > 1 && (uchar(s[n]) & 0xC0) == 0x80)
            --n; // not within a character
        const qsizetype was = piece.size();
        piece += QString::fromUtf8(s.data(), qsizetype(n));
        *held += (piece.size() - was) * qint64(sizeof(QChar));
        if (*held > bound)
            return false;
        s.remove_prefix(n);
    }
    return true;
}

QString ItemText::take()
{
    inText = false;
    phonetic = 0;
    piece.clear();
    return std::exchange(item, QString());
}

namespace {

// Each <si>, wherever it stands, is one string; within one, its text.
class SharedStrings : public PartReader
{
public:
    QStringList strings;
    bool tooLarge = false;

private:
    void start(const Element &e, int) override
    {
        if (inItem) {
            item.start(e);
        } else if (e.is(tag::si)) {
            if (strings.size() >= maxSharedStrings)
                return refuse();
            inItem = true;
        }
    }
    void end(const Element &e, int) override
    {
        if (!inItem)
            return;
        if (e.is(tag::si)) {
            inItem = false;
            strings << item.take();
        } else {
            item.end(e);
        }
    }
    void text(std::string_view s) override
    {
        if (!item.text(s, &held, maxText))
            refuse();
    }
    void refuse()
    {
        tooLarge = true;
        stop();
    }
    bool inItem = false;
    ItemText item;
    qint64 held = 0;
};

} // namespace

QString readSharedStrings(const QByteArray &part, const QString &file, const QString &name, QStringList *out)
{
    SharedStrings reader;
    switch (reader.read(part, tag::sst)) {
    case XmlRead::Read:
        *out = std::move(reader.strings);
        return {};
    case XmlRead::Stopped:
        return QStringLiteral("%1 okunamadı: %2 bölümü açıldığında çok büyük (en çok %3 metin, %4 MB).")
            .arg(file, name)
            .arg(maxSharedStrings)
            .arg(maxText >> 20);
    case XmlRead::TooDeep:
        return partError(PartRead::TooDeep, file, name.toStdString());
    case XmlRead::TooManyAttributes:
        return partError(PartRead::TooManyAttributes, file, name.toStdString());
    case XmlRead::Damaged:
        break;
    }
    return partError(PartRead::Damaged, file, name.toStdString());
}

} // namespace zepo::xlsx
