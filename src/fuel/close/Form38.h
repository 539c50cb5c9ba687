// Form38: AYLIK HESAP ÖZETİ: the shift accounts of a month, as stored, and their print.
#pragma once

#include "fuel/close/summary_screen.h"

namespace zepo::fuel {

class Form38 : public AccountSummaryScreen
{
    Q_OBJECT
public:
    explicit Form38(Session &session, QWidget *parent = nullptr);

    void LoadMonthlySummary();

    QDateEdit *DTPicker1;

protected:
    void print() override;

private:
    // Back to the current month, computed afresh.
    void activated();

    QDate m_month; // of the last computation
};

} // namespace zepo::fuel
