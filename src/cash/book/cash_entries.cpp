#include "cash/book/cash_entries.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/sms/sms_scenarios.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "postings/card_movements.h"
#include "postings/reversal.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

const QString logPage = u"KASA"_s;
const QString deleteLogPage = u"KASA İŞLEMLERİ"_s;
const QString closedText = u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s;
const QString deleteQuestion = u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s;
const QStringList currencies {u"TL"_s, u"$"_s, u"€"_s};

bool isChequeRow(const QString &operation, const QString &description)
{
    if (operation == chequeTag)
        return true;
    for (const char *t : {"ÇEK TAH.", "ÇEK ÖD.", "SENET TAH.", "SENET ÖD."})
        if (description.startsWith(QString::fromUtf8(t)))
            return true;
    return false;
}

QString cleaned(QString text)
{
    return text.remove(u'\'').trimmed().remove(u'\r').remove(u'\n').trimmed();
}

const QString storedColumns
    = u"tarih, islem, \"evrak no\", aciklama, tarihf, bakiyef, hesap_kod, hesap_isim, "
      "b1, giren, cikan, bakiye, girenf, cikanf, kasakayitno, hesap_kno"_s;

// A row of a statement that selects `storedColumns` first.
template<class Source> CashRowValues storedOf(const Source &r)
{
    CashRowValues s;
    s.date = r.value(0).toDate();
    s.operation = r.value(1).toString();
    s.slipNumber = r.value(2).toString();
    s.description = r.value(3).toString();
    s.source = r.value(4).toString();
    s.otherCurrency = r.value(5).toString();
    s.counterCode = r.value(6).toString();
    s.counterName = r.value(7).toString();
    s.box = r.value(8).toString();
    s.in = ToMoney(r.value(9));
    s.out = ToMoney(r.value(10));
    s.chequeNumber = ToMoney(r.value(11));
    s.chequeEndorsement = r.value(12).toString();
    s.chequeState = r.value(13).toString();
    s.number = PostingNo::of(r.value(14));
    s.counterPosting = PostingNo::of(r.value(15));
    return s;
}

// "hh:mm" of a time stamp; SQLite hands it over as its text, read without a time zone.
QString timeOfDay(const QVariant &stamp)
{
    if (stamp.isNull())
        return {};
    if (stamp.typeId() == QMetaType::QString) {
        const QString text = stamp.toString();
        return text.size() >= 16 ? text.mid(11, 5) : QString();
    }
    return stamp.toDateTime().toString(u"hh:mm"_s);
}

bool knownBook(const QString &book)
{
    return book == u"kasa"_s || book == u"dolar"_s || book == u"euro"_s;
}

// The row as it was listed: by its id, still under the same number and amounts. `lock` takes it
// for the caller's unit on PostgreSQL, so two deletes of one row do not both run.
QString findRow(const Database &db, const CashRowIdentity &id, bool lock, std::optional<CashRowValues> *found)
{
    found->reset();
    if (!knownBook(id.book))
        return u"Bilinmeyen kasa defteri: %1"_s.arg(id.book);
    const bool forUpdate = lock && db.engine() == Engine::PostgreSQL;
    const Rows rows
        = db.rows(u"SELECT %1 FROM %2 WHERE id = ? AND kasakayitno = ? AND giren = ? AND cikan = ?%3"_s.arg(
                      storedColumns, id.book, forUpdate ? u" FOR UPDATE"_s : QString()),
                  {id.id, id.number.bound(), moneyParam(id.in), moneyParam(id.out)});
    if (!rows.ok())
        return rows.error;
    if (!rows.isEmpty())
        *found = storedOf(rows.first());
    return {};
}

QString currencyOfBook(const QString &book)
{
    if (book == u"dolar"_s)
        return u"$"_s;
    if (book == u"euro"_s)
        return u"€"_s;
    return u"TL"_s;
}

CashCommandResult said(CashCommandResult::Kind kind, const QString &text, const QString &title,
                       Icon icon = Icon::Critical)
{
    say(text, icon, title);
    CashCommandResult r;
    r.kind = kind;
    r.message = text;
    return r;
}

