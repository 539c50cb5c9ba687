// A month's timesheet of 1,000 field staff built with its pay, against the bare SELECTs of the
// same staff, leave, stored, crew and duty rows; and the month posted, against the same writes bare.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/dialogs.h"
#include "staff/timesheet/timesheet.h"
#include "staff/timesheet/timesheet_posting.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;
using zepo::bench::fastest;

namespace timesheet_bench {
namespace {

const int kStaff = bench::scaled(1000);
const QDate kMonth(2025, 6, 1);

QVariant money(qint64 whole)
{
    return QVariant::fromValue(Money::fromInt(whole));
}

QString code(int i)
{
    return QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

// Every staff member with 22 crew days of the month and as many of the month before, a leave
// for every third, a stored month for every other; 100 duty periods of 20 staff each.
const Database &db()
{
    static QTemporaryDir dir;
    static const Database &d = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"kno", "personeltanit", "personelhareket", "personel_izinler", "puantaj",
                              "arac_personel", "rkasa"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < kStaff; ++i) {
            d.insertRow(
                QStringLiteral("personeltanit"),
                {{QStringLiteral("kod"), code(i)},
                 {QStringLiteral("ad"), QStringLiteral("PERSONEL %1").arg(kStaff - i)},
                 {QStringLiteral("uyruk"), i % 10 ? QStringLiteral("Saha") : QStringLiteral("Büro")},
                 {QStringLiteral("ref"), QStringLiteral("8")},
                 {QStringLiteral("maas"), money(30000 + i)},
                 {QStringLiteral("maastak"), i % 4 ? QStringLiteral("AYLIK") : QStringLiteral("GÜNLÜK")},
                 {QStringLiteral("ek_mesai"), money(50)},
                 {QStringLiteral("haftasonu_fark"), money(100)}});
            if (i % 3 == 0)
                d.insertRow(QStringLiteral("personel_izinler"),
                            {{QStringLiteral("kod"), code(i)},
                             {QStringLiteral("tipi"), QStringLiteral("Yıllık İzin")},
                             {QStringLiteral("baslangic"), kMonth.addDays(i % 20)},
                             {QStringLiteral("bitis"), kMonth.addDays(i % 20 + 4)}});
            if (i % 2 == 0) {
                QVariantMap stored {{QStringLiteral("kod"), code(i)},
                                    {QStringLiteral("tarih"), kMonth},
                                    {QStringLiteral("maas"), money(31000)}};
                for (int day = 1; day <= 30; day += 2)
                    stored.insert(QStringLiteral("g%1").arg(day), money(8));
                d.insertRow(QStringLiteral("puantaj"), stored);
            }
            for (int day = 0; day < 22; ++day)
                for (const QDate &month : {kMonth, kMonth.addMonths(-1)})
                    d.insertRow(QStringLiteral("arac_personel"),
                                {{QStringLiteral("kod"), code(i)},
                                 {QStringLiteral("tarih"), month.addDays(day + day / 6)},
                                 {QStringLiteral("mesai"), money(day % 3)},
                                 {QStringLiteral("f1"), QStringLiteral("V%1").arg(day)}});
        }
        for (int p = 0; p < 100; ++p) {
            QString codes = QStringLiteral("-");
            for (int k = 0; k < 20; ++k)
                codes += code((p * 37 + k * 53) % kStaff) + QLatin1Char('-');
            d.insertRow(QStringLiteral("rkasa"),
                        {{QStringLiteral("mkod"),
                          p % 2 ? QStringLiteral("BAYRAM") : QStringLiteral("ŞEHİRDIŞI GÖREVİ")},
                         {QStringLiteral("mad"), codes.left(150)},
                         {QStringLiteral("islem"), QStringLiteral("-")},
                         {QStringLiteral("tarih"), kMonth.addDays(p % 25)},
                         {QStringLiteral("tarih2"), kMonth.addDays(p % 25 + 3)}});
        }
        t.commit();
        return d;
    }());
    return d;
}

