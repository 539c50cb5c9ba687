// The transport operation save on SQLite: 200 finalised own-truck trips of 20 customers posted in
// one booking, against the same rows written by prepared INSERTs in one bare transaction.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "logistics/trips/transport_operations.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::logistics;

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
    static Database db = [] {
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
        d.insertRow(
            QStringLiteral("personeltanit"),
            {{QStringLiteral("kod"), QStringLiteral("P1")}, {QStringLiteral("ad"), QStringLiteral("VELİ")}});
        d.insertRow(QStringLiteral("doviz"),
                    {{QStringLiteral("tarih"), QDateTime(tripDay, QTime())},
                     {QStringLiteral("dolar"), moneyParam(Money::fromInt(30))}});
        t.commit();
        return d;
    }();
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

// Per line the trip, the freight line, the income row, the staff row, the freight and advance
// rows of the vehicle and the log row; the counter once.
void BareTransportStatements(benchmark::State &state)
{
    Database &db = database();
    const QString day = tripDay.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery counter(db.qt()), trip(db.qt()), ledger(db.qt()), income(db.qt()), staff(db.qt()),
            vehicle(db.qt()), log(db.qt());
        counter.exec(QStringLiteral("UPDATE kno SET mhkno = mhkno + %1").arg(2 * (kLines + 1) + 2));
        trip.prepare(
            QStringLiteral("INSERT INTO arac_nakliye (kno, c_kno, c_kod, ano, tarih, ieno, sofor, kont_tip, "
                           "kont_no1, guzergah, fiyat, plaka, avans) VALUES (?, ?, ?, 7, ?, 15, 'VELİ', "
                           "'40 DC', ?, 'MERSİN', 1000, '34 AB 1', 250)"));
        ledger.prepare(
            QStringLiteral("INSERT INTO evraklar (kayitno, fisno, tarih, vadetarihi, borc, alacak, tutar, "
                           "fiyati, miktar, islem, belge, musterikodu, cekno, stokkodu, stokismi, fad, "
                           "ad, pbirim, nevi2, tevkifat_oran, tevkifat_tutar) VALUES (?, '15', ?, ?, "
                           "1000, 0, 1000, 1000, 1, 'ÇIKAN', ?, ?, 'Nakliye', '34 AB 1', 'MERSİN', "
                           "'CARİ', 'CARİ', 'TL', '34 AB 1', 0.2, 40)"));
        income.prepare(
            QStringLiteral("INSERT INTO masrafhareketi (tarih, fisno, masrafismi, grubu, masrafkodu, "
                           "belge, aciklama, tutari, kayitno, cari_kno, b1) VALUES (?, '15', 'ARAÇ "
                           "KİRA GELİRİ', 'GELİR', 'NAK', ?, 'CARİ-MERSİN', 1000, ?, ?, '34 AB 1')"));
        staff.prepare(
            QStringLiteral("INSERT INTO personelhareket (kno, s1, belge, tarih, alacak, borc, tutar, ad, "
                           "kod, islem, fis, mtar) VALUES (?, ?, ?, ?, 250, 0, 250, 'VELİ', 'P1', "
                           "'HAKEDİŞ', '15', 'OPERASYON')"));
        vehicle.prepare(
            QStringLiteral("INSERT INTO arachareket (cari_kno, kno, mno, tarih, fis, ack, kod, plaka, "
                           "islem, fiyat, miktar, tutar, ano, ieno) VALUES (?, ?, ?, ?, '15', "
                           "'CARİ - MERSİN', '-', '34 AB 1', ?, ?, 1, ?, 7, 15)"));
        log.prepare(
            QStringLiteral("INSERT INTO user_log (kod, tarih, sayfa, islem_id, islem_ack, islem_tipi, "
                           "islem_kodu, islem_tutar) VALUES ('bench', ?, 'NAKLİYE OPERASYON', ?, "
                           "'MERSİN', 'YENİ KAYIT', ?, 1000)"));
        bool ok = true;
        for (int i = 0; i < kLines && ok; ++i) {
            const double t = 100 + i + 1;
            const double s = 100 + kLines + 2 + i + 1;
            for (const QVariant &v : QVariantList {t, t, customer(i), day, QStringLiteral("MSCU%1").arg(i)})
                trip.addBindValue(v);
            for (const QVariant &v :
                 QVariantList {t, day, day, QStringLiteral("Ç-AR-%1-0-0-x-0-NAK-0").arg(t), customer(i)})
                ledger.addBindValue(v);
            for (const QVariant &v : QVariantList {day, QStringLiteral("A-%1-0-NAK").arg(t), t, t})
                income.addBindValue(v);
            for (const QVariant &v : QVariantList {s, t, QStringLiteral("G-%1-0-0-P1").arg(s), day})
                staff.addBindValue(v);
            ok = trip.exec() && ledger.exec() && income.exec() && staff.exec();
            for (const auto &[kind, amount] :
                 {std::pair {QStringLiteral("NAKLİYE"), 1000.0}, {QStringLiteral("AVANS"), 250.0}}) {
                for (const QVariant &v : QVariantList {t, t, t, day, kind, amount, amount})
                    vehicle.addBindValue(v);
                ok = ok && vehicle.exec();
            }
            for (const QVariant &v : QVariantList {day, t, customer(i)})
                log.addBindValue(v);
            ok = ok && log.exec();
        }
        db.qt().commit();
        if (!ok)
            state.SkipWithError("statement failed");
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BareTransportStatements)->Unit(benchmark::kMillisecond);

} // namespace

ZEPO_BENCHMARK_MAIN();
