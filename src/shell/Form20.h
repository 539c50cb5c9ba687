// The login window: server, firm, user code and password, one after the other.
#pragma once

#include "shell/login.h"
#include "shell/startup.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
class Grid;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form20 : public QWidget
{
    Q_OBJECT
public:
    explicit Form20(Session &session, QWidget *parent = nullptr);
    ~Form20() override;

    // Settings, server and master connection; then the firm list. The activation does not
    // follow a load step that ended the program: that step has said why.
    LoadResult loadStep();
    // `told`: the load step said why there is no master connection.
    void activate(bool told = false);
    LoginSession &login() { return m_login; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void serverEnter();
    void firmEnter();
    void userCodeEnter();
    void passwordEnter();
    void showFirmList();
    void pickFromFirmList();
    void hideFirmList();
    void finishLogin();
    void declareKeys();

    Session &m_session;
    LoginSession m_login;
    bool m_started = false;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Image1;
    QComboBox *Combo1, *Combo2;
    QLineEdit *Text3, *Text4, *Text5;
    QToolButton *Command1, *Command2, *Command3, *command4;
    Grid *MSFlexGrid1;
};

} // namespace zepo::shell
