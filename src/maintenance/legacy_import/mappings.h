// The four copying steps of a firm's old folder, each a file and its tables as data.
#pragma once

#include "maintenance/legacy_import/copy_table.h"

namespace zepo::maintenance {

// The tables of one old file, in the order they are copied.
const QList<TableMapping> &cardsAndMovementsTables(); // kondrel.mdb
const QList<TableMapping> &indexTables(); // index.mdb
const QList<TableMapping> &invoiceTables(); // fatura.mdb
const QList<TableMapping> &fuelTables(); // petrol.mdb

// The steps, each on its file in `firmFolder`, inside the caller's transaction on `target`; an
// optional table that cannot be copied is rolled back alone and named in `report`.
CopyFailure ImportAccessCardsAndMovements(LegacySource &source, const QString &firmFolder,
                                          const Database &target, CopyReport &report,
                                          const CopyProgress &progress = {});
CopyFailure ImportAccessIndexData(LegacySource &source, const QString &firmFolder, const Database &target,
                                  CopyReport &report, const CopyProgress &progress = {});
CopyFailure ImportAccessInvoices(LegacySource &source, const QString &firmFolder, const Database &target,
                                 CopyReport &report, const CopyProgress &progress = {});
CopyFailure ImportAccessFuelData(LegacySource &source, const QString &firmFolder, const Database &target,
                                 CopyReport &report, const CopyProgress &progress = {});

// A file's tables copied in order (what each step does with its own file).
CopyFailure copyLegacyFile(LegacySource &source, const QString &firmFolder, const QString &file,
                           const QList<TableMapping> &tables, const Database &target, CopyReport &report,
                           const CopyProgress &progress);

} // namespace zepo::maintenance
