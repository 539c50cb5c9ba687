#include "invoices/invoice_codes.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

// Each code's texts in the order of its enum's values (the VAT modes: in their stored order).
const QStringList letters {u"S"_s, u"A"_s};
const QStringList operations {u"SATIŞ"_s, u"ALIŞ"_s};
const QStringList titles {u"SATIŞ FATURASI"_s, u"ALIŞ FATURASI"_s};
const QStringList typeNames {u"KAĞIT FATURA"_s, u"İADE"_s,    u"PROFORMA"_s,
                             u"E-FATURA"_s,     u"E-ARŞİV"_s, u"İPTAL"_s};
const QStringList vatModes {u"Dahil"_s, u"Hariç"_s};
const QStringList lineKinds {u"STK"_s, u"GG"_s, u"ARAÇ"_s};
const QStringList symbols {u"TL"_s, u"$"_s, u"€"_s};
const QStringList cashTables {u"kasa"_s, u"dolar"_s, u"euro"_s};
const QStringList rateNames {QString(), u"USD"_s, u"EURO"_s};
const QStringList paymentKinds {u"NAKİT"_s, u"BANKA/POS"_s, u"VERESİYE"_s};

template<class E> QString textOf(const QStringList &texts, E value)
{
    return texts.value(int(value));
}

template<class E> std::optional<E> valueOf(const QStringList &texts, const QString &text)
{
    const qsizetype i = texts.indexOf(text);
    return i < 0 ? std::nullopt : std::optional<E>(E(i));
}

} // namespace

std::optional<DocumentMode> documentModeOf(const QString &letter)
{
    return valueOf<DocumentMode>(letters, letter);
}

QString letterOf(DocumentMode mode)
{
    return textOf(letters, mode);
}

QString operationOf(DocumentMode mode)
{
    return textOf(operations, mode);
}

QString titleOf(DocumentMode mode)
{
    return textOf(titles, mode);
}

const QStringList &invoiceTypeNames()
{
    return typeNames;
}

QString nameOf(InvoiceType type)
{
    return textOf(typeNames, type);
}

InvoiceType invoiceTypeAt(int position)
{
    return position < 0 || position >= typeNames.size() ? InvoiceType::Paper : InvoiceType(position);
}

bool postsMovements(InvoiceType type)
{
    return type != InvoiceType::Proforma && type != InvoiceType::Cancelled;
}

QString nameOf(VatMode mode)
{
    return vatModes.value(storedOf(mode));
}

std::optional<VatMode> vatModeOf(const QString &name)
{
    const qsizetype i = vatModes.indexOf(name);
    return i < 0 ? std::nullopt : std::optional<VatMode>(vatModeAt(int(i)));
}

VatMode vatModeAt(int stored)
{
    return stored == 0 ? VatMode::Included : VatMode::Excluded;
}

int storedOf(VatMode mode)
{
    return mode == VatMode::Included ? 0 : 1;
}

QString codeOf(LineKind kind)
{
    return textOf(lineKinds, kind);
}

std::optional<LineKind> lineKindOf(const QString &code)
{
    return valueOf<LineKind>(lineKinds, code);
}

LineKind defaultLineKind(int parameterS6)
{
    return parameterS6 == 1 ? LineKind::IncomeExpense : LineKind::Stock;
}

QString symbolOf(Currency currency)
{
    return textOf(symbols, currency);
}

std::optional<Currency> currencyOf(const QString &symbol)
{
    return valueOf<Currency>(symbols, symbol);
}

QString cashTableOf(Currency currency)
{
    return textOf(cashTables, currency);
}

QString rateNameOf(Currency currency)
{
    return textOf(rateNames, currency);
}

QString nameOf(PaymentKind kind)
{
    return textOf(paymentKinds, kind);
}

std::optional<PaymentKind> paymentKindOf(const QString &name)
{
    return valueOf<PaymentKind>(paymentKinds, name);
}

std::optional<Money> paidAtOnce(PaymentKind kind, Money paid)
{
    switch (kind) {
    case PaymentKind::Cash:
        return paid;
    case PaymentKind::BankOrCard:
        return -paid;
    case PaymentKind::OnAccount:
        break;
    }
    return std::nullopt;
}

} // namespace zepo::invoices
