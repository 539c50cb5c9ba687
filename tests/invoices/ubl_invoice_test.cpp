// Reading incoming UBL invoices: prefixes, the tax blocks of a line, numbers, and the files that
// must not be read.
#include "ubl_documents.h"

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
        QString taxes;
        Money taxable, vatPercent, withholding;
    };
    const QString vat = ubl::subtotal(u"0015"_s, u"800"_s, u"160"_s, u"20"_s);
    const QString otv = ubl::subtotal(u"0071"_s, u"640"_s, u"160"_s, u"25"_s);
    const Case cases[] = {
        {"VAT after another tax", ubl::taxTotal({otv, vat}), Money::fromInt(800), Money::fromInt(20),
         Money()},
        {"VAT only: nothing withheld", ubl::taxTotal({vat}), Money::fromInt(800), Money::fromInt(20),
         Money()},
        {"half of the VAT withheld", ubl::taxTotal({vat}) + ubl::withholding(u"50"_s, u"160"_s, u"80"_s),
         Money::fromInt(800), Money::fromInt(20), Money::fromInt(50)},
        {"five other taxes first: none taxable", ubl::taxTotal({otv, otv, otv, otv, otv, vat}), Money(),
         Money(), Money()},
        {"decimal comma", ubl::taxTotal({ubl::subtotal(u"0015"_s, u"1000,50"_s, u"200,1"_s, u"20"_s)}),
         *Money::parse(u"1000.50"), Money::fromInt(20), Money()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const UblLine l = onlyLine(ubl::line(u"Mal"_s, QString(), u"1"_s, u"1000"_s, c.taxes));
        EXPECT_EQ(l.taxable, c.taxable);
        EXPECT_EQ(l.vatPercent, c.vatPercent);
        EXPECT_EQ(l.withholdingPercent, c.withholding);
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
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s,
                   ubl::taxTotal({ubl::subtotal(u"0015"_s, u"10"_s, u"2 TL"_s, u"20"_s)})),
         u"Faturanın 2. satırındaki TaxAmount okunamadı: \"2 TL\"."_s},
        {ubl::line(u"Mal"_s, QString(), u"1"_s, u"10"_s, QString()),
         u"Faturanın 2. satırında KDV (TaxSubtotal) yok."_s},
    };
    for (const auto &c : cases) {
        const UblRead read = readUblText(ubl::invoice({good, c.line}));
        EXPECT_EQ(read.error, c.error) << c.line.toStdString();
        EXPECT_TRUE(read.invoice.lines.isEmpty());
    }
    // A return may carry what a sale may not.
    ubl::Header giveBack;
    giveBack.type = u"IADE"_s;
    EXPECT_TRUE(
        readUblText(
            ubl::invoice({good,
                          ubl::line(u"Mal"_s, QString(), u"1"_s, u"-10"_s,
                                    ubl::taxTotal({ubl::subtotal(u"0015"_s, u"-10"_s, u"-2"_s, u"20"_s)}))},
                         giveBack))
            .ok());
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
