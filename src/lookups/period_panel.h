// The frame a list's period statement ("mizan") asks its two days in: the first day starts at
// 1 January of this year, the last at today.
#pragma once

#include <QDate>
#include <QGroupBox>

class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
}

namespace zepo::lookups {

class PeriodPanel : public QGroupBox
{
    Q_OBJECT
public:
    // Object names of the frame, the two date boxes, "YAZDIR" and the close picture; with a
    // close caption the close is a button with that text.
    struct Names
    {
        QString frame, first, last, print, close;
        QString closeCaption = {};
    };
    PeriodPanel(const QString &title, const Names &names, QWidget *parent);

    // Shows the frame with its days set anew, the focus on the first.
    void open();
    DateBox *firstBox() const { return m_first; }
    DateBox *lastBox() const { return m_last; }

signals:
    // "YAZDIR" with two real days; otherwise the user is told and nothing is printed.
    void print(const QDate &first, const QDate &last);

private:
    void printPressed();

    DateBox *m_first;
    DateBox *m_last;
};

} // namespace zepo::lookups
