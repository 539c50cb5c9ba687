// Saving a till receipt of 50 and 200 lines through the posting layer (SQLite, the shared
// database in a file of its own), against bare prepared statements writing the same rows in one
// commit; and the kept copy of a 200-line receipt rewritten after a change, against a bare
// DELETE and INSERTs.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "pos/sale_autosave.h"
#include "pos/sale_save.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::pos;

namespace pos_save_bench {
namespace {

const QDate saleDay(2024, 6, 30);

struct Databases
{
    QTemporaryDir dir;
    Database firm, shared;
};

Databases &databases()
{
    static Databases &d = bench::keep<Databases>([] {
        Databases out;
        out.firm = Database::openLocalFile(out.dir.path() + QStringLiteral("/firm.sqlite"));
        out.shared = Database::openLocalFile(out.dir.path() + QStringLiteral("/shared.sqlite"));
        for (const char *t : {"barkod", "stok", "rkasa"})
            schema::ensureTable(out.firm, schema::table(QString::fromLatin1(t)));
        for (const char *t : {"kno", "musteri", "evraklar"})
            schema::ensureTable(out.shared, schema::table(QString::fromLatin1(t)));
        out.shared.insertRow(QStringLiteral("musteri"),
                             {{QStringLiteral("musterino"), QStringLiteral("P")},
                              {QStringLiteral("adsoyad"), QStringLiteral("PEŞİN SATIŞ")}});
        return out;
    }());
    return d;
}

SaleReceipt receiptOf(int lines)
{
    SaleReceipt r;
    for (int i = 0; i < lines; ++i)
        r.AddLine({QStringLiteral("S%1").arg(i), QStringLiteral("KALEM %1").arg(i), Money::fromInt(1 + i % 3),
                   Money::fromInt(5 + i % 40), Money::fromInt(20), QStringLiteral("869%1").arg(i)},
                  QStringLiteral("10:00:00"));
    return r;
}

void SaveSaleThroughTheLayer(benchmark::State &state)
{
    Databases &d = databases();
    const SaleReceipt receipt = receiptOf(int(state.range(0)));
    PaymentPanel payment;
    payment.reset(false);
    payment.accountName = QStringLiteral("PEŞİN SATIŞ");
    payment.chooseCash(receipt.Totals().grandTotal);
    SaleSaveContext c;
    c.firm = d.firm;
    c.shared = d.shared;
    c.cashierNumber = 1;
    for (auto _ : state) {
        const SaleSaveResult r = SaveCashSale(c, receipt, payment, saleDay);
        if (!r.saved())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveSaleThroughTheLayer)->Arg(50)->Arg(200)->ArgName("lines")->Unit(benchmark::kMillisecond);

// The same rows: the counters, then one INSERT per line, in one commit of each database.
void SaveSaleBare(benchmark::State &state)
{
    Databases &d = databases();
    const SaleReceipt receipt = receiptOf(int(state.range(0)));
    const int rows = receipt.rowCount() + 1;
    QSqlQuery draw = d.shared.prepare(QStringLiteral("UPDATE kno SET ftkno = ftkno + 1, ftdkno = ftdkno + ?, "
                                                     "mhkno = mhkno + ? RETURNING ftkno, ftdkno, mhkno"));
    QSqlQuery insert = d.firm.prepare(QStringLiteral(
        "INSERT INTO barkod (barkod, kod, ad, mik, fiy, isk, kdv, tut, kno, evr, belge, tarih, "
        "durum, saat, mkod, mad, odenen, vadetrh, osekli, mkno, bkod, bkno, s1, s2, b1, b2) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (auto _ : state) {
        d.shared.begin();
        d.firm.begin();
        Database::run(draw, {rows, rows + 1}, d.shared);
        draw.next();
        const qint64 receiptNo = draw.value(0).toLongLong();
        const qint64 line = draw.value(1).toLongLong() - rows;
        const qint64 posting = draw.value(2).toLongLong() - rows - 1;
        draw.finish();
        for (int i = 0; i < receipt.itemCount(); ++i) {
            const SaleGridLine &l = receipt.line(i);
            Database::run(insert,
                          {l.barcode,
                           l.stockCode,
                           l.name,
                           moneyParam(l.quantity),
                           moneyParam(l.price),
                           moneyParam(l.discountRate),
                           moneyParam(l.vatRate),
                           moneyParam(l.amount),
                           moneyParam(Money::fromInt(line + i + 1)),
                           moneyParam(Money::fromInt(receiptNo)),
                           QStringLiteral("01"),
                           dayParam(saleDay),
                           moneyParam(Money::fromInt(1)),
                           QDateTime(saleDay, QTime(10, 0)),
                           QStringLiteral("P"),
                           QStringLiteral("PEŞİN SATIŞ"),
                           moneyParam(Money::fromInt(100)),
                           dayParam(saleDay),
                           QStringLiteral("NAKİT"),
                           moneyParam(Money::fromInt(posting + i + 1)),
                           QStringLiteral("-"),
                           moneyParam(Money()),
                           moneyParam(Money::fromInt(1)),
                           moneyParam(Money()),
                           QStringLiteral("0"),
                           QStringLiteral("0")},
                          d.firm);
        }
        d.shared.commit();
        d.firm.commit();
    }
}
BENCHMARK(SaveSaleBare)->Arg(50)->Arg(200)->ArgName("lines")->Unit(benchmark::kMillisecond);

void AutosaveRewriteOf200Lines(benchmark::State &state)
{
    Databases &d = databases();
    SaleReceipt receipt = receiptOf(200);
    int n = 0;
    for (auto _ : state) {
        receipt.setValue(n % 200, LineField::Quantity, Money::fromInt(1 + n % 5));
        ++n; // the change
        if (!rewriteAutosave(d.firm, QStringLiteral("KASA1"), receipt, saleDay).isEmpty())
            state.SkipWithError("rewrite failed");
    }
}
BENCHMARK(AutosaveRewriteOf200Lines)->Unit(benchmark::kMillisecond);

void AutosaveBareDeleteAndInserts(benchmark::State &state)
{
    Databases &d = databases();
    const SaleReceipt receipt = receiptOf(200);
    QSqlQuery wipe = d.firm.prepare(QStringLiteral("DELETE FROM rkasa WHERE islem = ? AND fis = ?"));
    QSqlQuery insert = d.firm.prepare(QStringLiteral(
        "INSERT INTO rkasa (mkod, mad, mskod, msad, islem, tutar, ack, belge, tarih, kno, fis) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (auto _ : state) {
        d.firm.begin();
        Database::run(wipe, {QStringLiteral("0"), QStringLiteral("KASA1")}, d.firm);
        for (const SaleGridLine &l : receipt.lines())
            if (!l.stockCode.isEmpty())
                Database::run(insert,
                              {l.stockCode, l.name, QStringLiteral("0"), l.barcode, QStringLiteral("0"),
                               moneyParam(l.quantity), QStringLiteral("0"), QStringLiteral("0"),
                               dayParam(saleDay), moneyParam(l.price), QStringLiteral("KASA1")},
                              d.firm);
        d.firm.commit();
    }
}
BENCHMARK(AutosaveBareDeleteAndInserts)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pos_save_bench

ZEPO_BENCHMARK_MAIN()
