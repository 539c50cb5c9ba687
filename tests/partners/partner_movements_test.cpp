// Partner movements: the movement, its cash row and the card's sums under one number, saved,
// corrected and deleted as one unit over both databases.
#include "partners/partner_movements.h"
#include "partners_fixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using partners::PartnerEntry;

class PartnerMovementsTest : public ::testing::TestWithParam<bool>
{
protected:
    PartnerMovementsTest()
        : db(GetParam())
        , s(db.session())
    {
        db.card(u"0001"_s, u"AYŞE ÖZTÜRK"_s);
    }

    static PartnerEntry entry(const QString &operation, const char *amount,
                              const QDate &day = QDate(2025, 6, 10), bool cash = true)
    {
        PartnerEntry e;
        e.code = u"0001"_s;
        e.name = u"AYŞE ÖZTÜRK"_s;
        e.date = day;
        e.slipNumber = u"F-7"_s;
        e.operation = operation;
        e.text = u"HAZİRAN"_s;
        e.amount = ToMoney(QString::fromLatin1(amount));
        e.cash = cash;
        return e;
    }

    partners::PartnerMovementOutcome
    save(const PartnerEntry &e, const std::optional<partners::StoredPartnerMovement> &correction = {})
    {
        return partners::SavePartnerMovement(s, e, correction);
    }

    partners::PartnerAccount account() const { return partners::PartnerStatement(db.firm(), u"0001"_s); }

    // The listed movement of posting `n`, as a correction begins on it.
    partners::PartnerCorrection correct(qint64 n) const
    {
        const partners::PartnerAccount a = account();
        for (const partners::PartnerLine &l : a.lines)
            if (l.posting == PostingNo(n))
                return partners::EditPartnerMovement(s, a, l.code);
        ADD_FAILURE() << "no movement " << n;
        return {};
    }

    int cashRows() const { return db.count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s); }
    qint64 counter() const
    {
        return ToMoney(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value).wholePart();
    }

    // The card's totals against the sums of its movements.
    void expectCardSummed(const char *debit, const char *credit) const
    {
        const QVariantMap c = db.cardRow(u"0001"_s);
        EXPECT_EQ(ToMoney(c.value(u"borc"_s)), ToMoney(QString::fromLatin1(debit)));
        EXPECT_EQ(ToMoney(c.value(u"alacak"_s)), ToMoney(QString::fromLatin1(credit)));
        EXPECT_EQ(ToMoney(c.value(u"bakiye"_s)),
                  ToMoney(QString::fromLatin1(debit)) - ToMoney(QString::fromLatin1(credit)));
    }

    PartnerDatabases db;
    Session s;
    DialogsScope dialogs;
};

TEST_P(PartnerMovementsTest, APaymentInCashWritesTheMovementAndTheCashRowUnderOneNumberAndGoesWithBoth)
{
    const partners::PartnerMovementOutcome saved = save(entry(u"ÇIKAN"_s, "1000"));
    ASSERT_TRUE(saved.outcome.done()) << saved.outcome.message.toStdString();
    EXPECT_EQ(saved.posting, PostingNo(101));
    expectRow(db.firm().selectRow(u"orthar"_s, {{u"kod"_s, u"0001"_s}}).values,
              {{u"ad"_s, u"AYŞE ÖZTÜRK"_s},
               {u"islem"_s, u"ÇIKAN"_s},
               {u"fis"_s, u"F-7"_s},
               {u"tarih"_s, QDate(2025, 6, 10)},
               {u"ack"_s, u"HAZİRAN"_s},
               {u"tutar"_s, money("1000")},
               {u"borc"_s, money("1000")},
               {u"alacak"_s, money("0")},
               {u"kno"_s, money("101")},
               {u"belge"_s, u"Ç-101-0-0-101"_s}});
    expectRow(db.shared().selectRow(u"kasa"_s, {{u"kasakayitno"_s, money("101")}}).values,
              {{u"evrak no"_s, u"F-7"_s},
               {u"aciklama"_s, u"ORTAK-AYŞE ÖZTÜRK /HAZİRAN"_s},
               {u"islem"_s, u"Ortak Ödeme"_s},
               {u"giren"_s, money("0")},
               {u"cikan"_s, money("1000")},
               {u"girenf"_s, u"0"_s},
               {u"cikanf"_s, u"0"_s},
               {u"bakiyef"_s, u"0"_s},
               {u"tarih"_s, QDate(2025, 6, 10)},
               {u"tarihf"_s, u"ORTAK"_s},
               {u"masrafkayitno"_s, money("0")},
               {u"personelkayno"_s, money("0")},
               {u"b1"_s, u"MERKEZ"_s}});
    expectCardSummed("1000", "0");
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM user_log"_s), 0);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(partners::DeletePartnerMovement(s, u"0001"_s, u"Ç-101-0-0-101"_s).done());
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.first().text, u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM orthar"_s), 0);
    EXPECT_EQ(cashRows(), 0);
    expectCardSummed("0", "0");
}

