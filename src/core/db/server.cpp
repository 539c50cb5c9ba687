#include "core/db/server.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QDir>
#include <QHostInfo>

namespace zepo {

Engine configuredEngine()
{
    const QString motor
        = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Motor"), settingsIni()).trimmed();
    if (motor.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
        || motor.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0)
        return Engine::PostgreSQL;
    return Engine::SQLite;
}

QString computerName()
{
    const QString env = qEnvironmentVariable("ZEPO_COMPUTER_NAME");
    if (!env.isEmpty())
        return env;
    return QHostInfo::localHostName();
}

QString databaseRole()
{
    const QString role
        = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Veritabani_Kullanici"), settingsIni());
    return role.isEmpty() ? QStringLiteral("sa") : role;
}

QString builtInDatabasePassword()
{
    const QString pass
        = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Varsayilan_Sifre"), settingsIni());
    return pass.isEmpty() ? QStringLiteral("71") : pass;
}

ServerSpec ServerSpec::fromServerName(const QString &serverName, const QString &password)
{
    ServerSpec s;
    s.engine = configuredEngine();
    s.serverName = serverName.trimmed();
    QString hostPart = s.serverName;
    const qsizetype slash = hostPart.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        s.instance = hostPart.mid(slash + 1);
        hostPart = hostPart.left(slash);
    }
    const qsizetype colon = hostPart.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = hostPart.mid(colon + 1).toInt(&ok);
        if (ok) {
            s.port = port;
            hostPart = hostPart.left(colon);
        }
    }
    s.host = hostPart;
    s.user = databaseRole();
    s.password = password;
    return s;
}

ServerSpec ServerSpec::sqliteFolder(const QString &folder)
{
    ServerSpec s;
    s.engine = Engine::SQLite;
    s.serverName = QStringLiteral("(local)");
    s.host = QStringLiteral("(local)");
    s.overrideDir = folder;
    return s;
}

int localServerPort()
{
    bool ok = false;
    const int port = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Yerel_Port"), settingsIni())
                         .trimmed()
                         .toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 5432;
}

bool ServerSpec::namesThisComputer() const
{
    const QString h = host.trimmed();
    return h.isEmpty() || h == QLatin1String(".")
        || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || h.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0
        || h.startsWith(QLatin1String("127.")) || h == QLatin1String("::1")
        || h.compare(computerName(), Qt::CaseInsensitive) == 0;
}

QString thisComputersServer(const ServerSpec &server)
{
    return computerName() + u'\\' + (server.instance.isEmpty() ? QStringLiteral("zepo") : server.instance);
}

QString sqliteServerRefusal(const ServerSpec &server)
{
    return QStringLiteral("Server bulunamadı: %1\nBu kurulumun verileri bu bilgisayarda tutulur; "
                          "sunucu olarak bu bilgisayarın adını yazın: %2")
        .arg(server.serverName, thisComputersServer(server));
}

QString sqliteDatabaseMissing(const QString &name)
{
    return QStringLiteral("Veritabanı bulunamadı: %1").arg(name);
}

bool ServerSpec::isLocalHost() const
{
    if (!overrideDir.isEmpty())
        return true;
    const QString h = host.trimmed();
    return h == QLatin1String(".") || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || h.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 || h == QLatin1String("127.0.0.1")
        || h.compare(computerName(), Qt::CaseInsensitive) == 0;
}

QString ServerSpec::sqliteDir() const
{
    if (!overrideDir.isEmpty())
        return overrideDir;
    const QString inst = instance.isEmpty() ? QStringLiteral("MSSQLSERVER") : instance;
    return resolveCaseInsensitive(programDir(), QStringLiteral("data/") + inst);
}

QString ServerSpec::sqliteFile(const QString &databaseName) const
{
    return sqliteDir() + QLatin1Char('/') + databaseName + QStringLiteral(".sqlite");
}

} // namespace zepo

namespace zepo {
QString databaseNamePrefix()
{
    const QString env = qEnvironmentVariable("ZEPO_DB_PREFIX");
    return env.isEmpty() ? QStringLiteral("zepo") : env;
}
QString masterDatabaseName()
{
    return databaseNamePrefix();
}
QString firmDatabaseName(const QString &firmCode)
{
    return databaseNamePrefix() + firmCode;
}
} // namespace zepo
