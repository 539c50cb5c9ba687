// Number formats read by their grammar, times shown as the sheet shows them, and the two
// calendars a workbook counts its days in, alike through the .xls and the .xlsx reader.
#include "core/workbook/cells.h"
#include "core/workbook/workbook.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace zepo;
using namespace Qt::StringLiterals;
using workbook::NumberShown;

namespace zepo::workbook {
void PrintTo(const NumberShown &s, std::ostream *out)
{
    static const char *const kinds[] = {"Number", "Date", "Time", "Elapsed"};
    *out << kinds[s.kind] << " sections=" << int(s.sections) << " negative=" << kinds[s.negative]
         << " zero=" << kinds[s.zero] << " seconds=" << s.seconds << " minutes=" << s.minutes
         << " twelveHour=" << s.twelveHour << " first=" << int(s.first) << " padded=" << s.padded
         << " paddedAfter=" << s.paddedAfter << " decimals=" << int(s.decimals) << " letter=" << s.letter
         << " lowerLetter=" << s.lowerLetter;
}
} // namespace zepo::workbook

namespace {

constexpr NumberShown number {}, date {NumberShown::Date};

// Hours and minutes (h:mm), with the seconds (:ss) and AM/PM where asked.
constexpr NumberShown time(bool seconds = false, bool twelveHour = false, bool padded = false)
{
    return {.kind = NumberShown::Time,
            .seconds = seconds,
            .minutes = true,
            .twelveHour = twelveHour,
            .padded = padded,
            .paddedAfter = true};
}

constexpr NumberShown elapsed(NumberShown::Unit first, bool seconds, bool padded = false, int decimals = 0)
{
    return {.kind = NumberShown::Elapsed,
            .seconds = seconds,
            .minutes = first == NumberShown::Hours,
            .first = first,
            .padded = padded,
            .paddedAfter = first == NumberShown::Hours || (first == NumberShown::Minutes && seconds),
            .decimals = uint8_t(decimals)};
}

constexpr NumberShown fromMinutes(int decimals = 0)
{
    return {.kind = NumberShown::Time,
            .seconds = true,
            .first = NumberShown::Minutes,
            .padded = true,
            .paddedAfter = true,
            .decimals = uint8_t(decimals)};
}

} // namespace

