// PERSONEL İZİNLERİ: every staff member with the annual leave earned, used and left and the other
// leave taken; F1 opens the statement of the row's staff member.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::staff {

class Form32 : public QWidget
{
    Q_OBJECT
public:
    explicit Form32(Session &session, QWidget *parent = nullptr);

    void FillLeaveOverview();
    void ExportLeaveOverview();

    QToolButton *B6, *b8; // Excel, close
    QComboBox *Combo4; // "Şube"
    Grid *MSHFlexGrid1;
    QLabel *Label1;
    QCheckBox *Check1; // "İşten Ayrılmış Personeller Dahil"

private:
    void openStatement();

    Session &m_session;
};

} // namespace zepo::staff
