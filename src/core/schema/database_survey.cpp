// The look at one database of a server: read-only probes of its catalogue and bounded looks at its rows.

#include "core/schema/server_survey.h"

#include "core/schema/survey_parts.h"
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
#include "core/schema/program_tables.h"
#include "core/schema/schema.h"
#include "core/schema/table_fills.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace zepo {

using namespace survey;

namespace {

// The master's tables the program fills as it makes them and no user's work empties.
const QStringList masterSeeded {QStringLiteral("efatura_kodlar"), QStringLiteral("menu"),
                                QStringLiteral("pbirim")};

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

// What a look at the rows of `table` could not do within its bound, for the user; *held where another
// session held the table past the bound.
QString heldText(const Database &db, const QString &table, const QString &error, bool *held)
{
    // A connection whose waits are bounded says the held tables and their holders itself.
    const RefusalKind failure = db.lastFailure();
    if (db.lockWait() && failure == RefusalKind::TablesHeld) {
        *held = true;
        return error;
    }
    *held = failure == RefusalKind::LockWaitEnded;
    const QList<HoldingSession> holders = db.engine() == Engine::PostgreSQL && *held
        ? holdingSessions(db, QStringLiteral("l.relation = pg_catalog.to_regclass(?)"),
                          {Dialect::quote(table)})
        : QList<HoldingSession> {};
    if (!holders.isEmpty())
        return QStringLiteral("%1 veritabanında ").arg(db.name())
            + tablesHeldSaid(holders, tableWaitMilliseconds());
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
        // The marks are the first start's own, whatever they hold.
        if (name == QLatin1String("kurulum_kimligi") || name == QLatin1String("firma_kimligi"))
            continue;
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

} // namespace

namespace survey {

// The program's tables of `db` where its queries look and laid out as its own, with the schema each
// is in; *named whether any relation there bears one of their names. Where the catalogue could not be
// read, why in *error: nothing is taken for there or not.
QStringList programTables(const Database &db, bool *named, QString *error, QHash<QString, QString> *schemaOf)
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
        if (r.found && schema::programLayout(r) && !out.contains(r.name)) {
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
        if (relation.columns.isEmpty() || !schema::programLayout(relation))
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

QString firm1()
{
    return firmDatabaseName(QStringLiteral("1"));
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
    Refusal refused;
    const Database db = open.isOpen() ? open : Database::open(server, name, &refused, Database::For::Update);
    if (!db.isOpen()) {
        out.holding = Holding::NotSeen;
        out.why = refused.text.isEmpty() ? QStringLiteral("açılamadı") : refused.text;
        // A file that is not a database is damaged (or another file stands in its place), and kept.
        if (server.engine == Engine::SQLite && refused.kind == RefusalKind::NotADatabase)
            out.why = damagedFileWhy(name);
        // A master made anew in UTF8 only where it holds what is to be kept: an empty one is empty.
        if (server.engine == Engine::PostgreSQL && name == masterDatabaseName()
            && refused.kind == RefusalKind::Encoding)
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
    if (holds(QStringLiteral("kurulum_kimligi")) || holds(QStringLiteral("firma_kimligi")))
        out.mark = readMark(db);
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

} // namespace survey

SurveyedDatabase surveyDatabase(const ServerSpec &server, const QString &name)
{
    return look(server, name, Database(), false);
}

} // namespace zepo
