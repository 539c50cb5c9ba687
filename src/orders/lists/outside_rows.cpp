#include "orders/lists/outside_rows.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

// How a column is filled; Skip leaves the column out of the row.
enum class V {
    Skip,
    Zero,
    One,
    Int4,
    Int7,
    Int16,
    Int51,
    Int63,
    Int6,
    Int2,
    EmptyText,
    ZeroGuid,
    RateOne,
    EmptyDate,
    Guid1,
    Guid2,
    Guid3,
    Stamp,
    Day,
    Series,
    Number,
    LineNo,
    StockCode,
    AccountCode,
    Quantity,
    LineAmount,
    LineVat,
    Net,
    Vat,
    Gross
};

struct Columns
{
    const char *names; // space separated, in the package's order
    V dispatch, invoice;
};

// clang-format off
const Columns stockColumns[] = {
    {"sth_Guid", V::Guid1, V::Guid1},
    {"sth_DBCno sth_SpecRECno sth_iptal", V::Zero, V::Zero},
    {"sth_fileid", V::Zero, V::Int16},
    {"sth_hidden sth_kilitli sth_degisti sth_checksum", V::Zero, V::Zero},
    {"sth_create_user", V::One, V::One},
    {"sth_create_date", V::Stamp, V::Stamp},
    {"sth_lastup_user", V::One, V::One},
    {"sth_lastup_date", V::Stamp, V::Stamp},
    {"sth_special1 sth_special2 sth_special3", V::EmptyText, V::EmptyText},
    {"sth_firmano sth_subeno", V::Zero, V::Zero},
    {"sth_tarih", V::Day, V::Day},
    {"sth_tip", V::One, V::One},
    {"sth_cins sth_normal_iade", V::Zero, V::Zero},
    {"sth_evraktip", V::One, V::Int4},
    {"sth_evrakno_seri", V::Series, V::Series},
    {"sth_evrakno_sira", V::Number, V::Number},
    {"sth_satirno", V::LineNo, V::LineNo},
    {"sth_belge_no", V::EmptyText, V::EmptyText},
    {"sth_belge_tarih", V::Day, V::Day},
    {"sth_stok_kod", V::StockCode, V::StockCode},
    {"sth_isk_mas1", V::Zero, V::Zero},
    {"sth_isk_mas2 sth_isk_mas3 sth_isk_mas4 sth_isk_mas5 sth_isk_mas6 sth_isk_mas7 sth_isk_mas8 sth_isk_mas9 "
     "sth_isk_mas10", V::One, V::One},
    {"sth_sat_iskmas1 sth_sat_iskmas2 sth_sat_iskmas3 sth_sat_iskmas4 sth_sat_iskmas5 sth_sat_iskmas6 "
     "sth_sat_iskmas7 sth_sat_iskmas8 sth_sat_iskmas9 sth_sat_iskmas10 sth_pos_satis sth_promosyon_fl "
     "sth_cari_cinsi", V::Zero, V::Zero},
    {"sth_cari_kodu", V::AccountCode, V::AccountCode},
    {"sth_cari_grup_no", V::Zero, V::Zero},
    {"sth_isemri_gider_kodu sth_plasiyer_kodu", V::EmptyText, V::EmptyText},
    {"sth_har_doviz_cinsi", V::Zero, V::Zero},
    {"sth_har_doviz_kuru sth_alt_doviz_kuru", V::RateOne, V::RateOne},
    {"sth_stok_doviz_cinsi", V::Zero, V::Zero},
    {"sth_stok_doviz_kuru", V::RateOne, V::RateOne},
    {"sth_miktar sth_miktar2", V::Quantity, V::Quantity},
    {"sth_birim_pntr", V::One, V::One},
    {"sth_tutar", V::LineAmount, V::Net},
    {"sth_iskonto1 sth_iskonto2 sth_iskonto3 sth_iskonto4 sth_iskonto5 sth_iskonto6 sth_masraf1 sth_masraf2 "
     "sth_masraf3 sth_masraf4", V::Zero, V::Zero},
    {"sth_vergi_pntr", V::Int7, V::Int7},
    {"sth_vergi", V::LineVat, V::Vat},
    {"sth_masraf_vergi_pntr sth_masraf_vergi sth_netagirlik sth_odeme_op", V::Zero, V::Zero},
    {"sth_aciklama", V::EmptyText, V::EmptyText},
    {"sth_sip_uid", V::ZeroGuid, V::ZeroGuid},
    {"sth_fat_uid", V::ZeroGuid, V::Guid2},
    {"sth_giris_depo_no sth_cikis_depo_no", V::One, V::One},
    {"sth_malkbl_sevk_tarihi", V::Day, V::Day},
    {"sth_cari_srm_merkezi sth_stok_srm_merkezi", V::EmptyText, V::EmptyText},
    {"sth_fis_tarihi", V::Day, V::Day},
    {"sth_fis_sirano sth_vergisiz_fl sth_maliyet_ana sth_maliyet_alternatif sth_maliyet_orjinal", V::Zero, V::Zero},
    {"sth_adres_no", V::One, V::One},
    {"sth_parti_kodu", V::EmptyText, V::EmptyText},
    {"sth_lot_no", V::Zero, V::Zero},
    {"sth_kons_uid", V::ZeroGuid, V::ZeroGuid},
    {"sth_proje_kodu sth_exim_kodu", V::EmptyText, V::EmptyText},
    {"sth_otv_pntr sth_otv_vergi sth_brutagirlik sth_disticaret_turu sth_otvtutari sth_otvvergisiz_fl "
     "sth_oiv_pntr sth_oiv_vergi sth_oivvergisiz_fl sth_fiyat_liste_no sth_oivtutari sth_Tevkifat_turu "
     "sth_nakliyedeposu sth_nakliyedurumu", V::Zero, V::Zero},
    {"sth_yetkili_uid", V::ZeroGuid, V::ZeroGuid},
    {"sth_taxfree_fl sth_ilave_edilecek_kdv", V::Zero, V::Zero},
    {"sth_ismerkezi_kodu sth_HareketGrupKodu1 sth_HareketGrupKodu2 sth_HareketGrupKodu3", V::EmptyText,
     V::EmptyText},
    {"sth_Olcu1 sth_Olcu2 sth_Olcu3 sth_Olcu4 sth_Olcu5 sth_FormulMiktarNo sth_FormulMiktar sth_eirs_senaryo "
     "sth_eirs_tipi", V::Zero, V::Zero},
    {"sth_teslim_tarihi", V::Day, V::Day},
    {"sth_matbu_fl sth_satis_fiyat_doviz_cinsi", V::Zero, V::Zero},
    {"sth_satis_fiyat_doviz_kuru", V::Zero, V::One},
    {"sth_eticaret_kanal_kodu", V::EmptyText, V::EmptyText},
    {"sth_bagli_ithalat_kodu", V::Skip, V::EmptyText},
    {"sth_tevkifat_sifirlandi_fl", V::Skip, V::Zero},
};

