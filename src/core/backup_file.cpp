#include "core/backup_file.h"

#include "core/paths.h"

#include <QDir>

namespace zepo {

QString BackupFileName(const QString &folder, const QString &firmCode, const QDateTime &at)
{
    return folder + QLatin1Char('/') + at.toString(QStringLiteral("dd.MM.yyyy-HHmmss"))
        + QStringLiteral("-zepo") + firmCode + QStringLiteral(".bak");
}

QString localFolder(const QString &storedFolder)
{
    QString folder = storedFolder.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QString windowsHome = QStringLiteral("c:/vesko");
    if (folder.startsWith(windowsHome, Qt::CaseInsensitive)
        && (folder.size() == windowsHome.size() || folder.at(windowsHome.size()) == QLatin1Char('/')))
        folder = resolveCaseInsensitive(programDir(), folder.mid(windowsHome.size() + 1));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString fallbackBackupFolder()
{
    const QString folder = programFile(QStringLiteral("prg"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace zepo
