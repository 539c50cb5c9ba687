#include "maintenance/Form100.h"

#include "core/login_state.h"
#include "ui/form_background.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

MassDeleteScreen::MassDeleteScreen(Session &session, const QString &name, const QString &title,
                                   const QList<MassDelete> &entries, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_entries(entries)
    , m_keys(new KeyTable(this))
{
    setObjectName(name);
    setWindowTitle(title);
    applyFormBackColor(this, m_session);
    auto *panel = new QGridLayout(this);
    QList<QWidget *> buttons;
    for (const MassDelete &e : m_entries) {
        auto *b = new QPushButton(e.caption, this);
        b->setObjectName(e.control);
        b->setMinimumSize(220, 40);
        const QString control = e.control;
        connect(b, &QPushButton::clicked, this, [this, control] { press(control); });
        panel->addWidget(b, buttons.size() / 2, buttons.size() % 2);
        buttons << b;
    }
    auto *close = new QPushButton(u"ÇIKIŞ"_s, this);
    close->setObjectName(u"Command14"_s);
    close->setMinimumHeight(40);
    connect(close, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    panel->addWidget(close, (buttons.size() + 1) / 2, 0, 1, 2);
    panel->setRowStretch((buttons.size() + 1) / 2 + 1, 1);
    buttons << close;
    // Enter presses the button that has the focus, as Space does.
    for (QWidget *w : buttons)
        m_keys->add({w}, {Qt::Key_Return}, [w] { static_cast<QPushButton *>(w)->click(); });
    m_keys->setArrowChain(buttons);
}

bool MassDeleteScreen::press(const QString &control)
{
    for (const MassDelete &e : m_entries)
        if (e.control == control)
            return RunMassDelete(m_session, e);
    return false;
}

Form100::Form100(Session &session, QWidget *parent)
    : MassDeleteScreen(session, u"Form100"_s, u"HAREKETLERİ SİL"_s, movementDeletes(), parent)
{
}

} // namespace zepo::maintenance
