// Completing an invoice line from its card: the order a stock item is looked up in, its price
// in the invoice's currency, the stock rules of a sale, income/expense and vehicle cards.
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/invoice_line_fill.h"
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

class LineFillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db().exec(u"DELETE FROM parametre"_s).ok);
        ASSERT_TRUE(db().insertRow(u"parametre"_s,
                                   {{u"s4"_s, moneyParam(Money())}, {u"doviz"_s, moneyParam(Money())}})
                        .ok);
        ctx.firm = ctx.shared = ctx.master = db();
        ctx.invoiceDate = QDate(2026, 3, 2);
        row = lines.addLine(LineKind::Stock);
    }
    const Database &db() { return fresh.db(); }
    void item(const QString &code, const QVariantMap &more = {})
    {
        QVariantMap r {{u"stokkodu"_s, code},
                       {u"stokismi"_s, u"ÇAY "_s + code},
                       {u"birimi"_s, u"KG"_s},
                       {u"barkod3"_s, u"TL"_s},
                       {u"kdv orani"_s, moneyParam(m("10"))},
                       {u"kalan mik"_s, moneyParam(m("50"))},
                       {u"satis fiyati1"_s, moneyParam(m("100"))},
                       {u"son alis fiyati"_s, moneyParam(m("70"))}};
        r.insert(more);
        const ExecResult e = db().insertRow(u"stok"_s, r);
        ASSERT_TRUE(e.ok) << e.error.toStdString();
    }
    void option(const char *column, int value)
    {
        ASSERT_TRUE(db().exec(u"UPDATE parametre SET %1 = ?"_s.arg(QLatin1String(column)),
                              {moneyParam(Money::fromInt(value))})
                        .ok);
    }
    void sale(const QString &code, const QString &account, const char *price, const QDateTime &when,
              const QString &belge = u"S-ST-1"_s)
    {
        ASSERT_TRUE(db().insertRow(u"evraklar"_s,
                                   {{u"stokkodu"_s, code},
                                    {u"musterikodu"_s, account},
                                    {u"belge"_s, belge},
                                    {u"fiyati"_s, moneyParam(m(price))},
                                    {u"tarih"_s, when}})
                        .ok);
    }
    QString cell(int col) const { return lines.text(row, col); }

    ProgramDir home;
    FreshDatabase fresh {Contents::Firm};
    DialogsScope dialogs;
    LineFillContext ctx;
    InvoiceLines lines;
    int row = 0;
};

} // namespace

TEST_F(LineFillTest, AnItemIsFoundByItsCodesInOrder)
{
    item(u"S1"_s, {{u"barkod1"_s, u"B1"_s}, {u"barkod2"_s, u"B2"_s}});
    item(u"S2"_s,
         {{u"kutu_barkod"_s, u"KUTU"_s},
          {u"kutu_adet"_s, moneyParam(m("12"))},
          {u"koli_barkod"_s, u"KOLI"_s},
          {u"koli_adet"_s, moneyParam(m("48"))}});
    item(u"S3"_s, {{u"kutu_barkod"_s, u"BOS"_s}, {u"kutu_adet"_s, moneyParam(Money())}});
    // A code that is another item's barcode finds the item of that code first.
    item(u"B2"_s);
    ASSERT_TRUE(db().insertRow(u"stok_altkod"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"ESKI"_s}}).ok);

    struct Case
    {
        const char *typed, *quantityBefore, *code, *quantity;
    } cases[] = {
        {"S1", "", "S1", "1."},    {"B1", "", "S1", "1."},   {"B2", "", "B2", "1."},
        {"KUTU", "3", "S2", "15"}, {"KOLI", "", "S2", "48"}, {"ESKI", "2", "S1", "2"},
    };
    for (const Case &c : cases) {
        lines = {};
        row = lines.addLine(LineKind::Stock);
        lines.setText(row, Quantity, QString::fromLatin1(c.quantityBefore));
        const LineFill f = FillStockLine(ctx, lines, row, QString::fromLatin1(c.typed));
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(f.filled());
        EXPECT_EQ(cell(Code), QString::fromLatin1(c.code));
        EXPECT_EQ(cell(Quantity), QString::fromLatin1(c.quantity));
        EXPECT_EQ(cell(RawPrice), u"100."_s) << "a pack keeps the item's price";
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // Nothing (a box barcode with no count included): asked, No by default; Yes defines it.
    lines = {};
    row = lines.addLine(LineKind::Stock);
    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(FillStockLine(ctx, lines, row, u"BOS"_s).result, LineFill::Result::Refused);
    EXPECT_EQ(FillStockLine(ctx, lines, row, u"YOK"_s).result, LineFill::Result::DefineCard);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, defineStockQuestion());
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(cell(Code), QString());
}

