#include "bank/quick_vouchers.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "postings/card_movements.h"
#include "postings/posting.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString logPage = u"BANKA HIZLI İŞLEM"_s;

// What the grid needs of a party's card table.
struct PartyTable
{
    QString table, key, name;
    QStringList extra;
    bool firm = false; // masraflar lives in the firm database
    QString question, cardScreen;
};

const PartyTable &tableOf(QuickParty p)
{
    static const PartyTable account {
        u"musteri"_s,   u"musterino"_s,
        u"firmaismi"_s, {u"adsoyad"_s, u"sube"_s},
        false,          u"Bu Kodla Cari Hesap Mevcut Değil! Tanıtmak İster Misiniz?"_s,
        u"Form2"_s};
    static const PartyTable incomeExpense {u"masraflar"_s,
                                           u"masrafkodu"_s,
                                           u"masrafismi"_s,
                                           {u"grubu"_s},
                                           true,
                                           u"Bu Kodla Gelir-Gider Mevcut Değil! Tanıtmak İster Misiniz?"_s,
                                           u"Form28"_s};
    static const PartyTable staff {
        u"personeltanit"_s, u"kod"_s, u"ad"_s,
        {u"grup"_s},        false,    u"Bu Kodla Personel Mevcut Değil! Tanıtmak İster Misiniz?"_s,
        u"Form22"_s};
    static const PartyTable bank {u"bankatanit"_s, u"bankakodu"_s,
                                  u"bankaadi"_s,   {u"not"_s},
                                  false,           u"Bu Kodla Banka Mevcut Değil! Tanıtmak İster Misiniz?"_s,
                                  u"Form23"_s};
    switch (p) {
    case QuickParty::Account:
        return account;
    case QuickParty::IncomeExpense:
        return incomeExpense;
    case QuickParty::Staff:
        return staff;
    default:
        return bank;
    }
}

using Cards = QHash<QString, QVariantMap>;

// The cards of `codes` in one read, by code; the columns by name.
Cards cardsOf(const BankWork &w, QuickParty p, const QStringList &codes, QString *error)
{
    Cards out;
    if (codes.isEmpty())
        return out;
    const PartyTable &t = tableOf(p);
    const QStringList columns = QStringList {t.key, t.name} + t.extra;
    QStringList quoted, marks;
    for (const QString &c : columns)
        quoted << u"\""_s + c + u"\""_s;
    QVariantList params;
    for (const QString &c : codes) {
        marks << u"?"_s;
        params << c;
    }
    const Rows rows = (t.firm ? w.firm : w.shared)
                          .rows(u"SELECT %1 FROM %2 WHERE %3 IN (%4)"_s.arg(quoted.join(u", "_s), t.table,
                                                                            t.key, marks.join(u", "_s)),
                                params);
    if (!rows.ok()) {
        *error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        QVariantMap m;
        for (int i = 0; i < columns.size(); ++i)
            m.insert(columns[i], r.value(i));
        out.insert(r.value(0).toString(), m);
    }
    return out;
}

QString currencyOf(const QVariant &v)
{
    const QString c = v.toString().trimmed();
    return c.isEmpty() ? u"TL"_s : c;
}

// A checked row.
struct Voucher
{
    QuickParty party = QuickParty::None;
    QDate date;
    QString operation, slipNumber, code, text;
    Money amount;
};

bool moneyIn(const QString &operation)
{
    return operation == quick::accountIn || operation == quick::incomeIn || operation == quick::staffIn;
}

struct Checked
{
    QList<Voucher> vouchers;
    QHash<QuickParty, Cards> cards;
    QString bankName, bankCurrency;
    std::optional<QuickSaveResult> stop;
};

QuickSaveResult refusal(int row, int column, const QString &message, Icon icon = Icon::Warning)
{
    return VoucherBatchResult::refusedAt(row, column, message, icon);
}

QuickSaveResult failure(const QString &error)
{
    return VoucherBatchResult::failed(error);
}

