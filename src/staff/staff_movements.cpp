#include "staff/staff_movements.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/sms/sms_scenarios.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "postings/bank_ledger.h"
#include "postings/card_movements.h"
#include "postings/cash_book.h"
#include "postings/ledger_row_code.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString logPage = u"PERSONEL İŞLEMLERİ"_s;
const QString changedMessage
    = u"Düzeltilen Kayıt Başka Bir Yerde Değiştirilmiş veya Silinmiş! Düzeltme Kaydedilmedi."_s;
const QString carriedOver = u"DEVREDEN BAKİYE"_s;

StaffOutcome said(StaffOutcome::Kind kind, const QString &message, const QString &title = u"Uyarı"_s)
{
    StaffOutcome o;
    o.kind = kind;
    o.message = message;
    o.title = title;
    return o;
}

StaffOutcome closedPeriod()
{
    return said(StaffOutcome::Kind::Refused, closedPeriodMessage());
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

QString operationName(const QString &operation)
{
    return operation == staffKind::collection ? u"Personel Tahsilat"_s : u"Personel Ödeme"_s;
}

MovementDirection directionOf(const QString &operation)
{
    return operation == staffKind::collection ? MovementDirection::Giren : MovementDirection::Cikan;
}

QString runHook(const StaffWork &w, const char *owner)
{
    return w.beforeOwner ? w.beforeOwner(QString::fromLatin1(owner)) : QString();
}

// The stored movement of a grid row, read by its id.
NamedRow storedRow(const Database &shared, qint64 id)
{
    return shared.selectRow(u"personelhareket"_s, {{u"id"_s, id}});
}

// The stored row is still the one the grid showed: the same code and number.
bool sameRow(const NamedRow &row, const QString &code, PostingNo posting)
{
    return row.found && row.value(u"belge"_s).toString() == code
        && PostingNo::of(row.value(u"kno"_s)) == posting;
}

// The movement of `id` (still carrying `code` and `posting`) and its money rows, inside the
// caller's unit: the cash rows of its cash number and amount, when it has a cash number; the bank
// row of its bank, bank number and amount, when it has a bank number. Everything through the
// owners, each card summed again. *removed gets the staff row, none when it was not there.
QString removeMovementPass(const StaffWork &w, const Database &shared, qint64 id, const QString &code,
                           PostingNo posting, QVariantMap *removed, QStringList *banks)
{
    if (QString e = runHook(w, "staff"); !e.isEmpty())
        return e;
    if (QString e = postings::removeStaffMovementRow(shared, id, code, posting, removed); !e.isEmpty())
        return e;
    if (removed->isEmpty())
        return {};
    const Money amount = ToMoney(removed->value(u"tutar"_s));
    const PostingNo cashRow = StaffMovementFields::of(code).cash;
    if (!cashRow.isNone()) {
        if (QString e = runHook(w, "cash"); !e.isEmpty())
            return e;
        const Rows rows
            = shared.rows(u"SELECT id FROM kasa WHERE kasakayitno = ? AND (giren = ? OR cikan = ?)"_s,
                          {cashRow.bound(), moneyParam(amount), moneyParam(amount)});
        if (!rows.ok())
            return rows.error;
        postings::CashBook cash(shared, w.amountDecimals);
        for (const Row &r : rows)
            if (QString e = cash.removeRow(u"kasa"_s, r.value(0)); !e.isEmpty())
                return e;
    }
    const PostingNo bankPosting = PostingNo::of(removed->value(u"s1"_s));
    const QString bank = removed->value(u"b1"_s).toString().trimmed();
    if (!bankPosting.isNone() && !bank.isEmpty() && bank != u"-") {
        if (QString e = runHook(w, "bank"); !e.isEmpty())
            return e;
        const Rows rows = shared.rows(
            u"SELECT id FROM bankahareket WHERE bankakodu = ? AND kno = ? AND yatan + cekilen = ?"_s,
            {bank, bankPosting.bound(), moneyParam(amount)});
        if (!rows.ok())
            return rows.error;
        postings::BankLedger ledger(shared, w.amountDecimals);
        for (const Row &r : rows) {
            bool found = false;
            if (QString e = ledger.removeRowResummed(r.value(0), &found); !e.isEmpty())
                return e;
            if (found && !banks->contains(bank))
                *banks << bank;
        }
    }
    return {};
}

QString deletedLogText(const QString &staffName, const QVariantMap &row)
{
    return staffName + u' ' + formatShortDate(dateOf(row.value(u"tarih"_s))) + u' '
        + row.value(u"ack"_s).toString();
}

} // namespace

