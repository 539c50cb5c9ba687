// The statement of one staff member with 20,000 movements read into the grid's model, against
// the same card re-sum and reads run bare.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "staff/Form16.h"
#include "staff/staff_statement.h"
#include "ui/grid_model.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;
using zepo::bench::fastest;

namespace staff_statement_bench {
namespace {

const int kRows = bench::scaled(20000);
const QString kStaff = QStringLiteral("0007");

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// The staff member's movements over eight years, with as many of other staff in between.
const Database &shared()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"personeltanit", "personelhareket"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        d.insertRow(QStringLiteral("personeltanit"),
                    {{QStringLiteral("kod"), kStaff},
                     {QStringLiteral("ad"), QStringLiteral("AYŞE YILMAZ")},
                     {QStringLiteral("grup"), QStringLiteral("MERKEZ")},
                     {QStringLiteral("maas"), money(250000000)}});
        QSqlQuery row = d.prepare(QStringLiteral("INSERT INTO personelhareket (kod, ad, grup, tarih, fis, "
                                                 "islem, ack, borc, alacak, tutar, tutarf, kno, "
                                                 "belge, mtar, b1, s1, hesap_kod, hesap_isim) VALUES (?, ?, "
                                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate first(2018, 1, 1);
        for (int i = 0; i < 2 * kRows; ++i) {
            const bool credit = i % 3 == 0;
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            const QString code
                = i % 2 ? QStringLiteral("%1").arg(1000 + i % 50, 4, 10, QLatin1Char('0')) : kStaff;
            Database::run(
                row,
                {code, QStringLiteral("AYŞE YILMAZ"), QStringLiteral("MERKEZ"), first.addDays(i / 14),
                 QStringLiteral("F%1").arg(i), credit ? QStringLiteral("HAKEDİŞ") : QStringLiteral("ÖDEME"),
                 QStringLiteral("Hareket %1").arg(i), money(credit ? 0 : units), money(credit ? units : 0),
                 money(units), QStringLiteral("0"), i, QStringLiteral("Ç-%1-0-%1-%2").arg(i).arg(code),
                 QStringLiteral("-"), QStringLiteral("-"), money(0), QString(), QString()},
                d);
        }
        t.commit();
        return d;
    }());
    return db;
}

// The screen's load: the card's totals summed again, the card and its movements read with the
// running balance, made into the grid's rows and set into its model.
void StaffStatementIntoGridModel(benchmark::State &state)
{
    Session s;
    s.sharedConnection = shared();
    GridModel model;
    model.setColumns(staff::staffStatementColumns(2));
    int rows = 0;
    for (auto _ : state) {
        const staff::StaffStatement st = staff::LoadStaffStatement(s, kStaff);
        if (!st.error.isEmpty())
            state.SkipWithError(st.error.toUtf8().constData());
        model.setRows(staff::staffStatementRows(st.lines, 2));
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(StaffStatementIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The same work bare: the card's totals summed again in one statement of one transaction, then
// the card and its movements with every value read.
void StaffStatementBare(benchmark::State &state)
{
    const Database &db = shared();
    const Dialect &d = db.dialect();
    const QString resum
        = QStringLiteral(
              "UPDATE personeltanit SET alacak = t.a, borc = t.b, bakiye = t.b - t.a FROM (SELECT kod "
              "AS k, %1 AS a, %2 AS b FROM personelhareket WHERE kod = ? GROUP BY kod) t WHERE "
              "personeltanit.kod = t.k")
              .arg(d.sumMoney(QStringLiteral("alacak"), 2), d.sumMoney(QStringLiteral("borc"), 2));
    int rows = 0;
    for (auto _ : state) {
        transact(db, [&] { return db.exec(resum, {kStaff}).error; });
        bench::readAll(
            db,
            QStringLiteral("SELECT kod, ad, grup, gorev, istar, maas, maastak, borc, alacak, bakiye "
                           "FROM personeltanit WHERE kod = ?"),
            {kStaff});
        rows = bench::readAll(
            db,
            QStringLiteral("SELECT id, tarih, fis, hesap_isim, ack, borc, alacak, belge, kno, "
                           "mtar FROM personelhareket WHERE kod = ? ORDER BY tarih, kno, id"),
            {kStaff});
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(StaffStatementBare)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace
} // namespace staff_statement_bench

ZEPO_BENCHMARK_MAIN()
