// An account's discounts by item and its accounting sub-accounts.
#include "accounts/card/account_discounts.h"
#include "accounts_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class AccountDiscountsTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"stok"_s)));
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"muhasebe"_s)));
        for (const char *name : {"ÇİMENTO 50 KG", "KUM"}) {
            const ExecResult r = firm.db().insertRow(
                u"stok"_s,
                {{u"stokkodu"_s, QString::fromUtf8(name).left(3)}, {u"stokismi"_s, QString::fromUtf8(name)}});
            ASSERT_TRUE(r.ok) << r.error.toStdString();
        }
    }
    QStringList lines(const QString &code) const
    {
        QStringList out;
        for (const AccountDiscountLine &l : accountDiscountLines(shared.db(), code).lines)
            out << u"%1 %2 %3"_s.arg(l.item, l.rate.toPlainString(), l.amount.toPlainString());
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(AccountDiscountsTest, AnItemHasOneLineThatASaveReplaces)
{
    struct Case
    {
        const char *item, *rate, *amount;
        DiscountLineSaved outcome;
        QStringList after;
    };
    const Case cases[] = {
        {"ÇİMENTO 50 KG", "5", "0", DiscountLineSaved::Saved, {u"ÇİMENTO 50 KG 5 0"_s}},
        {"ÇİMENTO 50 KG", "0", "20", DiscountLineSaved::Saved, {u"ÇİMENTO 50 KG 0 20"_s}},
        {"KUM", "2.5", "0", DiscountLineSaved::Saved, {u"KUM 2.5 0"_s, u"ÇİMENTO 50 KG 0 20"_s}},
        {"ÇAKIL", "3", "0", DiscountLineSaved::UnknownItem, {u"KUM 2.5 0"_s, u"ÇİMENTO 50 KG 0 20"_s}},
        {"KUM", "0", "0", DiscountLineSaved::Nothing, {u"KUM 2.5 0"_s, u"ÇİMENTO 50 KG 0 20"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const AccountDiscountLine line {QString::fromUtf8(c.item), ToMoney(QString::fromLatin1(c.rate)),
                                        ToMoney(QString::fromLatin1(c.amount))};
        EXPECT_EQ(SaveAccountDiscountLine(shared.db(), firm.db(), u"0042"_s, line), c.outcome);
        QStringList expected = c.after;
        expected.sort();
        EXPECT_EQ(lines(u"0042"_s), expected);
    }
    EXPECT_TRUE(lines(u"0043"_s).isEmpty());

    // A delete takes the item's lines of that rate, of this account only.
    insert(u"iskontolar"_s, {{u"ckod"_s, u"0042"_s}, {u"stok"_s, u"KUM"_s}, {u"isk"_s, amount("0")}});
    insert(u"iskontolar"_s, {{u"ckod"_s, u"0043"_s}, {u"stok"_s, u"KUM"_s}, {u"isk"_s, amount("2.5")}});
    EXPECT_TRUE(DeleteAccountDiscountLine(shared.db(), u"0042"_s, u"KUM"_s, ToMoney(u"2.5"_s)).isEmpty());
    EXPECT_EQ(lines(u"0042"_s), (QStringList {u"KUM 0 0"_s, u"ÇİMENTO 50 KG 0 20"_s}));
    EXPECT_EQ(lines(u"0043"_s), QStringList {u"KUM 2.5 0"_s});
}

TEST_F(AccountDiscountsTest, AccountingCodesReplaceTheCardsOwnAndNeedTheCard)
{
    const QList<AccountingCodeLine> typed {
        {u"120.01.002"_s, u"ŞUBE"_s, u"Konak"_s, u"111"_s, u"İzmir"_s},
        {u"120.01.003"_s, QString(), u"Konak"_s, u"222"_s, QString()}, // no name: left out
        {QString(), u"BOŞ"_s, QString(), QString(), QString()}, // no code: left out
        {u"120.01.001"_s, u"MERKEZ"_s, QString(), QString(), QString()},
    };
    EXPECT_EQ(SaveAccountingCodes(shared.db(), u"0042"_s, u"120.01"_s, typed), AccountingCodesSaved::NoCard);
    EXPECT_EQ(count(u"muhasebe"_s), 0);

    insert(u"musteri"_s, {{u"musterino"_s, u"0042"_s}, {u"firmaismi"_s, u"KUZEY"_s}});
    insert(u"muhasebe"_s, {{u"mh_ckod"_s, u"0042"_s}, {u"mh_kod"_s, u"eski"_s}, {u"mh_ad"_s, u"ESKİ"_s}});
    insert(u"muhasebe"_s, {{u"mh_ckod"_s, u"0099"_s}, {u"mh_kod"_s, u"başka"_s}, {u"mh_ad"_s, u"BAŞKA"_s}});
    EXPECT_EQ(SaveAccountingCodes(shared.db(), u"0042"_s, QString(), typed), AccountingCodesSaved::Nothing);
    EXPECT_EQ(SaveAccountingCodes(shared.db(), u"0042"_s, u"120.01"_s, typed), AccountingCodesSaved::Saved);

    const AccountingCodeLines saved = accountingCodeLines(shared.db(), u"0042"_s);
    ASSERT_EQ(saved.lines.size(), 2);
    EXPECT_EQ(saved.lines[0].name, u"MERKEZ"_s); // by name
    EXPECT_EQ(saved.lines[1].code, u"120.01.002"_s);
    EXPECT_EQ(saved.lines[1].address, u"İzmir"_s);
    EXPECT_EQ(count(u"muhasebe"_s, u"WHERE mh_anakod = ?"_s, {u"120.01"_s}), 2);
    EXPECT_EQ(count(u"muhasebe"_s, u"WHERE mh_ckod = ?"_s, {u"0099"_s}), 1);
    EXPECT_EQ(shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"0042"_s}}).value(u"b2"_s).toString(),
              u"120.01"_s);
}
