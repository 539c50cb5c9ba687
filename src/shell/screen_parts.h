// Closing a screen of the shell, by its button or its key.
#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace zepo::shell {

// The close picture button of `screen`, placed in `parent`.
QToolButton *closeButton(QWidget *screen, QWidget *parent, const QString &objectName);
// Closes a screen, through the registry when it loaded it.
void closeScreen(QWidget *screen);

} // namespace zepo::shell
