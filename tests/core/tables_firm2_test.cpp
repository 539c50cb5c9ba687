// Income/expense, staff, partner, installment, fuel-station, point-of-sale and logistics tables.
#include "core/db/database.h"
#include "core/money.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::schema;
using namespace Qt::StringLiterals;

namespace {

Registry declaredGroups()
{
    Registry r;
    declareStaffTables(r);
    declareFuelTables(r);
    declareLogisticsTables(r);
    return r;
}

// The layout of an older program: no upgrade columns and, where the upgrade adds it, no `id`.
Table oldLayout(const Table &t, bool withoutId)
{
    Table old = t;
    old.columns.clear();
    for (const Column &c : t.columns) {
        if (!c.addedByUpgrade && !(withoutId && c.identity))
            old.columns << c;
    }
    return old;
}

QVariant amount(int whole)
{
    return QVariant::fromValue(Money::fromInt(whole));
}

class FirmTables2Test : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    test::FreshDatabase fresh;
    Database &db = fresh.db();
    const Registry groups = declaredGroups();

    const Table &decl(const QString &name) { return *groups.find(name); }
    QStringList columnsOf(const QString &table) { return db.dialect().columns(db, table); }

    // Older tables of the fixture, filled, then the firm upgrade over the whole database.
    void upgrade()
    {
        const QStringList failures = upgradeFirmDatabase(db);
        EXPECT_EQ(failures, QStringList());
    }
};

// A firm database made as a new firm gets it.
class NewFirmDatabaseTest : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    const QString code = u"72"_s;
    Database db;

    void SetUp() override
    {
        resetLoginState();
        session().serverName = test::testServerName();
        session().sqlPassword = test::testServer().password;
        QString error;
        ASSERT_TRUE(sqldbyarat(code, test::testServer(), false, &error)) << error.toStdString();
        db = Database::open(test::testServer(), firmDatabaseName(code), &error);
        ASSERT_TRUE(db.isOpen()) << error.toStdString();
    }
    void TearDown() override
    {
        db.close();
        resetLoginState();
        QString error;
        const ServerSpec server = test::testServer();
        ServerAdmin::create(server.engine)->dropDatabase(server, firmDatabaseName(code), &error);
    }
};

} // namespace

