#include "cash/income_expense/income_expense_vouchers.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/routines.h"
#include "core/sms/sms_scenarios.h"
#include "core/user_log.h"
#include "postings/bank_ledger.h"
#include "postings/card_movements.h"
#include "postings/cash_book.h"
#include "postings/ledger_row_code.h"

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

const QString logPage = u"GELİR-GİDER İŞLEM"_s;
const QString closedMessage = u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s;

WorkOutcome doneOutcome()
{
    WorkOutcome o;
    o.kind = WorkOutcome::Kind::Done;
    return o;
}

// The stored movement a command works on.
struct StoredRow
{
    bool found = false;
    QDate date;
    QString slipNumber, text, bankCode, bankName;
    Money amount, vat;
    QString error;
};

StoredRow readStored(const Database &firm, const QString &cardCode, PostingNo movement)
{
    const Rows r = firm.rows(u"SELECT tarih, fisno, aciklama, tutari, kdv, hesap_kod, hesap_isim "
                             "FROM masrafhareketi WHERE masrafkodu = ? AND kayitno = ? ORDER BY id"_s,
                             {cardCode, movement.bound()});
    StoredRow s;
    s.error = r.error;
    if (!r.ok() || r.isEmpty())
        return s;
    const Row &f = r.first();
    s.found = true;
    s.date = dateOf(f.value(0));
    s.slipNumber = f.value(1).toString();
    s.text = f.value(2).toString();
    s.amount = ToMoney(f.value(3));
    s.vat = ToMoney(f.value(4));
    s.bankCode = f.value(5).toString();
    s.bankName = f.value(6).toString();
    return s;
}

// The guards a stored row meets before it is corrected or deleted, after the rights.
std::optional<WorkOutcome> refusalOf(const IncomeExpenseWork &w, const ExpenseRowCode &code,
                                     const QDate &date, const QString &vehicleMessage)
{
    if (code.isInvoiceRow())
        return WorkOutcome();
    if (w.closed(date))
        return WorkOutcome::refused(closedMessage);
    if (code.isVehicleIncome())
        return WorkOutcome::refused(vehicleMessage);
    return std::nullopt;
}

// The voucher's movement, bank rows and cash rows, inside the caller's unit. *found false when
// the movement is gone; the bank cards whose rows went into *banks.
QString removeVoucherRows(const Database &firm, const Database &shared, int decimals, const QString &cardCode,
                          const ExpenseRowCode &code, QStringList *banks, bool *found)
{
    const ExecResult gone = firm.exec(u"DELETE FROM masrafhareketi WHERE masrafkodu = ? AND kayitno = ?"_s,
                                      {cardCode, code.movement.bound()});
    if (!gone.ok)
        return gone.error;
    *found = gone.rowsAffected > 0;
    if (!*found)
        return {};
    if (code.bank.value() > 0) {
        postings::BankLedger ledger(shared, decimals);
        const Rows rows = shared.rows(u"SELECT id FROM bankahareket WHERE kno = ?"_s, {code.bank.bound()});
        if (!rows.ok())
            return rows.error;
        for (const Row &r : rows) {
            QString bankCode;
            bool removed = false;
            if (QString e = ledger.removeRow(r.value(0), &bankCode, &removed); !e.isEmpty())
                return e;
            if (removed && !banks->contains(bankCode))
                *banks << bankCode;
        }
    }
    return postings::CashBook(shared, decimals).remove(code.cash);
}

QString deletedLogText(const QString &cardName, const StoredRow &row)
{
    return cardName + u" "_s + formatShortDate(row.date) + u" "_s + row.text;
}

// The notice of scenario "Gelir-Gider Hareketleri Kayıt Silme Uyarısı", when the firm has it on
// and the time lies in its window; the scenario row is stamped within the window.
void sendDeleteNotice(const IncomeExpenseWork &w, const IncomeExpenseCard &card, const StoredRow &r)
{
    if (w.smsOnIncomeExpenseDelete != -1)
        return;
    noticeByScenario(w.firm, smsScenario::incomeExpenseDelete, w.now, [&](const QString &numbers) {
        if (!w.sendSms)
            return;
        w.sendSms(numbers,
                  w.firmCode + u" GG "_s + card.kind + u" "_s + card.name.left(25) + u" "_s
                      + formatShortDate(r.date) + u" "_s + r.slipNumber + u" "_s + r.text.left(100)
                      + u" Tutar:"_s + r.amount.format(w.amountDecimals) + u"TL Kdv:"_s
                      + r.vat.format(w.amountDecimals) + u"TL Kayıt Silindi! Kd:"_s + w.userCode);
    });
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

} // namespace

