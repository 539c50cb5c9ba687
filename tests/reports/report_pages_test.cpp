// Every shipped report template printed to PDF with 60 rows and read back as poppler sees it.
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/reports/report_pages.h"
#include "core/reports/report_rows.h"
#include "core/resources.h"
#include "support.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTextDocument>
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::reports;

namespace {

constexpr int kRows = 60;

// A firm name of 99 characters, as long as the firm card takes.
const QString kFirm
    = QStringLiteral("ÇAĞDAŞ GÜNEŞ İNŞAAT TAAHHÜT TURİZM GIDA TEKSTİL NAKLİYAT İTHALAT İHRACAT "
                     "SANAYİ VE TİCARET LTD.ŞTİ.")
          .left(99);

Money amount(int row, int column)
{
    if (row == 0)
        return Money::fromUnits(9876543212600); // 987,654,321.26
    return Money::fromUnits((qint64(row) * 7919 + column * 104729) % 100000000 * 10000 + row * 1300);
}

// The marker at the end of a row's long text: the row is whole when it and the row's code are
// on one page.
QString tail(int row)
{
    return QStringLiteral("REF%1").arg(row + 1, 4, 10, QLatin1Char('0'));
}

QString longText(int row)
{
    static const QStringList words {QStringLiteral("İSTANBUL Anadolu Yakası şubesinden gelen ödeme"),
                                    QStringLiteral("vade farkı ve KDV dahil sipariş kapanışı"),
                                    QStringLiteral("Eskişehir deposundan çıkış, ağır vasıta ile sevk")};
    return words[row % 3] + u' ' + tail(row);
}

QString person(int row)
{
    static const QStringList names {QStringLiteral("Şükrü Öztürk"), QStringLiteral("Ayşe Çağlayan"),
                                    QStringLiteral("İsmail Güneş"), QStringLiteral("Gülşen Yıldırım"),
                                    QStringLiteral("Ömer Işık"),    QStringLiteral("Çiğdem Ünal")};
    return names[row % names.size()];
}

// The columns every print of the general-purpose table fills, with realistic values.
QVariantMap hrkrptRow(int row)
{
    QVariantMap r {{QStringLiteral("kod"), QStringLiteral("K%1").arg(row + 1, 4, 10, QLatin1Char('0'))},
                   {QStringLiteral("ad"), person(row)},
                   {QStringLiteral("firma"), QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ VE TİCARET A.Ş.")},
                   {QStringLiteral("adres"), QStringLiteral("Kadıköy Şubesi")},
                   {QStringLiteral("sehir"), QStringLiteral("İSTANBUL")},
                   {QStringLiteral("tel1"), QStringLiteral("0 (532) 123 45 67")},
                   {QStringLiteral("tel2"), QStringLiteral("TL")},
                   {QStringLiteral("tel3"), QStringLiteral("01/01/2025 - 31/12/2025")},
                   {QStringLiteral("fis"), QStringLiteral("FS-%1").arg(row + 1, 5, 10, QLatin1Char('0'))},
                   {QStringLiteral("tarih"), QDate(2025, 1, 1).addDays(row * 5)},
                   {QStringLiteral("ack"), longText(row)},
                   {QStringLiteral("sbakiye"), QVariant::fromValue(Money::fromInt(row + 1))}};
    int column = 0;
    for (const char *money : {"dalacak", "dborc", "dbakiye", "qmik", "miktar", "borc", "alacak", "bakiye"})
        r.insert(QString::fromLatin1(money), QVariant::fromValue(amount(row, ++column)));
    return r;
}

QString sum(const QList<QVariantMap> &rows, const char *column, qsizetype from = 0, qsizetype to = -1)
{
    Money total;
    for (qsizetype i = from; i < (to < 0 ? rows.size() : to); ++i)
        total += ToMoney(rows[i].value(QString::fromLatin1(column)));
    return total.format(2);
}

QString text(const QVariantMap &row, const char *column)
{
    return ToMoney(row.value(QString::fromLatin1(column))).format(2);
}

// Ledgers: three cards of 20 rows each.
QList<QVariantMap> ledgerRows()
{
    QList<QVariantMap> rows;
    for (int i = 0; i < kRows; ++i) {
        QVariantMap r = hrkrptRow(i);
        r[QStringLiteral("kod")] = QStringLiteral("120.01.%1").arg(i / 20 + 1, 3, 10, QLatin1Char('0'));
        r[QStringLiteral("sehir")] = amount(i, 9).format(2); // the stock price
        rows << r;
    }
    return rows;
}

QStringList ledgerTotals(const QList<QVariantMap> &rows, QList<const char *> columns)
{
    QStringList totals;
    for (int card = 0; card < 3; ++card) {
        for (const char *c : columns)
            totals << sum(rows, c, card * 20, card * 20 + 20);
        totals << text(rows[card * 20 + 19], "bakiye");
    }
    return totals;
}

// A stock list: one item a row, its long name ending in tail(), amounts in `columns`.
std::function<QList<QVariantMap>()> stockRows(QList<const char *> columns)
{
    return [columns] {
        QList<QVariantMap> rows;
        for (int i = 0; i < kRows; ++i) {
            QVariantMap r {
                {QStringLiteral("kod"), QStringLiteral("STK-%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                {QStringLiteral("ad"), QStringLiteral("Paslanmaz çelik gömme başlı vida ") + tail(i)}};
            int column = 0;
            for (const char *c : columns)
                r.insert(QString::fromLatin1(c), QVariant::fromValue(amount(i, ++column)));
            rows << r;
        }
        return rows;
    };
}

// A list printed through `muslist`: the five cells of row i (kod, firma, ad, cep, bak).
std::function<QList<QVariantMap>()> muslistRows(std::function<QStringList(int)> cells)
{
    return [cells] {
        QList<QVariantMap> rows;
        for (int i = 0; i < kRows; ++i) {
            const QStringList c = cells(i);
            rows << QVariantMap {{QStringLiteral("kod"), c.value(0)},
                                 {QStringLiteral("firma"), c.value(1)},
                                 {QStringLiteral("ad"), c.value(2)},
                                 {QStringLiteral("cep"), c.value(3)},
                                 {QStringLiteral("bak"), c.value(4)}};
        }
        return rows;
    };
}

// The text of `first` in the first row and of `last` in the last.
std::function<QStringList(const QList<QVariantMap> &)> firstAndLast(const char *first, const char *last)
{
    return [first, last](const QList<QVariantMap> &rows) {
        return QStringList {rows.first().value(QString::fromLatin1(first)).toString(),
                            rows.last().value(QString::fromLatin1(last)).toString()};
    };
}

struct Case
{
    const char *report;
    const char *table;
    bool landscape;
    QStringList headings; // column headings looked for on every page
    const char *code; // the column that names a row, and the one that ends in tail()
    const char *wrapped;
    std::function<QList<QVariantMap>()> rows;
    std::function<QStringList(const QList<QVariantMap> &)> amounts; // the totals, whole
};

// The period analysis prints' lines through `gislem`: a code in `durum`, `fis` and `islem`, the
// long name in `ack`, and every amount.
QList<QVariantMap> periodLines()
{
    QList<QVariantMap> rows;
    for (int i = 0; i < kRows; ++i) {
        const QString code = QStringLiteral("ANL-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        QVariantMap r {
            {QStringLiteral("tarih"), QStringLiteral("01/06/2025   -    30/06/2025")},
            {QStringLiteral("durum"), code},
            {QStringLiteral("fis"), code},
            {QStringLiteral("islem"), code},
            {QStringLiteral("ack"), QStringLiteral("Paslanmaz çelik gömme başlı vida ") + tail(i)}};
        int column = 0;
        for (const char *c : {"odemeg", "odemec", "bankag", "bankac", "masrafg", "masrafc", "ortakg",
                              "ortakc", "hepsig", "tutar", "personelg", "personelc"})
            r.insert(QString::fromLatin1(c), QVariant::fromValue(amount(i, ++column)));
        rows << r;
    }
    return rows;
}

QList<Case> cases()
{
    const auto lists = [](std::function<void(QVariantMap &, int)> shape) {
        return [shape] {
            QList<QVariantMap> rows;
            for (int i = 0; i < kRows; ++i) {
                QVariantMap r = hrkrptRow(i);
                shape(r, i);
                rows << r;
            }
            return rows;
        };
    };
    const auto money = [](int row, int column) { return QVariant::fromValue(amount(row, column)); };
    // The logistics report board's lists through `flist`: a code in `seri`, the long text in `firma`.
    const auto board = [money](const char *report, QStringList headings, QList<const char *> sums,
                               bool landscape = false) {
        return Case {
            report,
            "flist",
            landscape,
            headings,
            "seri",
            "firma",
            [money] {
                QList<QVariantMap> rows;
                for (int i = 0; i < kRows; ++i)
                    rows << QVariantMap {
                        {QStringLiteral("tarih"), QStringLiteral("05/03/2025")},
                        {QStringLiteral("seri"), QStringLiteral("34 ÇAK %1").arg(i + 100)},
                        {QStringLiteral("no"), QStringLiteral("01/03/2025 - 31/03/2025")},
                        {QStringLiteral("firma"), QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ") + tail(i)},
                        {QStringLiteral("isk"), money(i, 1)},
                        {QStringLiteral("kdv"), money(i, 2)},
                        {QStringLiteral("tutar"), money(i, 3)}};
                return rows;
            },
            [sums](const QList<QVariantMap> &rows) {
                QStringList out;
                for (const char *c : sums)
                    out << sum(rows, c);
                return out;
            }};
    };
    const auto ledger = [](const char *report, bool landscape, QStringList headings,
                           QList<const char *> columns) {
        return Case {
            report,     "hrkrpt",
            landscape,  headings,
            "fis",      "ack",
            ledgerRows, [columns](const QList<QVariantMap> &rows) { return ledgerTotals(rows, columns); }};
    };
    // The account and partner statements: one card's rows, its opening row and totals.
    const auto statement = [lists](const char *report, bool landscape) {
        return Case {
            report,
            "hrkrpt",
            landscape,
            {"Fiş No", "Açıklama", "Bakiye"},
            "fis",
            "ack",
            lists([](QVariantMap &, int) {}),
            [](const QList<QVariantMap> &rows) {
                return QStringList {sum(rows, "borc"), sum(rows, "alacak"), text(rows.last(), "bakiye")};
            }};
    };
    return {
        {"banka",
         "hrkrpt",
         false,
         {"Banka Kodu", "Kesinti", "Bakiye"},
         "kod",
         "tel1",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("ad")] = QStringLiteral("TÜRKİYE VAKIFLAR BANKASI T.A.O.");
             r[QStringLiteral("firma")] = QStringLiteral("İSTANBUL");
             r[QStringLiteral("tel1")] = person(i) + QStringLiteral(" 0 (532) 123 45 67 ") + tail(i);
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "dborc"), sum(rows, "bakiye")};
         }},
        {"personel",
         "hrkrpt",
         false,
         {"Personel İsmi", "Maaş", "Bakiye"},
         "kod",
         "adres",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("firma")] = QStringLiteral("ŞANTİYE");
             r[QStringLiteral("adres")]
                 = QStringLiteral("Şantiye şefi yardımcısı, gece vardiyası ") + tail(i);
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "dborc"), sum(rows, "bakiye")};
         }},
        {"aracliste",
         "hrkrpt",
         false,
         {"Plaka", "Marka Model", "Şoförler"},
         "kod",
         "tel2",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("ad")] = QStringLiteral("34 ÇAK %1").arg(100 + i);
             r[QStringLiteral("firma")] = person(i);
             r[QStringLiteral("adres")] = QStringLiteral("MERCEDES-BENZ ACTROS 1845 LS");
             r[QStringLiteral("sehir")] = QString::number(2010 + i % 15);
             r[QStringLiteral("tel1")] = QStringLiteral("ÇEKİCİ");
             r[QStringLiteral("tel2")] = person(i) + QStringLiteral(", ") + person(i + 1) + u' ' + tail(i);
         }),
         [](const QList<QVariantMap> &) { return QStringList {QStringLiteral("34 ÇAK 159")}; }},
        {"dphareket",
         "hrkrpt",
         true,
         {"İş No", "Dp.Giren", "Açıklama"},
         "kod",
         "ack",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("ad")]
                 = QStringLiteral("%1 - İRS-%2")
                       .arg(r.value(QStringLiteral("tarih")).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(i);
             r[QStringLiteral("tel1")] = QStringLiteral("MSCU1234565");
             r[QStringLiteral("tel2")] = QStringLiteral("34 ÇAK %1").arg(100 + i);
             r[QStringLiteral("tel3")] = person(i);
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "borc"), sum(rows, "alacak")};
         }},
        {"dpdurum",
         "hrkrpt",
         true,
         {"İş No", "Palet", "Nak Depo"},
         "kod",
         "ad",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("ad")] = QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ") + tail(i);
             r[QStringLiteral("sehir")] = QStringLiteral("DEPODAKİ MALLAR");
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "borc"), sum(rows, "alacak"), sum(rows, "bakiye"),
                                 sum(rows, "sbakiye")};
         }},
        {"dpfhareket",
         "hrkrpt",
         true,
         {"İş No", "Kont No", "Çıkış"},
         "kod",
         "ack",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("firma")] = QStringLiteral("ŞÖFÖR:") + person(i);
             r[QStringLiteral("tel1")] = QStringLiteral("MSCU1234565");
             r[QStringLiteral("tel2")] = QStringLiteral("34 ÇAK %1").arg(100 + i);
             r[QStringLiteral("tel3")] = person(i);
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "borc"), sum(rows, "alacak")};
         }},
        {"aracrapor",
         "hrkrpt",
         true,
         {"Plaka", "Gelir", "Yakıt%"},
         "ad",
         "firma",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("ad")] = QStringLiteral("34 ÇAK %1").arg(100 + i);
             r[QStringLiteral("firma")]
                 = QStringLiteral("MERCEDES-BENZ ACTROS - ") + person(i) + u' ' + tail(i);
             r[QStringLiteral("tel1")] = amount(i, 11).format(2);
             r[QStringLiteral("kod")] = QStringLiteral("8.25");
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "miktar"), sum(rows, "bakiye"), sum(rows, "qmik")};
         }},
        board("tablo1", {"Firma", "Net Satış", "Toplam"}, {"isk", "kdv", "tutar"}),
        board("tablo2", {"Firma", "Devir", "Bakiye"}, {"isk", "kdv", "tutar"}),
        board("tablo3", {"Firma", "Devir", "Bakiye"}, {"isk", "kdv", "tutar"}),
        board("tablo4", {"Araç - Sorumlu - Sefer", "Yakıt Tutarı", "Net"}, {"isk", "kdv", "tutar"}, true),
        board("tablo5", {"Plaka", "Açıklama", "Tutar"}, {"tutar"}),
        board("tablo6", {"Gider", "Açıklama", "Tutar"}, {"tutar"}),
        {"tablo7",
         "gislem",
         true,
         {"Plaka", "Güzergah", "Km"},
         "islem",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "masrafg"), sum(rows, "tutar"), sum(rows, "masrafc")};
         }},
        {"arachar",
         "hrkrpt",
         true,
         {"Açıklama", "Gelir", "Kalan"},
         "fis",
         "ack",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i) {
                 QVariantMap r = hrkrptRow(i);
                 r[QStringLiteral("kod")] = QStringLiteral("ÇKC-007");
                 r[QStringLiteral("ad")] = QStringLiteral("34 ÇAK 107");
                 r[QStringLiteral("firma")] = person(0);
                 r[QStringLiteral("tel1")] = QStringLiteral("PERİYODİK İŞLEM");
                 r[QStringLiteral("dalacak")] = QVariant::fromValue(amount(0, 1));
                 rows << r;
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "dalacak"), text(rows.last(), "bakiye")};
         }},
        {"aracsgtab",
         "muslist",
         false,
         {"Plaka", "Ödeme Evrakı", "Vadesi"},
         "kod",
         "ad",
         muslistRows([](int i) {
             return QStringList {QStringLiteral("34 ÇAK %1").arg(100 + i), person(i),
                                 QStringLiteral("Yağ ve filtre değişimi, fren balatası ") + tail(i),
                                 QStringLiteral("TEHLİKELİ MADDE SİGORTASI POLİÇE TARİHİ"),
                                 QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"))};
         }),
         firstAndLast("kod", "bak")},
        {"ieliste",
         "hrkrpt",
         true,
         {"Güzergah", "Kesinleşmeyen", "Fat.Edilmemiş"},
         "kod",
         "tel1",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows - 1; ++i) {
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QString::number(25000 + i)},
                     {QStringLiteral("tarih"), QDate(2025, 6, 1).addDays(i)},
                     {QStringLiteral("sehir"), QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ A.Ş.")},
                     {QStringLiteral("ad"), QString::number(40 + i)},
                     {QStringLiteral("tel1"), QStringLiteral("AMBARLI LİMANI - GEBZE ") + tail(i)},
                     {QStringLiteral("tel2"), QStringLiteral("12,500")},
                     {QStringLiteral("ack"), QString::number(30 + i)},
                     {QStringLiteral("borc"), money(i, 1)},
                     {QStringLiteral("alacak"), money(i, 2)},
                     {QStringLiteral("bakiye"), money(i, 3)},
                     {QStringLiteral("firma"), QString::number(i)}};
             }
             // The screen writes its totals row last.
             rows << QVariantMap {
                 {QStringLiteral("kod"), QStringLiteral("-")},
                 {QStringLiteral("sehir"), QStringLiteral("Toplamlar")},
                 {QStringLiteral("borc"), QVariant::fromValue(ToMoney(sum(rows, "borc")))},
                 {QStringLiteral("alacak"), QVariant::fromValue(ToMoney(sum(rows, "alacak")))},
                 {QStringLiteral("bakiye"), QVariant::fromValue(ToMoney(sum(rows, "bakiye")))}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.last(), "borc"), text(rows.last(), "alacak"),
                                 text(rows.last(), "bakiye"), QStringLiteral("59 kayıt")};
         }},
        {"iedurum",
         "hrkrpt",
         true,
         {"Güzergah", "Kesinleşmeyen", "Fat.Edilmemiş"},
         "kod",
         "tel1",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows - 1; ++i) {
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QString::number(25000 + i)},
                     {QStringLiteral("tarih"), QDate(2025, 6, 1).addDays(i)},
                     {QStringLiteral("ad"), QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ A.Ş.")},
                     {QStringLiteral("adres"), QStringLiteral("01/06/2025 - 30/07/2025")},
                     {QStringLiteral("miktar"), money(i, 4)},
                     {QStringLiteral("tel1"), QStringLiteral("GEBZE - AMBARLI LİMANI ") + tail(i)},
                     {QStringLiteral("tel2"), QStringLiteral("12,500")},
                     {QStringLiteral("alacak"), money(i, 1)},
                     {QStringLiteral("bakiye"), money(i, 2)},
                     {QStringLiteral("firma"), QString::number(i)},
                     {QStringLiteral("sbakiye"), money(i, 3)},
                     {QStringLiteral("dborc"), money(i, 5)}};
             }
             // The screen writes its totals row last.
             rows << QVariantMap {
                 {QStringLiteral("ad"), QStringLiteral("Toplamlar")},
                 {QStringLiteral("alacak"), QVariant::fromValue(ToMoney(sum(rows, "alacak")))},
                 {QStringLiteral("dborc"), QVariant::fromValue(ToMoney(sum(rows, "dborc")))}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.last(), "alacak"), text(rows.last(), "dborc"),
                                 QStringLiteral("59 kayıt")};
         }},
        statement("hareket", true),
        statement("hareket_pdf", true),
        statement("ohareket", false),
        ledger("mizan", false, {"Fiş No", "Açıklama", "Alacak"}, {"borc", "alacak"}),
        ledger("bmizan", false, {"Evrak No", "Yatan", "Çekilen"}, {"borc", "alacak"}),
        ledger("pmizan", false, {"Fiş No", "Açıklama", "Alacak"}, {"borc", "alacak"}),
        ledger("stokmizan", true, {"Fiyat", "Giriş Tutarı", "Çıkış Tutarı"},
               {"qmik", "miktar", "borc", "alacak"}),
        {"climit",
         "muslist",
         false,
         {"Firma İsmi", "Limit", "Fark"},
         "kod",
         "firma",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("ad"), amount(i, 1).format(2)},
                     {QStringLiteral("cep"), amount(i, 2).format(2)},
                     {QStringLiteral("bak"), (amount(i, 2) - amount(i, 1)).format(2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {rows.first().value(QStringLiteral("bak")).toString()};
         }},
        {"borclulart",
         "flist",
         false,
         {"Firma Ünvanı", "Borç Bakiye", "Alacak Bakiye"},
         "seri",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("tarih"), QStringLiteral("05 Mart 2025")},
                     {QStringLiteral("seri"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("no"), QStringLiteral("0 (212) 555 12 34")},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("isk"), i % 2 ? money(i, 1) : QVariant::fromValue(Money())},
                     {QStringLiteral("tutar"), i % 2 ? QVariant::fromValue(Money()) : money(i, 2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "tutar"), sum(rows, "isk")};
         }},
        {"borclularv",
         "flist",
         false,
         {"Cari Ünvan", "Gel.Borcu", "Gel.Alacağı"},
         "seri",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("tarih"), QString::number(i % 4 * 30)},
                     {QStringLiteral("seri"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("no"), QStringLiteral("0 (212) 555 12 34")},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("isk"), money(i, 3)},
                     {QStringLiteral("kdv"), i % 2 ? money(i, 1) : QVariant::fromValue(Money())},
                     {QStringLiteral("tutar"), i % 2 ? QVariant::fromValue(Money()) : money(i, 2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "tutar"), sum(rows, "kdv")};
         }},
        {"borclulars",
         "flist",
         false,
         {"Firma İsmi", "Satış"},
         "seri",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("tarih"), QStringLiteral("Haziran 2025")},
                     {QStringLiteral("seri"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("no"), person(i)},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("tutar"), money(i, 1)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) { return QStringList {sum(rows, "tutar")}; }},
        {"satisdty",
         "satisrap",
         true,
         {"Firma İsmi", "Sıra"},
         "firma",
         "firma",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i) {
                 QVariantMap r {{QStringLiteral("kod"), QStringLiteral("Haziran 2025")},
                                {QStringLiteral("firma"), tail(i)},
                                {QStringLiteral("ad"), person(i)},
                                {QStringLiteral("kno"), QString::number(i + 1)}};
                 for (int d = 1; d <= 31; ++d)
                     r.insert(QStringLiteral("a%1").arg(d),
                              QVariant::fromValue(
                                  d == 31
                                      ? Money()
                                      : Money::fromUnits((1000 + (i * 37 + d * 11) % 9000) * 10000 + 5000)));
                 rows << r;
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows[7], "a13"), text(rows.last(), "a30"), text(rows[0], "a1")};
         }},
        {"tahbakiye",
         "flist",
         false,
         {"Ünvan", "Son Tah.Günü", "Ödeme Tutarı"},
         "seri",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {{QStringLiteral("tarih"), QStringLiteral("15 Haziran 2025")},
                                      {QStringLiteral("seri"),
                                       QStringLiteral("0532555%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
                                      {QStringLiteral("no"), person(i)},
                                      {QStringLiteral("firma"),
                                       QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                                      {QStringLiteral("isk"), QVariant::fromValue(Money::fromInt(i * 17))},
                                      {QStringLiteral("kdv"), money(i, 1)},
                                      {QStringLiteral("tutar"), money(i, 2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) { return QStringList {sum(rows, "tutar")}; }},
        {"extre2",
         "flist",
         false,
         {"Firma Ünvanı", "İsk.%", "Bakiye"},
         "seri",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("tarih"), QStringLiteral("%1.50").arg(i % 20)},
                     {QStringLiteral("seri"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("no"), QString::number(i % 4 * 30)},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("isk"), QVariant::fromValue(Money::fromInt(i % 20))},
                     {QStringLiteral("kdv"), money(i, 1)},
                     {QStringLiteral("tutar"), money(i, 2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "kdv"), sum(rows, "tutar")};
         }},
        {"mutabakat",
         "flist",
         false,
         {},
         "seri",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("tarih"), QStringLiteral("05/03/2025")},
                     {QStringLiteral("seri"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("no"), QStringLiteral("TL")},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("tutar"), money(i, 1)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "tutar"), text(rows.last(), "tutar")};
         }},
        {"muslist",
         "muslist",
         false,
         {"Cari Ünvan", "Cep Telefonu", "Bakiye"},
         "kod",
         "firma",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ VE TİCARET ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("ad"), person(i)},
                     {QStringLiteral("cep"), QStringLiteral("0 (532) 123 45 67")},
                     {QStringLiteral("bak"), amount(i, 1).format(2) + QStringLiteral(" TL")}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {rows.first().value(QStringLiteral("bak")).toString()};
         }},
        {"sdurum",
         "sdurum",
         true,
         {"Stok İsmi", "Giren Tutar", "Kalan Tutar"},
         "kod",
         "ad",
         stockRows({"tgm", "tcm", "km", "tgt", "tct", "kt"}),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "tgt"), sum(rows, "tct"), sum(rows, "kt")};
         }},
        {"gsatrp",
         "gsatrp",
         false,
         {"Stok İsmi", "Ort.Fiyat", "Tutar", "17 Mayıs 2024 Cuma"},
         "kod",
         "ad",
         [] {
             QList<QVariantMap> rows = stockRows({"mik", "ort", "tutar"})();
             for (QVariantMap &r : rows)
                 r.insert(QStringLiteral("trh"), QStringLiteral("17 Mayıs 2024 Cuma"));
             return rows;
         },
         [](const QList<QVariantMap> &rows) { return QStringList {sum(rows, "tutar")}; }},
        {"stokgch",
         "hrkrpt",
         false,
         {"Stok İsmi", "Devir", "Kalan", "01/05/2024 - 31/05/2024"},
         "tel1",
         "firma",
         lists([](QVariantMap &r, int i) {
             // The list prints no code: a row is named by the first word of its item.
             r[QStringLiteral("tel1")] = QStringLiteral("STK-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
             r[QStringLiteral("firma")] = r[QStringLiteral("tel1")].toString()
                 + QStringLiteral(" Paslanmaz çelik gömme vida ") + tail(i);
             r[QStringLiteral("ad")] = QStringLiteral("01/05/2024 - 31/05/2024");
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "borc"), sum(rows, "alacak"), sum(rows, "bakiye")};
         }},
        {"stfiyat",
         "sfiyat",
         false,
         {"Stok İsmi", "Satış Fiyatı-1", "Satış Fiyatı-3"},
         "kod",
         "ad",
         stockRows({"f1", "f2", "f3"}),
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "f1"), text(rows.last(), "f3")};
         }},
        {"afiyat",
         "sfiyat",
         false,
         {"Stok İsmi", "Son Alış", "Ort.Alış", "Mevcut"},
         "kod",
         "ad",
         stockRows({"f1", "f2", "f3"}),
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "f1"), text(rows.last(), "f3")};
         }},
        {"asfiyat",
         "sfiyat",
         false,
         {"Stok İsmi", "Son Satış", "Kar Oranı %"},
         "kod",
         "ad",
         stockRows({"f1", "f2", "f3"}),
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "f1"), text(rows.last(), "f3")};
         }},
        {"salis",
         "salis",
         false,
         {"Stok İsmi", "Fiyat", "Mevcut", "Tutar"},
         "kod",
         "ad",
         stockRows({"sf1", "km", "ttr"}),
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "ttr"), text(rows.last(), "ttr")};
         }},
        {"fliste",
         "flist",
         true,
         {"Fatura No", "Firma Ünvanı", "Matrah"},
         "no",
         "firma",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("tarih"),
                      QDate(2025, 3, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"))},
                     {QStringLiteral("seri"), QStringLiteral("12345678%1").arg(i, 2, 10, QLatin1Char('0'))},
                     {QStringLiteral("no"), QStringLiteral("ABC-2025%1").arg(i + 1, 9, 10, QLatin1Char('0'))},
                     {QStringLiteral("firma"),
                      (QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ VE TİCARET A.Ş. ") + tail(i)).left(70)},
                     {QStringLiteral("isk"), QVariant::fromValue(amount(i, 1))},
                     {QStringLiteral("kdv"), QVariant::fromValue(amount(i, 2))},
                     {QStringLiteral("tutar"), QVariant::fromValue(amount(i, 3))}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "isk"), sum(rows, "kdv"), sum(rows, "tutar")};
         }},
        {"eksikstok",
         "muslist",
         false,
         {"Stok İsmi", "Kalan"},
         "kod",
         "firma",
         muslistRows([](int i) {
             return QStringList {QStringLiteral("STK-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                 QStringLiteral("Paslanmaz çelik gömme başlı vida ") + tail(i),
                                 QStringLiteral("-"), QStringLiteral("-"), amount(i, 1).format(2)};
         }),
         firstAndLast("bak", "bak")},
        {"perrpt",
         "irs",
         false,
         {"Fiş No", "Açıklama", "Bakiye"},
         "skod",
         "sad",
         [money] {
             QList<QVariantMap> rows;
             Money period;
             for (int i = 0; i < kRows; ++i) {
                 period += amount(i, 1) - amount(i, 2);
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QStringLiteral("0007")},
                     {QStringLiteral("ad"), person(i)},
                     {QStringLiteral("adres"), QStringLiteral("MERKEZ")},
                     {QStringLiteral("vda"), QStringLiteral("Şantiye şefi")},
                     {QStringLiteral("vno"), QStringLiteral("45,000.00")},
                     {QStringLiteral("ttarih"),
                      QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"))},
                     {QStringLiteral("ftarih"), QStringLiteral("ali")},
                     {QStringLiteral("skod"), QStringLiteral("FS-%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("sad"), longText(i)},
                     {QStringLiteral("miktar"), money(i, 1)},
                     {QStringLiteral("fiyat"), money(i, 2)},
                     {QStringLiteral("tutar"), QVariant::fromValue(period)},
                     {QStringLiteral("plaka"), QStringLiteral("1,250.00")},
                     {QStringLiteral("nakliyeci"), QStringLiteral("250.00")},
                     {QStringLiteral("talan"), QStringLiteral("1,000.00")}};
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "miktar"), sum(rows, "fiyat"), text(rows.last(), "tutar")};
         }},
        {"rapor3",
         "gislem",
         true,
         {"Açıklama", "DB Tutar", "Brüt Kar"},
         "durum",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "odemec"), sum(rows, "hepsig"), sum(rows, "tutar")};
         }},
        {"rapor2",
         "gislem",
         true,
         {"Açıklama", "DS Tutar", "Alacak"},
         "islem",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "ortakc"), sum(rows, "personelg"), sum(rows, "personelc")};
         }},
        {"stokanlz",
         "gislem",
         true,
         {"Stok İsmi", "DİS Tutar", "Brüt Kar"},
         "durum",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "masrafc"), sum(rows, "hepsig")};
         }},
        {"bilanco",
         "gislem",
         false,
         {"AKTİFLER", "PASİFLER"},
         "durum",
         "tarih",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "odemeg"), text(rows.last(), "personelc")};
         }},
        {"bilanco2",
         "gislem",
         false,
         {"Açıklama", "Tutar"},
         "durum",
         "tarih",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "odemeg"), text(rows.last(), "hepsig")};
         }},
        {"ozetsatis",
         "gislem",
         false,
         {"Cari Hesap", "Ürün", "Tutar / Miktar"},
         "fis",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) { return QStringList {sum(rows, "tutar")}; }},
        {"giderler",
         "gislem",
         false,
         {"Hesap İsmi", "Açıklama", "Grubu", "Tutar"},
         "fis",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "tutar"), text(rows.last(), "tutar")};
         }},
        {"yilanlz",
         "gislem",
         true,
         {"Dönem", "Stok Kar", "Net Kar"},
         "durum",
         "tarih",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "odemeg"), text(rows.last(), "ortakg")};
         }},
        {"yillikozet",
         "gislem",
         true,
         {"Grup", "Ocak", "Aralık"},
         "islem",
         "ack",
         periodLines,
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "odemeg"), text(rows.last(), "hepsig")};
         }},
        {"sermaye",
         "muslist",
         false,
         {"Şube", "Kalem", "Tutar"},
         "kod",
         "firma",
         muslistRows([](int i) {
             return QStringList {QStringLiteral("%1-KALEM").arg(i + 1),
                                 QStringLiteral("Sermaye kalemi ") + tail(i),
                                 QStringLiteral("30 Haziran 2025 Pazartesi"), QStringLiteral("ANKARA"),
                                 amount(i, 1).format(2)};
         }),
         firstAndLast("bak", "bak")},
        {"banlist2",
         "muslist",
         false,
         {"Hesap", "Adı", "Tutar"},
         "kod",
         "firma",
         muslistRows([](int i) {
             return QStringList {QStringLiteral("102.%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("ZİRAAT BANKASI ÇARŞI ŞUBESİ ") + tail(i),
                                 QStringLiteral("30 Haziran 2025 Pazartesi"), QStringLiteral("İZMİR"),
                                 amount(i, 2).format(2)};
         }),
         firstAndLast("bak", "bak")},
        {"cekmerkez",
         "satis",
         true,
         {"Çek No", "Cari Hesap", "Tutar"},
         "fis",
         "mad",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("fis"), QStringLiteral("ÇK-%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("mad"), (QStringLiteral("ÖZGÜR ÇELİK DÖKÜM ") + tail(i)).left(50)},
                     {QStringLiteral("pmp"), QDate(2025, 3, 1).addDays(i)},
                     {QStringLiteral("tarih"), QDate(2025, 6, 1).addDays(i)},
                     {QStringLiteral("sad"), person(i)},
                     {QStringLiteral("pad"), QStringLiteral("HALK BANKASI")},
                     {QStringLiteral("ack"), QStringLiteral("ANKARA")},
                     {QStringLiteral("islem"), QStringLiteral("01/03/2025 - 31/05/2025")},
                     {QStringLiteral("tut"), QVariant::fromValue(amount(i, 1))}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) { return QStringList {sum(rows, "tut")}; }},
        {"prsbalist",
         "muslist",
         false,
         {"Personel Adı", "Devir", "Alacak", "Ödenen"},
         "kod",
         "firma",
         muslistRows([](int i) {
             return QStringList {QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                 person(i) + u' ' + tail(i), (-amount(i, 1)).format(2),
                                 amount(i, 2).format(2), amount(i, 3).format(2)};
         }),
         firstAndLast("ad", "bak")},
        {"prslist",
         "muslist",
         false,
         {"Personel İsmi", "Adres", "Gsm"},
         "kod",
         "firma",
         muslistRows([](int i) {
             const QString line = QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0'));
             return QStringList {
                 QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), person(i) + u' ' + tail(i),
                 QStringLiteral("Atatürk Mahallesi Cumhuriyet Caddesi No:12 Daire:4"),
                 QStringLiteral("0 (212) 555 11 ") + line, QStringLiteral("0 (532) 555 22 ") + line};
         }),
         firstAndLast("cep", "bak")},
        {"puantaj",
         "satisrap",
         true,
         {"İsmi", "Mesai", "31"},
         "firma",
         "firma",
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i) {
                 QVariantMap r {{QStringLiteral("kod"), QStringLiteral("-")},
                                {QStringLiteral("firma"), tail(i)},
                                {QStringLiteral("ad"), QStringLiteral("8")},
                                {QStringLiteral("kno"), QString::number(i + 1)}};
                 for (int d = 1; d <= 31; ++d)
                     r.insert(QStringLiteral("a%1").arg(d),
                              QVariant::fromValue(
                                  d == 31 ? Money() : Money::fromUnits((8 + (i + d) % 5) * 10000 + 5000)));
                 rows << r;
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows[7], "a13"), text(rows.last(), "a30")};
         }},
        {"topmas",
         "irs",
         false,
         {"Hesap İsmi", "Gelir Tutarı", "Gider Tutarı"},
         "kod",
         "adres",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QStringLiteral("770.%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("ad"), QStringLiteral("Akaryakıt ve ulaşım giderleri")},
                     {QStringLiteral("adres"), QStringLiteral("GENEL YÖNETİM GİDERLERİ ") + tail(i)},
                     {QStringLiteral("gtop"), i % 2 ? money(i, 1) : QVariant::fromValue(Money())},
                     {QStringLiteral("fiyat"), i % 2 ? QVariant::fromValue(Money()) : money(i, 2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "gtop"), sum(rows, "fiyat")};
         }},
        {"arac_sefer_fisi",
         "hrkrpt",
         true,
         {"İşlem", "Hesap İsmi", "Ödenen"},
         "kod",
         "adres",
         lists([](QVariantMap &r, int i) { r[QStringLiteral("adres")] = longText(i); }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "borc"), sum(rows, "alacak"), sum(rows, "miktar")};
         }},
        {"SEFERLER",
         "hrkrpt",
         true,
         {"Güzergah", "Kazanç", "Çıkan Para"},
         "ad",
         "adres",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("ad")] = QStringLiteral("9%1").arg(i + 1, 4, 10, QLatin1Char('0'));
             r[QStringLiteral("adres")] = longText(i);
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "dalacak"), sum(rows, "borc"), sum(rows, "alacak"),
                                 sum(rows, "bakiye")};
         }},
        {"arac_sefer_rapor",
         "gislem",
         true,
         {"Yazane", "Komisyon", "D.Kalan"},
         "durum",
         "ack",
         [] {
             QList<QVariantMap> rows = periodLines();
             for (int i = 0; i < rows.size(); ++i) {
                 QVariantMap &r = rows[i];
                 r[QStringLiteral("ack")] = r.value(QStringLiteral("durum")).toString()
                     + QStringLiteral(" Otogarı ve Şehirlerarası Yazanesi ") + tail(i);
                 r[QStringLiteral("fiyat")] = QVariant::fromValue(amount(i, 13));
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "odemeg"), sum(rows, "ortakg"), sum(rows, "fiyat")};
         }},
        {"planlama",
         "satis",
         false,
         {"Vadesi", "Tahsilat", "Ödeme", "Durum"},
         "tarih",
         "ack",
         [money] {
             QList<QVariantMap> rows;
             Money collected, paid;
             for (int i = 0; i < kRows; ++i) {
                 const bool settled = i % 3 == 0;
                 if (settled)
                     (i % 2 ? paid : collected) += amount(i, 1);
                 rows << QVariantMap {
                     {QStringLiteral("tarih"),
                      QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"))},
                     {QStringLiteral("ack"), longText(i)},
                     {QStringLiteral("tut"), i % 2 ? QVariant::fromValue(Money()) : money(i, 1)},
                     {QStringLiteral("fiy"), i % 2 ? money(i, 1) : QVariant::fromValue(Money())},
                     {QStringLiteral("sad"), settled ? QStringLiteral("ÖDENDİ") : QStringLiteral("-")},
                     {QStringLiteral("mik"), QVariant::fromValue(collected)},
                     {QStringLiteral("sira"), paid.format(2)},
                     {QStringLiteral("pad"), QStringLiteral("01/01/2025 - 31/12/2025")}};
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "tut"), sum(rows, "fiy"), text(rows.last(), "mik"),
                                 rows.last().value(QStringLiteral("sira")).toString()};
         }},
        {"athode",
         "aorap",
         false,
         {"Vadesi", "Tahsilat", "Ödeme", "Durum"},
         "vdtrh",
         "ack",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("vdtrh"),
                      QDate(2025, 3, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"))},
                     {QStringLiteral("ack"), longText(i)},
                     {QStringLiteral("tah"), i % 2 ? QVariant::fromValue(Money()) : money(i, 1)},
                     {QStringLiteral("ode"), i % 2 ? money(i, 1) : QVariant::fromValue(Money())},
                     {QStringLiteral("durum"), i % 3 ? QStringLiteral("-") : QStringLiteral("ÖDENDİ")},
                     {QStringLiteral("odenen"), money(0, 1)},
                     {QStringLiteral("tahsilat"), money(0, 2)},
                     {QStringLiteral("ttah"), money(0, 3)},
                     {QStringLiteral("tode"), money(0, 4)},
                     {QStringLiteral("donem"), QStringLiteral("Mart & 2025")}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {text(rows.first(), "ttah"), text(rows.first(), "tode"),
                                 text(rows.first(), "odenen"), text(rows.first(), "tahsilat")};
         }},
        {"dvade",
         "satisrap",
         true,
         {"Firma Ünvanı", "Bu Ay", "11 Aylık", "Valör"},
         "kod",
         "firma",
         [money] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i) {
                 QVariantMap r {
                     {QStringLiteral("kod"), QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("firma"),
                      QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i)},
                     {QStringLiteral("ad"), QStringLiteral("15 Mart 2025 Cumartesi")},
                     {QStringLiteral("kno"), i + 1}};
                 for (int a = 2; a <= 27; ++a)
                     r.insert(QStringLiteral("a%1").arg(a), money(i, a));
                 r[QStringLiteral("a2")] = QVariant::fromValue(*Money::parse(QStringLiteral("12.5")));
                 r[QStringLiteral("a27")] = QVariant::fromValue(Money::fromInt(i % 300));
                 rows << r;
             }
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "a3"), sum(rows, "a4"), sum(rows, "a25")};
         }},
        {"ghareket",
         "hrkrpt",
         true,
         {"Açıklama", "Borç", "Bakiye", "P.Kodu"},
         "fis",
         "ack",
         lists([](QVariantMap &r, int) { r[QStringLiteral("tel2")] = QStringLiteral("PRJ-1"); }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "borc"), sum(rows, "alacak"), text(rows.last(), "bakiye"),
                                 text(rows.first(), "dbakiye")};
         }},
        {"carigch",
         "hrkrpt",
         false,
         {"Firma Ünvanı", "Devir", "Kalan"},
         "kod",
         "firma",
         lists([](QVariantMap &r, int i) {
             r[QStringLiteral("firma")]
                 = QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ ANONİM ŞİRKETİ ") + tail(i);
         }),
         [](const QList<QVariantMap> &rows) {
             return QStringList {sum(rows, "miktar"), sum(rows, "borc"), sum(rows, "alacak"),
                                 sum(rows, "bakiye")};
         }},
    };
}

