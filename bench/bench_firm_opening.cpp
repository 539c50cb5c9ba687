// Opening a firm's database on PostgreSQL (the login's firm box and a firm change do it), in a firm
// holding only the program's tables and in one holding 5,000 tables of other programs besides: the
// opening looks at the program's tables by name, so the others should add nothing. PostgreSQL only:
// ZEPO_TEST_PG=1 with the server in ZEPO_TEST_PG_HOST, as the test runs set them; skipped otherwise.
#include "bench_main.h"
#include "bench_server.h"
#include "core/db/database.h"
#include "core/db/server.h"
#include "core/login_state.h"
#include "core/schema/creation.h"
#include "core/db/server_admin.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace firm_opening_bench {
namespace {

// A firm's database with every table of the program, and `others` tables of other programs.
struct Firm
{
    ServerSpec target = bench::postgresServer();
    QString name;
    QString failure;

    explicit Firm(int others)
        : name(u"bench_acilis_%1_%2"_s.arg(others).arg(QCoreApplication::applicationPid()))
    {
        const auto admin = ServerAdmin::create(target.engine);
        if (admin->databaseExists(target, name))
            admin->dropDatabase(target, name, nullptr);
        if (!admin->createDatabase(target, name, &failure))
            return;
        const Database db = Database::open(target, name, &failure, Database::For::Update);
        if (!db.isOpen())
            return;
        if (const QStringList failed = upgradeFirmDatabase(db); !failed.isEmpty()) {
            failure = failed.join(u'\n');
            return;
        }
        // In batches, each within the server's lock table.
        constexpr int batch = 500;
        for (int from = 1; from <= others; from += batch) {
            const ExecResult made = db.exec(
                u"DO $$BEGIN FOR i IN %1..%2 LOOP EXECUTE format('CREATE TABLE rapor_%s (kod integer "
                "PRIMARY KEY, ad text, tutar numeric)', i); END LOOP; END$$"_s.arg(from)
                    .arg(std::min(others, from + batch - 1)));
            if (!made.ok) {
                failure = made.error;
                return;
            }
        }
    }
    ~Firm()
    {
        closeAllConnections();
        ServerAdmin::create(target.engine)->dropDatabase(target, name, nullptr);
    }
};

void OpenFirmDatabase(benchmark::State &state)
{
    const int others = int(state.range(0));
    static std::map<int, Firm *> firms;
    if (!firms.count(others))
        firms[others] = &bench::keep<Firm>(others);
    const Firm &firm = *firms[others];
    if (!firm.failure.isEmpty()) {
        state.SkipWithError(qPrintable(firm.failure));
        return;
    }
    for (auto _ : state) {
        QString error;
        Database db = Database::open(firm.target, firm.name, &error);
        if (!db.isOpen()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        db.close();
    }
}
const bool registered = [] {
    if (!bench::onPostgres()) {
        qInfo("bench_firm_opening: PostgreSQL only (ZEPO_TEST_PG=1), nothing to run");
        return false;
    }
    benchmark::RegisterBenchmark("OpenFirmDatabase", OpenFirmDatabase)
        ->Arg(0)
        ->Arg(bench::scaled(5000))
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace firm_opening_bench

ZEPO_BENCHMARK_MAIN()
