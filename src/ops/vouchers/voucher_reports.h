// What the bus-trip vouchers print and list: the rows of one voucher's print, the list of the
// vouchers of a period with their details, and the period's sums per ticket office. Read-only;
// voucher rows only.
#pragma once

#include "ops/vouchers/voucher_figures.h"

#include <QVariantMap>

namespace zepo::ops {

// The four report tables of one voucher's print, from the screen as shown.
struct VoucherPrint
{
    QVariantMap header; // adtel
    QVariantMap totals; // sdurum
    QList<QVariantMap> offices; // gislem
    QList<QVariantMap> lines; // hrkrpt
};
VoucherPrint VoucherPrintRows(const BusTripVoucher &voucher, const VoucherFigures &figures,
                              const QString &fuelCaption, int amountDecimals);
// One office of the takings grid as a report row (the voucher's print and the period's).
QVariantMap ticketOfficeReportRow(const TicketOfficeTakings &office);

struct VoucherListRow
{
    QDate date;
    QString number; // fis
    QString plate, route;
    Money fares; // cari_kno, the road column with details
    // With details only.
    std::optional<Money> sales, road, catering, maintenance;
    std::optional<Money> fuelPercent; // none: nothing to work out
    Money remainder; // tutar
    Money cashIn, cashOut; // kira_fisno and cari_kod read as amounts
    bool posted = false;
    Money cashLeft() const { return cashIn - cashOut; }
};

// Voucher headers of the period (and of one plate when `plate` is not empty), by date then
// number; `error` when a read failed.
QList<VoucherListRow> voucherListRows(const Database &firm, const QDate &from, const QDate &to,
                                      const QString &plate, QString *error = nullptr);
// The detail columns of every row, by a few grouped reads rather than several per row.
QString addVoucherListDetails(const Database &firm, QList<VoucherListRow> &rows);
QList<VoucherListRow> VoucherList(const Database &firm, const QDate &from, const QDate &to,
                                  const QString &plate, bool withDetails, QString *error = nullptr);

struct VoucherListTotals
{
    Money remainder, cashIn, cashOut, cashLeft;
};
// The totals of the shown values (amounts rounded as shown).
VoucherListTotals voucherListTotals(const QList<VoucherListRow> &rows, int amountDecimals);
QString voucherListCashLine(const VoucherListTotals &totals, int amountDecimals);
// The print rows of the listed vouchers dated from `from` to `to`, numbered by their place in
// the list, each with the whole list's cash line.
QList<QVariantMap> voucherListPrintRows(const QList<VoucherListRow> &rows, const QDate &from, const QDate &to,
                                        const QString &rangeText, const QString &cashLine,
                                        int amountDecimals);
// Distinct plates of the voucher headers.
QStringList voucherPlates(const Database &firm);

struct VoucherReport
{
    Money fares, outgoings, meals, restStops, tolls, remainder;
    QList<TicketOfficeTakings> offices; // one per office name
    QString error;
};
// Sums over the voucher rows of the period whose plate and route begin with the given texts,
// each text matching itself.
VoucherReport VoucherReportOf(const Database &firm, const QDate &from, const QDate &to,
                              const QString &platePrefix, const QString &routePrefix);

// The prints: the report tables filled in one transaction, then the template shown. A failure is
// said and gives false.
bool PrintBusTripVoucher(const QString &firmName, const VoucherPrint &print);
bool PrintVoucherList(const QString &firmName, const QList<QVariantMap> &rows);
// The period's sums printed with `header` and `totals` as the report screen fills them.
bool PrintVoucherReport(const QString &firmName, const VoucherPrint &print);

} // namespace zepo::ops
