// Reading incoming UBL invoices: prefixes, the tax blocks of a line, numbers, and the files that
// must not be read.
#include "ubl_documents.h"

#include "invoices/einvoice/ubl_import.h"
#include "invoices/einvoice/ubl_invoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::einvoice;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

UblInvoice readOk(const QByteArray &content)
{
    const UblRead read = readUblText(content);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.invoice;
}

UblLine onlyLine(const QString &line)
{
    const UblInvoice u = readOk(ubl::invoice({line}));
    EXPECT_EQ(u.lines.size(), 1);
    return u.lines.value(0);
}

TEST(UblInvoiceRead, AnyPrefixOrTheDefaultNamespaceReadsAlike)
{
    const QStringList lines {
        ubl::line(u"Motorin"_s, u"Euro Dizel"_s, u"1000,5"_s, u"41000.00"_s,
                  ubl::taxTotal({ubl::subtotal(u"0015"_s, u"41000"_s, u"8200"_s, u"20"_s)})),
        ubl::vatLine(u"Yağ"_s, u"2"_s, u"300"_s)};
    for (const ubl::Prefixes &p : {ubl::Prefixes {u"cbc"_s, u"cac"_s}, ubl::Prefixes {u"ns2"_s, u"ns3"_s},
                                   ubl::Prefixes {QString(), u"x"_s}}) {
        SCOPED_TRACE(p.basic.toStdString());
        const UblInvoice u = readOk(ubl::invoice(lines, {}, p));
        EXPECT_EQ(u.number, u"ABC2026000000042"_s);
        EXPECT_EQ(u.issueDate, QDate(2026, 3, 7));
        EXPECT_EQ(u.supplierTaxId, u"1234567890"_s);
        EXPECT_EQ(u.supplierName, u"Tedarikçi A.Ş."_s);
        EXPECT_TRUE(u.inLira());
        EXPECT_FALSE(u.isReturn());
        ASSERT_EQ(u.lines.size(), 2);
        EXPECT_EQ(u.lines[0].item, u"Motorin Euro Dizel"_s);
        EXPECT_EQ(u.lines[0].quantity, Money::parse(u"1000.5"));
        EXPECT_EQ(u.lines[0].lineAmount, Money::fromInt(41000));
        EXPECT_EQ(u.lines[0].taxable, Money::fromInt(41000));
        EXPECT_EQ(u.lines[0].vat, Money::fromInt(8200));
        EXPECT_EQ(u.lines[0].vatPercent, Money::fromInt(20));
        EXPECT_EQ(u.lines[1].item, u"Yağ"_s);
        EXPECT_EQ(u.lines[1].taxable, Money::fromInt(300));
    }
}