TEST_F(LineFillTest, PricesInTheInvoiceCurrency)
{
    const Money usd = m("30"), eur = m("32"), price = m("100");
    struct Case
    {
        const char16_t *item, *invoice;
        const char *expected;
    } cases[] = {
        {u"TL", u"$", "3.3333"}, {u"TL", u"€", "3.125"},   {u"$", u"TL", "3000"}, {u"$", u"€", "93.75"},
        {u"€", u"TL", "3200"},   {u"€", u"$", "106.6667"}, {u"$", u"$", "100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(convertPrice(price, QString::fromUtf16(c.item), QString::fromUtf16(c.invoice), usd, eur),
                  m(c.expected))
            << QString::fromUtf16(c.item).toStdString() << " on "
            << QString::fromUtf16(c.invoice).toStdString();
    EXPECT_EQ(convertPrice(price, u"$"_s, u"TL"_s, Money(), eur), price) << "a rate of 0 counts as 1";

    // A "$" item on a lira invoice with no rate in use: 1 x 1; the day has no rates, so the
    // rate table is asked for that day.
    item(u"D1"_s, {{u"barkod3"_s, u"$"_s}, {u"satis fiyati1"_s, moneyParam(m("1"))}});
    LineFill f = FillStockLine(ctx, lines, row, u"D1"_s);
    EXPECT_EQ(cell(RawPrice), u"1."_s);
    EXPECT_EQ(cell(Price), u"1.0000"_s);
    EXPECT_EQ(cell(ForeignCurrency), u"$"_s);
    EXPECT_EQ(f.askRatesFor, ctx.invoiceDate);

    // A purchase of it is priced from the converted sale price, not the last purchase price;
    // with the day's rates stored they become the rates in use.
    ASSERT_TRUE(db().insertRow(u"doviz"_s,
                               {{u"tarih"_s, QDateTime(ctx.invoiceDate, QTime(0, 0))},
                                {u"dolar"_s, moneyParam(usd)},
                                {u"euro"_s, moneyParam(eur)}})
                    .ok);
    ctx.mode = DocumentMode::Purchase;
    ctx.usdRate = m("29");
    f = FillStockLine(ctx, lines, row, u"D1"_s);
    EXPECT_EQ(cell(RawPrice), u"29."_s) << "the rate in use at the fill";
    EXPECT_FALSE(f.askRatesFor);
    EXPECT_EQ(ctx.usdRate, usd);
    EXPECT_EQ(ctx.eurRate, eur);

    // A "$" invoice takes its rate from the rate box.
    ctx.currency = u"$"_s;
    ctx.shownRate = m("31");
    item(u"T1"_s, {{u"satis fiyati1"_s, moneyParam(m("62"))}});
    FillStockLine(ctx, lines, row, u"T1"_s);
    EXPECT_EQ(cell(RawPrice), u"2."_s);
}

TEST_F(LineFillTest, SalesRulesAndTheAccountsLastPrice)
{
    item(u"S1"_s, {{u"barkod1"_s, u"869"_s}, {u"ambalaj durumu"_s, u"8"_s}});
    item(u"Z1"_s, {{u"kalan mik"_s, moneyParam(Money())}});
    item(u"L1"_s, {{u"kalan mik"_s, moneyParam(m("3"))}, {u"depo"_s, u"5"_s}});
    option("doviz", 1);
    ctx.accountCode = u"C1"_s;

    // No earlier sale: sale price 1; the sales VAT rate wins over the card's.
    FillStockLine(ctx, lines, row, u"S1"_s);
    EXPECT_EQ(cell(RawPrice), u"100."_s);
    EXPECT_EQ(cell(Vat), u"8"_s);
    EXPECT_EQ(cell(RawVat), u"8"_s);

    // The latest sale to this account, found also when the item is scanned by its barcode.
    const QDateTime day(QDate(2026, 1, 5), QTime(10, 0));
    sale(u"S1"_s, u"C1"_s, "91", day);
    sale(u"S1"_s, u"C1"_s, "95", day.addDays(3), u"Ç-ST-4"_s);
    sale(u"S1"_s, u"C1"_s, "99", day.addDays(5), u"A-ST-9"_s); // a purchase
    sale(u"S1"_s, u"C2"_s, "80", day.addDays(6));
    for (const QString &typed : {u"S1"_s, u"869"_s}) {
        lines.setText(row, RawPrice, {});
        FillStockLine(ctx, lines, row, typed);
        EXPECT_EQ(cell(RawPrice), u"95."_s) << typed.toStdString();
    }
    // A purchase keeps the card's VAT and the last purchase price.
    ctx.mode = DocumentMode::Purchase;
    FillStockLine(ctx, lines, row, u"S1"_s);
    EXPECT_EQ(cell(RawPrice), u"70."_s);
    EXPECT_EQ(cell(Vat), u"10"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // Out of stock: sold unless the firm refuses it; below the minimum: warned, then filled.
    ctx.mode = DocumentMode::Sales;
    EXPECT_TRUE(FillStockLine(ctx, lines, row, u"Z1"_s).filled());
    option("s4", 1);
    lines = {};
    row = lines.addLine(LineKind::Stock);
    EXPECT_FALSE(FillStockLine(ctx, lines, row, u"Z1"_s).filled());
    EXPECT_EQ(cell(Code), QString()) << "the row keeps what it had";
    EXPECT_TRUE(FillStockLine(ctx, lines, row, u"L1"_s).filled());
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, outOfStockMessage());
    EXPECT_EQ(dialogs->entries[1].text, belowMinimumMessage());
    EXPECT_EQ(dialogs->entries[1].icon, Icon::Critical);
}

TEST_F(LineFillTest, AnImportedLineKeepsItsTexts)
{
    item(u"S1"_s, {{u"barkod1"_s, u"869"_s}});
    ctx.eInvoiceNo = u"ABC2026000000012"_s;
    lines.setText(row, Description, u"GELEN AÇIKLAMA"_s);
    lines.setText(row, Quantity, u"4"_s);
    lines.setText(row, RawPrice, u"12.5"_s);
    EXPECT_TRUE(FillStockLine(ctx, lines, row, u"869"_s).filled());
    EXPECT_EQ(cell(Code), u"S1"_s);
    EXPECT_EQ(cell(Description), u"GELEN AÇIKLAMA"_s);
    EXPECT_EQ(cell(Quantity), u"4"_s);
    EXPECT_EQ(cell(RawPrice), u"12.5"_s);
}

TEST_F(LineFillTest, IncomeExpenseAndVehicleCards)
{
    const auto card = [&](const QString &code, const QString &group) {
        ASSERT_TRUE(db().insertRow(u"masraflar"_s,
                                   {{u"masrafkodu"_s, code},
                                    {u"masrafismi"_s, u"KİRA "_s + group},
                                    {u"grubu"_s, group},
                                    {u"s1"_s, moneyParam(m("20"))},
                                    {u"tev_oran"_s, moneyParam(m("0.5"))}})
                        .ok);
    };
    card(u"GE1"_s, u"GELİR"_s);
    card(u"GI1"_s, u"GİDER"_s);
    card(u"CIFT"_s, u"GİDER"_s);
    card(u"CIFT"_s, u"GİDER"_s);

    struct Case
    {
        DocumentMode mode;
        const char *code;
        const char16_t *refusal; // empty: filled
    } cases[] = {
        {DocumentMode::Purchase, "GE1", u"Alış Faturası İle Gelir İşlenmez!"},
        {DocumentMode::Sales, "GI1", u"Satış Faturası İle Gider İşlenmez!"},
        {DocumentMode::Sales, "CIFT", u"Gelir - Gider Kartı Bulunamadı!"},
        {DocumentMode::Sales, "YOK", u"Gelir - Gider Kartı Bulunamadı!"},
        {DocumentMode::Purchase, "GI1", u""},
        {DocumentMode::Sales, "GE1", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        lines = {};
        row = lines.addLine(LineKind::IncomeExpense);
        dialogs->entries.clear();
        ctx.mode = c.mode;
        const LineFill f = FillIncomeExpenseLine(ctx, lines, row, QString::fromLatin1(c.code));
        const QString refusal = QString::fromUtf16(c.refusal);
        EXPECT_EQ(f.filled(), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            ASSERT_EQ(dialogs->entries.size(), 1);
            EXPECT_EQ(dialogs->entries[0].text, refusal);
            EXPECT_EQ(cell(Code), QString());
            continue;
        }
        EXPECT_EQ(cell(Code), QString::fromLatin1(c.code));
        EXPECT_EQ(cell(Vat), u"20"_s);
        EXPECT_EQ(cell(WithholdingRatio), u"0.5"_s);
        EXPECT_EQ(cell(Quantity), u"1"_s);
        EXPECT_EQ(cell(ForeignCurrency), u"TL"_s);
        EXPECT_EQ(f.column, Quantity);
    }

    ASSERT_TRUE(
        db().insertRow(u"arac"_s,
                       {{u"no"_s, moneyParam(m("7"))}, {u"plaka"_s, u"34 AB 12"_s}, {u"kod"_s, u"K7"_s}})
            .ok);
    for (const QString &typed : {u"7"_s, u"34 AB 12"_s}) {
        lines = {};
        row = lines.addLine(LineKind::Vehicle);
        lines.setText(row, Description, u"ESKİ"_s);
        const LineFill f = FillVehicleLine(ctx, lines, row, typed);
        EXPECT_TRUE(f.filled()) << typed.toStdString();
        EXPECT_EQ(cell(Code), u"34 AB 12"_s);
        EXPECT_EQ(cell(Description), QString());
        EXPECT_EQ(cell(VehicleNo), u"7"_s);
        EXPECT_EQ(cell(VehicleCode), u"K7"_s);
        EXPECT_EQ(cell(Vat), u"20"_s);
        EXPECT_EQ(f.column, Description);
    }
    dialogs->entries.clear();
    EXPECT_FALSE(FillVehicleLine(ctx, lines, row, u"8"_s).filled());
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Araç Kartı Bulunamadı!"_s);
}

TEST(ForeignPrice, ALiraInvoiceTakesTheShownRate)
{
    InvoiceLines lines;
    const int row = lines.addLine(LineKind::Stock);
    lines.setText(row, ForeignCurrency, u"$"_s);
    EXPECT_TRUE(takeForeignPrice(lines, row, u"2.5"_s, u"TL"_s, u"USD:32.0000"_s, u"EURO:35.0000"_s));
    EXPECT_EQ(lines.text(row, Price), u"80.0000"_s);
    EXPECT_EQ(lines.money(row, RawPrice), Money::fromInt(80));
    EXPECT_FALSE(takeForeignPrice(lines, row, u"3"_s, u"TL"_s, u"."_s, u"."_s)) << "no rate for the day";
    EXPECT_EQ(lines.text(row, ForeignPrice), u"3"_s);
    EXPECT_EQ(lines.money(row, RawPrice), Money::fromInt(80));
    EXPECT_FALSE(takeForeignPrice(lines, row, u"3"_s, u"$"_s, u"USD:32.0000"_s, u"."_s));
}
