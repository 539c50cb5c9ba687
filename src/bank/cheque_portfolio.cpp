#include "bank/cheque_portfolio.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/user_log.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString logPage = u"ÇEK İŞLEMLERİ"_s;
const QString atCollection = u"TAHSİLDE /"_s;
const QString atClearing = u"TAKASTA /"_s;
const QString endorsedTo = u"CİRO /"_s;
const QString endorsedMark = u"C /CİRO"_s;

// The columns of a paper a command reads.
struct Paper
{
    QVariant id;
    QString number, firstDebtor, account, kind, direction, state, endorsement, currency;
    QString bank, bankBranch, placeOfPayment, branch, code; // banka, sube, odenecekyer, b1, belge
    QDate dueDate;
    Money amount, transfer;
    PostingNo posting; // kayitno

    bool note() const { return kind == u"SENET"_s; }
    bool received() const { return direction == u"GİREN"_s; }
    bool open() const { return !transfer.isZero(); }
    QString inSafe() const { return note() ? u"SENET KASADA"_s : u"ÇEK KASADA"_s; }
    QString payable() const { return note() ? u"ÖDENECEK SENET"_s : u"ÖDENECEK ÇEK"_s; }
    // The bank it waits at for collection or clearing; empty in the safe.
    QString atBank() const
    {
        for (const QString &prefix : {atCollection, atClearing})
            if (state.startsWith(prefix))
                return state.mid(prefix.size()).trimmed();
        return {};
    }
};

QString placeholders(qsizetype n)
{
    QStringList q;
    q.fill(u"?"_s, n);
    return q.join(u", "_s);
}

Rows paperRows(const Database &shared, const QVariantList &ids)
{
    return shared.rows(
        u"SELECT id, \"cek no\", \"ilk borclu\", musterino, cins, islem, ciroedildi, ciromu, "
        "tutarf, tutar, transfer, kayitno, banka, sube, odenecekyer, b1, belge, vadetarihi FROM cekler WHERE id IN ("_s
            + placeholders(ids.size()) + u") ORDER BY id"_s,
        ids);
}

Paper paperOf(const Row &r)
{
    Paper p;
    p.id = r.value(0);
    p.number = r.value(1).toString();
    p.firstDebtor = r.value(2).toString();
    p.account = r.value(3).toString();
    p.kind = r.value(4).toString().trimmed();
    p.direction = r.value(5).toString().trimmed();
    p.state = r.value(6).toString().trimmed();
    p.endorsement = r.value(7).toString();
    const QString currency = r.value(8).toString().trimmed();
    p.currency = currency == u"$"_s || currency == u"€"_s ? currency : u"TL"_s;
    p.amount = ToMoney(r.value(9));
    p.transfer = ToMoney(r.value(10));
    p.posting = PostingNo::of(r.value(11));
    p.bank = r.value(12).toString();
    p.bankBranch = r.value(13).toString();
    p.placeOfPayment = r.value(14).toString();
    p.branch = r.value(15).toString();
    p.code = r.value(16).toString();
    p.dueDate = r.value(17).toDate();
    return p;
}

bool settles(ChequeCommand c)
{
    return c == ChequeCommand::CollectInCash || c == ChequeCommand::CollectIntoBank
        || c == ChequeCommand::PayInCash || c == ChequeCommand::PayFromBank || c == ChequeCommand::Endorse;
}

bool throughBank(ChequeCommand c)
{
    return c == ChequeCommand::CollectIntoBank || c == ChequeCommand::PayFromBank;
}

bool fits(ChequeCommand c, const Paper &p)
{
    if (!p.open())
        return false;
    switch (c) {
    case ChequeCommand::ToCollection:
    case ChequeCommand::ToClearing:
    case ChequeCommand::CollectInCash:
    case ChequeCommand::Endorse:
        return p.received() && p.state == p.inSafe();
    case ChequeCommand::BackToSafe:
        return p.received() && !p.atBank().isEmpty();
    case ChequeCommand::CollectIntoBank:
        return p.received() && (p.state == p.inSafe() || !p.atBank().isEmpty());
    case ChequeCommand::PayInCash:
    case ChequeCommand::PayFromBank:
        return p.direction == u"ÇIKAN"_s;
    }
    return false;
}

