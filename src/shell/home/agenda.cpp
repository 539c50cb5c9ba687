#include "shell/home/agenda.h"

#include "core/db/database.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/workbook/excel.h"

namespace zepo::shell {

using namespace Qt::StringLiterals;

namespace {

bool allBranches(const QString &firmBranch)
{
    return firmBranch.size() < 2 || firmBranch == u"MERKEZ";
}

Money salesBetween(const Database &shared, const QString &accountCode, const QDate &from, const QDate &to)
{
    Money sum;
    for (const Row &r :
         shared.rows(u"SELECT borc FROM evraklar WHERE musterikodu = ? AND tarih >= ? AND tarih < ?"_s,
                     {accountCode, from, to}))
        sum += ToMoney(r[0]);
    return sum;
}

} // namespace

bool agendaSkipped(const QString &serverName)
{
    return !serverName.isEmpty() && serverName[0] >= u'1' && serverName[0] <= u'9';
}

bool agendaShown()
{
    return !ToMoney(ReadIniValue(u"Ayar"_s, u"Cari_ajanda"_s, settingsIni())).isZero();
}

QList<AgendaItem> loadAgenda(const Database &shared, const QString &firmBranch, const QDate &today,
                             QString *error)
{
    // The previous calendar month, December of last year in January.
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate previousMonth = monthStart.addMonths(-1);

    QList<AgendaItem> items;
    const Rows rows = shared.rows(u"SELECT vade, tarih, b1, b2, ack, kod, kno FROM ajanda WHERE durum = 0 "
                                  "ORDER BY CASE WHEN vade IS NULL THEN 0 ELSE 1 END, vade, b1"_s);
    if (!rows.ok() && error)
        *error = rows.error;
    for (const Row &r : rows) {
        AgendaItem item;
        item.accountCode = r[5].toString();
        const QList<Row> account
            = shared.rows(u"SELECT bakiye, b1 FROM musteri WHERE musterino = ?"_s, {item.accountCode});
        // An item whose account is gone is shown only where every branch is.
        if (!allBranches(firmBranch) && (account.isEmpty() || account[0][1].toString() != firmBranch))
            continue;
        item.number = int(items.size()) + 1;
        item.due = dateOf(r[0]);
        item.meeting = dateOf(r[1]);
        if (item.due.isValid() && item.meeting.isValid())
            item.daysBetween = item.meeting.daysTo(item.due);
        item.branch = r[2].toString();
        item.accountName = r[3].toString();
        item.text = r[4].toString();
        item.itemNo = ToMoney(r[6]);
        item.balance = account.isEmpty() ? Money() : ToMoney(account[0][0]);
        item.previousMonthSales = salesBetween(shared, item.accountCode, previousMonth, monthStart);
        item.overdue = item.due.isValid() && item.due <= today;
        items << item;
    }
    return items;
}

QStringList agendaHeadings()
{
    return {u"Taahhüt Tarihi"_s, u"Görüşme Tarihi"_s, u"Fark"_s,   u"Şube"_s, u"Firma İsmi"_s,
            u"Açıklama"_s,       u"Ö.Ay Satış"_s,     u"Bakiye"_s, QString(), QString()};
}

QStringList agendaItemTexts(const AgendaItem &item, int amountDecimals)
{
    return {QString::number(item.number) + u" - "_s + formatShortDate(item.due),
            formatShortDate(item.meeting),
            QString::number(item.daysBetween),
            item.branch,
            item.accountName,
            item.text,
            item.previousMonthSales > Money() ? item.previousMonthSales.format(amountDecimals) : QString(),
            item.balance.format(amountDecimals),
            item.accountCode,
            item.itemNo.toPlainString()};
}

bool agendaItemChangeable(const QString &firmBranch, const QString &itemBranch)
{
    return allBranches(firmBranch) || firmBranch == itemBranch;
}

bool concludeAgendaItem(const Database &shared, const AgendaItem &item, QString *error)
{
    const ExecResult r = shared.exec(u"UPDATE ajanda SET durum = 1 WHERE b2 = ? AND kno = ?"_s,
                                     {item.accountName, QVariant::fromValue(item.itemNo)});
    if (!r && error)
        *error = r.error;
    return r.ok;
}

bool deleteAgendaItem(const Database &shared, const AgendaItem &item, QString *error)
{
    const ExecResult r = shared.exec(u"DELETE FROM ajanda WHERE b2 = ? AND kno = ?"_s,
                                     {item.accountName, QVariant::fromValue(item.itemNo)});
    if (!r && error)
        *error = r.error;
    return r.ok;
}

bool ExportAgendaToExcel(const QList<AgendaItem> &items, int amountDecimals, const QDate &today)
{
    if (items.isEmpty())
        return false;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return false;
    book->setCell(1, 2, u"CARİ HESAPLAR AJANDASI"_s);
    book->setCell(2, 3, u"Tarih :"_s + formatShortDate(today));
    QList<QStringList> lines {agendaHeadings()};
    for (const AgendaItem &item : items)
        lines << agendaItemTexts(item, amountDecimals);
    for (int row = 0; row < lines.size(); ++row) {
        for (int column = 0; column < 8; ++column)
            book->setCell(row + 4, column + 1, lines[row][column]);
    }
    return ShowExcelWorkbook(*book);
}

ScreenJump statementJump(const AgendaItem &item)
{
    return {u"Form1"_s, item.accountCode};
}

} // namespace zepo::shell
