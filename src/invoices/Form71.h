// Form71: the month's purchase and sales invoices day by day ("AYLIK ALIŞ VE SATIŞ FATURALARI").
#pragma once

#include "invoices/monthly_invoices.h"

#include <QWidget>

class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::invoices {

class Form71 : public QWidget
{
    Q_OBJECT
public:
    explicit Form71(Session &session, QWidget *parent = nullptr);

    // The month of the picker, read again: invoices saved meanwhile show.
    void FillMonthlyInvoices();
    void ExportMonthlyInvoices();

    DateBox *DTPicker1;
    Grid *MSFlexGrid1;
    QToolButton *Cmd_excelprn, *b1;

private:
    Session &m_session;
    MonthlyInvoices m_list;
};

} // namespace zepo::invoices