bool creditsCard(const QString &operation)
{
    return operation == staffKind::accrual || operation == staffKind::collection;
}

QString StaffMovementCode(const QString &operation, PostingNo n, const QString &staffCode, bool bank)
{
    const QString letter = creditsCard(operation) ? u"G"_s : u"Ç"_s;
    const QString ns = n.text();
    if (bank)
        return letter + u'-' + ns + u'-' + ns + u'-' + ns + u"-BANKA"_s;
    return letter + u'-' + ns + u"-0-"_s + ns + u'-' + staffCode;
}

StaffMovementFields StaffMovementFields::of(const QString &code)
{
    const QStringList f = SplitLedgerCode(code, 5);
    return {PostingNo::of(ToMoney(f.value(1))), PostingNo::of(ToMoney(f.value(3)))};
}

QString accrualText(const QDate &date)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, u"MMMM yyyy"_s);
}

QString cleanMovementText(QString text)
{
    text = text.remove(u'\'').trimmed();
    return text.remove(u'\r').trimmed();
}

StaffWork StaffWork::of(Session &session, const QDateTime &now)
{
    StaffWork w;
    w.shared = session.sharedConnection;
    w.firm = session.firmConnection;
    w.amountDecimals = session.amountDecimals;
    w.closedPeriodDate = session.closedPeriodDate;
    w.firmLocked = session.firmLocked;
    w.rightEdit = session.rightEdit;
    w.rightDelete = session.rightDelete;
    w.rightPersonnel = session.rightPersonnel;
    w.firmBranch = session.firmBranch;
    w.firmCode = session.firmCode;
    w.userCode = session.currentUserCode;
    w.smsOnStaffDelete = session.smsOnStaffDelete;
    w.now = now;
    Session *own = &session;
    w.sendSms = [own](const QString &numbers, const QString &text) { SendSms(*own, numbers, text, 0); };
    return w;
}

