#include "invoices/invoice_plan.h"

#include "core/db/params.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "postings/ledger_row_code.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

using namespace line_col;

const Money hundred = Money::fromInt(100);
const Money one = Money::fromInt(1);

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

// What the whole plan shares while it goes through the lines.
struct Planning
{
    const InvoiceSave &in;
    const InvoiceHeader &h;
    const InvoiceReads &reads;
    const InvoiceNumbers &numbers;
    const PlanTerms &terms;
    bool sales = false, linesPost = false, toAccount = false, toStock = false, operations = false;
    Money charged, quantities;
    QHash<QString, Money> expenseTotals; // a card's total as the lines before raised it
    QHash<QString, QList<OrderLine>> orderLines; // what the lines before left of the order
};

// What every ledger row of the invoice carries: the account, the document and its numbers.
postings::LedgerRow invoiceLedgerRow(const Planning &p)
{
    const InvoiceHeader &h = p.h;
    postings::LedgerRow r;
    r.accountCode = h.accountCode;
    r.title = h.title.left(100);
    r.contactName = p.in.contactName.left(100);
    r.date = h.date;
    r.slipNumber = ledgerSlipNumber(h);
    r.currency = symbolOf(h.currency);
    r.branch = p.terms.firmBranch;
    r.project = h.projectCode;
    r.invoiceNo = ledgerInvoiceNo(h);
    return r;
}

