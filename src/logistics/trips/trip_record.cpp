#include "logistics/trips/trip_record.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::logistics {

const std::array<TripChargeCode, tripChargeCount> &tripChargeCodes()
{
    static const std::array<TripChargeCode, tripChargeCount> codes {{
        {1, 13, u"Bekleme", u"bekleme", u"BEKLEME BEDELİ "},
        {2, 14, u"Kalmar", u"kalmar", u"KALMAR BEDELİ "},
        {3, 15, u"Forklift", u"forklift", u"FORKLİFT BEDELİ "},
        {4, 16, u"Aktarma", u"aktarma", u"AKTARMA BEDELİ "},
        {5, 17, u"Depolama", u"ozet_beyan", u"DEPOLAMA BEDELİ "},
        {6, 18, u"2.İskele", u"2iskele", u"2.İSKELE BEDELİ "},
        {7, 19, u"Sigorta", u"sigorta", u"SİGORTA BEDELİ "},
        {8, 20, u"Kantar", u"kantar", u"KANTAR BEDELİ "},
        {9, 21, u"2.Kantar", u"kantar2", u"2.KANTAR BEDELİ "},
        {10, 22, u"İşçilik", u"iscilik", u"İŞÇİLİK BEDELİ "},
        {11, 23, u"Teminat", u"global", u"TEMİNAT BEDELİ "},
        {12, 24, u"Ardiye", u"komisyon", u"ARDİYE BEDELİ "},
        {13, 25, u"Mesai", u"mesai", u"MESAİ BEDELİ "},
    }};
    return codes;
}

QVariantMap TripRecord::columns() const
{
    QVariantMap row {
        {u"kno"_s, moneyParam(number)},
        {u"c_kno"_s, moneyParam(number)},
        {u"c_kod"_s, customerCode},
        {u"ano"_s, moneyParam(vehicleNo)},
        {u"tarih"_s, dayParam(date)},
        {u"ieno"_s, moneyParam(workOrder)},
        {u"sofor"_s, driver},
        {u"kont_tip"_s, containerType},
        {u"kont_no1"_s, container},
        {u"kont_no2"_s, secondContainer},
        {u"sefer"_s, u""_s},
        {u"ref_no"_s, u""_s},
        {u"guzergah"_s, route},
        {u"fiyat"_s, moneyParam(price)},
        {u"fabrika"_s, factory},
        {u"plaka"_s, plate},
        {u"kira_kod"_s, supplierCode},
        {u"kira_tutar"_s, moneyParam(hire)},
        {u"kira_kno"_s, moneyParam(Money())},
        {u"kalmar_tur"_s, u""_s},
        {u"depolama"_s, moneyParam(Money())},
        {u"avans"_s, moneyParam(advance)},
        {u"hgs"_s, moneyParam(toll)},
        {u"kiralik_bekleme"_s, moneyParam(hireWaiting)},
        {u"sorumlu"_s, responsible},
        {u"aciklama"_s, u""_s},
        {u"s1"_s, moneyParam(Money())},
        {u"b1"_s, u""_s},
        {u"b2"_s, equipmentPlace},
        {u"ftkno"_s, moneyParam(Money())},
        {u"ftdkno"_s, moneyParam(Money())},
    };
    for (const TripChargeCode &c : tripChargeCodes())
        row.insert(QString::fromUtf16(c.tripColumn), moneyParam(charges[c.code - 1]));
    return row;
}

} // namespace zepo::logistics
