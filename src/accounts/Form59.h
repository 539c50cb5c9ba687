// KARA LİSTE: the black-listed accounts with their balances, the account picker of the card
// and of the statement, and the prints of the list and of the accounts' ledgers.
#pragma once

#include "lookups/lookup_list.h"

class QLineEdit;

namespace zepo {
class ScreenActivation;
}

namespace zepo::lookups {
class PeriodPanel;
}

namespace zepo::accounts {

class Form59 : public lookups::LookupList
{
    Q_OBJECT
public:
    explicit Form59(Session &session, QWidget *parent = nullptr);

    void FillBlackList();
    void PrintBlackList();
    void OpenBlackListLedgerFrame();
    void PrintBlackListLedger(const QDate &first, const QDate &last);

protected:
    void refill() override { FillBlackList(); }
    void enterOnGrid() override;

private:
    QLineEdit *Text1, *Text10;
    lookups::PeriodPanel *Frame3;
    ScreenActivation *m_activation;
};

} // namespace zepo::accounts