SavedMovement SaveStaffMovement(const StaffWork &w, StaffMovement m,
                                const std::optional<CorrectionToken> &correction)
{
    using Kind = StaffOutcome::Kind;
    SavedMovement out;
    m.slipNumber = orDash(m.slipNumber);
    m.text = orDash(m.text);
    if (w.rightDelete != 1 && !m.cash && !m.bank)
        return out;
    if (w.closed(m.date)) {
        out.outcome = closedPeriod();
        return out;
    }
    if (w.firmLocked == 1 || m.staffCode.isEmpty() || !m.date.isValid())
        return out;
    if (correction && !w.mayCorrect())
        return out;
    if (m.bank) {
        postings::BankCard card;
        bool found = false;
        if (QString e = postings::BankLedger(w.shared, w.amountDecimals).card(m.bankCode, &card, &found);
            !e.isEmpty()) {
            out.outcome = said(Kind::Failed, u"Banka Okunamadı!\n"_s + e);
            return out;
        }
        if (!found) {
            out.outcome.focusBank = true;
            return out;
        }
    }
    m.text = orDash(cleanMovementText(m.text));

    // A correction leaves its trace with the commit: the old movement as it was read now, and the
    // remover checks it is still that one.
    std::optional<postings::LogLine> removedLog;
    if (correction) {
        const NamedRow old = storedRow(w.shared, correction->row.id);
        if (!old.ok()) {
            out.outcome
                = said(Kind::Failed,
                       u"Kayıt Yapılamadı ! Bilgileri Kontrol Edin ve Tekrar Deneyin!\n"_s + old.error);
            return out;
        }
        if (!sameRow(old, correction->row.belge, PostingNo::of(correction->row.kayitno))) {
            out.outcome = said(Kind::Refused, changedMessage);
            return out;
        }
        removedLog = postings::LogLine {deletedLogText(m.staffName, old.values), m.staffCode,
                                        ToMoney(old.value(u"tutar"_s)), u"SİL"_s,
                                        PostingNo::of(correction->row.kayitno)};
    }

    postings::PostingContext context;
    context.firm = w.firm;
    context.shared = w.shared;
    context.amountDecimals = w.amountDecimals;
    context.userCode = w.userCode;
    context.logPage = logPage;
    context.correction = correction;
    context.beforeOwner = w.beforeOwner;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    const bool withCash = m.cash && !m.bank && m.operation != staffKind::accrual;
    const postings::PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
            const PostingNo n(drawn.posting);
            postings::PostingDraft d;
            d.number = n;
            d.date = m.date;
            d.kind = u"PERSONEL"_s;
            const postings::LogLine saved {formatShortDate(m.date) + u' ' + m.text, m.staffCode, m.amount};
            if (removedLog) {
                d.log = removedLog;
                d.rowLogs << saved;
            } else {
                d.log = saved;
            }
            const QString amountText = m.amount.format(w.amountDecimals);
            postings::StaffRow s;
            s.staffCode = m.staffCode;
            s.staffName = m.staffName;
            s.branch = m.branch;
            s.date = m.date;
            s.slipNumber = m.slipNumber;
            s.operation = m.operation;
            s.text = m.text;
            s.amount = m.amount;
            s.amountText = amountText;
            s.posting = n;
            s.code = StaffMovementCode(m.operation, n, m.staffCode, m.bank);
            s.credit = creditsCard(m.operation);
            if (m.bank) {
                s.bankCode = m.bankCode;
                s.bankPosting = n;
                s.accountCode = m.bankCode;
                s.accountName = m.bankName;
            }
            d.otherWrites << postings::staffWrite(s);
            const MovementDirection direction = directionOf(m.operation);
            if (withCash) {
                postings::CashRow c;
                c.book = u"kasa"_s;
                c.direction = direction;
                c.amount = m.amount;
                c.zeroText = c.balanceText = u"0"_s;
                c.slipNumber = m.slipNumber;
                c.text = u"NAKİT PERSONEL /"_s + m.text;
                c.operation = operationName(m.operation);
                c.branch = w.firmBranch;
                c.date = m.date;
                c.time = w.now;
                c.moneyRow = c.ledgerPosting = c.staffPosting = n;
                c.accountCode = m.staffCode;
                c.accountTitle = m.staffName;
                c.source = u"PERSONEL"_s;
                d.cash << c;
            }
            if (m.bank) {
                postings::BankRow b;
                b.date = m.date;
                b.slipNumber = m.slipNumber;
                b.text = m.text;
                b.direction = direction;
                b.amount = m.amount;
                if (direction == MovementDirection::Giren)
                    b.settled = m.amount;
                b.code = (direction == MovementDirection::Giren ? u"G-"_s : u"Ç-"_s) + n.text() + u'-'
                    + n.text() + u'-' + n.text() + u'-' + m.bankCode;
                b.operation = operationName(m.operation);
                b.bankCode = m.bankCode;
                b.bankName = m.bankName;
                b.accountCode = m.staffCode;
                b.accountTitle = m.staffName;
                b.posting = n;
                b.branch = w.firmBranch;
                b.office = b.branch2 = u"-"_s;
                b.amountText = amountText;
                d.bank << b;
                d.bankResummed << m.bankCode;
            }
            return d;
        });
    if (booked.kind != postings::PostingOutcome::Kind::Booked) {
        out.outcome = said(Kind::Failed,
                           u"Kayıt Yapılamadı ! Bilgileri Kontrol Edin ve Tekrar Deneyin!"_s
                               + (booked.message.isEmpty() ? QString() : u"\n"_s + booked.message));
        return out;
    }
    dataEvents().tellCardChanged(u"personeltanit"_s, m.staffCode);
    out.outcome.kind = Kind::Done;
    out.posting = booked.number;
    out.text = m.text;
    return out;
}

StaffCorrectionStart EditStaffMovement(const StaffWork &w, const QString &staffCode, const QString &staffName,
                                       const QString &branch, const StatementRowKey &row)
{
    using Kind = StaffOutcome::Kind;
    StaffCorrectionStart c;
    if (w.firmLocked == 1 || row.mark == operationMark || !w.mayCorrect() || staffCode.isEmpty()
        || row.id == 0)
        return c;
    if (w.closed(row.date)) {
        c.outcome = closedPeriod();
        return c;
    }
    const NamedRow stored = storedRow(w.shared, row.id);
    if (!stored.ok()) {
        c.outcome = said(Kind::Failed, u"Personel Hareketi Okunamadı!\n"_s + stored.error);
        return c;
    }
    if (!sameRow(stored, row.code, row.posting) || stored.value(u"kod"_s).toString() != staffCode
        || stored.value(u"islem"_s).toString() == staffKind::timesheet
        || stored.value(u"mtar"_s).toString() == operationMark)
        return c;
    StaffMovement &m = c.movement;
    m.staffCode = staffCode;
    m.staffName = staffName;
    m.branch = branch;
    m.date = dateOf(stored.value(u"tarih"_s));
    m.slipNumber = stored.value(u"fis"_s).toString();
    m.operation = stored.value(u"islem"_s).toString();
    m.text = stored.value(u"ack"_s).toString();
    m.amount = ToMoney(stored.value(u"tutar"_s));
    const QString bank = stored.value(u"b1"_s).toString();
    m.bank = !bank.isEmpty() && bank != u"-";
    m.cash = !m.bank;
    if (m.bank) {
        m.bankCode = bank.trimmed();
        postings::BankCard card;
        bool found = false;
        if (QString e = postings::BankLedger(w.shared, w.amountDecimals).card(m.bankCode, &card, &found);
            e.isEmpty() && found)
            m.bankName = card.name;
    }
    // A carried-over balance has no money side.
    if (m.text == carriedOver)
        m.cash = m.bank = false;

    CorrectedLedgerRow old;
    old.id = row.id;
    old.kayitno = row.posting.asMoney();
    old.belge = row.code;
    old.account = staffCode;
    old.amount = m.amount;
    const StaffWork work = w;
    c.token = CorrectionToken {
        old, [work](const Database &, const Database &shared, const CorrectedLedgerRow &r) -> QString {
            const NamedRow now = storedRow(shared, r.id);
            if (!now.ok())
                return now.error;
            if (!sameRow(now, r.belge, PostingNo::of(r.kayitno))
                || now.value(u"kod"_s).toString() != r.account || ToMoney(now.value(u"tutar"_s)) != r.amount)
                return changedMessage;
            QVariantMap removed;
            QStringList banks;
            if (QString e
                = removeMovementPass(work, shared, r.id, r.belge, PostingNo::of(r.kayitno), &removed, &banks);
                !e.isEmpty())
                return e;
            return removed.isEmpty() ? changedMessage : QString();
        }};
    c.outcome.kind = Kind::Done;
    return c;
}

