#include "core/db/admin_advice.h"
#include "core/db/lock_holders.h"
#include "core/file_lock.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/schema/set_up.h"
#include "core/services.h"

#include <QDir>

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
} // namespace

int setUpWaitMilliseconds()
{
    bool ok = false;
    const double seconds = ReadIniValue(u"Ayar"_s, u"Kurulum_Bekleme"_s, settingsIni()).toDouble(&ok);
    return ok && seconds > 0 ? int(seconds * 1000) : 5 * 60000;
}

SetUpLock::SetUpLock(const ServerSpec &server)
{
    if (server.engine == Engine::SQLite) {
        if (!server.isLocalHost() || !QDir().mkpath(server.sqliteDir()))
            return;
        m_file = std::make_unique<FileLock>(
            QDir(server.sqliteDir()).filePath(masterDatabaseName() + u".kurulum.lock"_s));
    } else {
        // Locks are kept a database apart: every workstation takes it in the same one, the server's
        // own, or the master's where the server refuses that to the role.
        m_session = Database::open(server, u"postgres"_s);
        if (!m_session.isOpen())
            m_session = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
        if (!m_session.isOpen())
            return;
    }
    if (tryTake())
        return;
    // A lock file that cannot even be opened keeps nothing apart: the set-up goes on as without one.
    if (m_file && !m_file->error().isEmpty()) {
        m_file.reset();
        return;
    }
    const int bound = setUpWaitMilliseconds();
    const QString who = holder();
    const QString waiting = m_file
        ? u"Programın ilk kurulumunu şu anda bu bilgisayarda programın başka bir penceresi%1 yapıyor. "
          "Kurulumun bitmesi bekleniyor; bitince bu başlangıç kaldığı yerden sürer."_s.arg(
              who.isEmpty() ? QString() : u" ("_s + who + u')')
        : u"Sunucuda programın ilk kurulumunu şu anda başka bir iş istasyonu yapıyor%1. Kurulumun bitmesi "
          "bekleniyor; bitince bu bilgisayar kaldığı yerden sürer."_s.arg(who.isEmpty() ? QString()
                                                                                        : u": "_s + who);
    switch (services().waitUntil(
        waiting, [this] { return tryTake(); }, bound)) {
    case WaitEnd::Done:
        return;
    case WaitEnd::GaveUp:
        m_refusal = m_file
            ? u"İlk kurulumun bitmesi beklenmedi. Programın öteki penceresindeki kurulum bitince "
              "programı yeniden başlatın: kurulum kaldığı yerden sürer."_s
            : u"İlk kurulumun bitmesi beklenmedi. Öteki iş istasyonundaki kurulum bitince "
              "programı yeniden başlatın: kurulum kaldığı yerden sürer."_s;
        break;
    case WaitEnd::TimedOut: {
        const QString now = holder();
        m_refusal = m_file
            ? u"Programın ilk kurulumunu bu bilgisayarda programın başka bir penceresi%1 yapıyor ve %2 "
              u"bitmedi. "
              "O pencerenin kurulumu bitince programı yeniden başlatın: kurulum kaldığı yerden sürer."_s.arg(
                  now.isEmpty() ? QString() : u" ("_s + now + u')', boundSaid(bound))
            : u"Sunucuda programın ilk kurulumunu başka bir iş istasyonu yapıyor ve %1 bitmedi%2.\nO iş "
              "istasyonundaki kurulum bitince programı yeniden başlatın: kurulum kaldığı yerden sürer."_s.arg(
                  boundSaid(bound), now.isEmpty() ? QString() : u": "_s + now);
        m_refusal += terminateAdvice();
        break;
    }
    }
    release();
}

SetUpLock::~SetUpLock()
{
    release();
}

void SetUpLock::release()
{
    m_file.reset(); // the operating system's lock ends as the file is closed
    m_session.close(); // the session's lock ends with it
}

bool SetUpLock::tryTake()
{
    if (m_file)
        return m_file->tryLock();
    if (!m_session.isOpen())
        return true;
    const Scalar held
        = m_session.scalar(u"SELECT pg_catalog.pg_try_advisory_lock(?, pg_catalog.hashtext(?))"_s,
                           {setUpLockKey, masterDatabaseName()});
    if (!held.value.toBool())
        return false;
    // A holder cut off the network lets go once the server stops hearing it, in a minute and a half
    // rather than the system's two hours.
    for (const auto &[name, value] :
         {std::pair {u"tcp_keepalives_idle"_s, u"60"_s}, std::pair {u"tcp_keepalives_interval"_s, u"10"_s},
          std::pair {u"tcp_keepalives_count"_s, u"3"_s}})
        m_session.scalar(u"SELECT pg_catalog.set_config(?, ?, false)"_s, {name, value});
    return true;
}

QString SetUpLock::holder()
{
    if (m_file) {
        const qint64 pid = m_file->namedProcess();
        return pid > 0 ? u"işlem numarası %1"_s.arg(pid) : QString();
    }
    const QList<HoldingSession> holders = holdingSessions(
        m_session,
        u"l.locktype = 'advisory' AND l.objsubid = 2 AND l.classid = ?::oid AND l.objid = "
        "pg_catalog.hashtext(?)::oid AND l.database = (SELECT oid FROM pg_catalog.pg_database WHERE datname "
        "= pg_catalog.current_database())"_s,
        {setUpLockKey, masterDatabaseName()});
    m_holderPid = holders.isEmpty() ? 0 : holders.first().pid;
    return holders.isEmpty() ? QString() : holders.first().described();
}

QString SetUpLock::terminateAdvice() const
{
    if (m_file || m_holderPid == 0)
        return {};
    return u"\nO iş istasyonu kapandıysa, donduysa ya da ağdan koptuysa sunucunun yöneticisi onun "
           "oturumunu şu komutla sonlandırsın, sonra programı yeniden başlatın:\n"_s
        + adminCommand(m_session.reachedServer(), u"postgres"_s,
                       u"SELECT pg_terminate_backend(%1);"_s.arg(m_holderPid));
}

} // namespace zepo
