#include "postings/reversal.h"

#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/cheque_register.h"
#include "postings/ledger_journal.h"
#include "postings/posting.h"
#include "postings/posting_numbers.h"
#include "postings/stock_journal.h"

#include <QHash>

#include <algorithm>

namespace zepo {

namespace {

const QString noOriginHandlerText = QStringLiteral("Bu Kayıt Araç ve Nakliye Bölümünden Silinir!");

// The three prices mean nothing once nothing is left of the item.
QString zeroPricesWhenEmpty(const Database &db, const QString &stockCode)
{
    const ExecResult r = db.exec(
        QStringLiteral("UPDATE stok SET \"ortalama alis fiyati\" = ?, \"son alis fiyati\" = ?, "
                       "\"ortalama satis\" = ? WHERE stokkodu = ? AND \"kalan mik\" = ?"),
        {moneyParam(Money()), moneyParam(Money()), moneyParam(Money()), stockCode, moneyParam(Money())});
    return r.ok ? QString() : r.error;
}

QString removeStock(const Database &firm, const Database &shared, const LedgerPass &p)
{
    const QString stockCode = p.parts.at(7);
    stock::StockJournal journal(firm, p.amountDecimals);
    if (QString e = journal.remove({{QStringLiteral("kayitno"), moneyParam(p.identity.kayitno)},
                                    {QStringLiteral("stokkodu"), stockCode}});
        !e.isEmpty())
        return e;
    if (QString e = zeroPricesWhenEmpty(firm, stockCode); !e.isEmpty())
        return e;
    if (firm.sameDatabase(shared))
        return {};
    // The fuel mirror at the head office: "X-n-0-0-account-code-0-n", the other way round.
    const Rows mirror
        = shared.rows(QStringLiteral("SELECT id, belge, stokkodu FROM evrakstok WHERE kayitno = ?"),
                      {moneyParam(p.identity.kayitno)});
    if (!mirror.ok())
        return mirror.error;
    const QString n = p.parts.at(3);
    const QString otherLetter
        = p.parts.at(1) == QStringLiteral("G") ? QStringLiteral("Ç") : QStringLiteral("G");
    stock::StockJournal mirrorJournal(shared, p.amountDecimals);
    for (const Row &r : mirror) {
        const QStringList f = r.value(1).toString().split(QLatin1Char('-'));
        if (f.size() != 8 || f[0] != otherLetter || f[1] != n || f[4] != p.account || f[7] != n)
            continue;
        if (QString e = mirrorJournal.remove({{QStringLiteral("id"), r.value(0)}}); !e.isEmpty())
            return e;
        if (QString e = zeroPricesWhenEmpty(shared, r.value(2).toString()); !e.isEmpty())
            return e;
    }
    return {};
}

// Goods corrected on the firm side only: the card by the row's own quantity and amount.
QString removeFirmOnlyGoods(const Database &firm, const LedgerPass &p)
{
    const QString stockCode = p.parts.at(7);
    const stock::Direction direction
        = p.parts.at(1) == QStringLiteral("G") ? stock::Direction::In : stock::Direction::Out;
    stock::StockJournal journal(firm, p.amountDecimals);
    if (QString e = journal.removeRowsOnly({{QStringLiteral("kayitno"), moneyParam(p.identity.kayitno)},
                                            {QStringLiteral("stokkodu"), stockCode}});
        !e.isEmpty())
        return e;
    // The rows gone, the card takes back the ledger row's own quantity and amount.
    if (QString e = journal.adjust(
            stockCode, stock::StockTotalsChange::of(direction, p.row.quantity, p.row.amount).undone());
        !e.isEmpty())
        return e;
    return zeroPricesWhenEmpty(firm, stockCode);
}

// The bank row of the posting; the card gives back what it took only when the row was
// settled at once (transfer 0).
QString removeBankRow(const Database &shared, const LedgerPass &p, QStringList *banks)
{
    const MovementDirection direction
        = p.parts.at(1) == QStringLiteral("Ç") ? MovementDirection::Cikan : MovementDirection::Giren;
    QString bank;
    const QString e = postings::BankLedger(shared, p.amountDecimals)
                          .removeAccountMovement(PostingNo(p.parts.number(9)), direction, &bank);
    if (!bank.isEmpty())
        banks->append(bank);
    return e;
}

// A collection of installments gives its amount back to the installments it paid, newest first.
QString reverseInstallments(const Database &firm, const QString &account, Money collected)
{
    // The due days are read under the counters' lock the unit took first, as installment sales
    // and collections read them, so that none of them works on amounts another changed meanwhile.
    const Rows due = firm.rows(
        QStringLiteral("SELECT id, odenen, kalan FROM taksitler WHERE kod = ? ORDER BY tarih DESC, id DESC"),
        {account});
    if (!due.ok())
        return due.error;
    Money reversed;
    for (const Row &r : due) {
        const Money paid = ToMoney(r.value(1));
        if (paid <= Money())
            continue;
        const Money back = reversed + paid <= collected ? paid : collected - reversed;
        if (back > Money()) {
            const ExecResult u
                = firm.exec(QStringLiteral("UPDATE taksitler SET odenen = ?, kalan = ? WHERE id = ?"),
                            {moneyParam(paid - back), moneyParam(ToMoney(r.value(2)) + back), r.value(0)});
            if (!u.ok)
                return u.error;
        }
        reversed += back;
        if (back < paid)
            break;
    }
    return {};
}

// An endorsed cheque goes back to the portfolio, with the ledger row that received it.
QString reverseEndorsement(const Database &shared, const LedgerPass &p)
{
    postings::ChequeRegister cheques(shared);
    if (QString e = cheques.removeAll({p.row.due, PostingNo(p.parts.number(5)), p.account, {}}); !e.isEmpty())
        return e;
    std::optional<PostingNo> received;
    if (QString e = cheques.backToPortfolio(p.row.due, PostingNo(p.parts.number(9)), p.account, &received);
        !e.isEmpty())
        return e;
    if (!received)
        return {};
    return postings::LedgerJournal(shared, p.amountDecimals).reopen(*received);
}

// The cheque of a cheque row: by its number, date, account and cheque number, since kayitno
// alone also holds numbers of another counter.
postings::ChequeKey chequeKeyOf(const LedgerPass &p, const QString &chequeNo)
{
    return {p.row.due, PostingNo(p.parts.number(5)), p.account, chequeNo};
}

QString removeCheque(const Database &shared, const LedgerPass &p, const QString &chequeNo)
{
    return postings::ChequeRegister(shared).remove(chequeKeyOf(p, chequeNo));
}

QString removeCash(const Database &shared, const LedgerPass &p)
{
    // A slip without cash carries 0 here, as do other rows of no posting.
    return postings::CashBook(shared, p.amountDecimals).remove(PostingNo(p.parts.number(9)));
}

// The cash book a row's currency is kept in.
QString cashBookMark(const QString &currency)
{
    return currency == QStringLiteral("$") || currency == QStringLiteral("€") ? currency
                                                                              : QStringLiteral("TL");
}

// Goods or a service paid at once carry their payment's number last: the payment row and its
// cash row go with the movement when it is corrected, since the correction books both again.
QString removeSettlement(const Database &shared, const LedgerPass &p, const QString &currency,
                         BookedPosting *undone)
{
    const qint64 movement = p.parts.number(3), payment = p.parts.number(9);
    if (payment <= 0 || payment == movement)
        return {};
    const QString letter = p.parts.at(1) == QStringLiteral("G") ? QStringLiteral("Ç") : QStringLiteral("G");
    const LedgerRowCode code = LedgerRowCode::make(
        {letter, "NK", PostingNo(payment), 1, 0, p.account, p.parts.at(7), 0, PostingNo(payment)});
    if (!code.ok())
        return code.error;
    const Scalar found
        = shared.scalar(QStringLiteral("SELECT count(*) FROM evraklar WHERE belge = ? AND musterikodu = ?"),
                        {code.text, p.account});
    if (!found.ok() || found.toInt() == 0)
        return found.error;
    if (QString e = postings::LedgerJournal(shared, p.amountDecimals).removeDocument(code.text, p.account);
        !e.isEmpty())
        return e;
    undone->cashBooks << cashBookMark(currency);
    return postings::CashBook(shared, p.amountDecimals).remove(PostingNo(payment));
}

} // namespace

const QString &ledgerRowChangedText()
{
    static const QString text
        = QStringLiteral("Kayıt, Liste Yüklendikten Sonra Değiştirilmiş veya Silinmiş! Liste Yenilenecek.");
    return text;
}

bool isInvoiceRowCode(const QString &code)
{
    return code.startsWith(QStringLiteral("FTR")) || code.startsWith(QLatin1Char('S'))
        || code.startsWith(QLatin1Char('A'));
}

qint64 LedgerCodeParts::number(int n) const
{
    return ToMoney(at(n)).wholePart();
}

LedgerCodeParts LedgerCodeParts::of(const QString &code)
{
    return LedgerCodeParts {SplitLedgerCode(code, LedgerRowCode::FieldCount)};
}

NamedHooks<QString(const Database &, const Database &, const LedgerPass &, OriginStep *)> &
ledgerOriginHandlers()
{
    static NamedHooks<QString(const Database &, const Database &, const LedgerPass &, OriginStep *)> h;
    return h;
}

QString removeLedgerPosting(const Database &firm, const Database &shared, const LedgerPass &p,
                            PassReport *report)
{
    *report = {};
    // The counters before anything else, as every booking takes them first.
    if (QString e = lockPostingCounters(shared); !e.isEmpty())
        return e;
    const NamedRow stored
        = shared.selectRow(QStringLiteral("evraklar"), {{QStringLiteral("id"), p.identity.id}});
    if (!stored.ok())
        return stored.error;
    bool present = false;
    if (stored.found && p.identity.id != 0 && p.identity.matches(stored.values)) {
        // Another workstation removing the same row at once: the second waits here and then
        // finds it gone.
        if (QString e = postings::LedgerJournal(shared).claim(p.identity.id, &present); !e.isEmpty())
            return e;
    }
    if (!present) {
        report->changed = true;
        return ledgerRowChangedText();
    }
    const QString kind = p.parts.at(2);
    const QString origin = p.parts.at(8);
    const bool transfer = stored.value(QStringLiteral("stokismi")).toString().startsWith(transferRowPrefix);
    // Then the cards, in the order bookings take them: the account before the item.
    postings::CardLocks cards;
    cards.accounts << p.account;
    if (transfer)
        cards.accounts << p.parts.at(6);
    if (kind == QStringLiteral("ST") || kind == QStringLiteral("HL"))
        cards.firmItems << p.parts.at(7);
    if (QString e = postings::lockCardsInOrder(cards, firm, shared); !e.isEmpty())
        return e;
    BookedPosting &undone = report->undone;
    undone.kind = kind;
    undone.number = p.identity.kayitno.wholePart();
    undone.accounts << p.account;
    if (origin == vehicleLedgerOrigin || origin == tripLedgerOrigin) {
        OriginStep step = OriginStep::GoOn;
        const std::optional<QString> e = ledgerOriginHandlers().call(origin, firm, shared, p, &step);
        if (!e)
            return noOriginHandlerText;
        if (!e->isEmpty())
            return *e;
        if (step == OriginStep::Done)
            return {};
    }

    QString error;
    postings::LedgerJournal ledger(shared, p.amountDecimals);
    if (transfer) {
        // Both rows of the transfer, and nothing of another posting.
        const QString other = p.parts.at(6);
        undone.accounts << other;
        if (QString e = ledger.removeTransfer(PostingNo::of(p.identity.kayitno), p.account, other);
            !e.isEmpty())
            return e;
        // Both cards in code order, as every unit takes two cards.
        const auto [low, high] = std::minmax(other, p.account);
        if (!recalcCustomerBalances(shared, low, &error) || !recalcCustomerBalances(shared, high, &error))
            return error;
        return {};
    }
    if (QString e = ledger.removeRow(p.identity.id); !e.isEmpty())
        return e;
    // Goods taken back carry no amount.
    if (kind == QStringLiteral("TKI"))
        return {};

    // A corrected row of a shift close keeps the stock and expense side the shift wrote, as
    // the save of its correction writes none.
    const bool keepsGoodsSide
        = p.correction && stored.value(QStringLiteral("nevi1")).toString() == QStringLiteral("VRD");
    QString e;
    if (kind == QStringLiteral("GG")) {
        if (!keepsGoodsSide) {
            const ExecResult d
                = firm.exec(QStringLiteral("DELETE FROM masrafhareketi WHERE kayitno = ? AND masrafkodu = ?"),
                            {moneyParam(Money::fromInt(p.parts.number(5))), p.parts.at(7)});
            if (!d.ok)
                e = d.error;
        }
    } else if (kind == QStringLiteral("HL")) {
        undone.items << p.parts.at(7);
        e = removeFirmOnlyGoods(firm, p);
    } else if (kind == QStringLiteral("ÇC")) {
        e = reverseEndorsement(shared, p);
    } else if (kind == QStringLiteral("ÇK")) {
        e = removeCheque(shared, p, stored.value(QStringLiteral("cekno")).toString());
    } else if (kind == QStringLiteral("ST")) {
        if (!keepsGoodsSide) {
            undone.items << p.parts.at(7);
            e = removeStock(firm, shared, p);
        }
    } else if (kind == QStringLiteral("NK")) {
        if (p.parts.at(7) == QStringLiteral("007")) {
            e = removeBankRow(shared, p, &undone.banks);
        } else {
            undone.cashBooks << cashBookMark(stored.value(QStringLiteral("pbirim")).toString());
            e = removeCash(shared, p);
            if (e.isEmpty() && p.parts.at(7) == QStringLiteral("006") && p.parts.at(1) == QStringLiteral("G"))
                e = reverseInstallments(firm, p.account, ToMoney(stored.value(QStringLiteral("tutar"))));
        }
    }
    if (e.isEmpty() && p.correction && !keepsGoodsSide
        && (kind == QStringLiteral("ST") || kind == QStringLiteral("GG")))
        e = removeSettlement(shared, p, stored.value(QStringLiteral("pbirim")).toString(), &undone);
    if (!e.isEmpty())
        return e;
    if (!recalcCustomerBalances(shared, p.account, &error))
        return error;
    return {};
}

void logLedgerDeletion(const Database &firm, const LedgerPass &p)
{
    const bool transfer = p.row.description.startsWith(transferRowPrefix);
    writeUserLog(firm, p.userCode, QStringLiteral("CARİ İŞLEMLER"),
                 formatShortDate(p.row.date) + QLatin1Char(' ') + p.row.description, QStringLiteral("SİL"),
                 moneyParam(p.identity.kayitno), p.account,
                 moneyParam(transfer ? p.row.rowAmount() : p.row.amount));
}

std::optional<std::pair<QString, QString>> refusalOfOrigin(const LedgerCodeParts &parts)
{
    const QString dir = parts.at(1), kind = parts.at(2), origin = parts.at(8);
    if (dir == QStringLiteral("G") && kind == QStringLiteral("ST") && origin == tripLedgerOrigin)
        return std::pair {QStringLiteral("Lütfen Seferin Girişinden İptal Ediniz!"), QStringLiteral("UYARI")};
    if (dir == QStringLiteral("G") && kind == QStringLiteral("AR") && origin == vehicleLedgerOrigin)
        return std::pair {QStringLiteral("Bu Kaydın, Çalışma Fişini Silmeniz Gerekli!"),
                          QStringLiteral("Uyarı")};
    if ((origin == vehicleLedgerOrigin || origin == tripLedgerOrigin) && !ledgerOriginHandlers().has(origin))
        return std::pair {noOriginHandlerText, QStringLiteral("Uyarı")};
    return std::nullopt;
}

QString chequeProcessed(const Database &shared, const LedgerPass &p, bool *processed, bool *found)
{
    *processed = false;
    if (found)
        *found = false;
    const NamedRow stored = shared.selectRow(
        QStringLiteral("evraklar"), {{QStringLiteral("id"), p.identity.id}}, {QStringLiteral("cekno")});
    if (!stored.ok())
        return stored.error;
    const Rows cheque = postings::ChequeRegister(shared).find(
        chequeKeyOf(p, stored.found ? stored.value(QStringLiteral("cekno")).toString() : QString()),
        QStringLiteral("SELECT transfer"));
    if (!cheque.ok())
        return cheque.error;
    *processed = !cheque.isEmpty() && ToMoney(cheque.first().value(0)) == Money();
    if (found)
        *found = !cheque.isEmpty();
    return {};
}

} // namespace zepo