TEST_F(FirmTables2Test, EveryTableIsDeclaredOnceWithItsHome)
{
    const QStringList shared
        = {u"personeltanit"_s, u"personelhareket"_s, u"personel_izinler"_s, u"puantaj"_s};
    const QStringList firm
        = {u"masraflar"_s,     u"masrafhareketi"_s, u"ortak"_s,       u"orthar"_s,       u"taksitana"_s,
           u"taksit"_s,        u"taksitler"_s,      u"pkno"_s,        u"vardiye"_s,      u"pompaana"_s,
           u"tabanca"_s,       u"tankana"_s,        u"totana"_s,      u"totdetay"_s,     u"satana"_s,
           u"satdetay"_s,      u"ozet"_s,           u"pkasa"_s,       u"ttanit"_s,       u"tislem"_s,
           u"barkod"_s,        u"barkasa"_s,        u"barozet"_s,     u"rkasa"_s,        u"restorant"_s,
           u"serdetay"_s,      u"arac"_s,           u"arachareket"_s, u"arac_nakliye"_s, u"arac_operasyon"_s,
           u"arac_personel"_s, u"servisana"_s};
    ASSERT_EQ(groups.tables().size(), shared.size() + firm.size());
    for (const QString &name : shared + firm) {
        const Table *t = groups.find(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        EXPECT_EQ(t->home, shared.contains(name) ? Home::Shared : Home::Firm) << name.toStdString();
        EXPECT_EQ(catalog().find(name)->columnNames(), t->columnNames()) << name.toStdString();
    }
}

TEST_F(NewFirmDatabaseTest, HasTheDeclaredColumnsInOrderAndTheShiftStateRow)
{
    const Registry groups = declaredGroups();
    const auto columnsOf = [this](const QString &table) { return db.dialect().columns(db, table); };
    for (const Table *t : groups.tables())
        EXPECT_EQ(columnsOf(t->name), t->columnNames()) << t->name.toStdString();
    EXPECT_EQ(columnsOf(u"satana"_s).mid(15), (QStringList {u"id"_s, u"b1"_s}));
    EXPECT_EQ(columnsOf(u"rkasa"_s).mid(11), (QStringList {u"id"_s, u"tarih2"_s}));
    EXPECT_EQ(columnsOf(u"puantaj"_s).size(), 37);
    EXPECT_EQ(columnsOf(u"arac_operasyon"_s).at(12), u"personel_kodları"_s);

    const QList<Row> state
        = db.rows(u"SELECT pkno, vkno, tkno, tbkno, takno, tdkno, sonfis, satdkno, satakno, avkno, "
                  "svdurum, avad, avpkod, avpad, avtarih FROM pkno"_s);
    ASSERT_EQ(state.size(), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ToMoney(state[0][i]), Money::fromInt(1)) << i;
    EXPECT_EQ(state[0][10].toString(), u"K"_s);
    EXPECT_EQ(state[0][11].toString(), u"-"_s);
    EXPECT_EQ(state[0][12].toString(), u"-"_s);
    EXPECT_EQ(state[0][13].toString(), u"-"_s);
    EXPECT_EQ(dateTimeOf(state[0][14]), QDateTime(QDate(2011, 1, 1), QTime(0, 0)));

    // The upgrade runs again on every login's F2: nothing changes.
    EXPECT_EQ(upgradeFirmDatabase(db), QStringList());
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM pkno"_s).toInt(), 1);
    for (const Table *t : groups.tables())
        EXPECT_EQ(columnsOf(t->name), t->columnNames()) << t->name.toStdString();

    // Identity columns number new rows, also those the upgrade appended.
    for (const QString &name : {u"satana"_s, u"masraflar"_s, u"arac"_s}) {
        ASSERT_TRUE(db.exec(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(name)).ok);
        ASSERT_TRUE(db.exec(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(name)).ok);
        EXPECT_EQ(db.scalar(u"SELECT count(DISTINCT id) FROM %1"_s.arg(name)).toInt(), 2)
            << name.toStdString();
    }
}

TEST_F(FirmTables2Test, TablesTheUpgradeCreatesGetTheirOwnColumnOrder)
{
    // Vehicle cards: `id` after the maintenance columns, before the document dates.
    QStringList arac = decl(u"arac"_s).columnNames();
    arac.removeOne(u"id"_s);
    arac.insert(arac.indexOf(u"t9adr"_s), u"id"_s);
    // Container trips: `kantar2` after `ozet_beyan`, `id` after `b2`.
    QStringList trips = decl(u"arac_nakliye"_s).columnNames();
    trips.removeOne(u"id"_s);
    trips.removeOne(u"kantar2"_s);
    trips.insert(trips.indexOf(u"ozet_beyan"_s) + 1, u"kantar2"_s);
    trips.insert(trips.indexOf(u"operasyon_kno"_s), u"id"_s);
    // The upgrade's own vehicle tables take plates of up to 30 characters.
    const QString longPlate = u"34 ABC 123456789012345678901"_s;
    const QList<std::tuple<QString, QStringList, QString>> cases = {
        {u"arac"_s, arac, longPlate},
        {u"arac_nakliye"_s, trips, u"34 ABC 12"_s},
        {u"arachareket"_s, decl(u"arachareket"_s).columnNames(), longPlate},
    };
    upgrade();
    for (const auto &[name, expected, plate] : cases) {
        EXPECT_EQ(columnsOf(name), expected) << name.toStdString();
        ASSERT_TRUE(db.exec(u"INSERT INTO %1 (plaka) VALUES (?)"_s.arg(name), {plate}).ok);
        EXPECT_EQ(db.scalar(u"SELECT count(*) FROM %1 WHERE id IS NOT NULL"_s.arg(name)).toInt(), 1);
    }
}

TEST_F(FirmTables2Test, OlderRowsGetTheUpgradeFills)
{
    const QVariant zero = amount(0);
    const QVariant empty = QVariant(u""_s);
    const QVariant farDate = QDateTime(QDate(2050, 1, 1), QTime(0, 0));
    struct Fill
    {
        QString table;
        QStringList columns;
        QVariant value; // invalid: stays NULL
    };
    const QList<Fill> fills = {
        {u"masrafhareketi"_s, {u"fatura_kno"_s, u"faturad_kno"_s, u"cari_kno"_s}, zero},
        {u"masrafhareketi"_s, {u"hesap_kod"_s, u"hesap_isim"_s}, u"-"_s},
        {u"masraflar"_s, {u"tev_oran"_s}, {}},
        {u"personeltanit"_s,
         {u"haftasonu_fark"_s, u"bayram_fark"_s, u"sehirdisi_fark"_s, u"diger_gorevler_fark"_s, u"ek_mesai"_s,
          u"sgk_maas"_s, u"haciz_oran"_s},
         zero},
        {u"personeltanit"_s, {u"maastak"_s}, {}},
        {u"personelhareket"_s, {u"hesap_kod"_s, u"hesap_isim"_s}, empty},
        {u"personelhareket"_s, {u"islem"_s}, u"ÖDEME"_s},
        {u"tabanca"_s, {u"tbn"_s, u"cpu"_s}, empty},
        {u"satana"_s, {u"b1"_s}, {}},
        {u"rkasa"_s, {u"tarih2"_s}, {}},
        {u"arac"_s, {u"aractipi"_s}, empty},
        {u"arac"_s, {u"bakim_ay"_s, u"bakim_km"_s}, zero},
        {u"arac"_s, {u"t9adr"_s, u"t9yikama"_s, u"ydmuayene"_s, u"yesilsigorta"_s, u"tmsigorta"_s}, farDate},
        {u"arachareket"_s,
         {u"kdv_tutar"_s, u"cari_kno"_s, u"fis_kno"_s, u"gg_kno"_s, u"fatura_kno"_s, u"faturad_kno"_s,
          u"ieno"_s},
         zero},
        {u"arachareket"_s,
         {u"odeme"_s, u"hesap_kod"_s, u"hesap_kno"_s, u"bakim_omru"_s, u"bakim_km"_s, u"durum"_s},
         {}},
        {u"arac_nakliye"_s, {u"sorumlu"_s}, empty},
        {u"arac_nakliye"_s, {u"operasyon_kno"_s, u"kantar2"_s, u"avans"_s}, {}},
        {u"arac_operasyon"_s, {u"faturad_kno"_s, u"kira_tutar"_s}, zero},
        {u"arac_operasyon"_s, {u"kira_fisno"_s, u"kira_kod"_s}, empty},
        {u"arac_personel"_s, {u"f8"_s, u"f9"_s, u"f10"_s, u"f11"_s}, empty},
    };
    // Tables that get their `id` from the upgrade in an older database.
    const QStringList laterIds
        = {u"masraflar"_s, u"masrafhareketi"_s, u"personeltanit"_s, u"personelhareket"_s, u"satana"_s,
           u"rkasa"_s,     u"arac"_s,           u"arac_nakliye"_s,  u"arac_operasyon"_s};
    QStringList tables;
    for (const Fill &f : fills) {
        if (!tables.contains(f.table))
            tables << f.table;
    }
    for (const QString &name : tables) {
        QString error;
        ASSERT_TRUE(createTable(db, oldLayout(decl(name), laterIds.contains(name)), true, false, &error))
            << error.toStdString();
        ASSERT_TRUE(db.exec(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(name)).ok);
        ASSERT_TRUE(db.exec(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(name)).ok);
    }
    for (int run = 1; run <= 2; ++run) {
        upgrade();
        for (const Fill &f : fills) {
            for (const QString &column : f.columns) {
                const QList<Row> values
                    = db.rows(u"SELECT %1 FROM %2"_s.arg(db.dialect().quote(column), f.table));
                ASSERT_EQ(values.size(), 2) << f.table.toStdString() << "." << column.toStdString();
                for (const Row &v : values) {
                    const std::string where = f.table.toStdString() + "." + column.toStdString();
                    if (!f.value.isValid())
                        EXPECT_TRUE(v[0].isNull()) << where;
                    else if (f.value.metaType() == QMetaType::fromType<Money>())
                        EXPECT_TRUE(!v[0].isNull() && ToMoney(v[0]) == Money()) << where;
                    else if (f.value.typeId() == QMetaType::QDateTime)
                        EXPECT_EQ(dateTimeOf(v[0]), f.value.toDateTime()) << where;
                    else
                        EXPECT_TRUE(!v[0].isNull() && v[0].toString() == f.value.toString()) << where;
                }
            }
        }
        for (const QString &name : laterIds) {
            if (tables.contains(name)) {
                EXPECT_EQ(db.scalar(u"SELECT count(DISTINCT id) FROM %1"_s.arg(name)).toInt(), 2)
                    << name.toStdString();
            }
        }
    }
    // A date the card already has is kept.
    ASSERT_TRUE(db.exec(u"UPDATE arac SET t9adr = ? WHERE id = (SELECT min(id) FROM arac)"_s,
                        {QDateTime(QDate(2026, 5, 1), QTime(0, 0))})
                    .ok);
    upgrade();
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM arac WHERE t9adr < ?"_s, {QDate(2050, 1, 1)}).toInt(), 1);
}

TEST_F(FirmTables2Test, PayKindsOtherThanMonthlyOrDailyBecomeMonthly)
{
    const Table &t = decl(u"personeltanit"_s);
    ASSERT_TRUE(createTable(db, oldLayout(t, true), true, false));
    const QList<std::pair<QVariant, QVariant>> cases = {
        {u"AYLIK"_s, u"AYLIK"_s},   {u"GÜNLÜK"_s, u"GÜNLÜK"_s}, {u"HAFTALIK"_s, u"AYLIK"_s},
        {u"SAATLİK"_s, u"AYLIK"_s}, {u""_s, u"AYLIK"_s},        {QVariant(), QVariant()},
    };
    for (int i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(db.exec(u"INSERT INTO personeltanit (kod, maastak) VALUES (?, ?)"_s,
                            {QString::number(i), cases[i].first})
                        .ok);
    upgrade();
    for (int i = 0; i < cases.size(); ++i) {
        const QList<Row> r
            = db.rows(u"SELECT maastak FROM personeltanit WHERE kod = ?"_s, {QString::number(i)});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].isNull(), cases[i].second.isNull()) << i;
        EXPECT_EQ(r[0][0].toString(), cases[i].second.toString()) << i;
    }
}