const Columns accountColumns[] = {
    {"cha_Guid", V::Skip, V::Guid2},
    {"cha_DBCno cha_SpecRecNo cha_iptal", V::Skip, V::Zero},
    {"cha_fileid", V::Skip, V::Int51},
    {"cha_hidden cha_kilitli cha_degisti cha_CheckSum", V::Skip, V::Zero},
    {"cha_create_user", V::Skip, V::One},
    {"cha_create_date", V::Skip, V::Stamp},
    {"cha_lastup_user", V::Skip, V::One},
    {"cha_lastup_date", V::Skip, V::Stamp},
    {"cha_special1 cha_special2 cha_special3", V::Skip, V::EmptyText},
    {"cha_firmano cha_subeno", V::Skip, V::Zero},
    {"cha_evrak_tip", V::Skip, V::Int63},
    {"cha_evrakno_seri", V::Skip, V::Series},
    {"cha_evrakno_sira", V::Skip, V::Number},
    {"cha_satir_no", V::Skip, V::LineNo},
    {"cha_tarihi", V::Skip, V::Day},
    {"cha_tip", V::Skip, V::Zero},
    {"cha_cinsi", V::Skip, V::Int6},
    {"cha_normal_Iade cha_tpoz cha_ticaret_turu", V::Skip, V::Zero},
    {"cha_belge_no", V::Skip, V::EmptyText},
    {"cha_belge_tarih", V::Skip, V::Day},
    {"cha_aciklama cha_satici_kodu cha_EXIMkodu cha_projekodu cha_yat_tes_kodu", V::Skip, V::EmptyText},
    {"cha_cari_cins", V::Skip, V::Zero},
    {"cha_kod cha_ciro_cari_kodu", V::Skip, V::AccountCode},
    {"cha_d_cins", V::Skip, V::Zero},
    {"cha_d_kur cha_altd_kur", V::Skip, V::RateOne},
    {"cha_grupno", V::Skip, V::Zero},
    {"cha_srmrkkodu", V::Skip, V::EmptyText},
    {"cha_kasa_hizmet", V::Skip, V::Zero},
    {"cha_kasa_hizkod", V::Skip, V::EmptyText},
    {"cha_karsidcinsi", V::Skip, V::Zero},
    {"cha_karsid_kur", V::Skip, V::One},
    {"cha_karsidgrupno", V::Skip, V::Zero},
    {"cha_karsisrmrkkodu", V::Skip, V::EmptyText},
    {"cha_miktari", V::Skip, V::Quantity},
    {"cha_meblag", V::Skip, V::Gross},
    {"cha_aratoplam", V::Skip, V::Net},
    {"cha_vade cha_Vade_Farki_Yuz cha_ft_iskonto1 cha_ft_iskonto2 cha_ft_iskonto3 cha_ft_iskonto4 "
     "cha_ft_iskonto5 cha_ft_iskonto6 cha_ft_masraf1 cha_ft_masraf2 cha_ft_masraf3 cha_ft_masraf4 cha_isk_mas1 "
     "cha_isk_mas2 cha_isk_mas3 cha_isk_mas4 cha_isk_mas5 cha_isk_mas6 cha_isk_mas7 cha_isk_mas8 cha_isk_mas9 "
     "cha_isk_mas10 cha_sat_iskmas1 cha_sat_iskmas2 cha_sat_iskmas3 cha_sat_iskmas4 cha_sat_iskmas5 "
     "cha_sat_iskmas6 cha_sat_iskmas7 cha_sat_iskmas8 cha_sat_iskmas9 cha_sat_iskmas10 cha_yuvarlama "
     "cha_StFonPntr cha_stopaj cha_savsandesfonu cha_avansmak_damgapul cha_vergipntr cha_vergisiz_fl "
     "cha_otvtutari cha_otvvergisiz_fl cha_oiv_pntr cha_oivtutari cha_oiv_vergi cha_oivergisiz_fl", V::Skip, V::Zero},
    {"cha_fis_tarih", V::Skip, V::EmptyDate},
    {"cha_fis_sirano", V::Skip, V::Zero},
    {"cha_trefno", V::Skip, V::EmptyText},
    {"cha_sntck_poz", V::Skip, V::Zero},
    {"cha_reftarihi", V::Skip, V::EmptyDate},
    {"cha_istisnakodu cha_pos_hareketi cha_meblag_ana_doviz_icin_gecersiz_fl "
     "cha_meblag_alt_doviz_icin_gecersiz_fl cha_meblag_orj_doviz_icin_gecersiz_fl", V::Skip, V::Zero},
    {"cha_sip_uid cha_kirahar_uid", V::Skip, V::ZeroGuid},
    {"cha_vardiya_tarihi", V::Skip, V::EmptyDate},
    {"cha_vardiya_no cha_vardiya_evrak_ti cha_ebelge_turu cha_tevkifat_toplam cha_e_islem_turu "
     "cha_fatura_belge_turu", V::Skip, V::Zero},
    {"cha_diger_belge_adi", V::Skip, V::EmptyText},
    {"cha_uuid", V::Skip, V::Guid3},
    {"cha_adres_no", V::Skip, V::One},
    {"cha_vergifon_toplam", V::Skip, V::Zero},
    {"cha_ilk_belge_tarihi", V::Skip, V::EmptyDate},
    {"cha_ilk_belge_doviz_kuru", V::Skip, V::Zero},
    {"cha_HareketGrupKodu1 cha_HareketGrupKodu2 cha_HareketGrupKodu3 cha_ebelgeno_seri", V::Skip, V::EmptyText},
    {"cha_ebelgeno_sira", V::Skip, V::Zero},
    {"cha_hubid cha_hubglbid cha_disyazilimid", V::Skip, V::EmptyText},
    {"cha_disyazilim_tip cha_bsba_e_belge_mi", V::Skip, V::Zero},
    {"cha_eticaret_kanal_kodu", V::Skip, V::EmptyText},
    {"cha_hizli_satis_kasa_no", V::Skip, V::Zero},
    {"cha_ebelge_Islemturu", V::Skip, V::Int2},
    {"cha_tevkifat_sifirlandi_fl cha_vergi1 cha_vergi2 cha_vergi3 cha_vergi4 cha_vergi5 cha_vergi6", V::Skip,
     V::Zero},
    {"cha_vergi7", V::Skip, V::Vat},
    {"cha_vergi8 cha_vergi9 cha_vergi10 cha_vergi11 cha_vergi12 cha_vergi13 cha_vergi14 cha_vergi15 cha_vergi16 "
     "cha_vergi17 cha_vergi18 cha_vergi19 cha_vergi20 cha_ilave_edilecek_kdv1 cha_ilave_edilecek_kdv2 "
     "cha_ilave_edilecek_kdv3 cha_ilave_edilecek_kdv4 cha_ilave_edilecek_kdv5 cha_ilave_edilecek_kdv6 "
     "cha_ilave_edilecek_kdv7 cha_ilave_edilecek_kdv8 cha_ilave_edilecek_kdv9 cha_ilave_edilecek_kdv10 "
     "cha_ilave_edilecek_kdv11 cha_ilave_edilecek_kdv12 cha_ilave_edilecek_kdv13 cha_ilave_edilecek_kdv14 "
     "cha_ilave_edilecek_kdv15 cha_ilave_edilecek_kdv16 cha_ilave_edilecek_kdv17 cha_ilave_edilecek_kdv18 "
     "cha_ilave_edilecek_kdv19 cha_ilave_edilecek_kdv20", V::Skip, V::Zero},
};
// clang-format on

