#include "maintenance/legacy_import/mappings.h"

#include "core/db/database.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

QList<ColumnMapping> operator+(QList<ColumnMapping> a, const ColumnMapping &b)
{
    a << b;
    return a;
}

TableMapping appended(const QString &table, const QList<ColumnMapping> &columns, bool optional = false)
{
    return {table, table, RowRule::Appended, columns, optional};
}

// Bank and warehouse movements share their columns.
QList<ColumnMapping> bankMovementColumns()
{
    return copiedAll({u"yatan"_s, u"cekilen"_s, u"bakiye"_s, u"sube"_s, u"belge"_s, u"tutarf"_s, u"kno"_s,
                      u"ogunu"_s})
        + money(u"transfer"_s)
        + copiedAll({u"kom"_s, u"hgecen"_s, u"tarih"_s, u"evrakno"_s, u"aciklama"_s, u"bankaadi"_s,
                     u"bankakodu"_s});
}

// Bank and warehouse cards share theirs.
QList<ColumnMapping> bankCardColumns()
{
    return copiedAll({u"bankakodu"_s, u"bankaadi"_s, u"sehir"_s, u"sube"_s, u"telefon1"_s, u"telefon2"_s,
                      u"hesapno"_s})
        + money(u"kredilimiti"_s)
        + copiedAll({u"not"_s, u"yatan"_s, u"cekilen"_s, u"bakiye"_s, u"bakiyef"_s, u"cekilenf"_s,
                     u"yatanf"_s, u"ogunu"_s, u"kom"_s});
}

// The dollar and euro cash books.
QList<ColumnMapping> currencyCashColumns()
{
    return copiedAll({u"aciklama"_s, u"giren"_s, u"cikan"_s, u"saat"_s, u"tarih"_s, u"evrak no"_s,
                      u"kasakayitno"_s})
        + money(u"masrafkayitno"_s)
        + copiedAll({u"personelkayno"_s, u"tarihf"_s, u"girenf"_s, u"cikanf"_s, u"bakiyef"_s, u"belge"_s,
                     u"bakiye"_s});
}

QList<ColumnMapping> timesheetColumns()
{
    QStringList c {u"kod"_s, u"ad"_s, u"tarih"_s};
    for (int day = 1; day <= 31; ++day)
        c << u"g%1"_s.arg(day);
    return copiedAll(c);
}

} // namespace

