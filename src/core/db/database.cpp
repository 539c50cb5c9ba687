#include "core/db/database.h"

#include "core/db/database_impl.h"

Q_LOGGING_CATEGORY(lcSql, "zepo.sql")

using namespace Qt::StringLiterals;

namespace zepo {

namespace db_parts {

// The first word of a statement, as a view of the text.
QStringView leadingWord(const QString &sql)
{
    qsizetype from = 0;
    while (from < sql.size() && sql[from].isSpace())
        ++from;
    qsizetype to = from;
    while (to < sql.size() && sql[to].isLetter())
        ++to;
    return QStringView(sql).mid(from, to - from);
}

bool isWord(QStringView word, QLatin1StringView name)
{
    return word.compare(name, Qt::CaseInsensitive) == 0;
}

bool changesSchema(QStringView word)
{
    for (const char *statement : {"CREATE", "ALTER", "DROP"})
        if (isWord(word, QLatin1StringView(statement)))
            return true;
    return false;
}

// Whether a statement of a transaction only read: what it saw is seen again by a statement run anew,
// and it took nothing another session waits for.
bool onlyReads(const QString &sql)
{
    static const QRegularExpression locks(
        QStringLiteral("\\bFOR\\s+(NO\\s+KEY\\s+)?(UPDATE|SHARE|KEY\\s+SHARE)\\b|"
                       "advisory"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringView word = leadingWord(sql);
    if (word.compare("SELECT"_L1, Qt::CaseInsensitive) == 0)
        return !locks.match(sql).hasMatch();
    for (const char *statement : {"SAVEPOINT", "RELEASE", "SET", "SHOW", "RESET"})
        if (word.compare(QLatin1StringView(statement), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TransactionWatch *transactionWatch = nullptr;

} // namespace db_parts

void watchTransactions(TransactionWatch *watch)
{
    transactionWatch = watch;
}

void preparedTransactionEnded(const Database &db, bool committed)
{
    if (transactionWatch)
        transactionWatch->ended(db, committed);
}

Database::Database() = default;

bool Database::isOpen() const
{
    return d && d->identity.db.isOpen();
}
void Database::close()
{
    d.reset();
}
Engine Database::engine() const
{
    return d ? d->identity.server.engine : Engine::SQLite;
}

const Dialect &Database::dialect() const
{
    static const std::unique_ptr<Dialect> fallback = Dialect::create(Engine::SQLite);
    return d ? *d->identity.dialect : *fallback;
}

QString Database::name() const
{
    return d ? d->identity.name : QString();
}

const ServerSpec &Database::server() const
{
    static const ServerSpec none;
    return d ? d->identity.server : none;
}

const ServerSpec &Database::reachedServer() const
{
    return d ? d->identity.reached : server();
}

QSqlDatabase &Database::qt() const
{
    static QSqlDatabase none;
    return d ? d->identity.db : none;
}

bool Database::sameDatabase(const Database &other) const
{
    if (d == other.d)
        return true;
    if (!d || !other.d || engine() != other.engine())
        return false;
    if (engine() == Engine::SQLite)
        return QFileInfo(d->identity.db.databaseName()).canonicalFilePath()
            == QFileInfo(other.d->identity.db.databaseName()).canonicalFilePath();
    return d->identity.name == other.d->identity.name
        && d->identity.server.port == other.d->identity.server.port
        && d->identity.server.host.compare(other.d->identity.server.host, Qt::CaseInsensitive) == 0;
}

void Database::refused(const QString &sql, QString *error) const
{
    if (d)
        d->failed(sql, error);
}

QMultiHash<size_t, InsertText> &Database::insertShapes() const
{
    return d->caches.insertShapes;
}

bool Database::hasTable(const QString &table) const
{
    if (!isOpen())
        return false;
    if (d->caches.knownTables.contains(table))
        return true;
    if (!dialect().tableExists(*this, table))
        return false;
    d->caches.knownTables.insert(table);
    return true;
}

bool Database::drewNumbers() const
{
    return d && d->numbersDrawn;
}

std::unique_ptr<ConnectionCache> &Database::cacheSlot(const void *kind) const
{
    if (d)
        return d->caches.kept[kind];
    // A closed connection keeps nothing from one use to the next.
    static thread_local std::unordered_map<const void *, std::unique_ptr<ConnectionCache>> none;
    std::unique_ptr<ConnectionCache> &slot = none[kind];
    if (slot)
        slot->forget();
    return slot;
}

void Database::markNumbersDrawn() const
{
    if (d)
        d->numbersDrawn = true;
}

} // namespace zepo