// A corrected operations invoice's line taking over the expense, vehicle and operation rows
// batch invoicing linked to the line it replaces.
QList<RowUpdate> operationRelinks(const InvoiceLines::Row &cells, qint64 key, qint64 lineId,
                                  Money ledgerAmount)
{
    const QVariant previous = moneyParam(cell(cells, StoredLineId)), plate = cells.at(Code);
    const QVariant newKey = moneyParam(Money::fromInt(key)), newLine = moneyParam(Money::fromInt(lineId));
    const Money vatPart = ledgerAmount - ledgerAmount / (one + cell(cells, Vat) / hundred);
    const QVariant shownPrice = moneyParam(cell(cells, Price));
    return {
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
}

void planRelink(const Planning &p, const InvoiceLines::Row &cells, const LineValues &v, qint64 lineId,
                LinePostings *out)
{
    // A row added during the correction has no earlier line to take over.
    if (!p.operations || !(cell(cells, StoredLineId) > Money()))
        return;
    out->relink = postings::InvoiceLineRelink {
        p.h.accountCode,    *p.in.corrected, cell(cells, StoredLineId).wholePart(),
        p.numbers.key,      lineId,          cell(cells, Vat),
        cell(cells, Price), v.ledgerAmount};
    const Money ratio = cell(cells, WithholdingRatio);
    if (ratio > Money())
        out->relinkWithholding = u"TEVK-"_s + (ratio * Money::fromInt(10)).toPlainString() + u"/10"_s;
    out->updates = operationRelinks(cells, p.numbers.key, lineId, v.ledgerAmount);
}

postings::LedgerRow lineLedgerRow(const Planning &p, const InvoiceLines::Row &cells, const LineValues &v,
                                  LineKind kind, qint64 lineId, PostingNo posting)
{
    postings::LedgerRow r = invoiceLedgerRow(p);
    r.dueDate = p.h.dueDate;
    r.direction = p.sales ? MovementDirection::Cikan : MovementDirection::Giren;
    r.amount = v.ledgerAmount;
    r.code = lineLedgerCode(p.h.mode, p.numbers.key);
    r.posting = posting;
    r.moneyRow = PostingNo();
    r.rowClass = u"1"_s;
    r.transfer = p.in.payment == PaymentKind::Cash ? Money() : Money::fromInt(-1);
    r.text = cells.at(Description).isEmpty() ? u"0"_s : cells.at(Description);
    if (cell(cells, WithholdingAmount) > Money())
        r.project += u" TEV-"_s + cells.at(WithholdingRatio);
    if (kind == LineKind::Vehicle)
        r.project = cells.at(Code);
    r.stockCode = cells.at(Code);
    r.quantity = cell(cells, RawQuantity);
    r.price = v.ledgerPrice;
    r.discount = cell(cells, RawDiscount);
    r.vat = cell(cells, RawVat);
    r.invoiceKey = p.numbers.key;
    r.invoiceLineId = lineId;
    r.withholdingRatio = cell(cells, WithholdingRatio);
    r.withholdingAmount = cell(cells, WithholdingAmount);
    return r;
}

StockPost stockPost(const Planning &p, const InvoiceLines::Row &cells, const LineValues &v,
                    const StockCard &card, qint64 lineId, PostingNo posting)
{
    const InvoiceHeader &h = p.h;
    const stock::Direction direction = p.sales ? stock::Direction::Out : stock::Direction::In;
    const Money quantity = cell(cells, RawQuantity);
    StockPost post;
    stock::StockRow &s = post.row;
    s.stockCode = cells.at(Code);
    s.stockName = cells.at(Description);
    s.direction = direction;
    s.quantity = quantity;
    s.price = v.postingAmount / quantity;
    s.value = v.postingAmount;
    s.date = QDateTime(h.date, QTime(0, 0));
    s.documentNo = invoiceLink(p.numbers.key);
    s.description = h.title.left(50);
    s.code = stock::StockRowCode::invoiceLine(!p.sales, p.numbers.key, lineId);
    s.postingNo = posting.value();
    s.discount = cell(cells, RawDiscount);
    s.vat = cell(cells, RawVat);
    s.depot = card.depot;
    s.dispatchNo = h.dispatchNote.left(10);
    s.invoiceNo = h.number;
    s.projectCode = h.projectCode;
    s.priceText = card.group1;
    s.valueText = card.group2;
    // A purchase adds what the account is charged to the value left.
    post.change = p.sales
        ? stock::StockTotalsChange::of(direction, quantity, v.postingAmount)
        : stock::StockTotalsChange::of(direction, quantity, v.postingAmount, v.ledgerAmount);
    if (!p.sales)
        post.lastPurchasePrice = v.postingPrice;
    return post;
}

// A line kept in another warehouse posts there, whatever the type and the stock tick.
stock::DepotRow depotRow(const Planning &p, const InvoiceLines::Row &cells, const LineValues &v,
                         const QString &warehouse, PostingNo posting)
{
    const qint64 own = posting.value(), first = p.numbers.first.value();
    stock::DepotRow d;
    d.warehouseCode = warehouse;
    d.warehouseName = warehouse;
    d.stockCode = cells.at(Code);
    d.date = QDateTime(p.h.date, QTime(0, 0));
    d.documentNo = invoiceLink(p.numbers.key);
    d.description = cells.at(Description);
    d.code = p.sales ? u"G-%1-%2-%1-%3"_s.arg(own).arg(first).arg(warehouse)
                     : u"Ç-0-%1-0-%2"_s.arg(first).arg(warehouse);
    d.quantity = ToMoney(cells.at(Quantity));
    d.price = v.postingAmount / d.quantity;
    (p.sales ? d.amountOut : d.amountIn) = v.postingAmount;
    if (!p.sales)
        d.carried = v.postingAmount;
    d.transfer = p.sales ? one : Money();
    d.postingNo = own;
    d.mirrorNo = own;
    return d;
}

RowInsert vehicleRow(const Planning &p, const InvoiceLines::Row &cells, const LineValues &v, int gridRow,
                     qint64 lineId, PostingNo posting, QStringList *warnings)
{
    const InvoiceHeader &h = p.h;
    QString vehicleNo = cells.at(VehicleNo), vehicleCode = cells.at(VehicleCode);
    const QList<VehicleCard> cards = p.reads.vehicles.value(cells.at(Code));
    if (cards.size() == 1) {
        vehicleNo = cards.first().no;
        vehicleCode = cards.first().code;
    } else {
        *warnings << QString::number(gridRow) + u". Satır Araç Bulunamadı!"_s;
    }
    const Money quantity = cell(cells, RawQuantity);
    const QVariant no = moneyParam(Money::fromInt(posting.value()));
    return {u"arachareket"_s,
            {{u"tarih"_s, dayParam(h.date)},
             {u"fis"_s, invoiceLink(p.numbers.key)},
             {u"ack"_s, h.title.left(50) + u' ' + cells.at(Description).left(80)},
             {u"kod"_s, vehicleCode},
             {u"plaka"_s, cells.at(Code)},
             {u"islem"_s, p.sales ? u"GELİR"_s : u"MASRAF"_s},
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
             {u"fatura_kno"_s, moneyParam(Money::fromInt(p.numbers.key))},
             {u"faturad_kno"_s, moneyParam(Money::fromInt(lineId))}}};
}

// The expense card's total raised by the line, and the line's movement in one row per instalment.
void planExpense(Planning &p, const InvoiceLines::Row &cells, const LineValues &v, int gridRow, qint64 lineId,
                 PostingNo posting, QStringList *warnings, LinePostings *out)
{
    const InvoiceHeader &h = p.h;
    const QString code = cells.at(Code);
    const auto card = p.reads.expenseCards.constFind(code);
    if (card == p.reads.expenseCards.cend()) {
        *warnings << QString::number(gridRow) + u". Satır Kaydedilemedi!"_s;
        return;
    }
    const Money total = p.expenseTotals.value(code, card->total) + v.ledgerAmount;
    p.expenseTotals.insert(code, total);
    out->expenseTotal = ExpenseTotal {code, total, total.format(p.terms.amountDecimals)};
    const Money net = h.vatMode == VatMode::Excluded
        ? cell(cells, RawAmount)
        : cell(cells, RawAmount) / (one + cell(cells, RawVat) / hundred);
    const Money vat = (v.ledgerAmount - net).rounded(p.terms.amountDecimals);
    QString text = h.title.left(30) + u'-' + cells.at(Description);
    if (cell(cells, WithholdingAmount) > Money())
        text = u"TEV-"_s + cells.at(WithholdingRatio) + u' ' + text;
    const QList<QDate> days = installmentDays(h.date, cell(cells, Installments));
    const QList<Money> shares = installmentShares(v.ledgerAmount, days.size());
    const QVariant no = moneyParam(Money::fromInt(posting.value()));
    for (qsizetype k = 0; k < days.size(); ++k)
        out->expenseRows << RowInsert {
            u"masrafhareketi"_s,
            {{u"tarih"_s, dayParam(days.at(k))},
             {u"b1"_s, h.projectCode},
             {u"fisno"_s, invoiceLink(p.numbers.key)},
             {u"masrafkodu"_s, code},
             {u"masrafismi"_s, card->name},
             {u"grubu"_s, card->group},
             {u"aciklama"_s, text},
             {u"tutari"_s, moneyParam(shares.at(k))},
             {u"kdv"_s, moneyParam(vat)},
             {u"tutarf"_s, vat.toPlainString()},
             {u"kayitno"_s, no},
             {u"cari_kno"_s, no},
             {u"belge"_s, stock::StockRowCode::invoiceLine(!p.sales, p.numbers.key, lineId)},
             {u"hesap_kod"_s, h.accountCode},
             {u"hesap_isim"_s, h.title.left(50)},
             {u"fatura_kno"_s, moneyParam(Money::fromInt(p.numbers.key))},
             {u"faturad_kno"_s, moneyParam(Money::fromInt(lineId))}}};
}

// Takes `quantity` of `item` off the order's lines, oldest first: a line used up is deleted, a
// line partly used keeps the rest at its price. Returns the quantity left over.
Money deductFromOrder(Planning &p, const QString &item, Money quantity, QList<OrderLineChange> *changes)
{
    if (!p.orderLines.contains(item))
        p.orderLines.insert(item, p.reads.orderLines.value(item));
    QList<OrderLine> &lines = p.orderLines[item];
    while (!lines.isEmpty()) {
        OrderLine &l = lines.first();
        if (l.quantity <= quantity) {
            quantity -= l.quantity;
            *changes << OrderLineChange {l.id, std::nullopt, Money()};
            lines.removeFirst();
            continue;
        }
        l.quantity -= quantity;
        *changes << OrderLineChange {l.id, l.quantity, l.quantity * l.price};
        quantity = Money();
        break;
    }
    return quantity;
}

// The line's postings, and the line as it is stored.
InvoiceLine planLine(Planning &p, const InvoiceLine &typed, const CheckedLine &line, int i, InvoicePlan *plan)
{
    const InvoiceLines::Row &cells = p.in.lines.row(line.row);
    const LineValues &v = line.values;
    const qint64 lineId = p.numbers.lineId(i);
    const PostingNo posting = p.numbers.linePosting(i);
    const LineKind kind = lineKindOf(cells.at(line_col::Kind)).value_or(LineKind::Stock);
    const Money quantity = cell(cells, RawQuantity);
    p.quantities += quantity;
    Money stockValue;
    LinePostings out;

    planRelink(p, cells, v, lineId, &out);
    if (p.toAccount) {
        out.ledger = lineLedgerRow(p, cells, v, kind, lineId, posting);
        p.charged += v.ledgerAmount;
    }
    const QString warehouse = cells.at(Warehouse).isEmpty() ? centralStore() : cells.at(Warehouse);
    if (p.toStock && kind == LineKind::Stock && warehouse == centralStore()) {
        const auto card = p.reads.stockCards.constFind(cells.at(Code));
        if (card == p.reads.stockCards.cend()) {
            plan->warnings << QString::number(line.row) + u". Satır Kaydedilemedi"_s;
        } else {
            out.stock = stockPost(p, cells, v, *card, lineId, posting);
            if (!p.sales)
                stockValue = v.ledgerAmount;
        }
    }
    if (kind == LineKind::Stock && warehouse != centralStore() && !p.reads.alreadyPosted)
        out.depot = depotRow(p, cells, v, warehouse, posting);
    if (p.linesPost && kind == LineKind::Vehicle)
        out.vehicle = vehicleRow(p, cells, v, line.row, lineId, posting, &plan->warnings);
    if (p.linesPost && kind == LineKind::IncomeExpense)
        planExpense(p, cells, v, line.row, lineId, posting, &plan->warnings, &out);
    Money undeducted = quantity;
    if (plan->order)
        undeducted = deductFromOrder(p, cells.at(Code), quantity, &out.orderChanges);
    plan->postings << out;

    InvoiceLine l = typed;
    l.orderDeducted = ToMoney(cells.at(Quantity)) - undeducted;
    l.key = p.numbers.key;
    l.lineId = lineId;
    l.mode = p.h.mode;
    l.vatMode = p.h.vatMode;
    l.date = p.h.date;
    l.kind = kind;
    l.warehouse = warehouse;
    l.price = ToMoney(cells.at(Price)); // the price as shown
    l.stockValue = stockValue;
    if (l.unit.isEmpty())
        l.unit = u"-"_s;
    return l;
}

postings::CashRow cashRow(const Planning &p, MovementDirection direction)
{
    const InvoiceHeader &h = p.h;
    postings::CashRow cash;
    cash.book = postings::cashBookOf(symbolOf(h.currency));
    cash.direction = direction;
    cash.amount = p.in.paid;
    cash.zeroText = u"0"_s;
    cash.balanceText = Money().format(p.terms.amountDecimals);
    cash.slipNumber = invoiceLink(p.numbers.key);
    cash.text = h.title;
    cash.operation = u"Fatura"_s;
    cash.source = u"FATURA"_s;
    cash.branch = p.terms.firmBranch;
    cash.date = h.date;
    cash.time = p.terms.now;
    cash.moneyRow = p.numbers.first;
    cash.ledgerPosting = PostingNo(p.numbers.key);
    cash.accountCode = h.accountCode;
    cash.accountTitle = h.title;
    return cash;
}

postings::BankRow bankRow(const Planning &p, MovementDirection direction)
{
    const InvoiceHeader &h = p.h;
    const Money paid = p.in.paid;
    const std::optional<postings::BankCard> &card = p.reads.bankCard;
    postings::BankRow r;
    r.date = h.date;
    r.slipNumber = invoiceLink(p.numbers.key);
    r.text = h.title.left(30) + u"- FTR "_s + ledgerSlipNumber(h);
    r.direction = direction;
    r.amount = paid;
    if (p.sales && card) {
        r.commissionRate = card->commission;
        r.settlementDays = card->settlementDays;
        r.commission = card->commission * paid / Money::fromInt(100);
        r.transfer = card->settlementDays > Money() ? Money::fromInt(-1) : Money();
    }
    if (p.sales)
        r.settled = paid - r.commission;
    r.code = u"%1-%2-0-%3-%4"_s.arg(p.sales ? u"Ç"_s : u"G"_s, plainDigits(p.numbers.key),
                                    p.numbers.first.text(), p.in.bankCode);
    r.bankCode = p.in.bankCode;
    r.bankName = p.in.bankName;
    r.accountCode = h.accountCode;
    r.accountTitle = h.title.left(100);
    r.amountText = paid.format(p.terms.amountDecimals);
    r.posting = p.numbers.first;
    r.branch = p.terms.firmBranch;
    return r;
}

// The amount paid at once: the cash or bank row in the invoice's currency, and when the invoice
// goes to the account its counter-row there, in the account's currency like every ledger row.
PaymentPlan planPayment(const Planning &p, const LineValueTerms &terms, int lineCount)
{
    PaymentPlan out;
    const InvoiceSave &in = p.in;
    const InvoiceHeader &h = p.h;
    if (!(in.paid > Money()) || in.payment == PaymentKind::OnAccount || !postsMovements(h.type))
        return out;
    const MovementDirection in_ = p.sales ? MovementDirection::Giren : MovementDirection::Cikan;

    postings::LedgerRow counter = invoiceLedgerRow(p);
    counter.dueDate = h.date;
    counter.direction = in_;
    counter.amount = accountAmountOf(in.paid, terms);
    counter.code = paymentLedgerCode(h.mode, p.numbers.key);
    counter.posting = p.numbers.counterPosting(lineCount);
    counter.moneyRow = p.numbers.first;
    counter.rowClass = u"2"_s;
    counter.text = u"NAKİT"_s;

    if (in.payment == PaymentKind::Cash) {
        out.cash = cashRow(p, in_);
    } else {
        out.bank = bankRow(p, in_);
        out.resumBank = p.reads.bankCard.has_value();
        out.bankCode = in.bankCode;
        counter.text = u"BANKA/POS /"_s + in.bankName + u"-FTR ÖDEME"_s;
        counter.contactName = h.title.left(100);
        counter.amountText = counter.amount.format(p.terms.amountDecimals);
        counter.invoiceNo = ledgerSlipNumber(h);
    }
    if (in.postToAccount)
        out.counter = counter;
    return out;
}

// A supplier's e-invoice: each item text it used is remembered with the own code of its line.
QList<RowInsert> supplierTexts(const InvoiceSave &in, const InvoiceHeader &h, const InvoiceReads &reads)
{
    QList<RowInsert> rows;
    if (h.mode != DocumentMode::Purchase || h.eInvoiceNo.size() != 16)
        return rows;
    QSet<QString> known = reads.knownSupplierTexts;
    for (int row = 1; row <= in.lines.count(); ++row) {
        const InvoiceLines::Row &cells = in.lines.row(row);
        if (cells.at(Code).trimmed().isEmpty())
            continue;
        const QString key = supplierTextKey(cells.at(Kind), cells.at(Description));
        if (known.contains(key))
            continue;
        known.insert(key);
        rows << RowInsert {u"efatura_eslestirme"_s,
                           {{u"kod"_s, cells.at(Code)},
                            {u"kart"_s, cells.at(Kind)},
                            {u"aciklama"_s, cells.at(Description)},
                            {u"cari_kod"_s, h.accountCode}}};
    }
    return rows;
}

} // namespace