TEST(UblInvoiceRead, EachRateAndTheTaxableAmountComeFromTheirOwnBlock)
{
    struct Case
    {
        const char *what;
        QString amount, taxes;
        Money taxable, vatPercent, withholding;
    };
    const QString vat = ubl::subtotal(u"0015"_s, u"800"_s, u"160"_s, u"20"_s);
    const QString otv = ubl::subtotal(u"0071"_s, u"640"_s, u"160"_s, u"25"_s);
    const QString stamp = ubl::subtotal(u"1047"_s, u"800"_s, u"0"_s, u"0"_s);
    const Case cases[] = {
        {"VAT after another tax, charged on it", u"640"_s, ubl::taxTotal({otv, vat}), Money::fromInt(800),
         Money::fromInt(20), Money()},
        {"VAT only: nothing withheld", u"800"_s, ubl::taxTotal({vat}), Money::fromInt(800),
         Money::fromInt(20), Money()},
        {"half of the VAT withheld", u"800"_s,
         ubl::taxTotal({vat}) + ubl::withholding(u"50"_s, u"160"_s, u"80"_s), Money::fromInt(800),
         Money::fromInt(20), Money::fromInt(50)},
        {"VAT after five other taxes", u"800"_s, ubl::taxTotal({stamp, stamp, stamp, stamp, stamp, vat}),
         Money::fromInt(800), Money::fromInt(20), Money()},
        {"decimal comma", u"1000,50"_s,
         ubl::taxTotal({ubl::subtotal(u"0015"_s, u"1000,50"_s, u"200,1"_s, u"20"_s)}),
         *Money::parse(u"1000.50"), Money::fromInt(20), Money()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const UblLine l = onlyLine(ubl::line(u"Mal"_s, QString(), u"1"_s, c.amount, c.taxes));
        EXPECT_EQ(l.taxable, c.taxable);
        EXPECT_EQ(l.vatPercent, c.vatPercent);
        EXPECT_EQ(l.withholdingPercent, c.withholding);
    }
}

TEST(UblInvoiceRead, AVatSubtotalWithoutItsRateTakesTheRateWhoseTaxComesNearestOrIsRefused)
{
    struct Case
    {
        const char *what;
        QString taxable, vat;
        std::optional<Money> rate; // none: refused
        QString otherRate = u"20"_s; // the rate the invoice's other line carries
    };
    const Case cases[] = {
        {"18 %", u"200.00"_s, u"36.00"_s, Money::fromInt(18)},
        {"20 % rounded to the cent", u"33.33"_s, u"6.67"_s, Money::fromInt(20)},
        {"20 %", u"100.00"_s, u"20.00"_s, Money::fromInt(20)},
        {"1 % on a large amount", u"1234567.89"_s, u"12345.68"_s, Money::fromInt(1)},
        {"exempt", u"50"_s, u"0"_s, Money()},
        {"a line of nothing", u"0"_s, u"0"_s, Money()},
        {"a return", u"-200"_s, u"-36"_s, Money::fromInt(18)},
        {"a small line nearest 20 %, not 19 %", u"0.47"_s, u"0.09"_s, Money::fromInt(20)},
        {"a tiny line nearest 20 %, not 33 %", u"0.03"_s, u"0.01"_s, Money::fromInt(20)},
        {"a rate another line carries", u"100.00"_s, u"5.00"_s, Money::fromInt(5), u"5"_s},
        {"a rate no line carries", u"100.00"_s, u"5.00"_s, std::nullopt},
        {"a rate that is no rate", u"100.00"_s, u"19.00"_s, std::nullopt},
        {"between rates", u"30.00"_s, u"5.00"_s, std::nullopt},
        {"a cent too far from 18 %", u"200.00"_s, u"36.02"_s, std::nullopt},
        {"tax on nothing", u"0"_s, u"5"_s, std::nullopt},
        {"tax of the other sign", u"-200"_s, u"36"_s, std::nullopt},
    };
    ubl::Header giveBack;
    giveBack.type = u"IADE"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Money otherVat = Money::fromInt(10) * ToMoney(c.otherRate) / Money::fromInt(100);
        const QString other = ubl::line(
            u"Mal"_s, QString(), u"1"_s, u"10"_s,
            ubl::taxTotal({ubl::subtotal(u"0015"_s, u"10"_s, otherVat.toPlainString(), c.otherRate)}));
        const QString line = ubl::line(
            u"Mal"_s, QString(), u"1"_s, c.taxable,
            ubl::taxTotal({ubl::without(ubl::subtotal(u"0015"_s, c.taxable, c.vat, u"0"_s), u"Percent"_s)}));
        // The line without its rate comes first: the rates of the lines after it count as well.
        const UblRead read = readUblText(ubl::invoice({line, other}, giveBack));
        if (c.rate) {
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            EXPECT_EQ(read.invoice.lines[0].vatPercent, *c.rate);
            EXPECT_EQ(read.invoice.lines[1].vatPercent, ToMoney(c.otherRate));
        } else {
            EXPECT_EQ(read.error,
                      u"Faturanın 1. satırında KDV oranı (Percent) yok; matrah (TaxableAmount) %1 "
                      u"ile KDV tutarı (TaxAmount) %2 hiçbir KDV oranına uymuyor."_s.arg(
                          ToMoney(c.taxable).format(2), ToMoney(c.vat).format(2)));
            EXPECT_TRUE(read.invoice.lines.isEmpty());
        }
    }
}