// What a program wrote, or nothing when it did not run.
std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ReportPages, EveryTemplateHoldsUpOnRealPages)
{
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}))
        << "pdftotext (Debian poppler-utils) is needed";
    test::ProgramDir home;
    test::DialogsScope dialogs;
    resetLoginState();
    session().firmName = kFirm;
    installResources();
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.report);
        const QString report = QString::fromLatin1(c.report);
        const QList<QVariantMap> rows = c.rows();
        ASSERT_TRUE(fillReportTable(QString::fromLatin1(c.table), rows));
        const QString pdf = home.file(report + QStringLiteral(".pdf"));
        ASSERT_TRUE(WriteReportPdf(session().firmName, report + QStringLiteral(".rpt"),
                                   {QString::fromLatin1(c.table)}, pdf));

        const QString info = run(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), c.landscape)
            << info.toStdString();
        const auto doc = renderReport(session().firmName, report, {QString::fromLatin1(c.table)});
        ASSERT_TRUE(doc);
        EXPECT_EQ(QRegularExpression(QStringLiteral(R"(Title:\s+(.*)\n)")).match(info).captured(1),
                  doc->title());
        EXPECT_NE(doc->title(), report) << "the title is the template's own heading";

        const QString text
            = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                  .value_or(QString());
        QStringList pages = text.split(u'\f');
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        ASSERT_GE(pages.size(), 2) << text.toStdString();
        for (qsizetype n = 0; n < pages.size(); ++n) {
            SCOPED_TRACE(n + 1);
            EXPECT_TRUE(pages[n].contains(kFirm.left(40))) << pages[n].toStdString();
            EXPECT_TRUE(pages[n].contains(doc->title()));
            EXPECT_TRUE(pages[n].contains(QStringLiteral("Sayfa %1 / %2").arg(n + 1).arg(pages.size())));
            for (const QString &heading : c.headings)
                EXPECT_TRUE(pages[n].contains(heading)) << heading.toStdString() << "\n"
                                                        << pages[n].toStdString();
        }
        EXPECT_TRUE(pages.first().contains(kFirm)) << "the firm name whole on the first page";
        for (const QString &amount : c.amounts(rows))
            EXPECT_TRUE(text.contains(amount)) << amount.toStdString() << "\n" << text.toStdString();
        // Rows whole: each row's code on the page of the end of its long text.
        const auto pageOf = [&pages](const QString &word) {
            const QRegularExpression re(QStringLiteral("(^|\\s)") + QRegularExpression::escape(word)
                                        + QStringLiteral("(\\s|$)"));
            for (qsizetype n = 0; n < pages.size(); ++n)
                if (pages[n].contains(re))
                    return n;
            return qsizetype(-1);
        };
        for (int i = 0; i < rows.size(); ++i) {
            const QString code = rows[i].value(QString::fromLatin1(c.code)).toString();
            if (!rows[i].value(QString::fromLatin1(c.wrapped)).toString().endsWith(tail(i)))
                continue;
            EXPECT_NE(pageOf(code), -1) << code.toStdString();
            EXPECT_EQ(pageOf(code), pageOf(tail(i))) << code.toStdString();
        }
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
    resetLoginState();
}

