// The black list: balances summed from the ledger first, the branch rule, and the total that
// leaves credit balances out.
#include "../entry_fixture.h"
#include "accounts/black_list/black_list.h"

using namespace zepo;
using namespace zepo::accounts;
using namespace zepo::test;
using namespace Qt::StringLiterals;

TEST(BlackList, ListsTheBranchsBlackListedAccountsAndSumsWhatTheyOwe)
{
    EntryDatabases db {true};
    auto card
        = [&](const char *code, const char *list, const char *branch, const char *debit, const char *credit) {
              db.insert(db.shared(), u"musteri"_s,
                        {{u"musterino"_s, QString::fromUtf8(code)},
                         {u"firmaismi"_s, u"ÇOK UZUN BİR FİRMA ÜNVANI OLAN TİCARET ŞİRKETİ"_s},
                         {u"cep telefonu"_s, u"0532"_s},
                         {u"kara"_s, QString::fromUtf8(list)},
                         {u"b1"_s, QString::fromUtf8(branch)},
                         {u"bakiye"_s, amountOf("0")}});
              db.insert(db.shared(), u"evraklar"_s,
                        {{u"musterikodu"_s, QString::fromUtf8(code)},
                         {u"borc"_s, amountOf(debit)},
                         {u"alacak"_s, amountOf(credit)}});
          };
    card("A", "E", "MERKEZ", "500", "0");
    card("B", "E", "ŞUBE2", "0", "300");
    card("C", "H", "MERKEZ", "900", "0");
    card("D", "E", "ŞUBE2", "250.5", "0");

    const struct
    {
        const char *branch;
        QStringList codes;
        const char *total;
    } cases[] = {
        {"-", {u"A"_s, u"B"_s, u"D"_s}, "750.5"},
        {"MERKEZ", {u"A"_s, u"B"_s, u"D"_s}, "750.5"},
        {"ŞUBE2", {u"B"_s, u"D"_s}, "250.5"},
        {"ŞUBE9", {}, "0"},
    };
    for (const auto &c : cases) {
        const BlackList list = FillBlackList(db.shared(), QString::fromUtf8(c.branch), 2);
        ASSERT_TRUE(list.error.isEmpty()) << list.error.toStdString();
        QStringList codes;
        for (const BlackListRow &r : list.rows)
            codes << r.code;
        EXPECT_EQ(codes, c.codes) << c.branch;
        EXPECT_EQ(list.total, m(c.total)) << c.branch;
    }

    const BlackList all = FillBlackList(db.shared(), u"-"_s, 2);
    ASSERT_EQ(all.rows.size(), 3);
    EXPECT_EQ(all.rows[1].balanceText, u"-300.00"_s);
    const QList<QVariantMap> printed = blackListPrintRows(all.rows);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[0][u"firma"_s].toString(), u"ÇOK UZUN BİR FİRMA ÜNVANI OLAN"_s);
    EXPECT_EQ(printed[1][u"bak"_s].toString(), all.rows[1].balanceText);
    EXPECT_EQ(printed[2][u"cep"_s].toString(), u"0532"_s);
}
