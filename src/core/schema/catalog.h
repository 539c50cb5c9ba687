// The program's tables, declared group by group.
#pragma once

#include "core/schema/schema.h"

namespace zepo::schema {

// Every table of the program, declared once on first use.
const Registry &catalog();
const Table &table(const QString &name); // a declared table; aborts on an unknown name

// The groups; each adds its tables to the registry in declaration order.
void declareMasterTables(Registry &registry); // firma, kliste, menu, kul_firma, ...
void declareControlTables(Registry &registry); // parametre, kno, user_log, sms_senaryolar, defter, doviz
void declareAccountTables(Registry &registry); // current accounts, notes, documents
void declareMoneyTables(Registry &registry); // cash, bank, cheques, loans
void declareStockTables(Registry &registry); // stock, warehouses, production
void declareInvoiceTables(Registry &registry); // invoices, orders, dispatch notes, e-invoices
void declareStaffTables(Registry &registry); // income/expense, staff, partners, installments
void declareFuelTables(Registry &registry); // fuel station, point of sale
void declareLogisticsTables(Registry &registry); // vehicles, transport, operations

} // namespace zepo::schema
