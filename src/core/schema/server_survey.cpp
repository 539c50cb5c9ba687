#include "core/schema/server_survey.h"

#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/lock_holders.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/schema/firm_state.h"
#include "core/schema/ownership.h"
#include "core/schema/schema.h"
#include "core/schema/table_fills.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace zepo {

namespace {

const QString firmRegister = QStringLiteral("firma");
const QString usersTable = QStringLiteral("kliste");
const QString setUpMark = QStringLiteral("kurulum");
// The master's tables the program fills as it makes them and no user's work empties.
const QStringList masterSeeded {QStringLiteral("efatura_kodlar"), QStringLiteral("menu"),
                                QStringLiteral("pbirim")};

// The program's tables of `db` where its queries look and laid out as its own, with the schema each
// is in; *named whether any relation there bears one of their names. Where the catalogue could not be
// read, why in *error: nothing is taken for there or not.
QStringList programTables(const Database &db, bool *named, QString *error,
                          QHash<QString, QString> *schemaOf = nullptr)
{
    QStringList out;
    QList<NamedRelation> relations;
    if (db.engine() == Engine::PostgreSQL) {
        relations = namedRelations(db, everyProgramTableName(), false, error);
    } else {
        const Rows tables = db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        if (!tables.ok())
            *error = tables.error;
        // SQLite's names find a table whatever the case of their letters.
        for (const Row &row : tables) {
            const QString table = row.value(0).toString();
            if (schema::catalog().find(table.toLower()))
                relations << NamedRelation {table.toLower(),
                                            QString(),
                                            true,
                                            true,
                                            true,
                                            true,
                                            QString(),
                                            true,
                                            db.dialect().columns(db, table)};
        }
    }
    if (named)
        *named = !relations.isEmpty();
    for (const NamedRelation &r : std::as_const(relations))
        if (r.found && programLayout(r) && !out.contains(r.name)) {
            out << r.name;
            if (schemaOf)
                schemaOf->insert(r.name, r.schema);
        }
    return out;
}

// Whether the SQLite file at `path`, of any name, holds all of `tables` laid out as the program's.
// Read without writing a byte into it, another program's file as it may be.
bool fileHoldsLaidOut(const QString &path, const QStringList &tables)
{
    for (const QString &table : tables) {
        NamedRelation relation {table, QString(), true, true, true, true, QString(), true, {}};
        const auto columns = readKeptSqliteFile(path, QStringLiteral("PRAGMA table_info(%1)").arg(table));
        for (const QStringList &column : columns.value_or(QList<QStringList> {}))
            relation.columns << column.value(1).toLower();
        if (relation.columns.isEmpty() || !programLayout(relation))
            return false;
    }
    return true;
}

// A copy of the master kept: its register and users.
bool fileHoldsMasterCopy(const QString &path)
{
    return fileHoldsLaidOut(path, {QStringLiteral("firma"), QStringLiteral("kliste")});
}

// A copy of a firm kept: the firm's parameters, the one table every firm's database holds.
bool fileHoldsFirmCopy(const QString &path)
{
    return fileHoldsLaidOut(path, {QStringLiteral("parametre")});
}

// The encoding of PostgreSQL database `name`, looked at without the program's opening, which refuses
// one in another encoding than UTF8: where it holds no table, it is an empty database (`createdb` on a
// server in LATIN5), not one to make anew with its rows. Empty where it could not be looked at, or
// holds tables.
QString emptyInEncoding(const ServerSpec &server, const QString &name)
{
    const QString connection = QStringLiteral("survey-encoding-%1").arg(quintptr(&name));
    QString encoding;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setDatabaseName(name);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(server.connectTimeoutSeconds));
        // This computer's own server by loopback, then by its local socket, as the program opens it.
        for (const QString &host : server.namesThisComputer()
                 ? QStringList {QStringLiteral("127.0.0.1"), QString()}
                 : QStringList {server.host}) {
            db.setHostName(host);
            if (db.open())
                break;
        }
        if (db.isOpen()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral(
                    "SELECT pg_catalog.pg_encoding_to_char(d.encoding), (SELECT count(*) FROM "
                    "pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                    "c.relnamespace WHERE c.relkind IN ('r', 'p') AND n.nspname NOT LIKE "
                    "'pg\\_%' AND n.nspname <> 'information_schema') FROM "
                    "pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()"))
                && q.next() && q.value(1).toLongLong() == 0)
                encoding = q.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return encoding;
}

// Why a database that opened could not be looked into, for the administrator: a file SQLite cannot
// read as a database is damaged, and kept.
QString unreadWhy(const ServerSpec &server, const QString &name, const QString &error)
{
    if (server.engine == Engine::SQLite
        && error.contains(QStringLiteral("not a database"), Qt::CaseInsensitive))
        return QStringLiteral("dosya hasarlı, SQLite veritabanı olarak okunamıyor. Hasarlı dosyayı silmeyin "
                              "ve üzerine yazmayın: adını değiştirerek (örneğin %1-hasarli.sqlite) saklayın, "
                              "yedeğini %1.sqlite adıyla bu klasöre koyun.")
            .arg(name);
    // The server's own sentence, without the driver's code and words.
    QString reason = error.section(u'\n', 0, 0).trimmed();
    if (reason.startsWith(QStringLiteral("ERROR:")))
        reason = reason.mid(6).trimmed();
    return QStringLiteral("içindekiler okunamadı: %1").arg(reason.isEmpty() ? error.trimmed() : reason);
}

