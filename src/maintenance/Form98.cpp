#include "maintenance/Form98.h"

#include "core/login_state.h"
#include "maintenance/hub.h"
#include "ui/form_background.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

Form98::Form98(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form98"_s);
    setWindowTitle(u"AYARLAR"_s);
    applyFormBackColor(this, m_session);

    auto *panel = new QGridLayout(this);
    QList<QWidget *> buttons;
    int index = 0;
    for (const HubButton &b : hubButtons()) {
        if (!b.onHub)
            continue;
        auto *button = new QPushButton(b.caption, this);
        button->setObjectName(b.control);
        button->setMinimumSize(280, 40);
        if (b.action == HubAction::ChangeVat)
            button->setStyleSheet(u"background-color: rgb(192, 255, 192);"_s);
        const QString control = b.control;
        connect(button, &QPushButton::clicked, this, [this, control] { press(control); });
        const bool left = index < hubLeftColumnButtons;
        panel->addWidget(button, left ? index : index - hubLeftColumnButtons, left ? 0 : 1);
        buttons << button;
        ++index;
    }
    panel->setRowStretch(hubLeftColumnButtons, 1);
    // Enter presses the button that has the focus, as Space does.
    for (QWidget *w : buttons)
        m_keys->add({w}, {Qt::Key_Return}, [w] { static_cast<QPushButton *>(w)->click(); });
    m_keys->setArrowChain(buttons);
}

bool Form98::press(const QString &control)
{
    const HubButton *b = findHubButton(control);
    if (!b || !hubGateOpen(b->gate, m_session))
        return false;
    run(*b);
    return true;
}

void Form98::run(const HubButton &b)
{
    switch (b.action) {
    case HubAction::Screen:
        ScreenRegistry::instance().show(b.target);
        break;
    case HubAction::Hook:
        hubHooks().run(b.target, m_session);
        break;
    case HubAction::Recalculate:
        RecalculateBalances(m_session);
        break;
    case HubAction::ChangeVat:
        ChangeVatRates(m_session);
        break;
    case HubAction::Close:
        close();
        break;
    }
}

} // namespace zepo::maintenance
