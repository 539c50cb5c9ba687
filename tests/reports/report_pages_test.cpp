// Every shipped report template printed to PDF with 60 rows and read back as poppler sees it.
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "support.h"

#include <QFile>
#include <QProcess>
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
    const auto ledger = [](const char *report, bool landscape, QStringList headings,
                           QList<const char *> columns) {
        return Case {
            report,     "hrkrpt",
            landscape,  headings,
            "fis",      "ack",
            ledgerRows, [columns](const QList<QVariantMap> &rows) { return ledgerTotals(rows, columns); }};
    };
    // The account statement: one card's rows, its opening row and totals.
    const auto statement = [lists](const char *report) {
        return Case {
            report,
            "hrkrpt",
            true,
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
        statement("hareket"),
        statement("hareket_pdf"),
        ledger("mizan", false, {"Fiş No", "Açıklama", "Alacak"}, {"borc", "alacak"}),
        ledger("bmizan", false, {"Evrak No", "Yatan", "Çekilen"}, {"borc", "alacak"}),
        ledger("pmizan", false, {"Fiş No", "Açıklama", "Alacak"}, {"borc", "alacak"}),
        ledger("stokmizan", true, {"Fiyat", "Giriş Tutarı", "Çıkış Tutarı"},
               {"qmik", "miktar", "borc", "alacak"}),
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
         [] {
             QList<QVariantMap> rows;
             for (int i = 0; i < kRows; ++i)
                 rows << QVariantMap {
                     {QStringLiteral("kod"), QStringLiteral("STK-%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("firma"), QStringLiteral("Paslanmaz çelik gömme başlı vida ") + tail(i)},
                     {QStringLiteral("ad"), QStringLiteral("-")},
                     {QStringLiteral("cep"), QStringLiteral("-")},
                     {QStringLiteral("bak"), amount(i, 1).format(2)}};
             return rows;
         },
         [](const QList<QVariantMap> &rows) {
             return QStringList {rows.first().value(QStringLiteral("bak")).toString(),
                                 rows.last().value(QStringLiteral("bak")).toString()};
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
