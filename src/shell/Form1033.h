// KULLANICI AYARLARI: users with their rights, firm-kind restriction and menu groups.
#pragma once

#include "shell/users.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zepo {
struct Session;
}

namespace zepo::shell {

class Form1033 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1033(Session &session, QWidget *parent = nullptr);

    void search(); // F4
    void newUser(); // F5
    void correctUser(); // F6
    void deleteUser(); // F7
    void SaveUser(); // F2, Page Up
    void ShowUser(const QString &code);

    bool newMode() const { return m_newMode; }
    bool correctionMode() const { return m_correctionMode; }
    bool userShown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refillGrid();
    void endModes();
    UserCard card() const;
    MenuRow menuRow() const;

    Session &m_session;
    QLineEdit *Text1, *Text2, *Text3;
    QCheckBox *Check39;
    QComboBox *Combo21, *Combo22;
    QCheckBox *m_rightBoxes[20];
    QComboBox *m_scopeBoxes[20];
    QCheckBox *m_menuBoxes[17]; // m1..m17
    QLabel *Label26;
    QFrame *Frame1;
    QTableWidget *MSFlexGrid1;
    QList<UserListRow> m_list;
    QString m_shownCode;
    bool m_newMode = false;
    bool m_correctionMode = false;
    bool m_shown = false;
};

} // namespace zepo::shell
