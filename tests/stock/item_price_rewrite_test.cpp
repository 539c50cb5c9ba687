// Rewriting an item's price on the stock slips of accounts: which rows, refusals, and the one
// unit over the shared ledger and the firm's journal.
#include "stock/item_price_rewrite.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate closedDay(2024, 3, 1);

struct Slip
{
    qint64 k;
    const char16_t *account;
    const char16_t *code; // belge
    bool in;
    const char *quantity;
    const char *price;
    QDate day;
    bool movement = true;
    int invoice = 0; // fatura_kno
    int moneyRow = 0; // kasakayitno: paid at once
};

class ItemPriceRewriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *t :
             {"musteri", "evraklar", "bankatanit", "bankahareket", "personeltanit", "personelhareket"})
            ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"arac", "arachareket", "ortak", "orthar", "masraflar", "masrafhareketi"})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        for (const auto &[code, branch] : {std::pair {u"C1"_s, u"ŞUBE1"_s}, std::pair {u"C2"_s, u"ŞUBE2"_s}})
            ASSERT_TRUE(db.shared().insertRow(u"musteri"_s, {{u"musterino"_s, code}, {u"b1"_s, branch}}).ok);
        db.card(u"S1"_s, u"ÇİVİ"_s);
        db.card(u"S2"_s, u"VİDA"_s);
        slips();
        Session &session = zepo::session();
        session.rightEdit = 1;
        session.closedPeriodDate = closedDay;
        session.firmBranch = u"MERKEZ"_s;
    }
    void slips()
    {
        const QDate march(2024, 3, 5);
        const Slip rows[] = {
            {1, u"C1", u"G-ST-1", true, "10", "0", march},
            {2, u"C1", u"Ç-ST-2", false, "4", "0", march},
            {3, u"C1", u"G-ST-3", true, "5", "7", march}, // priced already
            {4, u"C2", u"Ç-ST-4", false, "2", "0", march}, // another branch's account
            {5, u"C1", u"G-ST-5", true, "1", "0", march, false}, // no movement
            {6, u"C1", u"Ç-ST-6", false, "3", "0", march, true, 12}, // invoiced
            {7, u"C1", u"G-ST-7", true, "2", "0", closedDay}, // closed period
            {8, u"C1", u"A-8-1", true, "1", "0", march}, // an invoice line
            {9, u"C1", u"G-ST-9", true, "1", "0", QDate(2024, 4, 1)}, // after the period
            {10, u"C1", u"Ç-ST-10", false, "2", "0", march, true, 0, 99}, // paid at once
        };
        for (const Slip &s : rows)
            slip(s);
    }
    void slip(const Slip &s)
    {
        const Money quantity = money(s.quantity);
        const Money price = money(s.price);
        const QVariant amount = QVariant::fromValue(quantity * price);
        const ExecResult r
            = db.shared().insertRow(u"evraklar"_s,
                                    {{u"musterikodu"_s, QString::fromUtf16(s.account)},
                                     {u"stokkodu"_s, u"S1"_s},
                                     {u"belge"_s, QString::fromUtf16(s.code)},
                                     {u"islem"_s, s.in ? u"GİREN"_s : u"ÇIKAN"_s},
                                     {u"miktar"_s, QVariant::fromValue(quantity)},
                                     {u"fiyati"_s, QVariant::fromValue(price)},
                                     {s.in ? u"alacak"_s : u"borc"_s, amount},
                                     {u"tutar"_s, amount},
                                     {u"kayitno"_s, QVariant::fromValue(Money::fromInt(s.k))},
                                     {u"fatura_kno"_s, QVariant::fromValue(Money::fromInt(s.invoice))},
                                     {u"kasakayitno"_s, QVariant::fromValue(Money::fromInt(s.moneyRow))},
                                     {u"tarih"_s, s.day.startOfDay()}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        if (s.movement)
            db.movement(u"S1"_s, s.in ? Direction::In : Direction::Out, s.quantity, s.price, s.k, s.day,
                        u"CARİ"_s);
    }
    // "K ledger price/amount/tutar movement price/value/shown value" of each ledger row of S1.
    QStringList prices()
    {
        QStringList out;
        const Rows ledger = db.shared().rows(u"SELECT kayitno, fiyati, CASE WHEN islem = 'GİREN' THEN alacak "
                                             u"ELSE borc END, tutar FROM evraklar "
                                             "WHERE stokkodu = 'S1' ORDER BY kayitno"_s);
        for (const Row &l : ledger) {
            const qint64 k = ToMoney(l.value(0)).wholePart();
            QString line = u"%1 %2/%3/%4"_s.arg(k).arg(ToMoney(l.value(1)).toPlainString(),
                                                       ToMoney(l.value(2)).toPlainString(),
                                                       ToMoney(l.value(3)).toPlainString());
            const Rows m = db.firm().rows(u"SELECT fiyati, tutari, tutarf FROM evrakstok WHERE kayitno = ?"_s,
                                          {QVariant::fromValue(Money::fromInt(k))});
            if (!m.isEmpty())
                line += u" %1/%2/%3"_s.arg(ToMoney(m[0].value(0)).toPlainString(),
                                           ToMoney(m[0].value(1)).toPlainString(), m[0].value(2).toString());
            out << line;
        }
        return out;
    }
    PriceRewriteRequest request(const QString &purchase, const QString &sale, const QString &scope,
                                bool onlyUnpriced = false)
    {
        return {u"S1"_s, u"C1"_s, closedDay, QDate(2024, 3, 31), purchase, sale, scope, onlyUnpriced};
    }

    StockDatabases db {true};
    DialogsScope dialogs;
};

const QStringList untouched {u"1 0/0/0 0/0/0.00"_s, u"2 0/0/0 0/0/0.00"_s, u"3 7/35/35 7/35/35.00"_s,
                             u"4 0/0/0 0/0/0.00"_s, u"5 0/0/0"_s,          u"6 0/0/0 0/0/0.00"_s,
                             u"7 0/0/0 0/0/0.00"_s, u"8 0/0/0 0/0/0.00"_s, u"9 0/0/0 0/0/0.00"_s,
                             u"10 0/0/0 0/0/0.00"_s};

} // namespace

