// The data side of the main window's life: what its load reads, the firm switch and the
// backup made on exit.
#pragma once

#include "shell/firm_session.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zepo {
struct Session;
}

namespace zepo::shell {

// True when the firm asks for the salary reminder and last month has no salary rows yet.
bool salaryReminderDue(const Session &session, const QDate &today);

// Opens `firmCode` in place of the current firm (card, parameters and connections, and the
// firm remembered as the last one used) and scopes the user's rights to the new firm's kind.
FirmChoice switchToFirm(Session &session, const QString &firmCode);
// The twenty rights evaluated again for a main or other firm (the support login keeps all).
void rescopeRights(Session &session, bool mainFirm);
// "Zepo 6.0.12  FİRMA (Kullanıcı:KASA1)".
QString mainWindowCaption(const Session &session);

// Backs the firm database up when this computer hosts the data and the firm asks for it;
// the file written, or empty. Failures are passed over.
QString backupOnExit(const Session &session, const QDateTime &at);
void closeFirmConnections(Session &session);

} // namespace zepo::shell
