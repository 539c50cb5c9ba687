// The account voucher of one coach trip: header, crew, ticket-office takings and further lines,
// kept in four tables other screens share. A voucher's rows are told apart by what it always
// writes: a header with `bit_saat` "-", crew rows with `f4` to `f11` "-", office rows numbered
// from 1 and lines whose `islem` is a voucher line kind.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::ops {

// The crew slots as `f1` codes, in the screen's order.
enum class CrewRole { Captain1 = 1, Captain2 = 2, Captain3 = 5, Assistant = 3, Host = 4 };
inline constexpr std::array<CrewRole, 5> crewRoles {CrewRole::Captain1, CrewRole::Captain2,
                                                    CrewRole::Captain3, CrewRole::Assistant, CrewRole::Host};

// The kinds of a further line, in the kind list's order.
namespace VoucherLineKind {
inline const QString fuel = QStringLiteral("Yakıt");
inline const QString maintenance = QStringLiteral("Bakım");
inline const QString stock = QStringLiteral("Stok");
inline const QString expense = QStringLiteral("Masraf");
inline const QString accountCollection = QStringLiteral("Cari Tahsilat");
inline const QString accountPayment = QStringLiteral("Cari Ödeme");
inline const QString staffCollection = QStringLiteral("Personel Tahsilat");
inline const QString staffPayment = QStringLiteral("Personel Ödeme");
const QStringList &all();
inline bool isAccount(const QString &kind)
{
    return kind.left(4) == u"Cari";
}
inline bool isStaff(const QString &kind)
{
    return kind.left(8) == u"Personel";
}
// Fuel, maintenance, expense and account kinds take a current account's code.
bool takesAccount(const QString &kind);
} // namespace VoucherLineKind

struct VoucherCrewSlot
{
    QString code; // personeltanit.kod, found again by name on save
    QString name;
    Money fee;
    bool cash = false; // paid out of the trip's takings
    bool operator==(const VoucherCrewSlot &) const = default;
};

// One stop of the route with its takings, columns 1 to 14 of the takings grid.
struct TicketOfficeTakings
{
    enum Column {
        Passengers = 1,
        Cash,
        Card,
        Online,
        Cargo,
        Commission,
        Remainder,
        ReturnPassengers,
        ReturnCash,
        ReturnCard,
        ReturnOnline,
        ReturnCargo,
        ReturnCommission,
        ReturnRemainder
    };
    QString office;
    std::array<Money, 15> values {}; // by column; [0] unused
    Money at(int column) const { return values.at(column); }
    bool operator==(const TicketOfficeTakings &) const = default;
};

struct VoucherLine
{
    QString kind;
    QString date; // dd/MM/yyyy as typed
    QString slip;
    QString code;
    QString name;
    QString text;
    Money amount;
    Money paid; // cash part paid on the trip
    Money km;
    Money quantity;
    QDate day() const;
    bool operator==(const VoucherLine &) const = default;
};

struct BusTripVoucher
{
    qint64 number = 0;
    QDate date;
    QString departure; // "##:##" as typed
    QString plate;
    QString route;
    QString description;
    Money fares; // Yoldan Alınan
    Money outgoings; // Çıkışlar
    Money meals; // Yemekler
    Money restStops; // Tesis Mola
    Money tolls; // Nakit Hgs - Ogs
    std::array<VoucherCrewSlot, 5> crew; // in crewRoles' order
    QList<TicketOfficeTakings> offices;
    QList<VoucherLine> lines;
    bool posted = false; // kira_kod "SFR"
    QString restStopCount; // the route's count as the label shows it ("2")

    QString postingCode() const { return QStringLiteral("SFR-") + QString::number(number); }
    bool operator==(const BusTripVoucher &) const = default;
};

// The conditions that pick a voucher's rows out of the shared tables (no table prefix).
extern const QString voucherHeaderRows;
extern const QString voucherCrewRows;
extern const QString voucherOfficeRows;
extern const QString voucherLineRows;

// A new number from the counter vouchers, contract jobs and dispatch notes share; 0 and the
// reason when it could not be drawn. Used up whether or not the voucher is ever saved.
qint64 NewBusTripVoucher(const Session &session, QString *error = nullptr);

struct LoadedVoucher
{
    std::optional<BusTripVoucher> voucher; // none: no header of that number
    QString error;
};
LoadedVoucher LoadBusTripVoucher(const Session &session, qint64 number);

// The plate's voucher dated before (`later` false) or after the date, the nearest one; 0 when none.
qint64 neighbouringVoucher(const Database &firm, const QString &plate, const QDate &date, bool later,
                           QString *error = nullptr);

// The vehicle card of a plate: its number and code.
struct VoucherVehicle
{
    qint64 no = 0;
    QString code;
    QString plate;
};
std::optional<VoucherVehicle> voucherVehicleByPlate(const Database &firm, const QString &plate);
std::optional<VoucherVehicle> voucherVehicleByNo(const Database &firm, qint64 no);
// The card a line's code names, by the line's kind (an account, a stock item or a staff member):
// its name; none when no card has the code or the kind takes none.
std::optional<QString> lineCardName(const Session &session, const QString &kind, const QString &code);
// The staff offered in the crew lists: captains, and assistants with hosts, by name.
QStringList crewNames(const Database &shared, bool captains);

// The highest odometer reading of the plate's vehicle ledger.
Money highestReading(const Database &firm, const QString &plate);

} // namespace zepo::ops
