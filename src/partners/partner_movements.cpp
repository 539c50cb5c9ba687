#include "partners/partner_movements.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "postings/cash_book.h"
#include "postings/posting.h"

using namespace Qt::StringLiterals;

namespace zepo::partners {

namespace {

const QString cashPrefix = u"ORTAK-"_s;
const QString kind = u"ORTAK"_s;
const QString deleteQuestion = u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s;
const QString changedMessage = u"Düzeltilen Hareket Bu Arada Değiştirilmiş veya Silinmiş! Kayıt Yapılmadı."_s;
const QString cardGoneMessage = u"Ortak Kartı Bulunamadı! Kayıt Yapılmadı."_s;

// The card's totals as the sums of its movements, in one statement.
QString sumIntoCard(const Database &firm, const QString &code)
{
    const Dialect &dl = firm.dialect();
    const QString sum = u"COALESCE((SELECT %1 FROM orthar h WHERE h.kod = ?), 0)"_s;
    return firm
        .exec(u"UPDATE ortak SET borc = %1, alacak = %2, bakiye = %3 WHERE kod = ?"_s.arg(
                  sum.arg(dl.sumMoney(u"h.borc"_s)), sum.arg(dl.sumMoney(u"h.alacak"_s)),
                  sum.arg(dl.sumMoney(u"h.borc - h.alacak"_s))),
              {code, code, code, code})
        .error;
}

PartnerLine lineOf(const Row &r)
{
    PartnerLine l;
    l.date = dateOf(r.value(0));
    l.slipNumber = r.value(1).toString();
    l.operation = r.value(2).toString();
    l.text = r.value(3).toString();
    l.amount = ToMoney(r.value(4));
    l.debit = ToMoney(r.value(5));
    l.credit = ToMoney(r.value(6));
    l.posting = PostingNo::of(r.value(7));
    l.code = r.value(8).toString();
    return l;
}

const QString lineColumns = u"tarih, fis, islem, ack, tutar, borc, alacak, kno, belge"_s;

// The partner's movement of number `posting`, as stored now; nullopt when it is gone.
std::optional<PartnerLine> storedLine(const Database &firm, const QString &code, PostingNo posting,
                                      QString *error)
{
    const Rows r = firm.rows(u"SELECT %1 FROM orthar WHERE kod = ? AND kno = ?"_s.arg(lineColumns),
                             {code, posting.bound()});
    if (!r.ok()) {
        *error = r.error;
        return std::nullopt;
    }
    if (r.size() != 1 || posting.isNone())
        return std::nullopt;
    return lineOf(r.first());
}

bool sameMovement(const PartnerLine &a, const PartnerLine &b)
{
    return a.date == b.date && a.slipNumber == b.slipNumber && a.operation == b.operation && a.text == b.text
        && a.amount == b.amount && a.code == b.code;
}

// The movement and its cash row out, inside the caller's unit.
QString removeMovement(const Database &firm, const Database &shared, int decimals, const QString &code,
                       const PartnerLine &line)
{
    if (QString e
        = firm.exec(u"DELETE FROM orthar WHERE kod = ? AND kno = ?"_s, {code, line.posting.bound()}).error;
        !e.isEmpty())
        return e;
    return postings::CashBook(shared, decimals).remove(PartnerMovementCode::of(line.code).cash, cashPrefix);
}

postings::OtherWrite movementWrite(const QVariantMap &row, const QString &code)
{
    return {true, [row, code](const Database &firm) {
                if (QString e = firm.insertRow(u"orthar"_s, row, Fit::CutTexts).error; !e.isEmpty())
                    return e;
                return sumIntoCard(firm, code);
            }};
}

} // namespace

QString PartnerMovementCode::make(MovementDirection direction, PostingNo n)
{
    return columnsOf(direction).letter + u"-"_s + n.text() + u"-0-0-"_s + n.text();
}

PartnerMovementCode PartnerMovementCode::of(const QString &code)
{
    const QStringList f = SplitLedgerCode(code, 5);
    return {PostingNo::of(ToMoney(f.value(1))), PostingNo::of(ToMoney(f.value(4)))};
}

PartnerAccount PartnerStatement(const Database &firm, const QString &code)
{
    PartnerAccount a;
    a.card = LoadPartnerCard(firm, code, &a.error);
    if (!a.error.isEmpty())
        return a;
    const Rows rows
        = firm.rows(u"SELECT %1 FROM orthar WHERE kod = ? ORDER BY tarih, kno"_s.arg(lineColumns), {code});
    if (!rows.ok()) {
        a.error = rows.error;
        return a;
    }
    a.lines.reserve(rows.size());
    for (const Row &r : rows) {
        PartnerLine l = lineOf(r);
        a.debit += l.debit;
        a.credit += l.credit;
        l.balance = a.debit - a.credit;
        a.lines << l;
    }
    a.balance = a.debit - a.credit;
    return a;
}

QString KeepPartnerTotals(const Database &firm, const PartnerAccount &account)
{
    if (!account.card)
        return {};
    const PartnerCard &c = *account.card;
    if (c.debit == account.debit && c.credit == account.credit && c.balance == account.balance)
        return {};
    return transact(firm, [&] { return sumIntoCard(firm, c.code); });
}

PartnerMovementOutcome SavePartnerMovement(const Session &s, PartnerEntry entry,
                                           const std::optional<StoredPartnerMovement> &correction)
{
    PartnerMovementOutcome out;
    MovementDirection direction;
    if (FirmWriteLock(s) || entry.code.isEmpty() || entry.amount.isZero()
        || !directionFromText(entry.operation, &direction))
        return out;
    if ((correction ? s.rightEdit : s.rightMovements) != 1)
        return out;
    if (ClosedPeriodLock(s, entry.date) || (correction && ClosedPeriodLock(s, correction->line.date))) {
        out.outcome = Outcome::refused(closedPeriodMessage());
        return out;
    }
    if (entry.slipNumber.isEmpty())
        entry.slipNumber = u"0"_s;
    const bool in = direction == MovementDirection::Giren;

    postings::PostingContext context;
    context.firm = s.firmConnection;
    context.shared = s.sharedConnection;
    context.amountDecimals = s.amountDecimals;
    context.userCode = s.currentUserCode;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    plan.writesFirm = true;
    const postings::PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            const PostingNo n(drawn.posting);
            if (correction) {
                QString error;
                const std::optional<PartnerLine> now
                    = storedLine(firm, correction->code, correction->line.posting, &error);
                if (!error.isEmpty())
                    return postings::PostingOutcome::failed(error);
                if (!now || !sameMovement(*now, correction->line))
                    return postings::PostingOutcome::refused(0, changedMessage, Icon::Critical, u"Uyarı"_s);
                if (QString e = removeMovement(firm, shared, s.amountDecimals, correction->code, *now);
                    !e.isEmpty())
                    return postings::PostingOutcome::failed(e);
            }
            QString error;
            const std::optional<bool> card = partnerCodeTaken(firm, entry.code, &error);
            if (!card)
                return postings::PostingOutcome::failed(error);
            if (!*card)
                return postings::PostingOutcome::refused(0, cardGoneMessage, Icon::Critical, u"Uyarı"_s);

            postings::PostingDraft d;
            d.number = n;
            d.date = entry.date;
            d.kind = kind;
            if (entry.cash) {
                postings::CashRow c;
                c.book = u"kasa"_s;
                c.direction = direction;
                c.amount = entry.amount;
                c.sideTexts = std::pair {u"0"_s, u"0"_s};
                c.balanceText = u"0"_s;
                c.slipNumber = entry.slipNumber;
                c.text = cashPrefix + entry.name + u" /"_s + entry.text;
                c.operation = in ? u"Ortak Tahsilat"_s : u"Ortak Ödeme"_s;
                c.branch = s.firmBranch;
                c.date = entry.date;
                c.time = now();
                c.moneyRow = n;
                c.source = kind;
                d.cash << c;
            }
            const QVariantMap row {
                {u"kod"_s, entry.code},
                {u"ad"_s, entry.name},
                {u"islem"_s, columnsOf(direction).text},
                {u"fis"_s, entry.slipNumber},
                {u"tarih"_s, dayParam(entry.date)},
                {u"ack"_s, entry.text},
                {u"tutar"_s, moneyParam(entry.amount)},
                {u"borc"_s, moneyParam(in ? Money() : entry.amount)},
                {u"alacak"_s, moneyParam(in ? entry.amount : Money())},
                {u"kno"_s, n.bound()},
                {u"belge"_s, PartnerMovementCode::make(direction, n)},
            };
            d.otherWrites << movementWrite(row, entry.code);
            return d;
        });
    switch (booked.kind) {
    case postings::PostingOutcome::Kind::Failed:
        out.outcome = Outcome::failed(u"Ortak Hareketi Kaydedilemedi!"_s, booked.message);
        return out;
    case postings::PostingOutcome::Kind::Refused:
        out.outcome = Outcome::refused(booked.message, booked.title);
        return out;
    case postings::PostingOutcome::Kind::Booked:
        break;
    }
    out.outcome = Outcome::finished();
    out.posting = booked.number;
    return out;
}

