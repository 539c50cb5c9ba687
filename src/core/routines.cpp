#include "core/routines.h"

#include <QLocale>
#include <algorithm>

namespace zepo {

namespace {
RegionalFormats &formats()
{
    static RegionalFormats f;
    return f;
}
} // namespace

const RegionalFormats &regionalFormats()
{
    return formats();
}

void ApplyRegionalSettings()
{
    formats() = RegionalFormats {};
}

QString formatShortDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatLongDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, formats().longDate);
}

QDate parseShortDate(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char('/'));
    t.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].trimmed().toInt(&okD);
    const int m = parts[1].trimmed().toInt(&okM);
    int y = parts[2].trimmed().toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    if (parts[2].trimmed().size() <= 2)
        y += y < 30 ? 2000 : 1900;
    return QDate(y, m, d);
}

QString phoneText(const QString &stored)
{
    for (const QChar c : stored)
        if (c.isDigit())
            return stored;
    return {};
}

bool IsValidContainerNumber(const QVariant &number)
{
    const QString text = number.toString();
    // Characters 5 to 11 must read as a number.
    const QString serial = text.mid(4, 7);
    bool numeric = false;
    serial.trimmed().toDouble(&numeric);
    if (!numeric || serial.trimmed().isEmpty())
        return false;
    if (text.size() != 11)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (text[i].isDigit())
            return false;
    }
    // ISO 6346 letter values: A=10, then upward skipping multiples of 11.
    auto letterValue = [](QChar c) -> int {
        int v = 10;
        for (char l = 'A'; l <= 'Z'; ++l) {
            if (v % 11 == 0)
                ++v;
            if (c == QLatin1Char(l))
                return v;
            ++v;
        }
        return 0;
    };
    long sum = 0;
    for (int i = 0; i < 10; ++i) {
        const QChar c = text[i].toUpper();
        int value = 0;
        if (c.isDigit() && c.unicode() < 128)
            value = c.unicode() - '0';
        else if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            value = letterValue(c);
        sum += long(value) << i;
    }
    const QChar last = text[10];
    if (!last.isDigit() || last.unicode() >= 128)
        return false;
    return sum % 11 == last.unicode() - '0';
}

QString AppendEan13CheckDigit(const QString &code)
{
    auto digitAt = [&code](int position) -> int {
        const int i = position - 1;
        if (i >= code.size())
            return 0;
        const QChar c = code[i];
        return (c.isDigit() && c.unicode() < 128) ? c.unicode() - '0' : 0;
    };
    int even = 0, odd = 0;
    for (int p = 2; p <= 12; p += 2)
        even += digitAt(p);
    for (int p = 1; p <= 11; p += 2)
        odd += digitAt(p);
    const int sum = even * 3 + odd;
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return code + QString::number(check);
}

int wheelScrollTopRow(int topRow, int rowCount, int gridHeight, int headingRowHeight, int rotation)
{
    int step = headingRowHeight > 0 ? gridHeight / headingRowHeight : 0;
    step = std::clamp(step, 10, 20);
    if (rotation <= 0)
        return std::min(topRow + step, rowCount - 1);
    return std::max(topRow - step, 1);
}

} // namespace zepo
