// Goods and services on account or paid at once: codes and totals by kind and direction,
// currencies, the fuel mirror, the correction of a shift's row, the risk limit, and failures
// that leave both databases as they were. Each test runs with the shared tables in the firm's
// own database and in a separate shared database.
#include "accounts/entry/goods_service.h"
#include "entry_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const auto Giren = MovementDirection::Giren;
const auto Cikan = MovementDirection::Cikan;

class GoodsTest : public ::testing::TestWithParam<bool>
{
protected:
    void stockCard(const QString &code, const QString &name, const QString &group = u"HIRDAVAT"_s) const
    {
        db.insert(db.firm(), u"stok"_s,
                  {{u"stokkodu"_s, code},
                   {u"stokismi"_s, name},
                   {u"grubu1"_s, group},
                   {u"toplam giran mik"_s, amountOf("0")},
                   {u"toplam cikan mik"_s, amountOf("0")},
                   {u"kalan mik"_s, amountOf("0")},
                   {u"toplam giren tut"_s, amountOf("0")},
                   {u"toplam cikan tut"_s, amountOf("0")},
                   {u"kalan tut"_s, amountOf("0")}});
    }
    // Two pieces at 50 with 18 % VAT: 118.
    GoodsServiceLine line(GoodsKind kind, MovementDirection direction, const QString &code = u"S1"_s) const
    {
        GoodsServiceLine l;
        l.account = account;
        l.date = QDate(2025, 6, 10);
        l.slipNumber = u"F9"_s;
        l.projectCode = u"PRJ"_s;
        l.kind = kind;
        l.direction = direction;
        l.cardCode = code;
        l.cardText = u"ÇİVİ /"_s;
        l.cardName = u"ÇİVİ"_s;
        l.stockOnHand = u"10.00"_s;
        l.quantity = u"2"_s;
        l.price = u"50"_s;
        l.discount = u"0"_s;
        l.vat = u"18"_s;
        l.amount = u"118"_s;
        l.dueDate = QDate(2025, 7, 10);
        return l;
    }
    QVariantMap stock(const Database &where, const QString &code) const
    {
        return where.selectRow(u"stok"_s, {{u"stokkodu"_s, code}}).values;
    }
    QList<QVariantMap> ledger() const { return db.sharedRows(u"evraklar"_s); }

    EntryDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

} // namespace

