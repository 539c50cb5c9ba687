// The user action log: one row per consequential action, in the firm database.
#pragma once

#include <QString>
#include <QVariant>

namespace zepo {

class Database;
struct Session;

// Appends one row of `user_log` on the session's firm connection for its user, inside the
// caller's transaction when there is one. A database without the table (the schema makes it)
// keeps no row; overlong texts are cut to the column widths; the caller never fails by it.
void WriteUserLog(const Session &session, const QString &page, const QString &description,
                  const QString &action, const QVariant &recordNo, const QString &code,
                  const QVariant &amount);
// The same on a given database and user; false when the row was lost.
bool writeUserLog(const Database &firm, const QString &userCode, const QString &page,
                  const QString &description, const QString &action, const QVariant &recordNo,
                  const QString &code, const QVariant &amount);

} // namespace zepo
