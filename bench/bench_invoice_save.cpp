// Saving invoices: three-line sales invoices of the central store through SaveInvoice, each in
// its own commit on a firm file and a separate shared file, against bare prepared statements
// writing the same rows, counters and totals with the same commits. The files are opened as the
// program opens them (WAL, full syncs), with 500, 5,000 or 50,000 invoices stored before: a save
// costs the same in a firm's tenth year as in its first.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "invoices/invoice_records.h"
#include "invoices/invoice_save.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::invoices;
using namespace Qt::StringLiterals;

namespace invoice_save_bench {
namespace {

const int kInvoices = bench::scaled(500);
constexpr int kLines = 3;
constexpr int kItems = 50;
const QDate kDay(2025, 3, 10);

QString itemCode(int i)
{
    return u"S%1"_s.arg(i % kItems, 3, 10, QLatin1Char('0'));
}

// Made as a first start makes it, then opened as the program opens its databases.
Database programFile(const QString &folder, const QString &name)
{
    Database::openLocalFile(folder + u'/' + name + u".sqlite"_s).close();
    return Database::open(ServerSpec::sqliteFolder(folder), name);
}

// A fresh firm and shared file with one account, the items, the counters and `stored` invoices
// of other numbers, some in the series the bench saves in.
struct Books
{
    QTemporaryDir dir;
    Session session;