// The bank a paper goes to or is settled through.
QString bankOf(const ChequeOrder &o, const Paper &p)
{
    if (o.command == ChequeCommand::BackToSafe || o.command == ChequeCommand::CollectInCash
        || o.command == ChequeCommand::PayInCash || o.command == ChequeCommand::Endorse)
        return {};
    if (o.command == ChequeCommand::CollectIntoBank && !p.atBank().isEmpty())
        return p.atBank();
    return o.bankCode.trimmed();
}

postings::ChequeChange changeOf(const ChequeOrder &o, const Paper &p, const QString &bank)
{
    postings::ChequeChange c;
    c.id = p.id;
    switch (o.command) {
    case ChequeCommand::ToCollection:
        c.state = atCollection + bank;
        c.handedOn = o.day;
        break;
    case ChequeCommand::ToClearing:
        c.state = atClearing + bank;
        c.handedOn = o.day;
        break;
    case ChequeCommand::BackToSafe:
        c.state = p.inSafe();
        break;
    case ChequeCommand::Endorse:
        c.state = endorsedTo + o.account.trimmed();
        c.endorsement = endorsedMark;
        c.transfer = Money();
        c.settleDate = o.day;
        break;
    case ChequeCommand::CollectInCash:
    case ChequeCommand::CollectIntoBank:
    case ChequeCommand::PayInCash:
    case ChequeCommand::PayFromBank: {
        const bool collected
            = o.command == ChequeCommand::CollectInCash || o.command == ChequeCommand::CollectIntoBank;
        c.state
            = (collected ? u"TAHSİL EDİLDİ"_s : u"ÖDENDİ"_s) + (bank.isEmpty() ? QString() : u" /"_s + bank);
        c.transfer = Money();
        c.settleDate = o.day;
        break;
    }
    }
    return c;
}

// The description of a paper's cash or bank row.
QString settlementText(ChequeCommand c, const Paper &p)
{
    const bool collected = c == ChequeCommand::CollectInCash || c == ChequeCommand::CollectIntoBank;
    return (p.note() ? u"SENET"_s : u"ÇEK"_s) + (collected ? u" TAH./"_s : u" ÖD./"_s) + p.number + u"/"_s
        + p.firstDebtor;
}

postings::PostingOutcome refused(ChequeBox box, const QString &message)
{
    return postings::PostingOutcome::refused(int(box), message, Icon::Critical, u"UYARI"_s);
}

struct Card
{
    QString name, currency;
};

// The cards of `codes`, in one read.
std::optional<QHash<QString, Card>> cardsOf(const Database &shared, const QStringList &codes, QString *error)
{
    QHash<QString, Card> out;
    if (codes.isEmpty())
        return out;
    QVariantList params;
    for (const QString &c : codes)
        params << c;
    const Rows rows
        = shared.rows(u"SELECT bankakodu, bankaadi, \"not\" FROM bankatanit WHERE bankakodu IN ("_s
                          + placeholders(params.size()) + u")"_s,
                      params);
    if (!rows.ok()) {
        *error = rows.error;
        return std::nullopt;
    }
    for (const Row &r : rows) {
        QString currency = r.value(2).toString().trimmed();
        out.insert(r.value(0).toString(), {r.value(1).toString(), currency.isEmpty() ? u"TL"_s : currency});
    }
    return out;
}

struct Account
{
    QString title, contact; // firmaismi, adsoyad
};

// The cards of the papers' accounts and of `other`, in one read.
QHash<QString, Account> accountsOf(const Database &shared, const QList<Paper> &papers, const QString &other,
                                   QString *error)
{
    QVariantList codes;
    if (!other.isEmpty())
        codes << other;
    for (const Paper &p : papers)
        if (!codes.contains(p.account))
            codes << p.account;
    QHash<QString, Account> out;
    if (codes.isEmpty())
        return out;
    const Rows rows = shared.rows(u"SELECT musterino, firmaismi, adsoyad FROM musteri WHERE musterino IN ("_s
                                      + placeholders(codes.size()) + u")"_s,
                                  codes);
    if (!rows.ok())
        *error = rows.error;
    for (const Row &r : rows)
        out.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toString()});
    return out;
}

