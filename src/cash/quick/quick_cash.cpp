#include "cash/quick/quick_cash.h"

#include "core/login_state.h"
#include "core/routines.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "postings/posting.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

const QString logPage = u"KASA HIZLI İŞLEM"_s;
const QStringList currencies {u"TL"_s, u"$"_s, u"€"_s};

// Where a kind's cards live and how a missing one is offered.
struct PartyTable
{
    QString table, key, name, extra;
    bool firm = false; // masraflar lives in the firm database
    QString question, cardScreen;
};

const PartyTable &tableOf(QuickParty p)
{
    static const PartyTable account {
        u"musteri"_s, u"musterino"_s, u"firmaismi"_s,
        u"adsoyad"_s, false,          u"Bu Kodla Cari Hesap Mevcut Değil! Tanıtmak İster Misiniz?"_s,
        u"Form2"_s};
    static const PartyTable incomeExpense {u"masraflar"_s,
                                           u"masrafkodu"_s,
                                           u"masrafismi"_s,
                                           u"grubu"_s,
                                           true,
                                           u"Bu Kodla Gelir-Gider Mevcut Değil! Tanıtmak İster Misiniz?"_s,
                                           u"Form28"_s};
    static const PartyTable staff {
        u"personeltanit"_s, u"kod"_s, u"ad"_s,
        u"grup"_s,          false,    u"Bu Kodla Personel Mevcut Değil! Tanıtmak İster Misiniz?"_s,
        u"Form22"_s};
    static const PartyTable bank {u"bankatanit"_s, u"bankakodu"_s,
                                  u"bankaadi"_s,   u"not"_s,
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

struct Card
{
    QString name, extra;
};
using Cards = QHash<QString, Card>;

// The cards of `codes` of one kind in one read, by code.
QString readCards(const CashWork &w, QuickParty p, const QStringList &codes, Cards *out)
{
    out->clear();
    if (codes.isEmpty() || p == QuickParty::None)
        return {};
    const PartyTable &t = tableOf(p);
    QStringList marks;
    QVariantList params;
    for (const QString &c : codes) {
        marks << u"?"_s;
        params << c;
    }
    const Rows rows = (t.firm ? w.firm : w.shared)
                          .rows(u"SELECT \"%1\", \"%2\", \"%3\" FROM %4 WHERE \"%1\" IN (%5)"_s.arg(
                                    t.key, t.name, t.extra, t.table, marks.join(u", "_s)),
                                params);
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows)
        out->insert(r.value(0).toString(), Card {r.value(1).toString(), r.value(2).toString()});
    return {};
}

// A checked row, ready to book.
struct Voucher
{
    CashEntry entry;
    Card card;
};

struct Checked
{
    QList<Voucher> vouchers;
    std::optional<QuickCashSaveResult> stop;
};

QuickCashSaveResult refusal(int row, int column, const QString &message, Icon icon = Icon::Warning)
{
    return VoucherBatchResult::refusedAt(row, column, message, icon);
}

QuickCashSaveResult failure(const QString &error)
{
    return VoucherBatchResult::failed(u"Kayıt Yapılamadı!\n"_s + error);
}

// The rows' checks in grid order, the cards they name read at once per kind.
Checked check(const CashWork &w, const QString &box, const QString &currency, const QList<QuickCashRow> &rows)
{
    Checked c;
    QHash<QuickParty, QStringList> codes;
    for (const QuickCashRow &r : rows) {
        const QuickParty p = CounterPartyKind(r.operation);
        if (p != QuickParty::None && !r.code.isEmpty() && !codes[p].contains(r.code))
            codes[p] << r.code;
    }
    QHash<QuickParty, Cards> cards;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        if (QString e = readCards(w, it.key(), it.value(), &cards[it.key()]); !e.isEmpty()) {
            c.stop = failure(e);
            return c;
        }

    for (int i = 0; i < rows.size(); ++i) {
        const QuickCashRow &r = rows[i];
        const auto stopAt = [&](int column, const QString &message, Icon icon = Icon::Warning) {
            c.stop = refusal(i, column, message, icon);
            return c;
        };
        const QuickParty p = CounterPartyKind(r.operation);
        Voucher v;
        CashEntry &e = v.entry;
        e.operation = r.operation;
        e.slipNumber = r.slipNumber.trimmed();
        e.description = r.text;
        e.amount = ToMoney(r.amount).rounded(2);
        e.code = r.code;
        e.name = r.name;
        e.currency = currency;
        e.box = box;
        if (e.amount.isZero())
            return stopAt(AmountColumn, u"Tutar Girilmemiş !"_s);
        if (e.amount < Money())
            return stopAt(AmountColumn, u"Tutar Sıfırdan Küçük Olamaz!"_s);
        if (!quickCashOperations().contains(r.operation))
            return stopAt(OperationColumn, u"İşlem Seçiniz!"_s);
        if (r.code.trimmed().isEmpty() || r.name.trimmed().isEmpty())
            return stopAt(CodeColumn, u"Hesap Seçilmemiş !"_s);
        const auto card = cards[p].constFind(r.code);
        if (card == cards[p].cend())
            return stopAt(CodeColumn, u"Kodu Düzeltin!"_s, Icon::Critical);
        v.card = *card;
        e.date = parseShortDate(r.date);
        if (!e.date.isValid())
            return stopAt(DateColumn, u"Tarih Yanlış !"_s);
        if (w.closed(e.date))
            return stopAt(DateColumn, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s, Icon::Critical);
        c.vouchers << v;
    }
    return c;
}

// One row's posting added to the batch's: its rows, its cards, its log row under its number.
void addPosting(postings::PostingDraft &batch, const postings::PostingDraft &one)
{
    batch.cash << one.cash;
    batch.ledger << one.ledger;
    batch.bank << one.bank;
    batch.otherWrites << one.otherWrites;
    for (const QString &code : one.resummed)
        if (!batch.resummed.contains(code))
            batch.resummed << code;
    for (const QString &code : one.bankResummed)
        if (!batch.bankResummed.contains(code))
            batch.bankResummed << code;
    if (one.log) {
        postings::LogLine log = *one.log;
        log.number = one.number;
        batch.rowLogs << log;
    }
}

QString cellText(const QVariant &cell)
{
    return cell.toString().trimmed();
}

} // namespace

