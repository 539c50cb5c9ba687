#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/owners.h"
#include "core/db/sqlite_journal.h"
#include "core/ini.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/number_key.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/secrets.h"
#include "support.h"
#include "core/schema_upgrade_boxes.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zepo;
using namespace Qt::StringLiterals;
using schema::catalog;

namespace {

const QString updated = QStringLiteral("Database Tabloları Güncellendi.");

QString missingFirmMessage(const QString &code)
{
    return code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!");
}

// What the all-firms run says of a firm database the server does not have.
QString missingDatabase(const ServerSpec &server, const QString &code)
{
    const QString file = QDir::toNativeSeparators(server.sqliteFile(firmDatabaseName(code)));
    if (server.engine == Engine::SQLite)
        return u"%1 dosyası yok. "_s.arg(file) + beforePuttingABackupInPlace(file)
            + u" Sonra firmanın yedeğini bu adla klasöre koyun ve giriş ekranında şifre kutusunda F2 ile "
              "tabloları yeniden güncelleyin."_s;
    return firmDatabaseName(code)
        + u" veritabanı sunucuda yok. Firmanın yedeğini sunucuya bu adla geri yükleyin, sonra giriş "
          "ekranında şifre kutusunda F2 ile tabloları yeniden güncelleyin."_s;
}

// The all-firms run's closing message: what was not updated, then what was.
const QString othersUpdated = QStringLiteral("Diğer veritabanlarının tabloları güncellendi.");
QString closing(const QStringList &notUpdated, const QString &updatedOnes)
{
    return u"Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n"_s + notUpdated.join(u'\n') + u'\n'
        + updatedOnes;
}

class SchemaTest : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    test::DialogsScope dialogs;
    ServerSpec server;

    void SetUp() override
    {
        resetLoginState();
        server = test::testServer();
        session().serverName = test::testServerName();
        session().sqlPassword = server.password;
    }

    void TearDown() override
    {
        resetLoginState();
        const auto admin = ServerAdmin::create(server.engine);
        QString error;
        for (const QString &name : m_databases) {
            if (admin->databaseExists(server, name))
                admin->dropDatabase(server, name, &error);
        }
    }

    // A new installation: master database and firm "1".
    bool install(QString *error = nullptr)
    {
        m_databases << masterDatabaseName() << firmDatabaseName(QStringLiteral("1"));
        return sqldbyarat(QStringLiteral("1"), server, true, error);
    }

    Database open(const QString &name)
    {
        QString error;
        Database db = Database::open(server, name, &error);
        EXPECT_TRUE(db.isOpen()) << error.toStdString();
        return db;
    }
    Database master() { return open(masterDatabaseName()); }
    // Database `name` as the workstations' role opens it.
    Database openAsRole(const QString &name, Database::For purpose = Database::For::Use)
    {
        ServerSpec asRole = server;
        asRole.user = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");
        asRole.password = qEnvironmentVariable("ZEPO_TEST_LAN_PASSWORD");
        QString error;
        Database db = Database::open(asRole, name, &error, purpose);
        EXPECT_TRUE(db.isOpen()) << error.toStdString();
        return db;
    }
    Database firm(const QString &code = QStringLiteral("1")) { return open(firmDatabaseName(code)); }

    // An empty firm database for an old layout built by the test.
    Database emptyFirm(const QString &code)
    {
        m_databases << firmDatabaseName(code);
        QString error;
        EXPECT_TRUE(
            ServerAdmin::create(server.engine)->createDatabase(server, firmDatabaseName(code), &error))
            << error.toStdString();
        return firm(code);
    }

    static void exec(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        const ExecResult r = db.exec(sql, params);
        ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    }

    // The old form of a declared table: its creation columns only.
    static void createOld(const Database &db, const QString &name)
    {
        schema::Table t = schema::table(name);
        t.seedRows.clear();
        QString error;
        ASSERT_TRUE(schema::createTable(db, t, false, false, &error)) << error.toStdString();
    }

    static QStringList column(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        for (const Row &r : db.rows(sql, params))
            out << (r.value(0).isNull() ? QStringLiteral("<NULL>") : r.value(0).toString());
        return out;
    }

    static int count(const Database &db, const QString &table)
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ") + db.dialect().quote(table)).toInt();
    }

    // Every table with its columns and its rows, in a stable order.
    static QStringList snapshot(const Database &db)
    {
        QStringList out;
        const Dialect &d = db.dialect();
        for (const QString &table : d.tables(db)) {
            out << table + QStringLiteral(": ") + d.columns(db, table).join(QLatin1Char(','));
            QStringList rows;
            for (const Row &r : db.rows(QStringLiteral("SELECT * FROM ") + d.quote(table))) {
                QStringList cells;
                for (const QVariant &v : r)
                    cells << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
                rows << cells.join(QLatin1Char('|'));
            }
            std::sort(rows.begin(), rows.end());
            out << rows;
        }
        return out;
    }

    QStringList m_databases;
};

void expectDeclaredShape(const Database &db, const QString &name, bool exactOrder)
{
    const schema::Table *t = catalog().find(name);
    if (!t)
        return;
    const Dialect &d = db.dialect();
    QStringList actual = d.columns(db, name);
    QStringList declared = t->columnNames();
    if (!exactOrder) {
        std::sort(actual.begin(), actual.end());
        std::sort(declared.begin(), declared.end());
    }
    EXPECT_EQ(actual, declared) << "table " << name.toStdString();
    for (const schema::Column &c : t->columns) {
        const int length = d.varcharLength(db, name, c.name);
        if (c.type.type == ColumnType::Varchar && length > 0 && !(name == u"firma" && c.name == u"yetkili")) {
            EXPECT_EQ(length, c.type.length) << name.toStdString() << "." << c.name.toStdString();
        }
    }
}

} // namespace

