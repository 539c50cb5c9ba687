// The year-end carry-over of a firm into a new firm database, its panel on the hub and the
// support login's statement box.
#include "core/db/params.h"
#include "core/db/server.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/login_state.h"
#include "core/schema/creation.h"
#include "core/user_log.h"
#include "maintenance/Form98.h"
#include "maintenance/carry_over/carry_over.h"
#include "maintenance/carry_over/carry_over_panel.h"
#include "maintenance/hub.h"
#include "maintenance/maintenance.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "core/db/server_admin.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QDate Day(2025, 12, 31);

QString unique(const QString &prefix)
{
    return prefix + QString::number(QCoreApplication::applicationPid());
}

class CarryOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        Session &s = session();
        s.masterConnection = master.db();
        s.firmConnection = source.db();
        s.sharedConnection = s.firmConnection;
        s.firmCode = code;
        // The session's connection is the only one open on the firm, as in the program.
        source.db().close();
        ASSERT_TRUE(master.db()
                        .insertRow(u"firma"_s,
                                   {{u"firkod"_s, code},
                                    {u"firisim"_s, u"ESKİ FİRMA"_s},
                                    {u"adres"_s, u"Çarşı Cad. 1"_s},
                                    {u"vno"_s, u"1234567890"_s},
                                    {u"b1"_s, u"MERKEZ"_s},
                                    {u"b2"_s, u"-"_s},
                                    {u"b3"_s, u"KİLİT"_s},
                                    {u"s1"_s, moneyParam(Money::fromInt(1))},
                                    {u"yetkili"_s, u"Ayşe"_s},
                                    {u"yetkili_ismi"_s, u"Ayşe Y."_s}})
                        .ok);
        exec(u"INSERT INTO musteri (musterino, firmaismi, kara, bakiye) VALUES (?, ?, ?, ?)"_s,
             {u"C1"_s, u"BİR LTD"_s, u"H"_s, moneyParam(Money())});
        for (const char *amount : {"100", "40"})
            exec(u"INSERT INTO evraklar (musterikodu, tarih, borc, alacak, belge) VALUES (?, ?, ?, ?, ?)"_s,
                 {u"C1"_s, dayParam(Day.addMonths(-1)),
                  moneyParam(*Money::parse(QString::fromLatin1(amount))), moneyParam(Money()), u"Ç-NK-1"_s});
        writeUserLog(session().firmConnection, u"01"_s, u"CARİ"_s, u"x"_s, u"YENİ KAYIT"_s, 1, {}, 0);
        exec(u"INSERT INTO restorant (kasiyer) VALUES (?)"_s, {u"K"_s});
        exec(u"INSERT INTO efatura_eslestirme (kod) VALUES (?)"_s, {u"X"_s});
        services->endProgram = [this] { ++ended; };
    }
    void TearDown() override
    {
        const auto admin = ServerAdmin::create(master.db().engine());
        for (const QString &c : made)
            if (admin->databaseExists(test::testServer(), firmDatabaseName(c)))
                admin->dropDatabase(test::testServer(), firmDatabaseName(c), nullptr);
        resetLoginState();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        const ExecResult r = session().firmConnection.exec(sql, params);
        ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    }
    // A new code, dropped with its database at the end.
    QString newCode(const QString &suffix)
    {
        made << unique(u"F"_s) + suffix;
        return made.last();
    }
    Database open(const QString &c) { return Database::open(test::testServer(), firmDatabaseName(c)); }
    bool hasFirm(const QString &c)
    {
        return master.db().scalar(u"SELECT COUNT(*) FROM firma WHERE firkod = ?"_s, {c}).toInt() > 0;
    }
    bool hasDatabase(const QString &c)
    {
        return ServerAdmin::create(master.db().engine())
            ->databaseExists(test::testServer(), firmDatabaseName(c));
    }
    // What the source holds: rows and a sum of the ledger.
    QString sourceState()
    {
        const Database &db = session().firmConnection;
        return db.scalar(u"SELECT COUNT(*) FROM evraklar"_s).value.toString() + u"/"_s
            + ToMoney(db.scalar(u"SELECT SUM(borc) FROM evraklar"_s).value).toPlainString() + u"/"_s
            + db.scalar(u"SELECT COUNT(*) FROM user_log"_s).value.toString();
    }

    test::ProgramDir home;
    test::DialogsScope dialogs;
    test::ServicesScope services;
    test::FreshDatabase master {test::Contents::Master};
    const QString code = unique(u"S"_s);
    test::FreshDatabase source {test::Contents::Firm, firmDatabaseName(code)};
    QStringList made;
    int ended = 0;
};

} // namespace

