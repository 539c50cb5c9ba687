#include "core/db/owners.h"

#include "core/db/database.h"
#include "core/db/search_path.h"
#include "core/schema/catalog.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace zepo {

namespace {

// The words that tell the refusal apart from any other failure to open.
const QString &onlyUsableTables()
{
    static const QString words
        = QStringLiteral("; program yalnızca kendi kullanıcısının kullanabildiği tablolarla çalışır.");
    return words;
}

// A word a POSIX shell takes as it is written: quoted unless it holds only characters no shell
// gives a meaning to.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:,+@%=-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// A database's name as psql, pg_dump and pg_restore take it after -d: they read a name that holds
// "=" or starts as a URI as connection parameters.
QString databaseWord(const QString &name)
{
    if (!name.contains(u'=') && !name.startsWith(QLatin1String("postgresql://"))
        && !name.startsWith(QLatin1String("postgres://")))
        return shellWord(name);
    QString value = name;
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return shellWord(QStringLiteral("dbname='") + value + u'\'');
}

// The name the old database is kept under, within PostgreSQL's 63 bytes: a base too long for the
// suffix is cut on a character and marked by its full name, so two long names keep apart.
QString keptName(const QString &database)
{
    const QString suffix = QStringLiteral("_eski");
    constexpr qsizetype limit = 63;
    if (database.toUtf8().size() + suffix.size() <= limit)
        return database + suffix;
    const QString mark
        = u'_'
        + QString::fromLatin1(
              QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha1).toHex().left(6));
    QString base = database;
    while (base.toUtf8().size() + mark.size() + suffix.size() > limit)
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base + mark + suffix;
}

} // namespace

QString serverArguments(const ServerSpec &server)
{
    const QString host = server.namesThisComputer() ? QStringLiteral("127.0.0.1") : server.host;
    return QStringLiteral("-h %1 -p %2").arg(shellWord(host)).arg(server.port);
}

QString adminCommand(const ServerSpec &server, const QString &database, const QString &statements)
{
    return QStringLiteral("psql %1 -U postgres -d %2 -c %3")
        .arg(serverArguments(server), databaseWord(database), shellWord(statements));
}

QStringList RoleShortfall::unusable() const
{
    QStringList out;
    for (auto it = othersTables.cbegin(); it != othersTables.cend(); ++it)
        if (!it->usable)
            out << it.key();
    return out;
}

QStringList RoleShortfall::owners() const
{
    QStringList out;
    for (const OthersTable &t : othersTables)
        if (!out.contains(t.owner))
            out << t.owner;
    return out;
}

RoleShortfall roleShortfall(const Database &db)
{
    RoleShortfall s;
    s.database = db.name();
    s.server = db.reachedServer();
    if (db.engine() != Engine::PostgreSQL || !db.isOpen())
        return s;
    // On PostgreSQL 15 the schema public belongs to the database's owner, whoever that is; a
    // schema given to a role by name stays with it when the database changes hands.
    const Rows facts = db.rows(
        QStringLiteral("SELECT r.rolsuper, pg_get_userbyid(d.datdba) = current_user, n.nspname, "
                       "pg_get_userbyid(n.nspowner), has_schema_privilege(n.oid, 'CREATE'), current_user "
                       "FROM pg_roles r, pg_database d, pg_namespace n WHERE r.rolname = current_user "
                       "AND d.datname = current_database() AND n.nspname = current_schema()"));
    if (!facts.ok() || facts.size() != 1 || facts.first().value(0).toBool())
        return s;
    const Row &r = facts.first();
    s.role = r.value(5).toString();
    s.ownsDatabase = r.value(1).toBool();
    const QString schemaName = r.value(2).toString();
    // Every table the queries find, whatever the role may see of it: one it cannot use is still
    // there.
    const Rows tables = db.rows(
        QStringLiteral(
            "SELECT c.relname, pg_get_userbyid(c.relowner), has_table_privilege(c.oid, 'SELECT') "
            "AND has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE') "
            "AND has_table_privilege(c.oid, 'DELETE'), n.nspname FROM pg_class c JOIN pg_namespace "
            "n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND ")
        + foundByQueries(QStringLiteral("c")) + QStringLiteral(" AND NOT pg_has_role(c.relowner, 'USAGE')"));
    for (const Row &t : tables)
        if (schema::catalog().find(t.value(0).toString()))
            s.othersTables.insert(t.value(0).toString(),
                                  {t.value(1).toString(), t.value(2).toBool(), t.value(3).toString()});

    const Dialect &d = db.dialect();
    if (!s.ownsDatabase)
        s.statements
            << QStringLiteral("ALTER DATABASE %1 OWNER TO %2;").arg(d.quote(s.database), d.quote(s.role));
    if (!r.value(4).toBool() && r.value(3).toString() != QLatin1String("pg_database_owner"))
        s.statements
            << QStringLiteral("ALTER SCHEMA %1 OWNER TO %2;").arg(d.quote(schemaName), d.quote(s.role));
    // Named with their schema: the administrator's own search path may find another table first.
    for (auto it = s.othersTables.cbegin(); it != s.othersTables.cend(); ++it)
        s.statements << QStringLiteral("ALTER TABLE %1.%2 OWNER TO %3;")
                            .arg(d.quote(it->schema), d.quote(it.key()), d.quote(s.role));
    return s;
}