// The endorsed paper's rows: the debit on X's account and the copy that went to X.
QString endorse(postings::PostingDraft *d, const BankWork &w, const ChequeOrder &o, const Paper &p,
                PostingNo n, const Account &x)
{
    const QString account = o.account.trimmed();
    const LedgerRowCode code = LedgerRowCode::make({"Ç", "ÇC", n, 0, n, account, 0, 0, p.posting});
    if (!code.ok())
        return code.error;
    postings::LedgerRow row;
    row.accountCode = account;
    row.title = x.title;
    row.contactName = x.contact;
    row.date = o.day;
    row.dueDate = p.dueDate;
    row.slipNumber = p.number;
    row.direction = MovementDirection::Cikan;
    row.amount = p.amount;
    row.code = code.text;
    row.posting = n;
    row.rowClass = u"4"_s;
    row.transfer = Money::fromInt(-1);
    row.text = (u"ÇEK CİRO /"_s + p.number + u"/"_s + p.firstDebtor).left(70);
    row.currency = p.currency;
    row.branch = w.firmBranch;
    row.project = u"-"_s;
    row.chequeNo = p.number;
    row.amountText = p.amount.format(w.amountDecimals);
    d->ledger << row;
    d->resummed << account;

    postings::ChequeRow copy;
    copy.number = p.number;
    copy.date = o.day;
    copy.amount = p.amount;
    copy.firstDebtor = p.firstDebtor;
    copy.bank = p.bank;
    copy.bankBranch = p.bankBranch;
    copy.placeOfPayment = p.placeOfPayment;
    copy.account = account;
    copy.dueDate = p.dueDate;
    copy.posting = n;
    copy.branch = p.branch;
    copy.currency = p.currency;
    copy.kind = p.kind;
    copy.direction = MovementDirection::Cikan;
    copy.code = u"Ç-"_s + n.text() + u"-0-0"_s;
    copy.state = endorsedTo + account;
    copy.endorsement = endorsedMark;
    copy.transfer = Money();
    copy.settleDate = o.day;
    d->cheques << copy;

    // The row that received the paper leaves the account's open list with it.
    const QStringList parts = SplitLedgerCode(p.code, 4);
    if (const PostingNo received = PostingNo::of(ToMoney(parts.value(1))); !received.isNone())
        d->settledLedger << std::pair {received, p.account};
    return {};
}

} // namespace

QString chequeCommandWord(ChequeCommand command)
{
    switch (command) {
    case ChequeCommand::ToCollection:
        return u"TAHSİL"_s;
    case ChequeCommand::ToClearing:
        return u"TAKAS"_s;
    case ChequeCommand::BackToSafe:
        return u"DÜZELT"_s;
    case ChequeCommand::CollectInCash:
    case ChequeCommand::CollectIntoBank:
        return u"TAHSİL ET"_s;
    case ChequeCommand::PayInCash:
        return u"ÖDENDİ"_s;
    case ChequeCommand::PayFromBank:
        return u"BANKA ÖDE"_s;
    case ChequeCommand::Endorse:
        return u"CİRO"_s;
    }
    return {};
}

