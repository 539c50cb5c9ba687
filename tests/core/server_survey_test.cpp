#include "core/db/server.h"
#include "core/schema/ownership.h"
#include "core/schema/server_survey.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

// A master database holding what a first start makes, and what of its register, users and mark
// stands without a row.
SurveyedDatabase masterHolding(const QStringList &tables, const QStringList &unfilled = {},
                               std::optional<bool> firstStartOnly = {})
{
    SurveyedDatabase db;
    db.name = masterDatabaseName();
    db.holding = tables.isEmpty() ? Holding::Empty : Holding::Master;
    db.tables = tables;
    db.unfilled = unfilled;
    db.firstStartOnly = firstStartOnly;
    return db;
}

SurveyedDatabase database(const QString &name, Holding holding, std::optional<bool> firstStartOnly = {},
                          const QString &why = {})
{
    SurveyedDatabase db;
    db.name = name;
    db.holding = holding;
    db.tables = holding == Holding::Firm ? QStringList {u"musteri"_s, u"kno"_s}
        : holding == Holding::MasterCopy ? QStringList {u"firma"_s, u"kliste"_s}
                                         : QStringList {};
    db.firstStartOnly = firstStartOnly;
    db.why = why;
    return db;
}

const QStringList whole {u"firma"_s, u"kliste"_s, u"kurulum"_s, u"mesajlar"_s};

ServerSpec postgresServer()
{
    ServerSpec server;
    server.engine = Engine::PostgreSQL;
    server.serverName = u"db1\\ZEPO"_s;
    server.host = u"db1"_s;
    server.user = u"zepo"_s;
    return server;
}

} // namespace

