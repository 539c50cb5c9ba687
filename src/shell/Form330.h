// Form330: the home screen the main window shows after login: the account agenda, the calendar
// with a note per day, the clock and today's rates.
#pragma once

#include "shell/home/agenda.h"
#include "shell/home/home_rates.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace zepo {
class Grid;
class KeyTable;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form330 : public QWidget
{
    Q_OBJECT
public:
    explicit Form330(Session &session, QWidget *parent = nullptr);

    // Refills the agenda; the statement screen calls it after it saves an agenda item.
    Q_INVOKABLE void aktar();
    // What every activation brings up to date: clock, date, the days with notes, the rates.
    void activated();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void takeFrame();
    void fillFrame();
    void dayChosen();
    void markNoteDays(bool again);
    void setNotePanelShown(bool shown);
    void saveNote();
    void showRates();
    void jumpToStatement();
    void changeAgendaItem(bool conclude);
    std::optional<AgendaItem> itemAt(int row) const;
    QList<AgendaItem> itemsInListOrder() const;
    void fitAgendaText();

    Session &m_session;
    KeyTable *m_keys;
    Grid *MSFlexGrid1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label7;
    QCalendarWidget *MonthView1;
    QPlainTextEdit *Text1;
    QPushButton *Command5;
    QToolButton *label5;
    QTimer *Timer1;
    QList<AgendaItem> m_items;
    QDate boldMonthDate;
    HomeRates m_rates;
    bool m_agendaInSight;
    QPointer<QMdiSubWindow> m_frame;
};

} // namespace zepo::shell
