// ÖZET BİLANÇO: what the firm owns and owes on a day, the balance of the two, and a cumulative
// profit line; two assets are typed by hand and kept between openings.
#pragma once

#include "analysis/summary_balance.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class ScreenActivation;
} // namespace zepo

namespace zepo::analysis {

class Form10 : public QWidget
{
    Q_OBJECT
public:
    explicit Form10(Session &session, QWidget *parent = nullptr);

    // "YENİLE": every figure up to the day, then the totals.
    void ComputeSummaryBalance();
    // The totals from the boxes as they stand.
    void BalanceTotals();
    // Each time the screen becomes the active one: today, the figures at 0.
    void Activate();
    void Print();
    SummaryShown shown() const;

    DateBox *DTPicker1;
    QComboBox *Combo1;
    QPushButton *Comm; // YENİLE
    QToolButton *b5, *b8; // print, close
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text23, *Text26, *Text27, *Text7;
    QLineEdit *Text14, *Text15, *Text16, *Text21, *Text22, *Text24, *Text17;
    QLineEdit *Text20, *Text19, *text18;
    QLineEdit *Text8, *Text9, *Text10, *Text11, *Text12, *Text13;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &m_session;
    ScreenActivation *m_activation;
};

} // namespace zepo::analysis