// Each row a server as the survey describes it, and what the start and the table update decide: a
// master made or filled only where nothing it would hide is there, and nothing made beside what could
// not be looked at.
TEST(ServerSurvey, TheStartAndTheUpdateDecideFromWhatIsThereAndFromNothingUnseen)
{
    const QString master = masterDatabaseName(), one = firmDatabaseName(u"1"_s),
                  two = firmDatabaseName(u"2"_s), kept = master + u"_eski"_s;
    const ServerSpec server = postgresServer();
    const struct
    {
        const char *what;
        QList<SurveyedDatabase> databases;
        StartStep start;
        QStringList startSays; // parts of the refusal, in order
        bool updates; // the table update may run
        QStringList updateSays = {};
        QString unlisted = {};
    } cases[] = {
        {"a new server", {}, StartStep::SetUp, {}, false, {u"ana veritabanı (%1) yok"_s.arg(master)}},
        {"an empty master alone, made by hand to restore into",
         {masterHolding({})},
         StartStep::Refuse,
         {u"ana veritabanı (%1) boş: programın tablolarından hiçbiri içinde yok ve yanında firma "
          "veritabanı yok."_s.arg(master),
          u"Hiçbir şey oluşturulmadı."_s,
          u"yedeğinden boş %1 veritabanına tek işlemde (pg_restore --single-transaction) geri yüklesin"_s.arg(
              master),
          u"DROP DATABASE \"%1\";"_s.arg(master)},
         false,
         {u"eksik: firma tablosu yok, kliste tablosu yok"_s}},
        {"an empty master beside firm 1's empty database: a first start stopped before the tables",
         {masterHolding({}), database(one, Holding::Empty)},
         StartStep::FinishEmptyMaster,
         {},
         false},
        {"a whole master without the mark, beside firm 2",
         {masterHolding(whole, {u"kurulum"_s}), database(two, Holding::Firm)},
         StartStep::FinishUpdate,
         {},
         true},
        {"a whole master without the mark, firm 1's away and a copy beside it",
         {masterHolding(whole, {u"kurulum"_s}), database(kept, Holding::MasterCopy)},
         StartStep::FinishUpdate,
         {},
         true},
        {"a finished master",
         {masterHolding(whole), database(one, Holding::Firm)},
         StartStep::Connect,
         {},
         true},
        {"a finished master whose firm 1 is away and whose firm 2 is emptied",
         {masterHolding(whole), database(two, Holding::Empty)},
         StartStep::Connect,
         {},
         true},
        {"an empty master beside what a stopped first start writes in firm 1",
         {masterHolding({}), database(one, Holding::Firm, true)},
         StartStep::FinishEmptyMaster,
         {},
         false,
         {u"ana veritabanı (%1) boş"_s.arg(master), u"firma veritabanları var: %1."_s.arg(one)}},
        {"an empty master beside firm 1 whose seed rows changed",
         {masterHolding({}), database(one, Holding::Firm, false)},
         StartStep::Refuse,
         {u"ana veritabanı (%1) boş"_s.arg(master), u"firma veritabanları var: %1."_s.arg(one)},
         false},
        {"a missing master beside firm 1 holding only the first start's rows",
         {database(one, Holding::Firm, true)},
         StartStep::Refuse,
         {u"ana veritabanı (%1) yok, ama firma veritabanları var: %2."_s.arg(master, one)},
         false},
        {"an empty master beside a kept copy of it alone",
         {masterHolding({}), database(kept, Holding::MasterCopy)},
         StartStep::Refuse,
         {u"boş: programın tablolarından hiçbiri içinde yok, ama başka adla saklanmış kopyası var: %1."_s.arg(
             kept)},
         false},
        {"a missing master beside firms 1 and 2 and a kept copy",
         {database(one, Holding::Firm, false), database(two, Holding::Firm),
          database(kept, Holding::MasterCopy)},
         StartStep::Refuse,
         {u"firma veritabanları var: %1, %2."_s.arg(one, two),
          u"başka adla saklanmış kopyaları da var: %1."_s.arg(kept)},
         false},
        {"another program's tables only, in the master's and firm 2's",
         {database(master, Holding::Others), database(two, Holding::Others)},
         StartStep::Refuse,
         {u"başka bir programın düzeninde tablolar var"_s, u"İçinde hiçbir şey oluşturulmadı."_s},
         false},
        {"an empty master beside firm 1's and a copy of the master kept under any name",
         {masterHolding({}), database(one, Holding::Firm, true),
          database(u"zepo-eski"_s, Holding::MasterCopy)},
         StartStep::Refuse,
         {u"firma veritabanları var: %1."_s.arg(one), u"saklanmış kopyaları da var: zepo-eski."_s},
         false},
        {"a master with its register alone, restored in part, beside firm 2",
         {masterHolding({u"firma"_s}), database(two, Holding::Firm)},
         StartStep::Refuse,
         {u"ana veritabanı (%1) eksik: kliste tablosu yok."_s.arg(master),
          u"Firma veritabanları var: %1."_s.arg(two), u"Hiçbir şey oluşturulmadı."_s, u"geri yüklesin"_s},
         false,
         {u"eksik: kliste tablosu yok."_s}},
        {"a master holding only the update's seeded tables beside what a first start writes in firm 1",
         {masterHolding({u"efatura_kodlar"_s}, {}, true), database(one, Holding::Firm, true)},
         StartStep::FinishEmptyMaster,
         {},
         false,
         {u"eksik: firma tablosu yok, kliste tablosu yok."_s}},
        {"a master holding only the update's seeded tables beside firm 2",
         {masterHolding({u"efatura_kodlar"_s}, {}, true), database(two, Holding::Firm)},
         StartStep::Refuse,
         {u"eksik: firma tablosu yok, kliste tablosu yok."_s, u"Firma veritabanları var: %1."_s.arg(two)},
         false},
        {"a master restored without its rows",
         {masterHolding(whole, {u"firma"_s, u"kliste"_s, u"kurulum"_s}), database(two, Holding::Firm)},
         StartStep::Refuse,
         {u"eksik: firma tablosu boş, kliste tablosu boş."_s, u"geri yükleme sürüyorsa"_s},
         false,
         {u"eksik: firma tablosu boş, kliste tablosu boş."_s}},
        {"an empty master beside a database that could not be opened",
         {masterHolding({}), database(two, Holding::NotSeen, {}, u"bağlanma izni yok"_s)},
         StartStep::Refuse,
         {u"veritabanlarına bakılamadı"_s, u"hiçbir şey oluşturulmadı."_s,
          u"%1: bağlanma izni yok"_s.arg(two)},
         false},
        {"an empty master beside firm 1 whose table is held by another session's lock",
         {masterHolding({}),
          database(one, Holding::NotSeen, {}, u"stok tablosu başka bir oturumun kilidinde (rapor)"_s)},
         StartStep::Refuse,
         {u"%1: stok tablosu başka bir oturumun kilidinde (rapor)"_s.arg(one)},
         false},
        {"a finished master beside a database that could not be opened",
         {masterHolding(whole), database(two, Holding::NotSeen, {}, u"bağlanma izni yok"_s)},
         StartStep::Connect,
         {},
         true},
        {"a server whose databases could not be listed",
         {},
         StartStep::Refuse,
         {u"veritabanlarının listesi okunamadı: izin yok"_s, u"GRANT CONNECT ON DATABASE template1"_s},
         false,
         {u"veritabanlarının listesi okunamadı"_s},
         u"izin yok"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ServerSurvey survey;
        survey.server = server;
        survey.databases = c.databases;
        survey.unlisted = c.unlisted;
        const StartDecision decision = startDecision(survey);
        EXPECT_EQ(decision.step, c.start);
        EXPECT_EQ(decision.refusal.isEmpty(), c.start != StartStep::Refuse) << decision.refusal.toStdString();
        qsizetype at = 0;
        for (const QString &part : c.startSays) {
            const qsizetype found = decision.refusal.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << "\n" << decision.refusal.toStdString();
            at = std::max(at, found);
        }
        const QString update = updateRefusal(survey);
        EXPECT_EQ(update.isEmpty(), c.updates) << update.toStdString();
        for (const QString &part : c.updateSays)
            EXPECT_TRUE(update.contains(part)) << part.toStdString() << "\n" << update.toStdString();
    }
}

// A listed firm's database without the program's tables is told, naming a copy of the firm kept beside
// it; any other firm's database, or one that is not there, is left to the opening.
TEST(ServerSurvey, AnEmptyFirmDatabaseIsToldWithTheCopyKeptOfIt)
{
    const QString two = firmDatabaseName(u"2"_s);
    ServerSurvey survey;
    survey.server = postgresServer();
    survey.databases = {masterHolding(whole),
                        database(two, Holding::Empty),
                        database(two + u"_eski"_s, Holding::Firm),
                        database(firmDatabaseName(u"20"_s), Holding::Firm),
                        database(firmDatabaseName(u"3"_s), Holding::Others),
                        database(firmDatabaseName(u"4"_s), Holding::Firm),
                        database(firmDatabaseName(u"5"_s), Holding::NotSeen, {}, u"izin yok"_s)};
    const QString told = emptyFirmRefusal(survey, u"2"_s);
    EXPECT_TRUE(told.startsWith(u"2 Firmasının veritabanı (%1) boş"_s.arg(two))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"saklanmış veritabanı var: %1_eski."_s.arg(two))) << told.toStdString();
    EXPECT_FALSE(told.contains(firmDatabaseName(u"20"_s))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"geri yüklesin"_s)) << told.toStdString();
    EXPECT_TRUE(emptyFirmRefusal(survey, u"3"_s).contains(u"boş"_s));
    EXPECT_FALSE(emptyFirmRefusal(survey, u"3"_s).contains(u"saklanmış"_s));
    for (const QString &code : {u"4"_s, u"5"_s, u"6"_s})
        EXPECT_TRUE(emptyFirmRefusal(survey, code).isEmpty()) << code.toStdString();
    // The master's tables alone in a firm's database are a wrong backup restored into it; beside a
    // firm's tables they are not the firm's to judge.
    SurveyedDatabase masters = database(firmDatabaseName(u"7"_s), Holding::MasterCopy);
    SurveyedDatabase both = database(firmDatabaseName(u"8"_s), Holding::MasterCopy);
    both.tables << u"musteri"_s;
    survey.databases << masters << both;
    EXPECT_TRUE(
        emptyFirmRefusal(survey, u"7"_s)
            .startsWith(u"7 Firmasının veritabanı (%1) firmanın değil: içinde ana veritabanının tabloları "
                        "(firma, kliste) var"_s.arg(firmDatabaseName(u"7"_s))))
        << emptyFirmRefusal(survey, u"7"_s).toStdString();
    EXPECT_TRUE(emptyFirmRefusal(survey, u"8"_s).isEmpty());
}

