// Correcting a statement row: the entry screen's fill, the open correction whose save removes
// the old row in its own transaction, an abandoned correction, and what changed meanwhile.
#include "accounts/Form5.h"
#include "accounts/requests.h"
#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/goods_service.h"
#include "postings/ledger_journal.h"
#include "core/login_state.h"
#include "accounts/statement/statement.h"
#include "accounts/statement/statement_hooks.h"
#include "core/schema/catalog.h"
#include "deletion_fixture.h"
#include "accounts/statement/ledger_row_correction.h"
#include "accounts/statement_routines.h"
#include "ui/box_fields.h"
#include "ui/screen_registry.h"

#include <QWidget>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const auto Giren = MovementDirection::Giren;

// Stands in for the entry screen: keeps what it was asked.
class EntryStandIn : public QWidget, public ScreenArgsReceiver
{
public:
    explicit EntryStandIn(Session &) { }
    void applyArguments(const ScreenArgs &args) override { asked.push_back(args); }
    std::vector<ScreenArgs> asked;
};

class CorrectionTest : public ::testing::TestWithParam<bool>
{
public:
    void SetUp() override { ledgerCorrection().reset(); }
    void TearDown() override { ledgerCorrection().reset(); }

    CollectionOrPayment cash(const char *amount) const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = Giren;
        e.kind = PaymentKind::Cash;
        e.description = u"AÇIKLAMA"_s;
        e.amount = QString::fromUtf8(amount);
        e.rate = u"1"_s;
        return e;
    }
    ChequeNoteEntry cheque(const char *amount) const
    {
        ChequeNoteEntry e;
        e.account = account;
        e.date = QDate(2025, 6, 10);
        e.direction = Giren;
        e.description = u"HAZİRAN"_s;
        e.amount = QString::fromUtf8(amount);
        e.number = u"A-123"_s;
        e.bank = u"ZİRAAT"_s;
        e.branch = u"KIZILAY"_s;
        e.owner = u"AHMET"_s;
        e.placeOfPayment = u"ANKARA"_s;
        e.dueDate = QDate(2025, 9, 1);
        return e;
    }
    // `quantity` pieces of S1 sold on account.
    GoodsServiceLine goods(const QString &cardText, const char *quantity, const char *price,
                           const char *amount) const
    {
        GoodsServiceLine l;
        l.account = account;
        l.date = QDate(2025, 6, 10);
        l.kind = GoodsKind::Stock;
        l.direction = MovementDirection::Cikan;
        l.cardCode = u"S1"_s;
        l.cardText = cardText;
        l.quantity = QString::fromUtf8(quantity);
        l.price = QString::fromUtf8(price);
        l.discount = u"0"_s;
        l.vat = u"0"_s;
        l.amount = QString::fromUtf8(amount);
        return l;
    }
    // D2 to transfer to, and the bank B1.
    void transferAndBankCards() const
    {
        db.account(u"D2"_s, u"BETA LTD"_s);
        db.insert(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B1"_s},
                   {u"bankaadi"_s, u"GARANTİ"_s},
                   {u"ogunu"_s, amountOf("0")},
                   {u"kom"_s, amountOf("0")}});
    }
    QString lastCode() const { return db.sharedRows(u"evraklar"_s).last()[u"belge"_s].toString(); }
    CorrectionStart open(const QString &code, DeletionSession s)
    {
        return EditLedgerRow(db.selection(u"C1"_s, code), db.screen(u"C1"_s), s);
    }
    int logRows() const { return db.count(db.firm(), u"user_log"_s, u"WHERE islem_tipi = ?"_s, {u"SİL"_s}); }

    DialogsScope d;
    DeletionDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
    QList<std::pair<QString, QString>> sent;
};

} // namespace

