// The firm register `firma` of the master database: cards, new firms with their database, deletes.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zepo {
class Database;
struct ServerSpec;
} // namespace zepo

namespace zepo::shell {

struct FirmCard
{
    QString code; // firkod
    QString shortName; // firisim
    QString title; // unvan
    QString address; // adres
    QString district; // ilce
    QString province; // il
    QString country; // ulke
    QString taxOffice; // vda
    QString taxNumber; // vkn
    QString tradeRegistryNo; // ticno
    QString mersisNo; // mersisno
    QString serviceNo; // hizmetno
    QString web; // web
    QString mail; // mail
    QString phone; // tel and tel1
    QString authorised; // yetkili
    QString epdk[4]; // epdk1..epdk4
    QString smsOriginator; // sehir
    QString smsUser; // vdaire
    QString smsPassword; // vno
    QString branchPath; // kurtarih
    QString centralPath; // sermaye
    QString poolName; // b1
    QString centralFirmCode; // b2
    bool locked = false; // s1
    bool main = false; // girissif "A"
    bool hidden = false; // girissif "G"
};

// "A", "G", "AG" or "0"; and back (a stored "AG" reads as both).
QString firmKindText(bool main, bool hidden);
void readFirmKind(const QString &stored, bool *main, bool *hidden);

struct FirmListRow
{
    QString code;
    QString name;
};
QList<FirmListRow> firmList(const Database &master);
// Codes that are numbers sort as numbers, before and apart from the others.
void sortFirmList(QList<FirmListRow> &rows);
std::optional<FirmCard> loadFirmCard(const Database &master, const QString &code);

// Refusal texts of a new firm's code; empty when the code is usable.
QString firmCodeProblem(const Database &master, const QString &code);

// Creates the firm's database on `serverName` and then its `firma` row. False with the message
// to show when the code is refused or a step failed; nothing is left behind then.
bool createFirm(const Database &master, const QString &serverName, const FirmCard &card, QString *message);
// Rewrites the card of an existing firm.
bool updateFirm(const Database &master, const FirmCard &card, QString *message);

enum class FirmDelete { Refused, Deleted, DropFailed };
// Drops the firm's database, and only then removes its `firma` and `kul_firma` rows.
// Refused for an empty code, the only firm and the firm logged into.
FirmDelete deleteFirm(const Database &master, const ServerSpec &server, const QString &code,
                      const QString &loggedFirmCode, QString *error = nullptr);

} // namespace zepo::shell