TEST_P(GoodsTest, CodesAndTotalsByKindAndDirection)
{
    struct Case
    {
        GoodsKind kind;
        MovementDirection direction;
        QString code; // the card
        QString ledgerCode; // belge of the ledger row
        QString movement; // belge of the stock or income/expense movement
        QString group; // masrafhareketi.grubu
    };
    const Case cases[] = {
        {GoodsKind::Stock,
         Cikan,
         u"S1"_s,
         u"Ç-ST-101-101-101-C1-S1-0-101"_s,
         u"Ç-101-101-0-C1-S1-0-101"_s,
         {}},
        {GoodsKind::Stock, Giren, u"S2"_s, u"G-ST-101-101-0-C1-S2-0-101"_s, u"G-101-101-0-C1-S2-0-101"_s, {}},
        {GoodsKind::IncomeExpense, Cikan, u"G1"_s, u"Ç-GG-101-0-101-C1-G1-0-101"_s, u"S-101-101-G1"_s,
         u"GELİR"_s},
        {GoodsKind::IncomeExpense, Giren, u"G2"_s, u"G-GG-101-101-101-C1-G2-0-101"_s, u"A-101-101-G2"_s,
         u"GİDER"_s},
    };
    for (const Case &c : cases) {
        const std::string name = c.ledgerCode.toStdString();
        const bool stockLine = c.kind == GoodsKind::Stock, in = c.direction == Giren;
        if (stockLine)
            stockCard(c.code, u"ÇİVİ"_s);
        db.setCounter("100");
        const EntryResult r = SaveGoodsServiceOnAccount(line(c.kind, c.direction, c.code), session);
        ASSERT_TRUE(r.saved()) << name << r.message.toStdString();
        EXPECT_EQ(r.posting, 101) << name;
        EXPECT_EQ(db.counter(), m("101")) << name;

        const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s, u"WHERE stokkodu = ?"_s, {c.code});
        ASSERT_EQ(rows.size(), 1) << name;
        const QVariantMap &row = rows.first();
        EXPECT_EQ(row[u"belge"_s].toString(), c.ledgerCode);
        EXPECT_EQ(money(row[in ? u"alacak"_s : u"borc"_s]), m("118")) << name;
        EXPECT_EQ(money(row[u"transfer"_s]), m("-1")) << name;
        EXPECT_EQ(row[u"kayit"_s].toString(), u"1"_s) << name;
        EXPECT_EQ(money(row[u"miktar"_s]), m("2")) << name;
        EXPECT_EQ(money(row[u"fiyati"_s]), m("50")) << name;
        EXPECT_EQ(money(row[u"kdv"_s]), m("18")) << name;
        EXPECT_EQ(money(row[u"kasakayitno"_s]), Money()) << name;
        EXPECT_EQ(row[u"stokismi"_s].toString(), u"ÇİVİ /"_s) << name;
        EXPECT_EQ(row[u"nevi1"_s].toString(), u"0"_s) << name;
        EXPECT_EQ(row[u"nevi2"_s].toString(), u"PRJ"_s) << name;
        EXPECT_EQ(row[u"pbirim"_s].toString(), u"TL"_s) << name;
        EXPECT_EQ(dateOf(row[u"vadetarihi"_s]), QDate(2025, 7, 10)) << name;

        if (stockLine) {
            const QList<QVariantMap> moves = db.firmRows(u"evrakstok"_s, u"WHERE stokkodu = ?"_s, {c.code});
            ASSERT_EQ(moves.size(), 1) << name;
            EXPECT_EQ(moves[0][u"belge"_s].toString(), c.movement);
            EXPECT_EQ(moves[0][u"girencikan"_s].toString(), in ? u"GİREN"_s : u"ÇIKAN"_s) << name;
            EXPECT_EQ(money(moves[0][u"fiyati"_s]), m("59")) << name; // 118 / 2, VAT included
            EXPECT_EQ(money(moves[0][u"tutari"_s]), m("118")) << name;
            EXPECT_EQ(moves[0][u"depo"_s].toString(), u"10.00"_s) << name;
            EXPECT_EQ(moves[0][u"ilgilikisi"_s].toString(), u"ALFA TİCARET"_s) << name;
            const QVariantMap card = stock(db.firm(), c.code);
            EXPECT_EQ(money(card[u"kalan mik"_s]), in ? m("2") : m("-2")) << name;
            EXPECT_EQ(money(card[u"kalan tut"_s]), in ? m("118") : m("-118")) << name;
            EXPECT_EQ(money(card[in ? u"toplam giran mik"_s : u"toplam cikan mik"_s]), m("2")) << name;
            // A purchase sets the last purchase price as typed.
            EXPECT_EQ(money(card[u"son alis fiyati"_s]), in ? m("50") : Money()) << name;
        } else {
            const QList<QVariantMap> moves
                = db.firmRows(u"masrafhareketi"_s, u"WHERE masrafkodu = ?"_s, {c.code});
            ASSERT_EQ(moves.size(), 1) << name;
            EXPECT_EQ(moves[0][u"belge"_s].toString(), c.movement);
            EXPECT_EQ(moves[0][u"grubu"_s].toString(), c.group);
            EXPECT_EQ(moves[0][u"masrafismi"_s].toString(), u"ÇİVİ"_s) << name;
            EXPECT_EQ(moves[0][u"aciklama"_s].toString(), u"ALFA TİCARET-ÇİVİ /"_s) << name;
            EXPECT_EQ(money(moves[0][u"tutari"_s]), m("118")) << name;
            EXPECT_EQ(money(moves[0][u"cari_kno"_s]), m("101")) << name;
        }
    }
    const QVariantMap card = db.card(u"C1"_s);
    EXPECT_EQ(money(card[u"borc"_s]), m("236"));
    EXPECT_EQ(money(card[u"alacak"_s]), m("236"));
    EXPECT_EQ(db.firmRows(u"user_log"_s).size(), 4);
    // The shared copy of the stock is not touched outside the fuel mirror.
    if (db.separateShared()) {
        EXPECT_TRUE(db.sharedRows(u"evrakstok"_s).isEmpty());
    }
}