// The saved correction leaves only the new posting, the old row's cash row gone, its log row,
// and the notice once the save is through.
TEST_P(CorrectionTest, ASavedCorrectionLeavesOnlyTheNewPosting)
{
    ASSERT_TRUE(SaveCollectionOrPayment(cash("250"), session).saved());
    const QString old = lastCode();
    db.insert(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Cari Hareketler Kayıt Silme Uyarısı"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"5321112233"_s}});
    DeletionSession s = db.deletion(&sent);
    s.smsOnAccountDelete = -1;

    const CorrectionStart start = open(old, s);
    ASSERT_EQ(start.result.outcome, LedgerCommandOutcome::Opened);
    EXPECT_EQ(start.fill.kind, EntryFillKind::Money);
    EXPECT_TRUE(start.fill.correcting);
    EXPECT_EQ(start.fill.value(u"Text24"_s).toString(), u"NAKİT"_s);
    EXPECT_EQ(start.fill.value(u"Text25"_s).toString(), u"AÇIKLAMA"_s);
    EXPECT_EQ(start.fill.value(u"Text27"_s).toString(), m("250").format(2));
    EXPECT_EQ(start.fill.value(u"Text3"_s).toString(), u"ÖDEME"_s);
    EXPECT_EQ(entryEditMode(), 1);

    CollectionOrPayment e = cash("300");
    e.correction = ledgerCorrection().token();
    const EntryResult r = SaveCollectionOrPayment(e, session);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_TRUE(sent.isEmpty()); // not before the save is through
    ledgerCorrection().markSaved();
    EXPECT_EQ(entryEditMode(), 0);

    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(money(ledger[0][u"kayitno"_s]), Money::fromInt(r.posting));
    const QList<QVariantMap> book = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(book.size(), 1);
    EXPECT_EQ(money(book[0][u"giren"_s]), m("300"));
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("-300"));
    EXPECT_EQ(logRows(), 1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].first, u"905321112233;"_s);
}

// A cheque still in the portfolio: the saved correction replaces the paper with the new one.
TEST_P(CorrectionTest, ACorrectedChequeReplacesThePaper)
{
    ASSERT_TRUE(SaveChequeNoteEntry(cheque("1500"), session).saved());
    ASSERT_EQ(open(lastCode(), db.deletion(&sent)).result.outcome, LedgerCommandOutcome::Opened);
    ChequeNoteEntry e = cheque("1600");
    e.number = u"B-9"_s;
    e.correction = ledgerCorrection().token();
    const EntryResult r = SaveChequeNoteEntry(e, session);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    ledgerCorrection().markSaved();
    const QList<QVariantMap> papers = db.sharedRows(u"cekler"_s);
    ASSERT_EQ(papers.size(), 1);
    EXPECT_EQ(papers[0][u"cek no"_s].toString(), u"B-9"_s);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s), 1);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("-1600"));
}

// Closing the entry screen unsaved keeps the old row; nothing is deleted.
TEST_P(CorrectionTest, AnAbandonedCorrectionKeepsTheOldRow)
{
    ASSERT_TRUE(SaveCollectionOrPayment(cash("250"), session).saved());
    const QStringList before = db.everything();
    ASSERT_EQ(open(lastCode(), db.deletion(&sent)).result.outcome, LedgerCommandOutcome::Opened);
    ledgerCorrection().close();
    EXPECT_EQ(entryEditMode(), 0);
    EXPECT_FALSE(ledgerCorrection().token());
    EXPECT_EQ(db.everything(), before);
    EXPECT_TRUE(sent.isEmpty());
}

// What changed between the opening and the save rolls the whole correction back.
TEST_P(CorrectionTest, ChangesMeanwhileRollTheCorrectionBack)
{
    struct Case
    {
        const char *name;
        const char *sql;
        QString message;
    };
    const Case cases[] = {
        {"cheque passed on", "UPDATE cekler SET transfer = 0", u"İşlem Yapılan Çek Düzeltilemez!"_s},
        {"row changed", "UPDATE evraklar SET tutar = 1499",
         u"Düzeltilen Kayıt Başka Bir Yerde Değiştirilmiş veya Silinmiş!"_s},
        {"cheque gone", "DELETE FROM cekler", u"Düzeltilen Kaydın Çeki Bulunamadı!"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ledgerCorrection().reset();
        for (const char *t : {"evraklar", "cekler"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t))).ok);
        ASSERT_TRUE(SaveChequeNoteEntry(cheque("1500"), session).saved());
        const CorrectionStart start = open(lastCode(), db.deletion(&sent));
        ASSERT_EQ(start.result.outcome, LedgerCommandOutcome::Opened);
        EXPECT_EQ(start.fill.kind, EntryFillKind::ChequeOrNote);
        EXPECT_EQ(start.fill.value(u"Text28"_s).toString(), u"A-123"_s);
        EXPECT_EQ(start.fill.value(u"Text24"_s).toString(), u"ÇEK"_s);
        EXPECT_EQ(start.fill.value(u"Text25"_s).toString(), u"HAZİRAN"_s);
        EXPECT_EQ(start.fill.value(u"MaskEdBox3"_s).toDate(), QDate(2025, 9, 1));
        EXPECT_EQ(start.fill.pickedAccountCode, QString());

        ASSERT_TRUE(db.shared().exec(QString::fromLatin1(c.sql)).ok);
        const QStringList before = db.everything();
        ChequeNoteEntry e = cheque("1600");
        e.number = u"B-9"_s;
        e.correction = ledgerCorrection().token();
        const EntryResult r = SaveChequeNoteEntry(e, session);
        EXPECT_EQ(r.outcome, EntryResult::Outcome::Failed);
        EXPECT_TRUE(r.message.contains(c.message)) << r.message.toStdString();
        EXPECT_EQ(db.everything(), before);
    }
}

