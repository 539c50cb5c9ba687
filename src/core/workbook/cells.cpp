#include "core/workbook/cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zepo::workbook {

namespace {

// A code of a date or time in a format section: its letter, lower case, and how many times it
// stands ("mmm" is 3); `elapsed` for [h], [mm], [s].
struct Code
{
    char16_t letter;
    qsizetype count;
    bool elapsed = false;
};

struct Section
{
    std::vector<Code> codes;
    bool text = false; // "@": the section of texts
    bool twelveHour = false;
    bool letter = false, lowerLetter = false; // A/P, a/p
    int decimals = 0;
};

// Only ASCII letters carry codes; a long code is read a character at a time.
char16_t lowered(QChar ch)
{
    const char16_t c = ch.unicode();
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool startsWith(QStringView code, qsizetype at, QStringView word)
{
    return code.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// The digits of a second's fraction after `at` (".0" of "ss.0"), at most three as Excel shows;
// the position after them.
qsizetype secondDecimals(QStringView code, qsizetype at, int *decimals)
{
    if (at >= code.size() || code[at] != u'.')
        return at;
    qsizetype end = at + 1;
    while (end < code.size() && code[end] == u'0')
        ++end;
    *decimals = int(std::min<qsizetype>(end - at - 1, 3));
    return end;
}

// One section of a format code read into its date and time codes; what only decorates the
// number (text, escaped and spacing characters, colours, conditions, locales) is left out.
Section readSection(QStringView code)
{
    Section section;
    qsizetype i = 0;
    while (i < code.size()) {
        const char16_t ch = lowered(code[i]);
        if (ch == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close + 1;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            i += 2; // the character after stands for itself, its width or the fill
        } else if (ch == u'[') {
            qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                close = code.size();
            const QString inside = code.mid(i + 1, close - i - 1).toString().toLower();
            const char16_t unit = inside.isEmpty() ? 0 : inside[0].unicode();
            i = close + 1;
            if ((unit == u'h' || unit == u'm' || unit == u's')
                && inside.count(QChar(unit)) == inside.size()) {
                section.codes.push_back({unit, inside.size(), true});
                if (unit == u's')
                    i = secondDecimals(code, i, &section.decimals);
            }
        } else if (ch == u'g' && startsWith(code, i, u"general")) {
            i += 7;
        } else if (ch == u'a' && (startsWith(code, i, u"am/pm") || startsWith(code, i, u"a/p"))) {
            section.twelveHour = true;
            section.letter = !startsWith(code, i, u"am/pm");
            section.lowerLetter = section.letter && code[i] == u'a';
            i += section.letter ? 3 : 5;
        } else if (ch == u'e' && i + 1 < code.size() && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            i += 2; // the exponent of 0.00E+00
        } else if (ch == u'y' || ch == u'd' || ch == u'e' || ch == u'h' || ch == u'm' || ch == u's') {
            qsizetype end = i + 1;
            while (end < code.size() && lowered(code[end]) == ch)
                ++end;
            section.codes.push_back({ch, end - i});
            i = ch == u's' ? secondDecimals(code, end, &section.decimals) : end;
        } else {
            section.text = section.text || ch == u'@';
            ++i;
        }
    }
    return section;
}

// An "m" or "mm" right after the hours or right before the seconds is minutes, else a month.
bool minutes(const std::vector<Code> &codes, size_t i)
{
    if (codes[i].count > 2)
        return false;
    return (i > 0 && codes[i - 1].letter == u'h') || (i + 1 < codes.size() && codes[i + 1].letter == u's');
}

NumberShown shownBySection(const Section &section)
{
    NumberShown shown;
    if (section.text)
        return shown;
    bool date = false, time = section.twelveHour, elapsed = false, first = true, second = true;
    for (size_t i = 0; i < section.codes.size(); ++i) {
        const Code &c = section.codes[i];
        const bool minute = c.letter == u'm' && (c.elapsed || minutes(section.codes, i));
        if (c.letter != u'h' && c.letter != u's' && !minute) {
            date = true;
            continue;
        }
        time = true;
        elapsed = elapsed || c.elapsed;
        shown.seconds = shown.seconds || c.letter == u's';
        if (first) {
            shown.first = c.letter == u'h' ? NumberShown::Hours
                : c.letter == u'm'         ? NumberShown::Minutes
                                           : NumberShown::Seconds;
            shown.padded = c.count >= 2;
            first = false;
        } else {
            shown.minutes = shown.minutes || (minute && shown.first == NumberShown::Hours);
            if (second)
                shown.paddedAfter = c.count >= 2;
            second = false;
        }
    }
    if (date)
        return {NumberShown::Date};
    if (!time)
        return {};
    shown.kind = elapsed ? NumberShown::Elapsed : NumberShown::Time;
    shown.twelveHour = section.twelveHour && !elapsed;
    shown.letter = shown.twelveHour && section.letter;
    shown.lowerLetter = shown.letter && section.lowerLetter;
    shown.decimals = uint8_t(shown.seconds ? section.decimals : 0);
    return shown;
}

} // namespace

NumberShown shownById(int id)
{
    // The time formats as Excel writes them out; the East Asian ones (27-36, 50-58) differ by
    // the workbook's language, and are taken as dates.
    switch (id) {
    case 14:
    case 15:
    case 16:
    case 17:
    case 22:
        return {NumberShown::Date};
    case 18:
        return shownByCode(u"h:mm AM/PM");
    case 19:
        return shownByCode(u"h:mm:ss AM/PM");
    case 20:
        return shownByCode(u"h:mm");
    case 21:
        return shownByCode(u"h:mm:ss");
    case 45:
        return shownByCode(u"mm:ss");
    case 46:
        return shownByCode(u"[h]:mm:ss");
    case 47:
        return shownByCode(u"mm:ss.0");
    default:
        break;
    }
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return {NumberShown::Date};
    return {};
}

NumberShown shownByCode(QStringView code)
{
    // Sections for positive numbers, negatives, zero and texts: a number reads by the kind of the
    // section it selects; the first section with a time tells how a time shows.
    std::vector<Section> sections;
    qsizetype from = 0;
    for (qsizetype i = 0; i < code.size() && sections.size() < 3; ++i) {
        const QChar ch = code[i];
        if (ch == u'"' || ch == u'[') {
            const qsizetype close = code.indexOf(ch == u'"' ? u'"' : u']', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
        } else if (ch == u';') {
            sections.push_back(readSection(code.mid(from, i - from)));
            from = i + 1;
        }
    }
    sections.push_back(readSection(code.mid(from)));
    NumberShown shown;
    NumberShown::Kind kinds[3] = {};
    size_t count = 0;
    for (const Section &section : sections) {
        if (section.text || count == 3)
            break;
        const NumberShown s = shownBySection(section);
        kinds[count++] = s.kind;
        if (shown.kind == NumberShown::Number && s.kind != NumberShown::Date)
            shown = s;
    }
    // Sections reading as the first tell nothing more.
    if (count == 3 && kinds[2] == kinds[0])
        count = 2;
    if (count == 2 && kinds[1] == kinds[0])
        count = 1;
    shown.kind = count ? kinds[0] : NumberShown::Number;
    shown.sections = uint8_t(std::max<size_t>(count, 1));
    if (count >= 2)
        shown.negative = kinds[1];
    if (count == 3)
        shown.zero = kinds[2];
    return shown;
}

QVariant shownValue(double number, NumberShown shown, bool from1904)
{
    if (shown.kindOf(number) != NumberShown::Date)
        return number;
    // A negative in a section of its own is shown without its sign.
    const QVariant day = serialDate(number < 0 && shown.sections >= 2 ? -number : number, from1904);
    return day.typeId() == QMetaType::QDate ? day : QVariant(number);
}

QString shownTime(double number, NumberShown shown)
{
    // Past 31 December 9999 no spreadsheet shows a time either.
    const NumberShown::Kind kind = shown.kindOf(number);
    if ((kind != NumberShown::Time && kind != NumberShown::Elapsed) || !std::isfinite(number)
        || std::fabs(number) >= 2958466)
        return {};
    static constexpr qint64 scales[] = {1, 10, 100, 1000};
    const qint64 scale = scales[shown.decimals];
    // Rounded to what is shown: 0.75 is a hair off 18:00 as a double.
    qint64 ticks = std::llround(std::fabs(number) * 86400 * double(scale));
    if (kind == NumberShown::Time)
        ticks %= 86400 * scale; // the day is not shown
    const qint64 total = ticks / scale, fraction = ticks % scale;
    const qint64 hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    const bool ofDay = kind == NumberShown::Time;
    qint64 lead = 0;
    switch (shown.first) {
    case NumberShown::Hours:
        lead = shown.twelveHour ? (hours % 12 == 0 ? 12 : hours % 12) : hours;
        break;
    case NumberShown::Minutes:
        lead = ofDay ? minutes : total / 60;
        break;
    default:
        lead = ofDay ? seconds : total;
        break;
    }
    const auto digits = [](qint64 n, bool two) {
        return two ? QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) : QString::number(n);
    };
    // A negative in a section of its own is shown without its sign.
    QString text = number < 0 && ticks > 0 && shown.sections < 2 ? QStringLiteral("-") : QString();
    text += digits(lead, shown.padded);
    if (shown.first == NumberShown::Hours && shown.minutes)
        text += u':' + digits(minutes, shown.paddedAfter);
    if (shown.first != NumberShown::Seconds && shown.seconds)
        text += u':' + digits(seconds, shown.paddedAfter);
    if (shown.decimals > 0)
        text += u'.' + QStringLiteral("%1").arg(fraction, shown.decimals, 10, QChar(u'0'));
    if (shown.letter)
        text += QString(u' ')
            + QChar(shown.lowerLetter ? (hours < 12 ? u'a' : u'p') : (hours < 12 ? u'A' : u'P'));
    else if (shown.twelveHour)
        text += hours < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    return text;
}

namespace {
// Day 0 of each of the two ways a workbook counts its days. Counted from 1900 a spreadsheet
// holds a 29 February 1900 (day 60): the days before it are one day later than day 0 says.
const QDate from1900(1899, 12, 30), from1904Day(1904, 1, 1), firstOf1900(1899, 12, 31);
constexpr qint64 leapDayThatWasNot = 60;
} // namespace

QVariant serialDate(double serial, bool from1904)
{
    // Day 2,958,465 is 31 December 9999, the last a spreadsheet shows; far past it the day would
    // not even be a whole number.
    if (!std::isfinite(serial) || std::fabs(serial) >= 2958466)
        return serial;
    const qint64 day = qint64(std::floor(serial));
    if (from1904 ? day < 0 : (day < 1 || day == leapDayThatWasNot))
        return serial;
    const QDate date = (from1904                      ? from1904Day
                            : day < leapDayThatWasNot ? firstOf1900
                                                      : from1900)
                           .addDays(day);
    return date.year() <= 9999 ? QVariant(date) : QVariant(serial);
}

qint64 daySerial(const QDate &date, bool from1904)
{
    if (from1904)
        return from1904Day.daysTo(date);
    return date < QDate(1900, 3, 1) ? firstOf1900.daysTo(date) : from1900.daysTo(date);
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
    // Saved again without a recalculation a workbook keeps what it kept, and LibreOffice keeps a
    // text result of an old workbook it read as 0 when it saves one: recalculated, then saved in
    // the newer format.
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formülün sonucu dosyada kayıtlı değil. Dosyayı Excel'de "
               "açıp Ctrl+Alt+F9 ile ya da LibreOffice Calc'ta açıp Veri > Hesapla > Koşulsuz Yeniden "
               "Hesapla ile yeniden hesaplatıp .xlsx olarak kaydedin; ya da dosyayı yazan programın "
               "formül sonuçlarını da yazmasını sağlayın.")
        .arg(sheet, cell);
}

QString garbledText(const QString &sheet, const QString &cell)
{
    // The formulas' own texts are as damaged: no program works the right one out of the file.
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formülün sonucu dosyada bozuk bir metin olarak kayıtlı; "
               "dosyadaki formüllerin metinleri de bozuk olabilir (Gnumeric, Excel 95 biçiminde Türkçe "
               "harfli metinleri böyle kaydeder). Dosyayı, kaydedildiği özgün çalışma kitabından .xlsx "
               "olarak yeniden kaydedin.")
        .arg(sheet, cell);
}

