#include "accounts/cheques/cheque_series.h"
#include "core/services.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::accounts;
using namespace zepo::test;

namespace {

QDate day(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

AccountChequeLine firstLine(const char *due, const QString &number = QStringLiteral("1001"))
{
    return {day("02/01/2025"),
            day(due),
            number,
            QStringLiteral("ZİRAAT"),
            QStringLiteral("MERKEZ"),
            QStringLiteral("İSTANBUL"),
            QStringLiteral("ALİ VELİ"),
            Money::fromInt(1500)};
}

QStringList dues(const ChequeSeries &series)
{
    QStringList out;
    for (const AccountChequeLine &line : series.lines)
        out << line.due.toString(QStringLiteral("dd/MM/yyyy"));
    return out;
}

} // namespace

TEST(ChequeSeries, KeepsTheFirstDayOfMonthOrTheLastDayTheMonthHas)
{
    const struct
    {
        const char *due;
        int count;
        QStringList expected;
    } cases[] = {
        {"31/01/2025", 4, {"31/01/2025", "28/02/2025", "31/03/2025", "30/04/2025"}},
        {"15/03/2025", 3, {"15/03/2025", "15/04/2025", "15/05/2025"}},
        {"03/01/2025", 3, {"03/01/2025", "03/02/2025", "03/03/2025"}},
        {"30/01/2024", 3, {"30/01/2024", "29/02/2024", "30/03/2024"}},
        {"31/12/2024", 2, {"31/12/2024", "31/01/2025"}},
    };
    for (const auto &c : cases) {
        const ChequeSeries series = GenerateChequeSeries(firstLine(c.due), Money::fromInt(c.count));
        EXPECT_TRUE(series.refusal.isEmpty()) << c.due;
        EXPECT_EQ(dues(series), c.expected) << c.due;
    }
}

TEST(ChequeSeries, CopiesTheLineAndCountsTheNumberAsAPlainNumber)
{
    const ChequeSeries series
        = GenerateChequeSeries(firstLine("10/02/2025", QStringLiteral("000123")), Money::fromInt(3));
    ASSERT_EQ(series.lines.size(), 3);
    EXPECT_EQ(series.lines[0].number, QStringLiteral("000123"));
    EXPECT_EQ(series.lines[1].number, QStringLiteral("124"));
    EXPECT_EQ(series.lines[2].number, QStringLiteral("125"));
    for (const AccountChequeLine &line : series.lines) {
        EXPECT_EQ(line.date, day("02/01/2025"));
        EXPECT_EQ(line.bank, QStringLiteral("ZİRAAT"));
        EXPECT_EQ(line.branch, QStringLiteral("MERKEZ"));
        EXPECT_EQ(line.payPlace, QStringLiteral("İSTANBUL"));
        EXPECT_EQ(line.owner, QStringLiteral("ALİ VELİ"));
        EXPECT_EQ(line.amount, Money::fromInt(1500));
    }
}

TEST(ChequeSeries, CountIsCutToWholeAndKeptWithinOneToThirtySix)
{
    const QString countRefusal = QStringLiteral("Çek Sayısı Geçerli Bir Sayı Değildir! (1-36)");
    const struct
    {
        Money count;
        int lines;
        QString refusal;
    } cases[] = {
        {Money::fromInt(1), 1, {}},
        {*Money::parse(u"2.5"), 2, {}},
        {Money::fromInt(36), 36, {}},
        {Money(), 0, countRefusal},
        {Money::fromInt(-3), 0, countRefusal},
        {Money::fromInt(37), 0, countRefusal},
    };
    for (const auto &c : cases) {
        const ChequeSeries series = GenerateChequeSeries(firstLine("15/03/2025"), c.count);
        EXPECT_EQ(series.lines.size(), c.lines) << c.count.toPlainString().toStdString();
        EXPECT_EQ(series.refusal, c.refusal) << c.count.toPlainString().toStdString();
    }
}

TEST(ChequeSeries, RefusesAnIncompleteFirstLine)
{
    AccountChequeLine letters = firstLine("15/03/2025", QStringLiteral("A12"));
    AccountChequeLine noBank = firstLine("15/03/2025");
    noBank.bank = QStringLiteral("  ");
    AccountChequeLine noAmount = firstLine("15/03/2025");
    noAmount.amount = Money();
    AccountChequeLine noDue = firstLine("15/03/2025");
    noDue.due = QDate();
    AccountChequeLine noNumber = firstLine("15/03/2025", QString());
    for (const AccountChequeLine &line : {letters, noBank, noAmount, noDue, noNumber}) {
        const ChequeSeries series = GenerateChequeSeries(line, Money::fromInt(3));
        EXPECT_TRUE(series.lines.isEmpty());
        EXPECT_EQ(series.refusal, QStringLiteral("Çek Bilgilerini Tamamlayın!"));
    }
}

TEST(MeanDueDate, WeighsDueDatesByAmountFromTheClock)
{
    ServicesScope scope;
    scope->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(9, 0)); };
    const QDate now = today();
    auto line = [&](int days, int amount) {
        AccountChequeLine l;
        l.due = now.addDays(days);
        l.amount = Money::fromInt(amount);
        return l;
    };

    const auto even = MeanDueDate({line(10, 1000), line(30, 1000)}, now);
    ASSERT_TRUE(even);
    EXPECT_EQ(*even, now.addDays(20));
    EXPECT_EQ(MeanDueText(*even, now), QStringLiteral("Valör : 05/07/2025    20 Gün"));
    EXPECT_EQ(MeanDueDate({line(10, 1000), line(30, 3000)}, now), now.addDays(25));
    EXPECT_EQ(MeanDueText(now.addDays(-3), now), QStringLiteral("Valör : 12/06/2025    -3 Gün"));
    EXPECT_FALSE(MeanDueDate({line(10, 0)}, now));
    EXPECT_FALSE(MeanDueDate({}, now));
}

TEST(MeanDueDate, RoundsHalfDaysToTheEvenDayCountedFromTheYearBeforeLast)
{
    const QDate now(2025, 6, 15);
    const QDate base(2023, 12, 31);
    auto line = [&](int days) {
        AccountChequeLine l;
        l.due = base.addDays(days);
        l.amount = Money::fromInt(1);
        return l;
    };
    EXPECT_EQ(MeanDueDate({line(1), line(2)}, now), base.addDays(2)); // 1.5
    EXPECT_EQ(MeanDueDate({line(2), line(3)}, now), base.addDays(2)); // 2.5
    EXPECT_EQ(MeanDueDate({line(-3), line(-2)}, now), base.addDays(-2)); // -2.5
    EXPECT_EQ(MeanDueDate({line(-4), line(-3)}, now), base.addDays(-4)); // -3.5
}