StaffOutcome DeleteStaffMovement(const StaffWork &w, const QString &staffCode, const QString &staffName,
                                 const StatementRowKey &row)
{
    using Kind = StaffOutcome::Kind;
    if (w.firmLocked == 1 || !w.mayDelete() || staffCode.isEmpty() || row.id == 0)
        return {};
    if (row.mark == operationMark)
        return said(Kind::Refused, u"İşlemi İlgili Operasyon Carisinden Silmeniz Gerekiyor!"_s);
    if (w.closed(row.date))
        return closedPeriod();
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s, Answer::No, Icon::Warning, u"UYARI"_s))
            return {};
    const StaffOutcome timesheetRow = said(Kind::Refused, u"Puantaj Defterinden Düzeltin!"_s);

    std::optional<StaffOutcome> stop;
    QVariantMap removed;
    QStringList banks;
    const QString failed = transact(w.shared, [&]() -> QString {
        stop.reset();
        banks.clear();
        const NamedRow stored = storedRow(w.shared, row.id);
        if (!stored.ok())
            return stored.error;
        if (!sameRow(stored, row.code, row.posting)) {
            stop = StaffOutcome();
            return u"-"_s;
        }
        if (stored.value(u"islem"_s).toString() == staffKind::timesheet) {
            stop = timesheetRow;
            return u"-"_s;
        }
        return removeMovementPass(w, w.shared, row.id, row.code, row.posting, &removed, &banks);
    });
    if (stop)
        return *stop;
    if (!failed.isEmpty())
        return said(Kind::Failed, u"Kayıt Silinemedi!\n"_s + failed);
    if (removed.isEmpty())
        return {};
    writeUserLog(w.firm, w.userCode, logPage, deletedLogText(staffName, removed), u"SİL"_s,
                 row.posting.bound(), staffCode, moneyParam(ToMoney(removed.value(u"tutar"_s))));
    const PostingNo cashRow = StaffMovementFields::of(row.code).cash;
    dataEvents().tellPostingBooked(BookedPosting {u"PERSONEL"_s,
                                                  row.posting.value(),
                                                  {},
                                                  cashRow.isNone() ? QStringList() : QStringList {u"TL"_s},
                                                  banks,
                                                  {}});
    dataEvents().tellCardChanged(u"personeltanit"_s, staffCode);
    if (w.smsOnStaffDelete == -1)
        noticeByScenario(w.firm, smsScenario::staffDelete, w.now, [&](const QString &numbers) {
            if (w.sendSms)
                w.sendSms(numbers,
                          staffDeleteNotice(w.firmCode, staffName, row, w.amountDecimals, w.userCode));
        });
    StaffOutcome done;
    done.kind = Kind::Done;
    return done;
}

QString staffDeleteNotice(const QString &firmCode, const QString &staffName, const StatementRowKey &row,
                          int amountDecimals, const QString &userCode)
{
    return firmCode + u" PRS "_s + staffName + u' ' + formatShortDate(row.date) + u' ' + row.slipNumber + u' '
        + row.shown.left(100) + u' ' + (row.debit + row.credit).format(amountDecimals)
        + u"TL Kayıt Silindi! Kd:"_s + userCode;
}

} // namespace zepo::staff
