#include "ui/card_controller.h"

#include "core/dialogs.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace zepo {

namespace {

struct CommandLook
{
    const char *icon;
    const char *toolTip;
};

CommandLook lookOf(CardCommand command)
{
    switch (command) {
    case CardCommand::Search:
        return {"bul.ico", "BUL"};
    case CardCommand::New:
        return {"yeni.ico", "YENİ"};
    case CardCommand::Correct:
        return {"duzelt.ico", "DÜZELT"};
    case CardCommand::Delete:
        return {"sil.ico", "SİL"};
    case CardCommand::Save:
        return {"kaydet.ico", "KAYDET"};
    case CardCommand::Close:
        return {"kapat.ico", "KAPAT"};
    case CardCommand::Cancel:
        return {"", "İPTAL"};
    }
    return {"", ""};
}

} // namespace

CardController::CardController(QWidget *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_keys(new KeyTable(this))
    , m_flash(new QTimer(this))
{
    m_flash->setSingleShot(true);
    m_flash->setObjectName(QStringLiteral("modeLabelFlash"));
    connect(m_flash, &QTimer::timeout, this, &CardController::applyMode);
    m_actions.insert(CardCommand::Close, [this] { closeScreenLater(m_screen); });
    screen->installEventFilter(this);
}

void CardController::endModes()
{
    setMode(CardMode::Browse);
}

void CardController::saySaved(const QString &text, Icon icon, const QString &title)
{
    setMode(CardMode::Browse);
    say(text, icon, title);
}

void CardController::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    refreshButtons();
    emit shownChanged(shown);
}

void CardController::setModeLabel(QLabel *label, const QString &newText, const QString &correctionText)
{
    m_modeLabel = label;
    m_newText = newText;
    m_correctionText = correctionText;
    keepRoomWhenHidden(label);
    const QFontMetrics metrics(label->font());
    label->setMinimumWidth(std::max({label->minimumWidth(), metrics.horizontalAdvance(newText),
                                     metrics.horizontalAdvance(correctionText)}));
    applyMode();
}

void CardController::flashModeLabel(const QString &text, int msec)
{
    if (!m_modeLabel)
        return;
    m_modeLabel->setText(text);
    m_modeLabel->show();
    m_flash->start(msec);
}

void CardController::lockIn(CardMode mode, const QList<QWidget *> &boxes)
{
    for (QWidget *box : boxes)
        m_locks.append({box, mode});
    applyMode();
}

void CardController::showIn(const QList<CardMode> &modes, const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets)
        m_shownIn.append({w, modes});
    applyMode();
}

void CardController::on(CardCommand command, std::function<void()> action)
{
    m_actions.insert(command, std::move(action));
}

void CardController::onSave(std::function<bool()> save)
{
    m_save = std::move(save);
}

void CardController::allowWhen(CardCommand command, std::function<bool()> modeRule)
{
    m_modeRules.insert(command, std::move(modeRule));
    refreshButtons();
}

void CardController::require(CardCommand command, std::function<bool()> condition)
{
    m_requirements[command].append(std::move(condition));
}

bool CardController::modeAllows(CardCommand command) const
{
    if (const auto rule = m_modeRules.constFind(command); rule != m_modeRules.constEnd())
        return (*rule)();
    switch (command) {
    case CardCommand::Search:
    case CardCommand::Close:
        return true;
    case CardCommand::New:
        return m_mode == CardMode::Browse;
    case CardCommand::Correct:
    case CardCommand::Delete:
        return m_mode == CardMode::Browse && m_shown;
    case CardCommand::Save:
    case CardCommand::Cancel:
        return m_mode != CardMode::Browse;
    }
    return false;
}

bool CardController::allowed(CardCommand command) const
{
    if (!modeAllows(command))
        return false;
    for (const std::function<bool()> &condition : m_requirements.value(command)) {
        if (!condition())
            return false;
    }
    return true;
}

