// What every card screen shares: the modes and their label, the command buttons, the keys.
#pragma once

#include "core/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/key_table.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QTimer;
class QWidget;

namespace zepo {

// Browse: no mode label; New and Correction show theirs.
enum class CardMode { Browse, New, Correction };

enum class CardCommand { Search, New, Correct, Delete, Save, Cancel, Close };

// A command button of the bar; empty icon and tool tip take the command's own
// (bul, yeni, duzelt, sil, kaydet, kapat; cancel is an "x" with "İPTAL").
struct CommandButton
{
    CommandButton(CardCommand command, const QString &objectName, const QString &icon = {},
                  const QString &toolTip = {})
        : command(command)
        , objectName(objectName)
        , icon(icon)
        , toolTip(toolTip)
    {
    }
    CardCommand command;
    QString objectName;
    QString icon;
    QString toolTip;
};

// Owned by the screen (a member or a child object); the screen fills in what each command does.
//
// Running a command: refused silently unless allowed() (the command's mode rule and every
// requirement hold). New and Correct enter their mode, then run the screen's action; Save refuses
// a box whose amount does not read (naming it), else runs the screen's save and ends the modes
// when it says saved; Cancel ends the modes, then runs the
// screen's action; Search and Delete only run the screen's action; Close runs the screen's action,
// by default closing the screen (its frame in the document area).
//
// Mode rules unless replaced with allowWhen: Search and Close always; New in Browse; Correct and
// Delete in Browse with a card shown; Save and Cancel in a mode. A mode rule looks only at the mode
// and the shown flag: the command buttons are enabled by it and follow every change of the two.
class CardController : public QObject
{
    Q_OBJECT
public:
    explicit CardController(QWidget *screen);

    QWidget *screen() const { return m_screen; }
    KeyTable &keys() { return *m_keys; }

    CardMode mode() const { return m_mode; }
    bool isNew() const { return m_mode == CardMode::New; }
    bool isCorrecting() const { return m_mode == CardMode::Correction; }
    bool inMode() const { return m_mode != CardMode::Browse; }
    // Back to Browse without running anything (a screen that ends the modes on its own terms).
    void endModes();

    // Whether a card is loaded: the screen sets it when it loads or clears one.
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    // The label is hidden in Browse and shows the mode's text otherwise.
    void setModeLabel(QLabel *label, const QString &newText, const QString &correctionText);
    // The label shows `text` for `msec`, then the mode's text again.
    void flashModeLabel(const QString &text, int msec);

    // Line edits become read-only in `mode`, other boxes disabled.
    void lockIn(CardMode mode, const QList<QWidget *> &boxes);
    // Shown only in `modes` (the cancel button beside the mode label).
    void showIn(const QList<CardMode> &modes, const QList<QWidget *> &widgets);

    void on(CardCommand command, std::function<void()> action);
    // True when the card was saved; the modes end then.
    void onSave(std::function<bool()> save);
    // For a save that tells the user it is done ("KAYDEDİLDİ"): the modes end first, so the
    // label does not show the old mode while the message is up.
    void saySaved(const QString &text, Icon icon, const QString &title);
    void allowWhen(CardCommand command, std::function<bool()> modeRule);
    // A further condition (a right, the firm lock); a refusal is silent and leaves the button on.
    void require(CardCommand command, std::function<bool()> condition);
    bool allowed(CardCommand command) const;
    // False when the command was refused (or a save did not save).
    bool run(CardCommand command);
    std::function<void()> action(CardCommand command)
    {
        return [this, command] { run(command); };
    }

    // The buttons left to right, then a stretch and the mode label (with a cancel button beside it),
    // going on in a new line where the width runs out.
    FlowLayout *commandBar(const QList<CommandButton> &buttons);
    QAbstractButton *button(CardCommand command) const;

    // The usual key of each command: F4 search, F5 new, F6 correct, F7 delete, F2 and Page Up
    // save, Esc close (cancel has none).
    static KeyTable::Keys commandKeys(CardCommand command);
    // Those keys, for these boxes only.
    void bindCommandKeys(const QList<QWidget *> &boxes, const QList<CardCommand> &commands);

    // Closing the screen in a mode, by any way, asks this first (No keeps it open).
    void setCloseQuestion(const QString &text, const QString &title, Answer defaultAnswer = Answer::No);

signals:
    void modeChanged(CardMode mode);
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMode(CardMode mode);
    void applyMode();
    void refreshButtons();
    bool modeAllows(CardCommand command) const;

    QWidget *m_screen;
    KeyTable *m_keys;
    CardMode m_mode = CardMode::Browse;
    bool m_shown = false;
    QPointer<QLabel> m_modeLabel;
    QString m_newText, m_correctionText;
    QTimer *m_flash;
    QString m_closeQuestion, m_closeTitle;
    Answer m_closeDefault = Answer::No;
    QHash<CardCommand, std::function<void()>> m_actions;
    std::function<bool()> m_save;
    QHash<CardCommand, std::function<bool()>> m_modeRules;
    QHash<CardCommand, QList<std::function<bool()>>> m_requirements;
    QHash<CardCommand, QPointer<QAbstractButton>> m_buttons;
    QList<QPair<QPointer<QWidget>, CardMode>> m_locks;
    QList<QPair<QPointer<QWidget>, QList<CardMode>>> m_shownIn;
};

} // namespace zepo
