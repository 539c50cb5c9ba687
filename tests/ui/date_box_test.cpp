#include "box_fixture.h"
#include "ui/date_box.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zepo;

using DateBoxTest = test::BoxFixture<DateBox>;

TEST_F(DateBoxTest, DigitsFillTheDate)
{
    struct Case
    {
        const char *typed;
        QDate date;
    };
    const Case cases[] = {
        {"01022025", QDate(2025, 2, 1)},  {"1/2/2025", QDate(2025, 2, 1)},   {"1.2.25", QDate(2025, 2, 1)},
        {"29022024", QDate(2024, 2, 29)}, {"31-12-99", QDate(1999, 12, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        box->setDate(QDate(2020, 5, 5));
        typeInto(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->date(), c.date);
        EXPECT_EQ(box->displayText(), c.date.toString(QStringLiteral("dd/MM/yyyy")))
            << "written out in full once left";
    }
}

TEST_F(DateBoxTest, TheDateChangesOnceForAWholeDate)
{
    box->setDate(QDate(2020, 5, 5));
    QSignalSpy changes(box, &DateBox::dateChanged);
    typeInto(QStringLiteral("01022025"));
    ASSERT_EQ(changes.size(), 1) << "not for 01/02/20 on the way";
    EXPECT_EQ(changes[0][0].toDate(), QDate(2025, 2, 1));
    typeInto(QStringLiteral("3/4/24"));
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][0].toDate(), QDate(2024, 4, 3));
}

TEST_F(DateBoxTest, ADayThatDoesNotExistStaysAsTypedAndReadsAsNoDate)
{
    const QColor normal = box->palette().color(QPalette::Text);
    for (const char *typed : {"31022025", "29022023", "0101", "00/01/2025"}) {
        SCOPED_TRACE(typed);
        box->setDate(QDate(2020, 5, 5));
        typeInto(QString::fromLatin1(typed));
        EXPECT_FALSE(box->date().isValid());
        EXPECT_FALSE(box->isAcceptable());
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::red));
    }
    EXPECT_EQ(box->displayText(), QStringLiteral("00/01/2025"))
        << "nothing is corrected behind the user's back";
    typeInto(QStringLiteral("28022025"));
    EXPECT_EQ(box->date(), QDate(2025, 2, 28));
    EXPECT_EQ(box->palette().color(QPalette::Text), normal);

    box->setDate(QDate());
    EXPECT_TRUE(box->isEmpty());
    EXPECT_TRUE(box->isAcceptable()) << "an empty box is no wrong date";
}

TEST_F(DateBoxTest, TheCalendarIsTurkishAndGivesItsDayByKeyboard)
{
    box->setDate(QDate(2024, 12, 15));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget *calendar = box->calendar();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 12, 15));
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("Aralık"));
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("Pzt"));

    QWidget *days = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(box->date(), QDate(2024, 12, 16));
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(DateBoxTest, TheCalendarOpensWholeOnTheScreenWhereverTheBoxStands)
{
    const QRect room = window.screen()->availableGeometry();
    window.resize(200, 80);
    // At each corner of the screen: under the box where it fits, else above it, and moved in
    // from the side it would cross.
    for (const QPoint &corner : {room.topLeft(), room.topRight(), room.bottomLeft(), room.bottomRight()}) {
        window.move(std::clamp(corner.x(), room.left(), room.right() - window.frameGeometry().width()),
                    std::clamp(corner.y(), room.top(), room.bottom() - window.frameGeometry().height()));
        QCoreApplication::processEvents();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget *calendar = box->calendar();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_TRUE(room.contains(calendar->frameGeometry())) << corner.x() << "," << corner.y();
        EXPECT_FALSE(calendar->frameGeometry().intersects(QRect(box->mapToGlobal(QPoint()), box->size())))
            << "the box stays in sight";
        calendar->hide();
    }
}
