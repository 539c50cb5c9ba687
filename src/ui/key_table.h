// Which boxes of a screen react to which keys, declared as data.
#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace zepo {

// Up, Down and Enter in the box named `box` move the focus, without checks, to the boxes named;
// an empty name leaves that key to the box.
struct FocusMove
{
    QString box, up, down, enter;
};

// One event filter serves the whole table; a key that a box has in the table reaches neither
// the box nor a shortcut of the window. A box not in the table keeps its keys to itself.
// Keypad Enter counts as Enter, and the keypad modifier is ignored.
class KeyTable : public QObject
{
    Q_OBJECT
public:
    using Keys = QList<QKeyCombination>;

    explicit KeyTable(QObject *parent = nullptr);

    // The action runs when one of `keys` is pressed in one of `boxes`. A later entry for the same
    // box and key replaces the earlier one.
    void add(const QList<QWidget *> &boxes, const Keys &keys, std::function<void()> action);
    // As add, but the key goes on to the box when the action returns false (a key the screen
    // takes only in some states, such as Delete clearing the card outside the modes).
    void addPassing(const QList<QWidget *> &boxes, const Keys &keys, std::function<bool()> action);

    // Irregular focus moves as data, by the control names of `screen`.
    void addFocusMoves(const QWidget *screen, const QList<FocusMove> &moves);

    // Enter in a box of the chain moves the focus to the next box that can take it (enabled,
    // shown, focusable); Enter in the last box does nothing. An entry of the table for Enter in
    // a box wins over the chain.
    void setEnterChain(const QList<QWidget *> &chain);
    // Down moves to the next box of this chain, Up to the previous one; at either end the focus
    // stays. Irregular arrow moves are plain entries of the table.
    void setArrowChain(const QList<QWidget *> &chain);

    // The focus moves along the Enter chain from `box`: what Enter does after a box's own check.
    void focusNext(QWidget *box) const;
    void focusPrevious(QWidget *box) const;

    // Whether a key press in the box is taken by the table (entry or chain).
    bool handles(QWidget *box, QKeyCombination key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int code(QKeyCombination key);
    void watch(QWidget *box);
    QWidget *boxOf(QObject *watched) const;
    std::function<bool()> actionFor(QWidget *box, QKeyCombination key) const;

    QHash<QWidget *, QHash<int, std::function<bool()>>> m_entries;
    QList<QWidget *> m_enterChain;
    QList<QWidget *> m_arrowChain;
    QHash<QObject *, QWidget *> m_watched; // a box, or its focus proxy, -> the box
};

} // namespace zepo