const QList<TableMapping> &cardsAndMovementsTables()
{
    static const QList<TableMapping> tables {
        appended(u"bankahareket"_s, bankMovementColumns()),
        appended(u"bankatanit"_s, bankCardColumns()),
        appended(u"cekler"_s,
                 copiedAll({u"tutar"_s, u"ilk borclu"_s, u"banka"_s, u"ciromu"_s, u"musterino"_s,
                            u"odenecekyer"_s, u"sube"_s, u"kayitno"_s})
                     + money(u"transfer"_s)
                     + copiedAll({u"belge"_s, u"cins"_s, u"tutarf"_s, u"islem"_s, u"vadetarihi"_s,
                                  u"ciroedildi"_s, u"cek no"_s, u"b2"_s, u"s1"_s, u"s2"_s, u"durum"_s})
                     + datePart(u"tarih"_s, u"vadetarihi"_s) + constant(u"ack"_s, u"-"_s)),
        // The optional tables: files of older editions may lack them.
        appended(u"depohareket"_s, bankMovementColumns(), true),
        appended(u"depotanit"_s, bankCardColumns(), true),
        appended(u"puantaj"_s, timesheetColumns(), true),
        appended(u"dolar"_s, currencyCashColumns(), true),
        appended(u"euro"_s, currencyCashColumns(), true),
        // The base tables.
        appended(
            u"evraklar"_s,
            copiedAll({u"tarih"_s, u"borc"_s, u"miktar"_s, u"iskonto"_s}) + money(u"kdv"_s)
                + copiedAll(
                    {u"alacak"_s, u"musterikodu"_s, u"cekno"_s, u"kasakayitno"_s, u"fiyati"_s, u"kayitno"_s})
                + money(u"transfer"_s)
                + copiedAll({u"kayit"_s, u"belge"_s, u"fiyatf"_s, u"tutarf"_s, u"islem"_s, u"tutar"_s,
                             u"vadetarihi"_s, u"fisno"_s, u"stokismi"_s, u"fad"_s, u"ad"_s, u"pbirim"_s,
                             u"b1"_s, u"b2"_s, u"s1"_s, u"s2"_s, u"nevi1"_s, u"nevi2"_s, u"stokkodu"_s})),
        appended(
            u"evrakstok"_s,
            copiedAll({u"isk"_s, u"kdv"_s, u"depo"_s, u"adet"_s, u"fiyati"_s, u"tutari"_s, u"irsaliyeno"_s,
                       u"faturano"_s, u"ilgilikisi"_s, u"cinsi"_s, u"girencikan"_s, u"fisno"_s, u"kayitno"_s,
                       u"belge"_s, u"fiyatf"_s, u"tutarf"_s, u"tarih"_s, u"sad"_s, u"stokkodu"_s})),
        appended(
            u"kasa"_s,
            copiedAll({u"aciklama"_s, u"giren"_s, u"cikan"_s, u"saat"_s}) + nineCharacterDate(u"tarih"_s)
                + copiedAll({u"evrak no"_s, u"kasakayitno"_s, u"masrafkayitno"_s, u"personelkayno"_s,
                             u"tarihf"_s, u"girenf"_s, u"cikanf"_s, u"bakiyef"_s, u"belge"_s, u"bakiye"_s})),
        appended(u"masrafhareketi"_s,
                 copiedAll({u"masrafismi"_s, u"aciklama"_s, u"tutari"_s, u"masrafkodu"_s, u"kayitno"_s,
                            u"belge"_s, u"grubu"_s, u"tutarf"_s})
                     + nineCharacterDate(u"tarih"_s) + copiedAll({u"kdv"_s, u"fisno"_s})
                     + constant(u"b1"_s, u"-"_s)),
        appended(u"masraflar"_s,
                 copiedAll({u"masrafkodu"_s, u"masrafismi"_s, u"grubu"_s, u"not"_s, u"tutari"_s,
                            u"aciklama"_s, u"tutarf"_s})),
        appended(u"musteri"_s,
                 copiedAll({u"sehir"_s,       u"fax"_s,          u"grup1"_s,         u"grup2"_s,
                            u"grup3"_s,       u"risklimiti"_s,   u"vergi dairesi"_s, u"vergi numarasi"_s,
                            u"banka"_s,       u"sube"_s,         u"hesap no"_s,      u"not"_s,
                            u"alacak"_s,      u"borc"_s,         u"bakiye"_s,        u"telefon"_s,
                            u"is telefonu"_s, u"cep telefonu"_s, u"borcf"_s,         u"alacakf"_s,
                            u"bakiyef"_s,     u"tarih"_s,        u"kara"_s,          u"musterino"_s,
                            u"firmaismi"_s,   u"adsoyad"_s,      u"adres"_s})),
        appended(u"personelhareket"_s,
                 copiedAll({u"tutar"_s, u"tutarf"_s, u"tarih"_s, u"belge"_s, u"kno"_s, u"ad"_s, u"kod"_s,
                            u"grup"_s, u"ack"_s, u"fis"_s, u"borc"_s, u"alacak"_s, u"mtar"_s})),
        appended(u"personeltanit"_s,
                 copiedAll({u"sskno"_s,   u"kod"_s,   u"ad"_s,     u"grup"_s,  u"not"_s,   u"adres"_s,
                            u"tel"_s,     u"sehir"_s, u"ceptel"_s, u"istar"_s, u"gorev"_s, u"maas"_s,
                            u"maastak"_s, u"kan"_s,   u"kimno"_s,  u"ana"_s,   u"baba"_s,  u"dyer"_s,
                            u"dtar"_s,    u"mhal"_s,  u"uyruk"_s,  u"il"_s})
                     + first(u"ilce"_s, 10)
                     + copiedAll({u"mahkoy"_s, u"ciltno"_s, u"sno"_s, u"sirano"_s, u"borc"_s, u"alacak"_s,
                                  u"bakiye"_s, u"ozel"_s, u"ref"_s})),
        appended(u"stok"_s,
                 copiedAll({u"birimi"_s, u"grubu1"_s, u"grubu2"_s, u"grubu3"_s}) + money(u"satis fiyati1"_s)
                     + money(u"satis fiyati2"_s) + money(u"satis fiyati3"_s) + money(u"kdv orani"_s)
                     + copied(u"kdv dahilmi"_s) + money(u"ambalaj durumu"_s) + copied(u"ambalaj cinsi"_s)
                     + money(u"son alis fiyati"_s) + money(u"ortalama alis fiyati"_s)
                     + money(u"toplam giran mik"_s) + money(u"toplam cikan mik"_s) + money(u"kalan mik"_s)
                     + money(u"toplam giren tut"_s) + money(u"toplam cikan tut"_s) + money(u"kalan tut"_s)
                     + copied(u"not"_s) + money(u"ortalama satis"_s)
                     + copiedAll({u"iskonto"_s, u"depo"_s, u"tarih"_s}) + first(u"barkod1"_s, 19)
                     + first(u"barkod2"_s, 19) + copiedAll({u"barkod3"_s, u"stokkodu"_s, u"stokismi"_s})),
    };
    return tables;
}

