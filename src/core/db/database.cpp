#include "core/db/database.h"

#include "core/money.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace zepo {

namespace {

QAtomicInt connectionCounter;

QString nextConnectionName()
{
    return QStringLiteral("zepo-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

void trUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QByteArray up = turkish.toUpper(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, up.constData(), int(up.size()), SQLITE_TRANSIENT);
}

void trLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QByteArray low = turkish.toLower(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, low.constData(), int(low.size()), SQLITE_TRANSIENT);
}

// left(x, n) and right(x, n) as on the server engines, by characters.
void leftRight(sqlite3_context *ctx, int, sqlite3_value **argv, bool right)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const int n = sqlite3_value_int(argv[1]);
    const QByteArray out = (n <= 0 ? QString() : right ? s.right(n) : s.left(n)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}
void sqlLeft(sqlite3_context *c, int n, sqlite3_value **v)
{
    leftRight(c, n, v, false);
}
void sqlRight(sqlite3_context *c, int n, sqlite3_value **v)
{
    leftRight(c, n, v, true);
}

void registerSqliteFunctions(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.data());
    if (!handle)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "tr_upper", 1, flags, nullptr, trUpper, nullptr, nullptr);
    sqlite3_create_function(handle, "tr_lower", 1, flags, nullptr, trLower, nullptr, nullptr);
    sqlite3_create_function(handle, "left", 2, flags, nullptr, sqlLeft, nullptr, nullptr);
    sqlite3_create_function(handle, "right", 2, flags, nullptr, sqlRight, nullptr, nullptr);
}

} // namespace

struct Database::Impl
{
    QString connectionName;
    mutable QSqlDatabase db;
    ServerSpec server;
    QString name;
    std::unique_ptr<Dialect> dialect;
    mutable int depth = 0;

    ~Impl()
    {
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }
};

Database::Database() = default;

Database Database::open(const ServerSpec &server, const QString &name, QString *error)
{
    Database result;
    auto impl = std::make_shared<Impl>();
    impl->server = server;
    impl->name = name;
    impl->dialect = Dialect::create(server.engine);
    impl->connectionName = nextConnectionName();
    if (server.engine == Engine::SQLite) {
        if (!server.isLocalHost()) {
            if (error)
                *error = QStringLiteral("Server bulunamadı: %1").arg(server.serverName);
            return result;
        }
        const QString file = server.sqliteFile(name);
        if (!QFileInfo::exists(file)) {
            if (error)
                *error = QStringLiteral("Veritabanı bulunamadı: %1").arg(name);
            return result;
        }
        impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
        impl->db.setDatabaseName(file);
        impl->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        impl->db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), impl->connectionName);
        impl->db.setHostName(server.host);
        impl->db.setPort(server.port);
        impl->db.setUserName(server.user);
        impl->db.setPassword(server.password);
        impl->db.setDatabaseName(name);
        impl->db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    }
    if (!impl->db.open()) {
        if (error)
            *error = impl->db.lastError().text();
        return result;
    }
    impl->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (server.engine == Engine::SQLite) {
        registerSqliteFunctions(impl->db);
        QSqlQuery q(impl->db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        QSqlQuery q(impl->db);
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    result.d = impl;
    return result;
}

Database Database::openLocalFile(const QString &path, QString *error)
{
    Database result;
    auto impl = std::make_shared<Impl>();
    impl->server = ServerSpec::sqliteFolder(QFileInfo(path).absolutePath());
    impl->name = QFileInfo(path).completeBaseName();
    impl->dialect = Dialect::create(Engine::SQLite);
    impl->connectionName = nextConnectionName();
    impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
    impl->db.setDatabaseName(path);
    impl->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!impl->db.open()) {
        if (error)
            *error = impl->db.lastError().text();
        return result;
    }
    impl->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    registerSqliteFunctions(impl->db);
    result.d = impl;
    return result;
}

bool Database::isOpen() const
{
    return d && d->db.isOpen();
}
void Database::close()
{
    d.reset();
}
Engine Database::engine() const
{
    return d ? d->server.engine : Engine::SQLite;
}