void BuildTimesheetMonth(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        const staff::TimesheetMonth m = staff::BuildTimesheet(
            {db(), db()}, kMonth, staff::TimesheetView::TotalHours, QDate(2025, 7, 1));
        if (!m.error.isEmpty())
            state.SkipWithError(m.error.toUtf8().constData());
        rows = int(m.rows.size());
    }
    state.counters["staff"] = rows;
}
BENCHMARK(BuildTimesheetMonth)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The same five SELECTs with every value read, and nothing else.
void BuildTimesheetMonthBare(benchmark::State &state)
{
    QString worked;
    for (int f = 1; f <= 11; ++f)
        worked += (f == 1 ? QString() : QStringLiteral(" OR ")) + QStringLiteral("f%1 <> ''").arg(f);
    QString days;
    for (int d = 1; d <= 31; ++d)
        days += QStringLiteral(", g%1").arg(d);
    const QDate next = kMonth.addMonths(1);
    const QList<std::pair<QString, QVariantList>> selects {
        {QStringLiteral(
             "SELECT kod, ad, ref, maas, maastak, haftasonu_fark, bayram_fark, sehirdisi_fark, "
             "diger_gorevler_fark, ek_mesai, istar, sno FROM personeltanit WHERE uyruk <> ? ORDER BY ad"),
         {QStringLiteral("Büro")}},
        {QStringLiteral("SELECT kod, tipi, baslangic, bitis FROM personel_izinler WHERE baslangic < ? AND "
                        "bitis >= ? ORDER BY id"),
         {next, kMonth}},
        {QStringLiteral("SELECT kod, maas") + days
             + QStringLiteral(" FROM puantaj WHERE tarih >= ? AND tarih < ?"),
         {kMonth, next}},
        {QStringLiteral("SELECT kod, tarih, mesai FROM arac_personel WHERE (") + worked
             + QStringLiteral(") AND tarih >= ? AND tarih < ? ORDER BY id"),
         {kMonth, next}},
        {QStringLiteral(
             "SELECT mkod, mad, tarih, tarih2 FROM rkasa WHERE islem = ? AND tarih < ? AND tarih2 >= ? "
             "ORDER BY id"),
         {QStringLiteral("-"), next, kMonth}}};
    for (auto _ : state) {
        for (const auto &[sql, params] : selects) {
            QSqlQuery q = db().query(sql, params);
            const int columns = q.record().count();
            while (q.next())
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(q.value(c));
        }
    }
}
BENCHMARK(BuildTimesheetMonthBare)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The posting's question answered Yes.
class YesDialogs : public Dialogs
{
public:
    void say(const QString &, Icon, const QString &) override { }
    Answer ask(const QString &, Buttons, Answer, Icon, const QString &) override { return Answer::Yes; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
};

staff::TimesheetMonth builtMonth()
{
    return staff::BuildTimesheet({db(), db()}, kMonth, staff::TimesheetView::TotalHours, QDate(2025, 7, 1));
}

// The month posted again and again: its earlier credits out, the stored rows updated, a credit a
// staff member with pay and the card summed again.
void PostTimesheetMonth(benchmark::State &state)
{
    Dialogs::install(std::make_unique<YesDialogs>());
    staff::StaffWork w;
    w.shared = w.firm = db();
    staff::TimesheetMonth m = builtMonth();
    for (auto _ : state) {
        const staff::StaffOutcome o = staff::PostTimesheetPay(w, m, QDate(2025, 7, 1));
        if (!o.done())
            state.SkipWithError(o.message.toUtf8().constData());
    }
    state.counters["staff"] = int(m.rows.size());
}
BENCHMARK(PostTimesheetMonth)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The same work bare in one transaction: the month's earlier credits deleted, the stored rows
// updated or added, the counter drawn, a credit for each staff member with pay, and the cards'
// totals summed again, each statement prepared once.
void PostTimesheetMonthBare(benchmark::State &state)
{
    const Database &d = db();
    const Dialect &dl = d.dialect();
    const staff::TimesheetMonth m = builtMonth();
    const QDate next = kMonth.addMonths(1);
    QString sets = QStringLiteral("maas = ?, mesai = ?, tutar = ?"),
            columns = QStringLiteral("kod, ad, tarih, maas, mesai, tutar"),
            marks = QStringLiteral("?, ?, ?, ?, ?, ?");
    for (int day = 1; day <= 30; ++day) {
        sets += QStringLiteral(", g%1 = ?").arg(day);
        columns += QStringLiteral(", g%1").arg(day);
        marks += QStringLiteral(", ?");
    }
    const QString update = QStringLiteral("UPDATE puantaj SET ") + sets
        + QStringLiteral(" WHERE kod = ? AND tarih >= ? AND tarih < ?");
    const QString insert = QStringLiteral("INSERT INTO puantaj (") + columns + QStringLiteral(") VALUES (")
        + marks + QStringLiteral(")");
    const QString credit = QStringLiteral(
        "INSERT INTO personelhareket (kod, ad, grup, tarih, fis, islem, ack, borc, alacak, tutar, tutarf, "
        "kno, belge, "
        "mtar, b1, s1, hesap_kod, hesap_isim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString resum
        = QStringLiteral(
              "UPDATE personeltanit SET alacak = t.a, borc = t.b, bakiye = t.b - t.a FROM (SELECT kod AS k, "
              "%1 AS a, %2 AS b FROM personelhareket GROUP BY kod) t WHERE personeltanit.kod = t.k")
              .arg(dl.sumMoney(QStringLiteral("alacak"), 2), dl.sumMoney(QStringLiteral("borc"), 2));
    const QString text = staff::timesheetCreditText(kMonth);
    for (auto _ : state) {
        const QString failed = transact(d, [&]() -> QString {
            if (const ExecResult gone
                = d.exec(QStringLiteral("DELETE FROM personelhareket WHERE islem = ? AND tarih >= ? AND "
                                        "tarih < ? AND ack LIKE ?"),
                         {QStringLiteral("PUANTAJ"), kMonth, next, QStringLiteral("%Puantaj")});
                !gone)
                return gone.error;
            const Scalar base
                = d.scalar(QStringLiteral("UPDATE kno SET mhkno = COALESCE(mhkno, 0) + ? RETURNING mhkno"),
                           {int(m.rows.size())});
            if (!base.ok())
                return base.error;
            for (int i = 0; i < m.rows.size(); ++i) {
                const staff::TimesheetRow &r = m.rows[i];
                QVariantList values {QVariant::fromValue(ToMoney(r.salary)),
                                     QVariant::fromValue(ToMoney(r.overtime)),
                                     QVariant::fromValue(ToMoney(r.pay))};
                for (int day = 1; day <= 30; ++day)
                    values << QVariant::fromValue(r.hours(day));
                const ExecResult updated = d.exec(update, values + QVariantList {r.code, kMonth, next});
                if (!updated)
                    return updated.error;
                if (updated.rowsAffected == 0)
                    if (const ExecResult added
                        = d.exec(insert, QVariantList {r.code, r.name, kMonth} + values);
                        !added)
                        return added.error;
                const Money pay = ToMoney(r.pay);
                if (pay <= Money())
                    continue;
                if (const ExecResult w
                    = d.exec(credit,
                             {r.code, r.name, QStringLiteral("-"), kMonth.addDays(29), QStringLiteral("MAAŞ"),
                              QStringLiteral("PUANTAJ"), text, QVariant::fromValue(Money()),
                              QVariant::fromValue(pay), QVariant::fromValue(pay), pay.format(2), i + 1,
                              QStringLiteral("G-1-0-0-") + r.code, QStringLiteral("0"), QStringLiteral("-"),
                              0, QString(), QString()});
                    !w)
                    return w.error;
            }
            return d.exec(resum).error;
        });
        if (!failed.isEmpty())
            state.SkipWithError(failed.toUtf8().constData());
    }
}
BENCHMARK(PostTimesheetMonthBare)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace
} // namespace timesheet_bench

ZEPO_BENCHMARK_MAIN()
