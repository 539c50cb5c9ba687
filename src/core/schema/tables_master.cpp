// Tables of the master database: firms, users, menus, messages, rates, currencies, e-invoice codes.
#include "core/money.h"
#include "core/schema/catalog.h"

namespace zepo::schema {

namespace {

QVariant amount(const char *text)
{
    return QVariant::fromValue(ToMoney(QString::fromLatin1(text)));
}

QVariantMap codeRow(const QString &tip, const QString &kod, const char *oran, const QString &aciklama)
{
    return {{QStringLiteral("tip"), tip},
            {QStringLiteral("kod"), kod},
            {QStringLiteral("oran"), amount(oran)},
            {QStringLiteral("aciklama"), aciklama}};
}

// The withholding codes with their rates, then the exemption reason codes, in insertion order.
QList<QVariantMap> eInvoiceCodeRows()
{
    struct Withholding
    {
        const char *kod;
        const char *oran;
        const char16_t *aciklama;
    };
    static const Withholding withholdings[] = {
        {"601", "0.2",
         u"(2/10) | (3/10) YAPIM İŞLERİ İLE BU İŞLERLE BİRLİKTE İFA EDİLEN MÜHENDİSLİK- MİMARLIK VE "
         u"ETÜT-PROJE "
         u"HİZMETLERİ *GT 117-Bölüm (3.2.1)+"},
        {"602", "0.9",
         u"(9/10) ETÜT, PLAN-PROJE, DANIŞMANLIK, DENETİM VE BENZERİ HİZMETLER*GT  117-Bölüm (3.2.2)+"},
        {"603", "0.5",
         u"(5/10) MAKİNE, TEÇHİZAT, DEMİRBAŞ VE TAŞITLARA AİT TADİL, BAKIM VE ONARIM HİZMETLERİ *GT "
         u"117-Bölüm "
         u"(3.2.3)+"},
        {"604", "0.5", u"(5/10) YEMEK SERVİS HİZMETİ *GT 117-Bölüm (3.2.4)+"},
        {"605", "0.5", u"(5/10) ORGANİZASYON HİZMETİ *GT 117-Bölüm (3.2.4)+"},
        {"606", "0.9", u"(9/10) İŞGÜCÜ TEMİN HİZMETLERİ *GT 117-Bölüm (3.2.5)+"},
        {"607", "0.9", u"(9/10) ÖZEL GÜVENLİK HİZMETİ *GT 117-Bölüm (3.2.5)+"},
        {"608", "0.9", u"(9/10) YAPI DENETİM HİZMETLERİ *GT 117-Bölüm (3.2.6)+"},
        {"609", "0.5",
         u"(5/10) FASON OLARAK YAPTIRILAN TEKSTİL VE KONFEKSİYON İŞLERİ, ÇANTA VE AYAKKABI DİKİM İŞLERİ VE "
         u"BU "
         u"İŞLERE ARACILIK HİZMETLERİ *GT 117-Bölüm (3.2.7)+"},
        {"610", "0.9",
         u"(9/10) TURİSTİK MAĞAZALARA VERİLEN MÜŞTERİ BULMA / GÖTÜRME HİZMETLERİ *GT 117-Bölüm (3.2.8)+"},
        {"611", "0.9",
         u"(9/10) SPOR KULÜPLERİNİN YAYIN, REKLÂM VE İSİM HAKKI GELİRLERİNE KONU İŞLEMLERİ *GT 117-Bölüm "
         u"(3.2.9)+"},
        {"612", "0.7", u"(7/10) TEMİZLİK HİZMETİ *GT 117-Bölüm (3.2.10)+"},
        {"613", "0.7", u"(7/10) ÇEVRE VE BAHÇE BAKIM HİZMETLERİ *GT 117-Bölüm (3.2.10)+"},
        {"614", "0.5", u"(5/10) SERVİS TAŞIMACILIĞI HİZMETİ *GT 117-Bölüm (3.2.11)+"},
        {"615", "0.5", u"(5/10) HER TÜRLÜ BASKI VE BASIM HİZMETLERİ *GT 117-Bölüm (3.2.12)+"},
        {"616", "0.5",
         u"(5/10) 5018 SAYILI KANUNA EKLİ CETVELLERDEKİ İDARE, KURUM VE KURUŞLARA YAPILAN DİĞER HİZMETLER "
         u"*GT "
         u"117-Bölüm (3.2.13)+"},
        {"617", "0.5", u"(5/10) HURDA METALDEN ELDE EDİLEN KÜLÇE TESLİMLERİ *GT 117-Bölüm (3.3.1)]"},
        {"618", "0.5",
         u"(5/10) HURDA METALDEN ELDE EDİLENLER DIŞINDAKİ BAKIR, ÇİNKO VE ALÜMİNYUM KÜLÇE TESLİMLERİ *GT "
         u"117-Bölüm (3.3.1)+"},
        {"619", "0.5", u"(5/10) BAKIR, ÇİNKO VE ALÜMİNYUM ÜRÜNLERİNİN TESLİMİ *GT 117- Bölüm (3.3.2)+"},
        {"620", "0.5", u"(5/10) İSTİSNADAN VAZGEÇENLERİN HURDA VE ATIK TESLİMİ *GT 117- Bölüm (3.3.3)+"},
        {"621", "0.9",
         u"(9/10) METAL, PLASTİK, LASTİK, KAUÇUK, KÂĞIT VE CAM HURDA VE ATIKLARDAN ELDE EDİLEN HAMMADDE "
         u"TESLİMİ *GT 117-Bölüm (3.3.4)]"},
        {"622", "0.9",
         u"(9/10) PAMUK, TİFTİK, YÜN VE YAPAĞI İLE HAM POST VE DERİ TESLİMLERİ [GT 117-Bölüm (3.3.5)+"},
        {"623", "0.5", u"(5/10) AĞAÇ VE ORMAN ÜRÜNLERİ TESLİMİ *GT 117-Bölüm (3.3.6)+"},
        {"624", "0.2", u"(2/10) YÜK TAŞIMACILIĞI HİZMETİ [KDVGUT-(I/C-2.1.3.2.11)]+"},
        {"625", "0.3", u"(3/10) TİCARİ REKLAM HİZMETLERİ [KDVGUT-(I/C-2.1.3.2.15)]+"},
        {"626", "0.2", u"((2/10) DİĞER TESLİMLER [KDVGUT-(I/C-2.1.3.3.7.)]+"},
        {"627", "0", u"(4/10)/(5/10) DEMİR ÇELİK ALIŞIMLARI TESLİMATI [KDVGUT-(I/C-2.1.3.3.8.)]+"},
        {"650", "0.2", u"(2/10,5/10,7/10,9/10) DİĞERLERİ"},
    };
    struct Exemption
    {
        const char *kod;
        const char16_t *aciklama;
    };
    static const Exemption exemptions[] = {
        {"101", u"İhracat İstisnası"},
        {"102", u"Diplomatik İstisna"},
        {"103", u"Askeri Amaçlı İstisna"},
        {"104", u"Petrol Arama Faaliyetlerinde Bulunanlara Yapılan Teslimler"},
        {"105", u"Uluslararası Anlaşmadan Doğan İstisna"},
        {"106", u"Diğer İstisnalar"},
        {"107", u"7/a Maddesi Kapsamında Yapılan Teslimler"},
        {"108", u"Geçici 5. Madde Kapsamında Yapılan Teslimler"},
        {"151", u"ÖTV - İstisna Olmayan Diğer"},
        {"201", u"17/1 Kültür ve Eğitim Amacı Taşıyan İşlemler"},
        {"202", u"17/2-a Sağlık, Çevre ve Sosyal Yardım Amaçlı İşlemler"},
        {"204",
         u"17/2-c Yabancı Diplomatik Organ ve Hayır Kurumlarının Bağışlarıyla İlgili Mal ve Hizmet Alımları"},
        {"205", u"17/2-d Taşınmaz Kültür Varlıklarına İlişkin Teslimler ve Mimarlık Hizmetleri"},
        {"206", u"17/2-e Mesleki Kuruluşların İşlemleri"},
        {"207", u"17/3 Askeri Fabrika, Tersane ve Atölyelerin İşlemleri"},
        {"208", u"17/4-c Birleşme, Devir, Dönüşüm ve Bölünme İşlemleri"},
        {"209", u"17/4-e Banka ve Sigorta Muameleleri Vergisi Kapsamına Giren İşlemler"},
        {"211",
         u"17/4-h Zirai Amaçlı Su Teslimleri ile Köy Tüzel Kişiliklerince Yapılan İçme Suyu Teslimleri"},
        {"212", u"17/4-ı Serbest Bölgelerde Verilen Hizmetler"},
        {"213", u"17/4-j Boru Hattı ile Yapılan Petrol ve Gaz Taşımacılığı"},
        {"214",
         u"17/4-k Organize Sanayi Bölgelerindeki Arsa ve İşyeri Teslimleri ile Konut Yapı Kooperatiflerinin "
         u"Üyelerine Konut Teslimleri"},
        {"215", u"17/4-l Varlık Yönetim Şirketlerinin İşlemleri"},
        {"216", u"17/4-m Tasarruf Mevduatı Sigorta Fonunun İşlemleri"},
        {"217", u"17/4-n Basın-Yayın ve Enformasyon Genel Müdürlüğüne Verilen Haber Hizmetleri"},
        {"218",
         u"17/4-o Gümrük Antrepoları, Geçici Depolama Yerleri, Gümrüklü Sahalarda Vergisiz Satış Yapılan "
         u"İşyeri, "
         u"Depo ve Ardiye Gibi Bağımsız Birimlerin Kiralanması"},
        {"219", u"17/4-p Hazine ve Arsa Ofisi Genel Müdürlüğünün İşlemleri"},
        {"220", u"17/4-r İki Tam Yıl Süreyle Sahip Olunan Taşınmaz ve İştirak Hisseleri Satışları"},
        {"221",
         u"Geçici 15 Konut Yapı Kooperatifleri, Belediyeler ve İl Özel İdarelerine Bağışlanacak Tesislerin "
         u"İnşasına İlişkin İstisna"},
        {"223", u"Geçici 20/1 Teknoloji Geliştirme Bölgelerinde Yapılan İşlemler"},
        {"225", u"Geçici 23 Milli Eğitim Bakanlığına Yapılan Bilgisayar Bağışları ile İlgili Teslimler"},
        {"226",
         u"17/2-b Özel Okullar, Üniversite ve Yüksekokullar Tarafından Verilen Bedelsiz Eğitim ve Öğretim "
         u"Hizmetleri"},
        {"227", u"17/2-b Kanunların Gösterdiği Gerek Üzerine Bedelsiz Olarak Yapılan Teslim ve Hizmetler"},
        {"228",
         u"17/2-b Kanunun (17/1) Maddesinde Sayılan Kurum ve Kuruluşlara Bedelsiz Olarak Yapılan Teslimler"},
        {"229",
         u"17/2-b Gıda Bankacılığı Faaliyetinde Bulunan Dernek ve Vakıflara Bağışlanan Gıda, Temizlik, "
         u"Giyecek "
         u"ve Yakacak Maddeleri"},
        {"230", u"17/4-g Külçe Altın, Külçe Gümüş ve Kıymetli Taşların Teslimi"},
        {"231", u"17/4-g Metal, Plastik, Lastik, Kauçuk, Kağıt, Cam Hurda ve Atıkların Teslimi"},
        {"232", u"17/4-g Döviz, Para, Damga Pulu, Değerli Kağıtlar, Hisse Senedi ve Tahvil Teslimleri"},
        {"234", u"17/4-ş Konut Finansmanı Amacıyla Teminat Gösterilen ve İpotek Konulan Konutların Teslimi"},
        {"235",
         u"16/1-c Transit ve Gümrük Antrepo Rejimleri ile Geçici Depolama ve Serbest Bölge Hükümlerinin "
         u"Uygulandığı Malların Teslimi"},
        {"236",
         u"19/2 Usulüne Göre Yürürlüğe Girmiş Uluslararası Anlaşmalar Kapsamındaki İstisnalar (İade Hakkı "
         u"Tanınmayan)"},
        {"237",
         u"17/4-t 5300 Sayılı Kanuna Göre Düzenlenen Ürün Senetlerinin İhtisas/Ticaret Borsaları "
         u"Aracılığıyla "
         u"İlk Teslimlerinden Sonraki Teslim"},
        {"238",
         u"17/4-u Varlıkların Varlık Kiralama Şirketlerine Devri ile Bu Varlıkların Varlık Kiralama "
         u"Şirketlerince Kiralanması ve Devralınan Kuruma Devri"},
        {"239",
         u"17/4-y Taşınmazların Finansal Kiralama Şirketlerine Devri, Finansal Kiralama Şirketlerince "
         u"Kiralanması ve Devralınan Kuruma Devri"},
        {"240",
         u"17/4-z Patentli veya Faydalı Model Belgeli Buluşa İlişkin Gayri Maddi Hakların Kiralanması, Devri "
         u"ve "
         u"Satışı"},
        {"250", u"Diğerleri"},
        {"301", u"11/1-a Mal İhracatı"},
        {"302", u"11/1-a Hizmet İhracatı"},
        {"303", u"11/1-a Roaming Hizmetleri"},
        {"304", u"13/a Deniz, Hava ve Demiryolu Taşıma Araçlarının Teslimi"},
        {"305", u"13/b Deniz ve Hava Taşıma Araçları İçin Liman ve Hava Meydanlarında Yapılan Hizmetler"},
        {"306",
         u"13/c Petrol Aramaları ve Petrol Boru Hatlarının İnşa ve Modernizasyonuna İlişkin Yapılan Teslim "
         u"ve "
         u"Hizmetler"},
        {"307",
         u"13/c Maden Arama, Altın, Gümüş ve Platin Madenleri İçin İşletme, Zenginleştirme ve Rafinaj "
         u"Faaliyetlerine İlişkin Teslim ve Hizmetler"},
        {"308", u"13/d Teşvikli Yatırım Mallarının Teslimi"},
        {"309", u"13/e Limanlar ve Hava Meydanlarının İnşası, Yenilenmesi ve Genişletilmesi"},
        {"310", u"13/f Ulusal Güvenlik Amaçlı Teslim ve Hizmetler"},
        {"311", u"14/1 Uluslararası Taşımacılık"},
        {"312", u"15/a Diplomatik Organ ve Misyonlara Yapılan Teslim ve Hizmetler"},
        {"313", u"15/b Uluslararası Kuruluşlara Yapılan Teslim ve Hizmetler"},
        {"314", u"19/2 Usulüne Göre Yürürlüğe Girmiş Uluslararası Anlaşmalar Kapsamındaki İstisnalar"},
        {"315",
         u"14/3 İhraç Konusu Eşyayı Taşıyan Kamyon, Çekici ve Yarı Römorklara Yapılan Motorin Teslimleri"},
        {"316", u"11/1-a Serbest Bölgelerdeki Müşteriler İçin Yapılan Fason Hizmetler"},
        {"317",
         u"17/4-s Engellilerin Eğitimleri, Meslekleri ve Günlük Yaşamlarına İlişkin Araç-Gereç ve Bilgisayar "
         u"Programları"},
        {"318",
         u"Geçici 29 3996 Sayılı Kanuna Göre Yap-İşlet-Devret Modeli Çerçevesinde Gerçekleştirilecek "
         u"Projeler, "
         u"3359 Sayılı Kanuna Göre Kiralama Karşılığı Yaptırılan Sağlık Tesislerine İlişkin Projeler ve 652 "
         u"Sayılı Kanun Hükmünde Kararnameye Göre Kiralama Karşılığı Yaptırılan Eğitim Öğretim Tesislerine "
         u"İlişkin Projelere İlişkin Teslim ve Hizmetler"},
        {"319", u"13/g Başbakanlık Merkez Teşkilatına Yapılan Araç Teslimleri"},
        {"320",
         u"Geçici 16 (6111 Sayılı K.) İSMEP Kapsamında İstanbul İl Özel İdaresi'ne Yapılan Teslim ve "
         u"Hizmetler"},
        {"321",
         u"Geçici 26 Birleşmiş Milletler (BM) ile Kuzey Atlantik Antlaşması Teşkilatı (NATO) Temsilcilikleri "
         u"ve "
         u"Bu Teşkilatlara Bağlı Program, Fon ve Özel İhtisas Kuruluşları ile İktisadi İşbirliği ve Kalkınma "
         u"Teşkilatına (OECD) Resmi Kullanımları İçin Yapılacak Mal Teslimi ve Hizmet İfaları, Bunların "
         u"Sosyal ve "
         u"Ekonomik Yardım Amacıyla Bedelsiz Olarak Yapacakları Mal Teslimi ve Hizmet İfaları İle İlgili "
         u"Bunlara "
         u"Yapılan Mal Teslimi ve Hizmet İfaları"},
        {"322", u"11/1-c Türkiye'de İkamet Etmeyenlere Özel Fatura ile Yapılan Teslimler (Bavul Ticareti)"},
        {"323",
         u"13/ğ 5300 Sayılı Kanuna Göre Düzenlenen Ürün Senetlerinin İhtisas/Ticaret Borsaları Aracılığıyla "
         u"İlk "
         u"Teslimi"},
        {"324",
         u"13/h Türkiye Kızılay Derneğine Yapılan Teslim ve Hizmetler ile Türkiye Kızılay Derneğinin Teslim "
         u"ve "
         u"Hizmetleri"},
        {"325", u"13/ı Yem Teslimleri"},
        {"326", u"13/ı Gübrelerin Teslimi"},
        {"327", u"13/ı Gübrelerin İçeriğinde Bulunan Hammaddelerin Gübre Üreticilerine Teslimi"},
        {"350", u"Diğerleri"},
        {"351", u"KDV - İstisna Olmayan Diğer"},
    };
    QList<QVariantMap> rows;
    for (const Withholding &w : withholdings)
        rows << codeRow(QStringLiteral("TEVKIFAT"), QString::fromLatin1(w.kod), w.oran,
                        QString::fromUtf16(w.aciklama));
    for (const Exemption &e : exemptions)
        rows << codeRow(QStringLiteral("ISTISNA"), QString::fromLatin1(e.kod), "0",
                        QString::fromUtf16(e.aciklama));
    return rows;
}

QList<Column> numbered(Column (*make)(const QString &, int), const QString &prefix, int from, int to,
                       int length)
{
    QList<Column> out;
    for (int i = from; i <= to; ++i)
        out << make(prefix + QString::number(i), length);
    return out;
}

} // namespace

void declareMasterTables(Registry &registry)
{
    {
        Table t;
        t.name = QStringLiteral("firma");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("firkod"), 50),
                     varchar(QStringLiteral("firisim"), 150),
                     varchar(QStringLiteral("adres"), 300),
                     varchar(QStringLiteral("ilce"), 50),
                     varchar(QStringLiteral("il"), 50),
                     varchar(QStringLiteral("ulke"), 50),
                     varchar(QStringLiteral("sehir"), 100),
                     varchar(QStringLiteral("tel"), 100),
                     varchar(QStringLiteral("vdaire"), 20),
                     varchar(QStringLiteral("vno"), 100),
                     varchar(QStringLiteral("kurtarih"), 100),
                     varchar(QStringLiteral("sermaye"), 100),
                     varchar(QStringLiteral("girissif"), 100),
                     varchar(QStringLiteral("b1"), 50),
                     varchar(QStringLiteral("b2"), 50),
                     varchar(QStringLiteral("b3"), 100),
                     money(QStringLiteral("s1")),
                     money(QStringLiteral("s2")),
                     money(QStringLiteral("s3")),
                     varchar(QStringLiteral("unvan"), 300),
                     varchar(QStringLiteral("yetkili_ismi"), 100),
                     varchar(QStringLiteral("vda"), 50),
                     varchar(QStringLiteral("vkn"), 20),
                     varchar(QStringLiteral("ticno"), 50),
                     varchar(QStringLiteral("mersisno"), 50),
                     varchar(QStringLiteral("hizmetno"), 50),
                     varchar(QStringLiteral("web"), 150),
                     varchar(QStringLiteral("mail"), 150),
                     varchar(QStringLiteral("tel1"), 20),
                     varchar(QStringLiteral("tel2"), 20),
                     varchar(QStringLiteral("yetkili"), 150)};
        for (int i = 1; i <= 4; ++i)
            t.columns << varchar(QStringLiteral("epdk%1").arg(i), 30).upgrade();
        t.seedRows = {{{QStringLiteral("firkod"), QStringLiteral("1")},
                       {QStringLiteral("firisim"), QStringLiteral("Standart Firma")},
                       {QStringLiteral("adres"), QStringLiteral("-")},
                       {QStringLiteral("sehir"), QStringLiteral("-")},
                       {QStringLiteral("tel"), QStringLiteral("0 111 111 11 11")},
                       {QStringLiteral("vdaire"), QStringLiteral("-")},
                       {QStringLiteral("vno"), QStringLiteral("-")},
                       {QStringLiteral("kurtarih"), QStringLiteral("01/01/2000")},
                       {QStringLiteral("sermaye"), QStringLiteral("0")},
                       {QStringLiteral("girissif"), QStringLiteral("0")},
                       {QStringLiteral("b1"), QStringLiteral("-")},
                       {QStringLiteral("b2"), QStringLiteral("-")},
                       {QStringLiteral("b3"), QStringLiteral("-")},
                       {QStringLiteral("s1"), amount("0")},
                       {QStringLiteral("s2"), amount("0")},
                       {QStringLiteral("s3"), amount("0")}}};
        registry.add(t);
    }
    {
        // Made empty with the other master tables; its row is written once the table update of
        // a first start has run, so a start that finds the table empty finishes the set-up. An
        // installation older than the table was finished.
        Table t;
        t.name = QStringLiteral("kurulum");
        t.home = Home::Master;
        t.columns = {datetime(QStringLiteral("tarih"))};
        registry.add(t);
    }
    {
        // The installation's identity, made once at random: whose each database is, whatever its name;
        // `ana` the name the master was made under, `surum` the layout of the program that last updated it.
        Table t;
        t.name = QStringLiteral("kurulum_kimligi");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("kimlik"), 40), varchar(QStringLiteral("ana"), 64),
                     integer(QStringLiteral("surum"))};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("mesajlar");
        t.home = Home::Master;
        t.columns = {datetime(QStringLiteral("zaman")), varchar(QStringLiteral("gonderen"), 30),
                     varchar(QStringLiteral("alici"), 50), varchar(QStringLiteral("mesaj"), 250),
                     integer(QStringLiteral("okundu"))};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("kul_firma");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("kulkod"), 50), varchar(QStringLiteral("firkod"), 50),
                     money(QStringLiteral("durum"))};
        t.seedRows = {{{QStringLiteral("kulkod"), QStringLiteral("1")},
                       {QStringLiteral("firkod"), QStringLiteral("1")},
                       {QStringLiteral("durum"), amount("1")}}};
        registry.add(t);
    }
    {
        // The password column holds a salted hash; the right columns hold "1" or "0" and the
        // longest scope text ("SADECE DİĞER FİRMADA", 21 characters with its flag).
        Table t;
        t.name = QStringLiteral("kliste");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("kod"), 20), varchar(QStringLiteral("ad"), 50),
                     varchar(QStringLiteral("sifre"), 200)};
        t.columns << numbered(varchar, QStringLiteral("h"), 1, 40, 30);
        QVariantMap admin {{QStringLiteral("kod"), QStringLiteral("1")},
                           {QStringLiteral("ad"), QStringLiteral("Admin")},
                           {QStringLiteral("sifre"), QStringLiteral("1")}};
        for (int i = 1; i <= 40; ++i)
            admin.insert(QStringLiteral("h%1").arg(i), QStringLiteral("1HEPSİNDE"));
        t.seedRows = {admin};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("menu");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("kod"), 20)};
        QVariantMap row {{QStringLiteral("kod"), QStringLiteral("1")}};
        for (int i = 1; i <= 25; ++i) {
            t.columns << money(QStringLiteral("m%1").arg(i));
            row.insert(QStringLiteral("m%1").arg(i), amount("1"));
        }
        t.seedRows = {row};
        registry.add(t);
    }
    {
        // One declaration serves the master table and the firm databases' copy, which has the
        // same columns; the creation lists name the database each copy goes into.
        Table t;
        t.name = QStringLiteral("doviz");
        t.home = Home::Master;
        t.columns = {datetime(QStringLiteral("tarih")), money(QStringLiteral("dolar")),
                     money(QStringLiteral("euro")),     money(QStringLiteral("sterlin")),
                     money(QStringLiteral("yen")),      money(QStringLiteral("ozel"))};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("pbirim");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("para"), 20), varchar(QStringLiteral("ulke"), 50)};
        const QList<std::pair<QString, QString>> currencies
            = {{QStringLiteral("USD"), QStringLiteral("Amerika")},
               {QStringLiteral("EURO"), QStringLiteral("AB")},
               {QStringLiteral("YTL"), QStringLiteral("Türkiye")},
               {QStringLiteral("YEN"), QStringLiteral("JAPON")},
               {QStringLiteral("POUND"), QStringLiteral("İngiltere")}};
        for (const auto &[para, ulke] : currencies)
            t.seedRows << QVariantMap {{QStringLiteral("para"), para}, {QStringLiteral("ulke"), ulke}};
        registry.add(t);
    }
    {
        // The description column is wide enough for the longest published text (code 321).
        Table t;
        t.name = QStringLiteral("efatura_kodlar");
        t.home = Home::Master;
        t.columns = {varchar(QStringLiteral("tip"), 20), varchar(QStringLiteral("kod"), 10),
                     money(QStringLiteral("oran")), varchar(QStringLiteral("aciklama"), 500)};
        t.seedRows = eInvoiceCodeRows();
        registry.add(t);
    }
}

} // namespace zepo::schema