TEST(UblInvoiceRead, SupplierIdentifierCurrencyAndType)
{
    ubl::Header person;
    person.scheme = u"TCKN"_s;
    person.taxId = u"12345678901"_s;
    person.currency = u"USD"_s;
    person.type = u"IADE"_s;
    const UblInvoice u = readOk(ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}, person));
    EXPECT_EQ(u.supplierTaxId, u"12345678901"_s);
    EXPECT_FALSE(u.inLira());
    EXPECT_TRUE(u.isReturn());

    ubl::Header longId;
    longId.id = u"XYZABC2026000000042"_s;
    EXPECT_EQ(readOk(ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}, longId)).number,
              u"ABC2026000000042"_s);
}

TEST(UblInvoiceRead, DocumentsWithoutWhatTheScreenNeedsAreRefused)
{
    const QString good = ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s);
    ubl::Header noNumber;
    noNumber.id = QString();
    ubl::Header noSupplier;
    noSupplier.taxId = QString();
    const std::pair<const char *, QByteArray> cases[] = {
        {"no number", ubl::invoice({good}, noNumber)},
        {"no supplier identifier", ubl::invoice({good}, noSupplier)},
        {"a line without an item name",
         ubl::invoice({good, ubl::line(QString(), u"açıklama"_s, u"1"_s, u"5"_s, {})})},
        {"not well formed", ubl::invoice({good}).chopped(5)},
        {"not an invoice", "<?xml version=\"1.0\"?><Order/>"},
    };
    for (const auto &[what, content] : cases) {
        SCOPED_TRACE(what);
        const UblRead read = readUblText(content);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.invoice.lines.isEmpty());
        EXPECT_TRUE(read.invoice.number.isEmpty());
    }
}