// What a look at the rows of `table` could not do within its bound, for the user; *held where another
// session held the table past the bound.
QString heldText(const Database &db, const QString &table, const QString &error, bool *held)
{
    // A connection whose waits are bounded says the held tables and their holders itself.
    if (db.lockWait() && isTablesHeldReason(error)) {
        *held = true;
        return error;
    }
    *held = isLockWaitEnd(error);
    const QList<HoldingSession> holders = db.engine() == Engine::PostgreSQL && *held
        ? holdingSessions(db, QStringLiteral("l.relation = pg_catalog.to_regclass(?)"),
                          {Dialect::quote(table)})
        : QList<HoldingSession> {};
    if (!holders.isEmpty())
        return tablesHeldSaid(holders, tableWaitMilliseconds());
    if (*held)
        return tablesHeldReason(db.server(), db.name(), 0, tableWaitMilliseconds());
    // A table the role may not read: the line that gives it back, not the driver's words.
    if (db.engine() == Engine::PostgreSQL && error.contains(QStringLiteral("(42501)"))) {
        const QString schema
            = db.scalar(QStringLiteral("SELECT n.nspname::text FROM pg_catalog.pg_class c JOIN "
                                       "pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                       "WHERE c.oid = pg_catalog.to_regclass(?)"),
                        {Dialect::quote(table)})
                  .value.toString();
        const QString qualified
            = (schema.isEmpty() ? QString() : Dialect::quote(schema) + u'.') + Dialect::quote(table);
        return QStringLiteral("%1 tablosunu programın kullanıcısı (%2) okuyamıyor: okuma izni geri alınmış. "
                              "Sunucunun yöneticisi izni şu komutla geri versin, sonra programı yeniden "
                              "başlatın:\n%3")
            .arg(table, db.server().user,
                 adminCommand(db.reachedServer(), db.name(),
                              QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2;")
                                  .arg(qualified, Dialect::quote(db.server().user))));
    }
    return QStringLiteral("%1 tablosunun kayıtlarına bakılamadı: %2").arg(table, error.trimmed());
}

// Runs `look` in one transaction of `db` (on PostgreSQL) whose lock waits end at the bound; the error of the
// statement that failed, or empty.
QString boundedLook(const Database &db, const std::function<QString()> &look)
{
    // SQLite's readers wait for no writer, and its transaction would take the write lock at once:
    // another workstation's posting would stop the look.
    if (db.engine() == Engine::SQLite)
        return look();
    Transaction t(db);
    if (!t.isActive())
        return QStringLiteral("işlem başlatılamadı");
    // The session's own bound holds: Kilit_Bekleme, or a shorter one the server or the role gives.
    const QString error = look();
    t.rollback();
    return error;
}

// Of `tables` of `db`, those that stand without a row; where one could not be looked at, why in *why.
QStringList withoutRows(const Database &db, const QStringList &tables, QString *why, bool *held)
{
    QStringList out;
    for (const QString &table : tables) {
        Scalar any;
        const QString failed = boundedLook(db, [&] {
            any = db.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1) THEN 1 ELSE 0 END")
                                .arg(db.dialect().quote(table)));
            return any.error;
        });
        if (!failed.isEmpty()) {
            *why = heldText(db, table, failed, held);
            return out;
        }
        if (any.toInt() == 0)
            out << table;
    }
    return out;
}

// Whether the program's `tables` of firm 1's `db` hold no row but the first start's own, equal to
// them: a counter past its start, a seed row changed, any other row is use. A table whose rows could
// not be looked at counts as holding rows; why in *why.
bool holdsOnlyFirstStartRows(const Database &db, const QStringList &tables, QString *why, bool *held)
{
    const Dialect &d = db.dialect();
    for (const QString &name : tables) {
        const schema::Table *t = schema::catalog().find(name);
        if (!t)
            return false;
        // A row equal to one of the seed rows in every value the seed gives.
        QStringList seeds;
        QVariantList params;
        for (const QVariantMap &seed : t->seedRows) {
            QStringList equal;
            for (auto it = seed.cbegin(); it != seed.cend(); ++it) {
                // The first user's password is stored as a salted hash of the seed's.
                if (name == usersTable && it.key() == QStringLiteral("sifre"))
                    continue;
                equal << d.quote(it.key()) + QStringLiteral(" = ?");
                params << it.value();
            }
            seeds << u'(' + equal.join(QStringLiteral(" AND ")) + u')';
        }
        const QString seedRow
            = seeds.isEmpty() ? QStringLiteral("1 = 0") : seeds.join(QStringLiteral(" OR "));
        params << qsizetype(t->seedRows.size() + 1);
        Rows counted;
        const QString failed = boundedLook(db, [&] {
            counted
                = db.rows(QStringLiteral("SELECT count(*), COALESCE(sum(CASE WHEN %1 THEN 0 ELSE 1 END), 0) "
                                         "FROM (SELECT * FROM %2 LIMIT ?) AS r")
                              .arg(seedRow, d.quote(name)),
                          params);
            return counted.ok() ? QString() : counted.error;
        });
        if (!failed.isEmpty()) {
            *why = heldText(db, name, failed, held);
            return false;
        }
        if (counted.isEmpty() || counted.first().value(0).toInt() > t->seedRows.size()
            || counted.first().value(1).toInt() > 0)
            return false;
    }
    return true;
}

// The firm codes the register of `db` lists; none where it could not be read.
QStringList registerCodes(const Database &db)
{
    Rows rows;
    boundedLook(db, [&] {
        rows = db.rows(QStringLiteral("SELECT firkod FROM firma"));
        return rows.ok() ? QString() : rows.error;
    });
    QStringList codes;
    for (const Row &r : rows)
        if (const QString code = r.value(0).toString().trimmed(); !code.isEmpty())
            codes << code;
    return codes;
}

// Whether the program's `tables` of `db` stand without any of the keys and indexes the program makes
// with them: a dump makes them after every table's rows, so a restore under way or stopped before its
// last step leaves none. SQLite's keys come with its tables.
bool withoutKeysOrIndexes(const Database &db, const QStringList &tables)
{
    if (db.engine() != Engine::PostgreSQL)
        return false;
    QStringList keyed;
    QVariantList params;
    for (const QString &name : tables) {
        const schema::Table *t = schema::catalog().find(name);
        if (!t)
            continue;
        const bool keys = !t->indexes.isEmpty()
            || std::any_of(t->columns.cbegin(), t->columns.cend(),
                           [](const schema::Column &c) { return c.identity || c.primaryKey; });
        if (!keys)
            continue;
        keyed << QStringLiteral("pg_catalog.to_regclass(?)");
        params << Dialect::quote(name);
    }
    if (keyed.isEmpty())
        return false;
    const Scalar indexes
        = db.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_index WHERE indrelid IN (%1)")
                        .arg(keyed.join(u", ")),
                    params);
    return indexes.ok() && indexes.toInt() == 0;
}

