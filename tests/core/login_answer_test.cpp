// A login a server refuses is told by its error code, whatever language the server speaks, and a
// pool that answers for a server that does not is not taken for a refusal.
#include "core/db/database.h"
#include "core/db/refusals.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QTcpServer>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

ServerSpec as(const QString &host, int port, const QString &role, const QString &password)
{
    ServerSpec s;
    s.engine = Engine::PostgreSQL;
    s.serverName = s.host = host;
    s.port = port;
    s.user = role;
    s.password = password;
    return s;
}

} // namespace

// The same refusals on a server speaking English, on one set to speak Turkish (whose PostgreSQL
// may have no translation) and on one speaking German (whose it has): each gets the advice of its
// code, not the general one.
TEST(LoginAnswer, ARefusalGetsItsAdviceInWhateverLanguageTheServerSpeaks)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "only a server refuses a login";
    test::ProgramDir dir;
    const test::OwnCluster cluster;
    ASSERT_TRUE(cluster.running());
    for (const QString &sql :
         {u"CREATE ROLE giren LOGIN PASSWORD 'giren-parola'"_s,
          u"CREATE ROLE kayitsiz LOGIN PASSWORD 'parola'"_s, u"CREATE DATABASE sinirli CONNECTION LIMIT 0"_s,
          u"CREATE DATABASE kapali"_s, u"REVOKE CONNECT ON DATABASE kapali FROM PUBLIC"_s})
        ASSERT_TRUE(cluster.asSuperuser(sql).ok) << sql.toStdString();
    ASSERT_TRUE(cluster.letIn(u"host all giren 127.0.0.1/32 scram-sha-256"_s));
    const ServerSpec giren = as(cluster.host(), cluster.port(), u"giren"_s, u"giren-parola"_s);
    ServerSpec wrong = giren;
    wrong.password = u"yanlış"_s;
    const struct
    {
        const char *what;
        ServerSpec server;
        QString database, advice;
    } refusals[] = {
        {"a wrong password", wrong, u"postgres"_s, u"(Password1)"_s},
        {"no pg_hba.conf line", as(cluster.host(), cluster.port(), u"kayitsiz"_s, u"parola"_s), u"postgres"_s,
         u"pg_hba.conf dosyasına"_s},
        {"no right to connect", giren, u"kapali"_s, u"GRANT CONNECT ON DATABASE \"kapali\" TO \"giren\";"_s},
        {"a connection limit", giren, u"sinirli"_s, u"CONNECTION LIMIT"_s},
        {"a missing database", giren, u"yok"_s, u"yok veritabanı bu sunucuda yok"_s},
    };
    const struct
    {
        const char *language;
        QString wrongPasswordWords; // where the server's words are not English
    } languages[] = {{"C", {}}, {"tr_TR.UTF-8", {}}, {"de_DE.UTF-8", u"Passwort-Authentifizierung"_s}};
    for (const auto &l : languages) {
        SCOPED_TRACE(l.language);
        ASSERT_TRUE(cluster.asSuperuser(u"ALTER SYSTEM SET lc_messages = '%1'"_s.arg(l.language)).ok);
        ASSERT_TRUE(cluster.asSuperuser(u"SELECT pg_reload_conf()"_s).ok);
        for (const auto &r : refusals) {
            SCOPED_TRACE(r.what);
            Refusal refused;
            EXPECT_FALSE(Database::open(r.server, r.database, &refused).isOpen());
            QString error = refused.text;
            EXPECT_TRUE(refused.byServer()) << error.toStdString();
            EXPECT_TRUE(error.contains(r.advice)) << error.toStdString();
            EXPECT_FALSE(error.contains(u"bu nedeni giderdikten sonra"_s)) << error.toStdString();
            if (r.server.password == wrong.password && !l.wrongPasswordWords.isEmpty()) {
                EXPECT_TRUE(error.contains(l.wrongPasswordWords)) << error.toStdString();
            }
        }
    }
}

// PgBouncer in front of a server that went down, or that it never reached, keeps the login waiting
// and then ends it: the pool is named as answering for a server that does not, which is no
// refusal, so that the start may try another server.
TEST(LoginAnswer, APoolWhoseServerIsSilentIsNoRefusal)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a pool stands only before a PostgreSQL server";
    test::ProgramDir dir;
    test::OwnCluster cluster;
    ASSERT_TRUE(cluster.running());
    const ServerSpec behind = as(cluster.host(), cluster.port(), u"postgres"_s, u"havuz-parola"_s);
    const QString settings = u"ignore_startup_parameters = options\nquery_wait_timeout = 1"_s;
    const test::Bouncer reachedBefore(behind, behind.user, behind.password, settings);
    // Its session is refused on the server's defaults; the pool has reached the server.
    Database::open(reachedBefore.before(behind), u"postgres"_s);
    cluster.stop();
    const test::Bouncer neverReached(behind, behind.user, behind.password, settings);
    for (const test::Bouncer *pool : {&reachedBefore, &neverReached}) {
        SCOPED_TRACE(pool == &reachedBefore ? "a pool that reached the server before" : "a new pool");
        const ServerSpec at = pool->before(behind);
        Refusal refused;
        EXPECT_FALSE(Database::open(at, u"postgres"_s, &refused).isOpen());
        QString error = refused.text;
        EXPECT_FALSE(refused.byServer()) << error.toStdString();
        EXPECT_TRUE(error.startsWith(
            u"127.0.0.1:%1 adresindeki bağlantı havuzu yanıt verdi, ancak arkasındaki "
            "veritabanı sunucusu yanıt vermiyor; postgres veritabanına bağlanılamadı: "_s.arg(at.port)))
            << error.toStdString();
        // The pool's own words for it, whichever of its waits ended first.
        EXPECT_TRUE(error.contains(u"query_wait_timeout"_s) || error.contains(u"(server_login_retry)"_s))
            << error.toStdString();
    }
}
