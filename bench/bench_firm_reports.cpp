// The reports across firms over thirty firm databases, each with 2,000 cards and 5,000 or 50,000
// stock movements and ledger rows: opening the thirty connections, then the capital summary, the
// fuel account analysis and the account list across all of them, against bare per-firm statements
// that work out the same figures.
#include "analysis/firms/firm_reports.h"
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/db/server.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace zepo;
using namespace zepo::analysis;
using zepo::bench::fastest;
using zepo::bench::readAll;

namespace firm_reports_bench {
namespace {

const int kFirms = bench::scaled(30);
const int kCards = bench::scaled(2000);
const QDate kFirst(2024, 1, 1), kStart(2025, 6, 1), kEnd(2025, 6, 30);

QString code(int i, int width)
{
    return QStringLiteral("%1").arg(i + 1, width, 10, QLatin1Char('0'));
}

QVariant amount(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// One firm's database of `rows` stock movements and as many ledger rows (a tenth of that of cash,
// bank and shift rows), written once and copied for the others; one folder for each size.
const ServerSpec &server(int rows)
{
    static QTemporaryDir dir;
    static std::map<int, ServerSpec> made;
    if (const auto found = made.find(rows); found != made.end())
        return found->second;
    const int kMovements = rows, kLedger = rows, kOther = rows / 10;
    {
        QDir(dir.path()).mkdir(QString::number(rows));
        const ServerSpec s = ServerSpec::sqliteFolder(dir.path() + QLatin1Char('/') + QString::number(rows));
        const QString first = s.sqliteFile(firmDatabaseName(QStringLiteral("F01")));
        {
            Database d = Database::openLocalFile(first);
            for (const char *t : {"stok", "evrakstok", "evraklar", "musteri", "kasa", "bankahareket",
                                  "bankatanit", "cekler", "satdetay", "pkasa"})
                schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
            Transaction t(d);
            static const QStringList fuels {QStringLiteral("MOTORİN"), QStringLiteral("KURŞUNSUZ 95"),
                                            QStringLiteral("LPG"), QStringLiteral("EURO DİZEL")};
            QSqlQuery card
                = d.prepare(QStringLiteral("INSERT INTO stok (stokkodu, stokismi, grubu1) VALUES (?, ?, ?)"));
            for (int i = 0; i < kCards; ++i)
                Database::run(card,
                              {code(i, 5), i < 4 ? fuels[i] : QStringLiteral("Ürün %1").arg(i),
                               i < 4 ? QStringLiteral("AKARYAKIT") : QStringLiteral("MARKET")},
                              d);
            QSqlQuery move
                = d.prepare(QStringLiteral("INSERT INTO evrakstok (stokkodu, sad, tarih, girencikan, "
                                           "adet, fiyati, tutari) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 0; i < kMovements; ++i) {
                const int item = (i * 31) % kCards;
                const Money quantity = Money::fromInt(1 + i % 40),
                            price = Money::fromUnits(10000 + i % 500000);
                Database::run(move,
                              {code(item, 5), item < 4 ? fuels[item] : QStringLiteral("Ürün %1").arg(item),
                               dayParam(kFirst.addDays(i * 547LL / kMovements)),
                               i % 3 == 2 ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                               QVariant::fromValue(quantity), QVariant::fromValue(price),
                               QVariant::fromValue(quantity * price)},
                              d);
            }
            QSqlQuery account = d.prepare(QStringLiteral(
                "INSERT INTO musteri (musterino, firmaismi, adsoyad, grup3) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < kCards; ++i)
                Database::run(account,
                              {code(i, 5), QStringLiteral("Cari %1").arg(i), QStringLiteral("Kişi"),
                               i % 4 ? QStringLiteral("-") : QStringLiteral("G3")},
                              d);
            QSqlQuery ledger = d.prepare(QStringLiteral(
                "INSERT INTO evraklar (musterikodu, tarih, borc, alacak, ad) VALUES (?, ?, ?, ?, ?)"));
            for (int i = 0; i < kLedger; ++i)
                Database::run(ledger,
                              {code((i * 17) % kCards, 5), dayParam(kFirst.addDays(i * 547LL / kLedger)),
                               amount(i % 2 ? 0 : 1000000 + i), amount(i % 2 ? 900000 + i : 0),
                               i % 50 ? QStringLiteral("SATIŞ") : QStringLiteral("MARKET SATIŞ")},
                              d);
            QSqlQuery cash
                = d.prepare(QStringLiteral("INSERT INTO kasa (tarih, giren, cikan) VALUES (?, ?, ?)"));
            QSqlQuery bank = d.prepare(QStringLiteral(
                "INSERT INTO bankahareket (bankakodu, tarih, yatan, cekilen) VALUES (?, ?, ?, ?)"));
            QSqlQuery shift = d.prepare(QStringLiteral(
                "INSERT INTO satdetay (tarih, islem, mkod, cekno, tutar) VALUES (?, ?, ?, ?, ?)"));
            for (int i = 0; i < kOther; ++i) {
                const QVariant day = dayParam(kFirst.addDays(i * 547LL / kOther));
                Database::run(cash, {day, amount(i % 2 ? 500000 : 0), amount(i % 2 ? 0 : 400000)}, d);
                Database::run(
                    bank, {code(i % 20, 3), day, amount(i % 2 ? 900000 : 0), amount(i % 2 ? 0 : 300000)}, d);
                Database::run(
                    shift,
                    {day,
                     i % 2 ? QStringLiteral("VERESİYE SATIŞLAR") : QStringLiteral("VERESİYEDEN GELEN ÖDEME"),
                     i % 3 ? QStringLiteral("C1") : QStringLiteral("V"), QStringLiteral("-"), amount(250000)},
                    d);
            }
            QSqlQuery bankCard = d.prepare(
                QStringLiteral("INSERT INTO bankatanit (bankakodu, bankaadi, hesapturu) VALUES (?, ?, ?)"));
            for (int i = 0; i < 20; ++i)
                Database::run(bankCard,
                              {code(i, 3), QStringLiteral("Banka %1").arg(i),
                               i % 5 ? QStringLiteral("VADESİZ") : QStringLiteral("POS")},
                              d);
            t.commit();
        }
        for (int f = 1; f < kFirms; ++f)
            QFile::copy(
                first,
                s.sqliteFile(firmDatabaseName(QStringLiteral("F%1").arg(f + 1, 2, 10, QLatin1Char('0')))));
        return made.emplace(rows, s).first->second;
    }
}

QList<AnalysisFirm> firms()
{
    QList<AnalysisFirm> out;
    for (int f = 0; f < kFirms; ++f) {
        const QString c = QStringLiteral("F%1").arg(f + 1, 2, 10, QLatin1Char('0'));
        out << AnalysisFirm {c, QStringLiteral("Firma ") + c, QStringLiteral("Şube ") + c};
    }
    return out;
}

// The sizes: stock movements, and as many ledger rows, per firm.
void firmReportSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(bench::scaled(5000))
        ->Arg(bench::scaled(50000))
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", fastest);
}

void OpenThirtyFirms(benchmark::State &state)
{
    const ServerSpec &at = server(int(state.range(0)));
    qsizetype opened = 0;
    for (auto _ : state) {
        QString error;
        FirmSet set = FirmSet::open(at, firms(), &error);
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
        opened = set.opened().size();
        benchmark::DoNotOptimize(opened);
    }
    state.counters["firms"] = double(opened);
    // Opening reads no report's rows.
    state.counters["rows"] = 0;
}
BENCHMARK(OpenThirtyFirms)->Apply(firmReportSizes);

void Report(benchmark::State &state, const QString &command)
{
    QString error;
    const FirmSet set = FirmSet::open(server(int(state.range(0))), firms(), &error);
    const FirmReport *report = firmReport(command);
    FirmReportContext context {kStart, kEnd, {}, QStringLiteral("-"), 2, QStringLiteral("G3")};
    int rows = 0;
    for (auto _ : state) {
        const PrintTables t = RunFirmReport(*report, set, context);
        if (!t.error.isEmpty())
            state.SkipWithError(t.error.toUtf8().constData());
        rows = 0;
        for (const auto &[name, list] : t.tables)
            rows += int(list.size());
    }
    state.counters["firms"] = double(set.opened().size());
    state.counters["rows"] = rows;
}
void CapitalSummary(benchmark::State &state)
{
    Report(state, QStringLiteral("Command3"));
}
BENCHMARK(CapitalSummary)->Apply(firmReportSizes);
void FuelAccountAnalysis(benchmark::State &state)
{
    Report(state, QStringLiteral("Command13"));
}
BENCHMARK(FuelAccountAnalysis)->Apply(firmReportSizes);
void AccountList(benchmark::State &state)
{
    Report(state, QStringLiteral("Command1"));
}
BENCHMARK(AccountList)->Apply(firmReportSizes);

using Statements = QList<std::pair<QString, QVariantList>>;

// Per firm, what each report works out, bare: every sum taken in SQL, every value read.
Statements capitalStatements(const Dialect &d, const QVariant &end)
{
    const QString in = QStringLiteral("GİREN"), out = QStringLiteral("ÇIKAN");
    return {
        // Each item's quantities with its latest priced purchase, looked up by its index.
        {QStringLiteral("SELECT stokkodu, %1, %2, (SELECT p.fiyati FROM evrakstok p WHERE p.stokkodu = "
                        "e.stokkodu AND p.girencikan = ? AND p.fiyati > 0 AND p.tarih < ? ORDER BY p.tarih "
                        "DESC, p.id DESC LIMIT 1) FROM evrakstok e WHERE tarih < ? GROUP BY stokkodu")
             .arg(d.sumMoney(QStringLiteral("CASE WHEN girencikan = ? THEN adet END")),
                  d.sumMoney(QStringLiteral("CASE WHEN girencikan = ? THEN adet END"))),
         {in, out, in, end, end}},
        {QStringLiteral("SELECT %1, %2 FROM kasa WHERE tarih < ?")
             .arg(d.sumMoney(QStringLiteral("giren")), d.sumMoney(QStringLiteral("cikan"))),
         {end}},
        {QStringLiteral("SELECT bankakodu, hesapturu FROM bankatanit"), {}},
        {QStringLiteral("SELECT bankakodu, %1 FROM bankahareket WHERE tarih < ? GROUP BY bankakodu")
             .arg(d.sumMoney(
                 QStringLiteral("COALESCE(yatan, 0) - COALESCE(cekilen, 0) - COALESCE(bakiye, 0)"))),
         {end}},
        {QStringLiteral("SELECT %1 FROM cekler WHERE islem = ? AND tarih < ? AND tarih2 >= ?")
             .arg(d.sumMoney(QStringLiteral("tutar"))),
         {in, end, end}},
        {QStringLiteral("SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih < ? GROUP BY musterikodu")
             .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak"))),
         {end}},
    };
}

Statements fuelStatements(const Dialect &d, const QVariant &start, const QVariant &end)
{
    const QString in = QStringLiteral("GİREN"), out = QStringLiteral("ÇIKAN");
    const QString inPeriod = QStringLiteral("CASE WHEN tarih >= ? AND tarih < ? THEN %1 END");
    const QString sale = QStringLiteral("CASE WHEN islem = ? THEN tutar END");
    return {
        {QStringLiteral(
             "SELECT sad, girencikan, %1, %2, %3 FROM evrakstok WHERE tarih < ? AND girencikan IN (?, ?) "
             "GROUP BY sad, girencikan")
             .arg(d.sumMoney(QStringLiteral("CASE WHEN tarih >= ? THEN adet END")),
                  d.sumMoney(QStringLiteral("CASE WHEN tarih >= ? THEN tutari END")),
                  d.sumMoney(QStringLiteral("adet"))),
         {start, start, end, in, out}},
        {QStringLiteral("SELECT %1, %2, %3, %4 FROM kasa")
             .arg(d.sumMoney(QStringLiteral("CASE WHEN tarih < ? THEN giren END")),
                  d.sumMoney(QStringLiteral("CASE WHEN tarih < ? THEN cikan END")),
                  d.sumMoney(inPeriod.arg(QStringLiteral("giren"))),
                  d.sumMoney(inPeriod.arg(QStringLiteral("cikan")))),
         {start, start, start, end, start, end}},
        {QStringLiteral(
             "SELECT stokkodu, sad, fiyati FROM evrakstok WHERE girencikan = ? AND fiyati > 0 AND tarih < "
             "? AND (stokkodu IN (?, ?, ?, ?) OR sad IN (?, ?, ?, ?, ?, ?, ?) OR %1 = ?) ORDER BY tarih, id")
             .arg(d.left(QStringLiteral("sad"), QStringLiteral("9"))),
         {in, end, QStringLiteral("M"), QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("E"),
          QStringLiteral("MOTORİN"), QStringLiteral("MOT."), QStringLiteral("KB95"), QStringLiteral("LPG"),
          QStringLiteral("OTOGAZ"), QStringLiteral("EURO PLUS"), QStringLiteral("EURO"),
          QStringLiteral("KURŞUNSUZ")}},
        {QStringLiteral("SELECT stokismi, \"satis fiyati1\", \"satis fiyati3\" FROM stok"), {}},
        {QStringLiteral("SELECT %1 FROM evraklar WHERE %2 = ? AND tarih >= ? AND tarih < ?")
             .arg(d.sumMoney(QStringLiteral("alacak")), d.left(QStringLiteral("ad"), QStringLiteral("7"))),
         {QStringLiteral("MARKET "), start, end}},
        {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM satdetay WHERE tarih >= ? AND tarih < ?")
             .arg(d.sumMoney(QStringLiteral("CASE WHEN islem = ? AND mkod <> ? THEN tutar END")),
                  d.sumMoney(sale), d.sumMoney(sale),
                  d.sumMoney(QStringLiteral("CASE WHEN islem = ? AND mkod = ? THEN tutar END")),
                  d.sumMoney(QStringLiteral("CASE WHEN islem = ? AND cekno = ? THEN tutar END")),
                  d.sumMoney(QStringLiteral("CASE WHEN islem = ? AND cekno = ? THEN tutar END"))),
         {QStringLiteral("VERESİYEDEN GELEN ÖDEME"), QStringLiteral("V"),
          QStringLiteral("MADENİ YAĞ SATIŞLARI"), QStringLiteral("VERESİYE SATIŞLAR"),
          QStringLiteral("VERESİYEDEN GELEN ÖDEME"), QStringLiteral("V"), QStringLiteral("GELİR-GİDER"),
          QStringLiteral("GİDER"), QStringLiteral("GELİR-GİDER"), QStringLiteral("GELİR"), start, end}},
    };
}

Statements accountStatements(const Dialect &d, const QVariant &end)
{
    // The group's accounts alone, each with its sums.
    return {{QStringLiteral(
                 "SELECT m.musterino, m.firmaismi, m.adsoyad, %1, %2 FROM musteri m LEFT JOIN evraklar e "
                 "ON e.musterikodu = m.musterino AND e.tarih < ? WHERE m.grup3 = ? GROUP BY m.id ORDER "
                 "BY m.id")
                 .arg(d.sumMoney(QStringLiteral("e.borc")), d.sumMoney(QStringLiteral("e.alacak"))),
             {end, QStringLiteral("G3")}}};
}

void BareStatements(benchmark::State &state, int which)
{
    QString error;
    const FirmSet set = FirmSet::open(server(int(state.range(0))), firms(), &error);
    const QVariant s = dayParam(kStart), e1 = dayParam(kEnd.addDays(1));
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const FirmSet::Slot &slot : set.opened()) {
            const Dialect &d = slot.db.dialect();
            const Statements statements = which == 0 ? capitalStatements(d, e1)
                : which == 1                         ? fuelStatements(d, s, e1)
                                                     : accountStatements(d, e1);
            for (const auto &[sql, params] : statements)
                rows += readAll(slot.db, sql, params);
        }
    }
    state.counters["firms"] = double(set.opened().size());
    state.counters["rows"] = rows;
}
void CapitalSummaryBare(benchmark::State &state)
{
    BareStatements(state, 0);
}
BENCHMARK(CapitalSummaryBare)->Apply(firmReportSizes);
void FuelAccountAnalysisBare(benchmark::State &state)
{
    BareStatements(state, 1);
}
BENCHMARK(FuelAccountAnalysisBare)->Apply(firmReportSizes);
void AccountListBare(benchmark::State &state)
{
    BareStatements(state, 2);
}
BENCHMARK(AccountListBare)->Apply(firmReportSizes);

} // namespace
} // namespace firm_reports_bench

ZEPO_BENCHMARK_MAIN()