TEST_F(CarryOverTest, AFirmIsCopiedCarriedOverAndRegisteredLeavingTheSourceAsItWas)
{
    const QString before = sourceState();
    const QString f = newCode(u"N"_s);
    const CarryOverFirmResult r
        = CarryOverFirm(session(), {code, u"  "_s + f + u" "_s, u" YENİ FİRMA "_s}, Day);
    ASSERT_EQ(r.kind, CarryOverFirmResult::Kind::Done) << r.message.toStdString();

    const Database db = open(f);
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.dialect().tables(db), session().firmConnection.dialect().tables(session().firmConnection));
    const Rows opening = db.rows(u"SELECT borc, stokismi FROM evraklar"_s);
    ASSERT_EQ(opening.size(), 1);
    EXPECT_EQ(ToMoney(opening.first().value(0)), Money::fromInt(140));
    EXPECT_EQ(opening.first().value(1).toString(), u"DEVREDEN BAKİYE"_s);
    for (const QString &t : {u"user_log"_s, u"restorant"_s, u"efatura_eslestirme"_s})
        EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM "_s + t).toInt(), 0) << t.toStdString();

    const QStringList columns {u"firisim"_s, u"adres"_s, u"vno"_s, u"b1"_s,          u"b2"_s,
                               u"yetkili"_s, u"b3"_s,    u"s1"_s,  u"yetkili_ismi"_s};
    const NamedRow row = master.db().selectRow(u"firma"_s, {{u"firkod"_s, f}}, columns);
    const NamedRow old = master.db().selectRow(u"firma"_s, {{u"firkod"_s, code}}, columns);
    ASSERT_TRUE(row.found);
    EXPECT_EQ(row.value(u"firisim"_s).toString(), u"YENİ FİRMA"_s);
    for (const QString &copied : columns.mid(1, 5))
        EXPECT_EQ(row.value(copied).toString(), old.value(copied).toString()) << copied.toStdString();
    for (const QString &empty : columns.mid(6))
        EXPECT_TRUE(row.value(empty).isNull()) << empty.toStdString();
    // The session's own connection is back on the source, which is unchanged.
    ASSERT_TRUE(session().firmConnection.isOpen());
    EXPECT_EQ(sourceState(), before);
}

TEST_F(CarryOverTest, BadCodesAnExistingFirmAndSharedDatabasesAreRefusedCreatingNothing)
{
    master.db().insertRow(u"firma"_s, {{u"firkod"_s, unique(u"X"_s)}, {u"b2"_s, u"-"_s}});
    for (const QString &bad : {u"a/b"_s, u"x;y"_s, u".."_s, QString(), unique(u"X"_s)}) {
        const CarryOverFirmResult r = CarryOverFirm(session(), {code, bad, u"AD"_s}, Day);
        EXPECT_EQ(r.kind, CarryOverFirmResult::Kind::Skipped) << bad.toStdString();
        EXPECT_TRUE(r.message.startsWith(bad + u":"_s)) << r.message.toStdString();
    }
    EXPECT_EQ(master.db().scalar(u"SELECT COUNT(*) FROM firma"_s).toInt(), 3);

    // A firm that names a shared database, then one whose database another firm shares.
    const QString f = newCode(u"G"_s);
    master.db().exec(u"UPDATE firma SET b2 = ?, sermaye = ? WHERE firkod = ?"_s,
                     {u"ORTAK1"_s, u"\\\\SRV"_s, code});
    EXPECT_EQ(CarryOverFirm(session(), {code, f, u"AD"_s}, Day).kind, CarryOverFirmResult::Kind::Skipped);
    master.db().exec(u"UPDATE firma SET b2 = ?, sermaye = ? WHERE firkod = ?"_s, {u"-"_s, u"0"_s, code});
    master.db().exec(u"UPDATE firma SET b2 = ?, sermaye = ? WHERE firkod = ?"_s,
                     {code, u"\\\\SRV"_s, unique(u"X"_s)});
    const CarryOverFirmResult shared = CarryOverFirm(session(), {code, f, u"AD"_s}, Day);
    EXPECT_EQ(shared.kind, CarryOverFirmResult::Kind::Skipped);
    EXPECT_TRUE(shared.message.contains(unique(u"X"_s)));
    EXPECT_FALSE(hasDatabase(f));
    EXPECT_FALSE(hasFirm(f));
}

