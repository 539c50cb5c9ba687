// Sending a period's invoices to the outside accounting package: every row in one transaction
// of the package's database, so a failure leaves nothing behind there.
#pragma once

#include "orders/lists/outside_rows.h"

namespace zepo::orders {

// Where the rows go. Each call gives an error text, empty on success.
class OutsideSink
{
public:
    virtual ~OutsideSink() = default;
    virtual QString begin() = 0;
    virtual QString insert(const OutsideRow &row) = 0;
    virtual QString commit() = 0;
    virtual void rollback() = 0;
};

// Every invoice of d1..d2 (both kinds) as rows for the package; stock cards on `firm`, account
// cards and the sub-account map on `shared`.
struct OutsideBatch
{
    QList<OutsideRow> rows;
    QString error;
};
OutsideBatch OutsideRowsOfPeriod(const Database &firm, const Database &shared, const QDate &d1,
                                 const QDate &d2, bool asDispatch, const OutsideRowBuilder &builder);

// Asks first (No by default) and does nothing without a chosen database; then writes the rows
// through `sink` and says the result. True when the rows were committed.
bool ExportInvoicesToOutsidePackage(const Database &firm, const Database &shared, const QDate &d1,
                                    const QDate &d2, bool asDispatch, const QString &chosenDatabase,
                                    OutsideSink &sink, const OutsideRowBuilder &builder);

} // namespace zepo::orders
