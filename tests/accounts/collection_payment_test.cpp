// Collections and payments of the entry screen: numbers, rows by payment kind, the transfer's
// two rows, the bank and POS rules, the branch's cash mirror, corrections, and refusals that
// leave every table as it was.
#include "accounts/entry/collection_payment.h"
#include "postings/ledger_row_code.h"
#include "core/login_state.h"
#include "entry_fixture.h"

#include <QSet>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class CollectionTest : public ::testing::Test
{
protected:
    CollectionOrPayment entry(PaymentKind kind, MovementDirection direction, const char *amount,
                              const QString &currency = u"TL"_s) const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = direction;
        e.kind = kind;
        e.description = u"AÇIKLAMA"_s;
        e.amount = QString::fromUtf8(amount);
        e.currency = currency;
        e.rate = u"1"_s;
        return e;
    }
    EntryResult save(const CollectionOrPayment &e) const { return SaveCollectionOrPayment(e, session); }
    QList<QVariantMap> ledger(const QString &code) const
    {
        return db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {code});
    }
    void insertBank(const QString &code, const char *settlementDays, const char *commission) const
    {
        db.insert(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, code},
                   {u"bankaadi"_s, u"GARANTİ POS"_s},
                   {u"ogunu"_s, amountOf(settlementDays)},
                   {u"kom"_s, amountOf(commission)},
                   {u"yatan"_s, amountOf("0")},
                   {u"cekilen"_s, amountOf("0")},
                   {u"bakiye"_s, amountOf("0")}});
    }

    EntryDatabases db {true};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

const auto Giren = MovementDirection::Giren;
const auto Cikan = MovementDirection::Cikan;

} // namespace

