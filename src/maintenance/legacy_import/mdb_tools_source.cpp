#include "maintenance/legacy_import/mdb_tools_source.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

constexpr int DefaultTimeout = 10 * 60 * 1000; // a large table of a slow disk

// mdb-export's own forms, spelt out so that a later default cannot change what is parsed.
QStringList exportOptions()
{
    return {u"-d"_s, u","_s,
            u"-q"_s, u"\""_s,
            u"-X"_s, u"\""_s,
            u"-D"_s, u"%Y-%m-%d %H:%M:%S"_s,
            u"-T"_s, u"%Y-%m-%d %H:%M:%S"_s,
            u"-b"_s, u"strip"_s};
}

} // namespace

MdbToolsSource::MdbToolsSource()
    : m_timeout(DefaultTimeout)
    , m_environment(QProcessEnvironment::systemEnvironment())
{
    // Jet 3 files carry no code page of their own; the old edition wrote Turkish Windows text.
    QString charset = ReadIniValue(u"Ayar"_s, u"Access_Karakter_Seti"_s, settingsIni()).trimmed();
    if (charset.isEmpty())
        charset = u"CP1254"_s;
    m_environment.insert(u"MDB_JET3_CHARSET"_s, charset);
}

bool MdbToolsSource::run(const QString &program, const QStringList &arguments, QByteArray *output,
                         QString *error) const
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *error = u"%1 bulunamadı: mdbtools paketi kurulu olmalı."_s.arg(program);
        return false;
    }
    QProcess p;
    p.setProcessEnvironment(m_environment);
    p.start(path, arguments, QIODevice::ReadOnly);
    if (!p.waitForStarted(m_timeout)) {
        *error = u"%1 çalıştırılamadı: %2"_s.arg(program, p.errorString());
        return false;
    }
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Read while it runs: a full pipe would stop a large export.
    while (p.state() != QProcess::NotRunning) {
        const qint64 left = m_timeout - clock.elapsed();
        if (left <= 0) {
            p.kill();
            p.waitForFinished(1000);
            *error = u"%1 %2 saniyede bitmedi: %3"_s.arg(program).arg(m_timeout / 1000.0).arg(m_file);
            return false;
        }
        p.waitForReadyRead(int(qMin<qint64>(left, 1000)));
        out += p.readAllStandardOutput();
    }
    out += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString why = QString::fromUtf8(p.readAllStandardError()).trimmed();
        *error = u"%1 hata verdi (%2): %3"_s.arg(program).arg(p.exitCode()).arg(why);
        return false;
    }
    *output = out;
    return true;
}

QString MdbToolsSource::open(const QString &folder, const QString &file)
{
    const QString path = findLegacyEntry(folder, file);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return u"%1 bulunamadı."_s.arg(QDir(folder).filePath(file));
    m_file = path;
    return {};
}

QStringList MdbToolsSource::tables(QString *error)
{
    QByteArray out;
    QString e;
    if (!run(u"mdb-tables"_s, {u"-1"_s, m_file}, &out, &e)) {
        if (error)
            *error = e;
        return {};
    }
    if (error)
        error->clear();
    QStringList names;
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts))
        names << line.trimmed();
    return names;
}

QList<LegacyColumn> parseMdbSchema(const QString &schema)
{
    static const QRegularExpression line(uR"(^\s*\[([^\]]+)\]\s+([^(,]+?)\s*(\([\d, ]+\))?\s*,?\s*$)"_s);
    QList<LegacyColumn> columns;
    bool inside = false;
    for (const QString &l : schema.split(u'\n')) {
        if (l.trimmed().startsWith(u"CREATE TABLE"_s, Qt::CaseInsensitive)) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        if (l.trimmed().startsWith(u");"_s))
            break;
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch())
            continue;
        const QString type = m.captured(2).trimmed().toLower();
        LegacyColumn c {m.captured(1), LegacyType::Text};
        if (type == u"datetime")
            c.type = LegacyType::DateTime;
        else if (type == u"boolean" || type == u"byte" || type == u"integer" || type == u"long integer"
                 || type == u"single" || type == u"double" || type == u"currency" || type == u"numeric")
            c.type = LegacyType::Number;
        columns << c;
    }
    return columns;
}

LegacyTable MdbToolsSource::table(const QString &name, QString *error)
{
    QByteArray out;
    QString e;
    LegacyTable t;
    if (run(u"mdb-schema"_s, {u"-T"_s, name, u"--no-relations"_s, u"--no-indexes"_s, m_file, u"access"_s},
            &out, &e)) {
        t.columns = parseMdbSchema(QString::fromUtf8(out));
        if (t.columns.isEmpty())
            e = u"%1 tablosu yok."_s.arg(name);
    }
    if (error)
        *error = e;
    return t;
}

QString MdbToolsSource::readRows(const QString &name, const std::function<QString(const LegacyRow &)> &row)
{
    m_unprinted.clear();
    QString error;
    const LegacyTable t = table(name, &error);
    if (!error.isEmpty())
        return error;
    QByteArray out;
    if (!run(u"mdb-export"_s, exportOptions() + QStringList {m_file, name}, &out, &error))
        return error;
    return parseExportedRows(out, t.columns, HeaderLine::Names, row, &m_unprinted);
}

} // namespace zepo::maintenance
