#include "main_window_fixture.h"
#include "shell/main_menu_tree.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

QStringList rootKeys(const QList<MenuNode> &nodes)
{
    QStringList keys;
    for (const MenuNode &n : nodes) {
        if (n.parent.isEmpty())
            keys << n.key;
    }
    return keys;
}

QStringList childrenOf(const QList<MenuNode> &nodes, const QString &parent)
{
    QStringList keys;
    for (const MenuNode &n : nodes) {
        if (n.parent == parent)
            keys << n.key;
    }
    return keys;
}

MenuGroupFlags flagsOf(std::initializer_list<std::pair<int, int>> values)
{
    MenuGroupFlags f;
    for (auto [index, value] : values)
        f.set(index, value);
    return f;
}

} // namespace

TEST(MainMenuTree, FixedNodesAreUniqueAndComplete)
{
    const QList<MenuNode> nodes = allFixedMenuNodes();
    EXPECT_EQ(nodes.size(), 179);
    EXPECT_EQ(rootKeys(nodes).size(), 18);
    QSet<QString> keys;
    for (const MenuNode &n : nodes) {
        EXPECT_FALSE(keys.contains(n.key)) << n.key.toStdString();
        keys.insert(n.key);
        if (!n.parent.isEmpty()) {
            EXPECT_TRUE(keys.contains(n.parent)) << n.key.toStdString();
        }
    }
}