CashCommandResult kindOnly(CashCommandResult::Kind kind)
{
    CashCommandResult r;
    r.kind = kind;
    return r;
}

// The notice of scenario "Kasa Kayıt Silme Uyarısı", when the firm has it on and the time lies in
// its window; the scenario row is stamped within the window.
void sendDeleteNotice(const CashWork &w, const CashRowValues &r, const QString &currency)
{
    if (w.smsOnCashDelete != -1)
        return;
    noticeByScenario(w.firm, smsScenario::cashDelete, w.now, [&](const QString &numbers) {
        if (!w.sendSms)
            return;
        const bool in = r.in > Money();
        const Money amount = in ? r.in : r.out;
        w.sendSms(numbers,
                  w.firmCode + u" KASA "_s + formatShortDate(r.date) + u" "_s + r.operation + u" "_s
                      + r.description.left(100) + u"  "_s + amount.format(w.amountDecimals) + currency
                      + (in ? u" Kasa Girişi "_s : u" Kasa Çıkışı "_s) + u"Silindi! Kd:"_s + w.userCode);
    });
}

// What a counter-party's card gives its row.
struct CardFound
{
    bool found = false;
    QString name;
    QString extra; // an account's contact, a staff member's branch
};

QString readCard(const CashWork &w, const Database &firm, const Database &shared, CashParty party,
                 const QString &code, CardFound *card)
{
    *card = {};
    QString table, key, name, extra;
    bool onFirm = false;
    switch (party) {
    case CashParty::Account:
        table = u"musteri"_s, key = u"musterino"_s, name = u"firmaismi"_s, extra = u"adsoyad"_s;
        break;
    case CashParty::Staff:
        table = u"personeltanit"_s, key = u"kod"_s, name = u"ad"_s, extra = u"grup"_s;
        break;
    case CashParty::IncomeExpense:
        table = u"masraflar"_s, key = u"masrafkodu"_s, name = u"masrafismi"_s, extra = u"grubu"_s;
        onFirm = true;
        break;
    case CashParty::Bank:
        table = u"bankatanit"_s, key = u"bankakodu"_s, name = u"bankaadi"_s, extra = u"not"_s;
        break;
    case CashParty::Partner:
        table = u"ortak"_s, key = u"kod"_s, name = u"ad"_s, extra = u"kod"_s;
        onFirm = true;
        break;
    default:
        return {};
    }
    Q_UNUSED(w);
    if (code.trimmed().isEmpty())
        return {};
    const NamedRow r = (onFirm ? firm : shared).selectRow(table, {{key, code}}, {key, name, extra});
    if (!r.ok())
        return r.error;
    card->found = r.found;
    card->name = r.value(name).toString();
    card->extra = r.value(extra).toString();
    return {};
}

postings::PostingContext contextOf(const CashWork &w)
{
    postings::PostingContext c;
    c.firm = w.firm;
    c.shared = w.shared;
    c.amountDecimals = w.amountDecimals;
    c.userCode = w.userCode;
    c.logPage = logPage;
    c.beforeOwner = w.beforeOwner;
    return c;
}

