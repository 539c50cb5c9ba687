// The invoice list and the monthly VAT list over 100,000 invoice headers, 30,000 of them of the
// current year, each beside the bare statement that returns the same rows or sums, every value
// read once through the driver and nothing more. SQLite.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "invoices/invoice_list.h"
#include "invoices/monthly_invoices.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::invoices;

namespace invoice_lists_bench {
namespace {

// Full size at every scale: the list keeps to the current year only past its limit of invoices.
constexpr int kHeaders = 100000;
const int kThisYear = bench::scaled(30000);
const QDate today(2026, 11, 20);

Database &invoiceDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/invoices.sqlite"));
        for (const char *t : {"datalar", "masrafhareketi"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        QRandomGenerator random(59);
        static const QStringList titles {QStringLiteral("ALFA GIDA"),      QStringLiteral("BETA İNŞAAT"),
                                         QStringLiteral("ÇAĞDAŞ TEKSTİL"), QStringLiteral("DENİZ NAKLİYAT"),
                                         QStringLiteral("İNCİ MOBİLYA"),   QStringLiteral("ÖZGÜR ÇELİK")};
        Transaction t(d);
        QSqlQuery q = d.prepare(QStringLiteral(
            "INSERT INTO datalar (tarih, seri, fatno, firma, m_firma, belge, prsayi, m_tel, aratop, "
            "kdvf, gtop, tevkifat_tutar, evr, m_vno, s_kod, kdv) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kHeaders; ++i) {
            const QDate day = i < kThisYear ? QDate(2026, 1, 1).addDays(random.bounded(324))
                                            : QDate(2023, 1, 1).addDays(random.bounded(1095));
            const Money base = Money::fromUnits(10000 * (1 + random.bounded(100000)));
            const Money vat = base * Money::fromUnits(2000);
            const QString title = titles[i % titles.size()] + QStringLiteral(" %1").arg(i % 500);
            const QVariantList v {QDateTime(day, QTime(9, 0)),
                                  QStringLiteral("A"),
                                  QString::number(i + 1),
                                  title,
                                  title,
                                  random.bounded(2) ? QStringLiteral("S-1") : QStringLiteral("A-1"),
                                  QVariant::fromValue(Money::fromInt(random.bounded(6))),
                                  QStringLiteral("TL"),
                                  QVariant::fromValue(base),
                                  QVariant::fromValue(vat),
                                  QVariant::fromValue(base + vat),
                                  QVariant::fromValue(random.bounded(10) ? Money() : vat / Money::fromInt(2)),
                                  QVariant::fromValue(Money::fromInt(i + 1)),
                                  QStringLiteral("1234567890"),
                                  random.bounded(3) ? QVariant() : QVariant(QStringLiteral("100")),
                                  QVariant::fromValue(Money())};
            for (int c = 0; c < v.size(); ++c)
                q.bindValue(c, d.bindable(v[c]));
            q.exec();
        }
        t.commit();
        d.exec(QStringLiteral("ANALYZE"));
        return d;
    }());
    return db;
}

qsizetype drain(const Database &db, const QString &sql, const QVariantList &params)
{
    qsizetype rows = 0;
    QSqlQuery q = db.query(sql, params);
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

void InvoiceList(benchmark::State &state)
{
    const Database &db = invoiceDatabase();
    InvoiceListFilter f;
    f.documentMode = QStringLiteral("SA");
    f.today = today;
    for (auto _ : state) {
        const invoices::InvoiceList list = FillInvoiceList(db, f);
        if (!list.error.isEmpty() || !list.currentYearOnly)
            state.SkipWithError("the list failed or was not kept to the year");
        benchmark::DoNotOptimize(list.rows.constData());
    }
}
BENCHMARK(InvoiceList)->Unit(benchmark::kMillisecond);

void InvoiceListBare(benchmark::State &state)
{
    const Database &db = invoiceDatabase();
    const DayRange year = dayRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(
            db,
            QStringLiteral("SELECT tarih, seri, fatno, m_firma, aratop, kdvf, gtop, evr, m_vno, prsayi, "
                           "efaturano, s_kod, tevkifat_tutar FROM datalar WHERE m_tel = ? AND "
                           "substr(belge, 1, 1) = ? AND ")
                + DayRange::condition(QStringLiteral("tarih"))
                + QStringLiteral(" ORDER BY tarih, seri, fatno"),
            QVariantList {QStringLiteral("TL"), QStringLiteral("S")} + year.params()));
}
BENCHMARK(InvoiceListBare)->Unit(benchmark::kMillisecond);

void MonthlyVat(benchmark::State &state)
{
    const Database &db = invoiceDatabase();
    for (auto _ : state) {
        const VatOutputs list = BuildMonthlyVatOutputs(db, 2026, QStringLiteral("TL"), false);
        if (!list.error.isEmpty() || list.year.salesBase.isZero())
            state.SkipWithError("the list failed or is empty");
        benchmark::DoNotOptimize(list.months.data());
    }
}
BENCHMARK(MonthlyVat)->Unit(benchmark::kMillisecond);

void MonthlyVatBare(benchmark::State &state)
{
    const Database &db = invoiceDatabase();
    const DayRange year = dayRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            drain(db,
                  QStringLiteral("SELECT CAST(strftime('%m', tarih) AS INTEGER), substr(belge, 1, 1) = 'A', "
                                 "money_sum(aratop), money_sum(kdvf), money_sum(tevkifat_tutar) FROM datalar "
                                 "WHERE m_tel = ? AND ")
                      + DayRange::condition(QStringLiteral("tarih")) + QStringLiteral(" GROUP BY 1, 2"),
                  QVariantList {QStringLiteral("TL")} + year.params()));
        benchmark::DoNotOptimize(
            drain(db,
                  QStringLiteral("SELECT CAST(strftime('%m', tarih) AS INTEGER), money_sum(kdv) "
                                 "FROM masrafhareketi WHERE kdv > 0 AND ")
                      + DayRange::condition(QStringLiteral("tarih")) + QStringLiteral(" GROUP BY 1"),
                  year.params()));
    }
}
BENCHMARK(MonthlyVatBare)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace invoice_lists_bench

ZEPO_BENCHMARK_MAIN();
