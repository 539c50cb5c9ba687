// A date box: dd/MM/yyyy typed as digits, with a calendar.
#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace zepo {

// Digits fill the day, month and year in turn; "/" (or ".", "-") ends a part early, so
// "1/2/25" is 01/02/2025. The box may be empty. A date that does not exist stays as typed, in
// red, and reads as no date until it is put right. Alt+Down or the arrow opens a calendar in
// Turkish; Enter or a double click there takes its day. The box's Up and Down keys are left to
// the screen.
class DateBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // Invalid when the box is empty or holds no real date.
    QDate date() const;
    // An invalid date empties the box.
    void setDate(const QDate &date);
    bool isEmpty() const;
    // Empty, or a real date.
    bool isAcceptable() const;

    // The calendar, made on first use.
    QCalendarWidget *calendar();
    void openCalendar();

signals:
    // A new whole date, or none: set by the program, typed to its fourth year digit, emptied,
    // or a short year written out on leaving.
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void typed();
    void markWrong(bool wrong);

    QCalendarWidget *m_calendar = nullptr;
    QDate m_last;
};

} // namespace zepo
