// The installment tables of the firm database: a sale's header (`taksitana`), its schedule
// (`taksit`) and the account's due days (`taksitler`: one row per account and day, shared by
// every sale falling due that day). The one writer of their rows.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::installments {

// A sale's header, and what its due days carry of it.
struct SaleHeader
{
    qint64 sale = 0; // kno
    QDate date; // tarih
    QString receipt; // fis
    QString products; // urunler: the names of its goods joined with "-"
    Money downPayment; // pesinat
    int interval = 30; // aralik, in days
    Money rate; // vade, percent
    Money interest; // vadetut
    Money cashTotal; // aratop
    Money total; // toplam: with the interest, the down payment included
    int installments = 0; // tksayisi
    QDate firstDue; // ilktarih
    QString account; // kod
    QString name; // ad: the account's person name
    QString title; // firma: the account's firm title
};

// One installment of a sale.
struct Installment
{
    qint64 number = 0; // kno of the schedule row: the sale number + its place
    QDate due;
    Money amount;
};

// A due day of an account.
struct DueDay
{
    qint64 id = 0;
    QDate date;
    Money total; // toptut
    Money paid; // odenen
    Money left; // kalan

    bool operator==(const DueDay &) const = default;
};

// Inside the caller's transaction on the firm connection; every call returns the error, empty
// on success.
class InstallmentBook
{
public:
    explicit InstallmentBook(const Database &firm);

    [[nodiscard]] QString addSale(const SaleHeader &header);
    // The installment's schedule row, and its amount added to the account's row of that day, or
    // a new row for the day when the account has none.
    [[nodiscard]] QString addInstallment(const SaleHeader &header, const Installment &installment);
    // The sale's header and schedule rows go; each installment is taken off its day, and a day
    // left with nothing due goes too unless something was paid on it. *found: whether the sale
    // had a header or a schedule row.
    [[nodiscard]] QString removeSale(qint64 sale, const QString &account, bool *found);

    // The account's due days, oldest first.
    [[nodiscard]] QString dueDays(const QString &account, QList<DueDay> *days) const;
    // A day's paid and open amounts after a payment.
    [[nodiscard]] QString setPaid(const DueDay &day);

private:
    Database m_db;
};

} // namespace zepo::installments