// A corrected row of a shift close keeps the stock movement the shift wrote.
TEST_P(CorrectionTest, AShiftRowsCorrectionKeepsItsStockSide)
{
    db.insert(db.firm(), u"stok"_s,
              {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"MOTORİN"_s}, {u"kalan mik"_s, amountOf("100")}});
    GoodsServiceLine l = goods(u"MOTORİN /"_s, "10", "40", "400");
    ASSERT_TRUE(SaveGoodsServiceOnAccount(l, session).saved());
    ASSERT_TRUE(db.shared().exec(u"UPDATE evraklar SET nevi1 = ?"_s, {u"VRD"_s}).ok);
    const QList<QVariantMap> movements = db.firmRows(u"evrakstok"_s);
    ASSERT_EQ(movements.size(), 1);

    const CorrectionStart start = open(lastCode(), db.deletion(&sent));
    ASSERT_EQ(start.result.outcome, LedgerCommandOutcome::Opened);
    EXPECT_EQ(start.fill.kind, EntryFillKind::GoodsOrService);
    EXPECT_EQ(start.fill.value(u"Text19"_s).toString(), u"VRD"_s);
    EXPECT_EQ(start.fill.value(u"Text1"_s).toString(), u"HAYIR"_s);
    EXPECT_EQ(start.fill.value(u"Text5"_s).toString(), u"S1"_s);
    EXPECT_EQ(start.fill.pickedAccountCode, u"C1"_s);

    l.amount = u"440"_s;
    l.price = u"44"_s;
    l.correctedNevi1 = u"VRD"_s;
    l.correction = ledgerCorrection().token();
    const EntryResult r = SaveGoodsServiceOnAccount(l, session);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    ledgerCorrection().markSaved();
    EXPECT_EQ(db.firmRows(u"evrakstok"_s), movements);
    EXPECT_EQ(money(db.firm().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}).value(u"kalan mik"_s)),
              m("90"));
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(money(ledger[0][u"tutar"_s]), m("440"));
}