const QStringList &quickCashOperations()
{
    using namespace operation;
    static const QStringList o {accountIn, accountOut, incomeIn, expenseOut,
                                staffIn,   staffOut,   bankIn,   bankOut};
    return o;
}

QuickParty CounterPartyKind(const QString &operation)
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

ResolvedParty ResolveCounterParty(const CashWork &w, QuickParty kind, const QString &code)
{
    ResolvedParty out;
    if (kind == QuickParty::None)
        return out;
    Cards cards;
    out.error = readCards(w, kind, {code}, &cards);
    if (!out.error.isEmpty())
        return out;
    const auto card = cards.constFind(code);
    if (card == cards.cend()) {
        out.question = tableOf(kind).question;
        out.cardScreen = tableOf(kind).cardScreen;
        return out;
    }
    out.found = true;
    out.code = code;
    out.name = card->name;
    out.extra = card->extra;
    return out;
}

QStringList quickCashBoxes(const CashWork &w, QString *error)
{
    QStringList out {headOfficeBox};
    const Rows rows = w.shared.rows(
        u"SELECT b1 FROM kasa WHERE b1 IS NOT NULL AND b1 <> ? AND b1 <> ? GROUP BY b1 ORDER BY b1"_s,
        {headOfficeBox, u"-"_s});
    if (!rows.ok())
        *error = rows.error;
    for (const Row &r : rows)
        out << r.value(0).toString();
    return out;
}

QuickCashWork QuickCashWork::of(Session &session, const QDateTime &now)
{
    QuickCashWork w;
    static_cast<CashWork &>(w) = CashWork::of(session, now);
    w.rightNewRecord = session.rightNewRecord;
    return w;
}

