// Form98: the settings hub ("AYARLAR"), a panel of buttons over the hub's button table.
#pragma once

#include <QWidget>

namespace zepo {
struct Session;
class KeyTable;
} // namespace zepo

namespace zepo::maintenance {

struct HubButton;

class Form98 : public QWidget
{
    Q_OBJECT
public:
    explicit Form98(Session &session, QWidget *parent = nullptr);

    // What the button `control` does, behind its gate; false when it is refused or unknown.
    bool press(const QString &control);

private:
    void run(const HubButton &button);

    Session &m_session;
    KeyTable *m_keys;
};

} // namespace zepo::maintenance
