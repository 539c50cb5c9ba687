#include "core/update/program_info.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

const QString indent = QString(13, u' ');

// A heading line, an empty line, then each paragraph followed by an empty line; a blank
// paragraph and a closing rule ("-----") carry no bullet.
QString page(const QString &heading, const QStringList &paragraphs, const QString &bullet)
{
    QString text = indent + heading + u"\n\n"_s;
    for (const QString &p : paragraphs)
        text += (p.trimmed().isEmpty() || p.startsWith(u'-') ? p : bullet + p) + u"\n\n"_s;
    return text;
}

QString releasePage(const QString &date, const QStringList &paragraphs)
{
    return page(u"PROGRAMDAKİ YENİLİKLER\n -------------  "_s + date + u" --------------"_s, paragraphs,
                u"   * "_s);
}

QString topicPage(const QString &heading, const QStringList &paragraphs)
{
    return page(heading, paragraphs, u" * "_s);
}

} // namespace

const QStringList &releaseNotePages()
{
    static const QStringList pages {
        releasePage(u"20/02/2020"_s,
                    {
                        u"Kullanıcılar birbirine program içinden mesaj gönderebilir."_s,
                        u"Müşterilere bakiye hatırlatması ve bilgilendirme SMS'i gönderilebilir."_s,
                        u"Otomatik web yedekleme eklendi."_s,
                        u"Personel maaş hesabına fazla mesai çeşitleri eklendi."_s,
                    }),
        releasePage(u"15/05/2020"_s,
                    {
                        u"Puantaj ekranında fazla mesai girilebilir."_s,
                        u"Cari ve stok listeleri ayrıntılı olarak yazdırılabilir."_s,
                    }),
        releasePage(u"31/12/2020"_s,
                    {
                        u"Dosya bakımı hızlandırıldı; günün döviz kurları ana ekranda gösterilir."_s,
                        u"Belgelerin geçerlilik tarihleri takip edilir, süresi dolanlar hatırlatılır."_s,
                        u"Personel izinleri girilebilir ve izlenebilir."_s,
                        u"Taranmış dosyalar hareket satırlarına eklenebilir."_s,
                        u"Cari ekranından gelir-gider fişi kesilebilir ve hareketlerde arama yapılabilir."_s,
                        u"Faturalarda tevkifat ve satır/dip iskontoları uygulanabilir."_s,
                        u"Listelerde sütun genişlikleri F11 tuşu ile kaydedilir."_s,
                        u"Listeler son kullanılan arama seçeneğini hatırlar."_s,
                    }),
        releasePage(u"31/12/2022"_s,
                    {
                        u"Lojistik modülü eklendi: araç hesapları, konteyner ve yolcu taşımacılığı."_s,
                        u"E-Fatura işlemleri programın içinden yapılabilir."_s,
                        u"Banka kredileri ve taksit planları takip edilir."_s,
                        u"Hızlı banka hareketi girişi eklendi."_s,
                        u"Fatura satırları Excel dosyasından aktarılabilir."_s,
                        u"Cari ekstre Excel'e aktarılabilir."_s,
                        u"Kasa işlemleri yenilendi."_s,
                        u"Birden fazla kasa tanımlanabilir."_s,
                        u"Toplu ve tekil SMS gönderimi eklendi."_s,
                        u"İşlem onayları için SMS doğrulama kodu kullanılabilir."_s,
                        u"Bulut yedekleme eklendi."_s,
                    }),
        releasePage(u"31/12/2023"_s,
                    {
                        u"Faturada E-Fatura veya E-Arşiv seçimi yapılabilir."_s,
                        u"Birçok ekranda hızlı Excel aktarımı eklendi."_s,
                        u"Gelen e-faturalar programa indirilebilir."_s,
                        u"El terminali ile sayım ve satış yapılabilir."_s,
                        u"Akaryakıt vardiyaları otomasyon sisteminden alınabilir."_s,
                        u"Pencerelerin zemin rengi seçilebilir."_s,
                        u"Eğitim videolarına programdan ulaşılabilir."_s,
                        u"Veresiye fişleri e-fatura olarak gönderilebilir."_s,
                        u"Satış faturaları dış muhasebe programına aktarılabilir."_s,
                        u"Personel izin formları yazdırılabilir."_s,
                        u"Cari listede grup bilgileri toplu olarak düzeltilebilir."_s,
                        u"Listelerden kartların tüm bilgileri Excel'e aktarılabilir."_s,
                        u"Verilen teklifler takip edilebilir."_s,
                        u"Dönem analizine yeni seçenekler eklendi."_s,
                    }),
        releasePage(u"31/12/2024"_s,
                    {
                        u"Çekler sıralı olarak art arda girilebilir."_s,
                        u"Hızlı kasa fişi girişi Excel dosyasından yapılabilir."_s,
                        u"Puantajda hastalık izni (rapor) girilebilir."_s,
                    }),
    };
    return pages;
}