InvoiceCheck CheckInvoiceSave(const Session &session, const InvoiceSave &in,
                              const std::optional<DayRates> &day)
{
    InvoiceCheck out;
    InvoiceHeader &h = out.invoice.header;
    h = in.header;
    h.number = enteredNumber(h.number);
    if (h.number.isEmpty())
        return {refusal(numberMissingMessage(), {}, InvoiceSaveResult::NumberBox), {}};
    if (ToMoney(h.number).isZero())
        h.number = u"1"_s;
    for (QString *text :
         {&h.district, &h.projectCode, &h.series, &h.city, &h.address, &h.taxOffice, &h.taxNumber})
        if (text->isEmpty())
            *text = u"-"_s;
    if (ClosedPeriodLock(session, h.date))
        return {refusal(closedPeriodMessage(), u"Uyarı"_s), {}};

    const DayRates rates = day.value_or(DayRates {});
    if ((h.currency == Currency::Dollar && rates.usd.isZero())
        || (h.currency == Currency::Euro && rates.eur.isZero())) {
        InvoiceSaveResult r;
        r.kind = InvoiceSaveResult::Kind::NeedsRates;
        return {r, {}};
    }
    LineValueTerms &terms = out.invoice.terms;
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
    for (int row = 1; row <= in.lines.count(); ++row) {
        const InvoiceLines::Row &cells = in.lines.row(row);
        if (cells.at(Code).trimmed().isEmpty())
            continue;
        if (ToMoney(cells.at(Quantity)).isZero() || cell(cells, RawQuantity).isZero())
            return {refusal(quantityCheckMessage(), {}, InvoiceSaveResult::Grid, row), {}};
        if (lineCurrency(cells) == u"$" && terms.invoiceCurrency == u"TL" && terms.dayShowsUsd
            && terms.invoiceRate.isZero())
            return {refusal(transactionRateMessage(), {}, InvoiceSaveResult::Grid, row), {}};
        out.invoice.lines << CheckedLine {row, LinePostingValues(cells, terms)};
    }
    return out;
}