TEST_P(GoodsTest, ForeignCurrenciesByTheRatesInUse)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s);
    // Dollar goods on a lira account: the ledger row holds the lira the card is raised by, and
    // the dollars in its text.
    GoodsServiceLine dollars = line(GoodsKind::Stock, Cikan);
    dollars.priceCurrency = dollars.itemCurrency = u"$"_s;
    dollars.amount = u"100"_s;
    ASSERT_TRUE(SaveGoodsServiceOnAccount(dollars, session).saved());
    EXPECT_EQ(money(ledger().last()[u"borc"_s]), m("3000"));
    EXPECT_TRUE(ledger().last()[u"stokismi"_s].toString().endsWith(u" (100.00$)"_s))
        << ledger().last()[u"stokismi"_s].toString().toStdString();
    EXPECT_EQ(ledger().last()[u"pbirim"_s].toString(), u"$"_s);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"borc"_s]), m("3000"));
    EXPECT_EQ(money(db.firmRows(u"evrakstok"_s).last()[u"tutari"_s]), m("100"));

    // Lira goods on a card kept in euros: the stock side in euros.
    GoodsServiceLine euros = line(GoodsKind::Stock, Giren);
    euros.itemCurrency = u"€"_s;
    euros.amount = u"330"_s;
    ASSERT_TRUE(SaveGoodsServiceOnAccount(euros, session).saved());
    EXPECT_EQ(money(ledger().last()[u"alacak"_s]), m("330"));
    EXPECT_EQ(money(db.firmRows(u"evrakstok"_s).last()[u"tutari"_s]), m("10"));
    EXPECT_EQ(money(db.card(u"C1"_s)[u"alacak"_s]), m("330"));

    // A rate needed but not there.
    session.usdRate = Money();
    const QStringList before = db.snapshot();
    for (const auto &save : {SaveGoodsServiceOnAccount, SaveGoodsServiceForCash}) {
        const EntryResult r = save(dollars, session);
        EXPECT_EQ(r.outcome, EntryResult::Outcome::Stopped);
        EXPECT_EQ(r.message, u"İşlem Kurunu Yazın"_s);
        EXPECT_EQ(r.focus, EntryBox::Price);
    }
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(GoodsTest, FuelABranchTradesWithTheHeadOfficeMovesTheHeadOfficesCard)
{
    stockCard(u"S1"_s, u"MOTORİN"_s, u"AKARYAKIT"_s);
    stockCard(u"S2"_s, u"ÇİVİ"_s);
    if (db.separateShared()) {
        db.insert(db.shared(), u"stok"_s,
                  {{u"stokkodu"_s, u"M9"_s}, {u"stokismi"_s, u"MOTORİN"_s}, {u"kalan mik"_s, amountOf("0")}});
    }
    const EntryAccount head = db.account(u"00001"_s, u"MERKEZ"_s);
    struct Case
    {
        const char *name;
        QString branch;
        EntryAccount account;
        QString code;
        bool mirrored;
    };
    const Case cases[] = {
        {"a branch buying fuel from the head office", u"ŞUBE1"_s, head, u"S1"_s, db.separateShared()},
        {"the head office itself", u"MERKEZ"_s, head, u"S1"_s, false},
        {"a short branch name", u"AB"_s, head, u"S1"_s, false},
        {"another account", u"ŞUBE1"_s, account, u"S1"_s, false},
        {"not fuel", u"ŞUBE1"_s, head, u"S2"_s, false},
    };
    for (const Case &c : cases) {
        session.firmBranch = c.branch;
        db.setCounter("100");
        const int before = db.sharedRows(u"evrakstok"_s, u"WHERE stokkodu = ?"_s, {u"M9"_s}).size();
        GoodsServiceLine l = line(GoodsKind::Stock, Giren, c.code);
        l.account = c.account;
        l.quantity = u"1000"_s;
        l.amount = u"40000"_s;
        ASSERT_TRUE(SaveGoodsServiceOnAccount(l, session).saved()) << c.name;
        const QList<QVariantMap> mirror = db.sharedRows(u"evrakstok"_s, u"WHERE stokkodu = ?"_s, {u"M9"_s});
        ASSERT_EQ(mirror.size(), before + (c.mirrored ? 1 : 0)) << c.name;
        if (!c.mirrored)
            continue;
        EXPECT_EQ(mirror.last()[u"girencikan"_s].toString(), u"ÇIKAN"_s);
        EXPECT_EQ(mirror.last()[u"ilgilikisi"_s].toString(), u"ŞUBE1"_s);
        EXPECT_EQ(mirror.last()[u"belge"_s].toString(), u"Ç-101-0-0-00001-M9-0-101"_s);
        EXPECT_EQ(money(mirror.last()[u"adet"_s]), m("1000"));
        const QVariantMap card = stock(db.shared(), u"M9"_s);
        EXPECT_EQ(money(card[u"kalan mik"_s]), m("-1000"));
        EXPECT_EQ(money(card[u"toplam cikan mik"_s]), m("1000"));
        EXPECT_EQ(money(card[u"toplam cikan tut"_s]), m("40000"));
    }
    // The firm's own card took every purchase of fuel once.
    EXPECT_EQ(money(stock(db.firm(), u"S1"_s)[u"kalan mik"_s]), m("4000"));
}

