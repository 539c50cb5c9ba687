// The stock journal: 10,000 movements posted with their totals changed in place, against the
// same INSERT and UPDATE prepared once in raw SQL; one movement onto a card of 100,000 rows; an
// item's movements list of 100,000 rows among other items' rows, against the bare SELECT of
// those rows.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "stock/item_movements.h"
#include "postings/stock_journal.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::stock;

namespace stock_journal_bench {
namespace {

constexpr int kCards = 100;
const int kMovements = bench::scaled(10000);
const int kItemRows = bench::scaled(100000);
const int kOtherRows = bench::scaled(200000);

QString cardCode(int i)
{
    return QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
}

Database openWith(const QString &file, const QStringList &tables)
{
    Database d = Database::openLocalFile(file);
    for (const QString &t : tables)
        schema::ensureTable(d, schema::table(t));
    return d;
}

// Cards only; every run rolls its movements back.
Database &postingDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = openWith(dir.path() + QStringLiteral("/post.sqlite"),
                              {QStringLiteral("stok"), QStringLiteral("evrakstok")});
        Transaction t(d);
        for (int i = 0; i < kCards; ++i)
            d.insertRow(QStringLiteral("stok"), {{QStringLiteral("stokkodu"), cardCode(i)}});
        t.commit();
        return d;
    }());
    return db;
}

// The i-th movement of a run: a receipt or an issue of one of the cards.
StockRow movement(int i)
{
    StockRow r;
    r.stockCode = cardCode(i % kCards);
    r.stockName = QStringLiteral("KALEM");
    r.direction = i % 3 ? Direction::Out : Direction::In;
    r.quantity = Money::fromInt(1 + i % 7);
    r.price = Money::fromUnits(25000 + i % 1000);
    r.value = r.quantity * r.price;
    r.date = QDate(2024, 1, 1).addDays(i % 300).startOfDay();
    r.documentNo = QStringLiteral("FTR-%1").arg(i / 10);
    r.description = QStringLiteral("MÜŞTERİ");
    r.postingNo = i;
    r.code = StockRowCode::invoiceLine(false, i / 10, i);
    return r;
}

void JournalPost(benchmark::State &state)
{
    Database &db = postingDatabase();
    QList<StockRow> rows;
    for (int i = 0; i < kMovements; ++i)
        rows << movement(i);
    for (auto _ : state) {
        Transaction t(db);
        StockJournal journal(db, 2);
        for (const StockRow &r : rows) {
            if (!journal.post(r).isEmpty()) {
                state.SkipWithError("post failed");
                break;
            }
        }
        t.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kMovements);
}
BENCHMARK(JournalPost)->Unit(benchmark::kMillisecond);

// The same two statements, prepared once, with every value made beforehand.
void RawInsertUpdate(benchmark::State &state)
{
    Database &db = postingDatabase();
    QList<QVariantList> inserts, updates;
    for (int i = 0; i < kMovements; ++i) {
        const StockRow r = movement(i);
        const bool in = r.direction == Direction::In;
        const double q = r.quantity.toDouble(), v = r.value.toDouble();
        inserts << QVariantList {0.0,
                                 0.0,
                                 QStringLiteral("0"),
                                 q,
                                 r.price.toDouble(),
                                 v,
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 r.description,
                                 QStringLiteral("0"),
                                 directionText(r.direction),
                                 r.documentNo,
                                 double(r.postingNo),
                                 r.code,
                                 r.price.format(2),
                                 r.value.format(2),
                                 r.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 r.stockCode,
                                 r.stockName,
                                 QString(),
                                 QString()};
        updates << QVariantList {in ? q : 0.0, in ? 0.0 : q, in ? q : -q, in ? v : 0.0,
                                 in ? 0.0 : v, in ? v : -v,  r.stockCode};
    }
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery insert(db.qt()), update(db.qt());
        insert.prepare(QStringLiteral(
            "INSERT INTO evrakstok (isk, kdv, depo, adet, fiyati, tutari, irsaliyeno, faturano, ilgilikisi, "
            "cinsi, "
            "girencikan, fisno, kayitno, belge, fiyatf, tutarf, tarih, stokkodu, sad, musterino, hesap_kod) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        update.prepare(
            QStringLiteral("UPDATE stok SET \"toplam giran mik\" = COALESCE(\"toplam giran mik\", 0) + ?, "
                           "\"toplam cikan mik\" = COALESCE(\"toplam cikan mik\", 0) + ?, \"kalan mik\" = "
                           "COALESCE(\"kalan mik\", 0) + ?, "
                           "\"toplam giren tut\" = COALESCE(\"toplam giren tut\", 0) + ?, "
                           "\"toplam cikan tut\" = COALESCE(\"toplam cikan tut\", 0) + ?, \"kalan tut\" = "
                           "COALESCE(\"kalan tut\", 0) + ? "
                           "WHERE stokkodu = ?"));
        for (int i = 0; i < kMovements; ++i) {
            for (int c = 0; c < inserts[i].size(); ++c)
                insert.bindValue(c, inserts[i][c]);
            for (int c = 0; c < updates[i].size(); ++c)
                update.bindValue(c, updates[i][c]);
            if (!insert.exec() || !update.exec()) {
                state.SkipWithError("raw statement failed");
                break;
            }
        }
        insert.finish();
        update.finish();
        db.qt().rollback();
    }
    state.SetItemsProcessed(state.iterations() * kMovements);
}
BENCHMARK(RawInsertUpdate)->Unit(benchmark::kMillisecond);

