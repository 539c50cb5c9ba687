// The statement of one staff member: the card's header figures and every movement with a running
// balance, and what its print and its Excel export take of it (the rows as listed, never a new
// query).
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "staff/staff_movements.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo {
class Workbook;
struct Session;
} // namespace zepo

namespace zepo::staff {

struct StaffHeader
{
    QString code, name, branch, duty, hireDate; // kod, ad, grup, gorev, istar
    Money wage; // maas
    QString payBasis; // maastak
    Money debit, credit, balance; // the card's cached totals
};

struct StatementLine
{
    StatementRowKey key; // date, slip, shown text, debit, credit, code, number, mark, id
    Money running; // the balance after the row
};

struct StaffStatement
{
    std::optional<StaffHeader> header; // none: no such card, or one of another branch
    QList<StatementLine> lines; // by date, number and id
    QString error;
};

// The card of `code` on the session's shared database, shown only where the branch filter shows
// the card's branch, and its movements; the card's cached totals summed again from the movements
// when they do not agree with them (not on a locked firm).
StaffStatement LoadStaffStatement(const Session &session, const QString &code);

// The rows of report table "irs" for the movements dated from `from` to `to`, both included:
// the period's own running balance from 0 beside the listed one; the card's figures as its boxes
// show them.
QList<QVariantMap> staffPrintRows(const StaffHeader &header, const QList<StatementLine> &lines,
                                  const QDate &from, const QDate &to, int decimals, const QString &userCode);

// Sheet 1 of the export: the head, the balance carried into the range ("Devir :"), the rows of
// the range as listed and their totals.
void fillStaffStatementSheet(Workbook &book, const StaffHeader &header, const QList<StatementLine> &lines,
                             const QDate &today, const QDate &from, const QDate &to, int decimals);

} // namespace zepo::staff