TEST_P(PartnerMovementsTest, TheWaitWindowStandsFromTheLastYesUntilTheRowsAreGone)
{
    ASSERT_TRUE(save(entry(u"ÇIKAN"_s, "1000")).outcome.done());
    WaitWatch wait;
    int rowsWhenHidden = -1;
    wait.hidden = [&] { rowsWhenHidden = db.count(db.firm(), u"SELECT COUNT(*) FROM orthar"_s); };
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(partners::DeletePartnerMovement(s, u"0001"_s, u"Ç-101-0-0-101"_s).done());
    EXPECT_TRUE(wait.shown.isEmpty());

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(partners::DeletePartnerMovement(s, u"0001"_s, u"Ç-101-0-0-101"_s).done());
    EXPECT_EQ(wait.shown, QStringList {u"SİLİNİYOR"_s});
    EXPECT_FALSE(wait.standing);
    EXPECT_EQ(rowsWhenHidden, 0);
}

TEST_P(PartnerMovementsTest, ACollectionRaisesTheCreditAndLowersTheBalance)
{
    db.movement(u"0001"_s, 50, "300", "0", QDate(2025, 5, 1));
    ASSERT_TRUE(save(entry(u"GİREN"_s, "500", QDate(2025, 6, 10), false)).outcome.done());
    const partners::PartnerAccount a = account();
    EXPECT_EQ(a.credit, Money::fromInt(500));
    EXPECT_EQ(a.balance, Money::fromInt(-200));
    expectCardSummed("300", "500");
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(a.lines.last().code, u"G-101-0-0-101"_s);
}

