// PERSONEL ADRES VE TELEFONLU LİSTE: every staff card of the firm's branch with its address and
// phones, and its print.
#pragma once

#include <QWidget>

class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::staff {

class Form92 : public QWidget
{
    Q_OBJECT
public:
    explicit Form92(Session &session, QWidget *parent = nullptr);

    void FillStaffAddressList();
    void PrintStaffAddressList();

    QToolButton *command6, *command5; // print, close
    Grid *MSFlexGrid1;

private:
    Session &m_session;
};

} // namespace zepo::staff
