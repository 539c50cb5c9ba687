// The quick slips on SQLite: 1,000 goods rows (half of them paid) and 1,000 transfers saved,
// each against the same statements prepared once and run bare in one transaction.
#include "accounts/quickslips/quick_slips.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

using namespace zepo;

namespace quick_slips_bench {
namespace {

constexpr int kRows = 1000;
constexpr int kAccounts = 100;
constexpr int kIdleAccounts = 9900;
constexpr int kItems = 50;
const QDate slipDay(2025, 6, 10);

QString accountCode(int i)
{
    return QStringLiteral("C%1").arg(i % kAccounts, 3, 10, QLatin1Char('0'));
}
QString itemCode(int i)
{
    return QStringLiteral("S%1").arg(i % kItems, 3, 10, QLatin1Char('0'));
}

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
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/quick.sqlite"));
        for (const char *t : {"musteri", "evraklar", "kno", "kasa", "stok", "evrakstok", "user_log"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < kAccounts; ++i)
            d.insertRow(QStringLiteral("musteri"),
                        {{QStringLiteral("musterino"), accountCode(i)},
                         {QStringLiteral("firmaismi"), QStringLiteral("CARİ %1").arg(i)}});
        for (int i = 0; i < kItems; ++i)
            d.insertRow(QStringLiteral("stok"),
                        {{QStringLiteral("stokkodu"), itemCode(i)},
                         {QStringLiteral("stokismi"), QStringLiteral("MAL %1").arg(i)},
                         {QStringLiteral("ambalaj durumu"), QStringLiteral("18")}});
        t.commit();
        Dialogs::install(std::make_unique<YesDialogs>());
        return d;
    }());
    return db;
}

QuickSlipSession session()
{
    QuickSlipSession s;
    s.shared = s.firm = database();
    s.rightNewRecord = 1;
    s.userCode = QStringLiteral("bench");
    s.now = QDateTime(slipDay, QTime(12, 0));
    return s;
}

void clear(Database &db)
{
    QSqlQuery q(db.qt());
    for (const char *t : {"evraklar", "kasa", "evrakstok", "user_log"})
        q.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
}

QList<SlipGridRow> goodsRows()
{
    QList<SlipGridRow> rows;
    for (int i = 0; i < kRows; ++i)
        rows << SlipGridRow {
            QString::number(i),   accountCode(i),        QStringLiteral("CARİ"),
            itemCode(i),          QStringLiteral("MAL"), QStringLiteral("2"),
            QStringLiteral("5"),  QStringLiteral("10"),  i % 2 ? QStringLiteral("4") : QStringLiteral("0"),
            QStringLiteral("NOT")};
    return rows;
}

