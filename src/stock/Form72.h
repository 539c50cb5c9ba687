// Form72: the gross profit of every stock card at its average purchase cost and the firm's
// total ("TOPLAM STOK KAR-ZARAR DURUMU"), worked out again each time the screen comes up.
#pragma once

#include "ui/key_table.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
class ScreenActivation;
} // namespace zepo

namespace zepo::stock {

class Form72 : public QWidget
{
    Q_OBJECT
public:
    explicit Form72(Session &session, QWidget *parent = nullptr);

    void ComputeStockProfit();

    Grid *MSFlexGrid1;
    QLineEdit *Text1; // TOPLAM BRÜT KAR
    QPushButton *b1; // close

private:
    Session &m_session;
    KeyTable m_keys {this};
    ScreenActivation *m_activation;
};

} // namespace zepo::stock
