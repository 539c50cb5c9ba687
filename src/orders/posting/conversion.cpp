#include "orders/posting/conversion.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/services.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"
#include "orders/document_stock.h"
#include "postings/row_values.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::orders {

using invoices::DocumentMode;
using postings::PostingOutcome;

namespace {

// num / den to the nearest whole, halves to the even neighbour; den > 0.
qint64 evenQuotient(__int128 num, __int128 den)
{
    const bool negative = num < 0;
    if (negative)
        num = -num;
    __int128 q = num / den;
    const __int128 twice = 2 * (num % den);
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return qint64(negative ? -q : q);
}

constexpr qint64 scale = Money::Scale;

Money held(__int128 num, __int128 den)
{
    return Money::fromUnits(evenQuotient(num, den));
}

Money times(Money a, Money b)
{
    return held(__int128(a.units()) * b.units(), scale);
}

// a x (100 - discount) / 100.
Money afterDiscount(Money a, Money discount)
{
    return held(__int128(a.units()) * (100 * scale - discount.units()), 100 * scale);
}

// 1 + vat / 100, held as money.
Money vatFactor(Money vat)
{
    return Money::fromUnits(scale + evenQuotient(vat.units(), 100));
}

QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"-"_s : text;
}

// The numbers of one conversion, from the counters as they were read.
struct Drawn
{
    ConversionSource source;
    qint64 key = 0; // E
    qint64 n = 0, N = 0, F = 0;

    qint64 linePosting(int r) const { return source == ConversionSource::Order ? N + r : N + 1 + r; }
    qint64 cashPosting() const { return source == ConversionSource::Order ? N + n + 1 : N + n + 2; }
    qint64 cashMoneyRow() const { return source == ConversionSource::Order ? N + n + 1 : N + 1; }
    qint64 headerPosting() const { return source == ConversionSource::Order ? N : N + 1; }
};

bool isSale(const ConversionInput &in)
{
    return in.mode == DocumentMode::Sales;
}

// A sale takes goods out and charges the account; a purchase brings them in and credits it.
MovementDirection goodsSide(const ConversionInput &in)
{
    return isSale(in) ? MovementDirection::Cikan : MovementDirection::Giren;
}

QVariantMap sourceMovements(ConversionSource source, qint64 key)
{
    const QString prefix = source == ConversionSource::Order ? u"SİP-"_s : u"İRS-"_s;
    return {{u"irsaliyeno"_s, QString::number(key)}, {u"fisno"_s, prefix + QString::number(key)}};
}

PostingOutcome refusedWith(const QString &message)
{
    return PostingOutcome::refused(0, message, Icon::Critical, u"UYARI"_s);
}

// The checks that depend on stored rows: run before the question and again inside the unit,
// where the drawn counters keep other postings out.
std::optional<PostingOutcome> storedChecks(const Session &session, const ConversionRun &run,
                                           const Database &firm, const Database &shared)
{
    const ConversionInput &in = run.input;
    bool found = false;
    if (QString e = postings::LedgerJournal(shared, session.amountDecimals).hasCard(in.accountCode, &found);
        !e.isEmpty())
        return PostingOutcome::failed(e);
    if (!found)
        return refusedWith(missingAccountMessage());
    if (run.variant == ConversionVariant::AccountOnly)
        return std::nullopt;
    invoices::DuplicateTest test;
    test.mode = in.mode;
    test.series = orDash(in.invoiceSeries);
    test.number = in.invoiceNumber;
    test.accountCode = in.accountCode;
    QString error;
    const bool taken = invoices::IsDuplicateNumber(firm, test, &error);
    if (!error.isEmpty())
        return PostingOutcome::failed(error);
    if (taken)
        return refusedWith(duplicateInvoiceMessage());
    return std::nullopt;
}

struct Builder
{
    const Session &session;
    const ConversionRun &run;
    const Drawn &at;
    const QHash<QString, QString> &depots;

    const ConversionInput &in() const { return run.input; }
    bool fromOrder() const { return run.source == ConversionSource::Order; }
    bool accountOnly() const { return run.variant == ConversionVariant::AccountOnly; }
    QString text(Money amount) const { return amount.format(session.amountDecimals); }
    QString letter() const { return invoices::letterOf(in().mode); }
    // The account posting's first field: the ledger's direction letter.
    QString sideLetter(MovementDirection d) const { return columnsOf(d).letter; }
    QDate dueDate() const { return in().dueDate.isValid() ? in().dueDate : in().invoiceDate; }
    QString invoiceSlip() const { return orDash(in().invoiceSeries) + u'-' + in().invoiceNumber; }
    QString orderSlip() const { return orDash(in().sourceSeries) + u'-' + in().sourceNumber; }