TEST_P(GoodsTest, ACorrectedShiftRowWritesOnlyTheCardTheLedgerAndTheLog)
{
    stockCard(u"S1"_s, u"MOTORİN"_s);
    db.insert(db.shared(), u"evraklar"_s,
              {{u"kayitno"_s, amountOf("7")},
               {u"belge"_s, u"Ç-ST-7-7-7-C1-S1-0-7"_s},
               {u"musterikodu"_s, u"C1"_s},
               {u"nevi1"_s, u"VRD"_s},
               {u"tutar"_s, amountOf("100")},
               {u"borc"_s, amountOf("100")}});
    const QVariantMap old = ledger().first();
    CorrectionToken token {CorrectedLedgerRow::fromRow(old),
                           [](const Database &, const Database &shared, const CorrectedLedgerRow &row) {
                               const ExecResult r
                                   = shared.exec(u"DELETE FROM evraklar WHERE id = ?"_s, {row.id});
                               return r.ok ? QString() : r.error;
                           }};
    GoodsServiceLine l = line(GoodsKind::Stock, Cikan);
    l.correctedNevi1 = u"VRD"_s;
    l.correction = token;
    const EntryResult r = SaveGoodsServiceOnAccount(l, session);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    const QList<QVariantMap> rows = ledger();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"nevi1"_s].toString(), u"VRD"_s);
    EXPECT_EQ(money(rows[0][u"borc"_s]), m("118"));
    EXPECT_EQ(money(db.card(u"C1"_s)[u"borc"_s]), m("118"));
    EXPECT_TRUE(db.firmRows(u"evrakstok"_s).isEmpty());
    EXPECT_TRUE(db.firmRows(u"masrafhareketi"_s).isEmpty());
    EXPECT_EQ(money(stock(db.firm(), u"S1"_s)[u"kalan mik"_s]), Money());
    EXPECT_EQ(db.firmRows(u"user_log"_s).size(), 1);
}

