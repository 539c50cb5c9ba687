#include "orders/posting/conversions.h"

#include "core/dialogs.h"
#include "invoices/invoice_numbering.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/order_loading.h"

using namespace Qt::StringLiterals;

namespace zepo::orders {

using postings::PostingOutcome;

namespace {

void takePayment(const PanelPayment &p, ConversionInput *in)
{
    in->invoiceDate = p.invoiceDate;
    in->dueDate = p.dueDate.isValid() ? p.dueDate : p.invoiceDate;
    in->cash = p.cash;
    in->paid = p.cash ? p.paid : Money();
}

// The account as the document stored it.
template<class Header> void takeAccount(const Header &h, ConversionInput *in)
{
    in->accountCode = h.accountCode;
    in->title = h.title;
    in->address = h.address;
    in->city = h.city;
    in->taxOffice = h.taxOffice;
    in->taxNumber = h.taxNumber;
}

ConversionResult nothing()
{
    return {PostingOutcome::refused(0), 0};
}

// The checks, the question when there is one (No by default), then the unit; the message of a
// booked conversion.
ConversionResult runAsked(const Session &session, const ConversionRun &run, const QString &question,
                          const QString &done)
{
    if (std::optional<PostingOutcome> stop = ConversionRefusal(session, run))
        return {*stop, 0};
    if (!question.isEmpty() && !askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s))
        return nothing();
    ConversionResult r = PostDocumentAsInvoice(session, run);
    if (r.outcome.booked()) {
        r.outcome.message = done;
        r.outcome.icon = Icon::Information;
        r.outcome.title = u"Mesaj"_s;
    }
    return r;
}

} // namespace

QString orderInvoiceQuestion()
{
    return u"Seçilen Sipariş Faturalara İşlenecektir! Onaylıyor Musunuz?"_s;
}

QString orderAccountQuestion()
{
    return u"Seçilen Sipariş Cari Hesaplara İşlenecektir! Onaylıyor Musunuz?"_s;
}

std::optional<ConversionInput> OrderConversionInput(const Database &firm, const Database &shared,
                                                    const OrderConversion &c, QString *error)
{
    LoadedOrder loaded = LoadOrder(firm, shared, c.key, error);
    if (!loaded.found || loaded.order.header.isOffer())
        return std::nullopt;
    RecalcOrderTotals(loaded.order);
    const OrderHeader &h = loaded.order.header;
    ConversionInput in;
    in.mode = h.direction == OrderDirection::Received ? invoices::DocumentMode::Sales
                                                      : invoices::DocumentMode::Purchase;
    in.sourceKey = c.key;
    in.sourceSeries = h.series;
    in.sourceNumber = h.number;
    in.movesStock = c.movesStock;
    takeAccount(h, &in);
    in.sourceDate = h.date;
    in.invoiceSeries = c.payment.invoiceSeries;
    in.invoiceNumber = invoices::enteredNumber(c.payment.invoiceNumber);
    takePayment(c.payment, &in);
    in.totals = loaded.order.totals;
    in.vatIncluded = h.vatIncluded;
    for (const OrderLine &l : loaded.order.lines)
        in.lines << ConversionLine {l.code, l.name, l.unit, l.quantity, l.price, l.discount, l.vat, l.amount};
    return in;
}

std::optional<ConversionInput> DispatchConversionInput(const Database &firm, const DispatchConversion &c)
{
    const std::optional<DispatchNote> note = LoadDispatchNote(firm, c.key);
    if (!note)
        return std::nullopt;
    const DispatchHeader &h = note->header;
    ConversionInput in;
    in.mode
        = h.kind == DispatchKind::Sales ? invoices::DocumentMode::Sales : invoices::DocumentMode::Purchase;
    in.sourceKey = c.key;
    in.sourceNumber = h.dispatchNumber;
    in.movesStock = c.movesStock;
    takeAccount(h, &in);
    in.sourceDate = h.date;
    in.invoiceSeries = h.series;
    in.invoiceNumber = h.invoiceNumber;
    PanelPayment payment = c.payment;
    payment.invoiceDate = h.invoiceDate;
    takePayment(payment, &in);
    in.totals = note->totals;
    in.vatIncluded = false;
    for (const DispatchLine &l : note->lines)
        in.lines << ConversionLine {l.code, l.name, l.unit, l.quantity, l.price, l.discount, l.vat, l.amount};
    return in;
}

ConversionResult ConvertOrderToInvoice(const Session &session, const OrderConversion &c)
{
    if (session.firmLocked == 1 || c.key == 0)
        return nothing();
    const bool intoInvoice = c.variant == ConversionVariant::Invoice;
    if (intoInvoice) {
        const std::optional<Money> number = Money::parse(c.payment.invoiceNumber.trimmed());
        if (!number || *number <= Money())
            return nothing();
    }
    QString error;
    const std::optional<ConversionInput> in
        = OrderConversionInput(session.firmConnection, session.sharedConnection, c, &error);
    if (!error.isEmpty())
        return {PostingOutcome::failed(error), 0};
    if (!in)
        return nothing();
    ConversionRun run {*in, ConversionSource::Order, c.variant, c.beforeStep};
    return runAsked(session, run, intoInvoice ? orderInvoiceQuestion() : orderAccountQuestion(),
                    u"Sipariş Onaylandı!"_s);
}

ConversionResult ConvertDispatchToInvoice(const Session &session, const DispatchConversion &c)
{
    if (session.firmLocked == 1 || c.key == 0)
        return nothing();
    const std::optional<ConversionInput> in = DispatchConversionInput(session.firmConnection, c);
    if (!in || !in->sourceDate.isValid() || !in->invoiceDate.isValid())
        return nothing();
    ConversionRun run {*in, ConversionSource::Dispatch, ConversionVariant::Invoice, c.beforeStep};
    return runAsked(session, run, {}, u"İrsaliye Fatura Edilmiştir."_s);
}

} // namespace zepo::orders