    std::optional<QString> lineRows(int r, const ConversionLine &l, postings::PostingDraft *d) const
    {
        const Money amount = LineAmount(run.source, l, in().vatIncluded);
        const qint64 posting = at.linePosting(r);
        const MovementDirection side = goodsSide(in());

        postings::LedgerRow row;
        row.accountCode = in().accountCode;
        row.title = row.contactName = in().title;
        row.date = in().invoiceDate;
        row.dueDate = dueDate();
        row.slipNumber = fromOrder() ? in().sourceNumber : invoiceSlip();
        row.direction = side;
        row.amount = amount;
        if (accountOnly()) {
            const LedgerRowCode code = LedgerRowCode::make(
                {sideLetter(side), "ST", posting, 0, 0, in().accountCode, l.code, 0, 0});
            if (!code.ok())
                return code.error;
            row.code = code.text;
        } else {
            row.code = invoices::lineLedgerCode(in().mode, at.key);
        }
        row.posting = PostingNo(posting);
        row.rowClass = u"1"_s;
        row.transfer = in().cash ? Money() : Money::fromInt(-1);
        row.text = postings::orZero(l.name);
        row.currency = u"TL"_s;
        row.branch = fromOrder() ? u"0"_s : session.firmBranch;
        row.project = fromOrder() ? orDash(in().sourceSeries) : u"0"_s;
        row.stockCode = l.code;
        row.quantity = l.quantity;
        row.price = l.price;
        row.discount = l.discount;
        row.vat = l.vat;
        row.priceText = text(l.price);
        row.amountText = text(amount);
        d->ledger << row;

        stock::StockRow s;
        s.stockCode = l.code;
        s.stockName = l.name;
        s.direction = isSale(in()) ? stock::Direction::Out : stock::Direction::In;
        s.quantity = l.quantity;
        s.price = l.price;
        s.value = amount;
        s.date = QDateTime(in().invoiceDate, QTime(0, 0));
        s.documentNo = accountOnly() ? orderSlip() : invoices::invoiceLink(at.key);
        s.description = fromOrder() ? in().title.left(50) : in().title;
        s.code = accountOnly()
            ? u"%1-%2-0-0-%3-%4-0-%5"_s.arg(sideLetter(side), QString::number(posting), in().accountCode,
                                            l.code, QString::number(at.N))
            : letter() + u'-' + QString::number(at.key);
        s.postingNo = posting;
        s.discount = l.discount;
        s.vat = l.vat;
        s.depot = depots.value(l.code, u"0"_s);
        s.invoiceNo = fromOrder() ? in().sourceNumber : in().invoiceNumber;
        d->stock << postings::StockPosting {s};
        if (!isSale(in()) && depots.contains(l.code))
            d->otherWrites << lastPurchasePrice(l.code, l.price);

        if (accountOnly())
            return std::nullopt;
        invoices::InvoiceLine line;
        line.key = at.key;
        line.lineId = at.F + r;
        line.mode = in().mode;
        line.vatMode = in().vatIncluded ? VatMode::Included : VatMode::Excluded;
        line.date = in().invoiceDate;
        line.code = l.code;
        line.description = l.name;
        line.unit = fromOrder() ? u"ADET"_s : l.unit;
        line.warehouse = depots.value(l.code, line.warehouse);
        line.quantity = l.quantity;
        line.price = l.price;
        line.amount = l.net;
        line.discountRate = l.discount;
        line.vatRate = l.vat;
        line.lineTotal = amount;
        d->otherWrites << postings::OtherWrite {
            true, [line](const Database &firm) { return invoices::insertLine(firm, line); }};
        return std::nullopt;
    }

    invoices::InvoiceHeader header() const
    {
        invoices::InvoiceHeader h;
        h.key = at.key;
        h.mode = in().mode;
        h.series = orDash(in().invoiceSeries);
        h.number = in().invoiceNumber;
        h.date = in().invoiceDate;
        h.dispatchDate = in().sourceDate;
        h.dispatchNote = fromOrder() ? u"-"_s : postings::orZero(in().sourceNumber);
        h.dueDate = fromOrder() ? dueDate() : in().invoiceDate;
        h.accountCode = in().accountCode;
        h.title = in().title;
        h.address = in().address;
        h.city = in().city;
        h.taxOffice = in().taxOffice;
        h.taxNumber = in().taxNumber;
        h.fax = u"-"_s;
        h.accountCurrency = u"-"_s;
        h.firmAddress = fromOrder() ? session.firmAddress : in().address;
        h.vatMode = in().vatIncluded ? VatMode::Included : VatMode::Excluded;
        h.note = u"-"_s;
        h.projectCode = u"-"_s;
        h.total = in().totals.gross;
        h.discount = in().totals.discount;
        h.subtotal = in().totals.net;
        h.vat = in().totals.vat;
        h.grandTotal = in().totals.grandTotal;
        h.inWords = orDash(in().inWords);
        if (in().cash)
            h.paidAtOnce = in().paid;
        h.documentCode = invoices::headerDocumentCode(in().mode, in().accountCode,
                                                      PostingNo(at.headerPosting()), at.key);
        return h;
    }