TEST_F(CarryOverTest, TwoRowsGiveTwoFirmsInGridOrderThenTheProgramEnds)
{
    const QString a = newCode(u"A"_s), b = newCode(u"B"_s);
    master.db().insertRow(u"firma"_s, {{u"firkod"_s, unique(u"X"_s)}, {u"b2"_s, u"-"_s}});
    dialogs->answers = {Answer::Yes, Answer::Yes};
    QList<int> carried;
    CarryOverOptions options;
    options.carried = [&](int row) { carried << row; };
    const QList<CarryOverRow> rows {{code, a, u"A FİRMA"_s},
                                    {code, QString(), u"  "_s}, // nothing asked
                                    {code, unique(u"X"_s), u"VAR"_s},
                                    {code, b, u"B FİRMA"_s}};
    EXPECT_TRUE(StartCarryOver(session(), rows, Day, options));
    EXPECT_EQ(carried, (QList<int> {0, 3}));
    EXPECT_TRUE(hasFirm(a) && hasFirm(b) && hasDatabase(a) && hasDatabase(b));
    ASSERT_FALSE(dialogs->entries.isEmpty());
    const auto &closing = dialogs->entries.last();
    EXPECT_TRUE(closing.text.startsWith(u"DEVİR İŞLEMİ TAMAMLANMIŞTIR..."_s));
    EXPECT_TRUE(closing.text.contains(unique(u"X"_s)));
    EXPECT_EQ(closing.title, u"MESAJ"_s);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dialogs->entries[i].defaultAnswer, Answer::No);
    EXPECT_EQ(ended, 1);

    // A No to either question does nothing.
    for (const QList<Answer> &answers :
         {QList<Answer> {Answer::No}, QList<Answer> {Answer::Yes, Answer::No}}) {
        dialogs->answers = answers;
        EXPECT_FALSE(StartCarryOver(session(), {{code, newCode(u"C"_s), u"C"_s}}, Day));
        EXPECT_FALSE(hasDatabase(made.last()));
    }
    EXPECT_EQ(ended, 1);
}

// A start that would carry nothing says why and leaves the program running: rows half filled or
// none filled before anything is asked, rows all refused after the run.
TEST_F(CarryOverTest, AStartThatCarriesNothingSaysWhyAndTheProgramStays)
{
    master.db().insertRow(u"firma"_s, {{u"firkod"_s, unique(u"X"_s)}, {u"b2"_s, u"-"_s}});
    const QString f = newCode(u"H"_s);
    const struct
    {
        const char *what;
        QList<CarryOverRow> rows;
        QList<Answer> answers;
        QStringList said; // each must be in the last box
    } cases[] = {
        {"no row filled", {{code, {}, {}}, {code, u" "_s, {}}}, {}, {u"Devredilecek firma yok"_s}},
        {"a code without a name",
         {{code, f, u"AD"_s}, {unique(u"X"_s), u"YENİ"_s, u" "_s}},
         {},
         {u"Devir başlatılmadı"_s, unique(u"X"_s) + u": YENİ FİRMA İSMİ girilmedi."_s}},
        {"a name without a code", {{code, {}, u"YENİ AD"_s}}, {}, {code + u": YENİ KOD girilmedi."_s}},
        {"every row refused",
         {{code, unique(u"X"_s), u"VAR"_s}, {code, u"a/b"_s, u"AD"_s}},
         {Answer::Yes, Answer::Yes},
         {u"Hiçbir firma devredilmedi."_s, unique(u"X"_s) + u": Bu kodda bir firma zaten var."_s,
          u"a/b: "_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        EXPECT_FALSE(StartCarryOver(session(), c.rows, Day));
        ASSERT_EQ(dialogs->entries.size(), c.answers.size() + 1)
            << dialogs->texts().join(u" | "_s).toStdString();
        const auto &last = dialogs->entries.last();
        for (const QString &part : c.said)
            EXPECT_TRUE(last.text.contains(part)) << last.text.toStdString();
        EXPECT_FALSE(last.text.contains(u"TAMAMLANMIŞTIR"_s));
        EXPECT_EQ(last.title, u"UYARI"_s);
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(hasFirm(f) || hasDatabase(f));
    }
}

TEST_F(CarryOverTest, AFailureTakesEverythingAwayAndTheProgramStays)
{
    const QString f = newCode(u"E"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes};
    CarryOverOptions options;
    options.beforeStep
        = [](CarryOverStep s) { return s == CarryOverStep::Accounts ? u"kırıldı"_s : QString(); };
    EXPECT_FALSE(StartCarryOver(session(), {{code, f, u"E FİRMA"_s}}, Day, options));
    EXPECT_FALSE(hasDatabase(f));
    EXPECT_FALSE(hasFirm(f));
    EXPECT_EQ(ended, 0);
    const auto &message = dialogs->entries.last();
    EXPECT_TRUE(message.text.contains(f) && message.text.contains(u"kırıldı"_s)
                && message.text.contains(u"Cari devirleri"_s))
        << message.text.toStdString();

    // A failure after a firm was carried names what was carried before it.
    const QString first = newCode(u"F"_s), second = newCode(u"G"_s);
    int accounts = 0;
    options.beforeStep = [&](CarryOverStep s) {
        return s == CarryOverStep::Accounts && ++accounts == 2 ? u"kırıldı"_s : QString();
    };
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    EXPECT_FALSE(StartCarryOver(session(), {{code, first, u"F"_s}, {code, second, u"G"_s}}, Day, options));
    EXPECT_TRUE(hasFirm(first));
    EXPECT_FALSE(hasFirm(second) || hasDatabase(second));
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(second + u" firması devredilemedi."_s));
    EXPECT_TRUE(dialogs->entries.last().text.endsWith(u"Devredilen firmalar: "_s + first))
        << dialogs->entries.last().text.toStdString();
}

// Beside a firm list another session holds: the panel does not open on a list it could not read,
// a start carries nothing and says only the hold, and nothing is said done.
TEST_F(CarryOverTest, BesideAHeldFirmListNothingOpensOnWhatWasNotReadAndNothingIsSaidDone)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    registerScreens();
    session().rightSettings = 1;
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    session().masterConnection = Database::open(test::testServer(), master.db().name());
    ASSERT_TRUE(session().masterConnection.isOpen());
    auto *hub = qobject_cast<Form98 *>(registry.show(u"Form98"_s));
    ASSERT_NE(hub, nullptr);
    test::activateScreen(hub);
    const QString f = newCode(u"T"_s);
    const auto shoot = [&](const char *name) {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            hub->window()->grab().save(
                QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(QString::fromLatin1(name)));
    };
    const auto panelShown = [&] {
        auto *panel = hub->findChild<CarryOverPanel *>(u"Frame1"_s);
        return panel && panel->isVisible();
    };
    {
        // PostgreSQL's readers wait for the holder; SQLite's read beside a writer, here a connection
        // of its own as another program's would be.
        Database holder;
        QSqlDatabase writer;
        if (test::testingPostgres()) {
            holder = test::holdingTable(master.db().name(), u"firma"_s);
        } else {
            writer = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"devir_yazan"_s);
            writer.setDatabaseName(test::testServer().sqliteFile(master.db().name()));
            ASSERT_TRUE(writer.open());
            QSqlQuery take(writer);
            ASSERT_TRUE(take.exec(u"BEGIN IMMEDIATE"_s));
        }
        const test::ExpectedSqlFailures held;
        dialogs->shown = [&](const test::ScriptedDialogs::Entry &) { shoot("devir-bekleme.png"); };
        ASSERT_TRUE(hub->press(u"Command7"_s));
        test::endOfUserStep();
        if (test::testingPostgres()) {
            ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
            EXPECT_TRUE(dialogs->texts().first().contains(u"firma tablosu başka bir oturumun kilidinde"_s))
                << dialogs->texts().first().toStdString();
            EXPECT_FALSE(panelShown());
        } else {
            EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
            EXPECT_TRUE(panelShown()) << "the list was read";
        }
        shoot("devir-acilmadi.png");

        // The two questions, then the held table's box alone.
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes, Answer::Yes};
        EXPECT_FALSE(StartCarryOver(session(), {{code, f, u"YENİ"_s}}, Day));
        test::endOfUserStep();
        dialogs->shown = {};
        const QStringList said = dialogs->texts();
        ASSERT_EQ(said.size(), 3) << said.join(u" | "_s).toStdString();
        EXPECT_TRUE(said[2].contains(test::testingPostgres() ? u"firma tablosu başka bir oturumun kilidinde"_s
                                                             : u"yazmak için tutuyor"_s))
            << said[2].toStdString();
        EXPECT_TRUE(said[2].endsWith(u"O iş bitince yeniden deneyin."_s)) << said[2].toStdString();
        for (const QString &t : said)
            EXPECT_FALSE(t.contains(u"TAMAMLANMIŞTIR"_s)) << t.toStdString();
        if (test::testingPostgres()) {
            holder.rollback();
        } else {
            QSqlQuery(writer).exec(u"ROLLBACK"_s);
            writer.close();
        }
    }
    QSqlDatabase::removeDatabase(u"devir_yazan"_s);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(hasFirm(f) || hasDatabase(f));

    // Once the hold ends the same button opens the list.
    dialogs->entries.clear();
    ASSERT_TRUE(hub->press(u"Command7"_s));
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    shoot("devir-sonra.png");
    registry.unloadAll();
    registry.clear();
}