TEST_F(CollectionTest, ADollarCollectionOnALiraAccountTakesTwoNumbersAndGoesToTheDollarBook)
{
    db.setCounter("100");
    CollectionOrPayment e = entry(PaymentKind::Cash, Giren, "100", u"$"_s);
    e.rate = u"30"_s;
    const EntryResult r = save(e);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(r.posting, 101);
    EXPECT_EQ(r.accountCode, u"C1"_s);
    EXPECT_EQ(db.counter(), m("102"));

    const QList<QVariantMap> rows = ledger(u"C1"_s);
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap &row = rows.first();
    EXPECT_EQ(money(row[u"alacak"_s]), m("3000"));
    EXPECT_EQ(money(row[u"borc"_s]), Money());
    EXPECT_EQ(money(row[u"tutar"_s]), m("3000"));
    EXPECT_EQ(row[u"belge"_s].toString(), u"G-NK-101-0-0-C1-0-0-101"_s);
    EXPECT_EQ(money(row[u"kayitno"_s]), m("101"));
    EXPECT_EQ(money(row[u"kasakayitno"_s]), m("101"));
    EXPECT_EQ(row[u"stokismi"_s].toString(), u"NAKİT /AÇIKLAMA (100.00$)"_s);
    EXPECT_EQ(row[u"islem"_s].toString(), u"GİREN"_s);
    EXPECT_EQ(row[u"pbirim"_s].toString(), u"$"_s);
    EXPECT_EQ(money(row[u"kur"_s]), m("30"));
    EXPECT_EQ(row[u"kayit"_s].toString(), u"2"_s);
    EXPECT_EQ(row[u"b2"_s].toString(), u"MERKEZ"_s);
    EXPECT_EQ(row[u"nevi2"_s].toString(), u"-"_s);
    EXPECT_EQ(row[u"fad"_s].toString(), u"ALFA TİCARET"_s);

    const QList<QVariantMap> cash = db.sharedRows(u"dolar"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(money(cash[0][u"giren"_s]), m("100"));
    EXPECT_EQ(money(cash[0][u"cikan"_s]), Money());
    EXPECT_EQ(cash[0][u"girenf"_s].toString(), u"100.00"_s);
    EXPECT_EQ(money(cash[0][u"kasakayitno"_s]), m("101"));
    EXPECT_EQ(money(cash[0][u"hesap_kno"_s]), m("101"));
    EXPECT_EQ(cash[0][u"islem"_s].toString(), u"Cari Tahsilat"_s);
    EXPECT_EQ(cash[0][u"tarihf"_s].toString(), u"CARİ"_s);
    EXPECT_EQ(cash[0][u"b1"_s].toString(), u"MERKEZ"_s);
    EXPECT_EQ(cash[0][u"aciklama"_s].toString(), u"NAKİT /AÇIKLAMA"_s);
    EXPECT_TRUE(db.sharedRows(u"kasa"_s).isEmpty());
    EXPECT_TRUE(db.sharedRows(u"euro"_s).isEmpty());

    const QVariantMap card = db.card(u"C1"_s);
    EXPECT_EQ(money(card[u"alacak"_s]), m("3000"));
    EXPECT_EQ(money(card[u"bakiye"_s]), m("-3000"));
    EXPECT_EQ(card[u"bakiyef"_s].toString(), u"-3,000.00"_s);

    // The log row follows the commit, in the firm database.
    const QList<QVariantMap> log = db.firmRows(u"user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][u"sayfa"_s].toString(), u"CARİ İŞLEMLER"_s);
    EXPECT_EQ(money(log[0][u"islem_id"_s]), m("101"));
    EXPECT_EQ(money(log[0][u"islem_tutar"_s]), m("100"));
    EXPECT_EQ(log[0][u"islem_ack"_s].toString(), u"10/06/2025 NAKİT /AÇIKLAMA (100.00$)"_s);
}

TEST_F(CollectionTest, ASlipWithoutCashWritesTheLedgerRowAndTheCardOnlyAndNeedsTheDeleteRight)
{
    db.setCounter("100");
    const EntryResult r = save(entry(PaymentKind::WithoutCash, Cikan, "250"));
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(r.posting, 0);
    EXPECT_EQ(db.counter(), m("102"));
    const QList<QVariantMap> rows = ledger(u"C1"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(money(rows[0][u"kayitno"_s]), Money());
    EXPECT_EQ(money(rows[0][u"kasakayitno"_s]), Money());
    EXPECT_EQ(rows[0][u"belge"_s].toString(), u"Ç-NK-0-0-0-C1-0-0-0"_s);
    EXPECT_EQ(rows[0][u"stokismi"_s].toString(), u"AÇIKLAMA"_s);
    EXPECT_EQ(money(rows[0][u"borc"_s]), m("250"));
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("250"));
    for (const QString &t : {u"kasa"_s, u"dolar"_s, u"euro"_s, u"bankahareket"_s})
        EXPECT_TRUE(db.sharedRows(t).isEmpty()) << t.toStdString();

    // The user name "MERKEZ" no longer stands in for the right.
    Session login;
    login.currentUserName = u"MERKEZ"_s;
    EXPECT_FALSE(mayPostWithoutCash(login));
    login.rightDelete = 1;
    EXPECT_TRUE(mayPostWithoutCash(login));

    session.mayPostWithoutCash = false;
    const QStringList before = db.snapshot();
    const EntryResult refused = save(entry(PaymentKind::WithoutCash, Cikan, "250"));
    EXPECT_EQ(refused.outcome, EntryResult::Outcome::Stopped);
    EXPECT_EQ(refused.focus, EntryBox::PaymentKind);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CollectionTest, ATransferChosenIncomingDebitsThisAccountAndCreditsTheOther)
{
    db.account(u"D2"_s, u"BETA LTD"_s, u"$"_s);
    db.setCounter("100");
    CollectionOrPayment e = entry(PaymentKind::Transfer, Giren, "3000");
    e.rate = u"30"_s;
    e.otherAccountCode = u"D2"_s;
    e.otherAccountTitle = u"BETA LTD"_s;
    const EntryResult r = save(e);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();

    const QList<QVariantMap> own = ledger(u"C1"_s), other = ledger(u"D2"_s);
    ASSERT_EQ(own.size(), 1);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(own[0][u"islem"_s].toString(), u"ÇIKAN"_s);
    EXPECT_EQ(money(own[0][u"borc"_s]), m("3000"));
    EXPECT_EQ(own[0][u"belge"_s].toString(), u"Ç-NK-101-0-0-D2-0-0-101"_s);
    // No conversion on this side: the note tells the other side's amount.
    EXPECT_EQ(own[0][u"stokismi"_s].toString(), u"Virman /BETA LTD Hesabına /AÇIKLAMA(100.00$)"_s);

    EXPECT_EQ(other[0][u"islem"_s].toString(), u"GİREN"_s);
    EXPECT_EQ(money(other[0][u"alacak"_s]), m("100"));
    EXPECT_EQ(other[0][u"belge"_s].toString(), u"G-NK-101-0-0-C1-0-0-0"_s);
    EXPECT_EQ(SplitLedgerCode(other[0][u"belge"_s].toString(), 9).value(8), u"0"_s);
    EXPECT_EQ(money(other[0][u"kasakayitno"_s]), Money());
    EXPECT_EQ(money(other[0][u"kayitno"_s]), m("101"));
    EXPECT_EQ(other[0][u"stokismi"_s].toString(),
              u"Virman /ALFA TİCARET Hesabından /AÇIKLAMA (3,000.00TL)"_s);
    EXPECT_EQ(other[0][u"fad"_s].toString(), u"BETA LTD"_s);
    EXPECT_EQ(other[0][u"ad"_s].toString(), u"BETA LTD"_s);
    EXPECT_TRUE(other[0][u"kur"_s].isNull());

    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("3000"));
    // The other account is summed again from its ledger.
    EXPECT_EQ(money(db.card(u"D2"_s)[u"alacak"_s]), m("100"));
    EXPECT_EQ(money(db.card(u"D2"_s)[u"bakiye"_s]), m("-100"));
    EXPECT_TRUE(db.sharedRows(u"kasa"_s).isEmpty());
}

TEST_F(CollectionTest, BankAndPosMovementsByTheCardsSettlementDays)
{
    struct Case
    {
        const char *name;
        const char *settlementDays;
        MovementDirection direction;
        // The bank card afterwards: yatan, cekilen, bakiye.
        const char *in, *out, *balance;
        // The movement: transfer, bakiye (commission), hgecen (net), its code's first letter.
        const char *transfer, *commission, *net;
        QString letter;
    };
    // Commission 2 % on every card.
    const Case cases[] = {
        {"POS collection settled in 3 days", "3", Giren, "0", "0", "0", "-1", "2", "98", u"Ç"_s},
        {"collection settled at once", "0", Giren, "98", "0", "98", "0", "2", "98", u"Ç"_s},
        {"payment from a card settled later", "3", Cikan, "0", "100", "-100", "0", "0", "0", u"G"_s},
        {"payment from a card settled at once", "0", Cikan, "0", "100", "-100", "0", "0", "0", u"G"_s},
    };
    int i = 0;
    for (const Case &c : cases) {
        const QString bank = u"B%1"_s.arg(++i);
        insertBank(bank, c.settlementDays, "2");
        // Each case's posting a number of its own: a number a posting holds is never given again.
        const int base = 100 * i;
        db.setCounter(QByteArray::number(base).constData());
        CollectionOrPayment e = entry(PaymentKind::BankPos, c.direction, "100");
        e.bankCode = bank;
        e.bankName = u"GARANTİ POS"_s;
        const EntryResult r = save(e);
        ASSERT_TRUE(r.saved()) << c.name << r.message.toStdString();

        const QVariantMap card = db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, bank}}).values;
        EXPECT_EQ(money(card[u"yatan"_s]), m(c.in)) << c.name;
        EXPECT_EQ(money(card[u"cekilen"_s]), m(c.out)) << c.name;
        EXPECT_EQ(money(card[u"bakiye"_s]), m(c.balance)) << c.name;

        const QList<QVariantMap> moves = db.sharedRows(u"bankahareket"_s, u"WHERE bankakodu = ?"_s, {bank});
        ASSERT_EQ(moves.size(), 1) << c.name;
        const QVariantMap &mv = moves.first();
        EXPECT_EQ(money(mv[u"transfer"_s]), m(c.transfer)) << c.name;
        EXPECT_EQ(money(mv[u"bakiye"_s]), m(c.commission)) << c.name;
        EXPECT_EQ(money(mv[u"hgecen"_s]), m(c.net)) << c.name;
        EXPECT_EQ(mv[u"belge"_s].toString(), c.letter + u"-%1-0-%1-"_s.arg(base + 1) + bank) << c.name;
        EXPECT_EQ(money(mv[u"kno"_s]), Money::fromInt(base + 1)) << c.name;
        EXPECT_EQ(mv[u"sube"_s].toString(), u"EFT"_s) << c.name;
        EXPECT_EQ(mv[u"islem"_s].toString(), c.direction == Giren ? u"Cari Tahsilat"_s : u"Cari Ödeme"_s)
            << c.name;
    }
    const QList<QVariantMap> rows = ledger(u"C1"_s);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first()[u"belge"_s].toString(), u"G-NK-101-0-0-C1-007-0-101"_s);
    EXPECT_EQ(rows.first()[u"stokismi"_s].toString(), u"BANKA/POS /GARANTİ POS-AÇIKLAMA"_s);
    for (const QString &t : {u"kasa"_s, u"dolar"_s, u"euro"_s})
        EXPECT_TRUE(db.sharedRows(t).isEmpty()) << t.toStdString();
}

