// The two prints of the goods grid into the report table `rapor`: the list of its accounts
// (`islemler`) and the delivery note of one account's rows (`irsaliye`).
#pragma once

#include "accounts/quickslips/quick_slips.h"

#include <QVariantMap>

namespace zepo {

// One row per grid row with an account code: the card's names and risk limit, the balance
// before `date` and the average monthly sales.
QList<QVariantMap> quickSlipListRows(const QList<SlipGridRow> &rows, const QDate &date,
                                     const Database &shared, QString *error = nullptr);
// One row per grid row of the account of row `current` (from 0), in grid order.
QList<QVariantMap> accountSlipRows(const QList<SlipGridRow> &rows, int current, const QDate &date,
                                   const Database &shared, QString *error = nullptr);

// Fill `rapor` and show the preview; false after a message when it could not.
bool PrintQuickSlipList(const QList<SlipGridRow> &rows, const QDate &date, const QuickSlipSession &session);
bool PrintAccountSlips(const QList<SlipGridRow> &rows, int current, const QDate &date,
                       const QuickSlipSession &session);

} // namespace zepo
