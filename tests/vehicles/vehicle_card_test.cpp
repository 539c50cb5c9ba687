// The vehicle card: the proposed code, the save with its number drawn from the posting counter
// and its refusals, the delete and the account reset.
#include "vehicles/card/vehicle_card.h"
#include "vehicles_fixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using vehicles::VehicleCardMode;

class VehicleCardTest : public ::testing::TestWithParam<bool>
{
protected:
    VehicleCardTest()
        : db(GetParam())
        , s(db.session())
    {
    }

    static QVariantMap typed(const QString &code, const QString &plate)
    {
        return {{u"kod"_s, code}, {u"plaka"_s, plate}, {u"belge"_s, 1}};
    }

    vehicles::VehicleSave save(const QVariantMap &card, VehicleCardMode mode = VehicleCardMode::New,
                               qint64 no = 0)
    {
        return vehicles::SaveVehicleCard(s, card, mode, no);
    }

    QVariantMap stored(qint64 no) const
    {
        return vehicles::LoadVehicleCard(db.firm(), vehicles::VehicleKey::Number, no).values;
    }

    VehicleDatabases db;
    Session s;
    DialogsScope dialogs;
};

TEST(VehicleCodeTest, TheProposalFollowsTheHighestCodeThatBeginsWithADigit)
{
    VehicleDatabases db(false);
    const struct
    {
        QStringList stored;
        QString proposed;
    } cases[] = {
        {{}, u"001"_s},           {{u"ABC"_s, u"X9"_s}, u"001"_s},
        {{u"007"_s}, u"008"_s},   {{u"099"_s, u"A500"_s}, u"100"_s},
        {{u"0012"_s}, u"0013"_s}, {{u"9"_s}, QString()},
        {{u"99"_s}, QString()},   {{u"9"_s, u"10"_s}, QString()},
    };
    qint64 no = 1;
    for (const auto &c : cases) {
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM arac"_s).ok);
        for (const QString &code : c.stored)
            db.card(code, u"P"_s + code, no++);
        const vehicles::ProposedVehicleCode p = vehicles::ProposeNextVehicleCode(db.firm());
        EXPECT_TRUE(p.error.isEmpty());
        EXPECT_EQ(p.code, c.proposed) << c.stored.join(u',').toStdString();
    }
}

TEST_P(VehicleCardTest, ANewCardTakesTheDrawnNumberAndStoresItsEmptyBoxesAsTheCardKeepsThem)
{
    QVariantMap card = typed(u"001"_s, u"34 ABC 01"_s);
    card.insert(u"koltuk"_s, u"kırk"_s);
    card.insert(u"sofor3"_s, u"12,500"_s);
    card.insert(u"bosagr"_s, QVariant::fromValue(Money::fromInt(7200)));
    card.insert(u"muayene"_s, QDate(2026, 3, 1));
    card.insert(u"tel"_s, u"_ ___ ___ __ __"_s);
    const vehicles::VehicleSave saved = save(card);
    ASSERT_TRUE(saved.outcome.done()) << saved.outcome.message.toStdString();
    EXPECT_EQ(saved.no, 101);
    EXPECT_EQ(db.counter(), 101);
    const QVariantMap row = stored(101);
    expectRow(row,
              {{u"kod"_s, u"001"_s},
               {u"marka"_s, u"0"_s},
               {u"vda"_s, u"0"_s},
               {u"aciklama"_s, u"0"_s},
               {u"koltuk"_s, money("0")},
               {u"model"_s, money("0")},
               {u"bosagr"_s, money("7200")},
               {u"sofor3"_s, u"12500"_s},
               {u"belge"_s, u"1"_s},
               {u"muayene"_s, QDate(2026, 3, 1)},
               {u"sontrf"_s, QDate(2050, 1, 1)},
               {u"yesilsigorta"_s, QDate(2050, 1, 1)},
               {u"giren"_s, money("0")},
               {u"kalan"_s, money("0")}});

    // Corrected: the same number, a stored ratio shown as a number; both saves logged alike.
    QVariantMap corrected = vehicles::normalisedVehicleCard(row);
    corrected.insert(u"vda"_s, u"0.20"_s);
    corrected.insert(u"marka"_s, u"AYŞE"_s);
    ASSERT_TRUE(save(corrected, VehicleCardMode::Correction, 101).outcome.done());
    const QVariantMap shown = vehicles::vehicleCardShown(stored(101));
    EXPECT_EQ(shown.value(u"vda"_s).toString(), u"0.2"_s);
    EXPECT_EQ(shown.value(u"marka"_s).toString(), u"AYŞE"_s);
    EXPECT_EQ(db.counter(), 101);
    EXPECT_EQ(db.log(),
              (QStringList {u"ARAÇ KART|34 ABC 01|YENİ KAYIT"_s, u"ARAÇ KART|34 ABC 01|YENİ KAYIT"_s}));
}

