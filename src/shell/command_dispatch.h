// What the main window's tree keys, toolbar pictures and menu items open: a screen by name,
// with the preset it reads and the right it needs.
#pragma once

#include "core/screen_args.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::shell {

enum class CommandKind {
    Screen, // a screen of the registry
    ModuleMissing, // "Modül Yüklü Değil."
    TextEditor, // the text editor program
    Calculator, // the calculator program, second choice when the first fails
    WebPage, // a page of the desktop's browser, address from a setting
    ExitProgram, // "Programı Kapat"
    Hook, // a command another part of the program registers (main_window_hooks.h)
};

enum class Gate {
    None,
    RightDelete,
    RightPersonnel,
    RightSettings,
    RightStockCount,
    RightMeterAndTill,
    NotPosTerminal,
    PlanningGroup, // the user's menu row shows the group "Planlama" (m13)
};

// What a command asks of its screen: a fresh screen (one that reads the request in its load
// step) and the request the screen applies itself.
struct Preset
{
    bool unloadFirst = false;
    ScreenArgs args;
};

struct Command
{
    QString key; // tree key, picture name or menu item name
    CommandKind kind = CommandKind::Screen;
    QString screen; // screen name, setting key of a web page, or hook name
    Preset preset;
    Gate gate = Gate::None;
};

// The tree keys in tree order; group nodes have no entry.
const QList<Command> &treeCommands();
// Toolbar pictures Image1..Image20 (not Image10) and the other entries (Label1 and menu items).
const QList<Command> &toolbarCommands();
const QList<Command> &otherCommands();
// The command of a key, picture or item; nullptr when it has none.
const Command *findCommand(const QString &key);
// The command of a tree key only.
const Command *findTreeCommand(const QString &key);

// A firm-switch node: longer than six characters and beginning with "sistem".
bool isFirmSwitchKey(const QString &key);

bool gateHolds(const Session &session, Gate gate);

// The program or address a setting names, with its default (section "Programlar" of ayar.ini).
QString configuredProgram(const QString &key);
QUrl configuredPage(const QString &key);

} // namespace zepo::shell
