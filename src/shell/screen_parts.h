// Small pieces the card and list screens of the shell share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QHBoxLayout;
class QLabel;
class QTableWidget;
class QToolButton;
class QWidget;

namespace zepo::shell {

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
