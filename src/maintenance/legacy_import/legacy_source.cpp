#include "maintenance/legacy_import/legacy_source.h"

#include "core/money.h"

#include <QDateTime>
#include <QDir>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

int LegacyTable::index(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString findLegacyEntry(const QString &folder, const QString &name)
{
    const QDir dir(QDir::fromNativeSeparators(folder));
    if (!dir.exists() || name.isEmpty())
        return {};
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return {};
}

bool readLegacyField(const QString &text, bool quoted, LegacyType type, QVariant *value)
{
    if (!quoted && text.isEmpty()) {
        *value = QVariant();
        return true;
    }
    switch (type) {
    case LegacyType::Text:
        *value = text;
        return true;
    case LegacyType::Number: {
        if (const std::optional<Money> m = Money::parse(text)) {
            *value = QVariant::fromValue(*m);
            return true;
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok)
            *value = d;
        return ok;
    }
    case LegacyType::DateTime: {
        // "yyyy-MM-dd" with " HH:mm:ss" or not, read by hand: a wall-clock time needs no time zone.
        const auto number = [&](qsizetype from, qsizetype width, int *out) {
            if (text.size() < from + width)
                return false;
            int n = 0;
            for (qsizetype i = from; i < from + width; ++i) {
                const int d = text[i].digitValue();
                if (d < 0)
                    return false;
                n = n * 10 + d;
            }
            *out = n;
            return true;
        };
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
        const bool day = (text.size() == 10 || text.size() == 19) && number(0, 4, &y) && text[4] == u'-'
            && number(5, 2, &mo) && text[7] == u'-' && number(8, 2, &d);
        const bool time = day
            && (text.size() == 10
                || (text[10] == u' ' && number(11, 2, &h) && text[13] == u':' && number(14, 2, &mi)
                    && text[16] == u':' && number(17, 2, &se)));
        const QDateTime t(QDate(y, mo, d), QTime(h, mi, se), Qt::UTC);
        if (!day || !time || !t.isValid())
            return false;
        *value = t;
        return true;
    }
    }
    return false;
}

namespace {

struct Field
{
    QString text;
    bool quoted = false;
};

// The record at `i`, moving `i` and `line` past it.
QString readRecord(const QString &text, qsizetype &i, int &line, QList<Field> &fields)
{
    const qsizetype n = text.size();
    const int startLine = line;
    fields.clear();
    while (true) {
        Field f;
        if (i < n && text[i] == u'"') {
            f.quoted = true;
            ++i;
            while (true) {
                if (i >= n)
                    return u"%1. satırda kapanmayan tırnak."_s.arg(startLine);
                const QChar c = text[i];
                if (c == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        f.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == u'\n')
                    ++line;
                f.text += c;
                ++i;
            }
        }
        while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r')
            f.text += text[i++];
        if (i < n && text[i] == u'\r')
            ++i;
        const bool end = i >= n || text[i] == u'\n';
        ++i;
        fields << f;
        if (end) {
            ++line;
            return {};
        }
    }
}

// What mdbtools prints for a date outside what it converts (before 1899-12-30): a zeroed day.
bool isUnprintedDate(const Field &f)
{
    return f.text == u"1900-01-00"_s || f.text == u"1900-01-00 00:00:00"_s;
}

bool namesColumns(const QList<Field> &fields, const QList<LegacyColumn> &columns, HeaderLine header)
{
    if (fields.size() != columns.size())
        return false;
    for (int c = 0; c < columns.size(); ++c) {
        QString name = fields[c].text;
        if (header == HeaderLine::Typed && name.lastIndexOf(u':') >= 0)
            name.truncate(name.lastIndexOf(u':'));
        if (name != columns[c].name)
            return false;
    }
    return true;
}

} // namespace

QString parseExportedRows(const QByteArray &data, const QList<LegacyColumn> &columns, HeaderLine header,
                          const std::function<QString(const LegacyRow &)> &row,
                          QList<UnprintedDate> *unprinted)
{
    const QString text = QString::fromUtf8(data);
    qsizetype i = 0;
    int line = 1;
    QList<Field> fields;
    if (QString e = readRecord(text, i, line, fields); !e.isEmpty())
        return e;
    if (!namesColumns(fields, columns, header))
        return u"Başlık satırı tablonun sütun adlarıyla uyuşmuyor; dosya bozuk."_s;
    LegacyRow values;
    values.reserve(columns.size());
    int number = 0;
    while (i < text.size()) {
        const int startLine = line;
        if (QString e = readRecord(text, i, line, fields); !e.isEmpty())
            return e;
        if (fields.size() == 1 && columns.size() != 1 && !fields[0].quoted && fields[0].text.isEmpty())
            continue; // a blank line
        if (fields.size() > columns.size())
            return u"%1. satırda fazla alan var."_s.arg(startLine);
        if (fields.size() < columns.size())
            return u"%1. satırda %2 alan var, %3 bekleniyordu."_s.arg(startLine)
                .arg(fields.size())
                .arg(columns.size());
        ++number;
        values.clear();
        for (int c = 0; c < columns.size(); ++c) {
            QVariant v;
            if (columns[c].type == LegacyType::DateTime && isUnprintedDate(fields[c])) {
                if (unprinted)
                    *unprinted << UnprintedDate {number, c};
            } else if (!readLegacyField(fields[c].text, fields[c].quoted, columns[c].type, &v)) {
                return u"%1. satır, %2: \"%3\" okunamadı."_s.arg(startLine).arg(columns[c].name,
                                                                                fields[c].text);
            }
            values << v;
        }
        if (QString e = row(values); !e.isEmpty())
            return e;
    }
    return {};
}

} // namespace zepo::maintenance
