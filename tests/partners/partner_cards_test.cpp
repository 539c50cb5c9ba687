// Partner cards: the proposed code, the save with its stored defaults, the refusals and the
// delete that a partner's movements stop.
#include "partners/partner_cards.h"
#include "partners_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using partners::PartnerCard;
using partners::PartnerCardMode;

// Cards live in the firm database only.
class PartnerCardsTest : public ::testing::Test
{
protected:
    PartnerCardsTest()
        : db(false)
        , s(db.session())
    {
    }

    static PartnerCard typed(const QString &code, const QString &name)
    {
        PartnerCard c;
        c.code = code;
        c.name = name;
        return c;
    }

    PartnerDatabases db;
    Session s;
    DialogsScope dialogs;
};

TEST_F(PartnerCardsTest, TheProposalFollowsTheHighestCodeThatBeginsWithADigit)
{
    const struct
    {
        QStringList stored;
        QString proposed;
    } cases[] = {
        {{}, u"0001"_s},
        {{u"ORT"_s}, u"0001"_s},
        {{u"0007"_s, u"0099"_s, u"A500"_s}, u"0100"_s},
        {{u"0001"_s, u"99"_s}, QString()},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM ortak"_s).ok);
        for (const QString &code : c.stored)
            db.card(code, u"ORTAK "_s + code);
        const partners::ProposedPartnerCode p = partners::NextPartnerCode(db.firm());
        EXPECT_TRUE(p.error.isEmpty());
        EXPECT_EQ(p.code, c.proposed) << c.stored.join(u',').toStdString();
    }
}

