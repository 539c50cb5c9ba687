// The year-end carry-over of 50,000 accounts and 10,000 items over 1,000,000 ledger rows, against
// prepared INSERTs of the same opening rows into an empty ledger and stock journal.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "maintenance/carry_over/carry_over_balances.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace {

constexpr int kAccounts = 50000;
constexpr int kItems = 10000;
constexpr int kRows = 1000000;
const QDate kFirst(2024, 1, 1), kDay(2024, 12, 31);

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

QString account(int i)
{
    return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString item(int i)
{
    return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
}

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

// The firm as copied, made once; every run carries over a fresh copy of it.
const QString &copied()
{
    static const QString file = [] {
        const QString path = dir().path() + QStringLiteral("/copied.sqlite");
        Database d = Database::openLocalFile(path);
        for (const schema::Table *t : schema::catalog().tables())
            if (t->home != schema::Home::Master)
                schema::ensureTable(d, *t);
        Transaction t(d);
        QSqlQuery card = d.prepare(QStringLiteral(
            "INSERT INTO musteri (musterino, firmaismi, adsoyad, sube, b1, kara) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kAccounts; ++i)
            Database::run(card,
                          {account(i), QStringLiteral("FİRMA %1").arg(i), QStringLiteral("Kişi"),
                           QStringLiteral("TL"), QStringLiteral("MERKEZ"), QStringLiteral("H")},
                          d);
        QSqlQuery row
            = d.prepare(QStringLiteral("INSERT INTO evraklar (musterikodu, tarih, belge, kayitno, islem, "
                                       "borc, alacak, stokismi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            const bool in = i % 3 == 0;
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            Database::run(row,
                          {account((i * 31) % kAccounts), dayParam(kFirst.addDays(i % 366)),
                           QStringLiteral("Ç-NK-%1").arg(i), i,
                           in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"), money(in ? 0 : units),
                           money(in ? units : 0), QStringLiteral("SATIŞ")},
                          d);
        }
        QSqlQuery stock = d.prepare(QStringLiteral("INSERT INTO stok (stokkodu, stokismi) VALUES (?, ?)"));
        QSqlQuery moved
            = d.prepare(QStringLiteral("INSERT INTO evrakstok (stokkodu, girencikan, adet, fiyati, "
                                       "tutari, tarih, belge) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kItems; ++i) {
            Database::run(stock, {item(i), QStringLiteral("ÜRÜN %1").arg(i)}, d);
            for (int k = 0; k < 5; ++k)
                Database::run(moved,
                              {item(i), k == 4 ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                               money(100000), money(20000 + k * 100), money(2000000),
                               dayParam(kFirst.addDays(k * 60)), QStringLiteral("A-1-1")},
                              d);
        }
        t.commit();
        return path;
    }();
    return file;
}

// A fresh copy of the firm, outside the timing.
Database freshCopy(const QString &name)
{
    const QString path = dir().path() + QLatin1Char('/') + name;
    QFile::remove(path);
    QFile::copy(copied(), path);
    return Database::openLocalFile(path);
}

void BM_CarryOver(benchmark::State &state)
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database db = freshCopy(QStringLiteral("run%1.sqlite").arg(++run));
        state.ResumeTiming();
        const QString e = maintenance::CarryOverBalances(db, {kDay, 2, {}});
        if (!e.isEmpty())
            state.SkipWithError(e.toStdString().c_str());
    }
}

// The same 60,000 opening rows written by bare prepared INSERTs into an empty ledger and journal.
void BM_BareOpeningInserts(benchmark::State &state)
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database db = freshCopy(QStringLiteral("bare%1.sqlite").arg(++run));
        db.exec(QStringLiteral("DELETE FROM evraklar"));
        db.exec(QStringLiteral("DELETE FROM evrakstok"));
        state.ResumeTiming();
        Transaction t(db);
        QSqlQuery ledger = db.prepare(QStringLiteral(
            "INSERT INTO evraklar (fisno, tarih, vadetarihi, tutar, borc, alacak, belge, islem, "
            "musterikodu, kayitno, kayit, stokismi, pbirim, b2, tutarf) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kAccounts; ++i)
            Database::run(ledger,
                          {QStringLiteral("0"), dayParam(kDay), dayParam(kDay), money(1000000),
                           money(1000000), money(0),
                           QStringLiteral("Ç-NK-%1-0-0-%2-0-0-0").arg(i + 1).arg(account(i)),
                           QStringLiteral("ÇIKAN"), account(i), i + 1, QStringLiteral("2"),
                           QStringLiteral("DEVREDEN BAKİYE"), QStringLiteral("TL"), QStringLiteral("MERKEZ"),
                           QStringLiteral("100.00")},
                          db);
        QSqlQuery journal = db.prepare(QStringLiteral(
            "INSERT INTO evrakstok (stokkodu, sad, girencikan, adet, fiyati, tutari, belge, kayitno, tarih, "
            "ilgilikisi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kItems; ++i)
            Database::run(journal,
                          {item(i), QStringLiteral("ÜRÜN %1").arg(i), QStringLiteral("GİREN"), money(400000),
                           money(20300), money(812000),
                           QStringLiteral("G-%1-0-0-0-%2-0-0").arg(i + 1).arg(item(i)), i + 1, dayParam(kDay),
                           QStringLiteral("DEVREDEN STOK")},
                          db);
        t.commit();
    }
}

} // namespace

BENCHMARK(BM_CarryOver)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareOpeningInserts)->Unit(benchmark::kMillisecond)->Iterations(2);

ZEPO_BENCHMARK_MAIN();
