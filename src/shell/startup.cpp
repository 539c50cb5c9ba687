#include "shell/startup.h"

#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/refusals.h"
#include "core/db/wait_settings.h"
#include "core/dialogs.h"
#include "core/form_back_color.h"
#include "core/ini.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/schema/creation.h"
#include "core/schema/server_survey.h"
#include "core/schema/set_up.h"
#include "core/services.h"
#include "shell/login.h"
#include "core/schema_upgrade_boxes.h"
#include "core/db/server_admin.h"

#include <optional>

namespace zepo::shell {

namespace {

const QString ayar = QStringLiteral("Ayar");

QString setting(const QString &key)
{
    return ReadIniValue(ayar, key, settingsIni());
}

void fillServerBox(const Session &s, ServerBox &box)
{
    if (!box.items.isEmpty())
        return;
    box.items = configuredServers();
    if (box.items.isEmpty()) {
        const LocalServerNames local = readLocalServerNames();
        for (const QString &name : {s.serverName, local.bilgi4, local.bilgi3})
            if (!name.trimmed().isEmpty())
                box.items << name;
    }
    // The box shows the server in use, at its position when it is one of the list.
    box.text = s.serverName;
    box.currentIndex = int(box.items.indexOf(box.text));
}

LoadResult failedSecondAttempt(const Refusal &error)
{
    // A server that answered and refused the database says so itself: it was found.
    if (error.byServer()) {
        say(error.text, Icon::Critical, QStringLiteral("Uyarı"));
        return LoadResult::Told;
    }
    // The Turkish sentence first: the driver's own text follows for the service.
    say(QStringLiteral("Veriyolu Bulunamadı! Ana Bilgisayar Kapalı Olabilir veya Ağ Bağlantılarında Sorun "
                       "Olabilir!\n")
            + error.text,
        Icon::Critical, QStringLiteral("Uyarı"));
    return LoadResult::NotConnected;
}

// The first run stops at a server that answered with a refusal, saying it.
LoadResult refusedAtFirstRun(const Refusal &refusal, const std::function<void(const QString &)> &showWait)
{
    if (showWait)
        showWait(QString());
    return failedSecondAttempt(refusal);
}

} // namespace

QStringList configuredServers()
{
    QStringList servers;
    for (int i = 1; i <= 10; ++i) {
        const QString name = setting(QStringLiteral("Server%1").arg(i));
        if (name.size() >= 4)
            servers << name;
    }
    return servers;
}

void LoadLocalSettings(Session &s, int serverPosition)
{
    s.amountDecimals = 2;
    s.priceDecimals = 4;
    bool readFailed = false;
    if (const auto amount = Money::parse(setting(QStringLiteral("Ondalik_sayisi"))))
        s.amountDecimals = int(amount->wholePart());
    else
        readFailed = true;
    if (const auto price = Money::parse(setting(QStringLiteral("Fiyat_ondalik"))))
        s.priceDecimals = int(price->wholePart());
    else
        readFailed = true;

    s.sqlPassword = setting(QStringLiteral("Password1"));
    if (serverPosition >= 1 && serverPosition <= 9)
        s.sqlPassword = setting(QStringLiteral("Password%1").arg(serverPosition + 1));
    // The fallback file stands in for a password the settings do not give, not for one they
    // give: a workstation with only Server1 and Password1 must log in with that password.
    if (s.sqlPassword.isEmpty() && readFailed)
        s.sqlPassword = readFirstItem(fallbackPasswordFile()).value_or(QString());
    if (s.sqlPassword.isEmpty())
        s.sqlPassword = builtInDatabasePassword();
}

std::optional<QString> ReadServerNameFile()
{
    return readFirstItem(serverNameFile());
}

int serverMachineFlag(const QString &serverName, int previous)
{
    if (serverName.size() < 5 || serverName.chopped(5).compare(computerName(), Qt::CaseInsensitive) == 0)
        return -1;
    return previous;
}

bool connectMaster(Session &s, const QString &serverName, Refusal *error)
{
    s.isServerMachine = serverMachineFlag(serverName, s.isServerMachine);
    s.masterConnection.close();
    s.masterConnection
        = Database::open(ServerSpec::fromServerName(serverName, s.sqlPassword), masterDatabaseName(), error);
    // Until the login ends, a table another session holds is waited for a bounded time, then named
    // with its holder.
    s.masterConnection.setLockWait(tableWaitMilliseconds());
    return s.masterConnection.isOpen();
}

bool probeServer(const QString &candidate, const QString &password, Refusal *refusal, QString *silence)
{
    const ServerSpec server = ServerSpec::fromServerName(candidate, password);
    Refusal why;
    const bool answers = ServerAdmin::create(server.engine)->serverAnswers(server, &why);
    if (!answers && why.byServer()) {
        if (refusal)
            *refusal = why;
    } else if (!answers && silence) {
        *silence = why.text;
    }
    return answers;
}

namespace {

// Whether the server answers a start whose master database did not open: then what is there is looked
// at under the set-up's lock, never another server tried. A server that answered with a refusal leaves
// it in *refusal: the probe's where it was refused too, the master database's where the server refused
// it for another reason than its absence.
bool serverAnswers(const Session &s, const QString &serverName, const Refusal &masterError, Refusal *refusal)
{
    const ServerSpec server = ServerSpec::fromServerName(serverName, s.sqlPassword);
    const Refusal masterRefusal = masterError.byServer() ? masterError : Refusal();
    if (!probeServer(serverName, s.sqlPassword, refusal)) {
        if (refusal->isEmpty())
            *refusal = masterRefusal;
        return false;
    }
    // An empty master in another encoding is an empty master, which the look tells as such.
    if (masterError.kind == RefusalKind::Encoding
        && surveyDatabase(server, masterDatabaseName()).holding == Holding::Empty)
        return true;
    // A master refused though it is there is told; one missing when the start asked may have been made
    // by another workstation since, and opens now: the look under the lock finds it.
    if (!masterRefusal.isEmpty()
        && ServerAdmin::create(server.engine)->findDatabase(server, masterDatabaseName()) != false
        && !Database::open(server, masterDatabaseName(), nullptr, Database::For::Update).isOpen()) {
        *refusal = masterRefusal;
        return false;
    }
    return true;
}

// Whether the server's list of databases, read where the role may read it, lacks the master: a
// login to a database not there yet keeps a pool in front of the server (PgBouncer) refusing that
// name for a while, the login just after the master is made too.
bool masterSeenMissing(const Session &s, const QString &serverName)
{
    const ServerSpec server = ServerSpec::fromServerName(serverName, s.sqlPassword);
    if (server.engine != Engine::PostgreSQL)
        return false;
    for (const QString &name : {QStringLiteral("postgres"), QStringLiteral("template1")}) {
        Refusal why;
        const Database look = Database::open(server, name, &why);
        // A server that does not answer is not waited for twice more.
        if (!look.isOpen() && !why.byServer())
            return false;
        if (!look.isOpen())
            continue;
        const Scalar found
            = look.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_database WHERE datname = ?"),
                          {masterDatabaseName()});
        return found.ok() && found.toInt() == 0;
    }
    return false;
}

// A master database that a start may not take as it is: missing its tables, its register or its users,
// or the mark of the table update that ends the set-up.
bool setUpUnfinished(const Database &master)
{
    return master.isOpen() && masterState(master) != MasterState::Ready;
}

// What stops a start, said once; the server box shows the server it was on.
LoadResult toldAtStart(Session &s, ServerBox &box, const QString &text,
                       const std::function<void(const QString &)> &showWait)
{
    if (showWait)
        showWait(QString());
    say(text, Icon::Critical, QStringLiteral("HATA"));
    s.masterConnection.close();
    box = ServerBox {};
    fillServerBox(s, box);
    return LoadResult::Told;
}

// Creates the master database and firm "1" on `serverName`, or what a first start that could not
// finish left out of them, and connects; or connects to what another workstation's set-up made.
LoadResult setUpDatabases(Session &s, const QString &serverName, ServerBox &box,
                          const std::function<void(const QString &)> &showWait)
{
    s.serverName = serverName;
    const ServerSpec server = ServerSpec::fromServerName(serverName, s.sqlPassword);
    // Another workstation's first start on the same server is waited for; what it made is found.
    // The lock is let go once the work is done, before any box waits for the user.
    std::optional<SetUpLock> lock;
    const auto told = [&](const QString &text) {
        lock.reset();
        return toldAtStart(s, box, text, showWait);
    };
    // Said where the start found the master open; the first run's own set-up says only how it ended.
    const bool masterWasOpen = s.masterConnection.isOpen();
    bool boxSaid = false;
    // What the start does is decided under the lock from one look at every database of the server
    // that may be the program's; after a box the user answers, the look is taken again.
    StartDecision decision;
    for (;;) {
        lock.emplace(server);
        if (const QString refusal = lock->refusal(); !refusal.isEmpty())
            return told(refusal);
        const ServerSurvey survey = surveyServer(server, s.masterConnection);
        decision = startDecision(survey);
        if (const MasterState state = masterState(survey);
            state != MasterState::Missing && state != MasterState::Ready && state != MasterState::NotSeen) {
            // Tables made where the queries do not look would hide those they find: nothing is made.
            const Database master = s.masterConnection.isOpen()
                ? s.masterConnection
                : Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
            QStringList missing;
            for (const QString &table : schema::masterCreationOrder())
                if (!master.hasTable(table))
                    missing << table;
            if (const QString refusal = splitTablesRefusal(master, missing); !refusal.isEmpty())
                return told(refusal);
        }
        if (decision.step == StartStep::Connect) {
            lock.reset();
            if (!s.masterConnection.isOpen()) {
                Refusal error;
                if (!connectMaster(s, serverName, &error))
                    return told(error.text);
            }
            fillServerBox(s, box);
            return LoadResult::Connected;
        }
        if (decision.step == StartStep::Refuse)
            return told(decision.refusal);
        if (decision.step == StartStep::SetUp || !masterWasOpen || boxSaid)
            break;
        const bool tablesThere = decision.step == StartStep::FinishUpdate;
        // Another workstation is not kept waiting while the box waits for the user; the lock is
        // taken again for the work, and what is there looked at again.
        lock.reset();
        say((tablesThere ? QStringLiteral("%1 veritabanında programın ilk kurulumu yarım kalmış: tabloların "
                                          "güncellenmesi bitmeden durmuş. Kurulum şimdi tamamlanacak; "
                                          "sunucuda var olan veritabanları, tablolar ve kayıtlar olduğu "
                                          "gibi korunur.")
                         : QStringLiteral("%1 veritabanında programın tabloları yok: programın ilk kurulumu "
                                          "yarım kalmış. Kurulum şimdi tamamlanacak; sunucuda var olan "
                                          "veritabanları ve tablolar olduğu gibi korunur."))
                .arg(masterDatabaseName()),
            Icon::Information, QStringLiteral("Mesaj"));
        boxSaid = true;
    }
    if (boxSaid && showWait)
        showWait(QStringLiteral("PROGRAMINIZ AYARLANIYOR..."));
    s.masterConnection.close();
    QString error, unmade;
    // A creation that failed is not reported as a ready program, and the next start takes it up.
    // The master made, the lock is held in it too: a workstation kept out of the server's own database
    // meets this set-up there. A whole master's update makes no database.
    const bool creates = decision.step != StartStep::FinishUpdate;
    if (creates && !sqldbyarat(QStringLiteral("1"), server, true, &error, &unmade, [&] {
            return lock->holdInMaster() ? QString() : lock->refusal();
        })) {
        lock.reset();
        // The server box shows the server the set-up is on.
        return toldAtStart(
            s, box,
            QStringLiteral("Veritabanları Oluşturulamadı! Sunucunun yöneticisi aşağıdaki nedeni "
                           "giderdikten sonra programı yeniden başlatın: kurulum kaldığı yerden "
                           "sürer, sunucuda oluşturulmuş olanlar korunur.\n\n")
                + error,
            showWait);
    }
    connectMaster(s, serverName);
    // The update tries again and tells what the creation could not make, all but a firm's last
    // tables; what the creation missed is told here only where the update told nothing, so that
    // nothing is told twice.
    const bool updated = UpgradeSchema(s, QString(), [&lock] { lock.reset(); });
    if (showWait)
        showWait(QString());
    if (updated && !unmade.isEmpty())
        say(unmade, Icon::Critical, QStringLiteral("Uyarı"));
    if (updated && unmade.isEmpty())
        say(QStringLiteral("Programınız Kullanıma Hazırdır."), Icon::Information, QStringLiteral("Mesaj"));
    else
        say(QStringLiteral(
                "Programınız kullanıma hazır değil: %1yukarıda bildirilenler yapılamadı. Sunucunun "
                "yöneticisi bunları giderdikten sonra giriş ekranında şifre kutusunda F2 ile "
                "tabloları güncelleyin.")
                .arg(creates ? QStringLiteral("veritabanları oluşturuldu, ancak ") : QString()),
            Icon::Warning, QStringLiteral("Uyarı"));
    box = ServerBox {};
    fillServerBox(s, box);
    // A master database that did not open again was told by the update.
    return s.masterConnection.isOpen() ? LoadResult::Connected : LoadResult::Told;
}

} // namespace