TEST_P(GoodsTest, TheRiskLimitCountsTheAmountOnTheAccount)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s);
    GoodsServiceLine l = line(GoodsKind::Stock, Cikan);
    l.account.riskLimit = m("1000");
    l.account.balance = m("882");
    auto save = [&] {
        return withRiskQuestion([&](bool confirmed) {
            l.riskConfirmed = confirmed;
            return SaveGoodsServiceOnAccount(l, session);
        });
    };
    {
        DialogsScope d; // 882 + 118 is the limit itself: not asked
        EXPECT_TRUE(save().saved());
        EXPECT_TRUE(d->entries.isEmpty());
    }
    // 100 dollars are 3,000 on the lira account.
    l.priceCurrency = u"$"_s;
    l.amount = u"100"_s;
    l.account.balance = Money();
    const QStringList before = db.snapshot();
    DialogsScope d;
    d->answers = {Answer::No};
    EXPECT_EQ(save().outcome, EntryResult::Outcome::Stopped);
    ASSERT_EQ(d->entries.size(), 1);
    EXPECT_EQ(d->entries[0].text, u"RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ?"_s);
    EXPECT_EQ(d->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(GoodsTest, StopsAndRefusalsLeaveBothDatabasesUnchanged)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s);
    struct Case
    {
        const char *name;
        std::function<void(GoodsServiceLine &)> change;
        EntryBox focus;
        QString message;
    };
    const Case cases[] = {
        {"no direction", [](auto &l) { l.direction.reset(); }, EntryBox::Direction, {}},
        {"quantity 0", [](auto &l) { l.quantity = u"0"_s; }, EntryBox::Quantity, {}},
        {"the closed date itself", [](auto &l) { l.date = QDate(2024, 12, 31); }, EntryBox::Date,
         u"Kesinleştirme Yapılmış Tarihe Kayıt Girilmez!"_s},
        {"no card", [](auto &l) { l.cardCode.clear(); }, EntryBox::CardCode, {}},
        {"a code without a card", [](auto &l) { l.cardCode = u"YOK"_s; }, EntryBox::CardCode,
         u"Stok Kodunu Enter'la Onaylayın!"_s},
        {"an account not on file", [](auto &l) { l.account.code = u"YOK"_s; }, EntryBox::None,
         u"Cari Kayıt Bulunamadı!"_s},
    };
    db.setCounter("100");
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        GoodsServiceLine l = line(GoodsKind::Stock, Cikan);
        c.change(l);
        const EntryResult r = SaveGoodsServiceOnAccount(l, session);
        EXPECT_EQ(r.outcome, EntryResult::Outcome::Stopped) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(db.snapshot(), before) << c.name;
    }
    // Paid at once tells its own closed period.
    GoodsServiceLine closed = line(GoodsKind::Stock, Cikan);
    closed.date = QDate(2024, 12, 31);
    EXPECT_EQ(SaveGoodsServiceForCash(closed, session).message,
              u"Kesinleştirme Yapılmış Tarihte İşlem Yapamazsınız!"_s);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(GoodsTest, AFailureInTheFirmHalfLeavesNeitherDatabaseChanged)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s);
    // Another document's rows already carry the number this save draws, and the firm's tables
    // take a number once.
    db.setCounter("100");
    for (const char *t : {"evrakstok", "masrafhareketi"}) {
        const QString table = QString::fromLatin1(t);
        db.insert(db.firm(), table, {{u"kayitno"_s, amountOf("101")}});
        ASSERT_TRUE(db.firm().exec(u"CREATE UNIQUE INDEX ux_%1 ON %1 (kayitno)"_s.arg(table)).ok);
    }
    const QStringList before = db.snapshot();
    struct Case
    {
        const char *name;
        GoodsKind kind;
        EntryResult (*save)(const GoodsServiceLine &, const EntrySession &);
    };
    for (const Case &c : {Case {"stock on account", GoodsKind::Stock, SaveGoodsServiceOnAccount},
                          Case {"service on account", GoodsKind::IncomeExpense, SaveGoodsServiceOnAccount},
                          Case {"stock paid at once", GoodsKind::Stock, SaveGoodsServiceForCash},
                          Case {"service paid at once", GoodsKind::IncomeExpense, SaveGoodsServiceForCash}}) {
        ExpectedSqlFailures expected;
        const EntryResult r = c.save(line(c.kind, Cikan), session);
        EXPECT_EQ(r.outcome, EntryResult::Outcome::Failed) << c.name;
        EXPECT_TRUE(r.message.startsWith(u"Kayıt Yapılamadı!"_s)) << c.name;
        EXPECT_GT(expected.count(), 0) << c.name;
        EXPECT_EQ(db.snapshot(), before) << c.name;
    }
}

