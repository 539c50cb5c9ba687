// The bank screen's own rows: their columns, what readers elsewhere sum from them, the card's
// totals kept with them, refusals that change nothing and the delete with its notice.
#include "bank/bank_movements.h"
#include "bank_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using bank::BankMovement;
using bank::DeleteOutcome;

class BankMovementsTest : public ::testing::TestWithParam<bool>
{
protected:
    BankMovementsTest()
        : db(GetParam())
    {
        db.card(u"B1"_s);
        db.card(u"B2"_s);
        db.card(u"USD"_s, u"$"_s);
    }

    static BankMovement movement(const QString &bank, const QString &operation, const char *amount,
                                 const QDate &day = QDate(2025, 6, 10))
    {
        BankMovement mv;
        mv.bankCode = bank;
        mv.date = day;
        mv.slipNumber = u"E-1"_s;
        mv.text = u"AÇIKLAMA"_s;
        mv.operation = operation;
        mv.amount = m(amount);
        return mv;
    }
    postings::PostingOutcome save(const BankMovement &mv)
    {
        return bank::SaveBankMovement(db.work(&sent), mv);
    }
    QVariant lastId(const QString &bank)
    {
        return db.shared().scalar(u"SELECT MAX(id) FROM bankahareket WHERE bankakodu = ?"_s, {bank}).value;
    }
    // Σ(yatan − cekilen − bakiye) of a bank up to a day, as the analyses read a balance.
    Money balanceAt(const QString &bank, const QDate &day)
    {
        return ToMoney(db.shared()
                           .scalar(u"SELECT SUM(yatan - cekilen - bakiye) FROM bankahareket "
                                   "WHERE bankakodu = ? AND tarih < ?"_s,
                                   {bank, QDateTime(day.addDays(1), QTime())})
                           .value);
    }

    DialogsScope dialogs;
    BankDatabases db;
    QList<std::pair<QString, QString>> sent;
};

TEST_P(BankMovementsTest, EachOperationWritesItsColumnsAndTheCardFollows)
{
    ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money("70")}).ok);
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::deposit, "1000")).booked());
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::withdrawal, "250.5")).booked());
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::commission, "12.25")).booked());
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::carryOver, "-40", QDate(2025, 1, 2))).booked());
    ASSERT_TRUE(save(movement(u"B2"_s, bank::operation::carryOver, "300", QDate(2025, 1, 2))).booked());

    const QList<QVariantMap> rows = db.movements(u"B1"_s);
    ASSERT_EQ(rows.size(), 4);
    const QVariantMap common {{u"bankaadi"_s, u"B1 BANKASI"_s},
                              {u"evrakno"_s, u"E-1"_s},
                              {u"aciklama"_s, u"AÇIKLAMA"_s},
                              {u"hesap_kod"_s, QString()},
                              {u"hesap_isim"_s, QString()},
                              {u"sube"_s, u"-"_s},
                              {u"transfer"_s, money("0")},
                              {u"ogunu"_s, money("0")},
                              {u"kom"_s, money("0")},
                              {u"s1"_s, money("0")},
                              {u"s2"_s, money("0")},
                              {u"b1"_s, u"MERKEZ"_s},
                              {u"b2"_s, u"-"_s}};
    for (const QVariantMap &r : rows)
        expectRow(r, common);
    expectRow(rows[0],
              {{u"islem"_s, u"Para Yatırma"_s},
               {u"yatan"_s, money("1000")},
               {u"hgecen"_s, money("1000")},
               {u"cekilen"_s, money("0")},
               {u"bakiye"_s, money("0")},
               {u"kno"_s, money("71")},
               {u"belge"_s, u"Ç-71-0-71-B1"_s},
               {u"tutarf"_s, u"1,000.00"_s}},
              "deposit");
    expectRow(rows[1],
              {{u"islem"_s, u"Para Çekme"_s},
               {u"yatan"_s, money("0")},
               {u"hgecen"_s, money("0")},
               {u"cekilen"_s, money("250.5")},
               {u"bakiye"_s, money("0")},
               {u"kno"_s, money("72")},
               {u"belge"_s, u"G-72-0-72-B1"_s}},
              "withdrawal");
    expectRow(rows[2],
              {{u"islem"_s, u"Komisyon"_s},
               {u"yatan"_s, money("0")},
               {u"hgecen"_s, money("0")},
               {u"cekilen"_s, money("0")},
               {u"bakiye"_s, money("12.25")},
               {u"belge"_s, u"G-73-0-73-B1"_s}},
              "commission");
    expectRow(rows[3],
              {{u"islem"_s, u"Devir Bakiye"_s},
               {u"yatan"_s, money("0")},
               {u"hgecen"_s, money("0")},
               {u"cekilen"_s, money("40")},
               {u"bakiye"_s, money("0")},
               {u"belge"_s, u"G-74-0-74-B1"_s}},
              "negative opening");
    expectRow(db.movements(u"B2"_s).value(0),
              {{u"yatan"_s, money("300")}, {u"hgecen"_s, money("300")}, {u"belge"_s, u"Ç-75-0-75-B2"_s}},
              "positive opening");

    // The readers: the balance at a day, the card's cached totals, POS takings, commissions.
    EXPECT_EQ(balanceAt(u"B1"_s, QDate(2025, 1, 2)), m("-40"));
    EXPECT_EQ(balanceAt(u"B1"_s, QDate(2025, 6, 10)), m("697.25"));
    expectRow(db.cardRow(u"B1"_s),
              {{u"yatan"_s, money("1000")},
               {u"cekilen"_s, money("290.5")},
               {u"kesinti"_s, money("12.25")},
               {u"bakiye"_s, money("697.25")}});
    EXPECT_EQ(ToMoney(db.cardRow(u"B2"_s).value(u"bakiye"_s)), m("300"));
    const Database &s = db.shared();
    EXPECT_EQ(
        ToMoney(s.scalar(u"SELECT SUM(yatan - bakiye) FROM bankahareket WHERE bankakodu = ?"_s, {u"B1"_s})),
        m("987.75"));
    EXPECT_EQ(ToMoney(s.scalar(
                  u"SELECT SUM(bakiye) FROM bankahareket WHERE %1 = ?"_s.arg(s.dialect().upper(u"islem"_s)),
                  {u"KOMİSYON"_s})),
              m("12.25"));
    EXPECT_EQ(
        db.firm().scalar(u"SELECT COUNT(*) FROM user_log WHERE sayfa = ?"_s, {u"BANKA İŞLEMLERİ"_s}).toInt(),
        5);
}

