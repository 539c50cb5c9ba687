// Whose each database beside the master is: this installation's, or another installation's. Read from
// the mark a database carries (marks.h) where it carries one; for databases made before the marks, from
// what the databases hold and what the masters list, never from a name alone: with firms 1 and 11
// listed, "zepo1" followed by "1" is this installation's "zepo11".
#pragma once

#include "core/schema/server_survey.h"

namespace zepo {

// The names the survey takes for the program's: the master's, and the master's followed by a firm
// code. Only a database of such a name is opened as the program's own (on SQLite its file read-write);
// the file of any other is read as a copy kept is, without a byte written into it.
bool namedLikeTheProgram(const QString &database);

// Whether `name` is a copy of database `of` kept under its name with more after it ("zepo2_eski" of
// "zepo2"): a digit after it makes another firm's name ("zepo21"). The rule for databases without a
// mark, where no firm the master lists has that name.
bool isKeptCopyOf(const QString &name, const QString &of);

// Whether `db` of `survey` is a copy kept of firm `code`'s database under another name: by its mark
// (this installation's, firm `code`), or, unmarked, by the rule above where its name is no listed firm's.
bool isKeptCopyOfFirm(const ServerSurvey &survey, const SurveyedDatabase &db, const QString &code);

// The firm codes this installation's master in `survey` lists; empty where it is missing or lists none.
QStringList listedFirmCodes(const ServerSurvey &survey);

// This installation's identity, as its master's mark gives it; empty where the master carries none.
QString installationIdentityOf(const ServerSurvey &survey);

// Whether `mark` says its database is another installation's: another identity than `ours`, or, where
// this installation has none yet, a master of another name.
bool isAnotherInstallations(const QString &ours, const DatabaseMark &mark);

// Whether `name` is this installation's whatever it holds: by its mark, else the master, firm 1's (a
// first start makes it), a firm the master lists, or a copy kept of one of those firms.
bool isThisInstallations(const ServerSurvey &survey, const QString &name);

// Whether `name` is a copy kept of one of this installation's firms, and none of its firms itself.
bool isKeptCopy(const ServerSurvey &survey, const QString &name);

// The databases of `survey` that are another installation's: those whose mark says so; and, unmarked,
// a database holding a master's register, none of this installation's, whose own register lists firms
// whose databases stand beside it under its name followed by their codes, with those firms' databases
// and their kept copies.
QStringList otherInstallationsDatabases(const ServerSurvey &survey);

// Leaves those out of `survey`, but for those under a name this installation needs (its master's, a
// listed firm's, firm 1's before its master lists any): those stay, marked as another installation's.
void leaveOutOtherInstallations(ServerSurvey &survey);

} // namespace zepo
