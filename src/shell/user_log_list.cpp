#include "shell/user_log_list.h"

#include "core/db/database.h"
#include "core/db/params.h"

namespace zepo::shell {

namespace {

bool hasLog(const Database &firm)
{
    return firm.isOpen() && firm.dialect().tableExists(firm, QStringLiteral("user_log"));
}

QStringList distinctTexts(const Database &firm, const QString &column)
{
    QStringList out;
    if (!hasLog(firm))
        return out;
    // Column names come from this file only.
    const QList<Row> rows
        = firm.rows(QStringLiteral("SELECT %1 FROM user_log GROUP BY %1 ORDER BY %1").arg(column));
    for (const Row &r : rows)
        out << r.value(0).toString();
    return out;
}

} // namespace

QList<UserLogEntry> userLogRows(const Database &firm, const UserLogFilter &filter)
{
    QList<UserLogEntry> out;
    if (!hasLog(firm))
        return out;
    QString sql = QStringLiteral("SELECT tarih, kod, sayfa, islem_tipi, islem_ack, islem_tutar, "
                                 "islem_kodu, islem_id FROM user_log WHERE tarih >= ? AND tarih < ?");
    QVariantList params = dayRange(filter.from, filter.to).params();
    if (!filter.allUsers) {
        sql += QStringLiteral(" AND kod = ?");
        params << filter.userCode;
    }
    if (!filter.action.isEmpty()) {
        sql += QStringLiteral(" AND islem_tipi = ?");
        params << filter.action;
    }
    if (!filter.page.isEmpty()) {
        sql += QStringLiteral(" AND sayfa = ?");
        params << filter.page;
    }
    sql += QStringLiteral(" ORDER BY tarih DESC");
    for (const Row &r : firm.rows(sql, params)) {
        out << UserLogEntry {dateTimeOf(r.value(0)), r.value(1).toString(), r.value(2).toString(),
                             r.value(3).toString(),  r.value(4).toString(), ToMoney(r.value(5)),
                             r.value(6).toString(),  ToMoney(r.value(7))};
    }
    return out;
}

QList<LogUser> userLogUsers(const Database &firm, const Database &master)
{
    QList<LogUser> out;
    for (const QString &code : distinctTexts(firm, QStringLiteral("kod"))) {
        const QVariant name = master.isOpen()
            ? master.scalar(QStringLiteral("SELECT ad FROM kliste WHERE kod = ?"), {code})
            : QVariant();
        out << LogUser {code, name.isValid() && !name.isNull() ? name.toString() : QStringLiteral("-")};
    }
    return out;
}

QStringList userLogPages(const Database &firm)
{
    return distinctTexts(firm, QStringLiteral("sayfa"));
}

QStringList userLogActions(const Database &firm)
{
    return distinctTexts(firm, QStringLiteral("islem_tipi"));
}

} // namespace zepo::shell
