// The current-account reports of the general reports board and its ledger check: each customer's
// sales and haulage with net and VAT, the accounts ending the period in debit and in credit, and
// the check of haulage advances and of goods rows naming an invoice that is gone.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Database;
}

namespace zepo::vehicles {

struct CustomerReport
{
    QList<QVariantMap> rows; // of `flist`
    QString error;
};

// The average dollar rate of the period (master `doviz`): the sum over the count of the days with
// a rate, to four places; 1 when none.
Money averageDollarRate(const Database &master, const QDate &from, const QDate &to);

// "MÜŞTERİ FAALİYET RAPORU": per account its sales invoices' and haulage debits of the period
// (gross), net (gross / 1.2) and VAT, with its haulage quantity; a dollar account converted by
// `rate` when `convert`.
CustomerReport CustomerActivity(const Database &shared, const QDate &from, const QDate &to, bool convert,
                                Money rate);

// "MÜŞTERİ BORÇ ALACAK RAPORU" (`creditors` false): the accounts that moved in the period and end it
// in debit; "DÖNEM İÇİ ALACAKLILAR RAPORU" (`creditors` true): every account ending it in credit.
CustomerReport CustomerBalances(const Database &shared, const QDate &from, const QDate &to, bool creditors,
                                int decimals);

// "KONTROL": says each haulage row of the period whose advance lies outside it, then each goods row
// of the period whose invoice is gone, clearing that link, then "KONTROL TAMAMLANDI". The error
// of a failed reading or repair, else empty.
QString CheckVehicleLedger(const Database &firm, const Database &shared, const QDate &from, const QDate &to);

} // namespace zepo::vehicles
