// The period analysis over 10,000 items with 500,000 stock movements in three years and 50,000
// accounts with 1,000,000 ledger rows: the item lines of both variants and the figures with both
// positions, the summary balance sheet and the two-date report, against the bare statements that
// return the same rows (the ordered layer scan and the grouped sums).
#include "analysis/period_prints.h"
#include "analysis/summary_balance.h"
#include "analysis/two_date_report.h"
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;
using namespace zepo::analysis;
using zepo::bench::fastest;
using zepo::bench::readAll;

namespace period_analysis_bench {
namespace {

const int kItems = bench::scaled(10000);
const int kMovements = bench::scaled(500000);
const int kAccounts = bench::scaled(50000);
const int kLedger = bench::scaled(1000000);
const int kMarked = bench::scaled(200);
constexpr int kNozzles = 40;
const int kInvoiceLines = bench::scaled(100000);
const int kStaff = bench::scaled(1000);
const int kStaffRows = bench::scaled(50000);
const int kCashRows = bench::scaled(50000);
const int kEntries = bench::scaled(20000);
const QDate kFirstDay(2023, 1, 1);
constexpr int kDays = 3 * 365;
const AnalysisPeriod kPeriod {QDate(2025, 6, 1), QDate(2025, 6, 30)};

QString code(int i, int width)
{
    return QStringLiteral("%1").arg(i + 1, width, 10, QLatin1Char('0'));
}

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

// Each item bought about twice as often as it is sold, at prices that move.
const Database &firm()
{
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir().path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t :
             {"stok", "evrakstok", "masrafhareketi", "satdetay", "tabanca", "totdetay", "orthar", "detay"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery card = d.prepare(QStringLiteral(
            "INSERT INTO stok (stokkodu, stokismi, grubu1, grubu2, grubu3) VALUES (?, ?, ?, ?, ?)"));
        static const QStringList names {QStringLiteral("Şeker"), QStringLiteral("Çay"),
                                        QStringLiteral("İncir"), QStringLiteral("Gül Suyu"),
                                        QStringLiteral("Ölçü Kabı")};
        for (int i = 0; i < kItems; ++i)
            Database::run(card,
                          {code(i, 6), names[i % names.size()] + QStringLiteral(" %1").arg(i),
                           QStringLiteral("G%1").arg(i % 20), QStringLiteral("-"), QStringLiteral("-")},
                          d);
        QSqlQuery line = d.prepare(QStringLiteral("INSERT INTO evrakstok (stokkodu, tarih, girencikan, adet, "
                                                  "fiyati, tutari) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kMovements; ++i) {
            const bool in = i % 3 != 2;
            const Money quantity = Money::fromInt(1 + (i * 7LL) % 40);
            const Money price = Money::fromUnits(10000 + (i * 7919LL) % 900000);
            Database::run(
                line,
                {code((i * 31) % kItems, 6), dayParam(kFirstDay.addDays(i * qint64(kDays) / kMovements)),
                 in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"), QVariant::fromValue(quantity),
                 QVariant::fromValue(price), QVariant::fromValue(quantity * price)},
                d);
        }
        QSqlQuery entry = d.prepare(QStringLiteral(
            "INSERT INTO masrafhareketi (masrafkodu, grubu, tarih, tutari, fisno) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kEntries; ++i)
            Database::run(entry,
                          {QStringLiteral("M%1").arg(i % 50),
                           i % 4 ? QStringLiteral("GİDER") : QStringLiteral("GELİR"),
                           dayParam(kFirstDay.addDays(i * qint64(kDays) / kEntries)),
                           QVariant::fromValue(Money::fromInt(10 + i % 500)), QStringLiteral("M-%1").arg(i)},
                          d);
        // Invoice lines: each item's purchases marked 0, its sales marked 1.
        QSqlQuery invoiceLine = d.prepare(QStringLiteral(
            "INSERT INTO detay (skod, tarih, rhmi, parca, miktar, tutar) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kInvoiceLines; ++i) {
            const bool sale = i % 2;
            const Money quantity = Money::fromInt(1 + i % 30);
            Database::run(invoiceLine,
                          {code((i * 13) % kItems, 6),
                           dayParam(kFirstDay.addDays(i * qint64(kDays) / kInvoiceLines)),
                           sale ? QStringLiteral("S") : QStringLiteral("A"), sale ? 1 : 0,
                           QVariant::fromValue(quantity),
                           QVariant::fromValue(quantity * Money::fromUnits(50000 + (i * 7919LL) % 500000))},
                          d);
        }
        QSqlQuery partner
            = d.prepare(QStringLiteral("INSERT INTO orthar (kod, tarih, borc, alacak) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < 2000; ++i)
            Database::run(partner,
                          {code(i % 20, 3), dayParam(kFirstDay.addDays(i * qint64(kDays) / 2000)),
                           QVariant::fromValue(Money::fromInt(i % 3 ? 100 : 0)),
                           QVariant::fromValue(Money::fromInt(i % 3 ? 0 : 150))},
                          d);
        QSqlQuery nozzle
            = d.prepare(QStringLiteral("INSERT INTO tabanca (pad, pada, tad, kno) VALUES (?, ?, ?, ?)"));
        QSqlQuery meter = d.prepare(QStringLiteral(
            "INSERT INTO totdetay (pad, pada, tad, tarih, kno, tut, mik, ayar, itotal, stotal) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int n = 0; n < kNozzles; ++n)
            Database::run(nozzle, {code(n, 2), QStringLiteral("A"), QStringLiteral("T%1").arg(n % 4), n}, d);
        int order = 0;
        for (int day = 0; day < 30; ++day)
            for (int shift = 0; shift < 3; ++shift)
                for (int n = 0; n < kNozzles; ++n) {
                    const qint64 reading = 100000 + (day * 3 + shift) * 500LL;
                    Database::run(meter,
                                  {code(n, 2), QStringLiteral("A"), QStringLiteral("T%1").arg(n % 4),
                                   dayParam(kPeriod.start.addDays(day)), ++order,
                                   QVariant::fromValue(Money::fromInt(20000)),
                                   QVariant::fromValue(Money::fromInt(500)), QVariant::fromValue(Money()),
                                   QVariant::fromValue(Money::fromInt(reading)),
                                   QVariant::fromValue(Money::fromInt(reading + 500))},
                                  d);
                }
        t.commit();
        return d;
    }());
    return db;
}

// Accounts with their ledger, the cash book, two hundred bank accounts and a portfolio of papers.
const Database &shared()
{
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir().path() + QStringLiteral("/zepo2.sqlite"));
        for (const char *t :
             {"musteri", "evraklar", "kasa", "bankahareket", "bankatanit", "cekler", "personelhareket"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        schema::ensureTable(d, schema::table(QStringLiteral("kredi_taksitler")));
        Transaction t(d);
        QSqlQuery account = d.prepare(
            QStringLiteral("INSERT INTO musteri (musterino, firmaismi, grup3, b1) VALUES (?, ?, ?, ?)"));
        static const QStringList names {QStringLiteral("Öztürk İnşaat"), QStringLiteral("Çağlayan Gıda"),
                                        QStringLiteral("Şahin Ticaret"), QStringLiteral("Ilgaz Nakliyat")};
        for (int i = 0; i < kAccounts; ++i)
            Database::run(account,
                          {code(i, 6), names[i % names.size()] + QStringLiteral(" %1").arg(i),
                           i % (kAccounts / kMarked) ? QStringLiteral("-") : QStringLiteral("RAPOR"),
                           QStringLiteral("MERKEZ")},
                          d);
        QSqlQuery row = d.prepare(QStringLiteral(
            "INSERT INTO evraklar (musterikodu, tarih, islem, borc, alacak, miktar, belge, nevi1, "
            "b2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QVariant none = QVariant::fromValue(Money());
        for (int i = 0; i < kLedger; ++i) {
            const bool in = i % 2;
            const QVariant amount = QVariant::fromValue(Money::fromUnits(100000 + (i * 7919LL) % 50000000));
            Database::run(row,
                          {code((i * 17) % kAccounts, 6),
                           dayParam(kFirstDay.addDays(i * qint64(kDays) / kLedger)),
                           in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"), in ? none : amount,
                           in ? amount : none, none,
                           in ? QStringLiteral("G-NK-%1").arg(i) : QStringLiteral("S-ST-%1").arg(i),
                           QStringLiteral("NK"), QStringLiteral("MERKEZ")},
                          d);
        }
        QSqlQuery cash
            = d.prepare(QStringLiteral("INSERT INTO kasa (tarih, giren, cikan, b1) VALUES (?, ?, ?, ?)"));
        QSqlQuery bank = d.prepare(QStringLiteral("INSERT INTO bankahareket (bankakodu, tarih, yatan, "
                                                  "cekilen, bakiye, b1) VALUES (?, ?, ?, ?, ?, ?)"));
        QSqlQuery paper = d.prepare(
            QStringLiteral("INSERT INTO cekler (islem, tarih, tarih2, tutar) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < kCashRows; ++i) {
            const QVariant day = dayParam(kFirstDay.addDays(i * qint64(kDays) / kCashRows));
            const QVariant amount = QVariant::fromValue(Money::fromInt(10 + i % 900));
            Database::run(cash, {day, i % 2 ? amount : none, i % 2 ? none : amount, QStringLiteral("MERKEZ")},
                          d);
            Database::run(bank,
                          {code(i % 200, 4), day, i % 2 ? amount : none, i % 2 ? none : amount, none,
                           QStringLiteral("MERKEZ")},
                          d);
            Database::run(paper,
                          {i % 2 ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"), day,
                           dayParam(kFirstDay.addDays(i * qint64(kDays) / kCashRows + 90)), amount},
                          d);
        }
        QSqlQuery staff = d.prepare(QStringLiteral(
            "INSERT INTO personelhareket (kod, tarih, borc, alacak, tutar, fis) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kStaffRows; ++i) {
            const bool salary = i % 2;
            const QVariant amount = QVariant::fromValue(Money::fromInt(100 + i % 900));
            Database::run(staff,
                          {code(i % kStaff, 4), dayParam(kFirstDay.addDays(i * qint64(kDays) / kStaffRows)),
                           salary ? none : amount, salary ? amount : none, amount,
                           salary ? QStringLiteral("MAAŞ") : QStringLiteral("ÖDEME")},
                          d);
        }
        QSqlQuery instalment = d.prepare(QStringLiteral(
            "INSERT INTO kredi_taksitler (kredi_id, vade_tarihi, tutar, faiz) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < 1200; ++i)
            Database::run(instalment,
                          {i % 20, dayParam(kFirstDay.addMonths(i / 20)),
                           QVariant::fromValue(Money::fromInt(5000)),
                           QVariant::fromValue(Money::fromInt(400))},
                          d);
        QSqlQuery card
            = d.prepare(QStringLiteral("INSERT INTO bankatanit (bankakodu, hesapturu) VALUES (?, ?)"));
        for (int i = 0; i < 200; ++i)
            Database::run(card, {code(i, 4), i % 10 ? QStringLiteral("VADESİZ") : QStringLiteral("POS")}, d);
        t.commit();
        return d;
    }());
    return db;
}

PeriodWork work()
{
    return {firm(), shared(), QStringLiteral("-"), 2};
}

void LinesOfMovedItems(benchmark::State &state)
{
    work();
    int rows = 0;
    for (auto _ : state) {
        const StockGrossProfitResult r = StockGrossProfit(firm(), kPeriod, ItemVariant::Moved, {});
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        rows = int(r.lines.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(LinesOfMovedItems)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void LinesOfAllItems(benchmark::State &state)
{
    work();
    int rows = 0;
    for (auto _ : state) {
        const StockGrossProfitResult r = StockGrossProfit(firm(), kPeriod, ItemVariant::All, {});
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        rows = int(r.lines.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(LinesOfAllItems)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void FiguresWithBothPositions(benchmark::State &state)
{
    const PeriodWork w = work();
    int rows = 0;
    for (auto _ : state) {
        const PeriodAnalysis r = PeriodFigures(w, kPeriod, ItemVariant::Moved, {});
        Money stock;
        for (const StockLine &l : r.stock.lines)
            stock += l.openingValue.value_or(Money());
        const auto open = OpeningPosition(w, kPeriod.start, stock);
        const auto close = ClosingPosition(w, kPeriod.end);
        if (!r.error.isEmpty() || !open.error.isEmpty() || !close.error.isEmpty())
            state.SkipWithError("a statement failed");
        benchmark::DoNotOptimize(close.figures.kodenen);
        rows = int(r.stock.lines.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(FiguresWithBothPositions)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The purchase layers up to the end, ordered newest first per item, and every item's sums.
int bareStockSelects()
{
    const QVariant s = dayParam(kPeriod.start), e1 = dayParam(kPeriod.end.addDays(1));
    const Dialect &d = firm().dialect();
    return readAll(
               firm(),
               QStringLiteral("SELECT stokkodu, adet, tutari, fiyati FROM evrakstok WHERE girencikan = ? AND "
                              "tarih < ? ORDER BY stokkodu, tarih DESC, id DESC"),
               {QStringLiteral("GİREN"), e1})
        + readAll(firm(),
                  QStringLiteral(
                      "SELECT stokkodu, girencikan, CASE WHEN tarih < ? THEN 0 ELSE 1 END, %1, %2 FROM "
                      "evrakstok WHERE tarih < ? GROUP BY 1, 2, 3")
                      .arg(d.sumMoney(QStringLiteral("adet")), d.sumMoney(QStringLiteral("tutari"))),
                  {s, e1});
}

void BareStockSelects(benchmark::State &state)
{
    work();
    int rows = 0;
    for (auto _ : state)
        rows = bareStockSelects();
    state.counters["rows"] = rows;
}
BENCHMARK(BareStockSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The stock's statements, and every account's debit and credit before the start and up to the end.
void BareFigureSelects(benchmark::State &state)
{
    work();
    const Dialect &d = shared().dialect();
    const QString sql
        = QStringLiteral("SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih < ? GROUP BY musterikodu")
              .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")));
    int rows = 0;
    for (auto _ : state) {
        rows = bareStockSelects();
        rows += readAll(shared(), sql, {dayParam(kPeriod.start)});
        rows += readAll(shared(), sql, {dayParam(kPeriod.end.addDays(1))});
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BareFigureSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The period analysis print's rows from a screen of 10,000 item lines.
void PeriodAnalysisPrintRows(benchmark::State &state)
{
    const PeriodWork w = work();
    const PeriodAnalysis found = PeriodFigures(w, kPeriod, ItemVariant::Moved, {});
    ShownAnalysis shown {
        kPeriod.start, kPeriod.end, QStringLiteral("01/06/2025"), QStringLiteral("30/06/2025"), {}, {}};
    for (const StockLine &l : found.stock.lines)
        shown.lines << QStringList {l.code,
                                    l.name,
                                    l.openingQuantity.format(2),
                                    l.openingValue.value_or(Money()).format(2),
                                    l.boughtQuantity.format(2),
                                    l.boughtAmount.format(2),
                                    l.soldQuantity.format(2),
                                    l.soldAmount.format(2),
                                    l.closingQuantity.format(2),
                                    l.closingValue.format(2),
                                    l.grossProfit.format(2),
                                    l.group};
    int rows = 0;
    for (auto _ : state) {
        const PrintTables t = PrintPeriodAnalysis(w, shown);
        if (!t.error.isEmpty())
            state.SkipWithError(t.error.toUtf8().constData());
        rows = 0;
        for (const auto &[name, list] : t.tables)
            rows += int(list.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(PeriodAnalysisPrintRows)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// What the print reads: the entries, the cash book, the cards, every account's balance at the end
// and before the start and up to the end for the positions, the marked accounts' rows and the
// meter rows, each statement bare.
void BarePrintSelects(benchmark::State &state)
{
    work();
    const Dialect &d = shared().dialect();
    const QString balances
        = QStringLiteral("SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih < ? GROUP BY musterikodu")
              .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")));
    const QVariant s = dayParam(kPeriod.start), e1 = dayParam(kPeriod.end.addDays(1));
    int rows = 0;
    for (auto _ : state) {
        rows = readAll(firm(),
                       QStringLiteral("SELECT tarih, aciklama, masrafismi, tutari, grubu FROM masrafhareketi "
                                      "WHERE tarih >= ? AND tarih < ? ORDER BY tarih, id"),
                       {s, e1});
        rows += readAll(shared(),
                        QStringLiteral("SELECT tarih, aciklama, giren, cikan FROM kasa WHERE tarih >= ? AND "
                                       "tarih < ? ORDER BY tarih, kasakayitno, id"),
                        {s, e1});
        rows += readAll(shared(), QStringLiteral("SELECT musterino, firmaismi FROM musteri ORDER BY id"), {});
        rows += readAll(shared(), balances, {e1});
        rows += readAll(shared(), balances, {s});
        rows += readAll(shared(), balances, {e1});
        rows += readAll(
            shared(),
            QStringLiteral(
                "SELECT musterikodu, tarih, fiyati, stokismi, miktar, borc, alacak FROM evraklar "
                "WHERE musterikodu IN (SELECT musterino FROM musteri WHERE grup3 = ?) AND tarih >= ? "
                "AND tarih < ? ORDER BY tarih, kayitno, id"),
            {QStringLiteral("RAPOR"), s, e1});
        rows += readAll(
            firm(),
            QStringLiteral("SELECT tarih, pad, pada, tad, tut, ayar, mik, itotal, stotal FROM totdetay WHERE "
                           "tarih >= ? AND tarih < ? ORDER BY kno, id"),
            {s, e1});
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BarePrintSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void SummaryBalanceSheet(benchmark::State &state)
{
    const PeriodWork w = work();
    for (auto _ : state) {
        const SummaryBalanceResult r = SummaryBalance(w, kPeriod.end, StockPrice::Purchase);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        benchmark::DoNotOptimize(r.figures.stock);
    }
    // Figures alone, no rows.
    state.counters["rows"] = 0;
}
BENCHMARK(SummaryBalanceSheet)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// What the balance sheet reads, bare: every item's quantities and sums with its priced purchases
// newest first, and every account's, bank's and staff member's sums up to the day.
void BareSummarySelects(benchmark::State &state)
{
    work();
    const QVariant e1 = dayParam(kPeriod.end.addDays(1));
    const Dialect &fd = firm().dialect(), &sd = shared().dialect();
    const QString sums = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE tarih < ? GROUP BY %1");
    int rows = 0;
    for (auto _ : state) {
        rows = readAll(
            firm(),
            QStringLiteral("SELECT stokkodu, girencikan, %1, %2 FROM evrakstok WHERE tarih < ? GROUP BY 1, 2")
                .arg(fd.sumMoney(QStringLiteral("adet")), fd.sumMoney(QStringLiteral("tutari"))),
            {e1});
        rows += readAll(
            firm(),
            QStringLiteral("SELECT stokkodu, fiyati FROM evrakstok WHERE girencikan = ? AND fiyati > 0 AND "
                           "tarih < ? ORDER BY stokkodu, tarih DESC, id DESC"),
            {QStringLiteral("GİREN"), e1});
        rows += readAll(shared(),
                        sums.arg(QStringLiteral("musterikodu"), sd.sumMoney(QStringLiteral("borc")),
                                 sd.sumMoney(QStringLiteral("alacak")), QStringLiteral("evraklar")),
                        {e1});
        rows += readAll(shared(),
                        sums.arg(QStringLiteral("bankakodu"), sd.sumMoney(QStringLiteral("yatan")),
                                 sd.sumMoney(QStringLiteral("cekilen")), QStringLiteral("bankahareket")),
                        {e1});
        rows += readAll(shared(),
                        sums.arg(QStringLiteral("kod"), sd.sumMoney(QStringLiteral("borc")),
                                 sd.sumMoney(QStringLiteral("alacak")), QStringLiteral("personelhareket")),
                        {e1});
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BareSummarySelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void TwoDateReport(benchmark::State &state)
{
    const PeriodWork w = work();
    for (auto _ : state) {
        const TwoDateResult r = TwoDateTotals(w, kPeriod.start, kPeriod.end);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        benchmark::DoNotOptimize(r.figures.stockProfit);
    }
    // Figures alone, no rows.
    state.counters["rows"] = 0;
}
BENCHMARK(TwoDateReport)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The layer scan and the item sums, and every item's invoice lines, bare.
void BareTwoDateSelects(benchmark::State &state)
{
    work();
    const Dialect &d = firm().dialect();
    int rows = 0;
    for (auto _ : state) {
        rows = bareStockSelects();
        rows += readAll(firm(),
                        QStringLiteral("SELECT skod, parca, %1, %2 FROM detay WHERE tarih < ? GROUP BY 1, 2")
                            .arg(d.sumMoney(QStringLiteral("miktar")), d.sumMoney(QStringLiteral("tutar"))),
                        {dayParam(kPeriod.end.addDays(1))});
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BareTwoDateSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace period_analysis_bench

ZEPO_BENCHMARK_MAIN()
