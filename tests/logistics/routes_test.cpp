// Routes, their office lists and the ticket offices: one route a name, lists shared by the first
// 20 characters of the name and kept in order, and the pumps that share the offices' table left
// alone.
#include "logistics_fixture.h"
#include "logistics/routes.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class RoutesTest : public LogisticsTest
{
protected:
    static Route route(const QString &name, const char *price = "900")
    {
        return {name,
                u"3"_s,
                ToMoney(u"1250.5"_s),
                Money::fromInt(400),
                Money::fromInt(200),
                Money::fromInt(150),
                ToMoney(u"87.25"_s),
                Money::fromInt(1250),
                Money::fromInt(60),
                ToMoney(QString::fromLatin1(price))};
    }
    RouteSave save(const Route &r, const QStringList &offices = {})
    {
        const RouteSave saved = SaveRoute(firm(), r, offices);
        EXPECT_TRUE(saved.saved) << saved.error.toStdString();
        return saved;
    }
    QStringList officeRows(const QString &key)
    {
        QStringList out;
        for (const Row &r :
             firm().rows(u"SELECT kno, ad FROM pompaana WHERE kod = ? AND ada = ? ORDER BY kno"_s,
                         {routeOfficeKind(), key}))
            out << ToMoney(r.value(0)).toPlainString() + u':' + r.value(1).toString();
        return out;
    }
    QStringList pumpRows()
    {
        QStringList out;
        for (const Row &r : firm().rows(u"SELECT ad, ada, kno FROM pompaana WHERE kod = '0' ORDER BY ad"_s))
            out << r.value(0).toString() + u'|' + r.value(1).toString() + u'|'
                    + ToMoney(r.value(2)).toPlainString();
        return out;
    }
};

} // namespace

TEST_F(RoutesTest, ANewRouteUnderAStoredNameOverwritesItAndIsListedOnce)
{
    const QString name = u"MERSİN LİMAN - GAZİANTEP OSB"_s;
    EXPECT_TRUE(save(route(name), {u"ADANA"_s}).added);
    // Saved again as new, with other figures: the one row takes them.
    const RouteSave again = save(route(name, "950"), {u"ADANA"_s});
    EXPECT_FALSE(again.added);
    EXPECT_EQ(routeNames(firm()), QStringList {name});
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM servisana"_s), 1);

    const NamedRow stored = firm().selectRow(u"servisana"_s, {{u"belge"_s, name}});
    expectRow(stored.values,
              {{u"fis"_s, u"3"_s},
               {u"plaka"_s, u"1250.5"_s},
               {u"tarih"_s, QDate(2025, 3, 10)},
               {u"sofor"_s, u"-"_s},
               {u"evr"_s, money("0")},
               {u"kredi"_s, money("0")},
               {u"bmik"_s, money("0")},
               {u"amik"_s, money("400")},
               {u"smik"_s, money("200")},
               {u"nakit"_s, money("150")},
               {u"cek"_s, money("87.25")},
               {u"senet"_s, money("1250")},
               {u"masraf"_s, money("60")},
               {u"satis"_s, money("950")}});
    const std::optional<Route> loaded = loadRoute(firm(), name);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->breakCost, ToMoney(u"1250.5"_s));
    EXPECT_EQ(loaded->price, Money::fromInt(950));
    EXPECT_FALSE(loadRoute(firm(), u"YOK"_s));
    // An empty name saves nothing.
    const QStringList before = firmRows();
    EXPECT_FALSE(SaveRoute(firm(), route(u"  "_s), {u"ADANA"_s}).saved);
    EXPECT_EQ(firmRows(), before);
}

TEST_F(RoutesTest, NamesAlikeInTheirFirst20CharactersShareOneOfficeList)
{
    const QString a = u"ANKARA İSTANBUL EKSPRES A"_s, b = u"ANKARA İSTANBUL EKSPRES B"_s;
    ASSERT_EQ(routeOfficeKey(a), routeOfficeKey(b));
    save(route(a), {u"KIZILAY"_s, u"AŞTİ"_s});
    save(route(b), {u"ESENLER"_s});
    EXPECT_EQ(routeOffices(firm(), a), QStringList {u"ESENLER"_s})
        << "the save of one replaces the list of both";
    ASSERT_TRUE(DeleteRoute(firm(), b).isEmpty());
    EXPECT_TRUE(routeOffices(firm(), a).isEmpty()) << "the delete of one removes the list of both";
    EXPECT_EQ(routeNames(firm()), QStringList {a});
}

TEST_F(RoutesTest, OfficesKeepTheirListOrderThroughSavesAndFeeChanges)
{
    const QString r1 = u"İZMİR - ANTALYA"_s, r2 = u"İZMİR - DENİZLİ"_s;
    save(route(r1), {u"BORNOVA"_s, u"AYDIN"_s, u"MUĞLA"_s});
    save(route(r2), {u"MUĞLA"_s, QString(), u"BORNOVA"_s}); // an empty entry is left out
    EXPECT_EQ(officeRows(routeOfficeKey(r1)), (QStringList {u"0:BORNOVA"_s, u"1:AYDIN"_s, u"2:MUĞLA"_s}));
    EXPECT_EQ(officeRows(routeOfficeKey(r2)), (QStringList {u"0:MUĞLA"_s, u"2:BORNOVA"_s}));

    save(route(r1), {u"BORNOVA"_s, u"MUĞLA"_s});
    EXPECT_EQ(officeRows(routeOfficeKey(r1)), (QStringList {u"0:BORNOVA"_s, u"1:MUĞLA"_s}));

    test::DialogsScope dialogs;
    for (const QString &office : {u"BORNOVA"_s, u"MUĞLA"_s})
        ASSERT_TRUE(SaveTicketOffice(firm(), office, Money::fromInt(25)));
    ASSERT_TRUE(SaveTicketOffice(firm(), u"MUĞLA"_s, Money::fromInt(40)));
    EXPECT_EQ(routeOffices(firm(), r1), (QStringList {u"BORNOVA"_s, u"MUĞLA"_s}));
    EXPECT_EQ(routeOffices(firm(), r2), (QStringList {u"MUĞLA"_s, u"BORNOVA"_s}));
}

