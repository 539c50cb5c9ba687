// Backups of the firm database and of every database of the server.
#pragma once

#include "core/db/database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {

struct Session;

// Writes a consistent copy of `db` to `file` (the folder is made when missing). The copy goes
// to a temporary file beside it first, which replaces `file` only when it is complete, so a
// failed backup leaves an earlier file of that name as it was.
bool writeBackup(const Database &db, const QString &file, QString *error = nullptr);

// "Yedek Al": the firm database into BackupFileName of `storedFolder` (the firm parameter's
// folder, mapped to this machine). The file written, or empty with the reason.
QString backupFirmDatabase(const Database &firm, const QString &firmCode, const QString &storedFolder,
                           const QDateTime &at, QString *error = nullptr);

// "Tümünü Yedekle": every firm of `firma` into folder/<firm code>.bak, then the master
// database into folder/zepo.bak.
QString allBackupsFile(const QString &folder, const QString &firmCode);
QString masterBackupFile(const QString &folder);

struct BackupFailure
{
    QString name; // the firm code; "zepo" for the master database
    QString reason;
};
struct AllBackups
{
    QStringList files; // written, in order
    QList<BackupFailure> failures;
};
// Goes on past a failing firm; each failure is reported with its reason.
AllBackups backupAllDatabases(const Database &master, const QString &storedFolder);

// The main window's "Dosya" menu items, with their questions and messages.
void BackupFirmDatabase(const Session &session); // "Yedek Al"
void BackupAllDatabases(const Session &session); // "Tümünü Yedekle"
void ShowRestoreNotice(); // "Geri Yükle": the service restores, the program does not

} // namespace zepo