TEST_F(ItemPriceRewriteTest, RewritesTheChosenSlipsAndTheirMovements)
{
    // Each case changes some lines of the untouched list.
    const struct
    {
        const char *what;
        QString purchase, sale, scope;
        bool onlyUnpriced;
        QString branch;
        QMap<int, QString> changed; // index in `untouched` -> line
    } cases[] = {
        {"purchase, the listed account",
         u"12"_s,
         QString(),
         selectedAccountScope(),
         false,
         u"MERKEZ"_s,
         {{0, u"1 12/120/120 12/120/120.00"_s}, {2, u"3 12/60/60 12/60/60.00"_s}, {4, u"5 12/12/12"_s}}},
        {"sale, the listed account",
         QString(),
         u"20"_s,
         selectedAccountScope(),
         false,
         u"MERKEZ"_s,
         {{1, u"2 20/80/80 20/80/80.00"_s}}},
        {"both, only unpriced",
         u"12"_s,
         u"20"_s,
         selectedAccountScope(),
         true,
         u"MERKEZ"_s,
         {{0, u"1 12/120/120 12/120/120.00"_s}, {1, u"2 20/80/80 20/80/80.00"_s}, {4, u"5 12/12/12"_s}}},
        {"both, every account at the head office",
         u"12"_s,
         u"20"_s,
         allAccountsScope(),
         true,
         u"MERKEZ"_s,
         {{0, u"1 12/120/120 12/120/120.00"_s},
          {1, u"2 20/80/80 20/80/80.00"_s},
          {3, u"4 20/40/40 20/40/40.00"_s},
          {4, u"5 12/12/12"_s}}},
        {"both, every account of a branch",
         u"12"_s,
         u"20"_s,
         allAccountsScope(),
         true,
         u"ŞUBE2"_s,
         {{3, u"4 20/40/40 20/40/40.00"_s}}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM evrakstok"_s).ok);
        slips();
        session().firmBranch = c.branch;
        ASSERT_EQ(prices(), untouched);
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes};
        const PriceRewriteResult r
            = RewriteItemPrices(session(), request(c.purchase, c.sale, c.scope, c.onlyUnpriced));
        EXPECT_EQ(r.outcome, PriceRewriteOutcome::Rewritten) << c.what;
        QStringList expected = untouched;
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            expected[it.key()] = it.value();
        EXPECT_EQ(prices(), expected) << c.what;
        EXPECT_EQ(r.ledgerRows, int(c.changed.size())) << c.what;
    }
    // The cards were worked out again afterwards: the account owes what its slips say.
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT borc FROM musteri WHERE musterino = 'C2'"_s).value),
              money("40"));
    EXPECT_EQ(db.cardTotals(u"S1"_s).outValue, money("40"));
}