postings::PostingOutcome RunChequeCommand(const BankWork &w, const ChequeOrder &o)
{
    if (w.firmLocked == 1 || w.rightCheques != 1)
        return postings::PostingOutcome::refused(int(ChequeBox::None));
    QVariantList ids;
    for (const QVariant &id : o.papers)
        if (!ids.contains(id))
            ids << id;
    if (ids.isEmpty())
        return refused(ChequeBox::Papers, u"Çek/Senet Seçiniz!"_s);
    if (!o.day.isValid())
        return refused(ChequeBox::Date, u"Tarih Hatalı!"_s);
    if (w.closed(o.day))
        return refused(ChequeBox::Date, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    const bool needsBank = o.command == ChequeCommand::ToCollection || o.command == ChequeCommand::ToClearing
        || o.command == ChequeCommand::PayFromBank;
    if (needsBank && o.bankCode.trimmed().isEmpty())
        return refused(ChequeBox::Bank, u"Banka Seçiniz!"_s);
    if (o.command == ChequeCommand::Endorse && o.account.trimmed().isEmpty())
        return refused(ChequeBox::Account, u"Cari Hesap Seçiniz!"_s);

    // The papers are read once more under the counters' lock: two workstations cannot settle one.
    auto readPapers
        = [&](const Database &shared, QList<Paper> *papers) -> std::optional<postings::PostingOutcome> {
        const Rows rows = paperRows(shared, ids);
        if (!rows.ok())
            return postings::PostingOutcome::failed(rows.error);
        if (rows.size() != ids.size())
            return refused(ChequeBox::Papers, u"Seçilen Evrak Bulunamadı!"_s);
        for (const Row &r : rows) {
            Paper p = paperOf(r);
            if (!fits(o.command, p))
                return refused(ChequeBox::Papers,
                               u"Seçilen Evrak Bu İşleme Uygun Değil! ("_s + p.number + u")"_s);
            if (o.command == ChequeCommand::CollectIntoBank && bankOf(o, p).isEmpty())
                return refused(ChequeBox::Bank, u"Banka Seçiniz!"_s);
            *papers << p;
        }
        return std::nullopt;
    };
    QList<Paper> papers;
    if (auto stop = readPapers(w.shared, &papers))
        return *stop;

    postings::PostingPlan plan;
    plan.writer = PostingWriter::QuickVouchers;
    plan.size.rows = settles(o.command) ? int(papers.size()) : 0;
    return postings::book(
        w.posting(logPage), plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            papers.clear();
            if (auto stop = readPapers(shared, &papers))
                return *stop;
            QStringList banks;
            for (const Paper &p : papers)
                if (const QString b = bankOf(o, p); !b.isEmpty() && !banks.contains(b))
                    banks << b;
            QString error;
            const std::optional<QHash<QString, Card>> cards = cardsOf(shared, banks, &error);
            if (!cards)
                return postings::PostingOutcome::failed(error);
            const QString x = o.command == ChequeCommand::Endorse ? o.account.trimmed() : QString();
            const QHash<QString, Account> accounts = accountsOf(shared, papers, x, &error);
            if (!error.isEmpty())
                return postings::PostingOutcome::failed(error);
            if (!x.isEmpty() && !accounts.contains(x))
                return refused(ChequeBox::Account, u"Cari Hesap Bulunamadı! ("_s + x + u")"_s);

            postings::PostingDraft d;
            const qint64 before = drawn.before.value(u"mhkno"_s);
            d.number = settles(o.command) ? PostingNo(before + 1) : PostingNo();
            d.date = o.day;
            d.kind = u"ÇK"_s;
            const QString word = chequeCommandWord(o.command);
            for (int i = 0; i < papers.size(); ++i) {
                const Paper &p = papers[i];
                const QString bank = bankOf(o, p);
                if (!bank.isEmpty()) {
                    if (!cards->contains(bank))
                        return refused(ChequeBox::Bank, u"Banka Kaydı Bulunamadı! ("_s + bank + u")"_s);
                    if (throughBank(o.command) && cards->value(bank).currency != p.currency)
                        return refused(ChequeBox::Bank,
                                       u"Bankanın Para Birimi Evrakınkinden Farklı! ("_s + p.number + u")"_s);
                }
                const PostingNo n = settles(o.command) ? PostingNo(before + 1 + i) : p.posting;
                const bool in = p.received();
                const QString text = settlementText(o.command, p);
                if (o.command == ChequeCommand::CollectInCash || o.command == ChequeCommand::PayInCash) {
                    postings::CashRow c;
                    c.book = postings::cashBookOf(p.currency);
                    c.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
                    c.amount = p.amount;
                    c.sideTexts = std::pair {p.endorsement, p.state};
                    c.slipNumber = p.number;
                    c.text = text;
                    c.operation = u"ÇEK"_s;
                    c.source = u"ÇEK"_s;
                    c.balance = Money::fromInt(p.posting.value());
                    c.branch = w.firmBranch;
                    c.date = o.day;
                    c.time = w.now;
                    c.moneyRow = n;
                    c.accountCode = p.account;
                    c.accountTitle = accounts.value(p.account).title;
                    d.cash << c;
                } else if (throughBank(o.command)) {
                    postings::BankRow b;
                    b.date = o.day;
                    b.slipNumber = p.number;
                    b.text = text;
                    b.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
                    b.amount = p.amount;
                    if (in)
                        b.settled = p.amount;
                    b.operation = in ? u"Çek Tahsilat"_s : u"Çek Ödeme"_s;
                    b.code = (in ? u"Ç-"_s : u"G-"_s) + n.text() + u"-0-"_s + n.text() + u"-"_s + bank;
                    b.bankCode = bank;
                    b.bankName = cards->value(bank).name;
                    b.accountCode = p.account;
                    b.accountTitle = accounts.value(p.account).title;
                    b.posting = n;
                    b.branch = w.firmBranch;
                    b.office = u"-"_s;
                    b.branch2 = u"-"_s;
                    b.amountText = p.amount.format(w.amountDecimals);
                    b.cheque = p.id.toLongLong();
                    d.bank << b;
                    d.bankResummed << bank;
                }
                if (o.command == ChequeCommand::Endorse)
                    if (QString e = endorse(&d, w, o, p, n, accounts.value(x)); !e.isEmpty())
                        return postings::PostingOutcome::failed(e);
                d.chequeChanges << changeOf(o, p, bank);
                d.rowLogs << postings::LogLine {formatShortDate(o.day) + u" "_s + word + u" "_s + p.number
                                                    + u"/"_s + p.firstDebtor,
                                                p.account, p.amount, word, n};
            }
            return d;
        });
}

