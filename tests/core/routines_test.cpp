#include "core/login_state.h"
#include "core/money.h"
#include "core/routines.h"

#include "support.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zepo;

TEST(ToMoney, ConvertsAnythingNumericElseZero)
{
    struct Case
    {
        QVariant in;
        qint64 units;
    };
    const Case cases[] = {
        {QStringLiteral("1.5"), 15000},
        {QStringLiteral("abc"), 0},
        {QString(), 0},
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<QString>()), 0},
        {QStringLiteral("12a"), 0},
        {QStringLiteral("-1,234.56"), -12345600},
        {QStringLiteral(" 7 "), 70000},
        {QStringLiteral("0.00005"), 1},
        {QStringLiteral("1.23454"), 12345},
        {QStringLiteral("1e3"), 10000000},
        {QStringLiteral("999999999999999999999"), 0},
        {1e300, 0},
        {42, 420000},
        {2.25, 22500},
        {true, 10000},
        {QStringLiteral("922337203685477.5807"), 9223372036854775807LL},
        {QStringLiteral("922337203685477.5808"), 0},
        {QStringLiteral("922337203685477.58075"), 0},
        {QStringLiteral("-922337203685477.5808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("-922337203685477.5809"), 0},
        {QStringLiteral("-922337203685477.58085"), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToMoney(c.in).units(), c.units) << c.in.toString().toStdString();
}

TEST(Money, ArithmeticAndTextAreExact)
{
    const Money price = ToMoney(QStringLiteral("38.1234"));
    const Money qty = ToMoney(QStringLiteral("3"));
    EXPECT_EQ((price * qty).toPlainString(), QStringLiteral("114.3702"));
    EXPECT_EQ((ToMoney(QStringLiteral("10")) / ToMoney(QStringLiteral("3"))).toPlainString(),
              QStringLiteral("3.3333"));
    EXPECT_EQ((ToMoney(QStringLiteral("1")) / Money()).units(), 0);
    EXPECT_EQ(ToMoney(QStringLiteral("0.1")) + ToMoney(QStringLiteral("0.2")),
              ToMoney(QStringLiteral("0.3")));
    EXPECT_EQ(ToMoney(QStringLiteral("1234567.125")).format(2), QStringLiteral("1,234,567.13"));
    EXPECT_EQ(ToMoney(QStringLiteral("-1234.5")).format(2), QStringLiteral("-1,234.50"));
    EXPECT_EQ(ToMoney(QStringLiteral("-0.125")).rounded(2).toPlainString(), QStringLiteral("-0.13"));
    EXPECT_EQ(ToMoney(QStringLiteral("5")).format(0), QStringLiteral("5"));
}

TEST(Money, StopsAtTheEndsOfItsRangeInsteadOfWrapping)
{
    const Money max = Money::fromUnits(std::numeric_limits<qint64>::max());
    const Money min = Money::fromUnits(std::numeric_limits<qint64>::min());
    EXPECT_EQ(max.rounded(0).toPlainString(), QStringLiteral("922337203685477"));
    EXPECT_EQ(max.rounded(2).toPlainString(), QStringLiteral("922337203685477.58"));
    EXPECT_EQ(min.rounded(0).toPlainString(), QStringLiteral("-922337203685477"));
    EXPECT_EQ(min.rounded(3).toPlainString(), QStringLiteral("-922337203685477.58"));
    EXPECT_EQ(max.format(0), QStringLiteral("922,337,203,685,477"));
    EXPECT_EQ(min.toPlainString(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(max + Money::fromUnits(1), max);
    EXPECT_EQ(min - Money::fromUnits(1), min);
    EXPECT_EQ(-min, max);
    EXPECT_EQ(max * Money::fromInt(2), max);
    EXPECT_EQ(min * Money::fromInt(2), min);
    EXPECT_EQ(max / Money::fromUnits(1), max);
}

TEST(Money, FormatsWithThousandsAndFixedPlaces)
{
    struct Case
    {
        qint64 units;
        int decimals;
        const char *text;
    };
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const Case cases[] = {
        {0, 0, "0"},
        {0, 1, "0.0"},
        {0, 2, "0.00"},
        {0, 3, "0.000"},
        {0, 4, "0.0000"},
        {12345671250, 0, "1,234,567"},
        {12345671250, 1, "1,234,567.1"},
        {12345671250, 2, "1,234,567.13"},
        {12345671250, 3, "1,234,567.125"},
        {12345671250, 4, "1,234,567.1250"},
        {-12345000, 0, "-1,235"},
        {-12345000, 2, "-1,234.50"},
        {-1, 2, "0.00"}, // rounds to nothing: no minus
        {-1, 4, "-0.0001"},
        {-5, 3, "-0.001"},
        {9999950, 2, "1,000.00"},
        {1000000, 0, "100"},
        {10000000, 0, "1,000"},
        {9999990000, 0, "999,999"},
        {-9999990000, 0, "-999,999"},
        {123450, 7, "12.3450"}, // past four places: four
        {123450, -1, "12"},
        {max, 0, "922,337,203,685,477"},
        {max, 1, "922,337,203,685,477.5"},
        {max, 2, "922,337,203,685,477.58"},
        {max, 4, "922,337,203,685,477.5807"},
        {min, 0, "-922,337,203,685,477"},
        {min, 3, "-922,337,203,685,477.580"},
        {min, 4, "-922,337,203,685,477.5808"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::fromUnits(c.units).format(c.decimals), QString::fromLatin1(c.text))
            << c.units << " to " << c.decimals;

    EXPECT_EQ(Money::fromUnits(-12345000).format(2, u"  $"), QStringLiteral("-1,234.50  $"));
    EXPECT_EQ(Money::fromUnits(max).format(4, u" TL"), QStringLiteral("922,337,203,685,477.5807 TL"));

    const std::pair<qint64, const char *> plain[] = {
        {0, "0"},
        {15000, "1.5"},
        {-1, "-0.0001"},
        {1000, "0.1"},
        {-100000, "-10"},
        {12345671250, "1234567.125"},
        {max, "922337203685477.5807"},
        {min, "-922337203685477.5808"},
    };
    for (const auto &[units, text] : plain)
        EXPECT_EQ(Money::fromUnits(units).toPlainString(), QString::fromLatin1(text)) << units;
}

TEST(Money, DoublesWrittenFromAmountsReadBackAsThoseAmounts)
{
    // Each is the nearest double to its amount; the product by 10,000 alone would miss some.
    for (const char *amount : {"0.0001", "1.0005", "99999999999.9999", "123456789012.3456",
                               "549755813887.9999", "-549755813887.9999", "-0.0005", "317999082503.4451"}) {
        const Money m = *Money::parse(QString::fromLatin1(amount));
        EXPECT_EQ(Money::fromDouble(m.toDouble()), m) << amount;
    }
}

TEST(Money, ADoubleIsItsExactValueRoundedHalfAwayFromZeroToTenThousandths)
{
    const double largest = std::numeric_limits<double>::max(),
                 tiny = std::numeric_limits<double>::denorm_min();
    const struct
    {
        double value;
        std::optional<qint64> units;
    } cases[] = {
        {0.03125, 313}, // 312.5 exactly
        {-0.03125, -313},
        {0.09375, 938}, // 937.5 exactly
        {1.0 / 3, 3333},
        {-2.0 / 3, -6667},
        {0.00005, 1}, // the double lies just above half a unit
        {0.00004999999999999999, 0},
        {-0.0, 0},
        {tiny, 0},
        {1e-300, 0},
        {900000000000.5, 9000000000005000LL},
        {-900000000000.5, -9000000000005000LL},
        {1e15, std::nullopt},
        {-1e15, std::nullopt},
        {largest, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<Money> m = Money::fromDouble(c.value);
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.value;
        if (m) {
            EXPECT_EQ(m->units(), *c.units) << c.value;
        }
    }
}

TEST(Phone, OnlyItsMaskIsNoPhone)
{
    const struct
    {
        const char16_t *stored;
        const char16_t *shown;
    } cases[] = {{u"_ ___ ___ __ __", u""},
                 {u"", u""},
                 {u"0 532 111 22 33", u"0 532 111 22 33"},
                 {u"_ 212 ___ __ __", u"_ 212 ___ __ __"}};
    for (const auto &c : cases)
        EXPECT_EQ(phoneText(QString::fromUtf16(c.stored)), QString::fromUtf16(c.shown));
}

TEST(ContainerNumber, Iso6346)
{
    struct Case
    {
        QVariant number;
        bool valid;
    };
    const Case cases[] = {
        {QStringLiteral("CSQU3054383"), true},   {QStringLiteral("csqu3054383"), true},
        {QStringLiteral("CSQU3054384"), false},  {QStringLiteral("CSQU305438"), false},
        {QStringLiteral("1SQU3054383"), false},  {QStringLiteral("CSQU30X4383"), false},
        {QStringLiteral("CSQU3054383X"), false}, {QVariant(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidContainerNumber(c.number), c.valid) << c.number.toString().toStdString();
}

TEST(Ean13, AppendsTheCheckDigit)
{
    EXPECT_EQ(AppendEan13CheckDigit(QStringLiteral("400638133393")), QStringLiteral("4006381333931"));
    EXPECT_EQ(AppendEan13CheckDigit(QStringLiteral("869000000000")), QStringLiteral("8690000000005"));
    EXPECT_EQ(AppendEan13CheckDigit(QStringLiteral("000000000000")), QStringLiteral("0000000000000"));
    EXPECT_EQ(AppendEan13CheckDigit(QStringLiteral("12")), QStringLiteral("123"));
}

TEST(Wheel, StepsAndBounds)
{
    struct Case
    {
        int top, rows, height, rowHeight, rotation, expected;
    };
    const Case cases[] = {
        {1, 100, 3000, 240, -120, 13}, // 12 rows a notch
        {1, 100, 3000, 600, -120, 11}, // at least 10
        {1, 100, 3000, 100, -120, 21}, // at most 20
        {1, 100, 3000, 0, -120, 11}, // unknown row height counts as the minimum
        {95, 100, 3000, 240, -120, 99}, // never past the last row
        {5, 100, 3000, 240, 120, 1}, // never above row 1
        {50, 100, 3000, 240, 360, 38}, // only the sign of the rotation counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(wheelScrollTopRow(c.top, c.rows, c.height, c.rowHeight, c.rotation), c.expected);
}

TEST(Rights, ScopeRule)
{
    struct Case
    {
        QVariant stored;
        int inMain;
        int inOther;
    };
    const Case cases[] = {
        {QStringLiteral("0HEPSİNDE"), 0, 0},
        {QStringLiteral("1HEPSİNDE"), 1, 1},
        {QStringLiteral("1SADECE ANA FİRMADA"), 1, 0},
        {QStringLiteral("1SADECE DİĞER FİRMADA"), 0, 1},
        {QStringLiteral("1"), 1, 1},
        {QStringLiteral("X"), 0, 0},
        {QVariant(), 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scopedRight(c.stored, true), c.inMain) << c.stored.toString().toStdString();
        EXPECT_EQ(scopedRight(c.stored, false), c.inOther) << c.stored.toString().toStdString();
    }
}

TEST(Locks, ClosedPeriodBranchAndFirm)
{
    resetLoginState();
    EXPECT_TRUE(ClosedPeriodLock(session(), QDate(2000, 1, 1)));
    EXPECT_FALSE(ClosedPeriodLock(session(), QDate(2000, 1, 2)));
    session().firmBranch = QStringLiteral("ŞUBE1");
    EXPECT_TRUE(BranchFilter(session(), QStringLiteral("ŞUBE1")));
    EXPECT_FALSE(BranchFilter(session(), QStringLiteral("ŞUBE2")));
    session().firmBranch = QStringLiteral("MERKEZ");
    EXPECT_TRUE(BranchFilter(session(), QStringLiteral("ŞUBE2")));
    EXPECT_FALSE(FirmWriteLock(session()));
    session().firmLocked = 1;
    EXPECT_TRUE(FirmWriteLock(session()));
    resetLoginState();
}

TEST(RegionalFormats, FixedWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German));
    ApplyRegionalSettings();
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31)), QStringLiteral("31/12/2024"));
    EXPECT_EQ(parseShortDate(QStringLiteral("31/12/2024")), QDate(2024, 12, 31));
    EXPECT_EQ(ToMoney(QStringLiteral("1.5")).units(), 15000);
    EXPECT_EQ(formatLongDate(QDate(2024, 12, 31)), QStringLiteral("31 Aralık 2024 Salı"));
    QLocale::setDefault(QLocale::c());
}
