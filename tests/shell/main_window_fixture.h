// Shared pieces of the main-window tests: screens that stand in for the real ones, and a
// master database with the few tables the main window reads.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "core/schema/schema.h"
#include "core/screen_registry.h"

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
    w->setProperty("loadedMode", loginState().documentMode);
    return w;
}

inline void registerStandIns(const QStringList &names)
{
    for (const QString &name : names)
        ScreenRegistry::instance().registerScreen(name, [] { return makeStandInScreen(); });
}

// menu, firma and doviz of the master database, parametre, personelhareket of a firm.
inline void createMainWindowTables(const Database &db)
{
    using namespace schema;
    Table menu {QStringLiteral("menu"), Home::Master, {varchar(QStringLiteral("kod"), 50)}};
    for (int i = 1; i <= 25; ++i)
        menu.columns << money(QStringLiteral("m%1").arg(i));
    const Table firma {QStringLiteral("firma"),
                       Home::Master,
                       {varchar(QStringLiteral("firkod"), 50), varchar(QStringLiteral("firisim"), 100),
                        varchar(QStringLiteral("girissif"), 100)}};
    const Table doviz {
        QStringLiteral("doviz"),
        Home::Master,
        {datetime(QStringLiteral("tarih")), money(QStringLiteral("dolar")), money(QStringLiteral("euro"))}};
    const Table parametre {QStringLiteral("parametre"),
                           Home::Firm,
                           {varchar(QStringLiteral("kira_kod"), 50),
                            varchar(QStringLiteral("kira_gelir_kod"), 50),
                            varchar(QStringLiteral("s8"), 50)}};
    const Table salaries {QStringLiteral("personelhareket"),
                          Home::Shared,
                          {varchar(QStringLiteral("fis"), 50), datetime(QStringLiteral("tarih"))}};
    for (const Table &t : {menu, firma, doviz, parametre, salaries})
        createTable(db, t, true, false);
}

} // namespace zepo::test
