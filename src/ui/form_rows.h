// Building a screen's boxes: controls made with their control names, captions laid out beside
// their boxes in rows, button rows, and the small behaviours entry flows share (typed keys
// changed as they come, colours that follow the focus, an amount shown formatted elsewhere).
#pragma once

#include "ui/flow_layout.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zepo {

class DateBox;
class KeyTable;
class MoneyBox;

template<class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Controls of one screen, each with its control name; made in `parent`, or in the screen.
class Controls
{
public:
    explicit Controls(QWidget *screen)
        : m_screen(screen)
    {
    }

    QLineEdit *edit(const QString &name, QWidget *parent = nullptr) const;
    QLineEdit *readOnly(const QString &name, QWidget *parent = nullptr) const;
    MoneyBox *money(const QString &name, int decimals, QWidget *parent = nullptr) const;
    DateBox *date(const QString &name, QWidget *parent = nullptr) const;
    // An editable list takes no completion of Qt's own: the screen completes it.
    QComboBox *combo(const QString &name, bool editable = false, QWidget *parent = nullptr) const;
    QLabel *caption(const QString &text, const QString &name = {}, QWidget *parent = nullptr) const;
    QLabel *boldCaption(const QString &text, const QString &name = {}, QWidget *parent = nullptr) const;
    // A panel of the flow, hidden until the flow reaches it.
    QGroupBox *panel(const QString &name, const QString &title = {}, QWidget *parent = nullptr) const;
    // A button of a button panel: Enter presses it (see buttonKeys); light yellow with the focus,
    // `away` without it.
    QPushButton *flowButton(const QString &name, const QString &text, QWidget *parent,
                            const QColor &away = QColor(0x80, 0x80, 0xFF)) const;
    // A panel's row of flow buttons, {control name, caption} in order, laid out side by side.
    QList<QPushButton *> flowButtons(QWidget *panel, const QList<std::pair<QString, QString>> &buttons,
                                     const QColor &away = QColor(0x80, 0x80, 0xFF)) const;
    // The "..." beside a box: a click only, it takes no focus.
    QPushButton *captionButton(const QString &name, const QString &toolTip = {},
                               QWidget *parent = nullptr) const;
    // The button that closes the screen; it takes no focus.
    QPushButton *closeButton(const QString &name, const QString &text = QStringLiteral("KAPAT")) const;

private:
    QWidget *in(QWidget *parent) const { return parent ? parent : m_screen; }
    QWidget *m_screen;
};

// One caption and its box; a box spans `span` box columns of the row.
struct FormField
{
    QString caption;
    QWidget *box;
    int span = 1;
};
using FormRow = QList<FormField>;

// Rows of caption-box pairs on a grid, as many pairs to a line as the longest row has; the last
// box of a shorter row spans the rest of the line, and a box without a caption (a null one)
// takes the caption's place too. Each caption is its box's buddy, so showField shows or hides
// both. The captions are made in `parent`; the layout is the caller's to place.
QGridLayout *formRows(QWidget *parent, const QList<FormRow> &rows);
// A box with what stands beside it (a "..." button, a unit, its display twin) in one cell;
// the first widget takes the room.
QWidget *inOne(QWidget *parent, const QList<QWidget *> &widgets);
// Buttons side by side, the room after them, going on in a new line where the width runs out:
// the layout of `panel`, or with no panel one for the caller to place.
FlowLayout *buttonRow(QWidget *panel, const QList<QPushButton *> &buttons);
// A box and the caption laid out for it, shown or hidden together.
void showField(QWidget *box, bool shown);

// A row of flow buttons: Enter presses one, Left and Up move to the one before, Right and
// Down to the one after.
void buttonKeys(KeyTable &keys, const QList<QPushButton *> &row);
// Typed characters changed before the box sees them (a "," for ".", a "-" for "_").
void mapTypedKeys(QWidget *box, std::function<QChar(QChar)> map);
// The entry flows' text colours: red while the box has the focus, dark blue after it; `shows`
// is the box that takes the colour (a display twin), the box itself by default. With
// `caretAtEnd` the caret goes to the end on entry instead of the whole text being selected.
// The box takes the kit's focus colour as well.
void colourTextOnFocus(QWidget *box, QWidget *shows = nullptr, bool caretAtEnd = false);
// Typing a letter, digit, blank or dot at the end of an editable list's text completes it from
// the list's entries as `complete` finds (entries, typed text, caret), the completed part selected.
void completeAsTyped(
    QComboBox *box,
    std::function<std::optional<QString>(const QStringList &, const QString &, int)> complete);
// Runs `action` each time the box gets the focus (a box that opens a button panel).
void onFocus(QWidget *box, std::function<void()> action);
// An amount typed in `box` and shown formatted in a read-only box at the same place: the typing
// box keeps the plain number and no room of its own, the display follows every change with the
// box's decimals, takes the focus colour and hands the focus on to the box.
QLineEdit *formattedTwin(MoneyBox *box, const QString &displayName);

} // namespace zepo
