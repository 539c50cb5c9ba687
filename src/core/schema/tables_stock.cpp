// Stock cards and their extra codes, stock movement lines, warehouses and production recipes.
#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"

namespace zepo::schema {

using namespace Qt::StringLiterals;

namespace {

Table stok()
{
    Table t = makeTable(u"stok"_s, Home::Firm,
                        {
                            identity(u"id"_s),
                            varchar(u"birimi"_s, 20),
                            varchar(u"grubu1"_s, 30),
                            varchar(u"grubu2"_s, 30),
                            varchar(u"grubu3"_s, 30),
                            varchar(u"grubu4"_s, 30),
                            varchar(u"grubu5"_s, 30),
                            money(u"satis fiyati1"_s),
                            money(u"satis fiyati2"_s),
                            money(u"satis fiyati3"_s),
                            money(u"kdv orani"_s),
                            varchar(u"kdv dahilmi"_s, 10),
                            varchar(u"ambalaj durumu"_s, 30),
                            varchar(u"ambalaj cinsi"_s, 30),
                            money(u"son alis fiyati"_s),
                            money(u"ortalama alis fiyati"_s),
                            money(u"toplam giran mik"_s), // sic: quantity in, beside "toplam giren tut"
                            money(u"toplam cikan mik"_s),
                            money(u"kalan mik"_s),
                            money(u"toplam giren tut"_s),
                            money(u"toplam cikan tut"_s),
                            money(u"kalan tut"_s),
                            varchar(u"not"_s, 100),
                            money(u"ortalama satis"_s),
                            money(u"iskonto"_s),
                            varchar(u"depo"_s, 50),
                            varchar(u"tarih"_s, 10),
                            varchar(u"barkod1"_s, 20),
                            varchar(u"barkod2"_s, 20),
                            varchar(u"barkod3"_s, 20),
                            varchar(u"barkod4"_s, 20),
                            varchar(u"barkod5"_s, 20),
                            varchar(u"stokkodu"_s, 30),
                            varchar(u"stokismi"_s, 150),
                            varchar(u"kutu_barkod"_s, 30).upgrade(),
                            money(u"kutu_adet"_s).upgrade(),
                            varchar(u"koli_barkod"_s, 30).upgrade(),
                            money(u"koli_adet"_s).upgrade(),
                        });
    t.fill = [](const Database &db) {
        fillNulls(db, u"stok"_s, {u"kutu_barkod"_s, u"koli_barkod"_s}, emptyText());
        fillNulls(db, u"stok"_s, {u"kutu_adet"_s, u"koli_adet"_s}, zeroAmount());
    };
    return t;
}

// Alternative and reference codes of a stock item share one shape.
Table stockCodes(const QString &name)
{
    return makeTable(name, Home::Firm, {varchar(u"stokkodu"_s, 30), varchar(u"kod"_s, 30)});
}

Table evrakstok()
{
    Table t = makeTable(u"evrakstok"_s, Home::Firm,
                        {
                            identity(u"id"_s),
                            money(u"isk"_s),
                            money(u"kdv"_s),
                            varchar(u"depo"_s, 30),
                            money(u"adet"_s),
                            money(u"fiyati"_s),
                            money(u"tutari"_s),
                            varchar(u"irsaliyeno"_s, 30),
                            varchar(u"faturano"_s, 30),
                            varchar(u"ilgilikisi"_s, 150),
                            varchar(u"cinsi"_s, 50),
                            varchar(u"girencikan"_s, 5),
                            varchar(u"fisno"_s, 50),
                            money(u"kayitno"_s),
                            varchar(u"belge"_s, 100),
                            varchar(u"fiyatf"_s, 50),
                            varchar(u"tutarf"_s, 50),
                            datetime(u"tarih"_s),
                            varchar(u"stokkodu"_s, 30),
                            varchar(u"sad"_s, 150),
                            varchar(u"musterino"_s, 30),
                            varchar(u"hesap_kod"_s, 30).upgrade(),
                        });
    // An item's movements are listed by date; a document's rows are found by posting number.
    t.indexes << Index {u"ix_evrakstok_stokkodu_tarih"_s, {u"stokkodu"_s, u"tarih"_s}, false, {}}
              << Index {u"ix_evrakstok_kayitno"_s, {u"kayitno"_s}, false, {}};
    return t;
}

// Warehouse cards borrow the bank card's column names: bankakodu is the warehouse code.
Table depotanit()
{
    return makeTable(u"depotanit"_s, Home::Firm,
                     {
                         varchar(u"bankakodu"_s, 50),
                         varchar(u"bankaadi"_s, 100),
                         varchar(u"sube"_s, 50),
                         varchar(u"telefon1"_s, 20),
                         varchar(u"telefon2"_s, 20),
                         varchar(u"hesapno"_s, 50),
                         money(u"kredilimiti"_s),
                         varchar(u"not"_s, 150),
                         money(u"yatan"_s),
                         money(u"cekilen"_s),
                         money(u"bakiye"_s),
                         money(u"ogunu"_s),
                         money(u"kom"_s),
                         varchar(u"bakiyef"_s, 50),
                         varchar(u"yatanf"_s, 50),
                         varchar(u"cekilenf"_s, 50),
                         varchar(u"sehir"_s, 50),
                     });
}

Table depohareket()
{
    Table t = makeTable(u"depohareket"_s, Home::Firm,
                        {
                            varchar(u"bankakodu"_s, 50),
                            varchar(u"bankaadi"_s, 150),
                            varchar(u"aciklama"_s, 150),
                            varchar(u"evrakno"_s, 50),
                            datetime(u"tarih"_s),
                            money(u"hgecen"_s),
                            money(u"kom"_s),
                            money(u"transfer"_s),
                            money(u"ogunu"_s),
                            money(u"kno"_s),
                            varchar(u"tutarf"_s, 50),
                            varchar(u"belge"_s, 100),
                            varchar(u"sube"_s, 50),
                            money(u"bakiye"_s),
                            money(u"cekilen"_s),
                            money(u"yatan"_s),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            varchar(u"b1"_s, 100),
                            varchar(u"b2"_s, 100),
                        });
    // An item's quantity in a warehouse sums its lines; a line is found by its posting number.
    t.indexes << Index {u"ix_depohareket_bankakodu_sube"_s, {u"bankakodu"_s, u"sube"_s}, false, {}}
              << Index {u"ix_depohareket_kno"_s, {u"kno"_s}, false, {}};
    return t;
}

Table uretim()
{
    return makeTable(u"uretim"_s, Home::Firm,
                     {
                         varchar(u"kod"_s, 30),
                         varchar(u"ad"_s, 150),
                         varchar(u"birim"_s, 20),
                         money(u"oran"_s),
                         money(u"miktar"_s),
                         money(u"fiyat"_s),
                         money(u"tutar"_s),
                         varchar(u"skod"_s, 30),
                         money(u"kno"_s),
                         varchar(u"belge"_s, 100),
                         money(u"evr"_s),
                         money(u"s1"_s),
                         money(u"s2"_s),
                         varchar(u"b1"_s, 100),
                         varchar(u"b2"_s, 100),
                     });
}

} // namespace

void declareStockTables(Registry &registry)
{
    for (const Table &t : {stok(), stockCodes(u"stok_altkod"_s), stockCodes(u"stok_referanslar"_s),
                           evrakstok(), depotanit(), depohareket(), uretim()})
        registry.add(t);
}

} // namespace zepo::schema