TEST_F(CollectionTest, ABranchPayingInToTheHeadOfficeAccountMirrorsItsCashRow)
{
    const EntryAccount head = db.account(u"00001"_s, u"MERKEZ OFİS HESABI"_s);
    struct Case
    {
        QString branch;
        int rows;
    };
    for (const Case &c : {Case {u"ŞUBE1"_s, 2}, Case {u"MERKEZ"_s, 1}, Case {u"AB"_s, 1}}) {
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM kasa"_s).ok);
        session.firmBranch = c.branch;
        CollectionOrPayment e = entry(PaymentKind::Cash, Giren, "50");
        e.account = head;
        ASSERT_TRUE(save(e).saved()) << c.branch.toStdString();
        const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
        ASSERT_EQ(cash.size(), c.rows) << c.branch.toStdString();
        EXPECT_EQ(money(cash[0][u"giren"_s]), m("50"));
        EXPECT_EQ(cash[0][u"b1"_s].toString(), c.branch);
        if (c.rows < 2)
            continue;
        EXPECT_EQ(money(cash[1][u"cikan"_s]), m("50"));
        EXPECT_EQ(money(cash[1][u"giren"_s]), Money());
        EXPECT_EQ(cash[1][u"cikanf"_s].toString(), u"50.00"_s);
        EXPECT_EQ(cash[1][u"b1"_s].toString(), u"MERKEZ"_s);
        EXPECT_TRUE(cash[1][u"islem"_s].isNull());
        EXPECT_EQ(cash[1][u"aciklama"_s].toString(), u"MERKEZ OFİ - ŞUBE1 -NAKİT /AÇIKLAMA"_s);
        EXPECT_EQ(cash[1][u"kasakayitno"_s], cash[0][u"kasakayitno"_s]);
    }
}