// The rows' checks in grid order, with the cards they name read at once per kind.
Checked check(const BankWork &w, const QString &bankCode, const QList<QuickVoucher> &rows)
{
    Checked c;
    QString error;
    const Cards banks = cardsOf(w, QuickParty::Bank, {bankCode}, &error);
    if (!error.isEmpty()) {
        c.stop = failure(error);
        return c;
    }
    if (!banks.contains(bankCode)) {
        c.stop = refusal(-1, -1, u"Banka Kaydı Bulunamadı!"_s);
        return c;
    }
    c.bankName = banks[bankCode].value(u"bankaadi"_s).toString();
    c.bankCurrency = currencyOf(banks[bankCode].value(u"not"_s));

    QHash<QuickParty, QStringList> codes;
    for (const QuickVoucher &r : rows) {
        const QuickParty p = partyOf(r.operation);
        if (p != QuickParty::None && !r.code.trimmed().isEmpty() && !codes[p].contains(r.code))
            codes[p] << r.code;
    }
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        c.cards.insert(it.key(), cardsOf(w, it.key(), it.value(), &error));
        if (!error.isEmpty()) {
            c.stop = failure(error);
            return c;
        }
    }

    for (int i = 0; i < rows.size(); ++i) {
        const QuickVoucher &r = rows[i];
        Voucher v;
        v.operation = r.operation;
        v.party = partyOf(r.operation);
        v.slipNumber = r.slipNumber.trimmed();
        v.code = r.code;
        v.text = QString(r.text).remove(u'\'').trimmed().remove(u'\r').remove(u'\n').trimmed();
        v.amount = ToMoney(r.amount).rounded(2);
        if (!quickOperations().contains(r.operation)) {
            c.stop = refusal(i, OperationColumn, u"İşlem Seçiniz!"_s);
            return c;
        }
        if (v.amount.isZero()) {
            c.stop = refusal(i, AmountColumn, u"Tutar Girilmemiş !"_s);
            return c;
        }
        if (v.amount < Money()) {
            c.stop = refusal(i, AmountColumn, u"Tutar Sıfırdan Küçük Olamaz!"_s);
            return c;
        }
        if (v.party != QuickParty::None) {
            if (r.code.trimmed().isEmpty() || r.name.trimmed().isEmpty()) {
                c.stop = refusal(i, CodeColumn, u"Hesap Seçilmemiş !"_s);
                return c;
            }
            const Cards &cards = c.cards[v.party];
            if (!cards.contains(r.code)) {
                c.stop = refusal(i, CodeColumn, u"Kodu Düzeltin!"_s, Icon::Critical);
                return c;
            }
            if (v.party == QuickParty::Account
                && currencyOf(cards[r.code].value(u"sube"_s)) != c.bankCurrency) {
                c.stop = refusal(i, CodeColumn, u"Cari Hesabın Para Birimi Bankanınkinden Farklı!"_s);
                return c;
            }
        }
        v.date = parseShortDate(r.date);
        if (!v.date.isValid()) {
            c.stop = refusal(i, DateColumn, u"Tarih Yanlış !"_s);
            return c;
        }
        if (w.closed(v.date)) {
            c.stop
                = refusal(i, DateColumn, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s, Icon::Critical);
            return c;
        }
        c.vouchers << v;
    }
    return c;
}

