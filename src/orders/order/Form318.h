// Bekleyen Ürünler: the products waiting on orders and, for the current one, the orders that
// carry it with what each customer has been delivered. It only reads.
#pragma once

#include "lookups/lookup_list.h"

class QComboBox;

namespace zepo {
class ScreenActivation;
}

namespace zepo::orders {

class Form318 : public lookups::LookupList
{
    Q_OBJECT
public:
    explicit Form318(Session &session, QWidget *parent = nullptr);

    void FillWaitingProducts();
    void FillOrdersOfProduct();

    QComboBox *Combo1;
    Grid *MSFlexGrid2;

protected:
    void refill() override { FillWaitingProducts(); }

private:
    void activate();

    ScreenActivation *m_activation;
};

} // namespace zepo::orders