    explicit Books(int stored)
    {
        Database firm = programFile(dir.path(), u"firm"_s);
        Database shared = programFile(dir.path(), u"shared"_s);
        for (const char *t : {"kno", "datalar", "detay", "stok", "evrakstok", "sipana", "sipdetay",
                              "depohareket", "sms_senaryolar", "user_log", "kayit_karari"})
            schema::ensureTable(firm, schema::table(QString::fromLatin1(t)));
        for (const char *t : {"kno", "evraklar", "musteri", "doviz", "kayit_karari"})
            schema::ensureTable(shared, schema::table(QString::fromLatin1(t)));
        for (const Database &d : {firm, shared})
            if (d.scalar(u"SELECT COUNT(*) FROM kno"_s).toInt() == 0)
                d.insertRow(u"kno"_s, {{u"mhkno"_s, moneyParam(Money())}});
        Transaction t(firm);
        for (int i = 0; i < kItems; ++i)
            firm.insertRow(u"stok"_s, {{u"stokkodu"_s, itemCode(i)}, {u"depo"_s, u"RAF"_s}});
        for (int n = 0; n < stored; ++n) {
            InvoiceHeader h;
            h.mode = DocumentMode::Sales;
            h.series = n % 3 ? u"B"_s : u"A"_s;
            h.number = QString::number(100000 + n);
            h.date = kDay;
            h.accountCode = u"C1"_s;
            h.title = u"ACME TİCARET"_s;
            h.key = 1000000 + n;
            firm.insertRow(u"datalar"_s, headerRow(h));
            InvoiceLine line;
            line.key = h.key;
            line.lineId = 1000000 + n;
            line.date = kDay;
            line.code = itemCode(n);
            line.quantity = Money::fromInt(1);
            firm.insertRow(u"detay"_s, lineRow(line));
        }
        t.commit();
        shared.insertRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ACME"_s}});
        session.firmConnection = firm;
        session.sharedConnection = shared;
        session.masterConnection = shared;
    }
};

InvoiceSave sale(int n)
{
    InvoiceSave s;
    s.header.mode = DocumentMode::Sales;
    s.header.series = u"A"_s;
    s.header.number = QString::number(n + 1);
    s.header.date = kDay;
    s.header.dueDate = kDay;
    s.header.accountCode = u"C1"_s;
    s.header.title = u"ACME TİCARET"_s;
    s.header.vatMode = VatMode::Excluded;
    s.header.rate = Money::fromInt(1);
    for (int i = 0; i < kLines; ++i) {
        const int row = s.lines.addLine(LineKind::Stock);
        const auto set = [&](int col, const QString &text) { s.lines.setText(row, col, text); };
        using namespace line_col;
        set(Code, itemCode(n * kLines + i));
        set(Description, u"KALEM"_s);
        for (const int col : {Quantity, RawQuantity})
            set(col, u"2"_s);
        for (const int col : {Price, RawPrice})
            set(col, u"50"_s);
        for (const int col : {Vat, RawVat})
            set(col, u"20"_s);
        set(RawAmount, u"100"_s);
        set(LineTotal, u"120"_s);
        set(Kind, u"STK"_s);
    }
    return s;
}

// A firm in its first year, its third and its tenth.
void storedSizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("stored")
        ->Arg(500)
        ->Arg(5000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
}

void SaveInvoices(benchmark::State &state)
{
    QList<InvoiceSave> invoices;
    for (int n = 0; n < kInvoices; ++n)
        invoices << sale(n);
    for (auto _ : state) {
        state.PauseTiming();
        Books books(bench::scaled(int(state.range(0))));
        state.ResumeTiming();
        for (const InvoiceSave &s : invoices)
            if (const InvoiceSaveResult r = SaveInvoice(books.session, s);
                r.kind != InvoiceSaveResult::Kind::Saved) {
                state.SkipWithError(qPrintable(r.message));
                break;
            }
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(SaveInvoices)->Apply(storedSizes);

// A statement prepared once and run with its values in order.
struct Prepared
{
    QSqlQuery query;
    Prepared(const Database &db, const QString &sql)
        : query(db.qt())
    {
        query.prepare(sql);
    }
    bool run(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        return query.exec();
    }
};

QString insertOf(const QString &table, const QStringList &columns)
{
    QStringList quoted, marks;
    for (const QString &c : columns) {
        quoted << u'"' + c + u'"';
        marks << u"?"_s;
    }
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, quoted.join(u", "_s), marks.join(u", "_s));
}

const QStringList ledgerColumns {u"fisno"_s,         u"tarih"_s,      u"vadetarihi"_s,  u"tutar"_s,
                                 u"borc"_s,          u"alacak"_s,     u"belge"_s,       u"islem"_s,
                                 u"musterikodu"_s,   u"kayitno"_s,    u"kasakayitno"_s, u"kayit"_s,
                                 u"transfer"_s,      u"stokismi"_s,   u"fad"_s,         u"ad"_s,
                                 u"pbirim"_s,        u"b1"_s,         u"b2"_s,          u"nevi1"_s,
                                 u"nevi2"_s,         u"stokkodu"_s,   u"miktar"_s,      u"fiyati"_s,
                                 u"iskonto"_s,       u"kdv"_s,        u"cekno"_s,       u"fiyatf"_s,
                                 u"tutarf"_s,        u"s1"_s,         u"s2"_s,          u"fisno2"_s,
                                 u"faturano"_s,      u"fatura_kno"_s, u"faturad_kno"_s, u"tevkifat_oran"_s,
                                 u"tevkifat_tutar"_s};
const QStringList stockColumns {u"isk"_s,        u"kdv"_s,        u"depo"_s,     u"adet"_s,       u"fiyati"_s,
                                u"tutari"_s,     u"irsaliyeno"_s, u"faturano"_s, u"ilgilikisi"_s, u"cinsi"_s,
                                u"girencikan"_s, u"fisno"_s,      u"kayitno"_s,  u"belge"_s,      u"fiyatf"_s,
                                u"tutarf"_s,     u"tarih"_s,      u"stokkodu"_s, u"sad"_s};

// The same rows with every value made beforehand: the counters, three ledger rows, three stock
// rows with their cards' totals, three lines, the header and the account's totals, committed on
// both files per invoice.
void BareStatements(benchmark::State &state)
{
    const QVariant day = dayParam(kDay);
    const QVariant zero = moneyParam(Money());
    for (auto _ : state) {
        state.PauseTiming();
        Books books(bench::scaled(int(state.range(0))));
        const Database &firm = books.session.firmConnection, &shared = books.session.sharedConnection;
        QList<QList<QVariantList>> ledger, stock, totals;
        QList<QVariantMap> lines, headers;
        for (int n = 0; n < kInvoices; ++n) {
            const qint64 key = n + 1, first = qint64(n) * (kLines + 2) + 1;
            QList<QVariantList> l, s, t;
            for (int i = 1; i <= kLines; ++i) {
                const QVariant posting = moneyParam(Money::fromInt(first + i));
                const QString code = itemCode(n * kLines + i - 1);
                l << QVariantList {u"A-%1"_s.arg(n + 1),
                                   day,
                                   day,
                                   moneyParam(Money::fromInt(120)),
                                   moneyParam(Money::fromInt(120)),
                                   zero,
                                   u"S-ST-%1"_s.arg(key),
                                   u"ÇIKAN"_s,
                                   u"C1"_s,
                                   posting,
                                   zero,
                                   u"1"_s,
                                   moneyParam(Money::fromInt(-1)),
                                   u"KALEM"_s,
                                   u"ACME TİCARET"_s,
                                   QString(),
                                   u"TL"_s,
                                   u"0"_s,
                                   u"-"_s,
                                   u"0"_s,
                                   u"-"_s,
                                   code,
                                   moneyParam(Money::fromInt(2)),
                                   moneyParam(Money::fromInt(60)),
                                   zero,
                                   moneyParam(Money::fromInt(20)),
                                   u"0"_s,
                                   u"0"_s,
                                   u"0"_s,
                                   zero,
                                   zero,
                                   u""_s,
                                   u"A%1"_s.arg(n + 1),
                                   moneyParam(Money::fromInt(key)),
                                   moneyParam(Money::fromInt(n * kLines + i)),
                                   zero,
                                   zero};
                s << QVariantList {zero,
                                   moneyParam(Money::fromInt(20)),
                                   u"RAF"_s,
                                   moneyParam(Money::fromInt(2)),
                                   moneyParam(Money::fromInt(60)),
                                   moneyParam(Money::fromInt(120)),
                                   u"0"_s,
                                   QString::number(n + 1),
                                   u"ACME TİCARET"_s,
                                   u"0"_s,
                                   u"ÇIKAN"_s,
                                   u"FTR-%1"_s.arg(key),
                                   posting,
                                   u"S-%1-%2"_s.arg(key).arg(n * kLines + i),
                                   u"0"_s,
                                   u"0"_s,
                                   day,
                                   code,
                                   u"KALEM"_s};
                t << QVariantList {moneyParam(Money::fromInt(2)), moneyParam(Money::fromInt(120)), code};
                InvoiceLine line;
                line.key = key;
                line.lineId = n * kLines + i;
                line.date = kDay;
                line.code = code;
                line.description = u"KALEM"_s;
                line.unit = u"-"_s;
                line.quantity = Money::fromInt(2);
                line.price = Money::fromInt(50);
                line.amount = Money::fromInt(100);
                line.vatRate = Money::fromInt(20);
                line.lineTotal = Money::fromInt(120);
                lines << lineRow(line);
            }
            ledger << l;
            stock << s;
            totals << t;
            InvoiceHeader h = sale(n).header;
            h.key = key;
            h.documentCode = headerDocumentCode(h.mode, h.accountCode, PostingNo(first), key);
            headers << headerRow(h);
        }
        const QStringList lineColumns = lines.first().keys(), headerColumns = headers.first().keys();
        state.ResumeTiming();

        Prepared counters(shared,
                          u"UPDATE kno SET mhkno = COALESCE(mhkno, 0) + 5, ftkno = COALESCE(ftkno, 0) + 1, "
                          "ftdkno = COALESCE(ftdkno, 0) + 4, ftsonseri = ?, ftsonsayi = ?"_s);
        Prepared ledgerRow(shared, insertOf(u"evraklar"_s, ledgerColumns));
        Prepared account(shared,
                         u"UPDATE musteri SET borc = COALESCE(borc, 0) + ?, bakiye = COALESCE(bakiye, 0) "
                         "+ ?, borcf = ?, bakiyef = ? WHERE musterino = ?"_s);
        Prepared stockRow(firm, insertOf(u"evrakstok"_s, stockColumns));
        Prepared stockTotals(firm,
                             u"UPDATE stok SET \"toplam cikan mik\" = COALESCE(\"toplam cikan mik\", 0) + ?, "
                             "\"kalan mik\" = COALESCE(\"kalan mik\", 0) - ?, \"toplam cikan tut\" = "
                             "COALESCE(\"toplam cikan tut\", 0) + ?, \"kalan tut\" = COALESCE(\"kalan tut\", "
                             "0) - ? WHERE stokkodu = ?"_s);
        Prepared lineInsert(firm, insertOf(u"detay"_s, lineColumns));
        Prepared headerInsert(firm, insertOf(u"datalar"_s, headerColumns));
        const Money charged = Money::fromInt(360);
        for (int n = 0; n < kInvoices; ++n) {
            shared.qt().transaction();
            firm.qt().transaction();
            bool ok = counters.run({u"A"_s, moneyParam(Money::fromInt(n + 1))});
            for (int i = 0; ok && i < kLines; ++i) {
                const QVariantList &t = totals[n][i];
                ok = ledgerRow.run(ledger[n][i]) && stockRow.run(stock[n][i])
                    && stockTotals.run({t[0], t[0], t[1], t[1], t[2]})
                    && lineInsert.run(lines[n * kLines + i].values());
            }
            const Money debt = charged * Money::fromInt(n + 1);
            ok = ok && headerInsert.run(headers[n].values())
                && account.run(
                    {moneyParam(charged), moneyParam(charged), debt.format(2), debt.format(2), u"C1"_s});
            if (!ok) {
                state.SkipWithError("bare statement failed");
                break;
            }
            firm.qt().commit();
            shared.qt().commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BareStatements)->Apply(storedSizes);

} // namespace

} // namespace invoice_save_bench

ZEPO_BENCHMARK_MAIN();
