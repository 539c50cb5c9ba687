// Writing an invoice's plan inside the caller's unit over both databases. The book decides
// nothing: it writes the plan's rows in their order and stops at the first error, which rolls
// the unit back.
#pragma once

#include "core/db/database.h"
#include "invoices/invoice_plan.h"

#include <QString>
#include <functional>

namespace zepo::invoices {

struct BookTerms
{
    int amountDecimals = 2;
    // Runs before the steps "rows", "lines", "header", "payment" and "account"; an error stops
    // the book there.
    std::function<QString(const QString &step)> beforeStep;
};

struct Booked
{
    enum class Stop {
        None,
        SlipBilled, // a fiscal slip was billed by another invoice meanwhile
        SlipTaken, // a batch's slip was invoiced by another invoice meanwhile
    };
    QString error; // empty: every row is written
    Stop stop = Stop::None;
};

Booked BookInvoice(const Database &firm, const Database &shared, const InvoicePlan &plan,
                   const BookTerms &terms);

} // namespace zepo::invoices