QString textNotKeptInXls(const QString &sheet, const QString &cell)
{
    // No recalculation makes LibreOffice keep a text in an .xls; its .xlsx keeps what it shows.
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formülün sonucu dosyada 0 olarak kayıtlı; LibreOffice Calc "
               ".xls dosyasına formüllerin metin sonuçlarını 0 olarak yazar, dosyayı açarken yeniden "
               "hesaplar. Dosyayı LibreOffice Calc'ta açıp Dosya > Farklı Kaydet ile .xlsx olarak kaydedin.")
        .arg(sheet, cell);
}

QString booleanKeptAsZero(const QString &sheet, const QString &cell)
{
    // Excel keeps TRUE and FALSE as themselves once it worked them out; LibreOffice keeps both
    // as numbers however often it works them out, and a value pasted in place of the formula is
    // read as it shows.
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formül yalnızca DOĞRU ya da YANLIŞ verebilir, ama dosyada "
               "sonucu olarak 0 sayısı kayıtlı; bu, hesaplanmamış bir formülün yerine yazılmış 0 da "
               "olabilir. Dosyayı Excel'de açıp Ctrl+Alt+F9 ile yeniden hesaplatıp kaydedin. Excel yoksa "
               "(LibreOffice Calc DOĞRU/YANLIŞ sonuçlarını sayı olarak kaydeder) LibreOffice Calc'ta Veri > "
               "Hesapla > Koşulsuz Yeniden Hesapla ile yeniden hesaplatıp bu formüllerin bulunduğu "
               "hücreleri seçip kopyalayın, Özel Yapıştır > Yalnızca Değerler ile formüllerin yerine "
               "değerlerini koyun ve öyle kaydedin.")
        .arg(sheet, cell);
}

