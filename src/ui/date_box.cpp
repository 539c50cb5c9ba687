#include "ui/date_box.h"

#include "core/routines.h"
#include "core/services.h"
#include "ui/screen_style.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace zepo {

namespace {

const QLatin1Char blank('_');

// The digits of one part of the display text.
QString part(const QString &display, int from, int length)
{
    QString digits = display.mid(from, length);
    digits.remove(blank);
    return digits.trimmed();
}

} // namespace

DateBox::DateBox(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    paintOnFocus(this);
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Takvim (Alt+Aşağı)"));
    connect(open, &QAction::triggered, this, &DateBox::openCalendar);
    connect(this, &QLineEdit::textChanged, this, &DateBox::typed);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
}

QDate DateBox::date() const
{
    const QString shown = displayText();
    const QString day = part(shown, 0, 2), month = part(shown, 3, 2), year = part(shown, 6, 4);
    if (day.isEmpty() || month.isEmpty() || (year.size() != 2 && year.size() != 4))
        return {};
    return parseShortDate(day + QLatin1Char('/') + month + QLatin1Char('/') + year);
}

void DateBox::setDate(const QDate &date)
{
    if (date.isValid())
        setText(formatShortDate(date));
    else
        clear();
    markWrong(false);
}

bool DateBox::isEmpty() const
{
    return !displayText().contains(QRegularExpression(QStringLiteral("[0-9]")));
}

bool DateBox::isAcceptable() const
{
    return isEmpty() || date().isValid();
}

QCalendarWidget *DateBox::calendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(objectName() + QStringLiteral("Takvim"));
        m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &day) {
            m_calendar->hide();
            setDate(day);
            setFocus(Qt::PopupFocusReason);
        });
    }
    return m_calendar;
}

void DateBox::openCalendar()
{
    QCalendarWidget *c = calendar();
    const QDate shown = date();
    c->setSelectedDate(shown.isValid() ? shown : today());
    c->adjustSize();
    // Under the box, or above it where the screen ends below; never past a side of the screen.
    const QRect room = screen()->availableGeometry();
    const QSize size = c->frameGeometry().size();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (at.y() + size.height() > room.bottom() + 1)
        at.setY(mapToGlobal(QPoint()).y() - size.height());
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    c->move(at);
    c->show();
    c->setFocus(Qt::PopupFocusReason);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        openCalendar();
        return;
    }
    const QString t = event->text();
    if (t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String(",")) {
        QKeyEvent slash(event->type(), Qt::Key_Slash, event->modifiers(), QStringLiteral("/"));
        QLineEdit::keyPressEvent(&slash);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A short day, month or year is written out in full once the box is left.
    const QDate d = date();
    if (d.isValid() && displayText() != formatShortDate(d))
        setText(formatShortDate(d));
    markWrong(!isAcceptable());
}

void DateBox::typed()
{
    if (isAcceptable())
        markWrong(false);
    // "01/02/20" on the way to 2025 is no change of date yet; a short year counts once the box
    // is left and it is written out.
    if (!isEmpty() && part(displayText(), 6, 4).size() != 4)
        return;
    const QDate d = date();
    if (d != m_last) {
        m_last = d;
        emit dateChanged(d);
    }
}

void DateBox::markWrong(bool wrong)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, wrong ? QColor(Qt::red) : QPalette().color(QPalette::Text));
    setPalette(p);
}

} // namespace zepo