ExpenseRowCode ExpenseRowCode::of(const QString &text)
{
    const QStringList f = SplitLedgerCode(text, 4);
    ExpenseRowCode c;
    c.text = text;
    c.cash = PostingNo::of(ToMoney(f.value(0)));
    c.movement = PostingNo::of(ToMoney(f.value(1)));
    c.bank = PostingNo::of(ToMoney(f.value(2)));
    c.tag = f.value(3);
    return c;
}

QString ExpenseRowCode::make(PostingNo n, const QString &tag)
{
    const QString ns = n.text();
    return ns + u"-"_s + ns + u"-"_s + ns + u"-"_s + tag;
}

QString cleanVoucherText(QString text)
{
    text = text.remove(u'\'').trimmed();
    return text.remove(u'\r').remove(u'\n').trimmed();
}

IncomeExpenseAccount loadIncomeExpenseAccount(const Database &firm, const QString &code,
                                              const QString &project)
{
    IncomeExpenseAccount a;
    QString error;
    a.card = loadIncomeExpenseCard(firm, code, &error);
    if (!a.card) {
        a.error = error;
        return a;
    }
    const Rows projects
        = firm.rows(u"SELECT b1 FROM masrafhareketi WHERE masrafkodu = ? GROUP BY b1 ORDER BY b1"_s, {code});
    if (!projects.ok()) {
        a.error = projects.error;
        return a;
    }
    for (const Row &r : projects)
        if (const QString p = r.value(0).toString(); !p.isEmpty())
            a.projects << p;
    const bool all = project.isEmpty() || project == allProjects;
    const Rows rows
        = firm.rows(u"SELECT tarih, fisno, hesap_isim, aciklama, tutari, kdv, belge FROM masrafhareketi "
                    "WHERE masrafkodu = ?"_s
                        + (all ? QString() : u" AND b1 = ?"_s) + u" ORDER BY tarih, kayitno, id"_s,
                    all ? QVariantList {code} : QVariantList {code, project});
    if (!rows.ok()) {
        a.error = rows.error;
        return a;
    }
    a.lines.reserve(rows.size());
    for (const Row &r : rows) {
        VoucherLine l {dateOf(r.value(0)),    r.value(1).toString(), r.value(2).toString(),
                       r.value(3).toString(), ToMoney(r.value(4)),   ToMoney(r.value(5)),
                       r.value(6).toString()};
        a.total += l.amount;
        a.vatTotal += l.vat;
        a.lines << l;
    }
    return a;
}

