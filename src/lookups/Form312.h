// DEPO LİSTESİ: the warehouse picker; the warehouses are read once, when it opens.
#pragma once

#include "lookups/lookup_list.h"
#include "lookups/warehouse_partner_lists.h"

namespace zepo {
class ScreenActivation;
}

namespace zepo::lookups {

class Form312 : public LookupList
{
    Q_OBJECT
public:
    explicit Form312(Session &session, QWidget *parent = nullptr);

    void FillDepotList();
    void FilterDepotList();

protected:
    void refill() override { FilterDepotList(); }

private:
    void showWarehouses(const QList<WarehouseRow> &warehouses);

    QList<WarehouseRow> m_loaded;
    ScreenActivation *m_activation;
};

} // namespace zepo::lookups