TEST(UblInvoiceRead, FiguresThatDoNotReadRefuseTheDocumentNamingLineAndElement)
{
    const QString good = ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s);
    const auto amountLine
        = [](const QString &amount) { return ubl::line(u"Mal"_s, QString(), u"1"_s, amount, QString()); };
    const auto quantityLine = [](const QString &quantity) {
        return ubl::line(u"Mal"_s, QString(), quantity, u"10"_s, QString());
    };
    const struct
    {
        QString line;
        QString error;
    } cases[] = {
        {amountLine(u"1.234,56"_s),
         u"Faturanın 2. satırındaki LineExtensionAmount okunamadı: \"1.234,56\"."_s},
        {amountLine(u"1,234.56"_s),
         u"Faturanın 2. satırındaki LineExtensionAmount okunamadı: \"1,234.56\"."_s},
        {amountLine(u"abc"_s), u"Faturanın 2. satırındaki LineExtensionAmount okunamadı: \"abc\"."_s},
        {amountLine(u"1e30"_s), u"Faturanın 2. satırındaki LineExtensionAmount okunamadı: \"1e30\"."_s},
        {amountLine(u"12345678901234567"_s),
         u"Faturanın 2. satırındaki LineExtensionAmount okunamadı: \"12345678901234567\"."_s},
        {amountLine(QString()), u"Faturanın 2. satırındaki LineExtensionAmount okunamadı: \"\"."_s},
        {amountLine(u"-10"_s), u"Faturanın 2. satırındaki LineExtensionAmount eksi: -10."_s},
        {quantityLine(u"on"_s), u"Faturanın 2. satırındaki InvoicedQuantity okunamadı: \"on\"."_s},
        {quantityLine(u"-1"_s), u"Faturanın 2. satırındaki InvoicedQuantity eksi: -1."_s},
        {ubl::vatLine(u"Mal"_s, u"0"_s, u"172"_s),
         u"Faturanın 2. satırındaki InvoicedQuantity sıfır: 0; satır tutarı (LineExtensionAmount) ise 172.00."_s},
        {quantityLine(u"0.000"_s),
         u"Faturanın 2. satırındaki InvoicedQuantity sıfır: 0.000; satır tutarı (LineExtensionAmount) ise 10.00."_s},
        {quantityLine(u"0,00"_s),
         u"Faturanın 2. satırındaki InvoicedQuantity sıfır: 0,00; satır tutarı (LineExtensionAmount) ise 10.00."_s},
        {ubl::vatLine(u"Mal"_s, u"-0"_s, u"0.01"_s),
         u"Faturanın 2. satırındaki InvoicedQuantity sıfır: -0; satır tutarı (LineExtensionAmount) ise 0.01."_s},
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s,
                   ubl::taxTotal({ubl::subtotal(u"0015"_s, u"10"_s, u"2 TL"_s, u"20"_s)})),
         u"Faturanın 2. satırındaki TaxAmount okunamadı: \"2 TL\"."_s},
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s, QString()),
         u"Faturanın 2. satırında KDV (TaxSubtotal) yok."_s},
        {ubl::without(good, u"InvoicedQuantity"_s), u"Faturanın 2. satırında InvoicedQuantity yok."_s},
        {ubl::without(good, u"LineExtensionAmount"_s), u"Faturanın 2. satırında LineExtensionAmount yok."_s},
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s,
                   ubl::taxTotal({ubl::without(ubl::subtotal(u"0015"_s, u"10"_s, u"2"_s, u"20"_s),
                                               u"TaxableAmount"_s)})),
         u"Faturanın 2. satırında TaxableAmount yok."_s},
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s,
                   ubl::taxTotal(
                       {ubl::without(ubl::subtotal(u"0015"_s, u"10"_s, u"2"_s, u"20"_s), u"TaxAmount"_s)})),
         u"Faturanın 2. satırında TaxAmount yok."_s},
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s,
                   ubl::taxTotal({ubl::subtotal(u"0015"_s, u"100"_s, u"20"_s, u"20"_s)})),
         u"Faturanın 2. satırındaki KDV matrahı (TaxableAmount) 100.00, satır tutarını (LineExtensionAmount) "
         u"10.00 tutmuyor."_s},
    };
    for (const auto &c : cases) {
        const UblRead read = readUblText(ubl::invoice({good, c.line}));
        EXPECT_EQ(read.error, c.error) << c.line.toStdString();
        EXPECT_TRUE(read.invoice.lines.isEmpty());
    }
    // A return may carry what a sale may not, but not an amount on no quantity.
    ubl::Header giveBack;
    giveBack.type = u"IADE"_s;
    const auto returned = [&](const QString &quantity) {
        return readUblText(
            ubl::invoice({good,
                          ubl::line(u"Mal"_s, QString(), quantity, u"-10"_s,
                                    ubl::taxTotal({ubl::subtotal(u"0015"_s, u"-10"_s, u"-2"_s, u"20"_s)}))},
                         giveBack));
    };
    EXPECT_TRUE(returned(u"1"_s).ok());
    EXPECT_EQ(
        returned(u"0"_s).error,
        u"Faturanın 2. satırındaki InvoicedQuantity sıfır: 0; satır tutarı (LineExtensionAmount) ise -10.00."_s);
    // A line of nothing on no quantity is still taken.
    const UblRead nothing = readUblText(ubl::invoice({good, ubl::vatLine(u"Mal"_s, u"0,000"_s, u"0"_s)}));
    ASSERT_TRUE(nothing.ok()) << nothing.error.toStdString();
    EXPECT_EQ(nothing.invoice.lines[1].quantity, Money());
}