std::optional<VoucherBank> lookUpVoucherBank(const Database &shared, const QString &code, QString *error)
{
    postings::BankCard card;
    bool found = false;
    if (QString e = postings::BankLedger(shared, 2).card(code, &card, &found); !e.isEmpty()) {
        if (error)
            *error = e;
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    return VoucherBank {card.code, card.name};
}

VoucherOutcome SaveIncomeExpenseVoucher(const IncomeExpenseWork &w, Voucher v,
                                        const std::optional<StoredVoucher> &correction)
{
    VoucherOutcome out;
    v.slipNumber = orDash(v.slipNumber);
    v.text = orDash(v.text);
    v.project = orDash(v.project);
    if (w.firmLocked == 1 || v.cardCode.isEmpty())
        return out;
    if (w.rightDelete != 1 && !v.cash && !v.bank)
        return out;
    if (v.bank && !v.bankConfirmed) {
        out.focusBank = true;
        return out;
    }
    if (w.closed(v.date)) {
        out.outcome = WorkOutcome::refused(closedMessage);
        return out;
    }
    if (v.amount.isZero() && v.vat.isZero())
        return out;
    // A correction goes only where its delete would: otherwise nothing is written.
    StoredRow old;
    if (correction) {
        if (!w.mayCorrect())
            return out;
        old = readStored(w.firm, correction->cardCode, correction->code.movement);
        if (!old.error.isEmpty()) {
            out.outcome = WorkOutcome::failed(u"Gelir-Gider Hareketi Okunamadı!"_s, old.error);
            return out;
        }
        if (!old.found)
            return out;
        if (const auto refused
            = refusalOf(w, correction->code, old.date, u"Araç Gelirini Cari Hareketlerden Siliniz!"_s)) {
            out.outcome = *refused;
            return out;
        }
    }
    v.text = cleanVoucherText(v.text);
    if (v.text.isEmpty())
        v.text = u"-"_s;
    const bool income = v.kind == incomeKind;
    const QString operation = income ? u"Gelir Tahsilat"_s : u"Gider Ödeme"_s;

    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    plan.writesFirm = true;
    const postings::PostingOutcome booked = postings::book(
        w.posting(logPage), plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            const PostingNo n(drawn.posting);
            postings::PostingDraft d;
            d.number = n;
            d.date = v.date;
            d.kind = u"GG"_s;
            if (correction) {
                bool found = false;
                QStringList banks;
                if (QString e = removeVoucherRows(firm, shared, w.amountDecimals, correction->cardCode,
                                                  correction->code, &banks, &found);
                    !e.isEmpty())
                    return postings::PostingOutcome::failed(e);
                if (!found)
                    return postings::PostingOutcome::refused(0);
                d.bankResummed << banks;
                d.log = postings::LogLine {deletedLogText(v.cardName, old), correction->cardCode, old.amount,
                                           u"SİL"_s, correction->code.movement};
            }
            const postings::LogLine saved {formatShortDate(v.date) + u" "_s + v.text, v.cardCode, v.amount};
            if (d.log)
                d.rowLogs << saved;
            else
                d.log = saved;
            const auto direction = income ? MovementDirection::Giren : MovementDirection::Cikan;
            if (v.cash) {
                postings::CashRow c;
                c.book = u"kasa"_s;
                c.direction = direction;
                c.amount = v.amount;
                c.zeroText = c.balanceText = u"0"_s;
                c.slipNumber = v.slipNumber;
                c.text = (v.kind + u" - "_s + v.text).left(100);
                c.operation = operation;
                c.branch = w.firmBranch;
                c.date = v.date;
                c.time = w.now;
                c.moneyRow = c.ledgerPosting = c.expensePosting = n;
                c.accountCode = v.cardCode;
                c.accountTitle = v.cardName;
                c.source = u"GELİR-GİDER"_s;
                d.cash << c;
            }
            if (v.bank) {
                postings::BankCard card;
                bool found = false;
                if (QString e
                    = postings::BankLedger(shared, w.amountDecimals).card(v.bankCode, &card, &found);
                    !e.isEmpty())
                    return postings::PostingOutcome::failed(e);
                // A bank gone since it was confirmed leaves the voucher without its bank row.
                if (found) {
                    postings::BankRow b;
                    b.date = v.date;
                    b.slipNumber = v.slipNumber;
                    b.text = v.text.left(80);
                    b.direction = direction;
                    b.amount = v.amount;
                    if (income)
                        b.settled = v.amount;
                    b.code = (income ? u"G-"_s : u"Ç-"_s) + ExpenseRowCode::make(n, v.cardCode);
                    b.operation = operation;
                    b.bankCode = v.bankCode;
                    b.bankName = v.bankName;
                    b.accountCode = v.cardCode;
                    b.accountTitle = v.cardName;
                    b.posting = n;
                    b.branch = w.firmBranch;
                    b.office = b.branch2 = u"-"_s;
                    d.bank << b;
                    if (!d.bankResummed.contains(v.bankCode))
                        d.bankResummed << v.bankCode;
                }
            }
            postings::IncomeExpenseRow e;
            e.cardCode = v.cardCode;
            e.cardName = v.cardName;
            e.kind = v.kind;
            e.amount = v.amount;
            e.vat = v.vat;
            e.date = v.date;
            e.slipNumber = v.slipNumber;
            e.text = v.text;
            e.posting = n;
            e.code = ExpenseRowCode::make(n, v.bank ? u"BANKA"_s : v.cardCode);
            e.project = v.project;
            if (v.bank) {
                e.bankCode = v.bankCode;
                e.bankName = v.bankName;
            }
            d.otherWrites << postings::incomeExpenseWrite(e);
            return d;
        });
    switch (booked.kind) {
    case postings::PostingOutcome::Kind::Failed:
        out.outcome = WorkOutcome::failed(u"Gelir-Gider Fişi Kaydedilemedi!"_s, booked.message);
        return out;
    case postings::PostingOutcome::Kind::Refused:
        return out;
    case postings::PostingOutcome::Kind::Booked:
        break;
    }
    out.outcome = doneOutcome();
    out.posting = booked.number;
    out.text = v.text;
    return out;
}

