// The card imports: 10,000 accounts with their opening rows and 10,000 stock cards with their
// opening movements, each in one unit, against prepared INSERTs of the same rows in one
// transaction.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "maintenance/card_imports.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCards = 10000;
const QDate kToday(2025, 6, 15);

struct Books
{
    QTemporaryDir dir;
    Session session;
    Database db;

    Books()
    {
        db = Database::openLocalFile(dir.path() + u"/firm.sqlite"_s);
        for (const char *t : {"kno", "musteri", "evraklar", "stok", "evrakstok", "user_log"})
            schema::ensureTable(db, schema::table(QString::fromLatin1(t)));
        if (db.scalar(u"SELECT COUNT(*) FROM kno"_s).toInt() == 0)
            db.insertRow(u"kno"_s, {{u"mhkno"_s, moneyParam(Money())}});
        session.firmConnection = db;
        session.sharedConnection = db;
        session.masterConnection = db;
        session.amountDecimals = 2;
    }
    void empty() const
    {
        for (const char *t : {"musteri", "evraklar", "stok", "evrakstok"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        db.exec(u"UPDATE kno SET mhkno = 0"_s);
    }
};

Books &books()
{
    static Books b;
    return b;
}

QList<AccountSheetRow> accounts()
{
    QList<AccountSheetRow> rows;
    for (int i = 0; i < kCards; ++i)
        rows << AccountSheetRow {i + 2,
                                 u"120.%1"_s.arg(i, 5, 10, QLatin1Char('0')),
                                 u"FİRMA %1 GIDA LTD."_s.arg(i),
                                 u"212 555 12 34"_s,
                                 u"KADIKÖY"_s,
                                 u"1234567890"_s,
                                 u"Atatürk Cad. No:1"_s,
                                 u"KADIKÖY"_s,
                                 u"İSTANBUL"_s,
                                 Money::fromUnits((i % 7 - 3) * 1234500)};
    return rows;
}

QList<StockSheetRow> items()
{
    QList<StockSheetRow> rows;
    for (int i = 0; i < kCards; ++i)
        rows << StockSheetRow {i + 2,
                               u"S%1"_s.arg(i, 5, 10, QLatin1Char('0')),
                               u"VİDA %1"_s.arg(i),
                               u"869%1"_s.arg(i, 7, 10, QLatin1Char('0')),
                               Money::fromInt(20),
                               Money::fromInt(15),
                               Money::fromUnits(25000),
                               Money::fromInt(i % 5),
                               u"HIRDAVAT"_s,
                               u"-"_s,
                               u"-"_s};
    return rows;
}

void BM_ImportAccounts(benchmark::State &state)
{
    const QList<AccountSheetRow> rows = accounts();
    for (auto _ : state) {
        state.PauseTiming();
        books().empty();
        state.ResumeTiming();
        const ImportResult r = importAccounts(books().session, rows, kToday);
        benchmark::DoNotOptimize(r.rows);
    }
}

void BM_BareAccountInserts(benchmark::State &state)
{
    const QList<AccountSheetRow> rows = accounts();
    const Database &db = books().db;
    for (auto _ : state) {
        state.PauseTiming();
        books().empty();
        state.ResumeTiming();
        Transaction t(db);
        QSqlQuery card
            = db.prepare(u"INSERT INTO musteri (musterino, firmaismi, adsoyad, telefon, \"vergi dairesi\", "
                         u"\"vergi numarasi\", adres, ilce, sehir, borc, alacak, bakiye, kara, ulke) "
                         u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        QSqlQuery row
            = db.prepare(u"INSERT INTO evraklar (musterikodu, belge, kayitno, islem, borc, alacak, tutar, "
                         u"tarih, vadetarihi, stokismi, fad, ad, pbirim, kayit) "
                         u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        qint64 n = 0;
        for (const AccountSheetRow &r : rows) {
            const bool owes = r.balance > Money();
            Database::run(card,
                          {r.code, r.title, r.title, r.phone, r.taxOffice, r.taxNumber, r.address, r.district,
                           r.city, moneyParam(owes ? r.balance : Money()),
                           moneyParam(owes ? Money() : -r.balance), moneyParam(r.balance), u"H"_s,
                           u"TÜRKİYE"_s},
                          db);
            if (r.balance.isZero())
                continue;
            ++n;
            const QDateTime day(QDate(2024, 12, 31), QTime());
            Database::run(row,
                          {r.code, u"G-NK-%1-0-0-0-%2-0-0-0"_s.arg(n).arg(r.code), n,
                           owes ? u"ÇIKAN"_s : u"GİREN"_s, moneyParam(owes ? r.balance : Money()),
                           moneyParam(owes ? Money() : -r.balance), moneyParam(owes ? r.balance : -r.balance),
                           day, day, u"DÖNEM BAŞI BAKİYE"_s, r.title, r.title, u"TL"_s, u"2"_s},
                          db);
        }
        db.exec(u"UPDATE kno SET mhkno = ?"_s, {n});
        t.commit();
    }
}

void BM_ImportStock(benchmark::State &state)
{
    const QList<StockSheetRow> rows = items();
    for (auto _ : state) {
        state.PauseTiming();
        books().empty();
        state.ResumeTiming();
        const ImportResult r = importStock(books().session, rows, kToday);
        benchmark::DoNotOptimize(r.rows);
    }
}

void BM_BareStockInserts(benchmark::State &state)
{
    const QList<StockSheetRow> rows = items();
    const Database &db = books().db;
    for (auto _ : state) {
        state.PauseTiming();
        books().empty();
        state.ResumeTiming();
        Transaction t(db);
        QSqlQuery card
            = db.prepare(u"INSERT INTO stok (stokkodu, stokismi, \"kdv orani\", barkod1, \"satis fiyati1\", "
                         u"\"son alis fiyati\", \"toplam giran mik\", \"kalan mik\", \"toplam giren tut\", "
                         u"\"kalan tut\", grubu1, birimi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        QSqlQuery move
            = db.prepare(u"INSERT INTO evrakstok (stokkodu, sad, adet, fiyati, tutari, ilgilikisi, "
                         u"girencikan, kayitno, tarih, belge) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        qint64 n = -1;
        for (const StockSheetRow &r : rows) {
            const Money value = r.quantity * r.purchasePrice;
            Database::run(card,
                          {r.code, r.name, moneyParam(r.vatRate), r.barcode, moneyParam(r.salePrice),
                           moneyParam(r.purchasePrice), moneyParam(r.quantity), moneyParam(r.quantity),
                           moneyParam(value), moneyParam(value), r.group1, u"ADET"_s},
                          db);
            if (r.quantity <= Money())
                continue;
            n += 2;
            Database::run(move,
                          {r.code, r.name, moneyParam(r.quantity), moneyParam(r.purchasePrice),
                           moneyParam(value), u"DEVREDEN STOK"_s, u"GİREN"_s, n,
                           QDateTime(QDate(2024, 12, 31), QTime()),
                           u"G-%1-0-0-0-%2-0-0"_s.arg(r.row).arg(r.code)},
                          db);
        }
        db.exec(u"UPDATE kno SET mhkno = ?"_s, {n + 1});
        t.commit();
    }
}

} // namespace

BENCHMARK(BM_ImportAccounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareAccountInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportStock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareStockInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

ZEPO_BENCHMARK_MAIN();
