#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"

namespace zepo::schema {

using namespace Qt::StringLiterals;

namespace {

// Document dates a vehicle card had no field for read as far in the future, so that no
// reminder falls due for them.
QVariant farFutureDate()
{
    return midnight(QDate(2050, 1, 1));
}

QList<Column> vehicleCardColumns(int plateLength)
{
    return {varchar(u"kod"_s, 30),       money(u"no"_s),
            varchar(u"marka"_s, 50),     varchar(u"tip"_s, 50),
            money(u"model"_s),           varchar(u"saseno"_s, 50),
            varchar(u"motorno"_s, 50),   money(u"bosagr"_s),
            money(u"yukhaddi"_s),        money(u"koltuk"_s),
            datetime(u"sonkolt"_s),      datetime(u"sontrf"_s),
            datetime(u"sonpul"_s),       datetime(u"sonizin"_s),
            datetime(u"sond1d3"_s),      varchar(u"belge"_s, 100),
            varchar(u"firma"_s, 50),     varchar(u"vda"_s, 20),
            varchar(u"vno"_s, 50),       money(u"litre"_s),
            varchar(u"aciklama"_s, 500), varchar(u"sofor1"_s, 50),
            varchar(u"sofor2"_s, 50),    varchar(u"sofor3"_s, 50),
            money(u"sonkm"_s),           varchar(u"plaka"_s, plateLength),
            varchar(u"tel"_s, 20),       datetime(u"sonkasko"_s),
            datetime(u"muayene"_s),      datetime(u"egsoz"_s),
            money(u"giren"_s),           money(u"cikan"_s),
            money(u"kalan"_s),           varchar(u"aractipi"_s, 50)};
}

QList<Column> vehicleLedgerColumns(int plateLength)
{
    return {identity(u"id"_s),       varchar(u"kod"_s, 30),  varchar(u"plaka"_s, plateLength),
            varchar(u"islem"_s, 20), money(u"kno"_s),        money(u"miktar"_s),
            money(u"fiyat"_s),       money(u"tutar"_s),      varchar(u"ack"_s, 150),
            money(u"ano"_s),         datetime(u"tarih"_s),   varchar(u"fis"_s, 50),
            varchar(u"b1"_s, 100),   money(u"s1"_s),         money(u"mno"_s),
            money(u"cari_kno"_s),    money(u"fis_kno"_s),    money(u"gg_kno"_s),
            money(u"fatura_kno"_s),  money(u"faturad_kno"_s)};
}

QList<Column> vehicleLedgerAdditions()
{
    return {money(u"kdv_tutar"_s), varchar(u"odeme"_s, 20),   varchar(u"hesap_kod"_s, 30),
            money(u"hesap_kno"_s), datetime(u"bakim_omru"_s), money(u"bakim_km"_s),
            bit(u"durum"_s),       money(u"ieno"_s)};
}

// Container-trip charges from `2iskele` on; the upgrade's own creation puts `kantar2` before them.
QList<Column> tripChargeColumns()
{
    QList<Column> out;
    for (const QString &c : {u"2iskele"_s, u"iscilik"_s, u"depolama"_s, u"sigorta"_s, u"kantar"_s, u"mesai"_s,
                             u"global"_s, u"komisyon"_s})
        out << money(c);
    out << varchar(u"aciklama"_s, 150) << money(u"s1"_s) << money(u"s2"_s) << varchar(u"b1"_s, 20)
        << varchar(u"b2"_s, 50);
    return out;
}

QList<Column> tripColumnsToSummary()
{
    return {varchar(u"c_kod"_s, 30),
            money(u"ano"_s),
            datetime(u"tarih"_s),
            money(u"kno"_s),
            money(u"c_kno"_s),
            varchar(u"kont_tip"_s, 15),
            money(u"ieno"_s),
            varchar(u"kont_no1"_s, 20),
            varchar(u"kont_no2"_s, 20),
            varchar(u"sefer"_s, 3),
            varchar(u"ref_no"_s, 10),
            varchar(u"guzergah"_s, 50),
            money(u"fiyat"_s),
            varchar(u"fabrika"_s, 50),
            varchar(u"plaka"_s, 20),
            varchar(u"kira_kod"_s, 20),
            money(u"kira_tutar"_s),
            money(u"kira_kno"_s),
            money(u"bekleme"_s),
            money(u"kalmar"_s),
            varchar(u"kalmar_tur"_s, 10),
            money(u"forklift"_s),
            money(u"aktarma"_s),
            money(u"ozet_beyan"_s)};
}

QList<Column> upgraded(QList<Column> columns)
{
    for (Column &c : columns)
        c.upgrade();
    return columns;
}

} // namespace

void declareLogisticsTables(Registry &registry)
{
    // The upgrade's own creation of a vehicle card: a wider plate, the maintenance columns
    // within the creation form, and `id` only afterwards.
    Table arac = makeTable(u"arac"_s, Home::Firm, {identity(u"id"_s)});
    arac.columns << vehicleCardColumns(20);
    arac.columns << upgraded({money(u"bakim_ay"_s), money(u"bakim_km"_s)});
    const QStringList documentDates
        = {u"t9adr"_s, u"t9yikama"_s, u"ydmuayene"_s, u"yesilsigorta"_s, u"tmsigorta"_s};
    for (const QString &c : documentDates)
        arac.columns << datetime(c).upgrade();
    arac.upgradeCreationColumns = vehicleCardColumns(30);
    arac.upgradeCreationColumns << money(u"bakim_ay"_s) << money(u"bakim_km"_s);
    arac.fill = [documentDates](const Database &db) {
        fillNulls(db, u"arac"_s, {u"aractipi"_s}, emptyText());
        fillNulls(db, u"arac"_s, {u"bakim_ay"_s, u"bakim_km"_s}, zeroAmount());
        fillNulls(db, u"arac"_s, documentDates, farFutureDate());
    };
    registry.add(arac);

    Table arachareket = makeTable(u"arachareket"_s, Home::Firm, vehicleLedgerColumns(20));
    arachareket.columns << upgraded(vehicleLedgerAdditions());
    arachareket.upgradeCreationColumns = vehicleLedgerColumns(30) + vehicleLedgerAdditions();
    arachareket.fill = [](const Database &db) {
        fillNulls(db, u"arachareket"_s,
                  {u"cari_kno"_s, u"fis_kno"_s, u"gg_kno"_s, u"fatura_kno"_s, u"faturad_kno"_s,
                   u"kdv_tutar"_s, u"ieno"_s},
                  zeroAmount());
    };
    registry.add(arachareket);

    Table nakliye = makeTable(u"arac_nakliye"_s, Home::Firm, {identity(u"id"_s)});
    nakliye.columns << tripColumnsToSummary() << tripChargeColumns();
    nakliye.columns << upgraded({money(u"operasyon_kno"_s), money(u"kantar2"_s), varchar(u"sofor"_s, 50),
                                 money(u"ftkno"_s), money(u"ftdkno"_s), money(u"avans"_s), money(u"hgs"_s),
                                 money(u"kiralik_bekleme"_s), varchar(u"sorumlu"_s, 50)});
    nakliye.upgradeCreationColumns = tripColumnsToSummary();
    nakliye.upgradeCreationColumns << money(u"kantar2"_s) << tripChargeColumns();
    nakliye.fill = [](const Database &db) { fillNulls(db, u"arac_nakliye"_s, {u"sorumlu"_s}, emptyText()); };
    registry.add(nakliye);

    Table operasyon = makeTable(u"arac_operasyon"_s, Home::Firm,
                                {identity(u"id"_s),
                                 datetime(u"tarih"_s),
                                 varchar(u"fis"_s, 20),
                                 varchar(u"plaka"_s, 20),
                                 varchar(u"bas_saat"_s, 10),
                                 varchar(u"bit_saat"_s, 10),
                                 varchar(u"cari_kod"_s, 30),
                                 varchar(u"calisma_yeri"_s, 150),
                                 varchar(u"yapilan_is"_s, 150),
                                 money(u"ano"_s),
                                 money(u"tutar"_s),
                                 money(u"tahsilat"_s),
                                 varchar(u"personel_kodları"_s, 100),
                                 varchar(u"personel_mesai"_s, 40),
                                 money(u"cari_kno"_s),
                                 money(u"fatura_kno"_s),
                                 money(u"faturad_kno"_s),
                                 varchar(u"kira_fisno"_s, 30).upgrade(),
                                 varchar(u"kira_kod"_s, 30).upgrade(),
                                 money(u"kira_tutar"_s).upgrade()});
    operasyon.fill = [](const Database &db) {
        fillNulls(db, u"arac_operasyon"_s, {u"faturad_kno"_s}, zeroAmount());
        fillNulls(db, u"arac_operasyon"_s, {u"kira_fisno"_s, u"kira_kod"_s}, emptyText());
        fillNulls(db, u"arac_operasyon"_s, {u"kira_tutar"_s}, zeroAmount());
    };
    registry.add(operasyon);

    Table crew = makeTable(u"arac_personel"_s, Home::Firm,
                           {identity(u"id"_s), integer(u"sno"_s), datetime(u"tarih"_s), varchar(u"kod"_s, 30),
                            varchar(u"isim"_s, 100), money(u"mesai"_s)});
    for (int i = 1; i <= 11; ++i)
        crew.columns << varchar(u"f%1"_s.arg(i), 15);
    crew.fill = [](const Database &db) {
        fillNulls(db, u"arac_personel"_s, {u"f8"_s, u"f9"_s, u"f10"_s, u"f11"_s}, emptyText());
    };
    registry.add(crew);

    registry.add(makeTable(u"servisana"_s, Home::Firm,
                           {varchar(u"fis"_s, 30), varchar(u"plaka"_s, 20), varchar(u"sofor"_s, 30),
                            datetime(u"tarih"_s), money(u"evr"_s), varchar(u"belge"_s, 100), money(u"amik"_s),
                            money(u"smik"_s), money(u"nakit"_s), money(u"cek"_s), money(u"senet"_s),
                            money(u"kredi"_s), money(u"masraf"_s), money(u"bmik"_s), money(u"satis"_s)}));
}

} // namespace zepo::schema