QString handOverAdvice(const RoleShortfall &s)
{
    if (!s.any())
        return {};
    QStringList block = s.statements;
    // All of them or none: one that fails leaves the database as it was.
    if (block.size() > 1) {
        block.prepend(QStringLiteral("BEGIN;"));
        block.append(QStringLiteral("COMMIT;"));
    }
    return QStringLiteral(
               "Sunucunun yöneticisi olarak veritabanına bağlanıp (psql %1 -U postgres -d %2) şunları "
               "çalıştırın:\n\n")
               .arg(serverArguments(s.server), databaseWord(s.database))
        + block.join(u'\n') + QStringLiteral("\n\nYa da ")
        + recreateAdvice(s.server, s.database, s.role, u"\n");
}

QString recreateAdvice(const ServerSpec &server, const QString &database, const QString &role,
                       QStringView gap)
{
    const QString file = shellWord(database + QStringLiteral(".dump"));
    const QString at = serverArguments(server);
    const QStringList commands = {
        QStringLiteral("pg_dump %1 -U postgres -Fc -f %2 -d %3").arg(at, file, databaseWord(database)),
        adminCommand(server, QStringLiteral("postgres"),
                     QStringLiteral("ALTER DATABASE %1 RENAME TO %2;")
                         .arg(Dialect::quote(database), Dialect::quote(keptName(database)))),
        QStringLiteral("createdb %1 -U postgres -T template0 -E UTF8 --locale=C -O %2 %3")
            .arg(at, shellWord(role), shellWord(database)),
        QStringLiteral("pg_restore %1 -U postgres --no-owner --role=%2 -d %3 %4")
            .arg(at, shellWord(role), databaseWord(database), file),
    };
    return QStringLiteral("program bütün bilgisayarlarda kapalıyken veritabanını şu komutlarla sırayla "
                          "yedekleyin, eskisini %1 adıyla saklayın, UTF8 olarak, programın kullanıcısı %2 "
                          "sahibi olacak biçimde yeniden oluşturun ve yedeği onun adına geri yükleyin. "
                          "Böylece veritabanının tamamı, programın dışındaki tablolar da, %2 kullanıcısının "
                          "olur:")
               .arg(keptName(database), role)
        + gap.toString() + commands.join(u'\n');
}

QString tablesRefusal(const RoleShortfall &s)
{
    const QStringList unusable = s.unusable();
    constexpr int named = 3;
    QString names = unusable.mid(0, named).join(QStringLiteral(", "));
    if (unusable.size() > named)
        names += QStringLiteral(" ve %1 tablo daha").arg(unusable.size() - named);
    return QStringLiteral(
               "%1 veritabanındaki %2 tabloyu (%3) programın kullanıcısı %4 kullanamıyor: tabloların "
               "sahibi başka bir kullanıcı (%5)")
               .arg(s.database, QString::number(unusable.size()), names, s.role,
                    s.owners().join(QStringLiteral(", ")))
        + onlyUsableTables() + u'\n' + handOverAdvice(s);
}

bool isTablesRefusal(const QString &error)
{
    return error.contains(onlyUsableTables());
}

QString splitTablesRefusal(const Database &db, const QStringList &missing)
{
    if (missing.isEmpty() || !db.isOpen())
        return {};
    const Dialect &d = db.dialect();
    QMap<QString, QStringList> bySchema;
    const QMap<QString, QString> elsewhere = tablesFoundElsewhere(db);
    for (auto it = elsewhere.cbegin(); it != elsewhere.cend(); ++it)
        if (schema::catalog().find(it.key()))
            bySchema[it.value()] << it.key();
    const QString target = creationSchema(db);
    // With no schema to make tables in, the creation's own failure says why.
    if (bySchema.isEmpty() || target.isEmpty())
        return {};
    QStringList found, moves;
    for (auto it = bySchema.cbegin(); it != bySchema.cend(); ++it) {
        found << QStringLiteral("%1 şemasında %2 tablo").arg(it.key()).arg(it->size());
        for (const QString &table : *it)
            moves << QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3;")
                         .arg(d.quote(it.key()), d.quote(table), d.quote(target));
    }
    moves.prepend(QStringLiteral("BEGIN;"));
    moves.append(QStringLiteral("COMMIT;"));
    const QString role = db.scalar(QStringLiteral("SELECT current_user")).toString();
    return QStringLiteral("%1 veritabanında programın tabloları arama yolunun (search_path) başka bir "
                          "şemasında (%2), programın kullanıcısı %3 ise yeni tabloları %4 şemasında "
                          "oluşturur: eksik tablolar (%5) orada oluşturulsaydı programın verileri iki "
                          "şemaya bölünürdü. Hiçbir şey değiştirilmedi.\n\nSunucunun yöneticisi "
                          "veritabanına bağlanıp (psql %9 -U postgres -d %6) ya tabloları %4 şemasına "
                          "taşısın:\n\n%7\n\nya da %4 şeması boşsa onu kaldırsın, tablolar "
                          "bulundukları yerde kalır:\n\nDROP SCHEMA %8;")
        .arg(db.name(), found.join(QStringLiteral(", ")), role, target, missing.join(QStringLiteral(", ")),
             databaseWord(db.name()), moves.join(u'\n'), d.quote(target),
             serverArguments(db.reachedServer()));
}

