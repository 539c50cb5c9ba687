// Form408: the invoiced stock status ("FATURALI STOK DURUMU"): for one month, the stock the
// invoices account for beside the stock of all movements, item by item.
#pragma once

#include "stock/reports/invoiced_stock_status.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::stock {

class Form408 : public QWidget
{
    Q_OBJECT
public:
    explicit Form408(Session &session, QWidget *parent = nullptr);

    void FillInvoicedStockStatus();

    DateBox *DTPicker1;
    QPushButton *Command1; // YENİLE
    Grid *MSFlexGrid1;
    QToolButton *b7; // ÇIKIŞ

private:
    Session &m_session;
    InvoicedStockStatus m_status;
};

} // namespace zepo::stock