QString programsDiffer(const QString &sheet, const QString &cell)
{
    // LibreOffice's own copy is read as it worked it out; Excel's cannot be told from a library's.
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formülün sonucunu Excel ile LibreOffice Calc farklı verir "
               "(DOĞRU ve YANLIŞ değerlerini toplamlarda ve sayılarla karşılaştırmada, boş bir hücreyi "
               "gösteren formülün sonucunu karşılaştırmada farklı sayarlar); dosyada kayıtlı sonucun "
               "hangisine göre olduğu anlaşılamıyor. Dosyayı LibreOffice Calc'ta açıp Veri > Hesapla > "
               "Koşulsuz Yeniden Hesapla ile yeniden hesaplatıp .xlsx olarak kaydedin ya da bu hücreleri "
               "seçip kopyalayın, Özel Yapıştır > Yalnızca Değerler ile formüllerin yerine "
               "değerlerini koyun ve öyle kaydedin.")
        .arg(sheet, cell);
}

QString keptResultDiffers(const QString &sheet, const QString &cell, const QString &kept,
                          const QString &worked)
{
    return QStringLiteral(
               "%1 sayfasındaki %2 hücresindeki formülün dosyada kayıtlı sonucu %3, ama formül %4 veriyor; "
               "dosya kaydedilirken formüller hesaplanmamış. Dosyayı Excel'de açıp Ctrl+Alt+F9 ile ya da "
               "LibreOffice Calc'ta açıp Veri > Hesapla > Koşulsuz Yeniden Hesapla ile yeniden hesaplatıp "
               ".xlsx olarak kaydedin; ya da dosyayı yazan programın formül sonuçlarını da yazmasını "
               "sağlayın.")
        .arg(sheet, cell, kept, worked);
}

} // namespace zepo::workbook
