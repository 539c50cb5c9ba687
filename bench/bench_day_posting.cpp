// Posting a day of 500 operations on SQLite (vehicle, debit, back-link, every other one collected
// into the cash book, every fifth on a hired vehicle), against the same reads, counters, rows,
// card sums and log rows run bare.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "ops/daily/operation_posting.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace day_posting_bench {
namespace {

constexpr int kRows = 500;
const QDate postingDay(2025, 6, 10);

class YesDialogs : public Dialogs
{
public:
    void say(const QString &, Icon, const QString &) override { }
    Answer ask(const QString &, Buttons, Answer, Icon, const QString &) override { return Answer::Yes; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
};

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/day.sqlite"));
        for (const char *t : {"musteri", "evraklar", "kno", "kasa", "dolar", "euro", "arac", "arachareket",
                              "arac_operasyon", "arac_personel", "masrafhareketi", "datalar", "user_log"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        d.insertRow(QStringLiteral("musteri"),
                    {{QStringLiteral("musterino"), QStringLiteral("120.01")},
                     {QStringLiteral("firmaismi"), QStringLiteral("ALFA")},
                     {QStringLiteral("sube"), QStringLiteral("TL")}});
        d.insertRow(QStringLiteral("musteri"),
                    {{QStringLiteral("musterino"), QStringLiteral("320.01")},
                     {QStringLiteral("firmaismi"), QStringLiteral("BETA")},
                     {QStringLiteral("sube"), QStringLiteral("TL")}});
        for (int v = 1; v <= 20; ++v)
            d.insertRow(QStringLiteral("arac"),
                        {{QStringLiteral("no"), v},
                         {QStringLiteral("kod"), QStringLiteral("V%1").arg(v)},
                         {QStringLiteral("plaka"), QStringLiteral("34 AB %1").arg(v)},
                         {QStringLiteral("vda"), QStringLiteral("0.20")}});
        // The counter past the cards' numbers, as their saves leave it.
        d.exec(QStringLiteral("UPDATE kno SET mhkno = 20"));
        for (int i = 0; i < kRows; ++i)
            d.insertRow(QStringLiteral("arac_operasyon"),
                        {{QStringLiteral("tarih"), dayParam(postingDay)},
                         {QStringLiteral("fis"), QString::number(i + 1)},
                         {QStringLiteral("plaka"), QStringLiteral("34 AB %1").arg(i % 20 + 1)},
                         {QStringLiteral("ano"), i % 20 + 1},
                         {QStringLiteral("bas_saat"), QStringLiteral("09:00")},
                         {QStringLiteral("bit_saat"), QStringLiteral("18:00")},
                         {QStringLiteral("cari_kod"), QStringLiteral("120.01")},
                         {QStringLiteral("calisma_yeri"), QStringLiteral("KARTAL")},
                         {QStringLiteral("yapilan_is"), QStringLiteral("KAZI")},
                         {QStringLiteral("tutar"), moneyParam(Money::fromInt(1000))},
                         {QStringLiteral("tahsilat"), moneyParam(Money::fromInt(i % 2 ? 300 : 0))},
                         {QStringLiteral("kira_kod"), i % 5 ? QString() : QStringLiteral("320.01")},
                         {QStringLiteral("kira_tutar"), moneyParam(Money::fromInt(400))},
                         {QStringLiteral("cari_kno"), 0}});
        t.commit();
        Dialogs::install(std::make_unique<YesDialogs>());
        return d;
    }());
    return db;
}

void reset(Database &db)
{
    QSqlQuery q(db.qt());
    for (const char *t : {"evraklar", "kasa", "arachareket", "masrafhareketi", "user_log"})
        q.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    q.exec(QStringLiteral("UPDATE arac_operasyon SET cari_kno = 0"));
}

void PostDay(benchmark::State &state)
{
    Database &db = database();
    Session s;
    s.firmConnection = s.sharedConnection = db;
    s.currentUserCode = QStringLiteral("bench");
    s.transportExpenseCode = QStringLiteral("770.01");
    for (auto _ : state) {
        if (!ops::PostDailyOperations(s, postingDay).booked())
            state.SkipWithError("posting failed");
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PostDay)->Unit(benchmark::kMillisecond);

// The same database work bare, each statement prepared once: the day's operations read, each
// one's vehicle card and posted mark, the account's currency, the counters drawn; every row the
// program writes with its columns, the links, the vehicle and account cards summed again in one
// statement each, and the log rows in their own transaction.
void PostDayBare(benchmark::State &state)
{
    Database &db = database();
    const Dialect &d = db.dialect();
    const QString ledgerSql
        = QStringLiteral(
              "INSERT INTO evraklar (fisno, tarih, vadetarihi, tutar, borc, alacak, belge, islem, "
              "musterikodu, kayitno, "
              "kasakayitno, kayit, transfer, stokismi, fad, ad, pbirim, b1, b2, nevi1, nevi2, stokkodu, "
              "miktar, fiyati, "
              "iskonto, kdv, cekno, fiyatf, tutarf, s1, s2, fisno2, faturano, fatura_kno) VALUES (%1)")
              .arg(bench::marks(34));
    const QString vehicleSql
        = QStringLiteral("INSERT INTO arachareket (ack, ano, b1, cari_kno, fatura_kno, faturad_kno, fis, "
                         "fis_kno, fiyat, gg_kno, "
                         "islem, kno, kod, miktar, mno, plaka, s1, tarih, tutar) VALUES (%1)")
              .arg(bench::marks(19));
    const QString cashSql = QStringLiteral("INSERT INTO kasa (\"evrak no\", aciklama, giren, cikan, girenf, "
                                           "cikanf, bakiye, bakiyef, saat, tarih, "
                                           "kasakayitno, hesap_kno, masrafkayitno, personelkayno, tarihf, "
                                           "b1, hesap_kod, hesap_isim, islem) VALUES (%1)")
                                .arg(bench::marks(19));
    const QString expenseSql
        = QStringLiteral("INSERT INTO masrafhareketi (aciklama, b1, belge, cari_kno, fisno, grubu, "
                         "hesap_isim, hesap_kod, kayitno, "
                         "kdv, masrafismi, masrafkodu, tarih, tutarf, tutari) VALUES (%1)")
              .arg(bench::marks(15));
    const QString logSql = bench::userLogInsert();
    const QString vehicleSums
        = QStringLiteral("UPDATE arac SET giren = t.g, cikan = t.c, kalan = t.g - t.c FROM (SELECT ano AS k, "
                         "%1 AS g, %2 AS c FROM arachareket GROUP BY ano) t WHERE arac.\"no\" = t.k")
              .arg(d.sumMoney(QStringLiteral(
                                  "CASE WHEN islem IN ('GELİR', 'NAKLİYE', 'ÇALIŞMA') THEN tutar ELSE 0 END"),
                              2),
                   d.sumMoney(
                       QStringLiteral(
                           "CASE WHEN islem NOT IN ('GELİR', 'NAKLİYE', 'ÇALIŞMA') THEN tutar ELSE 0 END"),
                       2));
    const QString accountSums
        = QStringLiteral(
              "UPDATE musteri SET borc = t.b, alacak = t.a, bakiye = t.b - t.a FROM (SELECT musterikodu AS "
              "k, %1 AS b, %2 AS a FROM evraklar WHERE musterikodu IN (?, ?) GROUP BY musterikodu) t WHERE "
              "musteri.musterino = t.k")
              .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")));
    const QVariant zero = moneyParam(Money());
    const auto money = [](int whole) { return moneyParam(Money::fromInt(whole)); };
    for (auto _ : state) {
        const QVariant day = dayParam(postingDay);
        QList<QVariantList> logs;
        const QString failed = transact(db, [&]() -> QString {
            const Rows day_ = db.rows(
                QStringLiteral(
                    "SELECT id, fis, plaka, ano, bas_saat, bit_saat, cari_kod, calisma_yeri, yapilan_is, "
                    "tutar, tahsilat, kira_fisno, kira_kod, kira_tutar, cari_kno, fatura_kno FROM "
                    "arac_operasyon WHERE tarih >= ? AND tarih < ? AND COALESCE(bit_saat, '') <> '-' ORDER "
                    "BY id"),
                dayRange(postingDay).params());
            const Scalar currency = db.scalar(QStringLiteral("SELECT sube FROM musteri WHERE musterino = ?"),
                                              {QStringLiteral("120.01")});
            const Scalar drawn
                = db.scalar(QStringLiteral("UPDATE kno SET mhkno = COALESCE(mhkno, 0) + ? RETURNING mhkno"),
                            {2 * kRows + 2});
            if (!day_.ok() || !currency.ok() || !drawn.ok())
                return day_.error + currency.error + drawn.error;
            const qint64 base = ToMoney(drawn.value).wholePart() - (2 * kRows + 2);
            for (const Row &r : day_) {
                const qint64 id = r.value(0).toLongLong();
                const int i = int(id - day_.first().value(0).toLongLong());
                const QVariant no = r.value(3);
                const Rows card = db.rows(
                    QStringLiteral("SELECT \"no\", kod, plaka, vda FROM arac WHERE \"no\" = ?"), {no});
                const Scalar posted
                    = db.scalar(QStringLiteral("SELECT cari_kno FROM arac_operasyon WHERE id = ?"), {id});
                if (!card.ok() || !posted.ok())
                    return card.error + posted.error;
                const qint64 n = base + i + 1, m = base + kRows + 2 + i;
                const QString fis = r.value(1).toString(), plate = r.value(2).toString();
                const auto ledger = [&](const QString &code, const QString &account, int debit, int credit,
                                        qint64 posting) {
                    return db
                        .exec(ledgerSql,
                              {fis,
                               day,
                               day,
                               money(debit + credit),
                               money(debit),
                               money(credit),
                               code,
                               debit ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                               account,
                               n,
                               zero,
                               QStringLiteral("5"),
                               zero,
                               QStringLiteral("KARTAL-KAZI"),
                               QStringLiteral("ALFA"),
                               QStringLiteral("ALFA"),
                               QStringLiteral("TL"),
                               QStringLiteral("0"),
                               QStringLiteral("MERKEZ"),
                               QString(),
                               plate,
                               plate,
                               money(1),
                               money(debit + credit),
                               zero,
                               zero,
                               QString(),
                               QStringLiteral("0"),
                               QStringLiteral("1,000.00"),
                               zero,
                               zero,
                               QStringLiteral("09:00-18:00"),
                               QStringLiteral(""),
                               moneyParam(Money::fromInt(posting))})
                        .error;
                };
                QVariantList vehicle {QStringLiteral("ALFA - KARTAL - KAZI"),
                                      no,
                                      QStringLiteral("-"),
                                      n,
                                      zero,
                                      zero,
                                      fis,
                                      id,
                                      money(1000),
                                      n,
                                      QStringLiteral("ÇALIŞMA"),
                                      n,
                                      card.value(0).value(1),
                                      money(1),
                                      zero,
                                      plate,
                                      zero,
                                      day,
                                      money(1000)};
                if (QString e = db.exec(vehicleSql, vehicle).error; !e.isEmpty())
                    return e;
                if (QString e
                    = db.exec(QStringLiteral("UPDATE arac_operasyon SET fatura_kno = 0, faturad_kno = 0, "
                                             "cari_kno = ? WHERE id = ?"),
                              {n, id})
                          .error;
                    !e.isEmpty())
                    return e;
                if (QString e = ledger(QStringLiteral("Ç-AR-%1-0-%1-120.01-0.20-ARAC-%1").arg(n),
                                       QStringLiteral("120.01"), 1000, 0, n);
                    !e.isEmpty())
                    return e;
                logs << bench::userLogRow(postingDay, QStringLiteral("ARAÇ OPERASYON"), n,
                                          QStringLiteral("10/06/2025 ARAÇ FİŞ-ALFA-KAZI"),
                                          QStringLiteral("120.01"), money(1000));
                if (ToMoney(r.value(10)) > Money()) {
                    if (QString e = ledger(QStringLiteral("G-NK-%1-0-0-120.01-0-ARAC-%1").arg(n),
                                           QStringLiteral("120.01"), 0, 300, n);
                        !e.isEmpty())
                        return e;
                    if (QString e = db.exec(cashSql,
                                            {fis, QStringLiteral("FİŞ-ALFA -KARTAL -KAZI"), money(300), zero,
                                             QStringLiteral("300.00"), QStringLiteral("0"), zero,
                                             QStringLiteral("0"), day, day, n, zero, zero, zero,
                                             QStringLiteral("CARİ"), QStringLiteral("MERKEZ"), QString(),
                                             QString(), QStringLiteral("Operasyon")})
                                        .error;
                        !e.isEmpty())
                        return e;
                    logs << logs.last();
                }
                if (!r.value(12).toString().isEmpty()) {
                    if (QString e = ledger(QStringLiteral("G-GG-%1-0-%1-320.01-0.20-ARAC-%2").arg(m).arg(n),
                                           QStringLiteral("320.01"), 0, 400, m);
                        !e.isEmpty())
                        return e;
                    if (QString e
                        = db.exec(expenseSql,
                                  {QStringLiteral("34 AB 1-ALFA - KARTAL-BETA"), plate,
                                   QStringLiteral("0-%1-%1-ARAC").arg(m), m, fis, QStringLiteral("GİDER"),
                                   QStringLiteral("BETA"), QStringLiteral("320.01"), m, zero,
                                   QStringLiteral("ARAÇ KİRA GİDERLERİ"), QStringLiteral("770.01"), day,
                                   QStringLiteral("400.00"), money(400)})
                              .error;
                        !e.isEmpty())
                        return e;
                }
            }
            if (QString e = db.exec(vehicleSums).error; !e.isEmpty())
                return e;
            return db.exec(accountSums, {QStringLiteral("120.01"), QStringLiteral("320.01")}).error;
        });
        if (failed.isEmpty())
            bench::writeAll(db, logSql, logs);
        if (!failed.isEmpty())
            state.SkipWithError(failed.toUtf8().constData());
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PostDayBare)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace day_posting_bench

ZEPO_BENCHMARK_MAIN();
