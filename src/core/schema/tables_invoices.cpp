// Invoices, orders and offers, dispatch notes, fiscal slips and the e-invoice integrator's tables.
#include "core/schema/catalog.h"
#include "core/schema/number_key.h"
#include "core/schema/table_fills.h"

#include "core/db/database.h"

#include <QDate>

namespace zepo::schema {

using namespace Qt::StringLiterals;

namespace {

// Old rows without a date of their own get the first day of 2000.
QVariant oldRowsDate()
{
    return midnight(QDate(2000, 1, 1));
}

Table datalar()
{
    Table t = makeTable(u"datalar"_s, Home::Firm,
                        {
                            identity(u"id"_s),
                            varchar(u"efaturano"_s, 20),
                            varchar(u"fatno"_s, 20),
                            varchar(u"seri"_s, 5),
                            varchar(u"m_kod"_s, 30),
                            varchar(u"s_kod"_s, 30),
                            varchar(u"s_ad"_s, 150),
                            money(u"miktar"_s),
                            money(u"fiyat"_s),
                            money(u"tutar"_s),
                            money(u"top"_s),
                            money(u"aratop"_s),
                            money(u"iskf"_s),
                            money(u"kdvf"_s),
                            money(u"gtop"_s),
                            varchar(u"yalniz"_s, 200),
                            varchar(u"tel"_s, 50),
                            varchar(u"sehir"_s, 100),
                            varchar(u"m_adres"_s, 200),
                            varchar(u"m_vno"_s, 20),
                            varchar(u"m_vda"_s, 40),
                            varchar(u"vno"_s, 20),
                            varchar(u"vda"_s, 40),
                            varchar(u"m_sehir"_s, 20),
                            varchar(u"m_tel"_s, 30),
                            money(u"prsayi"_s),
                            money(u"sayi"_s),
                            varchar(u"belge"_s, 100),
                            varchar(u"evrak"_s, 100),
                            varchar(u"bos"_s, 100),
                            money(u"evr"_s),
                            varchar(u"islem"_s, 5),
                            datetime(u"tarih"_s),
                            money(u"isk"_s),
                            money(u"kdv"_s),
                            varchar(u"m_ad"_s, 150),
                            varchar(u"m_firma"_s, 250),
                            varchar(u"firma"_s, 250),
                            varchar(u"adres"_s, 250),
                            varchar(u"b1"_s, 300),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            varchar(u"pkodu"_s, 50),
                            varchar(u"tevkifat_kodu"_s, 5).upgrade(),
                            varchar(u"ettn"_s, 50).upgrade(),
                            varchar(u"m_ilce"_s, 30).upgrade(),
                            varchar(u"m_ulke"_s, 20).upgrade(),
                            money(u"tevkifat_tutar"_s).upgrade(),
                            datetime(u"vadetarihi"_s).upgrade(),
                            money(u"ieno"_s).upgrade(),
                            datetime(u"irsaliye_tarihi"_s).upgrade(),
                        });
    // A save looks for its number among the series' headers, as sameNumber compares it.
    t.indexes << Index {u"ix_datalar_seri_fatno"_s, {u"seri"_s}, false, {}, [](const Dialect &d) {
                            return numberKeySql(d, u"fatno"_s);
                        }};
    t.fill = [](const Database &db) {
        // Older databases made b1 a third as wide.
        widenVarchar(db, u"datalar"_s, u"b1"_s, 300);
        fillNulls(db, u"datalar"_s, {u"tevkifat_kodu"_s}, u"-"_s);
        fillNulls(db, u"datalar"_s, {u"vadetarihi"_s}, oldRowsDate());
        runFill(db, u"UPDATE datalar SET irsaliye_tarihi = tarih WHERE irsaliye_tarihi IS NULL"_s);
    };
    return t;
}

Table detay()
{
    Table t = makeTable(u"detay"_s, Home::Firm,
                        {
                            identity(u"id"_s),
                            varchar(u"skod"_s, 30),
                            money(u"miktar"_s),
                            money(u"fiyat"_s),
                            money(u"tutar"_s),
                            money(u"evr"_s),
                            varchar(u"evrak"_s, 100),
                            varchar(u"kalite"_s, 20),
                            money(u"parca"_s),
                            varchar(u"kap"_s, 20),
                            money(u"rhfiyat"_s),
                            money(u"rhtutar"_s),
                            varchar(u"rhmi"_s, 20),
                            money(u"isk"_s),
                            money(u"kdv"_s),
                            varchar(u"hal"_s, 100),
                            varchar(u"belge"_s, 1000),
                            varchar(u"sad"_s, 200),
                            datetime(u"tarih"_s),
                            varchar(u"b1"_s, 100),
                            money(u"s1"_s),
                            money(u"kg"_s),
                            varchar(u"tevkifat_oran"_s, 10).upgrade(),
                            money(u"tevkifat_tutar"_s).upgrade(),
                            varchar(u"depo"_s, 20).upgrade(),
                            money(u"stok_tutar"_s).upgrade(),
                        });
    t.fill = [](const Database &db) {
        fillNulls(db, u"detay"_s, {u"tevkifat_oran"_s}, emptyText());
        fillNulls(db, u"detay"_s, {u"depo"_s}, u"MERKEZ"_s);
    };
    return t;
}

Table sipana()
{
    Table t = makeTable(u"sipana"_s, Home::Firm,
                        {
                            identity(u"id"_s),        varchar(u"kod"_s, 30),
                            varchar(u"ad"_s, 150),    varchar(u"firma"_s, 150),
                            varchar(u"adres"_s, 150), varchar(u"sehir"_s, 20),
                            varchar(u"istel"_s, 20),  varchar(u"vda"_s, 30),
                            varchar(u"vno"_s, 20),    varchar(u"evrak_tipi"_s, 10),
                            varchar(u"seri"_s, 10),   money(u"no"_s),
                            money(u"top"_s),          money(u"isk"_s),
                            money(u"aratop"_s),       money(u"kdv"_s),
                            money(u"gtop"_s),         money(u"evr"_s),
                            datetime(u"tarih"_s),     varchar(u"belge"_s, 100),
                            varchar(u"b1"_s, 50),     varchar(u"b2"_s, 100),
                            money(u"s1"_s),           money(u"s2"_s),
                        });
    t.fill = [](const Database &db) { fillNulls(db, u"sipana"_s, {u"evrak_tipi"_s}, u"Sipariş"_s); };
    return t;
}

Table sipdetay()
{
    Table t = makeTable(u"sipdetay"_s, Home::Firm,
                        {
                            identity(u"id"_s),
                            varchar(u"skod"_s, 30),
                            varchar(u"sad"_s, 150),
                            money(u"miktar"_s),
                            money(u"fiyat"_s),
                            money(u"isk"_s),
                            money(u"kdv"_s),
                            money(u"tutar"_s),
                            varchar(u"belge"_s, 100),
                            money(u"evr"_s),
                            money(u"kno"_s),
                            varchar(u"evrak_tipi"_s, 10),
                            datetime(u"tarih"_s),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            varchar(u"b1"_s, 100),
                            varchar(u"b2"_s, 100),
                            varchar(u"birimi"_s, 10).upgrade(),
                        });
    t.fill = [](const Database &db) {
        fillNulls(db, u"sipdetay"_s, {u"tarih"_s}, oldRowsDate());
        fillNulls(db, u"sipdetay"_s, {u"evrak_tipi"_s}, u"Sipariş"_s);
        fillNulls(db, u"sipdetay"_s, {u"birimi"_s}, emptyText());
    };
    return t;
}

Table irsana()
{
    return makeTable(u"irsana"_s, Home::Firm,
                     {
                         identity(u"id"_s),        varchar(u"kod"_s, 30),    varchar(u"firma"_s, 150),
                         varchar(u"adres"_s, 200), varchar(u"vda"_s, 30),    varchar(u"vno"_s, 20),
                         datetime(u"ttarih"_s),    datetime(u"ftarih"_s),    varchar(u"seri"_s, 5),
                         money(u"no"_s),           varchar(u"nad"_s, 80),    varchar(u"plaka"_s, 30),
                         money(u"ntutar"_s),       money(u"nkdv"_s),         money(u"ttutar"_s),
                         varchar(u"talan"_s, 50),  money(u"top"_s),          money(u"isk"_s),
                         money(u"aratop"_s),       money(u"kdv"_s),          money(u"gtop"_s),
                         money(u"evr"_s),          varchar(u"belge"_s, 100), varchar(u"sehir"_s, 20),
                         varchar(u"fseri"_s, 20),  money(u"fno"_s),
                     });
}

Table irsdetay()
{
    return makeTable(u"irsdetay"_s, Home::Firm,
                     {
                         identity(u"id"_s),
                         varchar(u"kod"_s, 30),
                         varchar(u"ad"_s, 150),
                         varchar(u"birim"_s, 30),
                         money(u"miktar"_s),
                         money(u"fiyat"_s),
                         money(u"isk"_s),
                         money(u"kdv"_s),
                         money(u"tutar"_s),
                         money(u"evr"_s),
                         money(u"kno"_s),
                         varchar(u"belge"_s, 1000),
                         money(u"ksf"_s),
                         money(u"kg"_s),
                         datetime(u"tarih"_s),
                         money(u"s1"_s),
                         varchar(u"b1"_s, 100),
                     });
}

Table yazarkasa()
{
    Table t = makeTable(u"yazarkasa"_s, Home::Firm,
                        {
                            identity(u"id"_s),
                            datetime(u"tarih"_s),
                            varchar(u"ykno"_s, 10),
                            varchar(u"ykfis"_s, 10),
                            varchar(u"plaka"_s, 20),
                            varchar(u"skod"_s, 30),
                            varchar(u"sad"_s, 60),
                            money(u"mik"_s),
                            money(u"fiy"_s),
                            money(u"tut"_s),
                            money(u"pkno"_s),
                            money(u"kno"_s),
                            money(u"fkno"_s),
                        });
    // Made by the upgrade, the slips table has no id, and none is added to it later.
    t.upgradeCreationColumns = t.columns.mid(1);
    return t;
}

Table efaturaEslestirme()
{
    return makeTable(u"efatura_eslestirme"_s, Home::Firm,
                     {
                         varchar(u"kod"_s, 30),
                         varchar(u"aciklama"_s, 200),
                         varchar(u"kart"_s, 10),
                         varchar(u"cari_kod"_s, 30),
                     });
}

Table entegrator()
{
    Table t = makeTable(u"entegrator"_s, Home::Firm,
                        {
                            varchar(u"entegrator"_s, 30),
                            varchar(u"wsadres"_s, 250),
                            varchar(u"wsuser"_s, 250),
                            varchar(u"wspassword"_s, 250),
                            integer(u"wspasswordencrypted_flag"_s),
                            varchar(u"gon_etiket"_s, 100),
                            varchar(u"gon_pk"_s, 100),
                            varchar(u"fat_aciklama"_s, 250),
                            varchar(u"fat_logo"_s, 150),
                            varchar(u"fat_turu"_s, 50),
                            varchar(u"ortam"_s, 50),
                            varchar(u"token"_s, 250),
                            varchar(u"secretkey"_s, 250).upgrade(),
                        });
    // Made by the upgrade, the key stands right after the password.
    t.upgradeCreationColumns = t.columns.mid(0, 4);
    t.upgradeCreationColumns << varchar(u"secretkey"_s, 250);
    t.upgradeCreationColumns << t.columns.mid(4, 8);
    return t;
}

// Written by the integrator's own client, which expects exactly these columns, keys and indexes.
Table entegratorFatura()
{
    Table t = makeTable(u"entegrator_fatura"_s, Home::Firm,
                        {
                            identity(u"dbid"_s),
                            varchar(u"statu"_s, 200),
                            integer(u"yon"_s),
                            floating(u"odenecektutar"_s),
                            datetime(u"fatura_tarih"_s),
                            varchar(u"dosya_adi"_s, 500),
                            smallint(u"elektronik"_s).notNullable(),
                            datetime(u"olusturma_tarihi"_s),
                            integer(u"aktif"_s).notNullable(),
                            datetime(u"guncellenme_tarihi"_s),
                            varchar(u"fatura_tipi"_s, 500),
                            varchar(u"fatura_senaryo"_s, 500),
                            varchar(u"faturano"_s, 50),
                            varchar(u"currencycode"_s, 10),
                            varchar(u"uuid"_s, 100),
                            blob(u"ubldosya"_s),
                            integer(u"okundu"_s),
                            integer(u"arsiv"_s),
                            text(u"irsaliye_ref"_s),
                            text(u"irsaliye_tarihi"_s),
                            varchar(u"red_sebebi"_s, 500),
                            floating(u"doviz_kuru"_s),
                            varchar(u"gonderici_birim"_s, 100),
                            varchar(u"posta_kutusu"_s, 1000),
                            datetime(u"iptal_tarihi"_s),
                            integer(u"earsiv"_s),
                            varchar(u"gonderici_unvan"_s, 1000),
                            varchar(u"gonderici_vkn"_s, 50),
                            varchar(u"alici_unvan"_s, 1000),
                            varchar(u"alici_vkn"_s, 50),
                        });
    t.indexes = {
        {u"ix_fatura_yon_aktif_uuid"_s, {u"yon"_s, u"aktif"_s, u"uuid"_s}, false, {}},
        {u"IXeffeinvoicetarih"_s, {u"fatura_tarih"_s}, false, {}},
        {u"UXfaturanogelen"_s,
         {u"faturano"_s, u"yon"_s},
         true,
         u"faturano IS NOT NULL AND yon = 2 AND aktif = 1"_s},
        {u"UXfaturanogiden"_s,
         {u"faturano"_s, u"yon"_s},
         true,
         u"faturano IS NOT NULL AND yon = 1 AND aktif = 1"_s},
        {u"UXfaturauuid"_s, {u"uuid"_s, u"yon"_s}, true, u"uuid IS NOT NULL AND aktif = 1"_s},
    };
    return t;
}

// The integrator's lists of registered e-invoice users: receiving (gb) and sending (pk) aliases.
Table taxpayerList(const QString &name)
{
    return makeTable(name, Home::Firm,
                     {
                         varchar(u"vkn"_s, 100).notNullable(),
                         varchar(u"etiket"_s, 100).notNullable(),
                         varchar(u"unvan"_s, 1000).notNullable(),
                         varchar(u"tip"_s, 100).notNullable(),
                         datetime(u"gib_kayit_tarihi"_s).notNullable(),
                         integer(u"aktif"_s).notNullable(),
                         datetime(u"etiket_tarihi"_s).notNullable(),
                         identity(u"dbid"_s),
                     });
}

} // namespace

void declareInvoiceTables(Registry &registry)
{
    for (const Table &t :
         {datalar(), detay(), sipana(), sipdetay(), irsana(), irsdetay(), yazarkasa(), efaturaEslestirme(),
          entegrator(), entegratorFatura(), taxpayerList(u"entegrator_mukellef_listesigb"_s),
          taxpayerList(u"entegrator_mukellef_listesipk"_s)})
        registry.add(t);
}

} // namespace zepo::schema
