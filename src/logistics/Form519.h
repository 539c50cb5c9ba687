// Form519: Depo Durum Raporu: the logistics warehouse per work order (in store, still to come)
// or per customer.
#pragma once

#include <QWidget>

class QComboBox;
class QToolButton;

namespace zepo {
class Grid;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form519 : public QWidget
{
    Q_OBJECT
public:
    explicit Form519(Session &session, QWidget *parent = nullptr);

    void ListWarehouseStatus();
    void PrintWarehouseStatus();

    QToolButton *command6, *command7;
    QComboBox *Combo1;
    Grid *MSFlexGrid1;

private:
    Session &m_session;
};

} // namespace zepo::logistics