const QList<TableMapping> &indexTables()
{
    static const QList<TableMapping> tables {
        appended(u"barkasa"_s,
                 copiedAll({u"saat"_s, u"tarih"_s, u"fis"_s, u"ack"_s, u"tutar"_s, u"kno"_s, u"islem"_s,
                            u"belge"_s, u"bkod"_s, u"bad"_s, u"ogunu"_s, u"kom"_s, u"back"_s})),
        appended(u"barkod"_s,
                 QList<ColumnMapping> {first(u"barkod"_s, 15), first(u"kod"_s, 15)}
                     + copiedAll({u"ad"_s,      u"mik"_s,    u"fiy"_s,  u"isk"_s,   u"kdv"_s,
                                  u"tut"_s,     u"kno"_s,    u"evr"_s,  u"belge"_s, u"tarih"_s,
                                  u"durum"_s,   u"saat"_s,   u"mkod"_s, u"mad"_s,   u"odenen"_s,
                                  u"vadetrh"_s, u"osekli"_s, u"mkno"_s, u"bkno"_s,  u"bkod"_s})),
        appended(u"barozet"_s, copiedAll({u"tarih"_s, u"kkst"_s, u"kon"_s, u"kog"_s, u"kno"_s, u"fark"_s})),
        appended(u"doviz"_s,
                 copiedAll({u"tarih"_s, u"dolar"_s, u"euro"_s, u"sterlin"_s, u"yen"_s, u"ozel"_s})),
        appended(u"irsana"_s,
                 copiedAll({u"kod"_s,    u"firma"_s,  u"adres"_s, u"vda"_s,   u"vno"_s,   u"ttarih"_s,
                            u"ftarih"_s, u"seri"_s,   u"no"_s,    u"nad"_s,   u"plaka"_s, u"ntutar"_s,
                            u"nkdv"_s,   u"ttutar"_s, u"talan"_s, u"top"_s,   u"isk"_s,   u"aratop"_s,
                            u"kdv"_s,    u"gtop"_s,   u"evr"_s,   u"belge"_s, u"sehir"_s})),
        appended(u"irsdetay"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"birim"_s, u"miktar"_s, u"fiyat"_s, u"isk"_s, u"kdv"_s,
                            u"tutar"_s, u"evr"_s, u"kno"_s, u"belge"_s, u"ksf"_s, u"kg"_s})),
        {u"kno"_s, u"kno"_s, RowRule::EverySourceRow,
         copiedAll({u"mhkno"_s,   u"ghkno"_s, u"gskno"_s,     u"gokno"_s,     u"kasakno"_s,
                    u"cekkno"_s,  u"bhkno"_s, u"maskno"_s,    u"perkno"_s,    u"d1kno"_s,
                    u"d2kno"_s,   u"d3kno"_s, u"b1"_s,        u"b2"_s,        u"b3"_s,
                    u"takskno"_s, u"ftkno"_s, u"ftsonseri"_s, u"ftsonsayi"_s, u"ftdkno"_s})},
        appended(u"ortak"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"adres"_s, u"sehir"_s, u"evtel"_s, u"ceptel"_s, u"istel"_s,
                            u"hisse"_s, u"sermaye"_s, u"bagkur"_s, u"not"_s, u"borc"_s, u"alacak"_s,
                            u"bakiye"_s})),
        appended(u"orthar"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"ack"_s, u"islem"_s, u"tutar"_s, u"kno"_s, u"belge"_s,
                            u"fis"_s, u"tarih"_s, u"borc"_s, u"alacak"_s})),
        {u"parametre"_s, u"parametre"_s, RowRule::FirstSourceRow,
         copiedAll({u"afaiz"_s, u"promosyon"_s, u"kdv"_s, u"dahilmi"_s, u"barkod"_s, u"plan"_s, u"doviz"_s,
                    u"birim"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s, u"s1"_s, u"s2"_s, u"s3"_s,
                    u"s4"_s, u"s5"_s})},
        appended(u"sipana"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"firma"_s, u"adres"_s, u"sehir"_s, u"istel"_s, u"vda"_s,
                            u"vno"_s, u"seri"_s, u"no"_s, u"top"_s, u"isk"_s, u"aratop"_s, u"kdv"_s,
                            u"gtop"_s, u"evr"_s, u"tarih"_s, u"belge"_s})),
        appended(u"sipdetay"_s,
                 copiedAll({u"skod"_s, u"sad"_s, u"miktar"_s, u"fiyat"_s, u"isk"_s, u"kdv"_s, u"tutar"_s,
                            u"belge"_s, u"evr"_s, u"kno"_s})),
        appended(u"taksit"_s,
                 QList<ColumnMapping> {nineCharacterDate(u"tarih"_s)}
                     + copiedAll({u"tutar"_s, u"kno"_s, u"evr"_s, u"belge"_s})),
        appended(u"taksitana"_s,
                 copiedAll({u"tarih"_s, u"fis"_s, u"urunler"_s, u"pesinat"_s, u"aralik"_s, u"vade"_s,
                            u"vadetut"_s, u"aratop"_s, u"toplam"_s, u"tksayisi"_s, u"ilktarih"_s, u"kno"_s,
                            u"belge"_s, u"kod"_s, u"ad"_s, u"firma"_s})),
        appended(u"taksitler"_s,
                 copiedAll({u"tarih"_s, u"kno"_s, u"belge"_s, u"toptut"_s, u"odenen"_s, u"kalan"_s, u"kod"_s,
                            u"ad"_s, u"firma"_s, u"ack"_s, u"urunler"_s})),
        appended(u"uretim"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"birim"_s, u"oran"_s, u"miktar"_s, u"fiyat"_s, u"tutar"_s,
                            u"skod"_s, u"kno"_s, u"belge"_s, u"evr"_s})),
    };
    return tables;
}