TEST(ReportPages, HeadingsPrintAtTheSizeTheStyleGivesThem)
{
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}));
    test::ProgramDir home;
    test::DialogsScope dialogs;
    home.write(
        QStringLiteral("raporlar/boyut.html"),
        "<html><head><title>BOYUT</title><style>body { font-size: 8pt; } h1 { font-size: 12pt; } "
        "h2 { font-size: 10pt; }</style></head><body><h1>HHHH</h1><h2>YYYY</h2><p>PPPP</p></body></html>");
    const QString pdf = home.file(QStringLiteral("boyut.pdf"));
    ASSERT_TRUE(WriteReportPdf(session().firmName, QStringLiteral("boyut"), {QStringLiteral("hrkrpt")}, pdf));
    // Heights of the words' boxes, which go with the font size.
    const QString boxes
        = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
              .value_or(QString());
    const auto height = [&boxes](const QString &word) {
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">)re")
                                 + word)
                  .match(boxes);
        return m.hasMatch() ? m.captured(2).toDouble() - m.captured(1).toDouble() : 0.0;
    };
    ASSERT_GT(height(QStringLiteral("PPPP")), 0) << boxes.toStdString();
    EXPECT_NEAR(height(QStringLiteral("HHHH")) / height(QStringLiteral("PPPP")), 12.0 / 8, 0.05);
    EXPECT_NEAR(height(QStringLiteral("YYYY")) / height(QStringLiteral("PPPP")), 10.0 / 8, 0.05);
}