TEST_F(PartnerCardsTest, ANewCardStoresItsDefaultsAndPhonesAndLoadsAgain)
{
    PartnerCard c = typed(u"0001"_s, u"AYŞE ÖZTÜRK"_s);
    c.phone1 = u"0 212 444 55 66"_s;
    c.mobile = u"0 532 111 22 33"_s;
    c.phone2 = partners::emptyPhone;
    c.capital = Money::fromInt(250000);
    ASSERT_TRUE(partners::SavePartnerCard(s, c, PartnerCardMode::New).done());
    expectRow(db.cardRow(u"0001"_s),
              {{u"ad"_s, u"AYŞE ÖZTÜRK"_s},
               {u"adres"_s, u"-"_s},
               {u"sehir"_s, u"-"_s},
               {u"not"_s, u"-"_s},
               {u"bagkur"_s, u"0"_s},
               {u"hisse"_s, money("0")},
               {u"sermaye"_s, money("250000")},
               {u"evtel"_s, u"0 212 444 55 66"_s},
               {u"ceptel"_s, u"0 532 111 22 33"_s},
               {u"istel"_s, u"_ ___ ___ __ __"_s},
               {u"borc"_s, money("0")},
               {u"alacak"_s, money("0")},
               {u"bakiye"_s, money("0")}});
    const std::optional<PartnerCard> loaded = partners::LoadPartnerCard(db.firm(), u"0001"_s);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->phone1, c.phone1);
    EXPECT_EQ(loaded->mobile, c.mobile);
    EXPECT_EQ(loaded->phone2, partners::emptyPhone);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(PartnerCardsTest, ACorrectionKeepsTheCodeAndTheTotalsAndATakenCodeIsRefused)
{
    db.card(u"0001"_s, u"ALİ"_s);
    db.movement(u"0001"_s, 7, "100", "0", QDate(2025, 3, 1));
    ASSERT_TRUE(db.firm().exec(u"UPDATE ortak SET borc = 100, bakiye = 100"_s).ok);

    PartnerCard c = typed(u"0001"_s, u"ALİ VELİ"_s);
    c.city = u"İZMİR"_s;
    c.share = Money::fromInt(25);
    ASSERT_TRUE(partners::SavePartnerCard(s, c, PartnerCardMode::Correction).done());
    expectRow(db.cardRow(u"0001"_s),
              {{u"kod"_s, u"0001"_s},
               {u"ad"_s, u"ALİ VELİ"_s},
               {u"sehir"_s, u"İZMİR"_s},
               {u"hisse"_s, money("25")},
               {u"borc"_s, money("100")},
               {u"bakiye"_s, money("100")}});

    const QStringList before = db.snapshot();
    const Outcome taken = partners::SavePartnerCard(s, typed(u"0001"_s, u"BAŞKA"_s), PartnerCardMode::New);
    EXPECT_EQ(taken.kind, Outcome::Kind::Refused);
    EXPECT_EQ(taken.message, u"Bu Kod Önceden Tanımlanmış"_s);
    EXPECT_EQ(taken.title, u"UYARI"_s);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(PartnerCardsTest, RefusalsWithoutAWordWriteNothing)
{
    db.card(u"0001"_s, u"ALİ"_s);
    const QStringList before = db.snapshot();
    const struct
    {
        const char *what;
        std::function<void(Session &, PartnerCard &, PartnerCardMode &)> change;
    } cases[] = {
        {"firm locked", [](Session &w, PartnerCard &, PartnerCardMode &) { w.firmLocked = 1; }},
        {"no right to new records",
         [](Session &w, PartnerCard &, PartnerCardMode &) { w.rightNewRecord = 0; }},
        {"no right to correct",
         [](Session &w, PartnerCard &c, PartnerCardMode &m) {
             w.rightEdit = 0;
             c.code = u"0001"_s;
             m = PartnerCardMode::Correction;
         }},
        {"empty code", [](Session &, PartnerCard &c, PartnerCardMode &) { c.code.clear(); }},
        {"empty name", [](Session &, PartnerCard &c, PartnerCardMode &) { c.name.clear(); }},
    };
    for (const auto &c : cases) {
        Session w = db.session();
        PartnerCard card = typed(u"0002"_s, u"YENİ"_s);
        PartnerCardMode mode = PartnerCardMode::New;
        c.change(w, card, mode);
        EXPECT_EQ(partners::SavePartnerCard(w, card, mode).kind, Outcome::Kind::Ignored) << c.what;
        EXPECT_EQ(db.snapshot(), before) << c.what;
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(PartnerCardsTest, APartnerWithMovementsStaysAndOneWithoutGoesAfterThreeYes)
{
    db.card(u"0001"_s, u"ALİ"_s);
    db.card(u"0002"_s, u"VELİ"_s);
    db.movement(u"0001"_s, 7, "100", "0", QDate(2025, 3, 1));

    const Outcome kept = partners::DeletePartnerCard(s, u"0001"_s);
    EXPECT_EQ(kept.kind, Outcome::Kind::Refused);
    EXPECT_EQ(kept.message, u"İşlem Kaydedilmiş Ortak Silinemez!!!"_s);
    EXPECT_EQ(kept.title, u"Uyarı"_s);
    EXPECT_EQ(kept.icon, Icon::Critical);

    // A No to the second question keeps the card.
    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(partners::DeletePartnerCard(s, u"0002"_s).done());
    EXPECT_TRUE(db.cardRow(u"0002"_s).contains(u"kod"_s));
    dialogs->entries.clear();

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(partners::DeletePartnerCard(s, u"0002"_s).done());
    ASSERT_EQ(dialogs->entries.size(), 3);
    for (const ScriptedDialogs::Entry &e : dialogs->entries) {
        EXPECT_EQ(e.text, u"SEÇİLEN ORTAK SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s);
        EXPECT_EQ(e.title, u"UYARI"_s);
        EXPECT_EQ(e.defaultAnswer, Answer::No);
    }
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM ortak"_s), 1);

    // Without the right nothing is asked.
    s.rightDelete = 0;
    dialogs->entries.clear();
    EXPECT_EQ(partners::DeletePartnerCard(s, u"0001"_s).kind, Outcome::Kind::Ignored);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

} // namespace
} // namespace zepo::test