DeleteResult DeleteChequeBankRow(const BankWork &w, const QVariant &id)
{
    if (w.rightCheques != 1)
        return {};
    const Rows found = w.shared.rows(
        u"SELECT h.bankakodu, h.islem, h.aciklama, h.tarih, h.s1, h.kno, h.yatan + h.cekilen FROM bankahareket h WHERE h.id = ?"_s,
        {id});
    if (!found.ok()) {
        say(u"Banka Hareketi Okunamadı!\n"_s + found.error, Icon::Critical, u"UYARI"_s);
        return {DeleteOutcome::Failed, found.error};
    }
    if (found.isEmpty())
        return {DeleteOutcome::Gone, {}};
    const Row &f = found.first();
    const qint64 chequeId = ToMoney(f.value(4)).wholePart();
    if (ask(u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s, Buttons::YesNo, Answer::No, Icon::Warning,
            u"UYARI"_s)
        != Answer::Yes)
        return {DeleteOutcome::Declined, {}};

    bool gone = false;
    const QString failed = transact(w.shared, [&]() -> QString {
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        const Rows rows = paperRows(w.shared, {chequeId});
        if (!rows.ok())
            return rows.error;
        bool removed = false;
        if (QString e = postings::BankLedger(w.shared, w.amountDecimals).removeRowResummed(id, &removed);
            !e.isEmpty())
            return e;
        if (!removed) {
            gone = true;
            return u"-"_s;
        }
        if (rows.isEmpty())
            return {};
        const Paper p = paperOf(rows.first());
        postings::ChequeChange c;
        c.id = p.id;
        c.state = p.received() ? p.inSafe() : p.payable();
        return postings::ChequeRegister(w.shared).change(c);
    });
    if (gone)
        return {DeleteOutcome::Gone, {}};
    if (!failed.isEmpty()) {
        say(u"Kayıt Silinemedi!\n"_s + failed, Icon::Critical, u"UYARI"_s);
        return {DeleteOutcome::Failed, failed};
    }
    writeUserLog(w.firm, w.userCode, logPage,
                 formatShortDate(f.value(3).toDate()) + u" "_s + f.value(1).toString() + u" "_s
                     + f.value(2).toString(),
                 u"SİL"_s, f.value(5), f.value(0).toString(), QVariant::fromValue(ToMoney(f.value(6))));
    dataEvents().tellPostingBooked(
        BookedPosting {u"BH"_s, PostingNo::of(f.value(5)).value(), {}, {}, {f.value(0).toString()}, {}});
    return {DeleteOutcome::Deleted, {}};
}

void registerChequePortfolio()
{
    chequeBankRowHooks().set(u"bankRow"_s, &DeleteChequeBankRow);
}

} // namespace zepo::bank