QString ReleaseNotes::newest()
{
    m_index = int(releaseNotePages().size()) - 1;
    return releaseNotePages().at(m_index);
}

QString ReleaseNotes::previous()
{
    if (m_index <= 0)
        return {};
    return releaseNotePages().at(--m_index);
}

QString ReleaseNotes::next()
{
    const QStringList &pages = releaseNotePages();
    if (m_index + 1 >= pages.size() || pages.at(m_index + 1).isEmpty())
        return {};
    return pages.at(++m_index);
}

const QList<InfoTopic> &infoTopics()
{
    static const QList<InfoTopic> topics {
        {u"Command3"_s, u"Petrol"_s,
         topicPage(
             u"PETROL MENÜSÜ İLE VARDİYA İŞLEMLERİ"_s,
             {
                 u"Vardiya tanımları ve vardiya süresi Petrol menüsünden yapılır."_s,
                 u"Tanklar, pompalar ve tabancalar bir kez tanımlanır; her tabanca bir tanka ve bir yakıt türüne bağlanır."_s,
                 u"Vardiya açılışında sayaç okumaları girilir veya otomasyon sisteminden alınır."_s,
                 u"Vardiya detayında akaryakıt ve market satışları, veresiye fişleri ve kredi kartı tahsilatları girilir."_s,
                 u"Vardiyada alınan çekler, yapılan giderler ve personel açıkları aynı ekrandan işlenir."_s,
                 u"Vardiya hesap özeti kapanıştan önce kasa farkını gösterir."_s,
                 u"Vardiya kapatıldığında satışlar cari, kasa, banka ve stok hesaplarına işlenir."_s,
                 u"Yetkili kullanıcı kapatılmış vardiyayı yeniden açabilir veya iptal edebilir."_s,
                 u"Sayaç değişiminde eski ve yeni sayaç değerleri kaydedilir."_s,
                 u"Tanker alımları ve tank dolumları tanker ekranından izlenir."_s,
                 u"Aylık vardiya özetleri ve totalizatör raporları ile dönem satışları karşılaştırılır."_s,
             })},
        {u"Command5"_s, u"Cari"_s,
         topicPage(
             u"CARİ MENÜSÜ İLE CARİ İŞLEMLER VE RAPORLAR"_s,
             {
                 u"Müşteri ve tedarikçi kartları Cari Tanımlar ekranından açılır ve düzeltilir."_s,
                 u"Cari İşlemler ekranında tahsilat, tediye, mal alış ve satışları girilir."_s,
                 u"Çek ve senetler cari işlem ekranından portföye alınır veya verilir."_s,
                 u"Cari hareketler ekranı hesabın yürüyen bakiyesini ve ekstresini gösterir."_s,
                 u"Ekstre yazdırılabilir veya Excel'e aktarılabilir."_s,
                 u"Hareket satırlarına not, dosya ve ajanda kaydı eklenebilir."_s,
                 u"Taksitli satışlar F12 tuşu ile açılan ekrandan yapılır ve taksitler izlenir."_s,
                 u"Vadesi geçen ödemeler ayrı bir listede gösterilir."_s,
                 u"Kara listedeki müşteriler normal listede görünmez, kara liste ekranından görülür."_s,
                 u"Bakiyelere vade farkı uygulanabilir."_s,
                 u"Hızlı fiş girişi ile çok sayıda cari hareket art arda girilir."_s,
                 u"Risk, borç yaşlandırma, aylık satış ve bakiye raporları Cari Raporlar menüsündedir."_s,
                 u"Tahsilat ve ödeme planları vadesi gelen hareketleri gün gün gösterir."_s,
                 u"Cari kartların bakiyeleri Ayarlar bölümündeki bakiye düzeltme ile yeniden hesaplanabilir."_s,
             })},
        {u"command4"_s, u"Stok"_s,
         topicPage(u"STOK MENÜSÜ İLE STOK İŞLEMLERİ"_s,
                   {
                       u"Stok kartları birimleri, fiyatları ve barkodlarıyla tanımlanır."_s,
                       u"Bir ürünün tüm giriş ve çıkışları stok hareketleri ekranında görülür."_s,
                       u"Fiyat listeleri ve stok raporları yazdırılabilir veya Excel'e aktarılabilir."_s,
                       u"Barkod etiketleri stok kartlarından basılır."_s,
                       u"Sayım sonuçları girilir veya Excel'den alınır, farklar stoka işlenir."_s,
                       u"Üretim reçeteleri tanımlanır; üretimde hammaddeler düşülür, mamul stoka girer."_s,
                       u"Depolar tanımlanır ve depolar arası transfer fişleri kesilir."_s,
                   })},
        {u"command7"_s, u"Fatura İrsaliye"_s,
         topicPage(u"FATURA-İRSALİYE İŞLEMLERİ"_s,
                   {
                       u"Alış ve satış faturaları cari, stok, kasa ve bankaya tek kayıtla işlenir."_s,
                       u"İrsaliyeler tek tek veya toplu olarak faturaya dönüştürülür."_s,
                       u"Aylık fatura ve KDV listeleri ile e-fatura ve e-arşiv işlemleri bu menüdedir."_s,
                   })},
        {u"Command6"_s, u"Kasa"_s,
         topicPage(u"KASA MENÜSÜ İLE KASA HAREKETLERİ"_s,
                   {
                       u"TL, dolar ve euro kasalarına giriş ve çıkışlar işlenir."_s,
                       u"Birden fazla kasa tanımlanabilir ve kasalar arası virman yapılır."_s,
                       u"Günlük giriş-çıkış raporu günün tüm para hareketlerini gösterir."_s,
                       u"Vadesi gelen tahsilat ve ödemeler kasa menüsünden izlenir."_s,
                   })},
        {u"Command8"_s, u"Çek Senet"_s,
         topicPage(u"ÇEK-SENET MENÜSÜ İLE ÇEK-SENET İŞLEMLERİ"_s,
                   {
                       u"Alınan ve verilen çek ve senetler portföyde izlenir."_s,
                       u"Çekler ciro edilebilir, bankaya tahsile veya teminata verilebilir."_s,
                       u"Tahsil edilen, karşılıksız çıkan ve iade edilen çekler işlenir."_s,
                       u"Çeklerin taranmış görüntüleri F9 tuşu ile çeke bağlanır."_s,
                       u"Vade ve durum raporları yazdırılabilir."_s,
                   })},
        {u"Command9"_s, u"Banka"_s,
         topicPage(u"BANKA/POS İŞLEMLERİ"_s,
                   {
                       u"Banka hesapları ve POS cihazları tanımlanır."_s,
                       u"Yatan, çekilen ve havale hareketleri ile POS tahsilatları işlenir."_s,
                       u"Banka kredileri taksit planlarıyla izlenir."_s,
                   })},
        {u"Command10"_s, u"Barkod"_s,
         topicPage(u"BARKODLU İŞLEMLER"_s,
                   {
                       u"Barkodlu satış ekranında ürünler okutularak satış yapılır."_s,
                       u"Nakit, kredi kartı ve veresiye satış seçilebilir."_s,
                       u"Yazar kasa ve terazi ile bağlantı kurulabilir."_s,
                       u"Günün satışları listelenir, gün sonunda kasa, banka ve stoka işlenir."_s,
                       u"Şubeler ve kasalar arası veri alışverişi yapılabilir."_s,
                   })},
        {u"Command11"_s, u"Personel"_s,
         topicPage(u"PERSONEL İŞLEMLER"_s,
                   {
                       u"Personel kartları, avans, maaş ve diğer hareketler işlenir."_s,
                       u"İzinler, puantaj ve fazla mesai takip edilir."_s,
                       u"Ortak kartları ve ortak hareketleri bu menüdedir."_s,
                   })},
        {u"Command12"_s, u"Teklif/ Sipariş"_s,
         topicPage(u"SİPARİŞ İŞLEMLERİ"_s,
                   {
                       u"Müşterilere teklif hazırlanır ve yazdırılır."_s,
                       u"Onaylanan teklifler siparişe dönüştürülür."_s,
                       u"Alınan ve verilen siparişler izlenir."_s,
                       u"Siparişlerden irsaliye ve fatura kesilir."_s,
                       u"Bekleyen siparişler raporlanır."_s,
                   })},
        {u"Command13"_s, u"Planlama"_s,
         topicPage(u"PLANLAMA MENÜSÜ VE GENEL RAPORLAR"_s,
                   {
                       u"Özet bilanço işletmenin genel durumunu gösterir."_s,
                       u"Dönemsel analiz seçilen tarihler arasındaki hareketleri karşılaştırır."_s,
                       u"Firmalar arası dönemsel analiz tüm firmaların toplamlarını verir."_s,
                       u"İki tarih arası işlem raporu tüm modüllerin hareketlerini listeler."_s,
                       u"Aylık kâr-zarar raporu gelir ve giderleri ay ay gösterir."_s,
                       u"Tahsilat ve ödeme planları nakit akışını gösterir."_s,
                       u"Raporlar yazdırılabilir veya Excel'e aktarılabilir."_s,
                   })},
        {u"Command14"_s, u"Gelir Gider"_s,
         topicPage(u"GELİR-GİDER İŞLEMLERİ"_s,
                   {
                       u"Gelir ve gider kartları tanımlanır."_s,
                       u"Gelir-gider fişleri kasa veya banka ile birlikte işlenir."_s,
                       u"Gelir-gider raporları dönem dönem alınır."_s,
                   })},
        {u"Command15"_s, u"Kullanım Önerileri"_s,
         topicPage(
             u"GENEL PROGRAM KULLANIM ÖNERİLERİ"_s,
             {
                 u"Ekranlarda Enter tuşu ile bir sonraki alana geçilir, Esc tuşu ile ekran kapatılır."_s,
                 u"Listeleri açmak için F4, kaydetmek için F2 tuşunu kullanın."_s,
                 u"Düzenli olarak yedek alın ve yedekleri başka bir ortamda saklayın."_s,
                 u"Ay sonlarında bakiyeleri kontrol edip kesinleştirme tarihini ilerletin."_s,
             })},
        {u"Command19"_s, u"Geliştirilmekte Olan Özellikler"_s,
         topicPage(u"GELİŞTİRİLMESİ DEVAM EDEN ÖZELLİKLER"_s,
                   {
                       u"Mobil cihazlardan rapor izleme."_s,
                       u"E-irsaliye gönderimi."_s,
                       u"Gelişmiş bütçe ve maliyet raporları."_s,
                       u" "_s,
                       u"------------------- ZEPO YAZILIM İYİ ÇALIŞMALAR DİLER----------------------------"_s,
                   })},
        {u"Command21"_s, u"Lojistik"_s,
         topicPage(u"LOJİSTİK MENÜSÜ İLE ARAÇ HESAPLARI, KONTEYNER TAŞIMACILIĞI, YOLCU TAŞIMACILIĞI "_s,
                   {
                       u"Araç kartları belgeleri ve bakım bilgileriyle tanımlanır."_s,
                       u"Araç hesabında yakıt, bakım ve diğer gelir-giderler izlenir."_s,
                       u"Süresi dolan araç belgeleri ve ödemeler hatırlatılır."_s,
                       u"Konteyner taşımacılığında iş emirleri açılır ve seferler girilir."_s,
                       u"Taşıma operasyonları Excel'den aktarılabilir."_s,
                       u"Sefer ve kâr-zarar raporları iş emri bazında alınır."_s,
                       u"Günlük araç çalışmaları ve sözleşmeli işler takip edilir."_s,
                       u"Yolcu taşımacılığında sefer fişleri araç hesaplarına işlenir."_s,
                   })},
        {u"Command23"_s, u"Yılsonu İşlemleri"_s,
         topicPage(u"ÖNERİLEN YILSONU İŞLEMLERİ"_s,
                   {
                       u"Yılın tüm işlemlerini girin; gün sonlarını ve vardiyaları kapatın."_s,
                       u"Cari hesapların mutabakatını yapın."_s,
                       u"Stok sayımını yapın ve sayım farklarını işleyin."_s,
                       u"Kasa, banka ve çek hesaplarının mutabakatını yapın."_s,
                       u"Veritabanı ve program dosyalarının bakımını yaptırın."_s,
                       u"Bakiyeleri yeni yıla devredin."_s,
                   })},
    };
    return topics;
}

