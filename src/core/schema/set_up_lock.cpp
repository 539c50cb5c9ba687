#include "core/db/admin_advice.h"
#include "core/db/lock_holders.h"
#include "core/db/lock_wait.h"
#include "core/db/refusals.h"
#include "core/db/wait_settings.h"
#include "core/file_lock.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/schema/set_up.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {
// The session lock's first key, "zepo" in ASCII; the second is the master database's name.
constexpr int setUpLockKey = 0x7A65706F;

// A bound as the refusal says it: minutes where it is whole minutes.
QString boundSaid(int milliseconds)
{
    return milliseconds % 60000 == 0 ? u"%1 dakikadır"_s.arg(milliseconds / 60000)
                                     : u"%1 saniyedir"_s.arg(secondsSaid(milliseconds));
}

// The set-up's lock file, beside the master's.
QString lockFilePath(const ServerSpec &server)
{
    return QDir(server.sqliteDir()).filePath(masterDatabaseName() + u".kurulum.lock"_s);
}

// A pool that saw a login to the name fail before the database was there lets none in for its
// login wait: PgBouncer's server_login_retry, 15 seconds by default. Four times that at most.
constexpr int poolLoginWaitMilliseconds = 60000;
} // namespace

int setUpWaitMilliseconds()
{
    // A day at most: past it the holder is surely gone.
    return waitSettingMilliseconds(u"Kurulum_Bekleme"_s, 5 * 60000, 24 * 3600 * 1000);
}

Database openJustMade(const ServerSpec &server, const QString &name, QString *error, Database::For purpose)
{
    Refusal why;
    Database db = Database::open(server, name, &why, purpose);
    // A refusal is the server's answer, told as it is; only a login nobody answered is waited for.
    if (db.isOpen() || server.engine != Engine::PostgreSQL || why.byServer()) {
        if (!db.isOpen() && error)
            *error = why.text;
        return db;
    }
    // Asked again each moment, each login bounded shorter than a start's own.
    ServerSpec again = server;
    again.connectTimeoutSeconds = 2;
    const WaitEnd end = LockWaitUser::instance().waitOn(
        u"%1 veritabanı oluşturuldu; sunucunun önündeki bağlantı havuzu yeni veritabanına girişi "
        "bir süre bekletiyor olabilir. Bağlanılması bekleniyor."_s.arg(name),
        std::function<bool()>([&] {
            db = Database::open(again, name, &why, purpose);
            return db.isOpen() || why.byServer();
        }),
        poolLoginWaitMilliseconds);
    if (db.isOpen() || why.byServer()) {
        if (!db.isOpen() && error)
            *error = why.text;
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
                  why.text.section(u'\n', 0, 0));
    return {};
}

SetUpLock::SetUpLock(const ServerSpec &server, For purpose)
    : m_server(server)
    , m_purpose(purpose)
{
    if (server.engine == Engine::SQLite) {
        if (!server.isLocalHost() || !QDir().mkpath(server.sqliteDir()))
            return;
        m_file = std::make_unique<FileLock>(lockFilePath(server));
    } else {
        // Locks are kept a database apart: the lock is taken in every database where a workstation
        // may take it, the server's own and the master's, so that one kept out of either still meets
        // the others, and each sees the other's in pg_locks. One kept out of postgres looks from
        // template1 and takes it in the master; in template1 only until it makes the master: a
        // database made from template1 is refused while a session is in it, an administrator's
        // createdb too. The master is entered only once it is seen to exist: a login to a database
        // not there yet keeps a pool refusing that name for a while.
        Database look = Database::open(server, u"postgres"_s, nullptr, Database::For::Update);
        const bool inServers = look.isOpen();
        if (!inServers)
            look = Database::open(m_server, u"template1"_s, nullptr, Database::For::Update);
        const bool masterThere = !look.isOpen()
            || look.scalar(u"SELECT count(*) FROM pg_catalog.pg_database WHERE datname = ?"_s,
                           {masterDatabaseName()})
                    .toInt()
                > 0;
        if (look.isOpen())
            m_sessions << look;
        if (masterThere) {
            const Database master
                = Database::open(m_server, masterDatabaseName(), nullptr, Database::For::Update);
            if (master.isOpen()) {
                if (!inServers)
                    m_sessions.clear();
                m_sessions << master;
            }
        }
        if (m_sessions.isEmpty())
            return;
    }
    acquire();
}