TEST_F(RoutesTest, ATicketOfficeIsSavedWithItsFeeOnEveryRowOfItsNameAndDeleted)
{
    test::DialogsScope dialogs;
    bool added = false;
    ASSERT_TRUE(SaveTicketOffice(firm(), u"ESENLER"_s, ToMoney(u"12.5"_s), &added));
    EXPECT_TRUE(added);
    EXPECT_EQ(ticketOfficeFee(firm(), u"ESENLER"_s), ToMoney(u"12.5"_s));
    EXPECT_EQ(ticketOfficeNames(firm()), QStringList {u"ESENLER"_s});
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Yazane Kaydedildi."_s);
    EXPECT_EQ(dialogs->entries[0].title, u"Mesaj"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);

    // A second row of the name (two stations adding it at once) takes the fee as well.
    insertRow(firm(), u"pompaana"_s,
              {{u"kod"_s, ticketOfficeKind()},
               {u"ad"_s, u"ESENLER"_s},
               {u"ada"_s, u"-"_s},
               {u"kno"_s, money("1")}});
    ASSERT_TRUE(SaveTicketOffice(firm(), u"ESENLER"_s, Money::fromInt(15), &added));
    EXPECT_FALSE(added);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM pompaana WHERE kod = ? AND ad = ? AND kno = 15"_s,
                    {ticketOfficeKind(), u"ESENLER"_s}),
              2);

    save(route(u"ANKARA - ESENLER"_s), {u"ESENLER"_s});
    ASSERT_TRUE(DeleteTicketOffice(firm(), u"ESENLER"_s));
    EXPECT_EQ(dialogs->texts().last(), u"Yazane Silindi."_s);
    EXPECT_FALSE(ticketOfficeFee(firm(), u"ESENLER"_s));
    EXPECT_EQ(routeOffices(firm(), u"ANKARA - ESENLER"_s), QStringList {u"ESENLER"_s})
        << "routes keep calling";
    // An empty name does nothing and says nothing.
    const qsizetype said = dialogs->entries.size();
    EXPECT_FALSE(SaveTicketOffice(firm(), QString(), Money::fromInt(1)));
    EXPECT_FALSE(DeleteTicketOffice(firm(), u" "_s));
    EXPECT_EQ(dialogs->entries.size(), said);
}

TEST_F(RoutesTest, ThePumpsOfTheSameTableSurviveEveryOperation)
{
    // Pumps whose name is an office's and whose island is a route's list key.
    insertRow(firm(), u"pompaana"_s,
              {{u"kod"_s, u"0"_s}, {u"ad"_s, u"BORNOVA"_s}, {u"ada"_s, u"İZMİR"_s}, {u"kno"_s, 3}});
    insertRow(firm(), u"pompaana"_s,
              {{u"kod"_s, u"0"_s}, {u"ad"_s, u"P2"_s}, {u"ada"_s, u"1"_s}, {u"kno"_s, 4}});
    const QStringList pumps = pumpRows();
    test::DialogsScope dialogs;
    save(route(u"İZMİR"_s), {u"BORNOVA"_s});
    save(route(u"İZMİR"_s), {});
    ASSERT_TRUE(SaveTicketOffice(firm(), u"BORNOVA"_s, Money::fromInt(5)));
    ASSERT_TRUE(DeleteTicketOffice(firm(), u"BORNOVA"_s));
    ASSERT_TRUE(DeleteRoute(firm(), u"İZMİR"_s).isEmpty());
    EXPECT_EQ(pumpRows(), pumps);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM pompaana"_s), 2);
}

TEST_F(RoutesTest, NamesWithAnApostropheRoundTrip)
{
    test::DialogsScope dialogs;
    const QString name = u"KAPTAN'IN YOLU"_s, office = u"ALİ'NİN YAZANESİ"_s;
    ASSERT_TRUE(SaveTicketOffice(firm(), office, Money::fromInt(30)));
    save(route(name), {office});
    EXPECT_EQ(routeNames(firm()), QStringList {name});
    ASSERT_TRUE(loadRoute(firm(), name));
    EXPECT_EQ(loadRoute(firm(), name)->name, name);
    EXPECT_EQ(routeOffices(firm(), name), QStringList {office});
    EXPECT_EQ(ticketOfficeFee(firm(), office), Money::fromInt(30));
    ASSERT_TRUE(DeleteRoute(firm(), name).isEmpty());
    EXPECT_TRUE(routeNames(firm()).isEmpty());
    EXPECT_TRUE(routeOffices(firm(), name).isEmpty());
}