PartnerCorrection EditPartnerMovement(const Session &s, const PartnerAccount &account, const QString &rowCode)
{
    PartnerCorrection c;
    if (FirmWriteLock(s) || s.rightEdit != 1 || !account.card || rowCode.isEmpty())
        return c;
    const PostingNo movement = PartnerMovementCode::of(rowCode).movement;
    const auto found = std::find_if(account.lines.cbegin(), account.lines.cend(),
                                    [movement](const PartnerLine &l) { return l.posting == movement; });
    if (found == account.lines.cend() || movement.isNone())
        return c;
    if (ClosedPeriodLock(s, found->date)) {
        c.outcome = Outcome::refused(closedPeriodMessage());
        return c;
    }
    c.entry.code = account.card->code;
    c.entry.name = account.card->name;
    c.entry.date = found->date;
    c.entry.slipNumber = found->slipNumber;
    c.entry.operation = found->operation;
    c.entry.text = found->text;
    c.entry.amount = found->amount;
    c.stored = {account.card->code, *found};
    c.outcome = Outcome::finished();
    return c;
}

Outcome DeletePartnerMovement(const Session &s, const QString &partnerCode, const QString &rowCode)
{
    if (FirmWriteLock(s) || s.rightDelete != 1 || partnerCode.isEmpty() || rowCode.isEmpty())
        return {};
    const PartnerMovementCode code = PartnerMovementCode::of(rowCode);
    QString error;
    const std::optional<PartnerLine> line = storedLine(s.firmConnection, partnerCode, code.movement, &error);
    if (!error.isEmpty())
        return Outcome::failed(u"Ortak Hareketi Okunamadı!"_s, error);
    if (!line)
        return {};
    if (ClosedPeriodLock(s, line->date))
        return Outcome::refused(closedPeriodMessage());
    for (int i = 0; i < 3; ++i)
        if (!askYes(deleteQuestion, Answer::No, Icon::Warning, u"UYARI"_s))
            return {};

    bool gone = false; // deleted meanwhile: nothing to do
    // From the last Yes until the rows are gone; the screen lists the partner again after it.
    std::optional<WaitWindow> wait(std::in_place, u"SİLİNİYOR"_s);
    const QString failed
        = postAcross(s.firmConnection, s.sharedConnection, [&](const Database &firm, const Database &shared) {
              QString e;
              const std::optional<PartnerLine> now = storedLine(firm, partnerCode, code.movement, &e);
              if (!e.isEmpty())
                  return e;
              if (!now) {
                  gone = true;
                  return u"-"_s;
              }
              if (e = removeMovement(firm, shared, s.amountDecimals, partnerCode, *now); !e.isEmpty())
                  return e;
              return sumIntoCard(firm, partnerCode);
          });
    wait.reset();
    if (gone)
        return {};
    if (!failed.isEmpty())
        return Outcome::failed(u"Kayıt Silinemedi!"_s, failed);
    dataEvents().tellPostingBooked(BookedPosting {
        kind, code.movement.value(), {}, code.cash.isNone() ? QStringList() : QStringList {u"TL"_s}, {}, {}});
    return Outcome::finished();
}

} // namespace zepo::partners
