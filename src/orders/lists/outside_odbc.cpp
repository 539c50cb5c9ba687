#include "orders/lists/outside_odbc.h"

#include "core/ini.h"
#include "core/money.h"
#include "core/paths.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

QString setting(const QString &key)
{
    return ReadIniValue(u"Ayar"_s, key, settingsIni()).trimmed();
}

// An ODBC attribute value, in braces (a closing brace doubled) when it holds a character that
// could end it or start another keyword; plain otherwise, as not every driver unwraps braces.
QString braced(const QString &value)
{
    static const QRegularExpression special(u"[;{}=]|^\\s|\\s$"_s);
    if (!special.match(value).hasMatch())
        return value;
    return u'{' + QString(value).replace(u"}"_s, u"}}"_s) + u'}';
}

QString errorOf(const QSqlError &e)
{
    const QString text = e.text().trimmed();
    return text.isEmpty() ? u"Mikro veritabanı hatası"_s : text;
}

// The package's columns take plain numbers; a date carries no time.
QVariant bindable(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    return v;
}

} // namespace

OutsideConnection OutsideConnection::fromSettings(const QString &chosenDatabase)
{
    OutsideConnection c;
    c.driver = setting(u"Mikro_Odbc_Surucu"_s);
    if (c.driver.isEmpty())
        c.driver = u"FreeTDS"_s;
    c.server = setting(u"Mikro_Server"_s);
    c.port = int(ToMoney(setting(u"Mikro_Port"_s)).wholePart());
    c.user = setting(u"Mikro_User"_s);
    c.password = ReadIniValue(u"Ayar"_s, u"Mikro_Pass"_s, settingsIni());
    c.tableDatabase = setting(u"Mikro_Database"_s);
    c.database = chosenDatabase.trimmed().isEmpty() ? c.tableDatabase : chosenDatabase.trimmed();
    return c;
}

QString OutsideConnection::connectionText() const
{
    QString text = u"DRIVER={%1};SERVER=%2;"_s.arg(QString(driver).remove(u'}'), braced(server));
    if (port > 0)
        text += u"PORT=%1;"_s.arg(port);
    return text + u"DATABASE=%1;UID=%2;PWD=%3;"_s.arg(braced(database), braced(user), braced(password));
}

QString OutsideConnection::shownText() const
{
    return u"Server=%1;Database=%2;User=%3"_s.arg(server, database, user);
}

QStringList outsideDatabaseChoices()
{
    QStringList out;
    for (int i = 1; i <= 10; ++i) {
        const QString name = setting(u"Mikro_Database%1"_s.arg(i));
        if (name.size() >= 4)
            out << name;
    }
    return out;
}

bool isPlainDatabaseName(const QString &name)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9_]+$"_s);
    return plain.match(name).hasMatch();
}

OdbcOutsideSink::OdbcOutsideSink(OutsideConnection connection)
    : m_connection(std::move(connection))
    , m_name(u"mikro_"_s + QUuid::createUuid().toString(QUuid::Id128))
{
}

OdbcOutsideSink::~OdbcOutsideSink()
{
    m_inserts.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QString OdbcOutsideSink::begin()
{
    if (!isPlainDatabaseName(m_connection.tableDatabase) || !isPlainDatabaseName(m_connection.database))
        return u"Mikro veritabanı adı geçersiz."_s;
    if (!QSqlDatabase::isDriverAvailable(u"QODBC"_s))
        return u"ODBC sürücüsü yüklü değil."_s;
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(u"QODBC"_s, m_name);
        m_db.setDatabaseName(m_connection.connectionText());
        m_db.setConnectOptions(u"SQL_ATTR_LOGIN_TIMEOUT=10"_s);
    }
    if (!m_db.isOpen() && !m_db.open())
        return errorOf(m_db.lastError());
    if (!m_db.transaction())
        return errorOf(m_db.lastError());
    return {};
}

QString OdbcOutsideSink::tableName(const QString &table) const
{
    const QSqlDriver *d = m_db.driver();
    return d->escapeIdentifier(m_connection.tableDatabase, QSqlDriver::TableName) + u'.'
        + d->escapeIdentifier(u"dbo"_s, QSqlDriver::TableName) + u'.'
        + d->escapeIdentifier(table, QSqlDriver::TableName);
}

QString OdbcOutsideSink::insert(const OutsideRow &row)
{
    QStringList columns;
    columns.reserve(row.values.size());
    for (const auto &[column, value] : row.values)
        columns << m_db.driver()->escapeIdentifier(column, QSqlDriver::FieldName);
    const QString key = row.table + u'\n' + columns.join(u',');
    auto at = m_inserts.find(key);
    if (at == m_inserts.end()) {
        QSqlQuery q(m_db);
        const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            tableName(row.table), columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s));
        if (!q.prepare(sql))
            return errorOf(q.lastError());
        at = m_inserts.insert(key, q);
    }
    QSqlQuery &q = *at;
    for (qsizetype i = 0; i < row.values.size(); ++i)
        q.bindValue(int(i), bindable(row.values[i].second));
    if (!q.exec())
        return errorOf(q.lastError());
    return {};
}

QString OdbcOutsideSink::commit()
{
    if (!m_db.commit())
        return errorOf(m_db.lastError());
    return {};
}

void OdbcOutsideSink::rollback()
{
    if (m_db.isOpen())
        m_db.rollback();
}

} // namespace zepo::orders
