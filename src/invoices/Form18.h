// Form18: the year's VAT of purchase and sales invoices month by month ("AYLIK KDV ÇIKIŞLARI").
#pragma once

#include "invoices/monthly_invoices.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::invoices {

class Form18 : public QWidget
{
    Q_OBJECT
public:
    explicit Form18(Session &session, QWidget *parent = nullptr);

    void BuildMonthlyVatOutputs();
    void ExportMonthlyVatOutputs();

    DateBox *DTPicker1;
    QComboBox *TEXT28; // KUR
    QCheckBox *Check1; // Dövizi TL Ye Çevir
    Grid *MSFlexGrid1;
    QToolButton *Cmd_excelprn;
    QPushButton *COMMAND1;

private:
    Session &m_session;
    VatOutputs m_list;
};

} // namespace zepo::invoices
