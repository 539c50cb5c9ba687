// Form350: the periodic stock analysis ("DÖNEMSEL STOK ANALİZİ"): per item the quantity carried
// into a date range, received and issued in it and left at its end.
#pragma once

#include "stock/reports/periodic_stock_analysis.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::stock {

class Form350 : public QWidget
{
    Q_OBJECT
public:
    explicit Form350(Session &session, QWidget *parent = nullptr);

    void FillPeriodicStockAnalysis();
    // Only for a user with the reports right, and only with rows.
    void PrintPeriodicStockAnalysis();
    void ExportPeriodicStockAnalysis();

    DateBox *DTPicker1, *DTPicker2; // İLK TARİH, SON TARİH
    QCheckBox *Check1; // only the items moved in the range
    QPushButton *Command1; // YENİLE
    Grid *MSFlexGrid1;
    QToolButton *b5, *b6, *b7; // YAZDIR, Excele Yazdır, ÇIKIŞ

private:
    Session &m_session;
    PeriodicStockAnalysis m_analysis;
    PeriodicStockOptions m_options; // of m_analysis
};

} // namespace zepo::stock