// Rows the entry screen does not correct.
TEST_P(CorrectionTest, RowsTheEntryScreenDoesNotCorrect)
{
    ASSERT_TRUE(SaveCollectionOrPayment(cash("250"), session).saved());
    const QString code = lastCode();
    struct Case
    {
        const char *name;
        std::function<void(LedgerRowSelection &, DeletionSession &)> change;
        LedgerCommandOutcome outcome;
        QString message;
    };
    const Case cases[] = {
        {"closed date itself", [](auto &r, auto &) { r.date = QDate(2024, 12, 31); },
         LedgerCommandOutcome::Refused, u"Kesinleştirme Yapılmış Hesaplarda Değişiklik Yapılmaz!"_s},
        {"vehicle row", [](auto &r, auto &) { r.code = u"G-NK-9-0-0-C1-0-ARAC-0"_s; },
         LedgerCommandOutcome::Refused, u"Bu İşlemi Operasyondan Düzeltin!"_s},
        {"credit side of a transfer",
         [](auto &r, auto &) {
             r.debit = Money();
             r.description = u"Virman /BETA"_s;
         },
         LedgerCommandOutcome::Ignored,
         {}},
        {"no edit right", [](auto &, auto &s) { s.rightEdit = 0; }, LedgerCommandOutcome::Ignored, {}},
        {"installment sale row",
         [](auto &r, auto &) { r.code = u"G-TK-9-0-0-C1-0-0-0"_s; },
         LedgerCommandOutcome::Ignored,
         {}},
        {"changed since the load",
         [](auto &r, auto &) { r.amount = m("1"); },
         LedgerCommandOutcome::Changed,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRowSelection row = db.selection(u"C1"_s, code);
        DeletionSession s = db.deletion(&sent);
        c.change(row, s);
        d->entries.clear();
        const CorrectionStart start = EditLedgerRow(row, db.screen(u"C1"_s), s);
        EXPECT_EQ(start.result.outcome, c.outcome);
        EXPECT_EQ(entryEditMode(), 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(d->entries.isEmpty());
        } else {
            ASSERT_EQ(d->entries.size(), 1);
            EXPECT_EQ(d->entries[0].text, c.message);
        }
    }
}

// The statement screen's F7 and F6 reach the deletion and the correction by name; before the area
// registers them nothing runs. A correction opens the entry screen on the shown account.
TEST_P(CorrectionTest, TheStatementScreenReachesTheCommandsByName)
{
    statementHooks().set(statement_hooks::deleteLedgerRow, {});
    statementHooks().set(statement_hooks::correctLedgerRow, {});
    for (const char *t : {"ajanda", "aciklamalar", "iskontolar"})
        ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
    ASSERT_TRUE(SaveCollectionOrPayment(cash("250"), session).saved());
    ASSERT_TRUE(SaveCollectionOrPayment(cash("40"), session).saved());
    Session s;
    s.firmConnection = db.firm();
    s.sharedConnection = db.shared();
    s.rightAccountScreen = 1;
    StatementSession ss;
    ss.shared = db.shared();
    ss.firm = db.firm();
    ss.master = db.firm();
    ss.today = QDate(2025, 6, 15);
    const Statement st = FillAccountStatement(u"C1"_s, {}, ss);
    ASSERT_EQ(st.outcome, StatementOutcome::Loaded) << st.error.toStdString();
    ASSERT_EQ(st.rows.size(), 2);
    const EntryRequest shown {u"C1"_s, u"ALFA TİCARET"_s, u"290.00"_s, {}, u"TL"_s};
    StatementCommand c {s, nullptr, st, &st.rows[0], 1, true, shown, 4, false};
    EXPECT_FALSE(statementHooks().run(statement_hooks::deleteLedgerRow, c));

    statement::registerScreens();
    EXPECT_TRUE(statementHooks().run(statement_hooks::deleteLedgerRow, c)); // no delete right: nothing
    EXPECT_FALSE(c.refill);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s), 2);
    s.rightDelete = 1;
    d->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(statementHooks().run(statement_hooks::deleteLedgerRow, c));
    EXPECT_TRUE(c.refill);
    ASSERT_EQ(db.count(db.shared(), u"evraklar"_s), 1);
    EXPECT_EQ(db.sharedRows(u"evraklar"_s)[0][u"belge"_s].toString(), lastCode());

    s.rightEdit = 1;
    const Statement again = FillAccountStatement(u"C1"_s, {}, ss);
    ASSERT_EQ(again.rows.size(), 1);
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.setSession(&s);
    registry.add<EntryStandIn>(u"Form5"_s);
    StatementCommand f6 {s, nullptr, again, &again.rows[0], 1, true, shown, 3, false};
    EXPECT_TRUE(statementHooks().run(statement_hooks::correctLedgerRow, f6));
    EXPECT_EQ(entryEditMode(), 1);
    auto *entry = dynamic_cast<EntryStandIn *>(registry.find(u"Form5"_s));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->asked.size(), 1u);
    const EntryRequest *asked = requestOf<EntryRequest>(entry->asked[0]);
    EXPECT_EQ(asked->accountCode, u"C1"_s);
    ASSERT_TRUE(asked->correction);
    EXPECT_EQ(asked->correction->kind, EntryFillKind::Money);
    EXPECT_EQ(asked->correction->value(u"Text27"_s).toString(), m("40").format(2));
    registry.unloadAll();
    registry.clear();
    registry.setSession(nullptr);
    statementHooks().set(statement_hooks::deleteLedgerRow, {});
    statementHooks().set(statement_hooks::correctLedgerRow, {});
}

