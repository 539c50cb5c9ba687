// The payment panel's rules: kind buttons, due dates and one discount spread over the lines.
#include "invoices/payment_rules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

const QDate day(2025, 3, 10);

TEST(PaymentRulesTest, KindButtonsAndSaveStartersSetTheDueDateAndThePaidAmount)
{
    const Money total = Money::fromInt(1000);
    EXPECT_EQ(chooseKind(PaymentKind::Cash, day, u"30"_s, total),
              (KindChoice {PaymentKind::Cash, false, day, false, total, KindChoice::PaidBox}));
    EXPECT_EQ(chooseKind(PaymentKind::BankOrCard, day, u"30"_s, total),
              (KindChoice {PaymentKind::BankOrCard, true, day, false, total, KindChoice::PaidBox}));
    EXPECT_EQ(
        chooseKind(PaymentKind::OnAccount, day, u"30"_s, total),
        (KindChoice {PaymentKind::OnAccount, false, day.addDays(30), true, Money(), KindChoice::DueDateBox}));
    EXPECT_EQ(chooseKind(PaymentKind::OnAccount, day, QString(), total).dueDate, day);
    EXPECT_EQ(dueDateAfter(day, u"abc"_s), day);

    const QDate typed = day.addDays(45);
    EXPECT_EQ(dueDateOfSave(SaveStarter::DueDate, typed, day), typed);
    EXPECT_EQ(dueDateOfSave(SaveStarter::DueDate, QDate(), day), day);
    EXPECT_EQ(dueDateOfSave(SaveStarter::Paid, typed, day), day);
    EXPECT_EQ(dueDateOfSave(SaveStarter::BankName, typed, day), day);

    EXPECT_TRUE(postingTicksEnabled(1, false));
    EXPECT_FALSE(postingTicksEnabled(0, false));
    EXPECT_FALSE(postingTicksEnabled(1, true));
}

InvoiceLines linesOf(const QList<std::pair<const char *, const char *>> &amountsAndVat)
{
    using namespace line_col;
    InvoiceLines lines;
    for (const auto &[amount, vat] : amountsAndVat) {
        const int row = lines.addLine(LineKind::Stock);
        lines.setText(row, Code, u"S"_s + QString::number(row));
        lines.setText(row, Description, u"MAL"_s);
        lines.setText(row, RawAmount, QString::fromLatin1(amount));
        lines.setText(row, RawVat, QString::fromLatin1(vat));
    }
    return lines;
}

TEST(PaymentRulesTest, ADiscountAmountBecomesOneEqualRateOnEveryLineWithABase)
{
    using namespace line_col;
    const InvoiceLines lines = linesOf({{"300", "20"}, {"100", "10"}, {"0", "20"}});
    const auto spread = spreadDiscount(lines, Money::fromInt(40), Money::fromInt(400), VatMode::Excluded);
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->text(1, RawDiscount), u"10"_s);
    EXPECT_EQ(spread->text(1, Discount), u"10"_s);
    EXPECT_EQ(spread->text(2, RawDiscount), u"10"_s);
    EXPECT_EQ(spread->text(3, RawDiscount), u"0"_s); // no base, no rate

    // VAT-inclusive amounts share by their net: 120 and 110 are both 100 net.
    const auto included = spreadDiscount(linesOf({{"120", "20"}, {"110", "10"}}), Money::fromInt(25),
                                         Money::fromInt(230), VatMode::Included);
    ASSERT_TRUE(included);
    EXPECT_EQ(included->money(1, RawDiscount).rounded(1), included->money(2, RawDiscount).rounded(1));
    EXPECT_EQ(included->text(1, Discount), u"12.5"_s);

    EXPECT_FALSE(spreadDiscount(lines, Money(), Money::fromInt(400), VatMode::Excluded));
    EXPECT_FALSE(spreadDiscount(lines, Money::fromInt(401), Money::fromInt(400), VatMode::Excluded));
    EXPECT_FALSE(
        spreadDiscount(linesOf({{"0", "20"}}), Money::fromInt(1), Money::fromInt(400), VatMode::Excluded));
}

} // namespace
} // namespace zepo::invoices
