#include "postings/copied_rows.h"

using namespace Qt::StringLiterals;

namespace zepo::postings {

CopiedRows::CopiedRows(const Database &db, const QString &table, const QStringList &columns, Kind kind)
    : m_db(db)
{
    const Dialect &d = db.dialect();
    QStringList names, marks;
    for (const QString &c : columns) {
        names << (kind == Kind::Appended ? d.quote(c) : d.quote(c) + u" = ?"_s);
        marks << u"?"_s;
    }
    QString sql;
    if (kind == Kind::Appended) {
        sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(d.quote(table), names.join(u", "_s),
                                                       marks.join(u", "_s));
    } else {
        // The counters and the parameters are one row: another would be read in its place.
        const Scalar count = db.scalar(u"SELECT COUNT(*) FROM "_s + d.quote(table));
        if (!count.ok()) {
            m_error = count.error;
            return;
        }
        if (count.toInt() != 1) {
            m_error = u"%1 tablosunda tek satır bekleniyordu, %2 satır var."_s.arg(table).arg(count.toInt());
            return;
        }
        sql = u"UPDATE %1 SET %2"_s.arg(d.quote(table), names.join(u", "_s));
    }
    m_query = db.prepare(sql, &m_error);
}

QString CopiedRows::add(const QVariantList &values)
{
    if (!m_error.isEmpty())
        return m_error;
    const ExecResult r = Database::run(m_query, values, m_db);
    return r.ok ? QString() : r.error;
}

} // namespace zepo::postings
