// The carry-over panel laid over the settings hub: the firms with their new codes and names, the
// carry-over day, and the support login's statement box.
#pragma once

#include <QFrame>

class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::maintenance {

class CarryOverPanel : public QFrame
{
    Q_OBJECT
public:
    CarryOverPanel(Session &session, QWidget *hub);

    // Every master firm afresh, the new codes and names empty; false, with the panel as it was,
    // when the firms or the day proposed could not be read.
    bool fill();
    // "DEVRİ BAŞLAT".
    void start();
    // Typing starts in the first firm's new code.
    void focusGrid();
    // The statement typed in the box; empty without the support login.
    QString statement() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &m_session;
    Grid *m_grid;
    DateBox *m_date;
    QPushButton *m_start;
    QPushButton *m_exit;
    QLineEdit *m_sql = nullptr;
    bool m_running = false;
};

// The hub's "DEVİR" (the panel on the open hub) and "ÇALIŞTIR".
void registerCarryOverHooks();

} // namespace zepo::maintenance
