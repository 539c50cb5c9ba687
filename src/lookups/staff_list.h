// The staff list's data: the staff cards of `personeltanit` (shared database) by name and
// branch, who has left, its print and its period statement.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::lookups {

// A day a staff card keeps as text (hiring `istar`, leaving `sno`): dd/MM/yyyy as its box shows
// it, or ISO; anything else (the empty mask's prompt) is no day.
QDate staffCardDay(const QVariant &stored);

// A staff member has left when `sno` holds a day before today; a later day, today, or anything
// that is not a day counts as current.
bool staffHasLeft(const QVariant &sno, const QDate &today);

// The branch box of a firm with branches: "TÜM LİSTE" at the head office, the firm's branch, and
// for a user whose name begins with "MERKEZ" every other branch of the firm. Empty without
// branches ("-").
QStringList staffBranchChoices(const QString &firmBranch, const QString &userName,
                               const QStringList &branchList, int branchCount);

struct StaffListQuery
{
    QString text; // the name begins with it, exactly as typed (letters and case)
    QString branch; // `grup`; empty: every branch
    bool leavers = false; // those who have left are listed too
    bool byCode = false; // in the order of the codes rather than of the names
};

struct StaffListRow
{
    QString code, name, group, duty;
    Money salary, balance;
    bool left = false;
    QString address, phone, mobile, hired; // adres, tel, ceptel, istar
};

struct StaffRows
{
    QList<StaffListRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// By name (or code) in Turkish order.
StaffRows staffListRows(const Database &shared, const StaffListQuery &query, const QDate &today);

// Column 6 of the list: "1" for a current staff member, "0" for one who has left.
inline QString currentFlag(bool left)
{
    return left ? QStringLiteral("0") : QStringLiteral("1");
}

// The rows of report table `hrkrpt` for the list print, from the list's rows (its seven columns'
// texts): the current staff, or everybody listed with `leavers`.
QList<QVariantMap> staffListPrintRows(const QList<QStringList> &listRows, bool leavers);

// The period statement of the listed staff, rows of `hrkrpt`: `listRows` are the list's rows
// (code, name ...).
QList<QVariantMap> staffMizanRows(const Database &shared, const QList<QStringList> &listRows,
                                  const QDate &first, const QDate &last, QString *error);

} // namespace zepo::lookups
