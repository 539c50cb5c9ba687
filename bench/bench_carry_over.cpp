// The year-end carry-over of a firm of 100,000 or 1,000,000 ledger rows (an account for every 20
// rows, an item for every 100), against the same database work bare: the cards summed, the
// journals emptied, the opening rows written and the cards summed again.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "maintenance/carry_over/carry_over_balances.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <map>

using namespace zepo;

namespace carry_over_bench {
namespace {

const QDate kFirst(2024, 1, 1), kDay(2024, 12, 31);

// A firm of `rows` ledger rows over an account for every 20 rows and an item for every 100.
struct FirmSize
{
    int rows, accounts, items;
    explicit FirmSize(int r)
        : rows(r)
        , accounts(r / 20)
        , items(r / 100)
    {
    }
};

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

QString account(int i)
{
    return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString item(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

// The firm as copied, made once for each size; every run carries over a fresh copy of it.
const QString &copied(const FirmSize &size)
{
    static std::map<int, QString> made;
    if (const auto found = made.find(size.rows); found != made.end())
        return found->second;
    const QString path = dir().path() + QStringLiteral("/copied%1.sqlite").arg(size.rows);
    Database d = Database::openLocalFile(path);
    for (const schema::Table *t : schema::catalog().tables())
        if (t->home != schema::Home::Master)
            schema::ensureTable(d, *t);
    Transaction t(d);
    const QString card = QStringLiteral(
        "INSERT INTO musteri (musterino, firmaismi, adsoyad, sube, b1, kara) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < size.accounts; ++i)
        d.exec(card,
               {account(i), QStringLiteral("FİRMA %1").arg(i), QStringLiteral("Kişi"), QStringLiteral("TL"),
                QStringLiteral("MERKEZ"), QStringLiteral("H")});
    const QString row
        = QStringLiteral("INSERT INTO evraklar (musterikodu, tarih, belge, kayitno, islem, borc, alacak, "
                         "stokismi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < size.rows; ++i) {
        const bool in = i % 3 == 0;
        const qint64 units = 100000 + (i * 7919LL) % 50000000;
        d.exec(row,
               {account((i * 31) % size.accounts), dayParam(kFirst.addDays(i % 366)),
                QStringLiteral("Ç-NK-%1").arg(i), i, in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                money(in ? 0 : units), money(in ? units : 0), QStringLiteral("SATIŞ")});
    }
    const QString stock = QStringLiteral("INSERT INTO stok (stokkodu, stokismi) VALUES (?, ?)");
    const QString moved
        = QStringLiteral("INSERT INTO evrakstok (stokkodu, girencikan, adet, fiyati, tutari, tarih, "
                         "belge) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < size.items; ++i) {
        d.exec(stock, {item(i), QStringLiteral("ÜRÜN %1").arg(i)});
        for (int k = 0; k < 5; ++k)
            d.exec(moved,
                   {item(i), k == 4 ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"), money(100000),
                    money(20000 + k * 100), money(2000000), dayParam(kFirst.addDays(k * 60)),
                    QStringLiteral("A-1-1")});
    }
    t.commit();
    return made.emplace(size.rows, path).first->second;
}

// A fresh copy of the firm, outside the timing.
Database freshCopy(const FirmSize &size, const QString &name)
{
    const QString path = dir().path() + QLatin1Char('/') + name;
    QFile::remove(path);
    QFile::copy(copied(size), path);
    return Database::openLocalFile(path);
}

void carryOverSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(bench::scaled(100000))->Arg(bench::scaled(1000000))->Unit(benchmark::kMillisecond)->Iterations(2);
}

void BM_CarryOver(benchmark::State &state)
{
    const FirmSize size(int(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database db = freshCopy(size, QStringLiteral("run%1.sqlite").arg(++run));
        state.ResumeTiming();
        const QString e = maintenance::CarryOverBalances(db, {kDay, 2, {}});
        if (!e.isEmpty())
            state.SkipWithError(e.toStdString().c_str());
    }
}
BENCHMARK(BM_CarryOver)->Apply(carryOverSizes);

// The same database work bare in one transaction: the account and stock cards' totals summed from
// their rows, the cards with a balance and the latest purchase prices read, the ledger and the
// stock journal emptied, an opening row with the program's columns for each card, the stock cards'
// own columns set, and the totals summed again from the opening rows.
void BM_CarryOverBare(benchmark::State &state)
{
    const FirmSize size(int(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database db = freshCopy(size, QStringLiteral("bare%1.sqlite").arg(++run));
        state.ResumeTiming();
        const Dialect &d = db.dialect();
        const QString accountSums
            = QStringLiteral(
                  "UPDATE musteri SET borc = t.b, alacak = t.a, bakiye = t.b - t.a FROM (SELECT "
                  "+musterikodu AS k, %1 AS b, %2 AS a FROM evraklar GROUP BY +musterikodu) t WHERE "
                  "musteri.musterino = t.k")
                  .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")));
        const QString in = QStringLiteral("CASE WHEN girencikan = 'GİREN' THEN %1 END"),
                      out = QStringLiteral("CASE WHEN girencikan = 'ÇIKAN' THEN %1 END");
        const QString stockSums
            = QStringLiteral(
                  "UPDATE stok SET \"toplam giran mik\" = t.qi, \"toplam cikan mik\" = t.qo, \"kalan mik\" = "
                  "t.qi - t.qo, \"toplam giren tut\" = t.vi, \"toplam cikan tut\" = t.vo, \"kalan tut\" = "
                  "t.vi - "
                  "t.vo FROM (SELECT +stokkodu AS k, COALESCE(%1, 0) AS qi, COALESCE(%2, 0) AS qo, "
                  "COALESCE(%3, 0) "
                  "AS vi, COALESCE(%4, 0) AS vo FROM evrakstok GROUP BY +stokkodu) t WHERE stok.stokkodu = "
                  "t.k")
                  .arg(d.sumMoney(in.arg(QStringLiteral("adet")), 2),
                       d.sumMoney(out.arg(QStringLiteral("adet")), 2),
                       d.sumMoney(in.arg(QStringLiteral("tutari")), 2),
                       d.sumMoney(out.arg(QStringLiteral("tutari")), 2));
        const QString ledgerSql = QStringLiteral("INSERT INTO evraklar (fisno, tarih, vadetarihi, tutar, "
                                                 "borc, alacak, belge, islem, musterikodu, kayitno, "
                                                 "kasakayitno, kayit, transfer, stokismi, fad, ad, pbirim, "
                                                 "b1, b2, nevi1, nevi2, stokkodu, miktar, fiyati, "
                                                 "iskonto, kdv, cekno, fiyatf, tutarf, s1, s2, fisno2, "
                                                 "faturano, fatura_kno, tevkifat_oran, tevkifat_tutar, "
                                                 "kur) VALUES (%1)")
                                      .arg(bench::marks(37));
        const QString journalSql = QStringLiteral("INSERT INTO evrakstok (isk, kdv, depo, adet, fiyati, "
                                                  "tutari, irsaliyeno, faturano, ilgilikisi, cinsi, "
                                                  "girencikan, fisno, kayitno, belge, fiyatf, tutarf, tarih, "
                                                  "stokkodu, sad, musterino, hesap_kod) VALUES (%1)")
                                       .arg(bench::marks(21));
        const QString cardSql
            = QStringLiteral("UPDATE stok SET \"son alis fiyati\" = ?, barkod3 = ?, depo = ?, "
                             "iskonto = ?, \"ortalama satis\" = ? WHERE stokkodu = ?");
        const QVariant zero = money(0), day = dayParam(kDay);
        const QString failed = transact(db, [&]() -> QString {
            for (const QString &sums : {accountSums, stockSums})
                if (QString e = db.exec(sums).error; !e.isEmpty())
                    return e;
            const Rows prices = db.rows(
                QStringLiteral(
                    "SELECT stokkodu, fiyati FROM (SELECT stokkodu, fiyati, ROW_NUMBER() OVER (PARTITION BY "
                    "stokkodu ORDER BY tarih DESC, id DESC) AS r FROM evrakstok WHERE girencikan = ? AND "
                    "fiyati > 0 AND tarih < ?) x WHERE r = 1"),
                {QStringLiteral("GİREN"), dayParam(kDay.addDays(1))});
            const Rows accounts
                = db.rows(QStringLiteral("SELECT musterino, firmaismi, adsoyad, sube, b1, bakiye FROM "
                                         "musteri WHERE bakiye <> 0 ORDER BY id"));
            const Rows items
                = db.rows(QStringLiteral("SELECT stokkodu, stokismi, \"kalan mik\", \"son alis fiyati\" "
                                         "FROM stok WHERE \"kalan mik\" > 0 ORDER BY id"));
            if (!prices.ok() || !accounts.ok() || !items.ok())
                return prices.error + accounts.error + items.error;
            QHash<QString, Money> price;
            for (const Row &r : prices)
                price.insert(r.value(0).toString(), ToMoney(r.value(1)));
            for (const char *table : {"evraklar", "evrakstok"})
                if (QString e = db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)).error;
                    !e.isEmpty())
                    return e;
            qint64 n = 0;
            for (const Row &a : accounts) {
                const Money b = ToMoney(a.value(5)).rounded(2);
                const bool debit = b > Money();
                const Money amount = debit ? b : -b;
                const QString text = amount.format(2), code = a.value(0).toString();
                ++n;
                if (QString e = db.exec(ledgerSql,
                                        {QStringLiteral("0"),
                                         day,
                                         day,
                                         moneyParam(amount),
                                         moneyParam(debit ? amount : Money()),
                                         moneyParam(debit ? Money() : amount),
                                         QStringLiteral("%1-NK-%2-0-0-%3-0-0-0")
                                             .arg(debit ? QStringLiteral("Ç") : QStringLiteral("G"))
                                             .arg(n)
                                             .arg(code),
                                         debit ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                                         code,
                                         n,
                                         zero,
                                         QStringLiteral("2"),
                                         zero,
                                         QStringLiteral("DEVREDEN BAKİYE"),
                                         a.value(1),
                                         a.value(2),
                                         a.value(3),
                                         QStringLiteral("0"),
                                         a.value(4),
                                         QString(),
                                         QStringLiteral("0"),
                                         QString(),
                                         zero,
                                         zero,
                                         zero,
                                         zero,
                                         QString(),
                                         QStringLiteral("0"),
                                         text,
                                         zero,
                                         zero,
                                         QStringLiteral(""),
                                         QStringLiteral(""),
                                         zero,
                                         zero,
                                         zero,
                                         moneyParam(Money::fromInt(1))})
                                    .error;
                    !e.isEmpty())
                    return e;
            }
            for (const Row &i : items) {
                const QString code = i.value(0).toString();
                const Money p = price.value(code, ToMoney(i.value(3))), q = ToMoney(i.value(2));
                ++n;
                if (QString e = db.exec(journalSql,
                                        {zero,
                                         zero,
                                         QString(),
                                         moneyParam(q),
                                         moneyParam(p),
                                         moneyParam(p * q),
                                         QString(),
                                         QString(),
                                         QStringLiteral("DEVREDEN STOK"),
                                         QString(),
                                         QStringLiteral("GİREN"),
                                         QStringLiteral("0"),
                                         n,
                                         QStringLiteral("G-%1-0-0-0-%2-0-0").arg(n).arg(code),
                                         p.format(2),
                                         (p * q).format(2),
                                         day,
                                         code,
                                         i.value(1),
                                         QString(),
                                         QString()})
                                    .error;
                    !e.isEmpty())
                    return e;
                if (QString e
                    = db.exec(cardSql,
                              {moneyParam(p), QStringLiteral("TL"), QStringLiteral("0"), zero, zero, code})
                          .error;
                    !e.isEmpty())
                    return e;
            }
            for (const QString &sums : {accountSums, stockSums})
                if (QString e = db.exec(sums).error; !e.isEmpty())
                    return e;
            return {};
        });
        if (!failed.isEmpty())
            state.SkipWithError(failed.toStdString().c_str());
    }
}
BENCHMARK(BM_CarryOverBare)->Apply(carryOverSizes);

} // namespace
} // namespace carry_over_bench

ZEPO_BENCHMARK_MAIN();