TEST_F(SchemaTest, NewDatabasesHaveTheDeclaredTablesColumnsAndSeedRows)
{
    QString error;
    ASSERT_TRUE(install(&error)) << error.toStdString();
    const Database m = master();
    EXPECT_EQ(upgradeMasterDatabase(m), QStringList());

    for (const QString &name : schema::masterCreationOrder())
        expectDeclaredShape(m, name, true);
    expectDeclaredShape(m, QStringLiteral("efatura_kodlar"), true);

    const Database f = firm();
    for (const QString &name : schema::firmCreationOrder() + schema::firmLateCreationOrder())
        expectDeclaredShape(f, name, true);
    for (const QString &name : schema::upgradeCreatedTables())
        expectDeclaredShape(f, name, false);
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    // An index over a column the upgrade appends comes with the column.
    EXPECT_TRUE(f.dialect().indexExists(f, QStringLiteral("ix_stok_kutu_barkod")));

    // The first firm, its administrator with every right and menu group, the currencies.
    EXPECT_EQ(column(m,
                     QStringLiteral(
                         "SELECT firkod || '/' || firisim || '/' || kurtarih || '/' || epdk1 FROM firma")),
              QStringList {QStringLiteral("1/Standart Firma/01/01/2000/-")});
    const QList<Row> users = m.rows(QStringLiteral("SELECT kod, ad, h1, h20, h40 FROM kliste"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(users[0][1].toString(), QStringLiteral("Admin"));
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(users[0][i].toString(), QStringLiteral("1HEPSİNDE"));
    // The initial password is stored as a hash only.
    const QVariant password = m.scalar(QStringLiteral("SELECT sifre FROM kliste"));
    EXPECT_TRUE(isPasswordHash(password.toString()));
    EXPECT_TRUE(passwordMatches(QStringLiteral("1"), password));
    EXPECT_EQ(ToMoney(m.scalar(QStringLiteral("SELECT m1 + m25 FROM menu WHERE kod = '1'"))),
              Money::fromInt(2));
    EXPECT_EQ(column(m, QStringLiteral("SELECT kulkod || firkod FROM kul_firma")),
              QStringList {QStringLiteral("11")});
    EXPECT_EQ(
        column(m, QStringLiteral("SELECT para || ' ' || ulke FROM pbirim")),
        (QStringList {QStringLiteral("USD Amerika"), QStringLiteral("EURO AB"), QStringLiteral("YTL Türkiye"),
                      QStringLiteral("YEN JAPON"), QStringLiteral("POUND İngiltere")}));
    EXPECT_EQ(count(m, QStringLiteral("mesajlar")), 0);
    EXPECT_EQ(count(m, QStringLiteral("doviz")), 0);

    // One parameter row with the upgrade's fills, one counters row.
    const QList<Row> params
        = f.rows(QStringLiteral("SELECT afaiz, dahilmi, birim, b2, b4, s7, s10, kira_kod, "
                                "efatura_kontrol_tarihi, standart_vade_gun FROM parametre"));
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(ToMoney(params[0][0]), Money::fromInt(24));
    EXPECT_EQ(params[0][1].toString(), QStringLiteral("HAYIR"));
    EXPECT_EQ(params[0][2].toString(), QStringLiteral("c:\\vesko\\prg"));
    EXPECT_EQ(ToMoney(params[0][3]), Money::fromInt(1));
    EXPECT_EQ(ToMoney(params[0][4]), Money());
    EXPECT_EQ(params[0][5].toString(), QStringLiteral("01/01/2000"));
    EXPECT_EQ(params[0][6].toString(), QStringLiteral("0"));
    EXPECT_FALSE(params[0][7].isNull());
    EXPECT_EQ(params[0][7].toString(), QString());
    EXPECT_EQ(dateOf(params[0][8]), QDate::currentDate());
    EXPECT_EQ(params[0][9].toInt(), 0);
    const QList<Row> counters
        = f.rows(QStringLiteral("SELECT mhkno, d3kno, b3, ftsonseri, ftsonsayi, s7, b6 FROM kno"));
    ASSERT_EQ(counters.size(), 1);
    EXPECT_EQ(ToMoney(counters[0][0]), Money::fromInt(1));
    EXPECT_EQ(ToMoney(counters[0][1]), Money::fromInt(1));
    EXPECT_EQ(counters[0][2].toString(), QStringLiteral("1"));
    EXPECT_EQ(counters[0][3].toString(), QStringLiteral("A"));
    EXPECT_EQ(ToMoney(counters[0][4]), Money());
    EXPECT_EQ(ToMoney(counters[0][5]), Money());
    EXPECT_EQ(counters[0][6].toString(), QStringLiteral("0"));
}

TEST_F(SchemaTest, CodeListIsCompleteAfterEveryRun)
{
    ASSERT_TRUE(install());
    const Database m = master();
    const auto checkCodes = [&] {
        EXPECT_EQ(count(m, QStringLiteral("efatura_kodlar")), 102);
        EXPECT_EQ(
            m.scalar(QStringLiteral("SELECT count(*) FROM efatura_kodlar WHERE tip = 'TEVKIFAT'")).toInt(),
            28);
        EXPECT_EQ(column(m,
                         QStringLiteral("SELECT kod FROM efatura_kodlar WHERE tip = 'ISTISNA' AND kod IN "
                                        "('101', '151', '320', '321', '322', '351')")),
                  (QStringList {u"101"_s, u"151"_s, u"320"_s, u"321"_s, u"322"_s, u"351"_s}));
        // The longest description is kept whole; apostrophes stay.
        EXPECT_EQ(
            m.scalar(QStringLiteral("SELECT length(aciklama) FROM efatura_kodlar WHERE kod = '321'")).toInt(),
            441);
        EXPECT_EQ(
            m.scalar(QStringLiteral("SELECT aciklama FROM efatura_kodlar WHERE kod = '322'")).toString(),
            QStringLiteral(
                "11/1-c Türkiye'de İkamet Etmeyenlere Özel Fatura ile Yapılan Teslimler (Bavul Ticareti)"));
        EXPECT_EQ(ToMoney(m.scalar(QStringLiteral("SELECT oran FROM efatura_kodlar WHERE kod = '602'"))),
                  ToMoney(QStringLiteral("0.9")));
    };
    EXPECT_EQ(upgradeMasterDatabase(m), QStringList());
    checkCodes();
    // Whatever the table held before, the list comes back whole.
    exec(m, QStringLiteral("DELETE FROM efatura_kodlar WHERE kod IN ('601', '321')"));
    exec(m, QStringLiteral("INSERT INTO efatura_kodlar (tip, kod) VALUES ('X', '999')"));
    EXPECT_EQ(upgradeMasterDatabase(m), QStringList());
    checkCodes();
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT count(*) FROM efatura_kodlar WHERE kod = '999'")).toInt(), 0);
}

TEST_F(SchemaTest, SeedTextsFitTheirColumns)
{
    for (const schema::Table *t : catalog().tables()) {
        for (const QVariantMap &row : t->seedRows) {
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                const schema::Column *c = t->column(it.key());
                ASSERT_NE(c, nullptr) << t->name.toStdString() << "." << it.key().toStdString();
                if (c->type.type == ColumnType::Varchar && it.value().typeId() == QMetaType::QString) {
                    EXPECT_LE(it.value().toString().size(), c->type.length)
                        << t->name.toStdString() << "." << c->name.toStdString();
                }
            }
        }
    }
}

// A branch draws from its central firm's counters and writes the numbers into its own database:
// the central counters made again start past them, or are left unmade, the branch named, while a
// branch's database cannot be read.
TEST_F(SchemaTest, ABranchGroupsCountersAreMadePastTheNumbersOfEveryBranch)
{
    ASSERT_TRUE(install());
    QString error;
    for (const QString &code : {u"MRKZ"_s, u"SUBE"_s}) {
        m_databases << firmDatabaseName(code);
        ASSERT_TRUE(sqldbyarat(code, server, false, &error)) << error.toStdString();
    }
    const Database m = master();
    exec(m,
         u"INSERT INTO firma (firkod, firisim, b2, sermaye) VALUES ('MRKZ', 'Merkez', '-', '-'), "
         "('SUBE', 'Şube', 'MRKZ', 'SUNUCU\\SQL')"_s);
    exec(firm(u"SUBE"_s), u"INSERT INTO evraklar (kayitno) VALUES (900)"_s);
    // A sales number no counter holds, which the closing message names.
    exec(firm(u"MRKZ"_s), u"INSERT INTO datalar (fatno, islem) VALUES ('2025000000000123', 'SATIŞ')"_s);
    exec(firm(u"MRKZ"_s), u"DROP TABLE kno"_s);
    session().masterConnection = m;
    EXPECT_TRUE(UpgradeSchema(session(), QString()));
    // The branch's own counters, behind the numbers its database holds, are raised too.
    ASSERT_EQ(dialogs->texts().size(), 1);
    const QString told = dialogs->texts().constFirst();
    EXPECT_TRUE(
        told.startsWith(u"Database Tabloları Güncellendi.\n\nMRKZ Firması: kno tablosunun ftsonsayi sayacı: "
                        "datalar tablosunun fatno sütunu içindeki 2025000000000123 numarası hesaba "
                        "katılmadı; sayaç ondan sonra numara veremezdi"_s))
        << told.toStdString();
    EXPECT_TRUE(
        told.contains(u"SUBE Firması: kno tablosunun mhkno sayacı kullanılan numaraların gerisindeydi; 1 "
                      "yerine 900 yapıldı."_s))
        << told.toStdString();
    EXPECT_EQ(told.count(u"2025000000000123"_s), 1) << told.toStdString();
    EXPECT_EQ(column(firm(u"MRKZ"_s), u"SELECT mhkno FROM kno"_s).value(0).toDouble(), 900);

    // A branch whose database the server does not have.
    dialogs->entries.clear();
    exec(
        m,
        u"INSERT INTO firma (firkod, firisim, b2, sermaye) VALUES ('SUB2', 'Şube 2', 'MRKZ', 'SUNUCU\\SQL')"_s);
    exec(firm(u"MRKZ"_s), u"DROP TABLE kno"_s);
    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    const QString said = dialogs->texts().join(u'\n');
    EXPECT_TRUE(
        said.contains(u"kno sayaçları şubelerin veritabanlarındaki numaralardan sonra başlatılamadı"_s))
        << said.toStdString();
    EXPECT_TRUE(said.contains(u"veritabanı okunamayan şubeler: SUB2"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"MRKZ Firması: bazı tablolar güncellenemedi"_s)) << said.toStdString();
    EXPECT_FALSE(said.contains(u"Güncellendi"_s)) << said.toStdString();
    EXPECT_FALSE(firm(u"MRKZ"_s).dialect().tableExists(firm(u"MRKZ"_s), u"kno"_s));
}

TEST_F(SchemaTest, TwoUpgradesInARowLeaveTheSameSchemaAndRows)
{
    ASSERT_TRUE(install());
    session().masterConnection = master();
    UpgradeSchema(session(), QString());
    const QStringList masterAfterFirst = snapshot(master());
    const QStringList firmAfterFirst = snapshot(firm());
    UpgradeSchema(session(), QString());
    EXPECT_EQ(snapshot(master()), masterAfterFirst);
    EXPECT_EQ(snapshot(firm()), firmAfterFirst);
    EXPECT_EQ(dialogs->texts(), (QStringList {updated, updated}));
}

// The all-firms run names each firm it could not update with the reason, a database the server
// does not have as missing with what to do, and its closing message names what was not updated
// with each reason, and which were updated, rather than saying the tables were; a firm list that
// cannot be read is told too.
TEST_F(SchemaTest, AllFirmsRunNamesEachFirmNotUpdatedWithItsReason)
{
    ASSERT_TRUE(install());
    const Database m = master();
    exec(
        m,
        QStringLiteral(
            "INSERT INTO firma (firkod, firisim) VALUES ('2', 'Eksik'), ('x;y', 'Bozuk'), ('1 ', 'Tekrar')"));
    QStringList expected {missingFirmMessage(u"2"_s) + u'\n' + missingDatabase(server, u"2"_s),
                          missingFirmMessage(u"x;y"_s) + u'\n' + invalidFirmCodeMessage(u"x;y"_s)};
    QStringList notUpdated {u"2 Firması: veritabanı sunucuda yok"_s,
                            u"x;y Firması: "_s + invalidFirmCodeMessage(u"x;y"_s)};
    if (server.engine == Engine::PostgreSQL) {
        const QString latin5 = firmDatabaseName(u"L5"_s);
        m_databases << latin5;
        exec(open(u"postgres"_s),
             u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' LC_COLLATE 'C' LC_CTYPE 'C'"_s.arg(
                 m.dialect().quote(latin5)));
        exec(m, u"INSERT INTO firma (firkod, firisim) VALUES ('L5', 'Latin')"_s);
        expected << missingFirmMessage(u"L5"_s) + u'\n'
                + encodingRefusal(test::testServer(), latin5, u"LATIN5"_s);
        // The list keeps the reason; the advice was given with the firm's own message.
        notUpdated << u"L5 Firması: "_s
                + encodingRefusal(test::testServer(), latin5, u"LATIN5"_s).section(u'\n', 0, 0);
    }
    session().masterConnection = m;

    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    EXPECT_EQ(dialogs->texts(), expected << closing(notUpdated, othersUpdated));
    for (const auto &e : std::as_const(dialogs->entries)) {
        EXPECT_EQ(e.title, u"Uyarı"_s);
        EXPECT_EQ(e.icon, &e == &dialogs->entries.last() ? Icon::Warning : Icon::Critical);
    }
    EXPECT_EQ(count(m, QStringLiteral("efatura_kodlar")), 102);

    // A single firm says nothing, found or not.
    dialogs->entries.clear();
    UpgradeSchema(session(), QStringLiteral("2"));
    UpgradeSchema(session(), QStringLiteral("1"));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // A master whose firm list was emptied, or lost, is told as one to restore: F2 makes nothing in
    // it and never says it updated it.
    for (const QString &loss : {u"DELETE FROM firma"_s, u"DROP TABLE firma"_s}) {
        SCOPED_TRACE(loss.toStdString());
        dialogs->entries.clear();
        exec(m, loss);
        const int tables = int(m.dialect().tables(m).size());
        EXPECT_FALSE(UpgradeSchema(session(), QString()));
        ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        const QString told = dialogs->entries[0].text;
        EXPECT_TRUE(told.startsWith(u"Tablo Güncellemesi Yapılamadı!\n"_s)) << told.toStdString();
        EXPECT_TRUE(told.contains(loss.startsWith(u"DELETE"_s) ? u"eksik: firma tablosu boş."_s
                                                               : u"eksik: firma tablosu yok."_s))
            << told.toStdString();
        EXPECT_FALSE(told.contains(u"güncellendi"_s, Qt::CaseInsensitive)) << told.toStdString();
        EXPECT_EQ(m.dialect().tables(m).size(), tables);
    }
}