// How the entry screen is filled by the kind of the stored row, and which kinds it corrects.
TEST_P(CorrectionTest, TheEntryScreenIsFilledByKind)
{
    transferAndBankCards();
    struct Case
    {
        const char *name;
        std::function<void(CorrectionTest &)> post;
        EntryFillKind kind;
        bool correcting;
        QList<std::pair<QString, QVariant>> values; // a few that tell the kind apart
        QStringList visible;
        std::optional<QString> picked;
        bool installment;
    };
    const Case cases[] = {
        {"bank payment",
         [](CorrectionTest &t) {
             CollectionOrPayment e = t.cash("300");
             e.kind = PaymentKind::BankPos;
             e.direction = MovementDirection::Cikan;
             e.bankCode = u"B1"_s;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
         },
         EntryFillKind::Bank,
         true,
         {{u"Text24"_s, u"BANKA/POS"_s}, {u"Text34"_s, u"B1"_s}, {u"Text33"_s, u"GARANTİ"_s}},
         {u"Frame6"_s, u"Text33"_s, u"Text34"_s, u"Label27"_s, u"Label28"_s},
         u"C1"_s,
         false},
        {"installment collection",
         [](CorrectionTest &t) {
             CollectionOrPayment e = t.cash("120");
             e.installmentCollection = true;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
         },
         // The cash box the row names (b2) is shown with it.
         EntryFillKind::Money,
         true,
         {{u"Text24"_s, u"NAKİT"_s}, {u"Text27"_s, m("120").format(2)}, {u"Combo6"_s, u"MERKEZ"_s}},
         {u"Combo6"_s, u"Frame6"_s},
         std::nullopt,
         true},
        {"transfer, debit side",
         [](CorrectionTest &t) {
             CollectionOrPayment e = t.cash("400");
             e.kind = PaymentKind::Transfer;
             e.direction = MovementDirection::Cikan;
             e.otherAccountCode = u"D2"_s;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
         },
         EntryFillKind::Money,
         true,
         {{u"Text24"_s, u"Virman"_s}, {u"Text16"_s, u"D2"_s}, {u"Text17"_s, u"BETA LTD"_s}},
         {u"Frame6"_s, u"Frame9"_s},
         std::nullopt,
         false},
        {"money row of a stock code: loaded, not shown",
         [](CorrectionTest &t) {
             t.db.insert(t.db.shared(), u"evraklar"_s,
                         {{u"kayitno"_s, amountOf("7")},
                          {u"belge"_s, u"G-NK-7-1-0-C1-S1-0-7"_s},
                          {u"musterikodu"_s, u"C1"_s},
                          {u"kayit"_s, u"2"_s},
                          {u"stokkodu"_s, u"S1"_s},
                          {u"tarih"_s, QDateTime(QDate(2025, 6, 10), QTime(0, 0))},
                          {u"alacak"_s, amountOf("5")},
                          {u"tutar"_s, amountOf("5")}});
         },
         EntryFillKind::NotShown,
         false,
         {},
         {},
         std::nullopt,
         false},
        {"another kind: the header only",
         [](CorrectionTest &t) {
             t.db.insert(t.db.shared(), u"evraklar"_s,
                         {{u"kayitno"_s, amountOf("8")},
                          {u"belge"_s, u"G-BN-8-0-0-C1-0-0-0"_s},
                          {u"musterikodu"_s, u"C1"_s},
                          {u"kayit"_s, u"3"_s},
                          {u"fisno"_s, u"F8"_s},
                          {u"tarih"_s, QDateTime(QDate(2025, 6, 10), QTime(0, 0))},
                          {u"alacak"_s, amountOf("5")},
                          {u"tutar"_s, amountOf("5")}});
         },
         EntryFillKind::HeaderOnly,
         false,
         {{u"Text2"_s, u"F8"_s}, {u"Text3"_s, u"ÖDEME"_s}},
         {},
         std::nullopt,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ledgerCorrection().reset();
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        c.post(*this);
        const QList<QVariantMap> mine = db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C1"_s});
        ASSERT_EQ(mine.size(), 1);
        const CorrectionStart start = open(mine[0][u"belge"_s].toString(), db.deletion(&sent));
        ASSERT_EQ(start.result.outcome, LedgerCommandOutcome::Opened);
        EXPECT_EQ(start.fill.kind, c.kind);
        EXPECT_EQ(start.fill.correcting, c.correcting);
        EXPECT_EQ(entryEditMode(), c.correcting ? 1 : 0);
        EXPECT_EQ(start.fill.show, c.kind != EntryFillKind::NotShown);
        for (const auto &[control, value] : c.values)
            EXPECT_EQ(start.fill.value(control), value) << control.toStdString();
        EXPECT_EQ(start.fill.visible, c.visible);
        EXPECT_EQ(start.fill.pickedAccountCode, c.picked);
        EXPECT_EQ(start.fill.installmentCollection, c.installment);
    }
}

// Opened and saved again unchanged, a row leaves the money where it was: the account's rows, its
// card (also summed again from its rows), the cash books and the stock movements.
TEST_P(CorrectionTest, ARowSavedAgainUnchangedLeavesTheMoneyAsItWas)
{
    db.insert(db.firm(), u"stok"_s,
              {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"ÇİVİ"_s}, {u"kalan mik"_s, amountOf("100")}});
    auto priced = [this](const QString &amount, const QString &currency) {
        GoodsServiceLine l = goods(u"ÇİVİ /"_s, "4", "100", amount.toUtf8().constData());
        l.priceCurrency = l.paymentCurrency = currency;
        return l;
    };
    using Save = std::function<EntryResult(const QString &amount, const QString &currency,
                                           std::optional<CorrectionToken>)>;
    const Save paidAtOnce
        = [&](const QString &amount, const QString &currency, std::optional<CorrectionToken> token) {
              GoodsServiceLine l = priced(amount, currency);
              l.correction = token;
              return SaveGoodsServiceForCash(l, session);
          };
    struct Case
    {
        const char *name;
        QString amount, currency;
        Save save;
        QStringList golden; // card, ledger rows (borc|alacak|tutar text), cash books, stock movements
    };
    const Case cases[] = {
        {"dollar collection on a lira account",
         u"100"_s,
         u"$"_s,
         [this](const QString &amount, const QString &currency, std::optional<CorrectionToken> token) {
             CollectionOrPayment e = cash(amount.toUtf8().constData());
             e.currency = currency;
             e.rate = u"30"_s;
             e.correction = token;
             return SaveCollectionOrPayment(e, session);
         },
         {u"card 0|3000|-3000"_s, u"dolar 100|0"_s, u"evraklar 0|3000|3000 NAKİT /AÇIKLAMA (100.00$)"_s}},
        {"goods sold and paid at once",
         u"400"_s,
         u"TL"_s,
         paidAtOnce,
         {u"card 400|400|0"_s, u"evraklar 0|400|400 NAKİT /ÇİVİ /"_s, u"evraklar 400|0|400 GG -ÇİVİ /"_s,
          u"evrakstok ÇIKAN 4|400"_s, u"kasa 400|0"_s}},
        // The account's rows hold what its card is raised by; the dollars stay in their text.
        {"goods priced and paid at once in dollars on a lira account",
         u"100"_s,
         u"$"_s,
         paidAtOnce,
         {u"card 3000|3000|0"_s, u"dolar 100|0"_s, u"evraklar 0|3000|3000 NAKİT /ÇİVİ / (100.00$)"_s,
          u"evraklar 3000|0|3000 GG -ÇİVİ / (100.00$)"_s, u"evrakstok ÇIKAN 4|3000"_s}},
        {"goods priced in dollars on a lira account",
         u"100"_s,
         u"$"_s,
         [&](const QString &amount, const QString &currency, std::optional<CorrectionToken> token) {
             GoodsServiceLine l = priced(amount, currency);
             l.correction = token;
             return SaveGoodsServiceOnAccount(l, session);
         },
         {u"card 3000|0|3000"_s, u"evraklar 3000|0|3000 ÇİVİ / (100.00$)"_s, u"evrakstok ÇIKAN 4|3000"_s}},
    };
    auto moneyState = [this] {
        QStringList out;
        const QVariantMap card = db.card(u"C1"_s);
        out << u"card %1|%2|%3"_s.arg(money(card[u"borc"_s]).toPlainString(),
                                      money(card[u"alacak"_s]).toPlainString(),
                                      money(card[u"bakiye"_s]).toPlainString());
        for (const QVariantMap &r : db.sharedRows(u"evraklar"_s))
            out << u"evraklar %1|%2|%3 %4"_s.arg(
                money(r[u"borc"_s]).toPlainString(), money(r[u"alacak"_s]).toPlainString(),
                money(r[u"tutar"_s]).toPlainString(), r[u"stokismi"_s].toString());
        for (const QString &book : {u"kasa"_s, u"dolar"_s, u"euro"_s})
            for (const QVariantMap &r : db.sharedRows(book))
                out << book
                        + u" %1|%2"_s.arg(money(r[u"giren"_s]).toPlainString(),
                                          money(r[u"cikan"_s]).toPlainString());
        for (const QVariantMap &r : db.firmRows(u"evrakstok"_s))
            out << u"evrakstok %1 %2|%3"_s.arg(r[u"girencikan"_s].toString(),
                                               money(r[u"adet"_s]).toPlainString(),
                                               money(r[u"tutari"_s]).toPlainString());
        out.sort();
        return out;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ledgerCorrection().reset();
        for (const char *t : {"evraklar", "kasa", "dolar", "euro"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t))).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM evrakstok"_s).ok);
        ASSERT_TRUE(ResyncAccountTotals(db.shared(), u"C1"_s, 2));

        const EntryResult first = c.save(c.amount, c.currency, std::nullopt);
        ASSERT_TRUE(first.saved()) << first.message.toStdString();
        EXPECT_EQ(moneyState(), c.golden);
        ASSERT_TRUE(ResyncAccountTotals(db.shared(), u"C1"_s, 2));
        EXPECT_EQ(moneyState(), c.golden) << "summed again from the rows";

        // The first row of the posting is the one the user opens.
        const QVariantMap opened = db.sharedRows(u"evraklar"_s).first();
        const CorrectionStart start = open(opened[u"belge"_s].toString(), db.deletion(&sent));
        ASSERT_EQ(start.result.outcome, LedgerCommandOutcome::Opened);
        const bool goodsRow = start.fill.kind == EntryFillKind::GoodsOrService;
        const QString amount = start.fill.value(goodsRow ? u"Text15"_s : u"Text27"_s).toString();
        const QString currency = start.fill.value(goodsRow ? u"Label29"_s : u"Combo1"_s).toString();
        EXPECT_EQ(ToMoney(amount), ToMoney(c.amount)) << amount.toStdString();
        EXPECT_EQ(currency, c.currency);

        const EntryResult again = c.save(amount, currency, ledgerCorrection().token());
        ASSERT_TRUE(again.saved()) << again.message.toStdString();
        ledgerCorrection().markSaved();
        EXPECT_EQ(moneyState(), c.golden);
        ASSERT_TRUE(ResyncAccountTotals(db.shared(), u"C1"_s, 2));
        EXPECT_EQ(moneyState(), c.golden) << "summed again from the rows";
    }
}

