#include "core/db/lock_holders.h"

#include "core/db/database.h"
#include "core/file_lock.h"
#include "core/services.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zepo {

QString secondsSaid(int milliseconds)
{
    if (milliseconds % 1000 == 0)
        return QString::number(milliseconds / 1000);
    return QLocale(QLocale::Turkish).toString(milliseconds / 1000.0, 'g', 4);
}

QString HoldingSession::described() const
{
    const QString from = !address.isEmpty() ? u"%1 adresinden"_s.arg(address)
        : bySocket                          ? u"sunucunun kendi bilgisayarından"_s
                                            : u"adresi görülemeyen bir yerden"_s;
    QStringList parts {from};
    if (!user.isEmpty())
        parts << u"kullanıcı %1"_s.arg(user);
    parts << u"oturum %1"_s.arg(pid);
    const auto at = [](const QDateTime &t) { return t.toLocalTime().toString(u"dd.MM.yyyy HH:mm:ss"_s); };
    if (since.isValid())
        parts << u"%1 saatinden beri"_s.arg(at(since));
    else if (heldBefore.isValid())
        parts << u"en geç %1 saatinden beri; başladığı saati sunucu göstermiyor"_s.arg(at(heldBefore));
    const QString who = (program.isEmpty() ? u"adı verilmemiş bir program"_s : program) + u" ("_s
        + parts.join(u", "_s) + u')';
    if (!queued)
        return who;
    return who + u"; tabloyu almak için sırada bekliyor"_s
        + (command.isEmpty() ? QString() : u": "_s + command);
}