// A role that may not make databases is told so once for every database the first installation
// needs: the administrator mends it in one round.
TEST_F(SchemaTest, AFirstInstallationThatCannotMakeItsDatabasesNamesEach)
{
    if (server.engine != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite makes a database by writing a file";
    const test::OwnRole role(u"_yapamaz"_s);
    QString error;
    {
        test::ExpectedSqlFailures refused;
        EXPECT_FALSE(sqldbyarat(u"1"_s, role.server(), true, &error));
    }
    for (const QString &name : {firmDatabaseName(u"1"_s), masterDatabaseName()})
        EXPECT_TRUE(error.contains(name + u" veritabanı oluşturulamadı.\n"_s)) << error.toStdString();
    // What the role lacks and the line that gives it once, and not the driver's words.
    EXPECT_EQ(error.count(u"Programın kullanıcısının (%1) veritabanı oluşturma yetkisi (CREATEDB) yok."_s.arg(
                  role.name())),
              1)
        << error.toStdString();
    EXPECT_EQ(error.count(u"ALTER ROLE %1 CREATEDB;"_s.arg(Dialect::quote(role.name()))), 1)
        << error.toStdString();
    EXPECT_FALSE(error.contains(u"42501"_s)) << error.toStdString();
}

// Where the role may not connect to the server's own database, as on hardened servers, a firm
// database that refuses the role for a reason of its own (here its connection limit) is named
// with the server's reason, never as missing; one the server lacks is named missing all the same.
TEST_F(SchemaTest, AFirmDatabaseThatCannotBeCheckedIsNamedWithTheServersReason)
{
    if (server.engine != Engine::PostgreSQL)
        GTEST_SKIP() << "the server's own database and a database's connection limit are PostgreSQL's";
    const test::OwnRole role(u"_sinir"_s, u"CREATEDB"_s);
    WriteIniValue(u"Ayar"_s, u"Veritabani_Kullanici"_s, role.name(), settingsIni());
    session().sqlPassword = role.password();
    QString error;
    ASSERT_TRUE(sqldbyarat(u"1"_s, role.server(), true, &error)) << error.toStdString();
    const Database m = Database::open(role.server(), masterDatabaseName());
    ASSERT_TRUE(m.isOpen());
    exec(m, u"INSERT INTO firma (firkod, firisim) VALUES ('2', 'Eksik')"_s);
    ASSERT_TRUE(
        role.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres SET session_preload_libraries = 'zepo_yok'"_s)
            .ok);
    ASSERT_TRUE(role.asSuperuser(u"ALTER DATABASE "_s + Dialect::quote(firmDatabaseName(u"1"_s))
                                 + u" CONNECTION LIMIT 0"_s)
                    .ok);
    session().masterConnection = m;

    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    const QStringList said = dialogs->texts();
    ASSERT_EQ(said.size(), 3) << said.join(u" | "_s).toStdString();
    const QString head = missingFirmMessage(u"1"_s) + u'\n';
    EXPECT_TRUE(said[0].startsWith(head)) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(u"too many connections for database"_s)) << said[0].toStdString();
    EXPECT_EQ(said[1], missingFirmMessage(u"2"_s) + u'\n' + missingDatabase(server, u"2"_s));
    EXPECT_EQ(said[2],
              // The reason's line without what to do, which the firm's own message said.
              closing({u"1 Firması: "_s + said[0].mid(head.size()).section(u'\n', 0, 0),
                       u"2 Firması: veritabanı sunucuda yok"_s},
                      u"Ana veritabanının ("_s + m.name() + u") tabloları güncellendi."_s));
    session().masterConnection.close();
}

