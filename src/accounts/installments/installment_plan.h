// The payment plan of an installment sale: due dates that keep the first date's day of month,
// equal amounts, and amounts typed by hand with the rest spread over the others.
#pragma once

#include "accounts/installments/installment_sale.h"

#include <QDate>
#include <QList>
#include <bitset>

namespace zepo::installments {

constexpr int maxInstallments = 100;

// Installments whose amount was typed by hand, by their place 1..maxInstallments. They outlast
// a rebuilt plan; the screen clears them when it is activated again.
using TypedAmounts = std::bitset<maxInstallments + 1>;

// `count` installments from `first`, each `intervalDays` after the one before and moved onto
// the first date's day of month (up to five days back, then forward, else the end of the month
// before); each (total - down payment) / count to three decimals. Empty for 0 or more than
// maxInstallments installments.
QList<PlanEntry> ComputeInstallmentPlan(const QDate &first, int intervalDays, int count, Money total,
                                        Money downPayment);

// The amount `typed` for installment `place` (1-based): a number that differs from its amount
// fixes it, and what `creditAmount` leaves after every fixed amount goes equally to the rest.
// False, with nothing changed, for an empty or non-numeric text or the amount it already has.
bool RespreadInstallments(QList<PlanEntry> *plan, TypedAmounts *typed, int place, const QString &typedText,
                          Money creditAmount);

} // namespace zepo::installments
