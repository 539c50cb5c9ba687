#include "invoices/batch_invoice_plan.h"

#include "core/db/params.h"
#include "postings/ledger_row_code.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

const Money hundred = Money::fromInt(100);

InvoiceLine *mergeTarget(QList<InvoiceLine> &lines, const BatchSlip &s, Money price)
{
    if (s.kind == LineKind::Vehicle)
        return nullptr; // each vehicle service keeps its own line
    for (InvoiceLine &l : lines)
        if (l.kind == s.kind && l.code == s.itemCode && (s.kind != LineKind::Stock || l.price == price))
            return &l;
    return nullptr;
}

Money withheld(const InvoiceLine &l)
{
    return ToMoney(l.withholdingRatio) * l.amount * l.vatRate / Money::fromInt(100);
}

// A slip's amount on its side, its price and VAT as the invoice takes them.
struct SlipValues
{
    Money side, price, slipVat, vat;
    bool autoVat = false;
};

SlipValues slipValues(const BatchInvoiceRequest &in, const BatchSlip &s, const BatchCard &card)
{
    SlipValues v {in.terms.mode == DocumentMode::Sales ? s.debit : s.credit, s.price, s.vat, Money()};
    v.autoVat = in.addVat && s.vat.isZero() && card.rate > Money();
    if (v.autoVat) {
        v.vat = (v.side * card.rate / hundred * (Money::fromInt(1) - card.withholding)).rounded(2);
        v.side += v.vat;
        v.slipVat = card.rate;
    } else if (in.selection == BatchSelection::Marked) {
        // The marked slip's price was entered with its VAT: the line takes it net.
        v.price = v.price / (Money::fromInt(1) + card.rate / hundred);
    }
    return v;
}

// The slip's own rows given its VAT: the stock row's value, the expense row, the vehicle's rows.
void planSlipVat(const BatchInvoiceRequest &in, const BatchReads &reads, const BatchSlip &s,
                 const SlipValues &v, qint64 key, QHash<QString, Money> *vehicleAmounts, LinePostings *out)
{
    const bool sales = in.terms.mode == DocumentMode::Sales;
    const QVariant keyParam = moneyParam(Money::fromInt(key));
    const QVariant posting = moneyParam(s.posting);
    if (s.kind == LineKind::Stock) {
        out->revalue = StockRevalue {s.posting.wholePart(), s.itemCode, v.side};
    } else if (s.kind == LineKind::IncomeExpense) {
        const Money sideDebit = sales ? v.side : s.debit, sideCredit = sales ? s.credit : v.side;
        const QString expenseRow = SplitLedgerCode(s.code, 9).value(4);
        out->updates << RowUpdate {
            u"UPDATE masrafhareketi SET tutari = ?, kdv = ?, fatura_kno = ? WHERE kayitno = ?"_s,
            {moneyParam(sideDebit + sideCredit), moneyParam(v.vat), keyParam,
             moneyParam(ToMoney(expenseRow))}};
    } else if (in.selection == BatchSelection::Marked) {
        // Fixed factors: the vehicle's own rows take 14.4 % whatever the slip's rate; a row two
        // slips share takes them on what the first left.
        for (const BatchVehicleRow &r : reads.vehicleRows.value(s.posting.wholePart())) {
            const QString id = r.id.toString();
            const Money amount = vehicleAmounts->value(id, r.amount);
            vehicleAmounts->insert(id, amount * Money::fromUnits(11440));
            out->updates << RowUpdate {
                u"UPDATE arachareket SET kdv_tutar = ?, tutar = ?, fatura_kno = ? WHERE id = ?"_s,
                {moneyParam(amount * Money::fromUnits(1440)), moneyParam(amount * Money::fromUnits(11440)),
                 keyParam, r.id}};
        }
    } else {
        out->updates << RowUpdate {
            u"UPDATE arachareket SET tutar = ?, kdv_tutar = ?, fatura_kno = ? WHERE cari_kno = ?"_s,
            {moneyParam(v.side), moneyParam(v.vat), keyParam, posting}};
    }
}

// Every row tied to the slip carries the key, so that the invoice's cancel finds it.
QList<RowUpdate> tiedRows(const BatchSlip &s, qint64 key, qint64 lineId)
{
    QList<RowUpdate> updates;
    if (s.posting.isZero())
        return updates;
    const QVariantList params {moneyParam(Money::fromInt(key)), moneyParam(Money::fromInt(lineId)),
                               moneyParam(s.posting)};
    // A bus voucher's header shares the operations table; only day rows are tied.
    const std::pair<QString, QString> tied[]
        = {{u"masrafhareketi"_s, QString()},
           {u"arachareket"_s, QString()},
           {u"arac_operasyon"_s, u" AND COALESCE(bit_saat, '') <> '-'"_s}};
    for (const auto &[table, rowsOnly] : tied)
        updates << RowUpdate {
            u"UPDATE %1 SET fatura_kno = ?, faturad_kno = ? WHERE cari_kno = ?%2"_s.arg(table, rowsOnly),
            params};
    return updates;
}

