#include "core/db/server_admin.h"

namespace zepo {

std::unique_ptr<ServerAdmin> ServerAdmin::create(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return postgresServerAdmin();
    return sqliteServerAdmin();
}

QString alreadyThere(const QString &name)
{
    return QStringLiteral("Veritabanı zaten var: %1").arg(name);
}

} // namespace zepo
