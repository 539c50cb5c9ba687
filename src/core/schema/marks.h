// What a database is, written in it: the installation's identity in its master, and in each firm's
// database that identity, its master's name, the firm's code and the layout the program last gave it.
// Whose a database is is read from there, never from its name; databases made before the marks carry
// none, and the table update writes them where the master's register and what the database holds agree.
#pragma once

#include <QString>

namespace zepo {

class Database;

// The layout of the program's tables this program makes and updates to: a database marked with a
// higher one was updated by a newer program.
int schemaLayout();

struct DatabaseMark
{
    QString installation; // the identity of the installation it belongs to
    QString firm; // the firm's code; empty in a master
    QString master; // the name of its installation's master database
    int layout = 0;
    bool isMaster = false;
    bool isEmpty() const { return installation.isEmpty(); }
};

// The mark `db` carries (a master's or a firm's, whichever its tables hold); empty where it carries
// none or it could not be read.
DatabaseMark readMark(const Database &db);

// The master's identity, made once where it has none yet (with `make`): `adopted` where given (the
// identity this installation's firms already carry, the master made anew beside them), else drawn at
// random. Empty where it could not be read or written. Its layout is raised to this program's.
QString installationIdentity(const Database &master, bool make, const QString &adopted = {});

// Writes into firm `code`'s database `firm` the mark of the installation `identity`, or raises its layout;
// a mark of another installation or another firm is left as it is. Whether the database now carries
// this installation's mark for `code`; *written whether it carried none before.
bool markFirm(const Database &firm, const QString &identity, const QString &code, bool *written = nullptr);

} // namespace zepo
