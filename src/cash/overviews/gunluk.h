// gunluk: the day's in/out movements ("GÜNLÜK GİRİŞ ÇIKIŞ HAREKETLERİ"), one kind or all, with
// each side's total and the Excel sheet of the view.
#pragma once

#include "cash/overviews/daily_movements.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::cash {

class gunluk : public QWidget
{
    Q_OBJECT
public:
    explicit gunluk(Session &session, QWidget *parent = nullptr);

    void SetDailyMovementsLayout(const QString &kind);
    void FillDailyMovements();
    void ExportDailyMovements();
    void PrintDailyMovements();

    DateBox *DTPicker1;
    QComboBox *Combo1; // İşlem Türü
    Grid *MSFlexGrid1, *MSFlexGrid2; // in, out
    QLabel *Label4, *Label5; // the totals
    QToolButton *command7, *Cmd_excelprn, *COmmand10;

private:
    Session &m_session;
    DailyMovements m_shown;
    QDate m_day; // of m_shown
};

} // namespace zepo::cash
