// SİPARİŞ: the stored offers and orders of the order screen's direction, narrowed by type, title
// and customer groups; the chosen one's key goes back to the order screen.
#pragma once

#include "lookups/lookup_list.h"
#include "orders/order/order_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zepo {
class ScreenActivation;
}

namespace zepo::orders {

class Form65 : public lookups::LookupList
{
    Q_OBJECT
public:
    explicit Form65(Session &session, QWidget *parent = nullptr);

    // The direction of the order screen that opened the list ("A" or "S").
    void applyArguments(const ScreenArgs &arguments) override;

    void FillOrderList();
    void PrintOrderList();

    QLabel *Label2;
    QComboBox *Combo4, *Combo1, *Combo2, *Combo3;
    QCheckBox *Check1;
    QPushButton *Command7, *b6;

protected:
    void refill() override { FillOrderList(); }

private:
    void activate();

    OrderDirection m_direction = OrderDirection::Received;
    QList<OrderListRow> m_listed;
    ScreenActivation *m_activation;
};

} // namespace zepo::orders