// A table the update cannot make is named with the server's reason, in the all-firms run and
// in a single firm's alike, and the update is not said to be done.
TEST_F(SchemaTest, AnUpdateThatCannotMakeATableNamesItAndIsNotSaidToBeDone)
{
    ASSERT_TRUE(install());
    const Database f = firm();
    exec(f, u"DROP TABLE sms_senaryolar"_s);
    // Something else holds the table's name.
    exec(f,
         server.engine == Engine::PostgreSQL ? u"CREATE TYPE sms_senaryolar AS (a integer)"_s
                                             : u"CREATE VIEW sms_senaryolar AS SELECT 1 AS a"_s);
    session().masterConnection = master();
    test::ExpectedSqlFailures refused;
    const QString head = firmDatabaseName(u"1"_s)
        + u" veritabanında yapılamayanlar:\nsms_senaryolar tablosu "
          "oluşturulamadı: "_s;
    for (const QString &code : {QString(), u"1"_s}) {
        dialogs->entries.clear();
        EXPECT_FALSE(UpgradeSchema(session(), code));
        // The all-firms run closes naming the firm, and the master database as the one updated.
        ASSERT_EQ(dialogs->entries.size(), code.isEmpty() ? 2 : 1)
            << dialogs->texts().join(u" | "_s).toStdString();
        if (code.isEmpty()) {
            EXPECT_EQ(
                dialogs->entries[1].text,
                closing({u"1 Firması: bazı tablolar güncellenemedi"_s},
                        u"Ana veritabanının ("_s + masterDatabaseName() + u") tabloları güncellendi."_s));
        }
        EXPECT_TRUE(dialogs->entries[0].text.startsWith(head)) << dialogs->entries[0].text.toStdString();
        EXPECT_GT(dialogs->entries[0].text.size(), head.size()); // the server's reason
        EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    }
}

