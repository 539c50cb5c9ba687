// Qt's own texts and the calendars in Turkish, whatever the machine's locale.
#include "ui/turkish.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>

using namespace zepo;

TEST(Turkish, QtTextsAndCalendars)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // as on a machine set so
    ASSERT_TRUE(useTurkish()) << "qt6-translations-l10n is not installed";

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Evet"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Hayır"));

    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("Aralık"));
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("Pzt"));
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    QDateEdit box(QDate(2026, 12, 14));
    box.setDisplayFormat(QStringLiteral("dd MMMM yyyy ddd"));
    EXPECT_EQ(box.text(), QStringLiteral("14 Aralık 2026 Pzt"));
}
