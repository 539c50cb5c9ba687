// Small pieces the card and list screens of the shell share.
#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace zepo::shell {

// Pixels of a width given in twips.
int twips(int value);
// A picture button with an icon of resimler/ikonlar/ (bare when the file is missing).
QToolButton *pictureButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                           const QString &toolTip);
// The form colour of the options, else the background picture resimler/form.jpg.
void applyFormBackground(QWidget *screen);
// Closes a screen, through the registry when it loaded it.
void closeScreen(QWidget *screen);

} // namespace zepo::shell
