#include "ui/key_table.h"

#include "ui/box_fields.h"

#include <QKeyEvent>
#include <QWidget>

namespace zepo {

namespace {

bool canTakeFocus(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

// The next box of `chain` after `from` (step +1 or -1) that can take the focus.
QWidget *along(const QList<QWidget *> &chain, QWidget *from, int step)
{
    const qsizetype at = chain.indexOf(from);
    if (at < 0)
        return nullptr;
    for (qsizetype i = at + step; i >= 0 && i < chain.size(); i += step) {
        if (canTakeFocus(chain[i]))
            return chain[i];
    }
    return nullptr;
}

const int enterCode = int(Qt::Key_Return);

} // namespace

KeyTable::KeyTable(QObject *parent)
    : QObject(parent)
{
}

int KeyTable::code(QKeyCombination key)
{
    const Qt::Key k = key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key();
    const Qt::KeyboardModifiers mods = key.keyboardModifiers() & ~Qt::KeypadModifier;
    return QKeyCombination(mods, k).toCombined();
}

void KeyTable::add(const QList<QWidget *> &boxes, const Keys &keys, std::function<void()> action)
{
    addPassing(boxes, keys, [action = std::move(action)] {
        action();
        return true;
    });
}

void KeyTable::addPassing(const QList<QWidget *> &boxes, const Keys &keys, std::function<bool()> action)
{
    for (QWidget *box : boxes) {
        watch(box);
        for (QKeyCombination key : keys)
            m_entries[box].insert(code(key), action);
    }
}

void KeyTable::addFocusMoves(const QWidget *screen, const QList<FocusMove> &moves)
{
    for (const FocusMove &m : moves) {
        QWidget *box = namedBox(screen, m.box);
        const std::pair<Qt::Key, QString> targets[] {
            {Qt::Key_Up, m.up}, {Qt::Key_Down, m.down}, {Qt::Key_Return, m.enter}};
        for (const auto &[key, name] : targets) {
            if (name.isEmpty())
                continue;
            QWidget *to = namedBox(screen, name);
            add({box}, {key}, [to] { to->setFocus(Qt::OtherFocusReason); });
        }
    }
}

void KeyTable::setEnterChain(const QList<QWidget *> &chain)
{
    m_enterChain = chain;
    for (QWidget *box : chain)
        watch(box);
}

void KeyTable::setArrowChain(const QList<QWidget *> &chain)
{
    m_arrowChain = chain;
    for (QWidget *box : chain)
        watch(box);
}

void KeyTable::focusNext(QWidget *box) const
{
    if (QWidget *next = along(m_enterChain, box, 1))
        next->setFocus(Qt::TabFocusReason);
}

void KeyTable::focusPrevious(QWidget *box) const
{
    if (QWidget *previous = along(m_enterChain, box, -1))
        previous->setFocus(Qt::BacktabFocusReason);
}

bool KeyTable::handles(QWidget *box, QKeyCombination key) const
{
    return bool(actionFor(box, key));
}

std::function<bool()> KeyTable::actionFor(QWidget *box, QKeyCombination key) const
{
    const int c = code(key);
    if (const auto entries = m_entries.constFind(box); entries != m_entries.constEnd()) {
        if (const auto it = entries->constFind(c); it != entries->constEnd())
            return *it;
    }
    if (c == enterCode && m_enterChain.contains(box))
        return [this, box] {
            focusNext(box);
            return true;
        };
    const bool down = c == int(Qt::Key_Down);
    if ((down || c == int(Qt::Key_Up)) && m_arrowChain.contains(box))
        return [this, box, down] {
            if (QWidget *to = along(m_arrowChain, box, down ? 1 : -1))
                to->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        };
    return {};
}

void KeyTable::watch(QWidget *box)
{
    if (!box || m_watched.contains(box))
        return;
    QList<QObject *> watched {box};
    // Some boxes hand their focus to an inner editor; its keys are the box's keys.
    if (QWidget *proxy = box->focusProxy())
        watched << proxy;
    for (QObject *o : watched) {
        m_watched.insert(o, box);
        o->installEventFilter(this);
        connect(o, &QObject::destroyed, this, [this, o, box] {
            m_watched.remove(o);
            if (o == box) {
                m_entries.remove(box);
                m_enterChain.removeAll(box);
                m_arrowChain.removeAll(box);
            }
        });
    }
}

QWidget *KeyTable::boxOf(QObject *watched) const
{
    return m_watched.value(watched);
}

bool KeyTable::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    QWidget *box = boxOf(watched);
    auto *key = static_cast<QKeyEvent *>(event);
    const std::function<bool()> action = box ? actionFor(box, key->keyCombination()) : nullptr;
    if (!action)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key, so a shortcut of the window does not take it before the box sees it.
        event->accept();
        return true;
    }
    return action();
}

} // namespace zepo
