// Closing a screen of the shell, by its button or its key.
#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

namespace zepo::shell {

// A button with its caption; Enter presses it while it has the focus, as Space does.
QPushButton *captionButton(QWidget *parent, const QString &objectName, const QString &caption);
// The close picture button of `screen`, placed in `parent`.
QToolButton *closeButton(QWidget *screen, QWidget *parent, const QString &objectName);
// Closes a screen, through the registry when it loaded it.
void closeScreen(QWidget *screen);

} // namespace zepo::shell
