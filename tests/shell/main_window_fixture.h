// Shared pieces of the main-window tests: screens that stand in for the real ones, and a
// master database with the few tables the main window reads.
#pragma once

#include "core/db/database.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "ui/screen_registry.h"
#include "login_fixture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zepo::test {

// A screen with the controls the dispatcher presets; it notes the document mode it loaded with.
inline QWidget *makeStandInScreen()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *label = new QLabel(w);
    label->setObjectName(QStringLiteral("Label21"));
    l->addWidget(label);
    for (const char *name : {"Combo1", "Combo4", "Combo5", "Combo10"}) {
        auto *c = new QComboBox(w);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
        c->setCurrentIndex(-1);
        l->addWidget(c);
    }
    for (const char *name : {"Text1", "Text4", "Text5"}) {
        auto *t = new QLineEdit(w);
        t->setObjectName(QString::fromLatin1(name));
        l->addWidget(t);
    }
    auto *frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("Frame3"));
    l->addWidget(frame);
    w->setProperty("loadedMode", handoffs().documentMode);
    return w;
}

inline void registerStandIns(const QStringList &names)
{
    for (const QString &name : names)
        ScreenRegistry::instance().registerScreen(name, [](Session &) { return makeStandInScreen(); });
}

// menu, firma and doviz of the master database, parametre and personelhareket of a firm, as
// declared, without rows.
inline void createMainWindowTables(const Database &db)
{
    for (const char *table : {"menu", "firma", "doviz", "parametre", "personelhareket"})
        createTestTable(db, QString::fromLatin1(table), {});
}

} // namespace zepo::test
