// Documents of accounts, staff and vehicles that have expired or expire within fifteen days.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::shell {

struct DueDocument
{
    QString source; // `kaynak`: "CARİ...", "PERSONEL", "ARAÇ" or another
    QString ownerCode; // `kod`
    QString ownerName; // the account's or staff member's name (20 characters), the vehicle's plate
    QString document; // `isim`
    QDate ends; // `bitis`
};

// Every document ending before today + 15 days, the expired ones included, soonest first.
// Documents live in the shared database, vehicles in the firm database.
QList<DueDocument> documentsFallingDue(const Database &shared, const Database &firm, const QDate &today);

// The text of the reminder box: a line and an empty line per document; empty when none.
QString documentsFallingDueText(const QList<DueDocument> &documents);

} // namespace zepo::shell
