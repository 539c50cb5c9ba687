// BANKA LİSTESİ: the bank and POS accounts, the bank picker of the whole program.
#pragma once

#include "lookups/lookup_list.h"

class QComboBox;
class QGroupBox;

namespace zepo::lookups {

class PeriodPanel;

class Form81 : public LookupList
{
    Q_OBJECT
public:
    explicit Form81(Session &session, QWidget *parent = nullptr);

    void FillBankList();
    void PrintBankList();
    void PrintBankLedgerReport(const QDate &first, const QDate &last);

protected:
    void refill() override { FillBankList(); }

private:
    void load();
    void openLedgerPanel();

    bool m_loaded = false;
    QComboBox *label39; // currency
    QComboBox *text9; // group
    QGroupBox *Frame1;
    QComboBox *Combo44; // branch
    PeriodPanel *Frame3;
};

} // namespace zepo::lookups
