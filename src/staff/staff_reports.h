// The staff reports over the shared database: the debit/credit report of a date range
// ("PERSONEL BORÇ ALACAK RAPORU") and the address and phone list, with what their prints and
// the report's export take of the rows as listed.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo {
class Workbook;
}

namespace zepo::staff {

// The report's visible columns: "Kod", "Personel Adı", "Devir", "Alacak", "Ödenen", "Bakiye".
QStringList staffBalanceHeadings();

struct StaffBalanceRow
{
    QString code, name;
    Money carried; // "Devir": paid out before the range less credited before it
    Money credited; // "Alacak": credited within the range
    Money paid; // "Ödenen": paid out within the range
    Money balance() const { return carried + paid - credited; }
};

struct StaffBalances
{
    QList<StaffBalanceRow> rows; // by name, in Turkish order
    QString error;
};

// The staff of the firm's branch (all of them without branches, "-"), each with the sums of the
// movements whose `belge` begins with "G" (credited) or "Ç" (paid) before `first` and from `first`
// through `last` (whole days), from one grouped query; with `movedOnly` a staff member with nothing
// credited or paid in the range is left out.
StaffBalances StaffBalanceReport(const Database &shared, const QString &firmBranch, const QDate &first,
                                 const QDate &last, bool movedOnly);

// Report table `muslist` of template prsbalist: code, name, and the carried, credited and paid
// cells as listed; the balance is not passed.
QList<QVariantMap> staffBalancePrintRows(const QList<QStringList> &listed);

// Sheet 1 of excel_rapor.xlsx: the heading, today, the range (as the rows were made with it), the
// option when it was on, the headings and the rows' six cells as listed, then a row of their
// totals.
struct BalanceSheetHead
{
    QDate today, first, last;
    bool movedOnly = false;
};
void fillStaffBalanceSheet(Workbook &book, const BalanceSheetHead &head, const QList<QStringList> &listed,
                           int decimals);

struct StaffAddressRow
{
    QString code, name, address, phone, mobile; // kod, ad, adres, tel, ceptel
};

struct StaffAddresses
{
    QList<StaffAddressRow> rows; // by code
    QString error;
};

// Every staff card of the firm's branch (all of them without branches, "-").
StaffAddresses StaffAddressList(const Database &shared, const QString &firmBranch);

// Report table `muslist` of template prslist: the listed cells, the address cut to 50 characters.
QList<QVariantMap> staffAddressPrintRows(const QList<QStringList> &listed);

} // namespace zepo::staff
