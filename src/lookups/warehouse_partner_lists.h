// The data of the two small lists: the warehouses of `depotanit` and the partners of `ortak`
// (both in the firm database).
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QString>

namespace zepo::lookups {

struct WarehouseRow
{
    QString code, name, keeper, address, phone1, phone2;
};

struct WarehouseRows
{
    QList<WarehouseRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// Every warehouse, by code; the address is the city, a space and the address line.
WarehouseRows warehouseRows(const Database &firm);

// The warehouses whose name begins with `text` exactly (letters and case); all for an empty text.
QList<WarehouseRow> warehousesNamed(const QList<WarehouseRow> &all, const QString &text);

// Whether the partner list shows a partner of `balance` while `documentMode` is set: every
// partner for "" or "BA", credit balances (below zero) for "A", debit balances for "B", none
// for anything else.
bool partnerListed(const QString &documentMode, Money balance);

struct PartnerRow
{
    QString code, name;
    Money debit, credit, balance;
};

struct PartnerRows
{
    QList<PartnerRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// The partners whose name begins with `text` (in any case), by code, as `documentMode` lets.
PartnerRows partnerRows(const Database &firm, const QString &text, const QString &documentMode);

} // namespace zepo::lookups