TEST(NumberFormats, CodesAreReadByTheirGrammar)
{
    const struct
    {
        QString code;
        NumberShown shown;
    } cases[] = {
        {u"General"_s, number},
        {u"[$-41F]General"_s, number},
        {u"@"_s, number},
        {u"#,##0.00"_s, number},
        // Excel's Comma style of a Turkish workbook saved while the currency was YTL: "_Y" is
        // a space as wide as a Y, no year.
        {uR"(_-* #,##0.00\ _Y_T_L_-;\-* #,##0.00\ _Y_T_L_-;_-* "-"??\ _Y_T_L_-;_-@_-)"_s, number},
        {uR"(#,##0.00\ \Y\T\L)"_s, number},
        {uR"(0\ \y\ı\l)"_s, number},
        {uR"(#,##0.00\ _D_M)"_s, number},
        {uR"(_-* #,##0.00\ _D_M_-;\-* #,##0.00\ _D_M_-;_-* "-"??\ _D_M_-;_-@_-)"_s, number},
        {u"#,##0.00\" TL\""_s, number},
        {u"\"Tahsil edildi: \"#,##0"_s, number},
        {u"[$₺-41F]#,##0.00"_s, number},
        {u"#,##0.00 [$₺-41F];[Red]-#,##0.00 [$₺-41F]"_s, number},
        {u"#,##0_);(#,##0)"_s, number},
        {u"**#,##0"_s, number},
        {u"*d0"_s, number}, // filled with d's
        {u"0.00E+00"_s, number},
        {u"##0.0e-0"_s, number},
        {u"0;-0;;@"_s, number},
        {u";;;"_s, number},
        {u"[<=9999999]###-####;(###) ###-####"_s, number},

        {u"dd.mm.yyyy"_s, date},
        {uR"(dd\.mm\.yyyy)"_s, date},
        {u"d/m/yy"_s, date},
        {u"DD.MM.YYYY"_s, date},
        {u"[Red]dd.mm.yyyy"_s, date},
        {u"mmm"_s, date},
        {u"[$-409]mmmmm;@"_s, date},
        {u"mm"_s, date}, // a lone month
        {u"m"_s, date},
        {u"mmm-yy"_s, date},
        {u"e"_s, date}, // an era year
        {u"[$-404]e/m/d"_s, date},
        {u"[$-411]ge.m.d"_s, date},
        {u"yyyy\"年\"m\"月\"d\"日\""_s, date},
        {u"[$-41F]dd mmmm yyyy dddd"_s, date},
        {uR"([$-F800]dddd\, mmmm dd\, yyyy)"_s, date},
        {u"dd.mm.yyyy hh:mm"_s, date}, // the day, as today
        {u"m/d/yy h:mm"_s, date},
        {u"h mmm"_s, date}, // three m's are always the month
        // A number reads by the section it selects: here a negative is a day.
        {u"0;dd.mm.yyyy"_s, {.kind = NumberShown::Number, .sections = 2, .negative = NumberShown::Date}},
        {u"0;0;dd.mm.yyyy"_s, {.kind = NumberShown::Number, .sections = 3, .zero = NumberShown::Date}},
        {u"dd.mm.yyyy;0"_s, {.kind = NumberShown::Date, .sections = 2}},
        {u"mmmm;\"\";\"\""_s, {.kind = NumberShown::Date, .sections = 3}},

        {u"h:mm"_s, time()},
        {u"H:MM"_s, time()},
        {u"hh:mm"_s, time(false, false, true)},
        {u"h:mm:ss"_s, time(true)},
        {u"hh:mm:ss"_s, time(true, false, true)},
        {u"h:mm AM/PM"_s, time(false, true)},
        {uR"(h:mm\ AM/PM)"_s, time(false, true)},
        {u"hh:mm:ss am/pm"_s, time(true, true, true)},
        {u"h:mm A/P"_s,
         {.kind = NumberShown::Time,
          .minutes = true,
          .twelveHour = true,
          .paddedAfter = true,
          .letter = true}},
        {u"h:mm a/p"_s,
         {.kind = NumberShown::Time,
          .minutes = true,
          .twelveHour = true,
          .paddedAfter = true,
          .letter = true,
          .lowerLetter = true}},
        {u"[$-F400]h:mm:ss AM/PM"_s, time(true, true)},
        {u"h \"saat\" m \"dakika\""_s, {.kind = NumberShown::Time, .minutes = true}}, // m after h: minutes
        {u"h:m:s"_s, {.kind = NumberShown::Time, .seconds = true, .minutes = true}},
        {u"h:mm;mmm"_s,
         {.kind = NumberShown::Time,
          .sections = 2,
          .negative = NumberShown::Date,
          .minutes = true,
          .paddedAfter = true}},
        {u"h:mm;@"_s, time()},
        {u"mm:ss"_s, fromMinutes()}, // m before s: minutes
        {u"mm:ss.0"_s, fromMinutes(1)},
        {u"ss.000"_s,
         {.kind = NumberShown::Time,
          .seconds = true,
          .first = NumberShown::Seconds,
          .padded = true,
          .decimals = 3}},

        {u"[h]"_s, {.kind = NumberShown::Elapsed}},
        {u"[h]:mm"_s, elapsed(NumberShown::Hours, false)},
        {u"[H]:MM"_s, elapsed(NumberShown::Hours, false)},
        {u"[Red][h]:mm"_s, elapsed(NumberShown::Hours, false)},
        {u"[h]:mm:ss"_s, elapsed(NumberShown::Hours, true)},
        {u"[hh]:mm:ss.00"_s, elapsed(NumberShown::Hours, true, true, 2)},
        {u"[mm]:ss"_s, elapsed(NumberShown::Minutes, true, true)},
        {u"[m]"_s, elapsed(NumberShown::Minutes, false)},
        {u"[s]"_s, elapsed(NumberShown::Seconds, true)},
        {u"[ss].0"_s, elapsed(NumberShown::Seconds, true, true, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbook::shownByCode(c.code), c.shown) << c.code.toStdString();
}

TEST(NumberFormats, BuiltInIdsShowAsExcelGivesThem)
{
    std::map<int, NumberShown> expected {
        {14, date},
        {15, date},
        {16, date},
        {17, date},
        {22, date},
        {18, time(false, true)}, // h:mm AM/PM
        {19, time(true, true)}, // h:mm:ss AM/PM
        {20, time()}, // h:mm
        {21, time(true)}, // h:mm:ss
        {45, fromMinutes()}, // mm:ss
        {46, elapsed(NumberShown::Hours, true)}, // [h]:mm:ss
        {47, fromMinutes(1)}, // mm:ss.0
    };
    for (int id = 27; id <= 36; ++id)
        expected[id] = date;
    for (int id = 50; id <= 58; ++id)
        expected[id] = date;
    for (int id = -1; id <= 200; ++id) {
        const auto it = expected.find(id);
        EXPECT_EQ(workbook::shownById(id), it == expected.end() ? number : it->second) << id;
    }
}

// Excel counts 1900 as a leap year: serial 1 is 1 January 1900, 60 the 29 February that never
// was. From 1904 serial 0 is 1 January 1904.
TEST(NumberFormats, SerialNumbersNameTheDaysOfBothCalendars)
{
    const double nan = std::nan("");
    const struct
    {
        double serial;
        bool from1904;
        QDate day; // invalid: read as the number
    } cases[] = {
        {1, false, QDate(1900, 1, 1)},
        {1.75, false, QDate(1900, 1, 1)},
        {2, false, QDate(1900, 1, 2)},
        {59, false, QDate(1900, 2, 28)},
        {59.99, false, QDate(1900, 2, 28)},
        {60, false, {}},
        {60.5, false, {}},
        {61, false, QDate(1900, 3, 1)},
        {45356, false, QDate(2024, 3, 5)},
        {45356.75, false, QDate(2024, 3, 5)},
        {2958465, false, QDate(9999, 12, 31)},
        {2958466, false, {}},
        {0, false, {}},
        {0.75, false, {}}, // a bare time
        {-1, false, {}},
        {-45356, false, {}},
        {nan, false, {}},
        {INFINITY, false, {}},
        {0, true, QDate(1904, 1, 1)},
        {0.75, true, QDate(1904, 1, 1)},
        {1, true, QDate(1904, 1, 2)},
        {60, true, QDate(1904, 3, 1)},
        {43894, true, QDate(2024, 3, 5)},
        {2957003, true, QDate(9999, 12, 31)},
        {2957004, true, {}},
        {-0.5, true, {}},
        {-1, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.serial) + (c.from1904 ? " from 1904" : ""));
        const QVariant read = workbook::serialDate(c.serial, c.from1904);
        if (c.day.isValid()) {
            EXPECT_EQ(read, QVariant(c.day));
            EXPECT_EQ(workbook::shownValue(c.serial, date, c.from1904), QVariant(c.day));
        } else {
            ASSERT_EQ(read.typeId(), QMetaType::Double);
            EXPECT_TRUE(read.toDouble() == c.serial || (std::isnan(c.serial) && std::isnan(read.toDouble())));
        }
        EXPECT_EQ(workbook::shownValue(c.serial, time(), c.from1904).typeId(), QMetaType::Double);
    }
    // Written dates read back as themselves, across the day that never was.
    EXPECT_EQ(workbook::daySerial(QDate(1900, 1, 1)), 1);
    EXPECT_EQ(workbook::daySerial(QDate(1900, 2, 28)), 59);
    EXPECT_EQ(workbook::daySerial(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(workbook::daySerial(QDate(2024, 3, 5)), 45356);
    EXPECT_EQ(workbook::daySerial(QDate(1904, 1, 1), true), 0);
    EXPECT_EQ(workbook::daySerial(QDate(2024, 3, 5), true), 43894);
    for (const bool from1904 : {false, true})
        for (QDate day(from1904 ? 1904 : 1900, 1, 1); day.year() < 2101; day = day.addDays(1))
            ASSERT_EQ(workbook::serialDate(double(workbook::daySerial(day, from1904)), from1904),
                      QVariant(day))
                << day.toString(Qt::ISODate).toStdString() << from1904;
}

// Positive numbers, negatives and zero each read by the section of the format they select; a
// negative in a section of its own is shown without its sign.
TEST(NumberFormats, TheSectionANumberSelectsDecidesWhatItReadsAs)
{
    const QDate march5(2024, 3, 5);
    const struct
    {
        QString code;
        double number;
        bool from1904;
        QVariant value;
    } cases[] = {
        {u"0;dd.mm.yyyy"_s, 5, false, 5.0},
        {u"0;dd.mm.yyyy"_s, -5, false, QDate(1900, 1, 5)},
        {u"0;dd.mm.yyyy"_s, -60, false, -60.0}, // the day that never was
        {u"0;dd.mm.yyyy"_s, 0, false, 0.0},
        {u"dd.mm.yyyy"_s, -5, false, -5.0}, // one section: no day before the first
        {u"dd.mm.yyyy;0"_s, 45356, false, march5},
        {u"dd.mm.yyyy;0"_s, -45356, false, -45356.0},
        {u"mmmm;\"\";\"\""_s, 45356, false, march5},
        {u"mmmm;\"\";\"\""_s, 0, true, 0.0},
        {u"0;0;dd.mm.yyyy"_s, 0, true, QDate(1904, 1, 1)},
        {u"0;0;dd.mm.yyyy"_s, 43894, true, 43894.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbook::shownValue(c.number, workbook::shownByCode(c.code), c.from1904), c.value)
            << c.code.toStdString() << ' ' << c.number;
}

TEST(NumberFormats, TimesShowAsTheSheetShowsThem)
{
    const double seconds = 1.0 / 86400;
    const struct
    {
        QString code;
        double number;
        QString shown; // empty: shown as a number
    } cases[] = {
        {u"h:mm"_s, 0.75, u"18:00"_s},
        {u"h:mm"_s, 45356.75, u"18:00"_s}, // the day is not shown
        {u"h:mm"_s, 0.75 + 30 * seconds, u"18:00"_s},
        {u"h:mm"_s, 0.375, u"9:00"_s},
        {u"hh:mm"_s, 0.375, u"09:00"_s},
        {u"h:mm"_s, 0, u"0:00"_s},
        {u"h:mm:ss"_s, 0.75 + 30 * seconds, u"18:00:30"_s},
        {u"h:mm AM/PM"_s, 0.75, u"6:00 PM"_s},
        {u"h:mm AM/PM"_s, 0, u"12:00 AM"_s},
        {u"h:mm AM/PM"_s, 0.5, u"12:00 PM"_s},
        {u"h:mm AM/PM"_s, 1800 * seconds, u"12:30 AM"_s},
        {u"hh:mm:ss AM/PM"_s, 0.375 + 5 * seconds, u"09:00:05 AM"_s},
        {u"mm:ss"_s, 0.75 + 900 * seconds, u"15:00"_s},
        {u"mm:ss.0"_s, 924.5 * seconds, u"15:24.5"_s},
        {u"ss.00"_s, 61.25 * seconds, u"01.25"_s},
        {u"[h]:mm"_s, 1.5, u"36:00"_s},
        {u"[h]:mm:ss"_s, 1.5 + 7 * seconds, u"36:00:07"_s},
        {u"[h]:mm"_s, -0.25, u"-6:00"_s},
        {u"[mm]:ss"_s, 0.0625, u"90:00"_s},
        {u"[s]"_s, 1.0 / 24, u"3600"_s},
        {u"[h]"_s, 1.5, u"36"_s},
        {u"h:m:s"_s, (4 * 3600 + 5 * 60 + 6) * seconds, u"4:5:6"_s},
        {u"h:mm a/p"_s, 0.75, u"6:00 p"_s},
        {u"h:mm A/P"_s, 0.25, u"6:00 A"_s},
        // The section a number selects: a time for negatives alone, shown without the sign.
        {u"0;[h]:mm"_s, -1.5, u"36:00"_s},
        {u"0;[h]:mm"_s, 1.5, {}},
        {u"h:mm"_s, 1e300, {}},
        {u"h:mm"_s, std::nan(""), {}},
        {u"dd.mm.yyyy hh:mm"_s, 45356.75, {}},
        {u"#,##0.00"_s, 0.75, {}},
        {u"General"_s, 0.75, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbook::shownTime(c.number, workbook::shownByCode(c.code)), c.shown)
            << c.code.toStdString() << ' ' << c.number;
}

namespace {

// Alike, with a number written in 15 digits (as the .xlsx keeps it) alike to the whole double
// of the .xls.
bool alike(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != QMetaType::Double || b.typeId() != QMetaType::Double)
        return a == b;
    return std::fabs(a.toDouble() - b.toDouble()) <= 1e-12 * std::max(1.0, std::fabs(a.toDouble()));
}

struct Pair
{
    Workbook xls, xlsx;
};

// The two files LibreOffice saved from fixtures/<name>.fods, at their first sheet, each cell of
// the first `rows` rows and two columns reading alike through both readers.
void openPair(Pair &pair, const QString &name, int rows)
{
    const QString fixtures = QStringLiteral(ZEPO_WORKBOOK_FIXTURES);
    QString error;
    ASSERT_TRUE(pair.xls.open(u"%1/%2.xls"_s.arg(fixtures, name), &error)) << error.toStdString();
    ASSERT_TRUE(pair.xlsx.open(u"%1/%2.xlsx"_s.arg(fixtures, name), &error)) << error.toStdString();
    ASSERT_TRUE(pair.xls.selectSheet(1));
    ASSERT_TRUE(pair.xlsx.selectSheet(1));
    ASSERT_EQ(pair.xls.sheetNames(), pair.xlsx.sheetNames());
    for (int row = 1; row <= rows + 1; ++row) {
        for (int column = 1; column <= 3; ++column) {
            SCOPED_TRACE(u"%1%2"_s.arg(Workbook::columnLetters(column)).arg(row).toStdString());
            EXPECT_EQ(pair.xls.cell(row, column).isValid(), row <= rows && column <= 2);
            EXPECT_TRUE(alike(pair.xls.cell(row, column), pair.xlsx.cell(row, column)))
                << pair.xls.cell(row, column).toString().toStdString() << " / "
                << pair.xlsx.cell(row, column).toString().toStdString();
            EXPECT_EQ(pair.xls.cellText(row, column), pair.xlsx.cellText(row, column));
        }
    }
}

struct Read
{
    QString label; // column A
    QVariant value; // column B
    QString text;
};

void expectRead(const Pair &pair, const std::vector<Read> &reads)
{
    for (size_t i = 0; i < reads.size(); ++i) {
        const int row = int(i) + 2;
        const Read &r = reads[i];
        SCOPED_TRACE(r.label.toStdString());
        for (const Workbook *book : {&pair.xls, &pair.xlsx}) {
            SCOPED_TRACE(book->isReadOnly() ? "xls" : "xlsx");
            EXPECT_EQ(book->cell(row, 1), QVariant(r.label));
            EXPECT_TRUE(alike(book->cell(row, 2), r.value)) << book->cell(row, 2).toString().toStdString();
            EXPECT_EQ(book->cellText(row, 2), r.text);
        }
    }
}

} // namespace

TEST(Workbook, FormatsReadAlikeInOldAndNewWorkbooks)
{
    Pair pair;
    ASSERT_NO_FATAL_FAILURE(openPair(pair, u"bicimler"_s, 25));
    ASSERT_EQ(pair.xls.sheetNames(), QStringList {u"Biçimler"_s});
    const double second = 1.0 / 86400;
    const QDate march5(2024, 3, 5);
    expectRead(pair,
               {
                   {u"YTL virgül"_s, 1234.5, u"1234.5"_s},
                   {u"YTL"_s, 1234.5, u"1234.5"_s},
                   {u"yıl"_s, 12.0, u"12"_s},
                   {u"mmm"_s, march5, u"05/03/2024"_s},
                   {u"mmmm;\"\";\"\""_s, march5, u"05/03/2024"_s},
                   {u"[$-409]mmmm"_s, march5, u"05/03/2024"_s},
                   {u"mm"_s, march5, u"05/03/2024"_s},
                   {u"h:mm"_s, 0.75, u"18:00"_s},
                   {u"hh:mm:ss"_s, 0.75 + 30 * second, u"18:00:30"_s},
                   {u"h:mm AM/PM"_s, 0.75, u"6:00 PM"_s},
                   {u"[h]:mm"_s, 1.5, u"36:00"_s},
                   {u"[mm]:ss"_s, 0.0625, u"90:00"_s},
                   {u"mm:ss.0"_s, 924.5 * second, u"15:24.5"_s},
                   {u"gün 1"_s, QDate(1900, 1, 1), u"01/01/1900"_s},
                   {u"gün 59"_s, QDate(1900, 2, 28), u"28/02/1900"_s},
                   {u"gün 60"_s, 60.0, u"60"_s},
                   {u"gün 61"_s, QDate(1900, 3, 1), u"01/03/1900"_s},
                   {u"gün 0"_s, 0.0, u"0"_s},
                   {u"dd.mm.yyyy hh:mm"_s, march5, u"05/03/2024"_s},
                   {u"günlü saat"_s, 45356.75, u"18:00"_s},
                   {u"0.00E+00"_s, 12345.0, u"12345"_s},
                   {u"[h]:mm:ss"_s, 1.5, u"36:00:00"_s},
                   {u"günsüz saat"_s, 0.75, u"0.75"_s},
                   {u"Genel"_s, 42.0, u"42"_s},
               });
}

TEST(Workbook, AWorkbookKeptIn1904CountsItsDaysFromThen)
{
    Pair pair;
    ASSERT_NO_FATAL_FAILURE(openPair(pair, u"takvim1904"_s, 6));
    expectRead(pair,
               {
                   {u"ilk gün"_s, QDate(1904, 1, 1), u"01/01/1904"_s},
                   {u"5 Mart 2024"_s, QDate(2024, 3, 5), u"05/03/2024"_s},
                   {u"saatli"_s, QDate(2024, 12, 31), u"31/12/2024"_s},
                   {u"saat"_s, 0.75, u"18:00"_s},
                   {u"tutar"_s, 1234.5, u"1234.5"_s},
               });
}