TEST_P(BankMovementsTest, RefusalsChangeNothing)
{
    db.foreignRow(u"B1"_s, bank::operation::carryOver, "10", QDate(2025, 1, 1));
    struct Case
    {
        const char *name;
        BankMovement movement;
        QString message;
    };
    BankMovement dollars = movement(u"B1"_s, bank::operation::deposit, "10");
    dollars.currency = u"$"_s;
    const Case cases[] = {
        {"closed period", movement(u"B1"_s, bank::operation::deposit, "10", QDate(2024, 12, 31)),
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"zero", movement(u"B1"_s, bank::operation::deposit, "0"), u"Tutar Giriniz!"_s},
        {"negative deposit", movement(u"B1"_s, bank::operation::withdrawal, "-5"),
         u"Tutar Sıfırdan Küçük Olamaz!"_s},
        {"no bank", movement(u"XX"_s, bank::operation::deposit, "10"), u"Banka Kaydı Bulunamadı!"_s},
        {"second opening", movement(u"B1"_s, bank::operation::carryOver, "5"),
         u"Devir Girilmiş! Tarih :01/01/2025"_s},
        {"unknown operation", movement(u"B1"_s, u"Virman"_s, "5"), u"İşlem Seçiniz!"_s},
        {"no rate", dollars, u"İşlem Kurunu Yazın"_s},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const postings::PostingOutcome o = save(c.movement);
        EXPECT_EQ(o.kind, postings::PostingOutcome::Kind::Refused);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(db.snapshot(), before);
    }
    // Another bank takes its own opening.
    EXPECT_TRUE(save(movement(u"B2"_s, bank::operation::carryOver, "5")).booked());
}