// One item of 100,000 rows among 200,000 rows of other items, dates not in writing order.
Database &journalDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d
            = openWith(dir.path() + QStringLiteral("/list.sqlite"),
                       {QStringLiteral("stok"), QStringLiteral("evrakstok"), QStringLiteral("stok_altkod")});
        Transaction t(d);
        for (int i = 0; i < 5; ++i)
            d.insertRow(
                QStringLiteral("stok"),
                {{QStringLiteral("stokkodu"), cardCode(i)}, {QStringLiteral("stokismi"), cardCode(i)}});
        StockJournal journal(d, 2);
        for (int i = 0; i < kItemRows + kOtherRows; ++i) {
            StockRow r = movement(i);
            r.stockCode = i % 3 == 0 ? cardCode(0) : cardCode(1 + i % 4);
            r.date = QDate(2020, 1, 1).addDays((i * 7919LL) % 1500).startOfDay();
            r.projectCode = QStringLiteral("P%1").arg(i % 5);
            (void)journal.write(r);
        }
        // The totals once, as a recalculation makes them.
        recalcStockTotals(d, QString());
        t.commit();
        return d;
    }());
    return db;
}

// One movement below the cent onto the card of 100,000 rows: the card is summed again from its
// rows. Each run rolls it back.
void PostOntoABusyCard(benchmark::State &state)
{
    Database &db = journalDatabase();
    StockRow r = movement(1);
    r.stockCode = cardCode(0);
    for (auto _ : state) {
        Transaction t(db);
        StockJournal journal(db, 2);
        if (!journal.post(r).isEmpty())
            state.SkipWithError("post failed");
        t.rollback();
    }
}
BENCHMARK(PostOntoABusyCard)->Unit(benchmark::kMillisecond);

void ItemMovementsList(benchmark::State &state)
{
    Database &db = journalDatabase();
    for (auto _ : state) {
        const ItemMovements m = ShowItemMovements(db, {cardCode(0), std::nullopt, QString()});
        if (m.rows.size() != kItemRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(m.rows.constData());
    }
    state.SetItemsProcessed(state.iterations() * kItemRows);
}
BENCHMARK(ItemMovementsList)->Unit(benchmark::kMillisecond);

// The same rows, each value read once and nothing more.
void BareSelect(benchmark::State &state)
{
    Database &db = journalDatabase();
    for (auto _ : state) {
        QSqlQuery q(db.qt());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT tarih, girencikan, fisno, depo, adet, fiyati, tutari, ilgilikisi, irsaliyeno, "
            "faturano, belge, kayitno, hesap_kod FROM evrakstok WHERE stokkodu = ? "
            "ORDER BY tarih, id"));
        q.bindValue(0, cardCode(0));
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 13; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        if (n != kItemRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kItemRows);
}
BENCHMARK(BareSelect)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace stock_journal_bench

ZEPO_BENCHMARK_MAIN()
