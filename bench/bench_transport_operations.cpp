// The transport operation save on SQLite: 200 finalised own-truck trips of 20 customers posted in
// one booking, against the same reads, rows, card sums and log rows run bare.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "logistics/trips/transport_operations.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::logistics;

namespace transport_operations_bench {
namespace {

constexpr int kLines = 200;
constexpr int kCustomers = 20;
const QDate tripDay(2025, 6, 10);

QString customer(int i)
{
    return QStringLiteral("C%1").arg(i % kCustomers, 3, 10, QLatin1Char('0'));
}

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/trips.sqlite"));
        for (const char *t : {"musteri", "evraklar", "kno", "personeltanit", "personelhareket", "satana",
                              "arac", "arac_nakliye", "arachareket", "masrafhareketi", "user_log", "doviz"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < kCustomers; ++i)
            d.insertRow(QStringLiteral("musteri"),
                        {{QStringLiteral("musterino"), customer(i)},
                         {QStringLiteral("firmaismi"), QStringLiteral("CARİ %1").arg(i)},
                         {QStringLiteral("sube"), QStringLiteral("TL")}});
        d.insertRow(QStringLiteral("satana"),
                    {{QStringLiteral("evr"), 15}, {QStringLiteral("durum"), QString()}});
        d.insertRow(QStringLiteral("arac"),
                    {{QStringLiteral("no"), 7}, {QStringLiteral("plaka"), QStringLiteral("34 AB 1")}});
        // The counter past the card's number, as its save leaves it.
        d.exec(QStringLiteral("UPDATE kno SET mhkno = 7"));
        d.insertRow(
            QStringLiteral("personeltanit"),
            {{QStringLiteral("kod"), QStringLiteral("P1")}, {QStringLiteral("ad"), QStringLiteral("VELİ")}});
        d.insertRow(QStringLiteral("doviz"),
                    {{QStringLiteral("tarih"), QDateTime(tripDay, QTime())},
                     {QStringLiteral("dolar"), moneyParam(Money::fromInt(30))}});
        t.commit();
        return d;
    }());
    return db;
}

void clear(Database &db)
{
    QSqlQuery q(db.qt());
    for (const char *t :
         {"evraklar", "personelhareket", "arac_nakliye", "arachareket", "masrafhareketi", "user_log"})
        q.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
}

QList<TripLine> lines()
{
    QList<TripLine> out;
    for (int i = 0; i < kLines; ++i) {
        TripLine l;
        l[WorkOrderColumn] = QStringLiteral("15");
        l[CustomerNameColumn] = QStringLiteral("CARİ");
        l[RouteColumn] = QStringLiteral("MERSİN");
        l[ContainerColumn] = QStringLiteral("MSCU%1").arg(i);
        l[PlateColumn] = QStringLiteral("34 AB 1");
        l[DriverColumn] = QStringLiteral("VELİ");
        l[PriceColumn] = QStringLiteral("1000");
        l[FinaliseColumn] = QStringLiteral("OK");
        l[AdvanceColumn] = QStringLiteral("250");
        l[CustomerCodeColumn] = customer(i);
        out << l;
    }
    return out;
}

