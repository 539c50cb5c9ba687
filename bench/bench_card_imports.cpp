// The card imports: 10,000 accounts with their opening rows and 10,000 stock cards with their
// opening movements, each in one unit, against prepared INSERTs of the same rows, every column the
// program writes, in one transaction.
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

namespace card_imports_bench {
namespace {

const int kCards = bench::scaled(10000);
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
    static Books &b = bench::keep<Books>();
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

// The same rows bare, each statement prepared once: every card with all its columns and its totals
// as they end, every opening row with all its columns, the counter once.
void BM_BareAccountInserts(benchmark::State &state)
{
    const QList<AccountSheetRow> rows = accounts();
    const Database &db = books().db;
    const QString cardSql
        = u"INSERT INTO musteri (musterino, firmaismi, adsoyad, telefon, \"vergi dairesi\", "
          u"\"vergi numarasi\", adres, ilce, sehir, fax, \"is telefonu\", \"cep telefonu\", grup1, "
          u"grup2, grup3, sube, \"hesap no\", \"not\", ibanbanka, iban, kapino, pkkodu, web, "
          u"risklimiti, banka, alacakf, borcf, bakiyef, efatura, tarih, b1, kara, ulke, borc, "
          u"alacak, bakiye) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          u"?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString rowSql
        = u"INSERT INTO evraklar (kayitno, belge, islem, alacak, borc, tutar, tutarf, tarih, "
          u"vadetarihi, stokismi, musterikodu, fad, ad, pbirim, b2, b1, fisno, cekno, stokkodu, "
          u"fiyatf, nevi1, nevi2, miktar, iskonto, kdv, kasakayitno, fiyati, transfer, s1, s2, "
          u"kayit, fisno2, faturano) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          u"?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString dash = u"-"_s, zero = u"0"_s, phone = u"_ ___ ___ __ __"_s;
    const QVariant none = moneyParam(Money());
    const QDate day(2024, 12, 31);
    for (auto _ : state) {
        state.PauseTiming();
        books().empty();
        state.ResumeTiming();
        const QString failed = transact(db, [&]() -> QString {
            qint64 n = 0;
            for (const AccountSheetRow &r : rows) {
                const bool owes = r.balance > Money();
                const Money debit = owes ? r.balance : Money(), credit = owes ? Money() : -r.balance;
                const QString text = r.balance.format(2);
                if (const ExecResult w = db.exec(cardSql,
                                                 {r.code,
                                                  r.title,
                                                  r.title,
                                                  r.phone,
                                                  r.taxOffice,
                                                  r.taxNumber,
                                                  r.address,
                                                  r.district,
                                                  r.city,
                                                  phone,
                                                  phone,
                                                  phone,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  dash,
                                                  none,
                                                  zero,
                                                  credit.format(2),
                                                  debit.format(2),
                                                  text,
                                                  0,
                                                  u"31/12/2024"_s,
                                                  QString(),
                                                  u"H"_s,
                                                  u"TÜRKİYE"_s,
                                                  moneyParam(debit),
                                                  moneyParam(credit),
                                                  moneyParam(r.balance)});
                    !w)
                    return w.error;
                if (r.balance.isZero())
                    continue;
                ++n;
                const Money total = debit + credit;
                if (const ExecResult w
                    = db.exec(rowSql,
                              {moneyParam(Money::fromInt(n)),
                               u"%1-NK-%2-0-0-0-%3-0-0-0"_s.arg(owes ? u"Ç"_s : u"G"_s).arg(n).arg(r.code),
                               owes ? u"ÇIKAN"_s : u"GİREN"_s,
                               moneyParam(credit),
                               moneyParam(debit),
                               moneyParam(total),
                               total.format(2),
                               day,
                               day,
                               u"DÖNEM BAŞI BAKİYE"_s,
                               r.code,
                               r.title,
                               r.title,
                               u"TL"_s,
                               dash,
                               zero,
                               zero,
                               zero,
                               zero,
                               zero,
                               zero,
                               zero,
                               none,
                               none,
                               none,
                               none,
                               none,
                               none,
                               none,
                               none,
                               u"2"_s,
                               u""_s,
                               u""_s});
                    !w)
                    return w.error;
            }
            return db.exec(u"UPDATE kno SET mhkno = COALESCE(mhkno, 0) + ?"_s, {n}).error;
        });
        if (!failed.isEmpty())
            state.SkipWithError(failed.toUtf8().constData());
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

// The same rows bare, each statement prepared once: every card with all its columns and its totals
// as they end, every opening movement with all its columns, the counter once.
void BM_BareStockInserts(benchmark::State &state)
{
    const QList<StockSheetRow> rows = items();
    const Database &db = books().db;
    const QString cardSql = u"INSERT INTO stok (stokkodu, stokismi, \"kdv orani\", \"ambalaj durumu\", "
                            u"barkod1, \"satis fiyati1\", "
                            u"\"son alis fiyati\", \"ortalama alis fiyati\", grubu1, grubu2, grubu3, tarih, "
                            u"birimi, \"satis fiyati2\", "
                            u"\"satis fiyati3\", \"kdv dahilmi\", \"ambalaj cinsi\", \"toplam giran mik\", "
                            u"\"toplam cikan mik\", "
                            u"\"kalan mik\", \"toplam giren tut\", \"toplam cikan tut\", \"kalan tut\", "
                            u"\"not\", barkod2, barkod5, "
                            u"barkod3, barkod4, \"ortalama satis\", iskonto, depo) VALUES (?, ?, ?, ?, ?, ?, "
                            u"?, ?, ?, ?, ?, ?, ?, ?, "
                            u"?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString moveSql
        = u"INSERT INTO evrakstok (isk, kdv, depo, adet, fiyati, tutari, irsaliyeno, faturano, "
          u"ilgilikisi, cinsi, girencikan, fisno, kayitno, belge, fiyatf, tutarf, tarih, stokkodu, "
          u"sad, musterino, hesap_kod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          u"?, ?, ?)"_s;
    const QVariant none = moneyParam(Money());
    const QDateTime day(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC);
    for (auto _ : state) {
        state.PauseTiming();
        books().empty();
        state.ResumeTiming();
        const QString failed = transact(db, [&]() -> QString {
            qint64 n = -1;
            for (const StockSheetRow &r : rows) {
                const Money value = r.quantity * r.purchasePrice;
                const QVariant quantity = moneyParam(r.quantity), worth = moneyParam(value);
                if (const ExecResult w = db.exec(cardSql,
                                                 {r.code,
                                                  r.name,
                                                  moneyParam(r.vatRate),
                                                  r.vatRate.toPlainString(),
                                                  r.barcode,
                                                  moneyParam(r.salePrice),
                                                  moneyParam(r.purchasePrice),
                                                  moneyParam(r.purchasePrice),
                                                  r.group1,
                                                  r.group2,
                                                  r.group3,
                                                  u"31/12/2024"_s,
                                                  u"ADET"_s,
                                                  none,
                                                  none,
                                                  u"E"_s,
                                                  u"E"_s,
                                                  quantity,
                                                  none,
                                                  quantity,
                                                  worth,
                                                  none,
                                                  worth,
                                                  u"-"_s,
                                                  u"-"_s,
                                                  u"-"_s,
                                                  u"TL"_s,
                                                  u"0"_s,
                                                  none,
                                                  none,
                                                  u"0"_s});
                    !w)
                    return w.error;
                if (r.quantity <= Money())
                    continue;
                n += 2;
                if (const ExecResult w = db.exec(moveSql,
                                                 {none,
                                                  none,
                                                  QString(),
                                                  quantity,
                                                  moneyParam(r.purchasePrice),
                                                  worth,
                                                  QString(),
                                                  QString(),
                                                  u"DEVREDEN STOK"_s,
                                                  QString(),
                                                  u"GİREN"_s,
                                                  u"0"_s,
                                                  moneyParam(Money::fromInt(n)),
                                                  u"G-%1-0-0-0-%2-0-0"_s.arg(r.row).arg(r.code),
                                                  u"0"_s,
                                                  u"0"_s,
                                                  day,
                                                  r.code,
                                                  r.name,
                                                  QString(),
                                                  QString()});
                    !w)
                    return w.error;
            }
            return db.exec(u"UPDATE kno SET mhkno = COALESCE(mhkno, 0) + ?"_s, {n + 1}).error;
        });
        if (!failed.isEmpty())
            state.SkipWithError(failed.toUtf8().constData());
    }
}

} // namespace

BENCHMARK(BM_ImportAccounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareAccountInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportStock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareStockInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace card_imports_bench

ZEPO_BENCHMARK_MAIN();
