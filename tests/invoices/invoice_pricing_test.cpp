// The price column's tools: last purchase prices, a price spread over the other lines, VAT
// added or taken out, a sale price from the cost.
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/invoice_pricing.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::invoices::line_col;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// Rows of raw quantity and price, shown with four price places.
InvoiceLines priced(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    InvoiceLines lines;
    for (const auto &[quantity, price] : rows) {
        const int r = lines.addLine(LineKind::Stock);
        lines.setText(r, RawQuantity, QString::fromLatin1(quantity));
        lines.setText(r, RawPrice, QString::fromLatin1(price));
        lines.setText(r, Price, m(price).format(4));
    }
    return lines;
}

} // namespace

TEST(InvoicePricing, APriceIsSpreadOverTheOtherLines)
{
    InvoiceLines lines = priced({{"1", "10"}, {"2", "30"}, {"3", "60"}});
    ASSERT_TRUE(distributePrice(lines, 1, 4));
    EXPECT_EQ(lines.text(1, Price), u"10.0000"_s);
    EXPECT_EQ(lines.text(2, Price), u"26.6667"_s);
    EXPECT_EQ(lines.text(3, Price), u"53.3333"_s);
    EXPECT_EQ(lines.money(2, RawAmount), m("53.3334"));
    EXPECT_EQ(lines.text(3, Amount), u"159.9999"_s);

    // Other prices adding up to 0, one line, no price: nothing changes.
    InvoiceLines zero = priced({{"1", "10"}, {"1", "0"}});
    EXPECT_FALSE(distributePrice(zero, 1, 4));
    EXPECT_EQ(zero.text(2, RawPrice), u"0"_s);
    InvoiceLines one = priced({{"1", "10"}});
    EXPECT_FALSE(distributePrice(one, 1, 4));
    EXPECT_FALSE(distributePrice(zero, 2, 4));
}

TEST(InvoicePricing, VatAddedAndTakenOut)
{
    const auto withVat = [] {
        InvoiceLines lines = priced({{"2", "100"}, {"1", "50"}, {"1", "40"}});
        lines.setText(1, Vat, u"20"_s);
        lines.setText(2, Vat, u"10"_s);
        return lines;
    };
    InvoiceLines lines = withVat();
    EXPECT_TRUE(vatToolApplies(lines, 1));
    EXPECT_FALSE(vatToolApplies(lines, 3)) << "no VAT rate";

    applyVatToPrices(lines, 1, VatStep::Add, false, 4);
    EXPECT_EQ(lines.text(1, Price), u"120.0000"_s);
    EXPECT_EQ(lines.money(1, RawPrice), m("120"));
    EXPECT_EQ(lines.text(2, Price), u"50.0000"_s) << "one row only";

    lines = withVat();
    applyVatToPrices(lines, 1, VatStep::Add, true, 4);
    EXPECT_EQ(lines.money(2, RawPrice), m("55"));
    EXPECT_EQ(lines.text(1, RawAmount), u"240."_s);
    EXPECT_EQ(lines.text(3, Price), u"40.0000"_s) << "a row without VAT keeps its price";
    EXPECT_EQ(lines.text(3, RawAmount), u"0"_s);

    lines = withVat();
    applyVatToPrices(lines, 2, VatStep::Remove, true, 4);
    EXPECT_EQ(lines.text(1, Price), u"83.3333"_s);
    EXPECT_EQ(lines.text(2, Price), u"45.4545"_s);
    EXPECT_EQ(lines.text(2, Amount), u"45.4545"_s);
    EXPECT_EQ(lines.text(3, Price), u"40.0000"_s);

    EXPECT_EQ(salePriceFromCost(m("100"), m("25")).format(2), u"125.00"_s);
}

TEST(InvoicePricing, TheLastFivePurchasePrices)
{
    ProgramDir home;
    FreshDatabase fresh;
    const Database &db = fresh.db();
    ASSERT_TRUE(schema::ensureTable(db, schema::table(u"evrakstok"_s)));
    const auto movement
        = [&](const char *price, int day, const QString &direction, const QString &code = u"S1"_s) {
              ASSERT_TRUE(db.insertRow(u"evrakstok"_s,
                                       {{u"stokkodu"_s, code},
                                        {u"girencikan"_s, direction},
                                        {u"fiyati"_s, moneyParam(m(price))},
                                        {u"ilgilikisi"_s, u"TOPTANCI ANONİM ŞİRKETİ İSTANBUL ŞUBESİ"_s},
                                        {u"tarih"_s, QDateTime(QDate(2026, 1, day), QTime(9, 0))}})
                              .ok);
          };
    for (int day = 1; day <= 6; ++day)
        movement("10", day, u"GİREN"_s);
    movement("12.5", 7, u"GİREN"_s);
    movement("0", 8, u"GİREN"_s);
    movement("99", 9, u"ÇIKAN"_s);
    movement("98", 10, u"GİREN"_s, u"S2"_s);

    InvoiceLines lines;
    const int row = lines.addLine(LineKind::Stock);
    lines.setText(row, Code, u"S1"_s);
    lines.setText(row, Description, u"ÇAY"_s);
    const QString text = lastPurchasePricesText(db, lines, row, 2);
    const QString supplier = u"TOPTANCI ANONİM ŞİRKETİ İSTANB"_s;
    EXPECT_EQ(text,
              u"ÇAY\n\n07.01.2026  12.50  "_s + supplier + u"\n06.01.2026  10.00  "_s + supplier
                  + u"\n05.01.2026  10.00  "_s + supplier + u"\n04.01.2026  10.00  "_s + supplier
                  + u"\n03.01.2026  10.00  "_s + supplier + u'\n');
    lines.setText(row, Code, u"YOK"_s);
    EXPECT_EQ(lastPurchasePricesText(db, lines, row, 2), u"ÇAY\n\n"_s);
}
