// Form207: the daily sales report ("GÜNLÜK SATIŞ RAPORU"): every item that left stock on one
// day with its quantity, average price and amount.
#pragma once

#include "stock/reports/daily_sales.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::stock {

class Form207 : public QWidget
{
    Q_OBJECT
public:
    explicit Form207(Session &session, QWidget *parent = nullptr);

    void FillDailySales();
    void PrintDailySales();

    DateBox *DTPicker1;
    Grid *MSFlexGrid1;
    QLineEdit *Text1; // Toplam
    QToolButton *b5, *b7; // YAZDIR, ÇIKIŞ

private:
    Session &m_session;
    DailySales m_sales;
    QDate m_day; // of m_sales
};

} // namespace zepo::stock