QString firm1()
{
    return firmDatabaseName(QStringLiteral("1"));
}

// The databases of `server`, or why they could not be listed.
std::optional<QStringList> listDatabases(const ServerSpec &server, const Database &master, QString *why)
{
    QStringList names;
    if (server.engine == Engine::SQLite) {
        const QDir dir(server.sqliteDir());
        if (!server.isLocalHost()) {
            *why = QStringLiteral("Server bulunamadı: %1").arg(server.serverName);
            return std::nullopt;
        }
        if (!dir.exists())
            return names;
        if (!dir.isReadable()) {
            *why = QStringLiteral("%1 klasörü okunamıyor").arg(QDir::toNativeSeparators(dir.path()));
            return std::nullopt;
        }
        const QString ending = QStringLiteral(".sqlite");
        for (const QString &file : dir.entryList({u'*' + ending}, QDir::Files))
            names << file.chopped(ending.size());
        return names;
    }
    // Through any database that can read the list: the server's own, the template every server has,
    // or the master database, which sees the same list.
    const QString list = QStringLiteral("SELECT datname::text FROM pg_catalog.pg_database WHERE NOT "
                                        "datistemplate ORDER BY 1");
    const auto read = [&](const Database &db) -> std::optional<QStringList> {
        const Rows rows = db.rows(list);
        if (!rows.ok()) {
            if (why->isEmpty())
                *why = rows.error;
            return std::nullopt;
        }
        for (const Row &r : rows)
            names << r.value(0).toString();
        return names;
    };
    for (const QString &name : {QStringLiteral("postgres"), QStringLiteral("template1")}) {
        QString refused;
        const Database db = Database::open(server, name, &refused);
        if (db.isOpen())
            if (auto listed = read(db))
                return listed;
        if (why->isEmpty())
            *why = refused;
    }
    if (master.isOpen())
        if (auto listed = read(master))
            return listed;
    const Database opened = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    if (opened.isOpen())
        return read(opened);
    return std::nullopt;
}

SurveyedDatabase look(const ServerSpec &server, const QString &name, const Database &open, bool firstStart)
{
    SurveyedDatabase out;
    out.name = name;
    // A 0-byte file is an empty database; opening it would write SQLite's header into it, and have
    // SQLite delete the journal beside it.
    if (server.engine == Engine::SQLite && QFileInfo(server.sqliteFile(name)).size() == 0
        && QFileInfo::exists(server.sqliteFile(name))) {
        out.why = sqliteFileRefusal(server.sqliteFile(name));
        out.holding = out.why.isEmpty() ? Holding::Empty : Holding::NotSeen;
        return out;
    }
    const Database db = open.isOpen() ? open : Database::open(server, name, &out.why, Database::For::Update);
    if (!db.isOpen()) {
        out.holding = Holding::NotSeen;
        if (out.why.isEmpty())
            out.why = QStringLiteral("açılamadı");
        // A file that is not a database is damaged (or another file stands in its place), and kept.
        if (server.engine == Engine::SQLite && isNotADatabaseRefusal(out.why))
            out.why = unreadWhy(server, name, QStringLiteral("not a database"));
        // A master made anew in UTF8 only where it holds what is to be kept: an empty one is empty.
        if (server.engine == Engine::PostgreSQL && name == masterDatabaseName() && isEncodingRefusal(out.why))
            if (const QString encoding = emptyInEncoding(server, name); !encoding.isEmpty()) {
                out.holding = Holding::Empty;
                out.encoding = encoding;
                out.why.clear();
            }
        return out;
    }
    bool named = false;
    QString unread;
    out.tables = programTables(db, &named, &unread);
    if (!unread.isEmpty()) {
        out.holding = Holding::NotSeen;
        out.why = unreadWhy(server, name, unread);
        return out;
    }
    const auto holds = [&](const QString &table) { return out.tables.contains(table); };
    if (out.tables.isEmpty())
        out.holding = named ? Holding::Others : Holding::Empty;
    else if (name == masterDatabaseName())
        out.holding = Holding::Master;
    else if (holds(firmRegister) || holds(usersTable))
        out.holding = Holding::MasterCopy;
    else
        out.holding = Holding::Firm;
    if (out.holding == Holding::MasterCopy && holds(firmRegister))
        out.firmCodes = registerCodes(db);
    if (out.holding == Holding::Master || out.holding == Holding::Firm)
        out.unindexed = withoutKeysOrIndexes(db, out.tables);
    if (out.holding == Holding::Master) {
        QStringList counted;
        for (const QString &table : {firmRegister, usersTable, setUpMark})
            if (holds(table))
                counted << table;
        out.unfilled = withoutRows(db, counted, &out.why, &out.held);
        // One without its register or users may be what a first start's update left of it, its own
        // tables holding their seed rows alone. The register and the users come only with their rows:
        // there without them, they are a restore's.
        const bool emptied = out.unfilled.contains(firmRegister) || out.unfilled.contains(usersTable);
        const bool whole = holds(firmRegister) && holds(usersTable) && !emptied;
        if (out.why.isEmpty() && !whole)
            out.firstStartOnly = !emptied && holdsOnlyFirstStartRows(db, out.tables, &out.why, &out.held);
        if (!out.why.isEmpty())
            out.holding = Holding::NotSeen;
        // After the look at its rows: a register held past the bound is waited for once.
        else if (holds(firmRegister))
            out.firmCodes = registerCodes(db);
        // Looked at in a master holding them all, as every master the program makes does.
        if (out.why.isEmpty() && whole && std::all_of(masterSeeded.cbegin(), masterSeeded.cend(), holds)) {
            out.emptySeeded = withoutRows(db, masterSeeded, &out.why, &out.held);
            if (!out.why.isEmpty())
                out.holding = Holding::NotSeen;
        }
    }
    if (firstStart && name == firm1() && out.holding == Holding::Firm) {
        out.firstStartOnly = holdsOnlyFirstStartRows(db, out.tables, &out.why, &out.held);
        if (!out.why.isEmpty())
            out.holding = Holding::NotSeen;
    }
    return out;
}

