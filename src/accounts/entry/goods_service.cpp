#include "accounts/entry/goods_service.h"

#include "accounts/entry/entry_rows.h"
#include "accounts/entry/entry_rules.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/routines.h"

namespace zepo {

using namespace entry;

namespace {

const QString vrd = QStringLiteral("VRD");

stock::Direction stockDirection(MovementDirection d)
{
    return d == MovementDirection::Giren ? stock::Direction::In : stock::Direction::Out;
}

// The line's values every save needs, once the checks have passed.
struct Line
{
    const GoodsServiceLine &in;
    MovementDirection direction;
    Money quantity; // Q
    Money amount; // A, in the price currency
    Money item; // A_item, in the item currency
    Money account; // A_acct, in the account currency
    QString name; // the card's bare name
    QString onHand; // Text7, a number

    bool stock() const { return in.kind == GoodsKind::Stock; }
    const DirectionColumns &columns() const { return columnsOf(direction); }
};

QString bareName(const GoodsServiceLine &in)
{
    if (!in.cardName.isEmpty())
        return in.cardName;
    QString name = in.cardText;
    if (name.endsWith(QStringLiteral(" /")))
        name.chop(2);
    return name;
}

// Text7 shows a formatted number; anything else is stored as "0".
QString onHandText(const QString &shown)
{
    QString plain = shown;
    plain.remove(QLatin1Char(','));
    return Money::parse(plain) ? shown : QStringLiteral("0");
}

// The checks both saves start with; `line` is filled when they pass. `onAccount` chooses the
// on-account save's checks and messages.
std::optional<EntryResult> checkLine(const GoodsServiceLine &in, const EntrySession &s, bool onAccount,
                                     std::optional<Line> *line)
{
    if (s.firmLocked == 1)
        return EntryResult::stop(EntryBox::None);
    if (!in.direction)
        return EntryResult::stop(EntryBox::Direction);
    const Money quantity = ToMoney(in.quantity);
    if (onAccount && quantity <= Money())
        return EntryResult::stop(EntryBox::Quantity);
    if (!in.date.isValid())
        return EntryResult::stop(EntryBox::Date);
    if (in.date <= s.closedPeriodDate)
        return closedPeriod(onAccount ? QStringLiteral("Kesinleştirme Yapılmış Tarihe Kayıt Girilmez!")
                                      : QStringLiteral("Kesinleştirme Yapılmış Tarihte İşlem Yapamazsınız!"));
    if (in.cardCode.isEmpty() || in.cardText.isEmpty())
        return EntryResult::stop(EntryBox::CardCode);
    // The unit amount of the stock movement divides by the quantity.
    if (!onAccount && in.kind == GoodsKind::Stock && quantity <= Money())
        return EntryResult::stop(EntryBox::Quantity);

    // On account the amount box is rewritten with two decimals first; paid at once it is taken
    // as typed.
    const Money amount = onAccount ? ToMoney(in.amount).rounded(2) : ToMoney(in.amount);
    const bool vrdRow = onAccount && in.correctedNevi1 == vrd;
    const std::optional<Money> item = vrdRow
        ? std::optional<Money>(Money())
        : convertByRates(amount, in.priceCurrency, in.itemCurrency, s.usdRate, s.eurRate);
    const std::optional<Money> account
        = convertByRates(amount, in.priceCurrency, in.account.currency, s.usdRate, s.eurRate);
    if (!item || !account)
        return rateMissing(EntryBox::Price);
    line->emplace(Line {in, *in.direction, quantity, amount, *item, *account, bareName(in),
                        onHandText(in.stockOnHand)});
    return std::nullopt;
}

// The stock movement of a line; `code` is its belge.
stock::StockRow stockRow(const Line &l, const QString &code, PostingNo posting)
{
    stock::StockRow r;
    r.stockCode = l.in.cardCode;
    r.stockName = l.in.cardText;
    r.direction = stockDirection(l.direction);
    r.quantity = l.quantity;
    r.price = l.item / l.quantity;
    r.value = l.item;
    r.date = QDateTime(l.in.date, QTime(0, 0));
    r.documentNo = orZero(l.in.slipNumber);
    r.description = l.in.account.title.left(50);
    r.code = code;
    r.postingNo = posting.value();
    r.discount = ToMoney(l.in.discount);
    r.vat = ToMoney(l.in.vat);
    r.depot = l.onHand;
    r.projectCode = orDash(l.in.projectCode);
    return r;
}

// The income/expense movement of a line: "GELİR" for a service sold, "GİDER" for one bought.
postings::OtherWrite incomeExpense(const Line &l, PostingNo posting, int decimals)
{
    const bool sold = l.direction == MovementDirection::Cikan;
    const QString n = posting.text();
    const QVariantMap row {
        {QStringLiteral("tarih"), dayParam(l.in.date)},
        {QStringLiteral("fisno"), orZero(l.in.slipNumber)},
        {QStringLiteral("masrafismi"), l.name},
        {QStringLiteral("grubu"), sold ? QStringLiteral("GELİR") : QStringLiteral("GİDER")},
        {QStringLiteral("belge"),
         (sold ? QStringLiteral("S-") : QStringLiteral("A-")) + n + QLatin1Char('-') + n + QLatin1Char('-')
             + l.in.cardCode},
        {QStringLiteral("aciklama"), l.in.account.title.left(30) + QLatin1Char('-') + l.in.cardText.left(80)},
        {QStringLiteral("tutari"), moneyParam(l.item)},
        {QStringLiteral("masrafkodu"), l.in.cardCode},
        {QStringLiteral("kayitno"), posting.bound()},
        {QStringLiteral("b1"), orDash(l.in.projectCode)},
        {QStringLiteral("tutarf"), l.item.format(decimals)},
        {QStringLiteral("kdv"), moneyParam(Money())},
        {QStringLiteral("cari_kno"), posting.bound()},
        {QStringLiteral("hesap_kod"), l.in.account.code},
        {QStringLiteral("hesap_isim"), l.in.account.title.left(50)},
    };
    return {true,
            [row](const Database &firm) { return insert(firm, QStringLiteral("masrafhareketi"), row); }};
}

// The movement's ledger row with the columns both saves share.
LedgerRow movementRow(const Line &l, const EntrySession &s, const QString &code, PostingNo posting)
{
    LedgerRow r = ledgerRow(l.in.account, l.in.date, l.in.slipNumber, l.direction, l.amount, code, posting);
    r.rowClass = QStringLiteral("1");
    r.text = l.in.cardText;
    r.currency = l.in.priceCurrency;
    r.branch = s.firmBranch;
    r.project = orDash(l.in.projectCode);
    r.stockCode = l.in.cardCode;
    r.quantity = l.quantity;
    r.price = ToMoney(l.in.price);
    r.discount = ToMoney(l.in.discount);
    r.vat = ToMoney(l.in.vat);
    return r;
}

EntryResult noStockCard()
{
    return EntryResult::refuse(EntryBox::CardCode, QStringLiteral("Stok Kodunu Enter'la Onaylayın!"),
                               Icon::Critical, QStringLiteral("UYARI"));
}

// The firm's stock card of the line (its name and group) into `card`; a line whose code names
// no card is refused.
std::optional<PostingOutcome> stockCard(const Database &firm, const QString &code, NamedRow *card)
{
    *card = firm.selectRow(QStringLiteral("stok"), {{QStringLiteral("stokkodu"), code}},
                           {QStringLiteral("stokismi"), QStringLiteral("grubu1")});
    if (!card->ok())
        return PostingOutcome::failed(card->error);
    if (card->found)
        return std::nullopt;
    return refusal(noStockCard());
}

// The fuel a pooled branch trades with the head office's account moves the other way on the
// head office's card of the same name, in the shared database.
QString mirrorFuel(const Database &firm, const Database &shared, const Line &l, const EntrySession &s,
                   const NamedRow &card, PostingNo posting, PostingDraft *draft)
{
    if (l.in.account.code != QStringLiteral("00001") || !s.pooledBranch()
        || card.value(QStringLiteral("grubu1")).toString() != QStringLiteral("AKARYAKIT"))
        return {};
    // Without a shared database of its own the firm's card is the only copy.
    if (firm.sameDatabase(shared))
        return {};
    const Rows mirror
        = shared.rows(QStringLiteral("SELECT stokkodu FROM stok WHERE stokismi = ? ORDER BY id LIMIT 1"),
                      {card.value(QStringLiteral("stokismi"))});
    if (!mirror.ok())
        return mirror.error;
    if (mirror.isEmpty())
        return {};
    const QString mirrorCode = mirror.first().value(0).toString();
    const QString n = posting.text();
    const MovementDirection reversed = opposite(l.direction);
    stock::StockRow row = stockRow(l, {}, posting);
    row.stockCode = mirrorCode;
    row.description = s.firmBranch;
    row.direction = stockDirection(reversed);
    row.code = columnsOf(reversed).letter + QLatin1Char('-') + n + QStringLiteral("-0-0-") + l.in.account.code
        + QLatin1Char('-') + mirrorCode + QStringLiteral("-0-") + n;
    draft->stock << postings::StockPosting {row, true, true};
    return {};
}

PostingDraft draftOf(const Line &l, PostingNo n, const QString &kind, const QString &logText)
{
    PostingDraft draft;
    draft.number = n;
    draft.date = l.in.date;
    draft.kind = kind;
    draft.log = postings::LogLine {formatShortDate(l.in.date) + logText, l.in.account.code, l.amount};
    return draft;
}

} // namespace

EntryResult SaveGoodsServiceOnAccount(const GoodsServiceLine &in, const EntrySession &s)
{
    std::optional<Line> checked;
    if (std::optional<EntryResult> stop = checkLine(in, s, true, &checked))
        return *stop;
    const Line &l = *checked;
    const QString amountText = l.amount.toPlainString();
    const Money limit = in.account.riskLimit;
    if (l.direction == MovementDirection::Cikan && limit > Money() && in.account.balance + l.account > limit
        && !in.riskConfirmed) {
        EntryResult r
            = EntryResult::askRisk(QStringLiteral("RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ?"));
        r.amountText = amountText;
        return r;
    }

    // A row of the shift close keeps its stock and expense side where the shift put it.
    const bool vrdRow = in.correctedNevi1 == vrd;
    const bool out = l.direction == MovementDirection::Cikan;
    const postings::PostingPlan plan {PostingWriter::GoodsOnAccount, {}, !vrdRow};
    const PostingOutcome booked = postings::book(
        postingContext(s, in.correction), plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &sh) -> postings::DraftOrStop {
            const PostingNo n(drawn.posting);
            const DirectionColumns &d = l.columns();
            const LedgerRowCode code = l.stock()
                ? LedgerRowCode::make(
                    {d.letter, "ST", n, n, out ? n : PostingNo(), in.account.code, in.cardCode, 0, n})
                : LedgerRowCode::make(
                    {d.letter, "GG", n, out ? PostingNo() : n, n, in.account.code, in.cardCode, 0, n});
            if (!code.ok())
                return PostingOutcome::failed(code.error);
            PostingDraft draft = draftOf(l, n, l.stock() ? QStringLiteral("ST") : QStringLiteral("GG"),
                                         QLatin1Char(' ') + in.cardText);

            if (l.stock() && !vrdRow) {
                NamedRow card;
                if (std::optional<PostingOutcome> stop = stockCard(firm, in.cardCode, &card))
                    return *stop;
                // The last purchase price is the price as typed.
                if (!out) {
                    const Money price = ToMoney(in.price);
                    const QString cardCode = in.cardCode;
                    draft.otherWrites << postings::OtherWrite {
                        true, [price, cardCode](const Database &db) {
                            const ExecResult r = db.exec(QStringLiteral("UPDATE stok SET \"son alis "
                                                                        "fiyati\" = ? WHERE stokkodu = ?"),
                                                         {moneyParam(price), cardCode});
                            return r ? QString() : r.error;
                        }};
                }
                const QString stockCode = d.letter + QLatin1Char('-') + n.text() + QLatin1Char('-') + n.text()
                    + QStringLiteral("-0-") + in.account.code + QLatin1Char('-') + in.cardCode
                    + QStringLiteral("-0-") + n.text();
                draft.stock << postings::StockPosting {stockRow(l, stockCode, n)};
                if (const QString e = mirrorFuel(firm, sh, l, s, card, n, &draft); !e.isEmpty())
                    return PostingOutcome::failed(e);
            }

            if (std::optional<PostingOutcome> stop = cardMissing(sh, in.account.code, noAccount()))
                return *stop;
            draft.accounts << postings::AccountChange {in.account.code, l.direction, l.account};
            if (!l.stock() && !vrdRow)
                draft.otherWrites << incomeExpense(l, n, s.amountDecimals);

            // The account's row holds what its card is raised by; the price's own amount stays in
            // its text.
            LedgerRow row = movementRow(l, s, code.text, n);
            row.amount = l.account;
            if (converts(in.priceCurrency, in.account.currency))
                row.text += conversionNote(l.amount, in.priceCurrency, s.amountDecimals);
            row.dueDate = in.dueDate;
            row.transfer = Money::fromInt(-1);
            row.nevi1 = in.correctedNevi1.isEmpty() ? QStringLiteral("0") : in.correctedNevi1;
            draft.ledger << row;
            return draft;
        });
    EntryResult r = entryResultOf(booked, in.account.code, amountText);
    r.amountText = amountText;
    return r;
}