LoadResult runLoadStep(Session &s, ServerBox &box, const std::function<void(const QString &)> &showWait)
{
    s.formBackColor = storedFormBackColor();
    if (s.serverName.size() > 1)
        return LoadResult::AlreadyLoaded;

    const QString today = formatShortDate(zepo::today());
    s.dateSeparator = today.mid(today.size() - 5, 1);
    s.dateMask = QStringLiteral("##") + s.dateSeparator + QStringLiteral("##") + s.dateSeparator
        + QStringLiteral("####");
    LoadLocalSettings(s, box.currentIndex);
    // Before any wait they bound: a value the program could not take as written is told at once.
    (void)tableWaitMilliseconds();
    (void)setUpWaitMilliseconds();
    if (const QStringList complaints = takeWaitSettingComplaints(); !complaints.isEmpty())
        say(complaints.join(u"\n"), Icon::Warning, QStringLiteral("UYARI"));

    bool fromNameFile = false;
    bool attempted = false;
    bool secondAttempt = false;
    QString candidate;
    Refusal firstError; // the reason the server in use did not answer, for the message
    bool goConnect = false;
    if (!box.text.isEmpty()) {
        // SQLite's files are on this computer: a server typed for another one is refused by name,
        // and the box offers this computer's own, which Enter then opens.
        if (const ServerSpec typed = ServerSpec::fromServerName(box.text, s.sqlPassword);
            typed.engine == Engine::SQLite && !typed.isLocalHost()) {
            say(sqliteServerRefusal(typed), Icon::Critical, QStringLiteral("UYARI"));
            s.masterConnection.close();
            box.text = thisComputersServer(typed);
            box.currentIndex = int(box.items.indexOf(box.text));
            return LoadResult::Told;
        }
        s.serverName = box.text;
        goConnect = true;
    } else {
        if (const auto named = ReadServerNameFile()) {
            s.serverName = *named;
            box.text = *named;
            fromNameFile = true;
        }
        const QString server1 = setting(QStringLiteral("Server1"));
        if (server1.size() >= 4) {
            s.serverName = server1;
            goConnect = true;
        }
    }

    for (;;) {
        if (goConnect) {
            Refusal error;
            attempted = true;
            if (!masterSeenMissing(s, s.serverName) && connectMaster(s, s.serverName, &error)) {
                // One whole and marked is connected to at once: nothing is made or decided there. Any
                // other is looked at again under the set-up's lock; a table held ends the start.
                const ServerSurvey looked = surveyMaster(s.masterConnection);
                // One a newer program updated is told by the look under the lock.
                if (masterState(looked) == MasterState::Ready && !looked.databases.first().restoreUnfinished()
                    && looked.databases.first().mark.layout <= schemaLayout()) {
                    fillServerBox(s, box);
                    return LoadResult::Connected;
                }
                if (const SurveyedDatabase &master = looked.databases.first(); master.held)
                    return toldAtStart(s, box, master.why, showWait);
                return setUpDatabases(s, s.serverName, box, showWait);
            }
            // A configured server that answers is looked at under the set-up's lock: a new server, or
            // one another workstation set up meanwhile.
            Refusal refusal;
            if (!secondAttempt && serverAnswers(s, s.serverName, error, &refusal)) {
                WriteIniValue(ayar, QStringLiteral("Server1"), s.serverName, settingsIni());
                return setUpDatabases(s, s.serverName, box, showWait);
            }
            // A server that answered was found: its reason is told once, and no other is tried.
            if (!refusal.isEmpty() || error.byServer())
                return failedSecondAttempt(refusal.isEmpty() ? error : refusal);
            if (firstError.isEmpty())
                firstError = error;
            if (secondAttempt)
                return failedSecondAttempt(firstError);
            fromNameFile = false;
        }
        // The fallback: the server-name file's server once more, then bserver.cfg, then this
        // computer's default instance; with none of them the first run sets things up.
        if (fromNameFile) {
            fromNameFile = false;
            goConnect = true;
            continue;
        }
        if (const auto fallback = readFirstItem(fallbackServerFile()))
            candidate = *fallback;
        else if (attempted)
            candidate = computerName();
        if (candidate.isEmpty()) {
            ApplyRegionalSettings();
            return FirstRunServerSetup(s, box, showWait);
        }
        if (setting(QStringLiteral("Server1")).isEmpty())
            WriteIniValue(ayar, QStringLiteral("Server1"), candidate, settingsIni());
        s.serverName = candidate;
        box.text = candidate;
        secondAttempt = true;
        goConnect = true;
    }
}

