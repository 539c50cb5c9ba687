// CARİ HESAPLAR RİSK RAPORU: the accounts over their risk limit, or every account, with the
// limit, the balance and the difference.
#pragma once

#include <QWidget>

class QComboBox;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form307 : public QWidget
{
    Q_OBJECT
public:
    explicit Form307(Session &session, QWidget *parent = nullptr);

    void ListRiskAccounts();
    void PrintRiskReport();

    QComboBox *Combo1;
    Grid *MSHFlexGrid1;
    QToolButton *COMMAND6, *Command1;

private:
    Session &m_session;
};

} // namespace zepo::account_reports
