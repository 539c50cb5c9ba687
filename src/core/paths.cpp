#include "core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace zepo {

QString programDir()
{
    const QString env = qEnvironmentVariable("VESKO_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/vesko"));
}

QString systemDir()
{
    const QString env = qEnvironmentVariable("VESKO_SYSTEM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStringLiteral("/etc/vesko");
}

QString resolveCaseInsensitive(const QString &dir, const QString &relative)
{
    QString current = dir;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString exact = current + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString found;
        const QStringList entries
            = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        current += QLatin1Char('/') + (found.isEmpty() ? part : found);
    }
    return current;
}

QString programFile(const QString &name)
{
    return resolveCaseInsensitive(programDir(), name);
}
QString systemFile(const QString &name)
{
    return resolveCaseInsensitive(systemDir(), name);
}

QString settingsIni()
{
    return programFile(QStringLiteral("ayar.ini"));
}
QString optionsIni()
{
    return programFile(QStringLiteral("secenekler.ini"));
}
QString columnWidthsIni()
{
    return programFile(QStringLiteral("sutunlar.ini"));
}
QString posTerminalMarker()
{
    return programFile(QStringLiteral("poskasa.cfg"));
}
QString firmAccessMarker()
{
    return programFile(QStringLiteral("backup.cfg"));
}
QString fallbackServerFile()
{
    return programFile(QStringLiteral("bserver.cfg"));
}
QString fallbackPasswordFile()
{
    return programFile(QStringLiteral("pass.cfg"));
}
QString serverNameFile()
{
    return systemFile(QStringLiteral("secure32.dll"));
}
QString localServersFile()
{
    return programFile(QStringLiteral("SIFRE.sqlite"));
}
QString reportDatabaseFile()
{
    return programFile(QStringLiteral("RAPORLAR.sqlite"));
}
QString loginPicture()
{
    return programFile(QStringLiteral("resimler/acilis.jpg"));
}

} // namespace zepo
