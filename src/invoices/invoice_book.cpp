#include "invoices/invoice_book.h"

#include "core/db/params.h"
#include "invoices/fiscal_slips.h"
#include "invoices/invoice_take_back.h"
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
        const Scalar taken = slipsBilled(firm, s.registerNo.left(10), s.slipNo, s.date);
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
                QVariantList {s.registerNo, s.slipNo} + dayRange(s.date).params());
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

// The quantities back onto the order, which is totalled again.
QString bookGiveBack(const Database &firm, const OrderGiveBack &g)
{
    if (g.newOrder)
        if (QString e = insertRows(firm, {*g.newOrder}); !e.isEmpty())
            return e;
    if (QString e = bookOrderChanges(firm, g.changes); !e.isEmpty())
        return e;
    if (QString e = insertRows(firm, g.newLines); !e.isEmpty())
        return e;
    return RetotalOrder(firm, g.order);
}

QString execOn(const Database &db, const QString &sql, const QVariantList &params)
{
    const ExecResult r = db.exec(sql, params);
    return r ? QString() : r.error;
}

// The lines, the ledger, warehouse, vehicle, stock and expense rows go; each card keeps what
// the rows left add up to.
QString bookRemovals(Journals &j, const TakeBackPlan &plan, int decimals)
{
    if (QString e = execOn(j.firm, u"DELETE FROM detay WHERE evr = ?"_s, {plan.key}); !e.isEmpty())
        return e;
    for (const LedgerDocument &d : plan.ledgerDocuments)
        if (QString e = j.ledger.removeDocument(d.code, d.account); !e.isEmpty())
            return e;
    if (QString e = j.depots.remove({{u"evrakno"_s, plan.link}}); !e.isEmpty())
        return e;
    if (QString e = execOn(j.firm, u"DELETE FROM arachareket WHERE fis = ?"_s, {plan.link}); !e.isEmpty())
        return e;
    if (QString e = j.stock.removeRowsOnly({{u"fisno"_s, plan.link}}); !e.isEmpty())
        return e;
    for (const auto &[code, change] : plan.stockUndone)
        if (QString e = j.stock.adjust(code, change); !e.isEmpty())
            return e;
    if (QString e = execOn(j.firm, u"DELETE FROM masrafhareketi WHERE fisno = ?"_s, {plan.link});
        !e.isEmpty())
        return e;
    for (const QString &card : plan.expenseCards) {
        const Scalar left = j.firm.scalar(u"SELECT %1 FROM masrafhareketi WHERE masrafkodu = ?"_s.arg(
                                              j.firm.dialect().sumMoney(u"tutari"_s)),
                                          {card});
        if (!left.ok())
            return left.error;
        const Money total = ToMoney(left.value);
        if (QString e = execOn(j.firm, u"UPDATE masraflar SET tutari = ?, tutarf = ? WHERE masrafkodu = ?"_s,
                               {moneyParam(total), total.format(decimals), card});
            !e.isEmpty())
            return e;
    }
    return {};
}

QString bookMoneyBack(Journals &j, const TakeBackPlan &plan, int decimals)
{
    if (plan.cashRow)
        if (QString e
            = postings::CashBook(j.shared, decimals).removeRow(plan.cashRow->first, plan.cashRow->second);
            !e.isEmpty())
            return e;
    if (!plan.bankRow)
        return {};
    postings::BankLedger bank(j.shared, decimals);
    bool found = false;
    if (QString e = bank.removeRow(*plan.bankRow, nullptr, &found); !e.isEmpty())
        return e;
    return plan.resumBank ? bank.resum(*plan.resumBank) : QString();
}

// What other documents had put on the invoice becomes free again.
QString bookReleasedLinks(Journals &j, const TakeBackPlan &plan)
{
    // Only day rows of an operation carry an invoice key there; a trip voucher's header keeps
    // other figures in the column.
    const QString steps[] = {
        u"UPDATE arac_operasyon SET faturad_kno = 0, fatura_kno = 0 WHERE fatura_kno = ? AND bit_saat <> '-'"_s,
        u"UPDATE arac_nakliye SET ftdkno = 0, ftkno = 0 WHERE ftkno = ?"_s,
        u"UPDATE masrafhareketi SET tutari = tutari - kdv, kdv = 0 WHERE fatura_kno = ?"_s,
        u"UPDATE arachareket SET tutar = tutar - kdv_tutar, kdv_tutar = 0, fatura_kno = 0, faturad_kno = 0 "
        "WHERE fatura_kno = ?"_s,
    };
    for (const QString &sql : steps)
        if (QString e = execOn(j.firm, sql, {plan.key}); !e.isEmpty())
            return e;
    return j.ledger.releaseInvoiceSlips(plan.stored.key, plan.stored.accountCode, plan.side);
}

QString bookTakeBack(Journals &j, const TakeBackPlan &plan, int decimals,
                     const std::function<QString(const QString &step)> &beforeStep)
{
    const auto step = [&](const QString &name) { return beforeStep ? beforeStep(name) : QString(); };
    if (QString e = step(u"orders"_s); !e.isEmpty())
        return e;
    if (!plan.refused.isEmpty())
        return plan.refused;
    if (plan.giveBack)
        if (QString e = bookGiveBack(j.firm, *plan.giveBack); !e.isEmpty())
            return e;
    if (QString e = step(u"rows"_s); !e.isEmpty())
        return e;
    if (QString e = bookRemovals(j, plan, decimals); !e.isEmpty())
        return e;
    if (QString e = step(u"money"_s); !e.isEmpty())
        return e;
    if (QString e = bookMoneyBack(j, plan, decimals); !e.isEmpty())
        return e;
    if (QString e = step(u"header"_s); !e.isEmpty())
        return e;
    if (QString e = execOn(j.firm, u"DELETE FROM datalar WHERE evr = ?"_s, {plan.key}); !e.isEmpty())
        return e;
    if (QString e = execOn(j.firm, u"DELETE FROM yazarkasa WHERE fkno = ?"_s, {plan.key}); !e.isEmpty())
        return e;
    if (QString e = step(u"links"_s); !e.isEmpty())
        return e;
    if (plan.releaseLinks)
        if (QString e = bookReleasedLinks(j, plan); !e.isEmpty())
            return e;
    // The card shows its totals as texts too: they follow the amounts as a save's do.
    for (const QString &account : plan.resumAccounts)
        if (QString e = j.ledger.resumWithCopies(account); !e.isEmpty())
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

QString BookTakeBack(const Database &firm, const Database &shared, const TakeBackPlan &plan,
                     int amountDecimals, const std::function<QString(const QString &step)> &beforeStep)
{
    Journals j {firm, shared, postings::LedgerJournal(shared, amountDecimals),
                stock::StockJournal(firm, amountDecimals), stock::DepotJournal(firm, amountDecimals)};
    return bookTakeBack(j, plan, amountDecimals, beforeStep);
}

} // namespace zepo::invoices