// A firm's database holding none of a firm's tables: empty, another program's, or the master's alone.
bool notTheFirms(const SurveyedDatabase &db)
{
    if (db.holding == Holding::MasterCopy) {
        for (const QString &table : db.tables)
            if (schema::firmCreationOrder().contains(table) && !schema::masterCreationOrder().contains(table))
                return false;
        return true;
    }
    return db.holding == Holding::Empty || db.holding == Holding::Others;
}

// What is said of each database by its holding, for the refusals.
QString listed(const ServerSpec &server, QStringList names)
{
    if (server.engine == Engine::SQLite)
        for (QString &name : names)
            name += QStringLiteral(".sqlite");
    return names.join(QStringLiteral(", "));
}

QString where(const ServerSpec &server)
{
    return server.engine == Engine::SQLite
        ? QStringLiteral("%1 klasöründe").arg(QDir::toNativeSeparators(server.sqliteDir()))
        : QStringLiteral("%1 sunucusunda").arg(server.serverName);
}

// Nothing is made on a server that could not be looked at in full.
QString notSeenRefusal(const ServerSurvey &survey, const QList<SurveyedDatabase> &unseen)
{
    QString text = QStringLiteral("%1 programın veritabanlarına bakılamadı; bakılamayanda firmaların ya da "
                                  "kullanıcıların kayıtları olabilir. Program göremediğini yok saymaz: "
                                  "hiçbir şey oluşturulmadı.\n")
                       .arg(where(survey.server));
    for (const SurveyedDatabase &db : unseen)
        text += QStringLiteral("\n%1: %2").arg(listed(survey.server, {db.name}), db.why.trimmed());
    return text
        + QStringLiteral("\n\nBunlar giderildikten sonra programı yeniden başlatın; sunucuda var olanlar "
                         "olduğu gibi korunur.");
}

// Whether `error` says the server went away or is not taking sessions: restarted or stopped, not a
// right the role lacks.
bool serverWentAway(const QString &error)
{
    static const char *const words[] = {"server closed the connection",
                                        "terminating connection",
                                        "connection refused",
                                        "could not connect to server",
                                        "is the server running",
                                        "no connection to the server",
                                        "the database system is starting up",
                                        "the database system is shutting down",
                                        "the database system is in recovery mode",
                                        "not yet accepting connections",
                                        "connection to server"};
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char *w) { return error.contains(QLatin1String(w), Qt::CaseInsensitive); });
}

QString unlistedRefusal(const ServerSurvey &survey)
{
    const bool files = survey.server.engine == Engine::SQLite;
    if (!files && serverWentAway(survey.unlisted))
        return QStringLiteral("%1 veritabanlarının listesi okunamadı: sunucu bağlantıyı kesti ya da yeni "
                              "oturum kabul etmiyor; sunucu yeniden başlatılmış ya da durdurulmuş olabilir "
                              "(%2). Hiçbir şey oluşturulmadı ve hiçbir şey değiştirilmedi.\n\nSunucu "
                              "yeniden çalıştığında programı yeniden başlatın.")
            .arg(where(survey.server), survey.unlisted.section(u'\n', 0, 0).trimmed());
    return QStringLiteral("%1 veritabanlarının listesi okunamadı: %2\nProgram hangi veritabanlarının "
                          "olduğunu göremeden hiçbir şey oluşturmaz: hiçbir şey oluşturulmadı.\n\n")
               .arg(where(survey.server), survey.unlisted.trimmed())
        + (files ? QStringLiteral("Klasörü programın kullanıcısına okunur yapın, sonra programı yeniden "
                                  "başlatın.")
                 : QStringLiteral(
                       "Sunucunun yöneticisi programın kullanıcısına (%1) veritabanlarının listesini "
                       "okuyabileceği bir veritabanına bağlanma izni versin, örneğin:\nGRANT "
                       "CONNECT ON DATABASE template1 TO %2;\nsonra programı yeniden başlatın.")
                       .arg(survey.server.user, Dialect::quote(survey.server.user)));
}

// A master lacking its register or its users: told as a master to restore, never completed.
QString incompleteRefusal(const ServerSurvey &survey, const SurveyedDatabase &master)
{
    const bool files = survey.server.engine == Engine::SQLite;
    QStringList lacks;
    for (const QString &table : {firmRegister, usersTable}) {
        if (!master.tables.contains(table))
            lacks << QStringLiteral("%1 tablosu yok").arg(table);
        else if (master.unfilled.contains(table))
            lacks << QStringLiteral("%1 tablosu boş").arg(table);
    }
    const QStringList firms = survey.named(Holding::Firm), copies = survey.named(Holding::MasterCopy);
    QString text = QStringLiteral("%1 programın ana veritabanı (%2) eksik: %3. Ana veritabanı firmaların "
                                  "(firma) ve kullanıcıların (kliste) listesini tutar: eksiği boş olarak "
                                  "tamamlansaydı firmalar ve kullanıcılar görünmez, kimse giriş yapamazdı.")
                       .arg(where(survey.server), listed(survey.server, {master.name}),
                            lacks.join(QStringLiteral(", ")));
    if (!firms.isEmpty())
        text += QStringLiteral(" Firma veritabanları var: %1.").arg(listed(survey.server, firms));
    text += QStringLiteral(" Hiçbir şey oluşturulmadı.\n\n");
    if (!copies.isEmpty())
        text += QStringLiteral("Ana veritabanının başka adla saklanmış kopyaları da var: %1. Geri yüklenecek "
                               "olan bunlardan biri olabilir.\n\n")
                    .arg(listed(survey.server, copies));
    return text
        + (files ? beforePuttingABackupInPlace(listed(survey.server, {master.name}))
                   + QStringLiteral(" Sonra ana veritabanını yedeğinden bütün olarak %1 dosyasının yerine "
                                    "koyun ve programı yeniden başlatın.")
                         .arg(listed(survey.server, {master.name}))
                 : QStringLiteral("Bir geri yükleme sürüyorsa bitmesini bekleyin. Sürmüyorsa sunucunun "
                                  "yöneticisi ana veritabanını yedeğinden tablolarıyla ve kayıtlarıyla "
                                  "bütün olarak %1 veritabanına geri yüklesin, sonra programı yeniden "
                                  "başlatın.")
                       .arg(master.name));
}