HiddenTables hiddenTables(const Database &db)
{
    HiddenTables h;
    if (db.engine() != Engine::PostgreSQL || !db.isOpen())
        return h;
    // Every table of the database outside the server's own schemas that the queries do not find,
    // with the schema they find a table of that name in instead, if any.
    const Rows rows = db.rows(
        QStringLiteral("SELECT c.relname::text, n.nspname::text, pg_catalog.has_table_privilege(c.oid, "
                       "'SELECT'), f.nspname::text, pg_catalog.has_table_privilege(f.oid, 'SELECT') "
                       "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                       "c.relnamespace LEFT JOIN LATERAL (SELECT c2.oid, n2.nspname FROM "
                       "pg_catalog.pg_class c2 JOIN pg_catalog.pg_namespace n2 ON n2.oid = c2.relnamespace "
                       "WHERE c2.relname = c.relname AND c2.relkind IN ('r', 'v', 'f', 'p') AND ")
        + foundByQueries(QStringLiteral("c2"))
        + QStringLiteral(" LIMIT 1) f ON true WHERE c.relkind IN ('r', 'p') AND n.nspname NOT LIKE "
                         "'pg\\_%' AND n.nspname <> 'information_schema' AND NOT (")
        + foundByQueries(QStringLiteral("c")) + QStringLiteral(") ORDER BY 2, 1"));
    const auto holdsRows = [&db](const QString &schemaName, const QString &table) {
        return db
            .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2)")
                        .arg(Dialect::quote(schemaName), Dialect::quote(table)))
            .value.toBool();
    };
    for (const Row &r : rows) {
        const QString table = r.value(0).toString(), in = r.value(1).toString();
        if (!schema::catalog().find(table))
            continue;
        const QString instead = r.value(3).toString();
        // A table of that name found first is where the program works: one behind it counts only
        // where it holds rows the program would not see.
        if (!instead.isEmpty() && (!r.value(2).toBool() || !holdsRows(in, table)))
            continue;
        h.bySchema[in] << table;
        if (!instead.isEmpty()) {
            h.foundInstead.insert(table, instead);
            if (r.value(4).toBool() && !holdsRows(instead, table))
                h.emptyInstead << table;
        }
    }
    if (!h.any())
        return h;
    const Rows facts = db.rows(
        QStringLiteral("SELECT current_setting('search_path'), (SELECT source FROM pg_catalog.pg_settings "
                       "WHERE name = 'search_path'), current_schema(), current_user, current_database()"));
    if (facts.ok() && !facts.isEmpty()) {
        const Row &f = facts.first();
        h.searchPath = f.value(0).toString();
        h.pathSource = f.value(1).toString();
        h.creationSchema = f.value(2).toString();
        h.role = f.value(3).toString();
        h.database = f.value(4).toString();
    }
    h.server = db.reachedServer();
    return h;
}

namespace {

// The words that tell the refusal apart from any other failure to open.
const QString &nothingChanged()
{
    static const QString words
        = QStringLiteral(" Program bu veritabanını açmadı, orada hiçbir tablo oluşturmadı ve değiştirmedi.");
    return words;
}

// A few names of a list, and how many more there are.
QString someOf(const QStringList &names)
{
    constexpr int named = 3;
    QString out = names.mid(0, named).join(QStringLiteral(", "));
    if (names.size() > named)
        out += QStringLiteral(" ve %1 tablo daha").arg(names.size() - named);
    return out;
}

// Statements run together: all of them or none.
QString block(QStringList statements)
{
    if (statements.size() > 1) {
        statements.prepend(QStringLiteral("BEGIN;"));
        statements.append(QStringLiteral("COMMIT;"));
    }
    return statements.join(u'\n');
}

} // namespace

