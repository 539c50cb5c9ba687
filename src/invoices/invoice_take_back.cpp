#include "invoices/invoice_take_back.h"

#include "core/db/params.h"
#include "core/numbers/counters.h"
#include "invoices/invoice_codes.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/ledger_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

QString orderSide(const InvoiceHeader &h)
{
    return h.mode == DocumentMode::Sales ? u"A"_s : u"S"_s;
}

QStringList ledgerCodes(const InvoiceHeader &h)
{
    return {lineLedgerCode(h.mode, h.key), paymentLedgerCode(h.mode, h.key)};
}

// The account's open order and the first line of each item given back there; with none open,
// the number a new one would take.
QString readOrder(const Database &firm, StoredInvoice *out)
{
    const QList<GivenBack> lines = givenBackOf(out->lines);
    if (lines.isEmpty())
        return {};
    const InvoiceHeader &h = out->header;
    const Rows found
        = firm.rows(u"SELECT evr FROM sipana WHERE evrak_tipi = ? AND kod = ? AND belge = ? ORDER BY id"_s,
                    {u"Sipariş"_s, h.accountCode, orderSide(h)});
    if (!found.ok())
        return found.error;
    if (found.isEmpty()) {
        out->orderNumber = typedNumberParam(firm, h.number, u"Fatura numarası"_s, &out->orderNumberRefused);
        return {};
    }
    out->order = found.value(0).value(0);
    for (const GivenBack &l : lines) {
        if (out->orderLines.contains(l.code))
            continue;
        const Rows held
            = firm.rows(u"SELECT id, miktar, fiyat FROM sipdetay WHERE evr = ? AND skod = ? ORDER BY id"_s,
                        {*out->order, l.code});
        if (!held.ok())
            return held.error;
        if (!held.isEmpty())
            out->orderLines.insert(l.code,
                                   OrderLine {held.value(0).value(0), ToMoney(held.value(0).value(1)),
                                              ToMoney(held.value(0).value(2))});
    }
    return {};
}

QString readLedgerRows(const Database &shared, StoredInvoice *out)
{
    const QStringList codes = ledgerCodes(out->header);
    const Rows rows = shared.rows(
        u"SELECT musterikodu, kayitno, tutar, belge FROM evraklar WHERE belge = ? OR belge = ? ORDER BY id"_s,
        {codes.at(0), codes.at(1)});
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows) {
        if (!out->ledgerAccounts.contains(r.value(0).toString()))
            out->ledgerAccounts << r.value(0).toString();
        if (r.value(3).toString() == codes.at(0))
            out->ledgerCharged.insert(ToMoney(r.value(1)).wholePart(), ToMoney(r.value(2)));
    }
    return {};
}

// The movement and expense rows the invoice wrote in the firm's database.
QString readFirmRows(const Database &firm, StoredInvoice *out)
{
    const QString link = invoiceLink(out->header.key);
    const Rows stock = firm.rows(u"SELECT stokkodu, girencikan, adet, fiyati, tutari, kayitno, belge "
                                 "FROM evrakstok WHERE fisno = ? ORDER BY id"_s,
                                 {link});
    if (!stock.ok())
        return stock.error;
    for (const Row &r : stock)
        out->stockRows.append({r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)),
                               ToMoney(r.value(3)), ToMoney(r.value(4)), ToMoney(r.value(5)).wholePart(),
                               r.value(6).toString()});
    const Rows codes = firm.rows(u"SELECT DISTINCT masrafkodu FROM masrafhareketi WHERE fisno = ?"_s, {link});
    if (!codes.ok())
        return codes.error;
    for (const Row &c : codes)
        out->expenseCards << c.value(0).toString();
    return {};
}