// A firm database made by the server's administrator belongs to them, and on PostgreSQL 15 the
// program's role may then make no table in it. The update says first what to run to give the role
// the database; run as said, the next update makes everything.
TEST_F(SchemaTest, AnUpdateTheRoleMayNotMakeSaysHowToGiveItTheDatabase)
{
    const QString role = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");
    if (server.engine != Engine::PostgreSQL || role.isEmpty())
        GTEST_SKIP() << "scripts/test gives the PostgreSQL server and a role that is not its superuser";
    const QString name = firmDatabaseName(u"9"_s);
    m_databases << name;
    const Database postgres = Database::open(server, u"postgres"_s);
    const Dialect &d = postgres.dialect();
    const QString giveDatabase = u"ALTER DATABASE %1 OWNER TO %2;"_s.arg(d.quote(name), d.quote(role));
    const QString giveSchema = u"ALTER SCHEMA %1 OWNER TO %2;"_s.arg(d.quote(u"public"_s), d.quote(role));
    struct Case
    {
        const char *what;
        QString before;
        QStringList advice;
    };
    for (const Case &c : {Case {"the database of the administrator", {}, {giveDatabase}},
                          Case {"its schema given to the administrator by name",
                                u"ALTER SCHEMA public OWNER TO postgres"_s,
                                {giveDatabase, giveSchema}}}) {
        SCOPED_TRACE(c.what);
        exec(postgres, u"DROP DATABASE IF EXISTS "_s + d.quote(name));
        exec(postgres,
             u"CREATE DATABASE %1 OWNER postgres TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' "
             "LC_CTYPE 'C'"_s.arg(d.quote(name)));
        if (!c.before.isEmpty())
            exec(open(name), c.before);
        QString report;
        {
            const Database restored = openAsRole(name);
            ASSERT_TRUE(restored.isOpen());
            test::ExpectedSqlFailures refused;
            const QStringList failures = upgradeFirmDatabase(restored);
            ASSERT_FALSE(failures.isEmpty());
            EXPECT_TRUE(failures.first().startsWith(u"aciklamalar tablosu oluşturulamadı: "_s))
                << failures.first().toStdString();
            EXPECT_EQ(roleShortfall(restored).statements, c.advice);
            report = schemaFailureReport(restored, failures);
            EXPECT_TRUE(
                report.section(u"\n\n"_s, -1).startsWith(name + u" veritabanında yapılamayanlar:\n"_s))
                << report.toStdString();
        }
        const test::ShellRun run = test::runHandOverAdvice(report);
        EXPECT_TRUE(run.ok && run.errors.isEmpty()) << run.errors.toStdString();
        const Database given = openAsRole(name);
        EXPECT_EQ(upgradeFirmDatabase(given), QStringList());
        EXPECT_EQ(schemaFailureReport(given, {}), QString());
    }
}

// A firm restored by the server's administrator keeps the administrator's tables. The update names
// them as another role's first, with the statements that hand them over, as the login refusing the
// database does; then what they lack and what is really missing. Once the statements ran, the update
// makes everything and the login takes the database.
// The tables of another role are those the program's queries use, also where the role has an empty
// schema of its own ahead of them on the search path: the hand-over names them where they are.
TEST_F(SchemaTest, TheTablesOfAnotherRoleAreFoundWhereTheQueriesFindThem)
{
    const QString role = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");
    if (server.engine != Engine::PostgreSQL || role.isEmpty())
        GTEST_SKIP() << "scripts/test gives the PostgreSQL server and a role that is not its superuser";
    const QString name = firmDatabaseName(u"9"_s);
    test::FreshDatabase restored(test::Contents::Firm, name);
    exec(restored.db(), u"CREATE SCHEMA %1 AUTHORIZATION %1"_s.arg(Dialect::quote(role)));
    const Database db = openAsRole(name, Database::For::Update);
    ASSERT_TRUE(db.isOpen());
    const RoleShortfall shortfall = roleShortfall(db);
    ASSERT_TRUE(shortfall.othersTables.contains(u"musteri"_s));
    EXPECT_EQ(shortfall.othersTables.value(u"musteri"_s).schema, u"public"_s);
    EXPECT_TRUE(shortfall.statements.contains(
        u"ALTER TABLE \"public\".\"musteri\" OWNER TO %1;"_s.arg(Dialect::quote(role))));
}

TEST_F(SchemaTest, ARestoredFirmNamesTheTablesOfAnotherRoleFirstThenWhatIsMissing)
{
    const QString role = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");
    if (server.engine != Engine::PostgreSQL || role.isEmpty())
        GTEST_SKIP() << "scripts/test gives the PostgreSQL server and a role that is not its superuser";
    const QString name = firmDatabaseName(u"8"_s);
    test::FreshDatabase restored(test::Contents::Firm, name);
    const Database &administrator = restored.db();
    exec(administrator, u"DROP TABLE sms_senaryolar"_s);
    exec(administrator, u"ALTER TABLE musteri DROP COLUMN fax"_s);
    exec(administrator, u"DROP INDEX ix_puantaj_kod_tarih"_s);
    const QString owner = u"(tablo %1 kullanıcısının)"_s.arg(server.user);

    RoleShortfall shortfall;
    {
        const Database db = openAsRole(name, Database::For::Update);
        ASSERT_TRUE(db.isOpen());
        test::ExpectedSqlFailures refused;
        const QStringList failures = upgradeFirmDatabase(db);
        shortfall = roleShortfall(db);
        // The database, then each table of the program by its schema.
        ASSERT_EQ(shortfall.statements.size(), shortfall.othersTables.size() + 1);
        EXPECT_EQ(
            shortfall.statements[0],
            u"ALTER DATABASE %1 OWNER TO %2;"_s.arg(db.dialect().quote(name), db.dialect().quote(role)));
        EXPECT_EQ(shortfall.statements[1],
                  u"ALTER TABLE \"public\".\"aciklamalar\" OWNER TO %1;"_s.arg(db.dialect().quote(role)));
        const QString report = schemaFailureReport(db, failures);
        EXPECT_TRUE(report.startsWith(tablesRefusal(shortfall) + u"\n\n"_s)) << report.toStdString();
        const QStringList lines = report.section(u"\n\n"_s, -1).split(u'\n');
        ASSERT_GE(lines.size(), 5) << report.toStdString();
        EXPECT_EQ(lines[0], name + u" veritabanında yapılamayanlar:"_s);
        EXPECT_TRUE(lines[1].startsWith(
            u"Başka bir kullanıcının (%1) olduğu için programın kullanamadığı tablolar (%2): aciklamalar, "_s
                .arg(server.user)
                .arg(shortfall.unusable().size())))
            << lines[1].toStdString();
        EXPECT_TRUE(lines.contains(u"musteri tablosunda fax sütunu yok "_s + owner)) << report.toStdString();
        EXPECT_TRUE(lines.contains(u"puantaj tablosunda ix_puantaj_kod_tarih dizini yok "_s + owner))
            << report.toStdString();
        // Only what is really missing is said not to be made.
        const QStringList notMade = lines.filter(u"oluşturulamadı"_s);
        ASSERT_EQ(notMade.size(), 1) << report.toStdString();
        EXPECT_TRUE(notMade[0].startsWith(u"sms_senaryolar tablosu oluşturulamadı: "_s))
            << notMade[0].toStdString();

        QString error;
        EXPECT_FALSE(Database::open(db.server(), name, &error).isOpen());
        EXPECT_EQ(error, tablesRefusal(shortfall));
    }
    const test::ShellRun run = test::runHandOverAdvice(tablesRefusal(shortfall));
    EXPECT_TRUE(run.ok && run.errors.isEmpty()) << run.errors.toStdString();
    const Database given = openAsRole(name);
    ASSERT_TRUE(given.isOpen());
    EXPECT_EQ(upgradeFirmDatabase(given), QStringList());
    EXPECT_TRUE(schema::hasColumn(given, u"musteri"_s, u"fax"_s));
    EXPECT_TRUE(given.dialect().indexExists(given, u"ix_puantaj_kod_tarih"_s));
    EXPECT_TRUE(given.dialect().tableExists(given, u"sms_senaryolar"_s));
}

