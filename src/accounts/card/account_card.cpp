#include "accounts/card/account_card.h"

#include "postings/ledger_journal.h"
#include "postings/posting.h"
#include "postings/posting_numbers.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/user_log.h"

#include <optional>

namespace zepo {

namespace {

using Outcome = AccountCardResult::Outcome;

const QString logPage = QStringLiteral("CARİ KART");
const QString openingText = QStringLiteral("DÖNEM BAŞI BAKİYE");
const QString carriedText = QStringLiteral("DEVREDEN BAKİYE");
const QString cardNotes = QStringLiteral("CARİ KART"); // islem of the card's aciklamalar rows
const QString cardDocuments = QStringLiteral("CARİ"); // kaynak of its personel_belgeler rows

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Apostrophes and line ends out, blanks off the ends.
QString cleaned(QString text)
{
    text.remove(QLatin1Char('\''));
    text.remove(QLatin1Char('\r'));
    return text.trimmed();
}

AccountCard cleanedCard(AccountCard card, AccountCardMode mode)
{
    for (QString *box :
         {&card.code, &card.firmTitle, &card.personName, &card.address, &card.taxOffice, &card.taxNumber})
        *box = cleaned(*box);
    // A code is a field of the dash-separated ledger code.
    if (mode == AccountCardMode::New)
        card.code.replace(QLatin1Char('-'), QLatin1Char('_'));
    return card;
}

// Each name stands in for the other when it is empty.
QString storedTitle(const AccountCard &c)
{
    return c.firmTitle.isEmpty() ? c.personName : c.firmTitle;
}
QString storedPerson(const AccountCard &c)
{
    return c.personName.isEmpty() ? c.firmTitle : c.personName;
}

QString knownCurrency(const QString &currency)
{
    static const QStringList known {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")};
    return known.contains(currency) ? currency : QStringLiteral("TL");
}

AccountCardResult said(Outcome outcome, const QString &message, const QString &title, Icon icon,
                       AccountCardBox focus)
{
    AccountCardResult r;
    r.outcome = outcome;
    r.message = message;
    r.title = title;
    r.icon = icon;
    r.focus = focus;
    return r;
}

AccountCardResult failed(const QString &what, const QString &error)
{
    return said(Outcome::Failed, what + QLatin1Char('\n') + error, QStringLiteral("Uyarı"), Icon::Critical,
                AccountCardBox::Code);
}

AccountCardResult noSuchCard()
{
    return said(Outcome::Refused, QStringLiteral("Bu Kodla Kayıtlı Cari Kart Bulunamadı!"),
                QStringLiteral("Uyarı"), Icon::Critical, AccountCardBox::Code);
}

// The checks of both presses of Save, in their order; nothing when the card may be written.
// `stored` gets the card on file.
std::optional<AccountCardResult> checkCard(const Database &db, const AccountCard &c, AccountCardMode mode,
                                           QVariantMap *stored)
{
    if (c.code.isEmpty())
        return said(Outcome::Refused, QStringLiteral("MÜŞTERİ KODUNU GİRİN"), QStringLiteral("UYARI"),
                    Icon::None, AccountCardBox::Code);
    const NamedRow onFile = db.selectRow(QStringLiteral("musteri"), {{QStringLiteral("musterino"), c.code}});
    if (!onFile.ok())
        return failed(QStringLiteral("Kayıt Yapılamadı!"), onFile.error);
    if (mode == AccountCardMode::New && onFile.found)
        return said(Outcome::Refused,
                    QStringLiteral("Bu Kodla Kayıtlı Müşteri Bulundu!\nBaşka Bir Kod Deneyin."),
                    QStringLiteral("UYARI"), Icon::None, AccountCardBox::Code);
    if (mode == AccountCardMode::Correction && !onFile.found)
        return noSuchCard();
    if (c.firmTitle.isEmpty() && c.personName.isEmpty())
        return said(Outcome::Refused, QStringLiteral("FİRMA İSMİ VEYA MÜŞTERİ İSMİ GİRİNİZ"),
                    QStringLiteral("UYARI"), Icon::None, AccountCardBox::FirmTitle);
    // Titles are told apart as the user reads them: in Turkish capitals.
    const Rows sameTitle
        = db.rows(QStringLiteral("SELECT 1 FROM musteri WHERE musterino <> ? AND %1 = ? LIMIT 1")
                      .arg(db.dialect().upper(QStringLiteral("firmaismi"))),
                  {c.code, upperTr(storedTitle(c))});
    if (!sameTitle.ok())
        return failed(QStringLiteral("Kayıt Yapılamadı!"), sameTitle.error);
    if (!sameTitle.isEmpty())
        return said(Outcome::Refused, QStringLiteral("Bu İsimle Cari Hesap Önceden Açılmış !!!"),
                    QStringLiteral("Uyarı"), Icon::Critical, AccountCardBox::FirmTitle);
    if (stored)
        *stored = onFile.values;
    return std::nullopt;
}

struct Opening
{
    Money debit, credit;
    qint64 id = 0; // the row's
    bool found = false;
    QString error;
};

// The card's opening amounts as its opening row holds them: one side only. The row the card
// itself wrote comes before a balance carried over, so that the row a correction writes is the
// one the next correction shows.
Opening storedOpening(const Database &db, const QString &code)
{
    Opening o;
    const Rows rows = db.rows(
        QStringLiteral("SELECT borc, alacak, id FROM evraklar WHERE (stokismi = ? OR stokismi = ?) "
                       "AND musterikodu = ? ORDER BY CASE WHEN stokismi = ? THEN 0 ELSE 1 END, id LIMIT 1"),
        {openingText, carriedText, code, openingText});
    o.error = rows.error;
    if (rows.isEmpty())
        return o;
    o.found = true;
    o.id = rows.first().value(2).toLongLong();
    const Money debit = ToMoney(rows.first().value(0));
    if (debit > Money())
        o.debit = debit;
    else
        o.credit = ToMoney(rows.first().value(1));
    return o;
}

// The musteri columns a save writes: a new card's, or a correction's.
QVariantMap cardColumns(const AccountCard &c, AccountCardMode mode, Money debit, Money credit, int decimals)
{
    const bool isNew = mode == AccountCardMode::New;
    QString term = orDash(c.paymentTerm);
    if (ToMoney(term) > Money::fromInt(365))
        term = QStringLiteral("365");
    QString discount = orDash(c.generalDiscount);
    // A new card keeps the numbers read from these boxes, a correction their text.
    if (isNew) {
        term = ToMoney(term).toPlainString();
        discount = ToMoney(discount).toPlainString();
    }
    QVariantMap row {
        {QStringLiteral("firmaismi"), storedTitle(c)},
        {QStringLiteral("adsoyad"), storedPerson(c)},
        {QStringLiteral("adres"), orDash(c.address)},
        {QStringLiteral("ilce"), orDash(c.district)},
        {QStringLiteral("sehir"), orDash(c.city)},
        {QStringLiteral("pkkodu"), c.postalCode},
        {QStringLiteral("ulke"), c.country},
        {QStringLiteral("is telefonu"), c.workPhone},
        {QStringLiteral("cep telefonu"), c.mobilePhone},
        {QStringLiteral("telefon"), c.phone2},
        {QStringLiteral("fax"), c.fax},
        {QStringLiteral("grup1"), orDash(c.group1)},
        {QStringLiteral("grup2"), orDash(c.group2)},
        {QStringLiteral("grup3"), orDash(c.group3)},
        {QStringLiteral("risklimiti"), moneyParam(ToMoney(c.riskLimit))},
        {QStringLiteral("vergi dairesi"), orDash(c.taxOffice)},
        {QStringLiteral("vergi numarasi"), orDash(c.taxNumber)},
        {QStringLiteral("banka"), term},
        {QStringLiteral("hesap no"), discount},
        {QStringLiteral("not"), orDash(c.note)},
        {QStringLiteral("ibanbanka"), c.ibanBank},
        {QStringLiteral("iban"), c.mail},
        {QStringLiteral("web"), c.web},
        {QStringLiteral("efatura"), c.eInvoice ? 1 : 0},
        {QStringLiteral("kara"), c.blackListed ? QStringLiteral("E") : QStringLiteral("H")},
        {QStringLiteral("b1"), c.branch},
        // Both dates as the boxes show them, in either mode: a date typed is never dropped.
        {QStringLiteral("tarih"), c.cardDate.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("s1"), c.paymentDue.isValid() ? moneyParam(DaysSince1950(c.paymentDue)) : QVariant()},
    };
    if (isNew) {
        row.insert(QStringLiteral("musterino"), c.code);
        row.insert(QStringLiteral("sube"), knownCurrency(c.currency));
        const Money balance = debit - credit;
        row.insert(QStringLiteral("borc"), moneyParam(debit));
        row.insert(QStringLiteral("alacak"), moneyParam(credit));
        row.insert(QStringLiteral("bakiye"), moneyParam(balance));
        row.insert(QStringLiteral("borcf"), debit.format(decimals));
        row.insert(QStringLiteral("alacakf"), credit.format(decimals));
        row.insert(QStringLiteral("bakiyef"), balance.format(decimals));
    } else {
        row.insert(QStringLiteral("s2"), moneyParam(Money()));
        row.insert(QStringLiteral("b2"), c.accountingCode);
    }
    return row;
}

// The card's one opening row under posting number `posting`: credit makes it GİREN, debit ÇIKAN.
postings::OpeningRow openingBalanceRow(const AccountCard &c, const QString &currency, Money debit,
                                       Money credit, PostingNo posting, const QDate &today, QString *error)
{
    const MovementDirection direction
        = credit > Money() ? MovementDirection::Giren : MovementDirection::Cikan;
    const DirectionColumns &d = columnsOf(direction);
    const LedgerRowCode code = LedgerRowCode::make({d.letter, "NK", posting, 0, 0, c.code, 0, 0, 0});
    if (!code.ok()) {
        *error = code.error;
        return {};
    }
    postings::OpeningRow r;
    r.account = c.code;
    r.title = storedTitle(c);
    r.contactName = storedPerson(c);
    r.currency = currency;
    r.accountingCode = c.accountingCode;
    r.direction = direction;
    r.debit = debit;
    r.credit = credit;
    r.posting = posting;
    r.code = code.text;
    r.text = openingText;
    r.date = openingBalanceDate(c.cardDate, today);
    return r;
}

// The first press: the checks, then the amounts the opening panel shows.
AccountCardResult openingPanel(const AccountCardSave &save, const AccountCard &card,
                               const AccountCardSession &s)
{
    if (std::optional<AccountCardResult> refused = checkCard(s.shared, card, save.mode, nullptr))
        return *refused;
    AccountCardResult r;
    r.outcome = Outcome::ShowOpeningPanel;
    r.focus = AccountCardBox::OpeningDebit;
    r.openingDebit = r.openingCredit = QStringLiteral("0");
    if (save.mode == AccountCardMode::Correction) {
        // The opening balance of a card in use is changed only with the delete right.
        r.openingLocked = !s.rightDelete;
        const Opening o = storedOpening(s.shared, card.code);
        if (!o.error.isEmpty())
            return failed(QStringLiteral("Kayıt Yapılamadı!"), o.error);
        if (o.found) {
            r.openingDebit = o.debit > Money() ? o.debit.toPlainString() : QString();
            r.openingCredit = o.debit > Money() ? QString() : o.credit.toPlainString();
        }
    }
    return r;
}

// Refuses an opening balance on both sides or below zero.
std::optional<AccountCardResult> checkOpening(Money debit, Money credit)
{
    if (debit < Money() || credit < Money())
        return said(Outcome::Refused, QStringLiteral("Devir Tutarı Eksi Olamaz!"), QStringLiteral("UYARI"),
                    Icon::None,
                    debit < Money() ? AccountCardBox::OpeningDebit : AccountCardBox::OpeningCredit);
    if (debit > Money() && credit > Money())
        return said(
            Outcome::Refused,
            QStringLiteral("Devir Bakiyesi Ya Borç Ya Da Alacak Olarak Girilir! İkisi Birden Girilemez."),
            QStringLiteral("UYARI"), Icon::None, AccountCardBox::OpeningCredit);
    return std::nullopt;
}

void logAction(const AccountCardSession &s, const QString &title, const QString &action, const QString &code,
               Money amount)
{
    writeUserLog(s.firm, s.userCode, logPage, title.left(50), action, 0, code, moneyParam(amount));
}

} // namespace

QDate openingBalanceDate(const QDate &cardDate, const QDate &today)
{
    if (cardDate.isValid() && cardDate.year() == today.year())
        return cardDate;
    return QDate(today.year() - 1, 12, 31);
}

Money DaysSince1950(const QDate &date)
{
    return Money::fromInt(QDate(1950, 1, 1).daysTo(date));
}

QDate DaysSince1950Date(const QVariant &days)
{
    return QDate(1950, 1, 1).addDays(ToMoney(days).wholePart());
}

AccountCardResult SaveAccountCard(const AccountCardSave &save, const AccountCardSession &s)
{
    if (s.firmLocked == 1)
        return {};
    const bool isNew = save.mode == AccountCardMode::New;
    if (isNew ? !(s.rightNewRecord && s.rightNewAccount) : !s.rightCardEdit)
        return {};
    const AccountCard card = cleanedCard(save.card, save.mode);
    auto withCard = [&](AccountCardResult r) {
        r.card = card;
        return r;
    };
    if (!save.openingPanelShown)
        return withCard(openingPanel(save, card, s));

    const bool openingLocked = !isNew && !s.rightDelete;
    Money debit = ToMoney(save.openingDebit), credit = ToMoney(save.openingCredit);
    if (!openingLocked)
        if (std::optional<AccountCardResult> refused = checkOpening(debit, credit))
            return withCard(*refused);

    std::optional<AccountCardResult> refused;
    qint64 posting = 0;
    const Database &db = s.shared;
    postings::PostingDraft opening;
    opening.kind = QStringLiteral("NK");
    const QString error = transact(db, [&]() -> QString {
        opening.openings.clear();
        opening.resummed.clear();
        // Another workstation's save of the same code or title has committed before the checks
        // below, or waits until this one has.
        if (const QString e = lockPostingCounters(db); !e.isEmpty())
            return e;
        QVariantMap stored;
        refused = checkCard(db, card, save.mode, &stored);
        if (refused)
            return refused->message;
        // A correction replaces the opening row the panel showed, and no other.
        const Opening shown = isNew ? Opening() : storedOpening(db, card.code);
        if (!shown.error.isEmpty())
            return shown.error;
        if (openingLocked) {
            debit = shown.debit;
            credit = shown.credit;
        }
        const Money total = debit + credit;
        const QVariantMap columns = cardColumns(card, save.mode, debit, credit, s.amountDecimals);
        const ExecResult written = isNew
            ? db.insertRow(QStringLiteral("musteri"), columns)
            : db.updateRow(QStringLiteral("musteri"), columns, {{QStringLiteral("musterino"), card.code}});
        if (!written)
            return written.error;
        // A general rate replaces the card's discounts by item.
        if (ToMoney(card.generalDiscount) > Money()) {
            const ExecResult r
                = db.exec(QStringLiteral("DELETE FROM iskontolar WHERE ckod = ?"), {card.code});
            if (!r)
                return r.error;
        }
        postings::LedgerJournal ledger(db, s.amountDecimals);
        if (isNew && total > Money()) {
            if (const QString e = ledger.removeOpening(card.code, {openingText, carriedText}); !e.isEmpty())
                return e;
        }
        if (shown.found) {
            if (const QString e = ledger.removeRow(shown.id); !e.isEmpty())
                return e;
        }
        if (total > Money()) {
            const PostingNumbers drawn = drawPostingNumbers(db, PostingWriter::OpeningBalance);
            if (!drawn.ok())
                return drawn.error;
            posting = drawn.posting;
            // A correction keeps the card's currency.
            const QString currency
                = knownCurrency(isNew ? card.currency : stored.value(QStringLiteral("sube")).toString());
            QString e;
            const postings::OpeningRow row
                = openingBalanceRow(card, currency, debit, credit, PostingNo(posting), s.today, &e);
            if (!e.isEmpty())
                return e;
            opening.number = PostingNo(posting);
            opening.date = row.date;
            opening.openings << row;
        }
        // The card's totals from its rows, whatever the opening became.
        opening.resummed << card.code;
        postings::PostingContext context;
        context.firm = context.shared = db;
        context.amountDecimals = s.amountDecimals;
        return postings::writeDraft(context, opening, db, db);
    });
    if (refused)
        return withCard(*refused);
    if (!error.isEmpty())
        return withCard(failed(QStringLiteral("Kayıt Yapılamadı!"), error));

    dataEvents().tellPostingBooked(opening.booked());
    logAction(s, storedTitle(card), QStringLiteral("YENİ KAYIT"), card.code, debit + credit);
    if (!isNew)
        logAction(s, storedTitle(card), QStringLiteral("DÜZELT"), card.code, Money());
    AccountCardResult r;
    r.outcome = Outcome::Saved;
    r.focus = AccountCardBox::Code;
    r.openingPosting = posting;
    return withCard(r);
}

AccountCardResult DeleteAccountCard(const QString &code, bool confirmed, const AccountCardSession &s)
{
    if (s.firmLocked == 1 || !s.rightDelete || code.isEmpty())
        return {};
    const Database &db = s.shared;
    QString title;
    // The card must be there and have no ledger row, its opening balance included.
    auto check = [&]() -> std::optional<AccountCardResult> {
        const NamedRow card = db.selectRow(QStringLiteral("musteri"), {{QStringLiteral("musterino"), code}},
                                           {QStringLiteral("firmaismi")});
        if (!card.ok())
            return failed(QStringLiteral("Silme Yapılamadı!"), card.error);
        if (!card.found)
            return noSuchCard();
        title = card.value(QStringLiteral("firmaismi")).toString();
        const Rows used
            = db.rows(QStringLiteral("SELECT 1 FROM evraklar WHERE musterikodu = ? LIMIT 1"), {code});
        if (!used.ok())
            return failed(QStringLiteral("Silme Yapılamadı!"), used.error);
        if (!used.isEmpty())
            return said(Outcome::Refused, QStringLiteral("İşlem Yapılan Cari Silinemez!"),
                        QStringLiteral("Uyarı"), Icon::Critical, AccountCardBox::Code);
        return std::nullopt;
    };
    if (!confirmed) {
        if (std::optional<AccountCardResult> refused = check())
            return *refused;
        AccountCardResult r = said(
            Outcome::Confirm, QStringLiteral("SEÇİLEN CARİ KART VE İŞLEMLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"),
            QStringLiteral("UYARI"), Icon::Warning, AccountCardBox::Code);
        r.confirmations = 3;
        return r;
    }

    std::optional<AccountCardResult> refused;
    const QString error = transact(db, [&]() -> QString {
        // No posting for the card can commit between the check and the delete.
        if (const QString e = lockPostingCounters(db); !e.isEmpty())
            return e;
        refused = check();
        if (refused)
            return refused->message;
        const QList<QPair<QString, QVariantList>> deletes {
            {QStringLiteral("DELETE FROM musteri WHERE musterino = ?"), {code}},
            {QStringLiteral("DELETE FROM personel_belgeler WHERE kaynak = ? AND kod = ?"),
             {cardDocuments, code}},
            {QStringLiteral("DELETE FROM aciklamalar WHERE islem = ? AND kod = ?"), {cardNotes, code}},
        };
        for (const auto &[sql, params] : deletes)
            if (const ExecResult r = db.exec(sql, params); !r)
                return r.error;
        return {};
    });
    if (refused)
        return *refused;
    if (!error.isEmpty())
        return failed(QStringLiteral("Silme Yapılamadı!"), error);
    logAction(s, title, QStringLiteral("SİL"), code, Money());
    AccountCardResult r;
    r.outcome = Outcome::Deleted;
    r.focus = AccountCardBox::Code;
    return r;
}

} // namespace zepo
