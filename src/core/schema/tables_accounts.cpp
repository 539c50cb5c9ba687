// Current accounts and their ledger, discounts, accounting codes, notes, agenda and documents.
#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"

#include "core/db/database.h"
#include "core/money.h"

namespace zepo::schema {

using namespace Qt::StringLiterals;

namespace {

Table musteri()
{
    return makeTable(u"musteri"_s, Home::Shared,
                     {
                         identity(u"id"_s),
                         varchar(u"sehir"_s, 30),
                         varchar(u"fax"_s, 20),
                         varchar(u"grup1"_s, 20),
                         varchar(u"grup2"_s, 20),
                         varchar(u"grup3"_s, 30),
                         money(u"risklimiti"_s),
                         varchar(u"vergi dairesi"_s, 40),
                         varchar(u"vergi numarasi"_s, 20),
                         varchar(u"banka"_s, 50),
                         varchar(u"sube"_s, 50),
                         varchar(u"hesap no"_s, 40),
                         varchar(u"not"_s, 150),
                         money(u"alacak"_s),
                         money(u"borc"_s),
                         money(u"bakiye"_s),
                         varchar(u"telefon"_s, 20),
                         varchar(u"is telefonu"_s, 20),
                         varchar(u"cep telefonu"_s, 20),
                         varchar(u"borcf"_s, 50),
                         varchar(u"alacakf"_s, 50),
                         varchar(u"bakiyef"_s, 50),
                         varchar(u"tarih"_s, 10),
                         varchar(u"kara"_s, 10),
                         varchar(u"musterino"_s, 30),
                         varchar(u"firmaismi"_s, 200),
                         varchar(u"adsoyad"_s, 200),
                         varchar(u"adres"_s, 250),
                         varchar(u"b1"_s, 50),
                         varchar(u"b2"_s, 150),
                         money(u"s1"_s),
                         money(u"s2"_s),
                         varchar(u"iban"_s, 50),
                         varchar(u"ibanbanka"_s, 50),
                         varchar(u"ilce"_s, 30),
                         varchar(u"kapino"_s, 30).upgrade(),
                         varchar(u"ulke"_s, 20).upgrade(),
                         varchar(u"pkkodu"_s, 10).upgrade(),
                         varchar(u"web"_s, 150).upgrade(),
                         integer(u"efatura"_s).upgrade(),
                     });
}

Table evraklar()
{
    Table t = makeTable(u"evraklar"_s, Home::Shared,
                        {
                            identity(u"id"_s),
                            datetime(u"tarih"_s),
                            money(u"borc"_s),
                            money(u"miktar"_s),
                            money(u"iskonto"_s),
                            money(u"kdv"_s),
                            money(u"alacak"_s),
                            varchar(u"fiyatf"_s, 50),
                            varchar(u"tutarf"_s, 50),
                            money(u"tutar"_s),
                            datetime(u"vadetarihi"_s),
                            varchar(u"musterikodu"_s, 50),
                            varchar(u"cekno"_s, 50),
                            money(u"kasakayitno"_s),
                            money(u"fiyati"_s),
                            money(u"kayitno"_s),
                            money(u"transfer"_s),
                            varchar(u"kayit"_s, 2),
                            varchar(u"belge"_s, 100),
                            varchar(u"islem"_s, 5),
                            varchar(u"fisno"_s, 30),
                            varchar(u"stokismi"_s, 250),
                            varchar(u"fad"_s, 100),
                            varchar(u"ad"_s, 100),
                            varchar(u"pbirim"_s, 5),
                            varchar(u"b1"_s, 100),
                            varchar(u"b2"_s, 100),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            money(u"s3"_s),
                            money(u"s4"_s),
                            varchar(u"nevi1"_s, 50),
                            varchar(u"nevi2"_s, 50),
                            varchar(u"stokkodu"_s, 50),
                            varchar(u"faturano"_s, 30).upgrade(),
                            varchar(u"fisno2"_s, 30).upgrade(),
                            money(u"fatura_kno"_s).upgrade(),
                            money(u"faturad_kno"_s).upgrade(),
                            money(u"tevkifat_oran"_s).upgrade(),
                            money(u"tevkifat_tutar"_s).upgrade(),
                            money(u"kur"_s).upgrade(),
                        });
    // The copy of fisno into faturano belongs to the column's addition and runs before this.
    t.fill = [](const Database &db) {
        fillNulls(db, u"evraklar"_s, {u"faturano"_s}, emptyText());
        fillNulls(db, u"evraklar"_s, {u"fisno2"_s}, u"-"_s);
        fillNulls(db, u"evraklar"_s, {u"fatura_kno"_s, u"faturad_kno"_s}, zeroAmount());
        fillNulls(db, u"evraklar"_s, {u"kur"_s}, QVariant::fromValue(Money::fromInt(1)));
    };
    return t;
}

Table iskontolar()
{
    return makeTable(u"iskontolar"_s, Home::Shared,
                     {
                         varchar(u"ckod"_s, 30),
                         varchar(u"skod"_s, 30),
                         varchar(u"stok"_s, 80),
                         money(u"isk"_s),
                         money(u"isk_tl"_s).upgrade(),
                     });
}

Table muhasebe()
{
    return makeTable(u"muhasebe"_s, Home::Shared,
                     {
                         varchar(u"mh_ckod"_s, 30),
                         varchar(u"mh_anakod"_s, 50),
                         varchar(u"mh_kod"_s, 50),
                         varchar(u"mh_ad"_s, 100),
                         varchar(u"mh_vda"_s, 50),
                         varchar(u"mh_vno"_s, 50),
                         varchar(u"mh_adres"_s, 150),
                     });
}

Table aciklamalar()
{
    return makeTable(u"aciklamalar"_s, Home::Shared,
                     {
                         identity(u"id"_s),
                         varchar(u"aciklama"_s, 1000),
                         datetime(u"tarih"_s),
                         varchar(u"kod"_s, 30),
                         varchar(u"islem"_s, 30),
                         money(u"kno"_s),
                         varchar(u"kullanici"_s, 30),
                     });
}

Table ajanda()
{
    return makeTable(u"ajanda"_s, Home::Shared,
                     {
                         datetime(u"tarih"_s),
                         varchar(u"ack"_s, 300),
                         varchar(u"kod"_s, 30),
                         datetime(u"vade"_s),
                         integer(u"durum"_s),
                         money(u"kno"_s),
                         money(u"s1"_s),
                         money(u"s2"_s),
                         varchar(u"b1"_s, 50),
                         varchar(u"b2"_s, 100),
                     });
}

Table personelBelgeler()
{
    return makeTable(u"personel_belgeler"_s, Home::Shared,
                     {
                         identity(u"id"_s),
                         varchar(u"firma"_s, 40),
                         varchar(u"kaynak"_s, 20),
                         varchar(u"kod"_s, 30),
                         integer(u"mevcut"_s),
                         varchar(u"isim"_s, 150),
                         datetime(u"tarih"_s),
                         datetime(u"bitis"_s),
                         varchar(u"alinanyer"_s, 200),
                         varchar(u"veriyolu"_s, 500),
                         varchar(u"aciklama"_s, 300),
                     });
}

} // namespace

void declareAccountTables(Registry &registry)
{
    for (const Table &t :
         {musteri(), evraklar(), iskontolar(), muhasebe(), aciklamalar(), ajanda(), personelBelgeler()})
        registry.add(t);
}

} // namespace zepo::schema
