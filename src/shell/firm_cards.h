// The firm register `firma` of the master database: cards, new firms with their database, deletes.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::shell {

// "A", "G", "AG" or "0"; and back (a stored "AG" reads as both).
QString firmKindText(bool main, bool hidden);
void readFirmKind(const QString &stored, bool *main, bool *hidden);

struct FirmListRow
{
    QString code;
    QString name;
};
QList<FirmListRow> firmList(const Database &master);
// The firm's `firma` row by column name. `tel` keeps the whole phone text and `tel1` the same
// cut to its column; a row with only `tel1` gives that as `tel`.
NamedRow loadFirmCard(const Database &master, const QString &code);

// Refusal texts of a new firm's code; empty when the code is usable.
QString firmCodeProblem(const Database &master, const QString &code);

// A card is the columns of `firma` by name, `firkod` among them; the columns the register
// keeps for itself (`tel1` from `tel`, `tel2`, `s2`, `s3`) are written here.
//
// Creates the firm's database on the master database's server and then its `firma` row. False
// with the message to show when the code is refused or a step failed; nothing is left behind then.
// True with a message when the firm was made but some of its tables, columns or indexes were not.
bool createFirm(const Database &master, const QVariantMap &card, QString *message);
// Rewrites the card of an existing firm.
bool updateFirm(const Database &master, const QVariantMap &card, QString *message);

enum class FirmDelete { Refused, Deleted, DropFailed, InUse };
// Drops the firm's database, and only then removes its `firma` and `kul_firma` rows.
// Refused for an empty code, the only firm and the firm logged into; `InUse`, with why in *error,
// while another station has the database open or another firm keeps its shared tables in it.
FirmDelete deleteFirm(const Database &master, const ServerSpec &server, const QString &code,
                      const QString &loggedFirmCode, QString *error = nullptr);

} // namespace zepo::shell