// The copy keeps its source's encoding: a source the login would refuse is refused before anything
// is copied, naming its database, the step and what to do.
TEST_F(CarryOverTest, ASourceDatabaseInAnotherEncodingIsRefusedBeforeTheCopy)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a SQLite file is always UTF-8";
    const QString latin5 = newCode(u"L"_s), name = firmDatabaseName(latin5);
    const Database postgres = Database::open(test::testServer(), u"postgres"_s);
    const ExecResult made = postgres.exec(
        u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' LC_COLLATE 'C' LC_CTYPE 'C'"_s.arg(
            postgres.dialect().quote(name)));
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    ASSERT_TRUE(master.db().insertRow(u"firma"_s, {{u"firkod"_s, latin5}, {u"b2"_s, u"-"_s}}).ok);

    const QString f = newCode(u"N"_s);
    const CarryOverFirmResult r = CarryOverFirm(session(), {latin5, f, u"YENİ FİRMA"_s}, Day);
    EXPECT_EQ(r.kind, CarryOverFirmResult::Kind::Failed);
    EXPECT_EQ(r.message,
              u"%1 firması devredilemedi.\nAdım: Devredilen firmanın veritabanı denetleniyor\n%2"_s.arg(
                  f, encodingRefusal(test::testServer(), name, u"LATIN5"_s)));
    EXPECT_FALSE(hasDatabase(f));
    EXPECT_FALSE(hasFirm(f));
}

TEST_F(CarryOverTest, AnotherConnectionOnTheSourceRefusesTheCopy)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite copies a file others have open";
    const Database other = Database::open(test::testServer(), firmDatabaseName(code));
    ASSERT_TRUE(other.isOpen());
    const QString f = newCode(u"K"_s);
    const CarryOverFirmResult r = CarryOverFirm(session(), {code, f, u"K"_s}, Day);
    EXPECT_EQ(r.kind, CarryOverFirmResult::Kind::Failed);
    EXPECT_TRUE(r.message.contains(u"diğer bilgisayarların bu firmadan çıkmasını"_s))
        << r.message.toStdString();
    EXPECT_FALSE(hasDatabase(f));
    EXPECT_FALSE(hasFirm(f));
    EXPECT_TRUE(session().firmConnection.isOpen());
}

TEST_F(CarryOverTest, TheDayProposedClosesTheLastYearWithMovementsThatIsDue)
{
    const struct
    {
        QDate today;
        const char *ledger;
        QDate latest; // of that ledger; the account rows of the fixture are of November 2025
        QDate proposed;
    } cases[] = {
        {{2026, 12, 15}, "evraklar", {2026, 12, 10}, {2026, 12, 31}},
        {{2027, 1, 5}, "kasa", {2027, 1, 3}, {2026, 12, 31}}, // the new year began already
        {{2026, 6, 1}, "bankahareket", {2026, 5, 30}, {2025, 12, 31}},
        {{2028, 3, 1}, "evrakstok", {2026, 4, 2}, {2026, 12, 31}},
        {{2028, 3, 1}, "evraklar", {}, {2025, 12, 31}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + c.ledger);
        services->now = [&] { return QDateTime(c.today, QTime(9, 0)); };
        for (const char *t : {"kasa", "bankahareket", "evrakstok"})
            exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        if (c.latest.isValid())
            exec(u"INSERT INTO "_s + QString::fromLatin1(c.ledger) + u" (tarih) VALUES (?)"_s,
                 {dayParam(c.latest)});
        EXPECT_EQ(proposedCarryOverDate(session()), c.proposed);
        exec(u"DELETE FROM evraklar WHERE tarih > ?"_s, {dayParam(Day)});
    }
}

