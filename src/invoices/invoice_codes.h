// The codes an invoice stores: its document mode, type, VAT mode, line kinds, currencies and
// payment kinds, each as a small type that knows its stored text or position.
#pragma once

#include "core/document_lines.h"
#include "core/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::invoices {

// Sales ("S") or purchase ("A"): the first letter of the title, of `rhmi` and of the row codes.
enum class DocumentMode { Sales, Purchase };
std::optional<DocumentMode> documentModeOf(const QString &letter);
QString letterOf(DocumentMode mode); // "S", "A"
QString operationOf(DocumentMode mode); // `islem` of the header: "SATIŞ", "ALIŞ"
QString titleOf(DocumentMode mode); // "SATIŞ FATURASI", "ALIŞ FATURASI"

// The invoice type, kept by its position in the type list (`prsayi`).
enum class InvoiceType { Paper = 0, Return = 1, Proforma = 2, EInvoice = 3, EArchive = 4, Cancelled = 5 };
const QStringList &invoiceTypeNames(); // in position order
QString nameOf(InvoiceType type);
// An unknown position reads as a paper invoice.
InvoiceType invoiceTypeAt(int position);
// A proforma and a cancelled invoice post nothing to the ledger, vehicles, income/expense, the
// stock journal, orders or money; their warehouse rows and fiscal-slip links are still written.
bool postsMovements(InvoiceType type);

// Whether the line prices include VAT: "Dahil" or "Hariç", stored in the header's `s1` as 0 or 1.
QString nameOf(VatMode mode);
std::optional<VatMode> vatModeOf(const QString &name);
VatMode vatModeAt(int stored);
int storedOf(VatMode mode);

// What a line's code names: a stock card, an income/expense card or a vehicle plate.
enum class LineKind { Stock, IncomeExpense, Vehicle };
QString codeOf(LineKind kind); // "STK", "GG", "ARAÇ"
std::optional<LineKind> lineKindOf(const QString &code);
// The kind of a new line: income/expense when the firm parameter `s6` is 1.
LineKind defaultLineKind(int parameterS6);

// The invoice currency and the cash table of its payments.
enum class Currency { Lira, Dollar, Euro };
QString symbolOf(Currency currency); // "TL", "$", "€"
std::optional<Currency> currencyOf(const QString &symbol);
QString cashTableOf(Currency currency); // "kasa", "dolar", "euro"
// The currency's name for the exchange-rate lookup ("USD", "EURO"); empty for the lira.
QString rateNameOf(Currency currency);

// How the invoice is paid, as the payment panel offers it.
enum class PaymentKind { Cash, BankOrCard, OnAccount };
QString nameOf(PaymentKind kind); // "NAKİT", "BANKA/POS", "VERESİYE"
std::optional<PaymentKind> paymentKindOf(const QString &name);
// `s_kod` of the header: the amount paid at once, negative for a bank or card payment, none
// (NULL) on account.
std::optional<Money> paidAtOnce(PaymentKind kind, Money paid);

} // namespace zepo::invoices
