// Whether a firm's database is the firm's and at rest before the firm box opens it or the table update
// writes into it, and which of the server's databases are another installation's.
#pragma once

#include "core/schema/server_survey.h"

namespace zepo {

// Why firm `code`'s database is neither opened nor updated, for the user: not the firm's
// (emptyFirmRefusal), a firm's tables standing without their keys or without the rows every firm holds,
// as a restore loading them leaves them, or tables the program's role may not use. `brief` is the line the
// update's closing message gives it. Empty where it may be opened.
struct FirmRefusal
{
    QString text;
    QString brief;
    bool isEmpty() const { return text.isEmpty(); }
};
FirmRefusal firmRefusal(const ServerSurvey &survey, const QString &code);
// The same from a look at that database alone, and at the whole server only where it is not the firm's.
FirmRefusal firmRefusal(const ServerSpec &server, const Database &master, const QString &code);

// Why the table update of the master and every firm does not run: databases holding a firm's rows that
// no row of the master's register lists (`listed`), apart from the copies kept of listed firms. Empty
// where there are none.
QString unlistedFirmsRefusal(const ServerSurvey &survey, const QStringList &listed);

} // namespace zepo