TEST_F(CollectionTest, EveryStopAndRefusalLeavesEveryTableUnchanged)
{
    db.account(u"D2"_s, u"BETA LTD"_s, u"$"_s);
    insertBank(u"B1"_s, "0", "2");
    using Outcome = EntryResult::Outcome;
    struct Case
    {
        const char *name;
        std::function<void(CollectionOrPayment &)> change;
        Outcome outcome;
        EntryBox focus;
        QString message;
    };
    const QString closed = u"Kesinleştirme Yapılmış Tarihe İşlem Yapamazsınız!"_s;
    const QString noAccount = u"Cari Kayıt Bulunamadı!"_s;
    const QString noRate = u"İşlem Kurunu Yazın"_s;
    const Case cases[] = {
        {"currency not yet confirmed",
         [](auto &e) { e.currencyConfirmed = false; },
         Outcome::Stopped,
         EntryBox::CurrencyPanel,
         {}},
        {"transfer without the other account",
         [](auto &e) { e.kind = PaymentKind::Transfer; },
         Outcome::Stopped,
         EntryBox::TransferAccount,
         {}},
        {"dollars on a lira account without a rate",
         [](auto &e) {
             e.currency = u"$"_s;
             e.rate = u"0"_s;
         },
         Outcome::Stopped, EntryBox::Rate, noRate},
        {"a rate that is not a number",
         [](auto &e) {
             e.currency = u"€"_s;
             e.rate = u"x"_s;
         },
         Outcome::Stopped, EntryBox::Rate, noRate},
        {"cheque goes on to its panel",
         [](auto &e) { e.kind = PaymentKind::Cheque; },
         Outcome::Stopped,
         EntryBox::ChequeNumber,
         {}},
        {"amount 0", [](auto &e) { e.amount = u"0"_s; }, Outcome::Stopped, EntryBox::PaymentAmount, {}},
        {"the closed date itself", [](auto &e) { e.date = QDate(2024, 12, 31); }, Outcome::Stopped,
         EntryBox::Date, closed},
        {"no date", [](auto &e) { e.date = QDate(); }, Outcome::Stopped, EntryBox::Date, {}},
        {"no direction", [](auto &e) { e.direction.reset(); }, Outcome::Stopped, EntryBox::Direction, {}},
        {"account not on file", [](auto &e) { e.account.code = u"YOK"_s; }, Outcome::Stopped, EntryBox::None,
         noAccount},
        {"transfer to an account not on file",
         [](auto &e) {
             e.kind = PaymentKind::Transfer;
             e.otherAccountCode = u"YOK"_s;
         },
         Outcome::Stopped, EntryBox::TransferAccount, noAccount},
        {"transfer into dollars without a rate",
         [](auto &e) {
             e.kind = PaymentKind::Transfer;
             e.otherAccountCode = u"D2"_s;
             e.rate = QString();
         },
         Outcome::Stopped, EntryBox::Rate, noRate},
        {"bank not on file",
         [](auto &e) {
             e.kind = PaymentKind::BankPos;
             e.bankCode = u"YOK"_s;
         },
         Outcome::Stopped, EntryBox::BankCode, u"Banka Kayıt Bulunamadı!"_s},
        {"a failure after the ledger row",
         [](auto &e) {
             e.correction = CorrectionToken {CorrectedLedgerRow(),
                                             [](const Database &, const Database &,
                                                const CorrectedLedgerRow &) { return u"silinemedi"_s; }};
         },
         Outcome::Failed, EntryBox::None, u"Kayıt Yapılamadı!\nsilinemedi"_s},
    };
    db.setCounter("100");
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        CollectionOrPayment e = entry(PaymentKind::Cash, Cikan, "100");
        c.change(e);
        const EntryResult r = save(e);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(db.snapshot(), before) << c.name;
    }
    CollectionOrPayment undated = entry(PaymentKind::Cash, Cikan, "12.345");
    undated.date = QDate();
    const EntryResult r = save(undated);
    EXPECT_TRUE(r.dateSetToToday);
    EXPECT_EQ(r.amountText, u"12.35"_s);
}

