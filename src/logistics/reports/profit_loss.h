// The logistics profit and loss report: per work order of a period what its haulage ledger lines
// earned and cost, its vehicle costs, what was invoiced for it and what of its freight still waits
// for an invoice; each table read at its home, each figure by one grouped reading.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Database;
class Workbook;
} // namespace zepo

namespace zepo::logistics {

inline const QStringList profitLossCriteria {QStringLiteral("TÜM LİSTE"),
                                             QStringLiteral("TAMAMLANAN İŞ EMİRLERİ"),
                                             QStringLiteral("BEKLEYEN İŞ EMİRLERİ")};
inline const QStringList profitLossDirections {QStringLiteral("TÜMÜ"), QStringLiteral("İTHALAT"),
                                               QStringLiteral("İHRACAT")};

struct ProfitLossLine
{
    QDate date;
    Money workOrder;
    QString customer, customerTitle;
    QString route; // "route - factory"
    // Each as shown, with the screen's decimals.
    Money income, cost, invoicedIncome, invoicedCost, pending;
    Money balance() const { return income - cost; }
    Money invoicedBalance() const { return invoicedIncome - invoicedCost; }
};

struct ProfitLossReport
{
    QList<ProfitLossLine> lines;
    ProfitLossLine totals; // the amounts of the lines shown, summed
    QString error;
};

struct ProfitLossFilter
{
    QString criterion = profitLossCriteria.first();
    QString customer; // an account code; empty: every work order with a customer code
    QString direction = profitLossDirections.first();
    QDate from, to;
};

// The work orders of the period (by their date) that pass the filters, in date order. Income and
// the ledger part of cost count the ledger lines dated in the period; vehicle costs, invoices and
// the freight waiting for an invoice take every date.
ProfitLossReport LogisticsProfitLoss(const Database &firm, const Database &shared,
                                     const ProfitLossFilter &filter, int decimals);

// The list's headings and rows (texts as shown, the totals line last) into sheet 1 of the template.
void fillProfitLossSheet(Workbook &book, const QStringList &headings, const QList<QStringList> &shown,
                         const QDate &today);

} // namespace zepo::logistics
