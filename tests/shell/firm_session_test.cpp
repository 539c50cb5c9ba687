#include "core/ini.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "login_fixture.h"
#include "shell/firm_session.h"
#include "shell/login.h"

using namespace zepo;
using namespace Qt::StringLiterals;
using namespace zepo::shell;

namespace {
const QString sharedMessage = QStringLiteral("Server'a Bağlantı Yapılamıyor! Sistem Lokal Çalışacaktır.");
}

class FirmSessionTest : public test::LoginTest
{
};

TEST_F(FirmSessionTest, LoadsTheFirmCardAndParameters)
{
    createMaster();
    addFirm(QStringLiteral("5"),
            {{QStringLiteral("girissif"), QStringLiteral("A")},
             {QStringLiteral("s1"), 1},
             {QStringLiteral("tel"), QStringLiteral("0 212")},
             {QStringLiteral("epdk2"), QStringLiteral("E2")},
             {QStringLiteral("b1"), QStringLiteral("0")}});
    createFirmDatabase(QStringLiteral("5"),
                       {{QStringLiteral("b6"), 1},
                        {QStringLiteral("b7"), 1},
                        {QStringLiteral("birim"), QStringLiteral("/yedek")}});
    session().firmEpdkNo1 = QStringLiteral("önceki");

    EXPECT_EQ(chooseFirm(session(), QStringLiteral("5")), FirmChoice::Accepted);
    const Session &s = session();
    EXPECT_TRUE(s.firmIsMain);
    EXPECT_EQ(s.firmCode, QStringLiteral("5"));
    EXPECT_EQ(s.firmName, QStringLiteral("Firma 5"));
    EXPECT_EQ(s.firmPhone, QStringLiteral("0 212"));
    EXPECT_EQ(s.firmLocked, 1);
    EXPECT_EQ(s.firmEpdkNo1, QStringLiteral("önceki")); // a NULL leaves the value
    EXPECT_EQ(s.firmEpdkNo2, QStringLiteral("E2"));
    EXPECT_EQ(s.firmTitle, QStringLiteral("-"));
    EXPECT_EQ(s.firmBranch, QStringLiteral("-")); // b1 "0"
    EXPECT_EQ(s.branchCount, 0);
    EXPECT_EQ(s.noSaleBelowCost, 1);
    EXPECT_EQ(s.backupOnExit, 1);
    EXPECT_EQ(s.backupFolder, QStringLiteral("/yedek"));
    EXPECT_EQ(s.firmConnection.name(), firmDatabaseName(QStringLiteral("5")));
    EXPECT_EQ(s.sharedConnection.name(), firmDatabaseName(QStringLiteral("5")));
    EXPECT_EQ(lastFirmCode(), QStringLiteral("5"));
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(FirmSessionTest, UnknownCodeAndMissingDatabase)
{
    createMaster();
    addFirm(QStringLiteral("7"));
    EXPECT_EQ(chooseFirm(session(), QStringLiteral("8")), FirmChoice::NotFound);
    EXPECT_EQ(chooseFirm(session(), QStringLiteral("7")), FirmChoice::DatabaseUnavailable);
    // A server says which database it does not have; a SQLite folder has no one to say it.
    ASSERT_EQ(dialogs->texts().size(), 1);
    if (test::testingPostgres())
        EXPECT_TRUE(
            dialogs->texts().first().contains(firmDatabaseName(u"7"_s) + u" veritabanı bu sunucuda yok"_s))
            << dialogs->texts().first().toStdString();
    else
        EXPECT_EQ(dialogs->texts().first(), u"Veritabanı ile Bağlantı Yapılamıyor!"_s);
    EXPECT_FALSE(session().firmConnection.isOpen());
    QString error;
    EXPECT_FALSE(SelectFirm(session(), QStringLiteral("7"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A firm database made by hand or restored in LATIN5 could not hold every text a save writes:
// the login refuses it, naming its encoding and what to do.
TEST_F(FirmSessionTest, AFirmDatabaseInAnotherEncodingIsRefusedNamingIt)
{
    if (server.engine != Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite file is always UTF-8";
    createMaster();
    addFirm(QStringLiteral("6"));
    const QString name = firmDatabaseName(QStringLiteral("6"));
    dropLater(name);
    const Database postgres = Database::open(server, QStringLiteral("postgres"));
    const ExecResult made
        = postgres.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' "
                                       "LC_COLLATE 'C' LC_CTYPE 'C'")
                            .arg(postgres.dialect().quote(name)));
    ASSERT_TRUE(made.ok) << made.error.toStdString();

    EXPECT_EQ(chooseFirm(session(), QStringLiteral("6")), FirmChoice::DatabaseUnavailable);
    EXPECT_EQ(dialogs->texts(),
              QStringList {encodingRefusal(test::testServer(), name, QStringLiteral("LATIN5"))});
    EXPECT_FALSE(session().firmConnection.isOpen());
    // The firm's choice by code gives the same reason.
    QString error;
    EXPECT_FALSE(SelectFirm(session(), QStringLiteral("6"), &error));
    EXPECT_EQ(error, encodingRefusal(test::testServer(), name, QStringLiteral("LATIN5")));
}

// A firm database restored by the server's administrator keeps the tables theirs, and every
// screen would fail on them: the login refuses it with the statements that hand them to the
// program's role, as the firm's choice by code does; run as given, the firm is taken.
TEST_F(FirmSessionTest, AFirmDatabaseWhoseTablesAnotherRoleOwnsIsRefusedWithTheAdvice)
{
    const QString role = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");
    if (server.engine != Engine::PostgreSQL || role.isEmpty())
        GTEST_SKIP() << "scripts/test gives the PostgreSQL server and a role that is not its superuser";
    createMaster();
    addFirm(QStringLiteral("8"));
    // Made by the server's administrator.
    createFirmDatabase(QStringLiteral("8"));
    WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("Veritabani_Kullanici"), role, settingsIni());
    session().sqlPassword = qEnvironmentVariable("ZEPO_TEST_LAN_PASSWORD");

    EXPECT_EQ(chooseFirm(session(), QStringLiteral("8")), FirmChoice::DatabaseUnavailable);
    ASSERT_EQ(dialogs->entries.size(), 1);
    const QString shown = dialogs->entries[0].text;
    EXPECT_TRUE(shown.startsWith(firmDatabaseName(QStringLiteral("8"))
                                 + QStringLiteral(" veritabanındaki 2 tabloyu (musteri, parametre) programın "
                                                  "kullanıcısı %1 kullanamıyor: tabloların sahibi başka bir "
                                                  "kullanıcı (%2); ")
                                       .arg(role, server.user)))
        << shown.toStdString();
    EXPECT_EQ(dialogs->entries[0].title, QStringLiteral("UYARI"));
    EXPECT_FALSE(session().firmConnection.isOpen());
    QString error;
    EXPECT_FALSE(SelectFirm(session(), QStringLiteral("8"), &error));
    EXPECT_EQ(error, shown);

    const test::ShellRun run = test::runHandOverAdvice(shown);
    EXPECT_TRUE(run.ok && run.errors.isEmpty()) << run.errors.toStdString();
    dialogs->entries.clear();
    EXPECT_EQ(chooseFirm(session(), QStringLiteral("8")), FirmChoice::Accepted);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u'|').toStdString();
}

TEST_F(FirmSessionTest, SharedDatabaseThatDoesNotOpenFallsBackToTheFirm)
{
    createMaster();
    addFirm(QStringLiteral("3"),
            {{QStringLiteral("b1"), QStringLiteral("ŞUBE1")},
             {QStringLiteral("b2"), QStringLiteral("9999")},
             {QStringLiteral("sermaye"), QStringLiteral("SRV\\ZEPO")}});
    createFirmDatabase(QStringLiteral("3"));

    EXPECT_EQ(chooseFirm(session(), QStringLiteral("3")), FirmChoice::Accepted);
    // After the server's reason where a server gave one.
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts().first().endsWith(sharedMessage)) << dialogs->texts().first().toStdString();
    EXPECT_EQ(
        dialogs->texts().first().contains(firmDatabaseName(u"9999"_s) + u" veritabanı bu sunucuda yok"_s),
        test::testingPostgres());
    EXPECT_EQ(session().firmBranch, QStringLiteral("-"));
    EXPECT_EQ(session().sharedConnection.name(), firmDatabaseName(QStringLiteral("3")));
    EXPECT_TRUE(session().sharedConnection.isOpen());
}

TEST_F(FirmSessionTest, SharedDatabaseNamedByTheCardAndItsBranches)
{
    createMaster();
    addFirm(QStringLiteral("31"),
            {{QStringLiteral("b1"), QStringLiteral("ŞUBE1")},
             {QStringLiteral("b2"), QStringLiteral("MERK")},
             {QStringLiteral("sermaye"), QStringLiteral("SRV\\ZEPO")}});
    createFirmDatabase(QStringLiteral("31"));
    const Database shared = createFirmDatabase(QStringLiteral("MERK"));
    for (const QVariant &b : {QVariant(QStringLiteral("ŞUBE2")), QVariant(QStringLiteral("-")), QVariant(),
                              QVariant(QStringLiteral("ŞUBE1")), QVariant(QStringLiteral("ŞUBE2")),
                              QVariant(QString(QLatin1String("")))})
        test::insertRow(shared, QStringLiteral("musteri"), {{QStringLiteral("b1"), b}});

    EXPECT_EQ(chooseFirm(session(), QStringLiteral("31")), FirmChoice::Accepted);
    EXPECT_FALSE(dialogs->said(sharedMessage));
    EXPECT_EQ(session().sharedConnection.name(), firmDatabaseName(QStringLiteral("MERK")));
    EXPECT_EQ(session().firmBranch, QStringLiteral("ŞUBE1"));
    EXPECT_EQ(session().branchList, (QStringList {QStringLiteral("ŞUBE1"), QStringLiteral("ŞUBE2")}));
    EXPECT_EQ(session().branchCount, 2);
}

TEST(ClosedPeriod, DateFromParametersAndTheLockBoundary)
{
    const QDate y2000(2000, 1, 1);
    EXPECT_EQ(closedPeriodDateFrom(QVariant()), y2000);
    EXPECT_EQ(closedPeriodDateFrom(QString(QLatin1String(""))), y2000);
    EXPECT_EQ(closedPeriodDateFrom(QStringLiteral("yok")), y2000);
    EXPECT_EQ(closedPeriodDateFrom(QDate(2030, 1, 1)), y2000);
    EXPECT_EQ(closedPeriodDateFrom(QStringLiteral("2030-01-01")), y2000);
    EXPECT_EQ(closedPeriodDateFrom(QStringLiteral("2024-03-31")), QDate(2024, 3, 31));
    EXPECT_EQ(closedPeriodDateFrom(QStringLiteral("31/03/2024")), QDate(2024, 3, 31));

    resetLoginState();
    session().closedPeriodDate = closedPeriodDateFrom(QVariant());
    EXPECT_TRUE(ClosedPeriodLock(session(), QDate(2000, 1, 1)));
    EXPECT_FALSE(ClosedPeriodLock(session(), QDate(2000, 1, 2)));
}

TEST_F(FirmSessionTest, EmptyClosedPeriodDateThroughTheFirm)
{
    createMaster();
    addFirm(QStringLiteral("4"));
    createFirmDatabase(QStringLiteral("4"), {{QStringLiteral("s7"), QVariant()}});
    session().closedPeriodDate = QDate(2020, 1, 1);
    ASSERT_EQ(chooseFirm(session(), QStringLiteral("4")), FirmChoice::Accepted);
    EXPECT_EQ(session().closedPeriodDate, QDate(2000, 1, 1));
}
