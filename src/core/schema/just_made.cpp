// The first logins to a database a start has just made.

#include "core/db/admin_advice.h"
#include "core/db/lock_holders.h"
#include "core/db/refusals.h"
#include "core/schema/set_up.h"
#include "core/services.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {
// A pool that saw a login to the name fail before the database was there lets none in for its
// login wait: PgBouncer's server_login_retry, 15 seconds by default. Four times that at most.
constexpr int poolLoginWaitMilliseconds = 60000;
} // namespace

Database openJustMade(const ServerSpec &server, const QString &name, QString *error, Database::For purpose)
{
    QString why;
    Database db = Database::open(server, name, &why, purpose);
    // A refusal is the server's answer, told as it is; only a login nobody answered is waited for.
    if (db.isOpen() || server.engine != Engine::PostgreSQL || refusedByServer(why)) {
        if (!db.isOpen() && error)
            *error = why;
        return db;
    }
    // Asked again each moment, each login bounded shorter than a start's own.
    ServerSpec again = server;
    again.connectTimeoutSeconds = 2;
    const WaitEnd end = services().waitUntil(
        u"%1 veritabanı oluşturuldu; sunucunun önündeki bağlantı havuzu yeni veritabanına girişi "
        "bir süre bekletiyor olabilir. Bağlanılması bekleniyor."_s.arg(name),
        std::function<bool()>([&] {
            db = Database::open(again, name, &why, purpose);
            return db.isOpen() || refusedByServer(why);
        }),
        poolLoginWaitMilliseconds);
    if (db.isOpen() || refusedByServer(why)) {
        if (!db.isOpen() && error)
            *error = why;
        return db;
    }
    if (error)
        *error
            = u"%1 veritabanı oluşturuldu, ancak %2 ona bağlanılamadı: %3\nSunucunun önündeki "
              "bağlantı havuzu (PgBouncer gibi) yeni bir veritabanına girişi bir süre bekletir. "
              "Programı yeniden başlatın: kurulum kaldığı yerden sürer, oluşturulmuş olanlar korunur."_s.arg(
                  name,
                  end == WaitEnd::GaveUp
                      ? u"beklemekten vazgeçildiği için"_s
                      : u"%1 saniye beklendiği hâlde"_s.arg(secondsSaid(poolLoginWaitMilliseconds)),
                  why.section(u'\n', 0, 0));
    return {};
}

} // namespace zepo
