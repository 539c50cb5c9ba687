#include "core/backup/backups.h"

#include "core/backup/care_target.h"
#include "core/backup_file.h"
#include "core/dialogs.h"
#include "core/schema/creation.h"
#include "core/services.h"
#include "core/db/server_admin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

// The backup folder on this machine; empty with the reason when there is none. A folder on
// another drive (D:\yedek) does not exist here and must not become one under the working folder.
QString backupFolderOf(const QString &storedFolder, QString *problem)
{
    const QString folder = localFolder(storedFolder);
    if (folder.isEmpty())
        *problem = u"Yedek klasörü tanımlı değil."_s;
    else if (QDir::isRelativePath(folder))
        *problem = u"Yedek klasörü bu bilgisayarda bulunamadı: "_s + storedFolder.trimmed();
    else
        return folder;
    return {};
}

} // namespace

bool writeBackup(const Database &db, const QString &file, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(file);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(u"Klasör oluşturulamadı: "_s + target.absolutePath());
    // Reserves a name of its own beside the target; the engine writes the copy there.
    QTemporaryFile temp(target.absolutePath() + u'/' + target.fileName() + u".XXXXXX"_s);
    if (!temp.open())
        return fail(temp.errorString());
    const QString tempName = temp.fileName();
    temp.close();
    QString why;
    if (!ServerAdmin::create(db.engine())->backupDatabase(db, tempName, &why))
        return fail(why.isEmpty() ? u"Yedek yazılamadı."_s : why);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tempName).toStdString(), QFile::encodeName(file).toStdString(),
                            ec);
    if (ec)
        return fail(QString::fromLocal8Bit(ec.message()));
    return true;
}

QString backupFirmDatabase(const Database &firm, const QString &firmCode, const QString &storedFolder,
                           const QDateTime &at, QString *error)
{
    QString problem;
    const QString folder = backupFolderOf(storedFolder, &problem);
    if (folder.isEmpty()) {
        if (error)
            *error = problem;
        return {};
    }
    const QString file = BackupFileName(folder, firmCode, at);
    return writeBackup(firm, file, error) ? file : QString();
}

QString allBackupsFile(const QString &folder, const QString &firmCode)
{
    return folder + u'/' + firmCode + u".bak"_s;
}

QString masterBackupFile(const QString &folder)
{
    return folder + u"/zepo.bak"_s;
}

AllBackups backupAllDatabases(const Database &master, const QString &storedFolder)
{
    AllBackups out;
    QString problem;
    const QString folder = backupFolderOf(storedFolder, &problem);
    const auto backUp = [&](const QString &name, const Database &db, const QString &file) {
        QString why;
        if (writeBackup(db, file, &why))
            out.files << file;
        else
            out.failures << BackupFailure {name, why};
    };
    const Rows firms = master.rows(u"SELECT firkod FROM firma WHERE firkod IS NOT NULL ORDER BY firkod"_s);
    if (!firms.ok())
        out.failures << BackupFailure {u"zepo"_s, u"Firma listesi okunamadı: "_s + firms.error};
    for (const Row &row : firms) {
        const QString code = row.value(0).toString().trimmed();
        if (folder.isEmpty()) {
            out.failures << BackupFailure {code, problem};
            continue;
        }
        // The code names a file: a code that could leave the folder is refused.
        if (!isValidFirmCode(code)) {
            out.failures << BackupFailure {code, invalidFirmCodeMessage(code)};
            continue;
        }
        QString why;
        const Database firm = Database::open(master.server(), firmDatabaseName(code), &why);
        if (!firm.isOpen()) {
            out.failures << BackupFailure {code, why};
            continue;
        }
        backUp(code, firm, allBackupsFile(folder, code));
    }
    if (folder.isEmpty())
        out.failures << BackupFailure {u"zepo"_s, problem};
    else
        backUp(u"zepo"_s, master, masterBackupFile(folder));
    return out;
}

void BackupFirmDatabase(const Session &session)
{
    if (ask(u"Tüm Bilgiler Yedek Alınacaktır! Onaylıyor Musunuz?"_s, Buttons::YesNo, Answer::No,
            Icon::Warning, u"Uyarı"_s)
        != Answer::Yes)
        return;
    const CareTarget t = careTargetOf(session);
    QString error;
    const QString file = backupFirmDatabase(t.firm, t.firmCode, t.backupFolder, now(), &error);
    if (file.isEmpty()) {
        qWarning("backup of firm %s failed: %s", qPrintable(t.firmCode), qPrintable(error));
        say(u"Yedekleme Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    say(u"Yedekleme İşlemi Başarıyla Yapılmıştır\nDosya: "_s + QDir::toNativeSeparators(file),
        Icon::Information, u"Mesaj"_s);
}

void BackupAllDatabases(const Session &session)
{
    if (ask(u"Tüm Firmaların Yedekleri Alınacaktır. Devam Etmek İstiyor Musunuz?"_s, Buttons::YesNo,
            Answer::No, Icon::Warning, u"Uyarı"_s)
        != Answer::Yes)
        return;
    const CareTarget t = careTargetOf(session);
    const AllBackups result = backupAllDatabases(t.master, t.backupFolder);
    if (result.failures.isEmpty()) {
        say(u"OK"_s, Icon::Information, u"ZEPO"_s);
        return;
    }
    QStringList lines {u"Yedeği Alınamayanlar (önceki yedek dosyaları korunmuştur):"_s};
    for (const BackupFailure &f : result.failures)
        lines << (f.name == u"zepo" ? u"Ana veritabanı"_s : u"Firma "_s + f.name) + u": "_s + f.reason;
    say(lines.join(u'\n'), Icon::Warning, u"ZEPO"_s);
}

void ShowRestoreNotice()
{
    say(u"Bu Özellik Veri Kaybı Riski Taşıdığı İçin Sadece Yetkili Servis Tarafından Kullanılabilir. İyi Çalışmalar..."_s,
        Icon::Information, u"ZEPO YAZILIM"_s);
}

} // namespace zepo
