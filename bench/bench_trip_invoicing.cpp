// Invoicing 500 finalised trips on SQLite, one invoice a trip (freight and a waiting charge), against
// the same lines and headers written and the same ledger rows updated by prepared statements in one
// bare transaction.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "logistics/invoicing/trip_invoicing.h"
#include "logistics/trips/transport_operations.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::logistics;

namespace trip_invoicing_bench {
namespace {

const int kTrips = bench::scaled(500);
const QDate tripDay(2025, 6, 10);

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/invoicing.sqlite"));
        for (const char *t :
             {"musteri", "evraklar", "kno", "personeltanit", "personelhareket", "satana", "arac",
              "arac_nakliye", "arachareket", "masrafhareketi", "user_log", "doviz", "datalar", "detay"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        d.insertRow(QStringLiteral("musteri"),
                    {{QStringLiteral("musterino"), QStringLiteral("C1")},
                     {QStringLiteral("firmaismi"), QStringLiteral("CARİ")},
                     {QStringLiteral("sube"), QStringLiteral("TL")}});
        d.insertRow(QStringLiteral("satana"),
                    {{QStringLiteral("evr"), 15}, {QStringLiteral("durum"), QString()}});
        d.insertRow(QStringLiteral("arac"),
                    {{QStringLiteral("no"), 7},
                     {QStringLiteral("plaka"), QStringLiteral("34 AB 1")},
                     {QStringLiteral("vda"), QStringLiteral("0")}});
        // The counter past the card's number, as its save leaves it.
        d.exec(QStringLiteral("UPDATE kno SET mhkno = 7"));
        d.insertRow(
            QStringLiteral("personeltanit"),
            {{QStringLiteral("kod"), QStringLiteral("P1")}, {QStringLiteral("ad"), QStringLiteral("VELİ")}});
        QList<TripLine> lines;
        for (int i = 0; i < kTrips; ++i) {
            TripLine l;
            l[WorkOrderColumn] = QStringLiteral("15");
            l[CustomerNameColumn] = QStringLiteral("CARİ");
            l[RouteColumn] = QStringLiteral("MERSİN");
            l[ContainerColumn] = QStringLiteral("MSCU%1").arg(i);
            l[PlateColumn] = QStringLiteral("34 AB 1");
            l[DriverColumn] = QStringLiteral("VELİ");
            l[PriceColumn] = QStringLiteral("1000");
            l[FirstChargeColumn] = QStringLiteral("100");
            l[FinaliseColumn] = QStringLiteral("OK");
            l[CustomerCodeColumn] = QStringLiteral("C1");
            lines << l;
        }
        TransportSaveWork w;
        w.firm = w.shared = w.master = d;
        w.stockCode = QStringLiteral("NAK");
        SaveTransportOperations(w, lines, tripDay, TransportSaveMode::New);
        return d;
    }());
    return db;
}

// The trips and their rows as the posting left them.
void reset(Database &db)
{
    QSqlQuery q(db.qt());
    for (const char *sql :
         {"DELETE FROM datalar", "DELETE FROM detay", "DELETE FROM user_log",
          "UPDATE arac_nakliye SET ftkno = 0, ftdkno = 0",
          "UPDATE evraklar SET tutar = fiyati, borc = fiyati, kdv = 0, fatura_kno = 0, faturad_kno = 0",
          "UPDATE arachareket SET tutar = fiyat, kdv_tutar = 0, fatura_kno = 0, faturad_kno = 0"})
        q.exec(QString::fromLatin1(sql));
}

qint64 firstTrip()
{
    QSqlQuery q(database().qt());
    q.exec(QStringLiteral("SELECT MIN(kno) FROM arac_nakliye"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

void TripInvoicing(benchmark::State &state)
{
    Database &db = database();
    TripInvoiceWork w;
    w.firm = w.shared = db;
    w.stockCode = QStringLiteral("NAK");
    TripInvoiceRequest in;
    const qint64 first = firstTrip();
    for (int i = 0; i < kTrips; ++i)
        in.trips << SelectedTrip {first + i,
                                  i + 1,
                                  QStringLiteral("10/06/2025"),
                                  QStringLiteral("MERSİN"),
                                  QStringLiteral("34 AB 1"),
                                  QStringLiteral("1000")};
    in.customer.code = QStringLiteral("C1");
    in.customer.title = QStringLiteral("CARİ");
    in.currency = QStringLiteral("TL");
    in.rate = QStringLiteral("1");
    in.series = QStringLiteral("NK");
    in.firstNumber = QStringLiteral("1");
    in.invoiceDate = in.dueDate = tripDay;
    in.panelTotal = Money::fromInt(1);
    for (auto _ : state) {
        if (InvoiceWorkOrderTrips(w, in, [](const QString &) { return true; }).kind
            != TripInvoiceResult::Kind::Invoiced)
            state.SkipWithError("invoicing failed");
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTrips);
}
BENCHMARK(TripInvoicing)->Unit(benchmark::kMillisecond);

// Per trip its two lines and its header inserted, the trip, its two customer rows and its two
// vehicle rows updated with their links and VAT; the counters once.
void BareInvoicingStatements(benchmark::State &state)
{
    Database &db = database();
    const QString day = tripDay.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const qint64 first = firstTrip();
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery counter(db.qt()), line(db.qt()), header(db.qt()), trip(db.qt()), ledger(db.qt()),
            vehicle(db.qt());
        counter.exec(QStringLiteral("UPDATE kno SET ftkno = ftkno + %1, ftdkno = ftdkno + %2")
                         .arg(2 * (kTrips + 1))
                         .arg(15 * (kTrips + 1) - 14));
        line.prepare(QStringLiteral(
            "INSERT INTO detay (tarih, evrak, skod, sad, miktar, fiyat, isk, kdv, tutar, belge, "
            "tevkifat_oran, "
            "tevkifat_tutar, evr, kalite, parca, kap, rhmi, rhfiyat, rhtutar, hal, b1, s1, depo) VALUES (?, "
            "?, "
            "'34 AB 1', 'MERSİN', 1, ?, 0, 20, ?, 'Nakliye', '0', 0, ?, 'TL', 0, 'ADET', 'S', ?, 0, 'H', "
            "'ARAÇ', 0, 'MERKEZ')"));
        header.prepare(QStringLiteral(
            "INSERT INTO datalar (evr, fatno, seri, tarih, irsaliye_tarihi, s_kod, vadetarihi, islem, belge, "
            "evrak, bos, b1, m_kod, firma, m_ad, m_firma, tel, m_tel, kdv, yalniz, miktar, top, aratop, "
            "iskf, "
            "kdvf, gtop, tevkifat_tutar, tevkifat_kodu, s1, pkodu, ieno) VALUES (?, ?, 'NK', ?, ?, "
            "'10/06/2025', ?, 'SATIŞ', ?, '-', '-', '-', 'C1', 'CARİ', 'CARİ', 'CARİ', 'TL', 'TL', 1, 'TL', "
            "1, "
            "1100, 1100, 0, 220, 1320, 0, '-', 1, 'OPERASYON', 15)"));
        trip.prepare(
            QStringLiteral("UPDATE arac_nakliye SET c_kod = 'C1', ftkno = ?, ftdkno = ? WHERE kno = ?"));
        ledger.prepare(QStringLiteral(
            "UPDATE evraklar SET pbirim = 'TL', musterikodu = 'C1', fatura_kno = ?, faturad_kno = ?, "
            "fiyati = ?, tutar = ?, borc = ?, kdv = 20 WHERE kayitno = ? AND cekno = ?"));
        vehicle.prepare(QStringLiteral("UPDATE arachareket SET fatura_kno = ?, faturad_kno = ?, kdv_tutar = "
                                       "?, tutar = ? WHERE cari_kno = ? "
                                       "AND islem = ?"));
        bool ok = true;
        for (int i = 0; i < kTrips && ok; ++i) {
            const double t = double(first + i), key = 2.0 * i + 2, base = 15.0 * i + 1;
            for (const auto &[id, amount, mark, kind] :
                 {std::tuple {base, 1000.0, QStringLiteral("Nakliye"), QStringLiteral("NAKLİYE")},
                  std::tuple {base + 1, 100.0, QStringLiteral("1"), QStringLiteral("GELİR")}}) {
                for (const QVariant &v : QVariantList {day, QString::number(id), amount, amount, key, amount})
                    line.addBindValue(v);
                for (const QVariant &v : QVariantList {key, id, amount, amount * 1.2, amount * 1.2, t, mark})
                    ledger.addBindValue(v);
                for (const QVariant &v : QVariantList {key, id, amount * 0.2, amount * 1.2, t, kind})
                    vehicle.addBindValue(v);
                ok = ok && line.exec() && ledger.exec() && vehicle.exec();
            }
            for (const QVariant &v : QVariantList {key, base, t})
                trip.addBindValue(v);
            for (const QVariant &v : QVariantList {key, QString::number(i + 1), day, day, day,
                                                   QStringLiteral("S-%1-0-0-%1-0-0").arg(key)})
                header.addBindValue(v);
            ok = ok && trip.exec() && header.exec();
        }
        db.qt().commit();
        if (!ok)
            state.SkipWithError("statement failed");
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTrips);
}
BENCHMARK(BareInvoicingStatements)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace trip_invoicing_bench

ZEPO_BENCHMARK_MAIN();
