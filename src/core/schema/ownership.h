// Whose each database beside the master is: this installation's, or another installation's whose
// names begin with this one's ("zepodemo" and its firms beside "zepo"). Decided from what the
// databases hold and what the masters list, never from a name alone: with firms 1 and 11 listed,
// "zepo1" followed by "1" is this installation's "zepo11".
#pragma once

#include "core/schema/server_survey.h"

namespace zepo {

// Whether `name` is a copy of database `of` kept under its name with more after it ("zepo2_eski" of
// "zepo2"): a digit after it makes another firm's name ("zepo21").
bool isKeptCopyOf(const QString &name, const QString &of);

// The firm codes this installation's master in `survey` lists; empty where it is missing or lists none.
QStringList listedFirmCodes(const ServerSurvey &survey);

// Whether `name` is this installation's whatever it holds: the master, firm 1's (a first start makes
// it), a firm the master lists, or a copy kept of one of those firms.
bool isThisInstallations(const ServerSurvey &survey, const QString &name);

// Whether `name` is a copy kept of one of this installation's firms, and none of its firms itself.
bool isKeptCopy(const ServerSurvey &survey, const QString &name);

// The databases of `survey` that are another installation's: a database holding a master's register,
// none of this installation's, whose own register lists firms whose databases stand beside it under its
// name followed by their codes; with those firms' databases and their kept copies.
QStringList otherInstallationsDatabases(const ServerSurvey &survey);

// Leaves those out of `survey`.
void leaveOutOtherInstallations(ServerSurvey &survey);

} // namespace zepo