namespace {

// The work a queued session waits to do, by its statement's leading words; empty where the server
// does not show the statement or it is no such work. Only these words are said, never the rest.
QString queuedCommand(const QString &statement)
{
    static const QRegularExpression work(
        u"^\\s*(VACUUM\\s*(\\([^)]*\\bFULL\\b[^)]*\\)|FULL)|CLUSTER|REINDEX|TRUNCATE|LOCK(\\s+TABLE)?|"
        "ALTER\\s+TABLE|DROP\\s+TABLE|REFRESH\\s+MATERIALIZED\\s+VIEW)\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = work.match(statement);
    if (!m.hasMatch())
        return {};
    const QString words = m.captured(1).simplified().toUpper();
    return words.startsWith(u"VACUUM"_s) ? u"VACUUM FULL"_s : words;
}

} // namespace

QList<HoldingSession> holdingSessions(const Database &lookup, const QString &condition,
                                      const QVariantList &values, int excludedPid)
{
    // The holder's own address and start are shown to the program's role for its own sessions; for
    // another role's they stay empty and are said to be unseen.
    const Rows rows
        = lookup.rows(u"SELECT DISTINCT a.pid, COALESCE(c.relname, ''), host(a.client_addr), a.client_port, "
                      "a.application_name, a.usename, COALESCE(a.xact_start, a.backend_start), "
                      "l.mode NOT IN ('AccessShareLock', 'RowShareLock', 'RowExclusiveLock'), NOT l.granted, "
                      "CASE WHEN l.granted THEN '' ELSE left(a.query, 200) END "
                      "FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                      "LEFT JOIN pg_catalog.pg_class c ON c.oid = l.relation "
                      "WHERE (l.granted OR (l.locktype = 'relation' AND l.mode IN ('ShareLock', "
                      "'ShareRowExclusiveLock', 'ExclusiveLock', 'AccessExclusiveLock'))) "
                      "AND l.pid <> pg_catalog.pg_backend_pid() AND l.pid <> ? AND ("_s
                          + condition + u") ORDER BY 9, 8 DESC, 1"_s,
                      QVariantList {excludedPid} + values);
    QList<HoldingSession> found;
    QList<HoldingSession> weak;
    QList<HoldingSession> queued;
    for (const Row &r : rows) {
        HoldingSession h;
        h.pid = r.value(0).toInt();
        h.table = r.value(1).toString();
        h.address = r.value(2).toString();
        h.bySocket = h.address.isEmpty() && r.value(3).toInt() == -1;
        h.program = r.value(4).toString();
        h.user = r.value(5).toString();
        h.since = dateTimeOf(r.value(6));
        h.queued = r.value(8).toBool();
        h.command = h.queued ? queuedCommand(r.value(9).toString()) : QString();
        (h.queued ? queued : r.value(7).toBool() ? found : weak) << h;
    }
    // A lock that keeps readers or writers out is the one waited for; the others' plain reads and
    // writes are named only where none is held. One queued for such a lock holds up every session
    // after it, behind whoever holds the table.
    return (found.isEmpty() ? weak : found) + queued;
}

namespace {
QString orTryAgain(const QString &then)
{
    return then.isEmpty() ? u"O iş bitince yeniden deneyin."_s : then;
}
} // namespace

QString tablesHeldReason(const ServerSpec &server, const QString &database, int waitingPid, int waitedMs,
                         const QString &then)
{
    const QString waited = secondsSaid(waitedMs);
    if (server.engine == Engine::SQLite) {
        QStringList holders;
        for (const LockingProcess &p : sqliteWriters(server.sqliteFile(database)))
            holders << (p.program.isEmpty() ? u"işlem numarası %1"_s.arg(p.pid)
                                            : u"%1, işlem numarası %2"_s.arg(p.program).arg(p.pid));
        // A file lock tells no start: it was held when the wait began.
        const QString since = now().addMSecs(-waitedMs).toString(u"HH:mm:ss"_s);
        return u"%1 veritabanını bu bilgisayarda başka bir program%2 en geç %3 saatinden beri yazmak için "
               "tutuyor ve %4 saniye beklendiği hâlde bırakmadı. %5"_s.arg(
                   database, holders.isEmpty() ? QString() : u" ("_s + holders.join(u"; "_s) + u')', since,
                   waited, orTryAgain(then));
    }
    const Database lookup = Database::open(server, database, nullptr, Database::For::Update);
    const QList<HoldingSession> holders = lookup.isOpen()
        ? holdingSessions(lookup,
                          u"l.locktype = 'relation' AND l.database = (SELECT oid FROM pg_catalog.pg_database "
                          "WHERE datname = pg_catalog.current_database()) AND c.relkind IN ('r', 'p') AND "
                          "c.relnamespace NOT IN ('pg_catalog'::regnamespace, "
                          "'information_schema'::regnamespace)"_s,
                          {}, waitingPid)
        : QList<HoldingSession> {};
    if (holders.isEmpty())
        return u"%1 veritabanında bir tablo başka bir oturumun kilidindeydi ve %2 saniye beklendiği hâlde "
               "bırakılmadı; kilidi tutan artık görünmüyor. %3"_s.arg(
                   database, waited, then.isEmpty() ? u"Yeniden deneyin."_s : then);
    return u"%1 veritabanında "_s.arg(database) + tablesHeldSaid(holders, waitedMs, then);
}

QString tablesHeldSaid(const QList<HoldingSession> &holders, int waitedMs, const QString &then)
{
    QStringList tables, lines;
    // A holder whose start the server does not show held the table when the wait began.
    const QDateTime waitBegan = now().addMSecs(-waitedMs);
    for (HoldingSession h : holders) {
        if (!h.since.isValid())
            h.heldBefore = waitBegan;
        if (!tables.contains(h.table))
            tables << h.table;
        lines << u"%1 tablosu: %2"_s.arg(h.table, h.described());
    }
    return u"%1 %2 başka bir oturumun kilidinde ve %3 saniye beklendiği hâlde bırakılmadı. Kilidi "
           u"tutan:\n%4\n%5"_s.arg(tables.join(u", "_s), tables.size() > 1 ? u"tabloları"_s : u"tablosu"_s,
                                   secondsSaid(waitedMs), lines.join(u'\n'), orTryAgain(then));
}

bool isLockWaitEnd(const QString &reason)
{
    return reason.contains(u"(55P03)"_s) || reason.contains(u"database is locked"_s, Qt::CaseInsensitive);
}

} // namespace zepo
