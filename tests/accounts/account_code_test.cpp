// Codes proposed for new account cards and completed from a typed beginning.
#include "accounts/card/account_code.h"
#include "accounts_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

TEST(AccountCodeTest, TheProposalCountsUpTheHighestCodeWhileItFits)
{
    const std::pair<QString, QString> cases[] = {
        {{}, u"0001"_s},
        {u"0041"_s, u"0042"_s},
        {u"0099"_s, u"0100"_s},
        {u"99"_s, {}},
        {u"9"_s, {}},
        {u"0000"_s, u"0001"_s},
        {u"0999999999999999999999"_s, u"1000000000000000000000"_s},
        {u"12AB"_s, u"1213"_s},
    };
    for (const auto &[highest, proposal] : cases)
        EXPECT_EQ(ProposeAccountCode(highest), proposal) << highest.toStdString();
}

TEST(AccountCodeTest, CompletionCountsUpTheNumberAfterTheTypedBeginning)
{
    struct Case
    {
        QString typed, highest;
        std::optional<QString> completed;
    };
    const Case cases[] = {
        {u"AB"_s, u"AB0041"_s, u"AB0042"_s}, {u"AB"_s, u"AB0099"_s, u"AB0100"_s},
        {u"AB"_s, u"AB99"_s, std::nullopt},  {u"AB"_s, u"AB"_s, std::nullopt},
        {u"AB"_s, u"ABX"_s, u"AB1"_s},       {{}, u"0041"_s, u"0042"_s},
        {u"AB"_s, {}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompleteAccountCode(c.typed, c.highest), c.completed)
            << c.typed.toStdString() << " " << c.highest.toStdString();
}

namespace {

class AccountCodeDataTest : public AccountsTest
{
protected:
    void card(const QString &code, const QString &branch = QString()) const
    {
        insert(u"musteri"_s,
               {{u"musterino"_s, code}, {u"b1"_s, branch}, {u"firmaismi"_s, u"Firma "_s + code}});
    }
    QString proposal(const QString &branch = QString()) const
    {
        const HighestCode h = highestNumericAccountCode(shared.db(), branch);
        EXPECT_TRUE(h.ok()) << h.error.toStdString();
        return ProposeAccountCode(h.code);
    }
};

} // namespace

TEST_F(AccountCodeDataTest, TheHighestCodeIsTakenInByteOrderAmongCodesBeginningWithADigit)
{
    EXPECT_EQ(proposal(), u"0001"_s);
    for (const char *code : {"0041", "0007", "ABC", "Z1", "-"})
        card(QString::fromLatin1(code));
    EXPECT_EQ(proposal(), u"0042"_s);

    // The column's own collation does not matter: "1_1" is above "15" byte by byte, not in a
    // Turkish collation.
    if (shared.db().engine() == Engine::PostgreSQL) {
        ASSERT_TRUE(
            shared.db()
                .exec(
                    u"ALTER TABLE musteri ALTER COLUMN musterino TYPE VARCHAR(30) COLLATE \"tr-TR-x-icu\""_s)
                .ok);
    }
    card(u"15"_s);
    card(u"1_1"_s);
    EXPECT_EQ(highestNumericAccountCode(shared.db(), {}).code, u"1_1"_s);
}

TEST_F(AccountCodeDataTest, NineIsAboveTenAndTheCodeTenIsRefusedAtSave)
{
    card(u"9"_s);
    card(u"10"_s);
    EXPECT_EQ(highestNumericAccountCode(shared.db(), {}).code, u"9"_s);
    EXPECT_EQ(proposal(), QString());

    AccountCardSave save;
    save.card.code = u"10"_s;
    save.card.firmTitle = u"Yeni Firma"_s;
    const AccountCardResult r = SaveAccountCard(save, session());
    EXPECT_EQ(r.outcome, AccountCardResult::Outcome::Refused);
    EXPECT_EQ(r.message, u"Bu Kodla Kayıtlı Müşteri Bulundu!\nBaşka Bir Kod Deneyin."_s);
}

TEST_F(AccountCodeDataTest, ABranchProposesFromItsOwnCards)
{
    card(u"0050"_s, u"ŞUBE1"_s);
    card(u"0060"_s, u"ŞUBE2"_s);
    EXPECT_EQ(proposal(u"ŞUBE1"_s), u"0051"_s);
    EXPECT_EQ(proposal(u"ŞUBE3"_s), u"0001"_s);
    // A branch of one character ("-") is no branch.
    EXPECT_EQ(proposal(u"-"_s), u"0061"_s);
}

TEST_F(AccountCodeDataTest, CompletionLooksAtTheCodesBeginningWithTheTypedText)
{
    for (const char *code : {"AB0041", "AB0007", "B1", "-"})
        card(QString::fromLatin1(code));
    const HighestCode ab = highestAccountCodeBeginningWith(shared.db(), u"AB"_s);
    EXPECT_EQ(ab.code, u"AB0041"_s);
    EXPECT_EQ(CompleteAccountCode(u"AB"_s, ab.code), u"AB0042"_s);
    EXPECT_EQ(highestAccountCodeBeginningWith(shared.db(), u"C"_s).code, QString());
    // The "-" card is never a base.
    EXPECT_EQ(highestAccountCodeBeginningWith(shared.db(), u"-"_s).code, QString());
}
