// Posting a day of 500 operations on SQLite (vehicle, debit, back-link, every other one collected
// into the cash book, every fifth on a hired vehicle), against prepared INSERTs and UPDATEs of the
// same rows run bare in one transaction.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "ops/daily/operation_posting.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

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
    static Database db = [] {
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
    }();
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

// The same rows through statements prepared once.
void BareStatements(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        QSqlQuery vehicle(db.qt()), ledger(db.qt()), cash(db.qt()), expense(db.qt()), link(db.qt());
        vehicle.prepare(
            QStringLiteral("INSERT INTO arachareket (tarih, fis, ack, kod, plaka, islem, fiyat, tutar, "
                           "miktar, kno, cari_kno, gg_kno, ano, b1, fis_kno) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, '-', ?)"));
        ledger.prepare(
            QStringLiteral("INSERT INTO evraklar (fisno, tarih, vadetarihi, borc, alacak, tutar, belge, "
                           "musterikodu, kayitno, kayit, stokismi, islem, fad, ad, pbirim, nevi2, fisno2) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 5, ?, ?, ?, ?, 'TL', ?, ?)"));
        cash.prepare(
            QStringLiteral("INSERT INTO kasa (\"evrak no\", giren, girenf, aciklama, tarih, kasakayitno, "
                           "tarihf, islem) VALUES (?, ?, ?, ?, ?, ?, 'CARİ', 'Operasyon')"));
        expense.prepare(
            QStringLiteral("INSERT INTO masrafhareketi (tarih, fisno, masrafismi, aciklama, tutari, "
                           "masrafkodu, kayitno, cari_kno, belge, grubu, b1, hesap_kod) "
                           "VALUES (?, ?, 'ARAÇ KİRA GİDERLERİ', ?, ?, '770.01', ?, ?, ?, 'GİDER', ?, ?)"));
        link.prepare(QStringLiteral("UPDATE arac_operasyon SET cari_kno = ? WHERE fis = ?"));
        const QVariant day = dayParam(postingDay);
        db.qt().transaction();
        for (int i = 0; i < kRows; ++i) {
            const qint64 n = 1000 + i, m = 2000 + i;
            const QString fis = QString::number(i + 1);
            vehicle.addBindValue(day);
            for (const QVariant &v : {QVariant(fis), QVariant(QStringLiteral("ALFA - KARTAL - KAZI")),
                                      QVariant(QStringLiteral("V1")), QVariant(QStringLiteral("34 AB 1")),
                                      QVariant(QStringLiteral("ÇALIŞMA")), QVariant(1000), QVariant(1000),
                                      QVariant(n), QVariant(n), QVariant(n), QVariant(1), QVariant(i)})
                vehicle.addBindValue(v);
            vehicle.exec();
            const auto ledgerRow = [&](const QString &code, int debit, int credit, qint64 posting) {
                for (const QVariant &v :
                     {QVariant(fis), day, day, QVariant(debit), QVariant(credit), QVariant(debit + credit),
                      QVariant(code), QVariant(QStringLiteral("120.01")), QVariant(posting),
                      QVariant(QStringLiteral("KARTAL-KAZI")),
                      QVariant(debit ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN")),
                      QVariant(QStringLiteral("ALFA")), QVariant(QStringLiteral("ALFA")),
                      QVariant(QStringLiteral("34 AB 1")), QVariant(QStringLiteral("09:00-18:00"))})
                    ledger.addBindValue(v);
                ledger.exec();
            };
            ledgerRow(QStringLiteral("Ç-AR-%1-0-%1-120.01-0.20-ARAC-%1").arg(n), 1000, 0, n);
            link.addBindValue(n);
            link.addBindValue(fis);
            link.exec();
            if (i % 2) {
                ledgerRow(QStringLiteral("G-NK-%1-0-0-120.01-0-ARAC-%1").arg(n), 0, 300, n);
                for (const QVariant &v : {QVariant(fis), QVariant(300), QVariant(QStringLiteral("300.00")),
                                          QVariant(QStringLiteral("FİŞ-ALFA")), day, QVariant(n)})
                    cash.addBindValue(v);
                cash.exec();
            }
            if (i % 5 == 0) {
                ledgerRow(QStringLiteral("G-GG-%1-0-%1-320.01-0.20-ARAC-%2").arg(m).arg(n), 0, 400, m);
                for (const QVariant &v :
                     {day, QVariant(fis), QVariant(QStringLiteral("34 AB 1-ALFA")), QVariant(400),
                      QVariant(m), QVariant(m), QVariant(QStringLiteral("0-%1-%1-ARAC").arg(m)),
                      QVariant(QStringLiteral("34 AB 1")), QVariant(QStringLiteral("320.01"))})
                    expense.addBindValue(v);
                expense.exec();
            }
        }
        db.qt().commit();
        state.PauseTiming();
        reset(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareStatements)->Unit(benchmark::kMillisecond);

} // namespace

ZEPO_BENCHMARK_MAIN();