// The entry's rows under posting `n`.
postings::PostingDraft draftOf(const CashWork &w, const CashEntry &e, const QString &description,
                               const CardFound &card, PostingNo n)
{
    using namespace postings;
    const CashParty party = partyOf(e.operation);
    const bool in = isMoneyIn(e.operation);
    const MovementDirection direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
    const QString ns = n.text();
    PostingDraft d;
    d.number = n;
    d.date = e.date;
    d.kind = u"NK"_s;

    CashRow c;
    c.book = cashBookOf(e.currency);
    c.direction = direction;
    c.amount = e.amount;
    c.zeroText = c.balanceText = u"0"_s;
    c.slipNumber = e.slipNumber;
    c.text = description;
    c.operation = e.operation;
    c.branch = e.box;
    c.date = e.date;
    c.time = w.now;
    c.moneyRow = n;
    c.ledgerPosting = n;
    if (party == CashParty::IncomeExpense)
        c.expensePosting = n;
    if (party == CashParty::Account || party == CashParty::Staff)
        c.staffPosting = n;
    c.accountCode = e.code;
    c.accountTitle = e.name;
    c.source = entryTag;
    d.cash << c;

    switch (party) {
    case CashParty::Account: {
        // As the account's own cash collection or payment writes it, so that the statement's
        // delete of the row takes the cash row with it.
        const DirectionColumns &dc = columnsOf(direction);
        LedgerRow l;
        l.accountCode = e.code;
        l.title = card.name;
        l.contactName = card.extra;
        l.date = e.date;
        l.slipNumber = e.slipNumber;
        l.direction = direction;
        l.amount = e.amount;
        l.code = LedgerRowCode::make({dc.letter, "NK", n, 0, 0, e.code, "0", 0, n}).text;
        l.posting = l.moneyRow = n;
        l.rowClass = u"2"_s;
        l.text = u"NAKİT /"_s + description;
        l.currency = e.currency;
        l.branch = e.box;
        l.project = u"-"_s;
        l.rate = Money::fromInt(1);
        d.ledger << l;
        d.resummed << e.code;
        break;
    }
    case CashParty::Bank: {
        // Money paid into the bank leaves the box, and the other way round.
        const bool bankIn = !in;
        BankRow b;
        b.date = e.date;
        b.slipNumber = e.slipNumber;
        b.text = description;
        b.direction = bankIn ? MovementDirection::Giren : MovementDirection::Cikan;
        b.amount = e.amount;
        b.settled = bankIn ? e.amount : Money();
        b.code = (bankIn ? u"Ç-"_s : u"G-"_s) + ns + u"-0-"_s + ns + u"-"_s + e.code;
        b.operation = bankIn ? u"Kasadan Tahsilat"_s : u"Kasaya Ödeme"_s;
        b.bankCode = e.code;
        b.bankName = card.name;
        b.accountCode = e.box;
        b.accountTitle = entryTag;
        b.posting = n;
        b.branch = w.firmBranch;
        b.office = u"-"_s;
        b.branch2 = u"-"_s;
        b.amountText = e.amount.format(w.amountDecimals);
        d.bank << b;
        d.bankResummed << e.code;
        break;
    }
    case CashParty::Staff: {
        StaffRow s;
        s.staffCode = e.code;
        s.staffName = card.name;
        s.branch = card.extra;
        s.date = e.date;
        s.slipNumber = e.slipNumber;
        s.operation = in ? u"TAHSİLAT"_s : u"ÖDEME"_s;
        s.text = description;
        s.amount = e.amount;
        s.amountText = e.amount.format(w.amountDecimals);
        s.posting = n;
        s.code = (in ? u"G-"_s : u"Ç-"_s) + ns + u"-0-"_s + ns + u"-"_s + e.code;
        d.otherWrites << staffWrite(s);
        break;
    }
    case CashParty::IncomeExpense: {
        IncomeExpenseRow x;
        x.cardCode = e.code;
        x.cardName = card.name;
        x.kind = in ? u"GELİR"_s : u"GİDER"_s;
        x.amount = e.amount;
        x.date = e.date;
        x.slipNumber = e.slipNumber;
        x.text = description;
        x.posting = n;
        x.code = ns + u"-"_s + ns + u"-"_s + ns + u"-"_s + e.code;
        d.otherWrites << incomeExpenseWrite(x);
        break;
    }
    default:
        break;
    }
    if (party != CashParty::Partner)
        d.log = LogLine {e.operation + u" "_s + formatShortDate(e.date) + u" "_s + description, e.code,
                         e.amount};
    return d;
}

} // namespace

