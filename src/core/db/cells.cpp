#include "core/db/cells.h"

#include "core/db/values.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace zepo {

bool RowCells::isNull(int i) const
{
    return m_stmt ? sqlite3_column_type(m_stmt, i) == SQLITE_NULL : m_query->isNull(i);
}

bool RowCells::isText(int i) const
{
    return m_stmt ? sqlite3_column_type(m_stmt, i) == SQLITE_TEXT
                  : m_query->value(i).typeId() == QMetaType::QString && !m_query->isNull(i);
}

QVariant RowCells::value(int i) const
{
    return m_stmt ? directValue(m_stmt, i) : m_query->value(i);
}

QString RowCells::text(int i) const
{
    if (!m_stmt) {
        const QVariant v = m_query->value(i);
        return v.isNull() ? QString() : v.toString();
    }
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_TEXT:
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_stmt, i)),
                       sqlite3_column_bytes16(m_stmt, i) / qsizetype(sizeof(QChar)));
    default:
        return directValue(m_stmt, i).toString();
    }
}

QStringView RowCells::view(int i, QString *scratch) const
{
    if (m_stmt) {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_TEXT: {
            const void *chars = sqlite3_column_text16(m_stmt, i);
            return QStringView(static_cast<const char16_t *>(chars),
                               sqlite3_column_bytes16(m_stmt, i) / qsizetype(sizeof(QChar)));
        }
        default:
            break;
        }
    }
    *scratch = text(i);
    return *scratch;
}

std::optional<Money> RowCells::money(int i) const
{
    if (!m_stmt)
        return Money::fromVariant(m_query->value(i));
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_FLOAT:
        return Money::fromDouble(sqlite3_column_double(m_stmt, i));
    case SQLITE_INTEGER:
        // A number held in the variant itself: no allocation, the same bounds.
        return Money::fromVariant(QVariant(qlonglong(sqlite3_column_int64(m_stmt, i))));
    default:
        return Money::fromVariant(directValue(m_stmt, i));
    }
}

qint64 RowCells::toLongLong(int i) const
{
    if (m_stmt && sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, i);
    return value(i).toLongLong();
}

} // namespace zepo
