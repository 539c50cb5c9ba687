// What each old table's values become in the firm database, and the tables a file may lack.
#include "core/db/database.h"
#include "core/money.h"
#include "legacy_fixture.h"
#include "support.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

QVariant amount(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

QVariant at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

class LegacyMappingTest : public ::testing::Test
{
protected:
    QString fileFolder(const QString &file) { return home.path() + u"/eski/"_s + file; }
    // `rows` of one table of `file`, copied alone.
    CopyFailure copy(const QString &file, const QList<TableMapping> &tables, const QString &table,
                     const QList<QVariantMap> &rows)
    {
        const TableMapping &m = test::legacyMapping(tables, table);
        test::writeLegacyTable(fileFolder(file), m, rows);
        CsvLegacySource source;
        EXPECT_EQ(source.open(home.path() + u"/eski"_s, file), QString());
        return CopyLegacyTable(source, db(), m, report);
    }
    // A stored value as text: NULL, an amount, a time to the minute, or the text.
    QString stored(const QString &table, const QString &column)
    {
        const Dialect &d = db().dialect();
        const Rows r = db().rows(u"SELECT %1 FROM %2"_s.arg(d.quote(column), d.quote(table)));
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        if (r.isEmpty())
            return u"no row"_s;
        const QVariant v = r.last().value(0);
        if (v.isNull())
            return u"NULL"_s;
        const schema::Column *c = schema::catalog().find(table)->column(column);
        switch (c->type.type) {
        case ColumnType::Money:
        case ColumnType::Decimal:
            return ToMoney(v).toPlainString();
        case ColumnType::Date:
        case ColumnType::DateTime:
            return v.toDateTime().toString(u"yyyy-MM-dd HH:mm"_s);
        default:
            return v.toString();
        }
    }
    const Database &db() { return firm.db(); }

    test::ProgramDir home;
    test::FreshDatabase firm {test::Contents::Firm};
    CopyReport report;
};

struct ValueCase
{
    const char *name;
    QString file;
    const QList<TableMapping> &(*tables)();
    QString table;
    QVariantMap row;
    QString target, column, expected;
};

} // namespace

