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
        QDateTime t = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
        if (!t.isValid())
            t = QDateTime(QDate::fromString(text, u"yyyy-MM-dd"_s), QTime(0, 0));
        if (!t.isValid())
            return false;
        *value = t;
        return true;
    }
    }
    return false;
}

QString parseExportedRows(const QByteArray &data, const QList<LegacyColumn> &columns, bool header,
                          const std::function<QString(const LegacyRow &)> &row)
{
    const QString text = QString::fromUtf8(data);
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    bool skipHeader = header;
    LegacyRow values;
    values.reserve(columns.size());
    QString field;
    while (i < n) {
        // One record.
        values.clear();
        const int startLine = line;
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            bool quoted = false;
            if (i < n && text[i] == u'"') {
                quoted = true;
                ++i;
                while (true) {
                    if (i >= n)
                        return u"%1. satırda kapanmayan tırnak."_s.arg(startLine);
                    const QChar c = text[i];
                    if (c == u'"') {
                        if (i + 1 < n && text[i + 1] == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (c == u'\n')
                        ++line;
                    field += c;
                    ++i;
                }
            }
            while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r')
                field += text[i++];
            if (i < n && text[i] == u'\r')
                ++i;
            if (i >= n || text[i] == u'\n') {
                endOfRecord = true;
                ++line;
            }
            ++i;
            if (skipHeader)
                continue;
            const int c = int(values.size());
            if (c >= columns.size())
                return u"%1. satırda fazla alan var."_s.arg(startLine);
            QVariant v;
            if (!readLegacyField(field, quoted, columns[c].type, &v))
                return u"%1. satır, %2: \"%3\" okunamadı."_s.arg(startLine).arg(columns[c].name, field);
            values << v;
        }
        if (skipHeader) {
            skipHeader = false;
            continue;
        }
        if (values.size() == 1 && columns.size() != 1 && !values.first().isValid())
            continue; // a blank line
        if (values.size() != columns.size())
            return u"%1. satırda %2 alan var, %3 bekleniyordu."_s.arg(startLine)
                .arg(values.size())
                .arg(columns.size());
        if (QString e = row(values); !e.isEmpty())
            return e;
    }
    return {};
}

} // namespace zepo::maintenance
