// The home screen's agenda: the open promises and follow-ups of the current accounts.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Database;
}

namespace zepo::shell {

struct AgendaItem
{
    int number = 0; // running from 1 in list order
    QDate due; // `vade`, the commitment date
    QDate meeting; // `tarih`
    qint64 daysBetween = 0; // due - meeting
    QString branch; // `b1` of the agenda row
    QString accountName; // `b2`
    QString text; // `ack`
    Money previousMonthSales; // the account's sales of the previous calendar month
    Money balance; // `bakiye` of the account
    QString accountCode; // `kod`
    Money itemNo; // `kno`
    bool overdue = false; // due today or earlier: the row is painted
};

// A server given as an address beginning with 1..9 leaves the agenda unfilled.
bool agendaSkipped(const QString &serverName);
// Whether the agenda list is in sight: `Cari_ajanda` of ayar.ini, off when 0 or missing.
bool agendaShown();

// The open agenda items (`durum` 0) by due date and branch, of the accounts this branch sees.
// Nothing when the query fails (with the reason in *error).
QList<AgendaItem> loadAgenda(const Database &shared, const QString &firmBranch, const QDate &today,
                             QString *error = nullptr);

// The list's ten headings and the ten cell texts of an item (amounts with `amountDecimals`).
QStringList agendaHeadings();
QStringList agendaItemTexts(const AgendaItem &item, int amountDecimals);

// Whether this workstation may conclude or delete the items of a branch.
bool agendaItemChangeable(const QString &firmBranch, const QString &itemBranch);
// F2: the item is concluded (`durum` 1). F3: the item is deleted.
bool concludeAgendaItem(const Database &shared, const AgendaItem &item, QString *error = nullptr);
bool deleteAgendaItem(const Database &shared, const AgendaItem &item, QString *error = nullptr);

// F9: the items in list order into the template workbook excel_rapor.xlsx, shown on the desktop.
// False (after the template's own message) when it cannot.
bool ExportAgendaToExcel(const QList<AgendaItem> &items, int amountDecimals, const QDate &today);

// F1: the screen that shows the item's account, and the account it is given.
struct ScreenJump
{
    QString screen;
    QString accountCode;
};
ScreenJump statementJump(const AgendaItem &item);

} // namespace zepo::shell
