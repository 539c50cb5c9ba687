#include "old_defaults.h"

using namespace Qt::StringLiterals;

namespace zepo::test {

Database reopenUnderOldDefaults(const Database &db)
{
    if (db.engine() != Engine::PostgreSQL)
        return {};
    const Database server = Database::open(db.server(), u"postgres"_s);
    const QString name = db.dialect().quote(db.name());
    for (const QString &setting :
         {u"standard_conforming_strings = off"_s, u"default_transaction_isolation = 'repeatable read'"_s,
          u"DateStyle = 'SQL, DMY'"_s, u"TimeZone = 'Europe/Istanbul'"_s, u"bytea_output = escape"_s,
          u"extra_float_digits = 0"_s, u"IntervalStyle = sql_standard"_s}) {
        if (!server.exec(u"ALTER DATABASE %1 SET %2"_s.arg(name, setting)).ok)
            return {};
    }
    return Database::open(db.server(), db.name());
}

} // namespace zepo::test
