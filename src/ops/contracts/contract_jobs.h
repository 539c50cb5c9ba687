// Contract jobs: the hire of a vehicle or machine to a customer for whole days, and the vehicle
// reservations of the month calendar. Both live in tables of other screens (firm database): a job
// is a `barkasa` row whose `islem` is "-" (till rows carry "NAKİT" or "BANKA/POS", voucher lines
// their kind texts), a reservation a `pkasa` row whose `vardiye` is "-" (shift cash deliveries
// carry their shift's name). Everything here reads, changes and deletes only those rows; nothing
// here is money of any ledger.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
class Database;
struct Session;
class Workbook;
} // namespace zepo

namespace zepo::ops {

struct ContractJob
{
    Money number; // kno
    QDate date; // tarih
    QString document; // fis
    QString account; // bkod
    QString site; // back
    QString description; // ack
    QDate start; // saat: the first day
    Money days; // ogunu
    Money amount; // tutar: for the whole span
    Money transport; // kom
    QString vehicle; // bad
    QString accountTitle; // from the account card; empty without one

    QDate lastDay() const { return start.addDays(days.wholePart() - 1); }
    Money price() const { return days > Money() ? amount / days : Money(); }
    Money total() const { return amount + transport; }
};

// Every job, in the order the table holds them, with its customer's title.
QList<ContractJob> LoadContractJobs(const Session &session, QString *error = nullptr);
std::optional<ContractJob> loadContractJob(const Database &firm, Money number);

// The next number of the counter jobs share with bus-trip vouchers and dispatch notes, drawn when
// the form opens: a form closed unsaved leaves a gap. 0 with the reason when none was drawn.
Money NewContractJob(const Session &session, QString *error = nullptr);

enum class ContractJobMode { New, Correction };
QString contractJobModeText(ContractJobMode mode); // "YENİ KAYIT", "DÜZELTME"

struct ContractJobSave
{
    enum class Outcome {
        Stay, // nothing written, nothing said: the form stays
        Refused, // said why; nothing written, the form stays
        Saved,
    };
    Outcome outcome = Outcome::Stay;
    bool focusAccount = false;
    bool saved() const { return outcome == Outcome::Saved; }
};

// `job.start` to `end` is the span. Ends before it starts or an amount of 0: nothing. No account
// card: "Cari Hesap Seçin !". Then in one transaction the job (new only under a number no job has,
// a correction only of exactly one job) and, for a new job with `reserve`, its vehicle's
// reservation over the whole span.
ContractJobSave SaveContractJob(const Session &session, ContractJob job, const QDate &end,
                                ContractJobMode mode, bool reserve);
// Asked three times (No by default); the job goes, its reservations stay.
bool DeleteContractJob(const Session &session, Money number);

// The form's arithmetic, as text with `decimals` places: empty when the input is not above 0 or
// the span is reversed.
QString JobAmount(Money price, const QDate &start, const QDate &end, int decimals);
QString JobPrice(Money amount, const QDate &start, const QDate &end, int decimals);

// The job list into the template's first sheet: title, date, heading and rows from row 4.
void fillContractJobSheet(Workbook &book, const QDate &day, const QStringList &headings,
                          const QList<QStringList> &rows);

struct VehicleReservation
{
    QDate first; // tarih
    QDate last; // saat
    QString plate; // pkod
    Money job; // evr
    QString text; // belge
};

// The reservation text: 30 of the customer's title, 40 of the site, 30 of the description, kept
// to the 100 characters of the column.
QString reservationTextOf(const QString &title, const QString &site, const QString &description);

struct CalendarCell
{
    QString text; // "*12*" for each reservation covering the day, in read order
    bool reserved = false; // light red
};
struct CalendarMonth
{
    int days = 0; // 28 to 31
    QStringList plates;
    QList<QList<CalendarCell>> cells; // per plate, per day from 1
    static bool yellow(int row) { return row % 2 == 1; } // every second row, from 0
    // The grid's 43 headings: "Plaka", "Fiyat", the days, "Toplam", "Biten", "Rezerve", empties.
    QStringList headings() const;
};
CalendarMonth MonthCalendar(const QDate &month, const QStringList &plates,
                            const QList<VehicleReservation> &reservations);

// The plates of the vehicle cards, in plate order.
QStringList vehiclePlates(const Database &firm, QString *error = nullptr);
// The reservations touching the month, in the order the table holds them.
QList<VehicleReservation> monthReservations(const Database &firm, const QDate &month,
                                            QString *error = nullptr);

// Refused outside the contract and for a reversed span or no vehicle; asks about reservations of
// the job, then of the vehicle, lying wholly inside the span (No by default); then the row.
bool CreateReservation(const Session &session, const ContractJob &job, const QString &plate,
                       const QDate &start, const QDate &end);
// The job numbers of a calendar cell, in order.
QStringList CellReservations(const QString &cellText);
// The text of the job's first reservation; "-" when none.
QString ReservationText(const Database &firm, Money job);
// Asked (No by default): every reservation of the job and plate covering the day goes, whole.
bool DeleteReservation(const Session &session, Money job, const QString &plate, const QDate &day);

// The calendar into the template's first sheet: only the columns with a heading, side by side.
void fillReservationSheet(Workbook &book, const QDate &month, const QStringList &headings,
                          const QList<QStringList> &rows);

} // namespace zepo::ops