namespace {

// The pages of a PDF file as poppler reads them.
QStringList pdfPages(const QString &pdf)
{
    QStringList pages
        = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).value_or(QString()).split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString listHtml(int rows)
{
    QFile style(QStringLiteral(":/raporlar/_stil.html"));
    QString html = QStringLiteral("<html><head><title>LİSTE</title>");
    if (style.open(QIODevice::ReadOnly))
        html += QString::fromUtf8(style.readAll());
    html += QStringLiteral("</head><body><p>Dönem : 2025</p>");
    // Two cards' tables, the second of them long, with an opening and a totals row each.
    for (const int count : {rows / 10, rows - rows / 10 + 1}) {
        html += QStringLiteral(
            "<table width=\"100%\" cellspacing=\"0\"><thead><tr><th class=\"kod\">Fiş No</th>"
            "<th>Açıklama</th><th class=\"sayi\">Borç</th><th class=\"sayi\">Bakiye</th></tr>"
            "</thead><tbody><tr class=\"devir\"><td>DEVİR</td><td></td><td></td><td></td></tr>\n");
        for (int i = 0; i < count; ++i) {
            const QVariantMap r = hrkrptRow(i);
            // Every ninth row's text is long enough to take several lines, and one row's more
            // than a page.
            const QString said
                = i % 9 ? longText(i) : (longText(i) + u' ').repeated(i == 1800 ? 300 : 4) + tail(i);
            html += QStringLiteral(
                        "<tr><td class=\"kod\">%1</td><td>%2 &amp; %3</td><td class=\"sayi\">%4</td>"
                        "<td class=\"sayi\">%5</td></tr>\n")
                        .arg(r.value(QStringLiteral("fis")).toString(), said.toHtmlEscaped(), person(i),
                             text(r, "borc"), text(r, "bakiye"));
        }
        html += QStringLiteral("<tr class=\"toplam\"><td>TOPLAM</td><td></td><td class=\"sayi\">1.00</td>"
                               "<td></td></tr></tbody></table>");
    }
    return html + QStringLiteral("<p>SON</p></body></html>");
}

} // namespace

