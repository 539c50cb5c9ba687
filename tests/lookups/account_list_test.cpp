// The account list's rows by type, group, branch and typed text; its groups and group edit.
#include "lookups/account_list.h"
#include "lookups_fixture.h"
#include "old_defaults.h"

#include <QSet>

using namespace zepo;
using namespace Qt::StringLiterals;
using namespace zepo::lookups;
using zepo::test::amount;
using zepo::test::LookupsTest;

namespace {

class AccountListTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        const auto fields = [](const char *sube, const char *b1, const char *g1, const char *g2,
                               const char *g3, const char *address = nullptr) {
            QVariantMap m {{QStringLiteral("sube"), QString::fromUtf8(sube)},
                           {QStringLiteral("b1"), QString::fromUtf8(b1)}};
            const std::pair<const char *, const char *> groups[]
                = {{"grup1", g1}, {"grup2", g2}, {"grup3", g3}};
            for (const auto &[column, value] : groups)
                if (value)
                    m.insert(QString::fromLatin1(column), QString::fromUtf8(value));
            if (address)
                m.insert(QStringLiteral("adres"), QString::fromUtf8(address));
            return m;
        };
        account(u"C001"_s, u"ALFA TİCARET"_s, u"Ali Veli"_s,
                fields("TL", "MERKEZ", "TOPTAN", "İSTANBUL", "A", "Kadıköy"));
        account(u"C002"_s, u"istanbul ltd"_s, u"ayşe"_s, fields("TL", "ŞUBE1", "TOPTAN", nullptr, "B"));
        account(u"C003"_s, u"IRMAK AŞ"_s, u"İsmail"_s,
                fields("$", "ŞUBE1", "PERAKENDE", nullptr, nullptr, "İzmir"));
        account(u"C004"_s, u"ılgaz gıda"_s, QVariant(), fields("€", "MERKEZ", nullptr, "ANKARA", nullptr));
        account(u"C005"_s, u"KARA LİSTEDE"_s, u"Kimse"_s, fields("TL", "MERKEZ", "TOPTAN", nullptr, nullptr));
        shared.db().exec(u"UPDATE musteri SET kara = 'E' WHERE musterino = 'C005'"_s);
        account(u"C006"_s, QVariant(), u"Ünvansız"_s, fields("TL", "MERKEZ", nullptr, nullptr, nullptr));
        account(u"C007"_s, u"50%_İNDİRİM"_s, u"x"_s, fields("TL", "ŞUBE2", "ŞUBE2", nullptr, nullptr));
        account(u"C008"_s, u"500 LTD"_s, u"y"_s, fields("TL", "ŞUBE2", nullptr, nullptr, nullptr));
    }

    QStringList codes(const AccountListQuery &q) const
    {
        const AccountRows found = accountListRows(shared.db(), q);
        EXPECT_TRUE(found.ok()) << found.error.toStdString();
        QStringList out;
        for (const AccountListRow &r : found.rows)
            out << r.code;
        return out;
    }
};

struct Case
{
    const char *what;
    std::function<void(AccountListQuery &)> set;
    QStringList expected;
};

} // namespace

