// What screens read of the main window without knowing its class: its size, the widths of the
// side panel and the tree, the tree's captions and the toolbar pictures' state.
#pragma once

#include <QString>

class QWidget;

namespace zepo {

// The main window (object name "MDIForm1"), or nullptr before login.
QWidget *mainWindow();
// Width of the side panel `tbr` and of the tree `menu`; 0 when hidden or missing.
int sidePanelWidth();
int menuTreeWidth();
// Caption of the tree's first root ("Lojistik", "Petrol" or another group); empty when none.
QString firstMenuRootCaption();
// True when a node of the tree has this caption ("Personel").
bool menuHasCaption(const QString &caption);
// True when the toolbar picture ("Image8") exists and is enabled.
bool toolbarPictureEnabled(const QString &picture);

} // namespace zepo
