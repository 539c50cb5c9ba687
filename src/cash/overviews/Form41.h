// Form41: what falls due up to one day ("GÜNLÜK TAHSİLAT VE ÖDEME "), to be collected above and to
// be paid below, each with its total; read-only, with an Excel sheet.
#pragma once

#include "cash/overviews/due_items.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::cash {

class Form41 : public QWidget
{
    Q_OBJECT
public:
    explicit Form41(Session &session, QWidget *parent = nullptr);

    void ListDueItems();
    void ExportDueItems();

    DateBox *DTPicker1;
    Grid *MSFlexGrid2, *MSFlexGrid1; // Tahsilatlar, Ödemeler
    QLineEdit *Text1, *Text2; // their totals
    QToolButton *Cmd_excelprn, *Command2;

private:
    Session &m_session;
    DueItems m_shown;
    QDate m_day; // of m_shown
};

} // namespace zepo::cash