// Rows painted from their text print the pages the whole document prints.
TEST(ReportPages, LongListsPrintWhatTheWholeDocumentPrints)
{
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}));
    test::ProgramDir home;
    const QString html = listHtml(2000);
    const CutHtml cut = cutRowRuns(html);
    ASSERT_EQ(cut.runs.size(), 2);
    EXPECT_LT(cut.html.size() * 10, html.size()) << "the document keeps a few rows of each run";
    const QPageLayout layout = reportPageLayout(QPageLayout::Portrait);
    const RunningHeading heading {kFirm, QStringLiteral("LİSTE"), QStringLiteral("01/06/2025")};
    const auto print = [&](const QString &body, const QList<RowRun> &runs, const QString &pdf) {
        QTextDocument document;
        setReportHtml(document, body, layout);
        QPdfWriter writer(pdf);
        writer.setPageLayout(layout);
        return paintReportPages(document, &writer, heading, runs);
    };
    const QString fast = home.file(QStringLiteral("fast.pdf")),
                  whole = home.file(QStringLiteral("whole.pdf"));
    const int pages = print(cut.html, cut.runs, fast);
    ASSERT_EQ(pages, print(html, {}, whole));
    EXPECT_GT(pages, 20);
    const QStringList printed = pdfPages(fast);
    ASSERT_EQ(printed.size(), pages);
    EXPECT_EQ(printed, pdfPages(whole));
    const QString all = printed.join(u'\f');
    for (int i = 0; i <= 1800; ++i)
        ASSERT_TRUE(all.contains(tail(i) + u'\n') || all.contains(tail(i) + u' ')) << i;
    EXPECT_TRUE(printed.last().contains(QStringLiteral("SON")));
}

