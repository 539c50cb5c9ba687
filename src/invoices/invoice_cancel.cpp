#include "invoices/invoice_cancel.h"

#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "invoices/invoice_numbering.h"
#include "invoices/order_totals.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/depot_journal.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

QString exec(const Database &db, const QString &sql, const QVariantList &params)
{
    const ExecResult r = db.exec(sql, params);
    return r ? QString() : r.error;
}

// The stored lines' figures the order give-back takes.
struct GivenBack
{
    QString code, name;
    Money quantity, price, discount, vat;
    QString vatMode; // hal
};

// The quantities the invoice took off the stored account's open order go back to it: onto the
// item's line, or a new line (and a new order when none is open); then the order is totalled
// again.
QString giveBackToOrder(const Database &firm, const InvoiceHeader &h, const QList<GivenBack> &lines,
                        const InvoiceNumbers &numbers)
{
    if (lines.isEmpty())
        return {};
    const QString side = h.mode == DocumentMode::Sales ? u"A"_s : u"S"_s;
    const Rows found
        = firm.rows(u"SELECT evr FROM sipana WHERE evrak_tipi = ? AND kod = ? AND belge = ? ORDER BY id"_s,
                    {u"Sipariş"_s, h.accountCode, side});
    if (!found.ok())
        return found.error;
    QVariant order = found.isEmpty() ? QVariant() : found.value(0).value(0);
    if (found.isEmpty()) {
        QString refused;
        const QVariant number = typedNumberParam(firm, h.number, u"Fatura numarası"_s, &refused);
        if (!refused.isEmpty())
            return refused;
        order = keyParam(numbers.key);
        const ExecResult added = firm.insertRow(u"sipana"_s,
                                                {{u"kod"_s, h.accountCode},
                                                 {u"ad"_s, h.title},
                                                 {u"firma"_s, h.title},
                                                 {u"adres"_s, h.address},
                                                 {u"sehir"_s, h.city},
                                                 {u"vda"_s, h.taxOffice},
                                                 {u"vno"_s, h.taxNumber},
                                                 {u"evr"_s, order},
                                                 {u"belge"_s, side},
                                                 {u"istel"_s, u"-"_s},
                                                 {u"seri"_s, h.series},
                                                 {u"evrak_tipi"_s, u"Sipariş"_s},
                                                 {u"no"_s, number},
                                                 {u"tarih"_s, dayParam(h.date)},
                                                 {u"top"_s, moneyParam(Money())},
                                                 {u"isk"_s, moneyParam(Money())},
                                                 {u"aratop"_s, moneyParam(Money())},
                                                 {u"kdv"_s, moneyParam(Money())},
                                                 {u"gtop"_s, moneyParam(Money())}},
                                                Fit::CutTexts);
        if (!added)
            return added.error;
    }
    int added = 0;
    for (const GivenBack &l : lines) {
        const Rows held
            = firm.rows(u"SELECT id, miktar, fiyat FROM sipdetay WHERE evr = ? AND skod = ? ORDER BY id"_s,
                        {order, l.code});
        if (!held.ok())
            return held.error;
        if (!held.isEmpty()) {
            const Money quantity = ToMoney(held.value(0).value(1)) + l.quantity;
            if (QString e
                = exec(firm, u"UPDATE sipdetay SET miktar = ?, tutar = ? WHERE id = ?"_s,
                       {moneyParam(quantity), moneyParam(quantity * ToMoney(held.value(0).value(2))),
                        held.value(0).value(0)});
                !e.isEmpty())
                return e;
            continue;
        }
        ++added;
        const ExecResult line = firm.insertRow(u"sipdetay"_s,
                                               {{u"skod"_s, l.code},
                                                {u"sad"_s, l.name},
                                                {u"miktar"_s, moneyParam(l.quantity)},
                                                {u"fiyat"_s, moneyParam(l.price)},
                                                {u"isk"_s, moneyParam(l.discount)},
                                                {u"kdv"_s, moneyParam(l.vat)},
                                                {u"tutar"_s, moneyParam(l.quantity * l.price)},
                                                {u"belge"_s, l.vatMode.isEmpty() ? u"E"_s : l.vatMode},
                                                {u"evr"_s, order},
                                                {u"kno"_s, keyParam(numbers.lineId(added))}},
                                               Fit::CutTexts);
        if (!line)
            return line.error;
    }
    return RetotalOrder(firm, order);
}

// The ledger rows of the invoice and of its payment: the accounts they were on, and what each
// line's row charged, by its posting number.
struct LedgerRows
{
    QStringList accounts;
    QHash<qint64, Money> charged;
};

