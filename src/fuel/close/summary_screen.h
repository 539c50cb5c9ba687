// The screen both account summaries share: the product grids, the fifteen figures with the
// difference mark, the promotions and the wait panel. Form56 sums two days, Form38 a month;
// each says how it reads its period and prints it.
#pragma once

#include "fuel/close/account_summaries.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
struct GridColumn;
class KeyTable;
struct Session;
} // namespace zepo

namespace zepo::fuel {

struct SummaryScreenTexts
{
    QString title, fuelTitle, itemsTitle, givenCaption, paidCaption;
    QStringList figureCaptions; // in the account's order
    bool creditSplit = false; // the fuel grid shows the cash and credit parts
};

class AccountSummaryScreen : public QWidget
{
    Q_OBJECT
public:
    const AccountSummary &summary() const { return m_summary; }

    QList<QLineEdit *> figureBoxes; // in the account's order
    QLabel *Label25;
    QLineEdit *Text2, *Text1;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QGroupBox *Frame1;
    QToolButton *b5, *b8;

protected:
    AccountSummaryScreen(Session &session, const SummaryScreenTexts &texts, QWidget *parent);

    // The period's own pickers and buttons, above the grids, right of the picture buttons.
    void addToTop(QWidget *w);
    void addPictureButton(QToolButton *b);
    // Runs `compute` with the wait panel up and shows what it gives; a failed read is said.
    void computeAndShow(const std::function<AccountSummary()> &compute);
    // The cards without figures, as before any computation; the figure boxes keep theirs.
    void showCards(const AccountSummary &cards);
    virtual void print() = 0;

    Session &m_session;
    KeyTable *m_keys;

private:
    void show(const AccountSummary &summary);

    AccountSummary m_summary;
    QWidget *m_top;
    bool m_creditSplit;
};

// A column of amounts, right-aligned.
GridColumn figuresColumn(const QString &heading, int twips);

// The month picker of the monthly screens: only its month and year count.
QDateEdit *monthPicker(QWidget *parent, const QString &name);

} // namespace zepo::fuel
