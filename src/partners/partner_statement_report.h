// A partner's statement printed and written to Excel for a range of dates: both take the listed
// movements, never a new query.
#pragma once

#include "partners/partner_movements.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Workbook;
}

namespace zepo::partners {

// The header boxes of the movement screen.
struct PartnerHeader
{
    QString code, name, address, phone1, mobile;
};

// The rows of the report table "hrkrpt", one per listed movement from `from` to `to`: the
// movements before `from` only in the opening figures that every row carries, the running
// balance counted from that opening.
QList<QVariantMap> partnerReportRows(const PartnerHeader &header, const QList<PartnerLine> &lines,
                                     const QDate &from, const QDate &to);

// Prints the rows through the report "ohareket"; nothing without the right to print reports or
// when the range is upside down.
bool PrintPartnerStatement(const QString &firmName, int rightReports, const PartnerHeader &header,
                           const QList<PartnerLine> &lines, const QDate &from, const QDate &to);

// Head, column titles, the movements in the range with the balance before the first of them
// ("Devir :") and their totals on the current sheet.
void fillPartnerSheet(Workbook &book, const PartnerHeader &header, const QList<PartnerLine> &lines,
                      const QDate &today, const QDate &from, const QDate &to, int decimals);

} // namespace zepo::partners
