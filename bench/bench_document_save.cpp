// Saving an order and a dispatch note: a three-line document each time, in its own commit, through
// SaveOrder and SaveDispatchNote, on a firm database made whole as the table update makes it; on
// SQLite, and on PostgreSQL where the run gives a server (ZEPO_TEST_PG=1, ZEPO_TEST_PG_HOST). The
// draw and its look at the numbers in use are part of each save.
#include "bench_main.h"
#include "bench_server.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/server_admin.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/creation.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/order_save.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zepo;
using namespace zepo::orders;
using namespace Qt::StringLiterals;

namespace document_save_bench {
namespace {

constexpr int kLines = 3;
const QDate kDay(2025, 3, 10);

// A firm database with every table, an account and the items.
struct Firm
{
    QTemporaryDir dir;
    ServerSpec target;
    QString name;
    QString failure;
    Session session;

    explicit Firm(bool postgres)
    {
        Database db;
        if (postgres) {
            target = bench::postgresServer();
            name = u"bench_belge_%1"_s.arg(QCoreApplication::applicationPid());
            const auto admin = ServerAdmin::create(target.engine);
            if (admin->databaseExists(target, name))
                admin->dropDatabase(target, name, nullptr);
            if (!admin->createDatabase(target, name, &failure))
                return;
            db = Database::open(target, name, &failure, Database::For::Update);
        } else {
            db = Database::openLocalFile(dir.path() + u"/firm.sqlite"_s);
        }
        if (!db.isOpen())
            return;
        if (const QStringList failed = upgradeFirmDatabase(db); !failed.isEmpty()) {
            failure = failed.join(u'\n');
            return;
        }
        db.insertRow(u"musteri"_s,
                     {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ACME"_s}, {u"sube"_s, u"TL"_s}});
        for (int i = 0; i < kLines; ++i)
            db.insertRow(u"stok"_s, {{u"stokkodu"_s, u"S%1"_s.arg(i)}, {u"stokismi"_s, u"VİDA"_s}});
        session.firmConnection = session.sharedConnection = session.masterConnection = db;
        session.grantAllRights();
        session.rightDelete = 1;
        session.amountDecimals = 2;
        session.currentUserCode = u"ali"_s;
        session.closedPeriodDate = QDate(2024, 12, 31);
    }
    ~Firm()
    {
        if (name.isEmpty())
            return;
        closeAllConnections();
        ServerAdmin::create(target.engine)->dropDatabase(target, name, nullptr);
    }
};

OrderSave order(int n)
{
    OrderSave s;
    OrderHeader &h = s.order.header;
    h.accountCode = u"K%1"_s.arg(n);
    h.title = u"ACME"_s;
    h.series = u"A"_s;
    h.number = QString::number(n + 1);
    h.date = kDay;
    for (int i = 0; i < kLines; ++i) {
        OrderLine line;
        line.code = u"S%1"_s.arg(i);
        line.name = u"VİDA"_s;
        line.quantity = Money::fromInt(1);
        line.price = Money::fromInt(10);
        line.unit = u"ADET"_s;
        s.order.lines << line;
    }
    s.movesStock = true;
    return s;
}

DispatchSave note(int n)
{
    DispatchSave s;
    DispatchHeader &h = s.note.header;
    h.kind = DispatchKind::Sales;
    h.accountCode = u"C1"_s;
    h.title = u"ACME"_s;
    h.date = h.invoiceDate = kDay;
    h.time = QTime(14, 30);
    h.series = u"A"_s;
    h.invoiceNumber = QString::number(n + 1);
    h.dispatchNumber = QString::number(n + 1);
    for (int i = 0; i < kLines; ++i) {
        DispatchLine line;
        line.code = line.name = u"S%1"_s.arg(i);
        line.quantity = Money::fromInt(1);
        line.price = Money::fromInt(10);
        line.unit = u"ADET"_s;
        s.note.lines << line;
    }
    s.movesStock = true;
    return s;
}

Firm &firmOn(bool postgres)
{
    static Firm *firms[2] = {};
    if (!firms[postgres])
        firms[postgres] = &bench::keep<Firm>(postgres);
    return *firms[postgres];
}

void SaveAnOrder(benchmark::State &state)
{
    Firm &firm = firmOn(state.range(0) == 1);
    if (!firm.failure.isEmpty()) {
        state.SkipWithError(qPrintable(firm.failure));
        return;
    }
    static int n = 0;
    for (auto _ : state) {
        const OrderSaveResult r = SaveOrder(firm.session, order(n++));
        if (!r.outcome.booked()) {
            state.SkipWithError(qPrintable(r.outcome.message));
            return;
        }
    }
}

void SaveADispatchNote(benchmark::State &state)
{
    Firm &firm = firmOn(state.range(0) == 1);
    if (!firm.failure.isEmpty()) {
        state.SkipWithError(qPrintable(firm.failure));
        return;
    }
    static int n = 0;
    for (auto _ : state) {
        const DispatchSaveResult r = SaveDispatchNote(firm.session, note(n++));
        if (!r.outcome.booked()) {
            state.SkipWithError(qPrintable(r.outcome.message));
            return;
        }
    }
}

const bool registered = [] {
    for (const auto &[name, run] :
         {std::pair {"SaveAnOrder", &SaveAnOrder}, {"SaveADispatchNote", &SaveADispatchNote}}) {
        benchmark::RegisterBenchmark((std::string(name) + "/SQLite").c_str(), run)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond);
        if (bench::onPostgres())
            benchmark::RegisterBenchmark((std::string(name) + "/PostgreSQL").c_str(), run)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace document_save_bench

ZEPO_BENCHMARK_MAIN()
