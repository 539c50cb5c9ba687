// The look every screen shares: the focus colour, picture buttons, twips.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QToolButton;
class QWidget;

namespace zepo {

// The light yellow a box takes while it has the focus.
QColor focusColour();

// The box turns the focus colour with its whole text selected when it gets the focus, and takes
// its own colour back when it loses it. Installing twice on one box changes nothing.
void paintOnFocus(QWidget *box);
void paintOnFocus(const QList<QWidget *> &boxes);

// A picture button with an icon of resimler/ikonlar/ in the program folder; without the file
// the button shows its tool tip as text.
QToolButton *pictureButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                           const QString &toolTip);

// Pixels of a length in twips (15 to a pixel), multiplied first by the screen scale where the
// screen asks for it ("3000 × screenScale").
// A widget a mode shows or hides keeps its room, so that nothing beside or below it moves under the
// user's pointer as the mode changes.
void keepRoomWhenHidden(QWidget *widget);

int twipsToPixels(double twips, double screenScale = 1.0);
int pixelsToTwips(int pixels);

} // namespace zepo