const Dialect &Database::dialect() const
{
    static const std::unique_ptr<Dialect> fallback = Dialect::create(Engine::SQLite);
    return d ? *d->dialect : *fallback;
}

QString Database::name() const
{
    return d ? d->name : QString();
}

const ServerSpec &Database::server() const
{
    static const ServerSpec none;
    return d ? d->server : none;
}

QSqlDatabase &Database::qt() const
{
    static QSqlDatabase none;
    return d ? d->db : none;
}

QVariant Database::bindable(const QVariant &value) const
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        if (engine() == Engine::SQLite)
            return m.toDouble();
        return m.toPlainString();
    }
    if (engine() == Engine::SQLite) {
        switch (value.typeId()) {
        case QMetaType::QDate:
            return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(value.toDate().toString(Qt::ISODate));
        case QMetaType::QDateTime:
            return value.isNull()
                ? QVariant(QMetaType::fromType<QString>())
                : QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        default:
            break;
        }
    } else if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    } else if (value.typeId() == QMetaType::QDateTime && !value.isNull()) {
        // The driver would send UTC; the columns hold the wall-clock time as entered.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    return value;
}

ExecResult Database::run(QSqlQuery &prepared, const QVariantList &params, const Database &db)
{
    ExecResult r;
    for (int i = 0; i < params.size(); ++i)
        prepared.bindValue(i, db.bindable(params[i]));
    r.ok = prepared.exec();
    if (!r.ok)
        r.error = prepared.lastError().text();
    else
        r.rowsAffected = prepared.numRowsAffected();
    return r;
}

QSqlQuery Database::prepare(const QString &sql, QString *error) const
{
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (!q.prepare(sql) && error)
        *error = q.lastError().text();
    return q;
}

ExecResult Database::exec(const QString &sql, const QVariantList &params) const
{
    ExecResult r;
    if (!isOpen()) {
        r.error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return r;
    }
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        r.ok = q.exec(sql);
    } else {
        if (!q.prepare(sql)) {
            r.error = q.lastError().text();
            return r;
        }
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, bindable(params[i]));
        r.ok = q.exec();
    }
    if (!r.ok)
        r.error = q.lastError().text();
    else
        r.rowsAffected = q.numRowsAffected();
    return r;
}

QSqlQuery Database::query(const QString &sql, const QVariantList &params, QString *error) const
{
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return q;
    }
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (int i = 0; i < params.size(); ++i)
                q.bindValue(i, bindable(params[i]));
            ok = q.exec();
        }
    }
    if (!ok && error)
        *error = q.lastError().text();
    return q;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = query(sql, params);
    if (q.isActive() && q.next())
        return q.value(0);
    return {};
}

QList<Row> Database::rows(const QString &sql, const QVariantList &params, QString *error) const
{
    QList<Row> out;
    QSqlQuery q = query(sql, params, error);
    if (!q.isActive())
        return out;
    const int n = q.record().count();
    while (q.next()) {
        Row row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

bool Database::begin() const
{
    if (!isOpen())
        return false;
    if (d->depth == 0) {
        if (!exec(QStringLiteral("BEGIN")).ok)
            return false;
    } else if (!exec(QStringLiteral("SAVEPOINT sp%1").arg(d->depth)).ok) {
        return false;
    }
    ++d->depth;
    return true;
}

bool Database::commit() const
{
    if (!isOpen() || d->depth == 0)
        return false;
    --d->depth;
    if (d->depth == 0)
        return exec(QStringLiteral("COMMIT")).ok;
    return exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(d->depth)).ok;
}

bool Database::rollback() const
{
    if (!isOpen() || d->depth == 0)
        return false;
    --d->depth;
    if (d->depth == 0)
        return exec(QStringLiteral("ROLLBACK")).ok;
    const bool ok = exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(d->depth)).ok;
    exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(d->depth));
    return ok;
}

int Database::transactionDepth() const
{
    return d ? d->depth : 0;
}

Transaction::Transaction(const Database &db)
    : m_db(db)
{
    m_active = m_db.begin();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.commit();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

QDate dateOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString s = value.toString().trimmed();
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString s = value.toString().trimmed();
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

} // namespace zepo
