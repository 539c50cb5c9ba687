#include "maintenance/legacy_import/mdb_tools_source.h"

#include "core/child_processes.h"
#include "core/ini.h"
#include "core/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

Q_LOGGING_CATEGORY(lcLegacy, "zepo.legacy")

const QString NoSuchTable = u"dosyada bu tablo yok"_s;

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

// The first `lines` lines of `text`.
QByteArray firstLines(const QByteArray &text, int lines)
{
    qsizetype end = 0;
    for (int i = 0; i < lines && end >= 0; ++i) {
        end = text.indexOf('\n', end);
        if (end >= 0)
            ++end;
    }
    return end < 0 ? text : text.left(end);
}

} // namespace

QString mdbToolFailure(const QByteArray &errors)
{
    // In the order they are told apart: a cut file also says it cannot be opened.
    static const struct
    {
        const char *says;
        QString means;
    } known[] = {
        {"File not found", u"dosya bulunamadı"_s},
        {"beyond EOF", u"dosya eksik, sonu kesilmiş"_s},
        {"not a valid table definition page", u"dosya bozuk"_s},
        {"Unable to read", u"dosya bozuk"_s},
        {"reading page", u"dosya bozuk"_s},
        {"from map doesn't match", u"dosya bozuk"_s},
        {"Unrecognized format", u"dosya bozuk"_s},
        {"unsupported data type", u"dosya bozuk"_s},
        {"does not appear to be an Access database", u"dosya bir Access dosyası değil"_s},
        {"Couldn't open database", u"dosya açılamadı"_s},
        {"Could not open file", u"dosya açılamadı"_s},
        {"does not exist in this database", NoSuchTable},
        {"No table named", NoSuchTable},
    };
    for (const auto &k : known) {
        if (errors.contains(k.says))
            return k.means;
    }
    return {};
}

MdbToolsSource::MdbToolsSource()
    : m_environment(childEnvironment())
{
    // Jet 3 files carry no code page of their own; the old edition wrote Turkish Windows text.
    QString charset = ReadIniValue(u"Ayar"_s, u"Access_Karakter_Seti"_s, settingsIni()).trimmed();
    if (charset.isEmpty())
        charset = u"CP1254"_s;
    m_environment.insert(u"MDB_JET3_CHARSET"_s, charset);
}

bool MdbToolsSource::run(const QString &program, const QStringList &arguments, const QString &subject,
                         QByteArray *output, QString *error) const
{
    const auto refuse = [&](const QString &why) {
        *error = u"%1 okunamadı: %2"_s.arg(subject, why);
        return false;
    };
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *error = u"%1 bulunamadı: mdbtools paketi kurulu olmalı."_s.arg(program);
        return false;
    }
    QProcess p;
    p.setProcessEnvironment(m_environment);
    p.start(path, arguments, QIODevice::ReadOnly);
    if (!p.waitForStarted(m_limits.timeout)) {
        qCWarning(lcLegacy).noquote() << program << "did not start:" << p.errorString();
        return refuse(u"%1 çalıştırılamadı."_s.arg(program));
    }
    const qint64 outputLimit = m_limits.outputBase + m_limits.outputPerFileByte * m_fileSize;
    QByteArray out, warnings;
    qint64 warned = 0;
    const auto drain = [&] {
        out += p.readAllStandardOutput();
        const QByteArray e = p.readAllStandardError();
        warned += e.size();
        warnings += e.left(qMax<qint64>(0, m_limits.warningBytes - warnings.size()));
    };
    QElapsedTimer clock;
    clock.start();
    const auto passed = [&]() -> QString {
        if (out.size() > outputLimit)
            return u"dosya bozuk, %1 %2 bayttan fazla çıktı verdi ve durduruldu."_s.arg(program).arg(
                outputLimit);
        if (warned > m_limits.warningBytes || warnings.count('\n') > m_limits.warningLines)
            return u"dosya bozuk, %1 durmadan uyarı verdi ve durduruldu."_s.arg(program);
        if (clock.elapsed() >= m_limits.timeout)
            return u"%1 %2 saniyede bitmedi."_s.arg(program).arg(m_limits.timeout / 1000.0);
        return {};
    };
    QString stopped;
    // Read while it runs, in short steps: a full pipe would stop a large export, and a damaged
    // file's output is cut off as soon as it passes the limits.
    while (p.state() != QProcess::NotRunning && (stopped = passed()).isEmpty()) {
        p.waitForReadyRead(int(qBound(qint64(1), m_limits.timeout - clock.elapsed(), qint64(50))));
        drain();
    }
    if (!stopped.isEmpty()) {
        p.kill();
        p.waitForFinished(1000);
    }
    drain();
    if (stopped.isEmpty() && (out.size() > outputLimit || warned > m_limits.warningBytes))
        stopped = passed();
    const QByteArray said = firstLines(warnings, m_limits.warningLines).trimmed();
    if (!stopped.isEmpty() || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !said.isEmpty())
        qCWarning(lcLegacy).noquote()
            << program << arguments.join(u' ') << "exit" << p.exitCode() << QString::fromUtf8(said);
    if (!stopped.isEmpty())
        return refuse(stopped);
    if (p.exitStatus() != QProcess::NormalExit)
        return refuse(u"%1 yarıda kesildi; dosya bozuk olabilir."_s.arg(program));
    const QString known = mdbToolFailure(said);
    if (p.exitCode() != 0)
        return refuse(known.isEmpty() ? u"%1 hata verdi (çıkış kodu %2)."_s.arg(program).arg(p.exitCode())
                                      : known + u'.');
    // A sound file gives no warning: what the tool warned of was read wrong or not at all.
    if (!said.isEmpty())
        return refuse(known.isEmpty() ? u"dosya bozuk, %1 uyarı verdi."_s.arg(program) : known + u'.');
    *output = out;
    error->clear();
    return true;
}