CashWork CashWork::of(Session &session, const QDateTime &now)
{
    CashWork w;
    w.firm = session.firmConnection;
    w.shared = session.sharedConnection;
    w.amountDecimals = session.amountDecimals;
    w.closedPeriodDate = session.closedPeriodDate;
    w.firmLocked = session.firmLocked;
    w.rightMovements = session.rightMovements;
    w.rightEdit = session.rightEdit;
    w.rightDelete = session.rightDelete;
    w.firmBranch = session.firmBranch;
    w.branchList = session.branchList.mid(0, session.branchCount);
    w.firmCode = session.firmCode;
    w.userCode = session.currentUserCode;
    w.smsOnCashDelete = session.smsOnCashDelete;
    w.now = now;
    Session *own = &session;
    w.sendSms = [own](const QString &numbers, const QString &text) { SendSms(*own, numbers, text, 0); };
    return w;
}

const QStringList &cashOperations()
{
    using namespace operation;
    static const QStringList o {accountIn,  accountOut,  staffIn, staffOut,  incomeIn,
                                expenseOut, bankIn,      bankOut, partnerIn, partnerOut,
                                transferIn, transferOut, opening};
    return o;
}

CashParty partyOf(const QString &op)
{
    if (op.startsWith(u"Cari"_s))
        return CashParty::Account;
    if (op.startsWith(u"Personel"_s))
        return CashParty::Staff;
    if (op.startsWith(u"G"_s))
        return CashParty::IncomeExpense;
    if (op.startsWith(u"Banka"_s))
        return CashParty::Bank;
    if (op.startsWith(u"Ortak"_s))
        return CashParty::Partner;
    if (op.startsWith(u"Virman"_s))
        return CashParty::Transfer;
    if (op.startsWith(u"Devir"_s))
        return CashParty::Opening;
    return CashParty::None;
}

bool isMoneyIn(const QString &op)
{
    using namespace operation;
    return op == accountIn || op == staffIn || op == incomeIn || op == bankIn || op == partnerIn
        || op == transferIn || op == opening;
}

CashListing ListCashBook(const CashWork &w, const QString &currency, const QString &box, const QString &kind)
{
    CashListing out;
    QStringList where;
    QVariantList params;
    if (kind != allBoxes) {
        where << u"tarihf = ?"_s;
        params << kind;
    }
    if (box != allBoxes) {
        where << u"b1 = ?"_s;
        params << box;
    } else if (w.firmBranch != u"-"_s) {
        where << u"b1 <> ?"_s;
        params << headOfficeBox;
    }
    const QString book = postings::cashBookOf(currency);
    const QString from = book + (where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s));
    // Room for every row at once: a book of 200,000 rows is not moved as it grows.
    const Scalar count = w.shared.scalar(u"SELECT COUNT(*) FROM "_s + from, params);
    if (!count.ok()) {
        out.error = count.error;
        return out;
    }
    out.rows.reserve(count.toInt());
    // Read as it comes, not held twice.
    QSqlQuery q = w.shared.query(
        u"SELECT %1, id, saat FROM %2 ORDER BY tarih, kasakayitno, id"_s.arg(storedColumns, from), params,
        &out.error);
    if (!out.error.isEmpty())
        return out;
    const int idColumn = int(storedColumns.count(u',')) + 1;
    while (q.next()) {
        CashListRow l;
        l.values = storedOf(q);
        const CashRowValues &v = l.values;
        l.identity = {book, q.value(idColumn), v.number, v.in, v.out};
        l.time = timeOfDay(q.value(idColumn + 1));
        l.cheque = isChequeRow(v.operation, v.description);
        l.shown = v.counterName.size() > 1 ? v.box + u" - "_s + v.counterName + u" "_s + v.description
                                           : v.box + u" - "_s + v.description;
        out.totalIn += v.in;
        out.totalOut += v.out;
        l.running = out.totalIn - out.totalOut;
        out.rows << std::move(l);
    }
    return out;
}