TEST_F(LegacyMappingTest, EachRuleMakesItsValue)
{
    const QString k = u"kondrel.mdb"_s;
    const auto cards = &cardsAndMovementsTables;
    const QString i = u"index.mdb"_s;
    const auto index = &indexTables;
    const QString f = u"fatura.mdb"_s;
    const auto invoices = &invoiceTables;
    const QString p = u"petrol.mdb"_s;
    const auto fuel = &fuelTables;
    const QString nine = u"01/05/201"_s;
    const QList<ValueCase> cases {
        {"an empty transfer is 0", k, cards, u"evraklar"_s, {}, u"evraklar"_s, u"transfer"_s, u"0"_s},
        {"a transfer of -1 stays",
         k,
         cards,
         u"evraklar"_s,
         {{u"transfer"_s, amount("-1")}},
         u"evraklar"_s,
         u"transfer"_s,
         u"-1"_s},
        {"an empty kdv of the ledger is 0", k, cards, u"evraklar"_s, {}, u"evraklar"_s, u"kdv"_s, u"0"_s},
        {"a dollar row's empty expense number is 0",
         k,
         cards,
         u"dolar"_s,
         {},
         u"dolar"_s,
         u"masrafkayitno"_s,
         u"0"_s},
        {"a cash row's empty expense number stays empty",
         k,
         cards,
         u"kasa"_s,
         {},
         u"kasa"_s,
         u"masrafkayitno"_s,
         u"NULL"_s},
        {"a cash date of nine characters gets its last digit",
         k,
         cards,
         u"kasa"_s,
         {{u"tarih"_s, nine}},
         u"kasa"_s,
         u"tarih"_s,
         u"2010-05-01 00:00"_s},
        {"a cash date of ten characters is as read",
         k,
         cards,
         u"kasa"_s,
         {{u"tarih"_s, u"01/05/2010"_s}},
         u"kasa"_s,
         u"tarih"_s,
         u"2010-05-01 00:00"_s},
        {"a cash date read as a date is that date",
         k,
         cards,
         u"kasa"_s,
         {{u"tarih"_s, at(2011, 2, 3, 9, 15)}},
         u"kasa"_s,
         u"tarih"_s,
         u"2011-02-03 09:15"_s},
        {"an expense date of nine characters too",
         k,
         cards,
         u"masrafhareketi"_s,
         {{u"tarih"_s, nine}},
         u"masrafhareketi"_s,
         u"tarih"_s,
         u"2010-05-01 00:00"_s},
        {"a cheque's day is its due day",
         k,
         cards,
         u"cekler"_s,
         {{u"vadetarihi"_s, at(2024, 3, 5, 14, 30)}},
         u"cekler"_s,
         u"tarih"_s,
         u"2024-03-05 00:00"_s},
        {"a cheque keeps its due time",
         k,
         cards,
         u"cekler"_s,
         {{u"vadetarihi"_s, at(2024, 3, 5, 14, 30)}},
         u"cekler"_s,
         u"vadetarihi"_s,
         u"2024-03-05 14:30"_s},
        {"a cheque's note is a dash",
         k,
         cards,
         u"cekler"_s,
         {{u"vadetarihi"_s, at(2024, 3, 5)}, {u"ack"_s, u"eski not"_s}},
         u"cekler"_s,
         u"ack"_s,
         u"-"_s},
        {"a district of 12 characters keeps 10",
         k,
         cards,
         u"personeltanit"_s,
         {{u"ilce"_s, u"KÜÇÜKÇEKMECE"_s}},
         u"personeltanit"_s,
         u"ilce"_s,
         u"KÜÇÜKÇEKME"_s},
        {"a barcode of 20 keeps 19",
         k,
         cards,
         u"stok"_s,
         {{u"barkod1"_s, u"12345678901234567890"_s}},
         u"stok"_s,
         u"barkod1"_s,
         u"1234567890123456789"_s},
        {"a barcode of 19 stays whole",
         k,
         cards,
         u"stok"_s,
         {{u"barkod2"_s, u"1234567890123456789"_s}},
         u"stok"_s,
         u"barkod2"_s,
         u"1234567890123456789"_s},
        {"an empty price is 0", k, cards, u"stok"_s, {}, u"stok"_s, u"satis fiyati1"_s, u"0"_s},
        {"a price that is no number is 0",
         k,
         cards,
         u"stok"_s,
         {{u"kalan mik"_s, u"yok"_s}},
         u"stok"_s,
         u"kalan mik"_s,
         u"0"_s},
        {"an empty discount stays empty", k, cards, u"stok"_s, {}, u"stok"_s, u"iskonto"_s, u"NULL"_s},
        {"an empty packing state is the text 0",
         k,
         cards,
         u"stok"_s,
         {},
         u"stok"_s,
         u"ambalaj durumu"_s,
         u"0"_s},
        {"a packing state is the amount as text",
         k,
         cards,
         u"stok"_s,
         {{u"ambalaj durumu"_s, amount("12.50")}},
         u"stok"_s,
         u"ambalaj durumu"_s,
         u"12.5"_s},
        {"an expense movement's branch is a dash",
         k,
         cards,
         u"masrafhareketi"_s,
         {{u"b1"_s, u"ŞUBE"_s}},
         u"masrafhareketi"_s,
         u"b1"_s,
         u"-"_s},
        {"a till barcode of 20 keeps 15",
         i,
         index,
         u"barkod"_s,
         {{u"barkod"_s, u"12345678901234567890"_s}},
         u"barkod"_s,
         u"barkod"_s,
         u"123456789012345"_s},
        {"a till item code of 20 keeps 15",
         i,
         index,
         u"barkod"_s,
         {{u"kod"_s, u"ABCDEFGHIJKLMNOPQRST"_s}},
         u"barkod"_s,
         u"kod"_s,
         u"ABCDEFGHIJKLMNO"_s},
        {"an instalment date of nine characters gets its last digit",
         i,
         index,
         u"taksit"_s,
         {{u"tarih"_s, nine}},
         u"taksit"_s,
         u"tarih"_s,
         u"2010-05-01 00:00"_s},
        {"an instalment date of ten characters is as read",
         i,
         index,
         u"taksit"_s,
         {{u"tarih"_s, u"02/05/2010"_s}},
         u"taksit"_s,
         u"tarih"_s,
         u"2010-05-02 00:00"_s},
        {"an invoice series of 7 keeps 5",
         f,
         invoices,
         u"datalar"_s,
         {{u"seri"_s, u"ABCDEFG"_s}},
         u"datalar"_s,
         u"seri"_s,
         u"ABCDE"_s},
        {"an invoice line's item code of 17 keeps 15",
         f,
         invoices,
         u"detay"_s,
         {{u"skod"_s, u"STK-0123456789012"_s}},
         u"detay"_s,
         u"skod"_s,
         u"STK-01234567890"_s},
        {"an invoice line keeps its header's number",
         f,
         invoices,
         u"detay"_s,
         {{u"evr"_s, amount("77")}},
         u"detay"_s,
         u"evr"_s,
         u"77"_s},
        {"a delivery's receipt of 12 keeps 10",
         p,
         fuel,
         u"kasa"_s,
         {{u"fis"_s, u"FIS-12345678"_s}},
         u"pkasa"_s,
         u"fis"_s,
         u"FIS-123456"_s},
        {"a shift detail's receipt of 12 keeps 10",
         p,
         fuel,
         u"satdetay"_s,
         {{u"fis"_s, u"FIS-12345678"_s}},
         u"satdetay"_s,
         u"fis"_s,
         u"FIS-123456"_s},
        {"a shift detail keeps its kind as the old row tells it",
         p,
         fuel,
         u"satdetay"_s,
         {{u"islem"_s, u"VERESİYE"_s}},
         u"satdetay"_s,
         u"islem"_s,
         u"VERESİYE"_s},
        {"a tank's totals arrive as held",
         p,
         fuel,
         u"tankana"_s,
         {{u"kalanmik"_s, amount("1234.567")}},
         u"tankana"_s,
         u"kalanmik"_s,
         u"1234.567"_s},
        {"a card's total arrives as held",
         k,
         cards,
         u"musteri"_s,
         {{u"bakiye"_s, amount("-1250.5")}},
         u"musteri"_s,
         u"bakiye"_s,
         u"-1250.5"_s},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec(u"DELETE FROM "_s + db().dialect().quote(c.target)).ok);
        const CopyFailure f = copy(c.file, c.tables(), c.table, {c.row});
        ASSERT_FALSE(f.failed()) << f.reason.toStdString();
        EXPECT_EQ(stored(c.target, c.column), c.expected);
    }
}