QuickCashSaveResult SaveQuickCashVouchers(const QuickCashWork &w, const QString &box, const QString &currency,
                                          QList<QuickCashRow> rows, bool confirmed)
{
    if (w.firmLocked == 1 || w.rightNewRecord != 1 || !currencies.contains(currency) || box.isEmpty()
        || box == allBoxes)
        return {};
    if (rows.size() > 1) {
        const QuickCashRow &last = rows.last();
        if (last.code.isEmpty() && last.name.isEmpty() && last.amount.isEmpty())
            rows.removeLast();
    }
    if (rows.isEmpty())
        return {};
    const Checked first = check(w, box, currency, rows);
    if (first.stop)
        return *first.stop;
    if (!confirmed)
        return VoucherBatchResult::question(
            u"Girilen Fişler Kaydedilecektir. Devam Etmek İstiyor Musunuz?"_s);

    bool writesFirm = false;
    for (const Voucher &v : first.vouchers)
        writesFirm = writesFirm || CounterPartyKind(v.entry.operation) == QuickParty::IncomeExpense;
    postings::PostingContext context = cashPostingContext(w);
    context.logPage = logPage;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::QuickVouchers;
    plan.size.rows = int(first.vouchers.size());
    plan.writesFirm = writesFirm;

    std::optional<QuickCashSaveResult> stop;
    int saved = 0;
    const postings::PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
            // Read again under the counters' lock: a card deleted meanwhile stops the save.
            const Checked c = check(w, box, currency, rows);
            if (c.stop) {
                stop = c.stop;
                return postings::PostingOutcome::refused(0, c.stop->message);
            }
            const qint64 before = drawn.before.value(u"mhkno"_s);
            postings::PostingDraft d;
            d.number = PostingNo(before + 1);
            d.date = c.vouchers.first().entry.date;
            d.kind = u"NK"_s;
            for (int i = 0; i < c.vouchers.size(); ++i) {
                const Voucher &v = c.vouchers[i];
                addPosting(d,
                           cashEntryDraft(w, v.entry, v.card.name, v.card.extra, PostingNo(before + 1 + i)));
            }
            saved = int(c.vouchers.size());
            return d;
        });
    if (outcome.kind == postings::PostingOutcome::Kind::Failed)
        return failure(outcome.message);
    if (outcome.kind == postings::PostingOutcome::Kind::Refused)
        return stop ? *stop : refusal(-1, -1, outcome.message);
    return VoucherBatchResult::done(saved);
}

bool QuickCashSheetLayout::usable() const
{
    return !dateColumn.isEmpty() && !textColumn.isEmpty() && !amountColumn.isEmpty() && firstRow > 0
        && dateColumn != textColumn && dateColumn != amountColumn && textColumn != amountColumn;
}

QuickCashImport readQuickCashSheet(const Workbook &book, const QuickCashSheetLayout &l, int decimals)
{
    QuickCashImport out;
    if (!l.usable())
        return out;
    for (int r = l.firstRow;; ++r) {
        const QVariant date = book.cell(r, l.dateColumn);
        if (cellText(date).isEmpty())
            break;
        const QDate day = book.date(r, l.dateColumn);
        if (!day.isValid()) {
            out.rows.clear();
            out.error = u"%1. Satırdaki Tarih Okunamadı! (%2)"_s.arg(r).arg(cellText(date));
            return out;
        }
        const ImportAmount read = ReadImportAmount(book.cell(r, l.amountColumn), r, l.amountColumn, decimals);
        if (!read.ok()) {
            out.rows.clear();
            out.error = read.refusal;
            return out;
        }
        const Money value = read.value;
        const bool in = value > Money();
        QuickCashRow row;
        row.date = formatShortDate(day);
        row.operation = in ? operation::accountIn : operation::accountOut;
        row.text = cellText(book.cell(r, l.textColumn));
        row.amount = (in ? value : -value).format(decimals);
        out.rows << row;
    }
    return out;
}

void fillQuickCashSheet(Workbook &book, const QString &box, const QString &currency, const QDate &today,
                        const QStringList &captions, const QList<QuickCashRow> &rows)
{
    book.setCell(1, 2, u"KASA HIZLI FİŞ GİRİŞİ"_s);
    book.setCell(2, 1, u"Kasa : "_s + box);
    book.setCell(3, 1, u"Para Birimi : "_s + currency);
    book.setCell(2, 3, u"Tarih : "_s + formatShortDate(today));
    int sheetRow = 5;
    for (int c = 0; c < captions.size(); ++c)
        book.setCell(sheetRow, c + 1, captions[c]);
    for (const QuickCashRow &r : rows) {
        if (r.date.isEmpty() || r.amount.isEmpty())
            continue;
        ++sheetRow;
        const QDate day = parseShortDate(r.date);
        const QStringList cells {day.isValid() ? formatShortDate(day) : r.date,
                                 r.operation,
                                 r.slipNumber,
                                 r.code,
                                 r.name,
                                 r.text,
                                 r.amount};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(sheetRow, c + 1, cells[c]);
    }
}

} // namespace zepo::cash