const QString zeroGuid = u"00000000-0000-0000-0000-000000000000"_s;
const QDate emptyDate(1899, 12, 30);

// What one line's rows read: the invoice, the line, its counter and GUIDs, the clock.
struct LineFacts
{
    const OutsideInvoice &invoice;
    const OutsideLine &line;
    int lineNo;
    QString guid1, guid2, guid3;
    QDateTime stamp;
    NetAndVat split;
};

QVariant number(const QString &fatno)
{
    bool ok = false;
    const qint64 n = fatno.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(fatno);
}

QVariant valueOf(V v, const LineFacts &f)
{
    const auto money = [](Money m) { return QVariant::fromValue(m); };
    switch (v) {
    case V::Skip:
    case V::Zero:
        return 0;
    case V::One:
        return 1;
    case V::Int4:
        return 4;
    case V::Int7:
        return 7;
    case V::Int16:
        return 16;
    case V::Int51:
        return 51;
    case V::Int63:
        return 63;
    case V::Int6:
        return 6;
    case V::Int2:
        return 2;
    case V::EmptyText:
        return QString(u""_s);
    case V::ZeroGuid:
        return zeroGuid;
    case V::RateOne:
        return money(Money::fromInt(1));
    case V::EmptyDate:
        return emptyDate;
    case V::Guid1:
        return f.guid1;
    case V::Guid2:
        return f.guid2;
    case V::Guid3:
        return f.guid3;
    case V::Stamp:
        return f.stamp;
    case V::Day:
        return f.invoice.day;
    case V::Series:
        return f.invoice.series;
    case V::Number:
        return number(f.invoice.number);
    case V::LineNo:
        return f.lineNo;
    case V::StockCode:
        return f.line.stockCode;
    case V::AccountCode:
        return f.invoice.accountCode;
    case V::Quantity:
        return money(f.line.quantity);
    case V::LineAmount:
        return money(f.line.amount);
    case V::LineVat:
        return money(f.line.amount * f.line.vatRate / Money::fromInt(100));
    case V::Net:
        return money(f.split.net);
    case V::Vat:
        return money(f.split.vat);
    case V::Gross:
        return money(f.split.net + f.split.vat);
    }
    return {};
}