TEST(UblInvoiceRead, LinesThatDoNotAddUpToTheDocumentsTotalsAreRefused)
{
    const QStringList eight = [] {
        QStringList lines;
        for (int i = 1; i <= 8; ++i)
            lines << ubl::vatLine(u"Mal %1"_s.arg(i), u"1"_s, u"%1.13"_s.arg(i * 100));
        return lines;
    }();
    ubl::Header whole; // 3,601.04 before VAT, 720.208 VAT written 720.21
    whole.totals = ubl::totals(u"720.21"_s, u"3601.04"_s);
    const UblInvoice u = readOk(ubl::invoice(eight, whole));
    EXPECT_EQ(u.lines.size(), 8);

    ubl::Header badTax = whole;
    badTax.totals = ubl::totals(u"744.21"_s, u"3601.04"_s);
    const QString tax = ubl::taxTotal({}, u"720.21"_s);
    const auto totalled = [&](const QString &totals, const ubl::Prefixes &prefixes = {}) {
        ubl::Header h;
        h.totals = totals;
        return ubl::invoice(eight, h, prefixes);
    };
    const QString noTotals = u"Faturanın toplamları (LegalMonetaryTotal) yok."_s;
    const QString noLineTotals = u"Faturanın toplamlarında (LegalMonetaryTotal) satırların tutarı "
                                 u"(LineExtensionAmount ya da TaxExclusiveAmount) yok."_s;
    const struct
    {
        const char *what;
        QByteArray document;
        QString error;
    } cases[] = {
        {"cut after the first line", ubl::invoice(eight.mid(0, 1), whole),
         u"Faturanın satırları belgenin toplamını tutmuyor: satırların LineExtensionAmount toplamı 100.13, "
         u"belgedeki 3,601.04."_s},
        {"every line twice", ubl::invoice(eight + eight, whole),
         u"Faturanın satırları belgenin toplamını tutmuyor: satırların LineExtensionAmount toplamı 7,202.08, "
         u"belgedeki 3,601.04."_s},
        {"the tax total edited", ubl::invoice(eight, badTax),
         u"Faturanın satırları belgenin toplamını tutmuyor: satırların TaxAmount toplamı 720.21, belgedeki "
         u"744.21."_s},
        {"no totals", totalled(QString()), noTotals},
        {"the tax total only", totalled(tax), noTotals},
        {"the tax total only, other prefixes", totalled(tax, {u"ns2"_s, u"ns3"_s}), noTotals},
        {"the tax total only, basic components unprefixed", totalled(tax, {QString(), u"x"_s}), noTotals},
        {"the money totals in the wrong namespace",
         totalled(
             tax
             + ubl::monetaryTotal({{u"LineExtensionAmount"_s, u"3601.04"_s}}).replace(u"{A}"_s, u"{B}"_s)),
         noTotals},
        {"empty money totals", totalled(tax + ubl::monetaryTotal({})), noLineTotals},
        {"money totals of the amounts after tax only",
         totalled(tax
                  + ubl::monetaryTotal(
                      {{u"TaxInclusiveAmount"_s, u"4321.25"_s}, {u"PayableAmount"_s, u"4321.25"_s}})),
         noLineTotals},
    };
    for (const auto &c : cases) {
        const UblRead read = readUblText(c.document);
        EXPECT_EQ(read.error, c.error) << c.what;
        EXPECT_TRUE(read.invoice.lines.isEmpty()) << c.what;
    }

    QStringList many(maxUblLines() + 1, ubl::vatLine(u"Mal"_s, u"1"_s, u"1"_s));
    EXPECT_EQ(readUblText(ubl::invoice(many)).error,
              u"Faturada 1001 satır var: en fazla 1000 satır alınır."_s);
    many.removeLast();
    EXPECT_EQ(readOk(ubl::invoice(many)).lines.size(), maxUblLines());
}

