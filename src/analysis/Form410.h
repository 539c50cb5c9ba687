// İKİ TARİH ARASI İŞLEM RAPORU: the firm's activity between two days, its gross profit and the net
// of the period, with the balance, goods and expense prints.
#pragma once

#include "analysis/two_date_report.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
} // namespace zepo

namespace zepo::analysis {

class Form410 : public QWidget
{
    Q_OBJECT
public:
    explicit Form410(Session &session, QWidget *parent = nullptr);

    // "YENİLE": every figure of the period.
    void TwoDateTotals();
    TwoDateShown shown() const;
    QString branchLetter() const { return m_branchLetter; }

    void PrintBalance();
    void PrintGoods(GoodsReport report);
    void PrintAccountFlows();
    void PrintExpenseTable();

    DateBox *DTPicker1, *DTPicker2; // İLK TARİH, SON TARİH
    QPushButton *Comm; // YENİLE
    QToolButton *b5, *b8, *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11,
        *Text12, *Text13, *Text14, *Text15, *Text16, *Text17, *text18, *Text19, *Text20, *Text21, *Text22,
        *Text23, *Text24, *Text25, *Text26;

private:
    void markStale(bool stale);
    bool datesInOrder();
    QList<QLineEdit *> boxes() const;

    Session &m_session;
    QString m_branchLetter;
};

} // namespace zepo::analysis
