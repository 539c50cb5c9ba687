#include "core/schema/creation.h"

#include "core/ini.h"
#include "core/paths.h"
#include "core/schema/catalog.h"

using namespace Qt::StringLiterals;

namespace zepo {

using schema::catalog;
using schema::Column;
using schema::Table;

namespace schema {

namespace {
QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}
} // namespace

const QStringList &masterCreationOrder()
{
    static const QStringList list = names("firma mesajlar kul_firma kliste menu doviz pbirim kurulum");
    return list;
}

const QStringList &firmCreationOrder()
{
    static const QStringList list
        = names("aciklamalar personel_belgeler personel_izinler user_log arac arachareket arac_nakliye "
                "arac_operasyon arac_personel parametre bankahareket bankatanit cekler restorant "
                "depohareket depotanit dolar euro evraklar evrakstok kasa masrafhareketi masraflar "
                "musteri muhasebe personelhareket personeltanit puantaj stok barkasa barkod barozet "
                "doviz iskontolar yazarkasa irsana irsdetay kno ajanda defter ortak orthar sipana "
                "sipdetay taksit taksitana taksitler uretim datalar detay entegrator entegrator_fatura "
                "entegrator_mukellef_listesigb entegrator_mukellef_listesipk kayit_karari");
    return list;
}

const QStringList &firmLateCreationOrder()
{
    static const QStringList list
        = names("pkasa pkno ozet pompaana rkasa satana satdetay serdetay servisana tabanca tankana "
                "tislem totana totdetay ttanit vardiye");
    return list;
}

const QStringList &upgradeCreatedTables()
{
    static const QStringList list
        = names("sms_senaryolar kredi_cari kredi_taksitler personel_izinler personel_belgeler "
                "arac_personel arac_operasyon arac_nakliye arac arachareket stok_referanslar stok_altkod "
                "efatura_eslestirme user_log defter iskontolar muhasebe ajanda yazarkasa entegrator "
                "entegrator_fatura entegrator_mukellef_listesigb entegrator_mukellef_listesipk");
    return list;
}

const QStringList &identityUpgradeTables()
{
    static const QStringList list = names(
        "rkasa musteri stok bankatanit personeltanit masraflar cekler kasa evraklar evrakstok "
        "bankahareket personelhareket masrafhareketi datalar detay sipana sipdetay irsana "
        "irsdetay arac_nakliye arac arac_operasyon satana satdetay totana totdetay ozet barkod barkasa");
    return list;
}

const QStringList &columnUpgradeOrder()
{
    static const QStringList list
        = names("musteri rkasa bankatanit masraflar parametre tabanca satana kredi_taksitler kasa dolar "
                "euro bankahareket sipana sipdetay iskontolar cekler evrakstok stok personeltanit "
                "personelhareket evraklar masrafhareketi datalar detay arac arachareket arac_nakliye "
                "arac_operasyon arac_personel");
    return list;
}

} // namespace schema

bool isValidFirmCode(const QString &code)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valid.match(code).hasMatch();
}

QString invalidFirmCodeMessage(const QString &code)
{
    return QStringLiteral("\"%1\" geçerli bir firma kodu değil! Firma kodu yalnız harf, rakam ve alt çizgi "
                          "içerebilir.")
        .arg(code);
}

QString integratorKey()
{
    const QString key
        = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Entegrator_Anahtar"), settingsIni());
    return key.isEmpty() ? QStringLiteral("C7D1E905-2B84-4F3A-9E61-5A0C3B7D2F48") : key;
}

} // namespace zepo
