// What the discount and invoicing panel starts with: whether it opens, the account's discount
// lines, general rate and payment term, and the proposed sales series and number.
#pragma once

#include "core/login_state.h"
#include "invoices/slip_totals.h"

#include <QList>
#include <QString>

namespace zepo::invoices {

// Only for a user with the discount right, an account with at least one movement (the grid
// counts its heading and its empty last row) and a firm that is not locked.
bool batchPanelOpens(const Session &session, const QString &accountCode, int gridRows);

struct BatchPanelStart
{
    QList<ItemDiscount> items; // the account's discount lines
    Money generalRate; // the card's general discount %
    int termDays = 0; // the card's payment term
    QString series; // proposed for a sale
    qint64 number = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

BatchPanelStart readBatchPanelStart(const Session &session, const QString &accountCode);

} // namespace zepo::invoices