TEST_P(GoodsTest, PaidAtOnceLeavesTheBalanceAndSettlesTheMovement)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s);
    // A receipt another screen wrote without touching the card's totals: the save sums them again.
    db.insert(db.firm(), u"evrakstok"_s,
              {{u"stokkodu"_s, u"S1"_s},
               {u"girencikan"_s, u"GİREN"_s},
               {u"adet"_s, amountOf("10")},
               {u"tutari"_s, amountOf("400")}});
    db.setCounter("100");
    const EntryResult r = SaveGoodsServiceForCash(line(GoodsKind::Stock, Cikan), session);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(r.posting, 101);
    EXPECT_EQ(db.counter(), m("102"));

    const QVariantMap card = db.card(u"C1"_s);
    EXPECT_EQ(money(card[u"borc"_s]), m("118"));
    EXPECT_EQ(money(card[u"alacak"_s]), m("118"));
    EXPECT_EQ(money(card[u"bakiye"_s]), Money());
    EXPECT_EQ(card[u"bakiyef"_s].toString(), u"0.00"_s);

    const QList<QVariantMap> moves = db.firmRows(u"evrakstok"_s, u"WHERE kayitno = ?"_s, {amountOf("101")});
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][u"belge"_s].toString(), u"Ç-101-0-0-C1-S1-0-102"_s);
    const QVariantMap totals = stock(db.firm(), u"S1"_s);
    EXPECT_EQ(money(totals[u"toplam giran mik"_s]), m("10"));
    EXPECT_EQ(money(totals[u"toplam cikan mik"_s]), m("2"));
    EXPECT_EQ(money(totals[u"kalan mik"_s]), m("8"));
    EXPECT_EQ(money(totals[u"kalan tut"_s]), m("282"));
    EXPECT_EQ(money(totals[u"son alis fiyati"_s]), Money());

    const QList<QVariantMap> rows = ledger();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"belge"_s].toString(), u"Ç-ST-101-0-0-C1-S1-0-102"_s);
    EXPECT_EQ(money(rows[0][u"borc"_s]), m("118"));
    EXPECT_EQ(money(rows[0][u"kasakayitno"_s]), m("102"));
    EXPECT_EQ(money(rows[0][u"transfer"_s]), Money());
    EXPECT_EQ(rows[0][u"stokismi"_s].toString(), u"GG -ÇİVİ /"_s);
    EXPECT_EQ(dateOf(rows[0][u"vadetarihi"_s]), QDate(2025, 6, 10));
    EXPECT_EQ(rows[1][u"belge"_s].toString(), u"G-NK-102-1-0-C1-S1-0-102"_s);
    EXPECT_EQ(rows[1][u"islem"_s].toString(), u"GİREN"_s);
    EXPECT_EQ(money(rows[1][u"alacak"_s]), m("118"));
    EXPECT_EQ(money(rows[1][u"kayitno"_s]), m("102"));
    EXPECT_EQ(rows[1][u"kayit"_s].toString(), u"2"_s);
    EXPECT_EQ(rows[1][u"stokismi"_s].toString(), u"NAKİT /ÇİVİ /"_s);

    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(money(cash[0][u"giren"_s]), m("118"));
    EXPECT_EQ(cash[0][u"islem"_s].toString(), u"Cari Tahsilat"_s);
    EXPECT_EQ(cash[0][u"aciklama"_s].toString(), u"ÇİVİ / SATIŞ /ALFA TİCARET"_s);
    EXPECT_EQ(money(cash[0][u"kasakayitno"_s]), m("102"));
    EXPECT_EQ(money(cash[0][u"hesap_kno"_s]), m("101"));
    EXPECT_EQ(cash[0][u"bakiyef"_s].toString(), u"0.00"_s);
    EXPECT_EQ(db.firmRows(u"user_log"_s).first()[u"islem_ack"_s].toString(), u"10/06/2025 NKT-ÇİVİ /"_s);
}

