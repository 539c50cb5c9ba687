#include "shell/main_menu_tree.h"

#include "core/money.h"

#include <QSqlRecord>
#include <algorithm>

namespace zepo::shell {

namespace {

// depth 0 is a root; `gate` on a root is the menu switch that shows it (0: always), on a
// child a negative logistics kind it needs (m18 equal to it or 5).
struct FixedNode
{
    int depth;
    const char16_t *key;
    const char16_t *caption;
    int icon;
    int gate;
};

const FixedNode kTree[] = {
    {0, u"tnak", u"Lojistik", 8, 17},
    {1, u"tnakusuf", u"Araç Hareketleri", -1, 0},
    {1, u"tnakufaw", u"Araç Tanımları", -1, 0},
    {1, u"nakliye", u"Nakliye", -1, -2},
    {2, u"nonakufa28", u"Nakliye Operasyon", -1, 0},
    {2, u"nonakufa4", u"İş Emri Tanımları", -1, 0},
    {2, u"tnakufa300", u"Tanımlamalar", -1, 0},
    {2, u"ntnakufa3", u"İş Emri Durumu", -1, 0},
    {2, u"ntnakufa4", u"Lojistik Kar-Zarar Raporu", -1, 0},
    {2, u"nntnaktfufadepo", u"Depolama", -1, 0},
    {3, u"nonakufa5", u"Depo Giriş Çıkış İşlemleri", -1, 0},
    {3, u"nonakufa55", u"Depo Durum Raporu", -1, 0},
    {3, u"ntnaktfufa", u"Depo İşlem Analizleri", -1, 0},
    {3, u"nntnaktfufa", u"Firma Bazlı Hareketler", -1, 0},
    {1, u"otobus", u"Otobüs", -1, -3},
    {2, u"onakufa4", u"Araç Hesap Fişleri", -1, 0},
    {2, u"tnakufa3", u"Tanımlamalar", -1, 0},
    {2, u"onakufa55", u"Araç Fiş Raporları", -1, 0},
    {1, u"nak", u"İş Makinası", -1, -4},
    {2, u"nakusu", u"Günlük Operasyonlar", -1, 0},
    {2, u"nakusuf55", u"Sözleşmeli Operasyonlar", -1, 0},
    {1, u"tnaktfufa", u"Genel Raporlar", -1, 0},
    {2, u"tnaktfufa0", u"Vadesi Gelen Araç Evrakları", -1, 0},
    {2, u"tnaktfufa3", u"Araç Hesap Raporu", -1, 0},
    {2, u"tnaktfufa5", u"Genel Raporlar", -1, 0},
    {0, u"uret", u"Petrol", 15, 16},
    {1, u"usu", u"Satışlar", -1, 0},
    {1, u"usuf", u"Sayaçlar", -1, 0},
    {1, u"ufl", u"Kasaya Ödenen", -1, 0},
    {1, u"ufa", u"Hesap Özeti", -1, 0},
    {1, u"fyonet", u"Fatura Planlama", -1, 0},
    {1, u"ufa4", u"Vardiya Tanıtımı", -1, 0},
    {1, u"ufa1", u"Pompa Tanıtımı", -1, 0},
    {1, u"ufa2", u"Tank Tanıtımı", -1, 0},
    {1, u"ufaw", u"Üretim", -1, 0},
    {1, u"ufa3", u"Vardiya İptali / Sayaç Ayarı", -1, 0},
    {1, u"tfufa", u"Tanker Hesabı", -1, 0},
    {2, u"tfufa1", u"Tanker İşlemleri", -1, 0},
    {2, u"tfufa2", u"Tanker Tanıtımı", -1, 0},
    {2, u"tfufa3", u"Tanker Sefer Raporları", -1, 0},
    {2, u"tfufa4", u"Tanker Listesi", -1, 0},
    {1, u"fufa", u"Raporlar", -1, 0},
    {2, u"fufa1", u"İki Tarih Arası Hesap Özeti", -1, 0},
    {2, u"fufa2", u"Aylık Hesap Özeti", -1, 0},
    {2, u"fufa7", u"Aylık Analizler", -1, 0},
    {2, u"fufa4", u"Aylık Sayaçlar", -1, 0},
    {2, u"fufa5", u"Günlük Sayaçlar", -1, 0},
    {2, u"fufa6", u"Vardiya Listesi", -1, 0},
    {0, u"stok", u"Stok", 16, 1},
    {1, u"su", u"Stok Hareketleri", -1, 0},
    {1, u"suf", u"Stok Tanıtımı", -1, 0},
    {1, u"fl", u"Fiyat Girişi", -1, 0},
    {1, u"urtm", u"Üretim Reçetesi", -1, 0},
    {1, u"flaa", u"Hızlı Kayıt Düzeltme", -1, 0},
    {1, u"flaas", u"Mal Sayım İşlemleri", -1, 0},
    {1, u"depo", u"Depo", -1, 0},
    {2, u"depo1", u"Depo İşlemleri", -1, 0},
    {2, u"depo2", u"Depo Tanıtımı", -1, 0},
    {2, u"depo4", u"Depodaki Mallar Raporu", -1, 0},
    {1, u"sp", u"Stok Raporları", -1, 0},
    {2, u"sgr", u"Stok Durum Raporu", -1, 0},
    {2, u"shr33", u"Dönemsel Stok Analizi", -1, 0},
    {2, u"shr", u"Stok Fiyatları", -1, 0},
    {2, u"slist", u"Stok Listesi", -1, 0},
    {2, u"chbsur", u"Stok Giriş-Çıkış Hareketleri", -1, 0},
    {2, u"agsd", u"Stok Değer Raporu", -1, 0},
    {2, u"pl6", u"Stok Toplam Kar-Zarar", -1, 0},
    {2, u"skr", u"Faturalı Stok Durum Raporu", -1, 0},
    {2, u"amor", u"Eksik Stoklar", -1, 0},
    {0, u"imalat", u"Kasa", 14, 2},
    {1, u"ur", u"Kasa İşlemleri", -1, 0},
    {1, u"up33", u"Kasa Hızlı Fiş Girişi", -1, 0},
    {1, u"att", u"Kasa Raporu", -1, 0},
    {0, u"cari", u"Cari", 3, 3},
    {1, u"chf", u"Cari İşlemler", -1, 0},
    {1, u"cht", u"Cari Tanımları", -1, 0},
    {1, u"chkr", u"Kara Liste", -1, 0},
    {1, u"chge", u"Grup Extresi", -1, 0},
    {1, u"chsms", u"Cari SMS Gönderim Sistemi", -1, 0},
    {1, u"chhfg", u"Hızlı Fiş Kayıt Girişi", -1, 0},
    {1, u"chzv", u"Zam Vade Farkı Uygulama", -1, 0},
    {1, u"chdzv", u"Cari Borç Yaşlandırma", -1, 0},
    {1, u"chr", u"Cari Hesap Raporları", -1, 0},
    {2, u"bdr", u"Borçlular Raporu", -1, 0},
    {2, u"bch", u"Alacaklılar Raporu", -1, 0},
    {2, u"bdr1", u"Tarihli Borç-Alacak Raporu", -1, 0},
    {2, u"achiv", u"C.Hes.Vade-İsk.Durumu", -1, 0},
    {2, u"chdzv22", u"Dönemsel Cari Analiz", -1, 0},
    {2, u"bdr2", u"Müşteri Aylık Satışlar Raporu", -1, 0},
    {2, u"cho", u"C.Hesaplar Listesi", -1, 0},
    {2, u"chgc", u"Cari Stok Giriş Çıkışları", -1, 0},
    {2, u"chto", u"Sıralı Tahsilat ve Ödemeler", -1, 0},
    {2, u"chgt", u"Vadesi Gelen Hesaplar", -1, 0},
    {2, u"chrd", u"C.Hes.Risk Raporu", -1, 0},
    {2, u"chrrq", u"Müşteri Bakiye-Tahsilat Analizi", -1, 0},
    {0, u"cek-senet", u"Çek-Senet", 4, 4},
    {1, u"sg", u"Cari Çek-Senetleri", -1, 0},
    {1, u"ck", u"Çek-Senet Transferi", -1, 0},
    {1, u"cr", u"Raporlar", -1, 0},
    {2, u"crs", u"Toplam Çek-Senetler", -1, 0},
    {2, u"crkc", u"Çek-Senet Durum Raporu", -1, 0},
    {2, u"sgh22", u"İki Tarih Arası Çek Giriş Çıkışları", -1, 0},
    {0, u"fatura", u"Fatura-İrsaliye", 1, 5},
    {1, u"afx", u"Alış Faturaları", -1, 0},
    {1, u"sfx", u"Satış Faturaları", -1, 0},
    {1, u"fsi", u"E-Fatura İşlemleri", -1, 0},
    {1, u"kr", u"Alış İrsaliyesi", -1, 0},
    {1, u"aal", u"Satış İrsaliyesi", -1, 0},
    {1, u"sss", u"Raporlar", -1, 0},
    {2, u"mdaf", u"Alınan Faturalar", -1, 0},
    {2, u"mdkf", u"Kesilen Faturalar", -1, 0},
    {2, u"mdaaf", u"Aylık Alınan ve Kesilen Faturalar", -1, 0},
    {2, u"mdbff", u"Dönemsel Firma-Fatura Analizi", -1, 0},
    {2, u"mdkdv", u"KDV Raporu", -1, 0},
    {0, u"perakende", u"Perakende", 6, 6},
    {1, u"barkod", u"Barkod", -1, 0},
    {2, u"bst", u"Barkodlu Satış", -1, 0},
    {2, u"bgs", u"Gün Sonu Özeti", -1, 0},
    {2, u"brp1", u"Günlük Barkodlu Satışlar", -1, 0},
    {2, u"brp", u"Barkod-Etiket Basımı", -1, 0},
    {2, u"brp4", u"Data Transfer", -1, 0},
    {1, u"xbrp2", u"Restorant", -1, 0},
    {2, u"xbrp3", u"Satış Ekranı", -1, 0},
    {2, u"xbrp5", u"Vardiyalar", -1, 0},
    {2, u"xbrp6", u"Araç Raporları", -1, 0},
    {0, u"gunluk", u"Günlük", 5, 7},
    {1, u"gsu", u"Günlük İşlemler", -1, 0},
    {1, u"s1su2", u"Günlük Satış Raporu", -1, 0},
    {0, u"bankalar", u"Banka", 7, 8},
    {1, u"bbf", u"Banka İşlemleri", -1, 0},
    {1, u"bbch", u"Banka Tanıtımı", -1, 0},
    {1, u"bbchf", u"Banka Hızlı Fiş Girişi", -1, 0},
    {1, u"bbckr", u"Krediler", -1, 0},
    {1, u"bptc", u"Takastaki Çekler", -1, 0},
    {1, u"bphtc", u"Tahsildeki Çekler", -1, 0},
    {1, u"br", u"Raporlar", -1, 0},
    {2, u"bbl", u"Banka Listesi", -1, 0},
    {2, u"bph", u"Dönemsel Özet Rapor", -1, 0},
    {0, u"siparis", u"Teklif-Sipariş", 8, 9},
    {1, u"asx", u"Alınan Teklif-Siparişler", -1, 0},
    {1, u"ssx", u"Verilen Teklif-Siparişler", -1, 0},
    {1, u"rpp", u"Siparişte Bekleyen Ürünler", -1, 0},
    {0, u"personel", u"Personel", 9, 10},
    {1, u"pl", u"Personel İşlemleri", -1, 0},
    {1, u"pch", u"Personel Tanıtımı", -1, 0},
    {1, u"prpd", u"Puantaj Defteri", -1, 0},
    {1, u"prme", u"Maaş İşlemleri", -1, 0},
    {1, u"prms", u"Personel İzin Raporu", -1, 0},
    {1, u"prr", u"Raporlar", -1, 0},
    {2, u"prh", u"Personel Hesap Raporu", -1, 0},
    {2, u"prgm", u"Personel Görev ve Maaş Raporu", -1, 0},
    {2, u"prat", u"Adres ve Telefon Listesi", -1, 0},
    {0, u"masraf", u"Gelir-Giderler", 10, 11},
    {1, u"mmi", u"Gelir-Gider İşlemleri", -1, 0},
    {1, u"mmtn", u"Gelir-Gider Tanıtımı", -1, 0},
    {1, u"mmr", u"Raporlar", -1, 0},
    {2, u"mmr1", u"Gelir-Gider Listesi", -1, 0},
    {2, u"mmr2", u"Günlük Gelir-Giderler", -1, 0},
    {2, u"mmr3", u"Dönemsel Gelir Gider Analizi", -1, 0},
    {0, u"ortak", u"Ortaklar", 11, 12},
    {1, u"ort1", u"Ortak İşlemleri", -1, 0},
    {1, u"ort2", u"Ortak Tanıtımı", -1, 0},
    {1, u"ort3", u"Raporlar", -1, 0},
    {2, u"ort31", u"Ortak Listesi", -1, 0},
    {0, u"plan", u"Planlama", 12, 13},
    {1, u"pl3", u"Tahsilat ve Ödeme Planı", -1, 0},
    {1, u"pl4", u"Günlük Tahsilat Ve Ödeme Planı", -1, 0},
    {1, u"pl8", u"Aylık Tahsilat Ve Ödeme Planı", -1, 0},
    {1, u"pl5", u"Dönemsel Analiz", -1, 0},
    {1, u"pl7", u"Yıllık Kar-Zarar Analizi", -1, 0},
    {1, u"s1su3", u"Özet Bilanço", -1, 0},
    {1, u"s1su4", u"İki Tarih Arası Bilanço", -1, 0},
    {1, u"brpp4", u"Merkezi Yönetim Raporları", -1, 0},
    {1, u"brpp5", u"Kullanıcı Log Kayıtları", -1, 0},
    {0, u"arac", u"Araçlar", 13, 14},
    {1, u"aracnot", u"Windows Not Defteri", -1, 0},
    {1, u"Gor4", u"Hesap Makinası", -1, 0},
    {0, u"sistem", u"Firma Seçimi", 1, 15},
    {0, u"cikis", u"Programı Kapat", 2, 0},
};

bool isFuelOrLogistics(const QString &rootKey)
{
    return rootKey == u"tnak" || rootKey == u"uret";
}

QList<MenuNode> fixedNodes(const MenuTreeInput *input)
{
    QList<MenuNode> nodes;
    QString parents[4];
    int skipBelow = -1; // depth of a skipped node; its descendants are skipped too
    for (const FixedNode &n : kTree) {
        if (skipBelow >= 0) {
            if (n.depth > skipBelow)
                continue;
            skipBelow = -1;
        }
        const QString key = QString::fromUtf16(n.key);
        if (input) {
            bool shown = true;
            if (n.depth == 0 && n.gate > 0)
                shown = input->flags.value(n.gate) == 1;
            if (n.depth == 0 && isFuelOrLogistics(key) && input->executableName == accountingOnlyExecutable())
                shown = false;
            if (n.gate < 0) {
                const int kind = input->flags.value(18);
                shown = kind == -n.gate || kind == 5;
            }
            if (!shown) {
                skipBelow = n.depth;
                continue;
            }
        }
        parents[n.depth] = key;
        nodes << MenuNode {key, QString::fromUtf16(n.caption), n.depth ? parents[n.depth - 1] : QString(),
                           n.depth ? -1 : n.icon};
    }
    return nodes;
}

bool firmOffered(const FirmRow &row, const MenuTreeInput &in)
{
    if (row.girissif == u"G" || row.girissif == u"AG")
        return false;
    if (row.firkod == in.firmCode)
        return false;
    return in.firmAccessByUserName == 0
        || (in.firmAccessByUserName == 1 && row.firkod.left(in.currentUserName.size()) == in.currentUserName)
        || in.supportLogin || in.currentUserName.startsWith(u"MERKEZ");
}

} // namespace

MenuGroupFlags MenuGroupFlags::fromMap(const QVariantMap &row)
{
    MenuGroupFlags f;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        const QString name = it.key().toLower();
        if (!name.startsWith(u'm'))
            continue;
        bool ok = false;
        const int index = name.mid(1).toInt(&ok);
        if (ok)
            f.set(index, int(ToMoney(it.value()).wholePart()));
    }
    return f;
}