bool CardController::run(CardCommand command)
{
    if (!allowed(command))
        return false;
    const std::function<void()> action = m_actions.value(command);
    switch (command) {
    case CardCommand::New:
        setMode(CardMode::New);
        break;
    case CardCommand::Correct:
        setMode(CardMode::Correction);
        break;
    case CardCommand::Save:
        // An amount that does not read is never saved as a part of it, nor as 0.
        if (!m_save || !amountsReadable(m_screen) || !m_save())
            return false;
        setMode(CardMode::Browse);
        return true;
    case CardCommand::Cancel:
        setMode(CardMode::Browse);
        break;
    default:
        break;
    }
    if (action)
        action();
    return true;
}

FlowLayout *CardController::commandBar(const QList<CommandButton> &buttons)
{
    auto *bar = new FlowLayout;
    QToolButton *cancel = nullptr;
    for (const CommandButton &wanted : buttons) {
        const CommandLook look = lookOf(wanted.command);
        const QString icon = wanted.icon.isEmpty() ? QString::fromUtf8(look.icon) : wanted.icon;
        const QString tip = wanted.toolTip.isEmpty() ? QString::fromUtf8(look.toolTip) : wanted.toolTip;
        QToolButton *b = pictureButton(m_screen, wanted.objectName, icon, tip);
        b->setFocusPolicy(Qt::NoFocus);
        const CardCommand command = wanted.command;
        connect(b, &QToolButton::clicked, this, [this, command] { run(command); });
        m_buttons.insert(command, b);
        if (command == CardCommand::Cancel) {
            b->setText(QStringLiteral("x"));
            keepRoomWhenHidden(b);
            cancel = b;
            showIn({CardMode::New, CardMode::Correction}, {b});
        } else {
            bar->addWidget(b);
        }
    }
    bar->addStretch();
    if (m_modeLabel)
        bar->addWidget(m_modeLabel);
    if (cancel)
        bar->addWidget(cancel);
    refreshButtons();
    return bar;
}

QAbstractButton *CardController::button(CardCommand command) const
{
    return m_buttons.value(command);
}

KeyTable::Keys CardController::commandKeys(CardCommand command)
{
    switch (command) {
    case CardCommand::Search:
        return {Qt::Key_F4};
    case CardCommand::New:
        return {Qt::Key_F5};
    case CardCommand::Correct:
        return {Qt::Key_F6};
    case CardCommand::Delete:
        return {Qt::Key_F7};
    case CardCommand::Save:
        return {Qt::Key_F2, Qt::Key_PageUp};
    case CardCommand::Close:
        return {Qt::Key_Escape};
    case CardCommand::Cancel:
        return {};
    }
    return {};
}

void CardController::bindCommandKeys(const QList<QWidget *> &boxes, const QList<CardCommand> &commands)
{
    for (CardCommand command : commands)
        m_keys->add(boxes, commandKeys(command), action(command));
}

void CardController::setCloseQuestion(const QString &text, const QString &title, Answer defaultAnswer)
{
    m_closeQuestion = text;
    m_closeTitle = title;
    m_closeDefault = defaultAnswer;
}

bool CardController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen && event->type() == QEvent::Close && inMode() && !m_closeQuestion.isEmpty()
        && ask(m_closeQuestion, Buttons::YesNo, m_closeDefault, Icon::Warning, m_closeTitle) != Answer::Yes) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CardController::setMode(CardMode mode)
{
    const bool changed = m_mode != mode;
    m_mode = mode;
    m_flash->stop();
    applyMode();
    if (changed)
        emit modeChanged(mode);
}

void CardController::applyMode()
{
    if (m_modeLabel) {
        m_modeLabel->setText(m_mode == CardMode::New ? m_newText : m_correctionText);
        m_modeLabel->setVisible(m_mode != CardMode::Browse);
    }
    QHash<QWidget *, bool> locked;
    for (const auto &[box, mode] : m_locks) {
        if (box)
            locked[box] = locked.value(box) || mode == m_mode;
    }
    for (auto it = locked.constBegin(); it != locked.constEnd(); ++it) {
        if (auto *edit = qobject_cast<QLineEdit *>(it.key()))
            edit->setReadOnly(it.value());
        else
            it.key()->setEnabled(!it.value());
    }
    for (const auto &[widget, modes] : m_shownIn) {
        if (widget)
            widget->setVisible(modes.contains(m_mode));
    }
    refreshButtons();
}

void CardController::refreshButtons()
{
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        if (it.value())
            it.value()->setEnabled(modeAllows(it.key()));
    }
}

} // namespace zepo
