#include "ubl_documents.h"

#include "core/money.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zepo::test::ubl {

QString subtotal(const QString &code, const QString &taxable, const QString &amount, const QString &percent)
{
    return u"<{A}TaxSubtotal><{B}TaxableAmount currencyID=\"TRY\">%1</{B}TaxableAmount>"
           u"<{B}TaxAmount currencyID=\"TRY\">%2</{B}TaxAmount><{B}Percent>%3</{B}Percent>"
           u"<{A}TaxCategory><{A}TaxScheme><{B}Name>V</{B}Name><{B}TaxTypeCode>%4</{B}TaxTypeCode>"
           u"</{A}TaxScheme></{A}TaxCategory></{A}TaxSubtotal>"_s.arg(taxable, amount, percent, code);
}

QString taxTotal(const QStringList &subtotals, const QString &amount)
{
    return u"<{A}TaxTotal><{B}TaxAmount currencyID=\"TRY\">%1</{B}TaxAmount>"_s.arg(amount)
        + subtotals.join(QString()) + u"</{A}TaxTotal>"_s;
}

QString monetaryTotal(const QList<std::pair<QString, QString>> &amounts)
{
    QString text = u"<{A}LegalMonetaryTotal>"_s;
    for (const auto &[element, amount] : amounts)
        text += u"<{B}%1 currencyID=\"TRY\">%2</{B}%1>"_s.arg(element, amount);
    return text + u"</{A}LegalMonetaryTotal>"_s;
}

QString without(const QString &part, const QString &element)
{
    QString text = part;
    return text.remove(QRegularExpression(u"<\\{B\\}%1[ >].*?</\\{B\\}%1>"_s.arg(element)));
}

QString withholding(const QString &percent, const QString &taxable, const QString &amount)
{
    return u"<{A}WithholdingTaxTotal><{B}TaxAmount currencyID=\"TRY\">%3</{B}TaxAmount>"_s.arg(amount)
        + subtotal(u"602"_s, taxable, amount, percent) + u"</{A}WithholdingTaxTotal>"_s;
}

QString line(const QString &name, const QString &description, const QString &quantity, const QString &amount,
             const QString &taxes)
{
    const QString describe
        = description.isNull() ? QString() : u"<{B}Description>%1</{B}Description>"_s.arg(description);
    const QString named = name.isNull() ? QString() : u"<{B}Name>%1</{B}Name>"_s.arg(name);
    return u"<{A}InvoiceLine><{B}ID>1</{B}ID><{B}InvoicedQuantity unitCode=\"C62\">%1</{B}InvoicedQuantity>"
           u"<{B}LineExtensionAmount currencyID=\"TRY\">%2</{B}LineExtensionAmount>"_s.arg(quantity, amount)
        + taxes + u"<{A}Item>"_s + describe + named
        + u"</{A}Item><{A}Price><{B}PriceAmount>1</{B}PriceAmount></{A}Price></{A}InvoiceLine>"_s;
}

QString vatLine(const QString &name, const QString &quantity, const QString &amount)
{
    const Money vat = ToMoney(amount) * Money::fromInt(20) / Money::fromInt(100);
    return line(name, QString(), quantity, amount,
                taxTotal({subtotal(u"0015"_s, amount, vat.toPlainString(), u"20"_s)}));
}

QString totals(const QString &tax, const QString &lineAmounts)
{
    return u"<{A}TaxTotal><{B}TaxAmount "
           u"currencyID=\"TRY\">%1</{B}TaxAmount></{A}TaxTotal><{A}LegalMonetaryTotal>"
           u"<{B}LineExtensionAmount currencyID=\"TRY\">%2</{B}LineExtensionAmount></{A}LegalMonetaryTotal>"_s
               .arg(tax, lineAmounts);
}

namespace {

// What the lines' own amounts add up to; an amount that does not read adds nothing.
QString lineAmountsSum(const QStringList &lines)
{
    static const QRegularExpression amount(u"<\\{B\\}LineExtensionAmount[^>]*>([^<]*)<"_s);
    Money sum;
    for (const QString &line : lines)
        sum += Money::parse(amount.match(line).captured(1).replace(u',', u'.')).value_or(Money());
    return sum.toPlainString();
}

} // namespace

QByteArray invoice(const QStringList &lines, const Header &h, const Prefixes &p)
{
    const QString b = p.basic.isEmpty() ? QString() : p.basic + u':';
    const QString a = p.aggregate + u':';
    const QString basicNs = p.basic.isEmpty() ? u"xmlns"_s : u"xmlns:"_s + p.basic;
    QString text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   u"<inv:Invoice xmlns:inv=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\" "_s
        + basicNs + u"=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" xmlns:"_s
        + p.aggregate
        + u"=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\">"
          u"<{B}UBLVersionID>2.1</{B}UBLVersionID><{B}CustomizationID>TR1.2</{B}CustomizationID>"
          u"<{B}ProfileID>TICARIFATURA</{B}ProfileID>"_s;
    if (!h.id.isNull())
        text += u"<{B}ID>%1</{B}ID>"_s.arg(h.id);
    text += u"<{B}IssueDate>%1</{B}IssueDate><{B}InvoiceTypeCode>%2</{B}InvoiceTypeCode>"
            u"<{B}Note>%3</{B}Note><{B}DocumentCurrencyCode>%4</{B}DocumentCurrencyCode>"_s.arg(
                h.issueDate, h.type, h.extra, h.currency);
    text += u"<{A}AccountingSupplierParty><{A}Party><{A}PartyIdentification>"
            u"<{B}ID schemeID=\"MERSISNO\">0123456789000015</{B}ID></{A}PartyIdentification>"_s;
    if (!h.taxId.isNull())
        text += u"<{A}PartyIdentification><{B}ID schemeID=\"%1\">%2</{B}ID></{A}PartyIdentification>"_s.arg(
            h.scheme, h.taxId);
    text += u"<{A}PartyName><{B}Name>%1</{B}Name></{A}PartyName></{A}Party></{A}AccountingSupplierParty>"
            u"<{A}AccountingCustomerParty><{A}Party><{A}PartyIdentification><{B}ID schemeID=\"VKN\">"
            u"9999999999</{B}ID></{A}PartyIdentification><{A}PartyName><{B}Name>Biz</{B}Name></{A}PartyName>"
            u"</{A}Party></{A}AccountingCustomerParty>"_s.arg(h.supplier);
    text += lines.join(u'\n')
        + h.totals.value_or(monetaryTotal({{u"LineExtensionAmount"_s, lineAmountsSum(lines)}}))
        + u"</inv:Invoice>"_s;
    text.replace(u"{B}"_s, b);
    text.replace(u"{A}"_s, a);
    return text.toUtf8();
}

} // namespace zepo::test::ubl