QString infoTopicPage(const QString &button)
{
    for (const InfoTopic &t : infoTopics())
        if (t.button == button)
            return t.page;
    return {};
}

const QList<ButtonLegend> &buttonLegend()
{
    static const QList<ButtonLegend> legend {
        {u"B1"_s, u"[F4]"_s, u"ARAMA YAPMAK İÇİN BULUNDUĞUNUZ SAYFADA İLGİLİ LİSTEYİ AÇAR."_s,
         u"ÖR:CARİ İŞLEMLERDE MÜŞTERİ LİSTESİNİ AÇAR"_s},
        {u"b2"_s, u"[F5]"_s, u"YENİ KAYDI BAŞLATMAK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ TANIMLARDA YENİ KAYIT BUTONU İLE YENİ BİR KAYIT İŞLEMİNİ BAŞLATIR."_s},
        {u"b3"_s, u"[F6]"_s, u"SEÇİLEN KAYDI DÜZELTMEK İÇİN KULLANILIR."_s,
         u"ÖR:STOK TANITIMINDA SEÇİLEN ÜRÜNÜ DÜZELTMEK İÇİN ÖNCE DÜZELT TUŞUNA BASILIR."_s},
        {u"b4"_s, u"[F7]"_s, u"SEÇİLEN KAYDI SİLMEK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ İŞLEMLERDE SEÇİLEN İŞLEMİ SİLER."_s},
        {u"b5"_s, u"[F9]"_s, u"EKRANDAKİ BİLGİYİ YAZDIRMAK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ İŞLEMLERDE YAZDIR İLE MÜŞTERİ EXTRESİ YAZDIRILIR."_s},
        {u"Command1"_s, u"[F2]"_s, u"YAPILAN YENİ KAYDI VEYA DÜZELTMEYİ KAYDETMEK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ TANIMLARDA EKRANDAKİ YENİ KAYDI VEYA DÜZELTMEYİ KAYDEDER."_s},
        {u"b6"_s, u"[F12]"_s, u"TAKSİTLİ SATIŞ YAPMAK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ İŞLEMLERDE BU TUŞA BASILARAK TAKSİTLİ SATIŞ SAYFASI AÇILIR."_s},
        {u"n7"_s, QString(), u"KARA LİSTEYİ AÇMAK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ İŞLEMLERDE NORMAL LİSTEDE OLMAYAN MÜŞTERİLERİ KARA LİSTEDEN GÖREBİLİRİZ."_s},
        {u"b8"_s, u"[ESC]"_s, u"AKTİF SAYFADAN ÇIKMAK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ İŞLEMLERDE BU BUTON İLE CARİ İŞLEMLERİ KAPATIRIZ."_s},
        {u"Command24"_s, QString(),
         u"AKTİF SAYFADA İLGİLİ HESABA AİT EVRAKLARIN LİSTESİNİ OLUŞTURMAK VE GÖRÜNTÜLEMEK İÇİN KULLANILIR."_s,
         u"ÖR:CARİ TANIMLARDA BU BUTON İLE CARİ HESABA AİT CARİ HESAP DOSYASI EVRAKLARI SİSTEME TANIMLANIR. İHTİYAÇ OLDUĞUNDA TEK TUŞLA ERİŞİLİR."_s},
    };
    return legend;
}

} // namespace zepo