QString MdbToolsSource::tableSubject(const QString &name) const
{
    return u"%1 içindeki %2 tablosu"_s.arg(QFileInfo(m_file).fileName(), name);
}

QString MdbToolsSource::open(const QString &folder, const QString &file)
{
    const QString path = findLegacyEntry(folder, file);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return u"%1 bulunamadı."_s.arg(QDir(folder).filePath(file));
    m_file = path;
    m_fileSize = QFileInfo(path).size();
    return {};
}

QStringList MdbToolsSource::tables(QString *error)
{
    QByteArray out;
    QString e;
    if (!run(u"mdb-tables"_s, {u"-1"_s, m_file}, QFileInfo(m_file).fileName(), &out, &e)) {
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
    // "[name]  Type (size) NOT NULL,": the type is what stands before a size or a constraint.
    static const QRegularExpression line(uR"(^\s*\[([^\]]+)\]\s+(.*?)\s*,?\s*$)"_s);
    static const QStringList numbers {u"boolean"_s, u"byte"_s,   u"integer"_s,  u"long integer"_s,
                                      u"single"_s,  u"double"_s, u"currency"_s, u"numeric"_s};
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
        QString type = m.captured(2).toLower();
        if (const qsizetype size = type.indexOf(u'('); size >= 0)
            type.truncate(size);
        type = type.simplified();
        if (type.endsWith(u" not null"_s))
            type.chop(9);
        LegacyColumn c {m.captured(1), LegacyType::Text};
        if (type == u"datetime")
            c.type = LegacyType::DateTime;
        else if (numbers.contains(type))
            c.type = LegacyType::Number;
        columns << c;
    }
    return columns;
}

LegacyTable MdbToolsSource::table(const QString &name, QString *error)
{
    const auto schema = [&](const QString &table, QByteArray *out, QString *e) {
        return run(u"mdb-schema"_s,
                   {u"-T"_s, table, u"--no-relations"_s, u"--no-indexes"_s, m_file, u"access"_s},
                   tableSubject(name), out, e);
    };
    QByteArray out;
    QString e;
    LegacyTable t;
    bool found = schema(name, &out, &e);
    if (!found && e.endsWith(NoSuchTable + u'.')) {
        // mdb-schema alone matches the name with its case; Access does not.
        for (const QString &other : tables(nullptr)) {
            if (other != name && other.compare(name, Qt::CaseInsensitive) == 0) {
                found = schema(other, &out, &e);
                break;
            }
        }
    }
    if (found) {
        t.columns = parseMdbSchema(QString::fromUtf8(out));
        if (t.columns.isEmpty())
            e = u"%1 tablosu yok."_s.arg(name);
    } else if (e.endsWith(NoSuchTable + u'.')) {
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
    const QString subject = tableSubject(name);
    QByteArray counted;
    if (!run(u"mdb-count"_s, {m_file, name}, subject, &counted, &error))
        return error;
    bool isNumber = false;
    const qint64 expected = QString::fromUtf8(counted).trimmed().toLongLong(&isNumber);
    if (!isNumber || expected < 0)
        return u"%1 okunamadı: dosya bozuk, mdb-count satır sayısı vermedi."_s.arg(subject);
    QByteArray out;
    if (!run(u"mdb-export"_s, exportOptions() + QStringList {m_file, name}, subject, &out, &error))
        return error;
    // Every row is read before the first is handed on: a table that does not add up writes nothing.
    qint64 rows = 0;
    QList<UnprintedDate> unprinted;
    const QString read = parseExportedRows(
        out, t.columns, HeaderLine::Names,
        [&](const LegacyRow &) {
            ++rows;
            return QString();
        },
        &unprinted);
    if (!read.isEmpty())
        return u"%1 okunamadı: %2"_s.arg(subject, read);
    if (rows != expected)
        return u"%1 okunamadı: dosya bozuk, %2 satır okundu ama dosyada %3 satır var."_s.arg(subject)
            .arg(rows)
            .arg(expected);
    m_unprinted = unprinted;
    return parseExportedRows(out, t.columns, HeaderLine::Names, row);
}

} // namespace zepo::maintenance
