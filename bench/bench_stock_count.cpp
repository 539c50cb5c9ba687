// The stock count: the stock list of 10,000 cards with their book quantities over 500,000
// movements, against the bare grouped SELECT of the same figures; a count list of 10,000 rows
// saved, against the same INSERTs prepared once in raw SQL.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "postings/stock_journal.h"
#include "stock/count/count_postings.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::stock;

namespace stock_count_bench {
namespace {

const int kCards = bench::scaled(10000);
const int kMovements = bench::scaled(500000);
const QDate countDay(2024, 6, 30);

QString cardCode(int i)
{
    return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Every question answered Yes, nothing said.
class YesDialogs : public Dialogs
{
public:
    void say(const QString &, Icon, const QString &) override { }
    Answer ask(const QString &, Buttons, Answer, Icon, const QString &) override { return Answer::Yes; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
};

Database openWith(const QString &file, bool movements)
{
    Database d = Database::openLocalFile(file);
    for (const char *t : {"stok", "evrakstok", "depohareket", "barkod", "barozet", "kno", "user_log"})
        schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
    Transaction t(d);
    for (int i = 0; i < kCards; ++i)
        d.insertRow(QStringLiteral("stok"),
                    {{QStringLiteral("stokkodu"), cardCode(i)},
                     {QStringLiteral("stokismi"), QStringLiteral("KALEM %1").arg(i)},
                     {QStringLiteral("barkod1"), QStringLiteral("86%1").arg(i)}});
    StockJournal journal(d, 2);
    for (int i = 0; movements && i < kMovements; ++i) {
        StockRow r;
        r.stockCode = cardCode((i * 7919LL) % kCards);
        r.direction = i % 3 ? Direction::Out : Direction::In;
        r.quantity = Money::fromInt(1 + i % 7);
        r.price = Money::fromInt(3);
        r.value = r.quantity * r.price;
        r.date = QDate(2024, 1, 1).addDays(i % 365).startOfDay();
        r.documentNo = QStringLiteral("FTR-%1").arg(i / 10);
        r.postingNo = i;
        r.code = StockRowCode::invoiceLine(false, i / 10, i);
        (void)journal.write(r);
    }
    t.commit();
    return d;
}

Database &listDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>(openWith(dir.path() + QStringLiteral("/list.sqlite"), true));
    return db;
}

void CountStockListLoad(benchmark::State &state)
{
    Database &db = listDatabase();
    for (auto _ : state) {
        const CountStockList l = loadStockListForCount(db, {}, countDay, {});
        if (l.rows.size() != kCards)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(l.rows.constData());
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(CountStockListLoad)->Unit(benchmark::kMillisecond);

// The same figures by the engine's own SUM, each value read once.
void StockCountBareGroupedSelect(benchmark::State &state)
{
    Database &db = listDatabase();
    for (auto _ : state) {
        QSqlQuery q(db.qt());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT s.stokkodu, s.barkod1, s.stokismi, b.q FROM stok s LEFT JOIN (SELECT stokkodu, "
            "SUM(CASE WHEN girencikan = 'GİREN' THEN adet WHEN girencikan = 'ÇIKAN' THEN -adet ELSE 0 END) "
            "AS q "
            "FROM evrakstok WHERE tarih < ? GROUP BY stokkodu) b ON b.stokkodu = s.stokkodu ORDER BY "
            "s.stokismi"));
        q.addBindValue(countDay.addDays(1).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.exec();
        int n = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
            benchmark::DoNotOptimize(q.value(2).toString());
            benchmark::DoNotOptimize(q.value(3).toDouble());
            ++n;
        }
        if (n != kCards)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(StockCountBareGroupedSelect)->Unit(benchmark::kMillisecond);

// Cards only; every run's rows are deleted again outside the timing.
Database &saveDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>(openWith(dir.path() + QStringLiteral("/save.sqlite"), false));
    return db;
}

void clearCounts(Database &db)
{
    QSqlQuery(db.qt()).exec(QStringLiteral("DELETE FROM evrakstok"));
}

void CountSave(benchmark::State &state)
{
    Database &db = saveDatabase();
    static const bool installed = (Dialogs::install(std::make_unique<YesDialogs>()), true);
    (void)installed;
    CountList list;
    QList<CountListCard> cards;
    for (int i = 0; i < kCards; ++i)
        cards << CountListCard {cardCode(i), QString(), QStringLiteral("KALEM %1").arg(i),
                                Money::fromInt(i % 5)};
    list.replace(cards);
    for (int i = 0; i < kCards; ++i)
        list.setCounted(i, QString::number(i % 7));
    StockSession s;
    s.firm = db;
    s.shared = db;
    s.userCode = QStringLiteral("bench");
    s.today = countDay;
    for (auto _ : state) {
        if (SaveStockCount(s, {}, countDay, list) != CountOutcome::Done)
            state.SkipWithError("save failed");
        state.PauseTiming();
        clearCounts(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(CountSave)->Unit(benchmark::kMillisecond);

// The rows' INSERT prepared once, every value made beforehand.
void RawCountInserts(benchmark::State &state)
{
    Database &db = saveDatabase();
    QList<QVariantList> rows;
    for (int i = 0; i < kCards; ++i) {
        const int d = i % 7 - i % 5;
        rows << QVariantList {cardCode(i),
                              QStringLiteral("KALEM %1").arg(i),
                              d > 0 ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                              double(d < 0 ? -d : d),
                              QString::number(i % 5),
                              QStringLiteral("SAYIM"),
                              double(i + 1),
                              QStringLiteral("Ç-%1-0-0-0-0-0-0").arg(i + 1),
                              countDay.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              QStringLiteral("SAYIM NETİ"),
                              QStringLiteral("MERKEZ")};
    }
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery insert(db.qt());
        insert.prepare(
            QStringLiteral("INSERT INTO evrakstok (stokkodu, sad, girencikan, adet, cinsi, fisno, "
                           "kayitno, belge, tarih, ilgilikisi, hesap_kod) VALUES (?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?)"));
        for (const QVariantList &r : std::as_const(rows)) {
            for (int c = 0; c < r.size(); ++c)
                insert.bindValue(c, r[c]);
            if (!insert.exec()) {
                state.SkipWithError("raw insert failed");
                break;
            }
        }
        insert.finish();
        db.qt().commit();
        state.PauseTiming();
        clearCounts(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(RawCountInserts)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace stock_count_bench

ZEPO_BENCHMARK_MAIN();