EntryResult SaveGoodsServiceForCash(const GoodsServiceLine &in, const EntrySession &s)
{
    std::optional<Line> checked;
    if (std::optional<EntryResult> stop = checkLine(in, s, false, &checked))
        return *stop;
    const Line &l = *checked;
    // The cash book takes the payment's currency; both ledger rows hold what the card is raised
    // by, in the account's currency, with the payment's own amount in their text.
    const std::optional<Money> paid = in.paymentCurrency == in.priceCurrency
        ? std::optional<Money>(l.amount)
        : convertByRates(l.amount, in.priceCurrency, in.paymentCurrency, s.usdRate, s.eurRate);
    if (!paid)
        return rateMissing(EntryBox::Price);

    const bool out = l.direction == MovementDirection::Cikan;
    const MovementDirection payment = opposite(l.direction);
    const postings::PostingPlan plan {PostingWriter::GoodsPaidAtOnce, {}, true};
    const PostingOutcome booked = postings::book(
        postingContext(s, in.correction), plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &sh) -> postings::DraftOrStop {
            const PostingNo n(drawn.posting), m = n.next();
            const DirectionColumns &d = l.columns();
            const LedgerRowCode movementCode = l.stock()
                ? LedgerRowCode::make({d.letter, "ST", n, 0, 0, in.account.code, in.cardCode, 0, m})
                : LedgerRowCode::make({d.letter, "GG", n, 0, n, in.account.code, in.cardCode, 0, m});
            const LedgerRowCode paymentCode = LedgerRowCode::make(
                {columnsOf(payment).letter, "NK", m, 1, 0, in.account.code, in.cardCode, 0, m});
            if (!movementCode.ok())
                return PostingOutcome::failed(movementCode.error);
            if (!paymentCode.ok())
                return PostingOutcome::failed(paymentCode.error);
            PostingDraft draft = draftOf(l, n, l.stock() ? QStringLiteral("ST") : QStringLiteral("GG"),
                                         QStringLiteral(" NKT-") + in.cardText);

            // A movement paid on the spot leaves the balance as it was.
            if (std::optional<PostingOutcome> stop = cardMissing(sh, in.account.code, noAccount()))
                return *stop;
            draft.accounts << postings::AccountChange {in.account.code, std::nullopt, l.account};
            if (l.stock()) {
                NamedRow card;
                if (std::optional<PostingOutcome> stop = stockCard(firm, in.cardCode, &card))
                    return *stop;
                const QString stockCode = d.letter + QLatin1Char('-') + n.text() + QStringLiteral("-0-0-")
                    + in.account.code + QLatin1Char('-') + in.cardCode + QStringLiteral("-0-") + m.text();
                draft.stock << postings::StockPosting {stockRow(l, stockCode, n), false, false};
            } else {
                draft.otherWrites << incomeExpense(l, n, s.amountDecimals);
            }

            const QString paidNote = converts(in.paymentCurrency, in.account.currency)
                ? conversionNote(*paid, in.paymentCurrency, s.amountDecimals)
                : QString();
            LedgerRow movement = movementRow(l, s, movementCode.text, n);
            movement.amount = l.account;
            movement.moneyRow = m;
            movement.text = QStringLiteral("GG -") + in.cardText + paidNote;
            movement.currency = in.paymentCurrency;
            draft.ledger << movement;

            LedgerRow settled
                = ledgerRow(in.account, in.date, in.slipNumber, payment, l.account, paymentCode.text, m);
            settled.moneyRow = m;
            settled.rowClass = QStringLiteral("2");
            settled.text = QStringLiteral("NAKİT /") + in.cardText + paidNote;
            settled.currency = in.paymentCurrency;
            settled.branch = s.firmBranch;
            settled.project = QStringLiteral("0");
            draft.ledger << settled;

            CashRow cash;
            cash.book = cashBookOf(in.paymentCurrency);
            cash.direction = payment;
            cash.amount = *paid;
            cash.zeroText = QStringLiteral("0");
            cash.balanceText = Money().format(s.amountDecimals);
            cash.slipNumber = in.slipNumber;
            cash.text = in.cardText + (out ? QStringLiteral(" SATIŞ /") : QStringLiteral(" ALIŞ /"))
                + in.account.title;
            cash.operation = columnsOf(payment).operationName;
            cash.branch = s.firmBranch;
            cash.date = in.date;
            cash.time = s.now;
            cash.moneyRow = m;
            cash.ledgerPosting = n;
            cash.accountCode = in.account.code;
            cash.accountTitle = in.account.title;
            draft.cash << cash;
            return draft;
        });
    return entryResultOf(booked, in.account.code, {});
}

} // namespace zepo
