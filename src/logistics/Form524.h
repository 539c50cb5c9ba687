// Form524: LOJİSTİK KAR-ZARAR RAPORU: per work order of a period its ledger income and costs,
// invoices and freight waiting for an invoice, with a totals line and an Excel copy.
#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form524 : public QWidget
{
    Q_OBJECT
public:
    explicit Form524(Session &session, QWidget *parent = nullptr);

    void ListLogisticsProfitLoss();
    void ExportLogisticsProfitLoss();

    QComboBox *Combo1, *Combo2, *Combo4;
    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Command4;
    QToolButton *command7, *b1;
    Grid *MSFlexGrid1;

private:
    Session &m_session;
};

} // namespace zepo::logistics