MenuGroupFlags MenuGroupFlags::newUserRow()
{
    MenuGroupFlags f;
    for (int i = 1; i <= 25; ++i)
        f.set(i, 1);
    f.set(18, 5);
    return f;
}

QVariantMap MenuGroupFlags::toMap() const
{
    QVariantMap m;
    for (int i = 1; i <= 25; ++i)
        m.insert(QStringLiteral("m%1").arg(i), m_values[i - 1]);
    return m;
}

int MenuGroupFlags::value(int index) const
{
    return index >= 1 && index <= 25 ? m_values[index - 1] : 0;
}

void MenuGroupFlags::set(int index, int value)
{
    if (index >= 1 && index <= 25)
        m_values[index - 1] = value;
}

QList<MenuNode> buildMainMenuTree(const MenuTreeInput &input)
{
    QList<MenuNode> nodes = fixedNodes(&input);
    const bool firmRoot
        = std::any_of(nodes.cbegin(), nodes.cend(), [](const MenuNode &n) { return n.key == u"sistem"; });
    if (!firmRoot)
        return nodes;
    // The firm nodes go before the last root, "Programı Kapat"; keys keep the row position.
    QList<MenuNode> firms;
    int n = 0;
    for (const FirmRow &row : input.firms) {
        ++n;
        if (firmOffered(row, input))
            firms << MenuNode {QStringLiteral("sistem%1").arg(n), row.firkod, QStringLiteral("sistem"), -1};
    }
    const qsizetype at = nodes.size() - 1; // "cikis" is always last
    for (qsizetype i = 0; i < firms.size(); ++i)
        nodes.insert(at + i, firms[i]);
    return nodes;
}