void SetUpLock::acquire()
{
    if (tryTake())
        return;
    // A lock file that cannot be opened keeps nothing apart, and is not passed over: two first
    // starts would both set up.
    if (m_file && !m_file->error().isEmpty()) {
        const QFileInfo file(lockFilePath(m_server));
        m_refusal
            = u"Kurulumun kilit dosyası açılamadı: %1 (sahibi %2). Programın kullanıcısı bu dosyayı "
              "açamadığı için başka bir pencerenin ya da bilgisayarın kurulumuyla aynı anda çalışmamak "
              "adına hiçbir şey yapılmadı.\nDosyanın sahibi ya da bilgisayarın yöneticisi dosyayı "
              "silsin ya da programın kullanıcısına yazılır yapsın, sonra programı yeniden başlatın."_s.arg(
                  QDir::toNativeSeparators(file.filePath()),
                  file.owner().isEmpty() ? u"görülemiyor"_s : file.owner());
        release();
        return;
    }
    const bool update = m_purpose == For::Update;
    const int bound = setUpWaitMilliseconds();
    const QString who = holder();
    const QString waiting = update
        ? (m_file ? u"Programın tablolarını şu anda bu bilgisayarda programın başka bir penceresi%1 kuruyor "
                    "ya da güncelliyor. Bitmesi bekleniyor; bitince tablolar güncellenir."_s.arg(
                        who.isEmpty() ? QString() : u" ("_s + who + u')')
                  : u"Sunucuda programın tablolarını şu anda başka bir iş istasyonu kuruyor ya da "
                    "güncelliyor%1. Bitmesi bekleniyor; bitince tablolar güncellenir."_s.arg(
                        who.isEmpty() ? QString() : u": "_s + who))
        : m_file
        ? u"Programın ilk kurulumunu şu anda bu bilgisayarda programın başka bir penceresi%1 yapıyor. "
          "Kurulumun bitmesi bekleniyor; bitince bu başlangıç kaldığı yerden sürer."_s.arg(
              who.isEmpty() ? QString() : u" ("_s + who + u')')
        : u"Sunucuda programın ilk kurulumunu şu anda başka bir iş istasyonu yapıyor%1. Kurulumun bitmesi "
          "bekleniyor; bitince bu bilgisayar kaldığı yerden sürer."_s.arg(who.isEmpty() ? QString()
                                                                                        : u": "_s + who);
    switch (LockWaitUser::instance().waitOn(
        waiting, [this] { return tryTake(); }, bound)) {
    case WaitEnd::Done:
        return;
    case WaitEnd::GaveUp:
        m_refusal = update
            ? u"Tablo güncellemesi yapılmadı. Öteki iş bitince giriş ekranında şifre kutusunda "
              "F2 ile yeniden deneyin."_s
            : m_file ? u"İlk kurulumun bitmesi beklenmedi. Programın öteki penceresindeki kurulum bitince "
                       "programı yeniden başlatın: kurulum kaldığı yerden sürer."_s
                     : u"İlk kurulumun bitmesi beklenmedi. Öteki iş istasyonundaki kurulum bitince "
                       "programı yeniden başlatın: kurulum kaldığı yerden sürer."_s;
        break;
    case WaitEnd::TimedOut: {
        const QString now = holder();
        if (update)
            m_refusal = (m_file ? u"Programın tablolarını bu bilgisayarda programın başka bir penceresi%1 "
                                  "kuruyor ya da güncelliyor ve %2 bitmedi. "_s.arg(
                                      now.isEmpty() ? QString() : u" ("_s + now + u')', boundSaid(bound))
                                : u"Sunucuda programın tablolarını başka bir iş istasyonu kuruyor ya da "
                                  "güncelliyor ve %1 bitmedi%2.\n"_s.arg(
                                      boundSaid(bound), now.isEmpty() ? QString() : u": "_s + now))
                + u"O iş bitince giriş ekranında şifre kutusunda F2 ile yeniden deneyin."_s;
        else
            m_refusal = m_file
                ? u"Programın ilk kurulumunu bu bilgisayarda programın başka bir penceresi%1 yapıyor ve %2 "
                  u"bitmedi. "
                  "O pencerenin kurulumu bitince programı yeniden başlatın: kurulum kaldığı yerden sürer."_s
                      .arg(now.isEmpty() ? QString() : u" ("_s + now + u')', boundSaid(bound))
                : u"Sunucuda programın ilk kurulumunu başka bir iş istasyonu yapıyor ve %1 bitmedi%2.\nO iş "
                  "istasyonundaki kurulum bitince programı yeniden başlatın: kurulum kaldığı yerden sürer."_s
                      .arg(boundSaid(bound), now.isEmpty() ? QString() : u": "_s + now);
        m_refusal += terminateAdvice();
        break;
    }
    }
    release();
}

bool SetUpLock::holdInMaster()
{
    if (m_file || m_sessions.isEmpty() || !m_refusal.isEmpty())
        return m_refusal.isEmpty();
    for (const Database &session : std::as_const(m_sessions))
        if (session.name() == masterDatabaseName())
            return true;
    const Database master = Database::open(m_server, masterDatabaseName(), nullptr, Database::For::Update);
    if (!master.isOpen())
        return true;
    m_sessions << master;
    acquire();
    // Held in the master, template1 is let go.
    for (qsizetype i = m_sessions.size() - 1; m_refusal.isEmpty() && i >= 0; --i)
        if (m_sessions.at(i).name() == u"template1"_s) {
            m_sessions[i].close();
            m_sessions.removeAt(i);
        }
    return m_refusal.isEmpty();
}