TEST_P(BankMovementsTest, AnotherCurrencyIsConvertedAtTheDaysRate)
{
    struct Case
    {
        const char *name;
        QString bank, currency;
        const char *amount, *stored;
    };
    const Case cases[] = {
        {"dollars into a TL account", u"B1"_s, u"$"_s, "100", "3250"},
        {"TL into a dollar account", u"USD"_s, u"TL"_s, "650", "20"},
        {"euros into a dollar account", u"USD"_s, u"€"_s, "65", "70"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BankMovement mv = movement(c.bank, bank::operation::deposit, c.amount);
        mv.currency = c.currency;
        mv.usdRate = m("32.5");
        mv.eurRate = m("35");
        ASSERT_TRUE(save(mv).booked());
        expectRow(db.movements(c.bank).last(), {{u"yatan"_s, money(c.stored)}});
    }
}

TEST_P(BankMovementsTest, DeletingTakesTheRowAndItsShareOfTheCard)
{
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::deposit, "1000")).booked());
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::commission, "10")).booked());
    const QVariant commission = lastId(u"B1"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(bank::DeleteBankMovement(db.work(&sent), commission).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(db.movements(u"B1"_s).size(), 1);
    expectRow(db.cardRow(u"B1"_s), {{u"kesinti"_s, money("0")}, {u"bakiye"_s, money("1000")}});
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = ?"_s, {u"SİL"_s}).toInt(),
              1);
    // Each of the three questions defaults to No.
    for (const auto &e : dialogs->entries)
        if (e.kind == u"ask"_s) {
            EXPECT_EQ(e.defaultAnswer, Answer::No);
        }
}

TEST_P(BankMovementsTest, RefusedDeletesChangeNothing)
{
    ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::deposit, "1000")).booked());
    const QVariant own = lastId(u"B1"_s);
    db.foreignRow(u"B1"_s, u"Cari Tahsilat"_s, "50", QDate(2025, 6, 1));
    const QVariant collection = lastId(u"B1"_s);
    db.foreignRow(u"B1"_s, QString(), "5", QDate(2025, 6, 1));
    const QVariant bare = lastId(u"B1"_s);
    db.foreignRow(u"B1"_s, bank::operation::deposit, "5", QDate(2024, 6, 1));
    const QVariant closed = lastId(u"B1"_s);

    bank::BankWork noRight = db.work(&sent);
    noRight.rightDelete = 0;
    struct Case
    {
        const char *name;
        bank::BankWork work;
        QVariant id;
        QList<Answer> answers;
        DeleteOutcome outcome;
        QString message;
    };
    const Case cases[] = {
        {"another screen's row",
         db.work(&sent),
         collection,
         {},
         DeleteOutcome::Refused,
         u"Bu İşlemi İlgili Yerden Siliniz! (Cari Tahsilat)"_s},
        {"a row without operation",
         db.work(&sent),
         bare,
         {},
         DeleteOutcome::Refused,
         u"Bu İşlemi İlgili Yerden Siliniz! ()"_s},
        {"closed period",
         db.work(&sent),
         closed,
         {},
         DeleteOutcome::Refused,
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"no delete right", noRight, own, {}, DeleteOutcome::Ignored, {}},
        {"no to the last question",
         db.work(&sent),
         own,
         {Answer::Yes, Answer::Yes, Answer::No},
         DeleteOutcome::Declined,
         {}},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->answers = c.answers;
        const bank::DeleteResult r = bank::DeleteBankMovement(c.work, c.id);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(db.snapshot(), before);
    }
}

TEST_P(BankMovementsTest, TheNoticeGoesOutAfterTheCommitOnlyWithTheFlag)
{
    insertRow(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Banka Hareketler Kayıt Silme Uyarısı"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"5321112233"_s}});
    for (const int flag : {0, -1}) {
        SCOPED_TRACE(flag);
        sent.clear();
        ASSERT_TRUE(save(movement(u"B1"_s, bank::operation::withdrawal, "75.5")).booked());
        bank::BankWork w = db.work(&sent);
        w.smsOnBankDelete = flag;
        int rowsWhenSent = -1;
        w.sendSms = [&](const QString &numbers, const QString &text) {
            rowsWhenSent = db.movements(u"B1"_s).size();
            EXPECT_EQ(db.shared().transactionDepth(), 0);
            sent.append({numbers, text});
        };
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        ASSERT_EQ(bank::DeleteBankMovement(w, lastId(u"B1"_s)).outcome, DeleteOutcome::Deleted);
        if (flag == 0) {
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(rowsWhenSent, 0);
        EXPECT_EQ(sent[0].first, u"905321112233;"_s);
        EXPECT_EQ(sent[0].second,
                  u"F01 BANKA 10/06/2025 Para Çekme AÇIKLAMA  75.50TL Banka Çıkışı Silindi! Kd:ali"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, BankMovementsTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
