// The screen of a meter totals report (Form42 by month, Form44 by day): the grid of the
// period's nozzle totals with their amount, printed with F9.
#pragma once

#include "fuel/reports/totalizer.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::fuel {

class TotalizerView : public QWidget
{
    Q_OBJECT
public:
    // The widths of the eight shown columns in twips; the other five are the values unformatted.
    TotalizerView(Session &session, TotalizerPeriod period, const QList<int> &widths, QWidget *parent);

    // Back to today's period, rebuilt.
    void Activate();
    void Rebuild();
    void Print();
    const Totalizer &report() const { return m_report; }

    QDateEdit *DTPicker1;
    Grid *MSFlexGrid1;
    QLineEdit *Text1;
    QPushButton *command4, *command7;

private:
    Session &m_session;
    TotalizerPeriod m_period;
    Totalizer m_report;
};

} // namespace zepo::fuel
