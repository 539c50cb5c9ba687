// The open receipt kept in `rkasa` after every change, so that a sale cut off by a crash or a
// power cut comes back when the till opens again. Each workstation keeps its own copy (`fis`);
// the table's other rows (islem "-", the timesheet's periods) are never touched.
#pragma once

#include "core/db/database.h"
#include "pos/sale_receipt.h"

#include <QDate>
#include <QString>

namespace zepo::pos {

// The setting Kasa_Istasyonu in [Ayar] of ayar.ini; the host name when unset.
QString workstationKey();

// The station's rows replaced by the receipt's lines, in one transaction.
QString rewriteAutosave(const Database &firm, const QString &station, const SaleReceipt &receipt,
                        const QDate &saleDate);
QString clearAutosave(const Database &firm, const QString &station);

// The station's saved lines, each as one line of `receipt` with its quantity and price; name,
// VAT rate and barcode are read from the stock card of its code.
struct RestoredSale
{
    int lines = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
RestoredSale restoreAutosave(const Database &firm, const QString &station, SaleReceipt *receipt,
                             const QString &scanTime);
QString autosaveFailure(); // "Otomatik Hafıza Devreye Alınamıyor!!!"

} // namespace zepo::pos
