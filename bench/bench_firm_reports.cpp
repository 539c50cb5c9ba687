// The reports across firms over thirty firm databases, each with 2,000 cards, 50,000 stock
// movements and 50,000 ledger rows: opening the thirty connections, then the capital summary, the
// fuel account analysis and the account list across all of them, against the bare per-firm
// statements that return the same rows.
#include "analysis/firms/firm_reports.h"
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/db/server.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;
using namespace zepo::analysis;
using zepo::bench::fastest;
using zepo::bench::readAll;

namespace {

constexpr int kFirms = 30;
constexpr int kCards = 2000;
constexpr int kMovements = 50000;
constexpr int kLedger = 50000;
const QDate kFirst(2024, 1, 1), kStart(2025, 6, 1), kEnd(2025, 6, 30);

QString code(int i, int width)
{
    return QStringLiteral("%1").arg(i + 1, width, 10, QLatin1Char('0'));
}

QVariant amount(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// One firm's database written once and copied for the others.
const ServerSpec &server()
{
    static QTemporaryDir dir;
    static const ServerSpec made = [] {
        const ServerSpec s = ServerSpec::sqliteFolder(dir.path());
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
            for (int i = 0; i < 5000; ++i) {
                const QVariant day = dayParam(kFirst.addDays(i * 547LL / 5000));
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
        return s;
    }();
    return made;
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

void OpenThirtyFirms(benchmark::State &state)
{
    server();
    for (auto _ : state) {
        QString error;
        FirmSet set = FirmSet::open(server(), firms(), &error);
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(set.opened().size());
    }
}
BENCHMARK(OpenThirtyFirms)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void Report(benchmark::State &state, const QString &command)
{
    QString error;
    const FirmSet set = FirmSet::open(server(), firms(), &error);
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
    state.counters["rows"] = rows;
}
void CapitalSummary(benchmark::State &state)
{
    Report(state, QStringLiteral("Command3"));
}
BENCHMARK(CapitalSummary)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
void FuelAccountAnalysis(benchmark::State &state)
{
    Report(state, QStringLiteral("Command13"));
}
BENCHMARK(FuelAccountAnalysis)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
void AccountList(benchmark::State &state)
{
    Report(state, QStringLiteral("Command1"));
}
BENCHMARK(AccountList)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Per firm, the rows each report reads, bare.
void BareSelects(benchmark::State &state, int which)
{
    QString error;
    const FirmSet set = FirmSet::open(server(), firms(), &error);
    const QVariant s = dayParam(kStart), e1 = dayParam(kEnd.addDays(1));
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const FirmSet::Slot &slot : set.opened()) {
            const Database &db = slot.db;
            const Dialect &d = db.dialect();
            const QString sums = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE tarih < ? GROUP BY %1");
            if (which == 0) {
                rows += readAll(
                    db,
                    QStringLiteral(
                        "SELECT stokkodu, girencikan, %1 FROM evrakstok WHERE tarih < ? GROUP BY 1, 2")
                        .arg(d.sumMoney(QStringLiteral("adet"))),
                    {e1});
                rows += readAll(
                    db,
                    QStringLiteral(
                        "SELECT stokkodu, fiyati FROM evrakstok WHERE girencikan = ? AND fiyati > 0 "
                        "AND tarih < ? ORDER BY stokkodu, tarih DESC, id DESC"),
                    {QStringLiteral("GİREN"), e1});
                rows += readAll(db,
                                sums.arg(QStringLiteral("musterikodu"), d.sumMoney(QStringLiteral("borc")),
                                         d.sumMoney(QStringLiteral("alacak")), QStringLiteral("evraklar")),
                                {e1});
                rows += readAll(db,
                                sums.arg(QStringLiteral("bankakodu"), d.sumMoney(QStringLiteral("yatan")),
                                         d.sumMoney(QStringLiteral("cekilen")),
                                         QStringLiteral("bankahareket")),
                                {e1});
            } else if (which == 1) {
                rows += readAll(
                    db,
                    QStringLiteral(
                        "SELECT sad, girencikan, %1, %2 FROM evrakstok WHERE tarih < ? GROUP BY 1, 2")
                        .arg(d.sumMoney(QStringLiteral("adet")), d.sumMoney(QStringLiteral("tutari"))),
                    {e1});
                rows += readAll(
                    db,
                    QStringLiteral("SELECT islem, mkod, %1 FROM satdetay WHERE tarih >= ? AND tarih < ? "
                                   "GROUP BY 1, 2")
                        .arg(d.sumMoney(QStringLiteral("tutar"))),
                    {s, e1});
                rows += readAll(db, QStringLiteral("SELECT stokismi FROM stok"), {});
                rows += readAll(
                    db,
                    QStringLiteral("SELECT alacak FROM evraklar WHERE %1 = ? AND tarih >= ? AND tarih < ?")
                        .arg(d.left(QStringLiteral("ad"), QStringLiteral("7"))),
                    {QStringLiteral("MARKET "), s, e1});
                rows += readAll(db, QStringLiteral("SELECT tarih, giren, cikan FROM kasa WHERE tarih < ?"),
                                {e1});
                rows += readAll(
                    db,
                    QStringLiteral("SELECT stokkodu, sad, fiyati FROM evrakstok WHERE girencikan = ? AND "
                                   "fiyati > 0 AND tarih < ? AND (stokkodu IN (?, ?, ?, ?) OR sad IN (?, "
                                   "?, ?, ?, ?, ?, ?) OR %1 = ?) ORDER BY tarih, id")
                        .arg(d.left(QStringLiteral("sad"), QStringLiteral("9"))),
                    {QStringLiteral("GİREN"), e1, QStringLiteral("M"), QStringLiteral("K"),
                     QStringLiteral("L"), QStringLiteral("E"), QStringLiteral("MOTORİN"),
                     QStringLiteral("MOT."), QStringLiteral("KB95"), QStringLiteral("LPG"),
                     QStringLiteral("OTOGAZ"), QStringLiteral("EURO PLUS"), QStringLiteral("EURO"),
                     QStringLiteral("KURŞUNSUZ")});
            } else {
                rows += readAll(
                    db, QStringLiteral("SELECT musterino, firmaismi, adsoyad FROM musteri WHERE grup3 = ?"),
                    {QStringLiteral("G3")});
                rows += readAll(db,
                                sums.arg(QStringLiteral("musterikodu"), d.sumMoney(QStringLiteral("borc")),
                                         d.sumMoney(QStringLiteral("alacak")), QStringLiteral("evraklar")),
                                {e1});
            }
        }
    }
    state.counters["rows"] = rows;
}
void BareCapitalSelects(benchmark::State &state)
{
    BareSelects(state, 0);
}
BENCHMARK(BareCapitalSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
void BareFuelSelects(benchmark::State &state)
{
    BareSelects(state, 1);
}
BENCHMARK(BareFuelSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
void BareAccountSelects(benchmark::State &state)
{
    BareSelects(state, 2);
}
BENCHMARK(BareAccountSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

ZEPO_BENCHMARK_MAIN()
