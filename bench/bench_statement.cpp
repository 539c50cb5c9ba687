// The statement of one account with 100,000 ledger rows against the bare query of the same rows
// and columns, and the summary of the same account with 5,000 invoices.
#include "accounts/statement/statement.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace statement_bench {
namespace {

const int kRows = bench::scaled(100000);
const int kInvoices = bench::scaled(5000);
const QString kAccount = QStringLiteral("C0001");

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// One firm database that is its own shared database, filled once: the account's rows over four
// years, every twentieth one a line of one of its invoices.
const Database &firm()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t :
             {"musteri", "evraklar", "cekler", "aciklamalar", "iskontolar", "ajanda", "datalar"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        d.insertRow(QStringLiteral("musteri"),
                    {{QStringLiteral("musterino"), kAccount},
                     {QStringLiteral("firmaismi"), QStringLiteral("YILDIZ GIDA LTD.")},
                     {QStringLiteral("sube"), QStringLiteral("TL")},
                     {QStringLiteral("risklimiti"), money(1000000000)}});
        QSqlQuery row = d.prepare(QStringLiteral("INSERT INTO evraklar (musterikodu, tarih, belge, kayitno, "
                                                 "islem, tutar, borc, alacak, kasakayitno, "
                                                 "fatura_kno, fisno, fisno2, faturano, stokismi, stokkodu, "
                                                 "miktar, fiyati, iskonto, kdv, vadetarihi, "
                                                 "pbirim, b1, b2, nevi1, nevi2, kur) VALUES (?, ?, ?, ?, ?, "
                                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                 "?, ?, ?, ?, ?, ?)"));
        const QDate first(2021, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            const bool sale = i % 3 != 0;
            const bool invoiced = i % (kRows / kInvoices) == 0;
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            const QString code = sale
                ? QStringLiteral("Ç-ST-%1-0-0-%2-S%3-0-0").arg(i).arg(kAccount).arg(i % 500)
                : QStringLiteral("G-NK-%1-0-0-%2-0-0-%3").arg(i).arg(kAccount).arg(i + 1);
            Database::run(row,
                          {kAccount,
                           first.addDays(i / 70),
                           code,
                           i,
                           sale ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                           money(units),
                           money(sale ? units : 0),
                           money(sale ? 0 : units),
                           sale ? 0 : i + 1,
                           invoiced ? i / (kRows / kInvoices) + 1 : 0,
                           QStringLiteral("F%1").arg(i),
                           QStringLiteral("-"),
                           QString(),
                           sale ? QStringLiteral("Ürün %1").arg(i % 500) : QStringLiteral("NAKİT / Tahsilat"),
                           QStringLiteral("S%1").arg(i % 500),
                           money(10000 * (1 + i % 20)),
                           money(units / 10),
                           money(0),
                           money(200000),
                           first.addDays(i / 70 + 30),
                           QStringLiteral("TL"),
                           QString(),
                           QStringLiteral("MERKEZ"),
                           QString(),
                           QStringLiteral("0"),
                           money(10000)},
                          d);
        }
        QSqlQuery invoice = d.prepare(
            QStringLiteral("INSERT INTO datalar (evr, m_kod, islem, tarih, efaturano, seri, fatno, gtop, "
                           "\"top\", kdvf, miktar, isk, "
                           "kdv, belge, vadetarihi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kInvoices; ++i)
            Database::run(invoice,
                          {i, kAccount, QStringLiteral("SATIŞ"), first.addDays(i * (kRows / kInvoices) / 70),
                           QStringLiteral("EFA%1").arg(i, 13, 10, QLatin1Char('0')), QStringLiteral("A"),
                           QString::number(i), money(1200000), money(1000000), money(200000), money(30000),
                           money(0), money(10000), QStringLiteral("FTR-%1").arg(i),
                           first.addDays(i / 2 + 30)},
                          d);
        t.commit();
        return d;
    }());
    return db;
}

StatementSession session()
{
    StatementSession s;
    s.shared = s.firm = s.master = firm();
    s.rightDelete = 1;
    s.today = QDate(2025, 6, 15);
    return s;
}

void fill(benchmark::State &state, bool detailed)
{
    const StatementSession s = session();
    StatementOptions options;
    options.detailed = detailed;
    int rows = 0;
    for (auto _ : state) {
        const Statement statement = FillAccountStatement(kAccount, options, s);
        if (statement.outcome != StatementOutcome::Loaded)
            state.SkipWithError(statement.error.toUtf8().constData());
        rows = int(statement.rows.size());
        benchmark::DoNotOptimize(statement.rows.data());
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void FillDetailed(benchmark::State &state)
{
    fill(state, true);
}
BENCHMARK(FillDetailed)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void FillSummary(benchmark::State &state)
{
    fill(state, false);
}
BENCHMARK(FillSummary)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The statement's ledger query with every value read, and nothing else.
void StatementBareQuery(benchmark::State &state)
{
    QSqlDatabase &raw = firm().qt();
    for (auto _ : state) {
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT kur, fisno2, faturano, b1, b2, stokkodu, tarih, fisno, stokismi, iskonto, "
                           "kdv, vadetarihi, "
                           "fiyati, miktar, belge, islem, tutar, kayitno, pbirim, nevi2, borc, alacak, "
                           "kasakayitno, fatura_kno, "
                           "nevi1, id FROM evraklar WHERE musterikodu = ? ORDER BY tarih, kayitno, id"));
        q.addBindValue(kAccount);
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 26; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(StatementBareQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace statement_bench

ZEPO_BENCHMARK_MAIN()