TEST_F(CarryOverTest, TheHubShowsThePanelAndTheStatementBoxIsTheSupportLogins)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    registerScreens();
    Session &s = session();
    s.rightSettings = 1;
    services->now = [] { return QDateTime(QDate(2027, 2, 1), QTime(9, 0)); };
    auto *hub = qobject_cast<Form98 *>(registry.show(u"Form98"_s));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->press(u"Command7"_s));
    auto *panel = hub->findChild<CarryOverPanel *>(u"Frame1"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    auto *grid = panel->findChild<Grid *>(u"MSFlexGrid1"_s);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 1 + master.db().scalar(u"SELECT COUNT(*) FROM firma"_s).toInt());
    EXPECT_EQ(panel->findChild<QLineEdit *>(u"Text3"_s), nullptr);
    EXPECT_EQ(hub->focusWidget(), grid);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(panel->findChild<DateBox *>(u"DTPicker1"_s)->date(), QDate(2025, 12, 31))
        << "the year of the firm's last movements";
    // Without the support login "ÇALIŞTIR" does nothing at all.
    EXPECT_TRUE(hub->press(u"Command9"_s));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    registry.unloadAll();

    s.supportLogin = true;
    hub = qobject_cast<Form98 *>(registry.show(u"Form98"_s));
    hub->press(u"Command7"_s);
    panel = hub->findChild<CarryOverPanel *>(u"Frame1"_s);
    auto *box = panel->findChild<QLineEdit *>(u"Text3"_s);
    ASSERT_NE(box, nullptr);
    const auto logRows = [&] { return s.firmConnection.scalar(u"SELECT COUNT(*) FROM user_log"_s).toInt(); };
    const auto name = [&] {
        return s.firmConnection.scalar(u"SELECT firmaismi FROM musteri WHERE musterino = ?"_s, {u"C1"_s})
            .value.toString();
    };
    box->setText(u"UPDATE musteri SET firmaismi = 'DEĞİŞTİ' WHERE musterino = 'C1'"_s);
    const int logged = logRows();
    dialogs->answers = {Answer::Yes, Answer::No};
    panel->findChild<QPushButton *>(u"Command9"_s)->click();
    EXPECT_EQ(name(), u"BİR LTD"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
    EXPECT_TRUE(dialogs->entries[1].text.startsWith(u"1 kayıt değişti."_s));
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    panel->findChild<QPushButton *>(u"Command9"_s)->click();
    EXPECT_EQ(name(), u"DEĞİŞTİ"_s);
    EXPECT_TRUE(dialogs->said(u"tamam"_s));
    EXPECT_EQ(logRows(), logged + 2);

    box->setText(u"UPDATE yok_boyle_tablo SET a = 1"_s);
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes};
    {
        test::ExpectedSqlFailures failing;
        panel->findChild<QPushButton *>(u"Command9"_s)->click();
    }
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(dialogs->entries[1].text.contains(u"yok_boyle_tablo"_s))
        << dialogs->entries[1].text.toStdString();
    EXPECT_EQ(name(), u"DEĞİŞTİ"_s);
    registry.unloadAll();
    registry.clear();
}

TEST_F(CarryOverTest, TypingTheNewCodesKeepsTheFirmsInView)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    registerScreens();
    session().rightSettings = 1;
    auto *hub = qobject_cast<Form98 *>(registry.show(u"Form98"_s));
    ASSERT_NE(hub, nullptr);
    test::activateScreen(hub);
    ASSERT_TRUE(hub->press(u"Command7"_s));
    test::settleEvents();
    auto *grid = hub->findChild<Grid *>(u"MSFlexGrid1"_s);
    ASSERT_NE(grid, nullptr);
    // Key by key, as the user's keys go: the first opens the cell's editor.
    const auto type = [](const QString &text) {
        for (const QChar ch : text) {
            test::typeText(QApplication::focusWidget(), ch);
            test::settleEvents();
        }
    };
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        grid->setRow(row);
        grid->setCol(1);
        type(u"Y%1"_s.arg(row));
        test::pressKey(QApplication::focusWidget(), Qt::Key_Return);
        test::settleEvents();
        type(u"YENİ FİRMA %1"_s.arg(row));
        EXPECT_EQ(grid->col(), 2);
        EXPECT_EQ(grid->columnViewportPosition(0), 0) << "the FİRMALAR column stays in view";
    }
    test::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    test::settleEvents();
    for (int row = 1; row <= 2; ++row)
        EXPECT_EQ(grid->text(row, 1) + u'|' + grid->text(row, 2), u"Y%1|YENİ FİRMA %1"_s.arg(row));
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        hub->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(u"form98_carry_over.png"_s));
    registry.unloadAll();
    registry.clear();
}
