// The accounts the SMS page offers, by branch and group.
#include "core/schema/catalog.h"
#include "core/sms/sms_page.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class SmsPageRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"musteri"_s))); }

    void addAccount(const QString &name, const QString &branch, const QString &group1, const QString &group2)
    {
        const ExecResult r = shared.db().exec(
            uR"(INSERT INTO musteri (firmaismi, adsoyad, "cep telefonu", bakiye, b1, grup1, grup2) VALUES (?, ?, ?, ?, ?, ?, ?))"_s,
            {name, u"Yetkili "_s + name, u"0532 000 00 0"_s + QString::number(name.size() % 10),
             QVariant::fromValue(Money::fromUnits(125000)), branch, group1, group2});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    QStringList names(const QString &branch, const SmsRecipientFilter &filter = {})
    {
        QStringList out;
        for (const SmsRecipientRow &row : smsRecipientRows(shared.db(), branch, filter))
            out << row.name;
        return out;
    }

    test::ProgramDir home;
    test::FreshDatabase shared;
};

} // namespace

TEST_F(SmsPageRowsTest, BranchesSeeTheirOwnAccountsAndGroupsNarrowTheList)
{
    addAccount(u"ZEYTİN"_s, u"ANKARA"_s, u"TOPTAN"_s, u"A"_s);
    addAccount(u"ARMUT"_s, u"IZMIR"_s, u"TOPTAN"_s, u"B"_s);
    addAccount(u"ELMA"_s, u"ANKARA"_s, u"PERAKENDE"_s, QString());
    addAccount(u"KİRAZ"_s, u"ANKARA"_s, QString(), u"B"_s);

    const struct
    {
        const char *branch;
        SmsRecipientFilter filter;
        QStringList names;
    } cases[] = {
        {"-", {}, {u"ARMUT"_s, u"ELMA"_s, u"KİRAZ"_s, u"ZEYTİN"_s}},
        {"MERKEZ", {}, {u"ARMUT"_s, u"ELMA"_s, u"KİRAZ"_s, u"ZEYTİN"_s}},
        {"ANKARA", {}, {u"ELMA"_s, u"KİRAZ"_s, u"ZEYTİN"_s}},
        {"ANKARA", {u"TOPTAN"_s, {}, {}}, {u"ZEYTİN"_s}},
        {"-", {{}, u"B"_s, {}}, {u"ARMUT"_s, u"KİRAZ"_s}},
        {"-", {u"TOPTAN"_s, u"B"_s, {}}, {u"ARMUT"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names(QString::fromLatin1(c.branch), c.filter), c.names) << c.branch;

    const QList<SmsRecipientRow> rows = smsRecipientRows(shared.db(), u"IZMIR"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].contact, u"Yetkili ARMUT"_s);
    EXPECT_EQ(rows[0].gsm, u"0532 000 00 05"_s);
    EXPECT_EQ(rows[0].balance, Money::fromUnits(125000));

    EXPECT_EQ(accountGroupValues(shared.db(), 1), QStringList({u"PERAKENDE"_s, u"TOPTAN"_s}));
    EXPECT_EQ(accountGroupValues(shared.db(), 2), QStringList({u"A"_s, u"B"_s}));
    EXPECT_TRUE(accountGroupValues(shared.db(), 3).isEmpty());
}