TEST_F(SchemaTest, FirmCodesThatCannotNameADatabaseAreRefused)
{
    for (const QString &code : {QString(), u"a b"_s, u"x;DROP"_s, u"1\"2"_s, u"ŞUBE"_s, u"../1"_s}) {
        QString error;
        EXPECT_FALSE(sqldbyarat(code, server, false, &error)) << code.toStdString();
        EXPECT_EQ(error, invalidFirmCodeMessage(code));
    }
    EXPECT_TRUE(isValidFirmCode(u"Firma_2"_s));
    // Embedded databases live on this computer only.
    if (server.engine == Engine::SQLite) {
        QString error;
        EXPECT_FALSE(
            sqldbyarat(u"5"_s, ServerSpec::fromServerName(u"UZAK\\zepo"_s, server.password), false, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(SchemaTest, CreatingAnExistingFirmDatabaseFails)
{
    ASSERT_TRUE(install());
    QString error;
    EXPECT_FALSE(sqldbyarat(QStringLiteral("1"), server, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count(firm(), QStringLiteral("parametre")), 1);
}

TEST_F(SchemaTest, OlderMasterDatabaseGetsItsColumnsAndCodes)
{
    const QString name = masterDatabaseName();
    m_databases << name;
    QString error;
    ASSERT_TRUE(ServerAdmin::create(server.engine)->createDatabase(server, name, &error))
        << error.toStdString();
    const Database m = master();
    exec(m,
         QStringLiteral("CREATE TABLE firma (firkod VARCHAR(50), firisim VARCHAR(150), adres VARCHAR(300), "
                        "sehir VARCHAR(100))"));
    exec(m, QStringLiteral("INSERT INTO firma (firkod, firisim) VALUES ('1', 'Eski'), ('2', 'Eski 2')"));
    exec(m,
         QStringLiteral(
             "CREATE TABLE kliste (kod VARCHAR(20), ad VARCHAR(50), sifre VARCHAR(20), h1 VARCHAR(20))"));
    exec(m,
         QStringLiteral("CREATE TABLE efatura_kodlar (tip VARCHAR(20), kod VARCHAR(10), oran NUMERIC(19,4), "
                        "aciklama VARCHAR(300))"));

    EXPECT_EQ(upgradeMasterDatabase(m), QStringList());
    const QStringList columns = m.dialect().columns(m, QStringLiteral("firma"));
    const QStringList appended = {
        u"firkod"_s, u"firisim"_s, u"adres"_s, u"sehir"_s,    u"unvan"_s,    u"vda"_s,  u"vkn"_s,  u"ilce"_s,
        u"il"_s,     u"ulke"_s,    u"ticno"_s, u"mersisno"_s, u"hizmetno"_s, u"web"_s,  u"mail"_s, u"tel1"_s,
        u"tel2"_s,   u"yetkili"_s, u"epdk1"_s, u"epdk2"_s,    u"epdk3"_s,    u"epdk4"_s};
    EXPECT_EQ(columns.mid(0, appended.size()), appended);
    EXPECT_EQ(columns.size(), schema::table(u"firma"_s).columns.size());
    EXPECT_EQ(column(m, QStringLiteral("SELECT epdk1 || epdk4 FROM firma")),
              (QStringList {u"--"_s, u"--"_s}));
    EXPECT_TRUE(m.dialect().tableExists(m, QStringLiteral("mesajlar")));
    EXPECT_TRUE(m.dialect().tableExists(m, QStringLiteral("doviz")));
    EXPECT_EQ(count(m, QStringLiteral("efatura_kodlar")), 102);
    if (server.engine == Engine::PostgreSQL) {
        EXPECT_EQ(m.dialect().varcharLength(m, u"firma"_s, u"yetkili"_s), 100);
        EXPECT_EQ(m.dialect().varcharLength(m, u"kliste"_s, u"sifre"_s), 200);
        EXPECT_EQ(m.dialect().varcharLength(m, u"kliste"_s, u"h1"_s), 30);
        EXPECT_EQ(m.dialect().varcharLength(m, u"efatura_kodlar"_s, u"aciklama"_s), 500);
    }
}

TEST_F(SchemaTest, OldNoteColumnsMoveToTheNotesTable)
{
    const Database f = emptyFirm(u"eski"_s);
    exec(f,
         QStringLiteral(
             "CREATE TABLE musteri (musterino VARCHAR(30), firmaismi VARCHAR(200), aciklama VARCHAR(250))"));
    exec(f,
         QStringLiteral(
             "CREATE TABLE bankatanit (bankakodu VARCHAR(30), bankaadi VARCHAR(50), aciklama VARCHAR(250))"));
    const QString note = QStringLiteral("Eski not: 'tırnak' \"çift\"  ");
    exec(f,
         QStringLiteral("INSERT INTO musteri (musterino, aciklama) VALUES (?, ?), (?, ?), (?, NULL), (?, ?)"),
         {u"M1"_s, note, u"M2"_s, QStringLiteral(""), u"M3"_s, u"M4"_s, u"   "_s});
    exec(f,
         QStringLiteral("INSERT INTO bankatanit (bankakodu, bankaadi, aciklama) VALUES (?, ?, ?), (?, ?, ?)"),
         {u"B1"_s, u"ZİRAAT"_s, u"Banka notu"_s, u"B2"_s, u"HALK"_s, QVariant()});

    upgradeFirmDatabase(f);
    upgradeFirmDatabase(f);

    const QList<Row> notes = f.rows(
        QStringLiteral("SELECT kod, aciklama, islem, kullanici, kno, tarih FROM aciklamalar ORDER BY kod"));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0][0].toString(), u"B1"_s);
    EXPECT_EQ(notes[0][1].toString(), u"Banka notu"_s);
    EXPECT_EQ(notes[0][2].toString(), u"BANKA KART"_s);
    EXPECT_EQ(notes[1][0].toString(), u"M1"_s);
    EXPECT_EQ(notes[1][1].toString(), note);
    EXPECT_EQ(notes[1][2].toString(), u"CARİ KART"_s);
    EXPECT_EQ(notes[1][3].toString(), u"ZEPO"_s);
    EXPECT_EQ(ToMoney(notes[1][4]), Money());
    EXPECT_EQ(dateOf(notes[1][5]), QDate::currentDate());
    EXPECT_FALSE(schema::hasColumn(f, u"musteri"_s, u"aciklama"_s));
    EXPECT_FALSE(schema::hasColumn(f, u"bankatanit"_s, u"aciklama"_s));
    EXPECT_EQ(count(f, u"musteri"_s), 4);
    // The cards got their record ids.
    EXPECT_EQ(column(f, QStringLiteral("SELECT id FROM musteri ORDER BY id")),
              (QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

TEST_F(SchemaTest, OldBankCardsNamedPosBecomePosAccounts)
{
    const Database f = emptyFirm(u"eski"_s);
    createOld(f, u"bankatanit"_s);
    exec(f,
         QStringLiteral("INSERT INTO bankatanit (bankakodu, bankaadi) VALUES ('B1', 'ZİRAAT POS'), "
                        "('B2', 'HALKBANK'), ('B3', 'POSTA')"));
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    const QString kinds = QStringLiteral("SELECT hesapturu FROM bankatanit ORDER BY bankakodu");
    EXPECT_EQ(column(f, kinds), (QStringList {u"POS"_s, u"TİCARİ"_s, u"TİCARİ"_s}));
    exec(f, QStringLiteral("UPDATE bankatanit SET hesapturu = 'TİCARİ'"));
    upgradeFirmDatabase(f);
    EXPECT_EQ(column(f, kinds), (QStringList {u"POS"_s, u"TİCARİ"_s, u"TİCARİ"_s}));
}

TEST_F(SchemaTest, OldCashRowsGetTheirOperationNames)
{
    const QStringList books = {u"kasa"_s, u"dolar"_s, u"euro"_s};
    const Database f = emptyFirm(u"eski"_s);
    for (const QString &book : books) {
        createOld(f, book);
        exec(f,
             QStringLiteral("INSERT INTO %1 (b1, giren, cikan) VALUES ('-', 100, 0), ('ŞUBE', 0, 50), "
                            "('-', 0, 0)")
                 .arg(book));
    }
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    for (const QString &book : books) {
        EXPECT_EQ(column(f,
                         QStringLiteral(
                             "SELECT b1 || '/' || COALESCE(islem, '<NULL>') FROM %1 ORDER BY giren DESC, "
                             "cikan DESC")
                             .arg(book)),
                  (QStringList {u"MERKEZ/Cari Tahsilat"_s, u"ŞUBE/Cari Ödeme"_s, u"MERKEZ/<NULL>"_s}))
            << book.toStdString();
    }
}

TEST_F(SchemaTest, OldStaffRowsGetTheirKinds)
{
    const Database f = emptyFirm(u"eski"_s);
    createOld(f, u"personeltanit"_s);
    createOld(f, u"personelhareket"_s);
    exec(f,
         QStringLiteral("INSERT INTO personeltanit (kod, maastak) VALUES ('P1', 'AYLIK'), ('P2', 'GÜNLÜK'), "
                        "('P3', 'HAFTALIK'), ('P4', NULL)"));
    exec(f,
         QStringLiteral(
             "INSERT INTO personelhareket (kod, fis, alacak, ack) VALUES "
             "('1', 'MAAŞ', 100, 'BNK-maaş'), ('2', 'AVANS', 50, 'BNK-1'), ('3', 'AVANS', 0, 'BNK-2'), "
             "('4', 'AVANS', 0, 'elden')"));
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    EXPECT_EQ(column(f, QStringLiteral("SELECT COALESCE(maastak, '<NULL>') FROM personeltanit ORDER BY kod")),
              (QStringList {u"AYLIK"_s, u"GÜNLÜK"_s, u"AYLIK"_s, u"<NULL>"_s}));
    EXPECT_EQ(column(f, QStringLiteral("SELECT islem FROM personelhareket ORDER BY kod")),
              (QStringList {u"HAKEDİŞ"_s, u"TAHSİLAT"_s, u"BANKA ÖDEME"_s, u"ÖDEME"_s}));
}

TEST_F(SchemaTest, LedgerInvoiceNumbersAreCopiedOnlyIntoEmptyOnes)
{
    const Database f = emptyFirm(u"eski"_s);
    createOld(f, u"evraklar"_s);
    exec(f,
         QStringLiteral("INSERT INTO evraklar (kayitno, belge, fisno) VALUES (1, 'ALIŞ FATURASI', 'A1'), "
                        "(2, 'SATIŞ FATURASI', 'S1'), (3, 'TAHSİLAT', 'T1')"));
    const QString numbers = QStringLiteral("SELECT faturano FROM evraklar ORDER BY kayitno");
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    EXPECT_EQ(column(f, numbers), (QStringList {u"A1"_s, u"S1"_s, QString()}));
    exec(f, QStringLiteral("UPDATE evraklar SET faturano = 'ABC2026000000001' WHERE kayitno = 1"));
    exec(f, QStringLiteral("UPDATE evraklar SET faturano = NULL WHERE kayitno = 2"));
    upgradeFirmDatabase(f);
    EXPECT_EQ(column(f, numbers), (QStringList {u"ABC2026000000001"_s, u"S1"_s, QString()}));
}

TEST_F(SchemaTest, IntegratorAccountsGetTheConfiguredKeyAndKeepTheirSecretsSealed)
{
    const Database f = emptyFirm(u"eski"_s);
    // The secrets as stored: each sealed, and what it opens to.
    const auto openedSecrets = [&](const Database &db, const QString &name) {
        QStringList opened;
        for (const QString &stored :
             column(db, u"SELECT %1 FROM entegrator ORDER BY entegrator"_s.arg(name))) {
            EXPECT_TRUE(isSealed(stored)) << stored.toStdString();
            opened << storedSecret(stored).text;
        }
        return opened;
    };
    createOld(f, u"entegrator"_s);
    exec(f, QStringLiteral("INSERT INTO entegrator (entegrator, wspassword) VALUES ('A', 'gizli')"));
    upgradeFirmDatabase(f);
    EXPECT_EQ(openedSecrets(f, u"secretkey"_s), QStringList {u"C7D1E905-2B84-4F3A-9E61-5A0C3B7D2F48"_s});
    EXPECT_EQ(openedSecrets(f, u"wspassword"_s), QStringList {u"gizli"_s});
    EXPECT_EQ(column(f, u"SELECT wspasswordencrypted_flag FROM entegrator"_s), QStringList {u"1"_s});
    const QStringList sealed = column(f, u"SELECT wspassword FROM entegrator"_s);
    WriteIniValue(u"Ayar"_s, u"Entegrator_Anahtar"_s, u"ANAHTAR-2"_s, settingsIni());
    exec(f, QStringLiteral("INSERT INTO entegrator (entegrator, wspassword) VALUES ('B', 'parola')"));
    upgradeFirmDatabase(f);
    EXPECT_EQ(openedSecrets(f, u"secretkey"_s),
              (QStringList {u"C7D1E905-2B84-4F3A-9E61-5A0C3B7D2F48"_s, u"ANAHTAR-2"_s}));
    EXPECT_EQ(openedSecrets(f, u"wspassword"_s), (QStringList {u"gizli"_s, u"parola"_s}));
    // A sealed row is not sealed twice.
    EXPECT_EQ(column(f, u"SELECT wspassword FROM entegrator WHERE entegrator = 'A'"_s), sealed);
}

TEST_F(SchemaTest, TablesMadeByTheUpgradeTakeItsForm)
{
    const Database f = emptyFirm(u"eski"_s);
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    for (const QString &name : schema::upgradeCreatedTables() + QStringList {u"aciklamalar"_s})
        EXPECT_TRUE(f.dialect().tableExists(f, name)) << name.toStdString();
    // What a first start makes and the database lacks comes too, as the start makes it.
    EXPECT_TRUE(f.dialect().tableExists(f, u"musteri"_s));
    EXPECT_EQ(f.scalar(u"SELECT count(*) FROM kno"_s).toInt(), 1);

    const auto after = [&](const QString &table, const QString &first, int n) {
        const QStringList columns = f.dialect().columns(f, table);
        return columns.mid(columns.indexOf(first), n);
    };
    EXPECT_EQ(after(u"arac"_s, u"aractipi"_s, 5),
              (QStringList {u"aractipi"_s, u"bakim_ay"_s, u"bakim_km"_s, u"id"_s, u"t9adr"_s}));
    EXPECT_EQ(after(u"arac_nakliye"_s, u"ozet_beyan"_s, 2), (QStringList {u"ozet_beyan"_s, u"kantar2"_s}));
    EXPECT_EQ(after(u"arac_nakliye"_s, u"b2"_s, 3), (QStringList {u"b2"_s, u"id"_s, u"operasyon_kno"_s}));
    EXPECT_EQ(after(u"entegrator"_s, u"wspassword"_s, 2), (QStringList {u"wspassword"_s, u"secretkey"_s}));
    EXPECT_FALSE(schema::hasColumn(f, u"yazarkasa"_s, u"id"_s));
    if (server.engine == Engine::PostgreSQL) {
        EXPECT_EQ(f.dialect().varcharLength(f, u"arac"_s, u"plaka"_s), 30);
    }
}

// An older firm database took the server's Turkish collation, which lowers "I" to "ı": its tables,
// columns and indexes with a capital I are still found, so a second upgrade makes none again.
TEST_F(SchemaTest, AnOlderFirmInATurkishCollationUpgradesAndFindsEveryName)
{
    if (server.engine != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite compares names by its own rule";
    const QString name = firmDatabaseName(u"eski"_s);
    m_databases << name;
    const Database postgres = open(u"postgres"_s);
    exec(postgres,
         u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR' "
         "LC_COLLATE 'C' LC_CTYPE 'C'"_s.arg(postgres.dialect().quote(name)));
    const Database f = firm(u"eski"_s);
    ASSERT_EQ(f.scalar(u"SELECT lower(CAST(? AS text))"_s, {u"I"_s}).toString(), u"ı"_s);
    createOld(f, u"entegrator_fatura"_s);
    exec(f, u"CREATE TABLE \"FIRMA_BILGI\" (\"Isim\" VARCHAR(40))"_s);

    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    const Dialect &d = f.dialect();
    EXPECT_TRUE(d.indexExists(f, u"IXeffeinvoicetarih"_s));
    EXPECT_TRUE(d.tableExists(f, u"firma_bilgi"_s));
    EXPECT_EQ(d.columns(f, u"FIRMA_BILGI"_s), QStringList {u"Isim"_s});
    EXPECT_EQ(d.varcharLength(f, u"firma_bilgi"_s, u"isim"_s), 40);
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
}

// An index the administrator renamed is the program's index under another name: the update makes no
// second copy of it.
TEST_F(SchemaTest, AnIndexTheAdministratorRenamedIsNotMadeAgain)
{
    const Database f = emptyFirm(u"eski"_s);
    createOld(f, u"evraklar"_s);
    upgradeFirmDatabase(f);
    const Dialect &d = f.dialect();
    ASSERT_TRUE(d.indexExists(f, u"ix_evraklar_musterikodu"_s));
    const bool pg = f.engine() == Engine::PostgreSQL;
    const QString indexes = pg
        ? u"SELECT count(*) FROM pg_indexes WHERE tablename = 'evraklar'"_s
        : u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'evraklar'"_s;
    const int before = f.scalar(indexes).toInt();
    // Made again by its own definition under the administrator's name: SQLite renames no index.
    const QString definition
        = f.scalar(pg ? u"SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_evraklar_musterikodu'"_s
                      : u"SELECT sql FROM sqlite_master WHERE name = 'ix_evraklar_musterikodu'"_s)
              .value.toString();
    ASSERT_FALSE(definition.isEmpty());
    ASSERT_TRUE(f.exec(u"DROP INDEX ix_evraklar_musterikodu"_s).ok);
    ASSERT_TRUE(f.exec(QString(definition).replace(u"ix_evraklar_musterikodu"_s, u"yonetici_dizini"_s)).ok);

    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
    EXPECT_FALSE(d.indexExists(f, u"ix_evraklar_musterikodu"_s));
    EXPECT_EQ(f.scalar(indexes).toInt(), before);
}

// The update indexes an old firm's stored headers by the key their numbers are looked up by.
TEST_F(SchemaTest, OldInvoiceHeadersGetTheIndexOfTheirNumbers)
{
    const Database f = emptyFirm(u"eski"_s);
    createOld(f, u"datalar"_s);
    exec(f, u"INSERT INTO datalar (seri, fatno) VALUES ('A', ' 0012')"_s);
    const Dialect &d = f.dialect();
    EXPECT_FALSE(d.indexExists(f, u"ix_datalar_seri_fatno"_s));
    upgradeFirmDatabase(f);
    EXPECT_TRUE(d.indexExists(f, u"ix_datalar_seri_fatno"_s));
    EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM datalar WHERE seri = 'A' AND "_s
                       + schema::numberKeySql(d, u"fatno"_s) + u" = '12'"_s)
                  .toInt(),
              1);
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
}

TEST_F(SchemaTest, OldLedgersGetTheirLookupIndexes)
{
    const Database f = emptyFirm(u"eski"_s);
    createOld(f, u"evraklar"_s);
    createOld(f, u"musteri"_s);
    const Dialect &d = f.dialect();
    EXPECT_FALSE(d.indexExists(f, u"ix_evraklar_musterikodu"_s));
    upgradeFirmDatabase(f);
    EXPECT_TRUE(d.indexExists(f, u"ix_evraklar_musterikodu"_s));
    EXPECT_TRUE(d.indexExists(f, u"ix_musteri_musterino"_s));
    EXPECT_EQ(upgradeFirmDatabase(f), QStringList());
}