TEST(UblInvoiceRead, AWithholdingInvoiceAgreesWithItsTaxTotalInAnyFormIssuersWrite)
{
    // 2,000 at 18 % VAT is 360, of which 90 % (324) is withheld; the tax total may say 36.
    const QString line
        = ubl::line(u"Hizmet"_s, QString(), u"1"_s, u"2000"_s,
                    ubl::taxTotal({ubl::subtotal(u"0015"_s, u"2000"_s, u"360"_s, u"18"_s)}, u"360"_s)
                        + ubl::withholding(u"90"_s, u"360"_s, u"324"_s));
    const QString vat = ubl::subtotal(u"0015"_s, u"2000"_s, u"360"_s, u"18"_s);
    const QString lines = ubl::monetaryTotal({{u"LineExtensionAmount"_s, u"2000"_s}});
    const struct
    {
        const char *what;
        QString totals, error;
    } cases[] = {
        {"the whole VAT, the withholding beside it",
         ubl::taxTotal({vat}, u"360"_s) + ubl::withholding(u"90"_s, u"360"_s, u"324"_s) + lines, QString()},
        {"net of the withholding, with the VAT's subtotal", ubl::taxTotal({vat}, u"36"_s) + lines, QString()},
        {"net, with the document's withholding",
         ubl::taxTotal({}, u"36"_s) + ubl::withholding(u"90"_s, u"360"_s, u"324"_s) + lines, QString()},
        {"net, with the lines' withholding only", ubl::taxTotal({}, u"36"_s) + lines, QString()},
        {"net of another withholding",
         ubl::taxTotal({}, u"36"_s) + ubl::withholding(u"50"_s, u"360"_s, u"180"_s) + lines,
         u"Faturanın satırları belgenin toplamını tutmuyor: satırların TaxAmount toplamı 360.00, belgedeki "
         u"36.00."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ubl::Header h;
        h.type = u"TEVKIFAT"_s;
        h.totals = c.totals;
        const UblRead read = readUblText(ubl::invoice({line}, h));
        EXPECT_EQ(read.error, c.error);
        if (!c.error.isEmpty())
            continue;
        ASSERT_EQ(read.invoice.lines.size(), 1);
        const UblLine &l = read.invoice.lines.first();
        EXPECT_EQ(l.quantity, Money::fromInt(1));
        EXPECT_EQ(l.lineAmount, Money::fromInt(2000));
        EXPECT_EQ(l.taxable, Money::fromInt(2000));
        EXPECT_EQ(l.vat, Money::fromInt(360));
        EXPECT_EQ(l.vatPercent, Money::fromInt(18));
        EXPECT_EQ(l.withholdingPercent, Money::fromInt(90));
        invoices::InvoiceLines grid;
        const int row = addImportedLine(grid, l, std::nullopt, Money::fromInt(1), false, {2, 2});
        EXPECT_EQ(grid.money(row, invoices::line_col::RawAmount), Money::fromInt(2000));
        EXPECT_EQ(grid.money(row, invoices::line_col::WithholdingAmount), Money::fromInt(324));
    }
}

TEST(UblInvoiceRead, LinesAfterTheirDiscountsAgreeWithTheTotalBeforeThem)
{
    // 1,000 less a 100 discount, and 500: the lines hold 900 and 500.
    const QString discount = u"<{A}AllowanceCharge><{B}ChargeIndicator>false</{B}ChargeIndicator>"
                             u"<{B}Amount currencyID=\"TRY\">100</{B}Amount></{A}AllowanceCharge>"_s;
    const QStringList lines {
        ubl::line(u"Vida"_s, QString(), u"10"_s, u"900"_s,
                  discount
                      + ubl::taxTotal({ubl::subtotal(u"0015"_s, u"900"_s, u"180"_s, u"20"_s)}, u"180"_s)),
        ubl::vatLine(u"Somun"_s, u"1"_s, u"500"_s)};
    const QString tax = ubl::taxTotal({}, u"280"_s);
    const struct
    {
        const char *what;
        QList<std::pair<QString, QString>> amounts;
        QString error;
    } cases[] = {
        {"before the discounts, with the allowance and the amount before tax",
         {{u"LineExtensionAmount"_s, u"1500"_s},
          {u"TaxExclusiveAmount"_s, u"1400"_s},
          {u"AllowanceTotalAmount"_s, u"100"_s}},
         QString()},
        {"before the discounts, with the allowance",
         {{u"LineExtensionAmount"_s, u"1500"_s}, {u"AllowanceTotalAmount"_s, u"100"_s}},
         QString()},
        {"before the discounts, with the amount before tax",
         {{u"LineExtensionAmount"_s, u"1500"_s}, {u"TaxExclusiveAmount"_s, u"1400"_s}},
         QString()},
        {"after the discounts", {{u"LineExtensionAmount"_s, u"1400"_s}}, QString()},
        {"before the discounts, nothing else said",
         {{u"LineExtensionAmount"_s, u"1500"_s}},
         u"Faturanın satırları belgenin toplamını tutmuyor: satırların LineExtensionAmount toplamı 1,400.00, "
         u"belgedeki 1,500.00."_s},
        {"an allowance that does not read",
         {{u"LineExtensionAmount"_s, u"1500"_s}, {u"AllowanceTotalAmount"_s, u"yüz"_s}},
         u"Faturanın toplam AllowanceTotalAmount değeri okunamadı: \"yüz\"."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ubl::Header h;
        h.totals = tax + ubl::monetaryTotal(c.amounts);
        const UblRead read = readUblText(ubl::invoice(lines, h));
        EXPECT_EQ(read.error, c.error);
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(read.invoice.lines.isEmpty());
            continue;
        }
        ASSERT_EQ(read.invoice.lines.size(), 2);
        EXPECT_EQ(read.invoice.lines[0].quantity, Money::fromInt(10));
        EXPECT_EQ(read.invoice.lines[0].taxable, Money::fromInt(900));
        EXPECT_EQ(read.invoice.lines[0].vat, Money::fromInt(180));
        EXPECT_EQ(read.invoice.lines[1].taxable, Money::fromInt(500));
        EXPECT_EQ(read.invoice.lines[1].vat, Money::fromInt(100));
    }
}

TEST(UblInvoiceRead, DeeplyNestedElementsAreReadInLinearTime)
{
    // Every match once looked its namespace up by climbing to the root; 100,000 levels would take
    // minutes that way.
    ubl::Header nested;
    nested.taxId = u"1234567890"_s;
    QByteArray document = ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}, nested);
    const QByteArray deep
        = QByteArray("<cbc:ID>").repeated(100000) + QByteArray("</cbc:ID>").repeated(100000);
    document.replace("</cac:PartyName>", "</cac:PartyName><cac:Deep>" + deep + "</cac:Deep>");
    const UblRead read = readUblText(document);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.invoice.supplierTaxId, u"1234567890"_s);
}

