// Current-account, money, stock and invoice tables: new databases, older layouts, e-invoice keys.
#include "core/secrets.h"
#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

// The tables of these four groups, in declaration order.
QStringList groupTables()
{
    schema::Registry r;
    schema::declareAccountTables(r);
    schema::declareMoneyTables(r);
    schema::declareStockTables(r);
    schema::declareInvoiceTables(r);
    QStringList names;
    for (const schema::Table *t : r.tables())
        names << t->name;
    return names;
}

void insertRow(const Database &db, const QString &table, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        cols << db.dialect().quote(it.key());
        marks << u"?"_s;
        params << it.value();
    }
    const ExecResult r = db.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                                     db.dialect().quote(table), cols.join(u", "_s), marks.join(u", "_s)),
                                 params);
    ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
}

QVariant money(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

class FirmTablesTest : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    test::FreshDatabase fresh;
    Database &db = fresh.db();

    QVariant value(const QString &table, const QString &column, const QString &where = u"1 = 1"_s)
    {
        return db.scalar(u"SELECT %1 FROM %2 WHERE %3"_s.arg(db.dialect().quote(column),
                                                             db.dialect().quote(table), where));
    }
};

// A firm database made the way the firm card makes one.
class NewFirmTest : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    ServerSpec server = test::testServer();
    const QString code = u"t4"_s;

    void SetUp() override
    {
        resetLoginState();
        session().serverName = test::testServerName();
        session().sqlPassword = server.password;
    }
    void TearDown() override
    {
        resetLoginState();
        QString error;
        ServerAdmin::create(server.engine)->dropDatabase(server, firmDatabaseName(code), &error);
    }
};

} // namespace

TEST_F(NewFirmTest, HasTheDeclaredColumnsInOrder)
{
    QString error;
    ASSERT_TRUE(sqldbyarat(code, server, false, &error)) << error.toStdString();
    const Database db = Database::open(server, firmDatabaseName(code), &error);
    ASSERT_TRUE(db.isOpen()) << error.toStdString();
    const QStringList names = groupTables();
    for (const QString &name : names)
        EXPECT_EQ(db.dialect().columns(db, name), schema::table(name).columnNames()) << name.toStdString();

    // Home, column count and the columns the upgrade appends, table by table.
    struct Case
    {
        const char *table;
        schema::Home home;
        int columns;
        QStringList appended;
    };
    using schema::Home;
    const QList<Case> cases = {
        {"musteri", Home::Shared, 40, {u"kapino"_s, u"ulke"_s, u"pkkodu"_s, u"web"_s, u"efatura"_s}},
        {"evraklar",
         Home::Shared,
         41,
         {u"faturano"_s, u"fisno2"_s, u"fatura_kno"_s, u"faturad_kno"_s, u"tevkifat_oran"_s,
          u"tevkifat_tutar"_s, u"kur"_s}},
        {"iskontolar", Home::Shared, 5, {u"isk_tl"_s}},
        {"muhasebe", Home::Shared, 7, {}},
        {"aciklamalar", Home::Shared, 7, {}},
        {"ajanda", Home::Shared, 10, {}},
        {"personel_belgeler", Home::Shared, 11, {}},
        {"kasa", Home::Shared, 23, {u"islem"_s, u"hesap_kod"_s, u"hesap_isim"_s, u"hesap_kno"_s}},
        {"dolar", Home::Shared, 23, {u"islem"_s, u"hesap_kod"_s, u"hesap_isim"_s, u"hesap_kno"_s}},
        {"euro", Home::Shared, 23, {u"islem"_s, u"hesap_kod"_s, u"hesap_isim"_s, u"hesap_kno"_s}},
        {"bankatanit", Home::Shared, 27, {u"hesapturu"_s, u"ilgilikisi"_s, u"kesinti"_s}},
        {"bankahareket", Home::Shared, 24, {u"islem"_s, u"hesap_kod"_s, u"hesap_isim"_s}},
        {"cekler", Home::Shared, 28, {}},
        {"kredi_cari", Home::Shared, 14, {}},
        {"kredi_taksitler", Home::Shared, 13, {u"banka_kodu"_s}},
        {"stok", Home::Firm, 38, {u"kutu_barkod"_s, u"kutu_adet"_s, u"koli_barkod"_s, u"koli_adet"_s}},
        {"stok_altkod", Home::Firm, 2, {}},
        {"stok_referanslar", Home::Firm, 2, {}},
        {"evrakstok", Home::Firm, 22, {u"hesap_kod"_s}},
        {"depotanit", Home::Firm, 17, {}},
        {"depohareket", Home::Firm, 20, {}},
        {"uretim", Home::Firm, 15, {}},
        {"datalar",
         Home::Firm,
         51,
         {u"tevkifat_kodu"_s, u"ettn"_s, u"m_ilce"_s, u"m_ulke"_s, u"tevkifat_tutar"_s, u"vadetarihi"_s,
          u"ieno"_s, u"irsaliye_tarihi"_s}},
        {"detay", Home::Firm, 26, {u"tevkifat_oran"_s, u"tevkifat_tutar"_s, u"depo"_s, u"stok_tutar"_s}},
        {"sipana", Home::Firm, 24, {}},
        {"sipdetay", Home::Firm, 18, {u"birimi"_s}},
        {"irsana", Home::Firm, 26, {}},
        {"irsdetay", Home::Firm, 17, {}},
        {"yazarkasa", Home::Firm, 13, {}},
        {"efatura_eslestirme", Home::Firm, 4, {}},
        {"entegrator", Home::Firm, 13, {u"secretkey"_s}},
        {"entegrator_fatura", Home::Firm, 30, {}},
        {"entegrator_mukellef_listesigb", Home::Firm, 8, {}},
        {"entegrator_mukellef_listesipk", Home::Firm, 8, {}},
    };
    EXPECT_EQ(cases.size(), names.size());
    for (const Case &c : cases) {
        const schema::Table &t = schema::table(QString::fromLatin1(c.table));
        EXPECT_EQ(t.home, c.home) << c.table;
        EXPECT_EQ(t.columns.size(), c.columns) << c.table;
        const QStringList all = t.columnNames(), creation = t.columnNames(false);
        EXPECT_EQ(all.mid(creation.size()), c.appended) << c.table << " appends its columns last";
        EXPECT_TRUE(t.seedRows.isEmpty()) << c.table;
    }
}