TEST_F(LegacyMappingTest, TheCardsFileIsCopiedInItsOrderAndLosesOnlyTheOptionalTablesItLacks)
{
    const QString file = fileFolder(u"kondrel.mdb"_s);
    const QList<TableMapping> &tables = cardsAndMovementsTables();
    struct Case
    {
        const char *name;
        QString table;
        QStringList without; // columns; empty: the whole table
        QString dollarDate;
        QString skipped;
    };
    const QList<Case> cases {
        {"no warehouse movements",
         u"depohareket"_s,
         {},
         u"01/05/2010"_s,
         u"kondrel.mdb depohareket: depohareket tablosu yok."_s},
        {"a dollar book without a column",
         u"dolar"_s,
         {u"girenf"_s},
         u"01/05/2010"_s,
         u"kondrel.mdb dolar: girenf sütunu yok."_s},
        {"a dollar date that reads as no date",
         u"dolar"_s,
         {u"-"_s},
         u"01/05/201"_s,
         u"kondrel.mdb dolar: 1. satır: tarih sütununa tarih yerine \"01/05/201\" gelmiş."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(file).removeRecursively();
        for (const TableMapping &t : tables)
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + db().dialect().quote(t.target)).ok);
        for (const TableMapping &t : tables) {
            QVariantMap row;
            if (t.source == u"cekler")
                row.insert(u"vadetarihi"_s, at(2024, 1, 2));
            // The dollar book's date is left as read: nine characters are not completed.
            if (t.source == u"dolar")
                row.insert(u"tarih"_s, c.dollarDate);
            test::writeLegacyTable(file, t, {row}, c.table == t.source ? c.without : QStringList {});
        }
        if (c.without.isEmpty())
            QFile::remove(file + u'/' + c.table + u".csv"_s);

        report = {};
        QStringList order;
        CsvLegacySource source;
        const CopyFailure f = ImportAccessCardsAndMovements(source, home.path() + u"/eski"_s, db(), report,
                                                            [&](const QString &table, qint64 rows) {
                                                                if (rows == 0)
                                                                    order << table;
                                                            });
        ASSERT_FALSE(f.failed()) << f.reason.toStdString();
        EXPECT_EQ(report.skipped, QStringList {c.skipped});
        QStringList expected {u"bankahareket"_s,  u"bankatanit"_s, u"cekler"_s,
                              u"depohareket"_s,   u"depotanit"_s,  u"puantaj"_s,
                              u"dolar"_s,         u"euro"_s,       u"evraklar"_s,
                              u"evrakstok"_s,     u"kasa"_s,       u"masrafhareketi"_s,
                              u"masraflar"_s,     u"musteri"_s,    u"personelhareket"_s,
                              u"personeltanit"_s, u"stok"_s};
        if (c.without.isEmpty() || c.without == QStringList {u"girenf"_s})
            expected.removeOne(c.table);
        EXPECT_EQ(order, expected);
        for (const TableMapping &t : tables) {
            const int rows = db().scalar(u"SELECT COUNT(*) FROM "_s + db().dialect().quote(t.target)).toInt();
            EXPECT_EQ(rows, t.source == c.table ? 0 : 1) << t.source.toStdString();
        }
    }
}

