// The bank card: what it keeps, what it refuses, and when it may go.
#include "bank/bank_cards.h"
#include "bank_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using bank::BankCardFields;

class BankCardsTest : public ::testing::TestWithParam<bool>
{
protected:
    BankCardsTest()
        : db(GetParam())
    {
    }
    static BankCardFields fields(const QString &code)
    {
        BankCardFields c;
        c.code = code;
        c.name = u"ZİRAAT POS"_s;
        c.currency = u"$"_s;
        c.kind = u"POS"_s;
        c.settlementDays = m("30");
        c.commission = m("1.75");
        c.group = u"İSTANBUL"_s;
        c.note = u"Şube müdürü Ayşe Hanım"_s;
        return c;
    }

    DialogsScope dialogs;
    BankDatabases db;
};

TEST_P(BankCardsTest, ANewCardKeepsItsColumnsNoteAndZeroTotals)
{
    const bank::CardResult r = bank::SaveBankCard(db.work(), fields(u"Z1"_s));
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    expectRow(db.cardRow(u"Z1"_s),
              {{u"bankaadi"_s, u"ZİRAAT POS"_s},
               {u"not"_s, u"$"_s},
               {u"hesapturu"_s, u"POS"_s},
               {u"ogunu"_s, money("30")},
               {u"kom"_s, money("1.75")},
               {u"b1"_s, u"MERKEZ"_s},
               {u"bakiye"_s, money("0")},
               {u"kesinti"_s, money("0")}});
    const std::optional<BankCardFields> back = bank::loadBankCard(db.work(), u"Z1"_s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->note, u"Şube müdürü Ayşe Hanım"_s);

    // Without branches the card keeps the group it was given.
    bank::BankWork single = db.work();
    single.firmBranch = u"-"_s;
    ASSERT_TRUE(bank::SaveBankCard(single, fields(u"Z2"_s)).saved);
    EXPECT_EQ(db.cardRow(u"Z2"_s).value(u"b1"_s).toString(), u"İSTANBUL"_s);
}

TEST_P(BankCardsTest, RefusalsChangeNothing)
{
    ASSERT_TRUE(bank::SaveBankCard(db.work(), fields(u"Z1"_s)).saved);
    const QVariant id = db.cardRow(u"Z1"_s).value(u"id"_s);
    BankCardFields noCode = fields(u" "_s), noName = fields(u"Z3"_s), badKind = fields(u"Z3"_s),
                   badCurrency = fields(u"Z3"_s), renamed = fields(u"Z9"_s);
    noName.name.clear();
    badKind.kind = u"VADELİ"_s;
    badCurrency.currency = u"£"_s;
    renamed.id = id;
    struct Case
    {
        const char *name;
        BankCardFields card;
        QString message;
    };
    const Case cases[] = {
        {"no code", noCode, u"Banka Kodu Boş Olamaz!"_s},
        {"no name", noName, u"Banka Adı Boş Olamaz!"_s},
        {"unknown kind", badKind, u"Hesap Türü Seçiniz!"_s},
        {"unknown currency", badCurrency, u"Döviz Cinsi Seçiniz!"_s},
        {"code taken", fields(u"Z1"_s), u"Bu Kodla Banka Mevcut!"_s},
        {"code changed", renamed, u"Banka Kodu Değiştirilemez!"_s},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bank::CardResult r = bank::SaveBankCard(db.work(), c.card);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(db.snapshot(), before);
    }
}

TEST_P(BankCardsTest, ACardGoesOnlyWithoutMovementsAndLoans)
{
    for (const char *code : {"M1", "L1", "E1"})
        db.card(QString::fromLatin1(code));
    db.foreignRow(u"M1"_s, u"Para Yatırma"_s, "5", QDate(2025, 6, 1));
    insertRow(db.shared(), u"kredi_cari"_s, {{u"bankakodu"_s, u"L1"_s}, {u"kredino"_s, u"K-1"_s}});
    for (const char *code : {"M1", "L1"}) {
        SCOPED_TRACE(code);
        const bank::CardResult r = bank::DeleteBankCard(db.work(), QString::fromLatin1(code));
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, u"Bankaya Ait Hareket veya Kredi Var! Silinemez!"_s);
        EXPECT_FALSE(db.cardRow(QString::fromLatin1(code)).isEmpty());
    }
    EXPECT_TRUE(bank::DeleteBankCard(db.work(), u"E1"_s).saved);
    EXPECT_TRUE(db.cardRow(u"E1"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Homes, BankCardsTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
