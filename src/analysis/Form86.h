// AYLIK KAR-ZARAR: a year's profit and loss month by month, its print and the annual summary.
#pragma once

#include "analysis/monthly_profit_loss.h"

#include <QWidget>

class QLabel;
class QSpinBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
class ScreenActivation;
} // namespace zepo

namespace zepo::analysis {

class Form86 : public QWidget
{
    Q_OBJECT
public:
    explicit Form86(Session &session, QWidget *parent = nullptr);

    // "YENİLE": the picker's year.
    void MonthlyProfitLoss();
    // Each time the screen becomes the active one: the headings, the period names and today;
    // the figures stay.
    void Activate();
    void PrintGrid();
    // "DETAYLI RAPOR", after its question.
    void AnnualSummaryReport();
    // The figures' texts of the thirteen rows.
    QList<QStringList> shownCells() const;

    QToolButton *b5, *CMD3, *command5; // print, the annual summary, close
    QLabel *Label1; // "DÖNEM SEÇ"
    QSpinBox *DTPicker1; // the year alone
    QPushButton *Comm; // YENİLE
    Grid *MSFlexGrid1;

private:
    void writeNames();

    Session &m_session;
    ScreenActivation *m_activation;
};

} // namespace zepo::analysis