template<size_t N>
OutsideRow rowOf(const QString &table, const Columns (&columns)[N], bool asDispatch, const LineFacts &f)
{
    OutsideRow row {table, {}};
    for (const Columns &c : columns) {
        const V v = asDispatch ? c.dispatch : c.invoice;
        if (v == V::Skip)
            continue;
        const QVariant value = valueOf(v, f);
        for (const QString &name : QString::fromLatin1(c.names).split(u' '))
            row.values.append({name, value});
    }
    return row;
}

} // namespace

QVariant OutsideRow::value(const QString &column) const
{
    for (const auto &[name, v] : values)
        if (name == column)
            return v;
    return {};
}

NetAndVat SplitVat(Money amount, Money ratePercent, bool vatExcluded)
{
    const Money rate = ratePercent / Money::fromInt(100);
    if (vatExcluded)
        return {amount, amount * rate};
    const Money vat = amount - amount / (Money::fromInt(1) + rate);
    return {amount - vat, vat};
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

OutsideRowBuilder::OutsideRowBuilder(std::function<QDateTime()> now, std::function<QString()> newGuid)
    : m_now(std::move(now))
    , m_newGuid(std::move(newGuid))
{
}

QList<OutsideRow> OutsideRowBuilder::rows(const OutsideInvoice &invoice, const QList<OutsideLine> &lines,
                                          bool asDispatch) const
{
    QList<OutsideRow> out;
    const QDateTime stamp(invoice.day, m_now().time());
    for (int i = 0; i < lines.size(); ++i) {
        const OutsideLine &l = lines.at(i);
        LineFacts f {invoice, l, i, {}, {}, {}, stamp, SplitVat(l.amount, l.vatRate, l.vatExcluded)};
        if (asDispatch) {
            f.guid1 = m_newGuid();
            out << rowOf(stockMovesTable, stockColumns, true, f);
            continue;
        }
        f.guid2 = m_newGuid();
        f.guid1 = m_newGuid();
        out << rowOf(stockMovesTable, stockColumns, false, f);
        f.guid3 = m_newGuid();
        out << rowOf(accountMovesTable, accountColumns, false, f);
    }
    return out;
}

std::optional<QString> AccountingCodeOf(const Database &shared, const QString &accountCode,
                                        const QString &title)
{
    const Rows card = shared.rows(u"SELECT firmaismi, b2 FROM musteri WHERE musterino = ?"_s, {accountCode});
    if (card.isEmpty())
        return std::nullopt;
    if (card.first().value(0).toString() == title) {
        const QString b2 = card.first().value(1).toString();
        return b2.size() >= 2 ? std::optional<QString>(b2) : std::nullopt;
    }
    const Scalar code = shared.scalar(u"SELECT mh_kod FROM muhasebe WHERE mh_ad = ? AND mh_ckod = ?"_s,
                                      {title, accountCode});
    return code.isNull() ? std::nullopt : std::optional<QString>(code.toString());
}

QString OutsideAccountCode(const Database &shared, const QString &accountCode, const QString &title)
{
    return AccountingCodeOf(shared, accountCode, title).value_or(u"-"_s);
}

QHash<QString, QString> OutsideStockCodes(const Database &firm, const QStringList &stockCodes)
{
    QHash<QString, QString> out;
    for (const QString &c : stockCodes)
        out.insert(c, u"-"_s);
    if (stockCodes.isEmpty())
        return out;
    QString marks = u"?"_s;
    for (qsizetype i = 1; i < stockCodes.size(); ++i)
        marks += u", ?"_s;
    QVariantList params;
    for (const QString &c : stockCodes)
        params << c;
    const Rows rows
        = firm.rows(u"SELECT stokkodu, barkod5 FROM stok WHERE stokkodu IN (%1)"_s.arg(marks), params);
    for (const Row &r : rows)
        out.insert(r.value(0).toString(), r.value(1).toString());
    return out;
}

} // namespace zepo::orders