// The master's state as the start reads it: whole only with its register and users holding rows.
TEST(ServerSurvey, AMasterIsReadyOnlyWithItsRegisterAndUsersHoldingRows)
{
    const struct
    {
        QList<SurveyedDatabase> databases;
        MasterState state;
    } cases[] = {
        {{}, MasterState::Missing},
        {{masterHolding({})}, MasterState::Empty},
        {{database(masterDatabaseName(), Holding::Others)}, MasterState::Empty},
        {{database(masterDatabaseName(), Holding::NotSeen)}, MasterState::NotSeen},
        {{masterHolding({u"firma"_s, u"mesajlar"_s})}, MasterState::Incomplete},
        {{masterHolding(whole, {u"kliste"_s})}, MasterState::Incomplete},
        {{masterHolding(whole, {u"kurulum"_s})}, MasterState::Unfinished},
        {{masterHolding({u"firma"_s, u"kliste"_s})}, MasterState::Ready},
        {{masterHolding(whole)}, MasterState::Ready},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(row++);
        ServerSurvey survey;
        survey.databases = c.databases;
        EXPECT_EQ(masterState(survey), c.state);
    }
}

TEST(ServerSurvey, NamesLikeTheProgramsAreTheMastersAndItFollowedByAFirmCode)
{
    const QString master = masterDatabaseName();
    for (const QString &name : {master, master + u"1"_s, master + u"_eski"_s, master + u"2024"_s})
        EXPECT_TRUE(namedLikeTheProgram(name)) << name.toStdString();
    for (const QString &name : {u"postgres"_s, master + u"-x"_s, u"y"_s + master, master + u"ş"_s})
        EXPECT_FALSE(namedLikeTheProgram(name)) << name.toStdString();
}