TEST_F(CollectionTest, ThePaymentsRiskIsTheAmountInTheAccountsCurrency)
{
    // 100 dollars typed are 3,000 lira on the account: over a limit of 2,000.
    EntryAccount risky = db.account(u"R1"_s, u"RİSKLİ"_s, u"TL"_s, "2000");
    CollectionOrPayment e = entry(PaymentKind::Cash, Cikan, "100", u"$"_s);
    e.account = risky;
    e.rate = u"30"_s;
    const QStringList before = db.snapshot();
    {
        DialogsScope d;
        d->answers = {Answer::No};
        const EntryResult r = withRiskQuestion([&](bool confirmed) {
            e.riskConfirmed = confirmed;
            return save(e);
        });
        EXPECT_EQ(r.outcome, EntryResult::Outcome::Stopped);
        ASSERT_EQ(d->entries.size(), 1);
        EXPECT_EQ(d->entries[0].text, u"RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
        EXPECT_EQ(d->entries[0].defaultAnswer, Answer::No);
        EXPECT_EQ(d->entries[0].icon, Icon::Warning);
        EXPECT_EQ(d->entries[0].title, u"UYARI"_s);
        EXPECT_EQ(db.snapshot(), before);
    }
    {
        DialogsScope d;
        d->answers = {Answer::Yes};
        EXPECT_TRUE(withRiskQuestion([&](bool confirmed) {
                        e.riskConfirmed = confirmed;
                        return save(e);
                    }).saved());
    }
    // No limit, or a collection: never asked (an unscripted question fails the test).
    DialogsScope d;
    e.account = account;
    e.account.balance = m("1000000");
    EXPECT_TRUE(withRiskQuestion([&](bool c) {
                    e.riskConfirmed = c;
                    return save(e);
                }).saved());
    e.account = risky;
    e.direction = Giren;
    EXPECT_TRUE(withRiskQuestion([&](bool c) {
                    e.riskConfirmed = c;
                    return save(e);
                }).saved());
    EXPECT_TRUE(d->entries.isEmpty());
}

TEST_F(CollectionTest, ACorrectionRemovesTheOldRowInTheSameTransaction)
{
    db.insert(db.shared(), u"evraklar"_s,
              {{u"kayitno"_s, amountOf("7")},
               {u"belge"_s, u"Ç-NK-7-0-0-C1-0-0-7"_s},
               {u"musterikodu"_s, u"C1"_s},
               {u"tutar"_s, amountOf("500")},
               {u"borc"_s, amountOf("500")},
               {u"vadetarihi"_s, QDateTime(QDate(2025, 5, 1), QTime(0, 0))}});
    db.insert(db.shared(), u"kasa"_s, {{u"kasakayitno"_s, amountOf("7")}, {u"cikan"_s, amountOf("500")}});
    const QVariantMap old = db.sharedRows(u"evraklar"_s).first();

    // The statement's deletion stands in: the row as it was, with its cash row.
    LedgerCorrection &correction = ledgerCorrection();
    correction.reset();
    ASSERT_TRUE(correction.start(
        CorrectedLedgerRow::fromRow(old),
        [](const Database &, const Database &shared, const CorrectedLedgerRow &row) {
            const NamedRow onFile = shared.selectRow(u"evraklar"_s, {{u"id"_s, row.id}});
            if (!onFile.found || !row.matches(onFile.values))
                return u"Düzeltilen kayıt değişmiş."_s;
            shared.exec(u"DELETE FROM evraklar WHERE id = ?"_s, {row.id});
            shared.exec(u"DELETE FROM kasa WHERE kasakayitno = ?"_s, {QVariant::fromValue(row.kayitno)});
            return QString();
        }));
    EXPECT_EQ(entryEditMode(), 1);
    CollectionOrPayment e = entry(PaymentKind::Cash, Cikan, "450");
    e.correction = correction.token();
    const EntryResult r = save(e);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    correction.markSaved();
    EXPECT_EQ(entryEditMode(), 0);

    const QList<QVariantMap> rows = ledger(u"C1"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(money(rows[0][u"borc"_s]), m("450"));
    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(money(cash[0][u"kasakayitno"_s]), Money::fromInt(r.posting));
    correction.reset();
}

TEST_F(CollectionTest, TwoStationsSavingAtOnceNeverShareANumber)
{
    constexpr int perStation = 15;
    QList<qint64> taken[2];
    QString errors[2];
    auto station = [&](int who) {
        EntrySession own = session;
        own.shared = EntryDatabases::again(db.shared());
        own.firm = EntryDatabases::again(db.firm());
        for (int i = 0; i < perStation; ++i) {
            const EntryResult r = SaveCollectionOrPayment(entry(PaymentKind::Cash, Giren, "10"), own);
            if (r.saved())
                taken[who] << r.posting;
            else
                errors[who] = r.message;
        }
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    QSet<qint64> all;
    for (const QList<qint64> &list : taken)
        for (qint64 n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * perStation);
    EXPECT_EQ(db.counter(), Money::fromInt(1 + 4 * perStation));
    EXPECT_EQ(db.sharedRows(u"kasa"_s).size(), 2 * perStation);
}