const QList<TableMapping> &invoiceTables()
{
    static const QList<TableMapping> tables {
        appended(
            u"datalar"_s,
            QList<ColumnMapping> {copied(u"fatno"_s), first(u"seri"_s, 5)}
                + copiedAll({u"m_kod"_s, u"s_kod"_s,   u"s_ad"_s,    u"miktar"_s, u"fiyat"_s, u"tutar"_s,
                             u"top"_s,   u"aratop"_s,  u"iskf"_s,    u"kdvf"_s,   u"gtop"_s,  u"yalniz"_s,
                             u"tel"_s,   u"sehir"_s,   u"m_adres"_s, u"m_vno"_s,  u"m_vda"_s, u"vno"_s,
                             u"vda"_s,   u"m_sehir"_s, u"m_tel"_s,   u"prsayi"_s, u"sayi"_s,  u"belge"_s,
                             u"evrak"_s, u"bos"_s,     u"evr"_s,     u"islem"_s,  u"tarih"_s, u"isk"_s,
                             u"kdv"_s,   u"m_ad"_s,    u"m_firma"_s, u"firma"_s,  u"adres"_s})),
        appended(u"detay"_s,
                 QList<ColumnMapping> {first(u"skod"_s, 15)}
                     + copiedAll({u"miktar"_s, u"fiyat"_s, u"tutar"_s, u"evr"_s, u"evrak"_s, u"kalite"_s,
                                  u"parca"_s, u"kap"_s, u"rhfiyat"_s, u"rhtutar"_s, u"rhmi"_s, u"isk"_s,
                                  u"kdv"_s, u"hal"_s, u"belge"_s, u"sad"_s})),
    };
    return tables;
}

