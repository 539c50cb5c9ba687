#include "postings/posting.h"

#include "core/data_events.h"
#include "core/recalc/balances.h"
#include "core/user_log.h"

#include <QSet>
#include <algorithm>

namespace zepo::postings {

namespace {

// Appends in first-seen order; a day's posting names thousands of items.
class OnceList
{
public:
    explicit OnceList(QStringList *list)
        : m_list(list)
    {
    }
    void add(const QString &value)
    {
        if (!value.isEmpty() && !m_seen.contains(value)) {
            m_seen.insert(value);
            m_list->append(value);
        }
    }

private:
    QStringList *m_list;
    QSet<QString> m_seen;
};

QString currencyOfBook(const QString &book)
{
    if (book == QStringLiteral("dolar"))
        return QStringLiteral("$");
    if (book == QStringLiteral("euro"))
        return QStringLiteral("€");
    return QStringLiteral("TL");
}

// Stops a booking without a database error: the refusal travels beside it.
const QString refusedMark = QStringLiteral("-");

} // namespace

bool PostingDraft::writesFirm() const
{
    for (const StockPosting &s : stock)
        if (!s.onShared)
            return true;
    for (const OtherWrite &w : otherWrites)
        if (w.firm)
            return true;
    return false;
}

BookedPosting PostingDraft::booked() const
{
    BookedPosting b;
    b.kind = kind;
    b.number = number.value();
    OnceList accounts(&b.accounts), cashBooks(&b.cashBooks), banks(&b.banks), items(&b.items);
    for (const AccountChange &c : this->accounts)
        accounts.add(c.account);
    for (const LedgerRow &r : ledger)
        accounts.add(r.accountCode);
    for (const NewAccountCard &c : newCards)
        for (const auto &[column, value] : c.card)
            if (column == QStringLiteral("musterino"))
                accounts.add(value.toString());
    for (const OpeningRow &r : openings)
        accounts.add(r.account);
    for (const QString &a : resummed)
        accounts.add(a);
    for (const CashRow &c : cash)
        cashBooks.add(currencyOfBook(c.book));
    for (const BankRow &r : bank)
        banks.add(r.bankCode);
    for (const QString &code : bankResummed)
        banks.add(code);
    for (const StockPosting &s : stock)
        items.add(s.row.stockCode);
    return b;
}

PostingOutcome PostingOutcome::refused(int focus, const QString &message, Icon icon, const QString &title)
{
    PostingOutcome o;
    o.kind = Kind::Refused;
    o.focus = focus;
    o.message = message;
    o.icon = icon;
    o.title = title;
    return o;
}

PostingOutcome PostingOutcome::failed(const QString &error)
{
    PostingOutcome o;
    o.kind = Kind::Failed;
    o.message = error;
    return o;
}

namespace {

// Takes the cards of one table in code order. SQLite has no row locks: its writers already take
// turns for the whole database.
QString lockCards(const Database &db, const QString &table, const QString &key, QVariantList codes)
{
    if (db.engine() != Engine::PostgreSQL || codes.isEmpty())
        return {};
    QStringList marks;
    marks.fill(QStringLiteral("?"), codes.size());
    const Rows locked = db.rows(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3) ORDER BY %2 FOR UPDATE")
                                    .arg(table, key, marks.join(QStringLiteral(", "))),
                                codes);
    return locked.error;
}

QVariantList sortedOnce(QVariantList values)
{
    std::sort(values.begin(), values.end(),
              [](const QVariant &a, const QVariant &b) { return QVariant::compare(a, b) < 0; });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace

QString lockCardsInOrder(const CardLocks &cards, const Database &firm, const Database &shared)
{
    const QVariantList accounts = sortedOnce(cards.accounts), banks = sortedOnce(cards.banks),
                       firmItems = sortedOnce(cards.firmItems), sharedItems = sortedOnce(cards.sharedItems);
    if (accounts.size() + banks.size() + firmItems.size() + sharedItems.size() < 2)
        return {};
    if (QString e = lockCards(shared, QStringLiteral("musteri"), QStringLiteral("musterino"), accounts);
        !e.isEmpty())
        return e;
    if (QString e = lockCards(shared, QStringLiteral("bankatanit"), QStringLiteral("id"), banks);
        !e.isEmpty())
        return e;
    if (QString e = lockCards(firm, QStringLiteral("stok"), QStringLiteral("stokkodu"), firmItems);
        !e.isEmpty())
        return e;
    return lockCards(shared, QStringLiteral("stok"), QStringLiteral("stokkodu"), sharedItems);
}

namespace {

// Two bookings touching the same cards the other way round (opposite transfers) would each hold
// one card and wait for the other: every card of the draft is taken first.
QString lockDraftCards(const PostingDraft &d, const Database &firm, const Database &shared)
{
    CardLocks cards;
    for (const AccountChange &a : d.accounts)
        cards.accounts << a.account;
    for (const QString &a : d.resummed)
        cards.accounts << a;
    for (const BankCardChange &b : d.bankCards)
        cards.banks << b.cardId;
    for (const StockPosting &st : d.stock)
        (st.onShared ? cards.sharedItems : cards.firmItems) << st.row.stockCode;
    return lockCardsInOrder(cards, firm, shared);
}

} // namespace

QString writeDraft(const PostingContext &c, const PostingDraft &d, const Database &firm,
                   const Database &shared)
{
    if (QString e = lockDraftCards(d, firm, shared); !e.isEmpty())
        return e;
    auto before = [&](const char *owner) {
        return c.beforeOwner ? c.beforeOwner(QString::fromLatin1(owner)) : QString();
    };
    if (!d.accounts.isEmpty() || !d.ledger.isEmpty() || !d.openings.isEmpty() || !d.newCards.isEmpty()
        || !d.resummed.isEmpty()) {
        if (QString e = before("accounts"); !e.isEmpty())
            return e;
    }
    LedgerJournal ledger(shared, c.amountDecimals);
    for (const AccountChange &a : d.accounts)
        if (QString e = ledger.raise(a); !e.isEmpty())
            return e;
    if (!d.bank.isEmpty() || !d.bankCards.isEmpty() || !d.bankResummed.isEmpty()) {
        if (QString e = before("bank"); !e.isEmpty())
            return e;
        BankLedger bank(shared, c.amountDecimals);
        for (const BankCardChange &b : d.bankCards)
            if (QString e = bank.raise(b); !e.isEmpty())
                return e;
        for (const BankRow &r : d.bank)
            if (QString e = bank.add(r); !e.isEmpty())
                return e;
        // In code order, so two postings on the same cards take them the same way round.
        QStringList resummed = d.bankResummed;
        resummed.sort();
        resummed.removeDuplicates();
        for (const QString &code : resummed)
            if (QString e = bank.resum(code); !e.isEmpty())
                return e;
    }
    if (!d.ledger.isEmpty() || !d.openings.isEmpty() || !d.newCards.isEmpty()) {
        if (QString e = before("ledger"); !e.isEmpty())
            return e;
    }
    for (const LedgerRow &r : d.ledger)
        if (QString e = ledger.add(r); !e.isEmpty())
            return e;
    for (const NewAccountCard &c : d.newCards)
        if (QString e = ledger.addCard(c); !e.isEmpty())
            return e;
    for (const OpeningRow &r : d.openings)
        if (QString e = ledger.addOpening(r); !e.isEmpty())
            return e;
    for (const auto &[posting, account] : d.settledLedger)
        if (QString e = ledger.settle(posting, account); !e.isEmpty())
            return e;
    for (const QString &a : d.resummed)
        if (QString e = ledger.resum(a); !e.isEmpty())
            return e;
    if (!d.cash.isEmpty()) {
        if (QString e = before("cash"); !e.isEmpty())
            return e;
        CashBook cash(shared, c.amountDecimals);
        for (const CashRow &r : d.cash)
            if (QString e = cash.add(r); !e.isEmpty())
                return e;
    }
    if (!d.cheques.isEmpty() || !d.chequeChanges.isEmpty()) {
        if (QString e = before("cheques"); !e.isEmpty())
            return e;
        ChequeRegister cheques(shared);
        for (const ChequeRow &r : d.cheques)
            if (QString e = cheques.add(r); !e.isEmpty())
                return e;
        for (const ChequeChange &c : d.chequeChanges)
            if (QString e = cheques.change(c); !e.isEmpty())
                return e;
    }
    if (!d.stock.isEmpty()) {
        if (QString e = before("stock"); !e.isEmpty())
            return e;
        // One journal a database: a document of many lines prepares its statements once.
        std::optional<stock::StockJournal> journals[2];
        for (const StockPosting &s : d.stock) {
            const Database &db = s.onShared ? shared : firm;
            std::optional<stock::StockJournal> &journal = journals[s.onShared ? 1 : 0];
            if (!journal)
                journal.emplace(db, c.amountDecimals);
            if (QString e = s.totalsInPlace ? journal->post(s.row) : journal->write(s.row); !e.isEmpty())
                return e;
            QString e;
            if (!s.totalsInPlace && !recalcStockTotals(db, s.row.stockCode, &e))
                return e;
        }
    }
    if (!d.otherWrites.isEmpty()) {
        if (QString e = before("other"); !e.isEmpty())
            return e;
        for (const OtherWrite &w : d.otherWrites)
            if (QString e = w.run(w.firm ? firm : shared); !e.isEmpty())
                return e;
    }
    if (c.correction) {
        if (QString e = before("correction"); !e.isEmpty())
            return e;
        if (!c.correction->remove)
            return QStringLiteral("Düzeltilen kaydı silecek işlem verilmedi.");
        return c.correction->remove(firm, shared, c.correction->row);
    }
    return {};
}

PostingOutcome book(const PostingContext &c, const PostingPlan &plan, const DraftBuilder &build)
{
    const bool across = plan.writesFirm || c.correction.has_value();
    std::optional<PostingOutcome> refused;
    PostingDraft booked;
    auto work = [&](const Database &firm, const Database &shared) -> QString {
        refused.reset();
        const PostingNumbers drawn = drawPostingNumbers(shared, plan.writer, plan.size);
        if (!drawn.ok())
            return drawn.error;
        if (!firm.sameDatabase(shared))
            if (QString e = postingNumbersHeld(firm, drawn); !e.isEmpty())
                return e;
        DraftOrStop built = build(drawn, firm, shared);
        if (PostingOutcome *stop = std::get_if<PostingOutcome>(&built)) {
            if (stop->kind == PostingOutcome::Kind::Failed)
                return stop->message.isEmpty() ? refusedMark : stop->message;
            refused = *stop;
            return refused->message.isEmpty() ? refusedMark : refused->message;
        }
        booked = std::get<PostingDraft>(std::move(built));
        // Rows of the firm database in a posting of the shared one alone would commit apart.
        if (!across && booked.writesFirm())
            return QStringLiteral("Kayıt firma veritabanına da yazıyor; tek işlemde yapılamadı.");
        return writeDraft(c, booked, firm, shared);
    };
    const QString failed = across ? postAcross(c.firm, c.shared, work)
                                  : transact(c.shared, [&] { return work(c.firm, c.shared); });
    if (refused)
        return *refused;
    if (!failed.isEmpty())
        return PostingOutcome::failed(failed);

    QList<LogLine> logs = booked.rowLogs;
    if (booked.log)
        logs.prepend(*booked.log);
    const auto writeLogs = [&] {
        for (const LogLine &log : logs)
            writeUserLog(c.firm, c.userCode, c.logPage, log.text, log.action,
                         (log.number.value() == 0 ? booked.number : log.number).bound(), log.account,
                         QVariant::fromValue(log.amount));
        return QString();
    };
    // A batch's log rows commit together; should that fail, one by one, so none is lost with another.
    if (logs.size() < 2 || !transact(c.firm, writeLogs).isEmpty())
        writeLogs();
    dataEvents().tellPostingBooked(booked.booked());
    PostingOutcome done;
    done.number = booked.number;
    return done;
}

} // namespace zepo::postings