    std::optional<QString> payment(postings::PostingDraft *d) const
    {
        const MovementDirection side = opposite(goodsSide(in()));
        postings::LedgerRow row;
        row.accountCode = in().accountCode;
        row.title = row.contactName = in().title;
        row.date = in().invoiceDate;
        row.dueDate = fromOrder() ? in().sourceDate : dueDate();
        row.slipNumber = fromOrder() ? orderSlip() : invoiceSlip();
        row.direction = side;
        row.amount = in().paid;
        if (accountOnly()) {
            const LedgerRowCode code = LedgerRowCode::make(
                {sideLetter(side), "NK", at.cashPosting(), 0, 0, in().accountCode, 0, 0, at.cashMoneyRow()});
            if (!code.ok())
                return code.error;
            row.code = code.text;
        } else {
            row.code = invoices::paymentLedgerCode(in().mode, at.key);
        }
        row.posting = PostingNo(at.cashPosting());
        row.moneyRow = PostingNo(at.cashMoneyRow());
        row.rowClass = u"2"_s;
        row.transfer = Money();
        row.text = u"NAKİT"_s;
        row.currency = u"TL"_s;
        row.branch = u"0"_s;
        row.project = u"0"_s;
        row.amountText = text(in().paid);
        d->ledger << row;

        postings::CashRow cash;
        cash.book = u"kasa"_s;
        // The money comes in on a sale and goes out on a purchase.
        cash.direction = isSale(in()) ? MovementDirection::Giren : MovementDirection::Cikan;
        cash.amount = in().paid;
        cash.zeroText = u"0"_s;
        cash.balanceText = text(Money());
        cash.slipNumber = invoices::invoiceLink(at.key);
        cash.text = in().title;
        cash.operation = columnsOf(side).operationName;
        cash.branch = u"MERKEZ"_s;
        cash.date = in().invoiceDate;
        cash.time = now();
        cash.moneyRow = PostingNo(at.cashMoneyRow());
        cash.ledgerPosting = PostingNo(at.cashPosting());
        cash.accountCode = in().accountCode;
        cash.accountTitle = in().title;
        cash.source = fromOrder() ? u"CARİ"_s : u"FATURA"_s;
        d->cash << cash;
        return std::nullopt;
    }

    postings::DraftOrStop draft() const
    {
        postings::PostingDraft d;
        d.date = in().invoiceDate;
        d.kind = u"FTR"_s;
        d.number = PostingNo(at.linePosting(1));
        const MovementDirection side = goodsSide(in());
        d.accounts << postings::AccountChange {in().accountCode, side, in().totals.grandTotal};
        if (in().cash)
            d.accounts << postings::AccountChange {in().accountCode, opposite(side), in().paid};
        if (!accountOnly()) {
            const invoices::InvoiceHeader h = header();
            d.otherWrites << postings::OtherWrite {
                true, [h](const Database &firm) { return invoices::insertHeader(firm, h); }};
        }
        for (int r = 1; r <= in().lines.size(); ++r) {
            const ConversionLine &l = in().lines.at(r - 1);
            if (l.code.trimmed().isEmpty())
                continue;
            if (const std::optional<QString> e = lineRows(r, l, &d))
                return PostingOutcome::failed(*e);
        }
        if (in().cash)
            if (const std::optional<QString> e = payment(&d))
                return PostingOutcome::failed(*e);
        return d;
    }
};

// The document's own stock rows go (their cards summed again) and an order goes whole.
QString removeSource(const ConversionRun &run, const Database &firm, QStringList *touched)
{
    const ConversionInput &in = run.input;
    if (in.movesStock)
        if (QString e = removeAndResum(firm, sourceMovements(run.source, in.sourceKey), touched);
            !e.isEmpty())
            return e;
    if (run.source != ConversionSource::Order)
        return {};
    const QVariant key = moneyParam(Money::fromInt(in.sourceKey));
    for (const QString &table : {u"sipana"_s, u"sipdetay"_s})
        if (const ExecResult r = firm.exec(u"DELETE FROM %1 WHERE evr = ?"_s.arg(table), {key}); !r)
            return r.error;
    return {};
}

} // namespace

Money LineAmount(ConversionSource source, const ConversionLine &line, bool vatIncluded)
{
    Money a = times(line.quantity, line.price);
    const Money factor = vatFactor(line.vat);
    if (source == ConversionSource::Dispatch)
        return times(afterDiscount(a, line.discount), factor);
    if (vatIncluded && !factor.isZero())
        a = held(__int128(a.units()) * scale, factor.units());
    a = times(afterDiscount(a, line.discount), factor);
    return Money::fromUnits(evenQuotient(a.units(), 100) * 100);
}

QString conversionFailedMessage()
{
    return u"Kayıt Yapılamadı! Bilgileri İnceleyip Tekrar Deneyin!"_s;
}

QString missingAccountMessage()
{
    return u"Müşteri Kaydı Bulunamadı! Kayıt Yapılamadı!"_s;
}

QString duplicateInvoiceMessage()
{
    return u"Bu Numara ile Kayıtlı Fatura Bulundu! Doğru Fatura Numarası Yazın!"_s;
}

std::optional<PostingOutcome> ConversionRefusal(const Session &session, const ConversionRun &run)
{
    const ConversionInput &in = run.input;
    if (session.firmLocked == 1 || in.sourceKey == 0)
        return PostingOutcome::refused(0);
    if (session.rightInvoices != 1)
        return PostingOutcome::refused(0, u"Fatura İşlemleri İçin Yetkiniz Yok!"_s, Icon::Critical,
                                       u"UYARI"_s);
    if (ClosedPeriodLock(session, in.invoiceDate)
        || (in.movesStock && ClosedPeriodLock(session, in.sourceDate)))
        return PostingOutcome::refused(0, closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);
    return storedChecks(session, run, session.firmConnection, session.sharedConnection);
}

ConversionResult PostDocumentAsInvoice(const Session &session, const ConversionRun &run)
{
    ConversionResult result;
    if (std::optional<PostingOutcome> stop = ConversionRefusal(session, run)) {
        result.outcome = *stop;
        return result;
    }
    const ConversionInput &in = run.input;
    const auto step = [&](const QString &name) { return run.beforeStep ? run.beforeStep(name) : QString(); };

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.beforeOwner = run.beforeStep;
    postings::PostingPlan plan;
    plan.writer = run.source == ConversionSource::Order ? PostingWriter::OrderAsInvoice
                                                        : PostingWriter::DispatchAsInvoice;
    plan.size.rows = int(in.lines.size());
    plan.writesFirm = true;

    QStringList touched;
    qint64 key = 0;
    const auto build = [&](const PostingNumbers &numbers, const Database &firm,
                           const Database &shared) -> postings::DraftOrStop {
        touched.clear();
        if (std::optional<PostingOutcome> stop = storedChecks(session, run, firm, shared))
            return *stop;
        Drawn at {run.source};
        at.key = key = numbers.after.value(u"ftkno"_s);
        at.n = in.lines.size();
        at.N = numbers.before.value(u"mhkno"_s);
        at.F = numbers.before.value(u"ftdkno"_s);
        if (QString e = step(u"source"_s); !e.isEmpty())
            return PostingOutcome::failed(e);
        if (QString e = removeSource(run, firm, &touched); !e.isEmpty())
            return PostingOutcome::failed(e);
        QStringList codes;
        for (const ConversionLine &l : in.lines)
            if (!l.code.trimmed().isEmpty() && !codes.contains(l.code))
                codes << l.code;
        QHash<QString, QString> depots;
        if (QString e = depotsOf(firm, codes, &depots); !e.isEmpty())
            return PostingOutcome::failed(e);
        return Builder {session, run, at, depots}.draft();
    };
    result.outcome = postings::book(context, plan, build);
    if (result.outcome.kind == PostingOutcome::Kind::Failed) {
        // The reason stays under the sentence: a counter behind the numbers in use names F2.
        const QString reason = result.outcome.message.trimmed();
        result.outcome.message
            = reason.isEmpty() ? conversionFailedMessage() : conversionFailedMessage() + u"\n\n"_s + reason;
        result.outcome.title = u"UYARI"_s;
        result.outcome.icon = Icon::Critical;
        return result;
    }
    if (!result.outcome.booked())
        return result;
    result.key = key;
    if (!touched.isEmpty()) {
        BookedPosting replaced;
        replaced.kind = u"FTR"_s;
        replaced.items = touched;
        dataEvents().tellPostingBooked(replaced);
    }
    return result;
}

} // namespace zepo::orders