VoucherCorrection EditIncomeExpenseVoucher(const IncomeExpenseWork &w, const IncomeExpenseCard &card,
                                           const QString &rowCode)
{
    VoucherCorrection c;
    if (w.firmLocked == 1 || !w.mayCorrect() || card.code.isEmpty() || rowCode.isEmpty())
        return c;
    const ExpenseRowCode code = ExpenseRowCode::of(rowCode);
    if (code.isInvoiceRow())
        return c;
    const StoredRow row = readStored(w.firm, card.code, code.movement);
    if (!row.error.isEmpty()) {
        c.outcome = WorkOutcome::failed(u"Gelir-Gider Hareketi Okunamadı!"_s, row.error);
        return c;
    }
    if (!row.found)
        return c;
    if (const auto refused = refusalOf(w, code, row.date, u"Araç Gelirini Operasyondan Düzeltin!"_s)) {
        c.outcome = *refused;
        return c;
    }
    Voucher &v = c.voucher;
    v.cardCode = card.code;
    v.cardName = card.name;
    v.kind = card.kind;
    v.date = row.date;
    v.slipNumber = row.slipNumber;
    v.text = row.text;
    v.amount = row.amount;
    v.vat = row.vat;
    if (code.bank.value() > 0 && (code.tag == u"BANKA"_s || row.text.startsWith(u"BANKA"_s))) {
        v.bank = true;
        v.cash = false;
        const Rows bank = w.shared.rows(
            u"SELECT bankakodu, bankaadi FROM bankahareket WHERE kno = ? ORDER BY id"_s, {code.bank.bound()});
        if (!bank.ok()) {
            c.outcome = WorkOutcome::failed(u"Banka Hareketi Okunamadı!"_s, bank.error);
            return c;
        }
        if (!bank.isEmpty()) {
            v.bankCode = bank.first().value(0).toString();
            v.bankName = bank.first().value(1).toString();
        }
    } else {
        // The ticks follow the stored voucher: paid in cash when its cash row is there.
        const Scalar cashRows
            = w.shared.scalar(u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {code.cash.bound()});
        if (!cashRows.ok()) {
            c.outcome = WorkOutcome::failed(u"Kasa Hareketi Okunamadı!"_s, cashRows.error);
            return c;
        }
        v.cash = code.cash.value() > 0 && cashRows.value.toLongLong() > 0;
    }
    c.stored = {card.code, code};
    c.outcome = doneOutcome();
    return c;
}

WorkOutcome DeleteIncomeExpenseVoucher(const IncomeExpenseWork &w, const IncomeExpenseCard &card,
                                       const QString &rowCode)
{
    if (w.firmLocked == 1 || !w.mayDelete() || card.code.isEmpty() || rowCode.isEmpty())
        return {};
    const ExpenseRowCode code = ExpenseRowCode::of(rowCode);
    if (code.isInvoiceRow())
        return {};
    const StoredRow row = readStored(w.firm, card.code, code.movement);
    if (!row.error.isEmpty())
        return WorkOutcome::failed(u"Gelir-Gider Hareketi Okunamadı!"_s, row.error);
    if (!row.found)
        return {};
    if (const auto refused = refusalOf(w, code, row.date, u"Araç Gelirini Cari Hareketlerden Siliniz!"_s))
        return *refused;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s, Answer::No, Icon::Warning, u"UYARI"_s))
            return {};

    QStringList banks;
    bool gone = false; // deleted meanwhile: nothing to do
    const QString failed = postAcross(w.firm, w.shared, [&](const Database &firm, const Database &shared) {
        banks.clear();
        bool found = false;
        QString e = removeVoucherRows(firm, shared, w.amountDecimals, card.code, code, &banks, &found);
        if (!e.isEmpty())
            return e;
        if (!found) {
            gone = true;
            return u"-"_s;
        }
        postings::BankLedger ledger(shared, w.amountDecimals);
        for (const QString &bank : std::as_const(banks))
            if (e = ledger.resum(bank); !e.isEmpty())
                return e;
        return QString();
    });
    if (gone)
        return {};
    if (!failed.isEmpty())
        return WorkOutcome::failed(u"Kayıt Silinemedi!"_s, failed);
    writeUserLog(w.firm, w.userCode, logPage, deletedLogText(card.name, row), u"SİL"_s, code.movement.bound(),
                 card.code, moneyParam(row.amount));
    dataEvents().tellPostingBooked(BookedPosting {u"GG"_s,
                                                  code.movement.value(),
                                                  {},
                                                  code.cash.isNone() ? QStringList() : QStringList {u"TL"_s},
                                                  banks,
                                                  {}});
    sendDeleteNotice(w, card, row);
    return doneOutcome();
}

QStringList findVouchersInAllAccounts(const Database &firm, const QString &word, bool inSlip, QString *error)
{
    QString pattern = word;
    pattern.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
    const Rows rows
        = firm.rows(u"SELECT masrafkodu, masrafismi, tarih FROM masrafhareketi WHERE "_s
                        + (inSlip ? u"fisno"_s : u"aciklama"_s) + u" LIKE ? ESCAPE '\\' ORDER BY tarih, id"_s,
                    {u"%"_s + pattern + u"%"_s});
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return {};
    }
    QStringList lines;
    for (const Row &r : rows)
        lines << r.value(0).toString() + u"--"_s + formatShortDate(dateOf(r.value(2))) + u"--"_s
                + r.value(1).toString().left(30);
    return lines;
}

} // namespace zepo::cash