TEST(ReportPages, RowsTheDocumentWouldDrawOtherwiseAreLeftToIt)
{
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}));
    test::ProgramDir home;
    const QString html = listHtml(300);
    const QPageLayout layout = reportPageLayout(QPageLayout::Portrait);
    // Ruled cells, and a document whose rows are not the ones the runs were cut from.
    QString ruled = html;
    ruled.replace(QStringLiteral("</style>"),
                  QStringLiteral("td { border-bottom: 1px solid #000; }</style>"));
    CutHtml other = cutRowRuns(html);
    other.runs.first().cells[other.runs.first().kept[1]][0] = QStringLiteral("BAŞKA");
    for (const auto &[body, runs] :
         {std::pair {cutRowRuns(ruled).html, cutRowRuns(ruled).runs}, std::pair {other.html, other.runs}}) {
        ASSERT_FALSE(runs.isEmpty());
        QTextDocument document;
        setReportHtml(document, body, layout);
        QPdfWriter writer(home.file(QStringLiteral("x.pdf")));
        writer.setPageLayout(layout);
        EXPECT_EQ(paintReportPages(document, &writer, {}, runs), -1);
    }

    // The report falls back to the whole document and prints every row.
    home.write(QStringLiteral("raporlar/cizgili.html"), ruled.toUtf8());
    const auto doc = renderReport(kFirm, QStringLiteral("cizgili"), {QStringLiteral("hrkrpt")});
    ASSERT_TRUE(doc);
    const QString pdf = home.file(QStringLiteral("cizgili.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(doc->pageLayout());
        doc->print(&writer);
    }
    const QString all = pdfPages(pdf).join(u'\f');
    for (const int i : {0, 29, 30, 100, 269})
        EXPECT_TRUE(all.contains(tail(i))) << i;
    EXPECT_TRUE(doc->plainText().contains(tail(269)));
}

