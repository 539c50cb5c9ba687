// The support user's checks: ledger rows whose cash or stock counterpart is missing.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>

namespace zepo {

struct Session;

// One ledger row without its counterpart, as the check file keeps it.
struct LedgerGap
{
    QString key; // first 40 characters of fad, date, stock text, each followed by a blank
    QString amount; // tutar
};

// Cash rows of the ledger (Ç-NK/G-NK documents with a cash record number, transfers, bank
// and carried balances left out) whose `kasa` row is missing; oldest first.
QList<LedgerGap> ledgerRowsWithoutCash(const Database &shared, QString *error = nullptr);
// Stock rows of the ledger (Ç-ST/G-ST documents) whose `evrakstok` row is missing; oldest first.
QList<LedgerGap> ledgerRowsWithoutStock(const Database &shared, const Database &firm,
                                        QString *error = nullptr);

// The check files of the program folder; every run adds to what earlier runs left there.
QString cashCheckFile(); // CariKasaHareketler.ini
QString stockCheckFile(); // CariStokHareketler.ini
void writeLedgerGaps(const QString &file, const QList<LedgerGap> &gaps);

// The two "Sistem Kontrol" items, for the support user only.
void CheckLedgerCashLinks(const Session &session);
void CheckLedgerStockLinks(const Session &session);

} // namespace zepo