// The voucher's bank row and its counter-party's row under posting `n`.
void addVoucher(postings::PostingDraft &d, const BankWork &w, const Checked &c, const QString &bankCode,
                const Voucher &v, PostingNo n)
{
    const bool in = moneyIn(v.operation);
    const QString ns = n.text();
    const QVariantMap card = v.party == QuickParty::None ? QVariantMap() : c.cards[v.party].value(v.code);
    const QString cardName = card.value(tableOf(v.party).name).toString();

    postings::BankRow b;
    b.date = v.date;
    b.slipNumber = v.slipNumber;
    b.text = v.text;
    b.operation = v.operation;
    b.bankCode = bankCode;
    b.bankName = c.bankName;
    b.posting = n;
    b.branch = w.firmBranch;
    b.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
    if (v.operation == quick::commission)
        b.commission = v.amount;
    else
        b.amount = v.amount;
    if (in)
        b.settled = v.amount;
    if (v.party != QuickParty::Account) {
        b.office = u"-"_s;
        b.branch2 = u"-"_s;
    }
    if (v.party != QuickParty::None) {
        b.accountCode = v.code;
        b.accountTitle = cardName.left(100);
    }

    switch (v.party) {
    case QuickParty::Account: {
        const DirectionColumns &dc = columnsOf(b.direction);
        b.code = (in ? u"Ç-"_s : u"G-"_s) + ns + u"-0-"_s + ns + u"-"_s + bankCode;
        postings::LedgerRow l;
        l.accountCode = v.code;
        l.title = cardName;
        l.contactName = card.value(u"adsoyad"_s).toString();
        l.date = v.date;
        l.slipNumber = v.slipNumber;
        l.direction = b.direction;
        l.amount = v.amount;
        l.code = LedgerRowCode::make({dc.letter, "NK", n, 0, 0, v.code, "007", 0, n}).text;
        l.posting = l.moneyRow = n;
        l.rowClass = u"2"_s;
        l.text = u"BANKA/POS /"_s + c.bankName + u"-"_s + v.text;
        l.currency = c.bankCurrency;
        l.branch = w.firmBranch;
        l.project = u"-"_s;
        l.rate = Money::fromInt(1);
        d.ledger << l;
        d.resummed << v.code;
        break;
    }
    case QuickParty::IncomeExpense: {
        b.code = (in ? u"G-"_s : u"Ç-"_s) + ns + u"-"_s + ns + u"-"_s + ns + u"-"_s + v.code;
        postings::IncomeExpenseRow e;
        e.cardCode = v.code;
        e.cardName = cardName;
        e.kind = card.value(u"grubu"_s).toString();
        e.amount = v.amount;
        e.date = v.date;
        e.slipNumber = v.slipNumber;
        e.text = v.text;
        e.posting = n;
        e.code = ns + u"-"_s + ns + u"-"_s + ns + u"-BANKA"_s;
        e.bankCode = bankCode;
        e.bankName = c.bankName;
        d.otherWrites << postings::incomeExpenseWrite(e);
        break;
    }
    case QuickParty::Staff: {
        b.code = (in ? u"G-"_s : u"Ç-"_s) + ns + u"-"_s + ns + u"-"_s + ns + u"-"_s + bankCode;
        b.amountText = v.amount.format(w.amountDecimals);
        postings::StaffRow s;
        s.staffCode = v.code;
        s.staffName = cardName;
        s.branch = card.value(u"grup"_s).toString();
        s.date = v.date;
        s.slipNumber = v.slipNumber;
        s.operation = in ? u"TAHSİLAT"_s : u"ÖDEME"_s;
        s.text = v.text;
        s.amount = v.amount;
        s.amountText = v.amount.format(w.amountDecimals);
        s.posting = s.bankPosting = n;
        s.code = (in ? u"G-"_s : u"Ç-"_s) + ns + u"-"_s + ns + u"-"_s + ns + u"-BANKA"_s;
        s.bankCode = bankCode;
        s.accountCode = bankCode;
        s.accountName = c.bankName;
        d.otherWrites << postings::staffWrite(s);
        break;
    }
    default:
        b.code = u"G-"_s + ns + u"-0-"_s + ns + u"-"_s + bankCode;
        b.amountText = v.amount.format(w.amountDecimals);
        break;
    }
    d.bank << b;
}

} // namespace

const QStringList &quickOperations()
{
    static const QStringList o {quick::accountIn, quick::accountOut, quick::incomeIn,  quick::expenseOut,
                                quick::staffIn,   quick::staffOut,   quick::commission};
    return o;
}

QuickParty partyOf(const QString &operation)
{
    if (operation.startsWith(u"Cari"_s))
        return QuickParty::Account;
    if (operation.startsWith(u"G"_s))
        return QuickParty::IncomeExpense;
    if (operation.startsWith(u"Pers"_s))
        return QuickParty::Staff;
    if (operation.startsWith(u"Banka"_s))
        return QuickParty::Bank;
    return QuickParty::None;
}