// A saved row opened for correction fills the entry screen with what was typed: the screen shows
// every value of the statement's fill, and the fill holds the entry as it was saved.
TEST_P(CorrectionTest, ASavedRowOpensTheEntryScreenAsItWasTyped)
{
    transferAndBankCards();
    db.insert(db.firm(), u"stok"_s,
              {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"ÇİVİ"_s}, {u"kalan mik"_s, amountOf("100")}});
    ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"parametre"_s)));
    auto money = [this](PaymentKind kind) {
        CollectionOrPayment e = cash("250");
        e.kind = kind;
        e.direction = MovementDirection::Cikan;
        e.bankCode = u"B1"_s;
        e.otherAccountCode = u"D2"_s;
        return SaveCollectionOrPayment(e, session);
    };
    auto paper = [this](bool note) {
        ChequeNoteEntry e = cheque("700");
        e.note = note;
        return SaveChequeNoteEntry(e, session);
    };
    using Boxes = QList<std::pair<QString, QVariant>>;
    const Boxes moneyBoxes {{u"Text3"_s, u"ÖDEME"_s},     {u"Text4"_s, u"ÇIKAN"_s},
                            {u"Text2"_s, u"F1"_s},        {u"MASKEDBOX1"_s, QDate(2025, 6, 10)},
                            {u"Text25"_s, u"AÇIKLAMA"_s}, {u"Text27"_s, u"250.00"_s},
                            {u"Combo1"_s, u"TL"_s}};
    const Boxes paperBoxes {{u"Text25"_s, u"HAZİRAN"_s},         {u"Text27"_s, u"700.00"_s},
                            {u"Text28"_s, u"A-123"_s},           {u"text29"_s, u"ZİRAAT"_s},
                            {u"Text30"_s, u"KIZILAY"_s},         {u"Text32"_s, u"ANKARA"_s},
                            {u"MaskEdBox3"_s, QDate(2025, 9, 1)}};
    struct Case
    {
        const char *name;
        std::function<EntryResult()> save;
        Boxes boxes; // as typed
    };
    const Case cases[] = {
        {"cash", [&] { return money(PaymentKind::Cash); }, moneyBoxes + Boxes {{u"Text24"_s, u"NAKİT"_s}}},
        {"without cash", [&] { return money(PaymentKind::WithoutCash); },
         moneyBoxes + Boxes {{u"Text24"_s, u"KASASIZ"_s}}},
        {"bank", [&] { return money(PaymentKind::BankPos); },
         moneyBoxes
             + Boxes {{u"Text24"_s, u"BANKA/POS"_s}, {u"Text34"_s, u"B1"_s}, {u"Text33"_s, u"GARANTİ"_s}}},
        {"transfer", [&] { return money(PaymentKind::Transfer); },
         moneyBoxes
             + Boxes {{u"Text24"_s, u"Virman"_s}, {u"Text16"_s, u"D2"_s}, {u"Text17"_s, u"BETA LTD"_s}}},
        {"cheque", [&] { return paper(false); },
         paperBoxes + Boxes {{u"Text24"_s, u"ÇEK"_s}, {u"Text31"_s, u"AHMET"_s}}},
        {"note", [&] { return paper(true); }, paperBoxes + Boxes {{u"Text24"_s, u"SENET"_s}}},
        {"goods priced in dollars, on account",
         [this] {
             GoodsServiceLine l = goods(u"ÇİVİ /"_s, "4", "25", "100");
             l.priceCurrency = u"$"_s;
             l.dueDate = QDate(2025, 7, 10);
             return SaveGoodsServiceOnAccount(l, session);
         },
         {{u"Text3"_s, u"STOK"_s},
          {u"Text4"_s, u"ÇIKAN"_s},
          {u"Text5"_s, u"S1"_s},
          {u"Text6"_s, u"ÇİVİ /"_s},
          {u"Text8"_s, u"4.00"_s},
          {u"Text14"_s, u"25"_s},
          {u"Text15"_s, u"100.00"_s},
          {u"Label29"_s, u"$"_s},
          {u"Text1"_s, u"HAYIR"_s},
          {u"MaskEdBox2"_s, QDate(2025, 7, 10)}}},
        {"service paid at once",
         [this] {
             GoodsServiceLine l = goods(u"NAKLİYE /"_s, "2", "50", "118");
             l.kind = GoodsKind::IncomeExpense;
             l.cardCode = u"M1"_s;
             l.vat = u"18"_s;
             return SaveGoodsServiceForCash(l, session);
         },
         {{u"Text3"_s, u"GELİR-GİDER"_s},
          {u"Text5"_s, u"M1"_s},
          {u"Text6"_s, u"NAKLİYE /"_s},
          {u"Text8"_s, u"2"_s},
          {u"Text11"_s, u"18.00"_s},
          {u"Text15"_s, u"118.00"_s},
          {u"Text1"_s, u"EVET"_s}}},
    };
    Session screens;
    screens.firmConnection = db.firm();
    screens.sharedConnection = db.shared();
    screens.masterConnection = db.firm();
    screens.grantAllRights();
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    registry.setSession(&screens);
    registry.add<accounts::Form5>(u"Form5"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ledgerCorrection().reset();
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        const EntryResult saved = c.save();
        ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
        // The account's own row: a transfer writes the other account's too, a sale paid at once
        // its payment after it.
        const QList<QVariantMap> mine = db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C1"_s});
        ASSERT_FALSE(mine.isEmpty());
        const CorrectionStart start = open(mine.first()[u"belge"_s].toString(), db.deletion(&sent));
        ASSERT_EQ(start.result.outcome, LedgerCommandOutcome::Opened);
        ASSERT_TRUE(start.fill.correcting);

        EntryRequest request {u"C1"_s, u"ALFA TİCARET"_s, u"0.00"_s, {}, u"TL"_s};
        request.correction = start.fill;
        auto *screen = qobject_cast<accounts::Form5 *>(registry.show(u"Form5"_s, request));
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->correcting());
        auto shown = [screen](const QString &box, const QVariant &like) {
            QWidget *w = namedBox(screen, box);
            return like.typeId() == QMetaType::QDate ? boxDate(w).toString(Qt::ISODate) : boxText(w);
        };
        auto textOf = [](const QVariant &v) {
            return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        };
        for (const auto &[box, value] : start.fill.values)
            EXPECT_EQ(shown(box, value), textOf(start.fill.value(box)))
                << "the screen and the fill differ in " << box.toStdString();
        for (const auto &[box, value] : c.boxes) {
            EXPECT_EQ(textOf(start.fill.value(box)), textOf(value)) << box.toStdString();
            EXPECT_EQ(shown(box, value), textOf(value)) << box.toStdString();
        }
        registry.unloadAll();
    }
    registry.clear();
    registry.setSession(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shared, CorrectionTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });
