// The transfer of the old edition's firms: checks before writing, each firm whole or not at all.
#include "core/db/params.h"
#include "core/db/server.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/creation.h"
#include "legacy_fixture.h"
#include "maintenance/Form98.h"
#include "maintenance/hub.h"
#include "maintenance/legacy_import/import_access.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QString Question
    = u"Tüm Access Verileri SQL Server Tablolarına Aktarılacaktır!!! Bu İşlemden Önce Yetkili İle "
      u"Görüşmelisiniz.\nDevam Etmek İstiyor Musunuz?"_s;
const QString Done = u"Aktarım Tamamlandı"_s;

class LegacyImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        Session &s = session();
        s.masterConnection = master.db();
        s.firmConnection = firm1.db();
        s.sharedConnection = firm1.db();
        s.firmCode = u"1"_s;
        s.supportLogin = true;
        const Database local = openLocalServersDatabase();
        ASSERT_TRUE(
            local.exec(u"UPDATE bilgi SET bilgi4 = ?"_s, {QDir::toNativeSeparators(folder) + u"\\"_s}).ok);
        ASSERT_TRUE(firm1.db()
                        .exec(u"INSERT INTO musteri (musterino, firmaismi, bakiye) VALUES (?, ?, ?)"_s,
                              {u"ESKİ"_s, u"DURAN CARİ"_s, moneyParam(Money::fromInt(5))})
                        .ok);
    }
    void TearDown() override
    {
        const auto admin = ServerAdmin::create(master.db().engine());
        for (const QString &c : {u"7"_s, u"8"_s}) {
            if (admin->databaseExists(test::testServer(), firmDatabaseName(c)))
                admin->dropDatabase(test::testServer(), firmDatabaseName(c), nullptr);
        }
        resetLoginState();
    }

    // The firm list, in file order.
    void writeFirmList(const QStringList &codes) { test::writeLegacyFirmList(folder, codes); }
    QString firmFolder(const QString &code) { return folder + u'/' + code; }
    QString kondrel(const QString &code) { return firmFolder(code) + u"/kondrel.mdb"_s; }
    void writeTable(const QString &code, const QString &table, const QList<QVariantMap> &rows)
    {
        test::writeLegacyTable(kondrel(code), test::legacyMapping(cardsAndMovementsTables(), table), rows);
    }
    bool run()
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return ImportAccessData(session(), {[] { return std::make_unique<CsvLegacySource>(); }});
    }
    int masterRows(const QString &code)
    {
        return master.db().scalar(u"SELECT COUNT(*) FROM firma WHERE firkod = ?"_s, {code}).toInt();
    }
    bool hasDatabase(const QString &code)
    {
        return ServerAdmin::create(master.db().engine())
            ->databaseExists(test::testServer(), firmDatabaseName(code));
    }
    QStringList said()
    {
        QStringList texts;
        for (const auto &e : dialogs->entries) {
            if (e.kind == u"say")
                texts << e.text;
        }
        return texts;
    }

    test::ProgramDir home;
    test::DialogsScope dialogs;
    test::ServicesScope services;
    test::FreshDatabase master {test::Contents::Master};
    test::FreshDatabase firm1 {test::Contents::Firm, firmDatabaseName(u"1"_s)};
    const QString folder = home.path() + u"/eski"_s;
};

} // namespace

TEST_F(LegacyImportTest, FirmsArriveInFileOrderAndFirmOneKeepsItsOwnRows)
{
    writeFirmList({u"7"_s, u"1"_s});
    for (const QString &c : {u"7"_s, u"1"_s})
        test::writeEmptyLegacyFirm(firmFolder(c));
    writeTable(u"7"_s, u"musteri"_s,
               {{{u"musterino"_s, u"C1"_s},
                 {u"firmaismi"_s, u"ŞİŞLİ \"ÖZ\" TİC."_s},
                 {u"bakiye"_s, QVariant::fromValue(*Money::parse(u"-1250.5"))},
                 {u"adres"_s, u"Cad. 1\nKat 2"_s},
                 {u"kara"_s, u"H"_s}}});
    writeTable(u"7"_s, u"stok"_s, {{{u"stokkodu"_s, u"S1"_s}, {u"kalan mik"_s, u"12.5"_s}}});
    const auto other = [&](const QString &file, const QList<TableMapping> &tables, const QString &table,
                           const QVariantMap &row) {
        test::writeLegacyTable(firmFolder(u"7"_s) + u'/' + file, test::legacyMapping(tables, table), {row});
    };
    other(u"index.mdb"_s, indexTables(), u"kno"_s, {{u"mhkno"_s, QVariant::fromValue(Money::fromInt(40))}});
    other(u"fatura.mdb"_s, invoiceTables(), u"datalar"_s, {{u"seri"_s, u"A"_s}, {u"fatno"_s, u"000123"_s}});
    other(u"petrol.mdb"_s, fuelTables(), u"kasa"_s, {{u"fis"_s, u"F1"_s}});
    writeTable(u"1"_s, u"musteri"_s, {{{u"musterino"_s, u"C9"_s}, {u"firmaismi"_s, QString(201, u'A')}}});
    // Firm 7's files in capitals, as old folders often hold them.
    QDir(firmFolder(u"7"_s)).rename(u"kondrel.mdb"_s, u"KONDREL.MDB"_s);
    test::WaitWatch wait;

    ASSERT_TRUE(run()) << said().join(u'|').toStdString();

    EXPECT_EQ(
        said(),
        QStringList {Done + u"\n\nSütuna sığmadığı için kısaltılan metinler:\n1: musteri.firmaismi: 1"_s});
    EXPECT_EQ(dialogs->entries.last().title, u"Uyarı"_s);
    EXPECT_EQ(masterRows(u"1"_s), 1);
    const NamedRow made
        = master.db().selectRow(u"firma"_s, {{u"firkod"_s, u"7"_s}},
                                {u"firisim"_s, u"kurtarih"_s, u"b1"_s, u"b2"_s, u"b3"_s, u"unvan"_s});
    ASSERT_TRUE(made.found);
    EXPECT_EQ(made.value(u"firisim"_s).toString(), u"FİRMA 7"_s);
    EXPECT_EQ(made.value(u"kurtarih"_s).toString(), u"01/01/2005"_s);
    for (const QString &empty : {u"b1"_s, u"b2"_s, u"b3"_s, u"unvan"_s})
        EXPECT_TRUE(made.value(empty).isNull() || made.value(empty).toString().isEmpty())
            << empty.toStdString();

    const Database seven = Database::open(test::testServer(), firmDatabaseName(u"7"_s));
    const Rows card = seven.rows(u"SELECT firmaismi, bakiye, adres, kara FROM musteri"_s);
    ASSERT_EQ(card.size(), 1);
    EXPECT_EQ(card[0].value(0).toString(), u"ŞİŞLİ \"ÖZ\" TİC."_s);
    EXPECT_EQ(ToMoney(card[0].value(1)), *Money::parse(u"-1250.5"));
    EXPECT_EQ(card[0].value(2).toString(), u"Cad. 1\nKat 2"_s);
    EXPECT_EQ(ToMoney(seven.scalar(u"SELECT \"kalan mik\" FROM stok"_s).value), *Money::parse(u"12.5"));
    EXPECT_EQ(ToMoney(seven.scalar(u"SELECT mhkno FROM kno"_s).value), Money::fromInt(40));
    EXPECT_EQ(seven.scalar(u"SELECT fatno FROM datalar"_s).toString(), u"000123"_s);
    EXPECT_EQ(seven.scalar(u"SELECT fis FROM pkasa"_s).toString(), u"F1"_s);
    const Rows one = firm1.db().rows(u"SELECT musterino FROM musteri ORDER BY musterino"_s);
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one[0].value(0).toString(), u"C9"_s);
    EXPECT_EQ(one[1].value(0).toString(), u"ESKİ"_s);

    // Firm 7 first, then firm 1, each table named while it runs.
    const qsizetype seven7 = wait.shown.indexOf(u"ESKİ VERİLER AKTARILIYOR...\nFirma 7, musteri: 0 kayıt"_s);
    const qsizetype one1 = wait.shown.indexOf(u"ESKİ VERİLER AKTARILIYOR...\nFirma 1, musteri: 0 kayıt"_s);
    EXPECT_GE(seven7, 0);
    EXPECT_GT(one1, seven7);
    EXPECT_FALSE(wait.standing.has_value());
}

TEST_F(LegacyImportTest, ADateTheOldFileCannotPrintArrivesEmptyAndIsListedAtTheEnd)
{
    writeFirmList({u"7"_s});
    test::writeEmptyLegacyFirm(firmFolder(u"7"_s));
    const QDateTime early(QDate(1899, 1, 1), QTime(0, 0));
    writeTable(u"7"_s, u"kasa"_s,
               {{{u"aciklama"_s, u"açılış"_s}, {u"tarih"_s, QDateTime(QDate(2005, 1, 3), QTime(0, 0))}},
                {{u"aciklama"_s, u"eski"_s}, {u"tarih"_s, early}},
                {{u"aciklama"_s, u"yine eski"_s}, {u"tarih"_s, early}}});
    // mdbtools prints a date before 1899-12-30 as day 0 of 1900.
    QFile csv(kondrel(u"7"_s) + u"/kasa.csv"_s);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll().replace("1899-01-01 00:00:00", "1900-01-00 00:00:00");
    csv.close();
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
    csv.write(text);
    csv.close();

    ASSERT_TRUE(run()) << said().join(u'|').toStdString();

    EXPECT_EQ(said(),
              QStringList {Done
                           + u"\n\n30.12.1899'dan önceki tarihler okunamadığı için boş aktarıldı:\n"
                             u"7: kasa.tarih: 2, 3. satırlar"_s});
    const Database seven = Database::open(test::testServer(), firmDatabaseName(u"7"_s));
    const Rows kasa = seven.rows(u"SELECT aciklama, tarih FROM kasa ORDER BY id"_s);
    ASSERT_EQ(kasa.size(), 3);
    EXPECT_EQ(kasa[0].value(1).toDate(), QDate(2005, 1, 3));
    EXPECT_TRUE(kasa[1].value(1).isNull());
    EXPECT_EQ(kasa[2].value(0).toString(), u"yine eski"_s);
    EXPECT_TRUE(kasa[2].value(1).isNull());
}

TEST_F(LegacyImportTest, AnEmptyFirmListSaysOnlyThatItIsDone)
{
    writeFirmList({});
    ASSERT_TRUE(run());
    EXPECT_EQ(said(), QStringList {Done});
    EXPECT_EQ(dialogs->entries.last().icon, Icon::Information);
}

TEST_F(LegacyImportTest, NoToAnyOfTheThreeQuestionsChangesNothing)
{
    writeFirmList({u"7"_s});
    test::writeEmptyLegacyFirm(firmFolder(u"7"_s));
    for (int yeses = 0; yeses < 3; ++yeses) {
        dialogs->entries.clear();
        dialogs->answers = QList<Answer>(yeses, Answer::Yes) << Answer::No;
        EXPECT_FALSE(ImportAccessData(session(), {[] { return std::make_unique<CsvLegacySource>(); }}));
        ASSERT_EQ(dialogs->entries.size(), yeses + 1);
        for (const auto &e : dialogs->entries) {
            EXPECT_EQ(e.text, Question);
            EXPECT_EQ(e.defaultAnswer, Answer::No);
            EXPECT_EQ(e.icon, Icon::Warning);
            EXPECT_EQ(e.title, u"Uyarı"_s);
        }
    }
    EXPECT_EQ(masterRows(u"7"_s), 0);
    EXPECT_FALSE(hasDatabase(u"7"_s));
}

TEST_F(LegacyImportTest, TheHubRunsItOnlyForTheSupportLoginOnAnUnlockedFirm)
{
    registerLegacyImportHooks({[] { return std::make_unique<CsvLegacySource>(); }});
    writeFirmList({});
    Session &s = session();
    struct Case
    {
        bool support;
        int locked;
        bool runs;
    };
    for (const Case c : {Case {false, 0, false}, Case {true, 1, false}, Case {true, 0, true}}) {
        s.supportLogin = c.support;
        s.firmLocked = c.locked;
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        Form98 hub(s);
        hub.press(u"Command6"_s);
        EXPECT_EQ(said(), c.runs ? QStringList {Done} : QStringList {}) << c.support << c.locked;
        EXPECT_EQ(dialogs->entries.size(), c.runs ? 4 : 0);
    }
    hubHooks().set(u"ImportAccessData"_s, nullptr);
}

TEST_F(LegacyImportTest, AListThatCannotGoThroughWholeIsRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString named;
    };
    const QList<Case> cases {
        {"a code that would leave the folder",
         [&] {
             writeFirmList({u"7"_s, u"../x"_s});
         },
         u"../x"_s},
        {"a folder without petrol.mdb",
         [&] {
             writeFirmList({u"7"_s, u"8"_s});
             test::writeEmptyLegacyFirm(firmFolder(u"8"_s));
             QDir(firmFolder(u"8"_s) + u"/petrol.mdb"_s).removeRecursively();
         },
         u"8: "_s + QDir(firmFolder(u"8"_s)).filePath(u"petrol.mdb"_s)},
        {"a firm listed twice",
         [&] {
             writeFirmList({u"7"_s, u"7"_s});
         },
         u"7: Firma listede birden fazla."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        test::writeEmptyLegacyFirm(firmFolder(u"7"_s));
        c.prepare();
        dialogs->entries.clear();
        EXPECT_FALSE(run());
        const QStringList texts = said();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(u"Aktarım başlamadı."_s)) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(c.named)) << texts[0].toStdString();
        EXPECT_EQ(masterRows(u"7"_s), 0);
        EXPECT_FALSE(hasDatabase(u"7"_s));
    }
}

TEST_F(LegacyImportTest, ASecondRunIsRefusedBeforeItWrites)
{
    writeFirmList({u"1"_s, u"7"_s});
    for (const QString &c : {u"1"_s, u"7"_s}) {
        test::writeEmptyLegacyFirm(firmFolder(c));
        writeTable(c, u"musteri"_s, {{{u"musterino"_s, u"C1"_s}}});
    }
    ASSERT_TRUE(run());
    const auto cards = [&] {
        const Database seven = Database::open(test::testServer(), firmDatabaseName(u"7"_s));
        return firm1.db().scalar(u"SELECT COUNT(*) FROM musteri"_s).toInt() * 100
            + seven.scalar(u"SELECT COUNT(*) FROM musteri"_s).toInt();
    };
    EXPECT_EQ(cards(), 201);

    dialogs->entries.clear();
    EXPECT_FALSE(run());
    const QStringList texts = said();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(u"7: Bu kodda bir firma zaten var."_s)) << texts[0].toStdString();
    EXPECT_EQ(masterRows(u"7"_s), 1);
    EXPECT_EQ(cards(), 201);
}

TEST_F(LegacyImportTest, ARefusedValueTakesBackEverythingMadeForThatFirm)
{
    struct Case
    {
        QString file;
        const QList<TableMapping> &(*tables)();
        QString table, column;
    };
    for (const Case &c : {Case {u"kondrel.mdb"_s, &cardsAndMovementsTables, u"kasa"_s, u"giren"_s},
                          Case {u"fatura.mdb"_s, &invoiceTables, u"datalar"_s, u"tutar"_s}}) {
        SCOPED_TRACE(c.table.toStdString());
        QDir(folder).removeRecursively();
        writeFirmList({u"7"_s});
        test::writeEmptyLegacyFirm(firmFolder(u"7"_s));
        writeTable(u"7"_s, u"musteri"_s, {{{u"musterino"_s, u"C1"_s}}});
        test::writeLegacyTable(firmFolder(u"7"_s) + u'/' + c.file, test::legacyMapping(c.tables(), c.table),
                               {{{c.column, u"10"_s}}, {{c.column, u"on"_s}}});
        dialogs->entries.clear();
        EXPECT_FALSE(run());
        const QStringList texts = said();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0],
                  u"7 firması aktarılamadı; bu firma için yazılanlar geri alındı.\nTablo: %1\nSatır: 2\n"
                  u"%2 sütununa sayı yerine \"on\" gelmiş."_s.arg(c.table, c.column));
        EXPECT_EQ(masterRows(u"7"_s), 0);
        EXPECT_FALSE(hasDatabase(u"7"_s));
    }
}

TEST_F(LegacyImportTest, FirmOneComesLastSoARunStoppedEarlierNeverBringsItsRowsTwice)
{
    writeFirmList({u"1"_s, u"7"_s});
    for (const QString &c : {u"1"_s, u"7"_s})
        test::writeEmptyLegacyFirm(firmFolder(c));
    writeTable(u"1"_s, u"musteri"_s, {{{u"musterino"_s, u"C9"_s}}});
    writeTable(u"7"_s, u"kasa"_s, {{{u"giren"_s, u"on"_s}}});
    const auto cardsOfOne = [&] { return firm1.db().scalar(u"SELECT COUNT(*) FROM musteri"_s).toInt(); };

    EXPECT_FALSE(run());
    EXPECT_EQ(cardsOfOne(), 1);
    EXPECT_FALSE(hasDatabase(u"7"_s));

    writeTable(u"7"_s, u"kasa"_s, {});
    dialogs->entries.clear();
    ASSERT_TRUE(run()) << said().join(u'|').toStdString();
    EXPECT_EQ(cardsOfOne(), 2);
    EXPECT_EQ(masterRows(u"7"_s), 1);
}

TEST_F(LegacyImportTest, ADatabaseLeftWithoutItsMasterRowIsMadeAgainWhenTheUserAgrees)
{
    const QString leftover = u"Yarıda kalmış bir aktarımdan kalan veritabanları var; bu firmaların kaydı "
                             u"yok:\n7\nBu veritabanları silinip firmalar baştan aktarılacak.\nDevam Etmek "
                             u"İstiyor Musunuz?"_s;
    struct Case
    {
        const char *name;
        QString firmOneShares; // b2 of firm 1: the firm whose database keeps its shared tables
        Answer answer;
        bool transferred;
        QString refusal;
    };
    const QList<Case> cases {
        {"agreed", {}, Answer::Yes, true, {}},
        {"declined", {}, Answer::No, false, {}},
        {"a firm's shared database", u"7"_s, Answer::Yes, false, u"7: Bu kodda bir veritabanı zaten var."_s},
    };
    writeFirmList({u"7"_s});
    test::writeEmptyLegacyFirm(firmFolder(u"7"_s));
    writeTable(u"7"_s, u"musteri"_s, {{{u"musterino"_s, u"C1"_s}}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sqldbyarat(u"7"_s, test::testServer(), false));
        {
            const Database half = Database::open(test::testServer(), firmDatabaseName(u"7"_s));
            ASSERT_TRUE(half.exec(u"INSERT INTO musteri (musterino) VALUES (?)"_s, {u"YARIM"_s}).ok);
        }
        test::endSessionsOn(master.db(), {firmDatabaseName(u"7"_s)});
        ASSERT_TRUE(
            master.db().exec(u"UPDATE firma SET b2 = ? WHERE firkod = ?"_s, {c.firmOneShares, u"1"_s}).ok);
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes, c.answer};
        EXPECT_EQ(ImportAccessData(session(), {[] { return std::make_unique<CsvLegacySource>(); }}),
                  c.transferred);

        const QStringList asked = [&] {
            QStringList texts;
            for (const auto &e : dialogs->entries) {
                if (e.kind == u"ask" && e.text != Question)
                    texts << e.text;
            }
            return texts;
        }();
        EXPECT_EQ(asked, c.refusal.isEmpty() ? QStringList {leftover} : QStringList {});
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(said().size(), 1);
            EXPECT_TRUE(said()[0].contains(c.refusal)) << said()[0].toStdString();
        }
        EXPECT_EQ(masterRows(u"7"_s), c.transferred ? 1 : 0);
        {
            const Database seven = Database::open(test::testServer(), firmDatabaseName(u"7"_s));
            const Rows cards = seven.rows(u"SELECT musterino FROM musteri"_s);
            ASSERT_EQ(cards.size(), 1);
            EXPECT_EQ(cards[0].value(0).toString(), c.transferred ? u"C1"_s : u"YARIM"_s);
        }
        master.db().exec(u"DELETE FROM firma WHERE firkod = ?"_s, {u"7"_s});
        ASSERT_TRUE(ServerAdmin::create(master.db().engine())
                        ->dropDatabase(test::testServer(), firmDatabaseName(u"7"_s), nullptr));
    }
}