TEST_F(FirmTablesTest, OlderLayoutGetsTheAppendedColumnsAndTheFills)
{
    ASSERT_TRUE(db.isOpen());
    // Older databases: creation forms only; some cards and books still without their id, and
    // the invoice header's b1 in its first, narrower width.
    const QStringList withoutId = {u"musteri"_s, u"kasa"_s};
    QMap<QString, QStringList> before;
    for (const QString &name : groupTables()) {
        schema::Table old = schema::table(name);
        if (withoutId.contains(name))
            old.columns.removeFirst();
        for (schema::Column &c : old.columns) {
            if (name == u"datalar" && c.name == u"b1")
                c = schema::varchar(u"b1"_s, 100);
        }
        ASSERT_TRUE(schema::createTable(db, old, false, true)) << name.toStdString();
        before[name] = db.dialect().columns(db, name);
    }

    const QDateTime invoiceDate(QDate(2024, 3, 15), QTime(10, 30));
    insertRow(db, u"musteri"_s, {{u"musterino"_s, u"120.001"_s}, {u"firmaismi"_s, u"ÇAĞLAR LTD."_s}});
    insertRow(db, u"musteri"_s, {{u"musterino"_s, u"120.002"_s}});
    insertRow(db, u"evraklar"_s, {{u"musterikodu"_s, u"120.001"_s}, {u"borc"_s, money("100")}});
    insertRow(db, u"kasa"_s, {{u"aciklama"_s, u"giriş"_s}, {u"b1"_s, u"-"_s}, {u"giren"_s, money("100")}});
    insertRow(db, u"kasa"_s, {{u"aciklama"_s, u"çıkış"_s}, {u"b1"_s, u"ŞUBE"_s}, {u"cikan"_s, money("40")}});
    insertRow(db, u"kasa"_s, {{u"aciklama"_s, u"boş"_s}, {u"giren"_s, money("0")}, {u"cikan"_s, money("0")}});
    insertRow(db, u"dolar"_s, {{u"aciklama"_s, u"giriş"_s}, {u"b1"_s, u"-"_s}, {u"giren"_s, money("5")}});
    insertRow(db, u"euro"_s, {{u"aciklama"_s, u"çıkış"_s}, {u"b1"_s, u"-"_s}, {u"cikan"_s, money("7")}});
    insertRow(db, u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"ZİRAAT"_s}});
    insertRow(db, u"bankatanit"_s, {{u"bankakodu"_s, u"B2"_s}, {u"bankaadi"_s, u"GARANTİ POS"_s}});
    insertRow(db, u"bankatanit"_s, {{u"bankakodu"_s, u"B3"_s}, {u"bankaadi"_s, u"Halkbank pos"_s}});
    insertRow(db, u"bankatanit"_s, {{u"bankakodu"_s, u"B4"_s}, {u"bankaadi"_s, u"OS"_s}});
    insertRow(db, u"bankahareket"_s, {{u"bankakodu"_s, u"B1"_s}});
    insertRow(db, u"cekler"_s, {{u"cek no"_s, u"C1"_s}});
    insertRow(db, u"kredi_taksitler"_s, {{u"taksitno"_s, 1}});
    insertRow(db, u"stok"_s, {{u"stokkodu"_s, u"S1"_s}});
    insertRow(db, u"sipana"_s, {{u"kod"_s, u"120.001"_s}});
    insertRow(db, u"sipdetay"_s, {{u"skod"_s, u"S1"_s}});
    insertRow(db, u"datalar"_s, {{u"fatno"_s, u"F1"_s}, {u"tarih"_s, u"2024-03-15 10:30:00"_s}});
    insertRow(db, u"detay"_s, {{u"skod"_s, u"S1"_s}});
    insertRow(db, u"entegrator"_s, {{u"entegrator"_s, u"X"_s}});

    EXPECT_EQ(upgradeFirmDatabase(db), QStringList());
    EXPECT_EQ(upgradeFirmDatabase(db), QStringList());

    // Missing columns are appended after the old ones, in declared order.
    for (const QString &name : groupTables()) {
        const QStringList now = db.dialect().columns(db, name);
        QStringList expected = before[name];
        for (const QString &c : schema::table(name).columnNames()) {
            if (!expected.contains(c))
                expected << c;
        }
        EXPECT_EQ(now, expected) << name.toStdString();
        EXPECT_EQ(QSet<QString>(now.begin(), now.end()).size(), schema::table(name).columns.size())
            << name.toStdString();
    }
    // An id appended to an older table numbers the rows there.
    EXPECT_EQ(db.scalar(u"SELECT count(DISTINCT id) FROM musteri"_s).toInt(), 2);
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM kasa WHERE id IS NULL"_s).toInt(), 0);

    struct Fill
    {
        const char *table, *column, *where;
        QVariant expected; // invalid: stays NULL
    };
    const QVariant empty = QVariant(u""_s);
    const QVariant zero = money("0");
    const QDateTime old2000(QDate(2000, 1, 1), QTime(0, 0));
    const QList<Fill> fills = {
        {"evraklar", "faturano", "1 = 1", empty},
        {"evraklar", "fisno2", "1 = 1", u"-"_s},
        {"evraklar", "fatura_kno", "1 = 1", zero},
        {"evraklar", "faturad_kno", "1 = 1", zero},
        {"evraklar", "kur", "1 = 1", money("1")},
        {"evraklar", "tevkifat_oran", "1 = 1", {}},
        {"evraklar", "tevkifat_tutar", "1 = 1", {}},
        {"kasa", "b1", "cikan > 0", u"ŞUBE"_s},
        {"kasa", "b1", "giren > 0", u"MERKEZ"_s},
        {"kasa", "islem", "giren > 0", u"Cari Tahsilat"_s},
        {"kasa", "islem", "cikan > 0", u"Cari Ödeme"_s},
        {"kasa", "islem", "giren = 0 AND cikan = 0", {}},
        {"kasa", "hesap_kod", "giren > 0", empty},
        {"kasa", "hesap_isim", "giren > 0", empty},
        {"kasa", "hesap_kno", "giren > 0", zero},
        {"dolar", "b1", "1 = 1", u"MERKEZ"_s},
        {"dolar", "islem", "1 = 1", u"Cari Tahsilat"_s},
        {"euro", "islem", "1 = 1", u"Cari Ödeme"_s},
        {"euro", "hesap_kno", "1 = 1", zero},
        {"bankatanit", "hesapturu", "bankakodu = 'B1'", u"TİCARİ"_s},
        {"bankatanit", "hesapturu", "bankakodu = 'B2'", u"POS"_s},
        {"bankatanit", "hesapturu", "bankakodu = 'B3'", u"POS"_s},
        {"bankatanit", "hesapturu", "bankakodu = 'B4'", u"TİCARİ"_s},
        {"bankatanit", "b1", "bankakodu = 'B1'", u"-"_s},
        {"bankatanit", "ilgilikisi", "bankakodu = 'B1'", empty},
        {"bankatanit", "kesinti", "bankakodu = 'B1'", zero},
        {"bankahareket", "islem", "1 = 1", empty},
        {"bankahareket", "hesap_kod", "1 = 1", empty},
        {"bankahareket", "hesap_isim", "1 = 1", empty},
        {"cekler", "durum", "1 = 1", u"-"_s},
        {"cekler", "b1", "1 = 1", u"-"_s},
        {"cekler", "b2", "1 = 1", u"-"_s},
        {"cekler", "s1", "1 = 1", zero},
        {"cekler", "s2", "1 = 1", zero},
        {"kredi_taksitler", "odenen", "1 = 1", zero},
        {"stok", "kutu_barkod", "1 = 1", empty},
        {"stok", "kutu_adet", "1 = 1", zero},
        {"stok", "koli_barkod", "1 = 1", empty},
        {"stok", "koli_adet", "1 = 1", zero},
        {"sipana", "evrak_tipi", "1 = 1", u"Sipariş"_s},
        {"sipdetay", "evrak_tipi", "1 = 1", u"Sipariş"_s},
        {"sipdetay", "tarih", "1 = 1", old2000},
        {"sipdetay", "birimi", "1 = 1", empty},
        {"datalar", "tevkifat_kodu", "1 = 1", u"-"_s},
        {"datalar", "vadetarihi", "1 = 1", old2000},
        {"datalar", "irsaliye_tarihi", "1 = 1", invoiceDate},
        {"detay", "tevkifat_oran", "1 = 1", empty},
        {"detay", "depo", "1 = 1", u"MERKEZ"_s},
    };
    for (const Fill &f : fills) {
        const QVariant v = value(QString::fromLatin1(f.table), QString::fromLatin1(f.column),
                                 QString::fromLatin1(f.where));
        const std::string at = std::string(f.table) + "." + f.column + " where " + f.where;
        if (!f.expected.isValid())
            EXPECT_TRUE(v.isNull()) << at;
        else if (f.expected.metaType() == QMetaType::fromType<Money>())
            EXPECT_EQ(ToMoney(v), f.expected.value<Money>()) << at;
        else if (f.expected.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(dateTimeOf(v), f.expected.toDateTime()) << at;
        else
            EXPECT_EQ(v.toString(), f.expected.toString()) << at;
    }
    // The integrator key is filled and kept sealed.
    const QString key = value(u"entegrator"_s, u"secretkey"_s, u"1 = 1"_s).toString();
    EXPECT_TRUE(isSealed(key));
    EXPECT_EQ(storedSecret(key).text, integratorKey());

    // The widened invoice note takes 300 characters; the fills keep what users set.
    EXPECT_TRUE(db.exec(u"UPDATE datalar SET b1 = ?"_s, {QString(300, u'Ş')}).ok);
    ASSERT_TRUE(db.exec(u"UPDATE bankatanit SET hesapturu = ?"_s, {u"TİCARİ"_s}).ok);
    ASSERT_TRUE(db.exec(u"UPDATE cekler SET durum = ?"_s, {u"PORTFÖY"_s}).ok);
    EXPECT_EQ(upgradeFirmDatabase(db), QStringList());
    EXPECT_EQ(value(u"bankatanit"_s, u"hesapturu"_s, u"bankakodu = 'B2'"_s).toString(), u"POS"_s);
    EXPECT_EQ(value(u"bankatanit"_s, u"hesapturu"_s, u"bankakodu = 'B1'"_s).toString(), u"TİCARİ"_s);
    EXPECT_EQ(value(u"cekler"_s, u"durum"_s).toString(), u"PORTFÖY"_s);
    EXPECT_EQ(value(u"datalar"_s, u"b1"_s).toString().size(), 300);
}