// A master whose tables stand without the keys and indexes made with them: a restore's, under way or
// stopped before its last step. Whatever it holds yet, nothing is made, marked or written in it.
QString restoreUnfinishedRefusal(const ServerSurvey &survey, const SurveyedDatabase &db)
{
    const QString master = masterDatabaseName();
    if (!db.unindexed)
        return QStringLiteral(
                   "%1 programın ana veritabanında (%2) firmalar ve kullanıcılar var, ama programın "
                   "kurulurken doldurduğu tablolar boş: %3. Bir geri yükleme sürüyor ya da yarıda "
                   "kalmış. Hiçbir şey oluşturulmadı ve hiçbir şey değiştirilmedi.\n\nGeri yükleme "
                   "sürüyorsa bitmesini bekleyin, sonra programı yeniden başlatın. Yarıda kaldıysa ")
                   .arg(where(survey.server), listed(survey.server, {master}),
                        db.emptySeeded.join(QStringLiteral(", ")))
            + (survey.server.engine == Engine::SQLite
                   ? beforePuttingABackupInPlace(listed(survey.server, {master}))
                       + QStringLiteral(
                             " Sonra ana veritabanını yedeğinden bütün olarak %1 dosyasının yerine "
                             "koyun ve programı yeniden başlatın.")
                             .arg(listed(survey.server, {master}))
                   : QStringLiteral(
                         "sunucunun yöneticisi ana veritabanını yedeğinden boş bir %1 veritabanına "
                         "tek işlemde (pg_restore --single-transaction) bütün olarak yeniden geri "
                         "yüklesin.")
                         .arg(master));
    return QStringLiteral("%1 programın ana veritabanında (%2) programın tabloları var, ama program onları "
                          "oluştururken yaptığı anahtarların ve dizinlerin hiçbiri yok: bir geri yükleme "
                          "sürüyor ya da kayıtlar yüklendikten sonra yarıda kalmış. Hiçbir şey "
                          "oluşturulmadı ve hiçbir şey değiştirilmedi.\n\nGeri yükleme sürüyorsa bitmesini "
                          "bekleyin, sonra programı yeniden başlatın. Yarıda kaldıysa sunucunun yöneticisi "
                          "ana veritabanını yedeğinden boş bir %3 veritabanına tek işlemde (pg_restore "
                          "--single-transaction) bütün olarak yeniden geri yüklesin.")
        .arg(where(survey.server), listed(survey.server, {master}), master);
}

// A master where the queries find another program's tables of the program's names.
QString othersRefusal(const ServerSurvey &survey)
{
    const QString master = masterDatabaseName();
    const QString text
        = QStringLiteral("%1 programın ana veritabanında (%2) programın tablolarının adlarını taşıyan, ama "
                         "başka bir programın düzeninde tablolar var: bu veritabanı başka bir programın "
                         "olabilir. İçinde hiçbir şey oluşturulmadı.\n\n")
              .arg(where(survey.server), listed(survey.server, {master}));
    if (survey.server.engine == Engine::SQLite)
        return text
            + QStringLiteral("O dosyanın adını değiştirin, programın ana veritabanını yedeğinden %1 adıyla "
                             "bu klasöre koyun, sonra programı yeniden başlatın.")
                  .arg(listed(survey.server, {master}));
    return text
        + QStringLiteral("Sunucunun yöneticisi o veritabanının adını değiştirsin, programın ana veritabanını "
                         "yedeğinden %1 adıyla geri yüklesin, sonra programı yeniden başlatın.")
              .arg(master);
}

