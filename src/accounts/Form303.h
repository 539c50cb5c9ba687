// Form303: the installments past due and not paid, of every account ("GECİKEN ÖDEMELER").
#pragma once

#include "accounts/installments/installment_panel.h"

#include <QWidget>

class QLineEdit;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::accounts {

class Form303 : public QWidget
{
    Q_OBJECT
public:
    explicit Form303(Session &session, QWidget *parent = nullptr);

    // Reads the days again; each time the screen becomes the active one.
    void FillOverdueList();
    // Prints the listed days; nothing with none.
    void PrintOverdueList();

private:
    Session &m_session;
    QList<installments::OverdueRow> m_rows;
    Grid *MSFlexGrid1;
    QLineEdit *Text4;
};

} // namespace zepo::accounts