QString readLedgerRows(const Database &shared, const QStringList &codes, LedgerRows *out)
{
    const Rows rows = shared.rows(
        u"SELECT musterikodu, kayitno, tutar, belge FROM evraklar WHERE belge = ? OR belge = ? ORDER BY id"_s,
        {codes.at(0), codes.at(1)});
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows) {
        if (!out->accounts.contains(r.value(0).toString()))
            out->accounts << r.value(0).toString();
        if (r.value(3).toString() == codes.at(0))
            out->charged.insert(ToMoney(r.value(1)).wholePart(), ToMoney(r.value(2)));
    }
    return {};
}

// The stock rows go, and each card gives back exactly what its row added: a purchase added the
// ledger amount of its line to the value left, kept on the line (an older line: its ledger row).
QString removeStock(const Database &firm, const InvoiceHeader &h, const QList<InvoiceLine> &lines,
                    const QString &link, const LedgerRows &ledger, int decimals)
{
    const bool purchase = h.mode == DocumentMode::Purchase;
    QHash<QString, Money> added;
    for (const InvoiceLine &l : lines)
        if (purchase && !l.stockValue.isZero())
            added.insert(stock::StockRowCode::invoiceLine(true, h.key, l.lineId), l.stockValue);
    stock::StockJournal journal(firm, decimals);
    QList<stock::StockJournal::Removed> removed;
    if (QString e = journal.removeRowsOnly({{u"fisno"_s, link}}, &removed); !e.isEmpty())
        return e;
    for (const auto &r : removed) {
        const stock::Direction direction = stock::directionOf(r.direction);
        stock::StockTotalsChange change = stock::StockTotalsChange::of(direction, r.quantity, r.value);
        if (added.contains(r.code))
            change = stock::StockTotalsChange::of(direction, r.quantity, r.value, added.value(r.code));
        else if (purchase && ledger.charged.contains(r.postingNo))
            change = stock::StockTotalsChange::of(direction, r.quantity, r.value,
                                                  ledger.charged.value(r.postingNo));
        if (QString e = journal.adjust(r.stockCode, change.undone()); !e.isEmpty())
            return e;
    }
    return {};
}

// The expense rows go, and each card they were on keeps the sum of the movements left.
QString removeExpenses(const Database &firm, const QString &link, int decimals)
{
    const Rows codes = firm.rows(u"SELECT DISTINCT masrafkodu FROM masrafhareketi WHERE fisno = ?"_s, {link});
    if (!codes.ok())
        return codes.error;
    if (QString e = exec(firm, u"DELETE FROM masrafhareketi WHERE fisno = ?"_s, {link}); !e.isEmpty())
        return e;
    for (const Row &c : codes) {
        const Scalar left = firm.scalar(
            u"SELECT %1 FROM masrafhareketi WHERE masrafkodu = ?"_s.arg(firm.dialect().sumMoney(u"tutari"_s)),
            {c.value(0)});
        if (!left.ok())
            return left.error;
        const Money total = ToMoney(left.value);
        if (QString e = exec(firm, u"UPDATE masraflar SET tutari = ?, tutarf = ? WHERE masrafkodu = ?"_s,
                             {moneyParam(total), total.format(decimals), c.value(0)});
            !e.isEmpty())
            return e;
    }
    return {};
}

// The payment's cash row in the book of the stored currency, and its bank row with the card
// summed again.
QString removePayment(const Database &shared, const InvoiceHeader &h, const QString &link, int decimals)
{
    const QString book = postings::cashBookOf(symbolOf(h.currency));
    const Rows cash
        = shared.rows(u"SELECT id FROM %1 WHERE \"evrak no\" = ? ORDER BY id"_s.arg(book), {link});
    if (!cash.ok())
        return cash.error;
    if (!cash.isEmpty())
        if (QString e = postings::CashBook(shared, decimals).removeRow(book, cash.value(0).value(0));
            !e.isEmpty())
            return e;

    const Rows bank = shared.rows(
        u"SELECT id FROM bankahareket WHERE evrakno = ? AND sube = 'EFT' ORDER BY id"_s, {link});
    if (!bank.ok())
        return bank.error;
    if (bank.isEmpty())
        return {};
    postings::BankLedger ledger(shared, decimals);
    QString code;
    bool found = false;
    if (QString e = ledger.removeRow(bank.value(0).value(0), &code, &found); !e.isEmpty())
        return e;
    bool card = false;
    postings::BankCard values;
    if (QString e = ledger.card(code, &values, &card); !e.isEmpty())
        return e;
    return card ? ledger.resum(code) : QString();
}