// An empty master with nothing of the program's beside it: made by hand to restore into, since a
// first start makes firm 1's database before it. One in another encoding is refused beside a stopped
// first start's firm database too.
QString emptyMasterRefusal(const ServerSurvey &survey)
{
    const QString master = masterDatabaseName();
    const QStringList firms = survey.named(Holding::Firm);
    const QString beside = firms.isEmpty()
        ? QStringLiteral("içinde yok ve yanında firma veritabanı yok. Program kurulumda ana veritabanını "
                         "firmanınkinden sonra oluşturur: yalnız başına boş duran, bir yedeği geri yüklemek "
                         "için oluşturulmuş olabilir.")
        : QStringLiteral("içinde yok. Yanındaki firma veritabanı (%1) yarıda kalmış bir ilk kurulumdan "
                         "kalmış olabilir.")
              .arg(listed(survey.server, firms));
    const QString text
        = QStringLiteral("%1 programın ana veritabanı (%2) boş: programın tablolarından hiçbiri "
                         "%3 Hiçbir şey oluşturulmadı.\n\n")
              .arg(where(survey.server), listed(survey.server, {master}), beside);
    if (survey.server.engine == Engine::SQLite)
        return text
            + QStringLiteral(
                  "Yedek geri konacaksa ana veritabanını yedeğinden boş %1 dosyasının yerine koyun. "
                  "Yeni bir kurulum isteniyorsa boş %1 dosyasını silin. Sonra programı yeniden "
                  "başlatın.")
                  .arg(listed(survey.server, {master}));
    const QString drop = adminCommand(survey.server, QStringLiteral("postgres"),
                                      QStringLiteral("DROP DATABASE %1;").arg(Dialect::quote(master)));
    const QString create
        = adminCommand(survey.server, QStringLiteral("postgres"),
                       QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING "
                                      "'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';")
                           .arg(Dialect::quote(master), Dialect::quote(survey.server.user)));
    if (const SurveyedDatabase *empty = survey.find(master); empty && !empty->encoding.isEmpty())
        // The program uses only UTF8 databases: a backup restored into this one would be refused again.
        return text
            + QStringLiteral("Boş veritabanı %1 kodlamasında; program yalnızca UTF8 kodlamasındaki "
                             "veritabanlarını kullanır. Yedek geri yüklenecekse sunucunun yöneticisi boş "
                             "veritabanını silip UTF8 olarak yeniden oluştursun ve yedeği ona geri "
                             "yüklesin:\n%2\n%3\n%4Sonra programı yeniden başlatın.")
                  .arg(empty->encoding, drop, create,
                       // A stopped first start is finished in a master made anew; alone, none is needed.
                       firms.isEmpty()
                           ? QStringLiteral(
                                 "Yeni bir kurulum isteniyorsa boş veritabanını silmesi yeter:\n%1\n")
                                 .arg(drop)
                           : QStringLiteral("Yarıda kalan kurulumun bitirilmesi isteniyorsa boş veritabanını "
                                            "silip UTF8 olarak yeniden oluşturması yeter:\n%1\n%2\n")
                                 .arg(drop, create));
    return text
        + QStringLiteral("Yedek geri yüklenecekse sunucunun yöneticisi ana veritabanını yedeğinden boş %1 "
                         "veritabanına geri yüklesin. Yeni bir kurulum isteniyorsa boş veritabanını "
                         "silsin:\n%2\nSonra programı yeniden başlatın.")
              .arg(master, drop);
}

} // namespace

const SurveyedDatabase *ServerSurvey::find(const QString &name) const
{
    for (const SurveyedDatabase &db : databases)
        if (db.name == name)
            return &db;
    return nullptr;
}

QStringList ServerSurvey::named(Holding holding) const
{
    QStringList out;
    for (const SurveyedDatabase &db : databases)
        if (db.holding == holding)
            out << db.name;
    return out;
}

bool namedLikeTheProgram(const QString &database)
{
    const QString master = masterDatabaseName();
    return database == master
        || (database.startsWith(master) && isValidFirmCode(database.mid(master.size())));
}

ServerSurvey surveyServer(const ServerSpec &server, const Database &master)
{
    ServerSurvey survey;
    survey.server = server;
    const std::optional<QStringList> names = listDatabases(server, master, &survey.unlisted);
    if (!names) {
        if (survey.unlisted.isEmpty())
            survey.unlisted = QStringLiteral("sunucu listeyi vermedi");
        return survey;
    }
    survey.unlisted.clear();
    // The master first: what it holds says whether firm 1 is looked at for a stopped first start.
    if (names->contains(masterDatabaseName()))
        survey.databases << look(
            server, masterDatabaseName(),
            master.isOpen() && master.name() == masterDatabaseName() ? master : Database(), false);
    const MasterState state = masterState(survey);
    // One wait a look: a table held past the bound ends it.
    if (state == MasterState::NotSeen && survey.databases.first().held)
        return survey;
    const bool firstStart
        = state == MasterState::Missing || state == MasterState::Empty || state == MasterState::Incomplete;
    for (const QString &name : *names) {
        if (name == masterDatabaseName())
            continue;
        if (namedLikeTheProgram(name)) {
            survey.databases << look(server, name, Database(), firstStart);
            if (survey.databases.last().held)
                return survey;
            continue;
        }
        // A copy of the master is known by what it holds, under any name a person or a file manager
        // gives one ("zepo-eski", "zepo 2024", "zepo - Kopya"); a database beside which firm
        // databases of its own name stand is another installation's master, and another's database
        // that cannot be looked into is none of the program's.
        if (!firstStart || !name.contains(masterDatabaseName(), Qt::CaseInsensitive)
            || std::any_of(names->cbegin(), names->cend(), [&](const QString &firm) {
                   return firm.size() > name.size() && firm.startsWith(name)
                       && isValidFirmCode(firm.mid(name.size()));
               }))
            continue;
        SurveyedDatabase other;
        other.name = name;
        // A firm's copy too: set up over, its firm would be made anew beside it.
        if (server.engine == Engine::SQLite) {
            if (QFileInfo(server.sqliteFile(name)).size() > 0) {
                if (fileHoldsMasterCopy(server.sqliteFile(name))) {
                    other.holding = Holding::MasterCopy;
                    other.tables = {firmRegister, usersTable};
                } else if (fileHoldsFirmCopy(server.sqliteFile(name))) {
                    other.holding = Holding::Firm;
                    other.tables = {QStringLiteral("parametre")};
                }
            }
        } else if (name != QStringLiteral("postgres")) {
            QString refused;
            const Database db = Database::open(server, name, &refused, Database::For::Update);
            bool named = false;
            QString unread;
            const QStringList tables = db.isOpen() ? programTables(db, &named, &unread) : QStringList {};
            if (tables.contains(firmRegister) && tables.contains(usersTable)) {
                other.holding = Holding::MasterCopy;
                other.tables = tables;
            } else if (!tables.contains(firmRegister) && !tables.contains(usersTable)
                       && tables.contains(QStringLiteral("parametre"))) {
                other.holding = Holding::Firm;
                other.tables = tables;
            }
        }
        if (other.holding == Holding::MasterCopy || other.holding == Holding::Firm)
            survey.databases << other;
    }
    leaveOutOtherInstallations(survey);
    return survey;
}

SurveyedDatabase surveyDatabase(const ServerSpec &server, const QString &name)
{
    return look(server, name, Database(), false);
}

