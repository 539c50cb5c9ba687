// Form115: the till's day end ("GÜN SONU"): the day's figures, the till entries typed into the
// day grid, closing the day and the two day-end reports.
#pragma once

#include "pos/day_end.h"

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::pos {

class Form115 : public QWidget
{
    Q_OBJECT
public:
    explicit Form115(Session &session, QWidget *parent = nullptr);

    // The day grid's columns; from Raw on they are hidden.
    enum Column {
        Time,
        Kind,
        Receipt,
        Text,
        Amount,
        Raw,
        BankCode,
        BankName,
        BankText,
        Days,
        Commission,
        Number
    };
    enum class Mode { View, New, Edit };

    Mode mode() const { return m_mode; }
    const DayTotals &totals() const { return m_totals; }

    DateBox *DTPicker1;
    QLabel *Label3; // GÜN SONU YAPILMIŞ
    QLabel *Label6; // the mode
    QLabel *Label11; // AÇIK / FAZLA
    QLabel *Label12; // the cashiers
    Grid *MSFlexGrid1;
    QLineEdit *Text16, *Text13, *Text3, *Text7, *Text4,
        *Text15; // POS, cash, credit, cancelled, net, difference
    QToolButton *b9, *b7, *b4, *b5, *b6, *b8, *V33, *VV1;
    QGroupBox *Frame1; // the entry kind
    QPushButton *Command7, *Command8;
    QGroupBox *Frame3; // the POS panel
    QLineEdit *Text10, *Text11, *Text12, *Text1, *Text2;
    QFrame *Frame2; // the wait panel

public slots:
    void StartTillEntry();
    void EditTillEntry();
    void DeleteTillEntry();
    void SaveTillEntry();
    void CloseDay();
    void PrintDaySummary();
    void PrintDayItemReport();

private:
    void build();
    void bindKeys();
    void activated();
    void dateChanged();
    void ComputeDayTotals();
    DayEndContext context() const;
    bool mayWrite() const;
    bool dayClosedSaid();
    void cutToEntryRow();
    void chooseKind(const QString &kind);
    void cellEntered(int row, int col);
    void cellEdited(int row, int col);
    void gridEnter();
    void openPosPanel();
    void closePosPanel();
    void findPosBank(const QString &text, bool byName);
    void posDescriptionEnter();
    void openBankList();
    QList<TillEntryLine> entryLines() const;
    void setRow(int row, const QStringList &cells);

    Session &m_session;
    KeyTable *m_keys;
    Mode m_mode = Mode::View;
    DayTotals m_totals;
};

} // namespace zepo::pos