// The payment's cash row, its EFT row with the card it is on, and the accounts' cards.
QString readMoneyRows(const Database &shared, int decimals, StoredInvoice *out)
{
    const InvoiceHeader &h = out->header;
    const QString link = invoiceLink(h.key);
    const QString book = postings::cashBookOf(symbolOf(h.currency));
    const Rows cash
        = shared.rows(u"SELECT id FROM %1 WHERE \"evrak no\" = ? ORDER BY id"_s.arg(book), {link});
    if (!cash.ok())
        return cash.error;
    if (!cash.isEmpty())
        out->cashRow = cash.value(0).value(0);
    const Rows bank = shared.rows(
        u"SELECT id, bankakodu FROM bankahareket WHERE evrakno = ? AND sube = 'EFT' ORDER BY id"_s, {link});
    if (!bank.ok())
        return bank.error;
    if (!bank.isEmpty()) {
        out->bankRow = bank.value(0).value(0);
        out->bankCode = bank.value(0).value(1).toString();
        postings::BankCard values;
        if (QString e = postings::BankLedger(shared, decimals).card(out->bankCode, &values, &out->bankCard);
            !e.isEmpty())
            return e;
    }
    QStringList accounts = out->ledgerAccounts;
    if (!accounts.contains(h.accountCode))
        accounts << h.accountCode;
    const postings::LedgerJournal journal(shared, decimals);
    for (const QString &account : accounts) {
        bool found = false;
        if (QString e = journal.hasCard(account, &found); !e.isEmpty())
            return e;
        if (found)
            out->accountCards.insert(account);
    }
    return {};
}

RowInsert newOrderRow(const InvoiceHeader &h, const QVariant &order, const QVariant &number)
{
    return {u"sipana"_s,
            {{u"kod"_s, h.accountCode},
             {u"ad"_s, h.title},
             {u"firma"_s, h.title},
             {u"adres"_s, h.address},
             {u"sehir"_s, h.city},
             {u"vda"_s, h.taxOffice},
             {u"vno"_s, h.taxNumber},
             {u"evr"_s, order},
             {u"belge"_s, orderSide(h)},
             {u"istel"_s, u"-"_s},
             {u"seri"_s, h.series},
             {u"evrak_tipi"_s, u"Sipariş"_s},
             {u"no"_s, number},
             {u"tarih"_s, dayParam(h.date)},
             {u"top"_s, moneyParam(Money())},
             {u"isk"_s, moneyParam(Money())},
             {u"aratop"_s, moneyParam(Money())},
             {u"kdv"_s, moneyParam(Money())},
             {u"gtop"_s, moneyParam(Money())}}};
}

RowInsert newOrderLine(const GivenBack &l, Money quantity, const QVariant &order, qint64 lineId)
{
    return {u"sipdetay"_s,
            {{u"skod"_s, l.code},
             {u"sad"_s, l.name},
             {u"miktar"_s, moneyParam(quantity)},
             {u"fiyat"_s, moneyParam(l.price)},
             {u"isk"_s, moneyParam(l.discount)},
             {u"kdv"_s, moneyParam(l.vat)},
             {u"tutar"_s, moneyParam(quantity * l.price)},
             {u"belge"_s, l.vatMode.isEmpty() ? u"E"_s : l.vatMode},
             {u"evr"_s, order},
             {u"kno"_s, keyParam(lineId)}}};
}

// The quantities go back onto the item's line of the open order, or onto a new line (and a new
// order when none is open); an item given back twice adds to the line the first opened.
std::optional<OrderGiveBack> planGiveBack(const StoredInvoice &s, const InvoiceNumbers &numbers,
                                          QString *refused)
{
    const QList<GivenBack> lines = givenBackOf(s.lines);
    if (lines.isEmpty())
        return std::nullopt;
    OrderGiveBack out;
    if (s.order) {
        out.order = *s.order;
    } else {
        if (!s.orderNumberRefused.isEmpty()) {
            *refused = s.orderNumberRefused;
            return std::nullopt;
        }
        out.order = keyParam(numbers.key);
        out.newOrder = newOrderRow(s.header, out.order, s.orderNumber);
    }
    QHash<QString, qsizetype> changed, added;
    QList<Money> addedQuantities;
    for (const GivenBack &l : lines) {
        if (s.order && s.orderLines.contains(l.code)) {
            const OrderLine &held = s.orderLines.value(l.code);
            if (!changed.contains(l.code)) {
                changed.insert(l.code, out.changes.size());
                out.changes << OrderLineChange {held.id, held.quantity, {}};
            }
            OrderLineChange &c = out.changes[changed.value(l.code)];
            c.rest = *c.rest + l.quantity;
            c.amount = *c.rest * held.price;
        } else if (added.contains(l.code)) {
            const qsizetype at = added.value(l.code);
            addedQuantities[at] += l.quantity;
            RowInsert &row = out.newLines[at];
            row.row.insert(u"miktar"_s, moneyParam(addedQuantities.at(at)));
            row.row.insert(u"tutar"_s,
                           moneyParam(addedQuantities.at(at) * ToMoney(row.row.value(u"fiyat"_s))));
        } else {
            added.insert(l.code, out.newLines.size());
            addedQuantities << l.quantity;
            out.newLines << newOrderLine(l, l.quantity, out.order,
                                         numbers.lineId(int(out.newLines.size()) + 1));
        }
    }
    return out;
}

