#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"

namespace zepo::schema {

using namespace Qt::StringLiterals;

void declareFuelTables(Registry &registry)
{
    // Counters of the station and the state of the active shift, one row read and updated in
    // place; a new firm starts every counter at 1 with no shift open ("K").
    Table pkno = makeTable(u"pkno"_s, Home::Firm, {});
    const QStringList counters = {u"pkno"_s,  u"vkno"_s,   u"tkno"_s,    u"tbkno"_s,   u"takno"_s,
                                  u"tdkno"_s, u"sonfis"_s, u"satdkno"_s, u"satakno"_s, u"avkno"_s};
    QVariantMap shiftState;
    for (const QString &c : counters) {
        pkno.columns << money(c);
        shiftState.insert(c, QVariant::fromValue(Money::fromInt(1)));
    }
    pkno.columns << varchar(u"svdurum"_s, 5) << varchar(u"avad"_s, 50) << varchar(u"avpkod"_s, 50)
                 << varchar(u"avpad"_s, 50) << datetime(u"avtarih"_s);
    shiftState.insert(u"svdurum"_s, u"K"_s);
    shiftState.insert(u"avad"_s, u"-"_s);
    shiftState.insert(u"avpkod"_s, u"-"_s);
    shiftState.insert(u"avpad"_s, u"-"_s);
    shiftState.insert(u"avtarih"_s, midnight(QDate(2011, 1, 1)));
    pkno.seedRows = {shiftState};
    registry.add(pkno);

    registry.add(makeTable(u"vardiye"_s, Home::Firm,
                           {varchar(u"kod"_s, 20), varchar(u"ad"_s, 50), varchar(u"saat"_s, 20),
                            varchar(u"pkod"_s, 20), varchar(u"pad"_s, 50), money(u"kno"_s)}));

    registry.add(
        makeTable(u"pompaana"_s, Home::Firm,
                  {varchar(u"kod"_s, 20), varchar(u"ad"_s, 30), varchar(u"ada"_s, 20), money(u"kno"_s)}));

    Table tabanca = makeTable(u"tabanca"_s, Home::Firm,
                              {varchar(u"kod"_s, 30), varchar(u"ad"_s, 30), money(u"kno"_s), money(u"evr"_s),
                               varchar(u"tad"_s, 20), varchar(u"tank"_s, 20), varchar(u"tkod"_s, 20),
                               varchar(u"pad"_s, 30), varchar(u"pada"_s, 30), money(u"totalizor"_s),
                               varchar(u"pkod"_s, 30), varchar(u"tbn"_s, 10).upgrade(),
                               varchar(u"cpu"_s, 10).upgrade()});
    tabanca.fill = [](const Database &db) { fillNulls(db, u"tabanca"_s, {u"tbn"_s, u"cpu"_s}, emptyText()); };
    registry.add(tabanca);

    registry.add(
        makeTable(u"tankana"_s, Home::Firm,
                  {varchar(u"kod"_s, 20), varchar(u"ad"_s, 50), money(u"hacim"_s), money(u"girenmik"_s),
                   money(u"cikanmik"_s), money(u"kalanmik"_s), money(u"seviye"_s), money(u"fiyat"_s),
                   varchar(u"mal"_s, 50), money(u"kno"_s), varchar(u"formul"_s, 100), money(u"girentut"_s),
                   money(u"cikantut"_s), money(u"kalantut"_s)}));

    registry.add(makeTable(u"totana"_s, Home::Firm,
                           {varchar(u"vardiye"_s, 20), varchar(u"sorumlu"_s, 50), money(u"kno"_s),
                            money(u"evr"_s), varchar(u"belge"_s, 100), datetime(u"tarih"_s),
                            money(u"tutar"_s), varchar(u"durum"_s, 10), identity(u"id"_s).upgrade()}));

    registry.add(makeTable(u"totdetay"_s, Home::Firm,
                           {varchar(u"pad"_s, 20), varchar(u"pada"_s, 20), varchar(u"tad"_s, 20),
                            varchar(u"ad"_s, 30), money(u"stotal"_s), money(u"ayar"_s), money(u"itotal"_s),
                            money(u"mik"_s), money(u"fiy"_s), money(u"tut"_s), money(u"kno"_s),
                            money(u"evr"_s), varchar(u"belge"_s, 100), datetime(u"tarih"_s),
                            varchar(u"durum"_s, 10), varchar(u"tank"_s, 20), identity(u"id"_s).upgrade()}));

    registry.add(
        makeTable(u"satana"_s, Home::Firm,
                  {varchar(u"vardiye"_s, 20), datetime(u"tarih"_s), varchar(u"pkod"_s, 20),
                   varchar(u"pad"_s, 50), varchar(u"durum"_s, 5), money(u"evr"_s), varchar(u"belge"_s, 100),
                   money(u"vstutar"_s), money(u"nvtutar"_s), money(u"vgtutar"_s), money(u"mtutar"_s),
                   money(u"ptutar"_s), money(u"mystutar"_s), money(u"dstutar"_s), money(u"toptut"_s),
                   identity(u"id"_s).upgrade(), varchar(u"b1"_s, 50).upgrade()}));

    registry.add(makeTable(u"satdetay"_s, Home::Firm,
                           {datetime(u"tarih"_s),
                            varchar(u"vardiye"_s, 20),
                            varchar(u"fis"_s, 20),
                            varchar(u"mkod"_s, 30),
                            varchar(u"mad"_s, 150),
                            varchar(u"pomp"_s, 50),
                            varchar(u"tabanca"_s, 80),
                            varchar(u"skod"_s, 30),
                            varchar(u"sad"_s, 100),
                            varchar(u"ack"_s, 150),
                            money(u"fiyat"_s),
                            money(u"tutar"_s),
                            varchar(u"islem"_s, 50),
                            money(u"kno"_s),
                            money(u"evr"_s),
                            varchar(u"belge"_s, 100),
                            money(u"miktar"_s),
                            varchar(u"cekno"_s, 30),
                            varchar(u"ilkborclu"_s, 50),
                            varchar(u"banka"_s, 50),
                            varchar(u"odenecekyer"_s, 30),
                            varchar(u"aciklama"_s, 100),
                            varchar(u"sube"_s, 30),
                            datetime(u"vadetrh"_s),
                            varchar(u"nktislem"_s, 50),
                            identity(u"id"_s).upgrade()}));

    Table ozet = makeTable(u"ozet"_s, Home::Firm,
                           {varchar(u"vardiye"_s, 50), varchar(u"pad"_s, 50), varchar(u"pkod"_s, 20)});
    for (const QString &c :
         {u"evr"_s, u"kno"_s, u"ast"_s, u"myst"_s, u"mst"_s, u"vgp"_s, u"tp1"_s, u"tv"_s, u"mas"_s, u"per"_s,
          u"nvo"_s, u"kkst"_s, u"ceksen"_s, u"tp2"_s, u"kog"_s, u"kop"_s, u"tp3"_s})
        ozet.columns << money(c);
    ozet.columns << varchar(u"belge"_s, 100) << money(u"persy"_s) << money(u"pfark"_s) << money(u"tfark"_s)
                 << datetime(u"tarih"_s) << varchar(u"prl"_s, 150) << money(u"prs"_s)
                 << identity(u"id"_s).upgrade()
                 // 1 when the close shared the difference out among the staff: a later share of
                 // nothing in pfark does not unsay it. Empty on a shift closed before it was kept.
                 << integer(u"paylasildi"_s).upgrade();
    registry.add(ozet);

    registry.add(makeTable(u"pkasa"_s, Home::Firm,
                           {datetime(u"saat"_s), datetime(u"tarih"_s), varchar(u"fis"_s, 20),
                            varchar(u"vardiye"_s, 20), varchar(u"pkod"_s, 20), varchar(u"pad"_s, 50),
                            varchar(u"ack"_s, 100), money(u"tutar"_s), money(u"kno"_s), money(u"evr"_s),
                            varchar(u"belge"_s, 100)}));

    registry.add(makeTable(u"ttanit"_s, Home::Firm,
                           {varchar(u"plaka"_s, 20), varchar(u"depo"_s, 20), money(u"kno"_s),
                            varchar(u"sofor"_s, 50), varchar(u"not"_s, 100), money(u"dolum"_s),
                            money(u"satis"_s), money(u"kalan"_s), money(u"hacim"_s), money(u"sayac"_s)}));

    registry.add(
        makeTable(u"tislem"_s, Home::Firm,
                  {datetime(u"tarih"_s), varchar(u"fis"_s, 30), varchar(u"mkod"_s, 30), money(u"kno"_s),
                   varchar(u"skod"_s, 30), varchar(u"islem"_s, 50), money(u"tutar"_s), money(u"miktar"_s),
                   money(u"fiyat"_s), money(u"tkno"_s), varchar(u"ack"_s, 100), money(u"isayac"_s),
                   money(u"ssayac"_s), money(u"mkno"_s), money(u"skno"_s)}));

    Table barkod
        = makeTable(u"barkod"_s, Home::Firm,
                    {varchar(u"barkod"_s, 20), varchar(u"kod"_s, 20),    varchar(u"ad"_s, 100),
                     money(u"mik"_s),          money(u"fiy"_s),          money(u"isk"_s),
                     money(u"kdv"_s),          money(u"tut"_s),          money(u"kno"_s),
                     money(u"evr"_s),          varchar(u"belge"_s, 100), datetime(u"tarih"_s),
                     money(u"durum"_s),        datetime(u"saat"_s),      varchar(u"mkod"_s, 30),
                     varchar(u"mad"_s, 150),   money(u"odenen"_s),       datetime(u"vadetrh"_s),
                     varchar(u"osekli"_s, 10), money(u"mkno"_s),         varchar(u"bkod"_s, 50),
                     money(u"bkno"_s),         money(u"s1"_s),           money(u"s2"_s),
                     varchar(u"b1"_s, 30),     varchar(u"b2"_s, 100),    identity(u"id"_s).upgrade()});
    // The till's totals are a cashier's day; its stock check an item's day.
    barkod.indexes << Index {u"ix_barkod_tarih_s1"_s, {u"tarih"_s, u"s1"_s}, false, {}}
                   << Index {u"ix_barkod_kod_tarih"_s, {u"kod"_s, u"tarih"_s}, false, {}};
    registry.add(barkod);

    registry.add(makeTable(
        u"barkasa"_s, Home::Firm,
        {datetime(u"saat"_s), datetime(u"tarih"_s), varchar(u"fis"_s, 20), money(u"tutar"_s), money(u"kno"_s),
         varchar(u"ack"_s, 100), varchar(u"islem"_s, 20), varchar(u"belge"_s, 100), varchar(u"bkod"_s, 50),
         varchar(u"bad"_s, 50), money(u"ogunu"_s), money(u"kom"_s), varchar(u"back"_s, 100),
         // Keeps a voucher's lines in the order they were typed.
         identity(u"id"_s).upgrade()}));

    registry.add(makeTable(u"barozet"_s, Home::Firm,
                           {datetime(u"tarih"_s), money(u"kkst"_s), money(u"kon"_s), money(u"kog"_s),
                            money(u"kno"_s), money(u"fark"_s)}));

    registry.add(
        makeTable(u"rkasa"_s, Home::Firm,
                  {varchar(u"mkod"_s, 30), varchar(u"mad"_s, 150), varchar(u"mskod"_s, 30),
                   varchar(u"msad"_s, 150), varchar(u"islem"_s, 10), money(u"tutar"_s),
                   varchar(u"ack"_s, 100), varchar(u"belge"_s, 100), datetime(u"tarih"_s), money(u"kno"_s),
                   varchar(u"fis"_s, 50), identity(u"id"_s).upgrade(), datetime(u"tarih2"_s).upgrade()}));

    registry.add(makeTable(
        u"restorant"_s, Home::Firm,
        {varchar(u"kasiyer"_s, 50), datetime(u"tarih"_s),    varchar(u"skod"_s, 20),  varchar(u"sad"_s, 100),
         money(u"miktar"_s),        money(u"fiyat"_s),       money(u"tutar"_s),       money(u"evr"_s),
         money(u"kno"_s),           varchar(u"stipi"_s, 20), varchar(u"firma"_s, 50), varchar(u"plaka"_s, 20),
         varchar(u"tezgah"_s, 20),  integer(u"durum"_s),     varchar(u"ack"_s, 100),  varchar(u"b1"_s, 20),
         varchar(u"b2"_s, 50),      money(u"s1"_s),          money(u"s2"_s),          money(u"isk"_s)}));

    registry.add(makeTable(u"serdetay"_s, Home::Firm,
                           {datetime(u"tarih"_s),
                            varchar(u"fis"_s, 30),
                            varchar(u"islem"_s, 30),
                            varchar(u"mkod"_s, 30),
                            varchar(u"mad"_s, 150),
                            varchar(u"mfirma"_s, 150),
                            varchar(u"skod"_s, 30),
                            varchar(u"sad"_s, 100),
                            money(u"miktar"_s),
                            money(u"fiyat"_s),
                            money(u"isk"_s),
                            money(u"kdv"_s),
                            money(u"tutar"_s),
                            varchar(u"cekno"_s, 30),
                            varchar(u"banka"_s, 30),
                            varchar(u"sube"_s, 30),
                            varchar(u"odenecekyer"_s, 30),
                            varchar(u"ilkborclu"_s, 30),
                            datetime(u"vadetrh"_s),
                            money(u"kno"_s),
                            money(u"evr"_s),
                            varchar(u"belge"_s, 100),
                            varchar(u"plaka"_s, 20),
                            varchar(u"sofor"_s, 50),
                            varchar(u"serno"_s, 30),
                            datetime(u"sertrh"_s)}));
}

} // namespace zepo::schema
