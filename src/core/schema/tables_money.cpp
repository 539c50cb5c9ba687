// Cash books, bank cards and movements, the cheque portfolio and bank loans.
#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"

#include "core/db/database.h"

namespace zepo::schema {

using namespace Qt::StringLiterals;

namespace {

// The lira, dollar and euro books share one layout; only the note's width differs.
Table cashBook(const QString &name, int noteWidth)
{
    Table t = makeTable(name, Home::Shared,
                        {
                            identity(u"id"_s),
                            varchar(u"aciklama"_s, noteWidth),
                            money(u"giren"_s),
                            money(u"cikan"_s),
                            datetime(u"saat"_s),
                            datetime(u"tarih"_s),
                            varchar(u"evrak no"_s, 50),
                            money(u"kasakayitno"_s),
                            money(u"masrafkayitno"_s),
                            money(u"personelkayno"_s),
                            varchar(u"tarihf"_s, 50),
                            varchar(u"girenf"_s, 50),
                            varchar(u"cikanf"_s, 50),
                            varchar(u"bakiyef"_s, 50),
                            varchar(u"belge"_s, 100),
                            money(u"bakiye"_s),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            varchar(u"b1"_s, 100),
                            varchar(u"islem"_s, 30).upgrade(),
                            varchar(u"hesap_kod"_s, 30).upgrade(),
                            varchar(u"hesap_isim"_s, 150).upgrade(),
                            money(u"hesap_kno"_s).upgrade(),
                        });
    t.fill = [name](const Database &db) {
        const QString book = db.dialect().quote(name);
        fillNulls(db, name, {u"hesap_kod"_s, u"hesap_isim"_s}, emptyText());
        fillNulls(db, name, {u"hesap_kno"_s}, zeroAmount());
        runFill(db, u"UPDATE %1 SET b1 = ? WHERE b1 = ?"_s.arg(book), {u"MERKEZ"_s, u"-"_s});
        runFill(db, u"UPDATE %1 SET islem = ? WHERE islem IS NULL AND giren > 0"_s.arg(book),
                {u"Cari Tahsilat"_s});
        runFill(db, u"UPDATE %1 SET islem = ? WHERE islem IS NULL AND cikan > 0"_s.arg(book),
                {u"Cari Ödeme"_s});
    };
    return t;
}

Table bankatanit()
{
    Table t = makeTable(u"bankatanit"_s, Home::Shared,
                        {
                            identity(u"id"_s),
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
                            varchar(u"posno"_s, 100),
                            varchar(u"b1"_s, 50),
                            varchar(u"b2"_s, 50),
                            varchar(u"sehir"_s, 30),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            money(u"s3"_s),
                            varchar(u"hesapturu"_s, 20).upgrade(),
                            varchar(u"ilgilikisi"_s, 50).upgrade(),
                            money(u"kesinti"_s).upgrade(),
                        });
    t.fill = [](const Database &db) {
        fillNulls(db, u"bankatanit"_s, {u"b1"_s}, u"-"_s);
        fillNulls(db, u"bankatanit"_s, {u"hesapturu"_s}, u"TİCARİ"_s);
        fillNulls(db, u"bankatanit"_s, {u"ilgilikisi"_s}, emptyText());
        fillNulls(db, u"bankatanit"_s, {u"kesinti"_s}, zeroAmount());
        // A card named "... POS" is a POS account whatever was chosen on it. SQLite parses
        // right( as the start of a join, so the last three letters come from substr.
        runFill(
            db,
            u"UPDATE bankatanit SET hesapturu = ? WHERE upper(substr(bankaadi, length(bankaadi) - 2)) = ?"_s,
            {u"POS"_s, u"POS"_s});
    };
    return t;
}

Table bankahareket()
{
    Table t = makeTable(u"bankahareket"_s, Home::Shared,
                        {
                            identity(u"id"_s),
                            varchar(u"bankakodu"_s, 50),
                            varchar(u"bankaadi"_s, 150),
                            varchar(u"aciklama"_s, 250),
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
                            varchar(u"islem"_s, 30).upgrade(),
                            varchar(u"hesap_kod"_s, 50).upgrade(),
                            varchar(u"hesap_isim"_s, 100).upgrade(),
                        });
    t.fill = [](const Database &db) {
        fillNulls(db, u"bankahareket"_s, {u"islem"_s, u"hesap_kod"_s, u"hesap_isim"_s}, emptyText());
    };
    return t;
}

Table cekler()
{
    Table t = makeTable(u"cekler"_s, Home::Shared,
                        {
                            identity(u"id"_s),
                            money(u"tutar"_s),
                            varchar(u"ilk borclu"_s, 150),
                            varchar(u"banka"_s, 100),
                            varchar(u"ciromu"_s, 150),
                            varchar(u"musterino"_s, 50),
                            varchar(u"odenecekyer"_s, 50),
                            varchar(u"sube"_s, 50),
                            money(u"kayitno"_s),
                            money(u"transfer"_s),
                            varchar(u"belge"_s, 100),
                            varchar(u"cins"_s, 50),
                            varchar(u"islem"_s, 5),
                            varchar(u"tutarf"_s, 50),
                            datetime(u"vadetarihi"_s),
                            varchar(u"ciroedildi"_s, 150),
                            varchar(u"cek no"_s, 50),
                            datetime(u"tarih"_s),
                            varchar(u"ack"_s, 150),
                            varchar(u"durum"_s, 20),
                            varchar(u"b1"_s, 50),
                            varchar(u"b2"_s, 150),
                            money(u"s1"_s),
                            money(u"s2"_s),
                            datetime(u"tarih2"_s),
                            datetime(u"tarih3"_s),
                            datetime(u"tarih4"_s),
                            datetime(u"tarih5"_s),
                        });
    t.fill = [](const Database &db) {
        fillNulls(db, u"cekler"_s, {u"durum"_s, u"b1"_s, u"b2"_s}, u"-"_s);
        fillNulls(db, u"cekler"_s, {u"s1"_s, u"s2"_s}, zeroAmount());
    };
    return t;
}

Table krediCari()
{
    return makeTable(u"kredi_cari"_s, Home::Shared,
                     {
                         identity(u"id"_s),
                         varchar(u"bankakodu"_s, 40),
                         varchar(u"bankaismi"_s, 100),
                         datetime(u"tarih"_s),
                         varchar(u"kredino"_s, 30),
                         varchar(u"aciklama"_s, 200),
                         varchar(u"kredi_turu"_s, 20),
                         money(u"kredi_tutar"_s),
                         money(u"faiz"_s),
                         money(u"kredi_masraf"_s),
                         integer(u"taksit_sayisi"_s),
                         money(u"taksit_tutar"_s),
                         money(u"toplam_geri_odeme"_s),
                         datetime(u"ilk_taksit"_s),
                     });
}

Table krediTaksitler()
{
    Table t = makeTable(u"kredi_taksitler"_s, Home::Shared,
                        {
                            identity(u"id"_s),
                            money(u"kredi_id"_s),
                            integer(u"taksitno"_s),
                            datetime(u"vade_tarihi"_s),
                            datetime(u"odeme_tarihi"_s),
                            money(u"tutar"_s),
                            money(u"odenen"_s),
                            integer(u"durum"_s),
                            varchar(u"aciklama"_s, 100),
                            money(u"faiz"_s),
                            money(u"kkdf"_s),
                            money(u"bsmv"_s),
                            varchar(u"banka_kodu"_s, 30).upgrade(),
                        });
    t.fill = [](const Database &db) { fillNulls(db, u"kredi_taksitler"_s, {u"odenen"_s}, zeroAmount()); };
    return t;
}

} // namespace

void declareMoneyTables(Registry &registry)
{
    for (const Table &t : {cashBook(u"kasa"_s, 300), cashBook(u"dolar"_s, 200), cashBook(u"euro"_s, 200),
                           bankatanit(), bankahareket(), cekler(), krediCari(), krediTaksitler()})
        registry.add(t);
}

} // namespace zepo::schema