TEST_P(VehicleCardTest, ACodeOrPlateOnFileIsRefusedAndNothingIsWritten)
{
    db.card(u"001"_s, u"34 ABC 01"_s, 50);
    db.card(u"002"_s, u"34 ABC 02"_s, 51);
    const QStringList before = db.snapshot();
    const struct
    {
        const char *what;
        QVariantMap card;
        VehicleCardMode mode;
        qint64 no;
        QString message;
        int focus;
    } cases[] = {
        {"a new card with a stored plate", typed(u"009"_s, u"34 ABC 01"_s), VehicleCardMode::New, 0,
         u"Bu Plaka Önceden Kaydedilmiş"_s, vehicles::PlateBox},
        {"a stored code with a new plate", typed(u"001"_s, u"06 XYZ 9"_s), VehicleCardMode::New, 0,
         u"Bu Kod veya Plaka Önceden Kaydedilmiş"_s, vehicles::CodeBox},
        {"a correction of the code alone", typed(u"005"_s, u"34 ABC 01"_s), VehicleCardMode::Correction, 50,
         u"Bu Plaka Önceden Kaydedilmiş"_s, vehicles::PlateBox},
    };
    for (const auto &c : cases) {
        const vehicles::VehicleSave refused = save(c.card, c.mode, c.no);
        EXPECT_EQ(refused.outcome.kind, Outcome::Kind::Refused) << c.what;
        EXPECT_EQ(refused.outcome.message, c.message) << c.what;
        EXPECT_EQ(refused.outcome.title, u"UYARI"_s) << c.what;
        EXPECT_EQ(refused.outcome.focus, c.focus) << c.what;
        EXPECT_EQ(db.snapshot(), before) << c.what;
    }
    // Another card's code with a plate of its own is a correction the checks let through.
    ASSERT_TRUE(save(typed(u"002"_s, u"35 NEW 1"_s), VehicleCardMode::Correction, 50).outcome.done());
    EXPECT_EQ(stored(50).value(u"plaka"_s).toString(), u"35 NEW 1"_s);
}

