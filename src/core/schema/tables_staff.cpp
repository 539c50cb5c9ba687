#include "core/db/database.h"
#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"

namespace zepo::schema {

using namespace Qt::StringLiterals;

namespace {

// Staff movements written before `islem` existed get their kind from what the row says,
// most telling first; whatever is left is a plain payment.
void fillStaffMovementKinds(const Database &db)
{
    fillNulls(db, u"personelhareket"_s, {u"hesap_kod"_s, u"hesap_isim"_s}, emptyText());
    const QString salary = u"MAAŞ"_s;
    runFill(db, u"UPDATE personelhareket SET islem = ? WHERE islem IS NULL AND fis = ?"_s,
            {u"HAKEDİŞ"_s, salary});
    runFill(db,
            u"UPDATE personelhareket SET islem = ? WHERE islem IS NULL AND alacak > 0 "
            "AND COALESCE(fis, '') <> ?"_s,
            {u"TAHSİLAT"_s, salary});
    runFill(db, u"UPDATE personelhareket SET islem = ? WHERE islem IS NULL AND substr(ack, 1, 4) = ?"_s,
            {u"BANKA ÖDEME"_s, u"BNK-"_s});
    fillNulls(db, u"personelhareket"_s, {u"islem"_s}, u"ÖDEME"_s);
}

} // namespace

void declareStaffTables(Registry &registry)
{
    Table masraflar = makeTable(
        u"masraflar"_s, Home::Firm,
        {identity(u"id"_s), varchar(u"masrafkodu"_s, 30), varchar(u"masrafismi"_s, 150),
         varchar(u"grubu"_s, 30), money(u"tutari"_s), varchar(u"not"_s, 100), varchar(u"aciklama"_s, 100),
         varchar(u"tutarf"_s, 50), varchar(u"b1"_s, 50), varchar(u"b2"_s, 100), money(u"s1"_s),
         money(u"s2"_s), money(u"s3"_s), money(u"tev_oran"_s).upgrade()});
    registry.add(masraflar);

    Table masrafhareketi = makeTable(u"masrafhareketi"_s, Home::Firm,
                                     {identity(u"id"_s),
                                      varchar(u"masrafismi"_s, 100),
                                      varchar(u"aciklama"_s, 250),
                                      money(u"tutari"_s),
                                      varchar(u"masrafkodu"_s, 30),
                                      money(u"kayitno"_s),
                                      varchar(u"belge"_s, 100),
                                      varchar(u"grubu"_s, 50),
                                      varchar(u"tutarf"_s, 50),
                                      datetime(u"tarih"_s),
                                      datetime(u"vadetarihi"_s),
                                      money(u"kdv"_s),
                                      varchar(u"fisno"_s, 50),
                                      varchar(u"b1"_s, 100),
                                      money(u"s1"_s),
                                      money(u"s2"_s),
                                      money(u"fatura_kno"_s).upgrade(),
                                      money(u"faturad_kno"_s).upgrade(),
                                      money(u"cari_kno"_s).upgrade(),
                                      varchar(u"hesap_kod"_s, 50).upgrade(),
                                      varchar(u"hesap_isim"_s, 100).upgrade()});
    masrafhareketi.fill = [](const Database &db) {
        fillNulls(db, u"masrafhareketi"_s, {u"fatura_kno"_s, u"faturad_kno"_s, u"cari_kno"_s}, zeroAmount());
        fillNulls(db, u"masrafhareketi"_s, {u"hesap_kod"_s, u"hesap_isim"_s}, u"-"_s);
    };
    registry.add(masrafhareketi);

    Table personeltanit
        = makeTable(u"personeltanit"_s, Home::Shared,
                    {identity(u"id"_s),        varchar(u"sskno"_s, 20),   varchar(u"kod"_s, 10),
                     varchar(u"ad"_s, 50),     varchar(u"grup"_s, 30),    varchar(u"not"_s, 100),
                     varchar(u"adres"_s, 150), varchar(u"tel"_s, 20),     varchar(u"sehir"_s, 20),
                     varchar(u"ceptel"_s, 20), varchar(u"istar"_s, 10),   varchar(u"gorev"_s, 40),
                     money(u"maas"_s),         varchar(u"maastak"_s, 20), varchar(u"kan"_s, 10),
                     varchar(u"ana"_s, 20),    varchar(u"baba"_s, 20),    varchar(u"kimno"_s, 20),
                     varchar(u"dyer"_s, 20),   varchar(u"dtar"_s, 10),    varchar(u"mhal"_s, 7),
                     varchar(u"uyruk"_s, 10),  varchar(u"il"_s, 20),      varchar(u"ilce"_s, 10),
                     varchar(u"mahkoy"_s, 20), varchar(u"ciltno"_s, 20),  varchar(u"sno"_s, 10),
                     varchar(u"sirano"_s, 10), money(u"borc"_s),          money(u"alacak"_s),
                     money(u"bakiye"_s),       varchar(u"ozel"_s, 250),   varchar(u"ref"_s, 50)});
    const QStringList staffRates
        = {u"haftasonu_fark"_s, u"bayram_fark"_s, u"sehirdisi_fark"_s, u"diger_gorevler_fark"_s,
           u"ek_mesai"_s,       u"sgk_maas"_s,    u"haciz_oran"_s};
    for (const QString &c : staffRates)
        personeltanit.columns << money(c).upgrade();
    personeltanit.fill = [staffRates](const Database &db) {
        fillNulls(db, u"personeltanit"_s, staffRates, zeroAmount());
        // Only monthly and daily pay exist; any other text is taken as monthly.
        runFill(db, u"UPDATE personeltanit SET maastak = ? WHERE maastak NOT IN (?, ?)"_s,
                {u"AYLIK"_s, u"AYLIK"_s, u"GÜNLÜK"_s});
    };
    registry.add(personeltanit);

    Table personelhareket
        = makeTable(u"personelhareket"_s, Home::Shared,
                    {identity(u"id"_s), money(u"tutar"_s), varchar(u"tutarf"_s, 50), datetime(u"tarih"_s),
                     varchar(u"belge"_s, 100), money(u"kno"_s), varchar(u"ad"_s, 50), varchar(u"kod"_s, 30),
                     varchar(u"grup"_s, 50), varchar(u"ack"_s, 150), varchar(u"fis"_s, 30), money(u"borc"_s),
                     money(u"alacak"_s), varchar(u"mtar"_s, 10), varchar(u"b1"_s, 50), money(u"s1"_s),
                     varchar(u"hesap_kod"_s, 50).upgrade(), varchar(u"hesap_isim"_s, 100).upgrade(),
                     varchar(u"islem"_s, 20).upgrade()});
    personelhareket.fill = fillStaffMovementKinds;
    registry.add(personelhareket);

    registry.add(
        makeTable(u"personel_izinler"_s, Home::Shared,
                  {identity(u"id"_s), varchar(u"firma"_s, 40), varchar(u"kod"_s, 30), varchar(u"tipi"_s, 30),
                   varchar(u"mevzuat"_s, 100), datetime(u"baslangic"_s), datetime(u"bitis"_s),
                   integer(u"gun"_s), varchar(u"izin_veren"_s, 100), varchar(u"aciklama"_s, 300)}));

    Table puantaj = makeTable(u"puantaj"_s, Home::Shared, {varchar(u"kod"_s, 50), varchar(u"ad"_s, 100)});
    for (int day = 1; day <= 31; ++day)
        puantaj.columns << money(u"g%1"_s.arg(day));
    puantaj.columns << money(u"maas"_s) << money(u"mesai"_s) << money(u"tutar"_s) << datetime(u"tarih"_s);
    // A month's posting finds each staff member's row by code and month.
    puantaj.indexes << Index {u"ix_puantaj_kod_tarih"_s, {u"kod"_s, u"tarih"_s}, false, {}};
    registry.add(puantaj);

    registry.add(
        makeTable(u"ortak"_s, Home::Firm,
                  {varchar(u"kod"_s, 20), varchar(u"ad"_s, 100), varchar(u"adres"_s, 100),
                   varchar(u"sehir"_s, 20), varchar(u"evtel"_s, 20), varchar(u"ceptel"_s, 20),
                   varchar(u"istel"_s, 20), money(u"hisse"_s), money(u"sermaye"_s), varchar(u"bagkur"_s, 20),
                   varchar(u"not"_s, 200), money(u"borc"_s), money(u"alacak"_s), money(u"bakiye"_s)}));

    registry.add(
        makeTable(u"orthar"_s, Home::Firm,
                  {varchar(u"kod"_s, 20), varchar(u"ad"_s, 150), varchar(u"ack"_s, 150),
                   varchar(u"islem"_s, 10), money(u"tutar"_s), money(u"kno"_s), varchar(u"belge"_s, 100),
                   varchar(u"fis"_s, 20), datetime(u"tarih"_s), money(u"borc"_s), money(u"alacak"_s)}));

    registry.add(makeTable(
        u"taksitana"_s, Home::Firm,
        {identity(u"id"_s), datetime(u"tarih"_s), varchar(u"fis"_s, 20), varchar(u"urunler"_s, 1000),
         money(u"pesinat"_s), money(u"aralik"_s), money(u"vade"_s), money(u"vadetut"_s), money(u"aratop"_s),
         money(u"toplam"_s), money(u"tksayisi"_s), datetime(u"ilktarih"_s), money(u"kno"_s),
         varchar(u"belge"_s, 100), varchar(u"kod"_s, 30), varchar(u"ad"_s, 150), varchar(u"firma"_s, 150)}));

    registry.add(makeTable(u"taksit"_s, Home::Firm,
                           {identity(u"id"_s), datetime(u"tarih"_s), money(u"tutar"_s), money(u"kno"_s),
                            money(u"evr"_s), varchar(u"belge"_s, 100), varchar(u"musterikodu"_s, 30)}));

    registry.add(
        makeTable(u"taksitler"_s, Home::Firm,
                  {identity(u"id"_s), datetime(u"tarih"_s), money(u"kno"_s), varchar(u"belge"_s, 100),
                   money(u"toptut"_s), money(u"odenen"_s), money(u"kalan"_s), varchar(u"kod"_s, 30),
                   varchar(u"ad"_s, 100), varchar(u"firma"_s, 150), varchar(u"urunler"_s, 800),
                   varchar(u"ack"_s, 150), money(u"s1"_s)}));
}

} // namespace zepo::schema
