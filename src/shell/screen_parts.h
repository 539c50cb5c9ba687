// Small pieces the card and list screens of the shell share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace zepo::shell {

// Pixels of a width given in twips.
int twips(int value);
// A picture button with an icon of resimler/ikonlar/ (bare when the file is missing).
QToolButton *pictureButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                           const QString &toolTip);
// A button with its caption; Enter presses it while it has the focus, as Space does.
QPushButton *captionButton(QWidget *parent, const QString &objectName, const QString &caption);
// The close picture button of `screen`, placed in `parent`.
QToolButton *closeButton(QWidget *screen, QWidget *parent, const QString &objectName);
// The six picture buttons of a card editor, left to right: search, new, correct, delete, save
// (`names` and `actions` in that order) and close (the sixth name), then the mode label.
QHBoxLayout *cardButtonBar(QWidget *screen, const QStringList &names,
                           const std::array<std::function<void()>, 5> &actions, QLabel *modeLabel);
// A read-only list grid with its headings and column widths in twips, one row selected at a time.
QTableWidget *listGrid(QWidget *parent, const QString &objectName, const QStringList &headings,
                       const QList<int> &twipWidths);
// Closes a screen, through the registry when it loaded it.
void closeScreen(QWidget *screen);

} // namespace zepo::shell
