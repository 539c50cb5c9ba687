// KULLANICI AYARLARI: users with their rights, firm-kind restriction and menu groups.
#pragma once

#include "shell/users.h"
#include "ui/card_controller.h"
#include "ui/field_binding.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zepo {
class Grid;
class ListPanel;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form1033 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1033(Session &session, QWidget *parent = nullptr);

    CardController &card() { return m_card; }
    void ShowUser(const QString &code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildRights();
    QWidget *buildMenus();
    void declareKeys();
    bool SaveUser();
    void deleteUser();
    void openList();
    void refillGrid();

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_user {QStringLiteral("kliste")};
    FieldBinding m_menu {QStringLiteral("menu")};
    QLineEdit *Text1, *Text2, *Text3;
    QCheckBox *Check39;
    QComboBox *Combo21, *Combo22;
    QCheckBox *m_rightBoxes[20];
    QComboBox *m_scopeBoxes[20];
    QWidget *m_rights;
    ListPanel *Frame1;
    Grid *MSFlexGrid1;
    QList<UserListRow> m_list;
    QString m_shownCode;
};

} // namespace zepo::shell
