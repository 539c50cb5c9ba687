#include "core/db/server_admin.h"

#include "core/child_processes.h"
#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/lock_holders.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace zepo {

namespace {

class PostgresServerAdmin final : public ServerAdmin
{
public:
    // A session for what concerns the server as a whole: on its own database, or where a hardened
    // server refuses that to the role, on the program's master database, which sees the same list
    // of databases. The reason given is the server's own database's.
    static Database maintenance(const ServerSpec &server, Refusal *error)
    {
        Refusal why;
        Database m = Database::open(server, QStringLiteral("postgres"), &why);
        if (!m.isOpen())
            m = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
        if (!m.isOpen() && error)
            *error = why;
        return m;
    }
    static Database maintenance(const ServerSpec &server, QString *error)
    {
        Refusal why;
        Database m = maintenance(server, &why);
        if (!m.isOpen() && error)
            *error = why.text;
        return m;
    }

    // How many databases of the server are named `name`: 0 or 1.
    static Scalar databasesNamed(const Database &m, const QString &name)
    {
        return m.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {name});
    }

    std::optional<bool> findDatabase(const ServerSpec &server, const QString &name,
                                     QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return std::nullopt;
        const Scalar found = databasesNamed(m, name);
        if (!found.ok()) {
            if (error)
                *error = found.error;
            return std::nullopt;
        }
        return found.toInt() > 0;
    }
    bool serverAnswers(const ServerSpec &server, Refusal *error) const override
    {
        return maintenance(server, error).isOpen();
    }
    bool createDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return false;
        const Scalar found = databasesNamed(m, name);
        if (!found.ok() || found.toInt() > 0) {
            if (error)
                *error = found.ok() ? alreadyThere(name) : found.error;
            return false;
        }
        // Upper-casing asks the server for ICU's Turkish rules by name.
        const Scalar turkish
            = m.scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'tr-TR-x-icu'"));
        if (!turkish.ok() || turkish.toInt() == 0) {
            if (error)
                *error = turkish.ok()
                    ? QStringLiteral("%1 veritabanı oluşturulmadı: sunucunun PostgreSQL'inde "
                                     "Türkçe büyük harf kuralları (ICU) yok. PostgreSQL'i ICU "
                                     "desteğiyle kurun (Debian'ın paketi gibi).")
                          .arg(name)
                    : turkish.error;
            return false;
        }
        const ExecResult r = m.exec(m.dialect().createDatabaseSql(m, name, {}));
        // One made meanwhile by another session (another workstation's start) is what it is, not
        // a fault of the encoding or of the role's rights.
        if (!r.ok && error && databasesNamed(m, name).toInt() > 0)
            *error = alreadyThere(name);
        else if (!r.ok && error && r.error.contains(QStringLiteral("(42501)")))
            // The one line that gives the right, not the driver's words.
            // The right on a line of its own: where two databases could not be made it is said once.
            *error = QStringLiteral("%1 veritabanı oluşturulamadı.\nProgramın kullanıcısının (%2) veritabanı "
                                    "oluşturma yetkisi (CREATEDB) yok. Sunucunun yöneticisi bu yetkiyi şu "
                                    "komutla versin, sonra programı yeniden başlatın:\n%3")
                         .arg(name, m.server().user,
                              adminCommand(m.reachedServer(), QStringLiteral("postgres"),
                                           QStringLiteral("ALTER ROLE %1 CREATEDB;")
                                               .arg(Dialect::quote(m.server().user))));
        else if (!r.ok && error)
            *error = QStringLiteral(
                         "%1 veritabanı sunucuda UTF8 kodlamasıyla oluşturulamadı: %2\nProgramın "
                         "kullanıcısının veritabanı oluşturma (CREATEDB) yetkisi olduğunu denetleyin.")
                         .arg(name, r.error);
        return r.ok;
    }
    bool dropDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return false;
        // A station's work is never ended by force: the server itself refuses the drop to a session
        // that comes between the look and it.
        const Rows on
            = m.rows(QStringLiteral(
                         "SELECT pid, COALESCE(application_name, ''), COALESCE(usename::text, ''), "
                         "COALESCE(host(client_addr), '') FROM pg_catalog.pg_stat_activity WHERE datname = ? "
                         "AND pid <> pg_catalog.pg_backend_pid() AND backend_type <> 'autovacuum worker' "
                         "ORDER BY pid"),
                     {name});
        if (!on.ok()) {
            if (error)
                *error = on.error;
            return false;
        }
        if (!on.isEmpty()) {
            QStringList sessions;
            for (const Row &r : on) {
                QStringList who {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()};
                who.removeAll(QString());
                sessions << QStringLiteral("%1 (oturum %2)")
                                .arg(who.join(QStringLiteral(", ")), r.value(0).toString());
            }
            if (error)
                *error = QStringLiteral("%1 veritabanı silinmedi: ona bağlı %2 oturum var: %3. Firmayı "
                                        "kullanan bütün bilgisayarlarda firmadan çıkılmasını sağlayın, sonra "
                                        "yeniden deneyin.")
                             .arg(name)
                             .arg(on.size())
                             .arg(sessions.join(QStringLiteral("; ")));
            return false;
        }
        const ExecResult r = m.exec(QStringLiteral("DROP DATABASE ") + Dialect::quote(name));
        if (!r.ok && error)
            *error = r.error;
        return r.ok;
    }
    bool backupDatabase(const Database &db, const QString &file, QString *error) const override
    {
        const ServerSpec &s = db.server();
        QProcess p;
        QProcessEnvironment env = childEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("pg_dump"),
                {QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port),
                 QStringLiteral("-U"), s.user, QStringLiteral("-F"), QStringLiteral("c"),
                 QStringLiteral("-f"), file, db.name()});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (error)
                *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            if (error && error->isEmpty())
                *error = p.errorString();
            return false;
        }
        return true;
    }
    bool shrinkDatabase(const Database &db, QString *error, QStringList *held) const override
    {
        // The program's tables by name: a VACUUM of the whole database run by a superuser takes the
        // server's shared catalogues too, which other databases' work holds.
        QString failed;
        const QList<NamedRelation> relations = namedRelations(db, programTableNames(db), true, &failed);
        if (!failed.isEmpty()) {
            if (error)
                *error = failed;
            return false;
        }
        // A bound of its own: a held table ends its own VACUUM alone, and the next is tried.
        const BoundedLockWait bound(db);
        for (const NamedRelation &r : relations) {
            // Another role's table is its owner's to vacuum.
            if (!r.table || !r.ours)
                continue;
            // Plain VACUUM keeps the tables open to the other workstations; FULL would lock them.
            const ExecResult v = db.exec(QStringLiteral("VACUUM (ANALYZE) ") + Dialect::quote(r.schema) + u'.'
                                         + Dialect::quote(r.name));
            if (v.ok)
                continue;
            if (const RefusalKind failure = db.lastFailure();
                failure == RefusalKind::TablesHeld || failure == RefusalKind::LockWaitEnded) {
                if (held)
                    *held << r.name;
                continue;
            }
            if (error)
                *error = v.error;
            return false;
        }
        return true;
    }
    bool copyDatabase(const ServerSpec &server, const QString &from, const QString &to,
                      QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return false;
        const ExecResult r = m.exec(m.dialect().createDatabaseSql(m, to, from));
        if (!r.ok && error)
            *error = r.error;
        return r.ok;
    }
    int sessionsOn(const ServerSpec &server, const QString &name) const override
    {
        Database m = maintenance(server, static_cast<QString *>(nullptr));
        if (!m.isOpen())
            return -1;
        // The server's own vacuum is nobody's: a drop or a copy ends it by itself, and after a busy
        // moment (a firm just made or filled) it may be on the database for a while.
        const Scalar n = m.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ? "
                                                 "AND backend_type <> 'autovacuum worker'"),
                                  {name});
        return n.ok() ? n.toInt() : -1;
    }
};

} // namespace

std::unique_ptr<ServerAdmin> postgresServerAdmin()
{
    return std::make_unique<PostgresServerAdmin>();
}

} // namespace zepo
