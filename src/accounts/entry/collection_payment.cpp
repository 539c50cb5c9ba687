#include "accounts/entry/collection_payment.h"

#include "accounts/entry/entry_rows.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/routines.h"

namespace zepo {

using namespace entry;

namespace {

const QString riskQuestion = QStringLiteral("RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ ?");

QString knownCurrency(const QString &currency)
{
    return isCurrency(currency) ? currency : QStringLiteral("TL");
}

} // namespace

EntryResult SaveCollectionOrPayment(const CollectionOrPayment &in, const EntrySession &s)
{
    if (s.firmLocked == 1)
        return EntryResult::stop(EntryBox::None);
    if (!in.currencyConfirmed)
        return EntryResult::stop(EntryBox::CurrencyPanel);
    const bool transfer = in.kind == PaymentKind::Transfer;
    if (transfer && in.otherAccountCode.isEmpty() && in.otherAccountTitle.isEmpty())
        return EntryResult::stop(EntryBox::TransferAccount);

    const QString accountCurrency = in.account.currency;
    const Money rate = ToMoney(in.rate);
    const Money a = ToMoney(in.amount).rounded(2);
    const std::optional<Money> a1 = convertByRate(a, in.currency, accountCurrency, rate);
    if (!a1)
        return rateMissing(EntryBox::Rate);
    if (in.kind == PaymentKind::Cheque || in.kind == PaymentKind::Note)
        return EntryResult::stop(EntryBox::ChequeNumber);
    // The button gives the kind only to those who may; a save never posts it for others.
    if (in.kind == PaymentKind::WithoutCash && !s.mayPostWithoutCash)
        return EntryResult::stop(EntryBox::PaymentKind);
    if (a <= Money())
        return EntryResult::stop(EntryBox::PaymentAmount);
    if (in.date.isValid() && in.date <= s.closedPeriodDate)
        return closedPeriod(QStringLiteral("Kesinleştirme Yapılmış Tarihe İşlem Yapamazsınız!"));

    const QString amountText = a.toPlainString();
    auto shown = [&](EntryResult r) {
        r.amountText = amountText;
        return r;
    };
    if (!in.date.isValid()) {
        EntryResult r = EntryResult::stop(EntryBox::Date);
        r.dateSetToToday = true;
        return shown(r);
    }
    if (!in.direction)
        return shown(EntryResult::stop(EntryBox::Direction));
    // A transfer always debits the statement's account.
    const MovementDirection direction = transfer ? MovementDirection::Cikan : *in.direction;
    const Money limit = in.account.riskLimit;
    if (direction == MovementDirection::Cikan && limit > Money() && in.account.balance + *a1 > limit
        && !in.riskConfirmed)
        return shown(EntryResult::askRisk(riskQuestion));

    const bool bank = in.kind == PaymentKind::BankPos;
    const postings::PostingPlan plan {PostingWriter::CollectionOrPayment};
    const PostingOutcome booked = postings::book(
        postingContext(s, in.correction), plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &sh) -> postings::DraftOrStop {
            CollectionFound found;
            if (transfer) {
                const NamedRow other = sh.selectRow(QStringLiteral("musteri"),
                                                    {{QStringLiteral("musterino"), in.otherAccountCode}},
                                                    {QStringLiteral("sube"), QStringLiteral("firmaismi")});
                if (!other.ok())
                    return PostingOutcome::failed(other.error);
                if (!other.found) {
                    EntryResult r = noAccount();
                    r.focus = EntryBox::TransferAccount;
                    return refusal(r);
                }
                found.otherCurrency = knownCurrency(other.value(QStringLiteral("sube")).toString());
                found.otherTitle = in.otherAccountTitle.isEmpty()
                    ? other.value(QStringLiteral("firmaismi")).toString()
                    : in.otherAccountTitle;
                const std::optional<Money> converted
                    = convertByRate(a, in.currency, found.otherCurrency, rate);
                if (!converted)
                    return refusal(rateMissing(EntryBox::Rate));
                found.otherAmount = *converted;
            }
            if (std::optional<PostingOutcome> stop = cardMissing(sh, in.account.code, noAccount()))
                return *stop;
            if (bank) {
                postings::BankCard card;
                bool known = false;
                if (const QString e
                    = postings::BankLedger(sh, s.amountDecimals).card(in.bankCode, &card, &known);
                    !e.isEmpty())
                    return PostingOutcome::failed(e);
                if (in.bankCode.isEmpty() || !known)
                    return refusal(EntryResult::refuse(EntryBox::BankCode,
                                                       QStringLiteral("Banka Kayıt Bulunamadı!"),
                                                       Icon::Critical, QStringLiteral("Uyarı")));
                found.bank = card;
            }
            const bool withoutCash = in.kind == PaymentKind::WithoutCash;
            return collectionDraft(in, s, found, PostingNo(withoutCash ? 0 : drawn.posting));
        });
    return shown(entryResultOf(booked, in.account.code, amountText));
}

