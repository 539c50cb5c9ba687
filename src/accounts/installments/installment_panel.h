// What the statement's installment panel shows and does without widgets: the account's due days
// and sales, the amount due and the late interest proposed from them, the late interest posted,
// the rows of the printed schedule and payment slip, and the overdue days of every account.
#pragma once

#include "accounts/installments/installment_sale.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::installments {

// A due day of the account (`taksitler`), as the installments table lists it.
struct DueRow
{
    QDate date;
    QString products; // urunler
    Money total; // toptut
    Money paid; // odenen
    Money left; // kalan
    qint64 number = 0; // kno
    bool operator==(const DueRow &) const = default;
};

// A sale of the account (`taksitana`), as the sales table lists it.
struct SaleRow
{
    QDate date;
    QString receipt; // fis
    QString products; // urunler
    int installments = 0; // tksayisi
    Money total; // toplam
    Money downPayment; // pesinat
    qint64 sale = 0; // kno
    Money financed() const { return total - downPayment; }
    bool operator==(const SaleRow &) const = default;
};

// The account's due days, or its sales, by date.
QString ReadDueRows(const Database &firm, const QString &account, QList<DueRow> *rows);
QString ReadSaleRows(const Database &firm, const QString &account, QList<SaleRow> *rows);

// What is still open on the days before `today`.
Money AmountDue(const QList<DueRow> &rows, const QDate &today);
// The late interest of the days before `today`: for each, its days overdue x its open amount x
// the rate's whole part (percent a month) / 3000, down to a whole unit.
Money ProposeDueInterest(const QList<DueRow> &rows, const QDate &today, Money rate);

// Posts late interest of `amount` (above 0) on the account as a debit of its own.
InstallmentOutcome AddDueInterestRow(const EntryAccount &account, Money amount, const EntrySession &session);

// The number the next posting will take, shown before a payment; nothing is reserved.
QString NextPostingNumber(const Database &shared, qint64 *next);

// What the printed schedule and the payment slip carry besides the days.
struct ScheduleHeader
{
    QString firmName, firmAddress, firmPhone;
    QString accountCode, personName;
    QString debit, credit, balance; // as the statement shows them
    QString address, phone; // the statement's "Adres / Not" and "Telefon (iş)"
};

// The `tkdet` rows: each day with something open, `paidNow` and its words on every row; with no
// open day and `placeholderWhenNone` one row of nothing, dated `today`.
QList<QVariantMap> ScheduleRows(const ScheduleHeader &header, const QList<DueRow> &rows, Money paidNow,
                                const QDate &today, int decimals, bool placeholderWhenNone);

// A day past due and not paid, of any account.
struct OverdueRow
{
    QDate date;
    QString customer; // kod " -" ad
    Money total, paid, left;
    bool operator==(const OverdueRow &) const = default;
};
// Every day before `today` with something open, by date.
QString ReadOverdueRows(const Database &firm, const QDate &today, QList<OverdueRow> *rows);
// The `musba` rows of the overdue list's print.
QList<QVariantMap> OverduePrintRows(const QList<OverdueRow> &rows);

} // namespace zepo::installments