TEST_F(AccountListTest, FiltersByTypeGroupBranchAndTypedText)
{
    const QString all = allBranchesText();
    const QList<Case> cases {
        {"empty text on the title: no black-listed account, no account without a title",
         [](AccountListQuery &) {},
         {u"C001"_s, u"C002"_s, u"C003"_s, u"C004"_s, u"C007"_s, u"C008"_s}},
        {"i finds İ, not I", [](AccountListQuery &q) { q.text = u"i"_s; }, {u"C002"_s}},
        {"İ as i", [](AccountListQuery &q) { q.text = u"İST"_s; }, {u"C002"_s}},
        {"ı finds I, not İ", [](AccountListQuery &q) { q.text = u"ı"_s; }, {u"C003"_s, u"C004"_s}},
        {"from the start only", [](AccountListQuery &q) { q.text = u"tic"_s; }, {}},
        {"inside the title when asked",
         [](AccountListQuery &q) {
             q.text = u"tic"_s;
             q.contains = true;
         },
         {u"C001"_s}},
        {"% and _ stand for themselves", [](AccountListQuery &q) { q.text = u"50%_"_s; }, {u"C007"_s}},
        {"an apostrophe is a character like any other", [](AccountListQuery &q) { q.text = u"o'"_s; }, {}},
        {"% does not match any text", [](AccountListQuery &q) { q.text = u"5%"_s; }, {}},
        {"codes from their start, even when asked inside",
         [](AccountListQuery &q) {
             q.column = 0;
             q.text = u"00"_s;
             q.contains = true;
         },
         {}},
        {"code",
         [](AccountListQuery &q) {
             q.column = 0;
             q.text = u"c00"_s;
         },
         {u"C001"_s, u"C002"_s, u"C003"_s, u"C004"_s, u"C006"_s, u"C007"_s, u"C008"_s}},
        {"columns 2 to 5 search the person name",
         [](AccountListQuery &q) {
             q.column = 4;
             q.text = u"a"_s;
         },
         {u"C001"_s, u"C002"_s}},
        {"column 6 the address",
         [](AccountListQuery &q) {
             q.column = 6;
             q.text = u"i"_s;
         },
         {u"C003"_s}},
        {"account type", [](AccountListQuery &q) { q.accountType = u"$"_s; }, {u"C003"_s}},
        {"a group replaces the account type",
         [](AccountListQuery &q) {
             q.accountType = u"$"_s;
             q.group1 = u"TOPTAN"_s;
         },
         {u"C001"_s, u"C002"_s}},
        {"grup1 and grup3",
         [](AccountListQuery &q) {
             q.group1 = u"TOPTAN"_s;
             q.group3 = u"B"_s;
         },
         {u"C002"_s}},
        {"grup2 alone", [](AccountListQuery &q) { q.group2 = u"ANKARA"_s; }, {u"C004"_s}},
        {"all three groups",
         [](AccountListQuery &q) {
             q.group1 = u"TOPTAN"_s;
             q.group2 = u"İSTANBUL"_s;
             q.group3 = u"A"_s;
         },
         {u"C001"_s}},
        {"a chosen branch",
         [](AccountListQuery &q) {
             q.firmBranch = u"MERKEZ"_s;
             q.branch = u"ŞUBE1"_s;
         },
         {u"C002"_s, u"C003"_s}},
        {"every branch",
         [all](AccountListQuery &q) {
             q.firmBranch = u"MERKEZ"_s;
             q.branch = all;
         },
         {u"C001"_s, u"C002"_s, u"C003"_s, u"C004"_s, u"C007"_s, u"C008"_s}},
        {"a firm without branches has no branch condition",
         [](AccountListQuery &q) { q.branch = QString(); },
         {u"C001"_s, u"C002"_s, u"C003"_s, u"C004"_s, u"C007"_s, u"C008"_s}},
        {"other branches without the delete right do not see the restricted one",
         [all](AccountListQuery &q) {
             q.firmBranch = u"MERKEZ"_s;
             q.branch = all;
             q.restriction = {u"ŞUBE1"_s, u"ŞUBE2"_s};
         },
         {u"C001"_s, u"C004"_s, u"C007"_s, u"C008"_s}},
        {"the delete right sees it",
         [all](AccountListQuery &q) {
             q.firmBranch = u"MERKEZ"_s;
             q.branch = all;
             q.rightDelete = true;
             q.restriction = {u"ŞUBE1"_s, u"ŞUBE2"_s};
         },
         {u"C001"_s, u"C002"_s, u"C003"_s, u"C004"_s, u"C007"_s, u"C008"_s}},
        {"the partner sees restricted accounts of its own group only",
         [all](AccountListQuery &q) {
             q.firmBranch = u"ŞUBE2"_s;
             q.branch = all;
             q.restriction = {u"MERKEZ"_s, u"ŞUBE2"_s};
         },
         {u"C002"_s, u"C003"_s, u"C007"_s, u"C008"_s}},
    };
    for (const Case &c : cases) {
        AccountListQuery q;
        c.set(q);
        EXPECT_EQ(codes(q), c.expected) << c.what;
    }
}

// A server shared with older applications, whose new sessions take backslashes as escapes in
// literals: the typed text is still found as typed.
TEST_F(AccountListTest, TypedTextIsFoundOnAServerWithOlderDefaults)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite has no server defaults";
    const Database old = test::reopenUnderOldDefaults(shared.db());
    ASSERT_TRUE(old.isOpen());
    for (const auto &[text, expected] : {std::pair {u"50%_"_s, QStringList {u"C007"_s}},
                                         {u"i"_s, QStringList {u"C002"_s}},
                                         {u"5%"_s, QStringList()}}) {
        AccountListQuery q;
        q.text = text;
        const AccountRows found = accountListRows(old, q);
        EXPECT_EQ(found.error, QString()) << text.toStdString();
        QStringList codes;
        for (const AccountListRow &r : found.rows)
            codes << r.code;
        EXPECT_EQ(codes, expected) << text.toStdString();
    }
}

