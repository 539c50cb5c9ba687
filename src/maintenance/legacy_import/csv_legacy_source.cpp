#include "maintenance/legacy_import/csv_legacy_source.h"

#include "core/money.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const QString Suffix = u".csv"_s;

QString typeName(LegacyType t)
{
    switch (t) {
    case LegacyType::Number:
        return u"number"_s;
    case LegacyType::DateTime:
        return u"datetime"_s;
    case LegacyType::Text:
        break;
    }
    return u"text"_s;
}

QString field(const QVariant &v, LegacyType t)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (t) {
    case LegacyType::Number:
        return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString() : v.toString();
    case LegacyType::DateTime:
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case LegacyType::Text:
        break;
    }
    QString s = v.toString();
    s.replace(u'"', u"\"\""_s);
    return u'"' + s + u'"';
}

} // namespace

QString CsvLegacySource::open(const QString &folder, const QString &file)
{
    const QString path = findLegacyEntry(folder, file);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return u"%1 bulunamadı."_s.arg(QDir(folder).filePath(file));
    m_folder = path;
    return {};
}

QStringList CsvLegacySource::tables(QString *error)
{
    QStringList names;
    for (const QString &f : QDir(m_folder).entryList({u"*"_s + Suffix}, QDir::Files, QDir::Name))
        names << f.chopped(Suffix.size());
    if (error)
        error->clear();
    return names;
}

LegacyTable CsvLegacySource::table(const QString &name, QString *error)
{
    LegacyTable t;
    QFile f(findLegacyEntry(m_folder, name + Suffix));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"%1 tablosu yok."_s.arg(name);
        return t;
    }
    const QString header = QString::fromUtf8(f.readLine()).trimmed();
    for (const QString &part : header.split(u',')) {
        const qsizetype colon = part.lastIndexOf(u':');
        const QString type = colon < 0 ? QString() : part.mid(colon + 1);
        LegacyColumn c {colon < 0 ? part : part.left(colon), LegacyType::Text};
        if (type == u"number")
            c.type = LegacyType::Number;
        else if (type == u"datetime")
            c.type = LegacyType::DateTime;
        t.columns << c;
    }
    if (error)
        error->clear();
    return t;
}

QString CsvLegacySource::readRows(const QString &name, const std::function<QString(const LegacyRow &)> &row)
{
    QString error;
    const LegacyTable t = table(name, &error);
    if (!error.isEmpty())
        return error;
    m_unprinted.clear();
    QFile f(findLegacyEntry(m_folder, name + Suffix));
    if (!f.open(QIODevice::ReadOnly))
        return u"%1 tablosu okunamadı."_s.arg(name);
    return parseExportedRows(f.readAll(), t.columns, HeaderLine::Typed, row, &m_unprinted);
}

bool CsvLegacySource::write(const QString &fileFolder, const QString &name,
                            const QList<LegacyColumn> &columns, const QList<LegacyRow> &rows)
{
    QDir().mkpath(fileFolder);
    QFile f(QDir(fileFolder).filePath(name + Suffix));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringList header;
    for (const LegacyColumn &c : columns)
        header << c.name + u':' + typeName(c.type);
    QString out = header.join(u',') + u'\n';
    for (const LegacyRow &r : rows) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << field(r.value(i), columns[i].type);
        out += cells.join(u',') + u'\n';
    }
    return f.write(out.toUtf8()) >= 0;
}

} // namespace zepo::maintenance