TEST_P(VehicleCardTest, ACorrectionOfACardDeletedMeanwhileWritesNothing)
{
    const QStringList before = db.snapshot();
    const vehicles::VehicleSave gone = save(typed(u"001"_s, u"34 ABC 01"_s), VehicleCardMode::Correction, 77);
    EXPECT_EQ(gone.outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(gone.outcome.message, u"Araç Kartı Bu Arada Silinmiş! Kayıt Yapılmadı."_s);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(VehicleCardTest, AFailureAfterTheCardLeavesTheCounterAsItWas)
{
    ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"arac"_s));
    const QStringList before = db.snapshot();
    ExpectedSqlFailures failures;
    const vehicles::VehicleSave failed = save(typed(u"001"_s, u"34 ABC 01"_s));
    EXPECT_EQ(failed.outcome.kind, Outcome::Kind::Failed);
    EXPECT_EQ(db.counter(), 100);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(VehicleCardTest, TwoStationsSavingOnePlateAtOnceStoreOneCard)
{
    vehicles::VehicleSave outcomes[2];
    auto run = [&](int who) {
        Session w = db.session();
        w.sharedConnection = Database::open(db.shared().server(), db.shared().name());
        w.firmConnection
            = GetParam() ? Database::open(db.firm().server(), db.firm().name()) : w.sharedConnection;
        outcomes[who] = vehicles::SaveVehicleCard(w, typed(who ? u"002"_s : u"001"_s, u"34 ABC 01"_s),
                                                  VehicleCardMode::New);
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(int(outcomes[0].outcome.done()) + int(outcomes[1].outcome.done()), 1);
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arac"_s), 1);
}

TEST_P(VehicleCardTest, ADeleteWaitsForTheLedgerAndTheQuestionsAndTakesTheCardAlone)
{
    db.card(u"001"_s, u"34 ABC 01"_s, 50);
    db.card(u"002"_s, u"34 ABC 02"_s, 51);
    db.ledgerRow(50, "100");
    s.rightDelete = 0;
    const Outcome kept = vehicles::DeleteVehicleCard(s, 50, true, true);
    EXPECT_EQ(kept.message, u"Araç Hareketi Varken Kaydı Silemezsiniz!"_s);
    EXPECT_EQ(kept.title, u"Uyarı"_s);
    EXPECT_EQ(vehicles::DeleteVehicleCard(s, 51, true, true).kind, Outcome::Kind::Ignored);
    s.rightDelete = 1;
    EXPECT_EQ(vehicles::DeleteVehicleCard(s, 51, false, true).kind, Outcome::Kind::Ignored);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(vehicles::DeleteVehicleCard(s, 51, true, true).done());
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arac"_s), 2);
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(vehicles::DeleteVehicleCard(s, 51, true, true).done());
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.first().text, u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arac"_s), 1);
    EXPECT_EQ(db.log(), QStringList {u"ARAÇ KART|34 ABC 02|SİL"_s});

    // In a correction nothing is asked.
    db.card(u"003"_s, u"34 ABC 03"_s, 52);
    dialogs->entries.clear();
    ASSERT_TRUE(vehicles::DeleteVehicleCard(s, 52, true, false).done());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_P(VehicleCardTest, AResetTakesOnlyTheVehiclesLedgerRows)
{
    db.card(u"001"_s, u"34 ABC 01"_s, 50);
    db.card(u"002"_s, u"34 ABC 02"_s, 51);
    db.ledgerRow(50, "100");
    db.ledgerRow(50, "40");
    db.ledgerRow(51, "70");
    insertRow(db.shared(), u"kasa"_s, {{u"kasakayitno"_s, money("9")}, {u"cikan"_s, money("100")}});
    const QStringList cash = dumpTables(db.shared(), u"shared."_s, {u"kasa"_s});

    dialogs->answers = {Answer::No};
    EXPECT_FALSE(vehicles::ResetVehicleAccount(s, 50, u"001"_s, u"34 ABC 01"_s).done());
    EXPECT_EQ(dialogs->entries.first().text,
              u"Seçilen Araca Ait Tüm İşlemler Silinecektir? Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    dialogs->answers = {Answer::Yes};
    const Outcome done = vehicles::ResetVehicleAccount(s, 50, u"001"_s, u"34 ABC 01"_s);
    ASSERT_TRUE(done.done());
    EXPECT_EQ(done.message, u"Tamam"_s);
    EXPECT_EQ(done.title, u"MESAJ"_s);
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arachareket WHERE ano = 50"_s), 0);
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arachareket WHERE ano = 51"_s), 1);
    expectRow(stored(50), {{u"giren"_s, money("0")}, {u"cikan"_s, money("0")}, {u"kalan"_s, money("0")}});
    expectRow(stored(51), {{u"kalan"_s, money("300")}});
    EXPECT_EQ(dumpTables(db.shared(), u"shared."_s, {u"kasa"_s}), cash);
    EXPECT_EQ(db.log(), QStringList {u"ARAÇ KART|Hesap Sıfırlama 34 ABC 01|SİL"_s});

    // Without the right nothing is asked.
    s.rightDelete = 0;
    dialogs->entries.clear();
    EXPECT_EQ(vehicles::ResetVehicleAccount(s, 51, u"002"_s, u"34 ABC 02"_s).kind, Outcome::Kind::Ignored);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleCardTest, ::testing::Values(false, true), vehicleHome);

} // namespace
} // namespace zepo::test
