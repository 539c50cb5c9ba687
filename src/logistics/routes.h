// Routes with the standard figures of one trip on them (`servisana`), the ticket offices with their
// departure fees, and the ordered list of offices each route calls at: rows of `pompaana` beside
// the fuel station's pumps, told apart by their `kod`. All in the firm database.
#pragma once

#include "core/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::logistics {

// The `kod` of a ticket office's row and of a row of a route's office list; a pump's is "0".
QString ticketOfficeKind();
QString routeOfficeKind();
// A route's office list hangs on the first 20 characters of its name (`ada`), so routes whose
// names agree that far share one list.
QString routeOfficeKey(const QString &routeName);

// The widths of the names as their columns keep them.
constexpr int routeNameWidth = 100;
constexpr int officeNameWidth = 30;

struct Route
{
    QString name; // belge: the key
    QString breaks; // fis: "1" to "6"
    Money breakCost; // plaka, kept as text
    Money captainFee; // amik
    Money assistantFee; // smik
    Money hostFee; // nakit
    Money toll; // cek
    Money kilometres; // senet
    Money meals; // masraf
    Money price; // satis: per trip
};

// Route names in name order.
QStringList routeNames(const Database &firm);
// The first route of that name.
std::optional<Route> loadRoute(const Database &firm, const QString &name);
// The offices the route calls at, in their order.
QStringList routeOffices(const Database &firm, const QString &routeName);
// Every ticket office's name.
QStringList ticketOfficeNames(const Database &firm);
// The office's departure fee; none for an office not stored.
std::optional<Money> ticketOfficeFee(const Database &firm, const QString &name);

struct RouteSave
{
    bool saved = false;
    bool added = false; // a new route, not one overwritten
    QString error; // a failed statement; nothing written
};

// Overwrites the stored route of that name, or adds it when there is none (in either mode of
// the screen), dated today, and writes the route's office list anew, numbered 0 to n - 1 in
// list order (empty entries left out). One transaction; nothing for an empty name.
RouteSave SaveRoute(const Database &firm, const Route &route, const QStringList &offices);
// The route of that name and its office list, in one transaction.
QString DeleteRoute(const Database &firm, const QString &name);

// The office with its fee, new or overwritten; each row of its name takes the fee. Says
// "Yazane Kaydedildi." or the failure; *added for a new office. Nothing for an empty name.
bool SaveTicketOffice(const Database &firm, const QString &name, Money fee, bool *added = nullptr);
// Removes every row of the office (the route lists calling at it keep it) and says so.
bool DeleteTicketOffice(const Database &firm, const QString &name);

} // namespace zepo::logistics
