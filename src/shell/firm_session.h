// Opening a firm: its card into the login state and its firm and shared connections.
#pragma once

#include <QString>

namespace zepo::shell {

// Loads the firm card and parameters of `firmCode` into the login state and opens the firm
// and shared connections (closing the previous ones). False with the reason when the firm
// database could not be opened.
bool SelectFirm(const QString &firmCode, QString *error = nullptr);

} // namespace zepo::shell