TEST_F(FirmTablesTest, ActiveInvoiceNumbersAndUuidsAreUniquePerDirection)
{
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(schema::createTable(db, schema::table(u"entegrator_fatura"_s), true, true));
    struct Doc
    {
        QVariant faturano;
        int yon, aktif;
        QVariant uuid;
        bool accepted;
        const char *why;
    };
    const QVariant none;
    const QList<Doc> docs = {
        {u"ABC2024000000001"_s, 2, 1, u"u-1"_s, true, "first active incoming"},
        {u"ABC2024000000001"_s, 2, 1, u"u-2"_s, false, "second active incoming, same number"},
        {u"ABC2024000000001"_s, 2, 0, u"u-3"_s, true, "cancelled incoming"},
        {u"ABC2024000000001"_s, 2, 0, u"u-4"_s, true, "another cancelled incoming"},
        {u"ABC2024000000001"_s, 1, 1, u"u-5"_s, true, "outgoing with the incoming's number"},
        {u"ABC2024000000001"_s, 1, 1, u"u-6"_s, false, "second active outgoing"},
        {none, 2, 1, u"u-7"_s, true, "incoming without a number"},
        {none, 2, 1, u"u-8"_s, true, "another incoming without a number"},
        {u"ABC2024000000002"_s, 2, 1, u"u-1"_s, false, "active incoming with a used uuid"},
        {u"ABC2024000000003"_s, 1, 1, u"u-1"_s, true, "outgoing with the incoming's uuid"},
        {u"ABC2024000000004"_s, 2, 0, u"u-1"_s, true, "cancelled with a used uuid"},
        {u"ABC2024000000005"_s, 2, 1, none, true, "active without a uuid"},
        {u"ABC2024000000006"_s, 2, 1, none, true, "another active without a uuid"},
    };
    test::ExpectedSqlFailures refusals;
    for (const Doc &d : docs) {
        const ExecResult r
            = db.exec(u"INSERT INTO entegrator_fatura (faturano, yon, aktif, uuid, elektronik, "
                      "odenecektutar) VALUES (?, ?, ?, ?, ?, ?)"_s,
                      {d.faturano, d.yon, d.aktif, d.uuid, 1, 118.5});
        EXPECT_EQ(r.ok, d.accepted) << d.why;
    }
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM entegrator_fatura"_s).toInt(), 10);
    // The client's own rules: a document always says whether it is electronic and active.
    EXPECT_FALSE(db.exec(u"INSERT INTO entegrator_fatura (yon, aktif) VALUES (?, ?)"_s, {2, 1}).ok);
    EXPECT_FALSE(db.exec(u"INSERT INTO entegrator_fatura (yon, elektronik) VALUES (?, ?)"_s, {2, 1}).ok);
    // Numbered by the engine, starting at 1.
    EXPECT_EQ(db.scalar(u"SELECT min(dbid) FROM entegrator_fatura"_s).toInt(), 1);
}