// The list of the bank cards, from no rows to thousands: every row, the totals and the count.
TEST(ReportPages, ListsOfAnyLengthKeepTheirRowsAndTotals)
{
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}));
    test::ProgramDir home;
    test::DialogsScope dialogs;
    installResources();
    for (const int count : {0, 3000}) {
        SCOPED_TRACE(count);
        QList<QVariantMap> rows;
        for (int i = 0; i < count; ++i) {
            QVariantMap r = hrkrptRow(i);
            r[QStringLiteral("kod")] = QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'));
            rows << r;
        }
        ASSERT_TRUE(fillReportTable(QStringLiteral("hrkrpt"), rows));
        const QString pdf = home.file(QStringLiteral("banka%1.pdf").arg(count));
        ASSERT_TRUE(WriteReportPdf(kFirm, QStringLiteral("banka"), {QStringLiteral("hrkrpt")}, pdf));
        const QStringList pages = pdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages.last().contains(QStringLiteral("Sayfa %1 / %1").arg(pages.size())));
        EXPECT_TRUE(pages.last().contains(QStringLiteral("%1 kayıt").arg(count)));
        EXPECT_TRUE(pages.last().contains(QStringLiteral("TOPLAM")));
        EXPECT_TRUE(pages.last().contains(sum(rows, "bakiye")));
        QHash<QString, int> printed;
        static const QRegularExpression code(QStringLiteral(R"(\bB\d{5}\b)"));
        for (auto it = code.globalMatch(pages.join(u'\f')); it.hasNext();)
            ++printed[it.next().captured()];
        for (const QVariantMap &r : rows)
            ASSERT_EQ(printed.value(r.value(QStringLiteral("kod")).toString()), 1)
                << r.value(QStringLiteral("kod")).toString().toStdString();
        EXPECT_EQ(printed.size(), rows.size());
        for (qsizetype n = 0; n < pages.size(); ++n)
            EXPECT_TRUE(pages[n].contains(QStringLiteral("Banka Kodu"))) << n;
        const auto doc = renderReport(kFirm, QStringLiteral("banka"), {QStringLiteral("hrkrpt")});
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->plainText().contains(QStringLiteral("B02999")), count > 0);
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST(ReportRows, RunsAreRowsOfPlainTextInOneMarkup)
{
    const auto table = [](int rows, const QString &row, const QString &around = {}) {
        QString html = QStringLiteral("<table><tr><th>A</th><th>B</th></tr>");
        for (int i = 0; i < rows; ++i)
            html += QString(row).replace(QStringLiteral("@"), QString::number(i)) + u'\n';
        return html + around + QStringLiteral("</table>");
    };
    const QString plain
        = QStringLiteral("<tr><td class=\"kod\">K@</td><td>a  &amp;\n b&nbsp;&#287;</td></tr>");
    struct Case
    {
        const char *what;
        QString html;
        int runs;
    };
    const QList<Case> cases {
        {"plain rows", table(50, plain), 1},
        {"too few", table(39, plain), 0},
        {"markup inside a cell", table(50, QStringLiteral("<tr><td><b>@</b></td><td>x</td></tr>")), 0},
        {"a spanned cell", table(50, QStringLiteral("<tr><td colspan=\"2\">@</td></tr>")), 0},
        {"an unknown entity", table(50, QStringLiteral("<tr><td>@</td><td>&euro;</td></tr>")), 0},
        {"a table within", table(50, plain, QStringLiteral("<tr><td><table></table></td></tr>")), 0},
        {"a footer", table(50, plain, QStringLiteral("<tfoot><tr><td>x</td></tr></tfoot>")), 0},
        {"two markups by turns",
         table(50, plain) + table(50, QStringLiteral("<tr class=\"x@\"><td>@</td><td>b</td></tr>")), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CutHtml cut = cutRowRuns(c.html);
        ASSERT_EQ(cut.runs.size(), c.runs);
        if (!c.runs) {
            EXPECT_EQ(cut.html, c.html);
        }
    }
    const CutHtml cut = cutRowRuns(table(10, QStringLiteral("<tr><td>x@</td></tr>")) + table(60, plain));
    ASSERT_EQ(cut.runs.size(), 1);
    const RowRun &run = cut.runs.first();
    EXPECT_EQ(run.table, 1);
    EXPECT_EQ(run.firstRow, 1);
    ASSERT_EQ(run.cells.size(), 60);
    EXPECT_EQ(run.cells[7], (QStringList {QStringLiteral("K7"), QStringLiteral("a & b\u00a0ğ")}));
    EXPECT_EQ(run.kept.first(), 0);
    EXPECT_EQ(run.kept.last(), 59);
    EXPECT_TRUE(run.kept.contains(10)) << "the first of the longest codes";
    EXPECT_EQ(cut.html.count(QStringLiteral("<tr>")), 12 + run.kept.size());
    EXPECT_TRUE(cut.html.contains(QStringLiteral(">K59<")));
}