ReadNeeds readNeeds(const InvoiceSave &in, bool alreadyPosted)
{
    ReadNeeds n;
    n.linesPost = postsMovements(in.header.type) && !alreadyPosted;
    n.toStock = n.linesPost && in.postToStock;
    n.orders = n.linesPost && in.deductFromOrders;
    return n;
}

QString supplierTextKey(const QString &kind, const QString &description)
{
    return kind + u'\n' + description;
}

InvoicePlan PlanInvoice(const InvoiceSave &in, const CheckedInvoice &checked, const InvoiceReads &reads,
                        const InvoiceNumbers &numbers, const PlanTerms &terms)
{
    InvoicePlan plan;
    InvoiceHeader h = checked.header;
    Planning p {in, h, reads, numbers, terms};
    const ReadNeeds needs = readNeeds(in, reads.alreadyPosted);
    p.sales = h.mode == DocumentMode::Sales;
    p.linesPost = needs.linesPost;
    p.toAccount = needs.linesPost && in.postToAccount;
    p.toStock = needs.toStock;
    // A correction's lines posted by batch invoicing take over the rows linked to them.
    p.operations = reads.alreadyPosted && h.projectCode == u"OPERASYON";
    plan.corrected = in.corrected;
    if (needs.orders)
        plan.order = reads.order;

    const QList<InvoiceLine> typed = in.lines.toStored();
    for (int i = 1; i <= checked.lines.size(); ++i) {
        const CheckedLine &line = checked.lines.at(i - 1);
        plan.lines << planLine(p, typed.at(line.row - 1), line, i, &plan);
    }

    h.key = numbers.key;
    h.documentCode = headerDocumentCode(h.mode, h.accountCode, numbers.first, numbers.key);
    h.paidAtOnce = in.paid > Money() ? paidAtOnce(in.payment, in.paid) : std::nullopt;
    h.deductedFromOrders = in.deductFromOrders;
    if (h.projectCode != u"OPERASYON")
        h.quantityTotal = p.quantities;
    plan.payment = planPayment(p, checked.terms, int(checked.lines.size()));
    plan.fiscalSlips = in.fiscalSlips;
    plan.supplierTexts = supplierTexts(in, h, reads);

    const MovementDirection direction = p.sales ? MovementDirection::Cikan : MovementDirection::Giren;
    if (p.toAccount && !p.charged.isZero())
        plan.accountChanges << postings::AccountChange {h.accountCode, direction, p.charged};
    if (plan.payment.counter && !plan.payment.counter->amount.isZero())
        plan.accountChanges << postings::AccountChange {h.accountCode, opposite(direction),
                                                        plan.payment.counter->amount};
    plan.header = h;
    return plan;
}

} // namespace zepo::invoices