namespace {

// Rows written without a box belong to the head office. They are given it only where some are found,
// so that a daily opening writes nothing; the write waits its bound as a read does, and a refusal
// stops the opening with nothing shown.
QString giveBoxlessToHeadOffice(const CashWork &w)
{
    const QString none = u"-"_s;
    const Scalar found = w.shared.scalar(u"SELECT 1 FROM kasa WHERE b1 IS NULL OR b1 = ? UNION ALL "
                                         "SELECT 1 FROM dolar WHERE b1 = ? UNION ALL "
                                         "SELECT 1 FROM euro WHERE b1 = ? LIMIT 1"_s,
                                         {none, none, none});
    if (!found.ok() || !found.found)
        return found.error;
    const BoundedLockWait bounded(w.shared);
    return transact(w.shared,
                    [&] { return postings::CashBook(w.shared, w.amountDecimals).boxlessToHeadOffice(); });
}

} // namespace

CashBookStart openCashBook(const CashWork &w)
{
    CashBookStart s;
    s.error = giveBoxlessToHeadOffice(w);
    if (!s.error.isEmpty())
        return s;
    const Rows kinds = w.shared.rows(
        u"SELECT tarihf FROM kasa WHERE tarihf IS NOT NULL GROUP BY tarihf ORDER BY tarihf"_s);
    if (!kinds.ok()) {
        s.error = kinds.error;
        return s;
    }
    s.kinds << allBoxes;
    for (const Row &r : kinds)
        s.kinds << r.value(0).toString();

    if (w.firmBranch != u"-"_s) {
        s.boxSelectorShown = true;
        if (w.firmBranch == headOfficeBox)
            s.boxes << allBoxes;
        s.boxes << w.firmBranch;
        s.box = s.boxes.first();
        s.entryBoxes << w.firmBranch;
        if (w.firmBranch.startsWith(headOfficeBox))
            for (const QString &b : w.branchList)
                if (!b.isEmpty() && b != w.firmBranch && !s.boxes.contains(b))
                    s.boxes << b;
        return s;
    }
    s.boxes << allBoxes << headOfficeBox;
    // Only the boxes an opening or a transfer may reach; a name found in the books is not one.
    s.entryBoxes << headOfficeBox;
    for (const QString &b : w.branchList)
        if (!b.isEmpty() && !s.entryBoxes.contains(b))
            s.entryBoxes << b;
    for (const char *book : {"kasa", "dolar", "euro"}) {
        const Rows boxes = w.shared.rows(
            u"SELECT b1 FROM %1 WHERE b1 IS NOT NULL AND b1 <> ? AND b1 <> ? GROUP BY b1 ORDER BY b1"_s.arg(
                QString::fromLatin1(book)),
            {headOfficeBox, u"-"_s});
        if (!boxes.ok()) {
            s.error = boxes.error;
            return s;
        }
        for (const Row &r : boxes) {
            const QString b = r.value(0).toString();
            if (!s.boxes.contains(b))
                s.boxes << b;
        }
    }
    s.box = headOfficeBox;
    return s;
}

CounterParty lookUpCounterParty(const CashWork &w, const QString &op, const QString &code)
{
    CounterParty out;
    CardFound card;
    out.error = readCard(w, w.firm, w.shared, partyOf(op), code, &card);
    if (!out.error.isEmpty() || !card.found)
        return out;
    out.found = true;
    out.code = code;
    out.name = card.name;
    return out;
}

postings::PostingOutcome SaveCashEntry(const CashWork &w, const CashEntry &e,
                                       const std::optional<CashRowIdentity> &corrected)
{
    using postings::PostingOutcome;
    const CashParty party = partyOf(e.operation);
    const bool withCard = party == CashParty::Account || party == CashParty::Staff
        || party == CashParty::IncomeExpense || party == CashParty::Bank || party == CashParty::Partner;
    if (w.firmLocked == 1 || !withCard || e.code.trimmed().isEmpty() || e.name.trimmed().isEmpty()
        || e.amount <= Money() || e.box.isEmpty() || e.box == allBoxes || !e.date.isValid())
        return PostingOutcome::refused(0);
    if ((corrected ? w.rightEdit : w.rightMovements) != 1)
        return PostingOutcome::refused(0);
    if (w.closed(e.date))
        return PostingOutcome::refused(0, closedText, Icon::Critical, u"Uyarı"_s);
    const QString description = cleaned(e.description);

    const postings::PostingContext context = cashPostingContext(w, corrected);
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    plan.writesFirm = party == CashParty::IncomeExpense;
    return postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            // Read under the counters' lock: a card deleted meanwhile stops the save.
            CardFound card;
            if (QString err = readCard(w, firm, shared, party, e.code, &card); !err.isEmpty())
                return PostingOutcome::failed(err);
            if (!card.found)
                return PostingOutcome::refused(0, u"Kodu Düzeltin!"_s, Icon::Critical, u"Uyarı"_s);
            return draftOf(w, e, description, card, PostingNo(drawn.posting));
        });
}