QList<MenuNode> allFixedMenuNodes()
{
    return fixedNodes(nullptr);
}

QStringList disabledToolbarPictures(const MenuGroupFlags &flags)
{
    static const struct
    {
        int flag;
        const char16_t *pictures[2];
    } kPictures[] = {
        {2, {u"Image11"}},
        {3, {u"Image3"}},
        {4, {u"Image7"}},
        {5, {u"Image5", u"Image6"}},
        {6, {u"Image4", u"Image13"}},
        {8, {u"Image12"}},
        {10, {u"Image8"}},
        {11, {u"Image9"}},
    };
    QStringList out;
    for (const auto &p : kPictures) {
        if (flags.value(p.flag) == 1)
            continue;
        for (const char16_t *name : p.pictures) {
            if (name)
                out << QString::fromUtf16(name);
        }
    }
    return out;
}

MenuGroupFlags loadMenuRow(const Database &master, const QString &userCode)
{
    auto read = [&]() -> std::optional<MenuGroupFlags> {
        QSqlQuery q = master.query(QStringLiteral("select * from menu where kod = ?"), {userCode});
        if (!q.next())
            return std::nullopt;
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        return MenuGroupFlags::fromMap(row);
    };
    if (auto flags = read())
        return *flags;
    const MenuGroupFlags fresh = MenuGroupFlags::newUserRow();
    QVariantMap row {{QStringLiteral("kod"), userCode}};
    for (int i = 1; i <= 25; ++i)
        row.insert(QStringLiteral("m%1").arg(i), QVariant::fromValue(Money::fromInt(fresh.value(i))));
    master.insertRow(QStringLiteral("menu"), row);
    if (auto flags = read())
        return *flags;
    return fresh;
}

QList<FirmRow> readFirmRows(const Database &master)
{
    QList<FirmRow> firms;
    QSqlQuery q = master.query(QStringLiteral("select firkod, girissif from firma order by firkod"));
    while (q.next())
        firms << FirmRow {q.value(0).toString(), q.value(1).toString()};
    return firms;
}

} // namespace zepo::shell
