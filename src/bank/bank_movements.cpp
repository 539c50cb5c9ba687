#include "bank/bank_movements.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/sms/sms_scenarios.h"
#include "core/user_log.h"

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString logPage = u"BANKA İŞLEMLERİ"_s;

postings::PostingOutcome refused(MovementBox box, const QString &message)
{
    return postings::PostingOutcome::refused(int(box), message, Icon::Critical, u"UYARI"_s);
}

// The card's columns a movement needs.
struct CardOfMovement
{
    QString name;
    QString currency;
};

std::optional<CardOfMovement> cardOf(const Database &shared, const QString &code, QString *error)
{
    const NamedRow r = shared.selectRow(u"bankatanit"_s, {{u"bankakodu"_s, code}}, {u"bankaadi"_s, u"not"_s});
    *error = r.error;
    if (!r.ok() || !r.found)
        return std::nullopt;
    QString currency = r.value(u"not"_s).toString().trimmed();
    if (currency.isEmpty())
        currency = u"TL"_s;
    return CardOfMovement {r.value(u"bankaadi"_s).toString(), currency};
}

Money rateOf(const QString &currency, const BankMovement &m)
{
    if (currency == u"$"_s)
        return m.usdRate;
    if (currency == u"€"_s)
        return m.eurRate;
    return Money::fromInt(1);
}

// The first opening row of the card, whoever wrote it.
Rows carryOverOf(const Database &shared, const QString &bankCode)
{
    return shared.rows(
        u"SELECT tarih FROM bankahareket WHERE bankakodu = ? AND islem = ? ORDER BY tarih, id"_s,
        {bankCode, operation::carryOver});
}

postings::BankRow rowOf(const BankWork &w, const BankMovement &m, const CardOfMovement &card, Money amount,
                        PostingNo number)
{
    postings::BankRow r;
    r.date = m.date;
    r.slipNumber = m.slipNumber;
    r.text = m.text;
    r.operation = m.operation;
    r.bankCode = m.bankCode;
    r.bankName = card.name;
    r.posting = number;
    r.branch = w.firmBranch;
    r.office = u"-"_s;
    r.branch2 = u"-"_s;
    r.amountText = amount.format(w.amountDecimals);
    bool in = false;
    if (m.operation == operation::commission) {
        r.commission = amount;
    } else if (m.operation == operation::withdrawal
               || (m.operation == operation::carryOver && amount < Money())) {
        r.direction = MovementDirection::Cikan;
        r.amount = amount < Money() ? -amount : amount;
    } else {
        in = true;
        r.amount = r.settled = amount;
    }
    const QString n = number.text();
    r.code = (in ? u"Ç-"_s : u"G-"_s) + n + u"-0-"_s + n + u"-"_s + m.bankCode;
    return r;
}

} // namespace

const QStringList &bankOperations()
{
    static const QStringList o {operation::deposit, operation::withdrawal, operation::commission,
                                operation::carryOver};
    return o;
}

std::optional<Money> inCardCurrency(const BankMovement &m, const QString &cardCurrency)
{
    const QString own = m.currency.isEmpty() ? cardCurrency : m.currency;
    if (own == cardCurrency)
        return m.amount;
    const Money from = rateOf(own, m), to = rateOf(cardCurrency, m);
    if (from.isZero() || to.isZero())
        return std::nullopt;
    return (m.amount * from / to).rounded(2);
}

postings::PostingOutcome SaveBankMovement(const BankWork &w, const BankMovement &m)
{
    if (w.firmLocked == 1 || w.rightMovements != 1)
        return postings::PostingOutcome::refused(int(MovementBox::None));
    if (m.bankCode.trimmed().isEmpty())
        return refused(MovementBox::Bank, u"Banka Seçiniz!"_s);
    if (!m.date.isValid())
        return refused(MovementBox::Date, u"Tarih Hatalı!"_s);
    if (w.closed(m.date))
        return refused(MovementBox::Date, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    if (!bankOperations().contains(m.operation))
        return refused(MovementBox::Operation, u"İşlem Seçiniz!"_s);
    if (m.amount.isZero())
        return refused(MovementBox::Amount, u"Tutar Giriniz!"_s);
    if (m.amount < Money() && m.operation != operation::carryOver)
        return refused(MovementBox::Amount, u"Tutar Sıfırdan Küçük Olamaz!"_s);

    const postings::PostingContext context = w.posting(logPage);
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    return postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            QString error;
            const std::optional<CardOfMovement> card = cardOf(shared, m.bankCode, &error);
            if (!error.isEmpty())
                return postings::PostingOutcome::failed(error);
            if (!card)
                return refused(MovementBox::Bank, u"Banka Kaydı Bulunamadı!"_s);
            const std::optional<Money> amount = inCardCurrency(m, card->currency);
            if (!amount)
                return refused(MovementBox::Rate, u"İşlem Kurunu Yazın"_s);
            // Checked after the draw, which holds the counters row: no second opening slips in.
            if (m.operation == operation::carryOver) {
                const Rows earlier = carryOverOf(shared, m.bankCode);
                if (!earlier.ok())
                    return postings::PostingOutcome::failed(earlier.error);
                if (!earlier.isEmpty())
                    return refused(MovementBox::Operation,
                                   u"Devir Girilmiş! Tarih :"_s
                                       + formatShortDate(earlier.first().value(0).toDate()));
            }
            postings::PostingDraft d;
            d.number = PostingNo(drawn.posting);
            d.date = m.date;
            d.kind = u"BH"_s;
            d.bank << rowOf(w, m, *card, *amount, d.number);
            d.bankResummed << m.bankCode;
            d.log = postings::LogLine {formatShortDate(m.date) + u" "_s + m.operation + u" "_s + m.text,
                                       m.bankCode, *amount};
            return d;
        });
}