TEST(UblInvoiceRead, DeclarationsAndOversizedFilesAreRefusedUnread)
{
    QTemporaryDir dir;
    const QString secretPath = dir.filePath(u"gizli.txt"_s);
    {
        QFile secret(secretPath);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("GIZLI-ICERIK");
    }
    const QByteArray body = ubl::invoice({ubl::vatLine(u"&e;"_s, u"1"_s, u"10"_s)});
    const qsizetype afterProlog = body.indexOf('\n') + 1;
    const QByteArray nested
        = "<!DOCTYPE inv:Invoice [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
          "<!ENTITY e \"&b;&b;&b;&b;&b;\">]>\n";
    const QByteArray external = "<!DOCTYPE inv:Invoice [<!ENTITY e SYSTEM \""
        + QUrl::fromLocalFile(secretPath).toEncoded() + "\">]>\n";
    for (const QByteArray &doctype : {nested, external}) {
        QByteArray content = body;
        content.insert(afterProlog, doctype);
        const QString path = dir.filePath(u"fatura.xml"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        const UblRead read = ReadUblInvoice(path);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.invoice.lines.isEmpty());
        EXPECT_FALSE(read.invoice.text.contains(u"GIZLI"_s));
    }

    // An embedded stylesheet of a few hundred kilobytes is usual and read under the default limit.
    ubl::Header styled;
    styled.extra = QString(400 * 1024, u'Q');
    const QString big = dir.filePath(u"buyuk.xml"_s);
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}, styled));
    file.close();
    EXPECT_TRUE(ReadUblInvoice(big).ok());
    const UblRead over = ReadUblInvoice(big, 64 * 1024);
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.error.contains(u"çok büyük"_s));
}

} // namespace