TEST_F(ItemPriceRewriteTest, RefusalsQuestionsAndGuardsChangeNothing)
{
    Session locked = session();
    locked.firmLocked = 1;
    Session noRight = session();
    noRight.rightEdit = 0;
    const struct
    {
        const char *what;
        const Session *session;
        PriceRewriteRequest request;
        QList<Answer> answers;
        PriceRewriteOutcome outcome;
        QString text; // said or asked
    } cases[] = {
        {"no price",
         &session(),
         request(u""_s, u"0"_s, selectedAccountScope()),
         {},
         PriceRewriteOutcome::Refused,
         u"Alış veya Satış Fiyatı Girin"_s},
        {"no type",
         &session(),
         request(u"12"_s, QString(), QString()),
         {},
         PriceRewriteOutcome::Refused,
         u"Uygulama Türünü Seçin"_s},
        {"unknown type",
         &session(),
         request(u"12"_s, QString(), u"HEPSİ"_s),
         {},
         PriceRewriteOutcome::Nothing,
         {}},
        {"a price below 0",
         &session(),
         request(u"12"_s, u"-1"_s, selectedAccountScope()),
         {},
         PriceRewriteOutcome::Nothing,
         {}},
        {"No",
         &session(),
         request(u"12"_s, u"20"_s, allAccountsScope()),
         {Answer::No},
         PriceRewriteOutcome::Declined,
         u"Seçilen Tarihler Arasında Bu Ürünün Satış ve Alış Fiyatı TÜM CARİLERDE Değiştirilecektir! Onaylıyor Musunuz?"_s},
        {"locked firm",
         &locked,
         request(u"12"_s, QString(), selectedAccountScope()),
         {},
         PriceRewriteOutcome::Nothing,
         {}},
        {"no edit right",
         &noRight,
         request(u"12"_s, QString(), selectedAccountScope()),
         {},
         PriceRewriteOutcome::Nothing,
         {}},
    };
    for (const auto &c : cases) {
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        EXPECT_EQ(RewriteItemPrices(*c.session, c.request).outcome, c.outcome) << c.what;
        ASSERT_EQ(dialogs->entries.size(), c.text.isEmpty() ? 0 : 1) << c.what;
        if (!c.text.isEmpty()) {
            const auto &e = dialogs->entries[0];
            EXPECT_EQ(e.text, c.text) << c.what;
            const bool asked = e.kind == u"ask"_s;
            EXPECT_EQ(e.title, asked ? u"Mesaj"_s : u"Uyarı"_s);
            EXPECT_EQ(e.icon, asked ? Icon::Warning : Icon::Critical);
            if (asked) {
                EXPECT_EQ(e.defaultAnswer, Answer::No);
            }
        }
        EXPECT_EQ(prices(), untouched) << c.what;
    }
    // The one-price questions.
    dialogs->entries.clear();
    dialogs->answers = {Answer::No, Answer::No};
    RewriteItemPrices(session(), request(u"12"_s, QString(), selectedAccountScope()));
    RewriteItemPrices(session(), request(QString(), u"20"_s, selectedAccountScope()));
    EXPECT_EQ(
        dialogs->texts(),
        (QStringList {
            u"Seçilen Tarihler Arasında Bu Ürünün Alış Fiyatı SEÇİLEN CARİDE Değiştirilecektir! Onaylıyor Musunuz?"_s,
            u"Seçilen Tarihler Arasında Bu Ürünün Satış Fiyatı SEÇİLEN CARİDE Değiştirilecektir! Onaylıyor Musunuz?"_s}));
}

TEST_F(ItemPriceRewriteTest, AFailureOnTheJournalLeavesBothDatabasesAsTheyWere)
{
    ASSERT_TRUE(db.separateShared());
    // The journal cannot take the shown texts: the ledger's rows were already rewritten by then.
    ASSERT_TRUE(db.firm().exec(u"ALTER TABLE evrakstok DROP COLUMN tutarf"_s).ok);
    dialogs->answers = {Answer::Yes};
    {
        ExpectedSqlFailures expected;
        EXPECT_EQ(RewriteItemPrices(session(), request(u"12"_s, u"20"_s, selectedAccountScope())).outcome,
                  PriceRewriteOutcome::Failed);
    }
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(dialogs->entries[1].text.startsWith(u"Fiyatlar Güncellenemedi!"_s));
    for (const auto &[d, table] :
         {std::pair {db.shared(), u"evraklar"_s}, std::pair {db.firm(), u"evrakstok"_s}}) {
        EXPECT_EQ(
            ToMoney(d.scalar(u"SELECT %1 FROM %2"_s.arg(d.dialect().sumMoney(u"fiyati"_s), table)).value),
            money("7"))
            << table.toStdString();
    }
}
