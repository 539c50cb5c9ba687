// One look at a server (or data folder) before anything is made or updated there: every database
// named like the program's, what it holds, and what the start, the firm box and the table update may
// do from that. What could not be looked at is never taken for nothing there.
#pragma once

#include "core/db/server.h"
#include "core/schema/marks.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zepo {

class Database;

// What a database named like the program's holds.
enum class Holding {
    Master, // the master database, holding some of the program's tables
    MasterCopy, // the master's register or users under another name: a copy kept
    Firm, // a firm's tables
    Empty, // none of the program's tables, nor any of their names
    Others, // tables of the program's names only in another program's layout, or where queries do not look
    NotSeen, // could not be opened or looked into: `why` says why
};

struct SurveyedDatabase
{
    QString name; // the database's (on SQLite the file's without ".sqlite")
    Holding holding = Holding::NotSeen;
    // What could not be looked at and why, with what opens it where there is such a line.
    QString why;
    // The program's tables it holds where the queries look, laid out as the program's.
    QStringList tables;
    // Of the master's register and users' table, those that stand there without a row.
    QStringList unfilled;
    // Firm 1's beside a master without its tables: whether it holds no row but those a first start
    // writes, equal to them; unset where it was not asked.
    std::optional<bool> firstStartOnly;
    // The look ended on a table another session held past the bound: `why` says which and who.
    bool held = false;
    // Empty, in another encoding than UTF8: the encoding the server gave it.
    QString encoding;
    // A master's register, here or under another name: the firm codes it lists.
    QStringList firmCodes;
    // The program's tables standing without any of the keys and indexes the program makes with them:
    // what a restore leaves before its last step, which makes them (PostgreSQL).
    bool unindexed = false;
    // The master's: of the tables the program fills as it makes them and the users' work never empties,
    // those standing empty beside a register and users holding rows, as a restore loading them leaves
    // them.
    QStringList emptySeeded;
    // What it says it is, where the program wrote that into it.
    DatabaseMark mark;
    // Another installation's by its mark, under a name this installation needs: left as it is, and told.
    bool otherInstallation = false;
    // Whether it stands as a restore under way or stopped leaves it: unindexed, or seeded tables empty.
    bool restoreUnfinished() const { return unindexed || !emptySeeded.isEmpty(); }
};

struct ServerSurvey
{
    ServerSpec server;
    // Why the databases could not be listed; empty once they were.
    QString unlisted;
    // Those named like the program's: the master's name, or it followed by a firm code. By name.
    QList<SurveyedDatabase> databases;

    const SurveyedDatabase *find(const QString &name) const;
    QStringList named(Holding holding) const;
};

// Looks at every database of `server` named like the program's. `master` is the master database where
// it is already open: the list is read through it where the server's own databases are closed to the
// role. Beside a master missing or without tables, firm 1's is looked at for what a stopped first start
// leaves.
ServerSurvey surveyServer(const ServerSpec &server, const Database &master);
// One database named `name` on `server`, as the survey looks at it.
SurveyedDatabase surveyDatabase(const ServerSpec &server, const QString &name);

// The master database's state, from its survey (missing where it is not among the databases).
enum class MasterState {
    Missing, // no database of its name
    Empty, // none of the program's tables
    Incomplete, // its register or its users' table missing or without a row
    Unfinished, // whole, without the mark the first start's update leaves
    Ready,
    NotSeen,
};
MasterState masterState(const ServerSurvey &survey);
// The same from an open master database alone. Missing stands for a master that is not open.
MasterState masterState(const Database &master);
// The open master database alone, as the survey looks at it: what a start reads before it takes the
// set-up's lock, to connect at once to one whole and marked.
ServerSurvey surveyMaster(const Database &master);

// What a start does on a server, decided under the set-up's lock.
enum class StartStep {
    Connect, // a master whole and marked: nothing else runs
    SetUp, // nothing of the program's there: a first start
    FinishEmptyMaster, // what a first start stopped before the master's tables leaves
    FinishUpdate, // a whole master without the set-up's mark: its update run as F2 runs it
    Refuse, // `refusal` says what and why; nothing is made
};
struct StartDecision
{
    StartStep step = StartStep::Refuse;
    QString refusal;
};
StartDecision startDecision(const ServerSurvey &survey);

// What the table update says of firm `code` whose database is not on the server.
QString firmDatabaseMissingText(const ServerSpec &server, const QString &code);

// Why the table update of the master and every firm may not run; empty where it may.
QString updateRefusal(const ServerSurvey &survey);
// Why firm `code`'s database is neither opened nor updated: it holds none of the program's tables, or
// the master's and none of a firm's. Empty where it holds a firm's, or where it is not there or was not
// seen (the opening says why).
QString emptyFirmRefusal(const ServerSurvey &survey, const QString &code);
// The same from a look at that database alone, and at the whole server only where it is empty.
QString emptyFirmRefusal(const ServerSpec &server, const Database &master, const QString &code);

// Whether the master database holds a finished installation: its tables, and the mark the first
// start's table update leaves (an installation older than the mark's table counts as finished).
bool setUpFinished(const Database &master);
// Leaves that mark where its table is; the all-firms update does it once it has updated the master
// database.
void markSetUpFinished(const Database &master);

// Why no master database is made on `server` beside the firm databases `firms`, with what to do:
// the master missing, or there but without the program's tables (`masterEmpty`); the master's
// copies `copies` named as such.
QString masterMissingMessage(const ServerSpec &server, const QStringList &firms,
                             const QStringList &copies = {}, bool masterEmpty = false);

} // namespace zepo