TEST_P(PartnerMovementsTest, TheStatementRunsByDateThenNumberWithTheCardKeptInStep)
{
    db.movement(u"0001"_s, 9, "100", "0", QDate(2025, 2, 1));
    db.movement(u"0001"_s, 4, "0", "30", QDate(2025, 2, 1));
    db.movement(u"0001"_s, 2, "10", "0", QDate(2025, 3, 1));
    db.movement(u"9999"_s, 3, "70", "0", QDate(2025, 3, 1));
    partners::PartnerAccount a = account();
    ASSERT_TRUE(a.error.isEmpty());
    QList<qint64> order;
    QStringList balances;
    for (const partners::PartnerLine &l : a.lines) {
        order << l.posting.value();
        balances << l.balance.toPlainString();
    }
    EXPECT_EQ(order, (QList<qint64> {4, 9, 2}));
    EXPECT_EQ(balances, (QStringList {u"-30"_s, u"70"_s, u"80"_s}));
    EXPECT_EQ(a.debit, Money::fromInt(110));
    EXPECT_EQ(a.credit, Money::fromInt(30));

    // The card's stale totals are summed again; a code without a card writes nothing.
    EXPECT_TRUE(partners::KeepPartnerTotals(db.firm(), a).isEmpty());
    expectCardSummed("110", "30");
    const partners::PartnerAccount orphan = partners::PartnerStatement(db.firm(), u"9999"_s);
    EXPECT_FALSE(orphan.card);
    EXPECT_EQ(orphan.lines.size(), 1);
    const QStringList before = db.snapshot();
    EXPECT_TRUE(partners::KeepPartnerTotals(db.firm(), orphan).isEmpty());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(PartnerMovementsTest, ACorrectionTakesANewNumberKeepsTheDateOrderAndDropsTheClearedCashRow)
{
    db.movement(u"0001"_s, 60, "40", "0", QDate(2025, 6, 1));
    db.movement(u"0001"_s, 70, "50", "0", QDate(2025, 6, 20));
    ASSERT_TRUE(save(entry(u"ÇIKAN"_s, "1000", QDate(2025, 6, 10))).outcome.done());
    ASSERT_EQ(cashRows(), 1);

    partners::PartnerCorrection c = correct(101);
    ASSERT_TRUE(c.outcome.done());
    EXPECT_EQ(c.entry.amount, Money::fromInt(1000));
    EXPECT_EQ(c.entry.operation, u"ÇIKAN"_s);
    PartnerEntry changed = c.entry;
    changed.amount = Money::fromInt(800);
    changed.date = QDate(2025, 6, 25);
    changed.cash = false;
    const partners::PartnerMovementOutcome saved = save(changed, c.stored);
    ASSERT_TRUE(saved.outcome.done()) << saved.outcome.message.toStdString();
    EXPECT_EQ(saved.posting, PostingNo(102));
    EXPECT_EQ(cashRows(), 0);
    const partners::PartnerAccount a = account();
    QStringList codes;
    for (const partners::PartnerLine &l : a.lines)
        codes << l.code;
    EXPECT_EQ(codes, (QStringList {u"Ç-60-0-0-60"_s, u"Ç-70-0-0-70"_s, u"Ç-102-0-0-102"_s}));
    expectCardSummed("890", "0");

    // The cash box ticked again writes the new movement's cash row.
    c = correct(102);
    PartnerEntry withCash = c.entry;
    withCash.cash = true;
    ASSERT_TRUE(save(withCash, c.stored).outcome.done());
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = 103"_s), 1);
}

TEST_P(PartnerMovementsTest, AUserWithoutTheDeleteRightCorrectsToOneMovement)
{
    ASSERT_TRUE(save(entry(u"ÇIKAN"_s, "100")).outcome.done());
    s.rightDelete = 0;
    const partners::PartnerCorrection c = correct(101);
    ASSERT_TRUE(c.outcome.done());
    PartnerEntry e = c.entry;
    e.cash = true; // the panel's box kept its tick
    ASSERT_TRUE(save(e, c.stored).outcome.done());
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM orthar"_s), 1);
    EXPECT_EQ(cashRows(), 1);
    expectCardSummed("100", "0");
}

TEST_P(PartnerMovementsTest, TheClosedPeriodRefusesTheSaveTheCorrectionAndTheDelete)
{
    db.movement(u"0001"_s, 8, "75", "0", QDate(2024, 12, 31));
    const QStringList before = db.snapshot();
    const QString closed = u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s;

    const partners::PartnerMovementOutcome onClosedDay = save(entry(u"ÇIKAN"_s, "10", QDate(2024, 12, 31)));
    EXPECT_EQ(onClosedDay.outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(onClosedDay.outcome.message, closed);
    const partners::PartnerCorrection c = correct(8);
    EXPECT_EQ(c.outcome.message, closed);
    // A correction begun before the period closed is refused at its save as well.
    partners::StoredPartnerMovement stored {u"0001"_s, account().lines.first()};
    EXPECT_EQ(save(entry(u"ÇIKAN"_s, "10"), stored).outcome.message, closed);
    EXPECT_EQ(partners::DeletePartnerMovement(s, u"0001"_s, u"Ç-8-0-0-8"_s).message, closed);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_P(PartnerMovementsTest, WhatCannotBeSavedWritesNothing)
{
    const QStringList before = db.snapshot();
    const struct
    {
        const char *what;
        std::function<void(Session &, PartnerEntry &)> change;
    } cases[] = {
        {"zero amount", [](Session &, PartnerEntry &e) { e.amount = Money(); }},
        {"no direction", [](Session &, PartnerEntry &e) { e.operation.clear(); }},
        {"firm locked", [](Session &w, PartnerEntry &) { w.firmLocked = 1; }},
        {"no right to movements", [](Session &w, PartnerEntry &) { w.rightMovements = 0; }},
    };
    for (const auto &c : cases) {
        Session w = db.session();
        PartnerEntry e = entry(u"ÇIKAN"_s, "10");
        c.change(w, e);
        EXPECT_EQ(partners::SavePartnerMovement(w, e).outcome.kind, Outcome::Kind::Ignored) << c.what;
        EXPECT_EQ(db.snapshot(), before) << c.what;
    }
}

TEST_P(PartnerMovementsTest, ACorrectionOfAMovementChangedMeanwhileIsRolledBack)
{
    ASSERT_TRUE(save(entry(u"ÇIKAN"_s, "100")).outcome.done());
    const partners::PartnerCorrection c = correct(101);
    ASSERT_TRUE(db.firm().exec(u"UPDATE orthar SET ack = 'BAŞKA' WHERE kno = 101"_s).ok);
    const QStringList before = db.snapshot();
    const partners::PartnerMovementOutcome out = save(c.entry, c.stored);
    EXPECT_EQ(out.outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(out.outcome.message,
              u"Düzeltilen Hareket Bu Arada Değiştirilmiş veya Silinmiş! Kayıt Yapılmadı."_s);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_EQ(counter(), 101);
}

TEST_P(PartnerMovementsTest, AFailureOfTheCashHalfLeavesBothDatabasesUnchanged)
{
    ASSERT_TRUE(save(entry(u"ÇIKAN"_s, "100")).outcome.done());
    const partners::PartnerCorrection c = correct(101);
    ASSERT_TRUE(refuseCommitsWriting(db.shared(), u"kasa"_s));
    const QStringList before = db.snapshot();
    ExpectedSqlFailures failures;
    const partners::PartnerMovementOutcome fresh = save(entry(u"GİREN"_s, "40"));
    EXPECT_EQ(fresh.outcome.kind, Outcome::Kind::Failed);
    EXPECT_FALSE(fresh.outcome.message.isEmpty());
    EXPECT_EQ(save(c.entry, c.stored).outcome.kind, Outcome::Kind::Failed);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_EQ(counter(), 101);
}

TEST_P(PartnerMovementsTest, TwoSavesAtOnceDrawDistinctNumbers)
{
    partners::PartnerMovementOutcome outcomes[2];
    auto run = [&](int who) {
        Session w = db.session();
        w.sharedConnection = Database::open(db.shared().server(), db.shared().name());
        w.firmConnection
            = GetParam() ? Database::open(db.firm().server(), db.firm().name()) : w.sharedConnection;
        outcomes[who] = partners::SavePartnerMovement(w, entry(u"ÇIKAN"_s, who ? "20" : "10"));
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    for (const partners::PartnerMovementOutcome &o : outcomes)
        EXPECT_TRUE(o.outcome.done()) << o.outcome.message.toStdString();
    EXPECT_NE(outcomes[0].posting, outcomes[1].posting);
    EXPECT_EQ(counter(), 102);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(DISTINCT kasakayitno) FROM kasa"_s), 2);
    expectCardSummed("30", "0");
}

TEST(PartnerMovementCodeTest, TheCodeCarriesTheNumberInItsSecondAndFifthFields)
{
    EXPECT_EQ(partners::PartnerMovementCode::make(MovementDirection::Cikan, PostingNo(1234)),
              u"Ç-1234-0-0-1234"_s);
    EXPECT_EQ(partners::PartnerMovementCode::make(MovementDirection::Giren, PostingNo(7)), u"G-7-0-0-7"_s);
    const partners::PartnerMovementCode read = partners::PartnerMovementCode::of(u"G-12-0-0-34"_s);
    EXPECT_EQ(read.movement, PostingNo(12));
    EXPECT_EQ(read.cash, PostingNo(34));
    EXPECT_TRUE(partners::PartnerMovementCode::of(u"bozuk"_s).movement.isNone());
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerMovementsTest, ::testing::Values(false, true), partnerHome);

} // namespace
} // namespace zepo::test