// Each run saves `rows` afresh; its rows are deleted again outside the timing.
void timeSaves(benchmark::State &state, const QList<SlipGridRow> &rows,
               const std::function<bool(QList<SlipGridRow> &, const QuickSlipSession &)> &save)
{
    Database &db = database();
    const QuickSlipSession s = session();
    for (auto _ : state) {
        QList<SlipGridRow> grid = rows;
        if (!save(grid, s))
            state.SkipWithError("save failed");
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void QuickGoodsSave(benchmark::State &state)
{
    timeSaves(state, goodsRows(), [](QList<SlipGridRow> &grid, const QuickSlipSession &s) {
        return SaveQuickGoodsSlips(QuickSlipKind::Sale, slipDay, grid, s).saved;
    });
}
BENCHMARK(QuickGoodsSave)->Unit(benchmark::kMillisecond);

QString stamp(const QDate &d)
{
    return d.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Per row the stock card, the account card, the movement, the goods row and, when paid, the
// payment row and the cash row; the counters once.
void BareGoodsStatements(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery counter(db.qt()), card(db.qt()), account(db.qt()), move(db.qt()), ledger(db.qt()),
            cash(db.qt());
        counter.exec(QStringLiteral("UPDATE kno SET mhkno = mhkno + %1").arg(2 * (kRows + 1) + 3));
        card.prepare(QStringLiteral(
            "UPDATE stok SET \"toplam cikan mik\" = COALESCE(\"toplam cikan mik\", 0) + ?, "
            "\"kalan mik\" = COALESCE(\"kalan mik\", 0) - ?, \"toplam cikan tut\" = "
            "COALESCE(\"toplam cikan tut\", 0) + ?, \"kalan tut\" = COALESCE(\"kalan tut\", 0) "
            "- ? WHERE stokkodu = ?"));
        account.prepare(
            QStringLiteral("UPDATE musteri SET borc = COALESCE(borc, 0) + ?, alacak = COALESCE(alacak, 0) + "
                           "?, bakiye = COALESCE(bakiye, 0) + ? - ?, borcf = ?, alacakf = ?, bakiyef = ? "
                           "WHERE musterino = ?"));
        move.prepare(QStringLiteral(
            "INSERT INTO evrakstok (stokkodu, sad, adet, fiyati, tutari, fiyatf, tutarf, "
            "girencikan, belge, fisno, kayitno, tarih, ilgilikisi, isk, kdv, depo, irsaliyeno, "
            "faturano, cinsi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '0', '0', "
            "'0', '0')"));
        ledger.prepare(QStringLiteral("INSERT INTO evraklar (fisno, tarih, vadetarihi, musterikodu, fad, ad, "
                                      "stokkodu, nevi1, stokismi, miktar, "
                                      "fiyati, kdv, tutar, borc, alacak, islem, belge, kayitno, kasakayitno, "
                                      "cekno, iskonto, transfer, s2, "
                                      "nevi2, b1, kayit, fiyatf, tutarf, pbirim, b2, s1) VALUES (?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, '0', 0, 0, 0, '0', '0', ?, ?, ?, 'TL', ?, ?)"));
        cash.prepare(
            QStringLiteral("INSERT INTO kasa (\"evrak no\", islem, giren, cikan, girenf, cikanf, aciklama, "
                           "bakiye, bakiyef, saat, tarih, kasakayitno, masrafkayitno, personelkayno, tarihf, "
                           "b1) VALUES (?, 'Cari Tahsilat', ?, 0, ?, '0', ?, 0, '0.00', ?, ?, ?, 0, 0, "
                           "'CARİ', '-')"));
        const QString day = stamp(slipDay);
        bool ok = true;
        for (int i = 0; i < kRows && ok; ++i) {
            const qint64 k = 100 + 2 * (i + 1);
            const double paid = i % 2 ? 4 : 0;
            card.addBindValue(2.0);
            card.addBindValue(2.0);
            card.addBindValue(10.0);
            card.addBindValue(10.0);
            card.addBindValue(itemCode(i));
            account.addBindValue(11.8);
            account.addBindValue(paid);
            account.addBindValue(11.8);
            account.addBindValue(paid);
            account.addBindValue(QStringLiteral("11.80"));
            account.addBindValue(QStringLiteral("4.00"));
            account.addBindValue(QStringLiteral("7.80"));
            account.addBindValue(accountCode(i));
            for (const QVariant &v :
                 QVariantList {itemCode(i), QStringLiteral("MAL"), 2.0, 5.0, 10.0, QStringLiteral("5.00"),
                               QStringLiteral("10.00"), QStringLiteral("ÇIKAN"),
                               QStringLiteral("Ç-%1-0-0-x-y-0-0").arg(k), QString::number(i), double(k), day,
                               QStringLiteral("CARİ")})
                move.addBindValue(v);
            for (const QVariant &v : QVariantList {QString::number(i),
                                                   day,
                                                   day,
                                                   accountCode(i),
                                                   QStringLiteral("CARİ"),
                                                   QStringLiteral("CARİ"),
                                                   itemCode(i),
                                                   QStringLiteral("MAL"),
                                                   QStringLiteral("MAL NOT"),
                                                   2.0,
                                                   5.0,
                                                   18.0,
                                                   11.8,
                                                   11.8,
                                                   0.0,
                                                   QStringLiteral("ÇIKAN"),
                                                   QStringLiteral("Ç-ST-%1-0-0-x-y-0-0").arg(k),
                                                   double(k),
                                                   0.0,
                                                   QStringLiteral("1"),
                                                   QStringLiteral("5.00"),
                                                   QStringLiteral("11.80"),
                                                   QStringLiteral("NOT"),
                                                   paid})
                ledger.addBindValue(v);
            ok = card.exec() && account.exec() && move.exec() && ledger.exec();
            if (ok && paid > 0) {
                for (const QVariant &v : QVariantList {QString::number(i),
                                                       day,
                                                       day,
                                                       accountCode(i),
                                                       QStringLiteral("CARİ"),
                                                       QStringLiteral("CARİ"),
                                                       QStringLiteral("0"),
                                                       QStringLiteral("0"),
                                                       QStringLiteral("NAKİT /MAL"),
                                                       0.0,
                                                       0.0,
                                                       0.0,
                                                       4.0,
                                                       0.0,
                                                       4.0,
                                                       QStringLiteral("GİREN"),
                                                       QStringLiteral("G-NK-%1-0-0-x-0-0-%1").arg(k + 1),
                                                       double(k + 1),
                                                       double(k + 1),
                                                       QStringLiteral("2"),
                                                       QStringLiteral("0"),
                                                       QStringLiteral("4.00"),
                                                       QStringLiteral("-"),
                                                       0.0})
                    ledger.addBindValue(v);
                for (const QVariant &v : QVariantList {QString::number(i), 4.0, QStringLiteral("4.00"),
                                                       QStringLiteral("CARİ TAHSİLAT"),
                                                       QDateTime(slipDay, QTime(12, 0)), day, double(k + 1)})
                    cash.addBindValue(v);
                ok = ledger.exec() && cash.exec();
            }
        }
        if (!ok)
            state.SkipWithError("bare statement failed");
        db.qt().commit();
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareGoodsStatements)->Unit(benchmark::kMillisecond);

QList<SlipGridRow> transferRows()
{
    QList<SlipGridRow> rows;
    for (int i = 0; i < kRows; ++i)
        rows << SlipGridRow {QStringLiteral("10/06/2025"),
                             QStringLiteral("P"),
                             QString::number(i),
                             accountCode(i),
                             QStringLiteral("BORÇLU"),
                             accountCode(i + 1),
                             QStringLiteral("ALACAKLI"),
                             QStringLiteral("AÇIKLAMA"),
                             QStringLiteral("25.00"),
                             QString(),
                             i % 2 ? QStringLiteral("10/07/2025") : QStringLiteral("10/06/2025"),
                             QStringLiteral("10/06/2025")};
    return rows;
}

void QuickTransferSave(benchmark::State &state)
{
    timeSaves(state, transferRows(), [](QList<SlipGridRow> &grid, const QuickSlipSession &s) {
        return SaveQuickTransferSlips(grid, s).saved;
    });
}
BENCHMARK(QuickTransferSave)->Unit(benchmark::kMillisecond);

// Per transfer its two rows and its log row; every account summed again once; the counters once.
void BareTransferStatements(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        db.qt().transaction();
        QSqlQuery counter(db.qt()), ledger(db.qt()), resum(db.qt()), log(db.qt());
        counter.exec(QStringLiteral("UPDATE kno SET mhkno = mhkno + %1").arg(kRows + 3));
        ledger.prepare(QStringLiteral("INSERT INTO evraklar (fisno, tarih, vadetarihi, musterikodu, fad, ad, "
                                      "tutar, borc, alacak, islem, belge, "
                                      "stokismi, kayitno, kasakayitno, transfer, kayit, nevi2, pbirim, b2, "
                                      "tutarf, miktar, iskonto, kdv, cekno, "
                                      "stokkodu, fiyati, fiyatf, b1, s1, s2, nevi1) VALUES (?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, "
                                      "'TL', '-', ?, 0, 0, 0, '0', '0', 0, '0', '0', 0, 0, '0')"));
        resum.prepare(QStringLiteral(
            "UPDATE musteri SET borc = ROUND(COALESCE((SELECT SUM(borc) FROM evraklar WHERE musterikodu = "
            "?), 0), 4), "
            "alacak = ROUND(COALESCE((SELECT SUM(alacak) FROM evraklar WHERE musterikodu = ?), 0), 4) WHERE "
            "musterino = ?"));
        log.prepare(
            QStringLiteral("INSERT INTO user_log (kod, tarih, sayfa, islem_id, islem_ack, islem_tipi, "
                           "islem_kodu, islem_tutar) VALUES ('bench', ?, 'CARİ İŞLEMLER', ?, ?, "
                           "'YENİ KAYIT', ?, 25)"));
        const QString day = stamp(slipDay);
        bool ok = true;
        for (int i = 0; i < kRows && ok; ++i) {
            const double n = 101 + i;
            const bool later = i % 2;
            for (int side = 0; side < 2 && ok; ++side) {
                const bool debtor = side == 0;
                const QString own = accountCode(debtor ? i : i + 1), other = accountCode(debtor ? i + 1 : i);
                const bool open = debtor && later;
                for (const QVariant &v : QVariantList {
                         QString::number(i), day, open ? stamp(slipDay.addMonths(1)) : day, own,
                         QStringLiteral("X"), QStringLiteral("X"), 25.0, debtor ? 25.0 : 0.0,
                         debtor ? 0.0 : 25.0, debtor ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"),
                         QStringLiteral("%1-NK-%2-0-0-%3-0-0-0").arg(debtor ? u'Ç' : u'G').arg(n).arg(other),
                         QStringLiteral("Virman /X Hesabına /AÇIKLAMA"), n, open ? -1.0 : 0.0,
                         open ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("P"),
                         QStringLiteral("25.00")})
                    ledger.addBindValue(v);
                ok = ledger.exec();
            }
            log.addBindValue(QDateTime(slipDay, QTime(12, 0)));
            log.addBindValue(n);
            log.addBindValue(QStringLiteral("10/06/2025 Virman ALACAKLI"));
            log.addBindValue(accountCode(i));
            ok = ok && log.exec();
        }
        for (int a = 0; a < kAccounts && ok; ++a) {
            resum.addBindValue(accountCode(a));
            resum.addBindValue(accountCode(a));
            resum.addBindValue(accountCode(a));
            ok = resum.exec();
        }
        if (!ok)
            state.SkipWithError("bare statement failed");
        db.qt().commit();
        state.PauseTiming();
        clear(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareTransferStatements)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quick_slips_bench

ZEPO_BENCHMARK_MAIN()
