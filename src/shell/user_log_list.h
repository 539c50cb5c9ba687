// What the log viewer lists: the rows of `user_log` by user, page, action and dates.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::shell {

struct UserLogFilter
{
    bool allUsers = false;
    QString userCode; // when not allUsers; an empty code lists nothing
    QString page; // empty: every page
    QString action; // empty: every action
    QDate from;
    QDate to; // inclusive, the whole day
};

struct UserLogEntry
{
    QDateTime time;
    QString userCode;
    QString page;
    QString action;
    QString description;
    Money amount;
    QString code;
    Money recordNo;
};

// Newest first.
QList<UserLogEntry> userLogRows(const Database &firm, const UserLogFilter &filter);

struct LogUser
{
    QString code;
    QString name; // "-" when no user card has the code
};
// The user codes found in the log, with their names from the master database.
QList<LogUser> userLogUsers(const Database &firm, const Database &master);
QStringList userLogPages(const Database &firm);
QStringList userLogActions(const Database &firm);

} // namespace zepo::shell