QuickBankImport readQuickBankSheet(const Workbook &book, const QString &dateColumn, const QString &textColumn,
                                   const QString &amountColumn, int firstRow, int decimals)
{
    QuickBankImport out;
    for (int r = firstRow;; ++r) {
        const QString dateText = book.cell(r, dateColumn).toString().trimmed();
        if (dateText.isEmpty())
            break;
        const QDate day = book.date(r, dateColumn);
        if (!day.isValid())
            return {{}, u"%1. Satırdaki Tarih Okunamadı! (%2)"_s.arg(r).arg(dateText)};
        const ImportAmount read = ReadImportAmount(book.cell(r, amountColumn), r, amountColumn, decimals);
        if (!read.ok())
            return {{}, read.refusal};
        const bool in = read.value > Money();
        QuickVoucher v;
        v.date = formatShortDate(day);
        v.text = book.cell(r, textColumn).toString().trimmed();
        v.operation = in ? quick::accountIn : quick::accountOut;
        v.amount = (in ? read.value : -read.value).format(decimals);
        out.rows << v;
    }
    return out;
}

QuickCodeLookup lookUpQuickCode(const BankWork &w, const QString &operation, const QString &code)
{
    QuickCodeLookup out;
    const QuickParty p = partyOf(operation);
    if (p == QuickParty::None)
        return out;
    const PartyTable &t = tableOf(p);
    const Cards cards = cardsOf(w, p, {code}, &out.error);
    if (!out.error.isEmpty())
        return out;
    if (!cards.contains(code)) {
        out.question = t.question;
        out.cardScreen = t.cardScreen;
        return out;
    }
    out.found = true;
    out.code = code;
    out.name = cards[code].value(t.name).toString();
    return out;
}

QuickSaveResult SaveQuickBankVouchers(const BankWork &w, const QString &bankCode, QList<QuickVoucher> rows,
                                      bool confirmed)
{
    if (w.firmLocked == 1 || w.rightNewRecord != 1)
        return {};
    if (rows.size() > 1) {
        const QuickVoucher &last = rows.last();
        if (last.code.isEmpty() && last.name.isEmpty() && last.amount.isEmpty())
            rows.removeLast();
    }
    if (rows.isEmpty())
        return {};
    if (bankCode.trimmed().isEmpty())
        return refusal(-1, -1, u"Banka Seçiniz!"_s);
    const Checked first = check(w, bankCode, rows);
    if (first.stop)
        return *first.stop;
    if (!confirmed)
        return VoucherBatchResult::question(
            u"Girilen Fişler Kaydedilecektir. Devam Etmek İstiyor Musunuz?"_s);

    bool writesFirm = false;
    for (const Voucher &v : first.vouchers)
        writesFirm = writesFirm || v.party == QuickParty::IncomeExpense;
    const postings::PostingContext context = w.posting(logPage);
    postings::PostingPlan plan;
    plan.writer = PostingWriter::QuickVouchers;
    plan.size.rows = int(first.vouchers.size());
    plan.writesFirm = writesFirm;

    std::optional<QuickSaveResult> stop;
    QList<std::pair<Voucher, PostingNo>> posted;
    const postings::PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
            // Read again under the counters' lock: a card deleted meanwhile stops the save.
            const Checked c = check(w, bankCode, rows);
            if (c.stop) {
                stop = c.stop;
                return postings::PostingOutcome::refused(0, c.stop->message);
            }
            posted.clear();
            postings::PostingDraft d;
            const qint64 before = drawn.before.value(u"mhkno"_s);
            d.number = PostingNo(before + 1);
            d.date = c.vouchers.first().date;
            d.kind = u"NK"_s;
            for (int i = 0; i < c.vouchers.size(); ++i) {
                const PostingNo n(before + 1 + i);
                addVoucher(d, w, c, bankCode, c.vouchers[i], n);
                posted << std::pair {c.vouchers[i], n};
            }
            d.bankResummed << bankCode;
            return d;
        });
    if (outcome.kind == postings::PostingOutcome::Kind::Failed)
        return failure(outcome.message);
    if (outcome.kind == postings::PostingOutcome::Kind::Refused)
        return stop ? *stop : refusal(-1, -1, outcome.message);

    for (const auto &[v, n] : posted)
        writeUserLog(w.firm, w.userCode, logPage,
                     formatShortDate(v.date) + u" "_s + v.operation + u" "_s + v.text, u"YENİ KAYIT"_s,
                     n.bound(), v.code.isEmpty() ? bankCode : v.code, moneyParam(v.amount));
    return VoucherBatchResult::done(int(posted.size()));
}

} // namespace zepo::bank