TEST_F(FirmTables2Test, OlderStaffMovementsGetTheirKindInOrder)
{
    const Table &t = decl(u"personelhareket"_s);
    ASSERT_TRUE(createTable(db, oldLayout(t, true), true, false));
    struct Case
    {
        QVariant fis, alacak, ack;
        QString islem;
    };
    const QList<Case> cases = {
        {u"MAAŞ"_s, amount(0), u"Ocak"_s, u"HAKEDİŞ"_s},
        {u"MAAŞ"_s, amount(100), u"BNK-12"_s, u"HAKEDİŞ"_s},
        {u"AVANS"_s, amount(50), u"Elden"_s, u"TAHSİLAT"_s},
        {QVariant(), amount(50), QVariant(), u"TAHSİLAT"_s},
        {u"AVANS"_s, amount(50), u"BNK-7"_s, u"TAHSİLAT"_s},
        {u"AVANS"_s, amount(0), u"BNK-7"_s, u"BANKA ÖDEME"_s},
        {u"AVANS"_s, QVariant(), u"BNK-"_s, u"BANKA ÖDEME"_s},
        {u"AVANS"_s, amount(0), u"XBNK-7"_s, u"ÖDEME"_s},
        {u"AVANS"_s, amount(-5), u"Elden"_s, u"ÖDEME"_s},
        {QVariant(), QVariant(), QVariant(), u"ÖDEME"_s},
    };
    for (int i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(db.exec(u"INSERT INTO personelhareket (kod, fis, alacak, ack) VALUES (?, ?, ?, ?)"_s,
                            {QString::number(i), cases[i].fis, cases[i].alacak, cases[i].ack})
                        .ok);
    upgrade();
    // A kind written later by a screen stays as it is on the next run.
    ASSERT_TRUE(db.exec(u"INSERT INTO personelhareket (kod, fis, islem) VALUES (?, ?, ?)"_s,
                        {u"later"_s, u"MAAŞ"_s, u"AVANS"_s})
                    .ok);
    upgrade();
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(
            db.scalar(u"SELECT islem FROM personelhareket WHERE kod = ?"_s, {QString::number(i)}).toString(),
            cases[i].islem)
            << i;
    }
    EXPECT_EQ(db.scalar(u"SELECT islem FROM personelhareket WHERE kod = ?"_s, {u"later"_s}).toString(),
              u"AVANS"_s);
}

TEST_F(FirmTables2Test, FlagsReadBackAsZeroOrOne)
{
    const Table &t = decl(u"arachareket"_s);
    ASSERT_EQ(t.column(u"durum"_s)->type.type, ColumnType::Bit);
    ASSERT_TRUE(createTable(db, t, true, false));
    const QVariantList written = {true, false, 1, 0};
    for (int i = 0; i < written.size(); ++i)
        ASSERT_TRUE(
            db.exec(u"INSERT INTO arachareket (kod, durum) VALUES (?, ?)"_s, {QString::number(i), written[i]})
                .ok);
    const QList<Row> rows = db.rows(u"SELECT kod, durum FROM arachareket ORDER BY id"_s);
    ASSERT_EQ(rows.size(), written.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1].toString(), written[i].toBool() ? u"1"_s : u"0"_s) << i;
    }
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM arachareket WHERE durum = 1"_s).toInt(), 2);
}
