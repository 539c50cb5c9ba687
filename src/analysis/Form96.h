// DÖNEMSEL ANALİZ: per item the stock at the start and end of a period, its purchases, sales and
// gross profit, and the period's money figures with their balance ("FARK").
#pragma once

#include "analysis/period_prints.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::analysis {

class Form96 : public QWidget
{
    Q_OBJECT
public:
    explicit Form96(Session &session, QWidget *parent = nullptr);

    // "YENİLE": asks first, then computes every figure.
    void Refresh();
    // The work itself, after the question.
    void FillPeriodFigures();
    // The opening stock value as the lines show it ("DB Tutar").
    Money shownOpeningStock() const;

    // Prints what the screen shows: the stock analysis, the period analysis and the fuel period
    // report.
    void PrintStockAnalysis();
    void PrintPeriodAnalysis();
    void PrintFuelPeriodReport();
    ShownAnalysis shown() const;

    QToolButton *b5, *Command1, *b1, *Command2; // stock analysis, period analysis, close, fuel report
    DateBox *DTPicker1, *DTPicker2; // Başlangıç, Bitiş
    QPushButton *Comm; // YENİLE
    QCheckBox *Check1; // "Sadece İşlem Yapılmış Stokları Raporla"
    QComboBox *Combo1; // "Ürün Gruplama Kriteri"
    QLineEdit *Text17; // the group value
    Grid *MSFlexGrid1;
    QLineEdit *Text2, *Text1, *Text13, *Text7, *Text3, *Text15, *Text16, *Text9, *Text4, *Text10, *Text5,
        *Text14, *Text6, *Text11, *Text12;

private:
    void clearFigures();

    Session &m_session;
};

} // namespace zepo::analysis
