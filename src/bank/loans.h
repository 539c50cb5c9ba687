// Bank loans (`kredi_cari`) and their instalment plans (`kredi_taksitler`).
#pragma once

#include "bank/bank_work.h"

#include <QList>
#include <QVariant>
#include <optional>

namespace zepo::bank {

struct LoanInstalment
{
    QVariant id;
    int number = 0; // taksitno
    QDate due; // vade_tarihi
    Money amount; // tutar
    Money interest, kkdf, bsmv; // faiz, kkdf, bsmv: parts of the amount
    Money paid; // odenen
    QDate paidOn; // odeme_tarihi
    bool isPaid = false; // durum 1

    bool operator==(const LoanInstalment &) const = default;
};

struct Loan
{
    QVariant id; // null for a new loan
    QString bankCode;
    QDate date; // tarih
    QString loanNo; // kredino
    QString text; // aciklama
    QString kind; // kredi_turu
    Money principal; // kredi_tutar
    Money interestRate; // faiz
    Money costs; // kredi_masraf
    QDate firstDue; // ilk_taksit
    QList<LoanInstalment> plan;
};

// `count` equal instalments of `amount` from `firstDue`, one a month; a due day past the end of
// a shorter month falls on its last day (31 January, 29 February, 31 March).
QList<LoanInstalment> monthlyPlan(const QDate &firstDue, int count, Money amount);

enum class LoanBox { None, Bank, LoanNo, Plan };
struct LoanResult
{
    bool saved = false;
    QString message;
    LoanBox focus = LoanBox::None;
    QVariant id;
};

// The header with its plan, numbered 1…n, in one transaction; a loan saved again gets the new
// plan unless an instalment of it is paid.
LoanResult SaveLoan(const BankWork &work, const Loan &loan);
// The loan and its plan go together; not with a paid instalment.
LoanResult DeleteLoan(const BankWork &work, const QVariant &loanId);
// Marks an instalment paid on `day` (its whole amount), or unpaid again.
LoanResult PayInstalment(const BankWork &work, const QVariant &instalmentId, const QDate &day,
                         bool paid = true);

// The loan with its plan; nullopt when it is gone (or the read failed, with *error).
std::optional<Loan> loadLoan(const Database &shared, const QVariant &loanId, QString *error = nullptr);

struct LoanListRow
{
    QVariant id;
    QString bankCode, bankName, loanNo, text;
    QDate date;
    Money total; // toplam_geri_odeme
    Money paid;
    int instalments = 0;
};
struct LoanList
{
    QList<LoanListRow> rows;
    QString error;
};
// Every loan with what is paid of it, newest first; one query.
LoanList loanList(const Database &shared);

} // namespace zepo::bank
