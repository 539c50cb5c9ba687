// Form404: AYLIK ANALİZLER: a month's shift rows of one kind with their total, and the print.
#pragma once

#include "fuel/close/monthly_analysis.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;

namespace zepo {
class Grid;
struct Session;
} // namespace zepo

namespace zepo::fuel {

class Form404 : public QWidget
{
    Q_OBJECT
public:
    explicit Form404(Session &session, QWidget *parent = nullptr);

    // The rows of the chosen kind and month; the other kinds list nothing.
    void ListMonthlyAnalysis();
    void PrintMonthlyAnalysis();

    QComboBox *Combo1;
    QDateEdit *DTPicker1;
    Grid *MSFlexGrid1;
    QLineEdit *Text16;
    QToolButton *command6, *command5;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session &m_session;
    MonthlyAnalysis m_listed;
    bool m_started = false;
};

} // namespace zepo::fuel
