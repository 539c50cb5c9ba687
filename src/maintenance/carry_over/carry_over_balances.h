// A firm database copied at year end turned into the opening state of the new period: the closed
// period's movements deleted and one opening row written for every card that carries a balance.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zepo::maintenance {

// The steps in their order, which fixes the opening rows' posting numbers.
enum class CarryOverStep {
    Recalculate = 1,
    Warehouses,
    Banks,
    Accounts,
    Partners,
    Stock,
    CashSums,
    FirstPurge,
    CashRows,
    Staff,
    SecondPurge,
    Counters,
    ThirdPurge,
    FourthPurge,
    Resum,
};

// The step as the wait window names it.
QString carryOverStepName(CarryOverStep step);

struct CarryOverRequest
{
    QDate date; // the carry-over day; every opening row is dated on it
    int amountDecimals = 2;
    // Called before each step; a non-empty answer fails the carry-over there (the wait window
    // shows the step, tests break it).
    std::function<QString(CarryOverStep)> beforeStep;
};

// Runs on `db`, the new firm database alone (it holds the shared tables too), in one transaction:
// all or nothing. The error, empty on success.
QString CarryOverBalances(const Database &db, const CarryOverRequest &request);

} // namespace zepo::maintenance
