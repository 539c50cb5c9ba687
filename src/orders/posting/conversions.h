// The two conversions the order and dispatch note screens start from their payment panels: the
// stored document read back, the checks, the question, the posting, and what the screen says.
#pragma once

#include "orders/posting/conversion.h"

namespace zepo::orders {

// What the payment panel holds.
struct PanelPayment
{
    QString invoiceSeries, invoiceNumber; // an order's invoice; a dispatch note carries its own
    QDate invoiceDate, dueDate;
    bool cash = false; // "NAKİT"; else "VERESİYE"
    Money paid;
};

struct OrderConversion
{
    qint64 key = 0; // the order on display; 0 when none
    ConversionVariant variant = ConversionVariant::Invoice;
    PanelPayment payment;
    bool movesStock = false; // parametre.b5 = 1
    std::function<QString(const QString &step)> beforeStep;
};

struct DispatchConversion
{
    qint64 key = 0; // the note on display; 0 when none
    PanelPayment payment;
    bool movesStock = false; // parametre.b2 = 1
    std::function<QString(const QString &step)> beforeStep;
};

QString orderInvoiceQuestion(); // "Seçilen Sipariş Faturalara İşlenecektir! Onaylıyor Musunuz?"
QString orderAccountQuestion(); // "Seçilen Sipariş Cari Hesaplara İşlenecektir! Onaylıyor Musunuz?"

// The stored order as a conversion's input; nothing for an offer or an order that is not there.
std::optional<ConversionInput> OrderConversionInput(const Database &firm, const Database &shared,
                                                    const OrderConversion &conversion,
                                                    QString *error = nullptr);
std::optional<ConversionInput> DispatchConversionInput(const Database &firm,
                                                       const DispatchConversion &conversion);

// A refusal without a message, a No or an offer change nothing and say nothing; after the
// commit "Sipariş Onaylandı!" (the order is gone) or "İrsaliye Fatura Edilmiştir.".
ConversionResult ConvertOrderToInvoice(const Session &session, const OrderConversion &conversion);
ConversionResult ConvertDispatchToInvoice(const Session &session, const DispatchConversion &conversion);

} // namespace zepo::orders