TEST(MainMenuTree, MenuFlagsGateGroupsAndPictures)
{
    const QStringList allPictures {u"Image11"_s, u"Image3"_s,  u"Image7"_s,  u"Image5"_s, u"Image6"_s,
                                   u"Image4"_s,  u"Image13"_s, u"Image12"_s, u"Image8"_s, u"Image9"_s};
    struct Case
    {
        const char *name;
        MenuGroupFlags flags;
        QString executable;
        QStringList roots;
        QStringList disabledPictures;
    };
    const QList<Case> cases {
        {"new user row",
         MenuGroupFlags::newUserRow(),
         u"zepo"_s,
         {u"tnak"_s, u"uret"_s, u"stok"_s, u"imalat"_s, u"cari"_s, u"cek-senet"_s, u"fatura"_s,
          u"perakende"_s, u"gunluk"_s, u"bankalar"_s, u"siparis"_s, u"personel"_s, u"masraf"_s, u"ortak"_s,
          u"plan"_s, u"arac"_s, u"sistem"_s, u"cikis"_s},
         {}},
        {"nothing on", MenuGroupFlags(), u"zepo"_s, {u"cikis"_s}, allPictures},
        {"accounting executable hides fuel and logistics",
         MenuGroupFlags::newUserRow(),
         u"zepo_Muhasebe"_s,
         {u"stok"_s, u"imalat"_s, u"cari"_s, u"cek-senet"_s, u"fatura"_s, u"perakende"_s, u"gunluk"_s,
          u"bankalar"_s, u"siparis"_s, u"personel"_s, u"masraf"_s, u"ortak"_s, u"plan"_s, u"arac"_s,
          u"sistem"_s, u"cikis"_s},
         {}},
        {"executable name compared with its letter case",
         flagsOf({{16, 1}}),
         u"ZEPO_MUHASEBE"_s,
         {u"uret"_s, u"cikis"_s},
         allPictures},
        {"cash and retail",
         flagsOf({{2, 1}, {6, 1}}),
         u"zepo"_s,
         {u"imalat"_s, u"perakende"_s, u"cikis"_s},
         {u"Image3"_s, u"Image7"_s, u"Image5"_s, u"Image6"_s, u"Image12"_s, u"Image8"_s, u"Image9"_s}},
        {"a flag of 2 is not on",
         flagsOf({{5, 2}, {3, 1}}),
         u"zepo"_s,
         {u"cari"_s, u"cikis"_s},
         {u"Image11"_s, u"Image7"_s, u"Image5"_s, u"Image6"_s, u"Image4"_s, u"Image13"_s, u"Image12"_s,
          u"Image8"_s, u"Image9"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MenuTreeInput in;
        in.flags = c.flags;
        in.executableName = c.executable;
        EXPECT_EQ(rootKeys(buildMainMenuTree(in)), c.roots);
        QStringList disabled = disabledToolbarPictures(c.flags);
        QStringList expected = c.disabledPictures;
        disabled.sort();
        expected.sort();
        EXPECT_EQ(disabled, expected);
    }
}

TEST(MainMenuTree, LogisticsKindChoosesTheSubgroups)
{
    struct Case
    {
        int kind;
        QStringList children;
    };
    const QList<Case> cases {
        {2, {u"tnakusuf"_s, u"tnakufaw"_s, u"nakliye"_s, u"tnaktfufa"_s}},
        {3, {u"tnakusuf"_s, u"tnakufaw"_s, u"otobus"_s, u"tnaktfufa"_s}},
        {4, {u"tnakusuf"_s, u"tnakufaw"_s, u"nak"_s, u"tnaktfufa"_s}},
        {5, {u"tnakusuf"_s, u"tnakufaw"_s, u"nakliye"_s, u"otobus"_s, u"nak"_s, u"tnaktfufa"_s}},
        {0, {u"tnakusuf"_s, u"tnakufaw"_s, u"tnaktfufa"_s}},
    };
    for (const Case &c : cases) {
        MenuTreeInput in;
        in.flags = flagsOf({{17, 1}, {18, c.kind}});
        const QList<MenuNode> nodes = buildMainMenuTree(in);
        EXPECT_EQ(childrenOf(nodes, u"tnak"_s), c.children) << "m18 = " << c.kind;
        // The children of a skipped subgroup go with it.
        EXPECT_EQ(childrenOf(nodes, u"nntnaktfufadepo"_s).isEmpty(), c.kind != 2 && c.kind != 5);
    }
    // The first root is what Form1 reads.
    MenuTreeInput fuel;
    fuel.flags = flagsOf({{16, 1}, {1, 1}});
    EXPECT_EQ(buildMainMenuTree(fuel).first().caption, u"Petrol"_s);
}

TEST(MainMenuTree, FirmNodesKeepTheirRowPosition)
{
    MenuTreeInput in;
    in.flags = flagsOf({{15, 1}});
    in.firms = {{u"A"_s, u"A"_s},  {u"B"_s, QString()}, {u"C"_s, u"D"_s},
                {u"G1"_s, u"G"_s}, {u"G2"_s, u"AG"_s},  {u"KASA10"_s, QString()}};
    in.firmCode = u"B"_s;
    in.currentUserName = u"KASA1"_s;

    auto firmNodes = [&] {
        QStringList out;
        for (const MenuNode &n : buildMainMenuTree(in)) {
            if (n.parent == u"sistem")
                out << n.key + u'=' + n.caption;
        }
        return out;
    };
    EXPECT_EQ(firmNodes(), (QStringList {u"sistem1=A"_s, u"sistem3=C"_s, u"sistem6=KASA10"_s}));
    EXPECT_EQ(buildMainMenuTree(in).last().key, u"cikis"_s);

    in.firmAccessByUserName = 1; // only firms named after the user
    EXPECT_EQ(firmNodes(), QStringList {u"sistem6=KASA10"_s});
    in.currentUserName = u"MERKEZ1"_s;
    EXPECT_EQ(firmNodes().size(), 3);
    in.currentUserName = u"KASA2"_s;
    in.supportLogin = true;
    EXPECT_EQ(firmNodes().size(), 3);

    in.flags = MenuGroupFlags(); // no "Firma Seçimi" group, no firm nodes
    EXPECT_TRUE(firmNodes().isEmpty());
}

TEST(MainMenuTree, MenuRowOfANewUserIsWrittenOnce)
{
    test::ProgramDir dir;
    test::FreshDatabase master;
    test::createMainWindowTables(master.db());
    const MenuGroupFlags first = loadMenuRow(master.db(), u"7"_s);
    EXPECT_EQ(first.value(1), 1);
    EXPECT_EQ(first.value(18), 5);
    EXPECT_EQ(first.value(25), 1);
    master.db().exec(u"update menu set m3 = 0 where kod = ?"_s, {u"7"_s});
    const MenuGroupFlags again = loadMenuRow(master.db(), u"7"_s);
    EXPECT_EQ(again.value(3), 0);
    EXPECT_EQ(master.db().scalar(u"select count(*) from menu"_s).toInt(), 1);
}