// What other documents had put on the invoice becomes free again.
QString releaseLinks(const Database &firm, const Database &shared, const InvoiceHeader &h, int decimals)
{
    const QVariant key = keyParam(h.key);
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
        if (QString e = exec(firm, sql, {key}); !e.isEmpty())
            return e;
    const MovementDirection side
        = h.mode == DocumentMode::Sales ? MovementDirection::Cikan : MovementDirection::Giren;
    return postings::LedgerJournal(shared, decimals).releaseInvoiceSlips(h.key, h.accountCode, side);
}

QString logText(const InvoiceHeader &h)
{
    return h.title.left(20) + u' ' + formatShortDate(h.date) + u' ' + h.series + u'-' + h.number;
}

} // namespace

QString cancelQuestion()
{
    return u"SEÇİLEN FATURA İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ"_s;
}

QString cancelInUnit(const Session &session, const Database &firm, const Database &shared,
                     const CancelRequest &request, InvoiceHeader *stored)
{
    const auto step
        = [&](const QString &name) { return request.beforeStep ? request.beforeStep(name) : QString(); };
    const int decimals = session.amountDecimals;
    QString error;
    const std::optional<InvoiceHeader> header = loadHeader(firm, request.key, &error);
    if (!header)
        return error.isEmpty() ? u"Fatura bulunamadı."_s : error;
    const InvoiceHeader &h = *header;
    *stored = h;
    const QList<InvoiceLine> lines = loadLines(firm, request.key, &error);
    if (!error.isEmpty())
        return error;

    if (QString e = step(u"numbers"_s); !e.isEmpty())
        return e;
    const InvoiceNumbers numbers = ReserveCancelNumbers(shared, int(lines.size()));
    if (!numbers.ok())
        return numbers.error;

    if (QString e = step(u"orders"_s); !e.isEmpty())
        return e;
    QList<GivenBack> givenBack;
    for (const InvoiceLine &l : lines)
        if (l.orderDeducted > Money() && l.note != u"GG")
            givenBack << GivenBack {l.code,
                                    l.description,
                                    l.orderDeducted,
                                    l.price,
                                    l.discountRate,
                                    l.vatRate,
                                    lineRow(l).value(u"hal"_s).toString()};
    if (QString e = giveBackToOrder(firm, h, givenBack, numbers); !e.isEmpty())
        return e;

    if (QString e = step(u"rows"_s); !e.isEmpty())
        return e;
    const QVariant key = keyParam(h.key);
    const QString link = invoiceLink(h.key);
    if (QString e = exec(firm, u"DELETE FROM detay WHERE evr = ?"_s, {key}); !e.isEmpty())
        return e;
    LedgerRows ledger;
    const QStringList codes {lineLedgerCode(h.mode, h.key), paymentLedgerCode(h.mode, h.key)};
    if (QString e = readLedgerRows(shared, codes, &ledger); !e.isEmpty())
        return e;
    postings::LedgerJournal journal(shared, decimals);
    for (const QString &account : ledger.accounts)
        for (const QString &code : codes)
            if (QString e = journal.removeDocument(code, account); !e.isEmpty())
                return e;
    if (QString e = stock::DepotJournal(firm, decimals).remove({{u"evrakno"_s, link}}); !e.isEmpty())
        return e;
    if (QString e = exec(firm, u"DELETE FROM arachareket WHERE fis = ?"_s, {link}); !e.isEmpty())
        return e;
    if (QString e = removeStock(firm, h, lines, link, ledger, decimals); !e.isEmpty())
        return e;
    if (QString e = removeExpenses(firm, link, decimals); !e.isEmpty())
        return e;

    if (QString e = step(u"money"_s); !e.isEmpty())
        return e;
    if (QString e = removePayment(shared, h, link, decimals); !e.isEmpty())
        return e;

    if (QString e = step(u"header"_s); !e.isEmpty())
        return e;
    if (QString e = exec(firm, u"DELETE FROM datalar WHERE evr = ?"_s, {key}); !e.isEmpty())
        return e;
    if (QString e = exec(firm, u"DELETE FROM yazarkasa WHERE fkno = ?"_s, {key}); !e.isEmpty())
        return e;

    if (QString e = step(u"links"_s); !e.isEmpty())
        return e;
    if (request.explicitCancel)
        if (QString e = releaseLinks(firm, shared, h, decimals); !e.isEmpty())
            return e;
    QStringList accounts = ledger.accounts;
    if (!accounts.contains(h.accountCode))
        accounts << h.accountCode;
    for (const QString &account : accounts) {
        bool found = false;
        if (QString e = journal.hasCard(account, &found); !e.isEmpty())
            return e;
        // The card shows its totals as texts too: they follow the amounts as a save's do.
        if (found)
            if (QString e = journal.resumWithCopies(account); !e.isEmpty())
                return e;
    }
    return {};
}

