#include "shell/home/day_notes.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"

namespace zepo::shell {

using namespace Qt::StringLiterals;

std::optional<QString> loadDayNote(const Database &firm, const QDate &day)
{
    const QList<Row> rows = firm.rows(u"SELECT ack FROM defter WHERE tarih >= ? AND tarih < ? LIMIT 1"_s,
                                      dayRange(day).params());
    if (rows.isEmpty())
        return std::nullopt;
    return rows[0][0].toString();
}

QList<int> noteDaysOfMonth(const Database &firm, int year, int month)
{
    const QDate first(year, month, 1);
    QList<int> days;
    for (const Row &r : firm.rows(u"SELECT tarih FROM defter WHERE tarih >= ? AND tarih < ? ORDER BY tarih"_s,
                                  {first, first.addMonths(1)})) {
        const int day = dateOf(r[0]).day();
        if (days.isEmpty() || days.last() != day)
            days << day;
    }
    return days;
}

int dayNoteLength()
{
    return schema::table(u"defter"_s).column(u"ack"_s)->type.length;
}

bool saveDayNote(const Database &firm, const QString &userCode, const QDate &day, const QString &text,
                 QString *error)
{
    if (text.size() > dayNoteLength()) {
        if (error)
            *error = u"Not en fazla %1 karakter olabilir."_s.arg(dayNoteLength());
        return false;
    }
    const QString failed = transact(firm, [&] {
        if (text.isEmpty())
            return firm.exec(u"DELETE FROM defter WHERE tarih >= ? AND tarih < ?"_s, dayRange(day).params())
                .error;
        const ExecResult r
            = firm.exec(u"UPDATE defter SET ack = ?, tarih = ? WHERE tarih >= ? AND tarih < ?"_s,
                        QVariantList {text, dayParam(day)} + dayRange(day).params());
        if (!r || r.rowsAffected > 0)
            return r.error;
        return firm.exec(u"INSERT INTO defter (tarih, ack) VALUES (?, ?)"_s, {dayParam(day), text}).error;
    });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return false;
    }
    writeUserLog(firm, userCode, u"DEFTER"_s, formatShortDate(day) + u' ' + text.left(100), u"YENİ KAYIT"_s,
                 0, u"-"_s, 0);
    return true;
}

} // namespace zepo::shell
