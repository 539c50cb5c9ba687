// The posting layer: 10,000 cash collections booked through the entry screen's save (numbers
// drawn, the card checked and raised, the ledger and cash rows, the log row after each commit),
// against the same statements prepared once in raw SQL with every value made beforehand. Both run
// inside one outer transaction rolled back at the end, which leaves the layer's own cost without
// the disk's: with a commit per posting the disk's flush dominates both.
#include "accounts/entry/collection_payment.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace postings_bench {
namespace {

constexpr int kAccounts = 100;
const int kCollections = bench::scaled(10000);

QString accountCode(int i)
{
    return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
}

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/postings.sqlite"));
        for (const char *t : {"kno", "musteri", "evraklar", "kasa", "dolar", "euro", "user_log"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < kAccounts; ++i)
            d.insertRow(QStringLiteral("musteri"),
                        {{QStringLiteral("musterino"), accountCode(i)},
                         {QStringLiteral("firmaismi"), QStringLiteral("MÜŞTERİ")},
                         {QStringLiteral("sube"), QStringLiteral("TL")}});
        t.commit();
        return d;
    }());
    return db;
}

EntryAccount account(int i)
{
    EntryAccount a;
    a.code = accountCode(i % kAccounts);
    a.title = QStringLiteral("MÜŞTERİ");
    a.currency = QStringLiteral("TL");
    return a;
}

CollectionOrPayment collection(int i)
{
    CollectionOrPayment e;
    e.account = account(i);
    e.currencyConfirmed = true;
    e.date = QDate(2025, 1, 1).addDays(i % 300);
    e.slipNumber = QStringLiteral("F%1").arg(i);
    e.direction = MovementDirection::Giren;
    e.kind = PaymentKind::Cash;
    e.description = QStringLiteral("TAHSİLAT");
    e.amount = Money::fromUnits(1000000 + i % 5000).toPlainString();
    e.rate = QStringLiteral("1");
    return e;
}

void BookThroughTheLayer(benchmark::State &state)
{
    Database &db = database();
    QList<CollectionOrPayment> entries;
    for (int i = 0; i < kCollections; ++i)
        entries << collection(i);
    EntrySession s;
    s.shared = s.firm = db;
    s.amountDecimals = 2;
    s.mayPostWithoutCash = true;
    s.userCode = QStringLiteral("ali");
    s.now = QDateTime(QDate(2025, 6, 15), QTime(10, 0));
    for (auto _ : state) {
        Transaction outer(db);
        for (const CollectionOrPayment &e : entries) {
            if (!SaveCollectionOrPayment(e, s).saved()) {
                state.SkipWithError("save failed");
                break;
            }
        }
        outer.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kCollections);
}
BENCHMARK(BookThroughTheLayer)->Unit(benchmark::kMillisecond);

QVariant sqliteMoney(Money m)
{
    return m.toDouble();
}

