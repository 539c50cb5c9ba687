// Names and folders of database backup files.
#pragma once

#include <QDateTime>
#include <QString>

namespace zepo {

// folder + "/" + dd.MM.yyyy + "-" + HHmmss + "-zepo" + firm code + ".bak".
QString BackupFileName(const QString &folder, const QString &firmCode, const QDateTime &at);

// A folder as the firm parameters store it, on this machine: "c:\vesko\..." is the program
// folder, backslashes become slashes.
QString localFolder(const QString &storedFolder);

// The fallback folder of backups, "prg" of the program folder.
QString fallbackBackupFolder();

} // namespace zepo
