#include "accounts/entry/collection_payment.h"

#include "accounts/entry/entry_rows.h"
#include "accounts/ledger/posting_numbers.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/routines.h"

namespace zepo {

using namespace entry;

namespace {

const QString riskQuestion = QStringLiteral("RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ ?");

bool converts(const QString &from, const QString &to)
{
    return from != to && isCurrency(from) && isCurrency(to);
}

// " (100.00$)": the typed amount and its currency, on a row kept in another currency.
QString conversionNote(Money typed, const QString &currency, int decimals)
{
    return QStringLiteral(" (") + typed.format(decimals) + currency + QLatin1Char(')');
}

QString knownCurrency(const QString &currency)
{
    return isCurrency(currency) ? currency : QStringLiteral("TL");
}

// The bank card's values the movement needs.
struct BankCard
{
    QVariant id;
    QString name;
    Money settlementDays; // ogunu
    Money commission; // kom, percent
};

// A payment always reaches the card at once; a collection only when the bank settles it the
// same day, net of its commission (a later settlement books it otherwise).
QString raiseBankCard(const Database &shared, const BankCard &card, MovementDirection direction, Money a,
                      Money commission, int decimals)
{
    const bool in = direction == MovementDirection::Giren;
    if (in && card.settlementDays > Money())
        return {};
    const DirectionColumns &d = columnsOf(direction);
    const Money change = in ? a - commission : a;
    const QString column = shared.dialect().quote(d.bankColumn);
    const Rows raised = shared.rows(
        QStringLiteral("UPDATE bankatanit SET %1 = COALESCE(%1, 0) + ?, bakiye = COALESCE(bakiye, 0) + ? "
                       "WHERE id = ? RETURNING yatan, cekilen, bakiye")
            .arg(column),
        {moneyParam(change), moneyParam(in ? change : -change), card.id});
    if (!raised.ok())
        return raised.error;
    if (raised.isEmpty())
        return QStringLiteral("Banka Kayıt Bulunamadı!");
    const Row &r = raised.first();
    const ExecResult texts = shared.exec(
        QStringLiteral("UPDATE bankatanit SET yatanf = ?, cekilenf = ?, bakiyef = ? WHERE id = ?"),
        {ToMoney(r.value(0)).format(decimals), ToMoney(r.value(1)).format(decimals),
         ToMoney(r.value(2)).format(decimals), card.id});
    return texts ? QString() : texts.error;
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
    const bool withoutCash = in.kind == PaymentKind::WithoutCash;
    const bool cash = !bank && !withoutCash && !transfer;
    const DirectionColumns &d = columnsOf(direction);
    const int decimals = s.amountDecimals;
    const QString cashBox = !in.cashBox.isEmpty() ? in.cashBox
        : s.firmBranch == QStringLiteral("-")     ? QStringLiteral("MERKEZ")
                                                  : s.firmBranch;

    std::optional<EntryResult> refused;
    auto refuse = [&](EntryResult r) {
        refused = r;
        return r.message.isEmpty() ? QStringLiteral("-") : r.message;
    };
    qint64 posting = 0;
    QString ledgerText;
    const QString failed = post(
        s, false, in.correction, [&](const Database &firm, const Database &sh) -> QString {
            const PostingNumbers drawn = drawPostingNumbers(sh, PostingWriter::CollectionOrPayment);
            if (!drawn.ok())
                return drawn.error;
            posting = withoutCash ? 0 : drawn.posting;
            const qint64 n = posting;

            // A transfer's other account, in its own currency.
            QString otherCode = in.otherAccountCode, otherTitle = in.otherAccountTitle, otherCurrency;
            Money a2;
            if (transfer) {
                const NamedRow other
                    = sh.selectRow(QStringLiteral("musteri"), {{QStringLiteral("musterino"), otherCode}},
                                   {QStringLiteral("sube"), QStringLiteral("firmaismi")});
                if (!other.ok())
                    return other.error;
                if (!other.found) {
                    EntryResult r = noAccount();
                    r.focus = EntryBox::TransferAccount;
                    return refuse(r);
                }
                otherCurrency = knownCurrency(other.value(QStringLiteral("sube")).toString());
                if (otherTitle.isEmpty())
                    otherTitle = other.value(QStringLiteral("firmaismi")).toString();
                const std::optional<Money> converted = convertByRate(a, in.currency, otherCurrency, rate);
                if (!converted)
                    return refuse(rateMissing(EntryBox::Rate));
                a2 = *converted;
            }
            QString ownNote = converts(in.currency, accountCurrency)
                ? conversionNote(a, in.currency, decimals)
                : QString();
            QString counterNote = transfer && converts(in.currency, otherCurrency)
                ? conversionNote(a, in.currency, decimals)
                : QString();
            if (transfer) {
                const bool ownEmpty = ownNote.isEmpty(), counterEmpty = counterNote.isEmpty();
                if (counterEmpty)
                    counterNote
                        = QLatin1Char('(') + a1->format(decimals) + accountCurrency + QLatin1Char(')');
                if (ownEmpty)
                    ownNote = QLatin1Char('(') + a2.format(decimals) + otherCurrency + QLatin1Char(')');
            }

            bool missing = false;
            if (const QString e = raiseAccount(sh, in.account.code, direction, *a1, decimals, &missing);
                !e.isEmpty())
                return missing ? refuse(noAccount()) : e;

            QString bankName = in.bankName;
            if (bank) {
                const NamedRow found
                    = sh.selectRow(QStringLiteral("bankatanit"), {{QStringLiteral("bankakodu"), in.bankCode}},
                                   {QStringLiteral("id"), QStringLiteral("bankaadi"), QStringLiteral("ogunu"),
                                    QStringLiteral("kom")});
                if (!found.ok())
                    return found.error;
                if (in.bankCode.isEmpty() || !found.found)
                    return refuse(EntryResult::refuse(EntryBox::BankCode,
                                                      QStringLiteral("Banka Kayıt Bulunamadı!"),
                                                      Icon::Critical, QStringLiteral("Uyarı")));
                const BankCard card {found.value(QStringLiteral("id")),
                                     found.value(QStringLiteral("bankaadi")).toString(),
                                     ToMoney(found.value(QStringLiteral("ogunu"))),
                                     ToMoney(found.value(QStringLiteral("kom")))};
                if (bankName.isEmpty())
                    bankName = card.name;
                const bool collection = direction == MovementDirection::Giren;
                const Money commission = collection ? a * card.commission / Money::fromInt(100) : Money();
                if (const QString e = raiseBankCard(sh, card, direction, a, commission, decimals);
                    !e.isEmpty())
                    return e;
                const QString bankRowCode = (collection ? QStringLiteral("Ç-") : QStringLiteral("G-"))
                    + QString::number(n) + QStringLiteral("-0-") + QString::number(n) + QLatin1Char('-')
                    + in.bankCode;
                const QVariantMap movement {
                    {QStringLiteral("tarih"), dayParam(in.date)},
                    {QStringLiteral("evrakno"), orZero(in.slipNumber)},
                    {QStringLiteral("aciklama"), in.description + QLatin1Char('-') + ownNote},
                    {QStringLiteral("yatan"), moneyParam(collection ? a : Money())},
                    {QStringLiteral("cekilen"), moneyParam(collection ? Money() : a)},
                    {QStringLiteral("bakiye"), moneyParam(commission)},
                    {QStringLiteral("belge"), bankRowCode},
                    {QStringLiteral("ogunu"), moneyParam(collection ? card.settlementDays : Money())},
                    {QStringLiteral("kom"), moneyParam(collection ? card.commission : Money())},
                    {QStringLiteral("transfer"),
                     moneyParam(collection && card.settlementDays > Money() ? Money::fromInt(-1) : Money())},
                    {QStringLiteral("hgecen"), moneyParam(collection ? a - commission : Money())},
                    {QStringLiteral("islem"), d.operationName},
                    {QStringLiteral("bankakodu"), in.bankCode},
                    {QStringLiteral("bankaadi"), bankName},
                    {QStringLiteral("hesap_kod"), in.account.code},
                    {QStringLiteral("hesap_isim"), in.account.title.left(100)},
                    {QStringLiteral("sube"), QStringLiteral("EFT")},
                    {QStringLiteral("tutarf"), QStringLiteral("0")},
                    {QStringLiteral("s1"), moneyParam(Money())},
                    {QStringLiteral("s2"), moneyParam(Money())},
                    {QStringLiteral("kno"), moneyParam(Money::fromInt(n))},
                    {QStringLiteral("b1"), s.firmBranch},
                };
                if (const QString e = insert(sh, QStringLiteral("bankahareket"), movement); !e.isEmpty())
                    return e;
            }

            LedgerRowCode code;
            if (transfer)
                code = LedgerRowCode::make({d.letter, "NK", n, 0, 0, otherCode, 0, 0, n});
            else if (direction == MovementDirection::Giren && in.installmentCollection)
                code = LedgerRowCode::make({d.letter, "NK", n, 0, 0, 0, "006", 0, n});
            else
                code = LedgerRowCode::make(
                    {d.letter, "NK", n, 0, 0, in.account.code, bank ? "007" : "0", 0, n});
            if (!code.ok())
                return code.error;
            if (transfer)
                ledgerText = QStringLiteral("Virman /") + otherTitle.left(20) + QStringLiteral(" Hesabına /")
                    + in.description.left(20) + ownNote;
            else if (bank)
                ledgerText
                    = QStringLiteral("BANKA/POS /") + bankName + QLatin1Char('-') + in.description + ownNote;
            else if (withoutCash)
                ledgerText = in.description + ownNote;
            else
                ledgerText = QStringLiteral("NAKİT /") + in.description + ownNote;

            LedgerRow own = ledgerRow(in.account, in.date, in.slipNumber, direction, *a1, code.text, n);
            own.moneyRow = n;
            own.rowClass = QStringLiteral("2");
            own.text = ledgerText;
            own.currency = in.currency;
            own.branch = cash ? cashBox : s.firmBranch;
            own.project = orDash(in.projectCode);
            own.rate = rate > Money() ? rate : Money::fromInt(1);
            if (const QString e = insertLedgerRow(sh, own); !e.isEmpty())
                return e;

            if (transfer) {
                const DirectionColumns &o = columnsOf(opposite(direction));
                const LedgerRowCode otherRowCode
                    = LedgerRowCode::make({o.letter, "NK", n, 0, 0, in.account.code, 0, 0, 0});
                if (!otherRowCode.ok())
                    return otherRowCode.error;
                LedgerRow counter = own;
                counter.accountCode = otherCode;
                counter.title = counter.contactName = otherTitle;
                counter.direction = opposite(direction);
                counter.amount = a2;
                counter.code = otherRowCode.text;
                counter.moneyRow = 0;
                counter.text = QStringLiteral("Virman /") + in.account.title.left(25)
                    + QStringLiteral(" Hesabından /") + in.description.left(20) + counterNote;
                counter.branch = s.firmBranch;
                counter.rate.reset();
                if (const QString e = insertLedgerRow(sh, counter); !e.isEmpty())
                    return e;
                QString e;
                if (!recalcCustomerBalances(sh, otherCode, &e))
                    return e;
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
                if (const QString e = insertCashRow(sh, row, decimals); !e.isEmpty())
                    return e;
                // A branch paying in to or drawing from the head office: the head office's cash
                // moves the other way.
                if (in.account.code == QStringLiteral("00001") && s.pooledBranch()) {
                    CashRow mirror = row;
                    mirror.direction = opposite(direction);
                    mirror.text = in.account.title.left(10) + QStringLiteral(" - ") + s.firmBranch
                        + QStringLiteral(" -NAKİT /") + in.description;
                    mirror.branch = QStringLiteral("MERKEZ");
                    mirror.operation.clear();
                    if (const QString e = insertCashRow(sh, mirror, decimals); !e.isEmpty())
                        return e;
                }
            }
            return removeCorrected(in.correction, firm, sh);
        });
    if (refused)
        return shown(*refused);
    if (!failed.isEmpty())
        return shown(EntryResult::failed(failed));

    logEntry(s, formatShortDate(in.date) + QLatin1Char(' ') + ledgerText, posting, in.account.code, a);
    return EntryResult::savedAs(posting, in.account.code, amountText);
}

} // namespace zepo