CancelResult CancelInvoice(const Session &session, const CancelRequest &request)
{
    using Kind = CancelResult::Kind;
    CancelResult out;
    if (session.firmLocked == 1 || request.key == 0 || session.rightInvoices == 0) {
        out.kind = Kind::Nothing;
        return out;
    }
    QString error;
    const std::optional<InvoiceHeader> header = loadHeader(session.firmConnection, request.key, &error);
    if (!header) {
        out.kind = error.isEmpty() ? Kind::Nothing : Kind::Failed;
        out.message = error;
        return out;
    }
    out.stored = *header;
    if (ClosedPeriodLock(session, header->date)) {
        out.kind = Kind::Refused;
        out.message = closedPeriodMessage();
        out.title = u"Uyarı"_s;
        return out;
    }
    if (request.explicitCancel)
        for (int i = 0; i < 3; ++i)
            if (!askYes(cancelQuestion(), Answer::No, Icon::Warning, u"UYARI"_s)) {
                out.kind = Kind::Nothing;
                return out;
            }
    if (request.explicitCancel && request.confirmed)
        request.confirmed();

    InvoiceHeader stored;
    const QString failed = postAcross(session.firmConnection, session.sharedConnection,
                                      [&](const Database &firm, const Database &shared) {
                                          return cancelInUnit(session, firm, shared, request, &stored);
                                      });
    if (!failed.isEmpty()) {
        out.kind = Kind::Failed;
        out.message = failed;
        return out;
    }
    out.stored = stored;
    WriteUserLog(session, u"FATURA"_s, logText(stored), u"SİL"_s, keyParam(stored.key), stored.accountCode,
                 moneyParam(ToMoney(request.shown.grandTotal)));
    if (request.explicitCancel)
        out.notice = cancelNoticeText(session.firmCode, session.currentUserCode, stored, request.shown);
    return out;
}

QString cancelNoticeText(const QString &firmCode, const QString &userCode, const InvoiceHeader &h,
                         const CancelShown &shown)
{
    const QString kind = h.mode == DocumentMode::Sales ? u"SATIŞ"_s : u"ALIŞ"_s;
    return firmCode + u" FTR "_s + h.title.left(50) + u' ' + formatShortDate(h.date) + u" Fatura No="_s
        + h.series + h.number + u' ' + shown.firstLineText.left(40) + u' ' + shown.grandTotal + shown.currency
        + u' ' + kind + u" Faturası "_s + u"Silindi! Kd:"_s + userCode;
}

void sendCancelNotice(const Session &session, const QString &text)
{
    SendScenarioSms(session, smsScenario::invoiceDelete, text);
}

InvoiceSaveResult CorrectInvoice(const Session &session, qint64 storedKey, InvoiceSave save)
{
    InvoiceSaveResult refused;
    refused.kind = InvoiceSaveResult::Kind::Refused;
    QString error;
    const std::optional<InvoiceHeader> stored = loadHeader(session.firmConnection, storedKey, &error);
    if (!stored) {
        refused.kind = InvoiceSaveResult::Kind::Failed;
        refused.message = error.isEmpty() ? u"Fatura bulunamadı."_s : error;
        return refused;
    }
    if (ClosedPeriodLock(session, stored->date) || ClosedPeriodLock(session, save.header.date)) {
        refused.message = closedPeriodMessage();
        refused.title = u"Uyarı"_s;
        return refused;
    }
    const InvoiceHeader &h = save.header;
    const bool taken = IsDuplicateNumber(session.firmConnection,
                                         {h.mode, h.series, h.number, h.accountCode, storedKey}, &error);
    if (!error.isEmpty() || taken) {
        refused.kind = error.isEmpty() ? refused.kind : InvoiceSaveResult::Kind::Failed;
        refused.message = error.isEmpty() ? duplicateNumberMessage() : error;
        refused.title = u"UYARI"_s;
        refused.focus = InvoiceSaveResult::NumberBox;
        return refused;
    }
    const DayRates rates = LoadDayRates(session.masterConnection, h.date).value_or(DayRates {});
    if ((h.currency == Currency::Dollar && rates.usd.isZero())
        || (h.currency == Currency::Euro && rates.eur.isZero())) {
        refused.kind = InvoiceSaveResult::Kind::NeedsRates;
        return refused;
    }
    save.corrected = storedKey;
    CancelRequest silent;
    silent.key = storedKey;
    silent.explicitCancel = false;
    const auto earlier = save.firstInUnit;
    save.firstInUnit = [&session, silent, earlier](const Database &firm, const Database &shared) {
        InvoiceHeader ignored;
        if (QString e = cancelInUnit(session, firm, shared, silent, &ignored); !e.isEmpty())
            return e;
        return earlier ? earlier(firm, shared) : QString();
    };
    return SaveInvoice(session, save);
}

} // namespace zepo::invoices
