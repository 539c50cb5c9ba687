// The month's invoices day by day and the year's VAT month by month, summed from the headers.
#include "invoice_list_fixture.h"
#include "invoices/monthly_invoices.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

Money m(const char *text)
{
    return ToMoney(QString::fromUtf8(text));
}

ListedHeader header(QDate day, const char *belge, const char *base, const char *vat, const char *total)
{
    ListedHeader h;
    h.date = day;
    h.belge = QString::fromUtf8(belge);
    h.subtotal = QString::fromUtf8(base);
    h.vat = QString::fromUtf8(vat);
    h.total = QString::fromUtf8(total);
    return h;
}

class MonthlyInvoicesTest : public ::testing::Test
{
protected:
    ListedInvoices db;
};

TEST_F(MonthlyInvoicesTest, EveryDayOfTheMonthWithPurchasesApartFromSales)
{
    db.add(header({2024, 4, 3}, "A-1", "100", "18", "118"));
    db.add(header({2024, 4, 3}, "A-2", "50.25", "9.05", "59.30"));
    db.add(header({2024, 4, 3}, "S-1", "10", "2", "12"));
    db.add(header({2024, 4, 30}, "", "1", "0.2", "1.2")); // no code: a sale
    ListedHeader noCode = header({2024, 4, 30}, "", "1", "0.2", "1.2");
    noCode.belge = QString();
    db.add(noCode);
    db.add(header({2024, 5, 1}, "A-3", "1", "1", "1"));
    db.add(header({2023, 4, 3}, "A-4", "1", "1", "1"));

    const MonthlyInvoices april = BuildMonthlyInvoices(db.firm(), {2024, 4, 17});
    ASSERT_EQ(april.error, QString());
    ASSERT_EQ(april.days.size(), 31);
    EXPECT_EQ(april.days[0].day, u"01/04/2024"_s);
    EXPECT_EQ(april.days[30].day, u"31/04/2024"_s);
    EXPECT_EQ(april.days[30].salesTotal, Money());
    EXPECT_EQ(april.days[2].purchaseTotal, m("177.30"));
    EXPECT_EQ(april.days[2].purchaseVat, m("27.05"));
    EXPECT_EQ(april.days[2].salesTotal, m("12"));
    EXPECT_EQ(april.days[29].salesTotal, m("2.4"));
    EXPECT_EQ(april.days[29].purchaseTotal, Money());

    BlankBook blank;
    fillMonthlyInvoicesSheet(blank.book, april, 2);
    const Workbook &book = blank.book;
    EXPECT_EQ(book.cellText(1, 2), u"AYLIK ALIŞ VE SATIŞ FATURALARI"_s);
    EXPECT_EQ(book.cellText(3, 5), u"Tarih :Nisan 2024"_s);
    EXPECT_EQ(book.cellText(5, 1), u"Tarih"_s);
    EXPECT_EQ(book.cellText(5, 5), u"Satış Kdv"_s);
    EXPECT_EQ(book.cellText(8, 2), u"177.30"_s);
    EXPECT_EQ(book.cellText(36, 1), u"31/04/2024"_s);
    EXPECT_EQ(book.cellText(37, 1), u"Toplamlar"_s);
    EXPECT_EQ(book.cellText(37, 2), u"177.30"_s);
    EXPECT_EQ(book.cellText(37, 4), u"14.40"_s);
}

TEST_F(MonthlyInvoicesTest, VatOfBothSidesMonthByMonthWithTheDifferences)
{
    ListedHeader purchase = header({2024, 3, 15}, "A-1", "1000", "200", "1200");
    purchase.withheld = u"40"_s;
    db.add(purchase);
    db.add(header({2024, 3, 20}, "S-1", "1500", "300", "1800"));
    db.add(header({2023, 3, 20}, "S-2", "7", "7", "7")); // another year
    ListedHeader dollars = header({2024, 7, 1}, "S-3", "100", "20", "120");
    dollars.currency = u"$"_s;
    dollars.rate = u"30"_s;
    db.add(dollars);
    ListedHeader noRate = header({2024, 8, 1}, "S-4", "100", "20", "120");
    noRate.currency = u"$"_s;
    db.add(noRate);
    db.addVoucher({2024, 5, 10}, u"18"_s, u"12"_s);
    db.addVoucher({2024, 5, 11}, u"5"_s, QString());
    db.addVoucher({2024, 5, 12}, u"50"_s, u"FTR-9"_s);
    db.addVoucher({2023, 5, 12}, u"60"_s, u"1"_s);

    const VatOutputs lira = BuildMonthlyVatOutputs(db.firm(), 2024, u"TL"_s, false);
    ASSERT_EQ(lira.error, QString());
    const VatMonth &march = lira.months[2];
    EXPECT_EQ(march.figures(),
              (std::array<Money, 11> {m("1000"), m("200"), m("40"), m("1160"), m("1500"), m("300"), Money(),
                                      m("1800"), m("500"), m("100"), m("-40")}));
    EXPECT_EQ(lira.months[4].purchaseVat, m("23"));
    EXPECT_EQ(lira.months[6].salesBase, Money());
    EXPECT_EQ(lira.year.purchaseVat, m("223"));
    EXPECT_EQ(lira.year.figures()[8], m("500"));
    EXPECT_EQ(lira.year.figures()[9], m("77")); // 300 - 223

    const VatOutputs dollar = BuildMonthlyVatOutputs(db.firm(), 2024, u"$"_s, false);
    EXPECT_EQ(dollar.months[6].salesBase, m("100"));
    EXPECT_EQ(dollar.months[4].purchaseVat, Money());
    EXPECT_EQ(dollar.months[2].salesBase, Money());
    const VatOutputs converted = BuildMonthlyVatOutputs(db.firm(), 2024, u"$"_s, true);
    EXPECT_EQ(converted.months[6].salesBase, m("3000"));
    EXPECT_EQ(converted.months[6].salesVat, m("600"));
    EXPECT_EQ(converted.months[7].salesBase, m("100")); // no rate stored: as it is
    EXPECT_EQ(converted.year.salesTotal(), m("3720"));

    const QList<QStringList> texts = vatOutputTexts(lira, 2);
    ASSERT_EQ(texts.size(), 14);
    EXPECT_EQ(texts[3].mid(0, 5),
              (QStringList {u"Mart"_s, u"1,000.00"_s, u"200.00"_s, u"40.00"_s, u"1,160.00"_s}));
    EXPECT_EQ(texts[13][0], u"Toplamlar"_s);

    BlankBook blank;
    fillVatOutputsSheet(blank.book, converted, {QDate(2024, 9, 1), u"$"_s, true, 2});
    const Workbook &book = blank.book;
    EXPECT_EQ(book.cellText(1, 4), u"Döviz Faturaları TL'ye Çevrilmiştir"_s);
    EXPECT_EQ(book.cellText(3, 4), u"Para Birimi :$"_s);
    EXPECT_EQ(book.cellText(5, 12), u"Tevk. Farkı"_s);
    EXPECT_EQ(book.cellText(12, 1), u"Temmuz"_s);
    EXPECT_EQ(book.cellText(12, 6), u"3,000.00"_s);
    EXPECT_EQ(book.cellText(18, 1), u"Toplamlar"_s);
}

} // namespace
} // namespace zepo::test
