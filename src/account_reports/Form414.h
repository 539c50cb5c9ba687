// Borç Yaşlandırma: each debtor's balance spread back over this year's months, with its average
// age, printed through the report table.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form414 : public QWidget
{
    Q_OBJECT
public:
    explicit Form414(Session &session, QWidget *parent = nullptr);

    // Asks first; No closes the screen.
    void DebtAgeing();
    void PrintDebtAgeing();

    QComboBox *Combo4, *Combo1, *Combo2, *Combo3;
    QPushButton *Command5;
    QToolButton *command6, *command1;
    Grid *MSHFlexGrid1;
    QLabel *Label1, *Label2;

private:
    void showStatement();

    Session &m_session;
};

} // namespace zepo::account_reports
