// Form56: HESAP ÖZETİ: the shift accounts summed from one day to another, printed and exported.
#pragma once

#include "fuel/close/summary_screen.h"

namespace zepo::fuel {

class Form56 : public AccountSummaryScreen
{
    Q_OBJECT
public:
    explicit Form56(Session &session, QWidget *parent = nullptr);

    void LoadPeriodSummary();
    void ExportPeriodDetail();

    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Comm;
    QToolButton *excel_yaz;

protected:
    void print() override;

private:
    // Both days back to today and the cards listed afresh; the figures stay.
    void activated();

    QDate m_first, m_last; // of the last computation
};

} // namespace zepo::fuel