NamedHooks<DeleteResult(const BankWork &, const QVariant &)> &chequeBankRowHooks()
{
    static NamedHooks<DeleteResult(const BankWork &, const QVariant &)> hooks;
    return hooks;
}

namespace {

struct MovementRow
{
    QString bankCode, currency, operation, text;
    QDate date;
    Money in, out, commission;
    PostingNo number;
};

// The notice of scenario "Banka Hareketler Kayıt Silme Uyarısı", when the firm has it on and the
// time lies in its window; the scenario row is stamped within the window.
void sendDeleteNotice(const BankWork &w, const MovementRow &r)
{
    if (w.smsOnBankDelete != -1)
        return;
    noticeByScenario(w.firm, smsScenario::bankDelete, w.now, [&](const QString &numbers) {
        if (!w.sendSms)
            return;
        const bool in = r.in > Money();
        const Money amount = in ? r.in : r.out + r.commission;
        w.sendSms(numbers,
                  w.firmCode + u" BANKA "_s + formatShortDate(r.date) + u" "_s + r.operation + u" "_s
                      + r.text.left(100) + u"  "_s + amount.format(w.amountDecimals) + r.currency
                      + (in ? u" Banka Girişi "_s : u" Banka Çıkışı "_s) + u"Silindi! Kd:"_s + w.userCode);
    });
}

DeleteResult said(DeleteOutcome outcome, const QString &text, Icon icon = Icon::Critical)
{
    say(text, icon, u"UYARI"_s);
    return {outcome, text};
}

} // namespace

DeleteResult DeleteBankMovement(const BankWork &w, const QVariant &id)
{
    if (w.firmLocked == 1 || w.rightBank != 1 || w.rightDelete != 1)
        return {};
    const Rows found = w.shared.rows(
        u"SELECT h.bankakodu, h.islem, h.aciklama, h.tarih, h.yatan, h.cekilen, h.bakiye, h.kno, t.\"not\" "
        "FROM bankahareket h LEFT JOIN bankatanit t ON t.bankakodu = h.bankakodu WHERE h.id = ?"_s,
        {id});
    if (!found.ok())
        return said(DeleteOutcome::Failed, u"Banka Hareketi Okunamadı!\n"_s + found.error);
    if (found.isEmpty())
        return {DeleteOutcome::Gone, {}};
    const Row &f = found.first();
    MovementRow r {f.value(0).toString(),    f.value(8).toString().trimmed(),
                   f.value(1).toString(),    f.value(2).toString(),
                   f.value(3).toDate(),      ToMoney(f.value(4)),
                   ToMoney(f.value(5)),      ToMoney(f.value(6)),
                   PostingNo::of(f.value(7))};
    if (r.currency.isEmpty())
        r.currency = u"TL"_s;
    if (w.closed(r.date))
        return said(DeleteOutcome::Refused, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    if (r.operation.startsWith(u"Çek"_s))
        if (const auto handed = chequeBankRowHooks().call(u"bankRow"_s, w, id))
            return *handed;
    if (!bankOperations().contains(r.operation))
        return said(DeleteOutcome::Refused, u"Bu İşlemi İlgili Yerden Siliniz! ("_s + r.operation + u")"_s);
    for (int i = 0; i < 3; ++i)
        if (ask(u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s, Buttons::YesNo, Answer::No, Icon::Warning,
                u"UYARI"_s)
            != Answer::Yes)
            return {DeleteOutcome::Declined, {}};

    bool gone = false;
    const QString failed = transact(w.shared, [&] {
        bool removed = false;
        QString e = postings::BankLedger(w.shared, w.amountDecimals).removeRowResummed(id, &removed);
        if (e.isEmpty() && !removed) {
            gone = true;
            return u"-"_s;
        }
        return e;
    });
    if (gone)
        return {DeleteOutcome::Gone, {}};
    if (!failed.isEmpty())
        return said(DeleteOutcome::Failed, u"Kayıt Silinemedi!\n"_s + failed);
    writeUserLog(w.firm, w.userCode, logPage,
                 formatShortDate(r.date) + u" "_s + r.operation + u" "_s + r.text, u"SİL"_s, r.number.bound(),
                 r.bankCode, QVariant::fromValue(r.in + r.out + r.commission));
    dataEvents().tellPostingBooked(BookedPosting {u"BH"_s, r.number.value(), {}, {}, {r.bankCode}, {}});
    sendDeleteNotice(w, r);
    return {DeleteOutcome::Deleted, {}};
}

} // namespace zepo::bank