// Each card gives back exactly what its row added: a purchase added the ledger amount of its
// line to the value left, kept on the line (an older line: its ledger row).
QList<std::pair<QString, stock::StockTotalsChange>> planStock(const StoredInvoice &s)
{
    const InvoiceHeader &h = s.header;
    const bool purchase = h.mode == DocumentMode::Purchase;
    QHash<QString, Money> added;
    for (const InvoiceLine &l : s.lines)
        if (purchase && !l.stockValue.isZero())
            added.insert(stock::StockRowCode::invoiceLine(true, h.key, l.lineId), l.stockValue);
    QList<std::pair<QString, stock::StockTotalsChange>> out;
    for (const auto &r : s.stockRows) {
        const stock::Direction direction = stock::directionOf(r.direction);
        stock::StockTotalsChange change = stock::StockTotalsChange::of(direction, r.quantity, r.value);
        if (added.contains(r.code))
            change = stock::StockTotalsChange::of(direction, r.quantity, r.value, added.value(r.code));
        else if (purchase && s.ledgerCharged.contains(r.postingNo))
            change = stock::StockTotalsChange::of(direction, r.quantity, r.value,
                                                  s.ledgerCharged.value(r.postingNo));
        out.append({r.stockCode, change.undone()});
    }
    return out;
}

} // namespace

QList<GivenBack> givenBackOf(const QList<InvoiceLine> &lines)
{
    QList<GivenBack> out;
    for (const InvoiceLine &l : lines)
        if (l.orderDeducted > Money() && l.note != u"GG")
            out << GivenBack {l.code,
                              l.description,
                              l.orderDeducted,
                              l.price,
                              l.discountRate,
                              l.vatRate,
                              lineRow(l).value(u"hal"_s).toString()};
    return out;
}

QString ReadStoredInvoice(const Database &firm, const Database &shared, qint64 key, int amountDecimals,
                          StoredInvoice *out)
{
    QString error;
    const std::optional<InvoiceHeader> header = loadHeader(firm, key, &error);
    if (!header)
        return error.isEmpty() ? u"Fatura bulunamadı."_s : error;
    out->header = *header;
    out->lines = loadLines(firm, key, &error);
    if (!error.isEmpty())
        return error;
    if (QString e = readOrder(firm, out); !e.isEmpty())
        return e;
    if (QString e = readLedgerRows(shared, out); !e.isEmpty())
        return e;
    if (QString e = readFirmRows(firm, out); !e.isEmpty())
        return e;
    return readMoneyRows(shared, amountDecimals, out);
}

TakeBackPlan PlanTakeBack(const StoredInvoice &stored, const InvoiceNumbers &numbers, bool explicitCancel)
{
    const InvoiceHeader &h = stored.header;
    TakeBackPlan plan;
    plan.stored = h;
    plan.giveBack = planGiveBack(stored, numbers, &plan.refused);
    plan.key = keyParam(h.key);
    plan.link = invoiceLink(h.key);
    const QStringList codes = ledgerCodes(h);
    for (const QString &account : stored.ledgerAccounts)
        for (const QString &code : codes)
            plan.ledgerDocuments << LedgerDocument {code, account};
    plan.stockUndone = planStock(stored);
    plan.expenseCards = stored.expenseCards;
    if (stored.cashRow)
        plan.cashRow = std::pair {postings::cashBookOf(symbolOf(h.currency)), *stored.cashRow};
    plan.bankRow = stored.bankRow;
    if (stored.bankRow && stored.bankCard)
        plan.resumBank = stored.bankCode;
    plan.releaseLinks = explicitCancel;
    plan.side = h.mode == DocumentMode::Sales ? MovementDirection::Cikan : MovementDirection::Giren;
    QStringList accounts = stored.ledgerAccounts;
    if (!accounts.contains(h.accountCode))
        accounts << h.accountCode;
    for (const QString &account : accounts)
        if (stored.accountCards.contains(account))
            plan.resumAccounts << account;
    return plan;
}

} // namespace zepo::invoices