TEST_F(LegacyMappingTest, AChequeWithoutADueDateStopsTheFirm)
{
    const CopyFailure f = copy(u"kondrel.mdb"_s, cardsAndMovementsTables(), u"cekler"_s,
                               {{{u"vadetarihi"_s, at(2024, 1, 2)}}, {{u"tutar"_s, amount("5")}}});
    EXPECT_EQ(f.table, u"cekler"_s);
    EXPECT_EQ(f.row, 2);
    EXPECT_EQ(f.reason, u"tarih sütunu için vadetarihi okunamadı: \"\"."_s);
}

TEST_F(LegacyMappingTest, EveryMappedColumnIsAColumnOfTheFirmDatabase)
{
    for (const QList<TableMapping> *tables :
         {&cardsAndMovementsTables(), &indexTables(), &invoiceTables(), &fuelTables()}) {
        for (const TableMapping &t : *tables) {
            const QStringList columns = db().dialect().columns(db(), t.target);
            ASSERT_FALSE(columns.isEmpty()) << t.target.toStdString();
            for (const ColumnMapping &c : t.columns)
                EXPECT_TRUE(columns.contains(c.column, Qt::CaseInsensitive))
                    << t.target.toStdString() << "." << c.column.toStdString();
        }
    }
}

TEST_F(LegacyMappingTest, TheCountersTakeTheLastRowAndTheParametersTheFirst)
{
    const QString i = u"index.mdb"_s;
    ASSERT_FALSE(copy(i, indexTables(), u"kno"_s,
                      {{{u"mhkno"_s, amount("5")}, {u"ftsonseri"_s, u"B"_s}},
                       {{u"mhkno"_s, amount("9")}, {u"ftsonseri"_s, u"C"_s}}})
                     .failed());
    EXPECT_EQ(stored(u"kno"_s, u"mhkno"_s), u"9"_s);
    EXPECT_EQ(stored(u"kno"_s, u"ftsonseri"_s), u"C"_s);
    EXPECT_EQ(stored(u"kno"_s, u"ghkno"_s), u"NULL"_s); // listed, and empty in the last row
    EXPECT_EQ(stored(u"kno"_s, u"fis"_s), u"0"_s); // not listed: as it was
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM kno"_s).toInt(), 1);

    ASSERT_FALSE(copy(i, indexTables(), u"parametre"_s, {}).failed());
    EXPECT_EQ(stored(u"parametre"_s, u"afaiz"_s), u"24"_s);
    ASSERT_FALSE(
        copy(i, indexTables(), u"parametre"_s, {{{u"afaiz"_s, amount("30")}}, {{u"afaiz"_s, amount("40")}}})
            .failed());
    EXPECT_EQ(stored(u"parametre"_s, u"afaiz"_s), u"30"_s);
    EXPECT_EQ(stored(u"parametre"_s, u"s7"_s), u"01/01/2000"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM parametre"_s).toInt(), 1);

    ASSERT_FALSE(copy(u"petrol.mdb"_s, fuelTables(), u"kno"_s,
                      {{{u"satakno"_s, amount("12")}, {u"svdurum"_s, u"A"_s}},
                       {{u"satakno"_s, amount("31")}, {u"svdurum"_s, u"K"_s}}})
                     .failed());
    EXPECT_EQ(stored(u"pkno"_s, u"satakno"_s), u"31"_s);
    EXPECT_EQ(stored(u"pkno"_s, u"svdurum"_s), u"K"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM pkno"_s).toInt(), 1);
}
