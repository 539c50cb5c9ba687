// The old edition's transfer: 200,000 ledger rows read from a CSV copy of the old file and copied
// with their value rules in one transaction, against a bare prepared INSERT of the same rows,
// values made beforehand. SQLite by default; PostgreSQL when ZEPO_TEST_PG=1 (host in
// ZEPO_TEST_PG_HOST, as the test runs set them).
#include "bench_main.h"
#include "bench_server.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "maintenance/legacy_import/csv_legacy_source.h"
#include "maintenance/legacy_import/mappings.h"
#include "core/db/server_admin.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace legacy_import_bench {
namespace {

const int kRows = bench::scaled(200000);

const TableMapping &ledger()
{
    for (const TableMapping &t : cardsAndMovementsTables()) {
        if (t.source == u"evraklar")
            return t;
    }
    std::abort();
}

bool onPostgres()
{
    return bench::onPostgres();
}

ServerSpec server(const QString &folder)
{
    return onPostgres() ? bench::postgresServer() : ServerSpec::sqliteFolder(folder);
}

// The old file's ledger, and a firm database holding the empty ledger table.
struct Books
{
    QTemporaryDir dir;
    ServerSpec target = server(dir.path());
    QString name = u"bench_legacy_%1"_s.arg(QCoreApplication::applicationPid());
    Database db;
    QList<LegacyColumn> columns;
    QList<LegacyRow> rows;

    Books()
    {
        const auto admin = ServerAdmin::create(target.engine);
        if (admin->databaseExists(target, name))
            admin->dropDatabase(target, name, nullptr);
        admin->createDatabase(target, name, nullptr);
        db = Database::open(target, name);
        schema::ensureTable(db, schema::table(u"evraklar"_s));
        columns = {{u"tarih"_s, LegacyType::DateTime},
                   {u"borc"_s, LegacyType::Number},
                   {u"alacak"_s, LegacyType::Number},
                   {u"kdv"_s, LegacyType::Number},
                   {u"musterikodu"_s, LegacyType::Text},
                   {u"kayitno"_s, LegacyType::Number},
                   {u"transfer"_s, LegacyType::Number},
                   {u"belge"_s, LegacyType::Text},
                   {u"islem"_s, LegacyType::Text},
                   {u"tutar"_s, LegacyType::Number},
                   {u"vadetarihi"_s, LegacyType::DateTime},
                   {u"stokismi"_s, LegacyType::Text},
                   {u"fad"_s, LegacyType::Text},
                   {u"b2"_s, LegacyType::Text}};
        for (const ColumnMapping &m : ledger().columns) {
            bool listed = false;
            for (const LegacyColumn &c : columns)
                listed = listed || c.name == m.column;
            if (!listed)
                columns << LegacyColumn {m.column, LegacyType::Text};
        }
        const QDateTime day(QDate(2012, 3, 1), QTime(10, 30));
        for (int i = 0; i < kRows; ++i) {
            const QVariant amount = QVariant::fromValue(Money::fromUnits(qint64(i % 9973) * 125 + 5000));
            LegacyRow r {day.addDays(i % 700),
                         amount,
                         QVariant::fromValue(Money()),
                         QVariant::fromValue(Money::fromInt(18)),
                         u"C%1"_s.arg(i % 500),
                         QVariant::fromValue(Money::fromInt(i + 1)),
                         i % 3 == 0 ? QVariant() : QVariant::fromValue(Money::fromInt(-1)),
                         u"Ç-NK-%1"_s.arg(i + 1),
                         u"ÇIKAN"_s,
                         amount,
                         day.addDays(i % 700 + 30),
                         u"SATIŞ FATURASI"_s,
                         u"ŞİŞLİ TİCARET"_s,
                         u"-"_s};
            while (r.size() < columns.size())
                r << QVariant();
            rows << r;
        }
        CsvLegacySource::write(dir.path() + u"/kondrel.mdb"_s, u"evraklar"_s, columns, rows);
    }
    ~Books()
    {
        db.close();
        if (onPostgres())
            ServerAdmin::create(target.engine)->dropDatabase(target, name, nullptr);
    }
};

void CopyLegacyLedger(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Books books;
        state.ResumeTiming();
        CsvLegacySource source;
        source.open(books.dir.path(), u"kondrel.mdb"_s);
        CopyReport report;
        Transaction unit(books.db);
        const CopyFailure f = CopyLegacyTable(source, books.db, ledger(), report);
        if (f.failed() || !unit.commit()) {
            state.SkipWithError(qPrintable(f.reason));
            break;
        }
        state.PauseTiming();
        if (books.db.scalar(u"SELECT COUNT(*) FROM evraklar"_s).toInt() != kRows)
            state.SkipWithError("rows missing");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(CopyLegacyLedger)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same rows bound as the engine stores them, made beforehand.
void BareLedgerInsert(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Books books;
        QStringList names, marks;
        for (int i = 0; i < books.columns.size(); ++i) {
            names << books.db.dialect().quote(books.columns[i].name);
            marks << u"?"_s;
        }
        QList<QVariantList> values;
        for (const LegacyRow &r : books.rows) {
            QVariantList v;
            for (int i = 0; i < r.size(); ++i) {
                QVariant x = r[i];
                if (x.metaType() == QMetaType::fromType<Money>())
                    x = books.db.bindable(x);
                else if (i == 6 && !x.isValid())
                    x = books.db.bindable(QVariant::fromValue(Money()));
                else if (x.typeId() == QMetaType::QDateTime)
                    x = books.db.bindable(QDateTime(x.toDateTime().date(), x.toDateTime().time(), Qt::UTC));
                v << x;
            }
            values << v;
        }
        state.ResumeTiming();
        QSqlQuery q(books.db.qt());
        q.prepare(u"INSERT INTO evraklar (%1) VALUES (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)));
        books.db.begin();
        for (const QVariantList &v : values) {
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v[i]);
            if (!q.exec()) {
                state.SkipWithError(qPrintable(q.lastError().text()));
                break;
            }
        }
        books.db.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareLedgerInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

} // namespace legacy_import_bench

ZEPO_BENCHMARK_MAIN()