QString removeCashPosting(const Database &firm, const Database &shared, const CashRowIdentity &id,
                          int amountDecimals, BookedPosting *undone)
{
    std::optional<CashRowValues> found;
    if (QString e = findRow(shared, id, true, &found); !e.isEmpty())
        return e;
    if (!found)
        return ledgerRowChangedText();
    const CashRowValues &r = *found;
    const PostingNo n = r.number;
    undone->kind = u"NK"_s;
    undone->number = n.value();
    undone->cashBooks << currencyOfBook(id.book);
    if (QString e = postings::ChequeRegister(shared).reopenSettledInCash(
            {PostingNo::of(r.chequeNumber), r.in + r.out, r.date, r.description, r.chequeEndorsement,
             r.chequeState});
        !e.isEmpty())
        return e;
    postings::CashBook cash(shared, amountDecimals);
    if (r.operation == operation::exchange && currencies.contains(r.otherCurrency)) {
        if (QString e = cash.removeExchange(n); !e.isEmpty())
            return e;
        undone->cashBooks << r.otherCurrency;
    }
    switch (partyOf(r.operation)) {
    case CashParty::Staff:
        if (QString e = postings::removeStaffMovements(shared, r.counterPosting); !e.isEmpty())
            return e;
        break;
    case CashParty::Account: {
        postings::LedgerJournal ledger(shared, amountDecimals);
        if (QString e = ledger.removePosting(r.counterPosting, r.counterCode); !e.isEmpty())
            return e;
        if (!r.counterCode.isEmpty()) {
            if (QString e = ledger.resum(r.counterCode); !e.isEmpty())
                return e;
            undone->accounts << r.counterCode;
        }
        break;
    }
    case CashParty::Bank:
        if (QString e
            = postings::BankLedger(shared, amountDecimals).removePosting(r.counterPosting, &undone->banks);
            !e.isEmpty())
            return e;
        break;
    case CashParty::IncomeExpense:
        if (QString e = postings::removeIncomeExpense(firm, r.counterPosting); !e.isEmpty())
            return e;
        break;
    default:
        break;
    }
    // Both rows of a transfer share the number; a row of no number goes alone.
    return n.value() > 0 ? cash.removeFromBook(id.book, n) : cash.removeRow(id.book, id.id);
}

namespace {

// The listed row read again for a command, unless the firm is locked, the row has gone or it lies
// in the closed period.
std::optional<CashCommandResult> rowForCommand(const CashWork &w, const CashRowIdentity &id,
                                               CashRowValues *row)
{
    using Kind = CashCommandResult::Kind;
    if (w.firmLocked == 1 || !id.id.isValid())
        return CashCommandResult {};
    std::optional<CashRowValues> found;
    if (QString e = findRow(w.shared, id, false, &found); !e.isEmpty())
        return said(Kind::Failed, e, u"Uyarı"_s);
    if (!found)
        return kindOnly(Kind::Gone);
    if (w.closed(found->date))
        return said(Kind::Refused, closedText, u"Uyarı"_s);
    *row = *found;
    return std::nullopt;
}

} // namespace