// The cash book takes the payment's currency; the account's two rows hold what its card is
// raised by, in the account's currency, the payment's own amount in their text.
TEST_P(GoodsTest, PaidAtOnceBooksTheCashInThePaymentsCurrencyAndTheAccountInItsOwn)
{
    struct Case
    {
        const char *name;
        QString price, payment;
        const char *typed;
        QString book;
        const char *paid; // the cash row
        const char *card; // both ledger rows and the lira account's debit and credit
        QString note; // at the end of both ledger rows' text
    };
    const Case cases[] = {
        {"dollars paid in dollars", u"$"_s, u"$"_s, "100", u"dolar"_s, "100", "3000", u" (100.00$)"_s},
        {"dollars paid in lira", u"$"_s, u"TL"_s, "100", u"kasa"_s, "3000", "3000", u"/"_s},
        {"lira paid in euros", u"TL"_s, u"€"_s, "330", u"euro"_s, "10", "330", u" (10.00€)"_s},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        ASSERT_TRUE(db.shared().exec(u"UPDATE musteri SET borc = 0, alacak = 0, bakiye = 0"_s).ok);
        GoodsServiceLine l = line(GoodsKind::IncomeExpense, Giren, u"G1"_s);
        l.priceCurrency = c.price;
        l.paymentCurrency = c.payment;
        l.amount = QString::fromLatin1(c.typed);
        ASSERT_TRUE(SaveGoodsServiceForCash(l, session).saved()) << c.name;
        const QList<QVariantMap> rows = ledger();
        ASSERT_EQ(rows.size(), 2) << c.name;
        for (const QVariantMap &row : rows) {
            EXPECT_EQ(money(row[u"tutar"_s]), m(c.card)) << c.name;
            EXPECT_EQ(row[u"pbirim"_s].toString(), c.payment) << c.name;
            EXPECT_TRUE(row[u"stokismi"_s].toString().endsWith(c.note)) << c.name;
        }
        const QList<QVariantMap> cash = db.sharedRows(c.book);
        ASSERT_FALSE(cash.isEmpty()) << c.name;
        EXPECT_EQ(money(cash.last()[u"cikan"_s]), m(c.paid)) << c.name;
        EXPECT_EQ(cash.last()[u"islem"_s].toString(), u"Cari Ödeme"_s) << c.name;
        EXPECT_EQ(money(db.card(u"C1"_s)[u"borc"_s]), m(c.card)) << c.name;
        EXPECT_EQ(money(db.card(u"C1"_s)[u"alacak"_s]), m(c.card)) << c.name;
        EXPECT_EQ(db.firmRows(u"masrafhareketi"_s).last()[u"grubu"_s].toString(), u"GİDER"_s) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, GoodsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });
