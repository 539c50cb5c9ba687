#include "invoices/invoice_save.h"

#include "core/db/params.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "invoices/invoice_numbering.h"
#include "invoices/order_totals.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/ledger_journal.h"
#include "postings/depot_journal.h"
#include "postings/stock_journal.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

using namespace line_col;

const Money hundred = Money::fromInt(100);
const Money one = Money::fromInt(1);

// A conversion kept as a fraction, so that dividing by a rate loses nothing before the product.
struct Factor
{
    Money num = Money::fromInt(1), den = Money::fromInt(1);
    Money of(Money value) const { return value * num / den; }
};

Money orOne(Money rate)
{
    return rate.isZero() ? one : rate;
}

// A line's currency against the invoice's: the posting values are in the line's currency.
std::optional<Factor> postingFactor(const QString &line, const QString &invoice, const LineValueTerms &t)
{
    const Money usd = orOne(t.usdRate), eur = orOne(t.eurRate);
    if (line == u"TL" && (invoice == u"$" || invoice == u"€"))
        return Factor {t.invoiceRate, one};
    if (line == u"$" && invoice == u"TL")
        return t.dayShowsUsd ? Factor {one, orOne(t.invoiceRate)} : Factor {};
    if (line == u"$" && invoice == u"€")
        return Factor {eur, usd};
    if (line == u"€" && invoice == u"TL")
        return Factor {one, eur};
    if (line == u"€" && invoice == u"$")
        return Factor {usd, eur};
    return std::nullopt;
}

// The invoice's currency against the account's: the ledger values are in the account's.
std::optional<Factor> ledgerFactor(const QString &account, const QString &invoice, const LineValueTerms &t)
{
    const Money usd = orOne(t.usdRate), eur = orOne(t.eurRate);
    if (account == u"TL" && invoice == u"$")
        return Factor {usd, one};
    if (account == u"TL" && invoice == u"€")
        return Factor {eur, one};
    if (account == u"$" && invoice == u"TL")
        return Factor {one, usd};
    if (account == u"$" && invoice == u"€")
        return Factor {eur, usd};
    if (account == u"€" && invoice == u"TL")
        return Factor {one, eur};
    if (account == u"€" && invoice == u"$")
        return Factor {usd, eur};
    return std::nullopt;
}

Money cell(const InvoiceLines::Row &row, int col)
{
    return ToMoney(row.at(col));
}

QString lineCurrency(const InvoiceLines::Row &row)
{
    return row.at(ItemCurrency).isEmpty() ? u"TL"_s : row.at(ItemCurrency);
}

InvoiceSaveResult refusal(const QString &message, const QString &title = {},
                          InvoiceSaveResult::Focus focus = InvoiceSaveResult::NoFocus, int row = 0)
{
    InvoiceSaveResult r;
    r.kind = InvoiceSaveResult::Kind::Refused;
    r.message = message;
    r.title = title;
    r.focus = focus;
    r.row = row;
    return r;
}

// `fisno` of the ledger rows: an e-invoice's own number, else series and number.
QString ledgerSlipNumber(const InvoiceHeader &h)
{
    const bool electronic = h.type == InvoiceType::EInvoice || h.type == InvoiceType::EArchive;
    if (electronic && h.eInvoiceNo.size() > 5)
        return h.eInvoiceNo;
    return h.series + u'-' + h.number;
}

QString ledgerInvoiceNo(const InvoiceHeader &h)
{
    return h.eInvoiceNo.size() >= 4 ? h.eInvoiceNo : h.series + h.number;
}

struct StockCard
{
    QString depot, group1, group2;
};

QString readStockCard(const Database &firm, const QString &code, std::optional<StockCard> *card)
{
    const Rows r = firm.rows(u"SELECT depo, grubu1, grubu2 FROM stok WHERE stokkodu = ?"_s, {code});
    if (!r.ok())
        return r.error;
    card->reset();
    if (!r.isEmpty()) {
        const auto text = [&](int i) {
            const QString t = r.value(0).value(i).toString();
            return t.isEmpty() ? u"0"_s : t;
        };
        *card = StockCard {text(0), text(1), text(2)};
    }
    return {};
}

// The instalment days of an expense line: the invoice's day of the month, or the month's last
// day when it is shorter; one day for a count of 0 or above 60.
QList<QDate> installmentDays(const QDate &first, Money count)
{
    const qint64 n = count.wholePart();
    QList<QDate> days;
    for (qint64 k = 0; k < (n >= 1 && n <= 60 ? n : 1); ++k)
        days << first.addMonths(int(k));
    return days;
}

// `total` in `count` shares rounded to cents, the last taking what the rounding left, so that the
// shares add up to the total exactly.
QList<Money> installmentShares(Money total, qsizetype count)
{
    const Money share = (total / Money::fromInt(count)).rounded(2);
    QList<Money> shares(count - 1, share);
    shares << total - share * Money::fromInt(count - 1);
    return shares;
}

// Takes `quantity` of `item` off the lines of order `order`, oldest first: a line used up is
// deleted, a line partly used keeps the rest at its price. Returns the quantity left over.
QString deductFromOrder(const Database &firm, const QVariant &order, const QString &item, Money quantity,
                        Money *left)
{
    const Rows lines = firm.rows(
        u"SELECT id, miktar, fiyat FROM sipdetay WHERE skod = ? AND evr = ? ORDER BY id"_s, {item, order});
    if (!lines.ok())
        return lines.error;
    for (const Row &l : lines) {
        const Money held = ToMoney(l.value(1));
        if (held <= quantity) {
            quantity -= held;
            if (const ExecResult r = firm.exec(u"DELETE FROM sipdetay WHERE id = ?"_s, {l.value(0)}); !r)
                return r.error;
            continue;
        }
        const Money rest = held - quantity;
        const ExecResult r
            = firm.exec(u"UPDATE sipdetay SET miktar = ?, tutar = ? WHERE id = ?"_s,
                        {moneyParam(rest), moneyParam(rest * ToMoney(l.value(2))), l.value(0)});
        if (!r)
            return r.error;
        quantity = Money();
        break;
    }
    *left = quantity;
    return {};
}

// A corrected operations invoice's line taking over, on the firm database, the expense, vehicle
// and operation rows batch invoicing linked to the line it replaces.
QString relinkOperationRows(const Database &firm, const InvoiceLines::Row &cells, qint64 key, qint64 lineId,
                            Money ledgerAmount)
{
    const QVariant previous = moneyParam(cell(cells, StoredLineId)), plate = cells.at(Code);
    const QVariant newKey = moneyParam(Money::fromInt(key)), newLine = moneyParam(Money::fromInt(lineId));
    const Money vatPart = ledgerAmount - ledgerAmount / (one + cell(cells, Vat) / hundred);
    const QVariant shownPrice = moneyParam(cell(cells, Price));
    const struct
    {
        QString sql;
        QVariantList params;
    } steps[] = {
        {u"UPDATE masrafhareketi SET fatura_kno = ?, faturad_kno = ?, tutari = ?, kdv = ? WHERE faturad_kno = ?"_s,
         {newKey, newLine, moneyParam(ledgerAmount), moneyParam(vatPart), previous}},
        {u"UPDATE arachareket SET fatura_kno = ?, faturad_kno = ?, fiyat = ?, tutar = ?, kdv_tutar = ? "
         "WHERE faturad_kno = ? AND plaka = ?"_s,
         {newKey, newLine, shownPrice, moneyParam(ledgerAmount), moneyParam(vatPart), previous, plate}},
        {u"UPDATE arac_operasyon SET fatura_kno = ?, faturad_kno = ?, tutar = ? WHERE faturad_kno = ? AND "
         u"plaka = ?"
         " AND COALESCE(bit_saat, '') <> '-'"_s,
         {newKey, newLine, shownPrice, previous, plate}},
    };
    for (const auto &step : steps)
        if (const ExecResult r = firm.exec(step.sql, step.params); !r)
            return r.error;
    return {};
}

// What every ledger row of the invoice carries: the account, the document and its numbers.
postings::LedgerRow invoiceLedgerRow(const Session &session, const InvoiceSave &in, const InvoiceHeader &h)
{
    postings::LedgerRow r;
    r.accountCode = h.accountCode;
    r.title = h.title.left(100);
    r.contactName = in.contactName.left(100);
    r.date = h.date;
    r.slipNumber = ledgerSlipNumber(h);
    r.currency = symbolOf(h.currency);
    r.branch = session.firmBranch;
    r.project = h.projectCode;
    r.invoiceNo = ledgerInvoiceNo(h);
    return r;
}

// The amount paid at once: the cash or bank row in the invoice's currency, and when the invoice
// goes to the account its counter-row there, in the account's currency like every ledger row.
// *settled: what the counter-row takes off the account.
QString postPayment(const Session &session, const Database &shared, const InvoiceSave &in,
                    const InvoiceHeader &h, const InvoiceNumbers &numbers, int lineCount,
                    const LineValueTerms &terms, Money *settled)
{
    *settled = Money();
    const Money paid = in.paid;
    if (!(paid > Money()) || in.payment == PaymentKind::OnAccount || !postsMovements(h.type))
        return {};
    const bool sales = h.mode == DocumentMode::Sales;
    const MovementDirection in_ = sales ? MovementDirection::Giren : MovementDirection::Cikan;
    const int decimals = session.amountDecimals;
    const QString document = ledgerSlipNumber(h);

    postings::LedgerRow counter = invoiceLedgerRow(session, in, h);
    counter.dueDate = h.date;
    counter.direction = in_;
    counter.amount = paid;
    if (const auto g = ledgerFactor(terms.accountCurrency, terms.invoiceCurrency, terms))
        counter.amount = g->of(paid).rounded(4);
    counter.code = paymentLedgerCode(h.mode, numbers.key);
    counter.posting = numbers.counterPosting(lineCount);
    counter.moneyRow = numbers.first;
    counter.rowClass = u"2"_s;
    counter.text = u"NAKİT"_s;

    if (in.payment == PaymentKind::Cash) {
        postings::CashRow cash;
        cash.book = postings::cashBookOf(terms.invoiceCurrency);
        cash.direction = in_;
        cash.amount = paid;
        cash.zeroText = u"0"_s;
        cash.balanceText = Money().format(decimals);
        cash.slipNumber = invoiceLink(numbers.key);
        cash.text = h.title;
        cash.operation = u"Fatura"_s;
        cash.source = u"FATURA"_s;
        cash.branch = session.firmBranch;
        cash.date = h.date;
        cash.time = QDateTime::currentDateTime();
        cash.moneyRow = numbers.first;
        cash.ledgerPosting = PostingNo(numbers.key);
        cash.accountCode = h.accountCode;
        cash.accountTitle = h.title;
        if (QString e = postings::CashBook(shared, decimals).add(cash); !e.isEmpty())
            return e;
    } else {
        postings::BankLedger bank(shared, decimals);
        postings::BankCard card;
        bool found = false;
        if (QString e = bank.card(in.bankCode, &card, &found); !e.isEmpty())
            return e;
        postings::BankRow r;
        r.date = h.date;
        r.slipNumber = invoiceLink(numbers.key);
        r.text = h.title.left(30) + u"- FTR "_s + document;
        r.direction = in_;
        r.amount = paid;
        if (sales && found) {
            r.commissionRate = card.commission;
            r.settlementDays = card.settlementDays;
            r.commission = card.commission * paid / Money::fromInt(100);
            r.transfer = card.settlementDays > Money() ? Money::fromInt(-1) : Money();
        }
        if (sales)
            r.settled = paid - r.commission;
        r.code = u"%1-%2-0-%3-%4"_s.arg(sales ? u"Ç"_s : u"G"_s, plainDigits(numbers.key),
                                        numbers.first.text(), in.bankCode);
        r.bankCode = in.bankCode;
        r.bankName = in.bankName;
        r.accountCode = h.accountCode;
        r.accountTitle = h.title.left(100);
        r.amountText = paid.format(decimals);
        r.posting = numbers.first;
        r.branch = session.firmBranch;
        if (QString e = bank.add(r); !e.isEmpty())
            return e;
        if (found)
            if (QString e = bank.resum(in.bankCode); !e.isEmpty())
                return e;
        counter.text = u"BANKA/POS /"_s + in.bankName + u"-FTR ÖDEME"_s;
        counter.contactName = h.title.left(100);
        counter.amountText = counter.amount.format(decimals);
        counter.invoiceNo = document;
    }
    if (!in.postToAccount)
        return {};
    if (QString e = postings::LedgerJournal(shared, decimals).add(counter); !e.isEmpty())
        return e;
    *settled = counter.amount;
    return {};
}

// The fiscal slips the invoice bills, numbered after the largest number of the table, read with
// the table held against other writers; a slip another invoice billed meanwhile refuses the save.
QString linkFiscalSlips(const Database &firm, const QList<FiscalSlipLine> &slips, qint64 key, bool *billed)
{
    *billed = false;
    if (slips.isEmpty())
        return {};
    if (firm.dialect().engine() == Engine::PostgreSQL)
        if (const ExecResult r = firm.exec(u"LOCK TABLE yazarkasa IN SHARE ROW EXCLUSIVE MODE"_s); !r)
            return r.error;
    const Scalar largest = firm.scalar(u"SELECT MAX(kno) FROM yazarkasa"_s);
    if (!largest.ok())
        return largest.error;
    const qint64 last = ToMoney(largest.value).wholePart();
    for (int i = 0; i < slips.size(); ++i) {
        const FiscalSlipLine &s = slips.at(i);
        const DayRange day = dayRange(s.date);
        const Scalar taken = firm.scalar(u"SELECT COUNT(*) FROM yazarkasa WHERE ykno = ? AND ykfis = ? AND "_s
                                             + DayRange::condition(u"tarih"_s),
                                         QVariantList {s.registerNo.left(10), s.slipNo} + day.params());
        if (!taken.ok())
            return taken.error;
        if (taken.toInt() > 0) {
            *billed = true;
            return slipBilledMessage();
        }
        const ExecResult r = firm.insertRow(u"yazarkasa"_s,
                                            {{u"tarih"_s, dayParam(s.date)},
                                             {u"ykno"_s, s.registerNo.left(10)},
                                             {u"ykfis"_s, s.slipNo},
                                             {u"plaka"_s, s.plate},
                                             {u"sad"_s, s.item},
                                             {u"mik"_s, moneyParam(s.quantity)},
                                             {u"fiy"_s, moneyParam(s.price)},
                                             {u"tut"_s, moneyParam(s.amount)},
                                             {u"skod"_s, s.stockCode},
                                             {u"pkno"_s, moneyParam(Money())},
                                             {u"fkno"_s, moneyParam(Money::fromInt(key))},
                                             {u"kno"_s, moneyParam(Money::fromInt(last + i + 1))}},
                                            Fit::CutTexts);
        if (!r)
            return r.error;
        // The shift sale that carried the slip lets it go with the invoice that bills it, so an
        // invoice abandoned or failed leaves the sale as it was.
        if (s.detachSale) {
            const ExecResult detached = firm.exec(
                u"UPDATE satdetay SET banka = '0', sube = '0', odenecekyer = '0' WHERE sube = ? AND "_s
                u"odenecekyer = ? AND "_s
                    + DayRange::condition(u"vadetrh"_s),
                QVariantList {s.registerNo, s.slipNo} + day.params());
            if (!detached)
                return detached.error;
        }
    }
    return {};
}

// A supplier's e-invoice: each item text it used is remembered with the own code of its line.
QString rememberSupplierTexts(const Database &firm, const InvoiceSave &in, const InvoiceHeader &h)
{
    if (h.mode != DocumentMode::Purchase || h.eInvoiceNo.size() != 16)
        return {};
    for (int row = 1; row <= in.lines.count(); ++row) {
        const InvoiceLines::Row &cells = in.lines.row(row);
        if (cells.at(Code).trimmed().isEmpty())
            continue;
        const Scalar known
            = firm.scalar(u"SELECT COUNT(*) FROM efatura_eslestirme WHERE kart = ? AND aciklama = ?"_s,
                          {cells.at(Kind), cells.at(Description)});
        if (!known.ok())
            return known.error;
        if (known.toInt() > 0)
            continue;
        const ExecResult r = firm.insertRow(u"efatura_eslestirme"_s,
                                            {{u"kod"_s, cells.at(Code)},
                                             {u"kart"_s, cells.at(Kind)},
                                             {u"aciklama"_s, cells.at(Description)},
                                             {u"cari_kod"_s, h.accountCode}},
                                            Fit::CutTexts);
        if (!r)
            return r.error;
    }
    return {};
}

// The notice of a new sales invoice when the firm runs the scenario and the hour is inside its
// window; the scenario is stamped whether anybody was sent to or not.
std::optional<SalesNotice> salesNotice(const Session &session, const InvoiceHeader &h, int lineCount,
                                       const QString &grandTotalShown)
{
    const QList<SmsScenarioRow> scenarios
        = activeSmsScenarios(session.firmConnection, smsScenario::salesInvoice);
    if (scenarios.isEmpty())
        return std::nullopt;
    const SmsScenarioRow &scenario = scenarios.first();
    const QDateTime at = now();
    if (!withinSendingWindow(scenario.start, scenario.end, at.time()))
        return std::nullopt;
    const NamedRow account = session.sharedConnection.selectRow(
        u"musteri"_s, {{u"musterino"_s, h.accountCode}}, {u"cep telefonu"_s});
    SalesNotice notice;
    notice.recipients
        = smsRecipient(account.value(u"cep telefonu"_s).toString()) + smsRecipient(scenario.numbers.value(0));
    notice.text = salesNoticeText(session.firmCode, h, lineCount, grandTotalShown);
    stampSmsScenario(session.firmConnection, scenario.id, at);
    if (notice.recipients.isEmpty())
        return std::nullopt;
    return notice;
}

} // namespace

QString quantityCheckMessage()
{
    return u"MİKTARI KONTROL EDİN!"_s;
}

QString transactionRateMessage()
{
    return u"İşlem Kurunu Yazın"_s;
}

QString numberMissingMessage()
{
    return u"Fatura Numarasını Girin"_s;
}

QString savedMessage()
{
    return u"     KAYDEDİLDİ         "_s;
}

QString slipBilledMessage()
{
    return u"Bu Fiş Bilgileri Önceden Fatura Edilmiş.!!!"_s;
}

QString salesNoticeText(const QString &firmCode, const InvoiceHeader &h, int lineCount,
                        const QString &grandTotalShown)
{
    const QString lineBreak = u"\r\n"_s;
    return firmCode + lineBreak + u"SATIŞ FATURASI"_s + lineBreak + formatShortDate(h.date) + u" TARİHLİ "_s
        + QString::number(lineCount) + u" Satir"_s + lineBreak + u"Toplam:"_s + grandTotalShown
        + symbolOf(h.currency);
}

LineValues LinePostingValues(const InvoiceLines::Row &row, const LineValueTerms &t)
{
    const Money discount = cell(row, RawDiscount), vat = cell(row, RawVat), total = cell(row, LineTotal);
    const Money extra = cell(row, Extra), quantity = cell(row, RawQuantity), unitPrice = cell(row, RawPrice);
    const bool included = t.vatMode == VatMode::Included;
    LineValues v;

    const Money d = (hundred - discount) / hundred;
    v.postingPrice = unitPrice * d;
    v.postingAmount = cell(row, RawAmount) * d;
    if (!included && vat > Money()) {
        v.postingPrice = v.postingPrice * (one + vat / hundred);
        v.postingAmount = v.postingAmount * (one + vat / hundred);
    }
    v.postingAmount -= cell(row, WithholdingAmount);
    if (const auto f = postingFactor(lineCurrency(row), t.invoiceCurrency, t)) {
        v.postingAmount = f->of(total);
        v.postingPrice = f->of(unitPrice);
    }

    v.ledgerPrice = unitPrice;
    v.ledgerAmount = total + extra;
    if (t.specialTax > Money() && total > Money::fromInt(5)) {
        v.ledgerPrice += t.specialTax;
        v.ledgerAmount += t.specialTax * (one + cell(row, Vat) / hundred);
    }
    if (included)
        v.ledgerPrice = v.ledgerPrice / (one + vat / hundred);
    v.ledgerPrice = (v.ledgerPrice - v.ledgerPrice * discount / hundred) * (one + vat / hundred);
    if (!quantity.isZero())
        v.ledgerPrice += (extra / quantity).rounded(t.amountDecimals);
    if (const auto g = ledgerFactor(t.accountCurrency, t.invoiceCurrency, t)) {
        // The ÖTV and the extra amount stay in what the account is charged, as the total shows it.
        v.ledgerAmount = g->of(v.ledgerAmount);
        v.ledgerPrice = g->of(unitPrice);
    }
    v.ledgerAmount = v.ledgerAmount.rounded(4);
    if (included)
        v.ledgerPrice = cell(row, Price);
    v.ledgerPrice = v.ledgerPrice.rounded(4);
    return v;
}

InvoiceSaveResult SaveInvoice(const Session &session, const InvoiceSave &in)
{
    using Kind = InvoiceSaveResult::Kind;
    InvoiceHeader h = in.header;
    const bool sales = h.mode == DocumentMode::Sales;
    h.number = enteredNumber(h.number);
    if (h.number.isEmpty())
        return refusal(numberMissingMessage(), {}, InvoiceSaveResult::NumberBox);
    if (ToMoney(h.number).isZero())
        h.number = u"1"_s;
    for (QString *text :
         {&h.district, &h.projectCode, &h.series, &h.city, &h.address, &h.taxOffice, &h.taxNumber})
        if (text->isEmpty())
            *text = u"-"_s;
    if (ClosedPeriodLock(session, h.date))
        return refusal(closedPeriodMessage(), u"Uyarı"_s);

    const std::optional<DayRates> day = LoadDayRates(session.masterConnection, h.date);
    const DayRates rates = day.value_or(DayRates {});
    if ((h.currency == Currency::Dollar && rates.usd.isZero())
        || (h.currency == Currency::Euro && rates.eur.isZero())) {
        InvoiceSaveResult r;
        r.kind = Kind::NeedsRates;
        return r;
    }
    LineValueTerms terms;
    terms.vatMode = h.vatMode;
    terms.invoiceCurrency = symbolOf(h.currency);
    terms.accountCurrency = in.accountCurrency;
    terms.invoiceRate = h.rate;
    terms.dayShowsUsd = !rates.usd.isZero();
    terms.usdRate = rates.usd;
    terms.eurRate = rates.eur;
    terms.specialTax = h.specialTax;
    terms.amountDecimals = session.amountDecimals;
    if (in.dueDateNote && !in.corrected && h.dueDate.isValid() && h.dueDate != h.date) {
        const QString note = h.note.trimmed() == u"-" ? QString() : h.note;
        h.note = (note.isEmpty() ? QString() : note + u"\r\n"_s) + u"Vade :"_s
            + h.dueDate.toString(u"dd/MM/yyyy"_s);
    }

    // Every row is tested before the first write, so a refused row leaves nothing half-posted.
    struct Line
    {
        int row;
        LineValues values;
    };
    QList<Line> lines;
    for (int row = 1; row <= in.lines.count(); ++row) {
        const InvoiceLines::Row &cells = in.lines.row(row);
        if (cells.at(Code).trimmed().isEmpty())
            continue;
        if (ToMoney(cells.at(Quantity)).isZero() || cell(cells, RawQuantity).isZero())
            return refusal(quantityCheckMessage(), {}, InvoiceSaveResult::Grid, row);
        if (lineCurrency(cells) == u"$" && terms.invoiceCurrency == u"TL" && terms.dayShowsUsd
            && terms.invoiceRate.isZero())
            return refusal(transactionRateMessage(), {}, InvoiceSaveResult::Grid, row);
        lines << Line {row, LinePostingValues(cells, terms)};
    }

    const bool posts = postsMovements(h.type);
    const auto step = [&](const QString &name) { return in.beforeStep ? in.beforeStep(name) : QString(); };
    std::optional<InvoiceSaveResult> stop;
    InvoiceNumbers numbers;
    QStringList warnings;

    const QString failed = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            stop.reset();
            warnings.clear();
            if (in.firstInUnit)
                if (QString e = in.firstInUnit(firm, shared); !e.isEmpty())
                    return e;
            if (QString e = step(u"numbers"_s); !e.isEmpty())
                return e;
            InvoiceReservation reservation;
            reservation.lines = int(lines.size());
            reservation.invoice = {h.mode, h.series, h.number, h.accountCode};
            reservation.firmBranch = session.firmBranch;
            reservation.correction = in.corrected.has_value();
            numbers = ReserveInvoiceNumbers(firm, shared, reservation);
            if (numbers.duplicate) {
                stop = refusal(numbers.error, u"UYARI"_s);
                return numbers.error;
            }
            if (!numbers.ok())
                return numbers.error;

            postings::LedgerJournal ledger(shared, session.amountDecimals);
            // A correction: the notes follow the new key, and rows batch invoicing linked to the
            // old one mean the lines were posted there and post nothing here.
            bool alreadyPosted = false;
            if (in.corrected) {
                const ExecResult notes = shared.exec(
                    u"UPDATE aciklamalar SET kno = ? WHERE islem = 'FATURA' AND kno = ?"_s,
                    {moneyParam(Money::fromInt(numbers.key)), moneyParam(Money::fromInt(*in.corrected))});
                if (!notes)
                    return notes.error;
                if (QString e = ledger.hasInvoiceRows(*in.corrected, &alreadyPosted); !e.isEmpty())
                    return e;
            }
            const bool operations = alreadyPosted && h.projectCode == u"OPERASYON";

            if (QString e = step(u"rows"_s); !e.isEmpty())
                return e;
            stock::StockJournal stockJournal(firm, session.amountDecimals);
            stock::DepotJournal depots(firm, session.amountDecimals);
            const MovementDirection direction = sales ? MovementDirection::Cikan : MovementDirection::Giren;
            const stock::Direction stockDirection = sales ? stock::Direction::Out : stock::Direction::In;
            const bool linesPost = posts && !alreadyPosted;
            const bool toAccount = linesPost && in.postToAccount;
            const bool toStock = linesPost && in.postToStock;
            Money charged, quantities;
            // The account's open order: received from a customer for a sale, given to a supplier
            // for a purchase.
            std::optional<QVariant> order;
            if (in.deductFromOrders && linesPost) {
                const Rows found
                    = firm.rows(u"SELECT evr FROM sipana WHERE evrak_tipi = ? AND kod = ? AND belge = ? "
                                "ORDER BY id"_s,
                                {u"Sipariş"_s, h.accountCode, sales ? u"A"_s : u"S"_s});
                if (!found.ok())
                    return found.error;
                if (!found.isEmpty())
                    order = found.value(0).value(0);
            }
            QList<InvoiceLine> stored;
            const QList<InvoiceLine> typed = in.lines.toStored();
            for (int i = 1; i <= lines.size(); ++i) {
                const Line &line = lines.at(i - 1);
                const InvoiceLines::Row &cells = in.lines.row(line.row);
                const LineValues &v = line.values;
                const qint64 lineId = numbers.lineId(i);
                const PostingNo posting = numbers.linePosting(i);
                const LineKind kind = lineKindOf(cells.at(line_col::Kind)).value_or(LineKind::Stock);
                const Money quantity = cell(cells, RawQuantity);
                quantities += quantity;
                Money stockValue;

                // A row added during the correction has no earlier line to take over.
                if (operations && cell(cells, StoredLineId) > Money()) {
                    postings::InvoiceLineRelink relink {
                        h.accountCode,      *in.corrected, cell(cells, StoredLineId).wholePart(),
                        numbers.key,        lineId,        cell(cells, Vat),
                        cell(cells, Price), v.ledgerAmount};
                    const Money ratio = cell(cells, WithholdingRatio);
                    const QString withholding = ratio > Money()
                        ? u"TEVK-"_s + (ratio * Money::fromInt(10)).toPlainString() + u"/10"_s
                        : QString();
                    if (QString e = ledger.relinkInvoiceLine(relink, withholding); !e.isEmpty())
                        return e;
                    if (QString e = relinkOperationRows(firm, cells, numbers.key, lineId, v.ledgerAmount);
                        !e.isEmpty())
                        return e;
                }

                if (toAccount) {
                    postings::LedgerRow r = invoiceLedgerRow(session, in, h);
                    r.dueDate = h.dueDate;
                    r.direction = direction;
                    r.amount = v.ledgerAmount;
                    r.code = lineLedgerCode(h.mode, numbers.key);
                    r.posting = posting;
                    r.moneyRow = PostingNo();
                    r.rowClass = u"1"_s;
                    r.transfer = in.payment == PaymentKind::Cash ? Money() : Money::fromInt(-1);
                    r.text = cells.at(Description).isEmpty() ? u"0"_s : cells.at(Description);
                    if (cell(cells, WithholdingAmount) > Money())
                        r.project += u" TEV-"_s + cells.at(WithholdingRatio);
                    if (kind == LineKind::Vehicle)
                        r.project = cells.at(Code);
                    r.stockCode = cells.at(Code);
                    r.quantity = quantity;
                    r.price = v.ledgerPrice;
                    r.discount = cell(cells, RawDiscount);
                    r.vat = cell(cells, RawVat);
                    r.invoiceKey = numbers.key;
                    r.invoiceLineId = lineId;
                    r.withholdingRatio = cell(cells, WithholdingRatio);
                    r.withholdingAmount = cell(cells, WithholdingAmount);
                    if (QString e = ledger.add(r); !e.isEmpty())
                        return e;
                    charged += v.ledgerAmount;
                }

                const QString warehouse
                    = cells.at(Warehouse).isEmpty() ? centralStore() : cells.at(Warehouse);
                if (toStock && kind == LineKind::Stock && warehouse == centralStore()) {
                    std::optional<StockCard> card;
                    if (QString e = readStockCard(firm, cells.at(Code), &card); !e.isEmpty())
                        return e;
                    if (!card) {
                        warnings << QString::number(line.row) + u". Satır Kaydedilemedi"_s;
                    } else {
                        stock::StockRow s;
                        s.stockCode = cells.at(Code);
                        s.stockName = cells.at(Description);
                        s.direction = stockDirection;
                        s.quantity = quantity;
                        s.price = v.postingAmount / quantity;
                        s.value = v.postingAmount;
                        s.date = QDateTime(h.date, QTime(0, 0));
                        s.documentNo = invoiceLink(numbers.key);
                        s.description = h.title.left(50);
                        s.code = stock::StockRowCode::invoiceLine(!sales, numbers.key, lineId);
                        s.postingNo = posting.value();
                        s.discount = cell(cells, RawDiscount);
                        s.vat = cell(cells, RawVat);
                        s.depot = card->depot;
                        s.dispatchNo = h.dispatchNote.left(10);
                        s.invoiceNo = h.number;
                        s.projectCode = h.projectCode;
                        s.priceText = card->group1;
                        s.valueText = card->group2;
                        // A purchase adds what the account is charged to the value left.
                        const stock::StockTotalsChange change = sales
                            ? stock::StockTotalsChange::of(stockDirection, quantity, v.postingAmount)
                            : stock::StockTotalsChange::of(stockDirection, quantity, v.postingAmount,
                                                           v.ledgerAmount);
                        if (QString e = stockJournal.post(s, change); !e.isEmpty())
                            return e;
                        if (!sales) {
                            stockValue = v.ledgerAmount;
                            const ExecResult last
                                = firm.exec(u"UPDATE stok SET \"son alis fiyati\" = ? WHERE stokkodu = ?"_s,
                                            {moneyParam(v.postingPrice), cells.at(Code)});
                            if (!last)
                                return last.error;
                        }
                    }
                }

                // A line kept in another warehouse posts there, whatever the type and the stock tick.
                if (kind == LineKind::Stock && warehouse != centralStore() && !alreadyPosted) {
                    const qint64 own = posting.value(), first = numbers.first.value();
                    stock::DepotRow d;
                    d.warehouseCode = warehouse;
                    d.warehouseName = warehouse;
                    d.stockCode = cells.at(Code);
                    d.date = QDateTime(h.date, QTime(0, 0));
                    d.documentNo = invoiceLink(numbers.key);
                    d.description = cells.at(Description);
                    d.code = sales ? u"G-%1-%2-%1-%3"_s.arg(own).arg(first).arg(warehouse)
                                   : u"Ç-0-%1-0-%2"_s.arg(first).arg(warehouse);
                    d.quantity = ToMoney(cells.at(Quantity));
                    d.price = v.postingAmount / d.quantity;
                    (sales ? d.amountOut : d.amountIn) = v.postingAmount;
                    if (!sales)
                        d.carried = v.postingAmount;
                    d.transfer = sales ? one : Money();
                    d.postingNo = own;
                    d.mirrorNo = own;
                    if (QString e = depots.add(d); !e.isEmpty())
                        return e;
                }

                if (linesPost && kind == LineKind::Vehicle) {
                    QString vehicleNo = cells.at(VehicleNo), vehicleCode = cells.at(VehicleCode);
                    const Rows cards
                        = firm.rows(u"SELECT no, kod FROM arac WHERE plaka = ?"_s, {cells.at(Code)});
                    if (!cards.ok())
                        return cards.error;
                    if (cards.size() == 1) {
                        vehicleNo = cards.value(0).value(0).toString();
                        vehicleCode = cards.value(0).value(1).toString();
                    } else {
                        warnings << QString::number(line.row) + u". Satır Araç Bulunamadı!"_s;
                    }
                    const QVariant no = moneyParam(Money::fromInt(posting.value()));
                    const ExecResult vehicle = firm.insertRow(
                        u"arachareket"_s,
                        {{u"tarih"_s, dayParam(h.date)},
                         {u"fis"_s, invoiceLink(numbers.key)},
                         {u"ack"_s, h.title.left(50) + u' ' + cells.at(Description).left(80)},
                         {u"kod"_s, vehicleCode},
                         {u"plaka"_s, cells.at(Code)},
                         {u"islem"_s, sales ? u"GELİR"_s : u"MASRAF"_s},
                         {u"miktar"_s, moneyParam(quantity)},
                         {u"fiyat"_s, moneyParam(v.postingAmount / quantity)},
                         {u"tutar"_s, moneyParam(v.postingAmount)},
                         {u"kno"_s, no},
                         {u"mno"_s, no},
                         {u"ano"_s, moneyParam(ToMoney(vehicleNo))},
                         {u"b1"_s, u""_s},
                         {u"s1"_s, moneyParam(Money())},
                         {u"bakim_omru"_s, dayParam(h.date)},
                         {u"bakim_km"_s, moneyParam(Money())},
                         {u"hesap_kno"_s, moneyParam(Money())},
                         {u"hesap_kod"_s, u""_s},
                         {u"odeme"_s, u""_s},
                         {u"fatura_kno"_s, moneyParam(Money::fromInt(numbers.key))},
                         {u"faturad_kno"_s, moneyParam(Money::fromInt(lineId))}},
                        Fit::CutTexts);
                    if (!vehicle)
                        return vehicle.error;
                }

                if (linesPost && kind == LineKind::IncomeExpense) {
                    const Rows cards
                        = firm.rows(u"SELECT masrafismi, grubu, tutari FROM masraflar WHERE masrafkodu = ?"_s,
                                    {cells.at(Code)});
                    if (!cards.ok())
                        return cards.error;
                    if (cards.isEmpty()) {
                        warnings << QString::number(line.row) + u". Satır Kaydedilemedi!"_s;
                    } else {
                        const Money total = ToMoney(cards.value(0).value(2)) + v.ledgerAmount;
                        const ExecResult raised = firm.exec(
                            u"UPDATE masraflar SET tutari = ?, tutarf = ? WHERE masrafkodu = ?"_s,
                            {moneyParam(total), total.format(session.amountDecimals), cells.at(Code)});
                        if (!raised)
                            return raised.error;
                        const Money net = h.vatMode == VatMode::Excluded
                            ? cell(cells, RawAmount)
                            : cell(cells, RawAmount) / (one + cell(cells, RawVat) / hundred);
                        const Money vat = (v.ledgerAmount - net).rounded(session.amountDecimals);
                        QString text = h.title.left(30) + u'-' + cells.at(Description);
                        if (cell(cells, WithholdingAmount) > Money())
                            text = u"TEV-"_s + cells.at(WithholdingRatio) + u' ' + text;
                        const QList<QDate> days = installmentDays(h.date, cell(cells, Installments));
                        const QList<Money> shares = installmentShares(v.ledgerAmount, days.size());
                        const QVariant no = moneyParam(Money::fromInt(posting.value()));
                        for (qsizetype k = 0; k < days.size(); ++k) {
                            const ExecResult row = firm.insertRow(
                                u"masrafhareketi"_s,
                                {{u"tarih"_s, dayParam(days.at(k))},
                                 {u"b1"_s, h.projectCode},
                                 {u"fisno"_s, invoiceLink(numbers.key)},
                                 {u"masrafkodu"_s, cells.at(Code)},
                                 {u"masrafismi"_s, cards.value(0).value(0)},
                                 {u"grubu"_s, cards.value(0).value(1)},
                                 {u"aciklama"_s, text},
                                 {u"tutari"_s, moneyParam(shares.at(k))},
                                 {u"kdv"_s, moneyParam(vat)},
                                 {u"tutarf"_s, vat.toPlainString()},
                                 {u"kayitno"_s, no},
                                 {u"cari_kno"_s, no},
                                 {u"belge"_s, stock::StockRowCode::invoiceLine(!sales, numbers.key, lineId)},
                                 {u"hesap_kod"_s, h.accountCode},
                                 {u"hesap_isim"_s, h.title.left(50)},
                                 {u"fatura_kno"_s, moneyParam(Money::fromInt(numbers.key))},
                                 {u"faturad_kno"_s, moneyParam(Money::fromInt(lineId))}},
                                Fit::CutTexts);
                            if (!row)
                                return row.error;
                        }
                    }
                }

                Money undeducted = quantity;
                if (order)
                    if (QString e = deductFromOrder(firm, *order, cells.at(Code), quantity, &undeducted);
                        !e.isEmpty())
                        return e;

                InvoiceLine l = typed.at(line.row - 1);
                l.orderDeducted = ToMoney(cells.at(Quantity)) - undeducted;
                l.key = numbers.key;
                l.lineId = lineId;
                l.mode = h.mode;
                l.vatMode = h.vatMode;
                l.date = h.date;
                l.kind = kind;
                l.warehouse = warehouse;
                l.price = ToMoney(cells.at(Price)); // the price as shown
                l.stockValue = stockValue;
                if (l.unit.isEmpty())
                    l.unit = u"-"_s;
                stored << l;
            }

            if (order)
                if (QString e = RetotalOrder(firm, *order); !e.isEmpty())
                    return e;

            if (QString e = step(u"lines"_s); !e.isEmpty())
                return e;
            for (const InvoiceLine &l : stored)
                if (QString e = insertLine(firm, l); !e.isEmpty())
                    return e;

            if (QString e = step(u"header"_s); !e.isEmpty())
                return e;
            h.key = numbers.key;
            h.documentCode = headerDocumentCode(h.mode, h.accountCode, numbers.first, numbers.key);
            h.paidAtOnce = in.paid > Money() ? paidAtOnce(in.payment, in.paid) : std::nullopt;
            h.deductedFromOrders = in.deductFromOrders;
            if (h.projectCode != u"OPERASYON")
                h.quantityTotal = quantities;
            if (QString e = insertHeader(firm, h); !e.isEmpty())
                return e;
            if (in.corrected) {
                // Only day rows of an operation carry an invoice key there; a trip voucher's
                // header keeps other figures in the column.
                const ExecResult days = firm.exec(
                    u"UPDATE arac_operasyon SET fatura_kno = ? WHERE fatura_kno = ? AND bit_saat <> '-'"_s,
                    {moneyParam(Money::fromInt(numbers.key)), moneyParam(Money::fromInt(*in.corrected))});
                if (!days)
                    return days.error;
                if (QString e = ledger.repointInvoice(*in.corrected, numbers.key); !e.isEmpty())
                    return e;
            }

            if (QString e = step(u"payment"_s); !e.isEmpty())
                return e;
            Money settled;
            if (QString e = postPayment(session, shared, in, h, numbers, int(lines.size()), terms, &settled);
                !e.isEmpty())
                return e;

            bool billed = false;
            if (QString e = linkFiscalSlips(firm, in.fiscalSlips, numbers.key, &billed); !e.isEmpty()) {
                if (billed)
                    stop = refusal(e);
                return e;
            }
            if (QString e = rememberSupplierTexts(firm, in, h); !e.isEmpty())
                return e;

            if (QString e = step(u"account"_s); !e.isEmpty())
                return e;
            if (toAccount && !charged.isZero())
                if (QString e = ledger.raise({h.accountCode, direction, charged}); !e.isEmpty())
                    return e;
            if (!settled.isZero())
                if (QString e = ledger.raise({h.accountCode, opposite(direction), settled}); !e.isEmpty())
                    return e;
            // Its log row goes with the invoice, in the same commit.
            writeUserLog(firm, session.currentUserCode, u"FATURA"_s,
                         h.title.left(20) + u' ' + h.series + u'-' + h.number, u"YENİ KAYIT"_s,
                         moneyParam(Money::fromInt(numbers.key)), h.accountCode,
                         moneyParam(ToMoney(in.grandTotalShown)));
            return QString();
        });

    if (stop)
        return *stop;
    if (!failed.isEmpty()) {
        InvoiceSaveResult r;
        r.kind = Kind::Failed;
        r.message = failed;
        return r;
    }
    InvoiceSaveResult r;
    r.message = savedMessage();
    r.key = numbers.key;
    r.first = numbers.first;
    r.warnings = warnings;
    if (sales && !in.corrected)
        r.notice = salesNotice(session, h, int(lines.size()), in.grandTotalShown);
    if (r.notice)
        SendSms(session, r.notice->recipients, r.notice->text, 0);
    return r;
}

} // namespace zepo::invoices

namespace zepo::invoices {

QString noLinesMessage()
{
    return u"Fatura Satırlarını Girin."_s;
}

SaveCheck CheckInvoiceBeforeSave(const SaveCheckInput &in)
{
    SaveCheck out;
    out.header = in.header;
    out.lines = in.lines;
    InvoiceHeader &h = out.header;
    if (h.accountCode.isEmpty() || h.title.isEmpty()) {
        out.refusal = InvoiceRefusal {{}, Icon::None, {}, InvoiceRefusal::Focus::AccountCode};
        return out;
    }
    const auto clean = [](QString text) { return text.remove(u'\'').remove(u'\r').trimmed(); };
    h.note = clean(h.note);
    h.title = clean(h.title);
    h.address = clean(h.address);
    for (int row = 1; row <= out.lines.count();) {
        out.lines.setText(row, line_col::Description, clean(out.lines.text(row, line_col::Description)));
        if (!out.lines.money(row, line_col::Quantity).isZero()) {
            ++row;
            continue;
        }
        if (out.lines.count() == 1) {
            out.lines.clear();
            out.addEmptyLine = true;
            out.refusal = InvoiceRefusal {noLinesMessage(), Icon::Critical, u"Mesaj"_s};
            return out;
        }
        out.lines.removeLine(row);
    }
    if (!in.correction) {
        QString error;
        const bool taken = IsDuplicateNumber(in.firm, {h.mode, h.series, h.number, h.accountCode}, &error);
        if (!error.isEmpty() || taken) {
            out.refusal
                = InvoiceRefusal {taken ? duplicateNumberMessage() : error, Icon::Critical, u"UYARI"_s};
            return out;
        }
    }
    if (in.risk)
        if ((out.refusal = in.risk(out.lines)))
            return out;

    PaymentChoice &p = out.payment;
    p.discountBoxShown = in.discountTotal.isZero();
    p.ticksCleared = in.slipPanelShown || in.parameterB3 == 0;
    p.dueDate = h.date;
    const NamedRow account
        = in.shared.selectRow(u"musteri"_s, {{u"musterino"_s, h.accountCode}}, {u"banka"_s});
    if (account.found) {
        p.termDays = int(ToMoney(account.value(u"banka"_s)).wholePart());
        p.dueDate = h.date.addDays(*p.termDays);
    }
    if (in.correction && in.stored) {
        const InvoiceHeader &s = *in.stored;
        if (s.dueDate.isValid() && s.dueDate != QDate(2000, 1, 1)) {
            p.dueDate = s.dueDate;
            p.termDays = int(h.date.daysTo(s.dueDate));
        }
        if (s.paidAtOnce && *s.paidAtOnce > Money::fromInt(1)) {
            p.kind = PaymentKind::Cash;
            p.paid = *s.paidAtOnce;
        } else if (s.paidAtOnce && *s.paidAtOnce < Money()) {
            p.kind = PaymentKind::BankOrCard;
            p.paid = -*s.paidAtOnce;
        }
    }
    return out;
}

} // namespace zepo::invoices