postings::DraftOrStop collectionDraft(const CollectionOrPayment &in, const EntrySession &s,
                                      const CollectionFound &found, PostingNo n)
{
    const bool transfer = in.kind == PaymentKind::Transfer;
    const bool bank = in.kind == PaymentKind::BankPos;
    const bool withoutCash = in.kind == PaymentKind::WithoutCash;
    const bool cash = !bank && !withoutCash && !transfer;
    const MovementDirection direction = transfer ? MovementDirection::Cikan : *in.direction;
    const DirectionColumns &d = columnsOf(direction);
    const int decimals = s.amountDecimals;
    const QString accountCurrency = in.account.currency;
    const Money rate = ToMoney(in.rate);
    const Money a = ToMoney(in.amount).rounded(2);
    const Money a1 = convertByRate(a, in.currency, accountCurrency, rate).value_or(Money());
    const Money a2 = found.otherAmount;
    const QString &otherCode = in.otherAccountCode;
    const QString &otherTitle = found.otherTitle;
    const QString &otherCurrency = found.otherCurrency;
    const QString cashBox = !in.cashBox.isEmpty() ? in.cashBox
        : s.firmBranch == QStringLiteral("-")     ? QStringLiteral("MERKEZ")
                                                  : s.firmBranch;

    PostingDraft draft;
    draft.number = n;
    draft.date = in.date;
    draft.kind = QStringLiteral("NK");
    QString ownNote
        = converts(in.currency, accountCurrency) ? conversionNote(a, in.currency, decimals) : QString();
    QString counterNote = transfer && converts(in.currency, otherCurrency)
        ? conversionNote(a, in.currency, decimals)
        : QString();
    if (transfer) {
        const bool ownEmpty = ownNote.isEmpty(), counterEmpty = counterNote.isEmpty();
        if (counterEmpty)
            counterNote = QLatin1Char('(') + a1.format(decimals) + accountCurrency + QLatin1Char(')');
        if (ownEmpty)
            ownNote = QLatin1Char('(') + a2.format(decimals) + otherCurrency + QLatin1Char(')');
    }
    draft.accounts << postings::AccountChange {in.account.code, direction, a1};

    QString bankName = in.bankName;
    if (bank && found.bank) {
        const postings::BankCard &card = *found.bank;
        if (bankName.isEmpty())
            bankName = card.name;
        const bool collection = direction == MovementDirection::Giren;
        const Money commission = collection ? a * card.commission / Money::fromInt(100) : Money();
        // A payment always reaches the card at once; a collection only when the bank settles it
        // the same day, net of its commission (a later settlement books it otherwise).
        if (!collection || card.settlementDays <= Money())
            draft.bankCards << postings::BankCardChange {card.id, direction, collection ? a - commission : a};
        postings::BankRow movement;
        movement.date = in.date;
        movement.slipNumber = in.slipNumber;
        movement.text = in.description + QLatin1Char('-') + ownNote;
        movement.direction = direction;
        movement.amount = a;
        movement.commission = commission;
        movement.settlementDays = collection ? card.settlementDays : Money();
        movement.commissionRate = collection ? card.commission : Money();
        movement.transfer = collection && card.settlementDays > Money() ? Money::fromInt(-1) : Money();
        movement.settled = collection ? a - commission : Money();
        movement.code = (collection ? QStringLiteral("Ç-") : QStringLiteral("G-")) + n.text()
            + QStringLiteral("-0-") + n.text() + QLatin1Char('-') + in.bankCode;
        movement.operation = d.operationName;
        movement.bankCode = in.bankCode;
        movement.bankName = bankName;
        movement.accountCode = in.account.code;
        movement.accountTitle = in.account.title.left(100);
        movement.posting = n;
        movement.branch = s.firmBranch;
        draft.bank << movement;
    }

    LedgerRowCode code;
    if (transfer)
        code = LedgerRowCode::make({d.letter, "NK", n, 0, 0, otherCode, 0, 0, n});
    else if (direction == MovementDirection::Giren && in.installmentCollection)
        code = LedgerRowCode::make({d.letter, "NK", n, 0, 0, 0, "006", 0, n});
    else
        code = LedgerRowCode::make({d.letter, "NK", n, 0, 0, in.account.code, bank ? "007" : "0", 0, n});
    if (!code.ok())
        return PostingOutcome::failed(code.error);
    QString ledgerText;
    if (transfer)
        ledgerText = QStringLiteral("Virman /") + otherTitle.left(20) + QStringLiteral(" Hesabına /")
            + in.description.left(20) + ownNote;
    else if (bank)
        ledgerText = QStringLiteral("BANKA/POS /") + bankName + QLatin1Char('-') + in.description + ownNote;
    else if (withoutCash)
        ledgerText = in.description + ownNote;
    else
        ledgerText = QStringLiteral("NAKİT /") + in.description + ownNote;

    LedgerRow own = ledgerRow(in.account, in.date, in.slipNumber, direction, a1, code.text, n);
    own.moneyRow = n;
    own.rowClass = QStringLiteral("2");
    own.text = ledgerText;
    own.currency = in.currency;
    own.branch = cash ? cashBox : s.firmBranch;
    own.project = orDash(in.projectCode);
    own.rate = rate > Money() ? rate : Money::fromInt(1);
    draft.ledger << own;

    if (transfer) {
        const DirectionColumns &o = columnsOf(opposite(direction));
        const LedgerRowCode otherRowCode
            = LedgerRowCode::make({o.letter, "NK", n, 0, 0, in.account.code, 0, 0, 0});
        if (!otherRowCode.ok())
            return PostingOutcome::failed(otherRowCode.error);
        LedgerRow counter = own;
        counter.accountCode = otherCode;
        counter.title = counter.contactName = otherTitle;
        counter.direction = opposite(direction);
        counter.amount = a2;
        counter.code = otherRowCode.text;
        counter.moneyRow = PostingNo();
        counter.text = QStringLiteral("Virman /") + in.account.title.left(25)
            + QStringLiteral(" Hesabından /") + in.description.left(20) + counterNote;
        counter.branch = s.firmBranch;
        counter.rate.reset();
        draft.ledger << counter;
        draft.resummed << otherCode;
    }

    if (cash) {
        CashRow row;
        row.book = cashBookOf(in.currency);
        row.direction = direction;
        row.amount = a;
        row.zeroText = row.balanceText = QStringLiteral("0");
        row.slipNumber = in.slipNumber;
        row.text = QStringLiteral("NAKİT /") + in.description;
        row.operation = d.operationName;
        row.branch = s.firmBranch == QStringLiteral("-") ? cashBox : s.firmBranch;
        row.date = in.date;
        row.time = s.now;
        row.moneyRow = row.ledgerPosting = n;
        row.accountCode = in.account.code;
        row.accountTitle = in.account.title;
        draft.cash << row;
        // A branch paying in to or drawing from the head office: the head office's cash moves
        // the other way.
        if (in.account.code == QStringLiteral("00001") && s.pooledBranch())
            draft.cash << row.headOfficeMirror(in.account.title.left(10) + QStringLiteral(" - ")
                                               + s.firmBranch + QStringLiteral(" -NAKİT /") + in.description);
    }
    draft.log
        = postings::LogLine {formatShortDate(in.date) + QLatin1Char(' ') + ledgerText, in.account.code, a};
    return draft;
}

} // namespace zepo