const QList<TableMapping> &fuelTables()
{
    static const QList<TableMapping> tables {
        {u"kasa"_s, u"pkasa"_s, RowRule::Appended,
         copiedAll({u"saat"_s, u"tarih"_s}) + first(u"fis"_s, 10)
             + copiedAll(
                 {u"vardiye"_s, u"pkod"_s, u"pad"_s, u"ack"_s, u"tutar"_s, u"kno"_s, u"evr"_s, u"belge"_s})},
        {u"kno"_s, u"pkno"_s, RowRule::EverySourceRow,
         copiedAll({u"pkno"_s, u"vkno"_s, u"tkno"_s, u"tbkno"_s, u"takno"_s, u"tdkno"_s, u"sonfis"_s,
                    u"satdkno"_s, u"satakno"_s, u"avkno"_s, u"svdurum"_s, u"avad"_s, u"avpkod"_s, u"avpad"_s,
                    u"avtarih"_s})},
        appended(u"ozet"_s,
                 copiedAll({u"vardiye"_s, u"pad"_s,    u"pkod"_s,  u"evr"_s,   u"kno"_s, u"ast"_s, u"myst"_s,
                            u"mst"_s,     u"vgp"_s,    u"tp1"_s,   u"tv"_s,    u"mas"_s, u"per"_s, u"nvo"_s,
                            u"kkst"_s,    u"ceksen"_s, u"tp2"_s,   u"kog"_s,   u"kop"_s, u"tp3"_s, u"belge"_s,
                            u"persy"_s,   u"pfark"_s,  u"tfark"_s, u"tarih"_s, u"prl"_s, u"prs"_s})),
        appended(u"pompaana"_s, copiedAll({u"kod"_s, u"ad"_s, u"ada"_s, u"kno"_s})),
        appended(u"satana"_s,
                 copiedAll({u"vardiye"_s, u"tarih"_s, u"pkod"_s, u"pad"_s, u"durum"_s, u"evr"_s, u"belge"_s,
                            u"vstutar"_s, u"vgtutar"_s, u"nvtutar"_s, u"mtutar"_s, u"ptutar"_s, u"mystutar"_s,
                            u"dstutar"_s, u"toptut"_s})),
        appended(u"satdetay"_s,
                 copiedAll({u"tarih"_s, u"vardiye"_s}) + first(u"fis"_s, 10)
                     + copiedAll({u"mkod"_s,      u"mad"_s,     u"pomp"_s,        u"tabanca"_s,  u"skod"_s,
                                  u"sad"_s,       u"ack"_s,     u"fiyat"_s,       u"tutar"_s,    u"islem"_s,
                                  u"kno"_s,       u"evr"_s,     u"belge"_s,       u"miktar"_s,   u"cekno"_s,
                                  u"ilkborclu"_s, u"banka"_s,   u"odenecekyer"_s, u"aciklama"_s, u"sube"_s,
                                  u"vadetrh"_s,   u"nktislem"_s})),
        appended(u"tabanca"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"kno"_s, u"evr"_s, u"tad"_s, u"tank"_s, u"tkod"_s, u"pad"_s,
                            u"pada"_s, u"totalizor"_s, u"pkod"_s})),
        appended(u"tankana"_s,
                 copiedAll({u"kod"_s, u"ad"_s, u"hacim"_s, u"formul"_s, u"girenmik"_s, u"cikanmik"_s,
                            u"kalanmik"_s, u"girentut"_s, u"cikantut"_s, u"kalantut"_s, u"seviye"_s,
                            u"fiyat"_s, u"mal"_s, u"kno"_s})),
        appended(u"totana"_s,
                 copiedAll({u"vardiye"_s, u"sorumlu"_s, u"kno"_s, u"evr"_s, u"belge"_s, u"tarih"_s,
                            u"tutar"_s, u"durum"_s})),
        appended(u"totdetay"_s,
                 copiedAll({u"pad"_s, u"pada"_s, u"tad"_s, u"ad"_s, u"stotal"_s, u"ayar"_s, u"itotal"_s,
                            u"mik"_s, u"fiy"_s, u"tut"_s, u"kno"_s, u"evr"_s, u"belge"_s, u"tarih"_s,
                            u"durum"_s, u"tank"_s})),
        appended(u"vardiye"_s, copiedAll({u"kod"_s, u"ad"_s, u"saat"_s, u"pkod"_s, u"pad"_s, u"kno"_s})),
    };
    return tables;
}

