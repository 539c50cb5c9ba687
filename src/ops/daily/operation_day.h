// The day sheet of vehicles and machines hired out with their crew: one `arac_operasyon` row per
// operation and one `arac_personel` row per listed person and day (firm database). Bus-trip
// vouchers keep their rows in the same two tables; they are told apart by values they always
// write: a voucher header's `bit_saat` is "-", which a day row never holds, and a voucher crew
// row has "-" in every slot from `f4` to `f11`, which a day crew row cannot. Everything here reads,
// writes and deletes day rows only; the voucher-number test alone looks at every row.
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

// What a day row is, and a day crew row, as SQL conditions.
extern const QString dayOperationRows;
extern const QString dayCrewRows;

// A voucher number in a crew slot is kept to the slot's width.
inline constexpr int crewSlotWidth = 15;
inline constexpr int crewSlots = 11;

struct OperationDayRow
{
    qint64 id = 0;
    QString voucher; // fis
    QString plate;
    Money vehicleNo; // ano
    QString start, end; // bas_saat, bit_saat
    QString account; // cari_kod
    QString accountTitle; // empty when the code has no card
    QString site, work; // calisma_yeri, yapilan_is
    QString crew; // each name followed by "-"
    Money amount, collected; // tutar, tahsilat
    QString hireVoucher, hireAccount, hireAccountTitle; // kira_fisno, kira_kod
    Money hireAmount; // kira_tutar
    QString posted; // "OK" when cari_kno > 0
    QString invoiced; // "OK", or "E-FTR" for an invoice sent as an e-invoice
};

struct OperationDay
{
    QList<OperationDayRow> rows;
    Money total;
    QString error;
};

OperationDay LoadOperationDay(const Session &session, const QDate &day);
// "Toplam : " and the formatted sum.
QString dayTotalText(Money total, int decimals);

// The date of a stored row (of any kind) carrying this voucher number, other than `exceptId`.
std::optional<QDate> voucherUsedOn(const Database &firm, const QString &voucher, qint64 exceptId,
                                   QString *error = nullptr);
// "Fiş Öneden Kaydedilmiş Tarih " and the date.
QString voucherUsedMessage(const QDate &day);

struct VehicleOfDay
{
    Money no;
    QString plate;
    QString driver; // marka: the responsible driver's name
};
std::optional<VehicleOfDay> vehicleByPlate(const Database &firm, const QString &plate);
std::optional<VehicleOfDay> vehicleByNo(const Database &firm, Money no);
// The account card's title; none without a card.
std::optional<QString> accountTitle(const Database &shared, const QString &code);

// The time a time box starts with: the cell when it is "hh:mm" long, else the column's default.
QString timeBoxText(const QString &cell, bool startColumn);

// One listed person of the crew grid.
struct CrewMember
{
    QString code; // personeltanit.kod
    QString name; // ad
    QString hours; // blank for none
    QStringList vouchers = QStringList(crewSlots); // f1 ... f11
    bool marked = false;
};

// The crew of the day: the staff list, read once, with each person's vouchers and hours of the day.
class CrewDay
{
public:
    // Field staff (not "Büro") who had not left before `day`, by name.
    static CrewDay load(const Database &shared, const QDate &day, QString *error = nullptr);

    QList<CrewMember> &members() { return m_members; }
    const QList<CrewMember> &members() const { return m_members; }

    // The vouchers and hours of the day's crew rows; a person without one has none. Marks stay.
    QString refresh(const Database &firm, const QDate &day);
    // Marks those whose vouchers hold the voucher, unmarks the others.
    void openFor(const QString &voucher);
    // Into the first empty slot; a person with all vouchers filled is only marked.
    void MarkCrew(int member, const QString &voucher);
    // Every slot holding the voucher is emptied.
    void UnmarkCrew(int member, const QString &voucher);
    void toggle(int member, const QString &voucher);
    // The marked names in list order, each followed by "-".
    QString crewText() const;
    // The vehicle's responsible driver: marked, the voucher into his first empty slot of f2 ... f9.
    void preselectDriver(const QString &driver, const QString &voucher);
    // The first person whose name begins with the letter (in Turkish capitals); -1 when none.
    int firstWithLetter(QChar letter) const;

private:
    QList<CrewMember> m_members;
};

// The hours cell after typing: 0 < v < 16 takes the text, 0 empties, 16 or more keeps the old.
QString hoursAfterTyping(const QString &old, const QString &typed);

// One day crew row per listed person: the person's row of the day (by kod) or a new one.
QString WriteCrewDayRows(const Database &firm, const QDate &day, const CrewDay &crew);
// With the rights to edit and delete (silent otherwise), after its question: the crew of the day
// in one transaction, the log line, the message. True when stored.
bool SaveCrewHours(const Session &session, const QDate &day, const CrewDay &crew);

// The day sheet into the template's first sheet: the title, the day, and from row 4 the heading
// and data rows of every column with a heading, in its grid position.
void fillOperationDaySheet(Workbook &book, const QDate &day, const QStringList &headings,
                           const QList<QStringList> &rows);

} // namespace zepo::ops
