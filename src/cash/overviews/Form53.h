// Form53: the daily cash report ("GÜNLÜK KASA"): the money brought forward to a first date, the
// rows in and out up to a last date and the money in hand, for one box or all of them. Read-only;
// it lists again only on "YENİLE".
#pragma once

#include "cash/book/cash_moves.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::cash {

class Form53 : public QWidget
{
    Q_OBJECT
public:
    explicit Form53(Session &session, QWidget *parent = nullptr);

    // Lists the chosen box, currency and dates; a refused read keeps the report on view: false.
    bool CashPeriodReport();
    void ExportCashPeriodReport();

    QComboBox *Combo44; // box
    QComboBox *Combo1; // currency
    DateBox *DTPicker1, *DTPicker2;
    Grid *MSFlexGrid1, *MSFlexGrid2; // "Girişler", "Çıkışlar"
    QLineEdit *Text2, *Text3, *Text4, *Text5, *Text6;
    QPushButton *Comm, *Cmd_excelprn;
    QToolButton *b8;

private:
    Session &m_session;
    // The listing on view and what it was asked for: the export writes what is shown.
    CashPeriod m_period;
    QString m_box, m_currency;
    QDate m_from, m_to;
};

} // namespace zepo::cash
