// Internal to the survey's files: the parts one of them looks at and another says.
#pragma once

#include "core/schema/server_survey.h"

namespace zepo::survey {

const QString firmRegister = QStringLiteral("firma");
const QString usersTable = QStringLiteral("kliste");
const QString setUpMark = QStringLiteral("kurulum");

// The program's tables of `db` where its queries look and laid out as its own, with the schema each
// is in; *named whether any relation there bears one of their names. Where the catalogue could not be
// read, why in *error: nothing is taken for there or not.
QStringList programTables(const Database &db, bool *named, QString *error,
                          QHash<QString, QString> *schemaOf = nullptr);

// Whether the SQLite file at `path`, of any name, holds the master's register and users laid out as
// the program's: a copy of the master kept. Read without writing a byte into it, another program's
// file as it may be.
bool fileHoldsMasterCopy(const QString &path);
bool fileHoldsFirmCopy(const QString &path);

// Why a database that opened could not be looked into, for the administrator: a file SQLite cannot
// read as a database is damaged, and kept.
QString unreadWhy(const ServerSpec &server, const QString &name, const QString &error);
// Why the SQLite file of `name` is kept as it stands: it is damaged.
QString damagedFileWhy(const QString &name);

QString firm1();

SurveyedDatabase look(const ServerSpec &server, const QString &name, const Database &open, bool firstStart);

// What is said of each database by its holding, for the refusals.
QString listed(const ServerSpec &server, QStringList names);

QString where(const ServerSpec &server);

// Nothing is made on a server that could not be looked at in full.
QString notSeenRefusal(const ServerSurvey &survey, const QList<SurveyedDatabase> &unseen);

QString unlistedRefusal(const ServerSurvey &survey);

// Databases of another installation, by their marks, under names this installation needs: told with what
// each is, and nothing else advised than another prefix for this installation. Empty where there are none.
QString otherInstallationRefusal(const ServerSurvey &survey);
// What `db` is by its mark, for those refusals: "ana veritabanı zp olan bir kurulumun 1 Firmasının
// veritabanı".
QString markedAs(const SurveyedDatabase &db);

// A database a newer program updated: its layout is past this program's. Empty where none is.
QString newerLayoutRefusal(const ServerSpec &server, const SurveyedDatabase &db, const QString &whose);

// A master lacking its register or its users: told as a master to restore, never completed.
QString incompleteRefusal(const ServerSurvey &survey, const SurveyedDatabase &master);

// A master whose tables stand without the keys and indexes made with them: a restore's, under way or
// stopped before its last step. Whatever it holds yet, nothing is made, marked or written in it.
QString restoreUnfinishedRefusal(const ServerSurvey &survey, const SurveyedDatabase &db);

// A master where the queries find another program's tables of the program's names.
QString othersRefusal(const ServerSurvey &survey);

// An empty master with nothing of the program's beside it: made by hand to restore into, since a
// first start makes firm 1's database before it. One in another encoding is refused beside a stopped
// first start's firm database too.
QString emptyMasterRefusal(const ServerSurvey &survey);

} // namespace zepo::survey