SetUpLock::~SetUpLock()
{
    release();
}

void SetUpLock::release()
{
    m_file.reset(); // the operating system's lock ends as the file is closed
    for (Database &session : m_sessions)
        session.close(); // the session's lock ends with it
    m_sessions.clear();
}

bool SetUpLock::tryTake()
{
    if (m_file)
        return m_file->tryLock();
    // Every place or none: one held while another waits would keep out the one holding that.
    QList<int> taken;
    for (int i = 0; i < m_sessions.size(); ++i) {
        const Database &session = m_sessions.at(i);
        const Scalar held
            = session.scalar(u"SELECT pg_catalog.pg_try_advisory_lock(?, pg_catalog.hashtext(?))"_s,
                             {setUpLockKey, masterDatabaseName()});
        if (held.value.toBool()) {
            taken << i;
            continue;
        }
        // Those taken in this try are let go; a take counts, so an earlier one still holds.
        for (int j : std::as_const(taken))
            m_sessions.at(j).scalar(u"SELECT pg_catalog.pg_advisory_unlock(?, pg_catalog.hashtext(?))"_s,
                                    {setUpLockKey, masterDatabaseName()});
        m_refusedAt = i;
        return false;
    }
    // Held in a database none of these sessions is in: another workstation's, kept out of one of
    // them. Both let go where two take it at once, and try again.
    QStringList places;
    QVariantList values {setUpLockKey, masterDatabaseName()};
    for (const Database &session : std::as_const(m_sessions)) {
        places << u"?"_s;
        values << session.name();
    }
    if (m_sessions.first()
            .scalar(u"SELECT count(*) FROM pg_catalog.pg_locks l WHERE l.locktype = 'advisory' AND l.granted "
                    "AND l.objsubid = 2 AND l.classid = ?::oid AND l.objid = pg_catalog.hashtext(?)::oid AND "
                    "l.database NOT IN (SELECT oid FROM pg_catalog.pg_database WHERE datname IN ("_s
                        + places.join(u", "_s) + u"))"_s,
                    values)
            .value.toInt()
        > 0) {
        for (const Database &session : std::as_const(m_sessions))
            session.scalar(u"SELECT pg_catalog.pg_advisory_unlock(?, pg_catalog.hashtext(?))"_s,
                           {setUpLockKey, masterDatabaseName()});
        m_refusedAt = 0;
        return false;
    }
    // A holder cut off the network lets go once the server stops hearing it, in a minute and a half
    // rather than the system's two hours.
    for (const Database &session : std::as_const(m_sessions))
        for (const auto &[name, value] : {std::pair {u"tcp_keepalives_idle"_s, u"60"_s},
                                          std::pair {u"tcp_keepalives_interval"_s, u"10"_s},
                                          std::pair {u"tcp_keepalives_count"_s, u"3"_s}})
            session.scalar(u"SELECT pg_catalog.set_config(?, ?, false)"_s, {name, value});
    return true;
}

QString SetUpLock::holder()
{
    if (m_file) {
        const qint64 pid = m_file->namedProcess();
        return pid > 0 ? u"işlem numarası %1"_s.arg(pid) : QString();
    }
    if (m_sessions.isEmpty())
        return {};
    // The holder in the database the lock was refused in, else the one elsewhere.
    const QString theLock
        = u"l.locktype = 'advisory' AND l.objsubid = 2 AND l.classid = ?::oid AND l.objid = "
          "pg_catalog.hashtext(?)::oid"_s;
    const Database &refusedIn = m_sessions.value(m_refusedAt, m_sessions.first());
    QList<HoldingSession> holders
        = holdingSessions(refusedIn,
                          theLock
                              + u" AND l.database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = "
                                "pg_catalog.current_database())"_s,
                          {setUpLockKey, masterDatabaseName()});
    if (holders.isEmpty())
        holders = holdingSessions(refusedIn, theLock, {setUpLockKey, masterDatabaseName()});
    m_holderPid = holders.isEmpty() ? 0 : holders.first().pid;
    return holders.isEmpty() ? QString() : holders.first().described();
}

QString SetUpLock::terminateAdvice() const
{
    if (m_file || m_holderPid == 0)
        return {};
    return u"\nO iş istasyonu kapandıysa, donduysa ya da ağdan koptuysa sunucunun yöneticisi onun "
           "oturumunu şu komutla sonlandırsın, sonra programı yeniden başlatın:\n"_s
        + adminCommand(m_sessions.isEmpty() ? m_server : m_sessions.first().reachedServer(), u"postgres"_s,
                       u"SELECT pg_terminate_backend(%1);"_s.arg(m_holderPid));
}

} // namespace zepo