QString hiddenTablesRefusal(const HiddenTables &h)
{
    const QString q = Dialect::quote(h.role);
    QStringList where, behind, moves, drops;
    for (auto it = h.bySchema.cbegin(); it != h.bySchema.cend(); ++it) {
        QStringList apart, shadowed;
        for (const QString &table : *it) {
            if (!h.foundInstead.contains(table)) {
                apart << table;
                moves << QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3;")
                             .arg(Dialect::quote(it.key()), Dialect::quote(table),
                                  Dialect::quote(h.creationSchema));
                continue;
            }
            shadowed << table;
            if (h.emptyInstead.contains(table))
                drops << QStringLiteral("DROP TABLE %1.%2;")
                             .arg(Dialect::quote(h.foundInstead.value(table)), Dialect::quote(table));
        }
        if (!apart.isEmpty())
            where << QStringLiteral("%1 şemasında %2 tablo (%3)")
                         .arg(it.key())
                         .arg(apart.size())
                         .arg(someOf(apart));
        if (!shadowed.isEmpty())
            behind << QStringLiteral("%1 şemasında kayıtlı %2 tablo (%3)")
                          .arg(it.key())
                          .arg(shadowed.size())
                          .arg(someOf(shadowed));
    }
    QString text = QStringLiteral("%1 veritabanında programın tabloları, programın kullanıcısı %2 için "
                                  "arama yolunun (search_path = %3) bulmadığı yerde:")
                       .arg(h.database, h.role, h.searchPath.isEmpty() ? QStringLiteral("''") : h.searchPath);
    if (!where.isEmpty())
        text += u' ' + where.join(QStringLiteral(", ")) + QStringLiteral(" arama yolunun dışında");
    if (!behind.isEmpty())
        text += (where.isEmpty() ? QStringLiteral(" ") : QStringLiteral("; "))
            + behind.join(QStringLiteral(", "))
            + QStringLiteral(" arama yolunun önce bulduğu aynı adlı tabloların arkasında kalıyor");
    text += u'.' + nothingChanged();

    const QString connect = QStringLiteral("psql %1 -U postgres -d %2")
                                .arg(serverArguments(h.server), databaseWord(h.database));
    QStringList ways;
    const QString database = Dialect::quote(h.database);
    QString reset;
    if (h.pathSource == QLatin1String("user"))
        reset = QStringLiteral("ALTER ROLE %1 RESET search_path;").arg(q);
    else if (h.pathSource == QLatin1String("database"))
        reset = QStringLiteral("ALTER DATABASE %1 RESET search_path;").arg(database);
    else if (h.pathSource == QLatin1String("database user"))
        reset = QStringLiteral("ALTER ROLE %1 IN DATABASE %2 RESET search_path;").arg(q, database);
    if (!reset.isEmpty() && !where.isEmpty())
        ways << QStringLiteral("arama yolunu sunucunun varsayılanına döndürün (bütün iş istasyonlarında "
                               "program kapalıyken):\n\n")
                + adminCommand(h.server, h.database, reset);
    if (!moves.isEmpty() && !h.creationSchema.isEmpty())
        ways << QStringLiteral("tabloları arama yolunun %1 şemasına taşıyın (%2):\n\n%3")
                    .arg(h.creationSchema, connect, block(moves));
    if (!drops.isEmpty())
        ways << QStringLiteral("arama yolunun önce bulduğu boş aynı adlı tabloları kaldırın (%1):\n\n%2")
                    .arg(connect, block(drops));
    if (ways.isEmpty())
        return text
            + QStringLiteral("\n\nSunucunun yöneticisi tabloları programın kullanıcısının arama yolunda "
                             "bulunacağı yere koysun; aynı adlı tablolardan hangisinin kalacağına o karar "
                             "verir.");
    text += QStringLiteral("\n\nSunucunun yöneticisi olarak ");
    text += ways.join(QStringLiteral("\n\nya da "));
    return text + QStringLiteral("\n\nSonra programı yeniden başlatın.");
}

bool isHiddenTablesRefusal(const QString &error)
{
    return error.contains(nothingChanged());
}

QString tableCreationHint(const QString &role, const QString &reason)
{
    if (reason.contains(QLatin1String("tablespace"), Qt::CaseInsensitive))
        return QStringLiteral("\nProgramın kullanıcısının (%1) bu veritabanının tablo alanında (tablespace) "
                              "tablo oluşturma (CREATE) yetkisi olduğunu denetleyin.")
            .arg(role);
    if (reason.contains(QLatin1String("schema"), Qt::CaseInsensitive))
        return QStringLiteral("\nProgramın kullanıcısının (%1) bu veritabanında, arama yolunun (search_path) "
                              "ilk şemasında tablo oluşturabildiğini denetleyin.")
            .arg(role);
    return {};
}

} // namespace zepo