bool updateAllTables(const Session &s)
{
    SetUpLock lock(ServerSpec::fromServerName(s.serverName, s.sqlPassword), SetUpLock::For::Update);
    if (const QString refusal = lock.refusal(); !refusal.isEmpty()) {
        say(refusal, Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    return UpgradeSchema(s, QString(), [&lock] { lock.release(); });
}

LoadResult FirstRunServerSetup(Session &s, ServerBox &box,
                               const std::function<void(const QString &)> &showWait)
{
    if (showWait)
        showWait(QStringLiteral("PROGRAMINIZ AYARLANIYOR..."));
    const QString ready = QStringLiteral("Programınız Kullanıma Hazırdır.");

    // A server on this computer; PostgreSQL on the port of the Yerel_Port setting.
    const int port = localServerPort();
    const QString local = computerName() + (port == 5432 ? QString() : QStringLiteral(":%1").arg(port));
    QString silence;
    for (const QString &instance : {QStringLiteral("zepo"), QStringLiteral("SQLEXPRESS")}) {
        const QString candidate = local + QLatin1Char('\\') + instance;
        Refusal refusal;
        if (probeServer(candidate, s.sqlPassword, &refusal, &silence)) {
            WriteIniValue(ayar, QStringLiteral("Server1"), candidate, settingsIni());
            return setUpDatabases(s, candidate, box, showWait);
        }
        // The server on this computer answered: asking for another host would hide its reason.
        if (!refusal.isEmpty())
            return refusedAtFirstRun(refusal, showWait);
    }
    // Why this computer's server was not found comes before the question for another one.
    if (!silence.isEmpty()) {
        if (showWait)
            showWait(QString());
        say(QStringLiteral("Bu bilgisayarda veritabanı sunucusu bulunamadı: ") + silence
                + QStringLiteral("\nSunucu bu bilgisayardaysa çalıştığını ve ayar dosyasındaki Yerel_Port "
                                 "değerinin (%1) sunucunun portu olduğunu denetleyin; başka bir "
                                 "bilgisayardaysa şimdi o bilgisayarın adını girin.")
                      .arg(port),
            Icon::Warning, QStringLiteral("Uyarı"));
    }

    for (;;) {
        const std::optional<QString> host = input(QStringLiteral("Ana Makine İsmini Girin..:"),
                                                  QStringLiteral("Ana Makine İsmini Girin.."));
        if (!host || host->trimmed().isEmpty()) {
            // Ending without a word would leave the user guessing why the program went away.
            say(QStringLiteral("Server Bulunamıyor!"), Icon::Critical, QStringLiteral("UYARI"));
            services().endProgram();
            return LoadResult::ProgramEnds;
        }
        for (const QString &instance : {QStringLiteral("ZEPO"), QStringLiteral("SQLEXPRESS")}) {
            const QString server = *host + QLatin1Char('\\') + instance;
            Refusal refusal;
            if (!probeServer(server, s.sqlPassword, &refusal)) {
                if (!refusal.isEmpty())
                    return refusedAtFirstRun(refusal, showWait);
                continue;
            }
            WriteIniValue(ayar, QStringLiteral("server1"), server, settingsIni());
            if (showWait)
                showWait(QString());
            // A server without a finished installation is set up by the load, which says itself
            // whether the program is ready.
            const bool installed = [&] {
                const Database master = Database::open(ServerSpec::fromServerName(server, s.sqlPassword),
                                                       masterDatabaseName(), nullptr, Database::For::Update);
                return master.isOpen() && !setUpUnfinished(master);
            }();
            // The window comes back and loads in full from the stored server.
            box = ServerBox {};
            const LoadResult loaded = runLoadStep(s, box, showWait);
            if (installed && loaded == LoadResult::Connected)
                say(ready, Icon::Information, QStringLiteral("Mesaj"));
            return loaded;
        }
    }
}

} // namespace zepo::shell