TEST_F(AccountListTest, RowsAndBalanceTexts)
{
    shared.db().exec(u"UPDATE musteri SET bakiye = ?, \"cep telefonu\" = ? WHERE musterino = ?"_s,
                     {amount("-1234.5"), u"0532"_s, u"C003"_s});
    AccountListQuery q;
    q.column = 0;
    q.text = u"C003"_s;
    const AccountRows found = accountListRows(shared.db(), q);
    ASSERT_EQ(found.rows.size(), 1);
    const AccountListRow &r = found.rows.first();
    EXPECT_EQ(r.title, u"IRMAK AŞ"_s);
    EXPECT_EQ(r.mobile, u"0532"_s);
    EXPECT_EQ(r.address, u"İzmir"_s);
    EXPECT_EQ(r.balance, ToMoney(u"-1234.5"_s));
    EXPECT_EQ(balanceText(r.balance, r.currency, 2), u"-1,234.50  $"_s);
    EXPECT_EQ(balanceText(Money::fromInt(7), u"TL"_s, 2), u"7.00 TL"_s);
}

TEST_F(AccountListTest, GroupListsOfABranchOrOfAll)
{
    const GroupLists all = accountGroupLists(shared.db(), allBranchesText());
    EXPECT_EQ(all.group1, (QStringList {u"PERAKENDE"_s, u"ŞUBE2"_s, u"TOPTAN"_s}));
    EXPECT_EQ(all.group2, (QStringList {u"ANKARA"_s, u"İSTANBUL"_s}));
    const GroupLists branch = accountGroupLists(shared.db(), u"ŞUBE1"_s);
    EXPECT_EQ(branch.group1, (QStringList {u"PERAKENDE"_s, u"TOPTAN"_s}));
    EXPECT_TRUE(branch.group2.isEmpty());
    EXPECT_EQ(branch.group3, QStringList {u"B"_s});
}

TEST_F(AccountListTest, GroupEditWritesTheMarkedAccountsOnly)
{
    EXPECT_EQ(applyAccountGroupEdit(shared.db(), u"GRUP2"_s, u"YENİ"_s, {u"C001"_s, u"C003"_s}), QString());
    const Rows rows = shared.db().rows(u"SELECT musterino FROM musteri WHERE grup2 = ? ORDER BY musterino"_s,
                                       {u"YENİ"_s});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), u"C001"_s);
    EXPECT_EQ(rows[1].value(0).toString(), u"C003"_s);

    // Longer than the column: said, and nothing written.
    const QString tooLong = QString(21, u'X');
    EXPECT_EQ(applyAccountGroupEdit(shared.db(), u"GRUP1"_s, tooLong, {u"C001"_s}),
              u"Grup En Fazla 20 Karakter Olabilir!"_s);
    EXPECT_EQ(applyAccountGroupEdit(shared.db(), u"GRUP3"_s, QString(30, u'Y'), {u"C001"_s}), QString());
    EXPECT_EQ(shared.db().scalar(u"SELECT grup1 FROM musteri WHERE musterino = 'C001'"_s).toString(),
              u"TOPTAN"_s);
    // Another field changes nothing.
    EXPECT_EQ(applyAccountGroupEdit(shared.db(), u"ADRES"_s, u"Z"_s, {u"C001"_s}), QString());
    EXPECT_EQ(shared.db().scalar(u"SELECT count(*) FROM musteri WHERE adres = 'Z'"_s).toInt(), 0);
}

TEST_F(AccountListTest, PrintRowsTakeTheListsTexts)
{
    const QList<QVariantMap> rows = accountListPrintRows(
        {{u"C1"_s, QString(80, u'T'), QString(60, u'N'), u"tel"_s, u"0555"_s, u"5.00 TL"_s, u"adres"_s}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"kod"_s), u"C1"_s);
    EXPECT_EQ(rows[0].value(u"firma"_s).toString().size(), 70);
    EXPECT_EQ(rows[0].value(u"ad"_s).toString().size(), 50);
    EXPECT_EQ(rows[0].value(u"cep"_s), u"0555"_s);
    EXPECT_EQ(rows[0].value(u"bak"_s), u"5.00 TL"_s);
}
