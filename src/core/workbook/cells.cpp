#include "core/workbook/cells.h"

#include <cmath>

namespace zepo::workbook {

NumberShown shownById(int id)
{
    NumberShown shown;
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        shown.kind = NumberShown::Date;
    return shown;
}

NumberShown shownByCode(QStringView code)
{
    QString plain;
    bool quoted = false, bracket = false;
    for (QChar ch : code) {
        if (ch == u'"')
            quoted = !quoted;
        else if (ch == u'[')
            bracket = true;
        else if (ch == u']')
            bracket = false;
        else if (!quoted && !bracket)
            plain += ch.toLower();
    }
    NumberShown shown;
    if (plain.contains(u'y') || plain.contains(u'd'))
        shown.kind = NumberShown::Date;
    return shown;
}

QVariant shownValue(double number, NumberShown shown, bool from1904)
{
    return shown.kind == NumberShown::Date ? serialDate(number, from1904) : QVariant(number);
}

QString shownTime(double, NumberShown)
{
    return {};
}

namespace {
// Day 0 of each of the two ways a workbook counts its days.
const QDate from1900(1899, 12, 30), from1904Day(1904, 1, 1);
} // namespace

QVariant serialDate(double serial, bool from1904)
{
    // Day 2,958,465 is 31 December 9999, the last a spreadsheet shows; far past it the day would
    // not even be a whole number.
    if (!std::isfinite(serial) || std::fabs(serial) >= 2958466)
        return serial;
    return (from1904 ? from1904Day : from1900).addDays(qint64(std::floor(serial)));
}

qint64 daySerial(const QDate &date)
{
    return from1900.daysTo(date);
}

QString columnLetters(int column)
{
    QString s;
    while (column > 0) {
        const int r = (column - 1) % 26;
        s.prepend(QChar(u'A' + r));
        column = (column - 1) / 26;
    }
    return s;
}

QString formulaWithoutResult(const QString &sheet, const QString &cell)
{
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formülün sonucu dosyada kayıtlı değil. Dosyayı bir "
               "hesap tablosu programında açıp yeniden kaydedin.")
        .arg(sheet, cell);
}

} // namespace zepo::workbook