void TransportSave(benchmark::State &state)
{
    Database &db = database();
    TransportSaveWork w;
    w.firm = w.shared = w.master = db;
    w.userCode = QStringLiteral("bench");
    w.stockCode = QStringLiteral("NAK");
    w.expenseCode = QStringLiteral("KIRA");
    const QList<TripLine> grid = lines();
    for (auto _ : state) {
        if (!SaveTransportOperations(w, grid, tripDay, TransportSaveMode::New).saved())
            state.SkipWithError("save failed");
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(TransportSave)->Unit(benchmark::kMillisecond);

// The same database work bare, each statement prepared once: the work order, plate, driver, rate
// and customers' currencies read, the counter drawn; per line the trip, the freight line, the
// income row, the staff row and the vehicle's freight and advance rows with the program's columns;
// the customer, vehicle and staff cards summed again, one statement each; the log rows after.
void TransportSaveBare(benchmark::State &state)
{
    Database &db = database();
    const Dialect &d = db.dialect();
    const QString tripSql
        = QStringLiteral("INSERT INTO arac_nakliye (\"2iskele\", aciklama, aktarma, ano, avans, b1, b2, "
                         "bekleme, c_kno, c_kod, depolama, "
                         "fabrika, fiyat, forklift, ftdkno, ftkno, \"global\", guzergah, hgs, ieno, iscilik, "
                         "kalmar, kalmar_tur, kantar, "
                         "kantar2, kira_kno, kira_kod, kira_tutar, kiralik_bekleme, kno, komisyon, kont_no1, "
                         "kont_no2, kont_tip, mesai, "
                         "ozet_beyan, plaka, ref_no, s1, sefer, sigorta, sofor, sorumlu, tarih) VALUES (%1)")
              .arg(bench::marks(44));
    const QString ledgerSql = QStringLiteral("INSERT INTO evraklar (fisno, tarih, vadetarihi, tutar, borc, "
                                             "alacak, belge, islem, musterikodu, kayitno, "
                                             "kasakayitno, kayit, transfer, stokismi, fad, ad, pbirim, b1, "
                                             "b2, nevi1, nevi2, stokkodu, miktar, fiyati, "
                                             "iskonto, kdv, cekno, fiyatf, tutarf, s1, s2, fisno2, faturano, "
                                             "fatura_kno, tevkifat_oran, tevkifat_tutar) "
                                             "VALUES (%1)")
                                  .arg(bench::marks(36));
    const QString incomeSql = QStringLiteral("INSERT INTO masrafhareketi (aciklama, b1, belge, cari_kno, "
                                             "fisno, grubu, hesap_isim, hesap_kod, kayitno, kdv, "
                                             "masrafismi, masrafkodu, tarih, tutarf, tutari) VALUES (%1)")
                                  .arg(bench::marks(15));
    const QString staffSql = QStringLiteral("INSERT INTO personelhareket (kod, ad, grup, tarih, fis, islem, "
                                            "ack, borc, alacak, tutar, tutarf, kno, belge, "
                                            "mtar, b1, s1, hesap_kod, hesap_isim) VALUES (%1)")
                                 .arg(bench::marks(18));
    const QString vehicleSql = QStringLiteral("INSERT INTO arachareket (ack, ano, b1, cari_kno, fis, "
                                              "fis_kno, fiyat, ieno, islem, kno, kod, miktar, mno, "
                                              "plaka, s1, tarih, tutar) VALUES (%1)")
                                   .arg(bench::marks(17));
    const QString logSql = bench::userLogInsert();
    QStringList customers;
    QVariantList customerParams;
    for (int i = 0; i < kCustomers; ++i) {
        customers << QStringLiteral("?");
        customerParams << customer(i);
    }
    const QString customerSums
        = QStringLiteral(
              "UPDATE musteri SET borc = t.b, alacak = t.a, bakiye = t.b - t.a FROM (SELECT musterikodu AS "
              "k, %1 AS b, %2 AS a FROM evraklar WHERE musterikodu IN (%3) GROUP BY musterikodu) t WHERE "
              "musteri.musterino = t.k")
              .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")),
                   customers.join(QStringLiteral(", ")));
    const QString vehicleSums
        = QStringLiteral(
              "UPDATE arac SET giren = t.g, cikan = t.c, kalan = t.g - t.c FROM (SELECT ano AS k, %1 AS g, "
              "%2 AS c FROM arachareket WHERE ano = ? GROUP BY ano) t WHERE arac.\"no\" = t.k")
              .arg(d.sumMoney(QStringLiteral(
                                  "CASE WHEN islem IN ('GELİR', 'NAKLİYE', 'ÇALIŞMA') THEN tutar ELSE 0 END"),
                              2),
                   d.sumMoney(
                       QStringLiteral(
                           "CASE WHEN islem NOT IN ('GELİR', 'NAKLİYE', 'ÇALIŞMA') THEN tutar ELSE 0 END"),
                       2));
    const QString staffSums
        = QStringLiteral(
              "UPDATE personeltanit SET borc = t.b, alacak = t.a, bakiye = t.b - t.a FROM (SELECT kod AS k, "
              "%1 AS b, %2 AS a FROM personelhareket WHERE kod = ? GROUP BY kod) t WHERE personeltanit.kod = "
              "t.k")
              .arg(d.sumMoney(QStringLiteral("borc"), 2), d.sumMoney(QStringLiteral("alacak"), 2));
    const QVariant zero = moneyParam(Money()), price = moneyParam(Money::fromInt(1000)),
                   advance = moneyParam(Money::fromInt(250)), seven = moneyParam(Money::fromInt(7)),
                   order = moneyParam(Money::fromInt(15)), one = moneyParam(Money::fromInt(1));
    const QVariant day = dayParam(tripDay);
    for (auto _ : state) {
        QList<QVariantList> logs;
        const QString failed = transact(db, [&]() -> QString {
            const Scalar open = db.scalar(QStringLiteral("SELECT COUNT(*) FROM satana WHERE evr = ? AND "
                                                         "COALESCE(durum, '') = ''"),
                                          {order});
            const Scalar vehicle = db.scalar(QStringLiteral("SELECT \"no\" FROM arac WHERE plaka = ?"),
                                             {QStringLiteral("34 AB 1")});
            const Rows driver = db.rows(QStringLiteral("SELECT kod, grup FROM personeltanit WHERE ad = ?"),
                                        {QStringLiteral("VELİ")});
            const Rows rate
                = db.rows(QStringLiteral("SELECT dolar, euro FROM doviz WHERE tarih >= ? AND tarih < ? "
                                         "ORDER BY tarih LIMIT 1"),
                          dayRange(tripDay).params());
            const Scalar drawn
                = db.scalar(QStringLiteral("UPDATE kno SET mhkno = COALESCE(mhkno, 0) + ? RETURNING mhkno"),
                            {2 * (kLines + 1) + 2});
            if (!open.ok() || !vehicle.ok() || !driver.ok() || !rate.ok() || !drawn.ok())
                return open.error + vehicle.error + driver.error + rate.error + drawn.error;
            for (int i = 0; i < kCustomers; ++i)
                if (const Scalar sign = db.scalar(
                        QStringLiteral("SELECT sube FROM musteri WHERE musterino = ?"), {customer(i)});
                    !sign.ok())
                    return sign.error;
            const qint64 base = ToMoney(drawn.value).wholePart() - (2 * (kLines + 1) + 2);
            for (int i = 0; i < kLines; ++i) {
                const QVariant t = moneyParam(Money::fromInt(base + i + 1)),
                               s = moneyParam(Money::fromInt(base + kLines + 2 + i + 1));
                const QString container = QStringLiteral("MSCU%1").arg(i);
                QVariantList trip {zero,
                                   QString(),
                                   zero,
                                   seven,
                                   advance,
                                   QString(),
                                   QString(),
                                   zero,
                                   t,
                                   customer(i),
                                   zero,
                                   QString(),
                                   price,
                                   zero,
                                   zero,
                                   zero,
                                   zero,
                                   QStringLiteral("MERSİN"),
                                   zero,
                                   order,
                                   zero,
                                   zero,
                                   QString(),
                                   zero,
                                   zero,
                                   zero,
                                   QString(),
                                   zero,
                                   zero,
                                   t,
                                   zero,
                                   container,
                                   QString(),
                                   QStringLiteral("40 DC"),
                                   zero,
                                   zero,
                                   QStringLiteral("34 AB 1"),
                                   QString(),
                                   zero,
                                   QString(),
                                   zero,
                                   QStringLiteral("VELİ"),
                                   QString(),
                                   day};
                const QString code
                    = QStringLiteral("Ç-AR-%1-0-0-%2-0.20-NAK-0").arg(base + i + 1).arg(customer(i));
                QVariantList ledger {QStringLiteral("15"),
                                     day,
                                     day,
                                     price,
                                     price,
                                     zero,
                                     code,
                                     QStringLiteral("ÇIKAN"),
                                     customer(i),
                                     t,
                                     zero,
                                     QStringLiteral("5"),
                                     zero,
                                     QStringLiteral("MERSİN"),
                                     QStringLiteral("CARİ"),
                                     QStringLiteral("CARİ"),
                                     QStringLiteral("TL"),
                                     QStringLiteral("0"),
                                     QStringLiteral("MERKEZ"),
                                     QString(),
                                     QStringLiteral("34 AB 1"),
                                     QStringLiteral("NAK"),
                                     one,
                                     price,
                                     zero,
                                     zero,
                                     QStringLiteral("Nakliye"),
                                     QStringLiteral("0"),
                                     QStringLiteral("1,000.00"),
                                     zero,
                                     zero,
                                     container,
                                     QStringLiteral(""),
                                     zero,
                                     moneyParam(*Money::parse(u"0.2")),
                                     moneyParam(Money::fromInt(40))};
                QVariantList income {QStringLiteral("CARİ-MERSİN"),
                                     QStringLiteral("34 AB 1"),
                                     QStringLiteral("A-%1-0-NAK").arg(base + i + 1),
                                     t,
                                     QStringLiteral("15"),
                                     QStringLiteral("GELİR"),
                                     QStringLiteral("CARİ"),
                                     customer(i),
                                     t,
                                     zero,
                                     QStringLiteral("ARAÇ KİRA GELİRİ"),
                                     QStringLiteral("NAK"),
                                     day,
                                     QStringLiteral("1,000.00"),
                                     price};
                QVariantList staff {QStringLiteral("P1"),
                                    QStringLiteral("VELİ"),
                                    QString(),
                                    day,
                                    QStringLiteral("15"),
                                    QStringLiteral("HAKEDİŞ"),
                                    QStringLiteral("MERSİN"),
                                    zero,
                                    advance,
                                    advance,
                                    QStringLiteral("250.00"),
                                    s,
                                    QStringLiteral("G-%1-0-0-P1").arg(base + kLines + 2 + i + 1),
                                    QStringLiteral("OPERASYON"),
                                    QStringLiteral("-"),
                                    t,
                                    QString(),
                                    QString()};
                for (const auto &[sql, values] : {std::pair {&tripSql, &trip},
                                                  {&ledgerSql, &ledger},
                                                  {&incomeSql, &income},
                                                  {&staffSql, &staff}})
                    if (QString e = db.exec(*sql, *values).error; !e.isEmpty())
                        return e;
                for (const auto &[kind, amount] :
                     {std::pair {QStringLiteral("NAKLİYE"), price}, {QStringLiteral("AVANS"), advance}})
                    if (QString e
                        = db.exec(vehicleSql,
                                  {QStringLiteral("CARİ - MERSİN"), seven, QStringLiteral("-"), t,
                                   QStringLiteral("15"), t, amount, order, kind, t, QStringLiteral("-"), one,
                                   zero, QStringLiteral("34 AB 1"), zero, day, amount})
                              .error;
                        !e.isEmpty())
                        return e;
                logs << bench::userLogRow(tripDay, QStringLiteral("NAKLİYE OPERASYON"), t,
                                          QStringLiteral("MERSİN"), customer(i), price);
            }
            for (const auto &[sql, params] : {std::pair {&customerSums, customerParams},
                                              {&vehicleSums, QVariantList {seven}},
                                              {&staffSums, QVariantList {QStringLiteral("P1")}}})
                if (QString e = db.exec(*sql, params).error; !e.isEmpty())
                    return e;
            return {};
        });
        if (failed.isEmpty())
            bench::writeAll(db, logSql, logs);
        if (!failed.isEmpty())
            state.SkipWithError(failed.toUtf8().constData());
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(TransportSaveBare)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace transport_operations_bench

ZEPO_BENCHMARK_MAIN();