TEST_F(FirmTablesTest, MoneyColumnsKeepFourDecimalsExactly)
{
    ASSERT_TRUE(db.isOpen());
    const QList<QPair<QString, QString>> columns = {
        {u"evraklar"_s, u"borc"_s}, {u"kasa"_s, u"giren"_s},   {u"stok"_s, u"satis fiyati1"_s},
        {u"datalar"_s, u"gtop"_s},  {u"evraklar"_s, u"kur"_s}, {u"kredi_taksitler"_s, u"odenen"_s},
    };
    QSet<QString> made;
    for (const auto &[table, column] : columns) {
        if (!made.contains(table)) {
            ASSERT_TRUE(schema::createTable(db, schema::table(table), true, false)) << table.toStdString();
        }
        made << table;
    }
    const char *amounts[] = {"0.0001", "-0.0001", "1234567.8912", "-42.5", "99999999999.9999", "0.3333"};
    for (const auto &[table, column] : columns) {
        const QString t = db.dialect().quote(table), c = db.dialect().quote(column);
        ASSERT_TRUE(db.exec(u"DELETE FROM %1"_s.arg(t)).ok);
        Money total;
        for (const char *a : amounts) {
            const Money m = *Money::parse(QString::fromLatin1(a));
            total += m;
            insertRow(db, table, {{column, QVariant::fromValue(m)}});
            EXPECT_EQ(
                ToMoney(db.scalar(u"SELECT %1 FROM %2 WHERE %1 = ?"_s.arg(c, t), {QVariant::fromValue(m)})),
                m)
                << table.toStdString() << "." << column.toStdString() << " " << a;
        }
        EXPECT_EQ(ToMoney(db.scalar(u"SELECT sum(%1) FROM %2"_s.arg(c, t))), total) << table.toStdString();
    }
}
