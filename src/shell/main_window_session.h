// The data side of the main window's life: what its load reads, the firm switch and the
// backup made on exit.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zepo::shell {

// transportExpenseCode and transportStockCode from the firm's parameters.
void loadTransportCodes();
// True when the firm asks for the salary reminder and last month has no salary rows yet.
bool salaryReminderDue(const QDate &today);

// Opens a firm in the login state (card, parameters, connections); SelectFirm by default,
// replaceable for tests.
using FirmOpener = std::function<bool(const QString &firmCode, QString *error)>;
FirmOpener &firmOpener();

// Opens `firmCode` in place of the current firm: its connections and values, the user's
// rights scoped to the new firm's kind, and the firm remembered as the last one used.
bool switchToFirm(const QString &firmCode, QString *error = nullptr);
// The twenty rights evaluated again for a main or other firm (the support login keeps all).
void rescopeRights(bool mainFirm);
// The firm chosen last at this workstation, preselected by the next login.
void rememberLastFirm(const QString &firmCode);
// "Zepo 6.0.12  FİRMA (Kullanıcı:KASA1)".
QString mainWindowCaption();

// Backs the firm database up when this computer hosts the data and the firm asks for it;
// the file written, or empty. Failures are passed over.
QString backupOnExit(const QDateTime &at = QDateTime::currentDateTime());
void closeFirmConnections();

} // namespace zepo::shell
