// Closing a till day of 20,000 lines and 2,000 items over three POS banks through the posting
// layer (SQLite, the shared database in a file of its own), against bare prepared statements
// reading and writing the same rows, totals and bank cards, committed across the two files as the
// program commits them.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "pos/day_end.h"

#include <QDataStream>
#include <QSqlQuery>
#include <QUuid>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::pos;

namespace day_end_bench {
namespace {

const QDate closeDay(2024, 6, 30);
const int kLines = bench::scaled(20000);
const int kItems = bench::scaled(2000);
const QStringList kBanks {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};

struct Databases
{
    QTemporaryDir dir;
    Database firm, shared, master;
};

Databases &databases()
{
    static Databases &d = bench::keep<Databases>([] {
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
    }());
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

// The same database work bare, each statement prepared once, amounts summed exactly: the
// counters, the day's figures as the program reads them, the cash row, a row per bank, an issue with
// every column and its card's six totals per item, the marker, the bank cards summed again; and
// the two files committed as the program commits them, the shared side first with a copy of the
// firm side's writes, the pair's rows dropped after.
void CloseDayBare(benchmark::State &state)
{
    Databases &d = databases();
    const QVariantList range = dayRange(closeDay).params();
    const Dialect &dl = d.firm.dialect();
    const auto sum = [&](const QString &column) { return dl.sumMoney(column); };
    const QString issueSql = QStringLiteral("INSERT INTO evrakstok (isk, kdv, depo, adet, fiyati, tutari, "
                                            "irsaliyeno, faturano, ilgilikisi, cinsi, "
                                            "girencikan, fisno, kayitno, belge, fiyatf, tutarf, tarih, "
                                            "stokkodu, sad, musterino, hesap_kod) VALUES (?, ?, "
                                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList sets, returned;
    for (const char *c : {"toplam giran mik", "toplam cikan mik", "kalan mik", "toplam giren tut",
                          "toplam cikan tut", "kalan tut"}) {
        sets << QStringLiteral("\"%1\" = COALESCE(\"%1\", 0) + ?").arg(QString::fromLatin1(c));
        returned << QStringLiteral("\"%1\"").arg(QString::fromLatin1(c));
    }
    const QString totalsSql = QStringLiteral("UPDATE stok SET %1 WHERE stokkodu = ? RETURNING %2")
                                  .arg(sets.join(QStringLiteral(", ")), returned.join(QStringLiteral(", ")));
    const QString pairSql
        = QStringLiteral("INSERT INTO kayit_karari (cift, hedef, tarih, komutlar) VALUES (?, ?, ?, ?)");
    const QVariant zero = moneyParam(Money());
    for (const Database &db : {d.firm, d.shared})
        schema::ensureTable(db, schema::table(QStringLiteral("kayit_karari")));
    for (auto _ : state) {
        state.PauseTiming();
        reopen(d);
        state.ResumeTiming();
        d.shared.begin();
        d.firm.begin();
        // The firm side's writes, kept for the shared side's copy.
        QList<std::pair<QString, QVariantList>> firmWrites;
        const auto firmWrite = [&](const QString &sql, const QVariantList &values) {
            firmWrites.append({sql, values});
            return d.firm.rows(sql, values);
        };
        const Rows till = d.firm.rows(
            QStringLiteral("SELECT %1, MAX(kno) FROM barkasa WHERE islem = ? AND tarih >= ? AND tarih < ?")
                .arg(sum(QStringLiteral("tutar"))),
            QVariantList {QStringLiteral("NAKİT")} + range);
        const Rows kinds = d.firm.rows(
            QStringLiteral(
                "SELECT osekli, durum, %1, COUNT(*) FROM barkod WHERE tarih >= ? AND tarih < ? GROUP BY "
                "osekli, durum")
                .arg(sum(QStringLiteral("tut"))),
            range);
        const Rows count
            = d.firm.rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CASE WHEN osekli = ? THEN bkod "
                                         "END) FROM barkod WHERE tarih >= ? AND tarih < ?"),
                          QVariantList {QStringLiteral("BANKA/POS")} + range);
        const Scalar drawn
            = d.shared.scalar(QStringLiteral("UPDATE kno SET mhkno = COALESCE(mhkno, 0) + ? RETURNING mhkno"),
                              {15 + count.value(0).value(0).toInt()});
        qint64 n = ToMoney(drawn.value).wholePart() - 15 - count.value(0).value(0).toInt();
        benchmark::DoNotOptimize(till.size() + kinds.size());
        d.shared.insertRow(QStringLiteral("kasa"),
                           {{QStringLiteral("giren"), moneyParam(Money::fromInt(90000))},
                            {QStringLiteral("kasakayitno"), ++n},
                            {QStringLiteral("tarih"), dayParam(closeDay)}});
        const Rows banks
            = d.firm.rows(QStringLiteral("SELECT bkod, %1 FROM barkod WHERE osekli = 'BANKA/POS' AND tarih "
                                         ">= ? AND tarih < ? GROUP BY bkod")
                              .arg(sum(QStringLiteral("tut"))),
                          range);
        for (const Row &b : banks)
            d.shared.insertRow(QStringLiteral("bankahareket"),
                               {{QStringLiteral("bankakodu"), b.value(0)},
                                {QStringLiteral("yatan"), b.value(1)},
                                {QStringLiteral("kno"), ++n},
                                {QStringLiteral("tarih"), dayParam(closeDay)}});
        const Rows items = d.firm.rows(
            QStringLiteral(
                "SELECT g.kod, g.q, g.t, g.v, g.n, s.stokkodu, s.depo, s.stokismi, s.grubu1, s.grubu2, "
                "s.grubu3 FROM (SELECT kod, %1 AS q, %2 AS t, MAX(kdv) AS v, MAX(ad) AS n FROM barkod WHERE "
                "tarih >= ? AND tarih < ? GROUP BY kod) g LEFT JOIN stok s ON s.stokkodu = g.kod ORDER BY "
                "g.kod")
                .arg(sum(QStringLiteral("mik")), sum(QStringLiteral("tut"))),
            range);
        const QDateTime day(closeDay, QTime(0, 0), Qt::UTC);
        for (const Row &i : items) {
            const Money q = ToMoney(i.value(1)), t = ToMoney(i.value(2));
            const QString code = i.value(0).toString();
            ++n;
            firmWrite(issueSql,
                      {zero,
                       i.value(3),
                       i.value(6),
                       moneyParam(q),
                       moneyParam(t / q),
                       moneyParam(t),
                       QString(),
                       QStringLiteral("0"),
                       QStringLiteral("PEŞİN SATIŞLAR"),
                       QStringLiteral("0"),
                       QStringLiteral("ÇIKAN"),
                       QStringLiteral("-"),
                       moneyParam(Money::fromInt(n)),
                       QStringLiteral("Ç-%1-0-0-P-%2-0-0").arg(n).arg(code),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       day,
                       code,
                       i.value(7),
                       QString(),
                       QString()});
            firmWrite(totalsSql,
                      {zero, moneyParam(q), moneyParam(-q), zero, moneyParam(t), moneyParam(-t), code});
        }
        firmWrite(QStringLiteral(
                      "INSERT INTO barozet (tarih, kon, kkst, kog, kno, fark) VALUES (?, ?, ?, ?, ?, ?)"),
                  {dayParam(closeDay), zero, zero, zero, zero, zero});
        for (const QString &b : kBanks)
            recalcBankCard(d.shared, b);
        QByteArray copy;
        {
            QDataStream out(&copy, QIODevice::WriteOnly);
            out << qint32(firmWrites.size());
            for (const auto &[sql, values] : firmWrites) {
                QVariantList stored;
                for (const QVariant &v : values)
                    stored << d.firm.bindable(v);
                out << sql << stored;
            }
        }
        const QString pair = QUuid::createUuid().toString(QUuid::WithoutBraces);
        d.shared.exec(pairSql, {pair, d.firm.name(), day, copy});
        d.firm.exec(pairSql, {pair, d.shared.name(), day, QVariant(QMetaType::fromType<QByteArray>())});
        d.shared.commit();
        d.firm.commit();
        for (const Database &db : {d.shared, d.firm})
            db.exec(QStringLiteral("DELETE FROM kayit_karari WHERE cift = ?"), {pair});
    }
}
BENCHMARK(CloseDayBare)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace day_end_bench

ZEPO_BENCHMARK_MAIN()
