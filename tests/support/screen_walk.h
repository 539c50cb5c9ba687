// Every screen of the registry opened in turn on a fresh firm, as a user with every right opens
// them.
#pragma once

#include "master_setup.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace zepo::test {

// Firm "1" with every declared table, its own shared tables, and a user with every right signed
// in on it, for the life of the object.
class WalkedFirm
{
public:
    WalkedFirm();
    bool ok() const { return m_setup.ok && session().firmConnection.isOpen(); }

private:
    MasterSetup m_setup;
};

// Opens each registered screen but the main window (which only holds the others), hands it to
// `visit` while it is open and unloads it again.
void forEachRegisteredScreen(const std::function<void(const QString &name, QWidget *screen)> &visit);

// Shows the hidden panels and enables what is disabled from `w` up to `screen`, so a box of a panel
// the flow has not reached yet takes the keys.
void reveal(QWidget *w, QWidget *screen);

} // namespace zepo::test