InvoiceLine newLine(const BatchInvoiceRequest &in, const BatchSlip &s, const BatchCard &card, Money price,
                    qint64 key, qint64 lineId)
{
    InvoiceLine l;
    l.key = key;
    l.lineId = lineId;
    l.mode = in.terms.mode;
    l.vatMode = VatMode::Excluded;
    l.date = in.terms.date;
    l.kind = s.kind;
    l.code = s.itemCode;
    l.description = s.slipNo + u' ' + s.name.left(130);
    if (in.selection == BatchSelection::Marked && s.kind == LineKind::Vehicle)
        l.description += u' ' + s.nevi2;
    l.unit = u"ADET"_s;
    l.quantity = s.quantity;
    l.price = price;
    l.amount = s.quantity * price;
    l.vatRate = card.rate;
    l.withholdingRatio = card.withholding.toPlainString();
    l.withholdingAmount = withheld(l);
    l.lineTotal = l.amount;
    return l;
}

InvoiceHeader batchHeader(const BatchInvoiceRequest &in, const BatchReads &reads, const BatchNumbers &numbers,
                          const QString &firmAddress, const QList<InvoiceLine> &lines)
{
    InvoiceHeader h;
    for (const InvoiceLine &l : lines) {
        h.subtotal += l.amount;
        h.vat += (l.amount * l.vatRate / hundred).rounded(2);
        h.withholdingAmount += l.withholdingAmount;
    }
    h.total = h.subtotal;
    h.grandTotal = h.subtotal + h.vat - h.withholdingAmount;
    h.key = numbers.key;
    h.mode = in.terms.mode;
    h.series = numbers.series;
    h.number = numbers.number;
    h.date = in.terms.date;
    h.dispatchDate = in.terms.date;
    h.dueDate = in.terms.dueDate;
    h.accountCode = in.accountCode;
    h.title = in.accountTitle;
    h.firmAddress = firmAddress;
    h.city = reads.city;
    h.address = reads.address;
    h.taxNumber = reads.taxNumber;
    h.taxOffice = reads.taxOffice;
    h.vatMode = VatMode::Excluded;
    h.documentCode = batchHeaderCode(in.terms.mode, in.discountText, numbers.key);
    h.projectCode = u"OPERASYON"_s;
    h.inWords = u"TL"_s;
    h.accountCurrency = u"-"_s;
    h.fax = u"-"_s;
    return h;
}

} // namespace

BatchCard batchCardOf(const BatchInvoiceRequest &in, const BatchReads &reads, const BatchSlip &s)
{
    const bool marked = in.selection == BatchSelection::Marked;
    BatchCard card;
    if (s.kind == LineKind::Vehicle)
        card = {Money::fromInt(20), s.nevi2, marked ? s.withholding : Money()};
    else
        card = s.kind == LineKind::Stock ? reads.stockCards.value(s.itemCode)
                                         : reads.expenseCards.value(s.itemCode);
    if (s.kind == LineKind::Stock)
        card.withholding = Money();
    if (marked && s.cheque > Money())
        card.withholding = Money();
    return card;
}

bool batchReadsVehicleRows(const BatchInvoiceRequest &in, const BatchSlip &s, const BatchCard &card)
{
    return s.kind == LineKind::Vehicle && in.selection == BatchSelection::Marked
        && slipValues(in, s, card).autoVat;
}

BatchPlan PlanBatchInvoice(const BatchInvoiceRequest &in, const BatchReads &reads,
                           const BatchNumbers &numbers, const QString &firmAddress)
{
    const MovementDirection direction
        = in.terms.mode == DocumentMode::Sales ? MovementDirection::Cikan : MovementDirection::Giren;
    BatchPlan out;
    InvoicePlan &plan = out.invoice;
    QStringList slipNumbers;
    Money vatAdded;
    QHash<QString, Money> vehicleAmounts;
    qint64 nextLine = numbers.firstLine;
    for (const BatchSlip &s : reads.slips) {
        const BatchCard card = batchCardOf(in, reads, s);
        const SlipValues v = slipValues(in, s, card);
        vatAdded += v.vat;
        slipNumbers << s.slipNo;
        if (s.kind == LineKind::Stock)
            out.items << s.itemCode;

        qint64 lineId = 0;
        InvoiceLine *merged = in.merge ? mergeTarget(plan.lines, s, v.price) : nullptr;
        if (merged) {
            merged->quantity += s.quantity;
            merged->amount += s.quantity * v.price;
            merged->description = card.name;
            if (merged->quantity > Money())
                merged->price = merged->amount / merged->quantity;
            merged->withholdingAmount = withheld(*merged);
            merged->lineTotal = merged->amount;
            lineId = merged->lineId;
        } else {
            if (nextLine > numbers.lastLine) {
                out.error = u"Fatura satır numaraları yetmedi."_s;
                return out;
            }
            lineId = nextLine++;
            plan.lines << newLine(in, s, card, v.price, numbers.key, lineId);
        }

        LinePostings p;
        p.slip = postings::SlipInvoicing {s.id, direction, v.price, v.side, v.slipVat, numbers.key, lineId};
        if (v.autoVat)
            planSlipVat(in, reads, s, v, numbers.key, &vehicleAmounts, &p);
        p.updates << tiedRows(s, numbers.key, lineId);
        plan.postings << p;
    }
    if (!vatAdded.isZero())
        plan.accountChanges << postings::AccountChange {in.accountCode, direction, vatAdded};
    const QString slipList = batchSlipNumbers(slipNumbers);
    for (InvoiceLine &l : plan.lines)
        l.note = slipList;
    plan.header = batchHeader(in, reads, numbers, firmAddress, plan.lines);
    return out;
}

} // namespace zepo::invoices
