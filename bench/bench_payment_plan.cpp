// The whole payment plan over 200,000 term rows, 20,000 papers, 10,000 instalment sales, 5,000
// loan instalments and 10,000 planned items, against the bare queries of the five sources.
#include "account_reports/plans/payment_plan.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace payment_plan_bench {
namespace {

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QVariant money(qint64 whole)
{
    return QVariant::fromValue(Money::fromInt(whole));
}

// `rows` rows at full size.
void fill(const Database &d, const QString &sql, int rows, const std::function<QVariantList(int)> &values)
{
    QSqlQuery q = d.prepare(sql);
    for (int i = 0, n = bench::scaled(rows); i < n; ++i)
        Database::run(q, values(i), d);
}

// One file for both homes, as a firm without a shared database keeps them.
const Database &books()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"evraklar", "cekler", "musteri", "taksitler", "kredi_cari", "kredi_taksitler",
                              "masrafhareketi"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        const QDate first(2022, 1, 1);
        const auto at = [&first](int i, int spread) { return QDateTime(first.addDays(i % spread), QTime()); };
        fill(d, QStringLiteral("INSERT INTO musteri (musterino, firmaismi) VALUES (?, ?)"), 2000, [](int i) {
            return QVariantList {QStringLiteral("M%1").arg(i), QStringLiteral("YILDIZ GIDA LTD. %1").arg(i)};
        });
        fill(d,
             QStringLiteral(
                 "INSERT INTO evraklar (tarih, vadetarihi, fad, stokismi, islem, tutar, kayitno, kayit, "
                 "transfer, musterikodu) VALUES (?, ?, ?, ?, ?, ?, ?, '1', ?, ?)"),
             200000, [&](int i) {
                 return QVariantList {at(i, 1000),
                                      at(i + 30 + i % 60, 1100),
                                      QStringLiteral("YILDIZ GIDA LTD."),
                                      QStringLiteral("Satış Faturası"),
                                      i % 3 ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                                      money(100 + i % 5000),
                                      money(i),
                                      money(i % 4 ? -1 : 0),
                                      QStringLiteral("M%1").arg(i % 2000)};
             });
        fill(d,
             QStringLiteral(
                 "INSERT INTO cekler (vadetarihi, \"cek no\", banka, \"ilk borclu\", islem, tutar, kayitno, "
                 "musterino, transfer) VALUES (?, ?, 'ZİRAAT', 'VELİ', ?, ?, ?, ?, -1)"),
             20000, [&](int i) {
                 return QVariantList {at(i, 900),
                                      QStringLiteral("C-%1").arg(i),
                                      i % 2 ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                                      money(500 + i % 900),
                                      money(i),
                                      QStringLiteral("M%1").arg(i % 2500)};
             });
        fill(d,
             QStringLiteral("INSERT INTO taksitler (tarih, ad, urunler, toptut, kalan, odenen, kno) "
                            "VALUES (?, 'AYŞE', 'TV', ?, ?, 0, ?)"),
             10000, [&](int i) {
                 return QVariantList {at(i, 700), money(300), money(300), money(i)};
             });
        d.exec(QStringLiteral("INSERT INTO kredi_cari (bankaismi, aciklama) VALUES ('HALK', 'KOBİ')"));
        fill(d,
             QStringLiteral("INSERT INTO kredi_taksitler (kredi_id, taksitno, tutar, odenen, vade_tarihi) "
                            "VALUES (1, ?, 1000, ?, ?)"),
             5000, [&](int i) {
                 return QVariantList {i, money(i % 3 ? 0 : 250), at(i, 800)};
             });
        fill(d,
             QStringLiteral(
                 "INSERT INTO masrafhareketi (masrafkodu, masrafismi, aciklama, grubu, tutari, kayitno, "
                 "tarih) VALUES ('0', ?, 'PLAN', ?, ?, ?, ?)"),
             10000, [&](int i) {
                 return QVariantList {i % 2 ? QStringLiteral("TAHSİLAT") : QStringLiteral("ÖDEME"),
                                      i % 5 ? QStringLiteral("Gider") : QStringLiteral("0"), money(75),
                                      money(i), at(i, 600)};
             });
        t.commit();
        return d;
    }());
    return db;
}

void BuildPaymentPlan(benchmark::State &state)
{
    const Database &db = books();
    qsizetype rows = 0;
    for (auto _ : state) {
        const account_reports::plans::PaymentPlan p
            = account_reports::plans::BuildPaymentPlan(db, db, account_reports::plans::PlanFilter::All, 2);
        if (!p.error.isEmpty())
            state.SkipWithError(p.error.toUtf8().constData());
        rows = p.rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BuildPaymentPlan)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The five sources read with every value, and nothing else.
void BareQueries(benchmark::State &state)
{
    static const char *const sql[] = {
        "SELECT vadetarihi, tarih, fad, stokismi, islem, tutar, kayitno, transfer, musterikodu FROM evraklar "
        "WHERE kayit = '1' AND vadetarihi IS NOT NULL",
        "SELECT c.vadetarihi, c.\"cek no\", c.banka, c.\"ilk borclu\", c.islem, c.tutar, c.kayitno, "
        "m.firmaismi, "
        "c.transfer FROM cekler c LEFT JOIN musteri m ON m.musterino = c.musterino WHERE c.transfer = -1",
        "SELECT tarih, ad, urunler, kalan, kno, toptut, odenen FROM taksitler WHERE kalan > 0",
        "SELECT t.vade_tarihi, k.bankaismi, k.aciklama, t.taksitno, t.tutar, t.odenen, t.id FROM "
        "kredi_taksitler t "
        "JOIN kredi_cari k ON k.id = t.kredi_id WHERE t.odenen < t.tutar",
        "SELECT tarih, aciklama, masrafismi, tutari, kayitno, grubu FROM masrafhareketi WHERE masrafkodu = "
        "'0'"};
    QSqlDatabase &raw = books().qt();
    int rows = 0;
    for (auto _ : state) {
        int n = 0;
        for (const char *s : sql) {
            QSqlQuery q(raw);
            q.setForwardOnly(true);
            q.exec(QString::fromUtf8(s));
            const int columns = q.record().count();
            while (q.next()) {
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++n;
            }
        }
        rows = n;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BareQueries)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace payment_plan_bench

ZEPO_BENCHMARK_MAIN()