MasterState masterState(const ServerSurvey &survey)
{
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    if (!master)
        return MasterState::Missing;
    switch (master->holding) {
    case Holding::NotSeen:
        return MasterState::NotSeen;
    case Holding::Empty:
    case Holding::Others:
        return MasterState::Empty;
    default:
        break;
    }
    for (const QString &table : {firmRegister, usersTable})
        if (!master->tables.contains(table) || master->unfilled.contains(table))
            return MasterState::Incomplete;
    return master->unfilled.contains(setUpMark) ? MasterState::Unfinished : MasterState::Ready;
}

ServerSurvey surveyMaster(const Database &master)
{
    ServerSurvey survey;
    survey.server = master.server();
    if (master.isOpen()) {
        survey.databases << look(master.server(), master.name(), master, false);
        survey.databases.first().name = masterDatabaseName();
    }
    return survey;
}

MasterState masterState(const Database &master)
{
    return masterState(surveyMaster(master));
}

QString firmDatabaseMissingText(const ServerSpec &server, const QString &code)
{
    if (server.engine == Engine::SQLite) {
        const QString file = server.sqliteFile(firmDatabaseName(code));
        return QStringLiteral("%1 dosyası yok. ").arg(QDir::toNativeSeparators(file))
            + beforePuttingABackupInPlace(file)
            + QStringLiteral(
                   " Sonra firmanın yedeğini bu adla klasöre koyun ve giriş ekranında şifre kutusunda "
                   "F2 ile tabloları yeniden güncelleyin.");
    }
    return QStringLiteral(
               "%1 veritabanı sunucuda yok. Firmanın yedeğini sunucuya bu adla geri yükleyin, sonra "
               "giriş ekranında şifre kutusunda F2 ile tabloları yeniden güncelleyin.")
        .arg(firmDatabaseName(code));
}

StartDecision startDecision(const ServerSurvey &survey)
{
    if (!survey.unlisted.isEmpty())
        return {StartStep::Refuse, unlistedRefusal(survey)};
    // A table held past the bound ends the start with what holds it, on a daily start as on a first.
    for (const SurveyedDatabase &db : survey.databases)
        if (db.held)
            return {StartStep::Refuse, db.why};
    const MasterState state = masterState(survey);
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    // A whole master is a restore's where its keys are not made yet; one lacking its register or users
    // is told as that.
    if (master && master->restoreUnfinished()
        && (state == MasterState::Ready || state == MasterState::Unfinished))
        return {StartStep::Refuse, restoreUnfinishedRefusal(survey, *master)};
    switch (state) {
    case MasterState::Ready:
        return {StartStep::Connect, {}};
    case MasterState::NotSeen:
        return {StartStep::Refuse, notSeenRefusal(survey, {*master})};
    case MasterState::Unfinished:
        // A whole master: its update is finished as F2 runs it, which makes no database and tells a
        // listed firm whose database is missing or empty.
        return {StartStep::FinishUpdate, {}};
    case MasterState::Incomplete:
        if (master->firstStartOnly != true)
            return {StartStep::Refuse, incompleteRefusal(survey, *master)};
        break;
    case MasterState::Empty:
        // Another program's tables where the queries look: nothing of the program's is made among them.
        if (master->holding == Holding::Others)
            return {StartStep::Refuse, othersRefusal(survey)};
        // The program's tables cannot be made in another encoding: it is made anew first, whatever a
        // stopped first start left beside it.
        if (!master->encoding.isEmpty())
            return {StartStep::Refuse, emptyMasterRefusal(survey)};
        break;
    case MasterState::Missing:
        break;
    }
    QList<SurveyedDatabase> unseen;
    for (const SurveyedDatabase &db : survey.databases)
        if (db.holding == Holding::NotSeen)
            unseen << db;
    if (!unseen.isEmpty())
        return {StartStep::Refuse, notSeenRefusal(survey, unseen)};
    const QStringList firms = survey.named(Holding::Firm), copies = survey.named(Holding::MasterCopy);
    const SurveyedDatabase *first = survey.find(firm1());
    const bool there = state != MasterState::Missing;
    const auto refused = [&] {
        if (state == MasterState::Incomplete)
            return incompleteRefusal(survey, *master);
        return !copies.isEmpty() || !firms.isEmpty() || !there
            ? masterMissingMessage(survey.server, firms, copies, there)
            : emptyMasterRefusal(survey);
    };
    if (!copies.isEmpty()
        || !(firms.isEmpty() || (there && firms == QStringList {firm1()} && first->firstStartOnly == true)))
        return {StartStep::Refuse, refused()};
    // Nothing of the program's, or what a first start stopped on its way leaves: firm 1's database
    // (made first) with the first start's rows or none, beside the master it makes next. An empty
    // master alone is one made by hand, to restore into.
    if (!there)
        return {StartStep::SetUp, {}};
    if (!first || first->holding == Holding::Others)
        return {StartStep::Refuse, refused()};
    return {StartStep::FinishEmptyMaster, {}};
}

QString updateRefusal(const ServerSurvey &survey)
{
    if (!survey.unlisted.isEmpty())
        return unlistedRefusal(survey);
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    const MasterState state = masterState(survey);
    if (master && master->restoreUnfinished()
        && (state == MasterState::Ready || state == MasterState::Unfinished))
        return restoreUnfinishedRefusal(survey, *master);
    switch (state) {
    case MasterState::Ready:
    case MasterState::Unfinished:
        return {};
    case MasterState::NotSeen:
        return notSeenRefusal(survey, {*master});
    case MasterState::Missing:
        return masterMissingMessage(survey.server, survey.named(Holding::Firm),
                                    survey.named(Holding::MasterCopy));
    case MasterState::Empty:
        if (!survey.named(Holding::Firm).isEmpty() || !survey.named(Holding::MasterCopy).isEmpty())
            return masterMissingMessage(survey.server, survey.named(Holding::Firm),
                                        survey.named(Holding::MasterCopy), true);
        break;
    case MasterState::Incomplete:
        break;
    }
    return incompleteRefusal(survey, *master);
}