// Whose each database is, from the registers and what stands beside them: a database this master lists
// is never another installation's, whatever its name begins with and whatever it holds.
TEST(ServerSurvey, AnotherInstallationIsToldByItsRegisterAndTheDatabasesBesideIt)
{
    const QString m = masterDatabaseName();
    const auto master = [&](const QStringList &codes) {
        SurveyedDatabase db = masterHolding(whole);
        db.firmCodes = codes;
        return db;
    };
    const auto copy = [&](const QString &name, const QStringList &codes) {
        SurveyedDatabase db = database(name, Holding::MasterCopy);
        db.firmCodes = codes;
        return db;
    };
    const auto firm = [&](const QString &code) { return database(m + code, Holding::Firm); };
    const struct
    {
        const char *what;
        QList<SurveyedDatabase> databases;
        QStringList others;
    } cases[] = {
        {"the master's copy in firm 1's place beside firms 10, 11 and 20",
         {master({u"1"_s, u"10"_s, u"11"_s, u"20"_s}), copy(m + u"1"_s, {u"1"_s, u"10"_s, u"11"_s, u"20"_s}),
          firm(u"10"_s), firm(u"11"_s), firm(u"20"_s)},
         {}},
        {"the master's copy in firm 2's place beside firm 20",
         {master({u"1"_s, u"2"_s, u"20"_s}), firm(u"1"_s), copy(m + u"2"_s, {u"1"_s, u"2"_s, u"20"_s}),
          firm(u"20"_s)},
         {}},
        {"the master's copy in firm 1's place, the master missing",
         {copy(m + u"1"_s, {u"1"_s, u"10"_s, u"11"_s}), firm(u"10"_s), firm(u"11"_s)},
         {}},
        {"another installation's master and firms, its name beginning with this one's",
         {master({u"1"_s}), firm(u"1"_s), copy(m + u"demo"_s, {u"1"_s, u"2"_s}), firm(u"demo1"_s),
          firm(u"demo2"_s), firm(u"demo2_eski"_s)},
         {m + u"demo"_s, m + u"demo1"_s, m + u"demo2"_s, m + u"demo2_eski"_s}},
        {"another installation beside a master missing",
         {copy(m + u"demo"_s, {u"1"_s}), firm(u"demo1"_s)},
         {m + u"demo"_s, m + u"demo1"_s}},
        {"another installation's firm this master lists too",
         {master({u"1"_s, u"demo1"_s}), firm(u"1"_s), copy(m + u"demo"_s, {u"1"_s, u"2"_s}), firm(u"demo1"_s),
          firm(u"demo2"_s)},
         {m + u"demo"_s, m + u"demo2"_s}},
        {"a copy of the master whose firms stand under no name of its own",
         {master({u"1"_s}), firm(u"1"_s), copy(m + u"_eski"_s, {u"1"_s})},
         {}},
        {"a master copy this master lists as a firm",
         {master({u"1"_s, u"demo"_s}), firm(u"1"_s), copy(m + u"demo"_s, {u"1"_s}), firm(u"demo1"_s)},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ServerSurvey survey;
        survey.server = postgresServer();
        survey.databases = c.databases;
        EXPECT_EQ(otherInstallationsDatabases(survey), c.others);
        leaveOutOtherInstallations(survey);
        for (const SurveyedDatabase &db : c.databases)
            EXPECT_EQ(survey.find(db.name) != nullptr, !c.others.contains(db.name)) << db.name.toStdString();
    }
}

// A server that went away while the start looked is told as such, with no right to give.
TEST(ServerSurvey, AServerThatWentAwayIsToldSoAndNoRightIsAdvised)
{
    const struct
    {
        QString unlisted;
        bool wentAway;
    } cases[] = {
        {u"server closed the connection unexpectedly\n\tThis probably means the server terminated"_s, true},
        {u"FATAL:  the database system is starting up"_s, true},
        {u"connection to server at \"127.0.0.1\", port 5432 failed: Connection refused"_s, true},
        {u"FATAL:  terminating connection due to administrator command"_s, true},
        {u"FATAL:  permission denied for database \"template1\""_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unlisted.toStdString());
        ServerSurvey survey;
        survey.server = postgresServer();
        survey.unlisted = c.unlisted;
        const StartDecision decision = startDecision(survey);
        EXPECT_EQ(decision.step, StartStep::Refuse);
        EXPECT_EQ(decision.refusal.contains(u"GRANT"_s), !c.wentAway) << decision.refusal.toStdString();
        EXPECT_EQ(decision.refusal.contains(u"yeniden başlatılmış ya da durdurulmuş"_s), c.wentAway);
        EXPECT_EQ(updateRefusal(survey), decision.refusal);
    }
}

// A master whose tables stand without their keys and indexes is a restore's: the start and the update
// refuse it, whole and marked as it may look.
TEST(ServerSurvey, AMasterWithoutItsKeysIsARestoresAndNothingIsDone)
{
    ServerSurvey survey;
    survey.server = postgresServer();
    survey.databases = {masterHolding(whole), database(firmDatabaseName(u"1"_s), Holding::Firm)};
    EXPECT_EQ(startDecision(survey).step, StartStep::Connect);
    survey.databases.first().unindexed = true;
    const StartDecision decision = startDecision(survey);
    EXPECT_EQ(decision.step, StartStep::Refuse);
    EXPECT_TRUE(decision.refusal.contains(u"anahtarların ve dizinlerin hiçbiri yok"_s))
        << decision.refusal.toStdString();
    EXPECT_TRUE(decision.refusal.contains(u"--single-transaction"_s));
    EXPECT_EQ(updateRefusal(survey), decision.refusal);
}

// A table held past the bound is told by its own words alone, on a daily start as on a first.
TEST(ServerSurvey, AHeldTableIsToldByItsOwnWords)
{
    ServerSurvey survey;
    survey.server = postgresServer();
    const QString words
        = u"firma tablosu başka bir oturumun kilidinde ve 10 saniye beklendiği hâlde bırakılmadı."_s;
    for (const bool marked : {true, false}) {
        SurveyedDatabase held = masterHolding(whole, marked ? QStringList {} : QStringList {u"kurulum"_s});
        held.holding = Holding::NotSeen;
        held.held = true;
        held.why = words;
        survey.databases = {held};
        EXPECT_EQ(startDecision(survey).step, StartStep::Refuse);
        EXPECT_EQ(startDecision(survey).refusal, words);
    }
}

// What opened but could not be read is not seen, with why, and never taken for empty: a SQLite file
// whose first page is damaged is called damaged and kept as it is; a PostgreSQL database whose
// catalogue the role may not read says the server's reason.
TEST(ServerSurveyLook, ADatabaseThatOpensButCannotBeReadIsNotSeenWithWhy)
{
    test::ProgramDir dir;
    const QString name = masterDatabaseName() + u"97"_s;
    if (!test::testingPostgres()) {
        const ServerSpec server = test::testServer();
        QDir().mkpath(server.sqliteDir());
        const QByteArray damaged = QByteArray(100, 'x') + QByteArray(4000, '\0');
        {
            QFile file(server.sqliteFile(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        SurveyedDatabase db;
        {
            const test::ExpectedSqlFailures unreadable;
            db = surveyDatabase(server, name);
        }
        EXPECT_EQ(db.holding, Holding::NotSeen);
        EXPECT_TRUE(db.why.startsWith(u"dosya hasarlı"_s)) << db.why.toStdString();
        EXPECT_TRUE(db.why.contains(u"%1-hasarli.sqlite"_s.arg(name))) << db.why.toStdString();
        QFile file(server.sqliteFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damaged);
        file.close();
        QFile::remove(server.sqliteFile(name));
        return;
    }
    const test::OwnRole role(u"_katalog"_s);
    test::FreshDatabase firm(test::Contents::Firm, name);
    ASSERT_TRUE(firm.db().exec(u"REVOKE SELECT ON pg_catalog.pg_attribute FROM PUBLIC"_s).ok);
    SurveyedDatabase db;
    {
        const test::ExpectedSqlFailures unreadable;
        db = surveyDatabase(role.server(), name);
    }
    EXPECT_EQ(db.holding, Holding::NotSeen);
    EXPECT_FALSE(db.why.trimmed().isEmpty());
    EXPECT_TRUE(db.tables.isEmpty());
}

// Whose each database is, read from the marks written in it: a copy kept of a firm is the one whose mark
// names that firm of this installation, whatever its name; a firm the master lists is never another's
// copy (firms A and AB); another installation's database under a name this one needs is told and nothing
// else is done, one under a name it does not need is left out.
TEST(ServerSurvey, WhoseADatabaseIsIsReadFromItsMarkAndNeverFromItsName)
{
    const QString m = masterDatabaseName();
    const auto mark = [](const QString &installation, const QString &master, const QString &firm = {}) {
        DatabaseMark out;
        out.installation = installation;
        out.master = master;
        out.firm = firm;
        out.isMaster = firm.isEmpty();
        out.layout = schemaLayout();
        return out;
    };
    const auto master = [&](const QStringList &codes, bool marked) {
        SurveyedDatabase db = masterHolding(whole);
        db.firmCodes = codes;
        if (marked)
            db.mark = mark(u"bu"_s, m);
        return db;
    };
    const auto firm
        = [&](const QString &name, const QString &markedAs = {}, const QString &installation = u"bu"_s) {
              SurveyedDatabase db = database(name, Holding::Firm);
              if (!markedAs.isNull())
                  db.mark = mark(installation, m, markedAs);
              return db;
          };
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "made before the marks");
        ServerSurvey survey;
        survey.server = postgresServer();
        survey.databases = {master({u"A"_s, u"AB"_s, u"1"_s, u"11"_s}, marked),
                            database(m + u"A"_s, Holding::Empty),
                            firm(m + u"AB"_s, marked ? u"AB"_s : QString()),
                            firm(m + u"A_eski"_s, marked ? u"A"_s : QString()),
                            firm(m + u"1"_s, marked ? u"1"_s : QString()),
                            firm(m + u"11"_s, marked ? u"11"_s : QString())};
        const QString told = emptyFirmRefusal(survey, u"A"_s);
        EXPECT_TRUE(told.contains(u"saklanmış veritabanı var: %1A_eski. "_s.arg(m))) << told.toStdString();
        EXPECT_FALSE(isKeptCopyOfFirm(survey, *survey.find(m + u"AB"_s), u"A"_s));
        EXPECT_FALSE(isKeptCopyOfFirm(survey, *survey.find(m + u"11"_s), u"1"_s));
        EXPECT_TRUE(isKeptCopyOfFirm(survey, *survey.find(m + u"A_eski"_s), u"A"_s));
        EXPECT_TRUE(otherInstallationsDatabases(survey).isEmpty());
    }
    {
        // A copy of firm 2 under any name by its mark, and one under a kept copy's name that the mark
        // says is firm 20's.
        ServerSurvey survey;
        survey.server = postgresServer();
        survey.databases = {master({u"2"_s}, true), database(m + u"2"_s, Holding::Empty),
                            firm(m + u"2yedek"_s, u"2"_s), firm(m + u"2_eski"_s, u"20"_s)};
        const QString told = emptyFirmRefusal(survey, u"2"_s);
        EXPECT_TRUE(told.contains(u"saklanmış veritabanı var: "_s + m + u"2yedek. "_s)) << told.toStdString();
    }
    // The master of an installation whose prefix is this one's followed by 1.
    SurveyedDatabase othersMaster = database(m + u"1"_s, Holding::MasterCopy);
    othersMaster.mark = mark(u"öteki"_s, m + u"1"_s);
    const struct
    {
        const char *what;
        QList<SurveyedDatabase> databases;
        QStringList clashes; // another installation's under a name this one needs
        QStringList leftOut;
    } cases[] = {
        {"another installation's master in firm 1's place",
         {master({u"1"_s}, true), othersMaster, firm(m + u"11"_s, u"1"_s, u"öteki"_s)},
         {m + u"1"_s},
         {m + u"11"_s}},
        {"another installation's master beside this master without a firm 1",
         {master({u"2"_s}, true), othersMaster, firm(m + u"2"_s, u"2"_s)},
         {},
         {m + u"1"_s}},
        {"another installation's firm in this master's place, no identity yet",
         {[&] {
             SurveyedDatabase db = masterHolding({u"musteri"_s, u"kno"_s});
             db.mark = mark(u"öteki"_s, m.chopped(1), m.right(1));
             return db;
         }()},
         {m},
         {}},
        {"this installation's firms with no identity in the master yet",
         {master({u"1"_s}, false), firm(m + u"1"_s, u"1"_s, u"eski"_s)},
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ServerSurvey survey;
        survey.server = postgresServer();
        survey.databases = c.databases;
        leaveOutOtherInstallations(survey);
        QStringList clashes;
        for (const SurveyedDatabase &db : survey.databases)
            if (db.otherInstallation)
                clashes << db.name;
        EXPECT_EQ(clashes, c.clashes);
        for (const QString &name : c.leftOut)
            EXPECT_EQ(survey.find(name), nullptr) << name.toStdString();
        const StartDecision start = startDecision(survey);
        if (c.clashes.isEmpty()) {
            EXPECT_FALSE(start.refusal.contains(u"başka bir kurulumun"_s)) << start.refusal.toStdString();
        } else {
            EXPECT_EQ(start.step, StartStep::Refuse);
            EXPECT_TRUE(start.refusal.contains(u"başka bir önek seçin (ZEPO_DB_PREFIX)"_s))
                << start.refusal.toStdString();
            EXPECT_EQ(updateRefusal(survey), start.refusal);
        }
    }
}

// The update's look at the server reads a copy kept of a firm, "zepo1_eski", as a kept copy is read:
// it is told as the firm's copy, and not a byte is written into it or beside it (no journal made, its
// journal mode left as it was).
TEST(ServerSurveyLook, AKeptCopyOfAFirmIsReadWithoutAByteWrittenIntoItOrBesideIt)
{
    if (test::testingPostgres())
        GTEST_SKIP() << "a copy kept as a file";
    test::ProgramDir dir;
    const ServerSpec server = test::testServer();
    test::FreshDatabase master(test::Contents::Master, masterDatabaseName());
    test::FreshDatabase firm(test::Contents::Firm, firmDatabaseName(u"1"_s));
    const QString name = firmDatabaseName(u"1"_s) + u"_eski"_s, kept = server.sqliteFile(name);
    ASSERT_TRUE(firm.db().exec(u"VACUUM INTO ?"_s, {kept}).ok);
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"eski"_s);
        raw.setDatabaseName(kept);
        ASSERT_TRUE(raw.open());
        QSqlQuery(raw).exec(u"PRAGMA journal_mode=DELETE"_s);
        raw.close();
    }
    QSqlDatabase::removeDatabase(u"eski"_s);
    QFile before(kept);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    ASSERT_EQ(bytes.at(18), 1) << "a copy in rollback mode";

    const ServerSurvey survey = surveyServer(server, master.db());
    const SurveyedDatabase *seen = survey.find(name);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->holding, Holding::Firm);
    QFile after(kept);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    for (const QString &end : {u"-wal"_s, u"-shm"_s, u"-journal"_s})
        EXPECT_FALSE(QFileInfo::exists(kept + end)) << end.toStdString();
}