CopyFailure copyLegacyFile(LegacySource &source, const QString &firmFolder, const QString &file,
                           const QList<TableMapping> &tables, const Database &target, CopyReport &report,
                           const CopyProgress &progress)
{
    if (const QString e = source.open(firmFolder, file); !e.isEmpty())
        return {file, 0, e};
    for (const TableMapping &t : tables) {
        if (!t.optional) {
            if (CopyFailure f = CopyLegacyTable(source, target, t, report, progress); f.failed())
                return f;
            continue;
        }
        if (const QString missing = legacyTableMissing(source, t); !missing.isEmpty()) {
            report.skipped << u"%1 %2: %3"_s.arg(file, t.source, missing);
            continue;
        }
        // A savepoint: a row it refuses takes the table's rows back with it, and nothing else.
        if (!target.begin())
            return {t.source, 0, target.lastTransactionFailure()};
        const qint64 before = report.rows;
        const CopyFailure f = CopyLegacyTable(source, target, t, report, progress);
        if (f.failed()) {
            target.rollback();
            report.rows = before;
            report.skipped << u"%1 %2: %3. satır: %4"_s.arg(file, t.source).arg(f.row).arg(f.reason);
            continue;
        }
        if (!target.commit())
            return {t.source, 0, target.lastTransactionFailure()};
    }
    return {};
}

CopyFailure ImportAccessCardsAndMovements(LegacySource &source, const QString &firmFolder,
                                          const Database &target, CopyReport &report,
                                          const CopyProgress &progress)
{
    return copyLegacyFile(source, firmFolder, u"kondrel.mdb"_s, cardsAndMovementsTables(), target, report,
                          progress);
}

} // namespace zepo::maintenance

namespace zepo::maintenance {

CopyFailure ImportAccessIndexData(LegacySource &source, const QString &firmFolder, const Database &target,
                                  CopyReport &report, const CopyProgress &progress)
{
    return copyLegacyFile(source, firmFolder, u"index.mdb"_s, indexTables(), target, report, progress);
}

CopyFailure ImportAccessInvoices(LegacySource &source, const QString &firmFolder, const Database &target,
                                 CopyReport &report, const CopyProgress &progress)
{
    return copyLegacyFile(source, firmFolder, u"fatura.mdb"_s, invoiceTables(), target, report, progress);
}

CopyFailure ImportAccessFuelData(LegacySource &source, const QString &firmFolder, const Database &target,
                                 CopyReport &report, const CopyProgress &progress)
{
    return copyLegacyFile(source, firmFolder, u"petrol.mdb"_s, fuelTables(), target, report, progress);
}

} // namespace zepo::maintenance
