#include "core/ini.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

namespace zepo {

namespace {

QStringList readLines(const QString &file, bool *ok)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    *ok = true;
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSectionLine(const QString &trimmed, QString *name)
{
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
        *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
        return true;
    }
    return false;
}

bool splitKey(const QString &line, QString *key, QString *value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString ReadIniValue(const QString &section, const QString &key, const QString &file)
{
    bool ok = false;
    const QStringList lines = readLines(file, &ok);
    if (!ok)
        return {};
    bool inSection = false;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        QString name;
        if (isSectionLine(trimmed, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (!splitKey(trimmed, &k, &v) || k.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (v.size() >= 2
            && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))))) {
            v = v.mid(1, v.size() - 2);
        }
        return v.left(254);
    }
    return {};
}

void WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &file)
{
    WriteIniValues(section, {{key, value}}, file);
}

void WriteIniValues(const QString &section, const QList<std::pair<QString, QString>> &values,
                    const QString &file)
{
    if (values.isEmpty())
        return;
    bool ok = false;
    QStringList lines = readLines(file, &ok);
    qsizetype sectionStart = -1; // index of the section line
    qsizetype sectionEnd = -1; // index of the next section line, or the end
    for (qsizetype i = 0; i < lines.size() && sectionEnd < 0; ++i) {
        QString name;
        if (!isSectionLine(lines[i].trimmed(), &name))
            continue;
        if (sectionStart >= 0)
            sectionEnd = i;
        else if (name.compare(section, Qt::CaseInsensitive) == 0)
            sectionStart = i;
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']');
        sectionStart = lines.size() - 1;
    }
    if (sectionEnd < 0)
        sectionEnd = lines.size();

    // The first line of a key is the one read and the one rewritten.
    QHash<QString, qsizetype> lineOfKey;
    for (qsizetype i = sectionStart + 1; i < sectionEnd; ++i) {
        QString k, v;
        if (splitKey(lines[i].trimmed(), &k, &v) && !lineOfKey.contains(k.toCaseFolded()))
            lineOfKey.insert(k.toCaseFolded(), i);
    }
    QList<std::pair<QString, QString>> added;
    QHash<QString, qsizetype> addedKey;
    for (const auto &[given, value] : values) {
        // Keys are read trimmed, so they are matched and written trimmed.
        const QString key = given.trimmed();
        const QString folded = key.toCaseFolded();
        if (const auto it = lineOfKey.constFind(folded); it != lineOfKey.cend()) {
            QString k, v;
            splitKey(lines[*it].trimmed(), &k, &v);
            lines[*it] = k + QLatin1Char('=') + value;
        } else if (const auto at = addedKey.constFind(folded); at != addedKey.cend()) {
            added[*at].second = value;
        } else {
            addedKey.insert(folded, added.size());
            added.append({key, value});
        }
    }
    // New keys go after the section's last key, before blank lines that separate sections.
    qsizetype at = sectionEnd;
    while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(at + i, added[i].first + QLatin1Char('=') + added[i].second);

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    out.commit();
}

std::optional<QString> readFirstItem(const QString &file)
{
    bool ok = false;
    const QStringList lines = readLines(file, &ok);
    // The first line only: a file whose first line is blank holds no item.
    if (!ok || lines.isEmpty() || lines.first().trimmed().isEmpty())
        return std::nullopt;
    QString item = lines.first().trimmed();
    if (item.startsWith(QLatin1Char('"'))) {
        const qsizetype close = item.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? item.mid(1) : item.mid(1, close - 1);
    }
    const qsizetype comma = item.indexOf(QLatin1Char(','));
    if (comma >= 0)
        item = item.left(comma);
    return item.trimmed();
}

} // namespace zepo
