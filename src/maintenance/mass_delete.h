// The support tools that empty a whole business area of the firm: its movements only (the
// movement delete) or its cards with them (the record delete), each button one entry of data.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::maintenance {

// What follows the emptied tables inside the same unit.
enum class AfterDelete {
    ResetCounters, // every posting counter to its start
    ZeroCashCounter, // d1kno
    RecalcAll,
    RecalcCustomers,
    RecalcBanks,
    RecalcStaff,
    ZeroStockCards, // the stock cards' prices and totals
};

struct MassDelete
{
    QString control, caption, question;
    QStringList tables; // emptied in this order, each at its home
    QList<AfterDelete> after;
    QString logText, logCode; // no log row when the text is empty
    bool saysOk = false; // "OK" once done, without the wait window
};

// The buttons of "HAREKETLERİ SİL" (Form100) and "KAYITLARI SİL" (Form101), in the form's order.
const QList<MassDelete> &movementDeletes();
const QList<MassDelete> &recordDeletes();

// Whether any table the entry changes lives in the shared database.
bool touchesSharedTables(const MassDelete &entry);

// The firms other than the session's whose own or shared database is the one holding the
// session's shared tables; *error when the firm list could not be read.
QStringList firmsSharingTables(const Session &session, QString *error = nullptr);

// True, after saying why, when other firms share the tables (or their list cannot be read).
bool refusedForSharedTables(const Session &session);

// The entry's changes in one unit over both databases (`firm`, `shared`: the unit's
// connections); the cards this engine cannot hold are named in *unheld.
QString emptyArea(const MassDelete &entry, const Database &firm, const Database &shared, int amountDecimals,
                  QStringList *unheld);

// The button: asked three times, refused where other firms' rows would be hit, then one unit,
// its log row and its closing word. True when the tables were emptied.
bool RunMassDelete(const Session &session, const MassDelete &entry);

} // namespace zepo::maintenance
