// Opening a firm: its card into the session and its firm and shared connections.
#pragma once

#include "core/session_parameters.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace zepo {
struct Session;
}

namespace zepo::shell {

enum class FirmChoice {
    Accepted, // firm card loaded, firm and shared connections open
    NotFound, // no such firm: the firm box is emptied
    CodeDiffers, // the stored code differs (letter case ...): the box is emptied
    DatabaseUnavailable, // the firm database did not open; the message was shown
};

// Whether firm `firmCode`'s row of the register can be read now; where not, the user is told why.
bool firmRegisterReadable(const Session &session, const QString &firmCode);
// Loads the firm card and parameters of `firmCode` into the session and opens the firm
// connection, then the shared one (closing the previous ones); shows the messages of a
// connection that fails. A firm database that did not open puts the text shown in *message.
FirmChoice chooseFirm(Session &session, const QString &firmCode, QString *message = nullptr);
// As chooseFirm; true when the firm was accepted, otherwise false with the reason.
bool SelectFirm(Session &session, const QString &firmCode, QString *error = nullptr);

} // namespace zepo::shell
