// Closing a till day of 20,000 lines and 2,000 items over three POS banks through the posting
// layer (SQLite, the shared database in a file of its own), against bare prepared statements
// writing the same rows, the stock totals and the bank cards' recalculation in one commit.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "pos/day_end.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::pos;

namespace {

const QDate closeDay(2024, 6, 30);
constexpr int kLines = 20000;
constexpr int kItems = 2000;
const QStringList kBanks {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};

struct Databases
{
    QTemporaryDir dir;
    Database firm, shared, master;
};

Databases &databases()
{
    static Databases d = [] {
        Databases out;
        out.firm = Database::openLocalFile(out.dir.path() + QStringLiteral("/firm.sqlite"));
        out.shared = Database::openLocalFile(out.dir.path() + QStringLiteral("/shared.sqlite"));
        out.master = Database::openLocalFile(out.dir.path() + QStringLiteral("/master.sqlite"));
        for (const char *t : {"barkod", "barkasa", "barozet", "stok", "evrakstok"})
            schema::ensureTable(out.firm, schema::table(QString::fromLatin1(t)));
        for (const char *t : {"kno", "kasa", "bankahareket", "bankatanit"})
            schema::ensureTable(out.shared, schema::table(QString::fromLatin1(t)));
        schema::ensureTable(out.master, schema::table(QStringLiteral("kliste")));
        out.firm.begin();
        for (int i = 0; i < kItems; ++i)
            out.firm.insertRow(QStringLiteral("stok"),
                               {{QStringLiteral("stokkodu"), QStringLiteral("S%1").arg(i)},
                                {QStringLiteral("stokismi"), QStringLiteral("KALEM %1").arg(i)},
                                {QStringLiteral("depo"), QStringLiteral("D1")}});
        QSqlQuery line = out.firm.prepare(QStringLiteral(
            "INSERT INTO barkod (kod, ad, mik, tut, kdv, durum, osekli, bkod, s1, tarih) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kLines; ++i) {
            const bool card = i % 4 == 0;
            Database::run(line,
                          {QStringLiteral("S%1").arg(i % kItems), QStringLiteral("KALEM %1").arg(i % kItems),
                           moneyParam(Money::fromInt(1 + i % 3)), moneyParam(Money::fromInt(5 + i % 40)),
                           moneyParam(Money::fromInt(20)), moneyParam(Money::fromInt(i % 50 == 0 ? 2 : 1)),
                           card ? QStringLiteral("BANKA/POS") : QStringLiteral("NAKİT"),
                           card ? kBanks[i % 3] : QStringLiteral("-"), moneyParam(Money::fromInt(1 + i % 4)),
                           QDateTime(closeDay, QTime(9 + i % 12, 0))},
                          out.firm);
        }
        out.firm.insertRow(QStringLiteral("barkasa"),
                           {{QStringLiteral("tarih"), dayParam(closeDay)},
                            {QStringLiteral("islem"), QStringLiteral("NAKİT")},
                            {QStringLiteral("tutar"), moneyParam(Money::fromInt(90000))},
                            {QStringLiteral("kno"), moneyParam(Money::fromInt(1))}});
        out.firm.commit();
        for (const QString &b : kBanks)
            out.shared.insertRow(
                QStringLiteral("bankatanit"),
                {{QStringLiteral("bankakodu"), b}, {QStringLiteral("kom"), moneyParam(Money::fromInt(2))}});
        return out;
    }();
    return d;
}

// The day open again, its postings gone (untimed).
void reopen(Databases &d)
{
    d.firm.exec(QStringLiteral("DELETE FROM barozet"));
    d.firm.exec(QStringLiteral("DELETE FROM evrakstok"));
    d.shared.exec(QStringLiteral("DELETE FROM kasa"));
    d.shared.exec(QStringLiteral("DELETE FROM bankahareket"));
}

void CloseDayThroughTheLayer(benchmark::State &state)
{
    Databases &d = databases();
    DayEndContext c;
    c.firm = d.firm;
    c.shared = d.shared;
    c.master = d.master;
    for (auto _ : state) {
        state.PauseTiming();
        reopen(d);
        state.ResumeTiming();
        if (CloseDay(c, closeDay).kind != DayCloseResult::Kind::Closed)
            state.SkipWithError("close failed");
    }
}
BENCHMARK(CloseDayThroughTheLayer)->Unit(benchmark::kMillisecond);

// The same reads and rows: the counters, the grouped figures, the cash row, a row per bank, an
// issue and its card's totals per item, the marker, the bank cards summed again.
void CloseDayBare(benchmark::State &state)
{
    Databases &d = databases();
    const QVariantList range = dayRange(closeDay).params();
    for (auto _ : state) {
        state.PauseTiming();
        reopen(d);
        state.ResumeTiming();
        d.shared.begin();
        d.firm.begin();
        const Row count
            = d.firm.rows(QStringLiteral("SELECT count(*) FROM barkod WHERE tarih >= ? AND tarih < ?"), range)
                  .value(0);
        QSqlQuery draw = d.shared.prepare(QStringLiteral("UPDATE kno SET mhkno = mhkno + ? RETURNING mhkno"));
        Database::run(draw, {15 + count.value(0).toInt()}, d.shared);
        draw.next();
        qint64 n = draw.value(0).toLongLong() - 15 - count.value(0).toInt();
        draw.finish();
        d.firm.rows(
            QStringLiteral("SELECT osekli, durum, sum(tut) FROM barkod WHERE tarih >= ? AND tarih < ? "
                           "GROUP BY osekli, durum"),
            range);
        d.firm.rows(QStringLiteral(
                        "SELECT sum(tutar) FROM barkasa WHERE islem = 'NAKİT' AND tarih >= ? AND tarih < ?"),
                    range);
        d.shared.insertRow(QStringLiteral("kasa"),
                           {{QStringLiteral("giren"), moneyParam(Money::fromInt(90000))},
                            {QStringLiteral("kasakayitno"), ++n},
                            {QStringLiteral("tarih"), dayParam(closeDay)}});
        const Rows banks
            = d.firm.rows(QStringLiteral("SELECT bkod, sum(tut) FROM barkod WHERE osekli = 'BANKA/POS' "
                                         "AND tarih >= ? AND tarih < ? GROUP BY bkod"),
                          range);
        for (const Row &b : banks) {
            d.shared.insertRow(QStringLiteral("bankahareket"),
                               {{QStringLiteral("bankakodu"), b.value(0)},
                                {QStringLiteral("yatan"), b.value(1)},
                                {QStringLiteral("kno"), ++n},
                                {QStringLiteral("tarih"), dayParam(closeDay)}});
        }
        const Rows items = d.firm.rows(
            QStringLiteral(
                "SELECT g.kod, g.q, g.t, g.v, s.depo, s.stokismi FROM (SELECT kod, sum(mik) AS q, sum(tut) "
                "AS t, max(kdv) AS v FROM barkod WHERE tarih >= ? AND tarih < ? GROUP BY kod) g LEFT JOIN "
                "stok s ON s.stokkodu = g.kod ORDER BY g.kod"),
            range);
        QSqlQuery issue
            = d.firm.prepare(QStringLiteral("INSERT INTO evrakstok (stokkodu, sad, girencikan, adet, fiyati, "
                                            "tutari, kdv, depo, tarih, kayitno, belge, "
                                            "ilgilikisi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery totals = d.firm.prepare(QStringLiteral(
            "UPDATE stok SET \"toplam cikan mik\" = COALESCE(\"toplam cikan mik\", 0) + ?, \"kalan mik\" = "
            "COALESCE(\"kalan mik\", 0) - ?, \"toplam cikan tut\" = COALESCE(\"toplam cikan tut\", 0) + ? "
            "WHERE "
            "stokkodu = ?"));
        for (const Row &i : items) {
            const Money q = ToMoney(i.value(1)), t = ToMoney(i.value(2));
            ++n;
            Database::run(issue,
                          {i.value(0), i.value(5), QStringLiteral("ÇIKAN"), moneyParam(q), moneyParam(t / q),
                           moneyParam(t), i.value(3), i.value(4), dayParam(closeDay), n,
                           QStringLiteral("Ç-%1-0-0-P-%2-0-0").arg(n).arg(i.value(0).toString()),
                           QStringLiteral("PEŞİN SATIŞLAR")},
                          d.firm);
            Database::run(totals, {moneyParam(q), moneyParam(q), moneyParam(t), i.value(0)}, d.firm);
        }
        d.firm.insertRow(QStringLiteral("barozet"), {{QStringLiteral("tarih"), dayParam(closeDay)}});
        for (const QString &b : kBanks)
            recalcBankCard(d.shared, b);
        d.shared.commit();
        d.firm.commit();
    }
}
BENCHMARK(CloseDayBare)->Unit(benchmark::kMillisecond);

} // namespace

ZEPO_BENCHMARK_MAIN()