QString emptyFirmRefusal(const ServerSurvey &survey, const QString &code)
{
    const QString name = firmDatabaseName(code);
    const SurveyedDatabase *db = survey.find(name);
    if (!db || !notTheFirms(*db))
        return {};
    // A copy of the firm kept under its name with more after it, "zepo2_eski": a digit after it makes
    // another firm's name.
    QStringList kept;
    for (const SurveyedDatabase &other : survey.databases)
        if (other.holding == Holding::Firm && isKeptCopyOf(other.name, name))
            kept << other.name;
    const bool files = survey.server.engine == Engine::SQLite;
    QString text = db->holding == Holding::MasterCopy
        ? QStringLiteral(
              "%1 Firmasının veritabanı (%2) firmanın değil: içinde ana veritabanının tabloları (%3) "
              "var, firmanın tablolarından hiçbiri yok. İçine ana veritabanının yedeği geri "
              "yüklenmiş ya da ana veritabanı bu adla kopyalanmış olabilir. Firma açılmadı ve "
              "veritabanında hiçbir şey oluşturulmadı.\n\n")
              .arg(code, listed(survey.server, {name}), db->tables.join(QStringLiteral(", ")))
        : QStringLiteral(
              "%1 Firmasının veritabanı (%2) boş: programın tablolarından hiçbiri içinde yok. Firma "
              "açılmadı ve veritabanında hiçbir şey oluşturulmadı.\n\n")
              .arg(code, listed(survey.server, {name}));
    if (!kept.isEmpty())
        text += QStringLiteral("Firmanın tablolarını tutan başka adla saklanmış veritabanı var: %1. Geri "
                               "yüklenecek olan o olabilir.\n\n")
                    .arg(listed(survey.server, kept));
    return text
        + (files ? beforePuttingABackupInPlace(listed(survey.server, {name}))
                   + QStringLiteral(" Sonra firmanın yedeğini %1 dosyasının yerine koyun ve firmayı yeniden "
                                    "seçin.")
                 : QStringLiteral("Sunucunun yöneticisi firmanın yedeğini %1 veritabanına geri yüklesin, "
                                  "sonra firmayı yeniden seçin."))
              .arg(listed(survey.server, {name}));
}

QString emptyFirmRefusal(const ServerSpec &server, const Database &master, const QString &code)
{
    if (!isValidFirmCode(code))
        return {};
    if (!notTheFirms(surveyDatabase(server, firmDatabaseName(code))))
        return {};
    return emptyFirmRefusal(surveyServer(server, master), code);
}

bool setUpFinished(const Database &master)
{
    if (!master.isOpen() || !master.hasTable(firmRegister))
        return false;
    if (!master.hasTable(setUpMark))
        return true;
    // A mark that could not be read, held by another session, is no reason to set up again a master
    // that holds the firm register: the set-up would write into one that may be in use.
    const Scalar marked = master.scalar(QStringLiteral("SELECT count(*) FROM kurulum"));
    return !marked.ok() || marked.toInt() > 0;
}

void markSetUpFinished(const Database &master)
{
    if (master.hasTable(setUpMark))
        master.exec(QStringLiteral("INSERT INTO kurulum (tarih) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM "
                                   "kurulum)"),
                    {schema::midnight(zepo::today())});
}

QString masterMissingMessage(const ServerSpec &server, const QStringList &firms, const QStringList &copies,
                             bool masterEmpty)
{
    const QString master = masterDatabaseName();
    const bool files = server.engine == Engine::SQLite;
    const QString masterNamed = listed(server, {master});
    const QString beside = !firms.isEmpty()
        ? QStringLiteral(", ama firma veritabanları var: %1").arg(listed(server, firms))
        : !copies.isEmpty()
        ? QStringLiteral(", ama başka adla saklanmış kopyası var: %1").arg(listed(server, copies))
        : QString();
    QString text = masterEmpty
        ? QStringLiteral(
            "%1 programın ana veritabanı (%2) boş: programın tablolarından hiçbiri içinde yok%3. "
            "Ana veritabanı firmaların ve kullanıcıların listesini tutar: boş veritabanında yeni "
            "bir liste kurulsaydı bu firmalar ve kullanıcılar görünmezdi. Hiçbir şey "
            "oluşturulmadı.\n\n")
        : QStringLiteral(
            "%1 programın ana veritabanı (%2) yok%3. Ana veritabanı firmaların ve kullanıcıların "
            "listesini tutar: yenisi oluşturulsaydı bu firmalar ve kullanıcılar görünmezdi. Hiçbir "
            "şey oluşturulmadı.\n\n");
    text = text.arg(where(server), masterNamed, beside);
    if (!copies.isEmpty() && !firms.isEmpty())
        text += QStringLiteral("Ana veritabanının başka adla saklanmış kopyaları da var: %1. Geri yüklenecek "
                               "olan bunlardan biri olabilir.\n\n")
                    .arg(listed(server, copies));
    if (files)
        return text + beforePuttingABackupInPlace(masterNamed)
            + (masterEmpty
                   ? QStringLiteral(" Sonra ana veritabanını yedeğinden boş %1 dosyasının yerine koyun ve "
                                    "programı yeniden başlatın.")
                   : QStringLiteral(" Sonra ana veritabanını yedeğinden %1 adıyla bu klasöre geri koyun ve "
                                    "programı yeniden başlatın."))
                  .arg(masterNamed);
    return text
        + (masterEmpty
               ? QStringLiteral("Sunucunun yöneticisi ana veritabanını yedeğinden boş %1 veritabanına "
                                "geri yüklesin (ya da boş veritabanını silip eski ana veritabanına "
                                "%1 adını geri versin), sonra programı yeniden başlatın.")
               : QStringLiteral("Sunucunun yöneticisi ana veritabanını yedeğinden %1 adıyla geri "
                                "yüklesin (adı değiştirildiyse eski adını geri versin), sonra programı "
                                "yeniden başlatın."))
              .arg(master);
}

} // namespace zepo