CashCommandResult LoadCashEntryForEdit(const CashWork &w, const CashRowIdentity &id)
{
    using Kind = CashCommandResult::Kind;
    CashRowValues r;
    if (std::optional<CashCommandResult> stop = rowForCommand(w, id, &r))
        return *stop;
    if (r.slipNumber == u"DÖVİZ"_s && currencies.contains(r.otherCurrency))
        return said(Kind::Refused, u"DÖVİZ İŞLEMİNİ SİLİP TEKRAR GİRİŞ YAPINIZ!"_s, u"UYARI"_s);
    if (w.rightEdit != 1)
        return {};
    if (r.source != entryTag)
        return said(Kind::Refused, u"Bu İşlemi İlgili Yerden Düzeltiniz! ("_s + r.source + u")"_s,
                    u"UYARI"_s);
    if (postings::settlesPaper(r.description))
        return said(Kind::Refused, u"Çek Ödeme Bilgisi Buradan Düzeltilemez"_s, u"Uyarı"_s);
    CashCommandResult out;
    out.kind = Kind::Done;
    out.identity = id;
    CashEntry &e = out.entry;
    e.date = r.date;
    e.slipNumber = r.slipNumber;
    e.operation = r.operation;
    e.description = r.description;
    e.amount = r.in + r.out;
    e.code = r.counterCode;
    e.name = r.counterName;
    e.currency = currencyOfBook(id.book);
    e.box = partyOf(r.operation) == CashParty::Transfer ? r.counterCode : r.box;
    return out;
}

CashCommandResult DeleteCashEntry(const CashWork &w, const CashRowIdentity &id, const QString &currency)
{
    using Kind = CashCommandResult::Kind;
    CashRowValues r;
    if (std::optional<CashCommandResult> stop = rowForCommand(w, id, &r))
        return *stop;
    if (w.rightDelete != 1)
        return {};
    if (r.source != entryTag && r.source != chequeTag)
        return said(Kind::Refused, u"Bu İşlemi İlgili Yerden Siliniz! ("_s + r.source + u")"_s, u"UYARI"_s);
    for (int i = 0; i < 3; ++i)
        if (ask(deleteQuestion, Buttons::YesNo, Answer::No, Icon::Warning, u"UYARI"_s) != Answer::Yes)
            return kindOnly(Kind::Declined);

    BookedPosting undone;
    bool gone = false;
    const QString failed = postAcross(w.firm, w.shared, [&](const Database &firm, const Database &shared) {
        undone = {};
        QString e = removeCashPosting(firm, shared, id, w.amountDecimals, &undone);
        gone = e == ledgerRowChangedText();
        return e;
    });
    if (gone)
        return kindOnly(Kind::Gone);
    if (!failed.isEmpty())
        return said(Kind::Failed, u"Kayıt Silinemedi!\n"_s + failed, u"Uyarı"_s);
    writeUserLog(w.firm, w.userCode, deleteLogPage,
                 formatShortDate(r.date) + u" "_s + r.operation + u" "_s + r.description, u"SİL"_s,
                 r.number.bound(), u"-"_s, moneyParam(r.in + r.out));
    dataEvents().tellPostingBooked(undone);
    sendDeleteNotice(w, r, currency);
    return kindOnly(Kind::Done);
}

QString cleanedCashText(const QString &text)
{
    return cleaned(text);
}

postings::PostingContext cashPostingContext(const CashWork &w,
                                            const std::optional<CashRowIdentity> &corrected)
{
    postings::PostingContext context = contextOf(w);
    if (corrected) {
        const CashRowIdentity old = *corrected;
        const int decimals = w.amountDecimals;
        context.correction = CorrectionToken {
            {}, [old, decimals](const Database &firm, const Database &shared, const CorrectedLedgerRow &) {
                BookedPosting undone;
                return removeCashPosting(firm, shared, old, decimals, &undone);
            }};
    }
    return context;
}

QString cashRowTime(const QVariant &stamp)
{
    return timeOfDay(stamp);
}

postings::PostingDraft cashEntryDraft(const CashWork &work, const CashEntry &entry, const QString &cardName,
                                      const QString &cardExtra, PostingNo n)
{
    return draftOf(work, entry, cleaned(entry.description), CardFound {true, cardName, cardExtra}, n);
}

} // namespace zepo::cash
