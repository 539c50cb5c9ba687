#include "core/db/values.h"

#include "core/db/database.h"
#include "core/db/sqlite_functions.h"
#include "core/money.h"

#include <QSqlQuery>
#include <QUuid>
#include <sqlite3.h>

#include <tuple>

namespace zepo {

namespace {

// The values Qt's drivers bind as NULL.
bool boundAsNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(value.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(value.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid *>(value.constData())->isNull();
    default:
        return false;
    }
}

// "yyyy-MM-dd HH:mm:ss", with ".zzz" when asked, written digit by digit: the locale's formatter
// costs more than the statement for the dates a posting binds. Other years go the long way.
QString wallClockText(const QDateTime &at, bool millis)
{
    const QDate day = at.date();
    const QTime time = at.time();
    if (day.year() < 1 || day.year() > 9999 || !time.isValid())
        return at.toString(millis ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                  : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text(millis ? 23 : 19, Qt::Uninitialized);
    QChar *out = text.data();
    auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += digits;
    };
    auto sep = [&out](char16_t c) { *out++ = QChar(c); };
    put(day.year(), 4);
    sep(u'-');
    put(day.month(), 2);
    sep(u'-');
    put(day.day(), 2);
    sep(u' ');
    put(time.hour(), 2);
    sep(u':');
    put(time.minute(), 2);
    sep(u':');
    put(time.second(), 2);
    if (millis) {
        sep(u'.');
        put(time.msec(), 3);
    }
    return text;
}

// "yyyy-MM-dd", likewise.
QString isoDayText(const QDate &day)
{
    if (day.year() < 1 || day.year() > 9999)
        return day.toString(Qt::ISODate);
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    for (const auto &[value, at, digits] :
         {std::tuple {day.year(), 0, 4}, {day.month(), 5, 2}, {day.day(), 8, 2}})
        for (int i = digits - 1, v = value; i >= 0; --i, v /= 10)
            out[at + i] = QChar(u'0' + v % 10);
    out[4] = out[7] = QChar(u'-');
    return text;
}

} // namespace

QVariant Database::bindable(const QVariant &value, QString *error) const
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        if (engine() == Engine::SQLite) {
            const qint64 limit = dialect().moneyLimitUnits();
            if (limit > 0 && (m.units() > limit || m.units() < -limit)) {
                if (error)
                    *error = sqliteLimitMessage(false);
                return {};
            }
            return m.toDouble();
        }
        return m.toPlainString();
    }
    if (engine() == Engine::SQLite) {
        switch (value.typeId()) {
        case QMetaType::QDate:
            return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(isoDayText(*static_cast<const QDate *>(value.constData())));
        case QMetaType::QDateTime:
            return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(wallClockText(value.toDateTime(), false));
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        default:
            break;
        }
    } else if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    } else if (value.typeId() == QMetaType::QDateTime && !value.isNull()) {
        // The driver would send UTC; the columns hold the wall-clock time as entered.
        return wallClockText(value.toDateTime(), true);
    }
    return value;
}

// Binds every value; false with the reason when one cannot be stored.
bool bindAll(QSqlQuery &q, const QVariantList &params, const Database &db, QString *error)
{
    for (int i = 0; i < params.size(); ++i) {
        QString refused;
        const QVariant v = db.bindable(params[i], &refused);
        if (!refused.isEmpty()) {
            *error = refused;
            return false;
        }
        q.bindValue(i, v);
    }
    return true;
}

// A column of the current row as Qt's SQLite driver reads it.
QVariant directValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant(QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(stmt, i)),
                                sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar))));
    }
}
// Binds a value as Qt's SQLite driver binds it; `value` outlives the statement's run.
int bindDirect(sqlite3_stmt *stmt, int i, const QVariant &value)
{
    const int at = i + 1;
    if (boundAsNull(value))
        return sqlite3_bind_null(stmt, at);
    switch (value.typeId()) {
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(value.constData());
        // Its length given, the text needs no terminating copy, which utf16() makes of a literal.
        return sqlite3_bind_text16(stmt, at, text->constData(), int(text->size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, at, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, at, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, at, value.toLongLong());
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(stmt, at, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::QDateTime: {
        const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(stmt, at, text.constData(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QString text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        return sqlite3_bind_text16(stmt, at, text.constData(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(stmt, at, text.constData(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

namespace {

// "yyyy-MM-dd" at the start of a stored value, digit by digit: every list reads a date per row.
QDate isoDay(QStringView s)
{
    if (s.size() < 10 || !s[4].isPunct() || !s[7].isPunct())
        return {};
    int parts[3] = {};
    const int from[3] = {0, 5, 8}, width[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = from[p]; i < from[p] + width[p]; ++i) {
            if (!s[i].isDigit())
                return {};
            parts[p] = parts[p] * 10 + s[i].digitValue();
        }
    return QDate(parts[0], parts[1], parts[2]);
}

// "HH:mm[:ss[.zzz]]" after the day; midnight when nothing follows it.
QTime isoTime(QStringView s)
{
    if (s.isEmpty())
        return QTime(0, 0);
    int hms[3] = {};
    int at = 0;
    for (int p = 0; p < 3 && at < s.size(); ++p) {
        if (p > 0) {
            if (s[at] != u':')
                return {};
            ++at;
        }
        if (at + 2 > s.size() || !s[at].isDigit() || !s[at + 1].isDigit())
            return {};
        hms[p] = s[at].digitValue() * 10 + s[at + 1].digitValue();
        at += 2;
    }
    int ms = 0;
    if (at < s.size() && (s[at] == u'.' || s[at] == u',')) {
        int scale = 100;
        for (++at; at < s.size() && s[at].isDigit(); ++at, scale /= 10)
            ms += s[at].digitValue() * scale;
    }
    // An offset or anything else after the time is not the program's.
    if (at != s.size())
        return {};
    return QTime(hms[0], hms[1], hms[2], ms);
}

} // namespace

QDate dateOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return *static_cast<const QDate *>(value.constData());
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(value.constData())->date();
    case QMetaType::QString:
        return isoDay(QStringView(*static_cast<const QString *>(value.constData())).trimmed());
    default:
        return isoDay(value.toString().trimmed());
    }
}

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString();
    const QStringView s = QStringView(text).trimmed();
    const QDate day = isoDay(s);
    if (!day.isValid())
        return {};
    QStringView rest = s.mid(10);
    if (!rest.isEmpty() && (rest[0] == u' ' || rest[0] == u'T'))
        rest = rest.mid(1);
    const QTime time = isoTime(rest);
    if (!time.isValid()) {
        // Not the program's own form: as the driver would read it, else the day alone.
        QString spelled = s.toString();
        spelled.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime parsed = QDateTime::fromString(spelled, Qt::ISODateWithMs);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(spelled, Qt::ISODate);
        return parsed.isValid() ? parsed : day.startOfDay();
    }
    // A time the day does not have (a clock put forward) falls to the day's first moment.
    const QDateTime at(day, time);
    return at.isValid() ? at : day.startOfDay();
}

} // namespace zepo
