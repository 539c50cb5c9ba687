#include "invoices/invoice_book.h"

#include "core/db/params.h"
#include "invoices/order_totals.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/depot_journal.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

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

struct Journals
{
    const Database &firm, &shared;
    postings::LedgerJournal ledger;
    stock::StockJournal stock;
    stock::DepotJournal depots;
    Booked::Stop stop = Booked::Stop::None;
};

QString insertRows(const Database &db, const QList<RowInsert> &rows)
{
    for (const RowInsert &r : rows)
        if (const ExecResult done = db.insertRow(r.table, r.row, Fit::CutTexts); !done)
            return done.error;
    return {};
}

QString bookOrderChanges(const Database &firm, const QList<OrderLineChange> &changes)
{
    for (const OrderLineChange &c : changes) {
        const ExecResult r = c.rest ? firm.exec(u"UPDATE sipdetay SET miktar = ?, tutar = ? WHERE id = ?"_s,
                                                {moneyParam(*c.rest), moneyParam(c.amount), c.id})
                                    : firm.exec(u"DELETE FROM sipdetay WHERE id = ?"_s, {c.id});
        if (!r)
            return r.error;
    }
    return {};
}

// The stock, warehouse, vehicle, expense and order rows of one line.
QString bookLineRows(Journals &j, const LinePostings &p)
{
    if (p.stock) {
        if (QString e = j.stock.post(p.stock->row, p.stock->change); !e.isEmpty())
            return e;
        if (p.stock->lastPurchasePrice) {
            const ExecResult last
                = j.firm.exec(u"UPDATE stok SET \"son alis fiyati\" = ? WHERE stokkodu = ?"_s,
                              {moneyParam(*p.stock->lastPurchasePrice), p.stock->row.stockCode});
            if (!last)
                return last.error;
        }
    }
    if (p.depot)
        if (QString e = j.depots.add(*p.depot); !e.isEmpty())
            return e;
    if (p.vehicle)
        if (QString e = insertRows(j.firm, {*p.vehicle}); !e.isEmpty())
            return e;
    if (p.expenseTotal) {
        const ExecResult raised = j.firm.exec(
            u"UPDATE masraflar SET tutari = ?, tutarf = ? WHERE masrafkodu = ?"_s,
            {moneyParam(p.expenseTotal->total), p.expenseTotal->totalText, p.expenseTotal->code});
        if (!raised)
            return raised.error;
    }
    if (QString e = insertRows(j.firm, p.expenseRows); !e.isEmpty())
        return e;
    return bookOrderChanges(j.firm, p.orderChanges);
}

QString bookLine(Journals &j, const LinePostings &p)
{
    if (p.relink)
        if (QString e = j.ledger.relinkInvoiceLine(*p.relink, p.relinkWithholding); !e.isEmpty())
            return e;
    if (p.slip) {
        bool stamped = false;
        if (QString e = j.ledger.invoiceSlip(*p.slip, &stamped); !e.isEmpty())
            return e;
        if (!stamped) {
            j.stop = Booked::Stop::SlipTaken;
            return u"-"_s;
        }
    }
    if (p.revalue)
        if (QString e = j.stock.revalue(p.revalue->postingNo, p.revalue->stockCode, p.revalue->value);
            !e.isEmpty())
            return e;
    for (const RowUpdate &u : p.updates)
        if (const ExecResult r = j.firm.exec(u.sql, u.params); !r)
            return r.error;
    if (p.ledger)
        if (QString e = j.ledger.add(*p.ledger); !e.isEmpty())
            return e;
    return bookLineRows(j, p);
}

QString bookHeader(Journals &j, const InvoicePlan &plan)
{
    if (QString e = insertHeader(j.firm, plan.header); !e.isEmpty())
        return e;
    if (!plan.corrected)
        return {};
    // Only day rows of an operation carry an invoice key there; a trip voucher's header keeps
    // other figures in the column.
    const ExecResult days = j.firm.exec(
        u"UPDATE arac_operasyon SET fatura_kno = ? WHERE fatura_kno = ? AND bit_saat <> '-'"_s,
        {moneyParam(Money::fromInt(plan.header.key)), moneyParam(Money::fromInt(*plan.corrected))});
    if (!days)
        return days.error;
    return j.ledger.repointInvoice(*plan.corrected, plan.header.key);
}

QString bookPayment(Journals &j, const PaymentPlan &p, int decimals)
{
    if (p.cash)
        if (QString e = postings::CashBook(j.shared, decimals).add(*p.cash); !e.isEmpty())
            return e;
    if (p.bank) {
        postings::BankLedger bank(j.shared, decimals);
        if (QString e = bank.add(*p.bank); !e.isEmpty())
            return e;
        if (p.resumBank)
            if (QString e = bank.resum(p.bankCode); !e.isEmpty())
                return e;
    }
    if (p.counter)
        return j.ledger.add(*p.counter);
    return {};
}

QString book(Journals &j, const InvoicePlan &plan, const BookTerms &terms)
{
    const auto step
        = [&](const QString &name) { return terms.beforeStep ? terms.beforeStep(name) : QString(); };
    if (plan.corrected) {
        // The notes follow the new key.
        const ExecResult notes = j.shared.exec(
            u"UPDATE aciklamalar SET kno = ? WHERE islem = 'FATURA' AND kno = ?"_s,
            {moneyParam(Money::fromInt(plan.header.key)), moneyParam(Money::fromInt(*plan.corrected))});
        if (!notes)
            return notes.error;
    }
    if (QString e = step(u"rows"_s); !e.isEmpty())
        return e;
    for (const LinePostings &p : plan.postings)
        if (QString e = bookLine(j, p); !e.isEmpty())
            return e;
    if (plan.order)
        if (QString e = RetotalOrder(j.firm, *plan.order); !e.isEmpty())
            return e;

    if (QString e = step(u"lines"_s); !e.isEmpty())
        return e;
    for (const InvoiceLine &l : plan.lines)
        if (QString e = insertLine(j.firm, l); !e.isEmpty())
            return e;
    if (QString e = step(u"header"_s); !e.isEmpty())
        return e;
    if (QString e = bookHeader(j, plan); !e.isEmpty())
        return e;

    if (QString e = step(u"payment"_s); !e.isEmpty())
        return e;
    if (QString e = bookPayment(j, plan.payment, terms.amountDecimals); !e.isEmpty())
        return e;
    bool billed = false;
    if (QString e = linkFiscalSlips(j.firm, plan.fiscalSlips, plan.header.key, &billed); !e.isEmpty()) {
        if (billed)
            j.stop = Booked::Stop::SlipBilled;
        return e;
    }
    if (QString e = insertRows(j.firm, plan.supplierTexts); !e.isEmpty())
        return e;

    if (QString e = step(u"account"_s); !e.isEmpty())
        return e;
    for (const postings::AccountChange &c : plan.accountChanges)
        if (QString e = j.ledger.raise(c); !e.isEmpty())
            return e;
    return {};
}

} // namespace

Booked BookInvoice(const Database &firm, const Database &shared, const InvoicePlan &plan,
                   const BookTerms &terms)
{
    Journals j {firm, shared, postings::LedgerJournal(shared, terms.amountDecimals),
                stock::StockJournal(firm, terms.amountDecimals),
                stock::DepotJournal(firm, terms.amountDecimals)};
    Booked out;
    out.error = book(j, plan, terms);
    out.stop = j.stop;
    return out;
}

} // namespace zepo::invoices