// The statements the layer runs for one collection, prepared once.
void RawStatements(benchmark::State &state)
{
    Database &db = database();
    struct Values
    {
        QVariantList card, raise, ledger, cash, log;
    };
    QList<Values> values;
    for (int i = 0; i < kCollections; ++i) {
        const CollectionOrPayment e = collection(i);
        const Money a = ToMoney(e.amount);
        const QString day = e.date.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString text = QStringLiteral("NAKİT /") + e.description;
        Values v;
        v.card = {e.account.code};
        v.raise = {sqliteMoney(a), sqliteMoney(-a), e.account.code};
        v.ledger = {e.slipNumber,
                    day,
                    day,
                    sqliteMoney(a),
                    0.0,
                    sqliteMoney(a),
                    QString(),
                    QStringLiteral("GİREN"),
                    e.account.code,
                    0.0,
                    0.0,
                    QStringLiteral("2"),
                    0.0,
                    text,
                    e.account.title,
                    QString(),
                    QStringLiteral("TL"),
                    QStringLiteral("0"),
                    QStringLiteral("MERKEZ"),
                    QStringLiteral("0"),
                    QStringLiteral("-"),
                    QStringLiteral("0"),
                    0.0,
                    0.0,
                    0.0,
                    0.0,
                    QStringLiteral("0"),
                    QStringLiteral("0"),
                    QStringLiteral("0"),
                    0.0,
                    0.0,
                    QString(),
                    QString(),
                    0.0,
                    1.0};
        v.cash = {e.slipNumber,
                  text,
                  sqliteMoney(a),
                  0.0,
                  a.format(2),
                  QStringLiteral("0"),
                  0.0,
                  QStringLiteral("0"),
                  day,
                  day,
                  0.0,
                  0.0,
                  0.0,
                  0.0,
                  QStringLiteral("CARİ"),
                  QStringLiteral("MERKEZ"),
                  e.account.code,
                  e.account.title,
                  QStringLiteral("Cari Tahsilat")};
        v.log = {QStringLiteral("ali"),
                 day,
                 QStringLiteral("CARİ İŞLEMLER"),
                 0.0,
                 text,
                 QStringLiteral("YENİ KAYIT"),
                 e.account.code,
                 sqliteMoney(a)};
        values << v;
    }
    auto run = [](QSqlQuery &q, const QVariantList &params) {
        for (int c = 0; c < params.size(); ++c)
            q.bindValue(c, params[c]);
        return q.exec();
    };
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery draw(db.qt()), card(db.qt()), raise(db.qt()), copies(db.qt()), ledger(db.qt()),
            cash(db.qt()), log(db.qt());
        draw.prepare(QStringLiteral("UPDATE kno SET mhkno = COALESCE(mhkno, 0) + 2 RETURNING mhkno"));
        card.prepare(QStringLiteral("SELECT count(*) FROM musteri WHERE musterino = ?"));
        raise.prepare(
            QStringLiteral("UPDATE musteri SET alacak = COALESCE(alacak, 0) + ?, bakiye = "
                           "COALESCE(bakiye, 0) + ? WHERE musterino = ? RETURNING id, alacak, bakiye"));
        copies.prepare(QStringLiteral("UPDATE musteri SET alacakf = ?, bakiyef = ? WHERE id = ?"));
        ledger.prepare(QStringLiteral(
            "INSERT INTO evraklar (fisno, tarih, vadetarihi, tutar, borc, alacak, belge, islem, musterikodu, "
            "kayitno, kasakayitno, kayit, transfer, stokismi, fad, ad, pbirim, b1, b2, nevi1, nevi2, "
            "stokkodu, "
            "miktar, fiyati, iskonto, kdv, cekno, fiyatf, tutarf, s1, s2, fisno2, faturano, fatura_kno, kur) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, "
            "?, ?, ?, ?)"));
        cash.prepare(QStringLiteral(
            "INSERT INTO kasa (\"evrak no\", aciklama, giren, cikan, girenf, cikanf, bakiye, bakiyef, saat, "
            "tarih, "
            "kasakayitno, hesap_kno, masrafkayitno, personelkayno, tarihf, b1, hesap_kod, hesap_isim, islem) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        log.prepare(
            QStringLiteral("INSERT INTO user_log (kod, tarih, sayfa, islem_id, islem_ack, islem_tipi, "
                           "islem_kodu, islem_tutar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kCollections; ++i) {
            Values v = values[i];
            if (!draw.exec() || !draw.next()) {
                state.SkipWithError("draw failed");
                break;
            }
            const double n = draw.value(0).toDouble() - 1;
            draw.finish();
            v.ledger[6] = QStringLiteral("G-NK-%1-0-0-%2-0-0-%1").arg(qint64(n)).arg(v.card[0].toString());
            v.ledger[9] = v.ledger[10] = n;
            v.cash[10] = v.cash[11] = n;
            v.log[3] = n;
            if (!run(card, v.card) || !card.next() || !run(raise, v.raise) || !raise.next()) {
                state.SkipWithError("card failed");
                break;
            }
            const QVariantList texts {ToMoney(raise.value(1)).format(2), ToMoney(raise.value(2)).format(2),
                                      raise.value(0)};
            card.finish();
            raise.finish();
            if (!run(copies, texts) || !run(ledger, v.ledger) || !run(cash, v.cash) || !run(log, v.log)) {
                state.SkipWithError("raw statement failed");
                break;
            }
        }
        db.qt().rollback();
    }
    state.SetItemsProcessed(state.iterations() * kCollections);
}
BENCHMARK(RawStatements)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace postings_bench

ZEPO_BENCHMARK_MAIN();
