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
